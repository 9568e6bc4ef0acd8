/*
 * Passes a hit count to the combo text widget and advances that widget's animation each frame;
 * both calls do nothing while the reference is empty.
 */
#include "windows/hud/indicators/ui_combo_ctrl.h"

namespace Korvane::Qev::UIStructure {

void UI_Combo_Ctrl::DescribeFields(Engine::FieldList<UI_Combo_Ctrl>& f) {
    f.Add("m_ComboTxt", &UI_Combo_Ctrl::m_ComboTxt, Engine::Need::Required)
        .Add("m_Canvas", &UI_Combo_Ctrl::m_Canvas)
        .Add("m_rcTransCanvas", &UI_Combo_Ctrl::m_rcTransCanvas);
}

void UI_Combo_Ctrl::ShowCombo(std::int32_t nValue) {
    if (Grid::UIComboText* combo = m_ComboTxt.Get()) combo->Play(nValue);
}

// The animation started by ShowCombo is stepped from here.
void UI_Combo_Ctrl::Update() {
    if (Grid::UIComboText* combo = m_ComboTxt.Get()) combo->OnUpdate();
}

QEV_REGISTER_COMPONENT(UI_Combo_Ctrl)

}  // namespace Korvane::Qev::UIStructure
