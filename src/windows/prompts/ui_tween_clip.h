// The intros of the award pop-ups and the pulse of a lit star: the Animator on the same object gets one state,
// "Intro", whose clip is made here from the scene's evenly spaced keys. A key list may drive the scale of the
// object at m_Path (x and y for a flat widget, all three for a model), its turn about y in degrees, and the alpha
// of its canvas group. The Animator restarts the state whenever its object shows again.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/component_type.h"

namespace Korvane::Qev::UIStructure {

class UITweenClip : public Engine::Component {
public:
    static constexpr std::string_view STATE = "Intro";

    static void DescribeFields(Engine::FieldList<UITweenClip>& f);

protected:
    void Awake() override;

private:
    std::string m_Path;     // below the animator's object; empty for the object itself
    float m_Length = 0.6f;  // seconds
    bool m_Loop = false;    // a pulse loops; an intro holds its last key
    bool m_ScaleZ = false;  // a model scales in depth as well
    std::vector<float> m_ScaleKeys;
    std::vector<float> m_TurnKeys;   // degrees about y
    std::vector<float> m_AlphaKeys;  // the canvas group's alpha
};

}  // namespace Korvane::Qev::UIStructure
