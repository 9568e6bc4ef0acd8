/*
 * Keeps the client's picture of the player's bags and plans where items can go. Server item
 * messages fill a map by bag, tab and grid and an index by unique id; in OnMsgItemChange both hold
 * the same shared stack objects, so an edit through one shows in the other. Queries and placement
 * planning read these maps, while the Send methods build a message and leave the maps alone until
 * a reply changes them. Marks for new items are kept in a third map and announced by a broadcast
 * after they change. The maps are class-wide, so DestroyAllData has to clear them between roles.
 */
#include "systems/bag/item_bag_logic.h"

#include <algorithm>
#include <array>
#include <exception>
#include <string>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "net/game_msg_type.h"
#include "net/net_msg_map.h"
#include "net/network_mgr.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "systems/guide/guide_logic.h"
#include "ui/core/ui_scene_mgrs.h"
#include "ui/overlays/fade_tips_mgr.h"
#include "ui/overlays/msg_wait_mgr.h"

namespace Korvane::Qev::Logic::ItemBag {

using Common::DebugEx;
using Common::ItemType;
using Common::MessengerEventDef;
using Data::StaticData;
using Network::GameMsgType;
namespace Item = Network::Item;

namespace {

using AmmoCallback = Common::Callback<ItemMsgInfo*>;

/// The bags whose stacks the model keeps by bag, tab and grid.
bool IsGridBag(ItemBagType bag) { return bag >= ItemBagType::ShortCut && bag <= ItemBagType::Cloth; }

/// Bag N of the bag map, for the container at grid N of bag 2.
ItemBagType OpenedBag(std::int32_t grid) { return static_cast<ItemBagType>(grid); }

// The code becomes part of the text key, so code 12 shows the tip stored under "Error_Code_12".
void ShowErrorTip(std::int32_t code) {
    UIStructure::FadeTipsMgr::Show(Data::Tips::SystemTips::GetTipsContent("Error_Code_" + std::to_string(code)));
}

// Marks can change while no window listens, for example when items arrive before the bag is
// opened, so the broadcast has to be allowed to reach nobody.
void RaiseRedPointChange() {
    Common::Messenger<>::Broadcast(MessengerEventDef::UI_ITEMBAG_REDPOINT_CHANGE,
                                   Common::MessengerMode::DONT_REQUIRE_LISTENER);
}

// Gives a borrowed pointer that the player goes on owning. It is null before there is a main
// player, so callers test it before each use.
Player::PlayerItem* MainPlayerItem() {
    auto* player = Player::PlayerLogic::GetMainPlayer();
    return player ? player->RoleItem().get() : nullptr;
}

// Counts occupied grids over all tabs and not pieces: a stack of 30 and a stack of 5 give 2. That
// is the number to compare with a bag's capacity.
std::int32_t StackCount(const TabMap& tabs) {
    std::int32_t count = 0;
    for (const auto& [tab, grids] : tabs) count += static_cast<std::int32_t>(grids.Count());
    return count;
}

/// Calls visit for every stack of the bag map in map order; visit answers true to stop.
template <class F>
ItemPtr FindStack(const BagMap& bags, F&& visit) {
    // The order is the one in which bags, tabs and grids were first added, so the first hit need
    // not have the lowest grid number. A visitor that answers false each time makes this a full
    // walk, as GetBagItemCount does.
    for (const auto& [bag, tabs] : bags)
        for (const auto& [tab, grids] : tabs)
            for (const auto& [grid, stack] : grids)
                if (stack && visit(*stack)) return stack;
    return nullptr;
}

/// The grid's stack of the tab, or null.
ItemPtr StackIn(const GridMap* grids, std::int32_t grid) {
    if (!grids) return nullptr;
    const ItemPtr* found = grids->Find(grid);
    return found ? *found : nullptr;
}

// Reads without adding an entry, unlike GetOrAdd, so a missing item counts as 0 and the map keeps
// its order.
std::int32_t CountOf(const InsertionMap<std::int32_t, std::int32_t>& counts, std::int32_t itemId) {
    const std::int32_t* found = counts.Find(itemId);
    return found ? *found : 0;
}

}  // namespace

std::unique_ptr<ItemBagLogic> ItemBagLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    return std::make_unique<ItemBagLogic>(netObserver);
}

ItemBagLogic::~ItemBagLogic() {
    // An instance that never registered has no listener to take back.
    if (!m_bListening) return;
    try {
        // The callback is built from the same function as in RegistNetMessage, so that the bus can
        // match it. An exception leaving a destructor would end the program, hence the catch
        // around this call.
        Common::Messenger<ItemMsgInfo*>::RemoveListener(
            MessengerEventDef::PLAYER_CHANGE_AMMO,
            AmmoCallback::Of(static_cast<void (*)(ItemMsgInfo*)>(&ItemBagLogic::OnMsgItemChange)));
    } catch (const std::exception& e) {
        // The bus may have been emptied before the logics go; nothing is left to remove then.
        DebugEx::LogWarning(std::string("ItemBagLogic release: ") + e.what());
    }
}

