/*
 * Runs the weapon window: it switches between the panels of its tabs, lends them the shared 3D
 * preview and help overlay, and routes server replies to the panel they concern. A tab press goes
 * from the tab controller's SelectCb to OnSelectTap, which activates one panel and rebuilds it.
 * Showing prepares the preview and the panels before a tab is selected; hiding empties them again.
 * The request data passed at opening is held in m_ViewData for the first selection alone. Fetters
 * and Decompose are handled beside the other panels, because BasePartOf does not return them.
 */
#include "windows/character/weapon/frame/ui_weapon_clutivate_wnd.h"

#include <array>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/scene/game_object.h"
#include "net/messages/weapon_cultivate_messages.h"
#include "systems/guide/guide_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "ui/core/ui_mgr.h"
#include "windows/character/weapon/awaken/ui_weapon_clutivate_awaken.h"
#include "windows/character/weapon/compound/ui_weapon_clutivate_commpound.h"
#include "windows/character/weapon/decompose/ui_weapon_clutivate_decompose.h"
#include "windows/character/weapon/fetters/ui_weapon_clutivate_fetters.h"
#include "windows/character/weapon/mastery/ui_weapon_clutivate_mastery.h"
#include "windows/character/weapon/reform/ui_weapon_clutivate_reform.h"
#include "windows/character/weapon/rising_star/ui_weapon_clutivate_risingstar.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Common::GuideBeginEvent;
using Common::GuideEndEvent;
using Common::UIEnum;
using Logic::Guide::GuideLogic;
using Logic::WeaponCultivate::WeaponCultivateLogic;
namespace Msg = Network::WeaponCultivate;

void BroadcastShown(bool shown) {
    // The window may open or close with nobody subscribed, hence the mode that does not require a
    // listener.
    Common::Messenger<bool>::Broadcast(Common::MessengerEventDef::UI_UIWND_SHOWWND, shown,
                                       Common::MessengerMode::DONT_REQUIRE_LISTENER);
}

void BeginGuide(GuideBeginEvent be, UIEnum ui) { GuideLogic::CheckAndBeginGuide(be, static_cast<std::int32_t>(ui)); }

// A tab missing from this list would not have its panel switched off by OnSelectTap, and two
// panels could then be on together. Setup and release at show and hide walk the same list.
constexpr std::array ALL_TAPS{WeaponCultivateTap::Compound,   WeaponCultivateTap::Mastery,  WeaponCultivateTap::Awaken,
                              WeaponCultivateTap::RisingStar, WeaponCultivateTap::Reform,   WeaponCultivateTap::Manual,
                              WeaponCultivateTap::Fetters,    WeaponCultivateTap::Decompose};

}  // namespace

// ---- UI_WeaponCultivate_Tap ----

void UI_WeaponCultivate_Tap::DescribeFields(Engine::FieldList<UI_WeaponCultivate_Tap>& f) {
    DescribeTabFields(f);
    // Required because InitSelect finds a tab by this value alone.
    f.Add("m_TapType", &UI_WeaponCultivate_Tap::m_TapType, Engine::Need::Required);
}

// ---- UI_WeaponClutivate_TapCtr ----

void UI_WeaponClutivate_TapCtr::DescribeFields(Engine::FieldList<UI_WeaponClutivate_TapCtr>& f) {
    using T = UI_WeaponClutivate_TapCtr;
    f.Add("m_taps", &T::m_taps, Engine::Need::Required).Add("m_Wnd", &T::m_Wnd, Engine::Need::Required);
}

// Registers the callback but selects nothing; the first selection comes from the window through
// InitSelect.
void UI_WeaponClutivate_TapCtr::Start() {
    for (const auto& tap : m_taps)
        if (tap) tap->RegisterTab(UI_Itembag_BagTab::SelectCallback::Bind(this, &UI_WeaponClutivate_TapCtr::SelectCb));
}

