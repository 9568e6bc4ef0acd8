/*
 * Answers cultivation's questions about the bag by forwarding to ItemBagLogic; WeaponStacks hands
 * out copies, while StacksOf and StackByUid hand out non-owning pointers, which must not be kept
 * past the stack's life.
 */
#include "systems/weapon/weapon_bag.h"

#include "systems/bag/item_bag_logic.h"

namespace Korvane::Qev::Logic::WeaponCultivate::Bag {

using ItemBag::ItemBagLogic;

std::int32_t PropCount(std::int32_t itemId) {
    return ItemBagLogic::GetBagItemCount(Common::ItemBagType::Props, Common::BagTabType::PROP_PROP, itemId);
}

std::int32_t OwnedCount(std::int32_t itemId) { return ItemBagLogic::GetBagItemCount(itemId); }

std::vector<Network::Item::ItemMsgInfo> WeaponStacks() {
    std::vector<Network::Item::ItemMsgInfo> stacks;
    for (const auto& stack : ItemBagLogic::GetAllWeapenInBag()) stacks.push_back(*stack);
    return stacks;
}

std::vector<Network::Item::ItemMsgInfo*> StacksOf(Common::ItemBagType bag, Common::BagTabType tab) {
    std::vector<Network::Item::ItemMsgInfo*> stacks;
    // A null grid map gives an empty list.
    if (const auto* grids = ItemBagLogic::GetItemsByBagIdAndTabId(bag, tab))
        for (const auto& [grid, stack] : *grids) stacks.push_back(stack.get());
    return stacks;
}

Network::Item::ItemMsgInfo* StackByUid(std::int64_t uid) {
    if (const auto stack = ItemBagLogic::GetItemByUId(uid)) return stack.get();
    // Stacks of the login list are kept by grid only.
    for (const auto& stack : ItemBagLogic::GetAllWeapenInBag())
        if (stack->m_ItemUId == uid) return stack.get();
    // Reached for an unknown uid, and also for a non-weapon stack that the uid lookup misses,
    // because the scan covers weapons only.
    return nullptr;
}

}  // namespace Korvane::Qev::Logic::WeaponCultivate::Bag
