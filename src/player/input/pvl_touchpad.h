// The swipe pad: the finger's movement over it turns the view. Its axes are the motion since the previous report,
// in screen pixels times the sensitivity, so a finger held still answers zero.
#pragma once

#include "player/input/pvl_input.h"

namespace Korvane::Qev::Pivella {

class PVLTouchpad : public PVLControl {
public:
    static constexpr int NO_FINGER = -1;

    Engine::Vec2 ReportAxes() override;
    bool IsHeld() const { return m_nFingerId != NO_FINGER; }

    void OnUIEvent(Engine::UIEvent kind, Engine::PointerEventData& data) override;
    static void DescribeFields(Engine::FieldList<PVLTouchpad>& f) { DescribeControlFields(f); }

protected:
    void OnDisable() override;

private:
    int m_nFingerId = NO_FINGER;
    Engine::Vec2 m_v2Finger{0, 0};    // where the finger is, screen pixels
    Engine::Vec2 m_v2Reported{0, 0};  // where it was at the previous report
};

}  // namespace Korvane::Qev::Pivella
