// The desktop's keys on the touch controls. The game only knows touch: no key source is installed, the mouse is
// the finger that turns the view on the swipe pad, and keys press further fingers on the on-screen controls. W A S
// D and the arrow keys press one finger on the joystick and push it their way; Left Shift with an upward push
// holds the stick on the run tag, so letting go of the keys there locks the run as a thumb would. The HUD's
// buttons take their keys the same way: each key is a finger held on its button from the key's press to its
// release (F fire, Space jump, C crouch, Q aim, R reload, V view, 1 to 5 the shortcut slots), so the mouse can
// turn the view while the keys move, jump and shoot. A key pressed while a text field takes typing presses nothing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math/math.h"
#include "engine/scene/runtime.h"

namespace Korvane::Qev::Desktop {

class KeyMapSystem : public Engine::EngineSystem {
public:
    /// The finger the stick keys press; far from the mouse's.
    static constexpr int STICK_FINGER = 8;
    /// Screen pixels the keys push the stick from its centre: beyond its travel, short of the run tag.
    static constexpr float STICK_PUSH = 100;

    /// The HUD buttons' fingers are this and the ones after it, one a binding.
    static constexpr int BUTTON_FINGER = 9;

    /// A key and the HUD object (by name, anywhere under the HUD window) its finger holds.
    struct ButtonKey {
        std::string_view m_strKey;
        std::string_view m_strButton;
    };
    static constexpr std::array<ButtonKey, 12> BUTTON_KEYS{{{"F", "FireBtn"},
                                                            {"Space", "JumpBtn"},
                                                            {"C", "CrouchBtn"},
                                                            {"Q", "AimBtn"},
                                                            {"R", "ReloadBtn"},
                                                            {"V", "ViewBtn"},
                                                            {"1", "Slot0"},
                                                            {"2", "Slot1"},
                                                            {"3", "Slot2"},
                                                            {"4", "Slot3"},
                                                            {"5", "Slot4"},
                                                            {"Escape", "OpenBtn"}}};

    /// After the keys and touches of the frame are read, before the interface's events.
    int Order() const override { return -90; }
    void OnInput() override;

    /// Where a finger on the HUD button of that name lands, in screen pixels; none while the HUD or the button
    /// is not shown.
    static std::optional<Engine::Vec2> ButtonCentre(std::string_view button);

private:
    void PressButtons();

    enum class Stage : std::uint8_t { Up, Pressed, Pushing };
    /// Where the keys held now want the finger; none when no stick key is held or no stick is on screen.
    static std::optional<Engine::Vec2> Target();

    Stage m_stage = Stage::Up;
    Engine::Vec2 m_v2Finger{0, 0};
    /// Where each button key's finger is down; none while it is up.
    std::array<std::optional<Engine::Vec2>, BUTTON_KEYS.size()> m_buttonFingers{};
};

}  // namespace Korvane::Qev::Desktop
