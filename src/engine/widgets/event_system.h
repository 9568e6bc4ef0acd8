// Pointer and navigation events on UI objects. Each finger is its own pointer: it hits the topmost graphic under
// it, and each event goes to the nearest object at or above the hit whose handlers take that kind (an
// EventListener takes every kind, so it swallows them all). A press becomes a drag once the finger moves past the
// drag threshold; lifting a finger raises up, click (when it lifts over what it pressed), drop and end drag, and
// then exit, because a finger that leaves the glass leaves whatever it was on.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/callback.h"
#include "engine/scene/component_type.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {

class Canvas;

enum class UIEvent : std::uint8_t {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    InitializePotentialDrag,
    BeginDrag,
    Drag,
    EndDrag,
    Drop,
    Scroll,
    UpdateSelected,
    Select,
    Deselect,
    Submit,
    Cancel,
};
inline constexpr std::size_t UI_EVENT_COUNT = 16;
using UIEventMask = std::uint32_t;
constexpr UIEventMask MaskOf(UIEvent e) { return UIEventMask{1} << static_cast<unsigned>(e); }
inline constexpr UIEventMask ALL_UI_EVENTS = (UIEventMask{1} << UI_EVENT_COUNT) - 1;

/// What one pointer is doing; handlers read it and may change what it captures (e.g. a drag target).
struct PointerEventData {
    int m_nPointerId = 0;
    int m_nButton = 1;
    Vec2 m_v2Position{0, 0};
    Vec2 m_v2PressPosition{0, 0};
    /// Movement since the last event of this pointer, in screen pixels.
    Vec2 m_v2Delta{0, 0};
    Vec2 m_v2ScrollDelta{0, 0};
    int m_nClickCount = 0;
    double m_dClickTime = -1;
    bool m_bDragging = false;
    bool m_bEligibleForClick = false;
    /// Whether a drag waits for the threshold; a handler of InitializePotentialDrag may turn it off.
    bool m_bUseDragThreshold = true;
    Ref<GameObject> m_hit;           // the object under the pointer now
    Ref<GameObject> m_pointerEnter;  // the object entered
    Ref<GameObject> m_pointerPress;  // the handler that took the press
    Ref<GameObject> m_rawPointerPress;
    Ref<GameObject> m_pointerDrag;  // the handler that drags
    Ref<GameObject> m_pointerClick;
};

/// Implemented by components that take UI events; HandledEvents says which kinds, for bubbling.
class UIEventHandler {
public:
    virtual ~UIEventHandler() = default;
    virtual UIEventMask HandledEvents() const = 0;
    virtual void OnUIEvent(UIEvent kind, PointerEventData& data) = 0;
};

/// Takes every kind of event on its object and hands it to callbacks: a child's listener can capture drags and
/// forward them to a scroll view, or make any object clickable. It also reads two gestures from the events: a
/// double tap (the second tap of a quick pair raises the tap, then the double tap; a third raises only the tap)
/// and a long press (once per press, when a finger has been held on the object longer than the press time without
/// starting a drag).
class EventListener : public Component, public UIEventHandler {
public:
    static constexpr float DEFAULT_LONG_PRESS_SECONDS = 0.2f;

    CallbackList<PointerEventData&>& On(UIEvent kind) { return m_lists[static_cast<std::size_t>(kind)]; }
    CallbackList<PointerEventData&> m_onDoubleClick;
    CallbackList<PointerEventData&> m_onLongPress;
    float LongPressSeconds() const { return m_fLongPressSeconds; }
    void SetLongPressSeconds(float seconds) { m_fLongPressSeconds = seconds; }
    /// Whether a finger is down on the object now.
    bool IsHeld() const { return m_held.has_value(); }

    UIEventMask HandledEvents() const override { return ALL_UI_EVENTS; }
    void OnUIEvent(UIEvent kind, PointerEventData& data) override;
    static void DescribeFields(FieldList<EventListener>& f) {
        f.Add("m_LongPressSeconds", &EventListener::m_fLongPressSeconds);
    }

protected:
    void Update() override;
    void OnDisable() override { m_held.reset(); }

    float m_fLongPressSeconds = DEFAULT_LONG_PRESS_SECONDS;

private:
    std::array<CallbackList<PointerEventData&>, UI_EVENT_COUNT> m_lists;
    struct Hold {
        PointerEventData m_data;  // as pressed, for the long-press callback
        double m_dSince;
        bool m_bReported;
    };
    std::optional<Hold> m_held;
};

class EventSystem : public EngineSystem {
public:
    /// Pixels a finger must move before a press becomes a drag.
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10;
    /// Seconds within which a second tap on the same object counts as a double tap.
    static constexpr double MULTI_TAP_SECONDS = 0.3;

    /// After the touches are read.
    int Order() const override { return -50; }
    void OnInput() override;

    static EventSystem& Current();
    /// Turns all UI hit testing off (the game freezes the UI during some transitions).
    void SetRaycastEnabled(bool on) { m_bRaycastEnabled = on; }
    bool RaycastEnabled() const { return m_bRaycastEnabled; }
    float DragThreshold() const { return m_fDragThreshold; }
    void SetDragThreshold(float pixels) { m_fDragThreshold = pixels; }

    /// The topmost UI object that takes a hit at the screen point, over every canvas by sorting order.
    GameObject* RaycastAll(Vec2 screen) const;
    /// The nearest object at or above from with an enabled handler of kind.
    static GameObject* FindHandler(GameObject* from, UIEvent kind);
    /// Sends kind to every enabled handler of that kind on target; false when there is none.
    static bool Send(GameObject* target, UIEvent kind, PointerEventData& data);
    /// Sends to the nearest handler at or above from; returns the object that took it.
    static GameObject* Bubble(GameObject* from, UIEvent kind, PointerEventData& data);

    GameObject* Selected() const { return m_selected.Get(); }
    void SetSelected(GameObject* object);
    /// Pointers currently down, in finger order.
    const std::vector<PointerEventData>& Pointers() const { return m_pointers; }

private:
    void Began(PointerEventData& p);
    void Held(PointerEventData& p);
    void Lifted(PointerEventData& p);
    void UpdateEnter(PointerEventData& p, GameObject* hit);

    std::vector<PointerEventData> m_pointers;
    struct LastClick {
        Ref<GameObject> m_target;
        double m_dTime;
        int m_nCount;
    };
    std::vector<LastClick> m_lastClicks;  // per click target, for multi-tap counting
    Ref<GameObject> m_selected;
    bool m_bRaycastEnabled = true;
    float m_fDragThreshold = DEFAULT_DRAG_THRESHOLD;
};

}  // namespace Korvane::Engine
