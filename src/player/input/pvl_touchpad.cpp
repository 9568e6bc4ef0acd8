/*
 * Follows one finger from press to release and turns its movement into axis values by difference:
 * events move m_v2Finger, and a report brings m_v2Reported up to it.
 */
#include "player/input/pvl_touchpad.h"

namespace Korvane::Qev::Pivella {

using Engine::UIEvent;

Engine::Vec2 PVLTouchpad::ReportAxes() {
    if (!IsHeld()) return {0, 0};
    const Engine::Vec2 moved = m_v2Finger - m_v2Reported;
    // Reading uses the motion up: a finger that went from x 100 to 130 gives 30 times the
    // sensitivity, and a second read with no new drag gives 0.
    m_v2Reported = m_v2Finger;
    return moved * m_fSensitivity;
}

void PVLTouchpad::OnUIEvent(UIEvent kind, Engine::PointerEventData& data) {
    switch (kind) {
        case UIEvent::InitializePotentialDrag:
            // The view turns from the first pixel, not after the drag threshold.
            data.m_bUseDragThreshold = false;
            break;
        case UIEvent::PointerDown:
            if (IsHeld()) break;  // one finger turns the view at a time
            m_nFingerId = data.m_nPointerId;
            // Both points start at the press, so the jump from the last touch does not count as
            // motion.
            m_v2Finger = m_v2Reported = data.m_v2Position;
            break;
        case UIEvent::Drag:
            if (data.m_nPointerId == m_nFingerId) m_v2Finger = data.m_v2Position;
            break;
        case UIEvent::PointerUp:
            if (data.m_nPointerId == m_nFingerId) m_nFingerId = NO_FINGER;
            break;
        default:
            break;
    }
}

void PVLTouchpad::OnDisable() {
    m_nFingerId = NO_FINGER;
    PVLControl::OnDisable();
}

QEV_REGISTER_COMPONENT(PVLTouchpad)

}  // namespace Korvane::Qev::Pivella
