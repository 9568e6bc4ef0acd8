#include "player/operate/player_operate_controller.h"

#include "engine/platform/time.h"
#include "player/anim/ani_controller.h"

namespace Korvane::Qev::Logic::Player {

using Common::PlayerOperateStatus;

void PlayerOperateController::DescribeFields(Engine::FieldList<PlayerOperateController>& /*f*/) {
    // PENDING: m_MoveCtrl as a template field once PersonController is a component
}

void PlayerOperateController::PlayOperateAni(PlayerOperateStatus status) {
    if (!m_AniCtrl) return;
    // PENDING: m_MoveCtrl operate status Idle, ApplyAnimation, then operate status = status, ApplyAnimation again
    const Engine::AnimationState* hands = m_AniCtrl->GetCurAniState(Ani::AniBodyPart::Addtive);
    StartTimer(status, hands ? std::optional<float>(hands->Length()) : std::nullopt);
}

void PlayerOperateController::OnUpdate() { Advance(Engine::Time::DeltaTime()); }

void PlayerOperateController::StartTimer(PlayerOperateStatus status, std::optional<float> clipLength) {
    m_OperateStatus = status;
    m_nTimeCount = clipLength ? *clipLength - kReturnEarly : 0.0f;
    m_isPlaying = true;
}

void PlayerOperateController::Advance(float deltaTime) {
    if (!m_isPlaying) return;
    m_nTimeCount -= deltaTime;
    if (m_nTimeCount > 0) return;
    [[maybe_unused]] const PlayerOperateStatus rest = RestStatus(m_OperateStatus);
    // PENDING: m_MoveCtrl operate status = rest, then ApplyAnimation
    m_isPlaying = false;
    m_nTimeCount = 0;
}

PlayerOperateStatus PlayerOperateController::RestStatus(PlayerOperateStatus status) {
    return status == PlayerOperateStatus::Ready ? PlayerOperateStatus::StandBy : PlayerOperateStatus::Idle;
}

QEV_REGISTER_COMPONENT(PlayerOperateController)

}  // namespace Korvane::Qev::Logic::Player
