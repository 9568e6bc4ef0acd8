/*
 * Works out a local rectangle and position from anchors, pivot and size delta, and maps screen
 * points onto the rectangle's plane. The size is not stored: LocalRect recomputes it on each call,
 * climbing through ParentRect to a canvas override or to an object with no rectangle above it. The
 * position is stored in the transform, so after most setters, which only raise the layout version,
 * it is out of date until ApplyLayout runs.
 */
#include "engine/widgets/rect_transform.h"

#include "engine/widgets/canvas.h"

namespace Korvane::Engine {

void RectTransform::DescribeFields(FieldList<RectTransform>& f) {
    f.Add("m_AnchorMin", &RectTransform::m_v2AnchorMin)
        .Add("m_AnchorMax", &RectTransform::m_v2AnchorMax)
        .Add("m_Pivot", &RectTransform::m_v2Pivot)
        .Add("m_AnchoredPosition", &RectTransform::m_v2AnchoredPosition)
        .Add("m_SizeDelta", &RectTransform::m_v2SizeDelta);
}

void RectTransform::Awake() { ApplyLayout(); }

void RectTransform::Touch() { ++m_nLayoutVersion; }
void RectTransform::SetAnchorMin(Vec2 v) {
    m_v2AnchorMin = v;
    Touch();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    m_v2AnchorMax = v;
    Touch();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == m_v2AnchorMin && max == m_v2AnchorMax) return;  // controls re-place handles every frame
    m_v2AnchorMin = min;
    m_v2AnchorMax = max;
    Touch();
}
void RectTransform::SetPivot(Vec2 v) {
    m_v2Pivot = v;
    Touch();
}
// Unlike the other setters, this one writes the transform at once, so a caller that then reads the
// local position sees the move.
void RectTransform::SetAnchoredPosition(Vec2 v) {
    m_v2AnchoredPosition = v;
    Touch();
    ApplyLayout();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    m_v2SizeDelta = v;
    Touch();
}
void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect parent = ParentRect();
    const float stretch =
        axis == 0 ? (m_v2AnchorMax.x - m_v2AnchorMin.x) * parent.w : (m_v2AnchorMax.y - m_v2AnchorMin.y) * parent.h;
    // RectIn adds the stretch back: with anchors 0 and 1 in a parent 200 wide, asking for 150
    // stores -50. With anchors apart, the size shifts again once the parent is resized.
    m_v2SizeDelta[axis] = size - stretch;
    Touch();
}
void RectTransform::Stretch() {
    m_v2AnchorMin = {0, 0};
    m_v2AnchorMax = {1, 1};
    m_v2SizeDelta = {0, 0};
    m_v2AnchoredPosition = {0, 0};
    Touch();
}

Rect RectTransform::ParentRect() const {
    if (m_overrideParent) return *m_overrideParent;
    if (const Transform* parent = GetTransform().Parent())
        if (const auto* rect = parent->Owner().GetComponent<RectTransform>()) return rect->LocalRect();
    return {0, 0, 0, 0};
}

Rect RectTransform::LocalRect() const { return RectIn(ParentRect()); }

Rect RectTransform::RectIn(const Rect& parent) const {
    const Vec2 parentSize{parent.w, parent.h};
    const Vec2 size = (m_v2AnchorMax - m_v2AnchorMin) * parentSize + m_v2SizeDelta;
    // The pivot is the local origin, so a width of 180 with pivot 0.5 puts the left edge at -90.
    return {-m_v2Pivot.x * size.x, -m_v2Pivot.y * size.y, size.x, size.y};
}

void RectTransform::ApplyLayout() {
    if (m_overrideParent) return;  // a canvas root is placed by its canvas
    const Transform* parentTransform = GetTransform().Parent();
    // Without a parent rectangle the local position stays as it was; going on with ParentRect's
    // empty one would overwrite it with the anchored position.
    if (!parentTransform || !parentTransform->Owner().GetComponent<RectTransform>()) return;
    ApplyLayout(ParentRect());
}

Rect RectTransform::ApplyLayout(const Rect& parent) {
    if (m_overrideParent) return RectIn(*m_overrideParent);
    const Vec2 parentMin{parent.x, parent.y}, parentSize{parent.w, parent.h};
    const Vec2 refMin = parentMin + m_v2AnchorMin * parentSize;
    const Vec2 refMax = parentMin + m_v2AnchorMax * parentSize;
    // The parent's rectangle is measured from its pivot, the origin of this object's local
    // position, so no conversion is needed. Parent x -100, width 200, both anchors 0.5 and
    // anchored x 10 give a local x of 10.
    const Vec2 at = refMin + (refMax - refMin) * m_v2Pivot + m_v2AnchoredPosition;
    const Vec3 current = GetTransform().LocalPosition();
    if (current.x != at.x || current.y != at.y) GetTransform().SetLocalPosition({at.x, at.y, current.z});
    return RectIn(parent);
}

void RectTransform::WorldCorners(Vec3 out[4]) const {
    const Rect r = LocalRect();
    const Transform& t = GetTransform();
    out[0] = t.TransformPoint({r.x, r.y, 0});
    out[1] = t.TransformPoint({r.x, r.y + r.h, 0});
    out[2] = t.TransformPoint({r.x + r.w, r.y + r.h, 0});
    out[3] = t.TransformPoint({r.x + r.w, r.y, 0});
}

Vec3 RectTransform::WorldCenter() const {
    const Rect r = LocalRect();
    return GetTransform().TransformPoint({r.x + r.w / 2, r.y + r.h / 2, 0});
}

Canvas* RectTransform::FindCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

namespace RectUtility {

std::optional<Vec2> ScreenPointToLocalPoint(const RectTransform& rect, Vec2 screen, const Camera* camera) {
    const Transform& t = rect.GetTransform();
    Ray ray;
    if (!camera) {
        // Overlay canvases live in screen pixels: the ray looks straight into the screen.
        ray.m_v3Origin = {screen.x, screen.y, -1e5f};
        ray.m_v3Direction = {0, 0, 1};
    } else {
        ray = camera->ScreenPointToRay(screen);
    }
    const Vec3 origin = t.Position();
    const Vec3 normal = t.Rotation() * Vec3{0, 0, 1};
    const float facing = glm::dot(ray.m_v3Direction, normal);
    // A ray along the plane has no single hit, and the division below would blow up. Either sign
    // passes, so a rectangle seen from behind is hit too.
    if (std::abs(facing) < 1e-6f) return std::nullopt;
    const float distance = glm::dot(origin - ray.m_v3Origin, normal) / facing;
    // The overlay ray starts at an arbitrary depth, so only with a camera does a plane behind the
    // start count as a miss.
    if (camera && distance < 0) return std::nullopt;
    const Vec3 local = t.InverseTransformPoint(ray.m_v3Origin + ray.m_v3Direction * distance);
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return std::nullopt;
    return Vec2{local.x, local.y};
}

bool ContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* camera) {
    const auto local = ScreenPointToLocalPoint(rect, screen, camera);
    if (!local) return false;
    const Rect r = rect.LocalRect();
    // Points on the edges count as inside; a negative width or height contains nothing.
    return local->x >= r.x && local->x <= r.x + r.w && local->y >= r.y && local->y <= r.y + r.h;
}

Vec2 WorldToScreenPoint(const Camera* camera, const Vec3& world) {
    if (!camera) return {world.x, world.y};
    const Vec3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

}  // namespace RectUtility

}  // namespace Korvane::Engine
