// The login against the stand-in server over real sockets: the client's own login logic, with the logic manager's
// logics registered, goes through the account server and the game server, and the test plays the role creation
// window where one is asked for.
#include <unistd.h>

#include <algorithm>
#include <asio.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "net/network_until.h"

#include "core/app/task_host.h"
#include "core/app_fixture.h"
#include "core/logic/logic_mgr.h"
#include "net/frame_decoder.h"
#include "net/game_msg_type.h"
#include "net/messages/login_messages.h"
#include "net/net_msg_map.h"
#include "net/network_mgr.h"
#include "net/server_connect.h"
#include "net/wire_helpers.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "player/packed_content.h"
#include "player/player_fixture.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/settings.h"
#include "resources/data/static_data.h"
#include "resources/loaders/asset_loader.h"
#include "resources/loaders/stage_loaders.h"
#include "stand_in_server.h"
#include "systems/acct/acct_logic.h"
#include "systems/login/login_logic.h"
#include "systems/road/login_road.h"
#include "ui/overlays/tips_box_mgr.h"

namespace Korvane::Qev::Logic::Login {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Network::NetworkMgr;
using Network::ServerConnect;
using Player::MainPlayer;
using Player::PlayerLogic;
using GT = Network::GameMsgType;
using Tests::KickReason;
using Tests::OtherPlaceClient;

constexpr std::int32_t kStackGrid = 7;
constexpr std::int32_t kStackItem = 101;
constexpr std::int32_t kBow = 501;

class LoginOverSockets : public Testing::AppFixture {
protected:
    static void SetUpTestSuite() { s_package = Tests::PackSampleContent("login_flow"); }
    static void TearDownTestSuite() { fs::remove_all(s_package); }

    void SetUp() override {
        AppFixture::SetUp();
        Common::GameFunc::SetEngineLayerNames();
        Build(R"(<scene><object name="Host"><MainTaskHost/></object></scene>)");
        m_dir = fs::temp_directory_path() / ("qev_login_flow_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        Loader::TemplateLoader::Instance().InitTemplateLoader(s_package.string() + "/" +
                                                              Loader::AssetBundleDir::BUNDLE_PATH_TEMPLATE());
        auto load = Loader::TemplateLoader::Instance().LoadTemplateSync(PlayerLogic::kMainPlayerTemplate);
        ASSERT_TRUE(Until([&] { return !load.Step(); }));

        LogicMgr::RegisterLogic(m_observer);
        m_observer.Enable();
        // The role creation window's part: a new account gets a role named after it.
        m_window.AddNetMsgProcessor(GT::S2C_ACCT_CREATE_ROLE, this, &LoginOverSockets::OnCreateRole);
        m_window.Enable();
        NetworkMgr::InitNetwork();
        NetworkMgr::AccountConnection().SetTryWait(5ms);
        NetworkMgr::GameConnection().SetTryWait(5ms);
        LoginLogic::s_PUID = "GUEST";
        StartServer();
    }
    void TearDown() override {
        NetworkMgr::CloseNetwork();
        NetworkMgr::SwitchNetwork(true);
        NetworkMgr::CloseNetwork();
        ServerConnect::Logined = false;
        if (m_server) m_server->Stop();
        PlayerLogic::DestroyMainPlayer();
        m_window.ClearNetMsgProcessor();
        m_observer.ClearNetMsgProcessor();
        LogicMgr::ReleaseLogic();
        LoginLogic::SetSocType(LoginLogic::SocketState::eAccLogin);
        LoginLogic::s_UserName.clear();
        LoginLogic::s_PUID.clear();
        LoginLogic::s_AccountLoginMsg.reset();
        LoginLogic::s_LoginMsg.reset();
        UIStructure::TipsBoxMgr::Blocked = false;
        Loader::TemplateLoader::Instance().UnloadTemplate(PlayerLogic::kMainPlayerTemplate);
        fs::remove_all(m_dir);
        AppFixture::TearDown();
    }

