// The held-item set of the lobby hub's role figure: besides what the figure wears, it holds whichever weapon the
// player picks in the hub's list. Owned by that figure.
#pragma once

#include <cstdint>

#include "player/item/player_item.h"

namespace Korvane::Qev::Logic::Player {

class LobbyPlayerItem : public PlayerItem {
public:
    /// The first stack of that item in the bags becomes the held one, marked equipped; the one held before becomes
    /// the used one. An item no bag holds leaves the hand empty.
    void RefreshUsingItem(std::int32_t itemId);
    /// The same with the stack already found (none: an empty hand).
    void HoldFoundStack(const ItemMsgInfo* found);
    using PlayerItem::RefreshUsingItem;
};

}  // namespace Korvane::Qev::Logic::Player