void ItemBagLogic::RegistNetMessage() {
    Network::NetMsgObserver& o = NetObserver();
    // OnMsgItemChange has two overloads, and the cast picks the member that takes the network
    // message. The cast further down picks the static one that takes a stack from the event bus.
    o.AddNetMsgProcessor(
        GameMsgType::S2C_ITEM_CHANGE, this,
        static_cast<void (ItemBagLogic::*)(Item::GameMsg_S2C_Item_Change&)>(&ItemBagLogic::OnMsgItemChange));
    o.AddNetMsgProcessor(GameMsgType::S2C_ITEM_MOVE_SLOT_FAIL, this, &ItemBagLogic::OnMsgItemFiled);
    o.AddNetMsgProcessor(GameMsgType::S2C_ITEM_SELECTED_SLOT_SUC, this, &ItemBagLogic::OnMsgItemSelected);
    Common::Messenger<ItemMsgInfo*>::AddListener(
        MessengerEventDef::PLAYER_CHANGE_AMMO,
        AmmoCallback::Of(static_cast<void (*)(ItemMsgInfo*)>(&ItemBagLogic::OnMsgItemChange)));
    // Set after AddListener has returned, so the destructor removes a listener only when one was
    // really added.
    m_bListening = true;
}

// ---- the model

void ItemBagLogic::Serialize(const std::optional<std::vector<ItemMsgInfo>>& itemList, std::int32_t nSelectGridId) {
    // Adds to the maps without clearing them first. With no list the stacks stay as they are and
    // only the selected grid is set.
    if (itemList) {
        for (const ItemMsgInfo& stack : *itemList) {
            if (IsGridBag(stack.m_BagId)) {
                GridMap& grids = s_ItemBagMap.GetOrAdd(stack.m_BagId).GetOrAdd(stack.m_TabType);
                if (grids.Contains(stack.m_nGridId))
                    DebugEx::LogWarning("ItemBag serialize item warning, same item grid has appair," +
                                            std::string(Common::EnumName(stack.m_BagId)) + "," +
                                            std::to_string(stack.m_nGridId) + "," + std::to_string(stack.m_ItemId),
                                        kCodeSameGrid);
                // On a repeated grid the later stack wins, after the warning. The model stores its
                // own copy, so the message list may be freed afterwards.
                grids.Set(stack.m_nGridId, std::make_shared<ItemMsgInfo>(stack));
            } else if (stack.m_BagId == ItemBagType::Bag) {
                // A container at grid N opens bag N with no tabs in it. The empty entry matters:
                // it lets a lookup tell an opened, empty bag from one the player does not have.
                s_ItemBagMap.GetOrAdd(OpenedBag(stack.m_nGridId));
            }
        }
    }
    s_SelectedGridId = nSelectGridId;
}

void ItemBagLogic::DestroyAllData() {
    s_ItemBagMap.Clear();
    s_AdminItemMap.Clear();
    s_AllItemMap.clear();
    // A new login must not show another role's red points: the marks go with the stacks they point at.
    const bool hadMarks = !s_NewItemMap.Empty();
    // The old state had to be read before this line, since afterwards the map is empty in either
    // case.
    s_NewItemMap.Clear();
    s_SelectedGridId = -1;
    // Raised last, so that listeners which read the model find it already cleared.
    if (hadMarks) RaiseRedPointChange();
}

// Null covers three cases alike: the bag is not opened, the tab has no map yet, or the grid is
// empty.
ItemPtr ItemBagLogic::GetBagItem(ItemBagType bagId, BagTabType tabType, std::int32_t gridId) {
    return StackIn(GetItemsByBagIdAndTabId(bagId, tabType), gridId);
}

// Answers from the index that OnMsgItemChange keeps; an id that is not in it gives null.
ItemPtr ItemBagLogic::GetItemByUId(std::int64_t nUId) {
    const auto it = s_AllItemMap.find(nUId);
    return it == s_AllItemMap.end() ? nullptr : it->second;
}

// Null means the bag is not in the map, while an empty TabMap means it is opened but holds
// nothing. The pointer leads into a vector entry, so adding or erasing a bag can make it dangle;
// look it up again after such a change.
const TabMap* ItemBagLogic::GetItemsByBagId(ItemBagType bagId) { return s_ItemBagMap.Find(bagId); }

const GridMap* ItemBagLogic::GetItemsByBagIdAndTabId(ItemBagType bagId, BagTabType tabType) {
    const TabMap* tabs = s_ItemBagMap.Find(bagId);
    return tabs ? tabs->Find(tabType) : nullptr;
}

std::int32_t ItemBagLogic::GetBagItemCount(std::int32_t itemId) {
    std::int32_t count = 0;
    // The visitor never asks to stop, so the walk covers all stacks, the shortcut bar included,
    // and FindStack's own result is not needed.
    FindStack(s_ItemBagMap, [&](const ItemMsgInfo& s) {
        if (s.m_ItemId == itemId) count += s.m_nCount;
        return false;
    });
    return count;
}

std::int32_t ItemBagLogic::GetBagItemCount(ItemBagType bagId, BagTabType tab, std::int32_t itemId) {
    std::int32_t count = 0;
    if (const GridMap* grids = GetItemsByBagIdAndTabId(bagId, tab))
        for (const auto& [grid, stack] : *grids)
            if (stack->m_ItemId == itemId) count += stack->m_nCount;
    return count;
}

