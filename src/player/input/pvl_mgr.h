// The touch glue of the in-world HUD: every frame while the HUD is up it reads the swipe pad and the joystick and
// hands their values to the main player's first-person controller. While a full-screen window covers the world it
// switches the touch controls' camera off and passes nothing. It sits with the HUD's touch controls.
#pragma once

#include "engine/scene/component_type.h"

namespace Korvane::Qev::Logic::Player {
class FirstPersonController;
}

namespace Korvane::Qev::Pivella {
class PVLJoystick;
}

namespace Korvane::Qev::UIStructure {

class PVLmgr : public Engine::Component {
public:
    static constexpr std::string_view TOUCHPAD = "Touchpad";
    static constexpr std::string_view JOYSTICK = "Joystick";

    /// True when the controller is known, looking it up on the main player when it is not.
    bool CheckMainPlayer();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    /// Whether a window that covers the world is showing.
    static bool IsCoveringWindowShowing();
    static void SwitchTouchCamera(bool on);

    Engine::Ref<Logic::Player::FirstPersonController> m_playerCtrl;
    Engine::Ref<Pivella::PVLJoystick> joystick;
};

}  // namespace Korvane::Qev::UIStructure
