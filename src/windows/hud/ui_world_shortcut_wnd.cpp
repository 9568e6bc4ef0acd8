/*
 * Runs the HUD as a frame around its parts: engine callbacks, stack-change messages and messenger
 * events enter here and pass to the part concerned. One-time registration happens in RegistOnce,
 * while the messenger listeners live from show to hide under a flag of their own. Parts are
 * fetched and tested at each use, so a layout lacking one loses only that part's work. The shared
 * instance is set as the last step of showing and cleared at hide or destruction.
 */
#include "windows/hud/ui_world_shortcut_wnd.h"

#include <fmt/format.h>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "net/game_msg_type.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "windows/character/ui_part_show.h"
#include "windows/hud/details/ui_world_shortcut_details.h"
#include "windows/hud/operate/ui_world_shortcut_player_operate.h"
#include "windows/hud/quest/ui_world_shortcut_quest.h"
#include "windows/hud/ui_world_shortcut_role.h"
#include "windows/hud/ui_world_shortcut_selector.h"
#include "windows/input/ui_input_listener.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Common::MessengerEventDef;
using Logic::ItemBag::ItemBagLogic;
using AmmoCallback = Common::Callback<ItemMsgInfo*>;

}  // namespace

// ---- life cycle ----

void UI_World_Shortcut_Wnd::Start() {
    UIWnd::Start();
    RegistOnce();
}

void UI_World_Shortcut_Wnd::RegistOnce() {
    // Nothing resets this flag, so hiding and showing the window again does not stack up click
    // handlers or message processors.
    if (m_bRegisted) return;
    m_bRegisted = true;
    if (Engine::GameObject* bag = m_objIconBag.Get())
        UIEventListener::Get(*bag).onClick += PointerCallback::Bind(this, &UI_World_Shortcut_Wnd::OnClickBag);
    if (Engine::GameObject* weapon = m_objWeapon.Get())
        UIEventListener::Get(*weapon).onClick += PointerCallback::Bind(this, &UI_World_Shortcut_Wnd::OnClickWeapon);
    // Stack changes come as a network message and are registered once here; AddListeners and
    // RemoveListeners cover only the messenger events.
    NetObserver().AddNetMsgProcessor(Network::GameMsgType::S2C_ITEM_CHANGE, this,
                                     &UI_World_Shortcut_Wnd::OnMsgItemChange);
    if (UI_World_Shortcut_Role* role = m_RoleArea.Get()) role->RegistMsg();
    if (UI_World_Shortcut_Quest* quest = m_QuestPart.Get()) quest->RegistMsg();
    if (UI_World_Shortcut_Details* details = m_DetailTips.Get()) details->RegistMsg();
}

void UI_World_Shortcut_Wnd::OnEnable() {
    UIWnd::OnEnable();
    // The details part switches its messages with enable and disable, unlike the role, selector
    // and quest parts, which are set up and released by show and hide.
    if (UI_World_Shortcut_Details* details = m_DetailTips.Get()) details->OnEnableMsg();
}

void UI_World_Shortcut_Wnd::OnDisable() {
    UIWnd::OnDisable();
    if (UI_World_Shortcut_Details* details = m_DetailTips.Get()) details->OnDisableMsg();
}

void UI_World_Shortcut_Wnd::OnDestroy() {
    // Covers destruction without a hide before it; after a hide the flag makes this call do
    // nothing. The listeners are bound to this object, so one left behind could be called after
    // the window is gone.
    RemoveListeners();
    // Cleared only when it names this window, so destroying an old HUD does not take away the
    // entry of a newer one.
    if (s_Instance.Get() == this) s_Instance = {};
    UIWnd::OnDestroy();
}

Engine::Task<> UI_World_Shortcut_Wnd::OnShowWnd(UIWndInfo /*wndInfo*/) {
    // A window switched on in the frame its scene loaded shows before its first start.
    RegistOnce();
    AddListeners();
    if (UI_World_Shortcut_Role* role = m_RoleArea.Get()) role->InitRoleArea();
    if (UI_World_Shortcut_Selector* selector = m_SelectorPart.Get()) selector->InitSelector();
    if (UI_World_Shortcut_Quest* quest = m_QuestPart.Get()) quest->Init();
    RefreshBagIcon();
    // The first suspension point: the steps above run in one stretch, and callers of Instance get
    // the window only a frame later, when its parts are already set up.
    co_await Engine::NextFrame{};
    s_Instance = this;
}

