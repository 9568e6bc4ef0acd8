// The fingers on the screen, as the game sees them. The platform (the desktop shell's mouse and key map, or a
// script) presses, moves and lifts fingers by id at any time; the input phase of the next frame turns what was
// queued into this frame's touches, so every system reads the same picture for the whole frame. Text typed while
// a field has focus is queued the same way, and so are turns of the mouse wheel. Process-wide, like the screen.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {

struct WindowEvent;

enum class TouchPhase : std::uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// One finger in this frame, in screen pixels with the origin at the bottom left.
struct Touch {
    int m_nFingerId = 0;
    Vec2 m_v2Position{0, 0};
    Vec2 m_v2DeltaPosition{0, 0};
    TouchPhase m_phase = TouchPhase::Began;
    /// 1 left, 2 middle, 3 right for a mouse standing in for the finger; 1 for a real finger.
    int m_nButton = 1;
};

/// A turn of the mouse wheel over a point: the delta is in screen pixels, positive y away from the user.
struct ScrollInput {
    Vec2 m_v2Position{0, 0};
    Vec2 m_v2Delta{0, 0};
};

class TouchInput {
public:
    /// The finger the mouse stands in for.
    static constexpr int MOUSE_FINGER = 0;
    /// Screen pixels one step of the mouse wheel scrolls.
    static constexpr float WHEEL_STEP_PIXELS = 40;

    static void Press(int fingerId, Vec2 position, int button = 1);
    static void Move(int fingerId, Vec2 position);
    static void Release(int fingerId, Vec2 position);
    /// Queues text typed on the keyboard; it reaches the focused field next frame.
    static void TypeText(std::string_view utf8);
    /// Key presses that edit text: backspace, delete, return.
    enum class EditKey : std::uint8_t { Backspace, Delete, Return };
    static void PressEditKey(EditKey key);
    /// Queues a scroll at a point; the event system sends it to what lies there next frame.
    static void ScrollAt(Vec2 position, Vec2 delta);

    /// Mouse buttons, motion and text from the window become finger 0 and typed text; the wheel scrolls at the
    /// mouse.
    static void FeedWindowEvent(const WindowEvent& event);

    /// This frame's touches, in finger order: lifted fingers appear once more as Ended.
    static const std::vector<Touch>& Touches() { return s_touches; }
    static const Touch* FindTouch(int fingerId);
    /// Text typed since the last frame, and the edit keys pressed, in order of arrival.
    static const std::string& TypedText() { return s_strTyped; }
    static const std::vector<EditKey>& EditKeys() { return s_editKeys; }
    /// Scrolls since the last frame, in order of arrival.
    static const std::vector<ScrollInput>& Scrolls() { return s_scrolls; }
    /// Whether the window should produce text events; fields ask for it while they have focus.
    static void SetTextEntry(bool on);
    static bool TextEntry() { return s_bTextEntry; }

    /// Turns the queue into this frame's touches; the input system calls it at the start of each frame.
    static void BeginFrame();
    /// Drops every finger and everything queued (between tests, on focus loss).
    static void Reset();

private:
    struct Pending {
        enum class Kind : std::uint8_t { Press, Move, Release } m_kind;
        int m_nFingerId;
        Vec2 m_v2Position;
        int m_nButton;
    };
    inline static std::vector<Pending> s_pending;
    inline static std::vector<Touch> s_touches;
    inline static std::string s_strPendingText;
    inline static std::vector<EditKey> s_pendingKeys;
    inline static std::string s_strTyped;
    inline static std::vector<EditKey> s_editKeys;
    inline static std::vector<ScrollInput> s_pendingScrolls;
    inline static std::vector<ScrollInput> s_scrolls;
    inline static bool s_bTextEntry = false;
    inline static Vec2 s_v2Mouse{0, 0};    // where the mouse was last seen, held or not
    inline static int s_nMouseButton = 0;  // the button holding the mouse finger down, 0 when none
};

/// Runs TouchInput::BeginFrame in the input phase; the event system reads the touches after it.
class TouchInputSystem : public EngineSystem {
public:
    int Order() const override { return -100; }
    void OnInput() override { TouchInput::BeginFrame(); }
};

}  // namespace Korvane::Engine
