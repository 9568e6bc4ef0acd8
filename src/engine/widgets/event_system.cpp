/*
 * Turns each frame's touches and scrolls into UI events on game objects. A touch becomes a pointer
 * record that lives in m_pointers from press to release, and the press, hold and release steps
 * share state through it: targets chosen at the press decide who gets the drag, the release and
 * the click. Targets come from the topmost graphic hit, then from the nearest object at or above
 * it that handles the event. The listener at the end builds double clicks and long presses on top
 * of these events.
 */
#include "engine/widgets/event_system.h"

#include <algorithm>

#include "engine/input/touch_input.h"
#include "engine/platform/time.h"
#include "engine/widgets/canvas.h"

namespace Korvane::Engine {

EventSystem& EventSystem::Current() {
    Runtime::Current().System<TouchInputSystem>();
    return Runtime::Current().System<EventSystem>();
}

GameObject* EventSystem::RaycastAll(Vec2 screen) const {
    if (!m_bRaycastEnabled) return nullptr;
    // Later-drawn canvases are on top: higher sorting order, then later creation.
    const Canvas* best = nullptr;
    Graphic* bestHit = nullptr;
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->IsActiveAndEnabled()) continue;
        // Equal orders are not skipped, so the later-created canvas wins a tie. With orders 0, 5,
        // 5, 2 all hit, the third wins and the fourth is never hit-tested. A canvas without a hit
        // leaves best alone, so one below it can still win.
        if (best && canvas->GetSortingOrder() < best->GetSortingOrder()) continue;
        if (Graphic* hit = canvas->HitTest(screen)) {
            best = canvas;
            bestHit = hit;
        }
    }
    return bestHit ? &bestHit->GetGameObject() : nullptr;
}

GameObject* EventSystem::FindHandler(GameObject* from, UIEvent kind) {
    for (GameObject* go = from; go; go = go->GetTransform().Parent() ? &go->GetTransform().Parent()->Owner() : nullptr)
        for (const auto& c : go->Components())
            if (auto* h = dynamic_cast<UIEventHandler*>(c.get());
                h && c->IsActiveAndEnabled() && (h->HandledEvents() & MaskOf(kind)))
                return go;
    return nullptr;
}

// Reaches every matching handler on this one object, not its parents. Each is checked again just
// before its call, since an earlier handler may have destroyed or disabled it. Returns true if at
// least one was called.
bool EventSystem::Send(GameObject* target, UIEvent kind, PointerEventData& data) {
    if (!target) return false;
    bool sent = false;
    // Handlers may add or remove components; take a snapshot of those present.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->Components())
        if (auto* h = dynamic_cast<UIEventHandler*>(c.get()); h && (h->HandledEvents() & MaskOf(kind)))
            handlers.emplace_back(c.get());
    for (auto& ref : handlers) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        Runtime::Guard("UI event", [&] { dynamic_cast<UIEventHandler*>(c)->OnUIEvent(kind, data); });
        sent = true;
    }
    return sent;
}

GameObject* EventSystem::Bubble(GameObject* from, UIEvent kind, PointerEventData& data) {
    GameObject* target = FindHandler(from, kind);
    if (target) Send(target, kind, data);
    return target;
}

void EventSystem::SetSelected(GameObject* object) {
    if (m_selected.Get() == object) return;
    PointerEventData data;
    if (GameObject* old = m_selected.Get()) Send(old, UIEvent::Deselect, data);
    // Changed between the two events: a Deselect handler still finds the old object selected, a
    // Select handler already finds the new one.
    m_selected = object;
    if (object) Send(object, UIEvent::Select, data);
}

