/*
 * Shows how a dungeon visit ended and picks the way out of it. OnShowWnd reads the outcome from
 * MissionLogic into m_IsResultSuc, which the titles, the pose, the countdown text and the exits
 * then follow. The countdown in Update and a tap on the close area meet in OnEndTimer, which
 * closes the window, opens the second panel or calls QuitMap. Leaving the second panel goes
 * through any waiting guide prompts to EnterWorldMap. The role figure is a component of its own,
 * built on showing and destroyed on hiding.
 */
#include "windows/mission/ui_mission_result_wnd.h"

#include <cmath>
#include <memory>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/sdk/sdk_main.h"
#include "engine/platform/phone_bridge.h"
#include "engine/platform/time.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "player/preview/ui_player.h"
#include "resources/data/system_tips.h"
#include "systems/copy/game_copy_logic.h"
#include "systems/guide/guide_logic.h"
#include "systems/mission/mission_logic.h"
#include "systems/prompts/function_guide_logic.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"
#include "ui/widgets/ui_num_text.h"
#include "windows/mission/mission_award.h"
#include "world/world_map/world_map_logic.h"

namespace Korvane::Qev::UIStructure {

using Logic::FunctionGuide::FunctionGuideLogic;
using Logic::GameCopy::GameCopyLogic;
using Logic::Mission::MissionLogic;
using Logic::Player::PlayerLogic;

namespace {

// These helpers skip an empty reference, so a missing widget does not keep the rest of the window
// from being filled.
void SetShown(Engine::GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}
void SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) button->GetGameObject().SetActive(shown);
}
void SetText(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (text) text->SetText(std::move(value));
}

}  // namespace

// ---- The role's figure ----

void UI_Mission_RoleCtrl::DescribeFields(Engine::FieldList<UI_Mission_RoleCtrl>& f) {
    f.Add("m_RoleParent", &UI_Mission_RoleCtrl::m_RoleParent, Engine::Need::Required);
}

Engine::Task<> UI_Mission_RoleCtrl::CreateRoleSync() {
    Engine::GameObject* parent = m_RoleParent.Get();
    if (!parent) co_return;
    parent->SetActive(false);
    Logic::Player::MainPlayer* mainPlayer = PlayerLogic::GetMainPlayer();
    // With no main player there is no look to copy: the parent is shown again without a new
    // figure.
    if (!mainPlayer) {
        parent->SetActive(true);
        co_return;
    }
    auto& object = Engine::GameObject::Create(std::string(kRoleObjectName), parent->GetTransform());
    object.GetTransform().SetLocalScale({1, 1, 1});
    object.GetTransform().SetLocalPosition({0, 0, 0});
    object.GetTransform().SetLocalEulerAngles({0, 0, 0});
    auto& role = object.AddComponent<Logic::Player::UICommonPlayer>();
    // Kept before the wait below, so DestroyRole can reach the figure even while its body is still
    // being built.
    m_Role = &role;
    role.CopyLookOf(*mainPlayer);
    co_await role.CreateBody(false);
    // The reference is tested afresh instead of using the raw pointer from the top, since the
    // parent object can go away during the wait.
    if (m_RoleParent) m_RoleParent->SetActive(true);
}

Logic::Player::UICommonPlayer* UI_Mission_RoleCtrl::Role() const { return m_Role.Get(); }

void UI_Mission_RoleCtrl::SetPos(bool isSuc) {
    if (!m_Role) return;
    m_Role->PlayAni(std::string(kPoseClipPrefix) + (isSuc ? "winner" : "loser"), Engine::WrapMode::Loop);
}

// Clearing the reference makes a second call do nothing and turns a later SetPos into a no-op
// until a new figure is built.
void UI_Mission_RoleCtrl::DestroyRole() {
    if (m_Role) m_Role->DestroyPlayer();
    m_Role = nullptr;
}

// ---- The window ----

