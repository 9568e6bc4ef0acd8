/*
 * Scrolls a content rectangle inside a viewport by drag, wheel, coasting or a linked bar. These
 * all end in Move, which clamps the step, writes the content's anchored position, updates the bar
 * and then notifies listeners. While a drag lasts, OnDrag adds up the movement made and LateUpdate
 * turns it into a velocity; after release LateUpdate spends that velocity until it is slow enough
 * or an end is reached. Content is taken to hang from the viewport's top left, so its y grows as
 * the view goes down the list.
 */
#include "engine/widgets/scroll_rect.h"

#include <cmath>

#include "engine/platform/time.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/selectable.h"

namespace Korvane::Engine {

void ScrollRect::DescribeFields(FieldList<ScrollRect>& f) {
    f.Add("m_Content", &ScrollRect::m_content)
        .Add("m_Viewport", &ScrollRect::m_viewport)
        .Add("m_Horizontal", &ScrollRect::m_bHorizontal)
        .Add("m_Vertical", &ScrollRect::m_bVertical)
        .Add("m_Inertia", &ScrollRect::m_bInertia)
        .Add("m_DecelerationRate", &ScrollRect::m_fDecelerationRate)
        .Add("m_VerticalScrollbar", &ScrollRect::m_verticalBar);
}

namespace {
constexpr std::uintptr_t BAR_KEY = 1;
}

void ScrollRect::Start() { Linked(m_verticalBar.Get()); }

void ScrollRect::SetVerticalScrollbar(Slider* bar) {
    m_verticalBar = bar;
    Linked(bar);
}

void ScrollRect::Linked(Slider* bar) {
    if (m_linkedBar.Get() == bar) return;
    // Built before the old bar is released because the same callback is used to remove and to add.
    // Each call makes a new lambda, so the owner and BAR_KEY are what tie it to the one added
    // earlier.
    const auto onBar = Callback<void(float)>::Owned(this, BAR_KEY, [this](float value) {
        if (!m_bDragging) m_v2Velocity = {0, 0};  // a bar moved by hand stops the coasting
        SetVerticalNormalizedPosition(value);
    });
    if (Slider* old = m_linkedBar.Get()) old->m_onValueChanged.Remove(onBar);
    m_linkedBar = bar;
    if (!bar) return;
    bar->m_onValueChanged.Add(onBar);
    ShowOnBar();
}

void ScrollRect::ShowOnBar() {
    Slider* bar = m_linkedBar.Get();
    const RectTransform* content = m_content.Get();
    if (!bar || !content) return;
    const float contentHeight = content->LocalRect().h;
    const float viewHeight = ViewRect().LocalRect().h;
    // A view 200 high over content 800 high gives a handle of 0.25; empty content gives a full
    // one.
    bar->SetHandleSize(contentHeight > 0 ? std::min(1.0f, viewHeight / contentHeight) : 1);
    // Notifying here would send the value back through onBar, which would stop the coasting on
    // every step.
    bar->SetValueWithoutNotify(VerticalNormalizedPosition());
}

RectTransform& ScrollRect::ViewRect() const {
    if (m_viewport) return *m_viewport;
    auto* rect = GetComponent<RectTransform>();
    if (!rect) throw std::logic_error("scroll view '" + GetGameObject().Name() + "' has no RectTransform");
    return *rect;
}

std::optional<Vec2> ScrollRect::LocalPoint(Vec2 screen) const {
    RectTransform& view = ViewRect();
    Canvas* canvas = view.FindCanvas();
    return RectUtility::ScreenPointToLocalPoint(view, screen, canvas ? canvas->EventCamera() : nullptr);
}

UIEventMask ScrollRect::HandledEvents() const {
    return MaskOf(UIEvent::InitializePotentialDrag) | MaskOf(UIEvent::BeginDrag) | MaskOf(UIEvent::Drag) |
           MaskOf(UIEvent::EndDrag) | MaskOf(UIEvent::Scroll);
}

void ScrollRect::OnUIEvent(UIEvent kind, PointerEventData& data) {
    switch (kind) {
        case UIEvent::InitializePotentialDrag:
            m_v2Velocity = {0, 0};  // a finger on the list stops it
            break;
        case UIEvent::BeginDrag:
            OnBeginDrag(data);
            break;
        case UIEvent::Drag:
            OnDrag(data);
            break;
        case UIEvent::EndDrag:
            OnEndDrag(data);
            break;
        case UIEvent::Scroll:
            Move({data.m_v2ScrollDelta.x, -data.m_v2ScrollDelta.y});
            break;
        default:
            break;
    }
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled()) return;
    m_bDragging = true;
    m_v2Velocity = {0, 0};
    m_v2Dragged = {0, 0};
    m_v2LastPointer = data.m_v2Position;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!m_bDragging) return;
    const auto now = LocalPoint(data.m_v2Position);
    const auto before = LocalPoint(m_v2LastPointer);
    // Stored before the misses are handled, so after a pointer leaves the plane the drag resumes
    // from a recent point and does not jump.
    m_v2LastPointer = data.m_v2Position;
    if (!now || !before) return;
    // Only movement really made is counted, so pushing against an end builds up no coasting speed.
    m_v2Dragged += Move(*now - *before);
}