void EventSystem::OnInput() {
    for (const Touch& touch : TouchInput::Touches()) {
        auto it = std::find_if(m_pointers.begin(), m_pointers.end(),
                               [&](const PointerEventData& p) { return p.m_nPointerId == touch.m_nFingerId; });
        if (touch.m_phase == TouchPhase::Began || it == m_pointers.end()) {
            if (touch.m_phase != TouchPhase::Began) continue;  // pressed before the event system existed
            // A new press under an id still on record starts afresh, so no drag or click state
            // carries over.
            if (it != m_pointers.end()) m_pointers.erase(it);
            PointerEventData p;
            p.m_nPointerId = touch.m_nFingerId;
            p.m_nButton = touch.m_nButton;
            p.m_v2Position = p.m_v2PressPosition = touch.m_v2Position;
            m_pointers.push_back(p);
            Began(m_pointers.back());
            continue;
        }
        PointerEventData& p = *it;
        // Must come before the position is overwritten: from (100, 50) to (110, 50) gives a delta
        // of (10, 0).
        p.m_v2Delta = touch.m_v2Position - p.m_v2Position;
        p.m_v2Position = touch.m_v2Position;
        if (touch.m_phase == TouchPhase::Ended || touch.m_phase == TouchPhase::Canceled) {
            Lifted(p);
            // Erased only after Lifted, so the record is still in m_pointers while the release
            // handlers run.
            m_pointers.erase(std::find_if(m_pointers.begin(), m_pointers.end(), [&](const PointerEventData& q) {
                return q.m_nPointerId == touch.m_nFingerId;
            }));
        } else {
            Held(p);
        }
    }
    for (const ScrollInput& scroll : TouchInput::Scrolls()) {
        PointerEventData data;
        data.m_nPointerId = TouchInput::MOUSE_FINGER;
        data.m_v2Position = data.m_v2PressPosition = scroll.m_v2Position;
        data.m_v2ScrollDelta = scroll.m_v2Delta;
        data.m_hit = RaycastAll(scroll.m_v2Position);
        Bubble(data.m_hit.Get(), UIEvent::Scroll, data);
    }
    if (GameObject* selected = m_selected.Get()) {
        PointerEventData data;
        Send(selected, UIEvent::UpdateSelected, data);
    }
}

// Compares the handling objects, not the graphics hit, so moving between two children of one
// handler sends neither exit nor enter. A null hit just leaves the current object.
void EventSystem::UpdateEnter(PointerEventData& p, GameObject* hit) {
    p.m_hit = hit;
    GameObject* entered = hit ? FindHandler(hit, UIEvent::PointerEnter) : nullptr;
    GameObject* old = p.m_pointerEnter.Get();
    if (old == entered) return;
    if (old) Send(old, UIEvent::PointerExit, p);
    p.m_pointerEnter = entered;
    if (entered) Send(entered, UIEvent::PointerEnter, p);
}

void EventSystem::Began(PointerEventData& p) {
    GameObject* hit = RaycastAll(p.m_v2Position);
    UpdateEnter(p, hit);
    p.m_rawPointerPress = hit;
    p.m_bEligibleForClick = true;
    p.m_bDragging = false;
    p.m_bUseDragThreshold = true;
    p.m_v2Delta = {0, 0};
    GameObject* clickTarget = FindHandler(hit, UIEvent::PointerClick);
    // Tap counting: a second tap on the same object soon after the first counts two.
    const double now = Time::UnscaledNow();
    // Times are those of presses, so the window runs from one press to the next. Dropping dead
    // targets here also keeps a null clickTarget from matching an old record below.
    std::erase_if(m_lastClicks, [&](const LastClick& c) { return !c.m_target || now - c.m_dTime > MULTI_TAP_SECONDS; });
    const auto last = std::find_if(m_lastClicks.begin(), m_lastClicks.end(),
                                   [&](const LastClick& c) { return c.m_target.Get() == clickTarget; });
    p.m_nClickCount = last != m_lastClicks.end() ? last->m_nCount + 1 : 1;
    p.m_dClickTime = now;
    GameObject* pressed = Bubble(hit, UIEvent::PointerDown, p);
    // Falls back to the click target, so an object that handles clicks but not PointerDown is
    // still sent PointerUp.
    p.m_pointerPress = pressed ? pressed : clickTarget;
    p.m_pointerClick = clickTarget;
    // Searched separately from the click target, so a press on a button inside a draggable parent
    // can end as either a click or a drag.
    p.m_pointerDrag = FindHandler(hit, UIEvent::Drag);
    if (p.m_pointerDrag) Send(p.m_pointerDrag.Get(), UIEvent::InitializePotentialDrag, p);
}

