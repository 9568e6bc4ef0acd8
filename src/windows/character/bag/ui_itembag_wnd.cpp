/*
 * Runs the bag window: the item list, the worn equipment and the shortcut bar share one set of
 * click, long press and double tap handlers, which turn input into requests sent through
 * ItemBagLogic. A move takes two clicks: the first keeps the cell in m_FromItem, the second names
 * the target and ends the pick. Item change messages then redraw the cells by place through
 * RefreshItemBagItem, and most failure replies drop the pick. m_CurBagId and m_CurTabId follow the
 * list's tabs and decide which changes it draws. OnShowWnd adds the Messenger listeners and
 * OnHideWnd removes them.
 */
#include "windows/character/bag/ui_itembag_wnd.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "core/common/game_value.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "net/game_msg_type.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/compound/compound_logic.h"
#include "systems/guide/guide_logic.h"
#include "ui/core/ui_mgr.h"
#include "ui/overlays/fade_tips_mgr.h"
#include "ui/overlays/tips_box_mgr.h"
#include "ui/overlays/tool_tips_mgr.h"
#include "windows/character/bag/ui_itembag_grid.h"
#include "windows/character/bag/ui_itembag_split.h"
#include "windows/character/bag_view/ui_itembag_bag.h"
#include "windows/character/bag_view/ui_itembag_role.h"
#include "windows/character/ui_part_show.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Common::BagTabType;
using Common::DebugEx;
using Common::EquipType;
using Common::GuideBeginEvent;
using Common::ItemBagType;
using Common::ItemType;
using Common::MessengerEventDef;
using Common::MessengerMode;
using Data::Tips::SystemTips;
using Logic::Guide::GuideLogic;
using Logic::ItemBag::ItemBagLogic;
using Logic::Player::PlayerLogic;
using Network::Item::ItemMsgInfo;

constexpr auto ITEMBAG_UI = static_cast<std::int32_t>(Common::UIEnum::ItemBagUI);
constexpr int RIGHT_BUTTON = 3;
constexpr auto NO_LISTENER = MessengerMode::DONT_REQUIRE_LISTENER;

// Builds the key of the tip text from the code: 1242 looks up "Error_Code_1242".
std::string ErrorTip(std::int32_t code) { return SystemTips::GetTipsContent("Error_Code_" + std::to_string(code)); }

// Gives null when there is no main player or the player has no item container. The pointer is
// borrowed from the player, so use it at once and do not store it.
Logic::Player::PlayerItem* MainItems() {
    Logic::Player::MainPlayer* player = PlayerLogic::GetMainPlayer();
    return player ? player->RoleItem().get() : nullptr;
}

/// The stack lies at that place already.
bool SamePlace(const ItemMsgInfo& stack, ItemBagType bag, BagTabType tab, std::int32_t grid) {
    return stack.m_BagId == bag && stack.m_TabType == tab && stack.m_nGridId == grid;
}

/// A free grid of a bag tab, or none: the bag model answers 0 when it finds none, so an occupied answer means full;
/// and it looks past the shortcut bar's last cell, which no grid beyond exists for.
std::optional<std::int32_t> FreeGrid(ItemBagType bag, BagTabType tab) {
    const std::int32_t grid = ItemBagLogic::GetFreeGridIdInBag(bag, tab);
    // The answer 0 has two meanings, and this lookup tells them apart. In a full tab grid 0 holds
    // a stack, so the result is none; when grid 0 is really free the lookup finds nothing and 0 is
    // returned as a usable grid.
    if (ItemBagLogic::GetBagItem(bag, tab, grid)) return std::nullopt;
    if (bag == ItemBagType::ShortCut && grid >= Common::GameValue::SHORTCUT_GRIDCOUNT) return std::nullopt;
    return grid;
}

}  // namespace

void UI_Itembag_Wnd::DescribeFields(Engine::FieldList<UI_Itembag_Wnd>& f) {
    DescribeWndFields(f);
    using W = UI_Itembag_Wnd;
    // m_RoleArea is the one field here without Need::Required. EnableRoleUI only loops over it, so
    // an empty list simply shows and hides nothing.
    f.Add("m_ItemList", &W::m_ItemList, Engine::Need::Required)
        .Add("m_MainCanvas", &W::m_MainCanvas, Engine::Need::Required)
        .Add("m_CloseBtn", &W::m_CloseBtn, Engine::Need::Required)
        .Add("m_SortBagBtn", &W::m_SortBagBtn, Engine::Need::Required)
        .Add("m_RoleArea", &W::m_RoleArea)
        .Add("m_RoleItemList", &W::m_RoleItemList, Engine::Need::Required)
        .Add("m_RoleCtrl", &W::m_RoleCtrl, Engine::Need::Required)
        .Add("m_RoleAttr", &W::m_RoleAttr, Engine::Need::Required)
        .Add("m_ShortcutList", &W::m_ShortcutList, Engine::Need::Required)
        .Add("m_ItemSplit", &W::m_ItemSplit, Engine::Need::Required);
}