std::int32_t ItemBagLogic::GetShortcutItemCount(std::int32_t itemId) {
    std::int32_t count = 0;
    if (const TabMap* tabs = GetItemsByBagId(ItemBagType::ShortCut))
        for (const auto& [tab, grids] : *tabs)
            for (const auto& [grid, stack] : grids)
                if (stack->m_ItemId == itemId) count += stack->m_nCount;
    return count;
}

ItemPtr ItemBagLogic::GetBagFirstItem(std::int32_t itemId) {
    return FindStack(s_ItemBagMap, [&](const ItemMsgInfo& s) { return s.m_ItemId == itemId; });
}

// Searches in order of reach: the shortcut bar, then the equipped bag, then the remaining grid
// bags. Without an equipped bag it logs and gives null before looking anywhere, the shortcut bar
// included.
ItemPtr ItemBagLogic::GetBagFirstItem(Common::AmorType ammoType) {
    const ItemBagType equipped = GetEquipBagId();
    if (equipped == ItemBagType::Bag) {
        DebugEx::LogError("ItemBagLogic GetBagFirstItem CurEquipBag get failed");
        return nullptr;
    }
    if (auto found = GetFirstItemInBag(SHORTCUT_GRID_COUNT, ItemBagType::ShortCut, ammoType)) return found;
    if (auto found = GetFirstItemInBag(GetCurBagCap(equipped), equipped, ammoType)) return found;
    for (const ItemBagType bag : {ItemBagType::Item, ItemBagType::Props, ItemBagType::Cloth}) {
        // The equipped bag was searched just before, so a second pass could find nothing new.
        if (bag == equipped) continue;
        if (auto found = GetFirstItemInBag(GetCurBagCap(bag), bag, ammoType)) return found;
    }
    return nullptr;
}

// Walks grid numbers upwards from 0 instead of following map order, so within a tab the lowest
// grid wins. Grids at or above bagCap are not looked at, and a capacity of 0 gives null.
ItemPtr ItemBagLogic::GetFirstItemInBag(std::uint8_t bagCap, ItemBagType bagId, Common::AmorType ammoType) {
    const TabMap* tabs = GetItemsByBagId(bagId);
    if (!tabs) return nullptr;
    for (const auto& [tab, grids] : *tabs)
        for (std::int32_t grid = 0; grid < bagCap; ++grid) {
            const ItemPtr stack = StackIn(&grids, grid);
            if (!stack) continue;
            const auto* row = stack->LocalItemInfo();
            if (row && row->TypeId == ItemType::Ammo && row->SubTypeID == static_cast<std::uint16_t>(ammoType))
                return stack;
        }
    return nullptr;
}

// The result has one group at most, under the id asked for. Without a match it has none, since the
// group is made on the first hit.
ItemGroups ItemBagLogic::GetBagAmorItemByID(std::int32_t nAmorItemId) {
    ItemGroups groups;
    for (const auto& [bag, tabs] : s_ItemBagMap)
        for (const auto& [tab, grids] : tabs)
            for (const auto& [grid, stack] : grids)
                if (stack->m_ItemId == nAmorItemId) groups.GetOrAdd(nAmorItemId).push_back(stack);
    return groups;
}

ItemGroups ItemBagLogic::GetBagAmorItemByType(Common::AmorType nAmorType) {
    ItemGroups groups;
    for (const auto& [bag, tabs] : s_ItemBagMap)
        for (const auto& [tab, grids] : tabs)
            for (const auto& [grid, stack] : grids) {
                // The ammunition table decides here, and an item without a row in it is passed
                // over. Stacks are grouped by item id, so two kinds of ammunition of the same type
                // form two groups.
                const auto* ammo = StaticData::AmmunitionMgr().GetAmmunitionInfoById(stack->m_ItemId);
                if (ammo && ammo->AmmunitionType == nAmorType) groups.GetOrAdd(stack->m_ItemId).push_back(stack);
            }
    return groups;
}

// The list shares the model's stack objects, so a change made through it changes the bag as well.
std::vector<ItemPtr> ItemBagLogic::GetAllWeapenInBag() {
    std::vector<ItemPtr> weapons;
    for (const auto& [bag, tabs] : s_ItemBagMap)
        for (const auto& [tab, grids] : tabs)
            for (const auto& [grid, stack] : grids) {
                const auto* row = stack->LocalItemInfo();
                if (row && row->TypeId == ItemType::Weapon) weapons.push_back(stack);
            }
    return weapons;
}

// A container's grid number is also the number of the bag it opens, so the first equipped
// container at grid N answers bag N. ItemBagType::Bag, the bag of the containers themselves, is
// the answer for none equipped, and callers have to test for it.
ItemBagType ItemBagLogic::GetEquipBagId() {
    Player::PlayerItem* holder = MainPlayerItem();
    const auto* containers = holder ? holder->GetItemList(ItemBagType::Bag) : nullptr;
    if (!containers) return ItemBagType::Bag;
    for (const auto& [grid, stack] : *containers)
        if (stack.m_IsEquip) return OpenedBag(grid);
    return ItemBagType::Bag;
}

