/*
 * Draws and hit-tests an ellipse or a rectangular frame within the widget's local rectangle.
 * HoleRect turns the stored shares into local coordinates for both IsHit and PopulateMesh, so the
 * hole that is seen and the hole that lets hits through agree. An ellipse is drawn as a fan of
 * triangles, but its hits use the exact curve, whatever the segment count.
 */
#include "engine/widgets/shape_image.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Engine {
namespace {
constexpr int MIN_SEGMENTS = 3, MAX_SEGMENTS = 256;
}  // namespace

void ShapeImage::DescribeFields(FieldList<ShapeImage>& f) {
    DescribeGraphicFields(f);
    f.Add("m_Kind", &ShapeImage::m_kind)
        .Add("m_Hole", &ShapeImage::m_v4Hole)
        .Add("m_Segments", &ShapeImage::m_nSegments);
}

Vec4 ShapeImage::HoleRect(const Rect& r) const {
    // Swapped corners are put in order and shares outside 0..1 are cut off: x 0.75 and z 0.25 on a
    // rectangle from 0, 200 wide, give 50 to 150.
    const float x0 = Math::Clamp01(std::min(m_v4Hole.x, m_v4Hole.z)),
                x1 = Math::Clamp01(std::max(m_v4Hole.x, m_v4Hole.z));
    const float y0 = Math::Clamp01(std::min(m_v4Hole.y, m_v4Hole.w)),
                y1 = Math::Clamp01(std::max(m_v4Hole.y, m_v4Hole.w));
    return {r.x + x0 * r.w, r.y + y0 * r.h, r.x + x1 * r.w, r.y + y1 * r.h};
}

bool ShapeImage::IsHit(Vec2 local) const {
    if (!Graphic::IsHit(local)) return false;
    const Rect r = GetRect().LocalRect();
    if (m_kind == ShapeKind::Frame) {
        const Vec4 h = HoleRect(r);
        // Strict comparisons: a point exactly on the hole's edge still hits the frame.
        return !(local.x > h.x && local.x < h.z && local.y > h.y && local.y < h.w);
    }
    // The next line divides by half the width and height.
    if (r.w <= 0 || r.h <= 0) return false;
    // Scales the ellipse to a unit circle, so a corner becomes (1, 1) with dot product 2 and
    // misses.
    const Vec2 d{(local.x - (r.x + r.w / 2)) / (r.w / 2), (local.y - (r.y + r.h / 2)) / (r.h / 2)};
    return glm::dot(d, d) <= 1;
}

void ShapeImage::PopulateMesh(UIMesh& mesh) const {
    const Rect r = GetRect().LocalRect();
    const Color32 color = Color32::From(m_color);
    const auto uv = [&r](Vec2 p) { return Vec2{r.w > 0 ? (p.x - r.x) / r.w : 0, r.h > 0 ? (p.y - r.y) / r.h : 0}; };
    if (m_kind == ShapeKind::Frame) {
        // Four bands around the hole: below, above, left and right of it.
        const Vec4 h = HoleRect(r);
        const Vec2 lo{r.x, r.y}, hi{r.x + r.w, r.y + r.h};
        const Vec2 bands[4][2] = {
            {lo, {hi.x, h.y}}, {{lo.x, h.w}, hi}, {{lo.x, h.y}, {h.x, h.w}}, {{h.z, h.y}, {hi.x, h.w}}};
        for (const auto& b : bands)
            if (b[1].x > b[0].x && b[1].y > b[0].y) mesh.AddQuad(b[0], b[1], uv(b[0]), uv(b[1]), color);
        return;
    }
    const int segments = std::clamp(m_nSegments, MIN_SEGMENTS, MAX_SEGMENTS);
    const Vec2 centre{r.x + r.w / 2, r.y + r.h / 2};
    mesh.AddVertex({{centre.x, centre.y, 0}, uv(centre), color});
    for (int i = 0; i < segments; ++i) {
        const float angle = float(i) / float(segments) * 2 * Math::PI;
        const Vec2 p{centre.x + std::cos(angle) * r.w / 2, centre.y + std::sin(angle) * r.h / 2};
        mesh.AddVertex({{p.x, p.y, 0}, uv(p), color});
    }
    // The modulo joins the last rim vertex back to vertex 1, closing the fan.
    for (int i = 0; i < segments; ++i) mesh.AddTriangle(0, std::uint32_t(1 + i), std::uint32_t(1 + (i + 1) % segments));
}

QEV_REGISTER_COMPONENT(ShapeImage)

}  // namespace Korvane::Engine
