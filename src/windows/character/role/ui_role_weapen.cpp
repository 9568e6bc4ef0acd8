/*
 * Fills the weapon box and its drop-down entries, and passes a choice on to the owning window.
 * InitRoleWeapen previews the weapon in hand and fills the entries from the bag. An entry switched
 * on sends its stack through OnSelectItem, which redraws the box, closes the list and then calls
 * the window. Box and entries share one icon cycle: keep the stack, request its atlas, make the
 * sprite when OnCallBackLoad runs, and give the atlas back before the stack is dropped. ClearItems
 * empties entries for reuse, while DestoryRoleWeapen also destroys their objects.
 */
#include "windows/character/role/ui_role_weapen.h"

#include <string>

#include "core/log/debug_ex.h"
#include "engine/scene/game_object.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "resources/data/item_data_mgr.h"
#include "resources/loaders/typed_loaders.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/weapon/weapon_cultivate.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "ui/widgets/ui_atlas.h"
#include "windows/character/role/ui_role_attribute_wnd.h"
#include "windows/character/ui_part_show.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Logic::Player::PlayerLogic;
using Logic::WeaponCultivate::WeaponCultivateLogic;

// The cultivation record is found by the stack's own m_ItemUId, not by its table id. A stack with
// no record counts as 0 stars.
std::int32_t StarsOf(const Network::Item::ItemMsgInfo& stack) {
    const auto* data = WeaponCultivateLogic::GetWeaponDataById(stack.m_ItemUId);
    return data ? data->RisingStarLv() : 0;
}

void SetStars(const Engine::Ref<UI_WeaponClutivate_Star>& star, std::int32_t n) {
    if (star) star->SetStarNum(n);
}

/// Puts the row's icon from its loaded atlas into the image; false when the atlas is not there.
bool ShowIcon(const Engine::Ref<Engine::Image>& icon, std::unique_ptr<Engine::Sprite>& held,
              const Data::Item::ItemInfo& row) {
    // False stands for a missing atlas only. An unset image still gives true, so the callers' log
    // line speaks of the atlas alone.
    UIEx::UIAtlas* atlas = UIEx::UIAtlas::Find(row.AtlasName);
    if (!atlas) return false;
    if (Engine::Image* image = icon.Get()) {
        // The image holds a bare pointer to the sprite and held owns it. Assigning to held
        // destroys the old sprite, so the image must let go of it first.
        image->SetSprite(nullptr);
        held = atlas->GetSprite(row.IconName);
        image->SetSprite(held.get());
        image->GetGameObject().SetActive(true);
    }
    return true;
}

void ClearIcon(const Engine::Ref<Engine::Image>& icon, std::unique_ptr<Engine::Sprite>& held) {
    if (Engine::Image* image = icon.Get()) {
        // Same order as in ShowIcon: the image drops its pointer before held frees the sprite at
        // the end.
        image->SetSprite(nullptr);
        image->GetGameObject().SetActive(false);
    }
    held.reset();
}

}  // namespace

// ---- one entry

void UI_RoleAttrbiute_WeapenItem::DescribeFields(Engine::FieldList<UI_RoleAttrbiute_WeapenItem>& f) {
    using E = UI_RoleAttrbiute_WeapenItem;
    f.Add("m_NameTxt", &E::m_NameTxt, Engine::Need::Required)
        .Add("m_ItemIcon", &E::m_ItemIcon, Engine::Need::Required)
        .Add("m_selectColor", &E::m_selectColor)
        .Add("m_normalColor", &E::m_normalColor)
        .Add("m_selfToggle", &E::m_selfToggle, Engine::Need::Required)
        .Add("m_WeaponStar", &E::m_WeaponStar);
}

void UI_RoleAttrbiute_WeapenItem::Awake() {
    // The icon stays hidden until ShowIcon has a sprite for it, so no empty image shows while the
    // atlas loads.
    if (m_ItemIcon) m_ItemIcon->GetGameObject().SetActive(false);
    if (m_selfToggle)
        m_selfToggle->m_onValueChanged.Add(
            Engine::Callback<void(bool)>::Bind(this, &UI_RoleAttrbiute_WeapenItem::OnValueChange));
    // The entry takes the drags that start on it and hands them up, so that the picker can pass
    // them to its scroll rect.
    UIEventListener& listener = UIEventListener::Get(GetGameObject());
    listener.onBeginDrag += PointerCallback::Bind(this, &UI_RoleAttrbiute_WeapenItem::OnBegainDragEvent);
    listener.onDrag += PointerCallback::Bind(this, &UI_RoleAttrbiute_WeapenItem::OnDragEvent);
    listener.onEndDrag += PointerCallback::Bind(this, &UI_RoleAttrbiute_WeapenItem::OnEndDragEvent);
}

