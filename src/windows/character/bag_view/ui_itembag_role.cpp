/*
 * Fills the role side of the bag window from the main player and the bag model. In both cell lists
 * InitList wires the callbacks, RefreshList feeds the current stacks to RefreshItem, and
 * DestroyList empties the cells but keeps the grid maps. The equipment map is built in Awake and
 * the shortcut map in InitList, so a refresh before those finds no cell. The figure takes its data
 * once, in CreateRoleSync, so later changes to the player's bags do not reach it by themselves.
 */
#include "windows/character/bag_view/ui_itembag_role.h"

#include <string>

#include "core/log/debug_ex.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/data/system_tips.h"
#include "systems/bag/item_bag_logic.h"
#include "ui/overlays/fade_tips_mgr.h"
#include "windows/character/ui_part_show.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Common::BagTabType;
using Common::ItemBagType;
using Logic::ItemBag::ItemBagLogic;
using Logic::Player::PlayerLogic;

/// The slot of the carried container bag.
constexpr std::int32_t BAG_SLOT = static_cast<std::int32_t>(Common::EquipType::Bag);
constexpr std::int32_t MOUNT_SLOT = static_cast<std::int32_t>(Common::EquipType::Mount);
constexpr std::string_view MOUNT_REFUSED_TIP = "Error_Code_3001";

/// The bag model's own stack at that place when it has one, so that cells share it; else a copy of the player's.
ItemMsgPtr ShownStack(ItemBagType bag, std::int32_t grid, const Network::Item::ItemMsgInfo& stack) {
    // The id check covers a place where the bag model holds a different item than the player's
    // record; sharing that stack would show the wrong item.
    if (ItemMsgPtr held = ItemBagLogic::GetBagItem(bag, stack.m_TabType, grid);
        held && held->m_ItemId == stack.m_ItemId)
        return held;
    return std::make_shared<Network::Item::ItemMsgInfo>(stack);
}

}  // namespace

// ---- worn equipment

void UI_Itembag_Role::DescribeFields(Engine::FieldList<UI_Itembag_Role>& f) {
    f.Add("m_EquipmentList", &UI_Itembag_Role::m_EquipmentList, Engine::Need::Required);
}

void UI_Itembag_Role::Awake() {
    for (const auto& cell : m_EquipmentList) {
        if (!cell) continue;
        const std::int32_t grid = cell->GridIndex();
        // The first cell with a grid index keeps it. A later one stays out of the map, so InitList
        // still sets it up from the list, but RefreshItem and DestroyList do not reach it.
        if (m_EquipMap.contains(grid)) {
            Common::DebugEx::LogWarning("EquipmentList equipment gridId has appeared, " + std::to_string(grid),
                                        CODE_DUPLICATE_GRID);
            continue;
        }
        m_EquipMap.emplace(grid, cell);
    }
}

// Cells report taps to OnItemClickEvent instead of the window, which lets the mount tip follow the
// window's own handler. Long press and double tap go straight to the callbacks passed in.
void UI_Itembag_Role::InitList(UI_Itembag_Item::ClickCallback click, Engine::Canvas* canvas,
                               UI_Itembag_Item::CellCallback longPress, UI_Itembag_Item::CellCallback dobbleClick) {
    m_ItemClickEvent = std::move(click);
    const auto onClick = UI_Itembag_Item::ClickCallback::Bind(this, &UI_Itembag_Role::OnItemClickEvent);
    for (const auto& cell : m_EquipmentList)
        if (cell) cell->InitItem(cell->GridIndex(), true, true, onClick, canvas, longPress, dobbleClick);
}

void UI_Itembag_Role::OnItemClickEvent(PointerEventData& data, UI_Itembag_Item& cell) {
    if (m_ItemClickEvent) m_ItemClickEvent(data, cell);
    // Checked after the window's handler, so the drag and drop state is read as that handler left
    // it.
    if (cell.GridIndex() == MOUNT_SLOT && (!cell.CanDrag() || !cell.CanDrop()))
        FadeTipsMgr::Show(Data::Tips::SystemTips::GetTipsContent(MOUNT_REFUSED_TIP));
}