// Uses the bag number as the grid of its container and reads the capacity from that item's row. It
// is 0 when the player, the container or the row is missing, which makes the grid loops of its
// callers run zero times.
std::uint8_t ItemBagLogic::GetCurBagCap(ItemBagType curBagId) {
    Player::PlayerItem* holder = MainPlayerItem();
    const ItemMsgInfo* container =
        holder ? holder->GetItem(ItemBagType::Bag, static_cast<std::int32_t>(curBagId)) : nullptr;
    const auto* row = container ? StaticData::BagMgr().GetBagInfo(container->m_ItemId) : nullptr;
    return row ? row->Cap : 0;
}

// Counts the default tab only. A missing Item bag is logged, while a missing tab is an ordinary
// empty bag and quietly gives 0.
std::int32_t ItemBagLogic::GetItemBagCurGridCount() {
    const TabMap* tabs = GetItemsByBagId(ItemBagType::Item);
    if (!tabs) {
        DebugEx::LogError("ItemBagLogic GetItemBagCurGridCount,key not in map,kty= " +
                          std::string(Common::EnumName(ItemBagType::Item)));
        return 0;
    }
    const GridMap* grids = tabs->Find(BagTabType::BAG_DEFAULT);
    return grids ? static_cast<std::int32_t>(grids->Count()) : 0;
}

// ---- new-item marks

bool ItemBagLogic::CheckHasNewInBagTab(BagTabType tabId) {
    // The marks are grouped by bag but asked for by tab, so the lists of all bags have to be
    // searched.
    for (const auto& [bag, list] : s_NewItemMap)
        for (const auto& stack : list)
            if (stack->m_TabType == tabId) return true;
    return false;
}

void ItemBagLogic::AddNewItem(const ItemPtr& info) {
    // In the Item bag only weapons earn a mark, and an item without a row gets none. In the other
    // bags each stack passed in is marked.
    if (info->m_BagId == ItemBagType::Item) {
        const auto* row = info->LocalItemInfo();
        if (!row || row->TypeId != ItemType::Weapon) return;
    }
    // The flag on the stack and its place in the mark map belong together; whoever changes one has
    // to change the other, as the two remove methods do.
    info->SetIsNew(true);
    s_NewItemMap.GetOrAdd(info->m_BagId).push_back(info);
    RaiseRedPointChange();
}

// Finds the mark by bag, tab and grid, not by pointer or unique id, so any description of the
// place will do, such as a removal entry from the server. The change is broadcast even when no
// mark was found.
void ItemBagLogic::RemoveNewItem(const ItemMsgInfo& info) {
    if (auto* list = s_NewItemMap.Find(info.m_BagId)) {
        const auto it = std::find_if(list->begin(), list->end(), [&](const ItemPtr& s) {
            return s->m_TabType == info.m_TabType && s->m_nGridId == info.m_nGridId;
        });
        if (it != list->end()) {
            (*it)->SetIsNew(false);
            list->erase(it);
        }
        // An emptied list is taken out of the map, so that Empty() on the map tells whether any
        // mark is left.
        if (list->empty()) s_NewItemMap.Erase(info.m_BagId);
    }
    RaiseRedPointChange();
}

void ItemBagLogic::RemoveAllNewItem(ItemBagType curBagId) {
    auto* list = s_NewItemMap.Find(curBagId);
    if (!list) return;
    // The flags are cleared first because erasing the entry destroys the list that leads to the
    // stacks.
    for (const auto& stack : *list) stack->SetIsNew(false);
    s_NewItemMap.Erase(curBagId);
    RaiseRedPointChange();
}

// Clears the first equipped flag it meets on the shortcut bar and stops there. This changes the
// local model only and sends nothing to the server.
void ItemBagLogic::SetShortcutEquipItem() {
    const TabMap* tabs = GetItemsByBagId(ItemBagType::ShortCut);
    if (!tabs) return;
    for (const auto& [tab, grids] : *tabs)
        for (const auto& [grid, stack] : grids)
            if (stack->m_IsEquip) {
                stack->m_IsEquip = false;
                return;
            }
}

// Builds a filter's list on first use and answers from the cache afterwards. The reference leads
// into the cache's vector, so a call with a filter not yet cached can invalidate it; do not hold
// it across such a call.
const std::vector<ItemPtr>& ItemBagLogic::GetAdminItems(Common::ItemOption filter) {
    if (const auto* cached = s_AdminItemMap.Find(filter)) return *cached;
    std::vector<ItemPtr> list;
    const auto rows = StaticData::ItemMgr().GetItemsByOptionType(filter);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        auto stack = std::make_shared<ItemMsgInfo>();
        stack->m_ItemId = rows[i]->ItemId;
        // Positions from 256 on wrap round: the grid is a byte.
        stack->m_nGridId = static_cast<std::uint8_t>(i);
        list.push_back(std::move(stack));
    }
    // An empty result is stored as well, so a filter without items is not looked up again until
    // DestroyAllData clears the cache.
    return s_AdminItemMap.GetOrAdd(filter) = std::move(list);
}

