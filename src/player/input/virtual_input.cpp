/*
 * Answers the game's key, button and axis questions from the real keyboard and mouse. A key code
 * is first turned into a name by KeyName, and KeyInput is then asked about that name; named
 * buttons and key axes are small tables that lead back to the same key and mouse queries. The one
 * state kept here is the smoothed value of each key axis, which moves at most once a frame. The
 * setters throw, since nothing can be fed into this source.
 */
#include "player/input/virtual_input.h"

#include <array>
#include <stdexcept>
#include <utility>

#include "engine/input/key_input.h"
#include "engine/platform/time.h"

namespace Korvane::Qev::Logic::CrossInput {

namespace {

// Names for keys outside the letter and digit ranges. A code listed in neither place, such as F7
// or KeypadEnter, has an empty name and therefore reads as not pressed.
constexpr std::array<std::pair<KeyCode, std::string_view>, 22> NAMED_KEYS{{
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Return, "Return"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::UpArrow, "Up"},
    {KeyCode::DownArrow, "Down"},
    {KeyCode::RightArrow, "Right"},
    {KeyCode::LeftArrow, "Left"},
    {KeyCode::RightShift, "Right Shift"},
    {KeyCode::LeftShift, "Left Shift"},
    {KeyCode::RightControl, "Right Ctrl"},
    {KeyCode::LeftControl, "Left Ctrl"},
    {KeyCode::RightAlt, "Right Alt"},
    {KeyCode::LeftAlt, "Left Alt"},
    {KeyCode::F1, "F1"},
    {KeyCode::F2, "F2"},
    {KeyCode::F3, "F3"},
    {KeyCode::F4, "F4"},
    {KeyCode::F5, "F5"},
    {KeyCode::F6, "F6"},
}};

constexpr std::array<std::string_view, 26> LETTERS{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                                   "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};
constexpr std::array<std::string_view, 10> DIGITS{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

/// The keys that push a key axis each way.
struct KeyAxis {
    std::string_view m_strName;
    KeyCode m_negative[2];
    KeyCode m_positive[2];
};
constexpr KeyAxis KEY_AXES[] = {
    {"Horizontal", {KeyCode::A, KeyCode::LeftArrow}, {KeyCode::D, KeyCode::RightArrow}},
    {"Vertical", {KeyCode::S, KeyCode::DownArrow}, {KeyCode::W, KeyCode::UpArrow}},
};

/// Named buttons: a key, or a mouse button (0 left, 1 right) when the key is None.
struct NamedButton {
    std::string_view m_strName;
    KeyCode m_key;
    // Read only when m_key is None; the buttons with a key carry -1 here.
    int m_nMouse;
};
constexpr NamedButton BUTTONS[] = {
    {"Jump", KeyCode::Space, -1}, {"Submit", KeyCode::Return, -1}, {"Cancel", KeyCode::Escape, -1},
    {"Fire1", KeyCode::None, 0},  {"Fire2", KeyCode::None, 1},
};

/// Our mouse buttons (0 left, 1 right, 2 middle) as the window numbers them (1 left, 2 middle, 3 right).
int WindowButton(int button) {
    // Right and middle are numbered in the opposite order on the two sides, so 1 becomes 3 and 2
    // stays 2. A number outside 0 to 2 becomes 0.
    switch (button) {
        case 0:
            return 1;
        case 1:
            return 3;
        case 2:
            return 2;
        default:
            return 0;
    }
}

const NamedButton* FindButton(std::string_view name) {
    for (const auto& b : BUTTONS)
        if (b.m_strName == name) return &b;
    return nullptr;
}

// Shared by the setters: a caller that tries to feed this source fails at once instead of having
// its value silently dropped.
[[noreturn]] void ReadOnly(std::string_view what) {
    throw std::logic_error("StandaloneInput " + std::string(what) + " is not possible: it reads the real keys");
}

}  // namespace

// Relies on the letters and the digits having consecutive codes: C is 99, 99 - 97 is 2, and
// LETTERS[2] is the letter C. Other keys are searched for in NAMED_KEYS, and no match gives an
// empty view. The views point at string literals, so they never expire.
std::string_view KeyName(KeyCode key) {
    const auto code = static_cast<std::int32_t>(key);
    if (code >= static_cast<std::int32_t>(KeyCode::A) && code <= static_cast<std::int32_t>(KeyCode::Z))
        return LETTERS[std::size_t(code - static_cast<std::int32_t>(KeyCode::A))];
    if (code >= static_cast<std::int32_t>(KeyCode::Alpha0) && code <= static_cast<std::int32_t>(KeyCode::Alpha9))
        return DIGITS[std::size_t(code - static_cast<std::int32_t>(KeyCode::Alpha0))];
    for (const auto& [k, name] : NAMED_KEYS)
        if (k == key) return name;
    return {};
}

float StandaloneInput::GetAxis(std::string_view name, bool raw) {
    // The mouse axes are the scaled movement itself, without smoothing, so raw makes no difference
    // to them.
    if (name == "Mouse X") return Engine::KeyInput::MouseDelta().x * MOUSE_AXIS_SCALE;
    if (name == "Mouse Y") return Engine::KeyInput::MouseDelta().y * MOUSE_AXIS_SCALE;
    for (const auto& axis : KEY_AXES) {
        if (axis.m_strName != name) continue;
        float target = 0;
        for (KeyCode k : axis.m_positive)
            if (GetKey(k)) target = 1;
        for (KeyCode k : axis.m_negative)
            if (GetKey(k)) target -= 1;
        // A raw read leaves the smoothed value and its frame mark untouched.
        if (raw) return target;
        // The smoothed axis moves towards the keys once a frame, however often it is asked.
        auto it = m_smoothed.find(name);
        // An axis gets its state at the first smoothed read; the name is copied into the key
        // because the caller's view may not outlive the call.
        if (it == m_smoothed.end()) it = m_smoothed.emplace(std::string(name), Smoothed{}).first;
        Smoothed& s = it->second;
        const std::uint64_t frame = Engine::Time::FrameCount();
        if (s.m_nFrame != frame) {
            s.m_nFrame = frame;
            const float step = AXIS_SENSITIVITY * Engine::Time::DeltaTime();
            // Moves by one step at most and stops at the target: with a step of 0.3 and a target
            // of 1, a value of 0.9 becomes 1 and not 1.2.
            s.m_fValue =
                s.m_fValue < target ? std::min(target, s.m_fValue + step) : std::max(target, s.m_fValue - step);
        }
        return s.m_fValue;
    }
    // An unknown axis name reads as 0 rather than failing.
    return 0;
}

bool StandaloneInput::GetButton(std::string_view name) {
    const NamedButton* b = FindButton(name);
    if (!b) return false;
    // A button without a key goes to the mouse: Fire2 has mouse button 1, which WindowButton turns
    // into 3.
    return b->m_key != KeyCode::None ? GetKey(b->m_key) : GetMouseButton(b->m_nMouse);
}
bool StandaloneInput::GetButtonDown(std::string_view name) {
    const NamedButton* b = FindButton(name);
    if (!b) return false;
    return b->m_key != KeyCode::None ? GetKeyDown(b->m_key) : GetMouseButtonDown(b->m_nMouse);
}
bool StandaloneInput::GetButtonUp(std::string_view name) {
    const NamedButton* b = FindButton(name);
    if (!b) return false;
    return b->m_key != KeyCode::None ? GetKeyUp(b->m_key) : GetMouseButtonUp(b->m_nMouse);
}

void StandaloneInput::SetButtonDown(std::string_view) { ReadOnly("SetButtonDown"); }
void StandaloneInput::SetButtonUp(std::string_view) { ReadOnly("SetButtonUp"); }
void StandaloneInput::SetAxisPositive(std::string_view) { ReadOnly("SetAxisPositive"); }
void StandaloneInput::SetAxisNegative(std::string_view) { ReadOnly("SetAxisNegative"); }
void StandaloneInput::SetAxisZero(std::string_view) { ReadOnly("SetAxisZero"); }
void StandaloneInput::SetAxis(std::string_view, float) { ReadOnly("SetAxis"); }

bool StandaloneInput::GetKey(KeyCode key) {
    const std::string_view name = KeyName(key);
    // The name is tested first, so KeyInput is not asked about a key that has none.
    return !name.empty() && Engine::KeyInput::IsHeld(name);
}
bool StandaloneInput::GetKeyDown(KeyCode key) {
    const std::string_view name = KeyName(key);
    return !name.empty() && Engine::KeyInput::WentDown(name);
}
bool StandaloneInput::GetKeyUp(KeyCode key) {
    const std::string_view name = KeyName(key);
    return !name.empty() && Engine::KeyInput::WentUp(name);
}
bool StandaloneInput::GetMouseButton(int button) { return Engine::KeyInput::IsMouseHeld(WindowButton(button)); }
bool StandaloneInput::GetMouseButtonDown(int button) { return Engine::KeyInput::MouseWentDown(WindowButton(button)); }
bool StandaloneInput::GetMouseButtonUp(int button) { return Engine::KeyInput::MouseWentUp(WindowButton(button)); }
bool StandaloneInput::AnyKeyDown() { return Engine::KeyInput::AnyWentDown(); }

Engine::Vec3 StandaloneInput::MousePosition() {
    const Engine::Vec2 p = Engine::KeyInput::MousePosition();
    return {p.x, p.y, 0};
}

}  // namespace Korvane::Qev::Logic::CrossInput
