// The login messages of a test that plays the client by hand against the stand-in server: the account login on
// the first connection, the game login with the token on the second, and the role's creation when asked for one.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "core/common/shared_enums.h"
#include "net/game_msg_type.h"
#include "net/messages/message_catalogue.h"
#include "net/net_msg_map.h"
#include "net/network_mgr.h"

namespace Korvane::Qev::Tests {

class ScriptedLogin {
public:
    ScriptedLogin(std::string account, std::string nickname, Common::PlayerSex sex = Common::PlayerSex::Boy)
        : m_account(std::move(account)), m_nickname(std::move(nickname)), m_sex(sex) {}

    /// Binds its three handlers on the observer, which must not outlive it.
    void Bind(Network::NetMsgObserver& net) {
        using GT = Network::GameMsgType;
        net.AddNetMsgProcessor(GT::CONNECTED, this, &ScriptedLogin::OnConnected);
        net.AddNetMsgProcessor(GT::S2C_ACCT_LOGIN_RESP, this, &ScriptedLogin::OnAcctLogin);
        net.AddNetMsgProcessor(GT::S2C_ACCT_CREATE_ROLE, this, &ScriptedLogin::OnCreateRole);
    }
    /// Forgets the token, so the next connection logs in at the account server again.
    void Reset() { m_token.clear(); }

private:
    void OnConnected(Network::Login::MsgConnected&) {
        if (m_token.empty()) {
            auto login = std::make_unique<Network::Login::GameMsg_C2S_Acct_Login>();
            login->m_Account = m_account;
            Network::NetworkMgr::SendMsg(std::move(login));
            return;
        }
        auto login = std::make_unique<Network::Login::GameMsg_C2S_Login>();
        login->m_AccToken = m_token;
        login->m_Sessionkey = m_key;
        Network::NetworkMgr::SendMsg(std::move(login));
    }
    void OnAcctLogin(Network::Login::GameMsg_S2C_Acct_Login& msg) {
        m_token = msg.m_AccToken;
        m_key = msg.m_Sessionkey;
        Network::NetworkMgr::CloseNetwork();
        Network::NetworkMgr::SwitchNetwork(false);
        Network::NetworkMgr::ConnectNetwork(msg.m_Host, msg.m_Port);
    }
    void OnCreateRole(Network::Login::GameMsg_S2C_Acct_Create_Role&) {
        auto create = std::make_unique<Network::Login::GameMsg_C2S_Acct_Create_Role>();
        create->m_strNickname = m_nickname;
        create->m_Gender = m_sex;
        Network::NetworkMgr::SendMsg(std::move(create));
    }

    std::string m_account;
    std::string m_nickname;
    Common::PlayerSex m_sex;
    std::string m_token, m_key;
};

}  // namespace Korvane::Qev::Tests
