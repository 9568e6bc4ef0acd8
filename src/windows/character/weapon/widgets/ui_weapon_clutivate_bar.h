// Gauges of the weapon panels. UI_WeaponClutivate_Bar shows a value against a maximum as a fill and "value/max",
// and optionally a second, tinted fill and text previewing the value after an action (mastery food, say). The
// star row of weapons is the lobby's UI_WeaponClutivate_Star, named here too for the panels.
#pragma once

#include <cstdint>

#include "engine/scene/component_type.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "windows/lobby/ui_weapon_clutivate_star.h"

namespace Korvane::Qev::View::Weapon {

using UI_WeaponClutivate_Star = UIStructure::UI_WeaponClutivate_Star;

class UI_WeaponClutivate_Bar : public Engine::Component {
public:
    static constexpr std::string_view TEMP_COLOR_OPEN = "<color=#BA61FF>";
    static constexpr std::string_view TEMP_COLOR_CLOSE = "</color>/";

    std::int32_t CurValue() const { return m_curVal; }
    void SetCurValue(std::int32_t v);
    std::int32_t MaxValue() const { return m_maxVal; }
    void SetMaxValue(std::int32_t v);
    std::int32_t TempValue() const { return m_tempVal; }
    /// Redraws the preview only when the bar has a preview fill.
    void SetTempValue(std::int32_t v);
    bool ShowTemp() const { return m_isShowTemp; }
    /// On: preview fill and text shown, main text hidden; off: the reverse.
    void SetShowTemp(bool show);
    /// Shows or hides the fill and the main text.
    void SetVisable(bool visible);
    /// Width of the fill now, and of the whole bar.
    float Width() const;
    float MaxWidth() const;

    /// Fill width for value against max over the full width: capped at full, empty without a maximum.
    static float FillWidth(float fullWidth, std::int32_t value, std::int32_t max);

    Engine::RectTransform* BarImg() const { return m_BarImg.Get(); }
    Engine::RectTransform* TempBarImg() const { return m_TempBarImg.Get(); }
    Engine::Text* BarTxt() const { return m_BarTxt.Get(); }
    Engine::Text* TempBarTxt() const { return m_TempBarTxt.Get(); }

    static void DescribeFields(Engine::FieldList<UI_WeaponClutivate_Bar>& f);

private:
    void RefreshBar();
    void RefreshTempBar();

    Engine::Ref<Engine::RectTransform> m_BarImg;
    Engine::Ref<Engine::RectTransform> m_BarSize;
    Engine::Ref<Engine::Text> m_BarTxt;
    Engine::Ref<Engine::RectTransform> m_TempBarImg;
    Engine::Ref<Engine::Text> m_TempBarTxt;

    std::int32_t m_curVal = 0;
    std::int32_t m_maxVal = 0;
    std::int32_t m_tempVal = 0;
    bool m_isShowTemp = false;
};

}  // namespace Korvane::Qev::View::Weapon
