// A listener that turns gestures on its object into toggle changes, so a layout can give a cell a favourite mark
// (double tap) or a lock (long press) without code. Each gesture flips its toggle, which notifies as usual. It
// takes only presses and taps, so drags that start on it still reach a scroll view beneath.
#pragma once

#include "engine/widgets/selectable.h"

namespace Korvane::Engine {

class GestureToggles : public EventListener {
public:
    void SetDoubleTapToggle(Toggle* toggle) { m_doubleTap = toggle; }
    void SetLongPressToggle(Toggle* toggle) { m_longPress = toggle; }
    UIEventMask HandledEvents() const override {
        return MaskOf(UIEvent::PointerDown) | MaskOf(UIEvent::PointerUp) | MaskOf(UIEvent::PointerClick);
    }
    static void DescribeFields(FieldList<GestureToggles>& f);

protected:
    void Awake() override;

private:
    Ref<Toggle> m_doubleTap;
    Ref<Toggle> m_longPress;
};

}  // namespace Korvane::Engine