// Searches only the lists that GetAdminItems has built so far and builds none itself, so an item
// whose filter has not been opened gives null.
ItemPtr ItemBagLogic::GetAdminItem(std::int32_t itemId) {
    for (const auto& [option, list] : s_AdminItemMap)
        for (const auto& stack : list)
            if (stack->m_ItemId == itemId) return stack;
    return nullptr;
}

Common::EquipType ItemBagLogic::SwitchEquipType(std::string_view strEquip) {
    return Player::EquipModelName::SwitchEquipType(strEquip);
}

Common::EquipHeadAni ItemBagLogic::GetCapHeadAni(std::string_view strEquip) {
    return Player::EquipModelName::GetCapHeadAni(strEquip);
}

// ---- replies

void ItemBagLogic::OnMsgItemChange(Item::GameMsg_S2C_Item_Change& msg) {
    // Changes meant for another role, or arriving before there is a main player, are dropped
    // whole.
    if (!Player::PlayerLogic::GetMainPlayer() || msg.m_RoleId != Player::PlayerLogic::GetMainPlayerID() ||
        !msg.m_ItemList)
        return;
    // Both maps sum only the grids that this message touches, before and after it. A grid going
    // from 10 to 15 gives 10 and 15, a gain of 5. A stack of 10 that is removed from one grid and
    // then placed in another gives 10 and 10, so a move is not taken for a gain.
    InsertionMap<std::int32_t, std::int32_t> oldCounts;
    InsertionMap<std::int32_t, std::int32_t> newCounts;
    for (const ItemMsgInfo& announced : *msg.m_ItemList) {
        // A count of 0 announces a removal; any other count is the new full content of the grid,
        // not a difference.
        if (announced.m_nCount != 0) {
            auto incoming = std::make_shared<ItemMsgInfo>(announced);
            if (const auto known = s_AllItemMap.find(incoming->m_ItemUId); known != s_AllItemMap.end()) {
                // The loaded ammunition stays as the client knew it.
                incoming->SetArmsItemId(known->second->ArmsItemId());
                incoming->m_ArmsNum = known->second->m_ArmsNum;
                // The index and the grid map are given the same object, so the ammunition handler
                // can update a stack by its id and the bag shows it too.
                known->second = incoming;
            } else {
                s_AllItemMap.emplace(incoming->m_ItemUId, incoming);
            }
            if (IsGridBag(incoming->m_BagId)) {
                GridMap& grids = s_ItemBagMap.GetOrAdd(incoming->m_BagId).GetOrAdd(incoming->m_TabType);
                if (ItemPtr* taken = grids.Find(incoming->m_nGridId)) {
                    // The old amount is taken from the stack being replaced, under that stack's
                    // own item id, and has to be read before the pointer is overwritten.
                    oldCounts.GetOrAdd((*taken)->m_ItemId) += (*taken)->m_nCount;
                    *taken = incoming;
                } else {
                    grids.Set(incoming->m_nGridId, incoming);
                    AddNewItem(incoming);
                    // Enters the item with 0 on purpose. The loops at the end walk oldCounts, so
                    // without this entry an item in a newly filled grid would get neither guide
                    // nor pop-up.
                    oldCounts.GetOrAdd(incoming->m_ItemId);
                }
                newCounts.GetOrAdd(incoming->m_ItemId) += incoming->m_nCount;
            } else if (incoming->m_BagId == ItemBagType::Bag) {
                // Makes the bag known as soon as its container arrives, before any stack lies in
                // it.
                s_ItemBagMap.GetOrAdd(OpenedBag(incoming->m_nGridId));
            }
            continue;
        }
        s_AllItemMap.erase(announced.m_ItemUId);
        if (IsGridBag(announced.m_BagId)) {
            TabMap* tabs = s_ItemBagMap.Find(announced.m_BagId);
            GridMap* grids = tabs ? tabs->Find(announced.m_TabType) : nullptr;
            if (ItemPtr* stored = grids ? grids->Find(announced.m_nGridId) : nullptr) {
                // Has to come before the Erase, which destroys the stored entry that this line
                // reads.
                oldCounts.GetOrAdd((*stored)->m_ItemId) += (*stored)->m_nCount;
                grids->Erase(announced.m_nGridId);
                newCounts.Set(announced.m_ItemId, 0);
            }
        } else if (announced.m_BagId == ItemBagType::Bag) {
            // Losing the container drops the whole bag entry from the map, with the tabs and
            // stacks under it.
            s_ItemBagMap.Erase(OpenedBag(announced.m_nGridId));
        }
        // Runs for each removal entry, whether or not its grid was known, so that a mark cannot
        // outlive the stack at its place.
        RemoveNewItem(announced);
    }
    // Guides that begin on acquiring an item are consulted for every changed item, gained or lost.
    for ([[maybe_unused]] const auto& [itemId, count] : oldCounts)
        Guide::GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::AcquireItem, itemId);
    // One pop-up a message: the first item, in the order first met, that the message left with more.
    s_LastGain.reset();
    for (const auto& [itemId, before] : oldCounts) {
        const std::int32_t after = CountOf(newCounts, itemId);
        // Items that stayed level or shrank are passed over. With 10 before and 15 after, the gain
        // kept and shown is 5.
        if (after <= before) continue;
        s_LastGain.emplace(itemId, after - before);
        // The gain is already recorded at this point; an item without a row only goes without its
        // pop-up.
        if (const auto* row = StaticData::ItemMgr().GetItemById(itemId))
            UIStructure::EmergingMgr::ShowDestroyBlockEmerging(*row, after - before);
        break;
    }
}

