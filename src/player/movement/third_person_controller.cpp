/*
 * Turns the body toward the yaw its base class reports, by tween or at once, and on physics steps
 * runs ground check, move calculation and move in that order unless the person is dead.
 */
#include "player/movement/third_person_controller.h"

#include <cmath>

#include "core/effects/camera_effects.h"
#include "engine/scene/transform.h"

namespace Korvane::Qev::Logic::Player::Movement {

void ThirdPersonController::DescribeFields(Engine::FieldList<ThirdPersonController>& f) {
    DescribePersonFields(f);
    f.Add("m_Smooth", &ThirdPersonController::m_Smooth);
}

void ThirdPersonController::OnUpdate() {
    if (m_TweenRotationBody) m_TweenRotationBody->OnUpdate();
    const float wanted = CharacterRotation();
    // Written as a negated >= so that a NaN yaw also returns here and is not stored in m_Y.
    if (!(std::fabs(wanted - m_Y) >= kTurnThreshold)) return;
    m_Y = wanted;
    if (!m_RotationBody) return;
    Engine::Transform& body = m_RotationBody->GetTransform();
    // Pitch and roll are kept from the body; only yaw is replaced.
    m_Rotation = body.LocalEulerAngles();
    m_Rotation.y = wanted;
    if (m_Smooth && m_TweenRotationBody)
        m_TweenRotationBody->Play(m_Rotation, kTurnSeconds);
    else
        body.SetLocalEulerAngles(m_Rotation);
}

void ThirdPersonController::OnFixedUpdate() {
    if (Motion() == Common::PlayerMotion::Dead) return;
    GroundCheck();
    CalculateMove();
    Move();
}

QEV_REGISTER_COMPONENT(ThirdPersonController)

}  // namespace Korvane::Qev::Logic::Player::Movement
