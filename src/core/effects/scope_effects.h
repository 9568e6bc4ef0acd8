// The main camera's looks: the scope's zoom steps and the grey-out of cameras. Main thread only.
#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/scene/component_type.h"

namespace Korvane::Qev::Common {

/// The scope's zoom steps of the main camera: step n uses the n-th angle (the last one beyond the list).
class TelescopicViewCtrl : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<TelescopicViewCtrl>& f);

    /// Binds the camera and takes its current angle as the unzoomed one.
    void SetTVCamera(Engine::Camera* camera);
    void PlayTimes(int times);
    /// The current step; above 0 the scope view is on.
    int Times() const { return m_nCurTimes; }

private:
    void Refresh();

    std::vector<float> m_arrFOVValues;
    Engine::Ref<Engine::Camera> m_Camera;
    float m_nDefaultFOV = 0;
    int m_nCurTimes = 0;
};

/// Grey-out of cameras through a colour-correction effect's saturation.
class ColoredCamera {
public:
    static void SetCameraSaturation(float value, Engine::Camera& camera);
    static void SetCameraSaturation(float value, const std::vector<Engine::Camera*>& cameras);
    static void SetCameraColorGray(const std::vector<Engine::Camera*>& cameras);
    static void ResetCameraColor(const std::vector<Engine::Camera*>& cameras);
};

}  // namespace Korvane::Qev::Common
