// What other parts of the server use of the weapon rules: the cultivation state in the login reply and the state
// file.
#pragma once

#include <nlohmann/json.hpp>

#include "net/messages/login_messages.h"

namespace Korvane::Qev::Server {

class Session;
struct Role;
struct WeaponState;

/// The unlocked recipes and the records of the weapons the role still holds.
void FillWeaponLogin(const Role& role, Network::Login::GameMsg_S2C_Login_Suc& reply);
/// The role's active bonds, pushed after the login reply (a new role's state starts without any).
void SendWeaponFetters(Session& s, const Role& role);

nlohmann::json WeaponStateToJson(const WeaponState& state);
WeaponState WeaponStateFromJson(const nlohmann::json& j);

}  // namespace Korvane::Qev::Server
