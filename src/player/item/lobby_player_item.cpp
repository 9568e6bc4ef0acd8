#include "player/item/lobby_player_item.h"

namespace Korvane::Qev::Logic::Player {

void LobbyPlayerItem::RefreshUsingItem(std::int32_t itemId) {
    // PENDING: ItemBagLogic::GetBagFirstItem(itemId) as the found stack
    (void)itemId;
    HoldFoundStack(nullptr);
}

void LobbyPlayerItem::HoldFoundStack(const ItemMsgInfo* found) {
    std::optional<ItemMsgInfo> held;
    if (found) {
        held = *found;
        held->m_IsEquip = true;
    }
    m_UsedItem = std::move(m_UsingItem);
    m_UsingItem = std::move(held);
}

}  // namespace Korvane::Qev::Logic::Player
