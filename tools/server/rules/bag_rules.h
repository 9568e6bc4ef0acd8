// What other areas' rules use of the bag rules.
#pragma once

#include <cstdint>

namespace Korvane::Qev::Server {

class ServerCore;
class Session;
struct Role;

/// Adds count of itemId to the role's bag: onto its unfilled stacks first, then into free grids; one 101 push of
/// what changed. Returns what did not fit (a "bag full" refusal is sent for it).
std::int32_t AddBagItems(ServerCore& core, Session& s, Role& role, std::int32_t itemId, std::int32_t count);

}  // namespace Korvane::Qev::Server
