/*
 * Turns an object's yaw, scale and position into eight world corners and draws them as coloured
 * lines and faces in immediate-mode batches. Start hooks a box to the global post-render event;
 * the handler then sets the material pass, refreshes m_RectPoints and calls the subclass's Draw,
 * which opens its own batches. RotateY fixes the corner numbering that the edge and face tables
 * index, so these must change together.
 */
#include "world/boxes/box_base.h"

#include <cmath>

#include "core/common/game_value.h"
#include "engine/render/immediate.h"
#include "engine/scene/game_object.h"

namespace Korvane::Qev::Logic::Box {
namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                               {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
// The bottom face has to stay first: BoxBuildingRect::Draw colours face 0 separately and loops
// over 1 to 5 for the rest.
constexpr int kFaces[6][4] = {{0, 1, 2, 3}, {4, 5, 6, 7}, {0, 3, 7, 4}, {1, 2, 6, 5}, {0, 1, 5, 4}, {3, 2, 6, 7}};
const Vec3 kWorldForward{0, 0, 1}, kWorldRight{1, 0, 0}, kWorldUp{0, 1, 0};

void Quad(const BoxCorners& p, const int (&f)[4], const Color& c) {
    BoxDraw::DrawQuad({p[f[0]], p[f[1]], p[f[2]], p[f[3]]}, c);
}

}  // namespace

void BoxDraw::BeginDrawLine() { Engine::GL::Begin(Engine::GLMode::Lines); }
void BoxDraw::EndDrawLine() { Engine::GL::End(); }
void BoxDraw::BeginDrawQuads() { Engine::GL::Begin(Engine::GLMode::Quads); }
void BoxDraw::EndDrawQuads() { Engine::GL::End(); }

void BoxDraw::DrawLine(const Vec3& a, const Vec3& b, const Color& c) {
    Engine::GL::Color(c);
    Engine::GL::Vertex(a);
    Engine::GL::Vertex(b);
}

void BoxDraw::DrawLine(const std::array<Vec3, 4>& p, const Color& c) {
    Engine::GL::Color(c);
    for (int i = 0; i < 4; ++i) {
        Engine::GL::Vertex(p[i]);
        // Line mode takes vertices in pairs, so each corner is sent twice; the modulo makes i = 3
        // join corner 3 to corner 0.
        Engine::GL::Vertex(p[(i + 1) % 4]);
    }
}

void BoxDraw::DrawLine(const BoxCorners& p, const Color& c) {
    Engine::GL::Color(c);
    for (const auto& e : kEdges) {
        Engine::GL::Vertex(p[e[0]]);
        Engine::GL::Vertex(p[e[1]]);
    }
}

void BoxDraw::DrawQuad(const std::array<Vec3, 4>& p, const Color& c) {
    Engine::GL::Color(c);
    for (const auto& v : p) Engine::GL::Vertex(v);
}

void BoxDraw::DrawQuads(const BoxCorners& p, const Color& c) {
    Engine::GL::Color(c);
    for (const auto& f : kFaces)
        for (const int i : f) Engine::GL::Vertex(p[i]);
}

BoxCorners BoxDraw::Moved(const BoxCorners& p, const Vec3& by) {
    BoxCorners out = p;
    for (auto& v : out) v += by;
    return out;
}

// Corners are found in polar form: m is half the base diagonal, and the angle to a corner less the
// yaw gives its x and z. With X = 2, Z = 4, a centre at zero and yaw 0, corner 0 is (-1, -2) in x
// and z; a yaw of 90 degrees carries it to (-2, 1).
BoxCorners BoxBase::RotateY(float yaw, const Vec3& scale, float offset, BlockRenderPivot pivot, const Vec3& forward,
                            const Vec3& right, const Vec3& up) {
    Vec3 c{0};
    const Vec3 half = up * (scale.y / 2) + forward * (scale.z / 2) + right * (scale.x / 2);
    // The shift uses the scale without the offset, so the offset grows the box evenly about its
    // centre. A unit box with LeftDown, offset 0.02 and unrotated axes is centred at -0.5 and
    // spans -1.01 to 0.01 on each axis.
    if (pivot == BlockRenderPivot::LeftDown) c = -half;
    if (pivot == BlockRenderPivot::RightUp) c = half;
    const float X = scale.x + offset, Y = scale.y + offset, Z = scale.z + offset;
    const float m = std::sqrt(X * X / 4 + Z * Z / 4);
    const float b1 = std::atan(Z / X) - yaw, b2 = std::atan(X / Z) - yaw;
    const float t = m * std::cos(b1), r = m * std::sin(b1), v = m * std::sin(b2), u = m * std::cos(b2);
    const float bottom = c.y - Y / 2, top = c.y + Y / 2;
    BoxCorners p{Vec3{c.x - t, bottom, c.z - r}, Vec3{c.x + v, bottom, c.z - u}, Vec3{c.x + t, bottom, c.z + r},
                 Vec3{c.x - v, bottom, c.z + u}};
    // Only yaw turns the corners, so the top ones reuse the x and z below them and the sides stay
    // vertical.
    for (int i = 0; i < 4; ++i) p[i + 4] = {p[i].x, top, p[i].z};
    return p;
}

void BoxBase::Start() {
    m_OwnTran = &GetTransform();
    if (!m_DrawMat && m_Shader) m_DrawMat = std::make_unique<Engine::Material>(m_Shader.Get());
    Engine::Camera::OnPostRenderAny().Add(
        Engine::Callback<void(Engine::Camera&)>::Bind(this, &BoxBase::OnCameraPostRender));
    m_hooked = true;
}

// The global event holds a callback bound to this object, so it must be removed before the object
// goes; m_hooked skips this if Start never ran.
void BoxBase::OnDestroy() {
    if (m_hooked)
        Engine::Camera::OnPostRenderAny().Remove(
            Engine::Callback<void(Engine::Camera&)>::Bind(this, &BoxBase::OnCameraPostRender));
    m_hooked = false;
    m_DrawMat.reset();
}

bool BoxBase::CanRenderObject(const Engine::Camera& camera) const { return &camera == Engine::Camera::Main(); }

void BoxBase::UpdateCorners() {
    const Engine::Transform& t = m_OwnTran ? *m_OwnTran : GetTransform();
    const float yaw = t.EulerAngles().y;
    // Yaw and scale are the whole cache key; pivot and offset are read only when the corners are
    // remade. The initial zero scale forces a first build for any object with a nonzero scale.
    if (yaw != m_AngleY || t.LocalScale() != m_LocalScale) {
        m_AngleY = yaw;
        m_LocalScale = t.LocalScale();
        m_ZeroRectPoints = RotateY(yaw * kDegToRad, m_LocalScale, m_Offset, m_Pivot, t.Forward(), t.Right(), t.Up());
        return;
    }
    const Vec3 at = t.Position();
    for (int i = 0; i < 8; ++i) m_RectPoints[i] = m_ZeroRectPoints[i] + at;
}

void BoxBase::OnCameraPostRender(Engine::Camera& camera) {
    // m_OwnTran is null until Start, and m_DrawMat stays null without a shader. Testing before
    // PushMatrix keeps the matrix stack balanced on an early return.
    if (!IsActiveAndEnabled() || !CanRenderObject(camera) || !m_DrawMat || !m_OwnTran) return;
    m_DrawMat->SetPass(0);
    Engine::GL::PushMatrix();
    UpdateCorners();
    Draw();
    Engine::GL::PopMatrix();
}

void BoxLineRect::Draw() {
    BoxDraw::BeginDrawLine();
    BoxDraw::DrawLine(m_RectPoints, m_LineColor);
    BoxDraw::EndDrawLine();
}

void BoxRect::Draw() {
    BoxDraw::BeginDrawLine();
    BoxDraw::DrawLine(m_RectPoints, m_LineColor);
    BoxDraw::EndDrawLine();
    BoxDraw::BeginDrawQuads();
    BoxDraw::DrawQuads(m_RectPoints, m_QuadsColor);
    BoxDraw::EndDrawQuads();
}

// Uses the ghost angle and world axes, not the object's. The offset is not part of the cache key,
// so each cache must get the same one every time: m_GhostCell takes kGhostInset (size 0.99),
// m_GhostRedCell kBlockedOutset (size 1.02).
const BoxCorners& BoxBuildingRect::GhostCell(CachedCell& cache, float offset) {
    if (cache.angle != m_EmptyBoxRotaionY) {
        cache.angle = m_EmptyBoxRotaionY;
        cache.points =
            RotateY(m_EmptyBoxRotaionY * kDegToRad, {1, 1, 1}, offset, m_Pivot, kWorldForward, kWorldRight, kWorldUp);
    }
    return cache.points;
}

// Follows the object's own yaw. Only the angle is compared, so m_RedOffset is read when the yaw
// differs from the cached one.
const BoxCorners& BoxBuildingRect::RedCell(CachedCell& cache) {
    const Engine::Transform& t = GetTransform();
    const float yaw = t.EulerAngles().y;
    if (cache.angle != yaw) {
        cache.angle = yaw;
        cache.points = RotateY(yaw * kDegToRad, {1, 1, 1}, m_RedOffset, m_RedPivot, t.Forward(), t.Right(), t.Up());
    }
    return cache.points;
}

void BoxBuildingRect::Draw() {
    const BoxCorners& box = m_RectPoints;
    // An unset list draws nothing. Entries act as world positions: the cells are built relative to
    // the origin and moved without adding the object's position.
    auto each = [this](const Offsets& list, auto&& draw) {
        if (!list) return;
        for (const Vec3& o : *list) {
            if (!m_IsRender) return;
            draw(o);
        }
    };
    BoxDraw::BeginDrawLine();
    // Top loop and uprights; for i = 3 these are 7-4 and 3-7.
    for (int i = 0; i < 4; ++i) {
        BoxDraw::DrawLine(box[4 + i], box[4 + (i + 1) % 4], m_LineColor);
        BoxDraw::DrawLine(box[i], box[4 + i], m_LineColor);
    }
    if (m_IsRenderDown) BoxDraw::DrawLine(BoxDraw::Bottom(box), m_LineColor);
    if (m_IsRender) {
        const BoxCorners ghost = GhostCell(m_GhostCell, kGhostInset);
        each(m_EmptyBox, [&](const Vec3& o) { BoxDraw::DrawLine(BoxDraw::Moved(ghost, o), m_LineColor); });
        const BoxCorners blocked = GhostCell(m_GhostRedCell, kBlockedOutset);
        each(m_EmptyRedBox, [&](const Vec3& o) { BoxDraw::DrawLine(BoxDraw::Moved(blocked, o), m_RedQuadColor); });
    }
    BoxDraw::EndDrawLine();

    BoxDraw::BeginDrawQuads();
    if (m_IsRenderDown) Quad(box, kFaces[0], m_DownColor);
    for (int f = 1; f < 6; ++f) Quad(box, kFaces[f], m_QuadsColor);
    if (m_IsRender) {
        const BoxCorners red = RedCell(m_RedCell);
        each(m_RedQuads, [&](const Vec3& o) { BoxDraw::DrawQuads(BoxDraw::Moved(red, o), m_RedQuadColor); });
        const BoxCorners bottomCell = RedCell(m_RedBottomCell);
        each(m_RedEmptyQuads,
             [&](const Vec3& o) { BoxDraw::DrawQuad(BoxDraw::Bottom(BoxDraw::Moved(bottomCell, o)), m_RedQuadColor); });
        each(m_BlueQuads, [&](const Vec3& o) {
            const Vec3 at = o + Common::GameValue::PASTURE_PUT_OFFSET;
            BoxDraw::DrawQuad(BoxDraw::Bottom(BoxDraw::Moved(bottomCell, at)), m_DownColor);
        });
        const BoxCorners ghost = GhostCell(m_GhostCell, kGhostInset);
        each(m_EmptyBox, [&](const Vec3& o) { BoxDraw::DrawQuads(BoxDraw::Moved(ghost, o), m_QuadsColor); });
        const BoxCorners blocked = GhostCell(m_GhostRedCell, kBlockedOutset);
        each(m_EmptyRedBox, [&](const Vec3& o) { BoxDraw::DrawQuads(BoxDraw::Moved(blocked, o), m_RedQuadColor); });
    }
    BoxDraw::EndDrawQuads();
}

QEV_REGISTER_COMPONENT(BoxLineRect)
QEV_REGISTER_COMPONENT(BoxRect)
QEV_REGISTER_COMPONENT(BoxBuildingRect)

}  // namespace Korvane::Qev::Logic::Box
