/*
 * Runs the award box from closed to emptied. Init picks the open buttons, OpenBox sends the
 * request, and the server's reply fills m_NeedGet, the list of items still to take, which the
 * widgets are drawn from. SendGetItem sends that list back, and each successful reply replaces it
 * with what is left, while AddGetedList collects what was given. An empty remainder queues the
 * prompts and fires the leave button's event. Animations and the bag check run as tasks on the
 * shared UI host, and the component at the end builds the animator states that PlayAni triggers.
 */
#include "windows/mission/mission_award.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "core/common/game_value.h"
#include "core/log/debug_ex.h"
#include "core/logic/time_logic.h"
#include "core/sdk/sdk_main.h"
#include "engine/animation/animation_clip.h"
#include "engine/platform/preferences.h"
#include "engine/widgets/graphic.h"
#include "net/network_mgr.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/data/adventure_data_mgr.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/copy/game_copy_logic.h"
#include "systems/guide/guide_logic.h"
#include "systems/mission/mission_logic.h"
#include "systems/prompts/function_guide_logic.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"
#include "ui/overlays/fade_tips_mgr.h"
#include "ui/overlays/msg_wait_mgr.h"
#include "windows/advert/ui_adv_popup_box.h"

namespace Korvane::Qev::UIStructure {

using Common::DebugEx;
using Logic::FunctionGuide::FunctionGuideLogic;
using Logic::Guide::GuideLogic;
using Logic::Mission::MissionLogic;
using Network::GameMsgType;

namespace {

constexpr Engine::Color kKeyEnoughColour{1, 1, 1, 1};
constexpr Engine::Color kKeyShortColour{1, 0.2f, 0.2f, 1};

/// The stored time of the last advert open: 0 when missing or not a number.
std::int64_t StoredAdOpenTime(const std::string& key) {
    // The whole text has to parse: "12x" stops before its end and gives 0. A result of 0 makes the
    // last open look long past, so the advert is offered.
    const std::string text = Engine::Preferences::Main().GetString(key);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return 0;
    return value;
}

// Without a host the task is dropped, and with it any callback handed to PlayAni.
void StartOnUIHost(Engine::Task<> task) {
    if (UITaskHost* host = UITaskHost::Instance()) host->StartTask(std::move(task));
}

}  // namespace

void MissionAward::DescribeFields(Engine::FieldList<MissionAward>& f) {
    using A = MissionAward;
    using Engine::Need;
    // "Items" is the one key without the m_ prefix, so the registered names cannot be derived from
    // the member names.
    f.Add("m_Leave", &A::m_Leave, Need::Required)
        .Add("m_BoxAni", &A::m_BoxAni, Need::Required)
        .Add("m_Box1", &A::m_Box1, Need::Required)
        .Add("m_OpenWithKey", &A::m_OpenWithKey, Need::Required)
        .Add("m_Open", &A::m_Open, Need::Required)
        .Add("m_OpenWithAD", &A::m_OpenWithAD, Need::Required)
        .Add("m_KeyNum", &A::m_KeyNum, Need::Required)
        .Add("m_Box2", &A::m_Box2, Need::Required)
        .Add("m_Get", &A::m_Get, Need::Required)
        .Add("m_GetWithAD", &A::m_GetWithAD, Need::Required)
        .Add("Items", &A::m_Items, Need::Required)
        .Add("m_BagNotEnough", &A::m_BagNotEnough, Need::Required)
        .Add("m_OpenBag", &A::m_OpenBag, Need::Required)
        .Add("m_Canvas", &A::m_Canvas);
}

void MissionAward::Awake() {
    using Click = Engine::Callback<void()>;
    // The key button and the free button share a handler, since both send the same request with
    // m_bAd false. Listeners are added here and not in Init, which may run again for a later box
    // and would then stack them.
    if (m_OpenWithKey) m_OpenWithKey->m_onClick.Add(Click::Bind(this, &MissionAward::ClickOpenWithKey));
    if (m_Open) m_Open->m_onClick.Add(Click::Bind(this, &MissionAward::ClickOpenWithKey));
    if (m_OpenWithAD) m_OpenWithAD->m_onClick.Add(Click::Bind(this, &MissionAward::ClickOpenWithAd));
    if (m_Get) m_Get->m_onClick.Add(Click::Bind(this, &MissionAward::ClickGet));
    if (m_GetWithAD) m_GetWithAD->m_onClick.Add(Click::Bind(this, &MissionAward::ClickGetWithAd));
    if (m_OpenBag) m_OpenBag->m_onClick.Add(Click::Bind(this, &MissionAward::OpenBag));
    NetObserver().AddNetMsgProcessor(GameMsgType::S2C_TREASUREBOX_OPEN_RESULT, this, &MissionAward::OnMsgOpenBoxResult);
    NetObserver().AddNetMsgProcessor(GameMsgType::S2C_PLAYER_GET_REWARD_BOX_ITEM_RESP, this,
                                     &MissionAward::OnGetBoxItem);
    for (const auto& item : m_Items)
        if (item) item->InitItem(m_Canvas.Get());
}

void MissionAward::SetShown(const Engine::Ref<Engine::Button>& button, bool shown) {
    if (button) button->GetGameObject().SetActive(shown);
}
void MissionAward::SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void MissionAward::Send(Network::MessagePtr msg) {
    if (s_Sender)
        s_Sender(std::move(msg));
    else
        Network::NetworkMgr::SendMsg(std::move(msg));
}

std::int64_t MissionAward::BoxId() {
    const auto* mission = MissionLogic::CurMission();
    const auto* info = mission ? mission->MissionInfo() : nullptr;
    return info ? info->MissionMapId : 0;
}

std::string MissionAward::AdOpenKey() {
    // For role 42 the key is "free_open_ad_treasurebox_42", so roles on the same device wait
    // separately.
    return std::string(kAdOpenKey) + std::to_string(Logic::Player::PlayerLogic::GetMainPlayerID());
}

void MissionAward::Init(Engine::Callback<void()> leave) {
    SetShown(m_BagNotEnough, false);
    m_bGetFromAD = false;
    if (m_Leave) {
        // Cleared first, or the action of an earlier Init would run as well. OnGetBoxItem invokes
        // this same event, so pressing leave and taking the last item have the same effect.
        m_Leave->m_onClick.Clear();
        m_Leave->m_onClick.Add(std::move(leave));
    }
    SetShown(m_Box1, true);
    SetShown(m_Box2, false);
    if (m_KeyNum) m_KeyNum->SetText({});
    m_ExpItem.reset();

    // Asked before the buttons are chosen, because a running guide keeps the advert button hidden.
    m_IsShowGuide = GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::ShowUI,
                                                   static_cast<std::int32_t>(Common::UIEnum::TreasureUI));

