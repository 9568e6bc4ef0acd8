#include "windows/prompts/ui_function_guide_popup.h"

namespace Korvane::Qev::UIStructure {

void UIFunctionGuidePopup::Serialize(CancelCallback cancelCb, EnterViewCallback enterViewCb) {
    m_CancelCb = std::move(cancelCb);
    m_EnterViewCb = std::move(enterViewCb);
}

void UIFunctionGuidePopup::Start() {
    using Click = Engine::Callback<void()>;
    if (m_CancelBtn) m_CancelBtn->m_onClick.Add(Click::Bind(this, &UIFunctionGuidePopup::OnCancelBtnClick));
    if (m_EnterViewBtn) m_EnterViewBtn->m_onClick.Add(Click::Bind(this, &UIFunctionGuidePopup::OnEnterViewBtnClick));
}

void UIFunctionGuidePopup::OnCancelBtnClick() {
    HideTip();
    m_CancelCb();
}

void UIFunctionGuidePopup::OnEnterViewBtnClick() {
    // The host hides every pop-up before it acts, which forgets the prompt: it is held here until then.
    const std::shared_ptr<const GuideData> prompt = CurPrompt();
    if (prompt) m_EnterViewCb(*prompt);
}

float UIFunctionGuidePopup::IntroProgress(const Engine::Animator* animator) {
    if (!animator || !animator->Controller()) return 1;
    return animator->GetCurrentStateInfo(0).m_fNormalizedTime;
}

void UIPromptStage::DescribeFields(Engine::FieldList<UIPromptStage>& f) {
    f.Add("m_Stage", &UIPromptStage::m_Stage, Engine::Need::Required);
}

// A camera without its picture's texture would draw over the whole screen: the stage lives only while it shows.
void UIPromptStage::OnEnable() {
    if (m_Stage) m_Stage->SetActive(true);
}

void UIPromptStage::OnDisable() {
    if (m_Stage) m_Stage->SetActive(false);
}

QEV_REGISTER_COMPONENT(UIPromptStage)

}  // namespace Korvane::Qev::UIStructure