// Slots with no entry in the worn map are not touched and keep what they showed, so DestroyList
// has to run first when a slot may have been emptied.
void UI_Itembag_Role::RefreshList() {
    const Logic::Player::MainPlayer* player = PlayerLogic::GetMainPlayer();
    if (!player || !player->RoleItem()) return;
    Logic::Player::PlayerItem& items = *player->RoleItem();
    if (const auto* worn = items.GetItemList(ItemBagType::Equip))
        for (const auto& [grid, stack] : *worn)
            RefreshItem(ItemBagType::Equip, grid, ShownStack(ItemBagType::Equip, grid, stack));
    // The container's stack is looked up under its own bag and grid, yet shown under Equip at
    // BAG_SLOT: a container at grid 4 of its bag lands in the BAG_SLOT cell, not in cell 4.
    // RefreshItem would drop it under a bag id other than Equip.
    if (const Network::Item::ItemMsgInfo* bag = items.GetCurBagInfo())
        RefreshItem(ItemBagType::Equip, BAG_SLOT, ShownStack(bag->m_BagId, bag->m_nGridId, *bag));
    else
        Common::DebugEx::LogError("UI_Itembag_Role RefreshList, bagInfo not be null");
}

void UI_Itembag_Role::RefreshItem(ItemBagType bagId, std::int32_t gridId, ItemMsgPtr itemInfo) {
    // The same grid number in another bag means another place, so such updates are ignored without
    // a log.
    if (bagId != ItemBagType::Equip) return;
    const auto it = m_EquipMap.find(gridId);
    if (it == m_EquipMap.end() || !it->second) {
        Common::DebugEx::Log("RefreshList has appeared unknown gridId, " + std::to_string(gridId), CODE_UNKNOWN_GRID);
        return;
    }
    it->second->DestroyItem();
    it->second->RefreshItem(std::move(itemInfo));
}

UI_Itembag_EquipmentItem* UI_Itembag_Role::GetEquipGridByType(Common::EquipType type) const {
    const auto it = m_EquipMap.find(static_cast<std::int32_t>(type));
    return it == m_EquipMap.end() ? nullptr : it->second.Get();
}

void UI_Itembag_Role::DestroyList() {
    for (const auto& [grid, cell] : m_EquipMap)
        if (cell) cell->DestroyItem();
}

// ---- the figure

void UI_Itembag_RoleCtrl::DescribeFields(Engine::FieldList<UI_Itembag_RoleCtrl>& f) {
    f.Add("m_RoleTemplate", &UI_Itembag_RoleCtrl::m_RoleTemplate, Engine::Need::Required)
        .Add("m_ScuntraizeCtrl", &UI_Itembag_RoleCtrl::m_ScuntraizeCtrl)
        .Add("m_RoleTran", &UI_Itembag_RoleCtrl::m_RoleTran, Engine::Need::Required)
        .Add("m_RoleLayer", &UI_Itembag_RoleCtrl::m_RoleLayer);
}

