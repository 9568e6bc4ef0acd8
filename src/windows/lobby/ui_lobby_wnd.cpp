/*
 * Puts the hub together and keeps it current: role texts, preview, weapon list, bag count and the
 * taps that open other windows. m_weaponItem is the shared record of the pick; taps, list
 * refreshes and the event that hides or shows the role node use it to hand the weapon to the
 * preview. Awake wires buttons and server messages, OnEnable and OnDisable add and remove the
 * Messenger listeners, and Update drives pulses, keys and the attack tip. On showing, the preview
 * must be built before the list is filled.
 */
#include "windows/lobby/ui_lobby_wnd.h"

#include <fmt/format.h>

#include "core/app/global_res.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/platform/time.h"
#include "net/game_msg_type.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "player/preview/ui_player.h"
#include "resources/data/static_data.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/guide/guide_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Logic::Guide::GuideLogic;
using Logic::ItemBag::ItemBagLogic;
using Logic::Player::PlayerLogic;

// ShowUISync is a task and the tap handlers are plain functions that cannot wait for it, so the
// task host runs it. Without a host the request is dropped.
void Open(UIFlag id, std::any exData = {}) {
    if (UITaskHost* host = UITaskHost::Instance()) host->StartTask(UIMgr::Instance().ShowUISync(id, std::move(exData)));
}

const Logic::Player::PlayerAttr* MainAttr() {
    const Logic::Player::MainPlayer* player = PlayerLogic::GetMainPlayer();
    return player ? player->RoleAttr().get() : nullptr;
}

constexpr auto LOBBY_UI = static_cast<std::int32_t>(Common::UIEnum::LobbyUI);

}  // namespace

void UI_Lobby_Wnd::DescribeFields(Engine::FieldList<UI_Lobby_Wnd>& f) {
    DescribeWndFields(f);
    using W = UI_Lobby_Wnd;
    f.Add("m_RoleIcon", &W::m_RoleIcon, Engine::Need::Required)
        .Add("m_textRoleName", &W::m_textRoleName, Engine::Need::Required)
        .Add("m_textRoleLevel", &W::m_textRoleLevel, Engine::Need::Required)
        .Add("m_textAttackNum", &W::m_textAttackNum, Engine::Need::Required)
        .Add("m_BagItemNum", &W::m_BagItemNum, Engine::Need::Required)
        .Add("m_objRoleAttr", &W::m_objRoleAttr, Engine::Need::Required)
        .Add("m_ArrayBtnItem", &W::m_ArrayBtnItem, Engine::Need::Required)
        .Add("m_RoleCtrl", &W::m_RoleCtrl, Engine::Need::Required)
        .Add("m_objRoleNode", &W::m_objRoleNode, Engine::Need::Required)
        .Add("m_WeaponCtrl", &W::m_WeaponCtrl, Engine::Need::Required)
        .Add("m_objBagNew", &W::m_objBagNew, Engine::Need::Required)
        .Add("m_KeyCtrl", &W::m_KeyCtrl, Engine::Need::Required)
        .Add("m_objAttackArea", &W::m_objAttackArea, Engine::Need::Required)
        .Add("m_objAttackTips", &W::m_objAttackTips, Engine::Need::Required)
        .Add("m_nFadeTipsTime", &W::m_nFadeTipsTime);
}

void UI_Lobby_Wnd::Awake() {
    UIWnd::Awake();
    for (const auto& btn : m_ArrayBtnItem)
        if (btn) btn->SetClickEvent(UI_Lobby_BtnItem::ClickCallback::Bind(this, &UI_Lobby_Wnd::OnBtnItemClickEvent));
    if (m_WeaponCtrl)
        m_WeaponCtrl->SetSelectCb(
            UI_Lobby_WeaponCtrl::SelectCallback::Bind(this, &UI_Lobby_Wnd::OnWeaponItemClickEvent));
    Network::NetMsgObserver& o = NetObserver();
    o.AddNetMsgProcessor(Network::GameMsgType::S2C_HOMELAND_INFO_CHANGE, this, &UI_Lobby_Wnd::OnMsgHomelandInfoChange);
    o.AddNetMsgProcessor(Network::GameMsgType::S2C_ITEM_CHANGE, this, &UI_Lobby_Wnd::OnMsgItemChange);
    o.AddNetMsgProcessor(Network::GameMsgType::S2C_WEAPON_RISINGSTAR_RES, this, &UI_Lobby_Wnd::OnWeaponRisingStarRes);
    if (m_objAttackArea)
        UIEventListener::Get(*m_objAttackArea).onClick +=
            PointerCallback::Bind(this, &UI_Lobby_Wnd::OnAttackClickEvent);
    if (m_objRoleAttr)
        UIEventListener::Get(*m_objRoleAttr).onClick +=
            PointerCallback::Bind(this, &UI_Lobby_Wnd::OnRoleAttrClickEvent);
    if (m_objAttackTips) m_objAttackTips->SetActive(false);
}

