/*
 * Runs the role attribute window: it feeds the role info bars, the attribute list and the weapon
 * picker, and keeps them current while the window is open. The role info reads the player's live
 * attributes, but the list is fed from m_CloneAttr, a deep copy on which the picked weapon can be
 * tried without changing the player. An attribute event or a potentiality message makes a new
 * clone, applies the picked weapon and refreshes the list; picking a weapon reuses the present
 * clone. OnShowWnd sets up the parts before the first preview, and OnHideWnd removes the event
 * listener before it takes them down.
 */
#include "windows/character/role/ui_role_attribute_wnd.h"

#include <string>

#include "core/app/global_res.h"
#include "core/common/game_func.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/scene/game_object.h"
#include "net/game_msg_type.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"
#include "systems/guide/guide_logic.h"
#include "ui/core/ui_mgr.h"
#include "windows/character/ui_part_show.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Attr = Common::PlayerAttribute;
using Logic::Guide::GuideLogic;
using Logic::Player::PlayerLogic;

constexpr auto ROLE_ATTR_UI = static_cast<std::int32_t>(Common::UIEnum::RoleAttrUI);

// DONT_REQUIRE_LISTENER lets the broadcast go out when nobody has subscribed. The flag is true on
// show and false on hide.
void BroadcastShown(bool shown) {
    Common::Messenger<bool>::Broadcast(Common::MessengerEventDef::UI_UIWND_SHOWWND, shown,
                                       Common::MessengerMode::DONT_REQUIRE_LISTENER);
}

// Adding and removing both build their callback here, from the same window and method, so the
// listener removed in OnHideWnd matches the one added in OnShowWnd.
Common::Callback<> AttrChangeListener(UI_RoleAttribute_Wnd* wnd) {
    return Common::Callback<>::Bind(wnd, &UI_RoleAttribute_Wnd::OnRoleAttChange);
}

/// A bar's fill and its "current/maximum" text.
void ShowBar(const Engine::Ref<Engine::Image>& bar, const Engine::Ref<Engine::Text>& text, std::int32_t cur,
             std::int32_t max) {
    // 30 of 120 fills the bar to 0.25 and shows "30/120". The casts matter, since integer division
    // would give 0 for any bar that is not full, and a maximum of 0 gives an empty bar instead of
    // a division by zero.
    if (bar) bar->SetFillAmount(max != 0 ? static_cast<float>(cur) / static_cast<float>(max) : 0.0f);
    if (text) text->SetText(std::to_string(cur) + "/" + std::to_string(max));
}

}  // namespace

// ---- role info

void UI_RoleAttribute_RoleInfo::DescribeFields(Engine::FieldList<UI_RoleAttribute_RoleInfo>& f) {
    using I = UI_RoleAttribute_RoleInfo;
    constexpr auto R = Engine::Need::Required;
    f.Add("m_LvTxt", &I::m_LvTxt, R)
        .Add("m_NameTxt", &I::m_NameTxt, R)
        .Add("m_HpText", &I::m_HpText, R)
        .Add("m_VitText", &I::m_VitText, R)
        .Add("m_ExpText", &I::m_ExpText, R)
        .Add("m_IdTxt", &I::m_IdTxt, R)
        .Add("m_RoleAvtar", &I::m_RoleAvtar, R)
        .Add("m_HpImage", &I::m_HpImage, R)
        .Add("m_VitImage", &I::m_VitImage, R)
        .Add("m_ExpImage", &I::m_ExpImage, R)
        .Add("m_AvtarChangeBtn", &I::m_AvtarChangeBtn);
}

void UI_RoleAttribute_RoleInfo::Awake() {
    if (m_AvtarChangeBtn)
        m_AvtarChangeBtn->m_onClick.Add(
            Engine::Callback<void()>::Bind(this, &UI_RoleAttribute_RoleInfo::OnAvtarChangeClick));
}

