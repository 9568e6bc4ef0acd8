// Who needs the pointer right now. The game is played with a cross-hair; while a window, a message box or the
// chat input needs the pointer instead, the UI takes ray casts and the cross-hair's selection is hidden, until
// the last of them lets go. Class-wide state only. Main thread only.
#pragma once

#include <cstdint>

namespace Korvane::Qev::UIStructure {

class CursorMgr {
public:
    /// One more user: hides the cross-hair selection and turns UI ray casts on, on every call.
    static void ShowCursor();
    /// One user fewer; at 0 (or below, which is absorbed) the selection shows again and ray casts go off.
    static void HideCursor();
    /// Drops every user at once; nothing is raised when there were none.
    static void HideVolient();
    static bool IsCursorShowing() { return m_CursorShowCount > 0; }
    static std::int32_t CursorShowCount() { return m_CursorShowCount; }

private:
    static void SetSelectionShown(bool shown);

    inline static std::int32_t m_CursorShowCount = 0;
};

}  // namespace Korvane::Qev::UIStructure
