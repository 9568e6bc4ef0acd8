// The stand-in server's rules, one area a file; `ServerCore` calls each once to bind its handlers.
#pragma once

#include <cstdint>
#include <string>

#include "net/messages/login_messages.h"

namespace Korvane::Qev::Server {

class ServerCore;
class Session;
struct Role;

/// The most dungeon keys a role holds. A new role starts with all of them, so its first boxes open at once; spent
/// ones come back with time.
inline constexpr std::int32_t DUNGEON_KEY_LIMIT = 20;

/// Account login, game login, role creation, server time.
void RegisterLoginRules(ServerCore& core);
/// Pushes the account's live session out with the reason (56); its client goes back to the login window.
void KickAccount(ServerCore& core, const std::string& account, Network::Login::KickType reason);
/// Tells every logged-in client that the server stops in that many seconds (55).
void AnnounceStop(ServerCore& core, std::int32_t seconds);
/// Bags and stacks: adding, removing, the held shortcut, using, wearing and eating.
void RegisterBagRules(ServerCore& core);
/// Dungeon progress, mission award boxes and treasure boxes.
void RegisterDungeonRules(ServerCore& core);
/// Potential points.
void RegisterRoleRules(ServerCore& core);
/// Nothing spends vitality, so a role always has all of it: the most that a weapon on its shortcut bar gives
/// (reform slots included), 0 without one.
std::int32_t RoleVitality(ServerCore& core, const Role& role);
/// Sends the role's current vitality (952) when it differs from what this connection was told last.
void TellVitality(ServerCore& core, Session& s, const Role& role);
/// Role treasure chests.
void RegisterChestRules(ServerCore& core);
/// Crafting at a work bench.
void RegisterCraftRules(ServerCore& core);
/// Weapon cultivation.
void RegisterWeaponRules(ServerCore& core);
/// Game-master commands typed into the chat, carried out only for an administrator role.
void RegisterAdminRules(ServerCore& core);

}  // namespace Korvane::Qev::Server
