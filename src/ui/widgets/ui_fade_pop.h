// A pop-up's own life on screen: each time its object is shown it stays fully visible for a while, then fades its
// canvas group out and hides itself. Layouts put it on pop-ups that nothing else takes down, such as the item-gain
// pop-up; the object needs a CanvasGroup, and gets an Animator when it has none.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/component_type.h"

namespace Korvane::Qev::UIStructure::Grid {

class UIFadeAwayPop : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<UIFadeAwayPop>& f);

    float m_Hold = 1.5f;  // seconds fully shown
    float m_Fade = 0.5f;  // seconds of fading out, after which the object is hidden

protected:
    /// The animator restarts its one state whenever the object is shown again.
    void Awake() override;
};

}  // namespace Korvane::Qev::UIStructure::Grid