    for (const auto& item : m_Items)
        if (item) item->GetGameObject().SetActive(false);
    SetShown(m_OpenWithAD, false);
    SetShown(m_OpenWithKey, false);
    SetShown(m_Open, false);

    const std::int32_t needKeys = MissionLogic::NeedKeyNum();
    if (needKeys != 0) {
        const std::int64_t now = Logic::Timer::TimeLogic::ServerTimeSecond();
        // The comparison is strict: after an open stored at 1000 the button is still hidden at
        // 1600 and shows from 1601. It is evaluated only here, so the button does not appear by
        // itself while the panel stays open.
        SetShown(m_OpenWithAD, !m_IsShowGuide && now - StoredAdOpenTime(AdOpenKey()) > m_nCDTime);
        SetShown(m_OpenWithKey, true);
        const Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer();
        // A missing player or attribute set counts as holding no keys.
        const std::int32_t held = player && player->RoleAttr() ? player->RoleAttr()->KeyCount() : 0;
        m_KeyEnough = held >= needKeys;
        if (m_KeyNum) {
            // Shows the keys needed, not those held: needing 3 and holding 2 gives a red 3. The
            // result only colours the text and does not block the click.
            m_KeyNum->SetText(std::to_string(needKeys));
            m_KeyNum->SetColor(m_KeyEnough ? kKeyEnoughColour : kKeyShortColour);
        }
    } else {
        SetShown(m_Open, true);
    }
    StartOnUIHost(PlayAni(std::string(kTriggerStart), {}));
}