void UI_Itembag_Wnd::Awake() {
    UIWnd::Awake();
    Network::NetMsgObserver& o = NetObserver();
    using T = Network::GameMsgType;
    // The message processors are added here once, unlike the Messenger listeners, which come and
    // go with each showing.
    o.AddNetMsgProcessor(T::S2C_ITEM_CHANGE, this, &UI_Itembag_Wnd::OnMsgItemChange);
    o.AddNetMsgProcessor(T::S2C_ITEM_MOVE_SLOT_FAIL, this, &UI_Itembag_Wnd::OnMsgItemMoveSlotFail);
    o.AddNetMsgProcessor(T::S2C_ITEM_REMOVE_FAIL, this, &UI_Itembag_Wnd::OnMsgItemRemoveFail);
    o.AddNetMsgProcessor(T::S2C_ITEM_SORT_FAIL, this, &UI_Itembag_Wnd::OnSortItemBagFail);
    o.AddNetMsgProcessor(T::S2C_EQUIP_EQUIPMENT_FAIL, this, &UI_Itembag_Wnd::OnMsgEquipFail);
    o.AddNetMsgProcessor(T::S2C_EQUIP_BAG_ADD_FAIL, this, &UI_Itembag_Wnd::OnMsgAddBagFail);
    o.AddNetMsgProcessor(T::S2C_ITEM_MOVE_MUILT_FAIL, this, &UI_Itembag_Wnd::OnItemMuiltMoveFail);
    o.AddNetMsgProcessor(T::S2C_PLAYER_ATT_CHANGE, this, &UI_Itembag_Wnd::OnMsgRoleAttrChange);
    if (m_CloseBtn)
        UIEventListener::Get(*m_CloseBtn).onClick += PointerCallback::Bind(this, &UI_Itembag_Wnd::OnCloseBtnClick);
    if (m_SortBagBtn)
        UIEventListener::Get(*m_SortBagBtn).onClick += PointerCallback::Bind(this, &UI_Itembag_Wnd::OnSortBtnClick);
}

// Called from Start and from OnShowWnd, whichever comes first, and does its work once. Without the
// flag, a Start that runs after the first showing would set up both lists again and hide the role
// area that InitRole had just shown. The item list is not wired here, because InitBag gets the
// callbacks at each showing.
void UI_Itembag_Wnd::WireParts() {
    if (m_bWired) return;
    m_bWired = true;
    const auto click = UI_Itembag_Item::ClickCallback::Bind(this, &UI_Itembag_Wnd::OnItemClickEvent);
    const auto longPress = UI_Itembag_Item::CellCallback::Bind(this, &UI_Itembag_Wnd::OnLongPressEvent);
    const auto dobble = UI_Itembag_Item::CellCallback::Bind(this, &UI_Itembag_Wnd::OnDobbleClickEvent);
    if (m_RoleItemList) m_RoleItemList->InitList(click, m_MainCanvas.Get(), longPress, dobble);
    if (m_ShortcutList) m_ShortcutList->InitList(click, m_MainCanvas.Get(), longPress, dobble);
    EnableRoleUI(false);
}

void UI_Itembag_Wnd::Start() { WireParts(); }

void UI_Itembag_Wnd::Update() {
    if (!Enabled() || m_CurRateItem <= 0) return;
    // Counts down the pause between clicks, during which OnItemClickEvent ignores input. The lower
    // bound stops it at zero: with 0.01 left and a frame of 0.016 it becomes 0, not -0.006.
    m_CurRateItem = std::max(0.0f, m_CurRateItem - Engine::Time::DeltaTime());
}

// ---- showing and hiding

