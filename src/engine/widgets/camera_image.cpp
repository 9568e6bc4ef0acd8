/*
 * Keeps a camera rendering into a texture as large as this widget appears on screen, and shows
 * that texture. Fit measures the rectangle in screen pixels and replaces the texture when its size
 * or sample count no longer matches. The camera and the raw image are given plain pointers to the
 * texture that m_target owns, so Fit and OnDestroy point them elsewhere before it is freed.
 */
#include "engine/widgets/camera_image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/widgets/canvas.h"

namespace Korvane::Engine {
namespace {
/// Larger than any phone screen; a layout gone wrong must not ask the GPU for a giant texture.
constexpr int MAX_PIXELS = 4096;
}  // namespace

CameraImage::CameraImage() = default;
CameraImage::~CameraImage() = default;

void CameraImage::DescribeFields(FieldList<CameraImage>& f) {
    DescribeGraphicFields(f);
    f.Add("m_Camera", &CameraImage::m_camera).Add("m_Samples", &CameraImage::m_nSamples);
}

void CameraImage::SetSourceCamera(Camera* camera) {
    // The old camera is let go only while it still draws into this texture; a target set by other
    // code stays.
    if (Camera* old = m_camera.Get(); old && m_target && old->TargetTexture() == m_target.get())
        old->SetTargetTexture(nullptr);
    m_camera = camera;
    if (camera && m_target) camera->SetTargetTexture(m_target.get());
}

void CameraImage::Fit() {
    Camera* camera = m_camera.Get();
    auto* rect = GetComponent<RectTransform>();
    if (!camera || !rect) return;
    Canvas* canvas = rect->FindCanvas();
    const Camera* eye = canvas ? canvas->EventCamera() : nullptr;
    Vec3 corners[4];
    rect->WorldCorners(corners);
    const Vec2 a = RectUtility::WorldToScreenPoint(eye, corners[0]);
    const Vec2 c = RectUtility::WorldToScreenPoint(eye, corners[2]);
    // Rounded and held between 1 and MAX_PIXELS: 199.6 gives 200, and a collapsed rectangle still
    // gets one pixel.
    const int width = std::clamp(int(std::lround(std::abs(c.x - a.x))), 1, MAX_PIXELS);
    const int height = std::clamp(int(std::lround(std::abs(c.y - a.y))), 1, MAX_PIXELS);
    if (!m_target || m_target->Width() != width || m_target->Height() != height ||
        m_target->Samples() != std::max(1, m_nSamples)) {
        auto target = std::make_unique<RenderTexture>(width, height, 24, m_nSamples);
        target->SetName(GetGameObject().Name() + " view");
        camera->SetTargetTexture(target.get());
        SetTexture(target.get());
        m_target = std::move(target);  // the old one goes only after nothing points at it
    } else if (camera->TargetTexture() != m_target.get()) {
        // The size is right but the camera was pointed elsewhere, so it gets the existing texture
        // back.
        camera->SetTargetTexture(m_target.get());
    }
}

void CameraImage::OnDestroy() {
    if (Camera* camera = m_camera.Get(); camera && m_target && camera->TargetTexture() == m_target.get())
        camera->SetTargetTexture(nullptr);
    SetTexture(nullptr);
}

QEV_REGISTER_COMPONENT(CameraImage)

}  // namespace Korvane::Engine
