// The display widgets' fixture page: a hit button that plays pooled damage numbers, the combo counter, a rising
// text and the progress bar; a slider grid of numbered cells; blinking tweens; a shaped button and hover tabs with
// their counters; a simple grid; and a model preview that can be turned and zoomed. It lives on the page's root.
#pragma once

#include <any>
#include <vector>

#include "engine/widgets/text.h"
#include "ui/widgets/ui_button_extras.h"
#include "ui/widgets/ui_model_camera.h"
#include "ui/widgets/ui_num_text.h"
#include "ui/widgets/ui_polygon_btn.h"
#include "ui/widgets/ui_slider_grid.h"
#include "ui/widgets/ui_tween_color.h"

namespace Korvane::Qev::UIStructure::Grid {

/// A numbered cell of the fixture page's slider grid.
class UIShowcaseGridCell : public UI_SliderGrid_Item {
public:
    void InitItem(std::int32_t gridIndex, const std::vector<std::any>& paramList) override;
    void RefreshItem(const std::any& item) override;
    void DestroyItem() override;
    static void DescribeFields(Engine::FieldList<UIShowcaseGridCell>& f);

    Engine::Ref<Engine::Text> m_Label;
    Engine::Ref<Engine::Image> m_Icon;

private:
    std::int32_t m_nGridIndex = -1;
};

class UIDisplayShowcase : public Engine::Component {
public:
    /// Plays the next damage number, counts the combo up and moves the bar.
    void Hit(Engine::PointerEventData& data);
    static void DescribeFields(Engine::FieldList<UIDisplayShowcase>& f);

    Engine::Ref<Engine::GameObject> m_HitButton;
    Engine::Ref<Engine::GameObject> m_CenterMarker;
    std::vector<Engine::Ref<UIDamageText>> m_DamageTexts;
    Engine::Ref<UIComboText> m_Combo;
    Engine::Ref<UIFloatingText> m_Floating;
    Engine::Ref<UI_ProgressBar> m_Progress;
    Engine::Ref<UI_SliderGrid> m_Grid;
    std::int32_t m_GridCount = 60;
    std::vector<Engine::Ref<TweenColor::UI_ImageTweenColor>> m_ImageTweens;
    std::vector<Engine::Ref<TweenColor::UI_TextTweenColor>> m_TextTweens;
    Engine::Ref<UIPolygonBtn> m_PolygonBtn;
    Engine::Ref<Engine::Text> m_PolygonLabel;
    std::vector<Engine::Ref<UIEx::UIOnHoverToggle>> m_HoverTabs;
    Engine::Ref<Engine::Text> m_HoverLabel;
    Engine::Ref<UIEx::UISimpleGrid> m_SimpleGrid;
    std::vector<Engine::Ref<Engine::GameObject>> m_SimpleItems;
    Engine::Ref<UIModelScuntraizeCtrl> m_Preview;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnShapeClick(Engine::PointerEventData& data);
    void OnHoverTab(std::int32_t value);

    std::vector<std::any> m_items;
    std::int32_t m_nHits = 0;
    std::int32_t m_nShapeClicks = 0;
};

}  // namespace Korvane::Qev::UIStructure::Grid
