/*
 * Draws the HUD's mission tracker and moves it from one mission to the next.
 * UI_World_Shortcut_Quest listens for mission messages between Init and Destory and passes them to
 * the mission part. That part holds the current mission: progress redraws its entry, and finishing
 * it sets the mission result if it was the last, or else starts a countdown. When the countdown
 * runs out, the part takes up the logic's current mission and slides one entry item out sideways
 * and a second one up, after which the first takes over the second's data.
 */
#include "windows/hud/quest/ui_world_shortcut_quest.h"

#include <any>
#include <cmath>
#include <cstdio>

#include "core/common/game_value.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/math/math.h"
#include "engine/platform/time.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/data/mission_data_mgr.h"
#include "resources/data/system_tips.h"
#include "systems/mission/mission_logic.h"
#include "ui/core/ui_flag.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"
#include "ui/widgets/ui_num_text.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Common::MessengerEventDef;
using Common::MissionStatu;
using Logic::Mission::MissionLogic;

void SetShown(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
// Overload for a component reference: it switches the whole game object that carries the
// component, not the component alone.
template <class C>
void SetShown(const Engine::Ref<C>& part, bool on) {
    if (part) part->GetGameObject().SetActive(on);
}

/// Moves from a toward b by the share t, held to 0..1.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

}  // namespace

// ---- UI_World_Shortcut_Quest_MissionItem

void UI_World_Shortcut_Quest_MissionItem::DescribeFields(Engine::FieldList<UI_World_Shortcut_Quest_MissionItem>& f) {
    f.Add("m_DescText", &UI_World_Shortcut_Quest_MissionItem::m_DescText, Engine::Need::Required)
        .Add("m_ItemSize", &UI_World_Shortcut_Quest_MissionItem::m_ItemSize, Engine::Need::Required);
}

std::string UI_World_Shortcut_Quest_MissionItem::EntryText(const Data::Mission::MissionData& data) {
    const Data::Mission::MissionInfo* info = data.MissionInfo();
    // Progress 3 of a needed 10 gives "3/10"; without mission info the needed number reads 0,
    // giving "3/0".
    const std::string progress =
        std::to_string(data.CurProgress()) + "/" + std::to_string(info ? info->MissionFinishNum : 0);
    // The numeric status is appended to the tip key, so each status selects its own text, with the
    // progress string passed as its argument. Changing the enum's numbers would therefore select
    // other tips.
    const std::string status = Data::Tips::SystemTips::GetTipsContent(
        std::string(STATUS_TIP) + std::to_string(static_cast<int>(data.MissionStatu())), {progress});
    return (info ? info->MissionDesc : std::string()) + std::string(STATUS_GAP) + status;
}

void UI_World_Shortcut_Quest_MissionItem::RefreshItem() {
    if (!m_CurData) return;
    m_DescText->SetText(EntryText(*m_CurData));
    const Engine::Vec2 size = m_ItemSize->SizeDelta();
    // The preferred height follows from the text, so it is read after SetText; the width is kept.
    m_ItemSize->SetSizeDelta({size.x, m_DescText->PreferredHeight()});
    GetGameObject().SetActive(true);
}

void UI_World_Shortcut_Quest_MissionItem::Init(std::shared_ptr<Data::Mission::MissionData> data) {
    // With null data RefreshItem returns at once, so the old text and the item's visibility stay
    // as they were. With data it also shows an item that HideItem had hidden.
    m_CurData = std::move(data);
    RefreshItem();
}

void UI_World_Shortcut_Quest_MissionItem::HideItem() { GetGameObject().SetActive(false); }

QEV_REGISTER_COMPONENT(UI_World_Shortcut_Quest_MissionItem)

// ---- UI_World_Shortcut_Quest_Mission

void UI_World_Shortcut_Quest_Mission::DescribeFields(Engine::FieldList<UI_World_Shortcut_Quest_Mission>& f) {
    using M = UI_World_Shortcut_Quest_Mission;
    f.Add("m_MissionTimerObj", &M::m_MissionTimerObj, Engine::Need::Required)
        .Add("m_MissionTimer", &M::m_MissionTimer, Engine::Need::Required)
        .Add("m_OffsetObj", &M::m_OffsetObj, Engine::Need::Required)
        .Add("m_OffsetTimer", &M::m_OffsetTimer, Engine::Need::Required)
        .Add("m_MissionCoreVal", &M::m_MissionCoreVal, Engine::Need::Required)
        .Add("m_CurItem", &M::m_CurItem, Engine::Need::Required)
        .Add("m_NextItem", &M::m_NextItem, Engine::Need::Required)
        .Add("m_CurEffectTrans", &M::m_CurEffectTrans, Engine::Need::Required)
        .Add("m_NextEffectTrans", &M::m_NextEffectTrans, Engine::Need::Required)
        .Add("m_nEffectMoveSpeed", &M::m_nEffectMoveSpeed)
        .Add("m_nOtherUpSpeed", &M::m_nOtherUpSpeed)
        .Add("m_DoingPoint", &M::m_DoingPoint, Engine::Need::Required)
        .Add("m_FinishPoint", &M::m_FinishPoint, Engine::Need::Required)
        .Add("m_CompletePoint", &M::m_CompletePoint, Engine::Need::Required)
        .Add("m_SucMat", &M::m_SucMat)
        .Add("m_BgImg", &M::m_BgImg, Engine::Need::Required)
        .Add("m_LookResultBtn", &M::m_LookResultBtn, Engine::Need::Required)
        .Add("m_Canvas", &M::m_Canvas, Engine::Need::Required);
}

