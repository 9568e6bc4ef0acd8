// The keyboard as the platform shell reports it: which keys are held and which went down or up since the last
// frame. Keys are known by their window-system names ("W", "Space", "Left Shift", "F2"). Events are queued as they
// come and turned into this frame's picture in the input phase, so every reader sees the same state for the whole
// frame. Process-wide, like the touches; the mouse is a finger of the touches, not a part of this. A phone has no
// keyboard, so nothing feeds it there.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {

struct WindowEvent;

class KeyInput {
public:
    static void PressKey(std::string_view name);
    static void ReleaseKey(std::string_view name);
    /// Key events from the window; key repeats are not presses, and losing the focus lets every key go.
    static void FeedWindowEvent(const WindowEvent& event);

    static bool IsHeld(std::string_view name) { return s_held.contains(name); }
    static bool WentDown(std::string_view name) { return s_down.contains(name); }
    static bool WentUp(std::string_view name) { return s_up.contains(name); }
    static bool AnyWentDown() { return !s_down.empty(); }

    /// Turns the queue into this frame's state; the input system calls it at the start of each frame.
    static void BeginFrame();
    /// Lifts every key and drops the queue (between tests).
    static void Reset();

private:
    struct Pending {
        bool m_bDown;
        std::string m_strKey;
    };
    inline static std::vector<Pending> s_pending;
    inline static std::set<std::string, std::less<>> s_held, s_down, s_up;
};

/// Runs KeyInput::BeginFrame in the input phase, beside the touches.
class KeyInputSystem : public EngineSystem {
public:
    int Order() const override { return -100; }
    void OnInput() override { KeyInput::BeginFrame(); }
};

}  // namespace Korvane::Engine