// Has to run before RefreshRoleInfo, which does nothing until m_RoleAttr is set. The attributes
// are taken before the avatar is looked at, so an unset avatar image does not stop the texts and
// bars from working.
void UI_RoleAttribute_RoleInfo::InitRoleInfo() {
    const Logic::Player::MainPlayer* player = PlayerLogic::GetMainPlayer();
    if (!player) return;
    m_RoleAttr = player->RoleAttr();
    if (!m_RoleAvtar) return;
    // Cleared first, so a failed lookup leaves no head from an earlier show.
    m_RoleAvtar->SetSprite(nullptr);
    const Common::GlobalRes* res = Common::GlobalRes::Instance();
    // A player without role items falls back to suit 0.
    const std::uint8_t suit = player->RoleItem() ? player->RoleItem()->DefaultSuitID() : 0;
    // The cast yields null when the resource is absent or is not a sprite, and the image then
    // stays cleared.
    if (auto* head = res ? dynamic_cast<Engine::Sprite*>(res->GetRoleAvtarIcon(suit)) : nullptr)
        m_RoleAvtar->SetSprite(head);
}

// Reads the live attributes and not the window's clone, so trying out a weapon does not move these
// bars.
void UI_RoleAttribute_RoleInfo::RefreshRoleInfo() {
    if (!m_RoleAttr) return;
    if (m_NameTxt) m_NameTxt->SetText(m_RoleAttr->RoleName());
    if (m_LvTxt) m_LvTxt->SetText(std::string(LEVEL_PREFIX) + std::to_string(m_RoleAttr->Level()));
    if (m_IdTxt) m_IdTxt->SetText(std::string(ID_PREFIX) + std::to_string(m_RoleAttr->RoleId()));
    RefreshHp();
    RefreshVit();
    RefreshExp();
}

void UI_RoleAttribute_RoleInfo::RefreshHp() {
    if (m_RoleAttr) ShowBar(m_HpImage, m_HpText, m_RoleAttr->GetAttr(Attr::CUR_HP), m_RoleAttr->GetAttr(Attr::MAX_HP));
}

void UI_RoleAttribute_RoleInfo::RefreshVit() {
    if (m_RoleAttr)
        ShowBar(m_VitImage, m_VitText, m_RoleAttr->GetAttr(Attr::CUR_VIT), m_RoleAttr->GetAttr(Attr::MAX_VIT));
}

// Also called by itself from the homeland message handler, so it makes its own test for m_RoleAttr
// instead of relying on RefreshRoleInfo.
void UI_RoleAttribute_RoleInfo::RefreshExp() {
    if (!m_RoleAttr) return;
    // The highest level has no next step: the bar is full and the text stays as it was.
    if (m_RoleAttr->MaxExp() == 0) {
        if (m_ExpImage) m_ExpImage->SetFillAmount(1);
        return;
    }
    ShowBar(m_ExpImage, m_ExpText, m_RoleAttr->CurExp(), m_RoleAttr->MaxExp());
}

// After this the refresh methods return at once, until InitRoleInfo takes the attributes again.
void UI_RoleAttribute_RoleInfo::DestoryRoleInfo() { m_RoleAttr.reset(); }

// ---- the window

void UI_RoleAttribute_Wnd::DescribeFields(Engine::FieldList<UI_RoleAttribute_Wnd>& f) {
    using W = UI_RoleAttribute_Wnd;
    constexpr auto R = Engine::Need::Required;
    DescribeWndFields(f);
    f.Add("m_RoleInfo", &W::m_RoleInfo, R)
        .Add("m_RoleAttr", &W::m_RoleAttr, R)
        .Add("m_RoleWeapen", &W::m_RoleWeapen, R)
        .Add("m_RoleCtrl", &W::m_RoleCtrl, R)
        .Add("m_HideBlock", &W::m_HideBlock)
        .Add("m_CloseBtn", &W::m_CloseBtn, R)
        .Add("m_TipsShowBtn", &W::m_TipsShowBtn)
        .Add("m_TipsObj", &W::m_TipsObj)
        .Add("m_CloseBlock", &W::m_CloseBlock);
}

