// Bags and stacks: adding, removing, moving, splitting, sorting, the carried containers, the held shortcut stack,
// using, wearing and eating. Every item has a home bag by its kind (materials and gifts in the props bag, clothes
// in the clothes bag, the rest in the item bag); the shortcut bar takes what the item bag holds. A bag's grids are
// the capacity of the container carried for it. A rule checks everything first and then changes the role, so a
// refused request changes nothing; the changes go out as one 101 push.
#include "rules/bag_rules.h"

#include <algorithm>
#include <array>

#include "rules/rules.h"
#include "server_core.h"

namespace Korvane::Qev::Server {

using namespace Network;
using Common::BagTabType;
using Common::EquipType;
using Common::ItemBagType;
using Common::ItemType;
using Item::ItemMsgInfo;

namespace {

/// The breakable buff that eating a food (an item with a row in the food table) starts: the sample's "Well fed".
constexpr std::int32_t FOOD_BUFF = 1;
constexpr std::int32_t SHORTCUT_GRIDS = 5;
/// The grid of the bag of bags whose container is the carried item bag.
constexpr std::int32_t CARRIED_GRID = 4;
constexpr std::int32_t ERROR_WRONG_PLACE = 1215;     // "That item cannot be used here."
constexpr std::int32_t ERROR_BAG_TOO_SMALL = 1218;   // a container smaller than what its bag holds
constexpr std::int32_t ERROR_NOT_STACKABLE = 1224;   // "That item cannot be stacked there."
constexpr std::int32_t ERROR_STACK_FULL = 1237;      // "The stack is full."
constexpr std::int32_t ERROR_CANNOT_DISCARD = 1222;  // "You cannot discard this item."

struct Place {
    ItemBagType m_bag = ItemBagType::Item;
    BagTabType m_tab = BagTabType::BAG_DEFAULT;
};

/// The bags the player moves stacks between.
bool IsStackBag(ItemBagType bag) { return bag >= ItemBagType::ShortCut && bag <= ItemBagType::Cloth; }

const Data::Item::ItemInfo* ItemRow(ServerCore& core, std::int32_t itemId) {
    return core.Tables().m_item.GetItemById(itemId);
}

BagTabType WardrobeTab(std::uint16_t equipType) {
    switch (static_cast<EquipType>(equipType)) {
        case EquipType::Head:
        case EquipType::Cap:
            return BagTabType::WARDROBE_HAIR;
        case EquipType::Face:
        case EquipType::Facial:
            return BagTabType::WARDROBE_FACIAL;
        case EquipType::Coat:
            return BagTabType::WARDROBE_COAT;
        case EquipType::Pants:
            return BagTabType::WARDROBE_PANTS;
        case EquipType::Shoes:
            return BagTabType::WARDROBE_SHOES;
        case EquipType::Bag:
            return BagTabType::WARDROBE_BAG;
        default:
            return BagTabType::BAG_DEFAULT;
    }
}

/// Where an item lives when it is not on the shortcut bar.
Place HomeOf(ServerCore& core, std::int32_t itemId) {
    const auto* row = ItemRow(core, itemId);
    if (!row) return {};
    switch (row->TypeId) {
        case ItemType::Material:
        case ItemType::Props:  // weapon shards, star power and the other cultivation goods, where the weapons take them
            return {ItemBagType::Props, BagTabType::PROP_PROP};
        case ItemType::Gift:
        case ItemType::GiftBox:
            return {ItemBagType::Props, BagTabType::PROP_GIFT_BOX};
        case ItemType::Equip:
            return {ItemBagType::Cloth, WardrobeTab(row->SubTypeID)};
        default:
            return {};
    }
}

/// The place takes the item: its home, or the shortcut bar for what the item bag holds.
bool Accepts(ServerCore& core, ItemBagType bag, BagTabType tab, std::int32_t itemId) {
    const Place home = HomeOf(core, itemId);
    if (bag == ItemBagType::ShortCut) return tab == BagTabType::BAG_DEFAULT && home.m_bag == ItemBagType::Item;
    return bag == home.m_bag && tab == home.m_tab;
}

std::uint16_t StackLimit(ServerCore& core, std::int32_t itemId) {
    const auto* row = ItemRow(core, itemId);
    return row ? std::max<std::uint16_t>(row->AppendCount, 1) : MAX_STACK;
}

std::int32_t StacksIn(const Role& role, ItemBagType bag) {
    return static_cast<std::int32_t>(std::count_if(role.m_items.begin(), role.m_items.end(),
                                                   [bag](const ItemMsgInfo& s) { return s.m_BagId == bag; }));
}

const ItemMsgInfo* StackAt(const Role& role, ItemBagType bag, BagTabType tab, std::int32_t grid) {
    for (const auto& stack : role.m_items)
        if (stack.m_BagId == bag && stack.m_TabType == tab && stack.m_nGridId == grid) return &stack;
    return nullptr;
}

ItemMsgInfo* FindUid(Role& role, std::int64_t uid) {
    for (auto& stack : role.m_items)
        if (stack.m_ItemUId == uid) return &stack;
    return nullptr;
}

/// The first stack at that grid of the bag, whatever its tab.
ItemMsgInfo* StackAtGrid(Role& role, ItemBagType bag, std::int32_t grid) {
    for (auto& stack : role.m_items)
        if (stack.m_BagId == bag && stack.m_nGridId == grid) return &stack;
    return nullptr;
}

bool InBag(ServerCore& core, const Role& role, ItemBagType bag, std::int32_t grid) {
    return grid >= 0 && grid < BagCapacity(core, role, bag);
}

/// The lowest free grid of the tab, when the bag has room for one more stack.
std::optional<std::int32_t> FreeGrid(ServerCore& core, const Role& role, ItemBagType bag, BagTabType tab) {
    const std::int32_t capacity = BagCapacity(core, role, bag);
    if (StacksIn(role, bag) >= capacity) return std::nullopt;
    for (std::int32_t grid = 0; grid < capacity; ++grid)
        if (!StackAt(role, bag, tab, grid)) return grid;
    return std::nullopt;
}

/// The record of a grid a stack left: the item it held, no uid (the stack lives on elsewhere), count 0.
ItemMsgInfo Vacated(const ItemMsgInfo& stack) {
    ItemMsgInfo left = stack;
    left.m_ItemUId = 0;
    left.m_nCount = 0;
    return left;
}

/// The record of a stack that is gone: its uid, count 0.
ItemMsgInfo Gone(const ItemMsgInfo& stack) {
    ItemMsgInfo gone = stack;
    gone.m_nCount = 0;
    return gone;
}

void EraseUid(Role& role, std::int64_t uid) {
    std::erase_if(role.m_items, [uid](const ItemMsgInfo& i) { return i.m_ItemUId == uid; });
}

template <class Fail>
void Refuse(Session& s, std::int32_t code) {
    Fail fail;
    if constexpr (requires { fail.m_ErrorCode; })
        fail.m_ErrorCode = code;
    else
        fail.m_Error = code;
    s.Send(fail);
}

/// The shortcut stack at the selected grid is the one in hand, however it got there: each changed shortcut record
/// takes its flag from its grid (a record that empties the selected grid empties the hand), and a stack that left
/// the bar for a carried bag is in hand no more. The stored stacks keep the same flags as the reply.
void MarkHeld(Role& role, std::vector<ItemMsgInfo>& changed) {
    for (ItemMsgInfo& stack : changed) {
        if (stack.m_BagId == ItemBagType::ShortCut && stack.m_TabType == BagTabType::BAG_DEFAULT)
            stack.m_IsEquip = stack.m_nGridId == role.m_info.m_SelectedGridId;
        else if (stack.m_BagId == ItemBagType::Item || stack.m_BagId == ItemBagType::Props)
            stack.m_IsEquip = false;
        else
            continue;
        if (stack.m_nCount == 0) continue;
        if (ItemMsgInfo* stored = FindUid(role, stack.m_ItemUId)) stored->m_IsEquip = stack.m_IsEquip;
    }
}

void Commit(ServerCore& core, Session& s, Role& role, std::vector<ItemMsgInfo> changed) {
    MarkHeld(role, changed);
    ServerCore::SendChange(s, role, std::move(changed));
    core.Save();
}

// ---- requests

void RemoveItems(ServerCore& core, Session& s, Role& role, Item::GameMsg_C2S_Item_Remove& msg) {
    ItemMsgInfo* stack = ServerCore::StackAt(role, msg.m_BagId, msg.m_bagTabId, msg.m_GridId);
    if (!stack || msg.m_Count == 0 || stack->m_nCount < msg.m_Count)
        return Refuse<Item::GameMsg_S2C_Item_Remove_Fail>(s, ERROR_NO_STACK);
    // What is worn or carried as a bag is taken off first.
    if (!IsStackBag(msg.m_BagId)) return Refuse<Item::GameMsg_S2C_Item_Remove_Fail>(s, ERROR_CANNOT_DISCARD);
    stack->m_nCount = static_cast<std::uint16_t>(stack->m_nCount - msg.m_Count);
    const ItemMsgInfo after = *stack;
    if (after.m_nCount == 0) EraseUid(role, after.m_ItemUId);
    Commit(core, s, role, {after});
}

bool IsClothing(ServerCore& core, const ItemMsgInfo& stack);
bool Wear(ServerCore& core, Session& s, Role& role, ItemMsgInfo& stack);

/// One stack, or part of it, to another grid: into a free grid, onto a stack of the same item, or (a whole
/// stack) in exchange for the stack there.
void MoveSlot(ServerCore& core, Session& s, Role& role, Item::GameMsg_C2S_Item_Move_Slot& msg) {
    using Fail = Item::GameMsg_S2C_Item_Move_Slot_Fail;
    const ItemMsgInfo* fromPtr = StackAt(role, msg.m_FromBagId, msg.m_FromTabId, msg.m_FromSlot);
    if (!fromPtr || msg.m_MoveCount == 0 || msg.m_MoveCount > fromPtr->m_nCount) return Refuse<Fail>(s, ERROR_NO_STACK);
    const ItemMsgInfo from = *fromPtr;
    // Clothing moved between the wardrobe and the equipment bag is put on at its own slot, or taken off into a
    // free grid of its wardrobe tab.
    const bool putOn = msg.m_FromBagId == ItemBagType::Cloth && msg.m_ToBagId == ItemBagType::Equip;
    const bool takeOff = msg.m_FromBagId == ItemBagType::Equip && msg.m_ToBagId == ItemBagType::Cloth;
    if (putOn || takeOff) {
        if (!IsClothing(core, from)) return Refuse<Fail>(s, ERROR_WRONG_PLACE);
        if (putOn && msg.m_ToSlot != ItemRow(core, from.m_ItemId)->SubTypeID) return Refuse<Fail>(s, ERROR_WRONG_PLACE);
        if (takeOff && (StackAt(role, msg.m_ToBagId, msg.m_ToTabId, msg.m_ToSlot) ||
                        !Accepts(core, msg.m_ToBagId, msg.m_ToTabId, from.m_ItemId)))
            return Refuse<Fail>(s, ERROR_WRONG_PLACE);
        if (!Wear(core, s, role, *FindUid(role, from.m_ItemUId))) return Refuse<Fail>(s, ERROR_BAG_FULL);
        return;
    }
    const bool samePlace =
        msg.m_FromBagId == msg.m_ToBagId && msg.m_FromTabId == msg.m_ToTabId && msg.m_FromSlot == msg.m_ToSlot;
    if (!IsStackBag(msg.m_FromBagId) || !IsStackBag(msg.m_ToBagId) || samePlace ||
        !InBag(core, role, msg.m_ToBagId, msg.m_ToSlot) || !Accepts(core, msg.m_ToBagId, msg.m_ToTabId, from.m_ItemId))
        return Refuse<Fail>(s, ERROR_WRONG_PLACE);
    const bool whole = msg.m_MoveCount == from.m_nCount;
    const ItemMsgInfo* toPtr = StackAt(role, msg.m_ToBagId, msg.m_ToTabId, msg.m_ToSlot);
    if (!toPtr) {
        const bool addsStack = !whole || msg.m_FromBagId != msg.m_ToBagId;
        if (addsStack && StacksIn(role, msg.m_ToBagId) >= BagCapacity(core, role, msg.m_ToBagId))
            return Refuse<Fail>(s, ERROR_BAG_FULL);
        ItemMsgInfo moved = from;
        moved.m_BagId = msg.m_ToBagId;
        moved.m_TabType = msg.m_ToTabId;
        moved.m_nGridId = msg.m_ToSlot;
        if (whole) {
            *FindUid(role, from.m_ItemUId) = moved;
            return Commit(core, s, role, {Vacated(from), moved});
        }
        ItemMsgInfo* source = FindUid(role, from.m_ItemUId);
        source->m_nCount = static_cast<std::uint16_t>(source->m_nCount - msg.m_MoveCount);
        const ItemMsgInfo rest = *source;
        moved.m_ItemUId = core.NewItemUid();
        moved.m_nCount = msg.m_MoveCount;
        moved.m_IsEquip = false;
        moved.m_ArmsNum = 0;
        role.m_items.push_back(moved);
        return Commit(core, s, role, {rest, moved});
    }
    const ItemMsgInfo to = *toPtr;
    if (to.m_ItemId == from.m_ItemId && to.m_IsBind == from.m_IsBind) {
        const std::uint16_t limit = StackLimit(core, to.m_ItemId);
        if (to.m_nCount >= limit) return Refuse<Fail>(s, ERROR_STACK_FULL);
        const auto moved = std::min<std::uint16_t>(msg.m_MoveCount, static_cast<std::uint16_t>(limit - to.m_nCount));
        ItemMsgInfo* target = FindUid(role, to.m_ItemUId);
        target->m_nCount = static_cast<std::uint16_t>(target->m_nCount + moved);
        const ItemMsgInfo grown = *target;
        ItemMsgInfo* source = FindUid(role, from.m_ItemUId);
        source->m_nCount = static_cast<std::uint16_t>(source->m_nCount - moved);
        const ItemMsgInfo rest = *source;
        if (rest.m_nCount == 0) EraseUid(role, rest.m_ItemUId);
        return Commit(core, s, role, {rest, grown});
    }
    // A stack of another item: the two change places, when each place takes the other's item.
    if (!whole) return Refuse<Fail>(s, ERROR_NOT_STACKABLE);
    if (!Accepts(core, from.m_BagId, from.m_TabType, to.m_ItemId)) return Refuse<Fail>(s, ERROR_WRONG_PLACE);
    ItemMsgInfo* source = FindUid(role, from.m_ItemUId);
    ItemMsgInfo* target = FindUid(role, to.m_ItemUId);
    std::swap(source->m_BagId, target->m_BagId);
    std::swap(source->m_TabType, target->m_TabType);
    std::swap(source->m_nGridId, target->m_nGridId);
    Commit(core, s, role, {*target, *source});
}

/// A stack spread over several targets; all or nothing. A target takes what its stack limit allows, and what no
/// target takes stays in the source stack.
void MoveMulti(ServerCore& core, Session& s, Role& role, Item::GameMsg_C2S_Item_Move_Muilt& msg) {
    using Fail = Item::GameMsg_S2C_Item_Move_Muilt;
    ItemMsgInfo* fromPtr = IsStackBag(msg.m_FromBagId) ? StackAtGrid(role, msg.m_FromBagId, msg.m_FromSlot) : nullptr;
    if (!fromPtr || !msg.m_ItemBagList || msg.m_ItemBagList->empty()) return Refuse<Fail>(s, ERROR_NO_STACK);
    const ItemMsgInfo from = *fromPtr;
    std::int32_t asked = 0;
    for (const auto& target : *msg.m_ItemBagList) asked += target.m_nCount;
    if (asked > from.m_nCount) return Refuse<Fail>(s, ERROR_NO_STACK);
    const Place home = HomeOf(core, from.m_ItemId);
    const std::uint16_t limit = StackLimit(core, from.m_ItemId);
    Role scratch = role;  // planned on a copy, committed only when every target fits
    std::vector<ItemMsgInfo> changed;
    std::uint16_t left = from.m_nCount;
    bool uidTaken = false;
    for (const auto& target : *msg.m_ItemBagList) {
        const BagTabType tab = target.m_BagId == ItemBagType::ShortCut ? BagTabType::BAG_DEFAULT : home.m_tab;
        const bool sameAsSource =
            target.m_BagId == from.m_BagId && tab == from.m_TabType && target.m_GridId == from.m_nGridId;
        if (target.m_nCount == 0 || sameAsSource || !IsStackBag(target.m_BagId) ||
            !InBag(core, scratch, target.m_BagId, target.m_GridId) ||
            !Accepts(core, target.m_BagId, tab, from.m_ItemId))
            return Refuse<Fail>(s, ERROR_WRONG_PLACE);
        ItemMsgInfo* there = nullptr;
        for (auto& stack : scratch.m_items)
            if (stack.m_BagId == target.m_BagId && stack.m_TabType == tab && stack.m_nGridId == target.m_GridId)
                there = &stack;
        if (there) {
            if (there->m_ItemId != from.m_ItemId || there->m_IsBind != from.m_IsBind)
                return Refuse<Fail>(s, ERROR_NOT_STACKABLE);
            if (there->m_nCount >= limit) return Refuse<Fail>(s, ERROR_STACK_FULL);
            const auto moved =
                std::min<std::uint16_t>(target.m_nCount, static_cast<std::uint16_t>(limit - there->m_nCount));
            there->m_nCount = static_cast<std::uint16_t>(there->m_nCount + moved);
            left = static_cast<std::uint16_t>(left - moved);
            changed.push_back(*there);
            continue;
        }
        if (StacksIn(scratch, target.m_BagId) >= BagCapacity(core, scratch, target.m_BagId))
            return Refuse<Fail>(s, ERROR_BAG_FULL);
        ItemMsgInfo placed = from;
        placed.m_BagId = target.m_BagId;
        placed.m_TabType = tab;
        placed.m_nGridId = target.m_GridId;
        placed.m_nCount = std::min(target.m_nCount, limit);
        // The whole stack into one free grid is a move: the stack keeps its uid, and so its weapon records.
        if (!uidTaken && placed.m_nCount == from.m_nCount) {
            uidTaken = true;
        } else {
            placed.m_ItemUId = core.NewItemUid();
            placed.m_IsEquip = false;
            placed.m_ArmsNum = 0;
        }
        left = static_cast<std::uint16_t>(left - placed.m_nCount);
        scratch.m_items.push_back(placed);
        changed.push_back(placed);
    }
    if (uidTaken) {
        std::erase_if(scratch.m_items, [&](const ItemMsgInfo& i) {
            return i.m_ItemUId == from.m_ItemUId && i.m_BagId == from.m_BagId && i.m_TabType == from.m_TabType &&
                   i.m_nGridId == from.m_nGridId;
        });
        changed.insert(changed.begin(), Vacated(from));
    } else {
        ItemMsgInfo* source = FindUid(scratch, from.m_ItemUId);
        source->m_nCount = left;
        changed.insert(changed.begin(), *source);
        if (left == 0) EraseUid(scratch, from.m_ItemUId);
    }
    role = std::move(scratch);
    Commit(core, s, role, std::move(changed));
}

/// Stacks of the same item merge up to their limit, and the tab's stacks close up from grid 0 by item id.
void SortTab(ServerCore& core, Session& s, Role& role, Item::GameMsg_C2S_BagItem_Sort& msg) {
    if (!IsStackBag(msg.m_BagId) || msg.m_BagId == ItemBagType::ShortCut)
        return Refuse<Item::GameMsg_S2C_Item_Sort_Fail>(s, ERROR_WRONG_PLACE);
    std::vector<ItemMsgInfo> before;
    for (const auto& stack : role.m_items)
        if (stack.m_BagId == msg.m_BagId && stack.m_TabType == msg.m_TabId) before.push_back(stack);
    std::vector<ItemMsgInfo> sorted = before;
    std::stable_sort(sorted.begin(), sorted.end(), [](const ItemMsgInfo& a, const ItemMsgInfo& b) {
        return std::tie(a.m_ItemId, a.m_IsBind, a.m_nGridId) < std::tie(b.m_ItemId, b.m_IsBind, b.m_nGridId);
    });
    std::vector<ItemMsgInfo> after;
    for (const auto& stack : sorted) {
        std::uint16_t count = stack.m_nCount;
        const std::uint16_t limit = StackLimit(core, stack.m_ItemId);
        for (auto& kept : after) {
            if (count == 0) break;
            if (kept.m_ItemId != stack.m_ItemId || kept.m_IsBind != stack.m_IsBind || kept.m_nCount >= limit) continue;
            const auto moved = std::min<std::uint16_t>(count, static_cast<std::uint16_t>(limit - kept.m_nCount));
            kept.m_nCount = static_cast<std::uint16_t>(kept.m_nCount + moved);
            count = static_cast<std::uint16_t>(count - moved);
        }
        if (count == 0) continue;
        ItemMsgInfo kept = stack;
        kept.m_nCount = count;
        after.push_back(kept);
    }
    for (std::size_t i = 0; i < after.size(); ++i) after[i].m_nGridId = static_cast<std::int32_t>(i);
    // Stacks merged away go first, then the grids left empty, then every stack at its new grid or count.
    std::vector<ItemMsgInfo> changed;
    const auto findAfter = [&after](std::int64_t uid) {
        return std::find_if(after.begin(), after.end(), [uid](const ItemMsgInfo& i) { return i.m_ItemUId == uid; });
    };
    for (const auto& old : before)
        if (findAfter(old.m_ItemUId) == after.end()) changed.push_back(Gone(old));
    for (const auto& old : before) {
        const bool taken =
            std::any_of(after.begin(), after.end(), [&](const ItemMsgInfo& i) { return i.m_nGridId == old.m_nGridId; });
        if (!taken && findAfter(old.m_ItemUId) != after.end()) changed.push_back(Vacated(old));
    }
    for (const auto& now : after) {
        const auto old = std::find_if(before.begin(), before.end(),
                                      [&](const ItemMsgInfo& i) { return i.m_ItemUId == now.m_ItemUId; });
        if (old->m_nGridId != now.m_nGridId || old->m_nCount != now.m_nCount) changed.push_back(now);
    }
    std::erase_if(role.m_items,
                  [&](const ItemMsgInfo& i) { return i.m_BagId == msg.m_BagId && i.m_TabType == msg.m_TabId; });
    role.m_items.insert(role.m_items.end(), after.begin(), after.end());
    if (changed.empty()) return;
    Commit(core, s, role, std::move(changed));
}

/// The named container becomes the carried item bag (grid 4 of the bag of bags); the one carried before takes its
/// place. Refused when either bag would hold more stacks than its new container has grids.
void EquipBag(ServerCore& core, Session& s, Role& role, Item::GameMsg_C2S_BagItem_BagChange& msg) {
    using Fail = Item::GameMsg_S2C_Equip_Fail;
    const ItemMsgInfo* pickedPtr = StackAt(role, msg.m_BagId, msg.m_TabId, msg.m_GridId);
    if (!pickedPtr) return Refuse<Fail>(s, ERROR_NO_STACK);
    const ItemMsgInfo picked = *pickedPtr;
    const auto* pickedRow = core.Tables().m_bags.GetBagInfo(picked.m_ItemId);
    const bool fromCarried = picked.m_BagId == ItemBagType::Bag && picked.m_nGridId == CARRIED_GRID;
    if (!pickedRow || fromCarried) return Refuse<Fail>(s, ERROR_WRONG_PLACE);
    if (pickedRow->Cap < StacksIn(role, ItemBagType::Item)) return Refuse<Fail>(s, ERROR_BAG_TOO_SMALL);
    const ItemMsgInfo* carriedPtr = StackAt(role, ItemBagType::Bag, BagTabType::BAG_DEFAULT, CARRIED_GRID);
    if (picked.m_BagId == ItemBagType::Bag) {
        // A container of the bag of bags changes grids: the bag it opened keeps the old carried one, or, with none
        // carried, closes and must be empty.
        const auto* carriedRow = carriedPtr ? core.Tables().m_bags.GetBagInfo(carriedPtr->m_ItemId) : nullptr;
        const std::int32_t room = carriedRow ? carriedRow->Cap : 0;
        if (room < StacksIn(role, static_cast<ItemBagType>(picked.m_nGridId)))
            return Refuse<Fail>(s, ERROR_BAG_TOO_SMALL);
    }
    std::vector<ItemMsgInfo> changed;
    if (carriedPtr) {
        ItemMsgInfo* carried = FindUid(role, carriedPtr->m_ItemUId);
        carried->m_BagId = picked.m_BagId;
        carried->m_TabType = picked.m_TabType;
        carried->m_nGridId = picked.m_nGridId;
        carried->m_IsEquip = false;
        changed.push_back(*carried);
    } else {
        changed.push_back(Vacated(picked));
    }
    ItemMsgInfo* equipped = FindUid(role, picked.m_ItemUId);
    equipped->m_BagId = ItemBagType::Bag;
    equipped->m_TabType = BagTabType::BAG_DEFAULT;
    equipped->m_nGridId = CARRIED_GRID;
    equipped->m_IsEquip = true;
    changed.push_back(*equipped);
    Commit(core, s, role, std::move(changed));
}

/// A container put into an empty grid 4, 5 or 6 of the bag of bags opens that bag.
void AddBag(ServerCore& core, Session& s, Role& role, Item::GameMsg_C2S_BagItem_Add& msg) {
    using Fail = Item::GameMsg_S2C_BagItem_Add_Fail;
    ItemMsgInfo* pickedPtr = IsStackBag(msg.m_FromBagId) ? StackAtGrid(role, msg.m_FromBagId, msg.m_FromSlot) : nullptr;
    if (!pickedPtr) return Refuse<Fail>(s, ERROR_NO_STACK);
    const auto opened = static_cast<ItemBagType>(msg.m_ToSlot);
    const auto* row = core.Tables().m_bags.GetBagInfo(pickedPtr->m_ItemId);
    if (msg.m_ToBagId != ItemBagType::Bag || opened < ItemBagType::Item || opened > ItemBagType::Cloth || !row ||
        StackAt(role, ItemBagType::Bag, BagTabType::BAG_DEFAULT, msg.m_ToSlot))
        return Refuse<Fail>(s, ERROR_WRONG_PLACE);
    if (row->Cap < StacksIn(role, opened)) return Refuse<Fail>(s, ERROR_BAG_TOO_SMALL);
    const ItemMsgInfo left = Vacated(*pickedPtr);
    pickedPtr->m_BagId = ItemBagType::Bag;
    pickedPtr->m_TabType = BagTabType::BAG_DEFAULT;
    pickedPtr->m_nGridId = msg.m_ToSlot;
    pickedPtr->m_IsEquip = msg.m_ToSlot == CARRIED_GRID;
    Commit(core, s, role, {left, *pickedPtr});
}

/// A piece of equipment worn on the body; an item bag is not.
bool IsClothing(ServerCore& core, const ItemMsgInfo& stack) {
    const auto* row = ItemRow(core, stack.m_ItemId);
    return row && row->TypeId == Common::ItemType::Equip &&
           row->SubTypeID != static_cast<std::uint16_t>(Common::EquipType::Bag);
}

/// Clothing is worn in the equipment bag at its slot (its item row's sub type); the piece worn there before takes
/// the grid the new one left. A worn piece is taken off into the first free grid of its wardrobe tab; false when
/// there is none.
bool Wear(ServerCore& core, Session& s, Role& role, ItemMsgInfo& stack) {
    const std::int32_t slot = ItemRow(core, stack.m_ItemId)->SubTypeID;
    ItemMsgInfo left = Vacated(stack);
    std::vector<ItemMsgInfo> changed{left};
    if (stack.m_BagId == ItemBagType::Equip) {
        const Place home = HomeOf(core, stack.m_ItemId);
        const std::optional<std::int32_t> grid = FreeGrid(core, role, home.m_bag, home.m_tab);
        if (!grid) return false;
        stack.m_BagId = home.m_bag;
        stack.m_TabType = home.m_tab;
        stack.m_nGridId = *grid;
        stack.m_IsEquip = false;
        changed.push_back(stack);
    } else {
        const ItemMsgInfo place = stack;
        if (ItemMsgInfo* worn = ServerCore::StackAt(role, ItemBagType::Equip, BagTabType::BAG_DEFAULT, slot)) {
            worn->m_BagId = place.m_BagId;
            worn->m_TabType = place.m_TabType;
            worn->m_nGridId = place.m_nGridId;
            worn->m_IsEquip = false;
            changed.front() = *worn;
        }
        stack.m_BagId = ItemBagType::Equip;
        stack.m_TabType = BagTabType::BAG_DEFAULT;
        stack.m_nGridId = slot;
        stack.m_IsEquip = true;
        changed.push_back(stack);
    }
    ServerCore::SendChange(s, role, std::move(changed));
    return true;
}

/// One piece is eaten: the fed buff starts for the item, the stack loses one, and the use succeeds.
void EatFood(ServerCore& core, Session& s, Role& role, ItemMsgInfo& stack) {
    const std::int32_t itemId = stack.m_ItemId;
    Buff::GameMsg_S2C_BuffInfo buff;
    buff.m_RoleID = role.m_info.m_RoleId;
    const auto now = ServerCore::NowMilliseconds();
    const auto* row = core.Tables().m_buff.GetBuffInfo(FOOD_BUFF);
    const std::int64_t duration = row ? row->Duration : 0;
    buff.m_listMsgBuffInfo =
        std::vector<Buff::MsgBuffInfo>{{Buff::BuffChangeType::Add, FOOD_BUFF, now, now + duration, itemId}};
    s.Send(buff);
    stack.m_nCount = static_cast<std::uint16_t>(stack.m_nCount - 1);
    const ItemMsgInfo after = stack;
    if (after.m_nCount == 0) EraseUid(role, after.m_ItemUId);
    ServerCore::SendChange(s, role, {after});
    Item::GameMsg_S2C_UseItem_Suc reply;
    reply.m_nItemID = itemId;
    s.Send(reply);
    core.Save();
}

/// Using a piece of equipment puts it on, or takes it off when worn; food is eaten.
void UseItem(ServerCore& core, Session& s, Role& role, Item::GameMsg_C2S_UseItem& msg) {
    ItemMsgInfo* stack = ServerCore::StackAt(role, msg.m_nBagID, msg.m_TabId, msg.m_nGridID);
    if (!stack) return Refuse<Item::GameMsg_S2C_UseItem_Fail>(s, ERROR_NO_STACK);
    if (core.Tables().m_food.GetFoodInfo(stack->m_ItemId)) {
        EatFood(core, s, role, *stack);
        return;
    }
    const std::int32_t itemId = stack->m_ItemId;
    if (!IsClothing(core, *stack)) {
        stack->m_IsEquip = !stack->m_IsEquip;
        ServerCore::SendChange(s, role, {*stack});
    } else if (!Wear(core, s, role, *stack)) {
        return Refuse<Item::GameMsg_S2C_UseItem_Fail>(s, ERROR_BAG_FULL);
    }
    Item::GameMsg_S2C_UseItem_Suc reply;
    reply.m_nItemID = itemId;
    s.Send(reply);
    core.Save();
}

void SelectSlot(ServerCore& core, Session& s, Role& role, Item::GameMsg_C2S_Item_Selected_Slot& msg) {
    Item::GameMsg_S2C_Item_Selected_Slot_Suc reply;
    if (msg.m_GridId < 0 || msg.m_GridId >= SHORTCUT_GRIDS) {
        reply.m_ErrorCode = ERROR_WRONG_PLACE;
        s.Send(reply);
        return;
    }
    role.m_info.m_SelectedGridId = msg.m_GridId;
    // The chosen shortcut stack is the one in hand: only it is flagged equipped.
    std::vector<ItemMsgInfo> changed;
    for (auto& stack : role.m_items) {
        if (stack.m_BagId != ItemBagType::ShortCut || stack.m_TabType != BagTabType::BAG_DEFAULT) continue;
        const bool held = stack.m_nGridId == msg.m_GridId;
        if (stack.m_IsEquip == held) continue;
        stack.m_IsEquip = held;
        changed.push_back(stack);
    }
    if (!changed.empty()) ServerCore::SendChange(s, role, std::move(changed));
    reply.m_GridId = msg.m_GridId;
    s.Send(reply);
    core.Save();
}

}  // namespace

std::int32_t BagCapacity(ServerCore& core, const Role& role, ItemBagType bag) {
    if (bag == ItemBagType::ShortCut) return SHORTCUT_GRIDS;
    if (bag < ItemBagType::Item || bag > ItemBagType::Cloth) return 0;
    if (const ItemMsgInfo* container =
            StackAt(role, ItemBagType::Bag, BagTabType::BAG_DEFAULT, static_cast<std::int32_t>(bag))) {
        const auto* row = core.Tables().m_bags.GetBagInfo(container->m_ItemId);
        return row ? row->Cap : 0;
    }
    return StacksIn(role, ItemBagType::Bag) == 0 ? BAG_GRIDS : 0;
}

std::int32_t PlaceIntoBags(ServerCore& core, Role& role, std::int32_t itemId, std::int32_t count,
                           std::vector<ItemMsgInfo>& changed) {
    if (count <= 0 || itemId <= 0) return 0;
    const Place home = HomeOf(core, itemId);
    const std::uint16_t limit = StackLimit(core, itemId);
    std::int32_t left = count;
    const auto topUp = [&](ItemBagType bag) {
        for (auto& stack : role.m_items) {
            if (left == 0) break;
            if (stack.m_BagId != bag || stack.m_ItemId != itemId || stack.m_IsBind || stack.m_nCount >= limit) continue;
            const auto add = std::min<std::int32_t>(left, limit - stack.m_nCount);
            stack.m_nCount = static_cast<std::uint16_t>(stack.m_nCount + add);
            left -= add;
            changed.push_back(stack);
        }
    };
    topUp(home.m_bag);
    if (home.m_bag == ItemBagType::Item) topUp(ItemBagType::ShortCut);
    while (left > 0) {
        const std::optional<std::int32_t> grid = FreeGrid(core, role, home.m_bag, home.m_tab);
        if (!grid) break;
        ItemMsgInfo stack;
        stack.m_ItemUId = core.NewItemUid();
        stack.m_BagId = home.m_bag;
        stack.m_TabType = home.m_tab;
        stack.m_nGridId = *grid;
        stack.m_ItemId = itemId;
        stack.m_nCount = static_cast<std::uint16_t>(std::min<std::int32_t>(left, limit));
        left -= stack.m_nCount;
        role.m_items.push_back(stack);
        changed.push_back(stack);
    }
    return left;
}

std::int32_t PutIntoBags(ServerCore& core, Session& s, Role& role, std::int32_t itemId, std::int32_t count) {
    std::vector<ItemMsgInfo> changed;
    const std::int32_t left = PlaceIntoBags(core, role, itemId, count, changed);
    if (!changed.empty()) Commit(core, s, role, std::move(changed));
    return left;
}

std::int32_t AddBagItems(ServerCore& core, Session& s, Role& role, std::int32_t itemId, std::int32_t count) {
    const std::int32_t left = PutIntoBags(core, s, role, itemId, count);
    if (left > 0) Refuse<Item::GameMsg_S2C_UseItem_Fail>(s, ERROR_BAG_FULL);
    return left;
}

void GiveStartingStacks(ServerCore& core, Role& role) {
    constexpr std::int32_t kBigPack = 723, kPack = 722;
    constexpr std::int32_t kBow = 501, kArrow = 601, kDirt = 101, kPlanks = 104;
    struct Start {
        ItemBagType m_bag;
        std::int32_t m_grid;
        std::int32_t m_item;
        std::uint16_t m_count;
        bool m_equip;
    };
    // The bow is in hand from the start, as the shortcut bar's first slot shows it.
    static constexpr std::array kStart{
        Start{ItemBagType::Bag, 4, kBigPack, 1, true},      Start{ItemBagType::Bag, 5, kBigPack, 1, false},
        Start{ItemBagType::Bag, 6, kPack, 1, false},        Start{ItemBagType::ShortCut, 0, kBow, 1, true},
        Start{ItemBagType::ShortCut, 1, kArrow, 60, false}, Start{ItemBagType::Item, 0, kArrow, 40, false},
        Start{ItemBagType::Item, 1, kDirt, 32, false},      Start{ItemBagType::Item, 2, kPlanks, 32, false}};
    for (const Start& start : kStart) {
        if (StackAt(role, start.m_bag, BagTabType::BAG_DEFAULT, start.m_grid)) continue;
        // A package without the item's row (or a container's Cap row) gives no such stack: a container that
        // opens nothing would leave its bag without a grid.
        if (!ItemRow(core, start.m_item)) continue;
        if (start.m_bag == ItemBagType::Bag && !core.Tables().m_bags.GetBagInfo(start.m_item)) continue;
        ItemMsgInfo stack;
        stack.m_ItemUId = core.NewItemUid();
        stack.m_BagId = start.m_bag;
        stack.m_nGridId = start.m_grid;
        stack.m_ItemId = start.m_item;
        stack.m_nCount = start.m_count;
        stack.m_IsEquip = start.m_equip;
        role.m_items.push_back(stack);
    }
}

void RegisterBagRules(ServerCore& core) {
    core.OnRole<Item::GameMsg_C2S_Item_Add>(
        [&core](Session& s, Role& role, auto& msg) { AddBagItems(core, s, role, msg.m_nItemID, msg.m_nItemCnt); });
    core.OnRole<Item::GameMsg_C2S_Item_Remove>(
        [&core](Session& s, Role& role, auto& msg) { RemoveItems(core, s, role, msg); });
    core.OnRole<Item::GameMsg_C2S_Item_Move_Slot>(
        [&core](Session& s, Role& role, auto& msg) { MoveSlot(core, s, role, msg); });
    core.OnRole<Item::GameMsg_C2S_Item_Move_Muilt>(
        [&core](Session& s, Role& role, auto& msg) { MoveMulti(core, s, role, msg); });
    core.OnRole<Item::GameMsg_C2S_BagItem_Sort>(
        [&core](Session& s, Role& role, auto& msg) { SortTab(core, s, role, msg); });
    core.OnRole<Item::GameMsg_C2S_BagItem_BagChange>(
        [&core](Session& s, Role& role, auto& msg) { EquipBag(core, s, role, msg); });
    core.OnRole<Item::GameMsg_C2S_BagItem_Add>(
        [&core](Session& s, Role& role, auto& msg) { AddBag(core, s, role, msg); });
    core.OnRole<Item::GameMsg_C2S_Item_Selected_Slot>(
        [&core](Session& s, Role& role, auto& msg) { SelectSlot(core, s, role, msg); });
    core.OnRole<Item::GameMsg_C2S_UseItem>([&core](Session& s, Role& role, auto& msg) { UseItem(core, s, role, msg); });
}

}  // namespace Korvane::Qev::Server
