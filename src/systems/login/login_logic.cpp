/*
 * Carries a login over two connections in turn and rebuilds the client's state from the final
 * reply. SendAcctLoginMsg stores a request and connects; when CONNECTED arrives, OnMsgConnectSuc
 * sends whichever stored request fits s_SocType. OnMsgAcctLogin replaces the account connection
 * with the game connection, and OnMsgLoginSuc clears the old role and fills in the new one. A
 * reply that asks for a role leads into EnterCreateRoleScence instead, while a kick-out or a lost
 * connection leads to OnDisconnectYesCB, which goes back to the account stage and the login
 * window. The stage and both stored requests are static, which is how separate message handlers
 * share them.
 */
#include "systems/login/login_logic.h"

#include <algorithm>
#include <any>
#include <array>
#include <cctype>
#include <exception>

#include <nlohmann/json.hpp>

#include "core/app/task_host.h"
#include "core/common/crypto.h"
#include "core/common/date_convert.h"
#include "core/log/debug_ex.h"
#include "core/logic/logic_mgr.h"
#include "core/logic/time_logic.h"
#include "core/sdk/sdk_main.h"
#include "engine/platform/phone_bridge.h"
#include "engine/scene/runtime.h"
#include "net/game_msg_type.h"
#include "net/network_mgr.h"
#include "net/server_connect.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/data/adventure_data_mgr.h"
#include "resources/data/channel_config.h"
#include "resources/data/settings.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/copy/game_copy_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "ui/core/loading_mgr.h"
#include "ui/core/ui_flag.h"
#include "ui/core/ui_mgr.h"
#include "ui/overlays/msg_wait_mgr.h"
#include "ui/overlays/tips_box_mgr.h"
#include "world/world_map/world_map_logic.h"

