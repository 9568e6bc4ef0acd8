// Crafting at a work bench: a recipe of the compound table, made `count` times, takes its materials from the
// bag and the shortcut bar and puts its product into the bag, all or nothing.
#include <algorithm>
#include <map>

#include "resources/data/compound_data_mgr.h"
#include "rules/bag_rules.h"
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

/// Materials come from the carried bags and the shortcut bar, never from what is worn or the containers.
bool HoldsMaterials(const ItemMsgInfo& stack) {
    return stack.m_BagId == ItemBagType::Item || stack.m_BagId == ItemBagType::Props ||
           stack.m_BagId == ItemBagType::Cloth || stack.m_BagId == ItemBagType::ShortCut;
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
    std::vector<ItemMsgInfo> placed;
    if (PlaceIntoBags(core, after, recipe->ItemId, recipe->ItemNum * msg.m_CompoundNum, placed) > 0)
        return Refuse(s, ERROR_BAG_FULL);
    for (const ItemMsgInfo& stack : placed) changed[stack.m_ItemUId] = stack;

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