void EventSystem::Held(PointerEventData& p) {
    UpdateEnter(p, RaycastAll(p.m_v2Position));
    GameObject* drag = p.m_pointerDrag.Get();
    if (!drag) return;
    if (!p.m_bDragging) {
        // Measured from the press, not the last frame, so slow movement adds up. With a threshold
        // of 10, going from (100, 100) to (106, 108) is exactly 10 and starts the drag.
        const float moved = glm::length(p.m_v2Position - p.m_v2PressPosition);
        if (p.m_bUseDragThreshold && moved < m_fDragThreshold) return;
        if (moved <= 0) return;
        p.m_bDragging = true;
        // Once a drag begins, releasing over the pressed object no longer clicks it.
        p.m_bEligibleForClick = false;
        Send(drag, UIEvent::BeginDrag, p);
        // A begin-drag handler may hand the drag to another object.
        drag = p.m_pointerDrag.Get();
        if (!drag) return;
    }
    if (p.m_v2Delta != Vec2{0, 0}) Send(drag, UIEvent::Drag, p);
}

void EventSystem::Lifted(PointerEventData& p) {
    GameObject* hit = RaycastAll(p.m_v2Position);
    p.m_hit = hit;
    // Goes to the object pressed, wherever the pointer is now.
    if (GameObject* pressed = p.m_pointerPress.Get()) Send(pressed, UIEvent::PointerUp, p);
    GameObject* clickTarget = FindHandler(hit, UIEvent::PointerClick);
    if (p.m_bEligibleForClick && clickTarget && clickTarget == p.m_pointerClick.Get()) {
        Send(clickTarget, UIEvent::PointerClick, p);
        // Keeps one record per target, holding the latest count for the next press to build on.
        std::erase_if(m_lastClicks, [&](const LastClick& c) { return c.m_target.Get() == clickTarget; });
        m_lastClicks.push_back({Ref<GameObject>(clickTarget), p.m_dClickTime, p.m_nClickCount});
    }
    if (p.m_bDragging) {
        // Drop goes to what lies under the pointer and precedes EndDrag to the dragged object;
        // m_bDragging is still set for both.
        Bubble(hit, UIEvent::Drop, p);
        if (GameObject* drag = p.m_pointerDrag.Get()) Send(drag, UIEvent::EndDrag, p);
    }
    p.m_bDragging = false;
    UpdateEnter(p, nullptr);
}

void EventListener::OnUIEvent(UIEvent kind, PointerEventData& data) {
    // The hold starts before the press callbacks run, so one of them may read it.
    if (kind == UIEvent::PointerDown) m_held = Hold{data, Time::UnscaledNow(), false};
    if (kind == UIEvent::PointerUp && m_held && m_held->m_data.m_nPointerId == data.m_nPointerId) m_held.reset();
    On(kind).Invoke(data);
    // Sent after the ordinary click callbacks, and only at a count of exactly 2, so a third quick
    // tap does not repeat it.
    if (kind == UIEvent::PointerClick && data.m_nClickCount == 2) m_onDoubleClick.Invoke(data);
}

void EventListener::Update() {
    if (!m_held || m_held->m_bReported) return;
    // A press that became a drag (of this object or of a scroll view beneath) is not a long press.
    const auto& pointers = EventSystem::Current().Pointers();
    const auto pointer = std::find_if(pointers.begin(), pointers.end(), [&](const PointerEventData& p) {
        return p.m_nPointerId == m_held->m_data.m_nPointerId;
    });
    if (pointer == pointers.end() || pointer->m_bDragging) {
        m_held.reset();
        return;
    }
    if (Time::UnscaledNow() - m_held->m_dSince <= double(m_fLongPressSeconds)) return;
    // Set before the callbacks so that one hold reports at most once; they receive a copy of the
    // data as it was at the press.
    m_held->m_bReported = true;
    PointerEventData data = m_held->m_data;
    m_onLongPress.Invoke(data);
}

QEV_REGISTER_COMPONENT(EventListener)

}  // namespace Korvane::Engine