Engine::Task<> MissionAward::PlayAni(std::string name, Engine::Callback<void()> callback) {
    // The box is set up just before its panel is shown, when its animator has not woken yet and has no states:
    // the trigger waits until the panel is on screen, so the box's first drop-in plays too.
    const Engine::Ref<Engine::Animator> box = m_BoxAni;
    if (box && !box->IsActiveAndEnabled()) co_await Engine::NextFrame{};
    // The reference is resolved again here, since the animator may have been destroyed during the
    // wait.
    if (Engine::Animator* animator = box.Get()) animator->SetTrigger(name);
    // The wait is a fixed second, not the clip's length. The default clips of 0.5 and 0.6 seconds
    // end within it; an m_OpenLength above 1 would let the callback swap the boxes before the clip
    // is over.
    co_await Engine::Seconds{kAniSeconds};
    if (callback) callback();
}

// ---- Opening ----

void MissionAward::ClickOpenWithKey() {
    // Sent whatever the key count: the server refuses a short one with an error code.
    OpenBox(false);
}

// Both advert buttons pass through here with their own follow-up. Without an SDK the follow-up
// never runs, so neither the stored open time nor the doubled mark changes.
void MissionAward::AfterAdvert(void (MissionAward::*granted)()) {
    DebugEx::Log("点击广告播放");
    SDKMain* sdk = SDKMain::Instance();
    if (!sdk) return;
    // The panel may be gone by the time the advert grants its reward.
    Engine::Ref<MissionAward> self(this);
    sdk->ShowAd([self, granted] {
        if (MissionAward* panel = self.Get()) (panel->*granted)();
    });
}

void MissionAward::ClickOpenWithAd() { AfterAdvert(&MissionAward::OnOpenAdvertGranted); }

void MissionAward::OnOpenAdvertGranted() {
    const std::uint32_t now = Logic::Timer::TimeLogic::ServerTimeSecond();
    // The wait counts from the granted advert, before the server has answered the open. The time
    // is written as plain decimal digits, the form StoredAdOpenTime accepts.
    Engine::Preferences::Main().SetString(AdOpenKey(), std::to_string(now));
    Engine::Preferences::Main().Save();
    m_AdCdTime = now;
    DebugEx::Log("广告播放完成，打开宝箱");
    OpenBox(true);
}

void MissionAward::OpenBox(bool bAd) {
    // An advert watched to open the box does not double its items; bAd only travels in the
    // message, while this flag stands for a doubled take.
    m_bGetFromAD = false;
    auto msg = std::make_unique<Network::TreasureBox::GameMsg_C2S_TreasureBox_Open>();
    msg->m_nBoxID = BoxId();
    msg->m_bAd = bAd;
    Send(std::move(msg));
    MsgWaitMgr::StartWaiting(GameMsgType::S2C_TREASUREBOX_OPEN_RESULT);
}

void MissionAward::OnMsgOpenBoxResult(Network::TreasureBox::GameMsg_S2C_TreasureBox_OpenResult& msg) {
    // Code 7 shows the tip stored under "Error_Code_7". Nothing else changes, so the closed box
    // and its buttons stay as they are for another try.
    if (msg.m_nErrorCode != 0) {
        FadeTipsMgr::Show(Data::Tips::SystemTips::GetTipsContent("Error_Code_" + std::to_string(msg.m_nErrorCode)));
        return;
    }
    // Stored before RefreshItems, which draws from it. The opened panel itself appears only when
    // the animation's callback runs.
    m_NeedGet = msg.m_listItemInfos;
    RefreshItems();
    StartOnUIHost(
        PlayAni(std::string(kTriggerOpen), Engine::Callback<void()>::Bind(this, &MissionAward::OnOpenBoxAniEnd)));
}

