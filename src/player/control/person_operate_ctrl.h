// The state of the on-screen action buttons: jump, crouch, fire, reload and aim. The HUD's buttons write it; each
// write runs the movement controller's check at once, and the fire controller reads fire, reload and aim. Made by
// the player logic when the main player is created and held by the first-person controller.
#pragma once

#include "engine/scene/object.h"

namespace Korvane::Qev::Logic::Player {

class FirstPersonController;
class PlayerFireController;

class PersonOperateCtrl {
public:
    PersonOperateCtrl(FirstPersonController* controller, PlayerFireController* fireCtrl);

    bool JumpButton() const { return m_bJumpButton; }
    void SetJumpButton(bool on);
    bool CrouchButton() const { return m_bCrouchButton; }
    void SetCrouchButton(bool on);
    bool FireButton() const { return m_bFireButton; }
    void SetFireButton(bool on);
    bool ReloadButton() const { return m_bReloadButton; }
    void SetReloadButton(bool on);
    bool IsRightTargetMode() const { return m_IsRightTargetMode; }
    /// Also tells the fire controller, after the check.
    void SetIsRightTargetMode(bool on);
    bool IsInterationButton() const { return m_IsInterationButton; }
    void SetIsInterationButton(bool on) { m_IsInterationButton = on; }

private:
    void Check();

    Engine::Ref<FirstPersonController> pc;
    Engine::Ref<PlayerFireController> m_FireCtrl;
    bool m_IsInterationButton = false;
    bool m_bJumpButton = false;
    bool m_bCrouchButton = false;
    bool m_bFireButton = false;
    bool m_bReloadButton = false;
    bool m_IsRightTargetMode = false;
};

}  // namespace Korvane::Qev::Logic::Player