// Switches on the first tab of the given type and records it directly, because SelectCb ignores
// callbacks until the window sets m_Inited. If no tab has that type, the previous selection stays.
void UI_WeaponClutivate_TapCtr::InitSelect(WeaponCultivateTap type) {
    for (const auto& tap : m_taps) {
        if (!tap || tap->TapType() != type) continue;
        tap->SetIsOn(true);
        m_CurTap = tap;
        return;
    }
}

void UI_WeaponClutivate_TapCtr::SelectCb(UI_Itembag_BagTab& tap) {
    if (!m_Inited) return;
    // A tab that is not a UI_WeaponCultivate_Tap gives null here, and CurTapType then reports
    // Compound.
    m_CurTap = dynamic_cast<UI_WeaponCultivate_Tap*>(&tap);
    if (m_Wnd) m_Wnd->OnSelectTap();
}

// Compound is the answer until a tab has been selected. Hiding the window does not clear m_CurTap,
// so a window reopened without a request returns to the tab it was left on.
WeaponCultivateTap UI_WeaponClutivate_TapCtr::CurTapType() const {
    const UI_WeaponCultivate_Tap* tap = m_CurTap.Get();
    return tap ? tap->TapType() : WeaponCultivateTap::Compound;
}

// ---- UI_WeaponClutivate_Wnd ----

void UI_WeaponClutivate_Wnd::DescribeFields(Engine::FieldList<UI_WeaponClutivate_Wnd>& f) {
    DescribeWndFields(f);
    using T = UI_WeaponClutivate_Wnd;
    // The tab controller has to be wired, as OnShowWnd uses it without a test. The panels and the
    // close button may be absent: a tab without a panel can still be selected, it just shows none.
    f.Add("m_TapCtrl", &T::m_TapCtrl, Engine::Need::Required)
        .Add("m_CompoundPart", &T::m_CompoundPart)
        .Add("m_MasteryPart", &T::m_MasteryPart)
        .Add("m_AwakenPart", &T::m_AwakenPart)
        .Add("m_RisingStarPart", &T::m_RisingStarPart)
        .Add("m_ReformPart", &T::m_ReformPart)
        .Add("m_ManualPart", &T::m_ManualPart)
        .Add("m_FettersPart", &T::m_FettersPart)
        .Add("m_DecomposePart", &T::m_DecomposePart)
        .Add("m_ModelCtrl", &T::m_ModelCtrl, Engine::Need::Required)
        .Add("m_TipsCtrl", &T::m_TipsCtrl, Engine::Need::Required)
        .Add("m_CloseBtn", &T::m_CloseBtn);
}

void UI_WeaponClutivate_Wnd::Awake() {
    UIWnd::Awake();
    using M = Network::GameMsgType;
    auto& o = NetObserver();
    // Ties each reply to its handler. A new reply needs a line here and a handler that asks
    // ReplyFor before it touches a panel.
    o.AddNetMsgProcessor(M::S2C_WEAPON_UNLOCK_RES, this, &UI_WeaponClutivate_Wnd::OnMsgUnlock);
    o.AddNetMsgProcessor(M::S2C_WEAPON_COMPOUND_RES, this, &UI_WeaponClutivate_Wnd::OnMsgCompound);
    o.AddNetMsgProcessor(M::S2C_WEAPON_MASTERY_RES, this, &UI_WeaponClutivate_Wnd::OnMsgMastery);
    o.AddNetMsgProcessor(M::S2C_WEAPON_AWAKEN_RES, this, &UI_WeaponClutivate_Wnd::OnMsgAwaken);
    o.AddNetMsgProcessor(M::S2C_WEAPON_RISINGSTAR_RES, this, &UI_WeaponClutivate_Wnd::OnMsgRisingStar);
    o.AddNetMsgProcessor(M::S2C_WEAPON_REFORM_OPENATTR_RES, this, &UI_WeaponClutivate_Wnd::OnMsgOpenAttr);
    o.AddNetMsgProcessor(M::S2C_WEAPON_REFORM_RES, this, &UI_WeaponClutivate_Wnd::OnMsgReform);
    o.AddNetMsgProcessor(M::S2C_WEAPON_REFORM_RESET_ATTR_RES, this, &UI_WeaponClutivate_Wnd::OnMsgResetAttr);
    o.AddNetMsgProcessor(M::S2C_WEAPON_REFORM_LOCKATTR_RES, this, &UI_WeaponClutivate_Wnd::OnMsgLockAttr);
    o.AddNetMsgProcessor(M::S2C_WEAPON_REFORM_UNLOCKATTR_RES, this, &UI_WeaponClutivate_Wnd::OnMsgUnLockAttr);
    o.AddNetMsgProcessor(M::S2C_WEAPON_DECOMPOSE_RES, this, &UI_WeaponClutivate_Wnd::OnMsgDecompose);
    if (m_CloseBtn)
        m_CloseBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_WeaponClutivate_Wnd::OnCloseBtnClick));
}

