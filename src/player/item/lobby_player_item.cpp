/*
 * Replaces the held stack with an equipped copy of a given one, without the weapon-change
 * broadcast that the base's list refresh sends.
 */
#include "player/item/lobby_player_item.h"

#include "systems/bag/item_bag_logic.h"

namespace Korvane::Qev::Logic::Player {

void LobbyPlayerItem::RefreshUsingItem(std::int32_t itemId) {
    HoldFoundStack(ItemBag::ItemBagLogic::GetBagFirstItem(itemId).get());
}

void LobbyPlayerItem::HoldFoundStack(const ItemMsgInfo* found) {
    std::optional<ItemMsgInfo> held;
    if (found) {
        held = *found;
        held->m_IsEquip = true;
    }
    // The copy is complete by now, so found may even point at the held stack.
    m_UsedItem = std::move(m_UsingItem);
    m_UsingItem = std::move(held);
}

}  // namespace Korvane::Qev::Logic::Player
