// The overlays' fixture page: a column of buttons, each raising one overlay through its class-wide entry point
// with sample texts, so that every overlay can be opened, answered and looked at by touch alone.
#pragma once

#include "core/events/callback.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/selectable.h"
#include "ui/core/ui_event_listener.h"

namespace Korvane::Qev::UIStructure {

// Buttons in, callbacks out: besides the button references it has no fields, so handlers can run
// in any order and as often as they are pressed.
class OverlayDemoPanel : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<OverlayDemoPanel>& f);

    // Each of these may stay unset in the scene; that button's overlay then just cannot be raised
    // from the page.
    Engine::Ref<Engine::Button> m_MessageBtn;
    Engine::Ref<Engine::Button> m_QuestionBtn;
    Engine::Ref<Engine::Button> m_ItemQuestionBtn;
    Engine::Ref<Engine::Button> m_ToastBtn;
    Engine::Ref<Engine::Button> m_BannerBtn;
    Engine::Ref<Engine::Button> m_NoticeBtn;
    Engine::Ref<Engine::Button> m_WaitBtn;
    Engine::Ref<Engine::Button> m_LostBtn;
    Engine::Ref<Engine::Button> m_TipBtn;
    Engine::Ref<Engine::Button> m_ItemTipBtn;
    Engine::Ref<Engine::Button> m_CostBtn;

protected:
    void Awake() override;

private:
    // op must take the pointer event even when it ignores it, because one signature serves every
    // button.
    void Bind(const Engine::Ref<Engine::Button>& button, void (OverlayDemoPanel::*op)(PointerEventData&));

    void OnMessageBtn(PointerEventData& data);
    void OnQuestion(PointerEventData& data);
    void OnItemQuestion(PointerEventData& data);
    void OnToast(PointerEventData& data);
    void OnBanner(PointerEventData& data);
    void OnNotice(PointerEventData& data);
    void OnWait(PointerEventData& data);
    void OnLost(PointerEventData& data);
    void OnTip(PointerEventData& data);
    void OnItemTip(PointerEventData& data);
    void OnCost(PointerEventData& data);
    // True gives the paid toast, false the short one; nothing is taken from the bag here.
    void OnCostAnswer(bool enough) { Toast(enough ? "Item_Cost_Paid" : "Item_Cost_Short"); }
    // The id handed over is ignored, so the same toast appears for any item.
    void OnGetMore(std::int32_t) { Toast("Item_Get_More"); }

    void Toast(std::string_view tip);
    // Takes no arguments so that it can be bound as a plain callback of a question box.
    void Dropped() { Toast("Item_Dropped"); }
    void Kept() { Toast("Item_Kept"); }
    void BackToLogin();
};

}  // namespace Korvane::Qev::UIStructure