void UI_Lobby_Wnd::OnEnable() {
    UIWnd::OnEnable();
    Common::Messenger<bool>::AddListener(Common::MessengerEventDef::UI_UIWND_SHOWWND,
                                         Common::Callback<bool>::Bind(this, &UI_Lobby_Wnd::OnRefreshRoleUI));
    Common::Messenger<>::AddListener(Common::MessengerEventDef::UI_ITEMBAG_REDPOINT_CHANGE,
                                     Common::Callback<>::Bind(this, &UI_Lobby_Wnd::RefereshBagIcon));
}

// Removal binds the callbacks anew, so the object and method named here must stay the same as in
// OnEnable, or the listener would remain registered.
void UI_Lobby_Wnd::OnDisable() {
    Common::Messenger<bool>::RemoveListener(Common::MessengerEventDef::UI_UIWND_SHOWWND,
                                            Common::Callback<bool>::Bind(this, &UI_Lobby_Wnd::OnRefreshRoleUI));
    Common::Messenger<>::RemoveListener(Common::MessengerEventDef::UI_ITEMBAG_REDPOINT_CHANGE,
                                        Common::Callback<>::Bind(this, &UI_Lobby_Wnd::RefereshBagIcon));
    UIWnd::OnDisable();
}

// The role node is switched on first because OnRefreshRoleUI may have left it off, and a pick
// reaches the preview only while the node is active. The preview is awaited before
// RefreshWeaponList, since that picks the first weapon and RefreshUsingItem does nothing without a
// figure.
Engine::Task<> UI_Lobby_Wnd::OnShowWnd(UIWndInfo /*wndInfo*/) {
    if (m_objRoleNode) m_objRoleNode->SetActive(true);
    if (m_RoleCtrl) co_await m_RoleCtrl->CreateRoleSync();

    if (const Logic::Player::MainPlayer* player = PlayerLogic::GetMainPlayer(); player && player->RoleAttr()) {
        const Logic::Player::PlayerAttr& attr = *player->RoleAttr();
        if (m_textRoleName) m_textRoleName->SetText(attr.RoleName());
        if (m_textRoleLevel) m_textRoleLevel->SetText(std::to_string(attr.Level()));
        if (m_textAttackNum) m_textAttackNum->SetText(std::to_string(attr.GetCurFightPower()));
        const Common::GlobalRes* res = Common::GlobalRes::Instance();
        const std::uint8_t suit = player->RoleItem() ? player->RoleItem()->DefaultSuitID() : 0;
        // Without item data the head of suit 0 is asked for. If no sprite comes back, the icon
        // keeps its present picture.
        if (auto* head = res ? dynamic_cast<Engine::Sprite*>(res->GetRoleAvtarIcon(suit)) : nullptr; head && m_RoleIcon)
            m_RoleIcon->SetSprite(head);
    }
    RefreshWeaponList();
    RefereshBagIcon();
    GuideLogic::CheckAndEndGuide(Common::GuideEndEvent::ShowUI, LOBBY_UI);
    GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::ShowUI, LOBBY_UI);
    CheckLevelGuide();
    if (m_KeyCtrl) m_KeyCtrl->InitKey();
    co_await Engine::NextFrame{};
}

// Drops the figure so that the next OnShowWnd builds a new one from the main player's data at that
// time.
void UI_Lobby_Wnd::OnHideWnd() {
    UIWnd::OnHideWnd();
    if (m_RoleCtrl) m_RoleCtrl->DestroyRole();
}

void UI_Lobby_Wnd::Update() {
    const float dt = Engine::Time::DeltaTime();
    for (const auto& btn : m_ArrayBtnItem)
        if (btn) btn->OnUpdate(dt);
    if (m_KeyCtrl) m_KeyCtrl->OnUpdate();
    // Counts the attack tip down. With the default of 2 seconds and frames of 0.5, the fourth
    // frame hides it. The reset to 0 keeps TipTimeLeft from going negative.
    if (m_tempTime > 0) {
        m_tempTime -= dt;
        if (m_tempTime <= 0) {
            m_tempTime = 0;
            if (m_objAttackTips) m_objAttackTips->SetActive(false);
        }
    }
}

// Any refresh moves the pick back to the first entry. The click handler leaves the new entry's
// mark alone, as a tapped entry sets its own, so the mark is set here by hand. With no weapons the
// pick is cleared, so no hidden entry stays selected.
void UI_Lobby_Wnd::RefreshWeaponList() {
    if (!m_WeaponCtrl) return;
    const std::vector<Logic::ItemBag::ItemPtr> weapons = ItemBagLogic::GetAllWeapenInBag();
    if (UI_Lobby_WeaponItem* first = m_WeaponCtrl->RefreshList(&weapons)) {
        OnWeaponItemClickEvent(*first);
        first->SetSelected(true);
    } else {
        m_weaponItem = nullptr;
    }
}