std::string UI_World_Shortcut_Quest_Mission::FormatTime(std::int32_t wholeSeconds) {
    // Minutes are not carried into hours: 125 gives 2 and 5, so "02:05", while 3725 gives 62 and
    // 5, so "62:05".
    const std::int32_t minutes = wholeSeconds / 60;
    const std::int32_t seconds = wholeSeconds % 60;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

void UI_World_Shortcut_Quest_Mission::Awake() {
    if (m_LookResultBtn)
        m_LookResultBtn->m_onClick.Add(
            Engine::Callback<void()>::Bind(this, &UI_World_Shortcut_Quest_Mission::OnLookResultClick));
}

void UI_World_Shortcut_Quest_Mission::OnLookResultClick() {
    // The opening runs as a task of the UI task host, not of this component; without a host the
    // click does nothing.
    if (UITaskHost* host = UITaskHost::Instance())
        host->StartTask(UIMgr::Instance().ShowUISync(UIFlag::ui_mission_result, std::any{false}));
}

// Compares ids, and is false when there is no mission or its info is null.
bool UI_World_Shortcut_Quest_Mission::IsLastMission() const {
    return m_CurMission && m_CurMission->MissionInfo() &&
           m_CurMission->MissionInfo()->MissionId == MissionLogic::GetLastedMissionId();
}

void UI_World_Shortcut_Quest_Mission::SetCurMission() {
    SetShown(m_LookResultBtn, false);
    // Shared ownership keeps the mission data valid here even if the logic moves on to another.
    // With no current mission, just the result button is hidden and the rest of the display stays
    // as it was.
    m_CurMission = MissionLogic::SharedCurMission();
    if (!m_CurMission) return;
    ShowTimer(false);
    m_CurItem->Init(m_CurMission);
    RefreshEfect();
    RefreshCore();
}

void UI_World_Shortcut_Quest_Mission::RefreshCore() {
    if (const Logic::Mission::MissionCoreData* core = MissionLogic::CurCoreData())
        m_MissionCoreVal->SetValue(core->TotalCore());
}

void UI_World_Shortcut_Quest_Mission::ShowTimer(bool isOffsetTimer) {
    // Zero means no countdown is running, so switching to the mission timer also cancels a
    // countdown in progress. The two timers share one root object and are shown in turn.
    m_nOffsetTimer = 0;
    SetShown(m_MissionTimerObj.Get(), true);
    SetShown(m_MissionTimer, !isOffsetTimer);
    SetShown(m_OffsetObj.Get(), isOffsetTimer);
    if (isOffsetTimer) {
        m_nOffsetTimer = static_cast<float>(Common::GameValue::MISSION_OFFSET);
        m_OffsetTimer->SetText(std::to_string(Common::GameValue::MISSION_OFFSET));
    }
}

void UI_World_Shortcut_Quest_Mission::RefreshEfect() {
    const bool finished = m_CurMission && m_CurMission->MissionStatu() == MissionStatu::Finished;
    SetShown(m_DoingPoint.Get(), !finished);
    SetShown(m_FinishPoint.Get(), finished);
    SetShown(m_CompletePoint.Get(), finished && IsLastMission());
    if (!finished) {
        // A success task still waiting is left to run, since it would do no more than clear the
        // material again.
        m_BgImg->SetMaterial(nullptr);
        return;
    }
    m_BgImg->SetMaterial(m_SucMat.Get());
    // Finishing again while the success look is up starts its time over.
    StopTask(SUC_MAT_TASK);
    // The image is passed as a parameter because a coroutine copies its parameters into its frame,
    // while captures would die with this temporary lambda before the wait ends. The reference is
    // tested again after the wait, as the image may be gone by then.
    StartTask(
        [](Engine::Ref<Engine::Image> bg) -> Engine::Task<> {
            co_await Engine::Seconds{SUC_MAT_TIME};
            if (bg) bg->SetMaterial(nullptr);
        }(m_BgImg),
        std::string(SUC_MAT_TASK));
}

void UI_World_Shortcut_Quest_Mission::OnProcessChange() {
    if (!m_CurMission || !m_CurMission->MissionInfo()) return;
    m_CurItem->RefreshItem();
    // The last mission has no successor to count down to, so it goes straight to the result; any
    // other one shows the countdown, whose end starts the change of entry.
    if (m_CurMission->MissionStatu() == MissionStatu::Finished) {
        if (IsLastMission())
            MissionLogic::SetMissionResult();
        else
            ShowTimer(true);
    }
    RefreshEfect();
}

void UI_World_Shortcut_Quest_Mission::OnMissionResult() {
    SetShown(m_MissionTimerObj.Get(), false);
    // The result button appears for a successful result and stays hidden otherwise.
    SetShown(m_LookResultBtn, MissionLogic::IsResultSuc());
}

void UI_World_Shortcut_Quest_Mission::Update() {
    // The countdown goes first: when it ends it installs the new mission, and the two steps after
    // it already work on that mission in the same frame.
    RunOffsetTimer();
    RunMissionTimer();
    RunMissionChangeEffect();
}

void UI_World_Shortcut_Quest_Mission::RunOffsetTimer() {
    if (m_nOffsetTimer <= 0) return;
    m_nOffsetTimer -= Engine::Time::DeltaTime();
    // Rounded up, so 2.3 seconds left reads 3, and 0 is reached just as the countdown ends and the
    // timer is hidden.
    m_OffsetTimer->SetText(std::to_string(static_cast<std::int32_t>(std::ceil(m_nOffsetTimer))));
    if (m_nOffsetTimer > 0) return;
    m_nOffsetTimer = 0;
    SetShown(m_MissionTimerObj.Get(), false);
    StartMissionChangeEffect();
}

void UI_World_Shortcut_Quest_Mission::RunMissionTimer() {
    if (!m_CurMission || m_CurMission->MissionStatu() != MissionStatu::Doing) return;
    // EndTime is used as the seconds left and is read anew on each call, not counted down here. A
    // value of 125.9 is cut to 125 and shown as "02:05"; 0.9 is cut to 0, which hides the timer.
    m_nMissionTimer = m_CurMission->EndTime();
    const auto whole = static_cast<std::int32_t>(m_nMissionTimer);  // toward zero
    if (whole <= 0) {
        SetShown(m_MissionTimerObj.Get(), false);
        return;
    }
    m_MissionTimer->SetText(FormatTime(whole));
}

void UI_World_Shortcut_Quest_Mission::StartMissionChangeEffect() {
    SetCurMission();
    MissionLogic::RefreshMissionMonster();
    // Without a mission there is nothing to slide in, so the effect flag stays unset.
    if (!m_CurMission) return;
    m_CurEffectTrans->SetAnchoredPosition({0, 0});
    const Engine::Vec2 next = m_NextEffectTrans->AnchoredPosition();
    // Starts the second entry one height of the first below its place. A finished slide leaves it
    // at 0, so with a height of 40 it begins at -40 and rises back to 0.
    m_NextEffectTrans->SetAnchoredPosition({next.x, next.y - m_CurEffectTrans->LocalRect().h});
    m_NextItem->Init(m_CurMission);
    m_IsDoChangeEffect = true;
}

void UI_World_Shortcut_Quest_Mission::RunMissionChangeEffect() {
    if (!m_IsDoChangeEffect) return;
    const float dt = Engine::Time::DeltaTime();
    // The first item's active state tells the two phases apart: while it is shown it slides out to
    // the right, and once hidden the second entry rises from the next frame on.
    if (m_CurItem->GetGameObject().ActiveSelf()) {
        const float width = m_CurEffectTrans->LocalRect().w;
        const Engine::Vec2 cur = m_CurEffectTrans->AnchoredPosition();
        // Moving by a share of the remaining distance would slow down without arriving; rounding
        // up forces the last step. With width 100, position 99 and a share of 0.1, the result 99.1
        // becomes 100 and the item is hidden.
        const float x = std::ceil(Lerp(cur.x, width, m_nEffectMoveSpeed * dt));
        m_CurEffectTrans->SetAnchoredPosition({x, cur.y});
        if (x >= width) m_CurItem->HideItem();
        return;
    }
    const Engine::Vec2 next = m_NextEffectTrans->AnchoredPosition();
    // Rounding up works from below zero too: -1 with a share of 0.1 gives -0.9, which rounds to 0
    // and ends the slide.
    const float y = std::ceil(Lerp(next.y, 0, m_nOtherUpSpeed * dt));
    m_NextEffectTrans->SetAnchoredPosition({next.x, y});
    if (y < 0) return;
    // Has to be cleared here, because Init below shows the first item again and the next frame
    // would otherwise slide it out once more. The first item returns to its origin with the
    // second's data, leaving the pair ready for another change.
    m_IsDoChangeEffect = false;
    m_CurEffectTrans->SetAnchoredPosition({0, 0});
    m_CurItem->Init(m_NextItem->CurData());
    m_NextItem->HideItem();
    m_NextEffectTrans->SetAnchoredPosition({next.x, 0});
}

QEV_REGISTER_COMPONENT(UI_World_Shortcut_Quest_Mission)

// ---- UI_World_Shortcut_Quest

void UI_World_Shortcut_Quest::DescribeFields(Engine::FieldList<UI_World_Shortcut_Quest>& f) {
    f.Add("m_MainQuestPart", &UI_World_Shortcut_Quest::m_MainQuestPart, Engine::Need::Required)
        .Add("m_MissionPart", &UI_World_Shortcut_Quest::m_MissionPart, Engine::Need::Required)
        .Add("m_MissionCoreObj", &UI_World_Shortcut_Quest::m_MissionCoreObj, Engine::Need::Required);
}

namespace {
using NoArg = Common::Callback<>;
using BoolArg = Common::Callback<bool>;
using NoArgBus = Common::Messenger<>;
using BoolBus = Common::Messenger<bool>;
}  // namespace

void UI_World_Shortcut_Quest::Listen(bool add) {
    // Makes repeated calls harmless: a second Init does not register twice, and Destory may run
    // both on hide and on destruction.
    if (m_bListening == add) return;
    m_bListening = add;
    using Q = UI_World_Shortcut_Quest;
    NoArgBus::SetListener(add, MessengerEventDef::MISSION_CHANGE, NoArg::Bind(this, &Q::OnMissionChange));
    NoArgBus::SetListener(add, MessengerEventDef::MISSION_PROCESS_CHANGE,
                          NoArg::Bind(this, &Q::OnMissionProcessChange));
    NoArgBus::SetListener(add, MessengerEventDef::MISSION_RESULT, NoArg::Bind(this, &Q::OnMissionResult));
    BoolBus::SetListener(add, MessengerEventDef::MISSION_RESULT_VIEWCHANGE,
                         BoolArg::Bind(this, &Q::OnResultViewChange));
    NoArgBus::SetListener(add, MessengerEventDef::MISSION_CORE_CHANGE, NoArg::Bind(this, &Q::OnMissionCoreChange));
}

void UI_World_Shortcut_Quest::Init() {
    Listen(true);
    if (Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer()) {
        const auto& attr = player->RoleAttr();
        // A player without attributes counts as outside a dungeon and gets the main quest part;
        // with no main player at all the parts keep their present visibility.
        SetPartShow(attr && attr->RoleLocation() == Common::PlayerLocation::GameCopy);
    }
    // Picks up a mission that began before the listeners were added, for which no message will
    // come.
    if (m_MissionPart) m_MissionPart->SetCurMission();
}

void UI_World_Shortcut_Quest::Destory() {
    Listen(false);
    if (m_MissionPart) m_MissionPart->DestoryOnHideWnd();
}

void UI_World_Shortcut_Quest::OnDestroy() {
    // Covers destruction without a hide before it; the bus would otherwise keep callbacks bound to
    // a destroyed object.
    Destory();
    Network::NetBehaviour::OnDestroy();
}

// The main quest part and the mission part exclude each other, and the core display goes with the
// mission part.
void UI_World_Shortcut_Quest::SetPartShow(bool isMission) {
    SetShown(m_MainQuestPart.Get(), !isMission);
    SetShown(m_MissionPart, isMission);
    SetShown(m_MissionCoreObj.Get(), isMission);
}

void UI_World_Shortcut_Quest::OnMissionChange() {
    // A mission change switches to the mission part without looking at the player's location,
    // unlike Init.
    SetPartShow(true);
    if (m_MissionPart) m_MissionPart->SetCurMission();
}

void UI_World_Shortcut_Quest::OnMissionProcessChange() {
    if (m_MissionPart) m_MissionPart->OnProcessChange();
}

void UI_World_Shortcut_Quest::OnMissionResult() {
    if (m_MissionPart) m_MissionPart->OnMissionResult();
}

void UI_World_Shortcut_Quest::OnResultViewChange(bool show) {
    // The tracker's canvas changes its sorting order while the result view is up and gets the
    // normal one back when the message carries false.
    if (m_MissionPart && m_MissionPart->m_Canvas)
        m_MissionPart->m_Canvas->SetSortingOrder(show ? RESULT_SORTING_ORDER : NORMAL_SORTING_ORDER);
}

void UI_World_Shortcut_Quest::OnMissionCoreChange() {
    if (m_MissionPart) m_MissionPart->RefreshCore();
}

QEV_REGISTER_COMPONENT(UI_World_Shortcut_Quest)

}  // namespace Korvane::Qev::UIStructure