void MissionAward::OnOpenBoxAniEnd() {
    m_IsShowAwardGuide = GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::ShowUI,
                                                        static_cast<std::int32_t>(Common::UIEnum::TreasureAwardUI));
    // A guide for the award panel wins over the dungeon's setting and hides the doubling button.
    // OnGetBoxItem also hides that button, so this is where it can return for a later box.
    if (m_IsShowAwardGuide) {
        SetShown(m_GetWithAD, false);
    } else if (const auto* row =
                   Data::StaticData::AdventureMgr().GetAdventureInfo(Logic::GameCopy::GameCopyLogic::FieldId())) {
        SetShown(m_GetWithAD, row->CanDouble);
    }
    SetShown(m_Box1, false);
    SetShown(m_Box2, true);
}

void MissionAward::RefreshItems() {
    // All widgets go dark first, so a list shorter than the previous one leaves no old item on
    // show.
    for (const auto& item : m_Items)
        if (item) item->GetGameObject().SetActive(false);
    // The experience pack always matches what is still to take, so a redraw never counts it twice.
    m_ExpItem.reset();
    if (!m_NeedGet) return;
    for (std::size_t i = 0; i < m_NeedGet->size(); ++i) {
        const ItemMsgPack& pack = (*m_NeedGet)[i];
        // Two experience packs of 100 and 50 give one m_ExpItem of 150, while the list keeps both
        // and each is drawn separately. This precedes the widget limit below, so experience beyond
        // the last widget is still counted.
        if (pack.m_nItemID == Common::GameValue::ITEM_EXP_ID) {
            if (!m_ExpItem)
                m_ExpItem = pack;
            else
                m_ExpItem->m_nNum += pack.m_nNum;
        }
        // A longer list than the panel has widgets shows what fits; the list itself stays whole.
        if (i >= m_Items.size() || !m_Items[i]) continue;
        UI_AdvPopupBox_Item& widget = *m_Items[i];
        // Shown first: a slot that wakes up hides its icon, so it must be awake before it is filled.
        widget.GetGameObject().SetActive(true);
        widget.RefreshItem(AdvPopupItemData(pack.m_nItemID, pack.m_nNum));
        // The doubled mark is optional in a widget and follows the way of taking, so items left
        // over after an advert take are drawn with it.
        if (Engine::Transform* mark = widget.GetGameObject().GetTransform().Find(kDoubleChild))
            mark->Owner().SetActive(m_bGetFromAD);
    }
}

// ---- Taking ----

void MissionAward::ClickGet() { SendGetItem(m_bGetFromAD); }

void MissionAward::ClickGetWithAd() { AfterAdvert(&MissionAward::OnGetAdvertGranted); }

void MissionAward::OnGetAdvertGranted() {
    // Stays true until the next Init or OpenBox, so a plain ClickGet for items left over from a
    // doubled take still sends the advert flag.
    m_bGetFromAD = true;
    SendGetItem(true);
    DebugEx::Log("广告播放完成，双倍领取");
}

void MissionAward::SendGetItem(bool bFromAd) {
    // Lets the reply to this request offer the bag once more, even if an earlier reply already
    // did.
    m_bBoxItemFirst = true;
    if (!m_NeedGet || m_NeedGet->empty()) return;
    // Runs when the request goes out, not when it is answered, and uses the summed experience from
    // RefreshItems with factor 2 for an advert take.
    if (m_ExpItem) FunctionGuideLogic::CheckAddLvGuide(*m_ExpItem, bFromAd ? 2 : 1);
    auto msg = std::make_unique<Network::AwardBox::GameMsg_C2S_Player_Get_Award_Box_Item>();
    msg->m_Ad = bFromAd;
    msg->m_nBoxID = BoxId();
    // The full remaining list is sent, including items for which the panel had no widget.
    msg->m_listItemInfos = m_NeedGet;
    Send(std::move(msg));
    MsgWaitMgr::StartWaiting(GameMsgType::S2C_PLAYER_GET_REWARD_BOX_ITEM_RESP);
}