    void StartServer() {
        m_server = std::make_unique<Server::StandInServer>(
            Server::ServerOptions{.m_appDir = s_package, .m_stateFile = m_dir / "state.json"});
        std::string error;
        ASSERT_TRUE(m_server->Start(error)) << error;
        Data::Setting::ServerSetting::SetServerIP("127.0.0.1");
        Data::Setting::ServerSetting::SetServerPort(m_server->AccountPort());
    }
    /// Changes the saved role of an account while the server is stopped; the next start reads it.
    void EditSavedRole(const std::string& account, const std::function<void(nlohmann::json&)>& edit) {
        if (m_server) m_server->Stop();
        const fs::path file = m_dir / "state.json";
        nlohmann::json state = nlohmann::json::parse(std::ifstream(file));
        edit(state["accounts"][account]);
        std::ofstream(file, std::ios::trunc) << state.dump();
    }
    /// Restarts the server on a state of these accounts, each with a role in the city and the stacks given.
    void SeedRoles(const std::vector<std::pair<std::string, nlohmann::json>>& accounts) {
        m_server.reset();
        nlohmann::json state = {{"lastRoleId", accounts.size()}, {"lastItemUid", 1000}, {"accounts", {}}};
        std::int64_t id = 0;
        for (const auto& [account, items] : accounts)
            state["accounts"][account] = {
                {"role", {{"id", ++id}, {"name", RoleNameOf(account)}, {"copySchedule", 101}}}, {"items", items}};
        std::ofstream(m_dir / "state.json", std::ios::trunc) << state.dump();
        StartServer();
    }
    static nlohmann::json Stack(std::int64_t uid, std::int32_t count) {
        return {{"uid", uid},         {"bag", int(Common::ItemBagType::Bag)},
                {"tab", 0},           {"grid", kStackGrid},
                {"item", kStackItem}, {"count", count}};
    }

    /// Runs the network and frames until done, for at most ten seconds.
    bool Until(const std::function<bool()>& done) {
        return Tests::NetworkUntil(done, [this] { Frames(1); });
    }
    /// A login of the account from the login window; true once the main player is that account's role.
    bool LogInAs(const std::string& account) {
        LoginLogic::s_UserName = account;
        LoginLogic::SendAcctLoginMsg();
        const bool ok = Until([&] {
            const MainPlayer* player = PlayerLogic::GetMainPlayer();
            return player && player->RoleAttr() && player->RoleAttr()->RoleName() == RoleNameOf(account);
        });
        if (!ok) {
            DrainLog();
            for (const auto& line : m_log) ADD_FAILURE() << line;
        }
        return ok;
    }
    /// The box's OK after a kick-out or a lost connection; true once the login window's state is back.
    bool ConfirmReturnToLogin() {
        LoginLogic::OnDisconnectYesCB();
        return Until([] { return PlayerLogic::GetMainPlayer() == nullptr; });
    }
    /// As the game does when it comes back to the foreground: once the cut is seen, the connection layer starts
    /// its attempts again. A request sent right after the cut may have started them already, and they may have
    /// won before the cut was seen here.
    void Reconnect(std::uint32_t acceptedBeforeCut) {
        const auto retried = [&] {
            return NetworkMgr::Current().IsConnecting() || (m_server && m_server->AcceptedCount() > acceptedBeforeCut);
        };
        ASSERT_TRUE(Until([&] { return !NetworkMgr::IsConnected() || retried(); }));
        ASSERT_TRUE(NetworkMgr::CanReset());
        if (!retried()) NetworkMgr::ResetNetwork();
    }
    static std::string RoleNameOf(const std::string& account) { return account + "_role"; }
    static const Network::Item::ItemMsgInfo* HeldStack() {
        MainPlayer* player = PlayerLogic::GetMainPlayer();
        return player && player->RoleItem() ? player->RoleItem()->GetItem(Common::ItemBagType::Bag, kStackGrid)
                                            : nullptr;
    }

    void OnCreateRole(Network::Login::GameMsg_S2C_Acct_Create_Role&) {
        ++m_nCreateAsked;
        auto create = std::make_unique<Network::Login::GameMsg_C2S_Acct_Create_Role>();
        create->m_strNickname = RoleNameOf(LoginLogic::s_UserName);
        create->m_Gender = Common::PlayerSex::Boy;
        NetworkMgr::SendMsg(std::move(create));
    }