// Elements are read by position and must hold exactly the type of their target. The pointer form
// of any_cast gives null on a mismatch instead of throwing, so a wrong element is skipped silently
// and the old value stays. With two elements, for example, only the group and the select callback
// are set.
void UI_RoleAttrbiute_WeapenItem::InitItem(const std::vector<std::any>& paramList) {
    const auto at = [&paramList]<class T>(std::size_t i, T& out) {
        if (i >= paramList.size()) return;
        if (const T* value = std::any_cast<T>(&paramList[i])) out = *value;
    };
    Engine::ToggleGroup* group = nullptr;
    at(0, group);
    if (group && m_selfToggle) m_selfToggle->SetGroup(group);
    at(1, m_OnSelectCb);
    at(2, m_OnBegainDragEvent);
    at(3, m_OnDragEvent);
    at(4, m_OnEndDragEvent);
}

// Draws name and stars at once; the icon follows when the atlas is loaded. A null stack, or one
// without a table row, is logged and takes no atlas.
void UI_RoleAttrbiute_WeapenItem::RefreshItem(WeaponStackPtr item) {
    GetGameObject().SetActive(true);
    const Data::Item::ItemInfo* row = item ? item->LocalItemInfo() : nullptr;
    if (!row) {
        Common::DebugEx::LogWarning("UI_RoleAttrbiute_WeapenItem RefreshItem, ItemInfo can not be null." +
                                    std::to_string(item ? item->m_ItemId : 0));
        return;
    }
    // Must be set before the load is requested: OnCallBackLoad reads the stack from here and
    // returns when there is none.
    m_CurItemInfo = std::move(item);
    if (m_NameTxt) m_NameTxt->SetText(row->ItemName);
    SetStars(m_WeaponStar, StarsOf(*m_CurItemInfo));
    Loader::AtlasLoader::Instance().LoadAtlasAsync(
        row->AtlasName, Common::Callback<std::string>::Bind(this, &UI_RoleAttrbiute_WeapenItem::OnCallBackLoad));
}

// The name passed in is only checked for being empty. The row is read afresh from the current
// stack, so an answer that arrives late, after the entry changed weapon, draws the current
// weapon's icon or logs that its atlas is missing. After DestroyItem there is no stack and nothing
// is drawn.
void UI_RoleAttrbiute_WeapenItem::OnCallBackLoad(std::string atlasName) {
    if (atlasName.empty() || !m_CurItemInfo) return;
    const Data::Item::ItemInfo* row = m_CurItemInfo->LocalItemInfo();
    if (!row || row->AtlasName.empty()) return;
    if (!ShowIcon(m_ItemIcon, m_IconSprite, *row))
        Common::DebugEx::Log("UI_RoleAttrbiute_WeapenItem has appeared unknown UIAtlas, " +
                             std::to_string(row->ItemId));
}

// Switching on reports the stack to the picker; switching off only restores the colour, so a
// change of choice within the group reports the new entry and not the old one.
void UI_RoleAttrbiute_WeapenItem::OnValueChange(bool isOn) {
    if (m_NameTxt) m_NameTxt->SetColor(isOn ? m_selectColor : m_normalColor);
    if (isOn) m_OnSelectCb(m_CurItemInfo);
}

// Empties and hides the entry but keeps its object and callbacks, so RefreshItem can fill it again
// without another InitItem.
void UI_RoleAttrbiute_WeapenItem::DestroyItem() {
    ClearIcon(m_ItemIcon, m_IconSprite);
    SetStars(m_WeaponStar, 0);
    // The quiet setter does not run OnValueChange, so the normal colour is put back by hand on the
    // next line.
    if (m_selfToggle) m_selfToggle->SetIsOnWithoutNotify(false);
    if (m_NameTxt) m_NameTxt->SetColor(m_normalColor);
    // The atlas name comes from the stack's row, so the unload has to come before the stack is
    // released. It passes the same callback as the load in RefreshItem.
    if (m_CurItemInfo) {
        const Data::Item::ItemInfo* row = m_CurItemInfo->LocalItemInfo();
        if (row && !row->AtlasName.empty())
            Loader::AtlasLoader::Instance().UnloadAtlas(
                row->AtlasName,
                Common::Callback<std::string>::Bind(this, &UI_RoleAttrbiute_WeapenItem::OnCallBackLoad));
        else
            Common::DebugEx::Log(
                "UI_RoleAttrbiute_WeapenItem item has null localItemInfo or atlasName is null, please check item "
                "table" +
                std::to_string(m_CurItemInfo->m_ItemId));
        m_CurItemInfo = nullptr;
    }
    GetGameObject().SetActive(false);
}

