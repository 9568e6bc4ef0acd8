/*
 * Turns pointer events into presses, taps and drags, and keeps the state and look of buttons,
 * toggles and sliders in step. Selectable filters events by IsInteractable, tracks the press and
 * tint, then hands over to the virtual OnPress, OnTap and OnDragTo. A toggle stores its own value,
 * while its group holds the list and turns the others off through TurnedOn. A slider passes each
 * new value through Snap and shows it by moving the anchors of its fill and handle.
 */
#include "engine/widgets/selectable.h"

#include <algorithm>
#include <cmath>

#include "engine/widgets/canvas.h"

namespace Korvane::Engine {

void Selectable::Awake() {
    if (!m_targetGraphic) m_targetGraphic = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool on) {
    m_bInteractable = on;
    // A control disabled in mid-press would otherwise come back looking pressed.
    if (!on) m_bPressed = false;
    ApplyTint();
}

bool Selectable::IsInteractable() const {
    if (!m_bInteractable) return false;
    // The walk starts at the control's own object and goes up to the root; a disabled group has no
    // say.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (auto* g = t->Owner().GetComponent<CanvasGroup>(); g && g->Enabled() && !g->Interactable()) return false;
    return true;
}

void Selectable::ApplyTint() {
    Graphic* g = m_targetGraphic.Get();
    if (!g) return;
    // The base colour is read once, before the first tint. Reading it each time would multiply
    // tint upon tint: two presses at 0.78 would leave 0.61 of the colour.
    if (!m_bHasBase) {
        m_baseColor = g->GetColor();
        m_bHasBase = true;
    }
    const Color tint = !IsInteractable() ? m_disabledColor : m_bPressed ? m_pressedColor : m_normalColor;
    g->SetColor({m_baseColor.r * tint.r, m_baseColor.g * tint.g, m_baseColor.b * tint.b, m_baseColor.a * tint.a});
}

UIEventMask Selectable::HandledEvents() const {
    UIEventMask mask = MaskOf(UIEvent::PointerDown) | MaskOf(UIEvent::PointerUp) | MaskOf(UIEvent::PointerClick) |
                       MaskOf(UIEvent::PointerExit);
    // Controls that do not drag leave these events out of their mask. BeginDrag is claimed by
    // those that do, though OnUIEvent has nothing to do for it.
    if (Drags()) mask |= MaskOf(UIEvent::InitializePotentialDrag) | MaskOf(UIEvent::BeginDrag) | MaskOf(UIEvent::Drag);
    return mask;
}

void Selectable::OnUIEvent(UIEvent kind, PointerEventData& data) {
    if (!IsInteractable()) return;
    switch (kind) {
        case UIEvent::PointerDown:
            m_bPressed = true;
            ApplyTint();
            EventSystem::Current().SetSelected(&GetGameObject());
            OnPress(data);
            break;
        case UIEvent::PointerUp:
        case UIEvent::PointerExit:
            if (m_bPressed) {
                m_bPressed = false;
                ApplyTint();
            }
            break;
        case UIEvent::PointerClick:
            OnTap(data);
            break;
        case UIEvent::InitializePotentialDrag:
            data.m_bUseDragThreshold = false;  // a slider follows the finger from the first pixel
            break;
        case UIEvent::Drag:
            OnDragTo(data);
            break;
        default:
            break;
    }
}

void Button::OnTap(PointerEventData& /*data*/) { m_onClick.Invoke(); }

// Toggle

void Toggle::DescribeFields(FieldList<Toggle>& f) {
    DescribeSelectableFields(f);
    f.Add("m_IsOn", &Toggle::m_bIsOn).Add("m_Group", &Toggle::m_group).Add("m_Graphic", &Toggle::m_checkmark);
}

Toggle::~Toggle() {
    if (auto* g = m_group.Get()) g->Unregister(*this);
}

void Toggle::Start() {
    // Handles a group that came from the described fields; one given through SetGroup before Start
    // is already registered. When several toggles start on, each one turns off those registered
    // before it, so the last to start stays on.
    if (auto* g = m_group.Get(); g && !m_bRegistered) {
        g->Register(*this);
        m_bRegistered = true;
        if (m_bIsOn) g->TurnedOn(*this);
    }
    ShowCheckmark();
}

void Toggle::SetGroup(ToggleGroup* group) {
    // Leaves the old group first, so that one no longer counts or switches this toggle.
    if (auto* old = m_group.Get()) old->Unregister(*this);
    m_group = group;
    m_bRegistered = false;
    if (group) {
        group->Register(*this);
        m_bRegistered = true;
        if (m_bIsOn) group->TurnedOn(*this);
    }
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    // The group is not told, so two of its toggles can be on together after this call.
    m_bIsOn = on;
    ShowCheckmark();
}

void Toggle::SetIsOn(bool on) {
    ToggleGroup* group = m_group.Get();
    // The last toggle on in a group that does not allow none stays on.
    if (!on && group && !group->AllowSwitchOff() && m_bIsOn && group->ActiveToggle() == this) {
        // ActiveToggle gives only the first toggle that is on, and SetIsOnWithoutNotify may have
        // left a second, so the rest are searched before the change is refused.
        bool otherOn = false;
        for (const auto& t : group->Toggles())
            if (t.Get() && t.Get() != this && t->IsOn()) otherOn = true;
        if (!otherOn) return;
    }
    if (on == m_bIsOn) return;
    m_bIsOn = on;
    ShowCheckmark();
    // The new value is already set here, so the others' listeners find this toggle on when they
    // hear false. Its own listeners hear true last.
    if (on && group) group->TurnedOn(*this);
    m_onValueChanged.Invoke(on);
}

void Toggle::OnTap(PointerEventData& /*data*/) { SetIsOn(!m_bIsOn); }

void Toggle::ShowCheckmark() {
    if (Graphic* g = m_checkmark.Get()) g->SetEnabled(m_bIsOn);
}

Toggle* ToggleGroup::ActiveToggle() const {
    // Registration order decides when more than one is on.
    for (const auto& t : m_toggles)
        if (t.Get() && t->IsOn()) return t.Get();
    return nullptr;
}

void ToggleGroup::Register(Toggle& t) {
    if (std::none_of(m_toggles.begin(), m_toggles.end(), [&](const Ref<Toggle>& r) { return r.Get() == &t; }))
        m_toggles.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    // Entries whose toggle no longer exists are swept out as well.
    std::erase_if(m_toggles, [&](const Ref<Toggle>& r) { return !r.Get() || r.Get() == &t; });
}

void ToggleGroup::TurnedOn(Toggle& on) {
    // Copy: turning one off notifies code that may change the group.
    const auto toggles = m_toggles;
    for (const auto& t : toggles)
        if (Toggle* other = t.Get(); other && other != &on && other->IsOn()) {
            // Written directly, because SetIsOn would apply the rule about the last toggle on.
            // IsOn is read afresh for each entry, so one that a listener has already turned off is
            // not notified twice.
            other->m_bIsOn = false;
            other->ShowCheckmark();
            other->m_onValueChanged.Invoke(false);
        }
}

// Slider

void Slider::DescribeFields(FieldList<Slider>& f) {
    DescribeSelectableFields(f);
    f.Add("m_MinValue", &Slider::m_fMin)
        .Add("m_MaxValue", &Slider::m_fMax)
        .Add("m_Value", &Slider::m_fValue)
        .Add("m_WholeNumbers", &Slider::m_bWholeNumbers)
        .Add("m_NumberOfSteps", &Slider::m_nSteps)
        .Add("m_Size", &Slider::m_fHandleSize)
        .Add("m_Direction", &Slider::m_direction)
        .Add("m_FillRect", &Slider::m_fillRect)
        .Add("m_HandleRect", &Slider::m_handleRect);
}

float Slider::Snap(float value) const {
    // The bounds are sorted first because std::clamp requires low not above high, and a range may
    // run backwards.
    value = std::clamp(value, std::min(m_fMin, m_fMax), std::max(m_fMin, m_fMax));
    if (m_nSteps > 1 && m_fMax != m_fMin) {
        const float t = (value - m_fMin) / (m_fMax - m_fMin);
        // Five steps over 0..1 allow 0, 0.25, 0.5, 0.75 and 1: a value of 0.6 becomes round(2.4) =
        // 2, which is 0.5. A count of 0 or 1 skips this and avoids dividing by zero.
        value = m_fMin + (m_fMax - m_fMin) * (std::round(t * float(m_nSteps - 1)) / float(m_nSteps - 1));
    }
    // Comes after the steps, so whole numbers win: five steps over 0..10 turn 2.5 into 3.
    if (m_bWholeNumbers) value = std::round(value);
    return value;
}

void Slider::SetValueWithoutNotify(float value) {
    m_fValue = Snap(value);
    UpdateVisuals();
}

void Slider::SetValue(float value) {
    const float snapped = Snap(value);
    // Compared after snapping, so a finger moving within one step notifies nobody.
    if (snapped == m_fValue) return;
    m_fValue = snapped;
    UpdateVisuals();
    m_onValueChanged.Invoke(m_fValue);
}

void Slider::SetRange(float min, float max) {
    m_fMin = min;
    m_fMax = max;
    SetValue(m_fValue);
    // SetValue returns early when the value still fits, yet its place on the track has changed: 5
    // is halfway along 0..10 but a quarter of the way along 0..20.
    UpdateVisuals();
}

void Slider::SetHandleSize(float size) {
    m_fHandleSize = Math::Clamp01(size);
    UpdateVisuals();
}

float Slider::NormalizedValue() const { return m_fMax == m_fMin ? 0 : Math::InverseLerp(m_fMin, m_fMax, m_fValue); }

void Slider::SetFromPointer(const PointerEventData& data) {
    auto* rect = GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->FindCanvas() : nullptr;
    if (!rect || !canvas) return;
    const auto local = RectUtility::ScreenPointToLocalPoint(*rect, data.m_v2Position, canvas->EventCamera());
    if (!local) return;
    const Rect r = rect->LocalRect();
    const bool vertical = m_direction == SliderDirection::BottomToTop || m_direction == SliderDirection::TopToBottom;
    // The handle's centre travels only this far, which keeps the handle inside the track. With a
    // track of 200 and a handle of 0.25 the span is 150, and a pointer 100 from the start gives
    // (100 - 25) / 150 = 0.5.
    const float span = (vertical ? r.h : r.w) * (1 - m_fHandleSize);
    float t = span > 0
                  ? ((vertical ? local->y - r.y : local->x - r.x) - (vertical ? r.h : r.w) * m_fHandleSize / 2) / span
                  : 0;
    if (m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom) t = 1 - t;
    SetNormalizedValue(Math::Clamp01(t));
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    const bool vertical = m_direction == SliderDirection::BottomToTop || m_direction == SliderDirection::TopToBottom;
    const bool reversed = m_direction == SliderDirection::RightToLeft || m_direction == SliderDirection::TopToBottom;
    const int axis = vertical ? 1 : 0;
    if (RectTransform* fill = m_fillRect.Get()) {
        Vec2 min = fill->AnchorMin(), max = fill->AnchorMax();
        // Only the slider's axis is changed. At 0.3 the fill covers 0 to 0.3, or 0.7 to 1 when
        // reversed.
        min[axis] = reversed ? 1 - t : 0;
        max[axis] = reversed ? 1 : t;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        Vec2 min = handle->AnchorMin(), max = handle->AnchorMax();
        // The inverse of SetFromPointer: value 0.5 with handle size 0.25 gives anchors 0.375 and
        // 0.625, centred on the track. At size 0 the anchors meet, and the handle's own size delta
        // sets its length.
        const float pos = (reversed ? 1 - t : t) * (1 - m_fHandleSize);
        min[axis] = pos;
        max[axis] = pos + m_fHandleSize;
        handle->SetAnchors(min, max);
    }
}

QEV_REGISTER_COMPONENT(Button)
QEV_REGISTER_COMPONENT(Toggle)
QEV_REGISTER_COMPONENT(ToggleGroup)
QEV_REGISTER_COMPONENT(Slider)

}  // namespace Korvane::Engine