// Null for a tab whose panel is not wired, and for Fetters and Decompose. Code that loops over
// this method must therefore call those two panels separately, as OnShowWnd and OnHideWnd do.
UI_WeaponClutivate_Base* UI_WeaponClutivate_Wnd::BasePartOf(WeaponCultivateTap tap) const {
    switch (tap) {
        case Tap::Compound:
            return m_CompoundPart.Get();
        case Tap::Mastery:
            return m_MasteryPart.Get();
        case Tap::Awaken:
            return m_AwakenPart.Get();
        case Tap::RisingStar:
            return m_RisingStarPart.Get();
        case Tap::Reform:
            return m_ReformPart.Get();
        case Tap::Manual:
            return m_ManualPart.Get();
        case Tap::Fetters:
        case Tap::Decompose:
            return nullptr;
    }
    return nullptr;
}

// Covers all eight tabs, at the price of the plain component type: enough to switch a panel's
// object on or off, but not to call InitView or ResetView.
Engine::Component* UI_WeaponClutivate_Wnd::PartOf(WeaponCultivateTap tap) const {
    if (tap == Tap::Fetters) return m_FettersPart.Get();
    if (tap == Tap::Decompose) return m_DecomposePart.Get();
    return BasePartOf(tap);
}

Engine::Task<> UI_WeaponClutivate_Wnd::OnShowWnd(UIWndInfo wndInfo) {
    BroadcastShown(true);
    // Comes before any panel is reset, because a panel may ask for a gray weapon and the last hide
    // released the gray material.
    if (m_ModelCtrl) m_ModelCtrl->InitCtrl();
    for (const Tap tap : ALL_TAPS)
        if (UI_WeaponClutivate_Base* part = BasePartOf(tap)) part->InitView();
    if (m_FettersPart) m_FettersPart->InitView();
    if (m_DecomposePart) m_DecomposePart->InitView();

    UI_WeaponClutivate_TapCtr& taps = *m_TapCtrl;
    Tap open = taps.CurTapType();
    if (const auto* viewData = wndInfo.ExDataAs<WeaponViewData>()) {
        // Kept as a copy for OnSelectTap, which takes the item to preselect from it and then
        // discards it.
        m_ViewData = *viewData;
        open = viewData->SelectType;
    }
    // The tab controller is still not inited here, so a callback set off by InitSelect is ignored
    // and OnSelectTap runs exactly once, by the explicit call, even if the tab was on already.
    // With SetInited first, a callback could run the selection early and use up m_ViewData before
    // the explicit call.
    taps.InitSelect(open);
    OnSelectTap();
    taps.SetInited(true);

    // The guide checks wait one frame, until the selected panel has been activated and rebuilt. A
    // guide step that ends with this window showing is closed before one that begins with it is
    // looked for.
    co_await Engine::NextFrame{};
    GuideLogic::CheckAndEndGuide(GuideEndEvent::ShowUI, static_cast<std::int32_t>(UIEnum::WeaponUI));
    BeginGuide(GuideBeginEvent::ShowUI, UIEnum::WeaponUI);
}