Engine::Task<> UI_Itembag_Wnd::OnShowWnd(UIWndInfo wndInfo) {
    WireParts();
    // Each listener added here needs its matching removal in OnHideWnd, with the same object and
    // method, or showings would pile up listeners.
    Common::Messenger<>::AddListener(MessengerEventDef::UI_ITEMBAG_CANCELDRAG,
                                     Common::Callback<>::Bind(this, &UI_Itembag_Wnd::MoveItembagItemFail));
    Common::Messenger<bool>::AddListener(MessengerEventDef::UI_ITEMBAG_ENABLEROLE,
                                         Common::Callback<bool>::Bind(this, &UI_Itembag_Wnd::ControlRoleArea));
    Common::Messenger<bool>::Broadcast(MessengerEventDef::UI_UIWND_SHOWWND, true, NO_LISTENER);

    if (m_ItemList) {
        // Set before InitBag, so that cells bound during InitBag are reported as well.
        if (UI_Itembag_Grid* grid = m_ItemList->ItemGrid())
            grid->SetOnCellsRebound(Common::Callback<>::Bind(this, &UI_Itembag_Wnd::OnGridCellsRebound));
        m_ItemList->InitBag(false, UI_Itembag_Item::ClickCallback::Bind(this, &UI_Itembag_Wnd::OnItemClickEvent),
                            m_MainCanvas.Get(),
                            UI_Itembag_Item::CellCallback::Bind(this, &UI_Itembag_Wnd::OnLongPressEvent),
                            UI_Itembag_Item::CellCallback::Bind(this, &UI_Itembag_Wnd::OnDobbleClickEvent));
    }
    if (m_ShortcutList) m_ShortcutList->RefreshList();

    const auto* exData = wndInfo.ExDataAs<Logic::ItemBag::ItemBagExData>();
    // A window opened without ItemBagExData counts as a plain item bag, and any child window gets
    // an empty argument.
    const Common::StorageType storage = exData ? exData->m_StorageType : Common::StorageType::ItemBag;
    const std::any childArg = exData ? std::any(exData->m_exData) : std::any();
    const UIFlag self = UIID();
    UIMgr& ui = UIMgr::Instance();
    using S = Common::StorageType;

    // The workbench case comes before the switch and returns, so neither the role area nor the
    // vitality is set up for it. The compound window opens only when extra data was passed and a
    // workbench id is known.
    if (m_UIType == ItembagTab::CompoundUI || storage == S::Compound) {
        if (exData && Logic::Compound::CompoundLogic::WorkBenchId() != 0)
            co_await ui.ShowUISync(UIFlag::ui_compound, childArg, {}, self);
        co_return;
    }
    switch (storage) {
        case S::ItemBag:
            InitRole();
            RefreshVitality();
            GuideLogic::CheckAndBeginGuide(GuideBeginEvent::ShowUI, ITEMBAG_UI);
            break;
        case S::Storagebox:
            co_await ui.ShowUISync(UIFlag::ui_storagebox, std::any(), {}, self);
            // Hidden only after the child window has finished showing. The RoleTreasure and
            // GiftBox cases below leave the role area as it is.
            EnableRoleUI(false);
            break;
        case S::TreasureBox:
        case S::ActivityShop:
        case S::AwardBox: {
            if (!exData) break;
            const UIFlag child = storage == S::TreasureBox    ? UIFlag::ui_treasurebox
                                 : storage == S::ActivityShop ? UIFlag::ui_activity_shop
                                                              : UIFlag::ui_awardbox;
            co_await ui.ShowUISync(child, childArg, {}, self);
            EnableRoleUI(false);
            break;
        }
        case S::RoleTreasure:
            co_await ui.ShowUISync(UIFlag::ui_roletreasure, childArg, {}, self);
            break;
        case S::GiftBox:
            co_await ui.ShowUISync(UIFlag::ui_giftbox, childArg, {}, self);
            break;
        default:
            break;
    }
}

void UI_Itembag_Wnd::OnHideWnd() {
    UIWnd::OnHideWnd();
    // Names the same object and method as the AddListener call in OnShowWnd; change the two
    // together.
    Common::Messenger<>::RemoveListener(MessengerEventDef::UI_ITEMBAG_CANCELDRAG,
                                        Common::Callback<>::Bind(this, &UI_Itembag_Wnd::MoveItembagItemFail));
    Common::Messenger<bool>::RemoveListener(MessengerEventDef::UI_ITEMBAG_ENABLEROLE,
                                            Common::Callback<bool>::Bind(this, &UI_Itembag_Wnd::ControlRoleArea));
    ItemToolTipsMgr::HideTips();
    // Has to run before the lists are destroyed and m_CurBagId is reset, because dropping a pick
    // redraws its source cell, and RefreshItemBagItem needs both for that.
    DestroyDragItem();
    StopAllTasks();
    if (m_ItemList) {
        // Cleared before DestroyList, so taking the cells down does not call back into this
        // window.
        if (UI_Itembag_Grid* grid = m_ItemList->ItemGrid()) grid->SetOnCellsRebound({});
        m_ItemList->DestroyList();
    }
    if (m_ShortcutList) m_ShortcutList->DestroyList();
    // The item list branch of RefreshItemBagItem is never reached for Equip, so with this value no
    // later item change is drawn into the destroyed list.
    m_CurBagId = ItemBagType::Equip;
    // None differs from both areas OnBagTabChange can choose, so the first tab change of the next
    // showing runs SwitchOperationUI.
    m_UIType = ItembagTab::None;
    DestroyRoleUI();
    GuideLogic::CheckAndBeginGuide(GuideBeginEvent::CloseUI, ITEMBAG_UI);
    Common::Messenger<bool>::Broadcast(MessengerEventDef::UI_UIWND_SHOWWND, false, NO_LISTENER);
    UIMgr& ui = UIMgr::Instance();
    if (ui.IsUIShowing(UIFlag::ui_compound)) ui.HideUI(UIFlag::ui_compound);
    if (ui.IsUIShowing(UIFlag::ui_giftbox)) ui.HideUI(UIFlag::ui_giftbox);
}