void MissionAward::OnGetBoxItem(Network::AwardBox::GameMsg_S2C_Player_Get_Award_Box_Item_Resp& msg) {
    // Hidden before the error check, so a refused take also withdraws the doubling offer. The list
    // survives an error, and the plain take button can send it again.
    SetShown(m_GetWithAD, false);
    if (msg.m_ErrorCode != 0) return;
    // Must come before m_NeedGet is replaced, because it compares the old list with the reply. In
    // the other order the list would be compared with itself and nothing would count as taken.
    AddGetedList(msg.m_listItemInfos);
    m_NeedGet = msg.m_listItemInfos;
    RefreshItems();
    if (msg.m_listItemInfos && !msg.m_listItemInfos->empty()) {
        if (m_bBoxItemFirst) {
            SetShown(m_BagNotEnough, true);
            // Started after the offer is switched on; otherwise the check would find nothing to
            // wait for and end in its first pass.
            StartOnUIHost(CheckItemBag());
            m_bBoxItemFirst = false;
        }
        return;
    }
    // Reached only when nothing is left. The collected list is used before it is reset, and the
    // reset keeps these items out of the next box's list. Leaving comes last.
    FunctionGuideLogic::CheckAddGuide(m_GetedItemList, m_bGetFromAD ? 2 : 1);
    m_GetedItemList.reset();
    if (m_Leave) m_Leave->m_onClick.Invoke();
}

void MissionAward::AddGetedList(const std::optional<PackList>& list) {
    if (!m_NeedGet || m_NeedGet->empty()) return;
    if (!m_GetedItemList) m_GetedItemList.emplace();
    // An empty remainder means everything asked for was given, so the whole old list is added,
    // experience included.
    if (!list || list->empty()) {
        m_GetedItemList->insert(m_GetedItemList->end(), m_NeedGet->begin(), m_NeedGet->end());
        return;
    }
    // Asked for item 11 x5 and item 12 x3, a reply listing only 12 x3 adds 11 x5 to the taken
    // list. Later replies append to the same list, so it covers all takes from one box.
    for (const ItemMsgPack& pack : *m_NeedGet) {
        // Experience is left out while other items remain; it enters the list only through the
        // empty-remainder branch above.
        if (pack.m_nItemID == Common::GameValue::ITEM_EXP_ID) continue;
        // A pack listed again with another count counts as taken.
        const bool stillThere = std::ranges::any_of(*list, [&](const ItemMsgPack& left) {
            return left.m_nItemID == pack.m_nItemID && left.m_nNum == pack.m_nNum;
        });
        if (!stillThere) m_GetedItemList->push_back(pack);
    }
}

// ---- Bag ----

void MissionAward::OpenBag() { StartOnUIHost(_openbag()); }

Engine::Task<> MissionAward::_openbag() {
    // The offer is hidden only after this wait. Hiding it first could let CheckItemBag find
    // neither of its conditions true and bring the box back while the bag is still opening.
    co_await UIMgr::Instance().ShowUISync(
        UIFlag::ui_itembag, std::any(Logic::ItemBag::ItemBagExData(Common::StorageType::ItemBag, nullptr)));
    SetShown(m_BagNotEnough, false);
}

// Checks once a frame and keeps the box object hidden as long as the offer or the bag window is
// up, then shows it again. Either condition alone keeps it waiting, which covers the step from the
// offer to the bag.
Engine::Task<> MissionAward::CheckItemBag() {
    for (;;) {
        const bool busy =
            (m_BagNotEnough && m_BagNotEnough->ActiveSelf()) || UIMgr::Instance().IsUIShowing(UIFlag::ui_itembag);
        if (!busy) break;
        if (m_BoxAni) m_BoxAni->GetGameObject().SetActive(false);
        co_await Engine::NextFrame{};
    }
    if (m_BoxAni) m_BoxAni->GetGameObject().SetActive(true);
}

// ---- The box's animations ----

void UI_Mission_BoxAni::DescribeFields(Engine::FieldList<UI_Mission_BoxAni>& f) {
    f.Add("m_StartLength", &UI_Mission_BoxAni::m_StartLength).Add("m_OpenLength", &UI_Mission_BoxAni::m_OpenLength);
}

