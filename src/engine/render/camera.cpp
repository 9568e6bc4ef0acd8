/*
 * Keeps a list of all cameras, picks the main one, and converts points between world, viewport and
 * screen space. Conversions go through viewport space: PixelRect links it to screen pixels, and
 * the view and projection matrices link it to the world. In every space z carries the distance in
 * front of the camera, not a depth-buffer value, so a point can be taken to the screen and back.
 * Matrices and rectangles are worked out afresh on each call, so a changed setting takes effect at
 * once.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/platform/window.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {

namespace {

// Being a local static, the list is built on first use, whatever the order in which other static
// objects start up. It holds plain pointers that own nothing; the constructor and destructor keep
// it correct, in creation order.
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> cameras;
    return cameras;
}

/// Keeps a perspective divide finite for points in the camera's own plane.
constexpr float MIN_W = 1e-6f;

}  // namespace

Camera::Camera() { Registry().push_back(this); }
Camera::~Camera() { std::erase(Registry(), this); }

CallbackList<Camera&>& Camera::OnPostRenderAny() {
    static CallbackList<Camera&> hooks;
    return hooks;
}

// A marked camera wins even if it draws into a texture, while the fallback considers only cameras
// without one. The strict comparison lets the earlier camera win a tie: unmarked depths 5, 0, 0
// give the second.
Camera* Camera::Main() {
    Camera* fallback = nullptr;
    for (Camera* c : Registry()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->m_bMain) return c;
        if (!c->m_targetTexture && (!fallback || c->m_nDepth < fallback->m_nDepth)) fallback = c;
    }
    return fallback;
}

// This is the live list, so creating or destroying a camera while looping over it invalidates the
// loop; AllCameras returns a copy instead.
const std::vector<Camera*>& Camera::Registered() { return Registry(); }

std::vector<Camera*> Camera::AllCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (c->IsActiveAndEnabled()) out.push_back(c);
    return out;
}

IVec2 Camera::TargetSize() const {
    if (const RenderTexture* t = m_targetTexture.Get()) return {t->Width(), t->Height()};
    return {Screen::Width(), Screen::Height()};
}

// The edges are clamped, not the size, so a rectangle hanging over the border is cut off rather
// than shifted. With x = -0.25 and width 0.5 on an 800 pixel target, the edges become 0 and 0.25,
// giving 200 pixels from the left. A rectangle wholly outside ends up with zero size.
Rect Camera::PixelRect() const {
    const IVec2 size = TargetSize();
    const float x0 = std::clamp(m_v4Rect.x, 0.0f, 1.0f), y0 = std::clamp(m_v4Rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(m_v4Rect.x + m_v4Rect.z, 0.0f, 1.0f);
    const float y1 = std::clamp(m_v4Rect.y + m_v4Rect.w, 0.0f, 1.0f);
    return {x0 * size.x, y0 * size.y, std::max(0.0f, x1 - x0) * size.x, std::max(0.0f, y1 - y0) * size.y};
}

// A stored aspect of 0 means "derive it". An empty rectangle gives 1, which avoids a division by
// zero.
float Camera::Aspect() const {
    if (m_fAspect > 0) return m_fAspect;
    const Rect r = PixelRect();
    return r.w > 0 && r.h > 0 ? r.w / r.h : 1.0f;
}

Mat4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // The scale is fixed at 1, so scaling the camera's object does not distort the view or the
    // distances in z.
    return glm::inverse(Math::TRS(t.Position(), t.Rotation(), Vec3(1)));
}

Mat4 Camera::ProjectionMatrix() const {
    const float aspect = Aspect();
    if (m_bOrthographic) {
        // With size 5 and aspect 1.6, w is 8 and the view covers 16 by 10 world units.
        const float h = m_fOrthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, m_fNear, m_fFar);
    }
    // A perspective projection breaks down with a near plane at or behind the eye, so it is held
    // to at least 1e-4. The orthographic branch takes the near plane as it is, negative included.
    return glm::perspectiveLH_NO(m_fFieldOfView * Math::DEG_TO_RAD, aspect, std::max(m_fNear, 1e-4f), m_fFar);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Vec4 view = WorldToCameraMatrix() * Vec4(world, 1);
    Vec4 clip = ProjectionMatrix() * view;
    // The sign is kept, so a point just behind the camera stays behind. Points behind a
    // perspective camera still get x and y values, so callers should check that z is positive.
    if (std::abs(clip.w) < MIN_W) clip.w = clip.w < 0 ? -MIN_W : MIN_W;
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, view.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    // Unproject the point on the near and far planes, then walk the line between them to the asked depth; the
    // line is straight in view space for both projections, so depth 0 works too.
    const Mat4 inverseProjection = glm::inverse(ProjectionMatrix());
    const float x = viewport.x * 2 - 1, y = viewport.y * 2 - 1;
    // The _NO projections map near to -1 and far to 1, so these z values must change if the
    // projection functions do.
    Vec4 nearPoint = inverseProjection * Vec4(x, y, -1, 1);
    Vec4 farPoint = inverseProjection * Vec4(x, y, 1, 1);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    const float span = farPoint.z - nearPoint.z;
    // With planes at 1 and 11, a depth of 6 gives t = 0.5. Depths outside the planes give t below
    // 0 or above 1 and simply extend the line.
    const float t = std::abs(span) > 0 ? (viewport.z - nearPoint.z) / span : 0.0f;
    const Vec3 view = Vec3(nearPoint) + (Vec3(farPoint) - Vec3(nearPoint)) * t;
    const Transform& tr = GetTransform();
    // Undoes WorldToCameraMatrix directly, which works because that matrix holds no scale.
    return tr.Position() + tr.Rotation() * view;
}

// For a camera whose rectangle starts at pixel 400 and is 400 wide, screen x 600 gives 0.5. Points
// outside the rectangle are not clamped; an empty rectangle gives 0.
Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
    const Rect r = PixelRect();
    return {r.w > 0 ? (screen.x - r.x) / r.w : 0.0f, r.h > 0 ? (screen.y - r.y) / r.h : 0.0f, screen.z};
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
    const Rect r = PixelRect();
    return {r.x + viewport.x * r.w, r.y + viewport.y * r.h, viewport.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

// The ray starts on the near plane, so distances along it count from there and not from the
// camera's position.
Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    const Vec3 from = ViewportToWorldPoint({viewport, m_fNear});
    const Vec3 to = ViewportToWorldPoint({viewport, m_fFar});
    const Vec3 d = to - from;
    const float len = glm::length(d);
    return {from, len > 0 ? d / len : GetTransform().Forward()};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    const Vec3 vp = ScreenToViewportPoint({screen, 0});
    return ViewportPointToRay({vp.x, vp.y});
}

// Does nothing when no Runtime exists. Whether the camera is active or enabled is not checked
// here.
void Camera::Render() {
    if (!Runtime::Exists()) return;
    Runtime::Current().System<RenderSystem>().RenderCamera(*this);
}

void Camera::DescribeFields(FieldList<Camera>& f) {
    f.Add("m_nDepth", &Camera::m_nDepth)
        .Add("m_clearFlags", &Camera::m_clearFlags)
        .Add("m_backgroundColor", &Camera::m_backgroundColor)
        .Add("m_nCullingMask", &Camera::m_nCullingMask)
        .Add("m_rect", &Camera::m_v4Rect)
        .Add("m_bOrthographic", &Camera::m_bOrthographic)
        .Add("m_fFieldOfView", &Camera::m_fFieldOfView)
        .Add("m_fOrthographicSize", &Camera::m_fOrthographicSize)
        .Add("m_fNear", &Camera::m_fNear)
        .Add("m_fFar", &Camera::m_fFar)
        .Add("m_fAspect", &Camera::m_fAspect)
        .Add("m_targetTexture", &Camera::m_targetTexture)
        .Add("m_bMain", &Camera::m_bMain)
        .Add("m_bRenderOnDemand", &Camera::m_bRenderOnDemand)
        .Add("m_fSaturation", &Camera::m_fSaturation);
}

QEV_REGISTER_COMPONENT(Camera)

}  // namespace Korvane::Engine