void UI_Itembag_Wnd::OnCloseBtnClick(PointerEventData& /*data*/) { OnCloseClickEvent(); }

void UI_Itembag_Wnd::OnCloseClickEvent() {
    const UIFlag self[] = {UIID()};
    UIMgr::Instance().HideUI(std::span<const UIFlag>(self));
}

// ---- bag switch and the operation area

void UI_Itembag_Wnd::OnBagTabChange() {
    if (!m_ItemList) return;
    m_CurBagId = m_ItemList->CurBagType();
    m_CurTabId = m_ItemList->CurTabType();
    // The shortcut bar goes with the Item bag alone and is hidden for the other bags.
    SetPartShown(m_ShortcutList, m_CurBagId == ItemBagType::Item);
    // Only the workbench has its own operation area. Going from Item to Props keeps RoleUI and
    // stops at the next check, while going to Workbench switches the area and asks for the
    // workbench.
    const ItembagTab area = m_CurBagId == ItemBagType::Workbench ? ItembagTab::CompoundUI : ItembagTab::RoleUI;
    if (area == m_UIType) return;
    m_UIType = area;
    SwitchOperationUI();
}

void UI_Itembag_Wnd::SwitchOperationUI() {
    if (m_UIType == ItembagTab::CompoundUI) {
        // Only sends the request: the compound window is not opened at this point, and the role
        // area is not touched.
        Logic::Compound::CompoundLogic::RequestOpendWorkBench(1);
    } else if (m_UIType == ItembagTab::RoleUI) {
        // Changes visibility only; filling the equipment list and creating the figure is left to
        // InitRole.
        EnableRoleUI(true);
        UIMgr& ui = UIMgr::Instance();
        if (ui.IsUIShowing(UIFlag::ui_compound)) ui.HideUI(UIFlag::ui_compound);
    }
}

void UI_Itembag_Wnd::EnableRoleUI(bool enable) {
    for (const auto& obj : m_RoleArea) SetPartShown(obj, enable);
}

// Listens to UI_ITEMBAG_ENABLEROLE. Unlike EnableRoleUI, which only shows or hides, this also
// creates or destroys the contents of the role area.
void UI_Itembag_Wnd::ControlRoleArea(bool enable) {
    if (enable)
        InitRole();
    else
        DestroyRoleUI();
}

void UI_Itembag_Wnd::InitRole() {
    EnableRoleUI(true);
    if (m_RoleItemList) m_RoleItemList->RefreshList();
    if (m_RoleCtrl) m_RoleCtrl->CreateRoleSync();
}

void UI_Itembag_Wnd::DestroyRoleUI() {
    if (m_RoleItemList) m_RoleItemList->DestroyList();
    if (m_RoleCtrl) m_RoleCtrl->DestroyRole();
    EnableRoleUI(false);
}

void UI_Itembag_Wnd::RefreshVitality() {
    if (m_RoleAttr) m_RoleAttr->RefreshRoleAttr(PlayerLogic::GetMainPlayerID());
}

// ---- pick and place

void UI_Itembag_Wnd::OnItemClickEvent(PointerEventData& data, UI_Itembag_Item& cell) {
    // Clicks are dropped while the pause from the last accepted click runs. The pause starts on
    // the next line for each accepted click, even one that picks nothing up.
    if (!UIMgr::Instance().IsUIShowing(UIFlag::ui_itembag) || m_CurRateItem > 0) return;
    m_CurRateItem = Common::GameValue::GRID_CLICK_TIME;
    if (!m_FromItem) {
        const ItemMsgPtr& stack = cell.CurItemMsgInfo();
        if (cell.CanDrag() && stack) {
            const Data::Item::ItemInfo* row = stack->LocalItemInfo();
            // A right click on a gift box does not pick it up; with another button, or on another
            // kind of item, the pick goes ahead.
            const bool giftByRight = row && row->TypeId == ItemType::GiftBox && data.m_nButton == RIGHT_BUTTON;
            if (!giftByRight) {
                m_FromItem = &cell;
                cell.SetSelected(true);
                Common::Messenger<ItemMsgPtr, bool, bool>::Broadcast(MessengerEventDef::UI_ITEMBAG_CLICK, stack, true,
                                                                     false, NO_LISTENER);
                GuideLogic::CheckAndBeginGuide(GuideBeginEvent::SelectedItem, stack->m_ItemId);
            }
        }
    } else if (cell.CanDrop()) {
        // Reached with a pick already made. A target that refuses drops is passed over, and the
        // pick stays for the next click.
        InputItemBag(cell);
    }
    GuideLogic::CheckAndBeginGuide(GuideBeginEvent::SelectedIdx, cell.GridIndex());
}