void UI_RoleAttrbiute_WeapenItem::OnBegainDragEvent(PointerEventData& data) { m_OnBegainDragEvent(data); }
void UI_RoleAttrbiute_WeapenItem::OnDragEvent(PointerEventData& data) { m_OnDragEvent(data); }
void UI_RoleAttrbiute_WeapenItem::OnEndDragEvent(PointerEventData& data) { m_OnEndDragEvent(data); }

// ---- the picker

void UI_RoleAttrbiute_RoleWeapen::DescribeFields(Engine::FieldList<UI_RoleAttrbiute_RoleWeapen>& f) {
    using P = UI_RoleAttrbiute_RoleWeapen;
    constexpr auto R = Engine::Need::Required;
    f.Add("m_WeapenIcon", &P::m_WeapenIcon, R)
        .Add("m_CurSelectWeaponStar", &P::m_CurSelectWeaponStar)
        .Add("m_WeapenName", &P::m_WeapenName, R)
        .Add("m_WeapenType", &P::m_WeapenType, R)
        .Add("m_ListShowBtn", &P::m_ListShowBtn, R)
        .Add("m_GridObj", &P::m_GridObj, R)
        .Add("m_ItemParent", &P::m_ItemParent, R)
        .Add("m_ItemTemplate", &P::m_ItemTemplate, R)
        .Add("m_ToggleGroup", &P::m_ToggleGroup)
        .Add("m_Rect", &P::m_Rect)
        .Add("m_Wnd", &P::m_Wnd, R)
        .Add("m_HideBlock", &P::m_HideBlock);
}

void UI_RoleAttrbiute_RoleWeapen::Awake() {
    if (m_ListShowBtn)
        m_ListShowBtn->m_onClick.Add(
            Engine::Callback<void()>::Bind(this, &UI_RoleAttrbiute_RoleWeapen::OnListShowBtnClick));
    // The block is optional; without it the list still closes by its button or by a choice.
    if (m_HideBlock)
        UIEventListener::Get(*m_HideBlock).onClick +=
            PointerCallback::Bind(this, &UI_RoleAttrbiute_RoleWeapen::OnHideBlockClick);
}

// Without a main player the box keeps what it shows, but the list is still filled from the bag.
void UI_RoleAttrbiute_RoleWeapen::InitRoleWeapen() {
    if (const Logic::Player::MainPlayer* player = PlayerLogic::GetMainPlayer()) {
        WeaponStackPtr inHand;
        if (const auto& items = player->RoleItem())
            if (const Network::Item::ItemMsgInfo* using_ = items->UsingItem()) {
                // UsingItem gives a pointer this code does not own. The copy lets the fallback
                // below make a stack of its own that lives as long as the box needs it.
                Network::Item::ItemMsgInfo copy = *using_;
                const Data::Item::ItemInfo* row = copy.LocalItemInfo();
                // The role may hold something other than a weapon. inHand then stays null and
                // RefreshItem empties the box.
                if (row && row->TypeId == Common::ItemType::Weapon) {
                    // The bag model's own stack when it is there, so the entry and the box show the same one.
                    inHand = Logic::ItemBag::ItemBagLogic::GetItemByUId(copy.m_ItemUId);
                    if (!inHand) inHand = std::make_shared<Network::Item::ItemMsgInfo>(copy);
                }
            }
        RefreshItem(std::move(inHand));
    }
    const std::vector<WeaponStackPtr> weapons = Logic::ItemBag::ItemBagLogic::GetAllWeapenInBag();
    if (!weapons.empty()) {
        // Old entries return their atlases and hide before the refill. With five entries from an
        // earlier fill and three weapons now, entries 0 to 2 are shown again while 3 and 4 stay
        // hidden.
        ClearItems();
        RefreshList(weapons);
    }
    if (m_ListShowBtn) m_ListShowBtn->SetInteractable(!weapons.empty());
    SetPartShown(m_GridObj, false);
}

