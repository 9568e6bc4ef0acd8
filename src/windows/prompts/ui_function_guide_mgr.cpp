/*
 * Plays queued guide prompts one after another, driven by clicks and not by a loop. The static
 * calls find the host through m_Instance, PlayGuide stores the finish callback, and
 * TryPlayOneGuide takes one prompt and shows it in the matching pop-up. Awake gives the pop-ups
 * their two ways back: cancel runs TryPlayOneGuide again, enter runs OnEnterViewCb.
 */
#include "windows/prompts/ui_function_guide_mgr.h"

#include <initializer_list>
#include <memory>

#include "engine/widgets/canvas.h"
#include "ui/core/ui_task_host.h"

namespace Korvane::Qev::UIStructure {

using Logic::FunctionGuide::FuncGuideType;
using Logic::FunctionGuide::FunctionGuideLogic;

void UIFunctionGuideMgr::DescribeFields(Engine::FieldList<UIFunctionGuideMgr>& f) {
    f.Add("m_LvUpMgr", &UIFunctionGuideMgr::m_LvUpMgr, Engine::Need::Required)
        .Add("m_UnlcokMgr", &UIFunctionGuideMgr::m_UnlcokMgr, Engine::Need::Required)
        .Add("m_RisingStarMgr", &UIFunctionGuideMgr::m_RisingStarMgr, Engine::Need::Required);
}

void UIFunctionGuideMgr::Awake() {
    m_Instance = this;
    // The pop-ups draw through the UI camera, ordered among the windows and overlays.
    for (Engine::Canvas* canvas : GetGameObject().GetComponentsInChildren<Engine::Canvas>(true))
        AssignUICamera(*canvas, UICamera::Cam());
    GetGameObject().SetActive(false);
    const auto cancel = UIFunctionGuidePopup::CancelCallback::Bind(this, &UIFunctionGuideMgr::TryPlayOneGuide);
    const auto enter = UIFunctionGuidePopup::EnterViewCallback::Bind(this, &UIFunctionGuideMgr::OnEnterViewCb);
    // Naming the base type in the list lets three different pop-up classes share one loop; an
    // unset one is skipped.
    for (UIFunctionGuidePopup* popup :
         std::initializer_list<UIFunctionGuidePopup*>{m_LvUpMgr.Get(), m_UnlcokMgr.Get(), m_RisingStarMgr.Get()})
        if (popup) popup->Serialize(cancel, enter);
}

void UIFunctionGuideMgr::OnDestroy() {
    // Tested because a newer host may have registered since: destroying the older one must not
    // unregister it.
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

void UIFunctionGuideMgr::PlayGuides(FinishCallback finishCb) {
    if (UIFunctionGuideMgr* host = Instance()) host->PlayGuide(std::move(finishCb));
}

void UIFunctionGuideMgr::PlayGuide(FinishCallback finishCb) {
    // Stored before playing starts, because an empty queue calls it straight away.
    m_FinishCb = std::move(finishCb);
    TryPlayOneGuide();
}

void UIFunctionGuideMgr::HideGuides() {
    if (UIFunctionGuideMgr* host = Instance()) host->HideGuide();
}

void UIFunctionGuideMgr::HideGuide() {
    GetGameObject().SetActive(false);
    for (UIFunctionGuidePopup* popup :
         std::initializer_list<UIFunctionGuidePopup*>{m_LvUpMgr.Get(), m_UnlcokMgr.Get(), m_RisingStarMgr.Get()})
        if (popup) popup->HideTip();
    m_FinishCb = {};
}

void UIFunctionGuideMgr::TryPlayOneGuide() {
    // The prompt leaves the queue here, so one that is cancelled does not come round again.
    const std::shared_ptr<GuideData> prompt = FunctionGuideLogic::DequeueOneGuide();
    if (!prompt) {
        // The callback may start the return to the city; it is taken first, as HideGuide forgets it.
        const FinishCallback finish = m_FinishCb;
        finish();
        HideGuide();
        return;
    }
    GetGameObject().SetActive(true);
    // static_pointer_cast checks nothing at run time: the type a prompt reports must match its
    // real class.
    switch (prompt->GuideType()) {
        case FuncGuideType::WeaponRisingStar:
            if (m_RisingStarMgr)
                m_RisingStarMgr->ShowTip(std::static_pointer_cast<const WeaponRisingStarGuideData>(prompt));
            break;
        case FuncGuideType::WeaponUnlock:
            if (m_UnlcokMgr) m_UnlcokMgr->ShowTip(std::static_pointer_cast<const WeaponUnlcokGuideData>(prompt));
            break;
        case FuncGuideType::LVUp:
            if (m_LvUpMgr) m_LvUpMgr->ShowTip(std::static_pointer_cast<const LvUpGuideData>(prompt));
            break;
    }
}

void UIFunctionGuideMgr::OnEnterViewCb(const GuideData& data) {
    // Also drops the finish callback, so the result window's own trip does not start beside the
    // one for this prompt. The data stays valid because the pop-up's click handler holds the
    // prompt during this call.
    HideGuide();
    FunctionGuideLogic::EnterGuideView(data);
}

QEV_REGISTER_COMPONENT(UIFunctionGuideMgr)

}  // namespace Korvane::Qev::UIStructure