// Chooses by target and source bag whether a drop is tried. Item or ShortCut may go to Equip and
// ShortCut, ShortCut may go to Item, and Props and Cloth take a drop from any bag. The rest, such
// as Item to Item, broadcasts the cancel event, which comes back to MoveItembagItemFail while the
// window is shown.
void UI_Itembag_Wnd::InputItemBag(UI_Itembag_Item& target) {
    UI_Itembag_Item* from = m_FromItem.Get();
    if (!from) return;
    const ItemBagType to = target.BagTypeId();
    const ItemBagType src = from->BagTypeId();
    const bool srcCarried = src == ItemBagType::Item || src == ItemBagType::ShortCut;
    if (to == ItemBagType::Equip && srcCarried) {
        InputItemToItemBag(target);
    } else if (to == ItemBagType::ShortCut && srcCarried) {
        if (const ItemMsgPtr& stack = from->CurItemMsgInfo())
            GuideLogic::CheckAndBeginGuide(GuideBeginEvent::PutItem, stack->m_ItemId);
        InputItemToItemBag(target);
    } else if ((to == ItemBagType::Item && src == ItemBagType::ShortCut) || to == ItemBagType::Props ||
               to == ItemBagType::Cloth) {
        InputItemToItemBag(target);
    } else {
        Common::Messenger<>::Broadcast(MessengerEventDef::UI_ITEMBAG_CANCELDRAG, NO_LISTENER);
    }
}

void UI_Itembag_Wnd::InputItemToItemBag(UI_Itembag_Item& target) {
    UI_Itembag_Item* from = m_FromItem.Get();
    if (!from || !from->CurItemMsgInfo()) return;
    // A copy, so the place and count used below stay the same even if the cell's stack is replaced
    // meanwhile.
    const ItemMsgInfo stack = *from->CurItemMsgInfo();
    const ItemBagType to = target.BagTypeId();
    // A drop on the stack's own place sends nothing and keeps the pick.
    if (SamePlace(stack, to, target.TabTypeId(), target.GridIndex())) return;
    const bool toShortcut =
        to == ItemBagType::ShortCut && (stack.m_BagId == ItemBagType::Item || stack.m_BagId == ItemBagType::ShortCut);
    // A message goes out only for moves onto the shortcut bar from Item or ShortCut, and from the
    // shortcut bar back to Item, with the whole count. For other targets the pick just ends;
    // equipment is put on through EquipCloth.
    const bool toItemBag = to == ItemBagType::Item && stack.m_BagId == ItemBagType::ShortCut;
    if (toShortcut || toItemBag)
        ItemBagLogic::SendItemMoveMsg(stack.m_BagId, stack.m_TabType, stack.m_nGridId, to, target.TabTypeId(),
                                      target.GridIndex(), stack.m_nCount);
    // The pick ends when the request is sent, not when the reply arrives. A failure reply that
    // finds no pick has nothing to restore.
    ForgetPick();
}

void UI_Itembag_Wnd::ForgetPick() {
    if (UI_Itembag_Item* from = m_FromItem.Get()) from->SetSelected(false);
    m_FromItem = nullptr;
}

// Ends a pick without a move: the source cell is redrawn from the bag data, then unselected.
// Cancel events, most failure replies and closing the window come through here, and without a pick
// it does nothing.
void UI_Itembag_Wnd::MoveItembagItemFail() {
    UI_Itembag_Item* from = m_FromItem.Get();
    if (!from) return;
    RefreshItemBagItem(from->BagTypeId(), from->TabTypeId(), from->GridIndex());
    ForgetPick();
}

void UI_Itembag_Wnd::DestroyDragItem() {
    MoveItembagItemFail();
    // MoveItembagItemFail returns early when the reference gives no cell; this call resets the
    // reference in that case too.
    ForgetPick();
}

// After the grid has bound its cells anew, the picked cell may show a different stack, and a drop
// would then move the wrong one. So the pick is dropped if its cell belongs to the grid; a pick on
// the shortcut bar or the equipment list stays.
void UI_Itembag_Wnd::OnGridCellsRebound() {
    UI_Itembag_Item* from = m_FromItem.Get();
    if (!from || !m_ItemList) return;
    const UI_Itembag_Grid* grid = m_ItemList->ItemGrid();
    if (!grid) return;
    for (const auto& [idx, cell] : grid->Cells())
        if (cell.Get() == from) {
            ForgetPick();
            return;
        }
}

// ---- redraws

