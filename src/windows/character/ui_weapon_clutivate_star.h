// The rising-star row of a cultivated weapon: one star object per level in the layout, the first StarNum of
// them shown. Item cells and the weapon windows set its count; the row never reads cultivation state itself.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component_type.h"
#include "engine/scene/game_object.h"

namespace Korvane::Qev::UIStructure {

class UI_WeaponClutivate_Star : public Engine::Component {
public:
    std::int32_t StarNum() const { return m_StarNum; }
    /// Shows the first count stars and hides the rest; a count past the row shows every star.
    void SetStarNum(std::int32_t count);

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_Star>& f);

    std::vector<Engine::Ref<Engine::GameObject>> m_Stars;

private:
    std::int32_t m_StarNum = 0;
};

}  // namespace Korvane::Qev::UIStructure
