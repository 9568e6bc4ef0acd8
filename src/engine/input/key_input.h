// The keyboard and the mouse as the platform shell reports them: which keys and mouse buttons are held, which went
// down or up since the last frame, and where the mouse is. Keys are known by their window-system names ("W",
// "Space", "Left Shift", "F2"). Events are queued as they come and turned into this frame's picture in the input
// phase, so every reader sees the same state for the whole frame. Process-wide, like the touches; a phone has no
// keyboard, so nothing feeds it there.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {

struct WindowEvent;

class KeyInput {
public:
    /// Mouse buttons: 1 left, 2 middle, 3 right, as the window numbers them.
    static constexpr int MOUSE_BUTTON_COUNT = 3;

    static void PressKey(std::string_view name);
    static void ReleaseKey(std::string_view name);
    static void PressMouse(int button);
    static void ReleaseMouse(int button);
    static void MoveMouse(Vec2 position);
    /// Key, mouse button and motion events from the window; key repeats are not presses.
    static void FeedWindowEvent(const WindowEvent& event);

    static bool IsHeld(std::string_view name) { return s_held.contains(name); }
    static bool WentDown(std::string_view name) { return s_down.contains(name); }
    static bool WentUp(std::string_view name) { return s_up.contains(name); }
    static bool AnyWentDown() { return !s_down.empty() || s_nMouseDown != 0; }
    static bool IsMouseHeld(int button) { return Bit(s_nMouseHeld, button); }
    static bool MouseWentDown(int button) { return Bit(s_nMouseDown, button); }
    static bool MouseWentUp(int button) { return Bit(s_nMouseUp, button); }
    /// In screen pixels, origin at the bottom left; the delta is the motion since the last frame.
    static Vec2 MousePosition() { return s_v2Mouse; }
    static Vec2 MouseDelta() { return s_v2MouseDelta; }

    /// Turns the queue into this frame's state; the input system calls it at the start of each frame.
    static void BeginFrame();
    /// Lifts every key and button and drops the queue (between tests, on focus loss).
    static void Reset();

private:
    static bool Bit(unsigned mask, int button) {
        return button >= 1 && button <= MOUSE_BUTTON_COUNT && (mask & (1u << button)) != 0;
    }
    struct Pending {
        enum class Kind : std::uint8_t { KeyDown, KeyUp, MouseDown, MouseUp } m_kind;
        std::string m_strKey;
        int m_nButton;
    };
    inline static std::vector<Pending> s_pending;
    inline static std::set<std::string, std::less<>> s_held, s_down, s_up;
    inline static unsigned s_nMouseHeld = 0, s_nMouseDown = 0, s_nMouseUp = 0;
    inline static Vec2 s_v2PendingMouse{0, 0};
    inline static Vec2 s_v2Mouse{0, 0};
    inline static Vec2 s_v2MouseDelta{0, 0};
};

/// Runs KeyInput::BeginFrame in the input phase, beside the touches.
class KeyInputSystem : public EngineSystem {
public:
    int Order() const override { return -100; }
    void OnInput() override { KeyInput::BeginFrame(); }
};

}  // namespace Korvane::Engine