void ItemBagLogic::OnMsgItemFiled(Item::GameMsg_S2C_Item_Move_Slot_Fail& msg) {
    // Sending a move did not touch the model, so after a refusal there is nothing to put back and
    // the tip is enough.
    if (msg.m_ErrorCode != 0) ShowErrorTip(msg.m_ErrorCode);
}

void ItemBagLogic::OnMsgItemSelected(Item::GameMsg_S2C_Item_Selected_Slot_Suc& msg) {
    if (msg.m_ErrorCode != 0) {
        ShowErrorTip(msg.m_ErrorCode);
        return;
    }
    // The selection changes here, on the server's word, and not when SendItemSelectedMsg asks for
    // it.
    s_SelectedGridId = msg.m_GridId;
}

void ItemBagLogic::OnMsgItemChange(ItemMsgInfo* info) {
    if (!info) return;
    // Copies the loaded ammunition count alone. The stored stack keeps its place and piece count,
    // and an id that is not in the index is ignored.
    if (const auto stored = GetItemByUId(info->m_ItemUId)) stored->m_ArmsNum = info->m_ArmsNum;
}

// ---- requests

void ItemBagLogic::Send(Network::MessagePtr msg) {
    // A sender that has been set takes the message in place of the network. Ownership passes to
    // one of the two branches, so callers must not use the message after this.
    if (s_Sender)
        s_Sender(std::move(msg));
    else
        Network::NetworkMgr::SendMsg(std::move(msg));
}

// Only asks for the move; the stacks change place in the model when the server's item change
// arrives.
void ItemBagLogic::SendItemMoveMsg(ItemBagType frombBagId, BagTabType fromTabId, std::int32_t fromSlot,
                                   ItemBagType toBagId, BagTabType toTabId, std::int32_t toSlot, std::uint16_t count) {
    auto msg = Item::GameMsg_C2S_Item_Move_Slot::CreateMsg();
    msg->m_FromBagId = frombBagId;
    msg->m_FromTabId = fromTabId;
    msg->m_FromSlot = fromSlot;
    msg->m_ToBagId = toBagId;
    msg->m_ToTabId = toTabId;
    msg->m_ToSlot = toSlot;
    msg->m_MoveCount = count;
    Send(std::move(msg));
}

void ItemBagLogic::SendItemSelectedMsg(std::int32_t gridId) {
    auto msg = Item::GameMsg_C2S_Item_Selected_Slot::CreateMsg();
    msg->m_GridId = gridId;
    Send(std::move(msg));
}

void ItemBagLogic::SendItemRemoveMsg(ItemBagType bagId, BagTabType tabId, std::int32_t gridId, std::uint16_t count) {
    auto msg = Item::GameMsg_C2S_Item_Remove::CreateMsg();
    msg->m_BagId = bagId;
    msg->m_bagTabId = tabId;
    msg->m_GridId = gridId;
    msg->m_Count = count;
    msg->m_Type = 0;
    Send(std::move(msg));
    // Either a change or a refusal answers the request, so both message types are named for the
    // wait. The array is static and therefore outlives this call.
    static constexpr std::array<std::uint16_t, 2> kReplies{GameMsgType::S2C_ITEM_CHANGE,
                                                           GameMsgType::S2C_ITEM_REMOVE_FAIL};
    UIStructure::MsgWaitMgr::StartWaiting(kReplies);
}

void ItemBagLogic::SendBagSwitchMsg(ItemBagType bagId, BagTabType tabId, std::int32_t gridId) {
    auto msg = Item::GameMsg_C2S_BagItem_BagChange::CreateMsg();
    msg->m_BagId = bagId;
    msg->m_TabId = tabId;
    msg->m_GridId = gridId;
    Send(std::move(msg));
}

void ItemBagLogic::SendBagAddMsg(ItemBagType frombBagId, std::int32_t fromSlot, ItemBagType toBagId,
                                 std::int32_t toSlot) {
    auto msg = Item::GameMsg_C2S_BagItem_Add::CreateMsg();
    msg->m_FromBagId = frombBagId;
    msg->m_FromSlot = fromSlot;
    msg->m_ToBagId = toBagId;
    msg->m_ToSlot = toSlot;
    Send(std::move(msg));
}

void ItemBagLogic::SendBagSortMsg(ItemBagType bagId, BagTabType tabId) {
    auto msg = Item::GameMsg_C2S_BagItem_Sort::CreateMsg();
    msg->m_BagId = bagId;
    msg->m_TabId = tabId;
    Send(std::move(msg));
}

// Splits one source grid over several targets in a single message, which is how a placement plan
// is carried out. The list is moved into the message.
void ItemBagLogic::SendItemMoveMuiltMsg(ItemBagType fromBagId, std::int32_t fromGridId,
                                        std::optional<std::vector<TargetItemBag>> targetList) {
    auto msg = Item::GameMsg_C2S_Item_Move_Muilt::CreateMsg();
    msg->m_FromBagId = fromBagId;
    msg->m_FromSlot = fromGridId;
    msg->m_ItemBagList = std::move(targetList);
    Send(std::move(msg));
}

