// The desktop's keys on the touch controls. The game only knows touch, so W A S D and the arrow keys press one
// more finger on the on-screen joystick and push it their way; Left Shift with an upward push holds the stick on
// the run tag, so letting go of the keys there locks the run as a finger would. The mouse stays the finger that
// turns the view on the swipe pad. Keys the game asks for itself (interaction, block cycling, flight) reach it
// through the keyboard source that the shell installs.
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
