/*
 * Turns a path of world-space points into a flat strip of triangles that faces the camera.
 * PrepareDraw asks the subclass for the points and their places along the path and rebuilds the
 * shared mesh, which Draw then submits. LineRenderer gives its stored list, while TrailRenderer
 * records and expires points in LateUpdate and gives them newest first. Draw shows whatever the
 * last PrepareDraw built, so the two belong together for each camera.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/platform/time.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace Korvane::Engine {

namespace {

Material& DefaultRibbonMaterial() {
    Object::LiveCount();  // the object registry must outlive this material
    static const std::unique_ptr<Material> material = [] {
        auto m = std::make_unique<Material>(Shader::Find("Lines/Colored"));
        m->SetName("Default-Line");
        return m;
    }();
    return *material;
}

Color Mix(const Color& a, const Color& b, float t) {
    return {Math::Lerp(a.r, b.r, t), Math::Lerp(a.g, b.g, t), Math::Lerp(a.b, b.b, t), Math::Lerp(a.a, b.a, t)};
}

}  // namespace

RibbonRenderer::RibbonRenderer() : m_ribbon(std::make_unique<Mesh>()) { m_ribbon->MarkDynamic(); }
RibbonRenderer::~RibbonRenderer() = default;

Material* RibbonRenderer::DrawMaterial() const {
    Material* m = SlotMaterial(0);
    return m ? m : &DefaultRibbonMaterial();
}

int RibbonRenderer::PartQueue(int) const {
    const Material* m = DrawMaterial();
    // Material::RenderQueue gives a queue even without a shader, so that case is caught here.
    return m->GetShader() ? m->RenderQueue() : -1;
}

void RibbonRenderer::PrepareDraw(const DrawContext& ctx) {
    m_points.clear();
    m_along.clear();
    WorldPoints(m_points, m_along);
    const std::size_t n = m_points.size();
    // A single point has no direction to widen across. The emptied mesh makes Draw return early.
    if (n < 2) {
        m_ribbon->Clear();
        m_bounds = {GetTransform().Position(), Vec3(0)};
        return;
    }
    std::vector<Vec3> vertices(n * 2);
    std::vector<Color32> colors(n * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve((n - 1) * 6);
    for (std::size_t i = 0; i < n; ++i) {
        // The direction runs from the previous point to the next, which evens out corners; at
        // either end the point itself stands in for the missing neighbour.
        const Vec3 tangent = m_points[std::min(i + 1, n - 1)] - m_points[i > 0 ? i - 1 : 0];
        // Orthographic view rays are parallel, so there one direction serves every point.
        const Vec3 toEye = ctx.m_camera && ctx.m_camera->Orthographic() ? -ctx.m_v3CameraForward
                                                                        : ctx.m_v3CameraPosition - m_points[i];
        Vec3 side = glm::cross(tangent, toEye);
        const float len = glm::length(side);
        // The cross product is zero when the neighbours coincide or the path points straight at
        // the eye; a fixed side avoids dividing by zero.
        side = len > 0 ? side / len : Vec3(0, 1, 0);
        const float t = m_along[i];
        const float half = Math::Lerp(m_fStartWidth, m_fEndWidth, t) * 0.5f;
        vertices[i * 2] = m_points[i] - side * half;
        vertices[i * 2 + 1] = m_points[i] + side * half;
        colors[i * 2] = colors[i * 2 + 1] = Color32::From(Mix(m_startColor, m_endColor, t));
        if (i + 1 < n) {
            const auto a = std::uint32_t(i * 2);
            // For point 1, a is 2, which gives triangles 2 4 3 and 3 4 5 between the vertex pairs
            // of points 1 and 2.
            indices.insert(indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
        }
    }
    m_ribbon->Clear();
    // Vertices go in before indices, since SetIndices throws on an index past the current
    // vertices.
    m_ribbon->SetVertices(std::move(vertices));
    m_ribbon->SetColors(std::move(colors));
    m_ribbon->SetIndices(std::move(indices), 0);
    m_bounds = m_ribbon->GetBounds();
}

void RibbonRenderer::Draw(const DrawContext& ctx, int) {
    if (m_ribbon->VertexCount() == 0) return;
    ctx.DrawMesh(*m_ribbon, 0, *DrawMaterial(), Mat4(1.0f), m_overrides.Empty() ? nullptr : &m_overrides);
}

void LineRenderer::SetPosition(std::size_t index, const Vec3& p) {
    if (index < m_positions.size()) m_positions[index] = p;
}

void LineRenderer::WorldPoints(std::vector<Vec3>& points, std::vector<float>& along) const {
    const std::size_t n = m_positions.size();
    for (std::size_t i = 0; i < n; ++i) {
        points.push_back(m_bUseWorldSpace ? m_positions[i] : GetTransform().TransformPoint(m_positions[i]));
        // Places go by index, not distance: five points get 0, 0.25, 0.5, 0.75 and 1 however they
        // are spaced.
        along.push_back(n > 1 ? float(i) / float(n - 1) : 0.0f);
    }
}

void LineRenderer::DescribeFields(FieldList<LineRenderer>& f) {
    DescribeRibbonFields(f);
    f.Add("m_positions", &LineRenderer::m_positions).Add("m_bUseWorldSpace", &LineRenderer::m_bUseWorldSpace);
}

void TrailRenderer::LateUpdate() {
    const double now = Time::Now();
    // Points expire before the emitting check, so a trail that has stopped emitting still shrinks
    // away.
    std::erase_if(m_trail, [&](const Point& p) { return now - p.m_dTime > m_fTime; });
    if (!m_bEmitting) return;
    const Vec3 here = GetTransform().Position();
    if (m_trail.empty() || glm::distance(m_trail.back().m_v3Position, here) >= m_fMinVertexDistance)
        m_trail.push_back({here, now});
}

void TrailRenderer::WorldPoints(std::vector<Vec3>& points, std::vector<float>& along) const {
    // Newest first: the start of the ribbon is at the object.
    const double now = Time::Now();
    // The lower limit keeps the division below defined when the time is set to 0.
    const float life = std::max(m_fTime, 1e-4f);
    if (m_bEmitting && !m_trail.empty()) {
        points.push_back(GetTransform().Position());
        along.push_back(0);
    }
    for (auto it = m_trail.rbegin(); it != m_trail.rend(); ++it) {
        // A repeat of the point before would only add a piece of no length.
        if (!points.empty() && glm::distance(points.back(), it->m_v3Position) < 1e-6f) continue;
        points.push_back(it->m_v3Position);
        // Age sets the place: with a life of 5 seconds, a point 2 seconds old is at 0.4.
        along.push_back(Math::Clamp01(float(now - it->m_dTime) / life));
    }
}

void TrailRenderer::DescribeFields(FieldList<TrailRenderer>& f) {
    DescribeRibbonFields(f);
    f.Add("m_fTime", &TrailRenderer::m_fTime).Add("m_fMinVertexDistance", &TrailRenderer::m_fMinVertexDistance);
}

QEV_REGISTER_COMPONENT(LineRenderer)
QEV_REGISTER_COMPONENT(TrailRenderer)

}  // namespace Korvane::Engine
