/*
 * Keeps one saturation value and passes it to the camera on the same object. A value set while the
 * component is disabled is only stored and reaches the camera at the next enable; without a camera
 * nothing happens.
 */
#include "player/control/color_correction_effect.h"

#include "engine/render/camera.h"

namespace Korvane::Qev::Logic::Player {

void ColorCorrectionEffect::DescribeFields(Engine::FieldList<ColorCorrectionEffect>& f) {
    f.Add("m_fSaturation", &ColorCorrectionEffect::m_fSaturation);
}

void ColorCorrectionEffect::SetSaturation(float saturation) {
    m_fSaturation = saturation;
    if (IsActiveAndEnabled()) Apply(saturation);
}

void ColorCorrectionEffect::OnEnable() { Apply(m_fSaturation); }

void ColorCorrectionEffect::OnDisable() { Apply(1); }

void ColorCorrectionEffect::Apply(float saturation) {
    // The camera's own saturation pass draws the effect.
    if (auto* camera = GetComponent<Engine::Camera>()) camera->SetSaturation(saturation);
}

QEV_REGISTER_COMPONENT(ColorCorrectionEffect)

}  // namespace Korvane::Qev::Logic::Player
