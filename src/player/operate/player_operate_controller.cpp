/*
 * Runs a hand action as a countdown. PlayOperateAni sets the status on the movement controller,
 * reads the length of the clip now on the upper body and hands it to StartTimer; OnUpdate feeds
 * frame time to Advance, which sets the rest status when the count runs out. Starting another
 * action overwrites the status and the count of the one under way.
 */
#include "player/operate/player_operate_controller.h"

#include "engine/platform/time.h"
#include "player/anim/ani_controller.h"
#include "player/movement/person_controller.h"

namespace Korvane::Qev::Logic::Player {

using Common::PlayerOperateStatus;

void PlayerOperateController::DescribeFields(Engine::FieldList<PlayerOperateController>& f) {
    f.Add("m_MoveCtrl", &PlayerOperateController::m_MoveCtrl);
}

void PlayerOperateController::PlayOperateAni(PlayerOperateStatus status) {
    if (!m_AniCtrl) return;
    if (PersonController* ctrl = m_MoveCtrl.Get()) {
        // Through Idle first, so the same action starts its clip again.
        ctrl->SetOperateStatus(PlayerOperateStatus::Idle);
        ctrl->ApplyAnimation();
        ctrl->SetOperateStatus(status);
        ctrl->ApplyAnimation();
    }
    // Read after the status was applied, so that the length belongs to the new action's clip.
    const Engine::AnimationState* hands = m_AniCtrl->GetCurAniState(Ani::AniBodyPart::Addtive);
    StartTimer(status, hands ? std::optional<float>(hands->Length()) : std::nullopt);
}

void PlayerOperateController::OnUpdate() { Advance(Engine::Time::DeltaTime()); }

void PlayerOperateController::StartTimer(PlayerOperateStatus status, std::optional<float> clipLength) {
    m_OperateStatus = status;
    // A 1.5 second clip counts down from 1.2. With no clip, or one of 0.3 seconds or less, the
    // next Advance already ends the action.
    m_nTimeCount = clipLength ? *clipLength - kReturnEarly : 0.0f;
    m_isPlaying = true;
}

void PlayerOperateController::Advance(float deltaTime) {
    if (!m_isPlaying) return;
    m_nTimeCount -= deltaTime;
    if (m_nTimeCount > 0) return;
    if (PersonController* ctrl = m_MoveCtrl.Get()) {
        ctrl->SetOperateStatus(RestStatus(m_OperateStatus));
        ctrl->ApplyAnimation();
    }
    m_isPlaying = false;
    m_nTimeCount = 0;
}

PlayerOperateStatus PlayerOperateController::RestStatus(PlayerOperateStatus status) {
    return status == PlayerOperateStatus::Ready ? PlayerOperateStatus::StandBy : PlayerOperateStatus::Idle;
}

QEV_REGISTER_COMPONENT(PlayerOperateController)

}  // namespace Korvane::Qev::Logic::Player
