// The stand-in server's rules, one area a file; `ServerCore` calls each once to bind its handlers.
#pragma once

namespace Korvane::Qev::Server {

class ServerCore;

/// Account login, game login, role creation, server time.
void RegisterLoginRules(ServerCore& core);
/// Bags and stacks: adding, removing, the held shortcut, using, wearing and eating.
void RegisterBagRules(ServerCore& core);
/// Dungeon progress, mission award boxes and treasure boxes.
void RegisterDungeonRules(ServerCore& core);
/// Potential points.
void RegisterRoleRules(ServerCore& core);
/// Role treasure chests.
void RegisterChestRules(ServerCore& core);
/// Crafting at a work bench.
void RegisterCraftRules(ServerCore& core);
/// Weapon cultivation.
void RegisterWeaponRules(ServerCore& core);
/// Game-master commands typed into the chat, carried out only for an administrator role.
void RegisterAdminRules(ServerCore& core);

}  // namespace Korvane::Qev::Server
