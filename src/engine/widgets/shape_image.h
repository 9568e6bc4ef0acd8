// Plain coloured shapes for layouts that need more than a rectangle: an ellipse (the mask of a round portrait, a
// dot) and a frame, a rectangle with a rectangular hole. Hits follow the shape, so a frame laid over a window
// swallows every tap except those through its hole, which reach the control beneath.
#pragma once

#include "engine/widgets/graphic.h"

namespace Korvane::Engine {

enum class ShapeKind : std::uint8_t { Ellipse, Frame };

class ShapeImage : public Graphic {
public:
    static constexpr int DEFAULT_SEGMENTS = 48;

    ShapeKind Kind() const { return m_kind; }
    void SetKind(ShapeKind kind) {
        m_kind = kind;
        SetVerticesDirty();
    }
    /// The hole of a frame, as shares of the rectangle: min x, min y, max x, max y, each 0..1.
    Vec4 Hole() const { return m_v4Hole; }
    void SetHole(const Vec4& hole) {
        m_v4Hole = hole;
        SetVerticesDirty();
    }
    /// Straight pieces around an ellipse.
    void SetSegments(int segments) {
        m_nSegments = segments;
        SetVerticesDirty();
    }

    bool IsHit(Vec2 local) const override;
    void PopulateMesh(UIMesh& mesh) const override;
    static void DescribeFields(FieldList<ShapeImage>& f);

private:
    /// The hole in local space: min x, min y, max x, max y, ordered and inside the rectangle.
    Vec4 HoleRect(const Rect& r) const;

    ShapeKind m_kind = ShapeKind::Ellipse;
    Vec4 m_v4Hole{0.25f, 0.25f, 0.75f, 0.75f};
    int m_nSegments = DEFAULT_SEGMENTS;
};

}  // namespace Korvane::Engine
