/*
 * Subscribes to the inherited double-tap and long-press callbacks in Awake and inverts the toggle
 * assigned to each gesture.
 */
#include "engine/widgets/gesture_toggles.h"

namespace Korvane::Engine {
namespace {
enum : std::uintptr_t { DOUBLE_TAP_KEY = 1, LONG_PRESS_KEY = 2 };

void Flip(Toggle* toggle) {
    if (toggle) toggle->SetIsOn(!toggle->IsOn());
}
}  // namespace

void GestureToggles::DescribeFields(FieldList<GestureToggles>& f) {
    // The press time is inherited, so its member pointer has the base's type and needs the cast.
    f.Add("m_DoubleTapToggle", &GestureToggles::m_doubleTap)
        .Add("m_LongPressToggle", &GestureToggles::m_longPress)
        .Add("m_LongPressSeconds", static_cast<float GestureToggles::*>(&GestureToggles::m_fLongPressSeconds));
}

void GestureToggles::Awake() {
    // The toggle is read when the gesture fires, so it may be assigned after Awake.
    m_onDoubleClick.Add(Callback<void(PointerEventData&)>::Owned(
        this, DOUBLE_TAP_KEY, [this](PointerEventData&) { Flip(m_doubleTap.Get()); }));
    m_onLongPress.Add(Callback<void(PointerEventData&)>::Owned(this, LONG_PRESS_KEY,
                                                               [this](PointerEventData&) { Flip(m_longPress.Get()); }));
}

QEV_REGISTER_COMPONENT(GestureToggles)

}  // namespace Korvane::Engine
