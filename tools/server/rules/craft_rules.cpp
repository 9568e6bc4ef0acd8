// Crafting at a work bench: a recipe of the compound table, made `count` times, takes its materials from the
// bag and the shortcut bar and puts its product into the bag, all or nothing.
#include <algorithm>
#include <map>

#include "resources/data/compound_data_mgr.h"
#include "rules/rules.h"
#include "server_core.h"

namespace Korvane::Qev::Server {

using namespace Network;
using Common::BagTabType;
using Common::ItemBagType;
using Item::ItemMsgInfo;

namespace {

/// Most times one request may craft a recipe.
constexpr std::int32_t MAX_CRAFT_COUNT = 99;

bool HoldsMaterials(const ItemMsgInfo& stack) {
    return stack.m_BagId == ItemBagType::Bag || stack.m_BagId == ItemBagType::ShortCut;
}

void Refuse(Session& s, std::int32_t code) {
    Item::GameMsg_S2C_Compound_Start_Fail fail;
    fail.m_ErrorCode = code;
    s.Send(fail);
}

/// Takes `count` of the item from the stacks that hold materials, the earliest stacks first; the changed stacks
/// (count 0 for an emptied one) are added to `changed`. False when there is not enough.
bool TakeMaterial(std::vector<ItemMsgInfo>& items, std::int32_t itemId, std::int32_t count,
                  std::map<std::int64_t, ItemMsgInfo>& changed) {
    std::int32_t have = 0;
    for (const auto& stack : items)
        if (HoldsMaterials(stack) && stack.m_ItemId == itemId) have += stack.m_nCount;
    if (have < count) return false;
    for (auto& stack : items) {
        if (count == 0) break;
        if (!HoldsMaterials(stack) || stack.m_ItemId != itemId || stack.m_nCount == 0) continue;
        const auto take = std::min<std::int32_t>(count, stack.m_nCount);
        stack.m_nCount = static_cast<std::uint16_t>(stack.m_nCount - take);
        count -= take;
        changed[stack.m_ItemUId] = stack;
    }
    std::erase_if(items, [](const ItemMsgInfo& stack) { return stack.m_nCount == 0; });
    return true;
}

/// Puts `count` of the item onto the bag's unfilled stacks, then into its free grids. False when it does not fit.
bool PutProduct(ServerCore& core, Role& role, std::int32_t itemId, std::int32_t count,
                std::map<std::int64_t, ItemMsgInfo>& changed) {
    for (auto& stack : role.m_items) {
        if (count == 0) break;
        if (stack.m_BagId != ItemBagType::Bag || stack.m_ItemId != itemId || stack.m_nCount >= MAX_STACK) continue;
        const auto add = std::min<std::int32_t>(count, MAX_STACK - stack.m_nCount);
        stack.m_nCount = static_cast<std::uint16_t>(stack.m_nCount + add);
        count -= add;
        changed[stack.m_ItemUId] = stack;
    }
    while (count > 0) {
        const std::optional<std::int32_t> grid = ServerCore::FreeBagGrid(role);
        if (!grid) return false;
        ItemMsgInfo stack;
        stack.m_ItemUId = core.NewItemUid();
        stack.m_BagId = ItemBagType::Bag;
        stack.m_TabType = BagTabType::BAG_DEFAULT;
        stack.m_nGridId = *grid;
        stack.m_ItemId = itemId;
        stack.m_nCount = static_cast<std::uint16_t>(std::min<std::int32_t>(count, MAX_STACK));
        count -= stack.m_nCount;
        role.m_items.push_back(stack);
        changed[stack.m_ItemUId] = stack;
    }
    return true;
}

void Craft(ServerCore& core, Session& s, Role& role, const Item::GameMsg_C2S_Compound_Start& msg) {
    const Data::Compound::CompoundInfo* recipe = core.Tables().m_compound.GetCompoundById(msg.m_CompoundId);
    if (!recipe || recipe->ItemId <= 0 || msg.m_CompoundNum <= 0 || msg.m_CompoundNum > MAX_CRAFT_COUNT)
        return Refuse(s, ERROR_BAD_REQUEST);
    if (role.m_info.m_RoleLevel < recipe->UnLockRoleLevel) return Refuse(s, ERROR_LEVEL_TOO_LOW);

    // Worked on a copy: the role changes only when every material is there and the product fits.
    Role after = role;
    std::map<std::int64_t, ItemMsgInfo> changed;
    for (const auto& material : recipe->MatericalList)
        if (!TakeMaterial(after.m_items, material.ItemId, material.ItemNum * msg.m_CompoundNum, changed))
            return Refuse(s, ERROR_NO_STACK);
    if (!PutProduct(core, after, recipe->ItemId, recipe->ItemNum * msg.m_CompoundNum, changed))
        return Refuse(s, ERROR_BAG_FULL);

    role.m_items = std::move(after.m_items);
    std::vector<ItemMsgInfo> pushed;
    for (auto& [uid, stack] : changed) pushed.push_back(stack);
    ServerCore::SendChange(s, role, std::move(pushed));
    core.Save();
}

}  // namespace

void RegisterCraftRules(ServerCore& core) {
    core.OnRole<Item::GameMsg_C2S_Compound_Start>(
        [&core](Session& s, Role& role, auto& msg) { Craft(core, s, role, msg); });
}

}  // namespace Korvane::Qev::Server
