/*
 * Draws a value against a maximum by resizing a fill to a share of the bar's frame and writing the
 * numbers beside it. Setting the value or the maximum redraws the main fill; the preview is
 * redrawn only by SetTempValue, though it is scaled by the same maximum. Set the maximum before
 * the preview value.
 */
#include "windows/character/weapon/widgets/ui_weapon_clutivate_bar.h"

#include <algorithm>
#include <string>

#include "windows/character/ui_part_show.h"

namespace Korvane::Qev::View::Weapon {

namespace {

void SetWidth(Engine::RectTransform* rect, float width) {
    if (!rect) return;
    // The size is read first so that the height is written back unchanged.
    Engine::Vec2 size = rect->SizeDelta();
    size.x = width;
    rect->SetSizeDelta(size);
}

void SetText(Engine::Text* text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace

void UI_WeaponClutivate_Bar::DescribeFields(Engine::FieldList<UI_WeaponClutivate_Bar>& f) {
    using T = UI_WeaponClutivate_Bar;
    f.Add("m_BarImg", &T::m_BarImg, Engine::Need::Required)
        .Add("m_BarSize", &T::m_BarSize, Engine::Need::Required)
        .Add("m_BarTxt", &T::m_BarTxt)
        .Add("m_TempBarImg", &T::m_TempBarImg)
        .Add("m_TempBarTxt", &T::m_TempBarTxt);
}

float UI_WeaponClutivate_Bar::FillWidth(float fullWidth, std::int32_t value, std::int32_t max) {
    if (max <= 0) return 0;
    // Dividing as floats keeps the share: 30 of 120 over a width of 200 gives 50, where whole
    // numbers would give 0. 150 of 120 is capped at 200.
    return fullWidth * std::min(static_cast<float>(value) / static_cast<float>(max), 1.0f);
}

void UI_WeaponClutivate_Bar::SetCurValue(std::int32_t v) {
    m_curVal = v;
    RefreshBar();
}

void UI_WeaponClutivate_Bar::SetMaxValue(std::int32_t v) {
    m_maxVal = v;
    RefreshBar();
}

void UI_WeaponClutivate_Bar::SetTempValue(std::int32_t v) {
    m_tempVal = v;
    if (m_TempBarImg) RefreshTempBar();
}

void UI_WeaponClutivate_Bar::SetShowTemp(bool show) {
    m_isShowTemp = show;
    UIStructure::SetPartShown(m_TempBarImg, show);
    UIStructure::SetPartShown(m_TempBarTxt, show);
    // Only the main text gives way to the preview; the main fill stays as it is.
    UIStructure::SetPartShown(m_BarTxt, !show);
}

void UI_WeaponClutivate_Bar::SetVisable(bool visible) {
    UIStructure::SetPartShown(m_BarImg, visible);
    UIStructure::SetPartShown(m_BarTxt, visible);
}

float UI_WeaponClutivate_Bar::Width() const { return m_BarImg ? m_BarImg->SizeDelta().x : 0; }
float UI_WeaponClutivate_Bar::MaxWidth() const { return m_BarSize ? m_BarSize->Size().x : 0; }

void UI_WeaponClutivate_Bar::RefreshBar() {
    SetText(m_BarTxt.Get(), std::to_string(m_curVal) + "/" + std::to_string(m_maxVal));
    SetWidth(m_BarImg.Get(), FillWidth(MaxWidth(), m_curVal, m_maxVal));
}

void UI_WeaponClutivate_Bar::RefreshTempBar() {
    // TEMP_COLOR_CLOSE carries the slash, so 45 of 120 reads "<color=#BA61FF>45</color>/120" with
    // only the 45 tinted.
    SetText(m_TempBarTxt.Get(), std::string(TEMP_COLOR_OPEN) + std::to_string(m_tempVal) +
                                    std::string(TEMP_COLOR_CLOSE) + std::to_string(m_maxVal));
    SetWidth(m_TempBarImg.Get(), FillWidth(MaxWidth(), m_tempVal, m_maxVal));
}

QEV_REGISTER_COMPONENT(UI_WeaponClutivate_Bar)

}  // namespace Korvane::Qev::View::Weapon
