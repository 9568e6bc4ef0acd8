#include "systems/weapon/weapon_bag.h"

namespace Korvane::Qev::Logic::WeaponCultivate::Bag {

std::int32_t PropCount(std::int32_t itemId) {
    // PENDING: ItemBagLogic::GetBagItemCount(ItemBagType::Props, BagTabType::PROP_PROP, itemId)
    (void)itemId;
    return 0;
}

std::int32_t OwnedCount(std::int32_t itemId) {
    // PENDING: ItemBagLogic::GetBagItemCount(itemId)
    (void)itemId;
    return 0;
}

std::vector<Network::Item::ItemMsgInfo> WeaponStacks() {
    // PENDING: ItemBagLogic::GetAllWeapenInBag
    return {};
}

std::vector<Network::Item::ItemMsgInfo*> StacksOf(Common::ItemBagType bag, Common::BagTabType tab) {
    // PENDING: ItemBagLogic::GetItemsByBagIdAndTabId
    (void)bag;
    (void)tab;
    return {};
}

Network::Item::ItemMsgInfo* StackByUid(std::int64_t uid) {
    // PENDING: ItemBagLogic::GetItemByUid
    (void)uid;
    return nullptr;
}

}  // namespace Korvane::Qev::Logic::WeaponCultivate::Bag
