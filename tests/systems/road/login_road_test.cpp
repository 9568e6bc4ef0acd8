// The login road end to end against the stand-in server over real sockets, through the client's own login logic
// with every logic of the logic manager registered: a new account logs in, plays the training dungeon through and
// comes back to the city, and both programs start again; a kick-out, a lost connection and a login as another role
// leave nothing of the first role behind.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "net/network_until.h"

#include "core/app/task_host.h"
#include "core/app_fixture.h"
#include "core/common/game_func.h"
#include "core/logic/logic_mgr.h"
#include "engine/assets/asset_bundle.h"
#include "net/messages/message_catalogue.h"
#include "net/network_mgr.h"
#include "net/server_connect.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/packed_content.h"
#include "resources/data/mission_data_mgr.h"
#include "resources/data/settings.h"
#include "resources/data/static_data.h"
#include "stand_in_server.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/chat/chat_logic.h"
#include "systems/copy/game_copy_logic.h"
#include "systems/guide/guide_logic.h"
#include "systems/login/login_logic.h"
#include "systems/mission/mission_logic.h"
#include "systems/road/login_road.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "ui/core/loading_mgr.h"
#include "ui/overlays/tips_box_mgr.h"
#include "world/world_map/world_map_logic.h"
#include "world/world_tables.h"

namespace Korvane::Qev::Tests {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Logic::LogicMgr;
using Logic::Chat::ChatLogic;
using Logic::GameCopy::GameCopyLogic;
using Logic::Guide::GuideLogic;
using Logic::ItemBag::ItemBagLogic;
using Logic::Login::LoginLogic;
using Logic::Mission::MissionLogic;
using Logic::Player::MainPlayer;
using Logic::Player::PlayerLogic;
using Logic::WeaponCultivate::WeaponCultivateLogic;
using Network::NetworkMgr;
using Network::ServerConnect;
using Network::Testing::Bytes;
using GT = Network::GameMsgType;

constexpr std::int32_t kGold = 901;     // the training box's coins
constexpr std::size_t kHeader = 14;     // length, type and session id before a body
constexpr std::int32_t kStackGrid = 7;  // a grid of the bag no starting stack takes
constexpr std::int32_t kStackItem = 101;

class LoginRoad : public Testing::AppFixture {
protected:
    static void SetUpTestSuite() { s_package = PackSampleContent("login_road"); }
    static void TearDownTestSuite() { fs::remove_all(s_package); }