void UI_WeaponClutivate_Wnd::OnSelectTap() {
    m_CurTap = m_TapCtrl ? m_TapCtrl->CurTapType() : Tap::Compound;
    // Off first, then on: panels share the objects of their model view, which the last switch leaves as it sets.
    for (const Tap tap : ALL_TAPS)
        if (Engine::Component* part = PartOf(tap); part && tap != m_CurTap) part->GetGameObject().SetActive(false);
    // Activated before its ResetView below, so OnEnable has shown the panel's model-view objects
    // by the time it is rebuilt.
    if (Engine::Component* part = PartOf(m_CurTap)) part->GetGameObject().SetActive(true);

    // Null for Fetters and Decompose, whose cases below use their own members.
    UI_WeaponClutivate_Base* part = BasePartOf(m_CurTap);
    switch (m_CurTap) {
        case Tap::Compound:
            if (m_ViewData)
                if (const auto* recipe =
                        std::any_cast<Logic::WeaponCultivate::WeaponCompoundData>(&m_ViewData->SelectItem)) {
                    // The pointer form of any_cast gives null when SelectItem is empty or holds
                    // another type, so such a request just opens the tab with no preselection. The
                    // recipe has to be handed over before ResetView rebuilds the panel, and it
                    // points into m_ViewData, which lives until the end of this method.
                    if (auto* compound = dynamic_cast<UI_WeaponClutivate_Commpound*>(part))
                        compound->SetOpenSelectItem(recipe);
                }
            if (part) part->ResetView();
            break;
        case Tap::RisingStar:
            if (m_ViewData)
                if (const auto* uid = std::any_cast<std::int64_t>(&m_ViewData->SelectItem)) {
                    // The stored type must be exactly std::int64_t; a uid put into SelectItem as a
                    // plain int would not be found and would preselect nothing.
                    if (auto* risingStar = dynamic_cast<UI_WeaponClutivate_RisingStar*>(part))
                        risingStar->SetSelectItemId(*uid);
                }
            if (part) part->ResetView();
            BeginGuide(GuideBeginEvent::ShowUI, UIEnum::WeaponStar);
            break;
        case Tap::Reform:
            if (part) part->ResetView();
            BeginGuide(GuideBeginEvent::ShowUI, UIEnum::WeaponRemould);
            break;
        case Tap::Mastery:
        case Tap::Awaken:
        case Tap::Manual:
            if (part) part->ResetView();
            break;
        case Tap::Fetters:
            if (m_FettersPart) m_FettersPart->ResetView();
            break;
        case Tap::Decompose:
            if (m_DecomposePart) m_DecomposePart->ResetView();
            break;
    }
    if (m_TipsCtrl) m_TipsCtrl->SetTips(m_CurTap);
    // Opening data counts once. Opened on RisingStar with uid 1001, the window preselects that
    // weapon; after a visit to Reform, coming back to RisingStar finds no data and passes no uid.
    m_ViewData.reset();
}

void UI_WeaponClutivate_Wnd::OnHideWnd() {
    UIWnd::OnHideWnd();
    BroadcastShown(false);
    // The panels are released before the preview, so a model that a panel still touches while
    // letting go is dropped by the preview's own Destory afterwards.
    for (const Tap tap : ALL_TAPS)
        if (UI_WeaponClutivate_Base* part = BasePartOf(tap)) part->Destory();
    if (m_FettersPart) m_FettersPart->Destory();
    if (m_DecomposePart) m_DecomposePart->Destory();
    if (m_ModelCtrl) m_ModelCtrl->Destory();
    if (m_TipsCtrl) m_TipsCtrl->Hide();
    WeaponCultivateLogic::ClearChchaReformData();
    // Closes the gate again, so that InitSelect at the next showing does not trigger a selection
    // of its own.
    if (m_TapCtrl) m_TapCtrl->SetInited(false);
    BeginGuide(GuideBeginEvent::CloseUI, UIEnum::WeaponUI);
}

