// A colour-correction image effect on a camera's object: while enabled the camera draws with its saturation
// (0 turns the picture grey), and disabling it gives the camera back its full colour. The main player's controller
// switches it on while the player is dead.
#pragma once

#include "engine/scene/component_type.h"

namespace Korvane::Qev::Logic::Player {

class ColorCorrectionEffect : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<ColorCorrectionEffect>& f);

    float Saturation() const { return m_fSaturation; }
    void SetSaturation(float saturation);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(float saturation);

    float m_fSaturation = 1;
};

}  // namespace Korvane::Qev::Logic::Player
