// Bags and stacks: adding, removing, the held shortcut stack, using, wearing and eating.
#include "rules/bag_rules.h"

#include <algorithm>

#include "rules/rules.h"
#include "server_core.h"

namespace Korvane::Qev::Server {

using namespace Network;
using Common::BagTabType;
using Common::ItemBagType;
using Item::ItemMsgInfo;

namespace {

/// The breakable buff that eating a food (an item with a row in the food table) starts: the sample's "Well fed".
constexpr std::int32_t FOOD_BUFF = 1;

void RemoveItems(ServerCore& core, Session& s, Role& role, Item::GameMsg_C2S_Item_Remove& msg) {
    ItemMsgInfo* stack = ServerCore::StackAt(role, msg.m_BagId, msg.m_bagTabId, msg.m_GridId);
    if (!stack || msg.m_Count == 0 || stack->m_nCount < msg.m_Count) {
        Item::GameMsg_S2C_Item_Remove_Fail fail;
        fail.m_ErrorCode = ERROR_NO_STACK;
        s.Send(fail);
        return;
    }
    stack->m_nCount = static_cast<std::uint16_t>(stack->m_nCount - msg.m_Count);
    const ItemMsgInfo after = *stack;
    if (after.m_nCount == 0)
        std::erase_if(role.m_items, [&](const ItemMsgInfo& i) { return i.m_ItemUId == after.m_ItemUId; });
    ServerCore::SendChange(s, role, {after});
    core.Save();
}

/// A piece of equipment worn on the body; an item bag is not.
bool IsClothing(ServerCore& core, const ItemMsgInfo& stack) {
    const auto* row = core.Tables().m_item.GetItemById(stack.m_ItemId);
    return row && row->TypeId == Common::ItemType::Equip &&
           row->SubTypeID != static_cast<std::uint16_t>(Common::EquipType::Bag);
}

/// Clothing is worn in the equipment bag at its slot (its item row's sub type); the piece worn there before takes
/// the grid the new one left. A worn piece is taken off into the first free grid of the bag; false when there is
/// none.
bool Wear(ServerCore& core, Session& s, Role& role, ItemMsgInfo& stack) {
    const std::int32_t slot = core.Tables().m_item.GetItemById(stack.m_ItemId)->SubTypeID;
    ItemMsgInfo left = stack;  // the place it leaves, empty
    left.m_nCount = 0;
    std::vector<ItemMsgInfo> changed{left};
    if (stack.m_BagId == ItemBagType::Equip) {
        const std::optional<std::int32_t> grid = ServerCore::FreeBagGrid(role);
        if (!grid) return false;
        stack.m_BagId = ItemBagType::Bag;
        stack.m_TabType = BagTabType::BAG_DEFAULT;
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
    if (after.m_nCount == 0)
        std::erase_if(role.m_items, [&](const ItemMsgInfo& i) { return i.m_ItemUId == after.m_ItemUId; });
    ServerCore::SendChange(s, role, {after});
    Item::GameMsg_S2C_UseItem_Suc reply;
    reply.m_nItemID = itemId;
    s.Send(reply);
    core.Save();
}

/// Using a piece of equipment puts it on, or takes it off when worn; food is eaten.
void UseItem(ServerCore& core, Session& s, Role& role, Item::GameMsg_C2S_UseItem& msg) {
    ItemMsgInfo* stack = ServerCore::StackAt(role, msg.m_nBagID, msg.m_TabId, msg.m_nGridID);
    if (!stack) {
        Item::GameMsg_S2C_UseItem_Fail fail;
        fail.m_Error = ERROR_NO_STACK;
        s.Send(fail);
        return;
    }
    if (core.Tables().m_food.GetFoodInfo(stack->m_ItemId)) {
        EatFood(core, s, role, *stack);
        return;
    }
    const std::int32_t itemId = stack->m_ItemId;
    if (!IsClothing(core, *stack)) {
        stack->m_IsEquip = !stack->m_IsEquip;
        ServerCore::SendChange(s, role, {*stack});
    } else if (!Wear(core, s, role, *stack)) {
        Item::GameMsg_S2C_UseItem_Fail full;
        full.m_Error = ERROR_BAG_FULL;
        s.Send(full);
        return;
    }
    Item::GameMsg_S2C_UseItem_Suc reply;
    reply.m_nItemID = itemId;
    s.Send(reply);
    core.Save();
}

void SelectSlot(ServerCore& core, Session& s, Role& role, Item::GameMsg_C2S_Item_Selected_Slot& msg) {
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
    Item::GameMsg_S2C_Item_Selected_Slot_Suc reply;
    reply.m_GridId = msg.m_GridId;
    s.Send(reply);
    core.Save();
}

}  // namespace

std::int32_t AddBagItems(ServerCore& core, Session& s, Role& role, std::int32_t itemId, std::int32_t count) {
    if (count <= 0 || itemId <= 0) return 0;
    std::int32_t left = count;
    std::vector<ItemMsgInfo> changed;
    for (auto& stack : role.m_items) {
        if (left == 0) break;
        if (stack.m_BagId != ItemBagType::Bag || stack.m_ItemId != itemId || stack.m_nCount >= MAX_STACK) continue;
        const auto add = std::min<std::int32_t>(left, MAX_STACK - stack.m_nCount);
        stack.m_nCount = static_cast<std::uint16_t>(stack.m_nCount + add);
        left -= add;
        changed.push_back(stack);
    }
    for (std::int32_t grid = 0; grid < BAG_GRIDS && left > 0; ++grid) {
        if (ServerCore::StackAt(role, ItemBagType::Bag, BagTabType::BAG_DEFAULT, grid)) continue;
        ItemMsgInfo stack;
        stack.m_ItemUId = core.NewItemUid();
        stack.m_BagId = ItemBagType::Bag;
        stack.m_nGridId = grid;
        stack.m_ItemId = itemId;
        stack.m_nCount = static_cast<std::uint16_t>(std::min<std::int32_t>(left, MAX_STACK));
        left -= stack.m_nCount;
        role.m_items.push_back(stack);
        changed.push_back(stack);
    }
    if (!changed.empty()) {
        ServerCore::SendChange(s, role, std::move(changed));
        core.Save();
    }
    if (left > 0) {
        Item::GameMsg_S2C_UseItem_Fail full;
        full.m_Error = ERROR_BAG_FULL;
        s.Send(full);
    }
    return left;
}

void RegisterBagRules(ServerCore& core) {
    core.OnRole<Item::GameMsg_C2S_Item_Add>(
        [&core](Session& s, Role& role, auto& msg) { AddBagItems(core, s, role, msg.m_nItemID, msg.m_nItemCnt); });
    core.OnRole<Item::GameMsg_C2S_Item_Remove>(
        [&core](Session& s, Role& role, auto& msg) { RemoveItems(core, s, role, msg); });
    core.OnRole<Item::GameMsg_C2S_Item_Selected_Slot>(
        [&core](Session& s, Role& role, auto& msg) { SelectSlot(core, s, role, msg); });
    core.OnRole<Item::GameMsg_C2S_UseItem>([&core](Session& s, Role& role, auto& msg) { UseItem(core, s, role, msg); });
}

}  // namespace Korvane::Qev::Server