void UI_Itembag_Wnd::OnMsgItemChange(Network::Item::GameMsg_S2C_Item_Change& msg) {
    if (msg.m_RoleId != PlayerLogic::GetMainPlayerID()) return;
    if (!msg.m_ItemList) {
        DebugEx::LogError("UI_Itembag_Wnd OnMsgItemChange, List<ItemMsgInfo> can not be null. msg.m_RoleId : " +
                          std::to_string(msg.m_RoleId));
        return;
    }
    // Only the place is taken from each entry. The stack itself is read from the bag data, so that
    // data has to hold the change before this runs.
    for (const ItemMsgInfo& info : *msg.m_ItemList) RefreshItemBagItem(info.m_BagId, info.m_TabType, info.m_nGridId);
}

void UI_Itembag_Wnd::RefreshItemBagItem(ItemBagType bag, BagTabType tab, std::int32_t grid) {
    // Stays null when the place is empty or its bag is not looked up, and is passed on like that
    // to the list chosen below.
    ItemMsgPtr stack;
    if (bag == ItemBagType::Equip || bag == ItemBagType::Bag) {
        // Worn items come from the player's own container. The stack is copied into a new shared
        // object, so the cell does not point into that container.
        if (Logic::Player::PlayerItem* items = MainItems())
            if (const ItemMsgInfo* found = items->GetItem(bag, grid)) stack = std::make_shared<ItemMsgInfo>(*found);
    } else if (bag == ItemBagLogic::GetCurShortCut() || bag == m_CurBagId) {
        stack = ItemBagLogic::GetBagItem(bag, tab, grid);
    }
    if (bag == ItemBagType::ShortCut) {
        if (m_ShortcutList) m_ShortcutList->RefreshItem(bag, grid, stack);
    } else if (bag == ItemBagType::Bag) {
        // The worn bag has a bag type of its own but is drawn among the equipment, so the incoming
        // grid is replaced by the EquipType::Bag slot.
        if (m_RoleItemList)
            m_RoleItemList->RefreshItem(ItemBagType::Equip, static_cast<std::int32_t>(EquipType::Bag), stack);
    } else if (bag == ItemBagType::Equip) {
        if (m_RoleItemList) m_RoleItemList->RefreshItem(bag, grid, stack);
    } else if (m_ItemList && bag == m_CurBagId && tab == m_CurTabId) {
        // Only the bag and tab on view are drawn. A change in Props while Cloth is open is skipped
        // here.
        m_ItemList->RefreshItem(bag, grid, stack);
    }
}

// ---- failure replies

void UI_Itembag_Wnd::OnMsgItemMoveSlotFail(Network::Item::GameMsg_S2C_Item_Move_Slot_Fail& msg) {
    // The handlers for failed moves, removals and equipping all end with MoveItembagItemFail, so a
    // pick still held is dropped and its cell shows the bag data again.
    TipsBoxMgr::ShowOKTipsBox(ErrorTip(msg.m_ErrorCode), TipsBoxMgr::PlainCallback{});
    MoveItembagItemFail();
}

void UI_Itembag_Wnd::OnMsgItemRemoveFail(Network::Item::GameMsg_S2C_Item_Remove_Fail& msg) {
    TipsBoxMgr::ShowOKTipsBox(ErrorTip(msg.m_ErrorCode), TipsBoxMgr::PlainCallback{});
    MoveItembagItemFail();
}

void UI_Itembag_Wnd::OnSortItemBagFail(Network::Item::GameMsg_S2C_Item_Sort_Fail& msg) {
    // Leaves the pick alone, since OnSortBagClickEvent has already cancelled it before sending the
    // request.
    FadeTipsMgr::Show(ErrorTip(msg.m_Error));
}

void UI_Itembag_Wnd::OnMsgEquipFail(Network::Item::GameMsg_S2C_Equip_Fail& msg) {
    FadeTipsMgr::Show(ErrorTip(msg.m_Error));
    MoveItembagItemFail();
}

void UI_Itembag_Wnd::OnMsgAddBagFail(Network::Item::GameMsg_S2C_BagItem_Add_Fail& msg) {
    FadeTipsMgr::Show(ErrorTip(msg.m_Error));
    MoveItembagItemFail();
}

void UI_Itembag_Wnd::OnItemMuiltMoveFail(Network::Item::GameMsg_S2C_Item_Move_Muilt& msg) {
    FadeTipsMgr::Show(ErrorTip(msg.m_ErrorCode));
    MoveItembagItemFail();
}

void UI_Itembag_Wnd::OnMsgRoleAttrChange(Network::Player::GameMsg_S2C_PlayerAtt_Change& /*msg*/) { RefreshVitality(); }

// ---- long press, double tap and the tooltip's actions

