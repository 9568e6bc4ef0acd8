/*
 * Shows a star count by switching a row of star objects on and off, optionally keeping a tinted
 * first star for a count of zero.
 */
#include "windows/lobby/ui_weapon_clutivate_star.h"

#include <algorithm>

#include "engine/scene/game_object.h"

namespace Korvane::Qev::UIStructure {

void UI_WeaponClutivate_Star::DescribeFields(Engine::FieldList<UI_WeaponClutivate_Star>& f) {
    f.Add("m_StarList", &UI_WeaponClutivate_Star::m_StarList, Engine::Need::Required)
        .Add("NeedNullStar", &UI_WeaponClutivate_Star::m_NeedNullStar);
}

// Counts above the row's length are cut: with five stars, 7 lights all five and 3 lights the first
// three.
void UI_WeaponClutivate_Star::SetStarNum(std::int32_t value) {
    const auto stars = static_cast<std::int32_t>(m_StarList.size());
    m_nStarNum = std::min(value, stars);
    for (std::int32_t i = 0; i < stars; ++i)
        if (m_StarList[static_cast<std::size_t>(i)]) m_StarList[static_cast<std::size_t>(i)]->SetActive(i < m_nStarNum);
    if (!m_NeedNullStar || m_StarList.empty() || !m_StarList.front()) return;
    if (!m_FirstStarImage) m_FirstStarImage = m_StarList.front()->GetComponent<Engine::Image>();
    // The loop has switched this star off at zero, so it is turned on again; white undoes an
    // earlier tint.
    m_StarList.front()->SetActive(true);
    if (m_FirstStarImage) m_FirstStarImage->SetColor(m_nStarNum <= 0 ? NULL_STAR_COLOR : Engine::Color::White());
}

std::int32_t UI_WeaponClutivate_Star::ShownStars() const {
    return static_cast<std::int32_t>(
        std::ranges::count_if(m_StarList, [](const auto& star) { return star && star->ActiveSelf(); }));
}

QEV_REGISTER_COMPONENT(UI_WeaponClutivate_Star)

}  // namespace Korvane::Qev::UIStructure
