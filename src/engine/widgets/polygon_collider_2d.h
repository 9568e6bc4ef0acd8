// A flat outline of points in its object's local space. It collides with nothing: interface code reads its points
// as the hit area of a shaped button or map region, and disables it once it has taken them.
#pragma once

#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

class PolygonCollider2D : public Component {
public:
    const std::vector<Vec2>& Points() const { return m_points; }
    void SetPoints(std::vector<Vec2> points) { m_points = std::move(points); }

    static void DescribeFields(FieldList<PolygonCollider2D>& f) { f.Add("m_Points", &PolygonCollider2D::m_points); }

private:
    std::vector<Vec2> m_points;
};

}  // namespace Korvane::Engine
