// The movement controller of a body seen only from outside: its owner writes the input vector and the statuses,
// it runs the movement check every physics step and turns the body smoothly toward the wanted yaw every frame.
#pragma once

#include <limits>

#include "player/movement/person_controller.h"

namespace Korvane::Qev::Logic::Player::Movement {

class ThirdPersonController : public PersonController {
public:
    /// Seconds a smooth turn takes.
    static constexpr float kTurnSeconds = 0.2f;
    /// A wanted yaw closer than this to the last one starts no turn, in degrees.
    static constexpr float kTurnThreshold = 0.0001f;

    static void DescribeFields(Engine::FieldList<ThirdPersonController>& f);

    void OnUpdate() override;
    void OnFixedUpdate() override;

    bool Smooth() const { return m_Smooth; }
    void SetSmooth(bool smooth) { m_Smooth = smooth; }

private:
    bool m_Smooth = true;
    /// The yaw last applied; the largest float at first, so the first frame always turns.
    float m_Y = std::numeric_limits<float>::max();
    Engine::Vec3 m_Rotation{0, 0, 0};
};

}  // namespace Korvane::Qev::Logic::Player::Movement

namespace Korvane::Qev::Logic::Player {
using Movement::ThirdPersonController;
}