// Click handlers and message processors are added here, apart from showing and hiding. The
// attribute change listener is the exception: OnShowWnd adds it and OnHideWnd removes it.
void UI_RoleAttribute_Wnd::Awake() {
    UIWnd::Awake();
    if (m_HideBlock)
        UIEventListener::Get(*m_HideBlock).onClick +=
            PointerCallback::Bind(this, &UI_RoleAttribute_Wnd::OnHideBlockClick);
    if (m_CloseBtn) m_CloseBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_RoleAttribute_Wnd::CloseView));
    Network::NetMsgObserver& o = NetObserver();
    o.AddNetMsgProcessor(Network::GameMsgType::S2C_HOMELAND_INFO_CHANGE, this,
                         &UI_RoleAttribute_Wnd::OnMsgHomelandInfoChange);
    o.AddNetMsgProcessor(Network::GameMsgType::S2C_PLAYER_POTENTIALITY_CHANGE, this,
                         &UI_RoleAttribute_Wnd::OnMsgPotentialityChange);
    if (m_CloseBlock)
        UIEventListener::Get(*m_CloseBlock).onClick +=
            PointerCallback::Bind(this, &UI_RoleAttribute_Wnd::OnCloseBlockClick);
    if (m_TipsShowBtn)
        m_TipsShowBtn->m_onClick.Add(Engine::Callback<void()>::Bind(this, &UI_RoleAttribute_Wnd::TipsShowBtnClick));
}

Engine::Task<> UI_RoleAttribute_Wnd::OnShowWnd(UIWndInfo /*wndInfo*/) {
    BroadcastShown(true);
    Common::Messenger<>::AddListener(Common::MessengerEventDef::PLAYER_ATTRIBUTE_CHANGE, AttrChangeListener(this));
    if (m_RoleCtrl) m_RoleCtrl->CreateRoleSync();
    if (m_RoleInfo) {
        // The order is fixed: the refresh reads the attributes that InitRoleInfo has just stored.
        m_RoleInfo->InitRoleInfo();
        m_RoleInfo->RefreshRoleInfo();
    }
    if (const Logic::Player::MainPlayer* player = PlayerLogic::GetMainPlayer()) {
        // A deep copy is needed because the preview swaps the weapon inside it. Done on the
        // player's own object, browsing weapons would alter the real attributes.
        m_CloneAttr = Common::GameFunc::DeepClone(player->RoleAttr().get());
        if (m_CloneAttr) {
            // The rows get their callbacks and the picker is set up before the preview, which asks
            // the picker for its selected item. Without a clone these steps are skipped, because
            // PreviewPickedWeapon uses it unchecked.
            if (m_RoleAttr) m_RoleAttr->InitAttr();
            if (m_RoleWeapen) m_RoleWeapen->InitRoleWeapen();
            PreviewPickedWeapon();
        }
    }
    GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::ShowUI, ROLE_ATTR_UI);
    // The task finishes one frame later, so a caller awaiting it continues after the window has
    // had a frame.
    co_await Engine::NextFrame{};
}

void UI_RoleAttribute_Wnd::RefreshAttr() {
    if (!m_RoleAttr) return;
    // Comes before SetAttrActive, which appends the shot count to the attack text written here. A
    // null clone is allowed: the panel then keeps its texts, and the weapon block is hidden below.
    m_RoleAttr->RefreshAttr(m_CloneAttr.get());
    const Data::Item::ItemInfo* row = nullptr;
    // An item id of 0 stands for no weapon; row then stays null and SetAttrActive hides the block.
    if (m_CloneAttr && m_CloneAttr->CurUsingWeapon().m_ItemId != 0)
        row = Data::StaticData::ItemMgr().GetItemById(m_CloneAttr->CurUsingWeapon().m_ItemId);
    m_RoleAttr->SetAttrActive(row);
}

// Starts over from the live attributes, since the old clone does not follow later changes. Without
// a player the old clone is kept. The refresh at the end also drops points chosen but not yet
// confirmed.
void UI_RoleAttribute_Wnd::ResetCloneAttr() {
    const Logic::Player::MainPlayer* player = PlayerLogic::GetMainPlayer();
    if (!player) return;
    m_CloneAttr = Common::GameFunc::DeepClone(player->RoleAttr().get());
    if (m_CloneAttr) PreviewPickedWeapon();
}

