// The controls: buttons, toggles with their groups, and sliders. Each tints its target graphic by state (normal,
// pressed, disabled). Values set from code notify exactly as a touch would, and only when the value really
// changes, because window code relies on both the echo and its absence.
#pragma once

#include <vector>

#include "engine/scene/callback.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/graphic.h"

namespace Korvane::Engine {

class Selectable : public Component, public UIEventHandler {
public:
    bool Interactable() const { return m_bInteractable; }
    void SetInteractable(bool on);
    /// Whether it and every canvas group above it let it be used.
    bool IsInteractable() const;
    Graphic* TargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* g) { m_targetGraphic = g; }
    bool IsPressed() const { return m_bPressed; }

    UIEventMask HandledEvents() const override;
    void OnUIEvent(UIEvent kind, PointerEventData& data) override;

    template <class T>
    static void DescribeSelectableFields(FieldList<T>& f) {
        f.Add("m_Interactable", static_cast<bool T::*>(&T::m_bInteractable))
            .Add("m_TargetGraphic", static_cast<Ref<Graphic> T::*>(&T::m_targetGraphic))
            .Add("m_NormalColor", static_cast<Color T::*>(&T::m_normalColor))
            .Add("m_PressedColor", static_cast<Color T::*>(&T::m_pressedColor))
            .Add("m_DisabledColor", static_cast<Color T::*>(&T::m_disabledColor));
    }

protected:
    void Awake() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override { m_bPressed = false; }
    virtual void OnPress(PointerEventData& /*data*/) {}
    virtual void OnTap(PointerEventData& /*data*/) {}
    virtual void OnDragTo(PointerEventData& /*data*/) {}
    virtual bool Drags() const { return false; }
    void ApplyTint();

    bool m_bInteractable = true;
    Ref<Graphic> m_targetGraphic;
    Color m_normalColor = Color::White();
    Color m_pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color m_disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    bool m_bPressed = false;
    Color m_baseColor = Color::White();  // the target graphic's own colour, which the tints multiply
    bool m_bHasBase = false;
};

class Button : public Selectable {
public:
    CallbackList<> m_onClick;
    static void DescribeFields(FieldList<Button>& f) { DescribeSelectableFields(f); }

protected:
    void OnTap(PointerEventData& data) override;
};

class ToggleGroup;

class Toggle : public Selectable {
public:
    ~Toggle() override;
    bool IsOn() const { return m_bIsOn; }
    /// Fires m_onValueChanged at once when the value changes; in a group, turning on turns the others off.
    void SetIsOn(bool on);
    /// Sets the value without notifying anyone.
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* Group() const { return m_group.Get(); }
    void SetGroup(ToggleGroup* group);
    /// Shown while on.
    void SetCheckmark(Graphic* g) {
        m_checkmark = g;
        ShowCheckmark();
    }

    CallbackList<bool> m_onValueChanged;
    static void DescribeFields(FieldList<Toggle>& f);

protected:
    void Start() override;
    void OnTap(PointerEventData& data) override;

private:
    friend class ToggleGroup;
    void ShowCheckmark();
    bool m_bIsOn = false;
    Ref<ToggleGroup> m_group;
    Ref<Graphic> m_checkmark;
    bool m_bRegistered = false;
};

class ToggleGroup : public Component {
public:
    bool AllowSwitchOff() const { return m_bAllowSwitchOff; }
    void SetAllowSwitchOff(bool on) { m_bAllowSwitchOff = on; }
    const std::vector<Ref<Toggle>>& Toggles() const { return m_toggles; }
    Toggle* ActiveToggle() const;
    static void DescribeFields(FieldList<ToggleGroup>& f) {
        f.Add("m_AllowSwitchOff", &ToggleGroup::m_bAllowSwitchOff);
    }

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void TurnedOn(Toggle& t);
    std::vector<Ref<Toggle>> m_toggles;
    bool m_bAllowSwitchOff = false;
};

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value between a minimum and a maximum, shown by a fill rectangle and a handle that a finger drags. Scroll
/// bars are sliders with a step count and a handle size.
class Slider : public Selectable {
public:
    float Value() const { return m_fValue; }
    /// Clamps (and rounds, with whole numbers or steps) and notifies when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return m_fMin; }
    float MaxValue() const { return m_fMax; }
    void SetRange(float min, float max);
    void SetWholeNumbers(bool on) { m_bWholeNumbers = on; }
    /// 0 for a continuous value; otherwise the value snaps to this many evenly spaced positions.
    void SetNumberOfSteps(int steps) { m_nSteps = steps; }
    /// The handle's share of the track, 0..1, for scroll bars.
    void SetHandleSize(float size);
    float NormalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(m_fMin + (m_fMax - m_fMin) * t); }
    void SetFillRect(RectTransform* r) { m_fillRect = r; }
    void SetHandleRect(RectTransform* r) { m_handleRect = r; }
    void SetDirection(SliderDirection d) { m_direction = d; }

    CallbackList<float> m_onValueChanged;
    static void DescribeFields(FieldList<Slider>& f);

protected:
    void Start() override { UpdateVisuals(); }
    void OnPress(PointerEventData& data) override { SetFromPointer(data); }
    void OnDragTo(PointerEventData& data) override { SetFromPointer(data); }
    bool Drags() const override { return true; }

private:
    float Snap(float value) const;
    void SetFromPointer(const PointerEventData& data);
    void UpdateVisuals();

    float m_fMin = 0, m_fMax = 1, m_fValue = 0;
    bool m_bWholeNumbers = false;
    int m_nSteps = 0;
    float m_fHandleSize = 0;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
};

}  // namespace Korvane::Engine