void UI_Lobby_Wnd::OnBtnItemClickEvent(UI_Lobby_BtnItem& item) {
    switch (item.BtnType()) {
        case LobbyBtnType::RoleInfo:
            Open(UIFlag::ui_scenes_roleinfo);
            break;
        case LobbyBtnType::ItemBag:
            Open(UIFlag::ui_itembag);
            break;
        case LobbyBtnType::CopyEntrance:
            Open(UIFlag::ui_copyentrance, false);
            break;
        case LobbyBtnType::WeaponUI:
            Logic::WeaponCultivate::WeaponCultivateLogic::OpenWeaponView();
            break;
        default:
            break;
    }
}

// The pick is recorded even when the preview cannot take it: while the role node is hidden the
// weapon is not passed on, and OnRefreshRoleUI does so later. The comparison keeps a second tap on
// the same entry from clearing its mark.
void UI_Lobby_Wnd::OnWeaponItemClickEvent(UI_Lobby_WeaponItem& item) {
    if (m_weaponItem && m_weaponItem != &item) m_weaponItem->SetSelected(false);
    m_weaponItem = &item;
    const Network::Item::ItemMsgInfo* info = item.ItemInfo();
    if (!info || !Data::StaticData::ItemMgr().GetItemById(info->m_ItemId)) return;
    if (m_objRoleNode && m_objRoleNode->ActiveInHierarchy() && m_RoleCtrl) m_RoleCtrl->RefreshUsingItem(info->m_ItemId);
}

// A tap while the tip is showing is ignored and does not extend its time.
void UI_Lobby_Wnd::OnAttackClickEvent(PointerEventData& /*data*/) {
    if (m_tempTime > 0) return;
    m_tempTime = m_nFadeTipsTime;
    if (m_objAttackTips) m_objAttackTips->SetActive(true);
}

void UI_Lobby_Wnd::OnRoleAttrClickEvent(PointerEventData& /*data*/) { Open(UIFlag::ui_scenes_roleinfo); }

// The flag works in reverse: true hides the role node and false brings it back. On return the
// recorded weapon is applied again, because picks made while the node was hidden never reached the
// figure.
void UI_Lobby_Wnd::OnRefreshRoleUI(bool shown) {
    if (m_objRoleNode) m_objRoleNode->SetActive(!shown);
    if (shown || !m_weaponItem) return;
    const Network::Item::ItemMsgInfo* info = m_weaponItem->ItemInfo();
    if (info && Data::StaticData::ItemMgr().GetItemById(info->m_ItemId) && m_RoleCtrl)
        m_RoleCtrl->RefreshUsingItem(info->m_ItemId);
}

void UI_Lobby_Wnd::RefereshBagIcon() {
    if (m_objBagNew) m_objBagNew->SetActive(ItemBagLogic::IsHasNewItem());
    // With 12 grids used out of 50 the text reads "(12/50)". The pattern is passed as a string
    // built at run time, which fmt accepts only through fmt::runtime.
    if (m_BagItemNum)
        m_BagItemNum->SetText(fmt::format(fmt::runtime(std::string(BAG_NUM_FORMAT)),
                                          ItemBagLogic::GetItemBagCurGridCount(),
                                          ItemBagLogic::GetCurBagCap(Common::ItemBagType::Item)));
}

void UI_Lobby_Wnd::CheckLevelGuide() {
    if (const Logic::Player::PlayerAttr* attr = MainAttr())
        GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::AddLevel, attr->Level());
}

void UI_Lobby_Wnd::OnMsgHomelandInfoChange(Network::Homeland::GameMsg_S2C_Homeland_Info_Change& /*msg*/) {
    CheckLevelGuide();
}

void UI_Lobby_Wnd::OnMsgItemChange(Network::Item::GameMsg_S2C_Item_Change& /*msg*/) { RefreshWeaponList(); }

// A refused or failed upgrade changes nothing. On success only the stars of the matching entry are
// read again, so unlike an item change this keeps the player's pick.
void UI_Lobby_Wnd::OnWeaponRisingStarRes(Network::WeaponCultivate::GameMsg_S2C_WeaponRisingStar_Res& msg) {
    if (msg.m_nErrorCode != 0 || msg.m_IsFail || !m_WeaponCtrl) return;
    m_WeaponCtrl->RefreshItem(msg.m_nUID);
}

QEV_REGISTER_COMPONENT(UI_Lobby_Wnd)

}  // namespace Korvane::Qev::UIStructure