void UI_Itembag_Wnd::OnLongPressEvent(UI_Itembag_Item& cell) {
    const ItemMsgPtr& stack = cell.CurItemMsgInfo();
    if (!stack || !cell.SpecifyItem()) return;
    // Looking at a new stack by long press is what takes its new mark away.
    if (stack->IsNew()) ItemBagLogic::RemoveNewItem(*stack);
    // The tooltip's actions come back to this window: ShowSplit and DoItemMianFunc receive the
    // cell, OnDeleteClickEvent receives the stack.
    ItemToolTipsMgr::ShowTips(
        ItemToolTipsData(ItemSlotView::Of(*cell.SpecifyItem()), &cell, *stack,
                         ItemToolTipsData::BagItemCallback::Bind(this, &UI_Itembag_Wnd::ShowSplit),
                         ItemToolTipsData::StackCallback::Bind(this, &UI_Itembag_Wnd::OnDeleteClickEvent),
                         ItemToolTipsData::BagItemCallback::Bind(this, &UI_Itembag_Wnd::DoItemMianFunc)));
}

void UI_Itembag_Wnd::OnDobbleClickEvent(UI_Itembag_Item& cell) { DoItemMianFunc(&cell); }

// Shared by the double tap and the tooltip. An item in Cloth is put on, one in Equip is taken off,
// and in other bags nothing happens.
void UI_Itembag_Wnd::DoItemMianFunc(UI_Itembag_Item* cell) {
    if (!cell || !cell->CurItemMsgInfo()) return;
    if (cell->BagTypeId() == ItemBagType::Cloth)
        EquipCloth(*cell);
    else if (cell->BagTypeId() == ItemBagType::Equip)
        UnloadEquip(*cell);
}

void UI_Itembag_Wnd::EquipCloth(UI_Itembag_Item& cell) {
    const ItemMsgPtr& stack = cell.CurItemMsgInfo();
    const Data::Item::ItemInfo* row = stack ? stack->LocalItemInfo() : nullptr;
    if (!row || row->TypeId != ItemType::Equip || !m_RoleItemList) return;
    // For equipment the row's SubTypeID is read as the slot, so an item with the subtype Head goes
    // to the cell that GetEquipGridByType gives for Head.
    const auto slot = static_cast<EquipType>(row->SubTypeID);
    UI_Itembag_EquipmentItem* equipCell = m_RoleItemList->GetEquipGridByType(slot);
    if (!equipCell) return;
    // Ordinary equipment moves as a single piece into its slot. A bag goes by its own switch
    // message, and only if CanReplace agrees for the Item bag; otherwise nothing is sent.
    if (slot != EquipType::Bag) {
        ItemBagLogic::SendItemMoveMsg(cell.BagTypeId(), cell.TabTypeId(), cell.GridIndex(), equipCell->BagTypeId(),
                                      equipCell->TabTypeId(), equipCell->GridIndex(), 1);
    } else if (ItemBagLogic::CanReplace(ItemBagType::Item, stack->m_ItemId)) {
        ItemBagLogic::SendBagSwitchMsg(cell.BagTypeId(), cell.TabTypeId(), cell.GridIndex());
    }
}

void UI_Itembag_Wnd::UnloadEquip(UI_Itembag_Item& cell) {
    const ItemMsgPtr& stack = cell.CurItemMsgInfo();
    const Data::Item::ItemInfo* row = stack ? stack->LocalItemInfo() : nullptr;
    // A worn bag is not taken off this way, so the tab chosen below is for the other equipment
    // types.
    if (!row || row->TypeId != ItemType::Equip || static_cast<EquipType>(row->SubTypeID) == EquipType::Bag) return;
    const BagTabType tab = GetTabType(*row);
    const std::optional<std::int32_t> grid = FreeGrid(ItemBagType::Cloth, tab);
    // With no free grid in the matching wardrobe tab, nothing is sent and the item stays on.
    if (!grid) return;
    ItemBagLogic::SendItemMoveMsg(cell.BagTypeId(), cell.TabTypeId(), cell.GridIndex(), ItemBagType::Cloth, tab, *grid,
                                  1);
    // Turns the list to the wardrobe, where the item is headed, without waiting for the reply.
    if (m_ItemList) m_ItemList->SetBagSelect(ItemBagType::Cloth);
}

// Equipment is sorted further by its subtype, other items by TypeId alone: shoes give
// WARDROBE_SHOES, a gift box gives PROP_GIFT_BOX. Types and subtypes not listed fall back to
// BAG_DEFAULT.
BagTabType UI_Itembag_Wnd::GetTabType(const Data::Item::ItemInfo& info) {
    switch (info.TypeId) {
        case ItemType::Equip:
            switch (static_cast<EquipType>(info.SubTypeID)) {
                case EquipType::Head:
                    return BagTabType::WARDROBE_HAIR;
                case EquipType::Coat:
                    return BagTabType::WARDROBE_COAT;
                case EquipType::Pants:
                    return BagTabType::WARDROBE_PANTS;
                case EquipType::Shoes:
                    return BagTabType::WARDROBE_SHOES;
                case EquipType::Bag:
                    return BagTabType::WARDROBE_BAG;
                case EquipType::Facial:
                    return BagTabType::WARDROBE_FACIAL;
                default:
                    return BagTabType::BAG_DEFAULT;
            }
        case ItemType::Props:
            return BagTabType::PROP_PROP;
        case ItemType::GiftBox:
            return BagTabType::PROP_GIFT_BOX;
        default:
            return BagTabType::BAG_DEFAULT;
    }
}