// No new clone is made, as ChangeWeaponAttr replaces the weapon in the present one. The list is
// still refreshed in full, so picking a weapon also clears pending points.
void UI_RoleAttribute_Wnd::OnSelectWeapon() {
    if (m_CloneAttr) PreviewPickedWeapon();
}

// Needs a non-null m_CloneAttr; each caller tests it first.
void UI_RoleAttribute_Wnd::PreviewPickedWeapon() {
    // The clone comes with whatever the hand holds, which may be a block or arrows. The list previews the weapon the
    // picker shows, and with none shown a player sees no weapon, so it is computed with none.
    const Network::Item::ItemMsgInfo* picked = m_RoleWeapen ? m_RoleWeapen->CurSelectItem().get() : nullptr;
    m_CloneAttr->ChangeWeaponAttr(picked ? *picked : Network::Item::ItemMsgInfo{});
    RefreshAttr();
}

// Serves both the attribute event and the potentiality message. The clone feeds the list and the
// role info reads the live object, so both have to be refreshed.
void UI_RoleAttribute_Wnd::OnRoleAttChange() {
    ResetCloneAttr();
    if (m_RoleInfo) m_RoleInfo->RefreshRoleInfo();
}

// Reacts only when the message carries this player's role id, and redraws just the experience bar.
// The clone is used for the id alone; the numbers come from the live attributes.
void UI_RoleAttribute_Wnd::OnMsgHomelandInfoChange(Network::Homeland::GameMsg_S2C_Homeland_Info_Change& msg) {
    if (m_CloneAttr && msg.m_RoleId == m_CloneAttr->RoleId() && m_RoleInfo) m_RoleInfo->RefreshExp();
}

// The message serves only as a signal: the new values are read from the player's attributes and
// not from its fields.
void UI_RoleAttribute_Wnd::OnMsgPotentialityChange(Network::Player::GameMsg_S2C_Player_Potentiality_Change& /*msg*/) {
    OnRoleAttChange();
}

void UI_RoleAttribute_Wnd::TipsShowBtnClick() { SetPartShown(m_TipsObj, !(m_TipsObj && m_TipsObj->ActiveSelf())); }

// Only ever closes the tips, while TipsShowBtnClick switches them both ways.
void UI_RoleAttribute_Wnd::OnCloseBlockClick(PointerEventData& /*data*/) {
    if (m_TipsObj && m_TipsObj->ActiveSelf()) m_TipsObj->SetActive(false);
}

void UI_RoleAttribute_Wnd::OnHideBlockClick(PointerEventData& /*data*/) { CloseView(); }

// Only asks UIMgr to hide the window; the cleanup is in OnHideWnd.
void UI_RoleAttribute_Wnd::CloseView() { UIMgr::Instance().HideUI(m_UIID); }

// The listener goes before the parts are taken down. Were it still there, an attribute change
// could run OnRoleAttChange, which would make a new clone and refill a list already cleared. The
// clone is dropped last, and the next OnShowWnd makes a fresh one.
void UI_RoleAttribute_Wnd::OnHideWnd() {
    UIWnd::OnHideWnd();
    BroadcastShown(false);
    Common::Messenger<>::RemoveListener(Common::MessengerEventDef::PLAYER_ATTRIBUTE_CHANGE, AttrChangeListener(this));
    if (m_RoleInfo) m_RoleInfo->DestoryRoleInfo();
    if (m_RoleAttr) m_RoleAttr->DestoryAttr();
    if (m_RoleWeapen) m_RoleWeapen->DestoryRoleWeapen();
    if (m_RoleCtrl) m_RoleCtrl->DestroyRole();
    m_CloneAttr.reset();
}

QEV_REGISTER_COMPONENT(UI_RoleAttribute_RoleInfo)
QEV_REGISTER_COMPONENT(UI_RoleAttribute_Wnd)

}  // namespace Korvane::Qev::UIStructure