void UI_Mission_Result_Wnd::DescribeFields(Engine::FieldList<UI_Mission_Result_Wnd>& f) {
    using W = UI_Mission_Result_Wnd;
    using Engine::Need;
    DescribeWndFields(f);
    // m_FirstObjs is the one entry not marked required: with an empty list ShowFirst still handles
    // the advert button.
    f.Add("m_SucTittle", &W::m_SucTittle, Need::Required)
        .Add("m_FailTittle", &W::m_FailTittle, Need::Required)
        .Add("m_CloseTimerSuc", &W::m_CloseTimerSuc, Need::Required)
        .Add("m_CloseTimerFail", &W::m_CloseTimerFail, Need::Required)
        .Add("m_CloseTimeSucObj", &W::m_CloseTimeSucObj, Need::Required)
        .Add("m_QuitBtn", &W::m_QuitBtn, Need::Required)
        .Add("m_PlayAdvBtn", &W::m_PlayAdvBtn, Need::Required)
        .Add("m_NewRecodeTip", &W::m_NewRecodeTip, Need::Required)
        .Add("m_DmageCore", &W::m_DmageCore, Need::Required)
        .Add("m_HitCore", &W::m_HitCore, Need::Required)
        .Add("m_HpCore", &W::m_HpCore, Need::Required)
        .Add("m_TimeCore", &W::m_TimeCore, Need::Required)
        .Add("m_TotalCore", &W::m_TotalCore, Need::Required)
        .Add("m_RecodeCore", &W::m_RecodeCore, Need::Required)
        .Add("m_RoleCtrl", &W::m_RoleCtrl, Need::Required)
        .Add("m_CloseBlock", &W::m_CloseBlock, Need::Required)
        .Add("m_FirstObjs", &W::m_FirstObjs)
        .Add("m_SecondObj", &W::m_SecondObj, Need::Required);
}

void UI_Mission_Result_Wnd::Awake() {
    UIWnd::Awake();
    if (m_QuitBtn) m_QuitBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_Mission_Result_Wnd::QuitMap));
    if (m_PlayAdvBtn)
        m_PlayAdvBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_Mission_Result_Wnd::OnPlayAdvBtnClick));
    // Assigned, not added as for the buttons: this replaces a click handler already set on the
    // close area's listener.
    if (m_CloseBlock)
        UIEventListener::Get(*m_CloseBlock).onClick =
            PointerCallback::Bind(this, &UI_Mission_Result_Wnd::OnCloseBlockClick);
}

Engine::Task<> UI_Mission_Result_Wnd::OnShowWnd(UIWndInfo wndInfo) {
    // Left set from an earlier showing, this would make QuitMap return at once.
    m_bQuitted = false;
    // Hidden before the wait below, so a panel left open last time is not on view while the figure
    // is built.
    if (m_SecondObj) m_SecondObj->GetGameObject().SetActive(false);
    if (m_RoleCtrl) co_await m_RoleCtrl->CreateRoleSync();

    m_IsResultSuc = MissionLogic::IsResultSuc();
    // The pointer is null when the opener passed no bool; that counts as false, so no countdown
    // starts.
    const bool* autoOpen = wndInfo.ExDataAs<bool>();
    m_isAutoOpen = autoOpen && *autoOpen;
    if (!m_IsResultSuc) {
        // A dead player's failure waits for the first panel's own rule below.
        const Logic::Player::MainPlayer* player = PlayerLogic::GetMainPlayer();
        SetShown(m_PlayAdvBtn, !(player && player->IsDeath()));
    }
    if (m_RoleCtrl) m_RoleCtrl->SetPos(m_IsResultSuc);

    SetShown(m_SucTittle.Get(), m_IsResultSuc);
    SetShown(m_FailTittle.Get(), !m_IsResultSuc);
    ShowFirst(true);
    ShowSecond(false);
    RefreshCore();

    SetShown(m_CloseTimeSucObj.Get(), m_isAutoOpen);
    if (m_isAutoOpen) StartCloseTimer();

    // Listeners get true here and false from OnHideWnd; the mode lets the message go out even when
    // nobody listens.
    Common::Messenger<bool>::Broadcast(Common::MessengerEventDef::MISSION_RESULT_VIEWCHANGE, true,
                                       Common::MessengerMode::DONT_REQUIRE_LISTENER);
    co_await Engine::NextFrame{};
}