// ---- placement planning

bool ItemBagLogic::IsFullBag(ItemBagType bagId) {
    // The shortcut bar has no container item, so its size is a constant; for other bags the size
    // comes from the container's row. False is also the answer for a bag that is not opened, so it
    // does not by itself promise a free grid.
    if (bagId == ItemBagType::ShortCut) {
        const TabMap* tabs = GetItemsByBagId(bagId);
        return tabs && StackCount(*tabs) == SHORTCUT_GRID_COUNT;
    }
    Player::PlayerItem* holder = MainPlayerItem();
    const ItemMsgInfo* container =
        holder ? holder->GetItem(ItemBagType::Bag, static_cast<std::int32_t>(bagId)) : nullptr;
    return container && IsItembagFull(container->m_ItemId, bagId);
}

bool ItemBagLogic::IsItembagFull(std::int32_t curItemId, ItemBagType curBagId) {
    const TabMap* tabs = GetItemsByBagId(curBagId);
    const auto* row = StaticData::BagMgr().GetBagInfo(curItemId);
    return tabs && row && StackCount(*tabs) == row->Cap;
}

// Gives the lowest free grid: with 0, 1 and 3 taken it is 2. For the Item bag the search ends at
// the player's capacity, for other bags it has no upper end. 0 also stands for a missing tab and
// for an Item bag without a free grid, so fullness has to be checked separately.
std::int32_t ItemBagLogic::GetFreeGridIdInBag(ItemBagType targetBagId, BagTabType tabType) {
    const GridMap* grids = GetItemsByBagIdAndTabId(targetBagId, tabType);
    if (!grids) return 0;
    if (targetBagId == ItemBagType::Item) {
        Player::PlayerItem* holder = MainPlayerItem();
        const std::int32_t cap = holder ? holder->GetCurItemBagCap() : 0;
        for (std::int32_t grid = 0; grid < cap; ++grid)
            if (!grids->Contains(grid)) return grid;
        return 0;
    }
    std::int32_t grid = 0;
    while (grids->Contains(grid)) ++grid;
    return grid;
}

bool ItemBagLogic::CanReplace(ItemBagType bagId, std::int32_t bagItemId) {
    const auto* row = StaticData::BagMgr().GetBagInfo(bagItemId);
    if (!row) {
        DebugEx::LogError("UI_Itembag_Wnd CanReplace dragBagInfo is null, " + std::to_string(bagItemId));
        return true;
    }
    const TabMap* tabs = GetItemsByBagId(bagId);
    if (!tabs) return true;
    // Compares the new bag's capacity with the number of stacks, not with their grid numbers: 12
    // stacks fit a capacity of 12 but not one of 10.
    if (row->Cap < StackCount(*tabs)) {
        ShowErrorTip(ERROR_BAG_TOO_SMALL);
        return false;
    }
    return true;
}

// One free grid on the shortcut bar or in any opened bag is enough, whatever the item. Only when
// all are full does it depend on partial stacks of the same item.
bool ItemBagLogic::CanInputItemBag(std::int32_t itemId, std::uint16_t itemCount) {
    if (!IsFullBag(ItemBagType::ShortCut)) return true;
    for (const auto& [bag, tabs] : s_ItemBagMap)
        if (!IsFullBag(bag)) return true;
    const auto* row = StaticData::ItemMgr().GetItemById(itemId);
    const std::int32_t limit = row ? row->AppendCount : 0;
    std::int32_t rest = itemCount;
    return FindStack(s_ItemBagMap, [&](const ItemMsgInfo& s) {
               if (s.m_ItemId != itemId) return false;
               // Each stack takes off its free room, limit minus count. With 50 to bring in and a
               // limit of 60, a stack of 40 leaves 30 and a stack of 20 then leaves -10, so it
               // fits. Without an item row the limit is 0, the rest never shrinks and the answer
               // is no.
               rest = rest + s.m_nCount - limit;
               return rest <= 0;
           }) != nullptr;
}