    void SetUp() override {
        AppFixture::SetUp();
        Common::GameFunc::SetEngineLayerNames();
        Build(R"(<scene><object name="Host"><MainTaskHost/></object></scene>)");
        m_dir = fs::temp_directory_path() / ("qev_login_road_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "data");
        Common::GameFunc::SetAppFolder(s_package.string() + "/");
        Common::GameFunc::SetDataFolder((m_dir / "data").string() + "/");
        Engine::AssetBundle::SetReadsFinishByNextFrame(true);
        InitPackageLoaders(Common::GameFunc::GetAppDir());
        Data::StaticData::ResetForTests();
        Data::Mission::MissionDataMgr::ResetForTests();
        Data::Setting::MissionCoreSetting::Reset();
        Logic::Terrain::InstallWorldTables();
        RunToEnd(Data::StaticData::LoadStaticData());
        RunToEnd(Loader::TemplateLoader::Instance().PrepareTemplateSync());

        LogicMgr::RegisterLogic(m_observer);
        m_observer.Enable();
        // The role creation window's part: a new account gets a role named after it.
        m_window.AddNetMsgProcessor(GT::S2C_ACCT_CREATE_ROLE, this, &LoginRoad::OnCreateRole);
        m_window.AddNetMsgProcessor(GT::S2C_TREASUREBOX_OPEN_RESULT, this, &LoginRoad::OnBoxOpened);
        m_window.Enable();
        // Every dungeon report goes out as the game sends it, and is kept for a look at its body.
        GameCopyLogic::SetSender([this](Network::MessagePtr msg) {
            const Bytes frame = Network::Testing::Encode(*msg);
            m_reports.emplace_back(frame.begin() + kHeader, frame.end());
            NetworkMgr::SendMsg(std::move(msg));
        });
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
        GameCopyLogic::SetSender({});
        LogicMgr::DestroyAllData();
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
        Loader::SceneLoader::Instance().Inner().ReleaseAllAsset();
        Engine::AssetBundle::SetReadsFinishByNextFrame(false);
        Logic::Monster::MonsterLogic::DestroyAllData();
        Data::Setting::MissionCoreSetting::Reset();
        Data::StaticData::ResetForTests();
        Data::Mission::MissionDataMgr::ResetForTests();
        Common::GameFunc::SetAppFolder({});
        Common::GameFunc::SetDataFolder({});
        fs::remove_all(m_dir);
        AppFixture::TearDown();
    }

    void RunToEnd(Engine::Task<> task) {
        for (int i = 0; i < 5000 && task.Step(); ++i) Frames(1);
    }
    void StartServer() {
        m_server = std::make_unique<Server::StandInServer>(
            Server::ServerOptions{.m_appDir = s_package, .m_stateFile = m_dir / "state.json"});
        std::string error;
        ASSERT_TRUE(m_server->Start(error)) << error;
        Data::Setting::ServerSetting::SetServerIP("127.0.0.1");
        Data::Setting::ServerSetting::SetServerPort(m_server->AccountPort());
    }
    /// Runs the network and frames until done, for at most ten seconds.
    bool Until(const std::function<bool()>& done) {
        return NetworkUntil(done, [this] { Frames(1); });
    }
    /// A login of the account from the login window; true once the main player is that account's role.
    bool LogInAs(const std::string& account) {
        LoginLogic::s_UserName = account;
        LoginLogic::SendAcctLoginMsg();
        const bool ok = Until([&] {
            const MainPlayer* player = PlayerLogic::GetMainPlayer();
            return player && player->RoleAttr() && player->RoleAttr()->RoleName() == RoleNameOf(account);
        });
        if (!ok) Fail();
        return ok;
    }
    /// The box's OK after a kick-out or a lost connection; true once the login window's state is back.
    bool ConfirmReturnToLogin() {
        LoginLogic::OnDisconnectYesCB();
        return Until([] { return PlayerLogic::GetMainPlayer() == nullptr; });
    }
    /// The client program ends and starts again: every logic drops what it held, and no connection is left.
    static void RestartClient() {
        NetworkMgr::CloseNetwork();
        NetworkMgr::SwitchNetwork(true);
        NetworkMgr::CloseNetwork();
        ServerConnect::Logined = false;
        LogicMgr::DestroyAllData();
        LogicMgr::DestroyExtraData();
        PlayerLogic::DestroyMainPlayer();
        Data::Setting::MissionCoreSetting::Reset();
        LoginLogic::SetSocType(LoginLogic::SocketState::eAccLogin);
        LoginLogic::s_AccountLoginMsg.reset();
        LoginLogic::s_LoginMsg.reset();
    }
    /// Kills until the dungeon's last mission has finished; false when a mission stops counting.
    bool ClearMissions() {
        for (int round = 0; round < 20; ++round) {
            if (!Until(
                    [] { return MissionLogic::CurMission() && !Logic::Monster::MonsterLogic::ActiveList().empty(); }))
                return false;
            KillAll();
            const bool moved = Until([] {
                const auto* mission = MissionLogic::CurMission();
                return mission && mission->MissionStatu() == Common::MissionStatu::Finished;
            });
            if (!moved) return false;
            if (MissionLogic::CurMission()->MissionInfo()->MissionId == MissionLogic::GetLastedMissionId()) return true;
        }
        return false;
    }
    void Fail() {
        DrainLog();
        for (const auto& line : m_log) ADD_FAILURE() << line;
    }
    static std::string RoleNameOf(const std::string& account) { return account + "_role"; }

    void OnCreateRole(Network::Login::GameMsg_S2C_Acct_Create_Role&) {
        ++m_nCreateAsked;
        auto create = std::make_unique<Network::Login::GameMsg_C2S_Acct_Create_Role>();
        create->m_strNickname = RoleNameOf(LoginLogic::s_UserName);
        create->m_Gender = Common::PlayerSex::Boy;
        NetworkMgr::SendMsg(std::move(create));
    }

    /// The award window's part: it shows what the opened box holds and asks for those items.
    void OnBoxOpened(Network::TreasureBox::GameMsg_S2C_TreasureBox_OpenResult& msg) {
        if (msg.m_nErrorCode == 0) m_boxItems = msg.m_listItemInfos;
    }

    static fs::path s_package;
    std::optional<std::vector<Network::AwardBox::ItemMsgPack>> m_boxItems;
    fs::path m_dir;
    Network::NetMsgObserver m_observer;
    Network::NetMsgObserver m_window;
    std::unique_ptr<Server::StandInServer> m_server;
    std::vector<Bytes> m_reports;
    int m_nCreateAsked = 0;
};
fs::path LoginRoad::s_package;

TEST_F(LoginRoad, ANewRolePlaysTrainingThroughAndKeepsItAllOverARestartOfBoth) {
    ASSERT_TRUE(LogInAs("rookie"));
    EXPECT_EQ(m_nCreateAsked, 1);
    const std::int64_t roleId = PlayerLogic::GetMainPlayer()->RoleAttr()->RoleId();
    const std::int32_t goldAtLogin = ItemBagLogic::GetBagItemCount(kGold);

    // Schedule 0 leads to training: field 10801034, reported entered as type 1, stage 1.
    ASSERT_TRUE(Until([] { return GameCopyLogic::FieldId() == GameCopyLogic::kTrainingFieldId; }));
    ASSERT_TRUE(Until([&] { return !m_reports.empty() && MissionLogic::CurMission(); })) << "the entry never ended";
    EXPECT_EQ(m_reports.front(), (Bytes{0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00}));
    EXPECT_EQ(PlayerLogic::GetMainPlayer()->RoleAttr()->RoleLocation(), Common::PlayerLocation::GameCopy);
    // The entry report goes out while the player walks up to the first monsters.
    ASSERT_TRUE(Until([] { return NetworkMgr::Current().WriteMsgQueueCount() == 0; }));

    // Real kills clear the missions; the quest tracker asks for the result and the server's pass reply scores it.
    ASSERT_TRUE(ClearMissions()) << ::testing::PrintToString(MissionLogic::ListIndex());
    MissionLogic::SetMissionResult();
    ASSERT_TRUE(Until([] { return MissionLogic::CurCoreData() && MissionLogic::CurCoreData()->TimeCore() > 0; }))
        << ::testing::PrintToString(m_reports) << " sched "
        << PlayerLogic::GetMainPlayer()->RoleAttr()->CurCopySchedule() << " core "
        << (MissionLogic::CurCoreData() != nullptr) << " suc " << MissionLogic::IsResultSuc() << " status "
        << int(GameCopyLogic::Status());
    EXPECT_GT(MissionLogic::CurCoreData()->DmageCore(), 0);
    EXPECT_TRUE(MissionLogic::IsNewRecord());
    ASSERT_TRUE(Until([] { return PlayerLogic::GetMainPlayer()->RoleAttr()->CurCopySchedule() == 101; }));

    // The award box, opened and taken: the coins reach the bag model.
    auto open = std::make_unique<Network::TreasureBox::GameMsg_C2S_TreasureBox_Open>();
    open->m_nBoxID = GameCopyLogic::kTrainingFieldId;
    NetworkMgr::SendMsg(std::move(open));
    ASSERT_TRUE(Until([&] { return m_boxItems.has_value(); })) << "the box never opened";
    auto take = std::make_unique<Network::AwardBox::GameMsg_C2S_Player_Get_Award_Box_Item>();
    take->m_nBoxID = GameCopyLogic::kTrainingFieldId;
    take->m_listItemInfos = m_boxItems;
    NetworkMgr::SendMsg(std::move(take));
    ASSERT_TRUE(Until([&] { return ItemBagLogic::GetBagItemCount(kGold) == goldAtLogin + 50; }))
        << "no award " << ItemBagLogic::GetBagItemCount(kGold) << " " << goldAtLogin;
    ASSERT_TRUE(Until([] { return PlayerLogic::GetMainPlayer()->RoleAttr()->Level() == 2; }));

    // Back to the lobby city.
    Logic::World::WorldMapLogic::EnterWorldMapMsg();
    ASSERT_TRUE(Until(
        [] { return PlayerLogic::GetMainPlayer()->RoleAttr()->RoleLocation() == Common::PlayerLocation::Public; }));
    EXPECT_EQ(GameCopyLogic::FieldId(), 0);
    EXPECT_EQ(MissionLogic::CurMission(), nullptr);

    // Both programs start again on what they kept.
    m_server->Stop();
    RestartClient();
    EXPECT_EQ(ItemBagLogic::GetBagItemCount(kGold), 0) << "the client kept nothing in memory";
    StartServer();
    m_reports.clear();
    ASSERT_TRUE(LogInAs("rookie"));
    EXPECT_EQ(m_nCreateAsked, 1) << "the role is still there";
    const MainPlayer* player = PlayerLogic::GetMainPlayer();
    EXPECT_EQ(player->RoleAttr()->RoleId(), roleId);
    EXPECT_EQ(player->RoleAttr()->CurCopySchedule(), 101);
    EXPECT_EQ(player->RoleAttr()->Level(), 2);
    EXPECT_EQ(player->RoleAttr()->RoleLocation(), Common::PlayerLocation::Public) << "progress leads to the city";
    EXPECT_EQ(ItemBagLogic::GetBagItemCount(kGold), goldAtLogin + 50);
    ASSERT_TRUE(Until([] { return !UIStructure::SwitchingMgr::IsShowing(); })) << "the city entry never ended";
    EXPECT_TRUE(m_reports.empty()) << "no dungeon is entered";
    ASSERT_NE(Data::Setting::MissionCoreSetting::GetCore(GameCopyLogic::kTrainingFieldId), nullptr);
    EXPECT_GT(Data::Setting::MissionCoreSetting::GetCore(GameCopyLogic::kTrainingFieldId)->TimeCore, 0);
}

TEST_F(LoginRoad, AKickOutALostConnectionAndAnotherRoleLeaveNothingOfTheFirstRole) {
    // The first role: new, in the middle of training, with a guide running, a chat line and a stack of its own.
    ASSERT_TRUE(LogInAs("first"));
    ASSERT_TRUE(Until([] { return MissionLogic::CurMission() != nullptr; }))
        << "field " << GameCopyLogic::FieldId() << " switching " << UIStructure::SwitchingMgr::IsShowing() << " list "
        << MissionLogic::MissionIdList().has_value() << " loc "
        << int(PlayerLogic::GetMainPlayer()->RoleAttr()->RoleLocation());
    const std::int64_t firstId = PlayerLogic::GetMainPlayer()->RoleAttr()->RoleId();
    ChatLogic::AddLocalChatNotification("first was here", Common::ChatChannel::System);
    ASSERT_NE(ChatLogic::GetChatsByChannelID(Common::ChatChannel::System), nullptr);
    std::vector<std::int64_t> firstUids;
    for (const auto& [uid, record] : WeaponCultivateLogic::AllCulDict()) firstUids.push_back(uid);

    // Pushed out by a login elsewhere; the box's OK brings the login window back.
    OtherPlaceClient other;
    ASSERT_TRUE(other.LogIn(m_server->AccountPort(), "first"));
    ASSERT_TRUE(Until([] { return !NetworkMgr::IsConnected(); }));
    ASSERT_TRUE(ConfirmReturnToLogin());
    EXPECT_EQ(MissionLogic::CurMission(), nullptr);
    EXPECT_EQ(GameCopyLogic::FieldId(), 0);

    // In again, then the server goes away: the disconnection box, and its OK.
    ASSERT_TRUE(LogInAs("first"));
    m_server.reset();
    // As the game does when it comes back to the foreground: the connection layer tries again, and gives up.
    ASSERT_TRUE(Until([] { return !NetworkMgr::IsConnected() || NetworkMgr::Current().IsConnecting(); }));
    if (!NetworkMgr::Current().IsConnecting() && NetworkMgr::CanReset()) NetworkMgr::ResetNetwork();
    ASSERT_TRUE(Until([] { return LoginLogic::IsShowDisconnectUI(); }));
    ASSERT_TRUE(ConfirmReturnToLogin());

    // The server is back, and another account logs in.
    StartServer();
    ASSERT_TRUE(LogInAs("second"));
    const MainPlayer* second = PlayerLogic::GetMainPlayer();
    EXPECT_NE(second->RoleAttr()->RoleId(), firstId);
    EXPECT_EQ(Engine::GameObject::Find(PlayerLogic::kMainPlayerNamePrefix + std::to_string(firstId)), nullptr);
    ASSERT_TRUE(Until([] { return MissionLogic::CurMission() != nullptr; })) << "the second role starts training";
    EXPECT_EQ(MissionLogic::ListIndex(), 0) << "the mission list starts over";
    EXPECT_FALSE(MissionLogic::CurCoreData() && MissionLogic::CurCoreData()->DmageCore() > 0);
    for (const std::int64_t uid : firstUids)
        EXPECT_EQ(WeaponCultivateLogic::GetWeaponDataById(uid), nullptr) << "the first role's weapon " << uid;
    EXPECT_FALSE(WeaponCultivateLogic::ActiveFetters() && !WeaponCultivateLogic::ActiveFetters()->empty());
    if (const auto* system = ChatLogic::GetChatsByChannelID(Common::ChatChannel::System)) {
        for (const auto& chat : *system) EXPECT_NE(chat->Content(), "first was here");
    }
    EXPECT_LE(GuideLogic::RunningGuide().size(), 1u) << "at most the second role's own training guide";
}

}  // namespace
}  // namespace Korvane::Qev::Tests