// Taking the stack by value lets a caller pass CurSelectItem() itself: DestoryItemIcon resets the
// member, but the argument keeps the stack alive.
void UI_RoleAttrbiute_RoleWeapen::RefreshItem(WeaponStackPtr info) {
    // Has to run while m_CurSelectItem is still the old weapon, whose row names the atlas to give
    // back.
    DestoryItemIcon();
    const Data::Item::ItemInfo* row = info ? info->LocalItemInfo() : nullptr;
    // Cleared here in full because DestoryItemIcon returns early when no weapon was shown before.
    // A stack that lacks a table row takes the path below instead: it is kept, with an empty name
    // and no icon request.
    if (!info) {
        if (m_WeapenType) m_WeapenType->SetText(std::string(TYPE_PREFIX));
        if (m_WeapenName) m_WeapenName->SetText({});
        ClearIcon(m_WeapenIcon, m_IconSprite);
        SetStars(m_CurSelectWeaponStar, 0);
        return;
    }
    m_CurSelectItem = std::move(info);
    if (m_WeapenType) m_WeapenType->SetText(std::string(TYPE_PREFIX) + (row ? row->SubTypeName : std::string()));
    if (m_WeapenName) m_WeapenName->SetText(row ? row->ItemName : std::string());
    SetStars(m_CurSelectWeaponStar, StarsOf(*m_CurSelectItem));
    if (row)
        Loader::AtlasLoader::Instance().LoadAtlasAsync(
            row->AtlasName, Common::Callback<std::string>::Bind(this, &UI_RoleAttrbiute_RoleWeapen::OnCallBackLoad));
}

// Follows the same rule as an entry: the icon is that of the stack shown now, and an answer that
// comes after the box was emptied does nothing.
void UI_RoleAttrbiute_RoleWeapen::OnCallBackLoad(std::string atlasName) {
    if (atlasName.empty() || !m_CurSelectItem) return;
    const Data::Item::ItemInfo* row = m_CurSelectItem->LocalItemInfo();
    if (!row || row->AtlasName.empty()) return;
    if (!ShowIcon(m_WeapenIcon, m_IconSprite, *row))
        Common::DebugEx::Log("UI_RoleAttrbiute_RoleWeapen has appeared unknown UIAtlas, " +
                             std::to_string(row->ItemId));
}

// Does nothing when no weapon is shown, so a repeated call does not unload the atlas twice.
void UI_RoleAttrbiute_RoleWeapen::DestoryItemIcon() {
    if (!m_CurSelectItem) return;
    ClearIcon(m_WeapenIcon, m_IconSprite);
    if (const Data::Item::ItemInfo* row = m_CurSelectItem->LocalItemInfo(); row && !row->AtlasName.empty())
        Loader::AtlasLoader::Instance().UnloadAtlas(
            row->AtlasName, Common::Callback<std::string>::Bind(this, &UI_RoleAttrbiute_RoleWeapen::OnCallBackLoad));
    SetStars(m_CurSelectWeaponStar, 0);
    m_CurSelectItem = nullptr;
}

// Entry i shows weapon i. Existing entries are reused and missing ones are made: with three
// entries and five weapons, 0 to 2 are refilled and Weapon3 and Weapon4 are created. Surplus
// entries are not touched, so the caller hides them with ClearItems first.
void UI_RoleAttrbiute_RoleWeapen::RefreshList(const std::vector<WeaponStackPtr>& list) {
    if (!m_ItemList) m_ItemList.emplace();
    auto& entries = *m_ItemList;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i >= entries.size()) {
            if (!m_ItemTemplate || !m_ItemParent) return;
            Engine::GameObject* go = m_ItemTemplate->Instantiate(m_ItemParent->GetTransform());
            auto* entry = go ? go->GetComponent<UI_RoleAttrbiute_WeapenItem>() : nullptr;
            // The copy already sits under the list's parent, so it is destroyed here; otherwise a
            // stray object would stay in the list.
            if (!entry) {
                Common::DebugEx::LogError("UI_RoleAttrbiute_RoleWeapen entry template has no entry");
                if (go) Engine::GameObject::Destroy(*go);
                return;
            }
            Engine::Transform& t = go->GetTransform();
            t.SetLocalPositionAndRotation({0, 0, 0}, Engine::Quat{1, 0, 0, 0});
            t.SetLocalScale({1, 1, 1});
            go->SetActive(false);
            go->SetName("Weapon" + std::to_string(i));
            // Order and exact types must match what InitItem reads, since it skips a mismatch
            // without a word.
            entry->InitItem({std::any(m_ToggleGroup.Get()),
                             std::any(UI_RoleAttrbiute_WeapenItem::SelectCallback::Bind(
                                 this, &UI_RoleAttrbiute_RoleWeapen::OnSelectItem)),
                             std::any(PointerCallback::Bind(this, &UI_RoleAttrbiute_RoleWeapen::OnBegainDragEvent)),
                             std::any(PointerCallback::Bind(this, &UI_RoleAttrbiute_RoleWeapen::OnDragEvent)),
                             std::any(PointerCallback::Bind(this, &UI_RoleAttrbiute_RoleWeapen::OnEndDragEvent))});
            entries.emplace_back(entry);
        }
        // An entry whose object is gone keeps its slot, so the later indices still line up with
        // the weapons.
        if (UI_RoleAttrbiute_WeapenItem* entry = entries[i].Get()) entry->RefreshItem(list[i]);
    }
}