void UI_World_Shortcut_Wnd::OnHideWnd() {
    UIWnd::OnHideWnd();
    // Listeners go before the parts are released, so no ammo or attribute event is forwarded to a
    // role area that has already been torn down.
    RemoveListeners();
    if (UI_World_Shortcut_Selector* selector = m_SelectorPart.Get()) selector->ReleaseSelector();
    if (UI_World_Shortcut_Role* role = m_RoleArea.Get()) role->ReleaseRoleArea();
    if (UI_World_Shortcut_Quest* quest = m_QuestPart.Get()) quest->Destory();
    s_Instance = {};
}

// The charge ring is not driven from here; it is a component with its own Update and runs only
// while a charge is playing.
void UI_World_Shortcut_Wnd::Update() {
    if (UI_World_Shortcut_Role* role = m_RoleArea.Get()) role->OnUpdate();
    if (UI_World_Shortcut_Selector* selector = m_SelectorPart.Get()) selector->OnUpdate();
    if (UI_World_Shortcut_Details* details = m_DetailTips.Get()) details->OnUpdate();
}

void UI_World_Shortcut_Wnd::AddListeners() {
    // Without this guard, two shows with no hide between them would subscribe twice and each event
    // would run its handler two times.
    if (m_bListening) return;
    m_bListening = true;
    Common::Messenger<>::AddListener(MessengerEventDef::PLAYER_CHANGE_USINGITEM,
                                     Common::Callback<>::Bind(this, &UI_World_Shortcut_Wnd::OnChangeUsingItem));
    Common::Messenger<>::AddListener(MessengerEventDef::UI_ITEMBAG_REDPOINT_CHANGE,
                                     Common::Callback<>::Bind(this, &UI_World_Shortcut_Wnd::OnRedPointChange));
    Common::Messenger<ItemMsgInfo*>::AddListener(MessengerEventDef::PLAYER_CHANGE_AMMO,
                                                 AmmoCallback::Bind(this, &UI_World_Shortcut_Wnd::OnAmmoChange));
    Common::Messenger<>::AddListener(MessengerEventDef::PLAYER_ATTRIBUTE_CHANGE,
                                     Common::Callback<>::Bind(this, &UI_World_Shortcut_Wnd::OnAttributeChange));
}

void UI_World_Shortcut_Wnd::RemoveListeners() {
    if (!m_bListening) return;
    m_bListening = false;
    // The callbacks are built anew from the same object and method as in AddListeners. The two
    // lists must stay in step: an event added there but not removed here would still reach the
    // window after it is hidden.
    Common::Messenger<>::RemoveListener(MessengerEventDef::PLAYER_CHANGE_USINGITEM,
                                        Common::Callback<>::Bind(this, &UI_World_Shortcut_Wnd::OnChangeUsingItem));
    Common::Messenger<>::RemoveListener(MessengerEventDef::UI_ITEMBAG_REDPOINT_CHANGE,
                                        Common::Callback<>::Bind(this, &UI_World_Shortcut_Wnd::OnRedPointChange));
    Common::Messenger<ItemMsgInfo*>::RemoveListener(MessengerEventDef::PLAYER_CHANGE_AMMO,
                                                    AmmoCallback::Bind(this, &UI_World_Shortcut_Wnd::OnAmmoChange));
    Common::Messenger<>::RemoveListener(MessengerEventDef::PLAYER_ATTRIBUTE_CHANGE,
                                        Common::Callback<>::Bind(this, &UI_World_Shortcut_Wnd::OnAttributeChange));
}

// ---- what others call ----

void UI_World_Shortcut_Wnd::RefreshItem(std::int32_t gridId, ItemMsgPtr itemMsgInfo) {
    if (UI_World_Shortcut_Role* role = m_RoleArea.Get()) role->OnRefreshShortcut(std::move(itemMsgInfo), gridId);
}

void UI_World_Shortcut_Wnd::PlayOperateReadySlider(float nReadyTimeLen) {
    if (UI_World_Shortcut_OperateReadySlider* ring = m_OperateReadySlider.Get()) ring->Play(nReadyTimeLen);
}

void UI_World_Shortcut_Wnd::StopOperateReadySlider() {
    if (UI_World_Shortcut_OperateReadySlider* ring = m_OperateReadySlider.Get()) ring->Stop();
}

void UI_World_Shortcut_Wnd::EnableTelescopicView(bool isEnable) {
    SetPartShown(m_objTelescopicView, isEnable);
    UI_World_Shortcut_PlayerOperate* operate = m_PlayerOperatePart.Get();
    // Aim mode keeps the marks hidden after the telescope goes away: isEnable false with aiming
    // true still hides them. Without the operate part aiming counts as false, and the telescope
    // alone decides.
    const bool aiming = operate && operate->IsRightTargetMode();
    SetPartShown(m_SelectorPart, !isEnable && !aiming);
    if (operate) operate->SetEnableChangePersonView(!isEnable);
}

