// The drag callbacks that the entries of a weapon grid or list hand on to their scroll view, so that a drag which
// starts on an entry scrolls the list. The callbacks name the scroll view; an absent one gives empty callbacks.
#pragma once

#include "engine/widgets/scroll_rect.h"
#include "ui/core/ui_event_listener.h"

namespace Korvane::Qev::UIStructure {

struct ScrollDrags {
    PointerCallback m_Begin, m_Drag, m_End;

    static ScrollDrags Of(Engine::ScrollRect* scroll) {
        if (!scroll) return {};
        return {PointerCallback::Bind(scroll, &Engine::ScrollRect::OnBeginDrag),
                PointerCallback::Bind(scroll, &Engine::ScrollRect::OnDrag),
                PointerCallback::Bind(scroll, &Engine::ScrollRect::OnEndDrag)};
    }
};

}  // namespace Korvane::Qev::UIStructure