void UI_Itembag_Wnd::OnDeleteClickEvent(ItemMsgInfo stack) {
    const Logic::Player::MainPlayer* player = PlayerLogic::GetMainPlayer();
    const Data::Item::ItemInfo* row = stack.LocalItemInfo();
    if (!player || !row || !player->RoleAttr()) return;
    // An admin may delete items whose row has CanDel unset; other players get the tip for code
    // 1242 instead.
    if (player->RoleAttr()->IsAdmin() || row->CanDel)
        OnDeleteOKEvent(stack);
    else
        FadeTipsMgr::Show(ErrorTip(1242));
}

void UI_Itembag_Wnd::OnDeleteOKEvent(const ItemMsgInfo& stack) {
    // Stacks on the workbench are not removed: the pick is cancelled and a tip shown.
    if (stack.m_BagId == ItemBagType::Workbench) {
        Common::Messenger<>::Broadcast(MessengerEventDef::UI_ITEMBAG_CANCELDRAG, NO_LISTENER);
        FadeTipsMgr::Show(SystemTips::GetTipsContent("Compound_DelectItem_Fail"));
        return;
    }
    if (stack.m_BagId != ItemBagType::Storagebox)
        ItemBagLogic::SendItemRemoveMsg(stack.m_BagId, stack.m_TabType, stack.m_nGridId, stack.m_nCount);
    // The counterpart of the broadcast in OnItemClickEvent: an empty stack and false tell
    // listeners that no item is selected any more. It also goes out for Storagebox, for which no
    // removal was sent.
    Common::Messenger<ItemMsgPtr, bool, bool>::Broadcast(MessengerEventDef::UI_ITEMBAG_CLICK, ItemMsgPtr{}, false,
                                                         false, NO_LISTENER);
}

// ---- sort and split

void UI_Itembag_Wnd::OnSortBtnClick(PointerEventData& /*data*/) { OnSortBagClickEvent(); }

void UI_Itembag_Wnd::OnSortBagClickEvent() {
    std::size_t stacks = 0;
    // Counts over all tabs of the bag, while the request names the current tab. With 0 stacks in
    // this tab and 3 in another the sum is 3, so the request still goes out. A bag without a map
    // counts as empty.
    if (const Logic::ItemBag::TabMap* tabs = ItemBagLogic::GetItemsByBagId(m_CurBagId))
        for (const auto& [tab, grids] : *tabs) stacks += grids.Count();
    if (stacks == 0) {
        FadeTipsMgr::Show(SystemTips::GetTipsContent("Itembag_Bag_null"));
        return;
    }
    // Sorting can put another stack into the picked cell, so the pick is cancelled before the
    // request goes out.
    if (m_FromItem) Common::Messenger<>::Broadcast(MessengerEventDef::UI_ITEMBAG_CANCELDRAG, NO_LISTENER);
    ItemBagLogic::SendBagSortMsg(m_CurBagId, m_CurTabId);
}

void UI_Itembag_Wnd::ShowSplit(UI_Itembag_Item* cell) {
    if (m_ItemSplit) m_ItemSplit->ShowSplit(cell);
}

// Called by the split panel's OK. The new stack goes to a free grid in the same bag and tab:
// splitting 2 off a stack in grid 4, with grid 7 free, sends a move from 4 to 7 with amount 2.
// Without a free grid nothing is sent, and the panel closes all the same.
void UI_Itembag_Wnd::SplitItem(UI_Itembag_Item* cell, std::int32_t nTargetNum) {
    if (!cell) return;
    const std::optional<std::int32_t> grid = FreeGrid(cell->BagTypeId(), cell->TabTypeId());
    if (!grid) return;
    // The message takes 16 bits for the amount, so nTargetNum has to lie between 1 and 65535. The
    // panel passes only amounts above 0 and below the row's AppendCount.
    ItemBagLogic::SendItemMoveMsg(cell->BagTypeId(), cell->TabTypeId(), cell->GridIndex(), cell->BagTypeId(),
                                  cell->TabTypeId(), *grid, static_cast<std::uint16_t>(nTargetNum));
}

QEV_REGISTER_COMPONENT(UI_Itembag_Wnd)

}  // namespace Korvane::Qev::UIStructure
