// Where keyboard, button, axis and pointer input comes from. The game asks the input manager, which forwards to
// one replaceable source. No build installs one: the game is steered by touch alone, on the phone and on the
// desktop, where the mouse is one finger and the desktop's key map presses further fingers on the touch controls.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/math.h"

namespace Korvane::Qev::Logic::CrossInput {

/// Key codes as the game numbers them: printable keys are their lower-case character.
enum class KeyCode : std::int32_t {
    None = 0,
    Backspace = 8,
    Tab = 9,
    Return = 13,
    Escape = 27,
    Space = 32,
    Alpha0 = 48,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A = 97,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Delete = 127,
    KeypadEnter = 271,
    UpArrow = 273,
    DownArrow = 274,
    RightArrow = 275,
    LeftArrow = 276,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    RightShift = 303,
    LeftShift = 304,
    RightControl = 305,
    LeftControl = 306,
    RightAlt = 307,
    LeftAlt = 308,
};

/// A source of input. Mouse buttons are 0 left, 1 right, 2 middle.
class VirtualInput {
public:
    virtual ~VirtualInput() = default;

    Engine::Vec3 VirtualMousePosition() const { return m_v3VirtualMousePosition; }
    void SetVirtualMousePosition(const Engine::Vec3& position) { m_v3VirtualMousePosition = position; }

    virtual float GetAxis(std::string_view name, bool raw) = 0;
    virtual bool GetButton(std::string_view name) = 0;
    virtual bool GetButtonDown(std::string_view name) = 0;
    virtual bool GetButtonUp(std::string_view name) = 0;
    virtual void SetButtonDown(std::string_view name) = 0;
    virtual void SetButtonUp(std::string_view name) = 0;
    virtual void SetAxisPositive(std::string_view name) = 0;
    virtual void SetAxisNegative(std::string_view name) = 0;
    virtual void SetAxisZero(std::string_view name) = 0;
    virtual void SetAxis(std::string_view name, float value) = 0;
    virtual bool GetKey(KeyCode key) = 0;
    virtual bool GetKeyDown(KeyCode key) = 0;
    virtual bool GetKeyUp(KeyCode key) = 0;
    virtual bool GetMouseButton(int button) = 0;
    virtual bool GetMouseButtonDown(int button) = 0;
    virtual bool GetMouseButtonUp(int button) = 0;
    virtual bool AnyKeyDown() = 0;
    virtual Engine::Vec3 MousePosition() = 0;

protected:
    Engine::Vec3 m_v3VirtualMousePosition{0, 0, 0};
};

}  // namespace Korvane::Qev::Logic::CrossInput
