/*
 * Places children in grids and lines, and sizes a rectangle to its content. SetLayout walks
 * Children() and gives each one an offset from the group's top left, which Place turns into
 * anchors, pivot, size and position. PreferredSize adds up the space needed without writing
 * anything, and ContentSizeFitter::Fit applies that sum, or a text's own measure, to the rectangle
 * it sits on.
 */
#include "engine/widgets/layout_group.h"

#include <algorithm>
#include <cmath>

#include "engine/widgets/text.h"

namespace Korvane::Engine {

std::vector<RectTransform*> LayoutGroup::Children() const {
    std::vector<RectTransform*> out;
    const Transform& t = GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        GameObject& child = t.Child(i).Owner();
        // Inactive children, and those without a RectTransform, take no slot, so the ones after
        // them close the gap.
        if (!child.ActiveSelf()) continue;
        if (auto* rect = child.GetComponent<RectTransform>()) out.push_back(rect);
    }
    return out;
}

void LayoutGroup::Place(RectTransform& child, Vec2 offset, Vec2 size) {
    // Only what differs is written, so an unchanged layout leaves the rectangles' versions alone.
    if (child.AnchorMin() != Vec2{0, 1} || child.AnchorMax() != Vec2{0, 1}) child.SetAnchors({0, 1}, {0, 1});
    if (child.Pivot() != Vec2{0, 1}) child.SetPivot({0, 1});
    // With both anchors on one point, the size delta is the child's full size.
    if (child.SizeDelta() != size) child.SetSizeDelta(size);
    // Offsets count downwards while anchored positions count upwards: an offset of 10, 20 becomes
    // 10, -20.
    const Vec2 position{offset.x, -offset.y};
    if (child.AnchoredPosition() != position) child.SetAnchoredPosition(position);
}

void GridLayoutGroup::DescribeFields(FieldList<GridLayoutGroup>& f) {
    DescribeGroupFields(f);
    f.Add("m_CellSize", &GridLayoutGroup::m_v2CellSize).Add("m_Columns", &GridLayoutGroup::m_nColumns);
}

int GridLayoutGroup::Columns() const {
    if (m_nColumns > 0) return m_nColumns;
    const auto* rect = GetComponent<RectTransform>();
    const float width = rect ? rect->LocalRect().w - m_v4Padding.x - m_v4Padding.y : 0;
    // A row of n cells has n - 1 gaps, so one spacing is added to the width before dividing: 320
    // wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The floors of 1 avoid a zero
    // divisor and a grid without columns.
    return std::max(1, int(std::floor((width + m_v2Spacing.x) / std::max(1.0f, m_v2CellSize.x + m_v2Spacing.x))));
}

void GridLayoutGroup::SetLayout() {
    const int columns = Columns();
    const auto children = Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Fills row by row: with three columns, child 4 lands in column 1 of row 1, both counted
        // from 0.
        const int column = int(i) % columns, row = int(i) / columns;
        Place(*children[i],
              {m_v4Padding.x + float(column) * (m_v2CellSize.x + m_v2Spacing.x),
               m_v4Padding.z + float(row) * (m_v2CellSize.y + m_v2Spacing.y)},
              m_v2CellSize);
    }
}

Vec2 GridLayoutGroup::PreferredSize() const {
    const int columns = Columns();
    const int count = int(Children().size());
    // Rounds up, so seven children in three columns need three rows. No children give no rows,
    // leaving just the padding.
    const int rows = (count + columns - 1) / columns;
    // A single unfilled row counts the columns it uses, not all that would fit.
    const int used = std::min(count, columns);
    return {
        m_v4Padding.x + m_v4Padding.y + float(used) * m_v2CellSize.x + float(std::max(0, used - 1)) * m_v2Spacing.x,
        m_v4Padding.z + m_v4Padding.w + float(rows) * m_v2CellSize.y + float(std::max(0, rows - 1)) * m_v2Spacing.y};
}

void LineLayoutGroup::DescribeFields(FieldList<LineLayoutGroup>& f) {
    DescribeGroupFields(f);
    f.Add("m_Vertical", &LineLayoutGroup::m_bVertical).Add("m_StretchAcross", &LineLayoutGroup::m_bStretchAcross);
}

// The pen starts after the leading padding and moves on by each child's size plus the spacing.
// With padding 5, spacing 10 and widths 40 and 60, the children start at 5 and 55.
void LineLayoutGroup::SetLayout() {
    const auto* rect = GetComponent<RectTransform>();
    const Rect own = rect ? rect->LocalRect() : Rect{0, 0, 0, 0};
    const float across = m_bVertical ? own.w - m_v4Padding.x - m_v4Padding.y : own.h - m_v4Padding.z - m_v4Padding.w;
    float pen = m_bVertical ? m_v4Padding.z : m_v4Padding.x;
    for (RectTransform* child : Children()) {
        Vec2 size = child->Size();
        // The conditional picks which member is assigned: the width in a column, the height in a
        // row.
        if (m_bStretchAcross) (m_bVertical ? size.x : size.y) = across;
        Place(*child, m_bVertical ? Vec2{m_v4Padding.x, pen} : Vec2{pen, m_v4Padding.z}, size);
        pen += (m_bVertical ? size.y + m_v2Spacing.y : size.x + m_v2Spacing.x);
    }
}

Vec2 LineLayoutGroup::PreferredSize() const {
    float along = 0, across = 0;
    const auto children = Children();
    for (RectTransform* child : children) {
        const Vec2 size = child->Size();
        along += m_bVertical ? size.y : size.x;
        across = std::max(across, m_bVertical ? size.x : size.y);
    }
    // The check matters for an empty group too, where the unsigned size() - 1 would wrap to a huge
    // number.
    if (children.size() > 1) along += float(children.size() - 1) * (m_bVertical ? m_v2Spacing.y : m_v2Spacing.x);
    return m_bVertical ? Vec2{across + m_v4Padding.x + m_v4Padding.y, along + m_v4Padding.z + m_v4Padding.w}
                       : Vec2{along + m_v4Padding.x + m_v4Padding.y, across + m_v4Padding.z + m_v4Padding.w};
}

void ContentSizeFitter::DescribeFields(FieldList<ContentSizeFitter>& f) {
    f.Add("m_FitWidth", &ContentSizeFitter::m_bFitWidth).Add("m_FitHeight", &ContentSizeFitter::m_bFitHeight);
}

void ContentSizeFitter::Fit() {
    auto* rect = GetComponent<RectTransform>();
    if (!rect) return;
    // Starts from the current size, so without a group or text nothing changes. A layout group
    // takes precedence over a text on the same object.
    Vec2 preferred = rect->Size();
    if (const auto* group = GetComponent<LayoutGroup>()) {
        preferred = group->PreferredSize();
    } else if (const auto* text = GetComponent<Text>()) {
        if (m_bFitWidth) preferred.x = text->PreferredWidth();
        if (m_bFitHeight) preferred.y = text->PreferredHeight();
    }
    const Vec2 size = rect->Size();
    // Writes an axis only when it is fitted and differs, so a settled size isn't written again.
    if (m_bFitWidth && size.x != preferred.x) rect->SetSizeWithCurrentAnchors(0, preferred.x);
    if (m_bFitHeight && size.y != preferred.y) rect->SetSizeWithCurrentAnchors(1, preferred.y);
}

QEV_REGISTER_COMPONENT(GridLayoutGroup)
QEV_REGISTER_COMPONENT(LineLayoutGroup)
QEV_REGISTER_COMPONENT(ContentSizeFitter)

}  // namespace Korvane::Engine
