#include "ui/core/cursor_mgr.h"

#include "core/app/input_event_system.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"

namespace Korvane::Qev::UIStructure {

void CursorMgr::SetSelectionShown(bool shown) {
    // The cross-hair selector listens only while it is enabled, and there may be none at all.
    Common::Messenger<bool>::Broadcast(Common::MessengerEventDef::PLAYER_SELECTED_SHOW, shown,
                                       Common::MessengerMode::DONT_REQUIRE_LISTENER);
    Common::InputEventSystem::SetUIRaycast(!shown);
}

void CursorMgr::ShowCursor() {
    ++m_CursorShowCount;
    SetSelectionShown(false);
}

void CursorMgr::HideCursor() {
    --m_CursorShowCount;
    if (m_CursorShowCount > 0) return;
    m_CursorShowCount = 0;
    SetSelectionShown(true);
}

void CursorMgr::HideVolient() {
    if (m_CursorShowCount == 0) return;
    m_CursorShowCount = 0;
    SetSelectionShown(true);
}

}  // namespace Korvane::Qev::UIStructure
