// The paging of a weapon grid that turns pages by a fast vertical swipe: nine cells a page, the page count, the
// page shown (from 1), whether a turn is under way, and where the grid's moved content rests. A swipe turns at
// most one page; the turn ends when the grid's scroll view comes to rest, and the content goes back to its rest
// position. Owned by value by each paged panel (bonds, decompose); the panel keeps its cells, dots and scroll view
// and hands them in.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/widgets/event_system.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "windows/character/bag/ui_itembag_grid.h"
#include "windows/character/weapon/widgets/weapon_paging.h"

namespace Korvane::Qev::View::Weapon {

class WeaponSwipePager {
public:
    static constexpr std::int32_t PER_PAGE = 9;

    /// Where the scene rests the grid's moved content: mid-way in its scroll range, so a swipe can move it either
    /// way.
    void SetRestPosition(Engine::Vec2 at) { m_RestPosition = at; }

    /// Page 1 of count entries, no turn under way.
    void Reset(std::int32_t count) {
        m_MaxPage = PageCount(count, PER_PAGE);
        m_CurPage = 1;
        m_PageChanging = false;
    }
    /// The same, with the dots reset to the pages and page 1 lit.
    void Reset(std::int32_t count, UIStructure::UI_ItemBag_PagePoint& dots) {
        Reset(count);
        dots.ResetPagePoints(m_MaxPage);
        dots.SetCurPage(m_CurPage);
    }
    /// Pages 0, page 0, no turn: the state of a panel that shows nothing.
    void Clear() {
        m_MaxPage = 0;
        m_CurPage = 0;
        m_PageChanging = false;
    }

    /// One scroll change with the scroll view's vertical velocity. At rest the turn ends (the result is false).
    /// In motion, a first speed beyond the threshold turns one page up (positive) or down, kept within the
    /// pages; the result is true: the dots and cells are to be redrawn, turn or not.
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

    /// One scroll change of the grid: at rest the moved content goes back to its rest position; in motion the
    /// page may turn and the dots light the page shown. True when the cells are to be redrawn.
    bool OnScrollChange(Engine::ScrollRect& rect, Engine::RectTransform& moved, float threshold,
                        UIStructure::UI_ItemBag_PagePoint& dots) {
        const bool wasTurning = m_PageChanging;
        if (!OnVelocity(rect.Velocity().y, threshold)) {
            moved.SetAnchoredPosition(m_RestPosition);
            return false;
        }
        // The cell the finger started on may be hidden on the new page and would never hear it lift, leaving
        // the scroll view dragged for good: the swipe ends here and the list coasts to rest.
        if (!wasTurning && m_PageChanging && rect.IsDragging()) {
            Engine::PointerEventData lifted;
            rect.OnEndDrag(lifted);
        }
        dots.SetCurPage(m_CurPage);
        return true;
    }

    /// show(cell, index) for every cell of the page shown that has an entry of the count; cells missing from
    /// the scene are skipped.
    template <class Cell, class Show>
    void ForPage(std::int32_t count, const std::vector<Engine::Ref<Cell>>& cells, Show&& show) const {
        for (std::int32_t k = 0; k < PER_PAGE; ++k) {
            const std::int32_t i = PageStart() + k;
            if (i >= count) break;
            if (static_cast<std::size_t>(k) < cells.size())
                if (Cell* cell = cells[k].Get()) show(*cell, i);
        }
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
    Engine::Vec2 m_RestPosition{0, 0};
};

/// How many of the parts have their object shown.
template <class C>
std::int32_t ShownCount(const std::vector<Engine::Ref<C>>& parts) {
    return static_cast<std::int32_t>(
        std::ranges::count_if(parts, [](const auto& p) { return p && p->GetGameObject().ActiveSelf(); }));
}

}  // namespace Korvane::Qev::View::Weapon
