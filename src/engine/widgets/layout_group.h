// Layouts that place their children: a grid of equal cells and a line (row or column). A group lays out its
// active children in sibling order each frame before its canvas draws, writing their anchors, pivots, positions
// and sizes, and reports the size its content needs (so a size fitter can shrink or grow it to fit).
#pragma once

#include "engine/scene/component_type.h"
#include "engine/widgets/rect_transform.h"

namespace Korvane::Engine {

class LayoutGroup : public Component {
public:
    /// Places the children; the canvas calls it while walking its tree.
    virtual void SetLayout() = 0;
    /// Width and height the content needs, padding included.
    virtual Vec2 PreferredSize() const = 0;
    /// Left, right, top, bottom.
    void SetPadding(Vec4 padding) { m_v4Padding = padding; }
    void SetSpacing(Vec2 spacing) { m_v2Spacing = spacing; }

protected:
    template <class T>
    static void DescribeGroupFields(FieldList<T>& f) {
        f.Add("m_Padding", static_cast<Vec4 T::*>(&T::m_v4Padding))
            .Add("m_Spacing", static_cast<Vec2 T::*>(&T::m_v2Spacing));
    }
    std::vector<RectTransform*> Children() const;
    /// Puts a child's top-left corner at offset from the group's top left, with this size.
    static void Place(RectTransform& child, Vec2 offset, Vec2 size);

    Vec4 m_v4Padding{0, 0, 0, 0};
    Vec2 m_v2Spacing{0, 0};
};

class GridLayoutGroup : public LayoutGroup {
public:
    void SetCellSize(Vec2 size) { m_v2CellSize = size; }
    /// Columns per row; 0 fits as many as the width allows.
    void SetColumns(int columns) { m_nColumns = columns; }
    void SetLayout() override;
    Vec2 PreferredSize() const override;
    static void DescribeFields(FieldList<GridLayoutGroup>& f);

private:
    int Columns() const;
    Vec2 m_v2CellSize{100, 100};
    int m_nColumns = 0;
};

/// Children in a row (or a column), each at its own size, or stretched across the other axis.
class LineLayoutGroup : public LayoutGroup {
public:
    void SetVertical(bool vertical) { m_bVertical = vertical; }
    void SetStretchAcross(bool on) { m_bStretchAcross = on; }
    void SetLayout() override;
    Vec2 PreferredSize() const override;
    static void DescribeFields(FieldList<LineLayoutGroup>& f);

private:
    bool m_bVertical = false;
    bool m_bStretchAcross = false;
};

/// Sizes its rectangle to its content: a text's preferred size, or a layout group's.
class ContentSizeFitter : public Component {
public:
    void SetFit(bool width, bool height) {
        m_bFitWidth = width;
        m_bFitHeight = height;
    }
    /// Applies the preferred size now; the canvas calls it while walking its tree.
    void Fit();
    static void DescribeFields(FieldList<ContentSizeFitter>& f);

private:
    bool m_bFitWidth = false;
    bool m_bFitHeight = true;
};

}  // namespace Korvane::Engine