    static fs::path s_package;
    fs::path m_dir;
    Network::NetMsgObserver m_observer;
    Network::NetMsgObserver m_window;
    std::unique_ptr<Server::StandInServer> m_server;
    int m_nCreateAsked = 0;
};
fs::path LoginOverSockets::s_package;

TEST_F(LoginOverSockets, ANewRoleIsBuiltFromTheReplyAReconnectionKeepsItAndAnOldRoleGoesToTheCity) {
    ASSERT_TRUE(LogInAs("rookie"));
    EXPECT_EQ(m_nCreateAsked, 1);
    ASSERT_TRUE(LoginLogic::s_AccountLoginMsg);
    EXPECT_EQ(LoginLogic::s_AccountLoginMsg->m_Account, "rookie");
    EXPECT_EQ(LoginLogic::s_AccountLoginMsg->m_Platform, "GUEST");
    EXPECT_EQ(LoginLogic::s_AccountLoginMsg->m_RandomKey.size(), 32u);
    EXPECT_EQ(LoginLogic::SocType(), LoginLogic::SocketState::eLogicLogin);
    EXPECT_TRUE(ServerConnect::Logined);
    EXPECT_EQ(LoginLogic::s_FpsDeltaTime, 10) << "a reply without a frame rate keeps the old one";
    MainPlayer* rookie = PlayerLogic::GetMainPlayer();
    const std::int64_t rookieId = rookie->RoleAttr()->RoleId();
    EXPECT_GT(rookieId, 0);
    EXPECT_NE(rookie->RoleAttr()->RoleLocation(), Common::PlayerLocation::Public)
        << "a role without dungeon progress is not sent to the city";

    // A cut: the connection comes back by itself and the same game login is confirmed silently.
    const auto accepted = m_server->AcceptedCount();
    const auto sentLogin = LoginLogic::s_LoginMsg;
    m_server->DropConnections();
    Reconnect(accepted);
    ASSERT_TRUE(Until([&] { return m_server->AcceptedCount() > accepted && ServerConnect::Logined; }));
    EXPECT_EQ(LoginLogic::s_LoginMsg, sentLogin) << "the kept request is sent again unchanged";
    EXPECT_EQ(PlayerLogic::GetMainPlayer(), rookie) << "a silent login keeps the main player";

    // The server goes away for good: the disconnection box comes once, and its OK leaves nothing behind.
    m_server.reset();
    Reconnect(0);
    const bool boxed = Until([] { return LoginLogic::IsShowDisconnectUI(); });
    if (!boxed) {
        DrainLog();
        for (const auto& line : m_log) ADD_FAILURE() << line;
    }
    ASSERT_TRUE(boxed);
    ASSERT_TRUE(ConfirmReturnToLogin());
    EXPECT_FALSE(LoginLogic::IsShowDisconnectUI());
    EXPECT_EQ(LoginLogic::SocType(), LoginLogic::SocketState::eAccLogin);
    EXPECT_EQ(Engine::GameObject::Find(PlayerLogic::kMainPlayerNamePrefix + std::to_string(rookieId)), nullptr);

    // Back with dungeon progress and a stack: the reply fills the bag and the role enters the city. The stage is
    // left as a game login that timed out leaves it; a new attempt still starts on the account server. A bow
    // lies on the shortcut bar, not in hand: its vitality counts from the login on.
    Tests::LoadTable("equipment", Tests::ContentTable("equipment.json"), Data::StaticData::EquipmentMgr());
    EditSavedRole("rookie", [](nlohmann::json& account) {
        account["role"]["copySchedule"] = 101;
        account["items"] = nlohmann::json::array({Stack(900, 3),
                                                  {{"uid", 901},
                                                   {"bag", int(Common::ItemBagType::ShortCut)},
                                                   {"tab", 0},
                                                   {"grid", 2},
                                                   {"item", kBow},
                                                   {"count", 1}}});
    });
    StartServer();
    LoginLogic::SetSocType(LoginLogic::SocketState::eLogicLogin);
    ASSERT_TRUE(LogInAs("rookie"));
    EXPECT_EQ(m_nCreateAsked, 1) << "the role exists now";
    EXPECT_EQ(PlayerLogic::GetMainPlayer()->RoleAttr()->RoleId(), rookieId);
    EXPECT_EQ(PlayerLogic::GetMainPlayer()->RoleAttr()->RoleLocation(), Common::PlayerLocation::Public);
    ASSERT_NE(HeldStack(), nullptr);
    EXPECT_EQ(HeldStack()->m_nCount, 3);
    const auto* bow = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(kBow);
    ASSERT_TRUE(bow && bow->MaxVit > 0);
    EXPECT_EQ(PlayerLogic::GetMainPlayer()->RoleAttr()->GetAttr(Common::PlayerAttribute::MAX_VIT), bow->MaxVit);
    // The server tells the current vitality after the login: the role has all of it.
    EXPECT_TRUE(Until([&] {
        return PlayerLogic::GetMainPlayer()->RoleAttr()->GetAttr(Common::PlayerAttribute::CUR_VIT) == bow->MaxVit;
    }));
    Data::StaticData::EquipmentMgr().Destroy();
}

TEST_F(LoginOverSockets, AKickOutAndALoginAsAnotherRoleLeaveNothingOfTheFirst) {
    SeedRoles({{"first", nlohmann::json::array({Stack(901, 5)})}, {"second", nlohmann::json::array()}});
    ASSERT_TRUE(LogInAs("first"));
    ASSERT_NE(HeldStack(), nullptr);
    const std::int64_t firstId = PlayerLogic::GetMainPlayer()->RoleAttr()->RoleId();

    // The same account logs in elsewhere: this client is pushed out.
    OtherPlaceClient other;
    ASSERT_TRUE(other.LogIn(m_server->AccountPort(), "first"));
    ASSERT_TRUE(Until([] { return !NetworkMgr::IsConnected(); }));
    EXPECT_FALSE(UIStructure::TipsBoxMgr::Blocked) << "no box could be shown, so no box may stay blocked";
    ASSERT_TRUE(ConfirmReturnToLogin());

    ASSERT_TRUE(LogInAs("second"));
    MainPlayer* second = PlayerLogic::GetMainPlayer();
    EXPECT_NE(second->RoleAttr()->RoleId(), firstId);
    EXPECT_EQ(HeldStack(), nullptr) << "the first role's stack is gone with it";
    EXPECT_EQ(Engine::GameObject::Find(PlayerLogic::kMainPlayerNamePrefix + std::to_string(firstId)), nullptr);
}

}  // namespace
}  // namespace Korvane::Qev::Logic::Login