void UI_Mission_Result_Wnd::OnHideWnd() {
    m_IsResultSuc = false;
    // The next showing may count down in the other text; this one must not keep its last words.
    if (m_CurTimer) m_CurTimer->SetText({});
    // Dropped only after its text was emptied above. With no current text and zero seconds left,
    // Update returns at once until StartCloseTimer runs again.
    m_CurTimer = nullptr;
    m_strCurTimerTxt.clear();
    m_strTimePram.clear();
    m_nTimer = 0;
    Common::Messenger<bool>::Broadcast(Common::MessengerEventDef::MISSION_RESULT_VIEWCHANGE, false,
                                       Common::MessengerMode::DONT_REQUIRE_LISTENER);
    if (m_RoleCtrl) m_RoleCtrl->DestroyRole();
    Logic::Guide::GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::CloseUI,
                                                 static_cast<std::int32_t>(Common::UIEnum::MissionResult));
}

void UI_Mission_Result_Wnd::ShowFirst(bool bShow) {
    for (const auto& object : m_FirstObjs) SetShown(object.Get(), bShow);
    // Set after the list, so this value stands even if the button's object is also in m_FirstObjs.
    // It depends on the advert's added time alone, not on the outcome.
    if (bShow) SetShown(m_PlayAdvBtn, !MissionLogic::IsAddTimeByAdv());
}

void UI_Mission_Result_Wnd::ShowSecond(bool bShow) {
    if (!m_SecondObj) return;
    // The leave action is handed over before the panel becomes active, so it is in place when the
    // player first sees the button.
    if (bShow) m_SecondObj->Init(Engine::Callback<void()>::Bind(this, &UI_Mission_Result_Wnd::OnLeaveClickEvent));
    m_SecondObj->GetGameObject().SetActive(bShow);
}

void UI_Mission_Result_Wnd::RefreshCore() {
    SetShown(m_NewRecodeTip.Get(), MissionLogic::IsNewRecord());
    // Without score data the four part texts and the total keep what they showed before; the
    // record line below is written either way.
    if (const auto* core = MissionLogic::CurCoreData()) {
        SetText(m_DmageCore, std::to_string(core->DmageCore()));
        SetText(m_HitCore, std::to_string(core->HitCore()));
        SetText(m_HpCore, std::to_string(core->HpCore()));
        SetText(m_TimeCore, std::to_string(core->TimeCore()));
        if (m_TotalCore) m_TotalCore->SetValue(core->TotalCore());
    }
    // The record read at the dungeon's entry: a record this result set is not shown here.
    const auto* record = MissionLogic::EntryRecodeCoreData();
    SetText(m_RecodeCore, record ? std::to_string(record->TotalCore()) : "0");
}

// Needs m_IsResultSuc to be settled, as it picks both the text widget and the tip key from it.
void UI_Mission_Result_Wnd::StartCloseTimer() {
    m_CurTimer = m_IsResultSuc ? m_CloseTimerSuc : m_CloseTimerFail;
    m_strCurTimerTxt = m_IsResultSuc ? kCloseTimeSucTip : kCloseTimeFailTip;
    // Makes the single slot that Update writes by index; with an empty vector that write would be
    // out of range.
    m_strTimePram.assign(1, std::nullopt);
    m_nTimer = kCloseTime;
}

void UI_Mission_Result_Wnd::Update() {
    if (!m_CurTimer || m_nTimer <= 0) return;
    m_nTimer -= Engine::Time::DeltaTime();
    // Rounded up, so 29.98 seconds left reads 30 and 0.4 reads 1; a started second counts as a
    // whole one.
    m_strTimePram[0] = std::to_string(static_cast<std::int32_t>(std::ceil(m_nTimer)));
    m_CurTimer->SetText(Data::Tips::SystemTips::GetTipsContent(m_strCurTimerTxt, m_strTimePram));
    // Comes last because it may hide the window, and OnHideWnd clears the text reference and the
    // parameters used above.
    if (m_nTimer <= 0) OnEndTimer();
}

void UI_Mission_Result_Wnd::OnCloseBlockClick(PointerEventData& /*data*/) { OnEndTimer(); }

