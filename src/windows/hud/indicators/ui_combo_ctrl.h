// The HUD's combo counter. It shows the running hit count of the player's shots on monsters, drawn with the combo
// digit art, and hides itself once the count's animation has played. It holds no count of its own: the mission
// logic hands it each count of 2 or more. One lives in the HUD's layout; the logic reaches it through Instance.
#pragma once

#include <cstdint>

#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "ui/widgets/ui_num_text.h"
#include "windows/hud/indicators/ui_indicator_instance.h"

namespace Korvane::Qev::UIStructure {

class UI_Combo_Ctrl : public UIIndicatorInstance<UI_Combo_Ctrl> {
public:
    /// Draws the count and plays its animation.
    void ShowCombo(std::int32_t nValue);

    static void DescribeFields(Engine::FieldList<UI_Combo_Ctrl>& f);

    Engine::Ref<Grid::UIComboText> m_ComboTxt;
    Engine::Ref<Engine::Canvas> m_Canvas;
    Engine::Ref<Engine::RectTransform> m_rcTransCanvas;

protected:
    void Update() override;
};

}  // namespace Korvane::Qev::UIStructure
