// A view of the world drawn into the window or a RenderTexture. Cameras draw in order of depth, each into its
// normalised viewport rectangle, seeing only objects whose layer is in the culling mask. After a camera has drawn,
// its post-render hooks run (for immediate-mode outlines and debug lines), then its saturation effect.
//
// Screen points are in pixels of the camera's target with the origin at the bottom left; their z is the distance
// in front of the camera along its forward axis. Viewport points run from 0 to 1 over the camera's rectangle.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/bounds.h"
#include "engine/render/texture.h"
#include "engine/scene/callback.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

enum class CameraClearFlags : std::uint8_t { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

/// A rectangle in normalised or pixel units; x, y is its bottom-left corner.
struct Rect {
    float x = 0, y = 0, w = 1, h = 1;
    constexpr bool operator==(const Rect&) const = default;
};

class Camera : public Component {
public:
    Camera();
    ~Camera() override;

    int Depth() const { return m_nDepth; }
    void SetDepth(int depth) { m_nDepth = depth; }
    CameraClearFlags ClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }
    Color BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const Color& c) { m_backgroundColor = c; }
    /// One bit per layer.
    std::uint32_t CullingMask() const { return m_nCullingMask; }
    void SetCullingMask(std::uint32_t mask) { m_nCullingMask = mask; }
    /// The normalised viewport within the target.
    Rect ViewportRect() const { return {m_v4Rect.x, m_v4Rect.y, m_v4Rect.z, m_v4Rect.w}; }
    void SetViewportRect(const Rect& r) { m_v4Rect = {r.x, r.y, r.w, r.h}; }
    /// The viewport in pixels of the target.
    Rect PixelRect() const;
    float PixelWidth() const { return PixelRect().w; }
    float PixelHeight() const { return PixelRect().h; }

    bool Orthographic() const { return m_bOrthographic; }
    void SetOrthographic(bool ortho) { m_bOrthographic = ortho; }
    /// Vertical field of view in degrees.
    float FieldOfView() const { return m_fFieldOfView; }
    void SetFieldOfView(float degrees) { m_fFieldOfView = degrees; }
    /// Half the view's height in world units, for orthographic cameras.
    float OrthographicSize() const { return m_fOrthographicSize; }
    void SetOrthographicSize(float size) { m_fOrthographicSize = size; }
    /// Orthographic cameras may have a negative near plane, to see things behind them.
    float NearClipPlane() const { return m_fNear; }
    void SetNearClipPlane(float d) { m_fNear = d; }
    float FarClipPlane() const { return m_fFar; }
    void SetFarClipPlane(float d) { m_fFar = d; }
    /// Width over height; from the pixel rectangle unless set.
    float Aspect() const;
    void SetAspect(float aspect) { m_fAspect = aspect; }
    void ResetAspect() { m_fAspect = 0; }

    RenderTexture* TargetTexture() const { return m_targetTexture.Get(); }
    void SetTargetTexture(RenderTexture* target) { m_targetTexture = target; }
    /// Width and height of what the camera draws into.
    IVec2 TargetSize() const;

    bool IsMain() const { return m_bMain; }
    void SetMain(bool main) { m_bMain = main; }
    /// Drawn only when Render() is called, not each frame.
    bool RenderOnDemand() const { return m_bRenderOnDemand; }
    void SetRenderOnDemand(bool onDemand) { m_bRenderOnDemand = onDemand; }
    /// 1 leaves colours as they are, 0 turns them grey.
    float Saturation() const { return m_fSaturation; }
    void SetSaturation(float s) { m_fSaturation = s; }

    Mat4 WorldToCameraMatrix() const;
    Mat4 ProjectionMatrix() const;

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    /// From the near plane through the screen point.
    Ray ScreenPointToRay(const Vec2& screen) const;
    Ray ViewportPointToRay(const Vec2& viewport) const;

    /// Draws this camera now.
    void Render();

    /// Called after this camera has drawn, before its saturation effect.
    CallbackList<Camera&> m_onPostRender;
    /// Called after any camera has drawn, with that camera.
    static CallbackList<Camera&>& OnPostRenderAny();

    /// The first active, enabled camera marked main; when none is marked, the enabled camera drawing to the screen
    /// with the lowest depth (so a scene with one camera needs no mark); null when there is neither.
    static Camera* Main();
    /// Active and enabled cameras, in creation order.
    static std::vector<Camera*> AllCameras();
    /// Every camera that exists, enabled or not, in creation order.
    static const std::vector<Camera*>& Registered();

    static void DescribeFields(FieldList<Camera>& f);

private:
    int m_nDepth = 0;  // lower draws first
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    Color m_backgroundColor{0.19f, 0.3f, 0.47f, 1};
    std::uint32_t m_nCullingMask = 0xffffffffu;
    Vec4 m_v4Rect{0, 0, 1, 1};
    bool m_bOrthographic = false;
    float m_fFieldOfView = 60;
    float m_fOrthographicSize = 5;
    float m_fNear = 0.3f;
    float m_fFar = 1000;
    float m_fAspect = 0;
    Ref<RenderTexture> m_targetTexture;
    bool m_bMain = false;
    bool m_bRenderOnDemand = false;
    float m_fSaturation = 1;
};

}  // namespace Korvane::Engine