namespace Korvane::Qev::Logic::Login {
namespace {

TEST_F(LoginOverSockets, APushedOutLoginCannotComeBackByReconnectingButTheNewOneCan) {
    SeedRoles({{"solo", nlohmann::json::array()}});
    OtherPlaceClient phone, tablet;
    ASSERT_TRUE(phone.LogIn(m_server->AccountPort(), "solo"));
    ASSERT_TRUE(tablet.LogIn(m_server->AccountPort(), "solo"));
    EXPECT_EQ(KickReason(phone.AwaitKick()), Network::Login::KickType::emOtherPlaceLogin);
    EXPECT_EQ(KickReason(phone.GameLogin()), Network::Login::KickType::emOtherErr) << "its token is void";
    const auto again = tablet.GameLogin();
    const auto* confirmed = again ? again->As<Network::Login::GameMsg_S2C_Login_Suc>() : nullptr;
    ASSERT_NE(confirmed, nullptr) << "the new login's token still holds";
    EXPECT_TRUE(confirmed->m_bSilence) << "a repeated login is confirmed silently";
}

TEST_F(LoginOverSockets, AStopAnnouncedByTheServerStartsTheCountdownAndANewLoginEndsIt) {
    SeedRoles({{"night", nlohmann::json::array()}});
    ASSERT_TRUE(LogInAs("night"));
    const auto before = Account::AcctLogic::NoticeCount();
    m_server->AnnounceStop(300);
    ASSERT_TRUE(Until([&] { return Account::AcctLogic::NoticeCount() > before; }));
    EXPECT_EQ(Account::AcctLogic::NoticeCount(), before + 1) << "one notice at once";
    EXPECT_EQ(Account::AcctLogic::LastNotice(), Account::AcctLogic::StopServerText(300));
    EXPECT_LE(Account::AcctLogic::Seconds(), 298) << "the countdown starts below the announced second";
    EXPECT_GT(Account::AcctLogic::Seconds(), 290);

    // Back to the login window: the countdown of the old login stops.
    NetworkMgr::CloseNetwork();
    ASSERT_TRUE(ConfirmReturnToLogin());
    EXPECT_EQ(Account::AcctLogic::Seconds(), 0);
    EXPECT_FALSE(Account::AcctLogic::LastNotice());
}

}  // namespace
}  // namespace Korvane::Qev::Logic::Login