void UI_World_Shortcut_Wnd::InitShortCutItem(UI_Itembag_Item::ClickCallback itemClickEvent, Engine::Canvas* itemCanvas,
                                             UI_Itembag_Item::CellCallback longPressEvent,
                                             UI_Itembag_Item::CellCallback dobbleClickEvent) {
    if (UI_World_Shortcut_Role* role = m_RoleArea.Get())
        role->InitItemList(std::move(itemClickEvent), itemCanvas, std::move(longPressEvent),
                           std::move(dobbleClickEvent));
}

void UI_World_Shortcut_Wnd::RefreshBagIcon() {
    SetPartShown(m_objBagNew, ItemBagLogic::IsHasNewItem());
    // Both numbers are read from the bag logic at each call, so nothing is cached here: 12 used
    // grids with a capacity of 40 show as (12/40).
    if (Engine::Text* count = m_BagItemNum.Get())
        count->SetText(fmt::format("({}/{})", ItemBagLogic::GetItemBagCurGridCount(),
                                   ItemBagLogic::GetCurBagCap(Common::ItemBagType::Item)));
}

// ---- handlers ----

void UI_World_Shortcut_Wnd::OnClickBag(PointerEventData& /*data*/) {
    // Closing comes first and also cancels the message boxes; OpenItemBag then decides by what the
    // window manager still reports as showing.
    UIInputListener::HideShowWnd();
    UIInputListener::OpenItemBag();
}

void UI_World_Shortcut_Wnd::OnClickWeapon(PointerEventData& /*data*/) {
    UIInputListener::HideShowWnd();
    Logic::WeaponCultivate::WeaponCultivateLogic::OpenWeaponView();
}

void UI_World_Shortcut_Wnd::OnMsgItemChange(Network::GameMsgBase& msg) {
    // The icon takes its state from the bag logic and not from msg, so it relies on the bag model
    // having applied the change already. The message itself is needed only by the role area.
    RefreshBagIcon();
    if (UI_World_Shortcut_Role* role = m_RoleArea.Get()) role->OnMsgItemChange(msg);
}

void UI_World_Shortcut_Wnd::OnChangeUsingItem() {
    Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer();
    // The marks come back only when there is a main player with a role item, whereas aim mode is
    // ended in either case.
    if (player && player->RoleItem()) SetPartShown(m_SelectorPart, true);
    if (UI_World_Shortcut_PlayerOperate* operate = m_PlayerOperatePart.Get()) operate->SetIsRightTargetMode(false);
}

void UI_World_Shortcut_Wnd::OnRedPointChange() { RefreshBagIcon(); }

// The stack pointer is handed on untested and is not kept by the window.
void UI_World_Shortcut_Wnd::OnAmmoChange(ItemMsgInfo* item) {
    if (UI_World_Shortcut_Role* role = m_RoleArea.Get()) role->OnMsgItemAmmoChange(item);
}

void UI_World_Shortcut_Wnd::OnAttributeChange() {
    if (UI_World_Shortcut_Role* role = m_RoleArea.Get()) role->ChangeRoleAttr();
}

void UI_World_Shortcut_Wnd::DescribeFields(Engine::FieldList<UI_World_Shortcut_Wnd>& f) {
    DescribeWndFields(f);
    // The selector, the role area and the charge ring are marked as required; the other fields are
    // added without that mark. Even so, the methods above test the required parts before use.
    f.Add("m_SelectorPart", &UI_World_Shortcut_Wnd::m_SelectorPart, Engine::Need::Required)
        .Add("m_RoleArea", &UI_World_Shortcut_Wnd::m_RoleArea, Engine::Need::Required)
        .Add("m_OperateReadySlider", &UI_World_Shortcut_Wnd::m_OperateReadySlider, Engine::Need::Required)
        .Add("m_QuestPart", &UI_World_Shortcut_Wnd::m_QuestPart)
        .Add("m_DetailTips", &UI_World_Shortcut_Wnd::m_DetailTips)
        .Add("m_PlayerOperatePart", &UI_World_Shortcut_Wnd::m_PlayerOperatePart)
        .Add("m_objIconBag", &UI_World_Shortcut_Wnd::m_objIconBag)
        .Add("m_objBagNew", &UI_World_Shortcut_Wnd::m_objBagNew)
        .Add("m_BagItemNum", &UI_World_Shortcut_Wnd::m_BagItemNum)
        .Add("m_objWeapon", &UI_World_Shortcut_Wnd::m_objWeapon)
        .Add("m_objTelescopicView", &UI_World_Shortcut_Wnd::m_objTelescopicView);
}

QEV_REGISTER_COMPONENT(UI_World_Shortcut_Wnd)

}  // namespace Korvane::Qev::UIStructure
