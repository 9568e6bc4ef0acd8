// The floating damage numbers of the HUD: each hit on a monster or block shows its number at the screen point of
// the hit, in the style of its damage kind (a marker picture for a monster that ignores damage on its way home).
// Numbers are pooled for the component's lifetime. One lives in the HUD's layout; the battle logic reaches it
// through Instance.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "core/common/shared_enums.h"
#include "engine/assets/template.h"
#include "engine/math/math.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "ui/widgets/ui_num_text.h"
#include "windows/hud/indicators/ui_indicator_instance.h"

namespace Korvane::Qev::UIStructure {

class UI_DamageValue_Ctrl : public UIIndicatorInstance<UI_DamageValue_Ctrl> {
public:
    static constexpr std::int32_t CODE_NO_TEMPLATE = 3044601;

    void ShowDamageText(Common::DamageType dt, bool isMan, std::int32_t nValue, const Engine::Vec3& v3WorldPos);
    /// A free number, or a new clone of the template; null without a template.
    Grid::UIDamageText* GetDamageText();

    const std::vector<Engine::Ref<Grid::UIDamageText>>& InFlight() const { return m_listDamageTxt; }
    std::size_t FreeCount() const { return m_queueDamageText.size(); }

    static void DescribeFields(Engine::FieldList<UI_DamageValue_Ctrl>& f);

    Engine::Ref<Engine::Template> m_preDamage;
    Engine::Ref<Engine::Canvas> m_Canvas;
    Engine::Ref<Engine::RectTransform> m_rcTransCanvas;

protected:
    void Update() override;

private:
    std::vector<Engine::Ref<Grid::UIDamageText>> m_listDamageTxt;
    std::deque<Engine::Ref<Grid::UIDamageText>> m_queueDamageText;
    std::vector<Engine::Ref<Grid::UIDamageText>> m_listTemp;
};

}  // namespace Korvane::Qev::UIStructure
