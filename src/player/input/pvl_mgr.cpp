/*
 * Update passes three gates in turn, the HUD showing, no covering window and a known controller,
 * and then feeds the swipe, the run state and the stick to that controller. The controller and the
 * joystick are looked up when first needed and kept. OnDisable and OnDestroy drop the controller,
 * and OnEnable or a later frame finds it again.
 */
#include "player/input/pvl_mgr.h"

#include <array>

#include "engine/render/camera.h"
#include "player/control/first_person_controller.h"
#include "player/entity/main_player.h"
#include "player/input/gui_camera.h"
#include "player/input/pvl_input.h"
#include "player/input/pvl_joystick.h"
#include "player/logic/player_logic.h"
#include "ui/core/ui_mgr.h"

namespace Korvane::Qev::UIStructure {

namespace {
/// Windows that cover the world: while one shows, the touch controls are off.
constexpr std::array COVERING_WINDOWS{UIFlag::ui_itembag, UIFlag::ui_weapon, UIFlag::ui_mission_result,
                                      UIFlag::ui_scenes_roleinfo, UIFlag::ui_death};
}  // namespace

void PVLmgr::OnEnable() { CheckMainPlayer(); }

void PVLmgr::OnDisable() { m_playerCtrl = {}; }

void PVLmgr::OnDestroy() { m_playerCtrl = {}; }

bool PVLmgr::CheckMainPlayer() {
    if (m_playerCtrl) return true;
    Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer();
    if (!player || !player->MoveCtrl()) return false;
    // Another kind of move controller casts to null, which leaves m_playerCtrl empty, so the
    // lookup is tried again on the next frame that gets this far.
    m_playerCtrl = dynamic_cast<Logic::Player::FirstPersonController*>(player->MoveCtrl().Get());
    return static_cast<bool>(m_playerCtrl);
}

bool PVLmgr::IsCoveringWindowShowing() {
    const UIMgr& ui = UIMgr::Instance();
    for (UIFlag id : COVERING_WINDOWS)
        if (ui.IsUIShowing(id)) return true;
    return false;
}

void PVLmgr::SwitchTouchCamera(bool on) {
    Engine::Camera* camera = Pivella::GuiCamera::getCamera();
    // Touches the camera only on a change, because Update asks for a state on each frame the HUD
    // is up.
    if (camera && camera->Enabled() != on) camera->SetEnabled(on);
}

void PVLmgr::Update() {
    // With the HUD hidden the touch camera keeps the state it had.
    if (!UIMgr::Instance().IsUIShowing(UIFlag::ui_shortcut)) return;
    if (IsCoveringWindowShowing()) {
        SwitchTouchCamera(false);
        return;
    }
    SwitchTouchCamera(true);
    if (!CheckMainPlayer()) return;
    if (!joystick) joystick = Pivella::PVLJoystick::Instance();
    const Engine::Vec2 swipe = Pivella::PVLInput::GetAxis(TOUCHPAD);
    m_playerCtrl->Swipe(swipe.x, swipe.y);
    const bool locked = joystick && joystick->FastRunMode();
    // A temporary run still takes the stick values below; only a locked one skips them.
    const bool running = locked || (joystick && joystick->TempFastRunMode());
    m_playerCtrl->FastRun(running);
    // A locked run keeps the last stick input: the body runs on with no finger on the stick.
    if (locked) return;
    const Engine::Vec2 stick = Pivella::PVLInput::GetAxis(JOYSTICK);
    m_playerCtrl->Joystick(stick.x, stick.y);
}

QEV_REGISTER_COMPONENT(PVLmgr)

}  // namespace Korvane::Qev::UIStructure
