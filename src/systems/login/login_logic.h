// The login: the account server first, then the game server, then the role's state rebuilt from the login
// reply; the lead into role creation; and the way back to the login window after a kick-out or a lost
// connection. Its state is class-wide; the logic manager owns the instance. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/common/shared_enums.h"
#include "core/logic/base_logic.h"
#include "engine/math/math.h"
#include "engine/tasks/task.h"
#include "net/messages/login_messages.h"

namespace Korvane::Qev::Logic::Login {

/// Values the client shares with its servers, set per build.
struct LoginBuildSettings {
    /// Appended to the local time before the account login's random key is digested; 8 characters.
    static constexpr std::string_view LOGIN_SUFFIX = "kv7Qev20";
    static constexpr std::int32_t APP_ID = 10801;
};

class LoginLogic : public BaseLogic {
public:
    /// The login stage.
    enum class SocketState : std::int32_t {
        eAccLogin = 0,    // the account connection is being logged in
        eLogicLogin = 1,  // the game connection is being logged in
    };

    static constexpr std::int32_t LOG_LOGIN_SUCCESS = 1025101;
    static constexpr std::string_view DISCONNECT_TIP = "All_Server_Disconnect";
    static constexpr std::string_view KICK_TIP_PREFIX = "Error_";
    static constexpr std::string_view ERROR_CODE_TIP_PREFIX = "Error_Code_";
    /// The switching screen of the way into role creation: start, crossing time, then the steps of its bar.
    static constexpr std::int32_t CREATE_ROLE_SWITCH_START = 5;
    static constexpr std::int32_t CREATE_ROLE_SWITCH_RATE = 10;
    static constexpr std::int32_t CREATE_ROLE_SWITCH_WINDOWS = 10;
    static constexpr std::int32_t CREATE_ROLE_SWITCH_BASE = 20;
    static constexpr float CREATE_ROLE_SWITCH_SPAN = 70;
    static constexpr std::int32_t CREATE_ROLE_SWITCH_DONE = 100;

    static std::unique_ptr<LoginLogic> CreateLogic(Network::NetMsgObserver& netObserver);
    explicit LoginLogic(Network::NetMsgObserver& netObserver) : BaseLogic(netObserver) {}

    /// Binds 60001, 6, 11, 2, 60002, 7 and 56, in that order.
    void RegistNetMessage() override;

    /// Starts a login with s_UserName and s_PUID; the request goes out when the account server's CONNECTED comes.
    static void SendAcctLoginMsg();
    /// Sends a MsgDisconnected over the current connection.
    static void SendDisconnectMsg();
    /// SendDisconnectMsg, then ends the application.
    static void QuitGame();
    static bool IsShowDisconnectUI() { return s_ShowDisconnectUI; }
    /// Raises the disconnection box again, unless an ordinary message box is showing.
    static void ShowDisconnectUI();
    /// The OK action of the disconnection and kick-out boxes: back to the account stage and the login window.
    static void OnDisconnectYesCB();
    /// The return to the login window.
    static Engine::Task<> OnDisconnectSync();
    /// The switch to role creation.
    static Engine::Task<> EnterCreateRoleScence();
    /// The load class of a server from its player count.
    static Common::ServerStatus GetServerStatus(std::int32_t peopleNum);
    /// The display colour of that load class.
    static Engine::Color GetServerStatusColor(std::int32_t peopleNum);
    /// Lower-case hex MD5 of the decimal app id, the app secret and str lower-cased, joined.
    static std::string GetSign(std::string_view str);
    /// The random key of an account login made at the local time text "yyyy-MM-dd HH:mm:ss".
    static std::string MakeRandomKey(std::string_view localTime);
    /// The switching progress after n steps of the role creation window's showing task.
    static std::int32_t CreateRoleProgress(float n);
    static bool IsFirstLogin() { return s_FirstLogin; }
    static void SetIsFirstLogin(bool first) { s_FirstLogin = first; }
    static SocketState SocType() { return s_SocType; }
    static void SetSocType(SocketState state) { s_SocType = state; }

    // Message handlers.
    void OnMsgConnectSuc(Network::Login::MsgConnected& msg);
    void OnMsgAcctLogin(Network::Login::GameMsg_S2C_Acct_Login& msg);
    void OnMsgAcctCreateFail(Network::Login::GameMsg_S2C_Acct_Create_Fail& msg);
    void OnMsgLoginSuc(Network::Login::GameMsg_S2C_Login_Suc& msg);
    void OnMsgDisConnect(Network::Login::MsgDisconnected& msg);
    void OnMsgCreateRole(Network::Login::GameMsg_S2C_Acct_Create_Role& msg);
    void OnMsgKickOut(Network::Login::MsgKickOut& msg);

    /// Account name sent at account login (device id, platform account id or a typed name).
    inline static std::string s_UserName;
    /// Sub-platform id; reported by the login-funnel report; nothing sets it.
    inline static std::uint8_t s_Spid = 0;
    /// Platform tag sent at account login: "GUEST", "Tessel" or the developer tag.
    inline static std::string s_PUID;
    /// Server id; read by the login-funnel report and the image-server exchange; nothing sets it.
    inline static std::int32_t s_ServerId = 0;
    /// Language index; nothing reads or sets it.
    inline static std::int32_t s_LanguageIdx = 0;
    inline static std::int32_t s_AppId = LoginBuildSettings::APP_ID;
    /// 32 lower-case hexadecimal characters: the server file's application secret, taken at the first sign.
    inline static std::string s_Appsecret;
    /// Frame-rate value of the login reply; a non-zero value in a reply replaces it.
    inline static std::uint8_t s_FpsDeltaTime = 10;
    /// The requests of the current attempt, kept so that a reconnection sends them again unchanged.
    inline static std::shared_ptr<const Network::Login::GameMsg_C2S_Acct_Login> s_AccountLoginMsg;
    inline static std::shared_ptr<const Network::Login::GameMsg_C2S_Login> s_LoginMsg;

private:
    static void ShowDisconnectBox();

    inline static bool s_ShowDisconnectUI = false;
    inline static bool s_FirstLogin = true;
    inline static SocketState s_SocType = SocketState::eAccLogin;
};

}  // namespace Korvane::Qev::Logic::Login