PlacementPlan ItemBagLogic::GetTargetBagGridId(ItemBagType targetBagId, std::int32_t itemId, std::uint16_t itemNum,
                                               bool isBind, std::uint8_t nSwitchEmptyGrid, bool& isUsingEmptyGrid) {
    PlacementPlan plan;
    isUsingEmptyGrid = false;
    std::uint16_t remaining = itemNum;
    // The shortcut bar has its fixed size. A capacity of 0 skips the topping up, as no grid number
    // is then in range.
    const std::int32_t gridCount =
        targetBagId == ItemBagType::ShortCut ? SHORTCUT_GRID_COUNT : GetCurBagCap(targetBagId);
    // Top up the partial stacks of the same item and bound flag first.
    if (const TabMap* tabs = GetItemsByBagId(targetBagId)) {
        for (const auto& [tab, grids] : *tabs)
            for (std::int32_t grid = 0; grid < gridCount; ++grid) {
                const ItemPtr stack = StackIn(&grids, grid);
                if (!stack || stack->m_ItemId != itemId || stack->m_IsBind != isBind) continue;
                // A plan names a grid once: a second tab's stack at a grid already planned is left alone.
                if (plan.Contains(grid)) continue;
                const auto* row = StaticData::ItemMgr().GetItemById(itemId);
                if (!row) {
                    DebugEx::Log("GetTargetBagGridId has appeared null itemInfo", kCodeNoItemRow);
                    continue;
                }
                // Full stacks have to be passed over before the subtraction below, whose result is
                // narrowed to 16 unsigned bits: a negative room would turn into a huge one.
                if (stack->m_nCount >= row->AppendCount) continue;
                const auto room = static_cast<std::uint16_t>(row->AppendCount - stack->m_nCount);
                // With a limit of 60 and stacks of 40 and 55, an amount of 50 puts 20 in the first
                // and 5 in the second, leaving 25 for a free grid. An amount of 20 would end here
                // at the first stack, without using an empty grid.
                if (room >= remaining) {
                    plan.Set(grid, remaining);
                    return plan;
                }
                plan.Set(grid, room);
                remaining = static_cast<std::uint16_t>(remaining - room);
            }
    }
    // In a full bag the plan holds the top-ups only, possibly none, and adds up to less than
    // itemNum. Callers learn from that sum that something is left over.
    if (IsFullBag(targetBagId)) return plan;
    // The whole rest goes to one free grid; the server caps it.
    const std::int32_t freeGrid =
        GetBagItembagGridId(static_cast<std::uint8_t>(gridCount), targetBagId, nSwitchEmptyGrid);
    isUsingEmptyGrid = true;
    // Adds to what the plan may already hold for this grid number, since a grid free in one tab
    // can have been topped up in another. Setting it instead would lose the earlier share.
    plan.GetOrAdd(freeGrid) = static_cast<std::uint16_t>(plan.GetOrAdd(freeGrid) + remaining);
    return plan;
}

PlacementPlan ItemBagLogic::GetTargetBagGridId(ItemBagType targetBagId, std::int32_t itemId, std::uint16_t itemNum,
                                               bool isBind) {
    bool usedEmpty = false;
    // The 1 asks for the first free grid; callers of this overload do not learn whether an empty
    // grid was used.
    return GetTargetBagGridId(targetBagId, itemId, itemNum, isBind, 1, usedEmpty);
}

// nCount chooses which free grid to give. In a bag with one tab, a capacity of 5 and grids 0 and 2
// taken, 1 gives grid 1 and 2 gives grid 3. 0 is also the answer when the bag is missing or has
// too few free grids.
std::int32_t ItemBagLogic::GetBagItembagGridId(std::uint8_t bagCap, ItemBagType targetBagId, std::uint8_t nCount) {
    const TabMap* tabs = GetItemsByBagId(targetBagId);
    if (!tabs) return 0;
    std::int32_t answer = 0;
    for (const auto& [tab, grids] : *tabs)
        for (std::int32_t grid = 0; grid < bagCap; ++grid) {
            if (grids.Contains(grid)) continue;
            nCount = static_cast<std::uint8_t>(nCount - 1);
            if (nCount == 0) {
                answer = grid;
                break;
            }
        }
    return answer;
}

std::vector<TargetItemBag> ItemBagLogic::GetTargetItemBagList(std::int32_t itemId, std::uint16_t itemNum, bool isBind,
                                                              ItemBagType targetBagId) {
    std::vector<TargetItemBag> list;
    // Turns the plan into move targets in plan order, top-ups before the free grid. The counts may
    // add up to less than itemNum when the bag is full.
    for (const auto& [grid, count] : GetTargetBagGridId(targetBagId, itemId, itemNum, isBind))
        list.push_back({targetBagId, grid, count});
    return list;
}

std::vector<TargetItemBag> ItemBagLogic::GetTargetItemBagShortCutList(std::int32_t itemId, std::uint16_t itemNum,
                                                                      bool isBind, ItemBagType targetBagId) {
    std::vector<TargetItemBag> list = GetTargetItemBagList(itemId, itemNum, isBind, targetBagId);
    std::int32_t planned = 0;
    for (const auto& target : list) planned += target.m_nCount;
    // What the target bag could not take is planned for the shortcut bar: of 50 with 30 planned,
    // the other 20 go there. If that is full too, the list still falls short of itemNum.
    if (planned != itemNum) {
        const auto rest = static_cast<std::uint16_t>(itemNum - planned);
        for (const auto& [grid, count] : GetTargetBagGridId(ItemBagType::ShortCut, itemId, rest, isBind))
            list.push_back({ItemBagType::ShortCut, grid, count});
    }
    return list;
}

void ItemBagLogic::MoveToItemBag(const ItemMsgInfo* info, ItemBagType targetBagId) {
    if (!info) return;
    auto list = GetTargetItemBagList(info->m_ItemId, info->m_nCount, info->m_IsBind, targetBagId);
    // The list is empty only when the bag is full and has no matching stack with room. If a part
    // fits, that part is sent and no tip is shown.
    if (list.empty()) {
        ShowErrorTip(ERROR_BAG_FULL);
        return;
    }
    SendItemMoveMuiltMsg(info->m_BagId, info->m_nGridId, std::move(list));
}

}  // namespace Korvane::Qev::Logic::ItemBag
