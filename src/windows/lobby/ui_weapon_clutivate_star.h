// A weapon's rising-star row: a fixed list of star objects, of which the first N are shown. With NeedNullStar the
// first star always shows, tinted as an empty star when there are none. Used by the lobby's weapon list and by
// every weapon cell that shows its stars.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/scene/component_type.h"
#include "engine/widgets/image.h"

namespace Korvane::Qev::UIStructure {

class UI_WeaponClutivate_Star : public Engine::Component {
public:
    /// The tint of the always-shown first star of an empty row.
    static constexpr Engine::Color NULL_STAR_COLOR{16 / 255.0f, 6 / 255.0f, 61 / 255.0f, 23 / 255.0f};

    void SetStarNum(std::int32_t value);
    std::int32_t StarNum() const { return m_nStarNum; }
    bool NeedNullStar() const { return m_NeedNullStar; }
    void SetNeedNullStar(bool on) { m_NeedNullStar = on; }
    /// How many stars are shown now.
    std::int32_t ShownStars() const;

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_Star>& f);

private:
    std::vector<Engine::Ref<Engine::GameObject>> m_StarList;
    Engine::Ref<Engine::Image> m_FirstStarImage;
    bool m_NeedNullStar = false;
    std::int32_t m_nStarNum = 0;
};

}  // namespace Korvane::Qev::UIStructure
