// An outline of points in its object's local plane, for shapes the UI hit-tests: shaped buttons and map regions
// read the points as their hit area, and may switch the collider off once read. It takes no part in physics.
// Owned by its object.
#pragma once

#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

class PolygonCollider2D : public Component {
public:
    /// In order around the outline; the last point joins the first.
    const std::vector<Vec2>& Points() const { return m_points; }
    void SetPoints(std::vector<Vec2> points) { m_points = std::move(points); }
    std::size_t PointCount() const { return m_points.size(); }

    static void DescribeFields(FieldList<PolygonCollider2D>& f) { f.Add("m_Points", &PolygonCollider2D::m_points); }

private:
    std::vector<Vec2> m_points;
};

}  // namespace Korvane::Engine
