// What other areas' rules use of the bag rules.
#pragma once

#include <cstdint>

#include <vector>

#include "core/common/shared_enums.h"
#include "net/messages/item_messages.h"

namespace Korvane::Qev::Server {

class ServerCore;
class Session;
struct Role;

/// Adds count of itemId to the role's bag: onto its unfilled stacks first (the item's own bag, then the shortcut
/// bar), then into free grids of the item's own bag; one 101 push of what changed. Returns what did not fit (a
/// "bag full" refusal is sent for it).
std::int32_t AddBagItems(ServerCore& core, Session& s, Role& role, std::int32_t itemId, std::int32_t count);

/// Places count of itemId as AddBagItems does, without sending or saving: every stack it changed or made is
/// appended to `changed`. Returns what did not fit.
std::int32_t PlaceIntoBags(ServerCore& core, Role& role, std::int32_t itemId, std::int32_t count,
                           std::vector<Network::Item::ItemMsgInfo>& changed);

/// The same without the refusal: what did not fit is only returned.
std::int32_t PutIntoBags(ServerCore& core, Session& s, Role& role, std::int32_t itemId, std::int32_t count);

/// Puts a new role's starting stacks into its bags: the three carried containers (grids 4, 5 and 6 of the bag of
/// bags, the first one equipped), a bow with its arrows and a few blocks, each only when the package has its rows.
/// Sends nothing; the login list carries them.
void GiveStartingStacks(ServerCore& core, Role& role);

/// The grids a bag offers: 5 for the shortcut bar, the capacity of the carried container for the item, props and
/// clothes bags. A role that carries no container at all (made before bags were carried) has a plain bag of
/// BAG_GRIDS grids for each.
std::int32_t BagCapacity(ServerCore& core, const Role& role, Common::ItemBagType bag);

}  // namespace Korvane::Qev::Server
