// Account login, game login and role creation, kick-outs and the stop notice. A second login of an account pushes
// the first one out.
#include <algorithm>

#include <fmt/format.h>

#include "rules/bag_rules.h"
#include "rules/rules.h"
#include "rules/weapon_rules.h"
#include "server_core.h"

namespace Korvane::Qev::Server {

using namespace Network;

namespace {

// Logs a client in over two connections: the account side trades an account name for a one-time
// session token, and the game side redeems that token for the account's role. A new account is
// asked to create its role first, and both ways end in the same login reply. The rules share the
// core's accounts, tokens and live sessions, and a live entry is a weak pointer, so it must be
// locked before use. The account login has to come before the game login, since the token is what
// links the two connections.
constexpr std::size_t MAX_NAME_BYTES = 36;

// One draw gives sixteen hex digits, so 32 digits take two draws; a length that is no multiple of
// sixteen is cut by the resize.
std::string RandomHex(std::mt19937_64& random, std::size_t digits) {
    std::string text;
    while (text.size() < digits) text += fmt::format("{:016x}", random());
    text.resize(digits);
    return text;
}

void SendLogin(Session& s, const Role& role, bool silent) {
    Login::GameMsg_S2C_Login_Suc reply;
    reply.m_RoleInfo = role.m_info;
    if (!role.m_items.empty()) reply.m_ItemList = role.m_items;
    reply.m_bSilence = silent;
    FillWeaponLogin(role, reply);
    s.Send(reply);
    SendWeaponFetters(s, role);
    // The homeland's level and score are the role's own level and experience.
    Homeland::GameMsg_S2C_Homeland_Info_Change homeland;
    homeland.m_RoleId = role.m_info.m_RoleId;
    // The field is eight bits wide: level 300 goes out as 255, where a bare cast would wrap it to
    // 44.
    homeland.m_HomelandLevel = static_cast<std::uint8_t>(std::clamp(role.m_info.m_RoleLevel, 0, 255));
    homeland.m_HomelandScore = role.m_info.m_RoleScore;
    s.Send(homeland);
}

void AccountLogin(ServerCore& core, Session& s, Login::GameMsg_C2S_Acct_Login& msg) {
    // The size counts bytes, not characters: twelve three-byte UTF-8 characters make 36 and pass,
    // thirteen make 39 and are refused.
    if (msg.m_Account.empty() || msg.m_Account.size() > MAX_NAME_BYTES) {
        Login::GameMsg_S2C_Acct_Create_Fail fail;
        fail.m_ErrorCode = ERROR_BAD_ACCOUNT;
        s.Send(fail);
        return;
    }
    // This leaves an existing account untouched, so the first login with a name creates the
    // account and later ones keep its role.
    core.m_accounts.try_emplace(msg.m_Account);
    Login::GameMsg_S2C_Acct_Login reply;
    reply.m_AccToken = RandomHex(core.Random(), 32);
    reply.m_Sessionkey = RandomHex(core.Random(), 32);
    reply.m_Host = "127.0.0.1";
    reply.m_Port = core.m_game.local_endpoint().port();
    reply.m_Timestamp = ServerCore::NowSeconds();
    // The token is stored before the reply goes out, so the client can redeem it as soon as it
    // reads it.
    core.m_tokens[reply.m_AccToken] = Token{msg.m_Account, false};
    s.Send(reply);
}

void SendKick(Session& s, Login::KickType reason) {
    Login::MsgKickOut kick;
    kick.Reason = reason;
    s.Send(kick);
}

void GameLogin(ServerCore& core, Session& s, Login::GameMsg_C2S_Login& msg) {
    const auto token = core.m_tokens.find(msg.m_AccToken);
    if (token == core.m_tokens.end()) {
        // An unknown token, or one that a later login of the same account replaced.
        SendKick(s, Login::KickType::emOtherErr);
        return;
    }
    // A token used before is a reconnection of the same login: confirmed silently.
    const bool silent = token->second.m_bUsed;
    // The flag is set after `silent` was read; the other way round, a first login would already
    // look like a reconnection.
    token->second.m_bUsed = true;
    const std::string name = token->second.m_account;
    // A repeated login on the same connection finds itself here, and the pointer comparison keeps
    // it from kicking itself out.
    if (const auto live = core.m_live.find(name); live != core.m_live.end()) {
        if (auto other = live->second.lock(); other && other.get() != &s)
            KickAccount(core, name, Login::KickType::emOtherPlaceLogin);
    }
    // Only this login's token stays valid, so the pushed-out client cannot come back by reconnecting.
    std::erase_if(core.m_tokens,
                  [&](const auto& entry) { return entry.second.m_account == name && entry.first != msg.m_AccToken; });
    // This follows the kick because KickAccount erases the account's live entry; registering the
    // new session first would lose it.
    s.m_account = name;
    core.m_live[s.m_account] = s.weak_from_this();
    Account& account = core.m_accounts[s.m_account];
    if (!account.m_role) {
        // CreateRole acts only while this flag is set, so a role can't be created before a game
        // login or a second time.
        s.m_bAwaitingRole = true;
        s.Send(Login::GameMsg_S2C_Acct_Create_Role{});
        return;
    }
    SendLogin(s, *account.m_role, silent);
}

void CreateRole(ServerCore& core, Session& s, Login::GameMsg_C2S_Acct_Create_Role& msg) {
    if (s.m_account.empty() || !s.m_bAwaitingRole) return;
    std::int32_t error = 0;
    if (msg.m_strNickname.empty() || msg.m_strNickname.size() > MAX_NAME_BYTES) error = ERROR_BAD_NAME;
    for (const auto& [name, account] : core.m_accounts)
        if (account.m_role && account.m_role->m_info.m_RoleName == msg.m_strNickname) error = ERROR_NAME_TAKEN;
    if (error != 0) {
        Login::GameMsg_S2C_Acct_Create_Role_Fail fail;
        fail.m_nErrorCode = error;
        s.Send(fail);
        return;
    }
    Role role;
    // The id is taken after the checks have passed, so a refused name uses none up.
    role.m_info.m_RoleId = ++core.m_nLastRoleId;
    role.m_info.m_RoleName = msg.m_strNickname;
    role.m_info.m_RoleLevel = 1;
    role.m_info.m_nKeyCount = DUNGEON_KEY_LIMIT;
    role.m_info.m_Sex = msg.m_Gender;
    role.m_info.m_nDefaultSuitId = msg.m_nSuitId;
    // Giving the wire attributes an explicit 0 makes them present in the role's first login reply.
    for (const auto attribute : Player::PlayerMsgInfo::WIRE_ATTRIBUTES) role.m_info.m_dicRoleAttr.Set(attribute, 0);
    GiveStartingStacks(core, role);
    core.m_accounts[s.m_account].m_role = std::move(role);
    s.m_bAwaitingRole = false;
    core.Save();
    // The local role has been moved from, so the reply is built from the stored one.
    SendLogin(s, *core.m_accounts[s.m_account].m_role, false);
}

/// A client that quits says so: its session is no longer the account's live one.
void Quit(ServerCore& core, Session& s) {
    core.Forget(s);
    s.m_account.clear();
    s.Close();
}

}  // namespace

void KickAccount(ServerCore& core, const std::string& account, Login::KickType reason) {
    const auto live = core.m_live.find(account);
    if (live == core.m_live.end()) return;
    // The lock fails when the session is already destroyed; its stale entry is still erased below.
    if (auto session = live->second.lock()) {
        SendKick(*session, reason);
        // The client closes the connection; until then the session is no one's and its requests are ignored.
        session->m_account.clear();
        session->m_bAwaitingRole = false;
    }
    core.m_live.erase(live);
}

// Entries whose session is already gone are skipped, and the map itself is left as it is.
void AnnounceStop(ServerCore& core, std::int32_t seconds) {
    Network::Account::GameMsg_S2C_StopServer stop;
    stop.m_nTime = seconds;
    for (const auto& [account, weak] : core.m_live)
        if (auto session = weak.lock()) session->Send(stop);
}

void RegisterLoginRules(ServerCore& core) {
    core.On<Login::GameMsg_C2S_Acct_Login>(core.m_accountHandlers,
                                           [&core](Session& s, auto& msg) { AccountLogin(core, s, msg); });
    core.On<Login::GameMsg_C2S_Login>(core.m_gameHandlers, [&core](Session& s, auto& msg) { GameLogin(core, s, msg); });
    core.On<Login::GameMsg_C2S_Acct_Create_Role>(core.m_gameHandlers,
                                                 [&core](Session& s, auto& msg) { CreateRole(core, s, msg); });
    auto serverTime = [](Session& s, Time::GameMsg_C2S_Time_GetServerTime&) {
        Time::GameMsg_S2C_Time_GetServerTime_Response reply;
        reply.m_Time = ServerCore::NowSeconds();
        s.Send(reply);
    };
    // Server time is bound on both connections, so a client can ask for it before it has a role.
    core.On<Time::GameMsg_C2S_Time_GetServerTime>(core.m_gameHandlers, serverTime);
    core.On<Time::GameMsg_C2S_Time_GetServerTime>(core.m_accountHandlers, serverTime);
    core.On<Login::MsgDisconnected>(core.m_gameHandlers, [&core](Session& s, auto&) { Quit(core, s); });
}

}  // namespace Korvane::Qev::Server