void UI_WeaponClutivate_Wnd::ResetModel(WeaponCultivate* item) {
    if (m_ModelCtrl) m_ModelCtrl->ResetModel(item);
}

void UI_WeaponClutivate_Wnd::ResetModel(std::int32_t itemId) {
    if (m_ModelCtrl) m_ModelCtrl->ResetModelByItemId(itemId);
}

// Stores the flag without refreshing the model. Panels should set it before ResetModel, whose
// refresh or load callback reads it; set afterwards, a model already up keeps its old look.
void UI_WeaponClutivate_Wnd::SetGray(bool isGray) {
    if (m_ModelCtrl) m_ModelCtrl->SetIsGray(isGray);
}

void UI_WeaponClutivate_Wnd::ShowEffect(bool show) {
    if (m_ModelCtrl) m_ModelCtrl->SetShowEffect(show);
}

void UI_WeaponClutivate_Wnd::OnTipsBtnClick() {
    if (m_TipsCtrl) m_TipsCtrl->TipsShowBtnClick();
}

// Asks the UI manager to hide the window by its id; the cleanup sits in OnHideWnd, not here.
void UI_WeaponClutivate_Wnd::OnCloseBtnClick() { UIMgr::Instance().HideUI(UIID()); }

// ---- replies: the logic has applied each before the window hears of it

bool UI_WeaponClutivate_Wnd::ReplyFor(std::int32_t errorCode, Tap tap) const {
    // A reply counts only if it succeeded, its tab is still selected and that tab has a panel. A
    // reform reply that comes in after the player moved to Awaken is dropped, and Reform is
    // rebuilt by ResetView when it is selected again.
    return errorCode == 0 && m_CurTap == tap && PartOf(tap);
}

void UI_WeaponClutivate_Wnd::OnMsgUnlock(Msg::GameMsg_S2C_Weapon_Unlock_Res& msg) {
    if (!ReplyFor(msg.m_nErrorCode, Tap::Compound)) return;
    // The cast reaches a method that the base does not have; a panel of another type wired into
    // this slot is left alone.
    if (auto* compound = dynamic_cast<UI_WeaponClutivate_Commpound*>(m_CompoundPart.Get())) compound->RefreshSelect();
}

void UI_WeaponClutivate_Wnd::OnMsgCompound(Msg::GameMsg_S2C_Weapon_Compound_Res& msg) {
    if (!ReplyFor(msg.m_nErrorCode, Tap::Compound)) return;
    if (auto* compound = dynamic_cast<UI_WeaponClutivate_Commpound*>(m_CompoundPart.Get())) compound->OnCompoundSuc();
}

void UI_WeaponClutivate_Wnd::OnMsgMastery(Msg::GameMsg_S2C_WeaponMastery_Res& msg) {
    // A refusal gives the feed button back, which the request had taken away.
    if (msg.m_nErrorCode != 0 && m_CurTap == Tap::Mastery)
        if (auto* mastery = dynamic_cast<UI_WeaponClutivate_Mastery*>(m_MasteryPart.Get())) mastery->OnMasteryRefused();
    // A refusal handled above fails this check, so a reply leads to OnMasteryRefused or
    // RefreshSelect, never both.
    if (!ReplyFor(msg.m_nErrorCode, Tap::Mastery)) return;
    if (auto* mastery = dynamic_cast<UI_WeaponClutivate_Mastery*>(m_MasteryPart.Get())) mastery->RefreshSelect();
}

