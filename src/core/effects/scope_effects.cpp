/*
 * Sets field of view and saturation on cameras. The zoom control stores a step and a camera
 * separately, and each change to either goes through Refresh, which works out the angle from both;
 * the saturation helpers keep no state.
 */
#include "core/effects/scope_effects.h"

#include <algorithm>

#include "core/log/debug_ex.h"
#include "engine/render/camera.h"

namespace Korvane::Qev::Common {

namespace {
constexpr std::int32_t CODE_NO_FOV_VALUES = 309230001;
}  // namespace

void TelescopicViewCtrl::DescribeFields(Engine::FieldList<TelescopicViewCtrl>& f) {
    f.Add("m_arrFOVValues", &TelescopicViewCtrl::m_arrFOVValues);
}

void TelescopicViewCtrl::SetTVCamera(Engine::Camera* camera) {
    m_Camera = Engine::Ref<Engine::Camera>(camera);
    // Read before Refresh, which may overwrite the camera's angle with a zoomed one.
    if (camera) m_nDefaultFOV = camera->FieldOfView();
    Refresh();
}

void TelescopicViewCtrl::PlayTimes(int times) {
    if (times == m_nCurTimes) return;
    // Stored even with no camera bound, so SetTVCamera applies the step later.
    m_nCurTimes = times;
    Refresh();
}

void TelescopicViewCtrl::Refresh() {
    if (m_arrFOVValues.empty()) {
        DebugEx::LogError("TelescopicViewCtrl PlayTimes, m_arrFOVValues can not be null", CODE_NO_FOV_VALUES);
        return;
    }
    auto* camera = m_Camera.Get();
    if (camera == nullptr) return;
    if (m_nCurTimes <= 0) {
        camera->SetFieldOfView(m_nDefaultFOV);
        return;
    }
    // With angles {40, 20}, step 1 gives index 0 and 40, while step 5 is capped at index 1 and
    // gives 20. The earlier checks for an empty list and a step of 0 or less keep both unsigned
    // subtractions from wrapping.
    const auto step = std::min<std::size_t>(std::size_t(m_nCurTimes) - 1, m_arrFOVValues.size() - 1);
    camera->SetFieldOfView(m_arrFOVValues[step]);
}

void ColoredCamera::SetCameraSaturation(float value, Engine::Camera& camera) {
    // The camera's own saturation pass is its colour-correction effect.
    camera.SetSaturation(value);
}

void ColoredCamera::SetCameraSaturation(float value, const std::vector<Engine::Camera*>& cameras) {
    for (auto* camera : cameras)
        if (camera) SetCameraSaturation(value, *camera);
}

void ColoredCamera::SetCameraColorGray(const std::vector<Engine::Camera*>& cameras) { SetCameraSaturation(0, cameras); }

void ColoredCamera::ResetCameraColor(const std::vector<Engine::Camera*>& cameras) { SetCameraSaturation(1, cameras); }

QEV_REGISTER_COMPONENT(TelescopicViewCtrl)

}  // namespace Korvane::Qev::Common
