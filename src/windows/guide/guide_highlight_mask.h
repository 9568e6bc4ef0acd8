// The forced guide's mask: a graphic covering its rectangle except a hole that follows a target rectangle. Taps
// inside the target fall through to the control beneath; everywhere else the mask takes them.
#pragma once

#include "engine/math/math.h"
#include "engine/widgets/graphic.h"

namespace Korvane::Qev::UIStructure {

class GuideHighlightMask : public Engine::Graphic {
public:
    /// The hole's centre and size in the mask's own coordinates.
    Engine::Vec2 Center() const { return m_center; }
    Engine::Vec2 Size() const { return m_size; }
    Engine::RectTransform* Arrow() const { return m_arrow.Get(); }
    void SetArrow(Engine::RectTransform* arrow) { m_arrow = arrow; }

    void PopulateMesh(Engine::UIMesh& mesh) const override;
    bool IsHit(Engine::Vec2 local) const override;

    static void DescribeFields(Engine::FieldList<GuideHighlightMask>& f);

protected:
    void Update() override;

private:
    Engine::Ref<Engine::RectTransform> m_arrow;
    Engine::Vec2 m_center{0, 0};
    Engine::Vec2 m_size{0, 0};
};

}  // namespace Korvane::Qev::UIStructure