void UI_RoleAttrbiute_RoleWeapen::ClearItems() {
    if (!m_ItemList) return;
    for (const auto& entry : *m_ItemList)
        if (entry) entry->DestroyItem();
}

std::vector<UI_RoleAttrbiute_WeapenItem*> UI_RoleAttrbiute_RoleWeapen::Entries() const {
    std::vector<UI_RoleAttrbiute_WeapenItem*> out;
    if (m_ItemList)
        for (const auto& entry : *m_ItemList)
            if (entry) out.push_back(entry.Get());
    return out;
}

bool UI_RoleAttrbiute_RoleWeapen::ListShown() const { return m_GridObj && m_GridObj->ActiveSelf(); }

void UI_RoleAttrbiute_RoleWeapen::OnListShowBtnClick() {
    SetPartShown(m_GridObj, !ListShown());
    if (!ListShown()) return;
    // Icons whose atlas arrived while the list was closed are put in now that it shows.
    for (UI_RoleAttrbiute_WeapenItem* entry : Entries())
        if (const auto& stack = entry->CurItemInfo())
            if (const Data::Item::ItemInfo* row = stack->LocalItemInfo()) entry->OnCallBackLoad(row->AtlasName);
}

void UI_RoleAttrbiute_RoleWeapen::OnHideBlockClick(PointerEventData& /*data*/) {
    if (ListShown()) SetPartShown(m_GridObj, false);
}

// The box is updated first because the window takes the weapon to preview from the picker; called
// earlier, it would still find the previous one.
void UI_RoleAttrbiute_RoleWeapen::OnSelectItem(WeaponStackPtr stack) {
    RefreshItem(std::move(stack));
    if (ListShown()) SetPartShown(m_GridObj, false);
    if (m_Wnd) m_Wnd->OnSelectWeapon();
}

// Each entry is emptied before its object is destroyed, so that its atlas is given back. Resetting
// the list makes the next fill build new entries from the template.
void UI_RoleAttrbiute_RoleWeapen::DestoryRoleWeapen() {
    if (m_ItemList) {
        for (const auto& entry : *m_ItemList) {
            if (!entry) continue;
            entry->DestroyItem();
            Engine::GameObject::Destroy(entry->GetGameObject());
        }
        m_ItemList.reset();
    }
    DestoryItemIcon();
}

// The three drag handlers feed the scroll rect, so the list scrolls even when the drag begins on
// an entry. Without a rect the drag has no effect.
void UI_RoleAttrbiute_RoleWeapen::OnBegainDragEvent(PointerEventData& data) {
    if (m_Rect) m_Rect->OnBeginDrag(data);
}
void UI_RoleAttrbiute_RoleWeapen::OnDragEvent(PointerEventData& data) {
    if (m_Rect) m_Rect->OnDrag(data);
}
void UI_RoleAttrbiute_RoleWeapen::OnEndDragEvent(PointerEventData& data) {
    if (m_Rect) m_Rect->OnEndDrag(data);
}

QEV_REGISTER_COMPONENT(UI_RoleAttrbiute_WeapenItem)
QEV_REGISTER_COMPONENT(UI_RoleAttrbiute_RoleWeapen)

}  // namespace Korvane::Qev::UIStructure