void UI_Mission_BoxAni::Awake() {
    // Without an animator no controller is built. The lengths are read only here, so changing them
    // after Awake has no effect on the clips.
    auto* animator = GetComponent<Engine::Animator>();
    if (!animator) {
        DebugEx::LogError("UI_Mission_BoxAni Awake, Animator can not be null.");
        return;
    }
    using Engine::AnimationCurve;
    using Engine::ClipProperty;
    // Idle holds the box still; "start" drops it in with a small overshoot; "open" shakes it, then pops it.
    auto idle = std::make_unique<Engine::AnimationClip>();
    idle->SetLength(1);
    idle->SetWrapMode(Engine::WrapMode::Loop);
    for (const ClipProperty axis : {ClipProperty::ScaleX, ClipProperty::ScaleY})
        idle->SetCurve("", axis, AnimationCurve({{0, 1}, {1, 1}}));

    auto start = std::make_unique<Engine::AnimationClip>();
    start->SetLength(m_StartLength);
    // No transition leads back to Idle, so the box rests on the clip's last key until another
    // trigger; that key must therefore be the normal scale of 1.
    start->SetWrapMode(Engine::WrapMode::ClampForever);
    // At the default 0.5 seconds the scale goes from 0.3 to 1.12 at 0.35 s and settles at 1 at 0.5
    // s.
    for (const ClipProperty axis : {ClipProperty::ScaleX, ClipProperty::ScaleY})
        start->SetCurve("", axis, AnimationCurve({{0, 0.3f}, {m_StartLength * 0.7f, 1.12f}, {m_StartLength, 1}}));

    auto open = std::make_unique<Engine::AnimationClip>();
    open->SetLength(m_OpenLength);
    open->SetWrapMode(Engine::WrapMode::ClampForever);
    // At the default 0.6 seconds a step is 0.1 s: the box tilts to -8, 8 and -6 degrees at 0.1,
    // 0.2 and 0.3 s and is upright at 0.4 s.
    const float step = m_OpenLength / 6;
    open->SetCurve(
        "", ClipProperty::EulerZ,
        AnimationCurve({{0, 0}, {step, -8}, {2 * step, 8}, {3 * step, -6}, {4 * step, 0}, {m_OpenLength, 0}}));
    // The scale stays at 1 until step 4, where the shake ends, so the two movements do not
    // overlap; it then peaks at 1.18 and returns to 1.
    for (const ClipProperty axis : {ClipProperty::ScaleX, ClipProperty::ScaleY})
        open->SetCurve("", axis, AnimationCurve({{0, 1}, {4 * step, 1}, {5 * step, 1.18f}, {m_OpenLength, 1}}));

    auto controller = std::make_unique<Engine::AnimatorController>();
    // These names are the constants that MissionAward passes to PlayAni, so a trigger must be
    // renamed there and not here.
    controller->AddParameter(std::string(MissionAward::kTriggerStart), Engine::AnimatorParameterType::Trigger);
    controller->AddParameter(std::string(MissionAward::kTriggerOpen), Engine::AnimatorParameterType::Trigger);
    controller->AddState("Idle", std::move(idle));
    controller->AddState("Start", std::move(start));
    controller->AddState("Open", std::move(open));
    controller->SetDefaultState("Idle");
    // The box stays in Start until it is opened, so a second Init may fire "start" from that very
    // state; m_bToSelf lets the drop-in play again.
    controller->AddAnyStateTransition("Start").When(std::string(MissionAward::kTriggerStart)).m_bToSelf = true;
    controller->AddAnyStateTransition("Open").When(std::string(MissionAward::kTriggerOpen)).m_bToSelf = true;
    // Ownership moves to the animator, so parameters, states and transitions have to be added
    // before this line.
    animator->SetController(std::move(controller));
}

QEV_REGISTER_COMPONENT(MissionAward)
QEV_REGISTER_COMPONENT(UI_Mission_BoxAni)

}  // namespace Korvane::Qev::UIStructure
