// The page state of a weapon grid that turns pages by a fast vertical swipe: nine cells a page, the page count,
// the page shown (from 1) and whether a turn is under way. A swipe turns at most one page; the turn ends when the
// grid's scroll view comes to rest. Owned by value by each paged panel (bonds, decompose, manual); it neither
// draws nor reads the scroll view itself.
#pragma once

#include <algorithm>
#include <cstdint>

namespace Korvane::Qev::View::Weapon {

class WeaponSwipePager {
public:
    static constexpr std::int32_t PER_PAGE = 9;

    /// Pages for count entries: count / PER_PAGE rounded up, at least 1.
    static constexpr std::int32_t PageCountOf(std::int32_t count) {
        return count <= 0 ? 1 : (count + PER_PAGE - 1) / PER_PAGE;
    }

    /// Page 1 of count entries, no turn under way.
    void Reset(std::int32_t count) {
        m_MaxPage = PageCountOf(count);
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

    /// Absolute index of the first entry of the page shown.
    std::int32_t PageStart() const { return std::max(m_CurPage - 1, 0) * PER_PAGE; }
    /// Whether an absolute index lies on the page shown.
    bool OnPage(std::int32_t index) const { return index >= PageStart() && index < PageStart() + PER_PAGE; }

    std::int32_t MaxPage() const { return m_MaxPage; }
    std::int32_t CurPage() const { return m_CurPage; }
    bool PageChanging() const { return m_PageChanging; }

private:
    std::int32_t m_MaxPage = 0;
    std::int32_t m_CurPage = 0;
    bool m_PageChanging = false;
};

}  // namespace Korvane::Qev::View::Weapon