void UI_WeaponClutivate_Wnd::OnMsgAwaken(Msg::GameMsg_S2C_WeaponAwaken_Res& msg) {
    if (!ReplyFor(msg.m_nErrorCode, Tap::Awaken)) return;
    if (auto* awaken = dynamic_cast<UI_WeaponClutivate_Awaken*>(m_AwakenPart.Get())) awaken->OnAwakenRes();
}

void UI_WeaponClutivate_Wnd::OnMsgRisingStar(Msg::GameMsg_S2C_WeaponRisingStar_Res& msg) {
    if (!ReplyFor(msg.m_nErrorCode, Tap::RisingStar)) return;
    // ReplyFor has confirmed that this panel exists, so it is used without a test. Calling
    // ResetView directly, and not OnSelectTap, rebuilds the panel without starting the tab's guide
    // again.
    m_RisingStarPart->ResetView();
}

void UI_WeaponClutivate_Wnd::OnMsgOpenAttr(Msg::GameMsg_S2C_WeaponReform_OpenAttr_Res& msg) {
    if (!ReplyFor(msg.m_nErrorCode, Tap::Reform)) return;
    // The uid and slot go along, so the panel can tell which weapon and which slot the reply is
    // about.
    if (auto* reform = dynamic_cast<UI_WeaponClutivate_Reform*>(m_ReformPart.Get()))
        reform->OnOpenAttrResMsg(msg.m_nUID, msg.m_nSlotID);
}

void UI_WeaponClutivate_Wnd::OnMsgReform(Msg::GameMsg_S2C_WeaponReform_Res& msg) {
    if (!ReplyFor(msg.m_nErrorCode, Tap::Reform)) return;
    if (auto* reform = dynamic_cast<UI_WeaponClutivate_Reform*>(m_ReformPart.Get())) reform->RefreshSelect();
}

void UI_WeaponClutivate_Wnd::OnMsgResetAttr(Msg::GameMsg_S2C_WeaponReform_ResetAttr_Res& msg) {
    if (!ReplyFor(msg.m_nErrorCode, Tap::Reform)) return;
    if (auto* reform = dynamic_cast<UI_WeaponClutivate_Reform*>(m_ReformPart.Get())) reform->RefreshSelect();
}

void UI_WeaponClutivate_Wnd::OnMsgLockAttr(Msg::GameMsg_S2C_WeaponReform_LockAttr_Res& msg) {
    if (!ReplyFor(msg.m_nErrorCode, Tap::Reform)) return;
    // Lock and unlock replies end in the same call: the slot is redrawn from its current state, so
    // the panel need not be told which of the two happened.
    if (auto* reform = dynamic_cast<UI_WeaponClutivate_Reform*>(m_ReformPart.Get()))
        reform->RefreshSlotById(msg.m_nUID, msg.m_nSlotID);
}

void UI_WeaponClutivate_Wnd::OnMsgUnLockAttr(Msg::GameMsg_S2C_WeaponReform_UnLockAttr_Res& msg) {
    if (!ReplyFor(msg.m_nErrorCode, Tap::Reform)) return;
    if (auto* reform = dynamic_cast<UI_WeaponClutivate_Reform*>(m_ReformPart.Get()))
        reform->RefreshSlotById(msg.m_nUID, msg.m_nSlotID);
}

void UI_WeaponClutivate_Wnd::OnMsgDecompose(Msg::GameMsg_S2C_WeaponDecompose_Res& msg) {
    if (!ReplyFor(msg.m_nErrorCode, Tap::Decompose)) return;
    // Used without a test for the same reason as the RisingStar panel: ReplyFor looked it up
    // through PartOf, which does cover Decompose.
    m_DecomposePart->ResetView();
}

QEV_REGISTER_COMPONENT(UI_WeaponCultivate_Tap)
QEV_REGISTER_COMPONENT(UI_WeaponClutivate_TapCtr)
QEV_REGISTER_COMPONENT(UI_WeaponClutivate_Wnd)

}  // namespace Korvane::Qev::UIStructure