void UI_Mission_Result_Wnd::OnEndTimer() {
    // A tap can arrive with seconds left; zeroing them keeps Update from ending the countdown a
    // second time.
    m_nTimer = 0;
    // The order of the tests matters: a failure quits however the window was opened, then a
    // success without the auto-open flag merely closes, and only a success with it goes on to the
    // award check.
    if (!m_IsResultSuc) {
        QuitMap();
        return;
    }
    if (!m_isAutoOpen) {
        UIMgr::Instance().HideUI(UIFlag::ui_mission_result);
        return;
    }
    ShowFirst(false);
    if (GameCopyLogic::CheckHasAward()) {
        ShowSecond(true);
        return;
    }
    // An awardless success closes without leaving the dungeon.
    ShowSecond(false);
    UIMgr::Instance().HideUI(UIFlag::ui_mission_result);
}

void UI_Mission_Result_Wnd::QuitMap() {
    // The countdown, the close area and the quit button all lead here: the trip is taken once a showing.
    if (m_bQuitted) return;
    m_bQuitted = true;
    // The quit button gets here without passing OnEndTimer, so the countdown has to be stopped
    // here as well.
    m_CurTimer = nullptr;
    m_nTimer = 0;
    // The quit button can also bring a success here, which skips the failure report and just
    // leaves.
    if (!m_IsResultSuc) {
        // For field 12 the payload is {"level":"12"}: the id travels as a JSON string, not a
        // number.
        Engine::PhoneBridge::Call(SDKMain::SDK_ANALYTICS, "failLevel",
                                  R"({"level":")" + std::to_string(GameCopyLogic::FieldId()) + "\"}");
        // The status goes in first, since SendMsgChangeCopy takes no argument that would carry it.
        GameCopyLogic::SetStatus(static_cast<std::uint8_t>(Logic::GameCopy::CopyStatus::Failed));
        GameCopyLogic::SendMsgChangeCopy();
    }
    RecordCopyEntrance();
    const Logic::Player::MainPlayer* player = PlayerLogic::GetMainPlayer();
    // A dead player leaves by being revived at the birth point, others by the world map request;
    // one showing sends just one of the two.
    if (player && player->IsDeath())
        PlayerLogic::SendMsgPlayerResurrection(Common::ResurrectionMode::BirthPoint);
    else
        Logic::World::WorldMapLogic::EnterWorldMapMsg();
}

void UI_Mission_Result_Wnd::OnPlayAdvBtnClick() {
    SDKMain* sdk = SDKMain::Instance();
    if (!sdk) return;
    // The advert's callback may run after the window is gone, so it captures this reference
    // instead of a bare pointer. When the reference is empty, neither the hiding nor the restart
    // takes place.
    Engine::Ref<UI_Mission_Result_Wnd> self(this);
    sdk->ShowAd([self] {
        if (!self) return;
        UIMgr::Instance().HideUI(UIFlag::ui_mission_result);
        MissionLogic::ReStartMissionByAdv();
    });
}

void UI_Mission_Result_Wnd::OnLeaveClickEvent() {
    UIMgr::Instance().HideUI(UIFlag::ui_mission_result);
    Logic::Guide::GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::CloseUI,
                                                 static_cast<std::int32_t>(Common::UIEnum::TreasureAwardUI));
    // With prompts waiting, the trip is handed over as their finish callback so it does not cut
    // them short; otherwise it starts right away.
    if (FunctionGuideLogic::HasGuide())
        FunctionGuideLogic::PlayGuide(Common::Callback<>::Bind(this, &UI_Mission_Result_Wnd::EnterWorldMap));
    else
        EnterWorldMap();
}

void UI_Mission_Result_Wnd::EnterWorldMap() {
    // Recorded ahead of the request, as in QuitMap, so the entry is in place before the trip
    // begins.
    RecordCopyEntrance();
    Logic::World::WorldMapLogic::EnterWorldMapMsg();
}

void UI_Mission_Result_Wnd::RecordCopyEntrance() {
    // ViewPrama holds a bool inside std::any, so an any_cast on it must name exactly bool.
    FunctionGuideLogic::SetWorldMapViewData(
        Logic::FunctionGuide::OpenViewData{.WorldMapUI = UIFlag::ui_copyentrance, .ViewPrama = std::any{true}});
}

QEV_REGISTER_COMPONENT(UI_Mission_Result_Wnd)
QEV_REGISTER_COMPONENT(UI_Mission_RoleCtrl)

}  // namespace Korvane::Qev::UIStructure