namespace Korvane::Qev::Logic::Login {

using Common::DebugEx;
using Data::Tips::SystemTips;
using Network::NetworkMgr;
using Network::ServerConnect;
using UIStructure::MsgWaitMgr;
using UIStructure::ServerDisconnectTipsBoxMgr;
using UIStructure::SwitchingMgr;
using UIStructure::TipsBoxMgr;
using UIStructure::UIFlag;
using UIStructure::UIMgr;
using GT = Network::GameMsgType;

namespace {

constexpr std::string_view LOCAL_TIME_FORMAT = "yyyy-MM-dd HH:mm:ss";
// The account server can answer with a session, a call for a new role or a refusal, so the wait
// started by SendAcctLoginMsg names all three.
constexpr std::array<std::uint16_t, 3> ACCOUNT_REPLIES{GT::S2C_ACCT_LOGIN_RESP, GT::S2C_ACCT_CREATE_ROLE,
                                                       GT::S2C_ACCT_CREATE_FAILED};
constexpr std::string_view ANALYTICS_USER_LEVEL = "setUserLevel";

// Load classes by player count: at most this many players is the class.
constexpr std::int32_t FLOW_MAX_PEOPLE = 500;
constexpr std::int32_t GOOD_MAX_PEOPLE = 800;

std::string DigestOf(std::string_view text) {
    return Common::MD5Helper::GetMD5Bytes(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

/// The shortcut grid travels as an int32 but the bag keeps a signed byte; wider ids wrap.
std::int32_t NarrowSelectedGrid(std::int32_t grid) {
    // Keeps the low 8 bits and reads them as signed: 5 stays 5, 200 (0xC8) becomes -56, 300
    // becomes 44 and -1 stays -1. The step through unsigned types keeps the masking well defined
    // for negative ids.
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(static_cast<std::uint32_t>(grid) & 0xFFu));
}

// Handlers are plain functions and can't wait for frames, so work that spans frames is handed to
// the main task host. Without a host the task is dropped unrun and only the log tells of it.
void StartOnMainHost(Engine::Task<> task) {
    if (Common::MainTaskHost* host = Common::MainTaskHost::Instance())
        host->StartTask(std::move(task));
    else
        DebugEx::LogError("LoginLogic StartOnMainHost, MainTaskHost can not be null.");
}

}  // namespace

std::unique_ptr<LoginLogic> LoginLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    return std::make_unique<LoginLogic>(netObserver);
}

// The handlers are bound to this instance, but the login state they change is static. The two
// connection events come in through the same observer as the server's own messages.
void LoginLogic::RegistNetMessage() {
    auto& observer = NetObserver();
    observer.AddNetMsgProcessor(GT::CONNECTED, this, &LoginLogic::OnMsgConnectSuc);
    observer.AddNetMsgProcessor(GT::S2C_ACCT_LOGIN_RESP, this, &LoginLogic::OnMsgAcctLogin);
    observer.AddNetMsgProcessor(GT::S2C_ACCT_CREATE_FAILED, this, &LoginLogic::OnMsgAcctCreateFail);
    observer.AddNetMsgProcessor(GT::S2C_AUTH_RESPONSE, this, &LoginLogic::OnMsgLoginSuc);
    observer.AddNetMsgProcessor(GT::DISCONNECTED, this, &LoginLogic::OnMsgDisConnect);
    observer.AddNetMsgProcessor(GT::S2C_ACCT_CREATE_ROLE, this, &LoginLogic::OnMsgCreateRole);
    observer.AddNetMsgProcessor(GT::S2C_KICK_OUT, this, &LoginLogic::OnMsgKickOut);
}

// The time text must have the LOCAL_TIME_FORMAT layout: its 19 characters and the 8 of the suffix
// make 27, which are digested together. Taking the time as a parameter makes the result depend on
// nothing but the input and the build.
std::string LoginLogic::MakeRandomKey(std::string_view localTime) {
    std::string text(localTime);
    text += LoginBuildSettings::LOGIN_SUFFIX;
    return DigestOf(text);
}

void LoginLogic::SendAcctLoginMsg() {
    // A new attempt always starts on the account server, whatever stage an earlier one stopped in (a game
    // login that timed out would otherwise send its old session on the next connection).
    s_SocType = SocketState::eAccLogin;
    auto msg = std::make_shared<Network::Login::GameMsg_C2S_Acct_Login>();
    msg->m_Account = s_UserName;
    msg->m_Platform = s_PUID;
    msg->m_Channel = Data::Setting::ChannelConfig::Info().Name();
    msg->m_RandomKey = MakeRandomKey(Common::DateConvert::DatePattern(Common::DateConvert::Now(), LOCAL_TIME_FORMAT));
    // Stored rather than sent, as there is no connection yet; OnMsgConnectSuc sends a copy later.
    // It has to be in place before ConnectNetwork, or that handler could pick up an older request
    // or none.
    s_AccountLoginMsg = std::move(msg);
    NetworkMgr::SwitchNetwork(true);
    NetworkMgr::ConnectNetwork(Data::Setting::ServerSetting::ServerIP(), Data::Setting::ServerSetting::ServerPort());
    MsgWaitMgr::StartWaiting(ACCOUNT_REPLIES);
}

void LoginLogic::SendDisconnectMsg() { NetworkMgr::SendMsg(std::make_unique<Network::Login::MsgDisconnected>()); }

void LoginLogic::QuitGame() {
    // The goodbye has to be handed to the network before the quit is requested, while the
    // connection can still take it.
    SendDisconnectMsg();
    if (Engine::Runtime::Exists()) Engine::Runtime::Current().RequestQuit();
}

// Both servers announce a connection with the same message, so s_SocType alone decides which
// request is due. Each send works on a copy and leaves the stored request in place, so another
// CONNECTED in the same stage repeats the same values, the random key included.
void LoginLogic::OnMsgConnectSuc(Network::Login::MsgConnected&) {
    switch (s_SocType) {
        case SocketState::eAccLogin:
            // True goes with the account connection and false with the game connection, here as in
            // the calls made before ConnectNetwork.
            NetworkMgr::SwitchNetwork(true);
            if (s_AccountLoginMsg)
                NetworkMgr::SendMsg(std::make_unique<Network::Login::GameMsg_C2S_Acct_Login>(*s_AccountLoginMsg));
            break;
        case SocketState::eLogicLogin:
            NetworkMgr::SwitchNetwork(false);
            if (s_LoginMsg) NetworkMgr::SendMsg(std::make_unique<Network::Login::GameMsg_C2S_Login>(*s_LoginMsg));
            break;
    }
}

void LoginLogic::OnMsgAcctLogin(Network::Login::GameMsg_S2C_Acct_Login& msg) {
    auto login = std::make_shared<Network::Login::GameMsg_C2S_Login>();
    login->m_Sessionkey = msg.m_Sessionkey;
    login->m_AccToken = msg.m_AccToken;
    s_LoginMsg = std::move(login);
    // The order counts from here on. The account connection is closed before the new one opens,
    // and the stage moves on before ConnectNetwork, because the next CONNECTED must find
    // eLogicLogin and the request stored above; under the old stage the account request would go
    // to the game server.
    NetworkMgr::CloseNetwork();
    s_SocType = SocketState::eLogicLogin;
    NetworkMgr::SwitchNetwork(false);
    NetworkMgr::ConnectNetwork(msg.m_Host, msg.m_Port);
    // The reply may arrive while the role creation window is still up, so that window is taken
    // down here.
    if (UIMgr::Instance().IsUIShowing(UIFlag::ui_createrole)) UIMgr::Instance().HideUI(UIFlag::ui_createrole);
    MsgWaitMgr::StartWaiting(GT::S2C_AUTH_RESPONSE);
}

// The tip key is the prefix plus the decimal code, so code 3 looks up "Error_Code_3". The box has
// an empty callback: closing it changes neither the stage nor the connection.
void LoginLogic::OnMsgAcctCreateFail(Network::Login::GameMsg_S2C_Acct_Create_Fail& msg) {
    TipsBoxMgr::ShowOKTipsBox(
        SystemTips::GetTipsContent(std::string(ERROR_CODE_TIP_PREFIX) + std::to_string(msg.m_ErrorCode)),
        TipsBoxMgr::PlainCallback{});
}

void LoginLogic::OnMsgLoginSuc(Network::Login::GameMsg_S2C_Login_Suc& msg) {
    // Set before the silent case is split off, so a repeated login counts as logged in too.
    ServerConnect::Logined = true;
    DebugEx::Log("Login Success", LOG_LOGIN_SUCCESS);
    // A repeated login after a reconnection: the game goes on as it was.
    if (msg.m_bSilence) return;

    const auto& role = msg.m_RoleInfo;
    if (SDKMain* sdk = SDKMain::Instance()) sdk->UpdateUserId(role.m_RoleId);
    // Everything of the previous role goes before the new player is made; run later, these calls
    // would wipe what the reply has just filled in.
    LogicMgr::DestroyAllData();
    LogicMgr::DestroyExtraData();
    Player::PlayerLogic::DestroyMainPlayer();
    Player::PlayerLogic::CreateMainPlayer(&role, msg.m_ItemList);
    Engine::PhoneBridge::Call(SDKMain::SDK_ANALYTICS, ANALYTICS_USER_LEVEL,
                              nlohmann::json{{"level", role.m_RoleLevel}}.dump());
    ItemBag::ItemBagLogic::Serialize(msg.m_ItemList, NarrowSelectedGrid(role.m_SelectedGridId));
    Timer::TimeLogic::SendGetServerTimeMsg();
    WeaponCultivate::WeaponCultivateLogic::SerilizeData(msg.m_listWeaponUnlock, msg.m_listWeaponCultivate);
    // The weapon values of the role, the vitality of its shortcut bar among them, read the bag and the weapon
    // records, which are known only now.
    if (Player::MainPlayer* player = Player::PlayerLogic::GetMainPlayer(); player && player->RoleAttr())
        player->RoleAttr()->ResetRoleAttr();
    // Zero leaves the earlier value standing, which is 10 until a reply brings another.
    if (msg.m_FpsDeltaTime != 0) s_FpsDeltaTime = msg.m_FpsDeltaTime;
    // A role with a copy schedule goes to the world map; a schedule of 0 sends it into the
    // training copy instead.
    if (role.m_nCurCopySchedule != 0) {
        World::WorldMapLogic::EnterWorldMapMsg();
    } else {
        GameCopy::GameCopyLogic::EnterTraningCopyMsg(Data::StaticData::AdventureMgr().GetTraningAdventureId());
    }
}

void LoginLogic::OnMsgCreateRole(Network::Login::GameMsg_S2C_Acct_Create_Role&) {
    // A login repeated after a lost connection while the player is making the role: the screen stays as it is
    // (the name typed, the request waiting to go out) rather than being built again under the reply to come.
    if (UIMgr::Instance().IsUIShowing(UIFlag::ui_createrole)) return;
    LogicMgr::DestroyAllData();
    StartOnMainHost(EnterCreateRoleScence());
}

std::int32_t LoginLogic::CreateRoleProgress(float n) {
    // With n steps done this is 20 + 70·n²/(n² + 1), cut to a whole number: n = 1 gives 55 and n =
    // 2 gives 76. The number of steps isn't known beforehand, so the bar closes in on 90 without
    // passing it, and the caller sets 100 at the end.
    return CREATE_ROLE_SWITCH_BASE + static_cast<std::int32_t>(n * CREATE_ROLE_SWITCH_SPAN / (n + 1.0f / n));
}

Engine::Task<> LoginLogic::EnterCreateRoleScence() {
    LogicMgr::DestroyAllData();
    {
        // The switching screen must be fully up before the windows behind it are destroyed, so its
        // task is stepped to the end, one step a frame.
        auto switching = SwitchingMgr::ShowSwitching(CREATE_ROLE_SWITCH_START, CREATE_ROLE_SWITCH_RATE);
        while (switching.Step()) co_await Engine::NextFrame{};
    }
    try {
        Data::StaticData::LoadChatDeny();
    } catch (const std::exception& e) {
        // A failed load is logged and role creation goes on without it.
        DebugEx::LogError(std::string("LoadPartThree res failed, ") + e.what());
    }
    co_await Engine::NextFrame{};
    UIMgr::Instance().DestroyAllUI();
    SwitchingMgr::SetSwitchProgress(CREATE_ROLE_SWITCH_WINDOWS);
    auto show = UIMgr::Instance().ShowUISync(UIFlag::ui_createrole, std::any{});
    float n = 0;
    while (show.Step()) {
        // Counted up before use, so the formula starts at n = 1 and never divides by zero.
        n += 1;
        SwitchingMgr::SetSwitchProgress(CreateRoleProgress(n));
        co_await Engine::NextFrame{};
    }
    SwitchingMgr::SetSwitchProgress(CREATE_ROLE_SWITCH_DONE);
    SwitchingMgr::HideSwitching();
    // Keyboard shortcuts stay off on the role creation screen.
    UIMgr::Instance().SetIgnoreShortcutKey(true);
}

void LoginLogic::OnMsgKickOut(Network::Login::MsgKickOut& msg) {
    const std::string tip = std::string(KICK_TIP_PREFIX) + Network::Login::KickTypeName(msg.Reason);
    // While an earlier kick box is open, a new one is not shown: its OK runs at once and unblocks the boxes.
    const bool wasBlocked = TipsBoxMgr::Blocked;
    TipsBoxMgr::ShowOKTipsBox(SystemTips::GetTipsContent(tip), TipsBoxMgr::PlainCallback::Of(+[] {
                                  OnDisconnectYesCB();
                                  TipsBoxMgr::Blocked = false;
                              }));
    NetworkMgr::CloseNetwork();
    // Block further boxes only over a kick box that really shows; otherwise nothing would ever unblock them.
    if (!wasBlocked && TipsBoxMgr::IsTipsBoxShow()) TipsBoxMgr::Blocked = true;
}

void LoginLogic::OnMsgDisConnect(Network::Login::MsgDisconnected&) {
    ServerConnect::Blocked = false;
    NetworkMgr::CloseNetwork();
    // One lost connection can be reported more than once. The flag keeps the box single until its
    // OK action clears it.
    if (s_ShowDisconnectUI) return;
    ShowDisconnectBox();
    s_ShowDisconnectUI = true;
}

void LoginLogic::ShowDisconnectBox() {
    ServerDisconnectTipsBoxMgr::ShowOverTipsBoxMgr(SystemTips::GetTipsContent(DISCONNECT_TIP),
                                                   Common::Callback<>::Of(&LoginLogic::OnDisconnectYesCB));
}

void LoginLogic::ShowDisconnectUI() {
    // Leaves s_ShowDisconnectUI alone: this only brings the box back, it doesn't record a new
    // disconnection.
    if (TipsBoxMgr::IsTipsBoxShow()) return;
    ShowDisconnectBox();
}

void LoginLogic::OnDisconnectYesCB() {
    // The next CONNECTED must be answered with an account request, so the stage is put back before
    // the return to the login window starts.
    s_SocType = SocketState::eAccLogin;
    StartOnMainHost(OnDisconnectSync());
    s_ShowDisconnectUI = false;
}

Engine::Task<> LoginLogic::OnDisconnectSync() {
    // The windows go first, then the data and the player they may be showing, and only then is the
    // login window built.
    UIMgr::Instance().DestroyAllUI();
    LogicMgr::DestroyAllData();
    LogicMgr::DestroyExtraData();
    Player::PlayerLogic::DestroyMainPlayer();
    auto show = UIMgr::Instance().ShowUISync(UIFlag::ui_ownlogin, std::any{});
    while (show.Step()) co_await Engine::NextFrame{};
}

// The limits are inclusive and tested in rising order: 0 is Trouble, 1 to 500 Flow, 501 to 800
// Good, and 801 upward Full.
Common::ServerStatus LoginLogic::GetServerStatus(std::int32_t peopleNum) {
    if (peopleNum <= 0) return Common::ServerStatus::Trouble;
    if (peopleNum <= FLOW_MAX_PEOPLE) return Common::ServerStatus::Flow;
    if (peopleNum <= GOOD_MAX_PEOPLE) return Common::ServerStatus::Good;
    return Common::ServerStatus::Full;
}

Engine::Color LoginLogic::GetServerStatusColor(std::int32_t peopleNum) {
    switch (GetServerStatus(peopleNum)) {
        case Common::ServerStatus::Trouble:
            return {0.5f, 0.5f, 0.5f, 1};
        case Common::ServerStatus::Flow:
            return {0, 1, 0, 1};
        case Common::ServerStatus::Good:
            return {1, 0.92f, 0.016f, 1};
        case Common::ServerStatus::Full:
            return {1, 0, 0, 1};
    }
    // Reached only by a value outside the four classes; it gets the same grey as Trouble.
    return {0.5f, 0.5f, 0.5f, 1};
}

// The secret is fetched once and then kept in s_Appsecret. With app id 10801 and the text "Ab",
// the digested text is "10801", the secret and "ab", in that order; only the caller's text is
// lower-cased.
std::string LoginLogic::GetSign(std::string_view str) {
    if (s_Appsecret.empty()) s_Appsecret = Data::Setting::ServerSetting::AppSecret();
    // A sign without the secret is one no server accepts: say so rather than send it as if it were sound.
    if (s_Appsecret.empty()) DebugEx::LogError("LoginLogic GetSign, the server settings give no application secret.");
    std::string lowered(str);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes above 127 would be where char is signed.
    std::ranges::transform(lowered, lowered.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return DigestOf(std::to_string(s_AppId) + s_Appsecret + lowered);
}

}  // namespace Korvane::Qev::Logic::Login
