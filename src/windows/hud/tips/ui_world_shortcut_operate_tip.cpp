/*
 * Shows a picture hint for the held item and switches two mini-game marks. Between InitTips and
 * ReleaseTips the hint listens for changes of the held item; each change hides the old hint, looks
 * up the held stack and its item row, lets ChooseHint pick a tip, and shows the atlas sprite whose
 * name ends in that tip's number. Weapon hints add a second widget, either the ammunition stack
 * found or the name of the missing kind. The base item class owns the current sprite, while the
 * image only holds a pointer to it.
 */
#include "windows/hud/tips/ui_world_shortcut_operate_tip.h"

#include <string>

#include "core/common/enum_names.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "systems/bag/item_bag_logic.h"
#include "ui/core/ui_mgr.h"
#include "world/common/block_data_mgr.h"

namespace Korvane::Qev::UIStructure {

using Common::MessengerEventDef;

namespace {

using ChangeCallback = Common::Callback<>;

constexpr std::uint16_t kSubTypeKettle = 6;
constexpr std::uint16_t kSubTypeLight = 7;
// A block with a single sub-block gives no hint; two or more are needed.
constexpr std::size_t kMinSubBlocks = 2;

// Accepts null, so callers can pass an unset layout reference straight in. It switches the
// component's whole object, not just the component.
void SetShown(Engine::Component* c, bool shown) {
    if (c) c->GetGameObject().SetActive(shown);
}

/// The hint of a held stack, and for weapons the ammunition stack found for it (none: it lacks ammunition).
struct HintChoice {
    ItemUseTip m_tip = ItemUseTip::None;
    Logic::ItemBag::ItemPtr m_ammo;
    Common::AmorType m_ammoType = Common::AmorType::None;
};

// Decides the hint without touching any widget. None means that nothing is shown, which is also
// the result for item types not listed here.
HintChoice ChooseHint(const Logic::Player::MainPlayer& main, const Grid::ItemMsgInfo& stack,
                      const Data::Item::ItemInfo& row) {
    HintChoice choice;
    switch (row.TypeId) {
        case Common::ItemType::Block:
        case Common::ItemType::Gift: {
            const Common::BlockDataMgr* blocks = Common::Blocks();
            // For blocks and gifts alike, Param1 of the item row is used as the block id, cut to
            // 16 bits.
            const auto blockId = static_cast<std::uint16_t>(row.Param1);
            if (blocks && blocks->GetSubBlocks(blockId).size() >= kMinSubBlocks)
                choice.m_tip = ItemUseTip::BlockOperate;
            break;
        }
        case Common::ItemType::Prop:
            if (main.RoleAttr() && main.RoleAttr()->CanUseBuildingBlue()) choice.m_tip = ItemUseTip::AddBlock;
            break;
        case Common::ItemType::Weapon: {
            const auto* equipment = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(stack.m_ItemId);
            // Weapons without an equipment row, or whose row names no ammunition, get no hint.
            if (!equipment || equipment->AmmoType == Common::AmorType::None) break;
            choice.m_ammoType = equipment->AmmoType;
            // The stack found is kept in the result, so the caller can draw it without searching
            // the bag again. Without a stack the tip becomes LessAmmo, and m_ammoType tells the
            // caller which kind to name.
            choice.m_ammo = Logic::ItemBag::ItemBagLogic::GetBagFirstItem(equipment->AmmoType);
            choice.m_tip = choice.m_ammo ? ItemUseTip::AmmoInfo : ItemUseTip::LessAmmo;
            break;
        }
        case Common::ItemType::Expend:
            // Of the consumables, only subtype 0 gets the eating hint.
            if (row.SubTypeID == 0) choice.m_tip = ItemUseTip::EatFood;
            break;
        case Common::ItemType::Tool:
            if (stack.m_ArmsNum != 0) break;  // a filled kettle or a loaded light needs no hint
            if (row.SubTypeID == kSubTypeKettle) choice.m_tip = ItemUseTip::PickUpWater;
            if (row.SubTypeID == kSubTypeLight) choice.m_tip = ItemUseTip::ChangeEnergy;
            break;
        default:
            break;
    }
    return choice;
}

}  // namespace

// ---- UI_World_Shortcut_OperateTip_Item

void UI_World_Shortcut_OperateTip_Item::Awake() {
    Network::NetBehaviour::Awake();
    SetShown(m_TipsImage.Get(), false);
}

void UI_World_Shortcut_OperateTip_Item::Show(std::string_view content, bool /*isFadeDisAppeared*/) {
    Engine::Image* image = m_TipsImage.Get();
    UIEx::UIAtlas* atlas = m_TipsAtlas.Get();
    if (!image || !atlas || content.empty()) return;
    // m_sprite takes ownership and frees the sprite before it, so the image must be given the new
    // pointer straight away. The native size is set after that because it depends on the sprite.
    m_sprite = atlas->GetSprite(content);
    image->SetSprite(m_sprite.get());
    image->SetNativeSize();
    SetShown(image, true);
}

void UI_World_Shortcut_OperateTip_Item::Hide() {
    Engine::Image* image = m_TipsImage.Get();
    if (!image) return;
    SetShown(image, false);
    // The image lets go of the sprite before m_sprite destroys it, so it is not left pointing at
    // freed memory.
    image->SetSprite(nullptr);
    m_sprite.reset();
}

bool UI_World_Shortcut_OperateTip_Item::IsActive() const {
    const Engine::Image* image = m_TipsImage.Get();
    return image && image->GetGameObject().ActiveSelf();
}

// ---- UI_World_Shortcut_OperateTip_ItenUseItem

void UI_World_Shortcut_OperateTip_ItenUseItem::DescribeFields(
    Engine::FieldList<UI_World_Shortcut_OperateTip_ItenUseItem>& f) {
    DescribeItemFields(f);
    f.Add("m_AmmoItem", &UI_World_Shortcut_OperateTip_ItenUseItem::m_AmmoItem)
        .Add("m_textAmmoType", &UI_World_Shortcut_OperateTip_ItenUseItem::m_textAmmoType);
}

void UI_World_Shortcut_OperateTip_ItenUseItem::Awake() {
    UI_World_Shortcut_OperateTip_Item::Awake();
    SetShown(m_AmmoItem.Get(), false);
    SetShown(m_textAmmoType.Get(), false);
}

void UI_World_Shortcut_OperateTip_ItenUseItem::OnDestroy() {
    // The registered callback is bound to this object, so it has to be removed before the object
    // goes away.
    if (m_bListening) ReleaseTips();
    Network::NetBehaviour::OnDestroy();
}

// Clears the picture together with the weapon extras, so that no part of an earlier hint is left
// beside the next one.
void UI_World_Shortcut_OperateTip_ItenUseItem::Hide() {
    UI_World_Shortcut_OperateTip_Item::Hide();
    m_curTip = ItemUseTip::None;
    if (Grid::UI_Specify_Item* ammo = m_AmmoItem.Get()) {
        SetShown(ammo, false);
        ammo->DestroyItem();
    }
    SetShown(m_textAmmoType.Get(), false);
}

void UI_World_Shortcut_OperateTip_ItenUseItem::InitTips() {
    // The flag keeps a second call from registering the listener twice. Nothing is drawn here: the
    // hint first appears on the next change of the held item.
    if (m_bListening) return;
    m_bListening = true;
    Common::Messenger<>::AddListener(
        MessengerEventDef::PLAYER_CHANGE_USINGITEM,
        ChangeCallback::Bind(this, &UI_World_Shortcut_OperateTip_ItenUseItem::OnChangeUsingItemTipsMsg));
}

void UI_World_Shortcut_OperateTip_ItenUseItem::ReleaseTips() {
    if (m_bListening) {
        m_bListening = false;
        // The callback is bound afresh from the same object and method as in InitTips; the two
        // must stay the same for the removal to find its listener.
        Common::Messenger<>::RemoveListener(
            MessengerEventDef::PLAYER_CHANGE_USINGITEM,
            ChangeCallback::Bind(this, &UI_World_Shortcut_OperateTip_ItenUseItem::OnChangeUsingItemTipsMsg));
    }
    // Runs even when nothing was registered, so a release clears the hint in either case.
    Hide();
}

void UI_World_Shortcut_OperateTip_ItenUseItem::OnChangeUsingItemTipsMsg() {
    // Hiding first means that each early return below leaves no hint on screen.
    Hide();
    const Logic::Player::MainPlayer* main = Logic::Player::PlayerLogic::GetMainPlayer();
    if (!main || !main->RoleItem()) {
        Common::DebugEx::Log("UI_World_Shortcut_Wnd ChangeUsingItemTips mainPlayer or RoleItem is null",
                             CODE_NO_PLAYER);
        return;
    }
    const Grid::ItemMsgInfo* stack = main->RoleItem()->UsingItem();
    // An empty hand and an item id without a row both end up as a null row, and so as no hint.
    const Data::Item::ItemInfo* row = stack ? Data::StaticData::ItemMgr().GetItemById(stack->m_ItemId) : nullptr;
    if (!row) return;

    const HintChoice choice = ChooseHint(*main, *stack, *row);
    if (choice.m_tip == ItemUseTip::None) return;
    if (choice.m_tip == ItemUseTip::AmmoInfo) {
        if (Grid::UI_Specify_Item* ammo = m_AmmoItem.Get()) {
            // The item is filled before its widget is switched on.
            ammo->RefreshItem(choice.m_ammo.get());
            SetShown(ammo, true);
        }
    } else if (choice.m_tip == ItemUseTip::LessAmmo) {
        if (Engine::Text* text = m_textAmmoType.Get()) {
            // The text key is the fixed prefix followed by the name of the ammunition type, so
            // each type needs a tip entry under that key.
            text->SetText(
                Data::Tips::SystemTips::GetTipsContent("Item_AmmoType_" + Common::ToString(choice.m_ammoType)));
            SetShown(text, true);
        }
    }
    m_curTip = choice.m_tip;
    // The number of the enum value completes the sprite name: EatFood is 6, which gives
    // t_ui_tishi_wupin6. Renumbering ItemUseTip therefore changes which pictures are asked for.
    Show(std::string(m_StrItemUseTips) + std::to_string(static_cast<std::int32_t>(choice.m_tip)), false);
}

// ---- UI_World_Shortcut_OperateTip

void UI_World_Shortcut_OperateTip::DescribeFields(Engine::FieldList<UI_World_Shortcut_OperateTip>& f) {
    f.Add("m_ItemUseTip", &UI_World_Shortcut_OperateTip::m_ItemUseTip)
        .Add("m_InMiniGameTeam", &UI_World_Shortcut_OperateTip::m_InMiniGameTeam)
        .Add("m_objMiniGameDeath", &UI_World_Shortcut_OperateTip::m_objMiniGameDeath);
}

void UI_World_Shortcut_OperateTip::Awake() {
    if (Engine::GameObject* mark = m_InMiniGameTeam.Get()) mark->SetActive(false);
    if (Engine::GameObject* mark = m_objMiniGameDeath.Get()) mark->SetActive(false);
}

void UI_World_Shortcut_OperateTip::InitOperate() {
    // Starts the listening; ReleaseOperate is its counterpart. A layout without the hint widget is
    // accepted.
    if (auto* tip = m_ItemUseTip.Get()) tip->InitTips();
}

void UI_World_Shortcut_OperateTip::ReleaseOperate() {
    if (auto* tip = m_ItemUseTip.Get()) tip->ReleaseTips();
}

void UI_World_Shortcut_OperateTip::OnMsgShowMiniGameTeam(bool isShow) {
    // Only a show is held back by the window. A hide passes through, so the mark can be cleared
    // while the window is up.
    if (isShow && UIMgr::Instance().IsUIShowing(UIFlag::ui_minigame_pvp)) return;
    if (Engine::GameObject* mark = m_InMiniGameTeam.Get()) mark->SetActive(isShow);
}

// Unlike the group mark, this one follows the call whether or not the mini-game window is showing.
void UI_World_Shortcut_OperateTip::OnMsgShowMiniGameRoleDeath(bool isShow) {
    if (Engine::GameObject* mark = m_objMiniGameDeath.Get()) mark->SetActive(isShow);
}

QEV_REGISTER_COMPONENT(UI_World_Shortcut_OperateTip_Item)
QEV_REGISTER_COMPONENT(UI_World_Shortcut_OperateTip_ItenUseItem)
QEV_REGISTER_COMPONENT(UI_World_Shortcut_OperateTip)

}  // namespace Korvane::Qev::UIStructure
