/*
 * Logs a guest account in on Start and answers the server's request for a role with a creation
 * message built from the component's fields. An account that gets no such request sends nothing
 * more from here.
 */
#include "windows/world/showcase/training_entry_showcase.h"

#include "core/common/game_func.h"
#include "net/game_msg_type.h"
#include "net/messages/login_messages.h"
#include "net/network_mgr.h"
#include "systems/login/login_logic.h"

namespace Korvane::Qev::UIStructure {

namespace {

constexpr std::string_view kGuestPlatform = "GUEST";
constexpr std::uint8_t kFirstSuit = 1;

}  // namespace

void TrainingEntryShowcase::Awake() {
    // Registered in Awake, which runs before Start sends the login, so the handler is in place
    // when the request arrives.
    NetObserver().AddNetMsgProcessor(Network::GameMsgType::S2C_ACCT_CREATE_ROLE, this,
                                     &TrainingEntryShowcase::OnCreateRole);
}

void TrainingEntryShowcase::Start() {
    // The player's template names its layers; the login scene has named them by the time a role enters.
    Common::GameFunc::SetEngineLayerNames();
    using Logic::Login::LoginLogic;
    // SendAcctLoginMsg takes no arguments, so the account and platform are put in the login
    // statics first.
    LoginLogic::s_UserName = m_strAccount;
    LoginLogic::s_PUID = std::string(kGuestPlatform);
    LoginLogic::SendAcctLoginMsg();
}

void TrainingEntryShowcase::OnCreateRole(Network::Login::GameMsg_S2C_Acct_Create_Role& /*msg*/) {
    auto create = std::make_unique<Network::Login::GameMsg_C2S_Acct_Create_Role>();
    create->m_strNickname = m_strRoleName;
    create->m_Gender = Common::PlayerSex::Boy;
    create->m_nSuitId = kFirstSuit;
    Network::NetworkMgr::SendMsg(std::move(create));
}

QEV_REGISTER_COMPONENT(TrainingEntryShowcase)

}  // namespace Korvane::Qev::UIStructure
