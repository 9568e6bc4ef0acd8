// The overlays' fixture page: a column of buttons, each raising one overlay through its class-wide entry point
// with sample texts, so that every overlay can be opened, answered and looked at by touch alone.
#pragma once

#include "core/events/callback.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/selectable.h"
#include "ui/core/ui_event_listener.h"

namespace Korvane::Qev::UIStructure {

class OverlayDemoPanel : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<OverlayDemoPanel>& f);

    Engine::Ref<Engine::Button> m_MessageBtn;
    Engine::Ref<Engine::Button> m_QuestionBtn;
    Engine::Ref<Engine::Button> m_ItemQuestionBtn;
    Engine::Ref<Engine::Button> m_ToastBtn;
    Engine::Ref<Engine::Button> m_BannerBtn;
    Engine::Ref<Engine::Button> m_NoticeBtn;
    Engine::Ref<Engine::Button> m_WaitBtn;
    Engine::Ref<Engine::Button> m_LostBtn;
    Engine::Ref<Engine::Button> m_TipBtn;

protected:
    void Awake() override;

private:
    void Bind(const Engine::Ref<Engine::Button>& button, void (OverlayDemoPanel::*op)(PointerEventData&));

    void OnMessage(PointerEventData& data);
    void OnQuestion(PointerEventData& data);
    void OnItemQuestion(PointerEventData& data);
    void OnToast(PointerEventData& data);
    void OnBanner(PointerEventData& data);
    void OnNotice(PointerEventData& data);
    void OnWait(PointerEventData& data);
    void OnLost(PointerEventData& data);
    void OnTip(PointerEventData& data);

    void Toast(std::string_view tip);
    void Dropped() { Toast("Item_Dropped"); }
    void Kept() { Toast("Item_Kept"); }
    void BackToLogin();
};

}  // namespace Korvane::Qev::UIStructure
