// The page state of a weapon grid that turns pages by a fast vertical swipe: nine cells a page, the page count,
// the page shown (from 1) and whether a turn is under way. A swipe turns at most one page; the turn ends when the
// grid's scroll view comes to rest. Owned by value by each paged panel (bonds, decompose, manual); it neither
// draws nor reads the scroll view itself.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/widgets/event_system.h"
#include "engine/widgets/scroll_rect.h"
#include "windows/character/weapon/widgets/weapon_paging.h"

namespace Korvane::Qev::View::Weapon {

class WeaponSwipePager {
public:
    static constexpr std::int32_t PER_PAGE = 9;

    /// Page 1 of count entries, no turn under way.
    void Reset(std::int32_t count) {
        m_MaxPage = PageCount(count, PER_PAGE);
        m_CurPage = 1;
        m_PageChanging = false;
    }
    /// Pages 0, page 0, no turn: the state of a panel that shows nothing.
    void Clear() {
        m_MaxPage = 0;
        m_CurPage = 0;
        m_PageChanging = false;
    }

    /// One scroll change with the scroll view's vertical velocity. At rest the turn ends and the content is to go
    /// back to its origin (the result is false). In motion, a first speed beyond the threshold turns one page up
    /// (positive) or down, kept within the pages; the result is true: the dots and cells are to be redrawn, turn
    /// or not.
    bool OnVelocity(float velocity, float threshold) {
        if (velocity == 0) {
            m_PageChanging = false;
            return false;
        }
        if (!m_PageChanging) {
            if (velocity > threshold) {
                m_CurPage = std::min(m_CurPage + 1, m_MaxPage);
                m_PageChanging = true;
            } else if (velocity < -threshold) {
                m_CurPage = std::max(m_CurPage - 1, 1);
                m_PageChanging = true;
            }
        }
        return true;
    }

    /// The finger's drag ends with a page turn: the cell it started on may be hidden on the new page and would
    /// never hear the finger lift, leaving the grid's scroll view dragged for good. The list coasts to rest.
    static void EndDrag(Engine::ScrollRect& rect) {
        if (!rect.IsDragging()) return;
        Engine::PointerEventData lifted;
        rect.OnEndDrag(lifted);
    }

    /// Absolute index of the first entry of the page shown.
    std::int32_t PageStart() const { return PageEntryIndex(std::max(m_CurPage - 1, 0), PER_PAGE, 0); }
    /// Whether an absolute index lies on the page shown.
    bool OnPage(std::int32_t index) const { return IsOnPage(index, std::max(m_CurPage - 1, 0), PER_PAGE); }

    std::int32_t MaxPage() const { return m_MaxPage; }
    std::int32_t CurPage() const { return m_CurPage; }
    bool PageChanging() const { return m_PageChanging; }

private:
    std::int32_t m_MaxPage = 0;
    std::int32_t m_CurPage = 0;
    bool m_PageChanging = false;
};

}  // namespace Korvane::Qev::View::Weapon