// Does nothing while a figure exists, so a rebuild takes DestroyRole first. The layer, attributes
// and items are handed over before CreateUIBody, which comes last so that they are in place when
// it runs. A failure before m_Role is set leaves it null, and a later call tries again.
void UI_Itembag_RoleCtrl::CreateRoleSync() {
    if (m_Role || !m_RoleTemplate || !m_RoleTran) return;
    if (m_ScuntraizeCtrl) m_ScuntraizeCtrl->InitScrutinize();
    Engine::GameObject* go = m_RoleTemplate->Instantiate(m_RoleTran->GetTransform());
    if (!go) {
        Common::DebugEx::LogError("UI_Itembag_RoleCtrl cannot make the role figure: " + m_RoleTemplate->Error());
        return;
    }
    Engine::Transform& t = go->GetTransform();
    // Cancels any offset, turn or scale of the template, so the figure stands exactly at
    // m_RoleTran; {1, 0, 0, 0} is the quaternion for no rotation.
    t.SetLocalPositionAndRotation({0, 0, 0}, Engine::Quat{1, 0, 0, 0});
    t.SetLocalScale({1, 1, 1});
    auto* role = go->GetComponent<Logic::Player::UIPlayer>();
    if (!role) {
        Common::DebugEx::LogError("UI_Itembag_RoleCtrl role template has no figure");
        // m_Role is still null here, so an object left behind would stay under m_RoleTran and each
        // retry would add another.
        Engine::GameObject::Destroy(*go);
        return;
    }
    m_Role = role;
    role->SetUIPlayerLayer(m_RoleLayer);
    if (const Logic::Player::MainPlayer* main = PlayerLogic::GetMainPlayer()) {
        if (const auto& mainAttr = main->RoleAttr()) {
            // The figure gets an attribute object of its own with just sex and id; sharing the
            // player's would let changes to the figure reach the player.
            auto attr = std::make_shared<Logic::Player::PlayerAttr>();
            attr->SetRoleSex(mainAttr->RoleSex());
            attr->SetRoleId(mainAttr->RoleId());
            role->SetRoleAttr(std::move(attr));
        }
        auto item = std::make_shared<Logic::Player::PlayerItem>();
        if (const auto& mainItem = main->RoleItem()) {
            item->SerializeDefaultEquip(mainItem->DefaultSuitID());
            item->SetEquipBagMap(CopyItemMap(mainItem->EquipBagMap()));
            item->SetBagMap(CopyItemMap(mainItem->BagMap()));
        }
        role->SetRoleItem(std::move(item));
    }
    role->CreateUIBody();
}

Logic::Player::PlayerItem::StackMap UI_Itembag_RoleCtrl::CopyItemMap(const Logic::Player::PlayerItem::StackMap& map) {
    return Logic::Player::PlayerItem::CopyForFigure(map);
}

void UI_Itembag_RoleCtrl::ShowFigure(bool shown) {
    if (Engine::Camera* camera = m_ScuntraizeCtrl ? m_ScuntraizeCtrl->m_ScrutinizeCamera.Get() : nullptr)
        camera->SetEnabled(shown);
}

bool UI_Itembag_RoleCtrl::FigureShown() const {
    const Engine::Camera* camera = m_ScuntraizeCtrl ? m_ScuntraizeCtrl->m_ScrutinizeCamera.Get() : nullptr;
    return camera && camera->IsActiveAndEnabled();
}

void UI_Itembag_RoleCtrl::DestroyRole() {
    if (Logic::Player::UIPlayer* role = m_Role.Get()) role->DestroyPlayer();
    // Clearing the reference is what lets CreateRoleSync build again.
    m_Role = nullptr;
}

// ---- vitality

void UI_ItemBag_RoleAttr::DescribeFields(Engine::FieldList<UI_ItemBag_RoleAttr>& f) {
    f.Add("m_txtVit", &UI_ItemBag_RoleAttr::m_txtVit, Engine::Need::Required);
}

void UI_ItemBag_RoleAttr::RefreshRoleAttr(std::int64_t /*nRoleID*/) {
    const Logic::Player::MainPlayer* player = PlayerLogic::GetMainPlayer();
    if (!player) {
        Common::DebugEx::LogError("UI_ItemBag_RoleAttr ", CODE_NO_PLAYER);
        return;
    }
    // Without attributes the text keeps its old value; only a missing player is logged.
    if (player->RoleAttr() && m_txtVit)
        m_txtVit->SetText(std::to_string(player->RoleAttr()->GetAttr(Common::PlayerAttribute::MAX_VIT)));
}

// ---- shortcut cells

void UI_Itembag_ShortcutList::DescribeFields(Engine::FieldList<UI_Itembag_ShortcutList>& f) {
    f.Add("m_ShortcutList", &UI_Itembag_ShortcutList::m_ShortcutList, Engine::Need::Required);
}

