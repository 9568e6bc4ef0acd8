/*
 * Each button setter stores its flag before running the movement controller's CheckAll, so the
 * check can already read the new state. Without a controller the flag is still stored and the call
 * is skipped.
 */
#include "player/control/person_operate_ctrl.h"

#include "player/control/first_person_controller.h"
#include "player/fire/player_fire_controller.h"

namespace Korvane::Qev::Logic::Player {

PersonOperateCtrl::PersonOperateCtrl(FirstPersonController* controller, PlayerFireController* fireCtrl)
    : pc(controller), m_FireCtrl(fireCtrl) {}

void PersonOperateCtrl::Check() {
    if (FirstPersonController* controller = pc.Get()) controller->CheckAll();
}

void PersonOperateCtrl::SetJumpButton(bool on) {
    m_bJumpButton = on;
    Check();
}

void PersonOperateCtrl::SetCrouchButton(bool on) {
    m_bCrouchButton = on;
    Check();
}

void PersonOperateCtrl::SetFireButton(bool on) {
    m_bFireButton = on;
    Check();
}

void PersonOperateCtrl::SetReloadButton(bool on) {
    m_bReloadButton = on;
    Check();
}

void PersonOperateCtrl::SetIsRightTargetMode(bool on) {
    // An unchanged value is not filtered out: the check and the fire controller's call both run
    // again.
    m_IsRightTargetMode = on;
    Check();
    if (PlayerFireController* fire = m_FireCtrl.Get()) fire->CheckRightTargetMode(on);
}

}  // namespace Korvane::Qev::Logic::Player