void ScrollRect::OnEndDrag(PointerEventData& /*data*/) { m_bDragging = false; }

Vec2 ScrollRect::Move(Vec2 delta) {
    RectTransform* content = m_content.Get();
    if (!content) return {0, 0};
    if (!m_bHorizontal) delta.x = 0;
    if (!m_bVertical) delta.y = 0;
    // The content may not leave a gap at either end of the viewport.
    const Rect view = ViewRect().LocalRect();
    const Rect own = content->LocalRect();
    const Vec3 at = content->GetTransform().LocalPosition();
    const Vec2 slack{std::max(0.0f, own.w - view.w), std::max(0.0f, own.h - view.h)};
    Vec2 pos = content->AnchoredPosition();
    // Content pinned at the top left of the viewport: x runs from -slack to 0, y from 0 to slack.
    const Vec2 wanted = pos + delta;
    // With 600 of slack, y at 590 and a step of 30, the result is 600 and the move returned is 10.
    // Content smaller than the view has no slack and is held at 0.
    Vec2 clamped{std::clamp(wanted.x, -slack.x, 0.0f), std::clamp(wanted.y, 0.0f, slack.y)};
    (void)at;
    const Vec2 moved = clamped - pos;
    if (moved != Vec2{0, 0}) {
        content->SetAnchoredPosition(clamped);
        ShowOnBar();
        m_onValueChanged.Invoke(Normalized());
    }
    return moved;
}

Vec2 ScrollRect::Normalized() const {
    const RectTransform* content = m_content.Get();
    if (!content) return {0, 1};
    const Rect view = ViewRect().LocalRect();
    const Rect own = content->LocalRect();
    const Vec2 slack{std::max(0.0f, own.w - view.w), std::max(0.0f, own.h - view.h)};
    const Vec2 pos = content->AnchoredPosition();
    // With 600 of vertical slack, y 0 gives 1, 150 gives 0.75 and 600 gives 0.
    return {slack.x > 0 ? -pos.x / slack.x : 0, slack.y > 0 ? 1 - pos.y / slack.y : 1};
}

float ScrollRect::VerticalNormalizedPosition() const { return Normalized().y; }

void ScrollRect::SetVerticalNormalizedPosition(float t) {
    RectTransform* content = m_content.Get();
    if (!content) return;
    const float slack = std::max(0.0f, content->LocalRect().h - ViewRect().LocalRect().h);
    const Vec2 pos = content->AnchoredPosition();
    // Going through Move keeps the clamping and the notification, and means that nothing happens
    // when vertical scrolling is off.
    Move({0, (1 - Math::Clamp01(t)) * slack - pos.y});
}

void ScrollRect::LateUpdate() {
    // The content may have grown or shrunk (cells added, a fitter run) since the bar was last sized.
    ShowOnBar();
    const float dt = Time::UnscaledDeltaTime();
    // Guards the division below; movement dragged so far is kept for the next frame with time in
    // it.
    if (dt <= 0) return;
    if (m_bDragging) {
        // The finger's speed, smoothed, becomes the coasting speed on release.
        const Vec2 speed = m_v2Dragged / dt;
        // A frame of 0.05 s closes half the gap to the latest speed, 0.1 s or more all of it. A
        // finger held still therefore drains the velocity before release.
        m_v2Velocity = m_v2Velocity + (speed - m_v2Velocity) * std::min(1.0f, dt * 10);
        m_v2Dragged = {0, 0};
        return;
    }
    if (m_v2Velocity == Vec2{0, 0}) return;
    if (!m_bInertia) {
        m_v2Velocity = {0, 0};
        m_onValueChanged.Invoke(Normalized());
        return;
    }
    // The power makes the slowdown independent of frame rate: at 0.135, a speed of 1000 is about
    // 367 after half a second and 135 after one.
    m_v2Velocity *= std::pow(m_fDecelerationRate, dt);
    const Vec2 moved = Move(m_v2Velocity * dt);
    // At rest, or stopped by an end of the content.
    if (glm::length(m_v2Velocity) < REST_SPEED || moved == Vec2{0, 0}) {
        // Cleared before the last notification so that listeners reading Velocity find exactly 0.
        m_v2Velocity = {0, 0};
        m_onValueChanged.Invoke(Normalized());
    }
}

QEV_REGISTER_COMPONENT(ScrollRect)

}  // namespace Korvane::Engine
