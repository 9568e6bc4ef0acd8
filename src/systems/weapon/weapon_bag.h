// What weapon cultivation reads of the role's bag: owned counts, the weapon stacks, the current stack of a uid.
// Internal to the weapon folder; one place that asks the bag model.
#pragma once

#include <cstdint>
#include <vector>

#include "net/messages/item_messages.h"

namespace Korvane::Qev::Logic::WeaponCultivate::Bag {

/// Owned count of an item in the props bag's prop tab, where fragments and cultivation items lie.
std::int32_t PropCount(std::int32_t itemId);
/// Owned count of an item over all bags.
std::int32_t OwnedCount(std::int32_t itemId);
/// Every weapon stack of the role, in the bag's order.
std::vector<Network::Item::ItemMsgInfo> WeaponStacks();
/// The stacks of one tab of one bag, in the bag's order.
std::vector<Network::Item::ItemMsgInfo*> StacksOf(Common::ItemBagType bag, Common::BagTabType tab);
/// The bag's current stack of a uid, or null.
Network::Item::ItemMsgInfo* StackByUid(std::int64_t uid);

}  // namespace Korvane::Qev::Logic::WeaponCultivate::Bag
