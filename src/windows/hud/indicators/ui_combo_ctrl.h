// The HUD's combo counter. It shows the running hit count of the player's shots on monsters, drawn with the combo
// digit art, and hides itself once the count's animation has played. It holds no count of its own: the mission
// logic hands it each count of 2 or more. One lives in the HUD's layout; callers reach it through Instance.
#pragma once

#include <cstdint>

#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "ui/widgets/ui_num_text.h"

namespace Korvane::Qev::UIStructure {

class UI_Combo_Ctrl : public Engine::Component {
public:
    /// The counter while its object exists, else null.
    static UI_Combo_Ctrl* Instance() { return s_this.Get(); }

    /// Draws the count and plays its animation.
    void ShowCombo(std::int32_t nValue);

    static void DescribeFields(Engine::FieldList<UI_Combo_Ctrl>& f);

    Engine::Ref<Grid::UIComboText> m_ComboTxt;
    Engine::Ref<Engine::Canvas> m_Canvas;
    Engine::Ref<Engine::RectTransform> m_rcTransCanvas;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    inline static Engine::Ref<UI_Combo_Ctrl> s_this;
};

}  // namespace Korvane::Qev::UIStructure
