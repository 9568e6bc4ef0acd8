// The desktop's keys on the touch controls. The game only knows touch: no key source is installed, the mouse is
// the finger that turns the view on the swipe pad, and keys press further fingers on the on-screen controls. W A S
// D and the arrow keys press one finger on the joystick and push it their way; Left Shift with an upward push
// holds the stick on the run tag, so letting go of the keys there locks the run as a thumb would. The HUD's
// buttons (fire, jump, crouch, aim, reload, the shortcut slots) take their keys here the same way, each key a
// finger held on its button, once the HUD carries those buttons.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/math.h"
#include "engine/scene/runtime.h"

namespace Korvane::Qev::Desktop {

class KeyMapSystem : public Engine::EngineSystem {
public:
    /// The finger the stick keys press; far from the mouse's.
    static constexpr int STICK_FINGER = 8;
    /// Screen pixels the keys push the stick from its centre: beyond its travel, short of the run tag.
    static constexpr float STICK_PUSH = 100;

    /// After the keys and touches of the frame are read, before the interface's events.
    int Order() const override { return -90; }
    void OnInput() override;

private:
    enum class Stage : std::uint8_t { Up, Pressed, Pushing };
    /// Where the keys held now want the finger; none when no stick key is held or no stick is on screen.
    static std::optional<Engine::Vec2> Target();

    Stage m_stage = Stage::Up;
    Engine::Vec2 m_v2Finger{0, 0};
};

}  // namespace Korvane::Qev::Desktop
