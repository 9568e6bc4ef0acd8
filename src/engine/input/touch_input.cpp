/*
 * Collects finger, text, edit-key and scroll input in queues and turns them into one frame's state
 * in BeginFrame. Window events take the same queues: the mouse acts as one finger, held by a
 * single button at a time. Finger events are replayed against the touches left from the last
 * frame, and a press or release that would hide a Began or Ended phase is carried over to a later
 * frame.
 */
#include "engine/input/touch_input.h"

#include <algorithm>

#include "engine/platform/window.h"

namespace Korvane::Engine {

void TouchInput::Press(int fingerId, Vec2 position, int button) {
    s_pending.push_back({Pending::Kind::Press, fingerId, position, button});
}
void TouchInput::Move(int fingerId, Vec2 position) {
    s_pending.push_back({Pending::Kind::Move, fingerId, position, 0});
}
void TouchInput::Release(int fingerId, Vec2 position) {
    s_pending.push_back({Pending::Kind::Release, fingerId, position, 0});
}
void TouchInput::TypeText(std::string_view utf8) { s_strPendingText += utf8; }
void TouchInput::PressEditKey(EditKey key) { s_pendingKeys.push_back(key); }
void TouchInput::ScrollAt(Vec2 position, Vec2 delta) { s_pendingScrolls.push_back({position, delta}); }

void TouchInput::FeedWindowEvent(const WindowEvent& event) {
    constexpr std::int32_t KEY_BACKSPACE = 8, KEY_RETURN = 13, KEY_DELETE = 127;
    const Vec2 at{float(event.m_nX), float(event.m_nY)};
    if (event.m_type == WindowEventType::MouseDown || event.m_type == WindowEventType::MouseUp ||
        event.m_type == WindowEventType::MouseMove)
        s_v2Mouse = at;
    switch (event.m_type) {
        case WindowEventType::MouseWheel:
            // Scrolls at the position remembered from the last mouse event, not at this event's
            // own coordinates.
            if (event.m_fWheel != 0) ScrollAt(s_v2Mouse, {0, event.m_fWheel * WHEEL_STEP_PIXELS});
            break;
        case WindowEventType::MouseDown:
            // One mouse is one finger: a second button while one is held does not press again.
            if (s_nMouseButton == 0) {
                s_nMouseButton = event.m_nButton;
                Press(MOUSE_FINGER, at, event.m_nButton);
            }
            break;
        case WindowEventType::MouseMove:
            if (s_nMouseButton != 0) Move(MOUSE_FINGER, at);
            break;
        case WindowEventType::MouseUp:
            // Only the button that pressed the finger lifts it: with 1 held, a press and release
            // of 3 pass without effect, and the later release of 1 ends the touch.
            if (s_nMouseButton == event.m_nButton) {
                s_nMouseButton = 0;
                Release(MOUSE_FINGER, at);
            }
            break;
        case WindowEventType::Text:
            if (s_bTextEntry) TypeText(event.m_strText);
            break;
        case WindowEventType::KeyDown:
            if (!s_bTextEntry) break;
            if (event.m_nKey == KEY_BACKSPACE) PressEditKey(EditKey::Backspace);
            if (event.m_nKey == KEY_DELETE) PressEditKey(EditKey::Delete);
            if (event.m_nKey == KEY_RETURN) PressEditKey(EditKey::Return);
            break;
        case WindowEventType::FocusLost:
            // A finger held while the window lost focus will never see its release.
            if (s_nMouseButton != 0) {
                s_nMouseButton = 0;
                Release(MOUSE_FINGER, at);
            }
            break;
        default:
            break;
    }
}

// The pointer refers into s_touches, so it must not be kept past the next BeginFrame or Reset.
// Null means the finger has no touch this frame.
const Touch* TouchInput::FindTouch(int fingerId) {
    for (const auto& t : s_touches)
        if (t.m_nFingerId == fingerId) return &t;
    return nullptr;
}

void TouchInput::SetTextEntry(bool on) {
    s_bTextEntry = on;
    if (auto* window = Window::Current()) window->SetTextInput(on);
}

void TouchInput::BeginFrame() {
    // Lifted fingers were reported once as Ended; now they are gone. The rest stand still until moved.
    std::erase_if(s_touches,
                  [](const Touch& t) { return t.m_phase == TouchPhase::Ended || t.m_phase == TouchPhase::Canceled; });
    for (auto& t : s_touches) {
        t.m_phase = TouchPhase::Stationary;
        t.m_v2DeltaPosition = {0, 0};
    }
    // A finger that goes down and up within one frame still shows as Began this frame and Ended the next, so no
    // tap is lost; events for it that arrive after its release wait in the queue.
    std::vector<Pending> later;
    // With Press, Move and Release of finger 0 queued together, the first frame shows Began at the
    // moved position and keeps the Release, the second shows Ended, and the third drops the touch.
    for (const auto& p : s_pending) {
        auto it = std::find_if(s_touches.begin(), s_touches.end(),
                               [&](const Touch& t) { return t.m_nFingerId == p.m_nFingerId; });
        const bool busy =
            it != s_touches.end() && (it->m_phase == TouchPhase::Ended || it->m_phase == TouchPhase::Began);
        if (p.m_kind == Pending::Kind::Press) {
            // A second press of a finger still listed waits until its touch is gone, which keeps
            // ids unique in s_touches.
            if (it != s_touches.end()) {
                later.push_back(p);
                continue;
            }
            s_touches.push_back({p.m_nFingerId, p.m_v2Position, {0, 0}, TouchPhase::Began, std::max(1, p.m_nButton)});
        } else if (it == s_touches.end()) {
            continue;  // a finger that is not down
        } else if (it->m_phase == TouchPhase::Ended || (busy && p.m_kind == Pending::Kind::Release)) {
            later.push_back(p);
        } else {
            // Moves add up within a frame, so the delta must be taken before the position is
            // overwritten: going from 10 to 15 to 12 gives 5 - 3 = 2.
            it->m_v2DeltaPosition += p.m_v2Position - it->m_v2Position;
            it->m_v2Position = p.m_v2Position;
            // Began outranks Moved, so a finger that lands and moves in one frame still reads as
            // new.
            if (p.m_kind == Pending::Kind::Release)
                it->m_phase = TouchPhase::Ended;
            else if (it->m_phase != TouchPhase::Began)
                it->m_phase = TouchPhase::Moved;
        }
    }
    s_pending = std::move(later);
    std::sort(s_touches.begin(), s_touches.end(),
              [](const Touch& a, const Touch& b) { return a.m_nFingerId < b.m_nFingerId; });
    // Swapping hands over the queued text and lets the buffers be reused; the clear then discards
    // last frame's text, now in the pending string.
    s_strTyped.swap(s_strPendingText);
    s_strPendingText.clear();
    s_editKeys.swap(s_pendingKeys);
    s_pendingKeys.clear();
    s_scrolls.swap(s_pendingScrolls);
    s_pendingScrolls.clear();
}

// Fingers vanish here without an Ended touch.
void TouchInput::Reset() {
    s_pending.clear();
    s_touches.clear();
    s_strPendingText.clear();
    s_pendingKeys.clear();
    s_strTyped.clear();
    s_editKeys.clear();
    s_pendingScrolls.clear();
    s_scrolls.clear();
    s_v2Mouse = {0, 0};
    s_nMouseButton = 0;
    s_bTextEntry = false;
}

}  // namespace Korvane::Engine