// A cell's place in the list becomes its grid index, and a null entry still uses up its number:
// cell, null, cell gives grids 0 and 2.
void UI_Itembag_ShortcutList::InitList(UI_Itembag_Item::ClickCallback click, Engine::Canvas* canvas,
                                       UI_Itembag_Item::CellCallback longPress,
                                       UI_Itembag_Item::CellCallback dobbleClick) {
    for (std::size_t k = 0; k < m_ShortcutList.size(); ++k) {
        const auto& cell = m_ShortcutList[k];
        if (!cell) continue;
        const auto grid = static_cast<std::int32_t>(k);
        cell->InitItem(grid, true, true, click, canvas, longPress, dobbleClick);
        // Indexes differ within one pass, so this logs only when InitList runs again; the entry is
        // then written anew.
        if (m_ShortcutMap.contains(grid))
            Common::DebugEx::Log(
                "UI_Itembag_ShortcutList InitList shortcut has the same gridId, gridId: " + std::to_string(grid),
                CODE_DUPLICATE_GRID);
        m_ShortcutMap[grid] = cell;
    }
}

void UI_Itembag_ShortcutList::RefreshList() {
    const ItemBagType bag = ItemBagLogic::GetCurShortCut();
    const auto* stacks = ItemBagLogic::GetItemsByBagIdAndTabId(bag, BagTabType::BAG_DEFAULT);
    if (!stacks) return;
    for (const auto& [grid, stack] : *stacks) RefreshItem(bag, grid, stack);
}

// Unlike the equipment cells, the bag id is not checked here, so callers must pass only stacks of
// the current shortcut bag. A grid without a cell is skipped silently.
void UI_Itembag_ShortcutList::RefreshItem(ItemBagType /*bagId*/, std::int32_t gridId, ItemMsgPtr info) {
    UI_Itembag_ShortcutItem* cell = CellAt(gridId);
    if (!cell) return;
    cell->DestroyItem();
    cell->RefreshItem(std::move(info));
}

UI_Itembag_ShortcutItem* UI_Itembag_ShortcutList::CellAt(std::int32_t grid) const {
    const auto it = m_ShortcutMap.find(grid);
    return it == m_ShortcutMap.end() ? nullptr : it->second.Get();
}

void UI_Itembag_ShortcutList::DestroyList() {
    for (const auto& [grid, cell] : m_ShortcutMap)
        if (cell) cell->DestroyItem();
}

// ---- option look

void UI_Itembag_RoleOption_Item::DescribeFields(Engine::FieldList<UI_Itembag_RoleOption_Item>& f) {
    f.Add("m_UnCheckedImage", &UI_Itembag_RoleOption_Item::m_UnCheckedImage)
        .Add("m_Lable", &UI_Itembag_RoleOption_Item::m_Lable, Engine::Need::Required)
        .Add("m_OutLine", &UI_Itembag_RoleOption_Item::m_OutLine)
        .Add("m_Toggle", &UI_Itembag_RoleOption_Item::m_Toggle, Engine::Need::Required);
}

void UI_Itembag_RoleOption_Item::Awake() {
    if (!m_Toggle) return;
    m_Toggle->m_onValueChanged.Add(
        Engine::Callback<void(bool)>::Bind(this, &UI_Itembag_RoleOption_Item::OnValueChanged));
    // The listener runs only on later changes, so the starting look is set by hand.
    OnValueChanged(m_Toggle->IsOn());
}

void UI_Itembag_RoleOption_Item::OnValueChanged(bool isSelected) {
    if (m_Lable) m_Lable->SetColor(isSelected ? SELECTED_LABEL : NORMAL_LABEL);
    // SetOutline takes the distance as well, so the present one is passed back and stays as it
    // was. With neither text set there is nothing to outline.
    if (Engine::Text* outline = m_OutLine ? m_OutLine.Get() : m_Lable.Get())
        outline->SetOutline(true, isSelected ? SELECTED_OUTLINE : NORMAL_OUTLINE, outline->OutlineDistance());
    SetPartShown(m_UnCheckedImage, !isSelected);
}

QEV_REGISTER_COMPONENT(UI_Itembag_Role)
QEV_REGISTER_COMPONENT(UI_Itembag_RoleCtrl)
QEV_REGISTER_COMPONENT(UI_ItemBag_RoleAttr)
QEV_REGISTER_COMPONENT(UI_Itembag_ShortcutList)
QEV_REGISTER_COMPONENT(UI_Itembag_RoleOption_Item)

}  // namespace Korvane::Qev::UIStructure
