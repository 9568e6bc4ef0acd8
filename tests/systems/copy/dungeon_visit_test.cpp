// A whole training visit against the stand-in server over real sockets: the new role enters the training
// dungeon, kills its monsters, is scored on the server's pass reply, takes the award box and returns to the lobby
// city; after both programs restart the progress, the level and the award are still there.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "combat/monster_logic/monster_logic.h"
#include "core/app_fixture.h"
#include "core/common/game_func.h"
#include "core/common/game_value.h"
#include "core/logic/logic_mgr.h"
#include "engine/assets/scene_file.h"
#include "engine/assets/template.h"
#include "net/messages/login_messages.h"
#include "net/messages/message_catalogue.h"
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
#include "player/scripted_login.h"
#include "resources/data/data_files.h"
#include "resources/data/settings.h"
#include "stand_in_server.h"
#include "systems/copy/game_copy_logic.h"
#include "systems/mission/mission_logic.h"
#include "systems/prompts/function_guide_logic.h"
#include "systems/road/login_road.h"
#include "world/world_map/world_map_logic.h"

namespace Korvane::Qev::Tests {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Logic::GameCopy::GameCopyLogic;
using Logic::Mission::MissionLogic;
using Logic::Monster::MonsterLogic;
using Logic::Player::PlayerLogic;
using Network::NetworkMgr;
using GT = Network::GameMsgType;

constexpr std::int32_t kGold = 901;  // the training box's coins

/// The tables the client and the server read, from the sample content. The containers a new role carries open
/// its bags only with their rows of "itembag".
constexpr const char* kTables[] = {"adventure",    "mission", "rolelv", "item",   "monster_info",
                                   "monsterskill", "food",    "buff",   "itembag"};

class DungeonVisit : public Testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        m_dir = fs::temp_directory_path() / ("qev_dungeon_visit_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        const fs::path app = m_dir / "app";
        fs::create_directories(app / std::string(Data::AssetBundleDir::BUNDLE_PATH_STATIC_DATA));
        fs::create_directories(app / std::string(Data::AssetBundleDir::BUNDLE_PATH_MONSTER_CREATE));
        Data::StaticData::ResetForTests();
        Data::Mission::MissionDataMgr::ResetForTests();
        for (const char* name : kTables) {
            const nlohmann::json doc = ContentTable((std::string(name) + ".json").c_str());
            for (const auto& table : Pack::Tables::AllTables())
                if (table.m_name == name) {
                    const auto bytes = Pack::Tables::WriteTable(table, doc);
                    std::ofstream(app / std::string(Data::AssetBundleDir::BUNDLE_PATH_STATIC_DATA) /
                                      (std::string(name) + ".bytes"),
                                  std::ios::binary)
                        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
                }
        }
        LoadTable("adventure", ContentTable("adventure.json"), Data::StaticData::AdventureMgr());
        LoadTable("mission", ContentTable("mission.json"), Data::StaticData::MissionDataMgr());
        LoadTable("rolelv", ContentTable("rolelv.json"), Data::StaticData::RoleLvMgr());
        LoadTable("monster_info", ContentTable("monster_info.json"), Data::StaticData::MonsterMgr());
        LoadTable("monsterskill", ContentTable("monsterskill.json"), Data::StaticData::MonsterSkillDataMgr());
        fs::copy_file(fs::path(QEV_CONTENT_DIR) / "tables" / "monstercreate" / "training_slimes.txt",
                      app / std::string(Data::AssetBundleDir::BUNDLE_PATH_MONSTER_CREATE) / "training_slimes.txt");
        Common::GameFunc::SetAppFolder(app.string() + "/");
        Data::Setting::MissionCoreSetting::Reset();

        Common::GameFunc::SetEngineLayerNames();
        std::ifstream in(std::string(QEV_CONTENT_DIR) + "/templates/pr_monster_controller.template");
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        auto doc = Engine::SceneFile::Parse(text.str(), "pr_monster_controller.template", error,
                                            Engine::SceneFile::ReadFile{}, true);
        ASSERT_TRUE(doc) << error;
        m_monsterTemplate = std::make_unique<Engine::Template>(std::move(*doc));
        MonsterLogic::SetMonsterTemplate(m_monsterTemplate.get());

        m_players = PlayerLogic::CreateLogic(m_observer);
        m_players->RegistNetMessage();
        m_missions = MissionLogic::CreateLogic(m_observer);
        m_monsters = MonsterLogic::CreateLogic(m_observer);
        m_observer.Enable();
        m_script.Bind(m_net);
        m_net.AddNetMsgProcessor(GT::S2C_AUTH_RESPONSE, this, &DungeonVisit::OnLoginSuc);
        for (const std::uint16_t type : {GT::S2C_GAMECOPY_CHANGEKEY, GT::S2C_GAMECOPY_REFRESHKEY, GT::S2C_ITEM_CHANGE,
                                         GT::S2C_HOMELAND_INFO_CHANGE, GT::S2C_ADVENTURE_REFRESH,
                                         GT::S2C_TREASUREBOX_OPEN_RESULT, GT::S2C_PLAYER_GET_REWARD_BOX_ITEM_RESP})
            m_net.AddNetMsgProcessor(type, this, &DungeonVisit::Record);
        m_net.Enable();
    }
    void TearDown() override {
        m_net.ClearNetMsgProcessor();
        NetworkMgr::CloseNetwork();
        NetworkMgr::SwitchNetwork(true);
        Network::ServerConnect::Logined = false;
        if (m_server) m_server->Stop();
        Logic::LogicMgr::DestroyAllData();
        MonsterLogic::SetMonsterTemplate(nullptr);
        m_monsters.reset();
        m_missions.reset();
        m_players.reset();
        Data::Setting::MissionCoreSetting::Reset();
        Data::StaticData::ResetForTests();
        Data::Mission::MissionDataMgr::ResetForTests();
        Common::GameFunc::SetAppFolder({});
        fs::remove_all(m_dir);
        AppFixture::TearDown();
    }

    bool Until(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + 5s;
        while (std::chrono::steady_clock::now() < end) {
            NetworkMgr::ProcessNetwork();
            Frames(1);
            if (done()) return true;
            std::this_thread::sleep_for(1ms);
        }
        return done();
    }
    /// Starts (or restarts) the server on its state file and logs in as the login flow does.
    void LogIn() {
        NetworkMgr::CloseNetwork();
        Network::ServerConnect::Logined = false;
        if (m_server) m_server->Stop();
        m_server = std::make_unique<Server::StandInServer>(
            Server::ServerOptions{.m_appDir = m_dir / "app", .m_stateFile = m_dir / "state.json"});
        std::string error;
        ASSERT_TRUE(m_server->Start(error)) << error;
        m_script.Reset();
        m_login.reset();
        NetworkMgr::InitNetwork();
        NetworkMgr::SwitchNetwork(true);
        NetworkMgr::ConnectNetwork("127.0.0.1", m_server->AccountPort());
        ASSERT_TRUE(Until([&] { return m_login.has_value(); }));
    }
    /// What a non-silent login success does for these logics: scene state dropped, the main player rebuilt.
    void OnLoginSuc(Network::Login::GameMsg_S2C_Login_Suc& msg) {
        Network::ServerConnect::Logined = true;
        Logic::LogicMgr::DestroyAllData();
        if (m_player) Engine::GameObject::Destroy(m_player->GetGameObject());
        m_player = &Engine::GameObject::Create("MainPlayer").AddComponent<Logic::Player::MainPlayer>();
        auto attr = std::make_shared<Logic::Player::PlayerAttr>();
        attr->SerializeAttr(msg.m_RoleInfo);
        m_player->SetRoleAttr(attr);
        auto items = std::make_shared<Logic::Player::PlayerItem>();
        m_player->SetRoleItem(items);
        PlayerLogic::SetMainPlayer(m_player, msg.m_RoleInfo.m_RoleId);
        m_login = msg.m_RoleInfo;
        m_stacks.clear();
        if (msg.m_ItemList)
            for (const auto& stack : *msg.m_ItemList) m_stacks[stack.m_ItemUId] = stack;
    }
    void Record(Network::GameMsgBase& msg) {
        m_received.push_back(msg.GetMsgType());
        if (auto* change = msg.As<Network::Item::GameMsg_S2C_Item_Change>(); change && change->m_ItemList)
            for (const auto& stack : *change->m_ItemList) m_stacks[stack.m_ItemUId] = stack;
        if (auto* opened = msg.As<Network::TreasureBox::GameMsg_S2C_TreasureBox_OpenResult>()) {
            m_boxItems = opened->m_listItemInfos;
            m_boxError = opened->m_nErrorCode;
        }
    }

    /// The entry task, stepped once a frame as the main task host would.
    void Enter(std::int32_t fieldId) {
        // The monsters' position file, read as the dungeon's map would have it read.
        auto read = Data::Mission::MissionDataMgr::LoadMonsterPosFileSync("training_slimes");
        for (int i = 0; i < 500 && read.Step(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        GameCopyLogic::EnterTraningCopyMsg(fieldId);
        auto entry = GameCopyLogic::EnterGameCopySync();
        for (int i = 0; i < 500 && entry.Step(); ++i) Frames(1);
        // The entry report goes out while the player starts fighting (the network sends the newest first).
        Until([] { return NetworkMgr::Current().WriteMsgQueueCount() == 0; });
    }
    /// How many of the item the bag holds, over all its stacks.
    std::int32_t Count(std::int32_t itemId) const {
        std::int32_t n = 0;
        for (const auto& [uid, stack] : m_stacks)
            if (stack.m_ItemId == itemId) n += stack.m_nCount;
        return n;
    }
    std::string Dump() {
        DrainLog();
        std::string out;
        for (const auto& line : m_log) out += line + "\n";
        std::ifstream state(m_dir / "state.json");
        std::stringstream text;
        text << state.rdbuf();
        out += text.str();
        return out;
    }

    fs::path m_dir;
    Network::NetMsgObserver m_observer;
    Network::NetMsgObserver m_net;
    std::unique_ptr<PlayerLogic> m_players;
    std::unique_ptr<MissionLogic> m_missions;
    std::unique_ptr<MonsterLogic> m_monsters;
    std::unique_ptr<Engine::Template> m_monsterTemplate;
    std::unique_ptr<Server::StandInServer> m_server;
    ScriptedLogin m_script{"trainee", "Trainee", Common::PlayerSex::All};
    std::optional<Network::Player::PlayerMsgInfo> m_login;
    Logic::Player::MainPlayer* m_player = nullptr;
    std::vector<std::uint16_t> m_received;
    std::map<std::int64_t, Network::Item::ItemMsgInfo> m_stacks;  // by uid
    std::optional<std::vector<Network::AwardBox::ItemMsgPack>> m_boxItems;
    std::optional<std::int32_t> m_boxError;
};

TEST_F(DungeonVisit, TrainingIsClearedScoredAwardedAndKeptOverARestart) {
    LogIn();
    ASSERT_EQ(m_login->m_nCurCopySchedule, 0) << "a new role has no dungeon progress";
    const std::int32_t field = Data::StaticData::AdventureMgr().GetTraningAdventureId();
    ASSERT_EQ(field, GameCopyLogic::kTrainingFieldId);
    Enter(field);
    ASSERT_NE(MissionLogic::CurMission(), nullptr);
    const Data::Mission::MissionInfo& mission = *MissionLogic::CurMission()->MissionInfo();
    EXPECT_EQ(mission.MissionMapId, field);
    EXPECT_EQ(mission.MissionFinishType, Common::MissionFinishType::KillMonster);
    EXPECT_GT(mission.MissionTime, 0);

    // Real kills: each monster of the mission dies of a hit and counts.
    ASSERT_GE(KillAll(), mission.MissionFinishNum) << "the training map spawns enough monsters";
    ASSERT_EQ(MissionLogic::CurMission()->MissionStatu(), Common::MissionStatu::Finished);
    ASSERT_EQ(MissionLogic::CurMission()->MissionInfo()->MissionId, MissionLogic::GetLastedMissionId());
    MissionLogic::SetMissionResult();  // the quest tracker, once the last mission has finished
    ASSERT_TRUE(Until([] { return MissionLogic::CurCoreData() && MissionLogic::CurCoreData()->TimeCore() > 0; }))
        << "the result is scored on the server's pass reply " << ::testing::PrintToString(m_received) << Dump();
    EXPECT_GT(MissionLogic::CurCoreData()->DmageCore(), 0);
    EXPECT_TRUE(MissionLogic::IsNewRecord());
    EXPECT_EQ(MissionLogic::NeedKeyNum(), 0) << "the training box is free";
    EXPECT_EQ(m_player->RoleAttr()->CurCopySchedule(), 101);

    // The award box: opened, then taken; the reply comes before the bag and the level change.
    auto open = std::make_unique<Network::TreasureBox::GameMsg_C2S_TreasureBox_Open>();
    open->m_nBoxID = field;
    NetworkMgr::SendMsg(std::move(open));
    ASSERT_TRUE(Until([&] { return m_boxItems.has_value(); }));
    auto take = std::make_unique<Network::AwardBox::GameMsg_C2S_Player_Get_Award_Box_Item>();
    take->m_nBoxID = field;
    take->m_listItemInfos = m_boxItems;
    m_received.clear();
    NetworkMgr::SendMsg(std::move(take));
    ASSERT_TRUE(Until([&] { return Count(kGold) == 50 && m_player->RoleAttr()->Level() == 2; }));
    ASSERT_FALSE(m_received.empty());
    EXPECT_EQ(m_received.front(), GT::S2C_PLAYER_GET_REWARD_BOX_ITEM_RESP);
    EXPECT_EQ(m_player->RoleAttr()->CurExp(), 30) << "150 experience: 120 to level 2, 30 over";

    // Back to the lobby city, with the dungeon entrance to open there.
    Logic::FunctionGuide::FunctionGuideLogic::SetWorldMapViewData(
        Logic::FunctionGuide::OpenViewData{UIStructure::UIFlag::ui_copyentrance, true});
    Logic::World::WorldMapLogic::EnterWorldMapMsg();
    EXPECT_EQ(GameCopyLogic::FieldId(), 0);
    EXPECT_EQ(MissionLogic::CurMission(), nullptr);

    // Both programs start again: progress, level, coins and the best score are kept.
    Data::Setting::MissionCoreSetting::Reset();
    LogIn();
    EXPECT_EQ(m_login->m_nCurCopySchedule, 101);
    EXPECT_EQ(m_login->m_RoleLevel, 2);
    EXPECT_EQ(m_login->m_RoleScore, 30);
    EXPECT_EQ(Count(kGold), 50);
    ASSERT_NE(Data::Setting::MissionCoreSetting::GetCore(field), nullptr);
    EXPECT_GT(Data::Setting::MissionCoreSetting::GetCore(field)->TimeCore, 0);
    EXPECT_EQ(Count(Common::GameValue::ITEM_EXP_ID), 0) << "experience is never a bag stack";
}

/// Reports one dungeon status for (type, stage) and waits until it has gone out.
void Report(DungeonVisit& visit, std::uint8_t type, std::uint8_t stage, Logic::GameCopy::CopyStatus status) {
    GameCopyLogic::SetCopyTypeId(type);
    GameCopyLogic::SetParam(stage);
    GameCopyLogic::SetStatus(static_cast<std::uint8_t>(status));
    GameCopyLogic::SendMsgChangeCopy();
    (void)visit;
}

TEST_F(DungeonVisit, ARegularBoxCostsAKeyThatComesBackWithTime) {
    using Logic::GameCopy::CopyStatus;
    LogIn();
    const auto passes = [&] { return std::count(m_received.begin(), m_received.end(), GT::S2C_ADVENTURE_REFRESH); };
    const auto sent = [] { return NetworkMgr::Current().WriteMsgQueueCount() == 0; };
    // Only a pass of the stage entered last, and one the progress reaches, is answered.
    Report(*this, 1, 2, CopyStatus::Passed);
    ASSERT_TRUE(Until(sent));
    Report(*this, 1, 1, CopyStatus::Entered);
    ASSERT_TRUE(Until(sent));
    Report(*this, 1, 1, CopyStatus::Failed);
    ASSERT_TRUE(Until(sent));
    Report(*this, 1, 1, CopyStatus::Entered);
    ASSERT_TRUE(Until(sent));
    Report(*this, 1, 1, CopyStatus::Passed);  // the training dungeon's pass
    ASSERT_TRUE(Until([&] { return passes() == 1; }));
    Report(*this, 1, 3, CopyStatus::Entered);
    ASSERT_TRUE(Until(sent));
    Report(*this, 1, 3, CopyStatus::Passed);  // a stage beyond the next
    ASSERT_TRUE(Until(sent));
    Report(*this, 1, 2, CopyStatus::Entered);
    ASSERT_TRUE(Until(sent));
    Report(*this, 1, 2, CopyStatus::Passed);
    ASSERT_TRUE(Until([&] { return passes() == 2; }));
    EXPECT_EQ(MissionLogic::NeedKeyNum(), 1);
    EXPECT_EQ(m_player->RoleAttr()->CurCopySchedule(), 102);

    // A new role starts with every key a role can hold.
    EXPECT_EQ(m_player->RoleAttr()->KeyCount(), 20);
    const auto setKeys = [&](std::int32_t keys, std::int64_t nextKey) {
        m_server->Stop();
        nlohmann::json state = nlohmann::json::parse(std::ifstream(m_dir / "state.json"));
        for (auto& [name, account] : state["accounts"].items()) {
            EXPECT_TRUE(account.contains("award"));
            account["role"]["keys"] = keys;
            account["role"]["nextKey"] = nextKey;
        }
        std::ofstream(m_dir / "state.json", std::ios::trunc) << state.dump();
        LogIn();
    };

    // With every key spent and the next one not yet due, the box stays shut.
    setKeys(0, std::time(nullptr) + 600);
    const std::int32_t field = 12;  // the dungeon of type 1, stage 2
    auto open = std::make_unique<Network::TreasureBox::GameMsg_C2S_TreasureBox_Open>();
    open->m_nBoxID = field;
    NetworkMgr::SendMsg(std::move(open));
    ASSERT_TRUE(Until([&] { return m_boxError.has_value(); }));
    EXPECT_EQ(*m_boxError, 2112);
    EXPECT_FALSE(m_boxItems.has_value());

    // A key falls due while the server is down; the box waits for it.
    setKeys(0, std::time(nullptr) - 1);
    EXPECT_EQ(m_login->m_nCurCopySchedule, 102);
    m_boxError.reset();
    m_received.clear();
    open = std::make_unique<Network::TreasureBox::GameMsg_C2S_TreasureBox_Open>();
    open->m_nBoxID = field;
    NetworkMgr::SendMsg(std::move(open));
    ASSERT_TRUE(Until([&] { return m_boxError.has_value(); }));
    ASSERT_EQ(*m_boxError, 0);
    ASSERT_TRUE(m_boxItems.has_value());
    const auto at = [&](std::uint16_t type) { return std::find(m_received.begin(), m_received.end(), type); };
    EXPECT_LT(at(GT::S2C_GAMECOPY_CHANGEKEY), at(GT::S2C_TREASUREBOX_OPEN_RESULT)) << "the key is spent first";
    EXPECT_EQ(m_player->RoleAttr()->KeyCount(), 0);

    // The server gives the box's own items, whatever the request lists.
    auto take = std::make_unique<Network::AwardBox::GameMsg_C2S_Player_Get_Award_Box_Item>();
    take->m_nBoxID = field;
    take->m_listItemInfos = std::vector<Network::AwardBox::ItemMsgPack>{{kGold, 99999}};
    NetworkMgr::SendMsg(std::move(take));
    const auto& award = Data::StaticData::AdventureMgr().GetAdventureInfo(field)->ListAward.at(0);
    ASSERT_EQ(award.ItemId, kGold);
    const std::int32_t gold = std::stoi(award.StrNum);
    ASSERT_TRUE(Until([&] { return Count(kGold) > 0; }));
    EXPECT_EQ(Count(kGold), gold) << "more than one stack holds";
    // Taken once: a second take finds no box.
    m_received.clear();
    take = std::make_unique<Network::AwardBox::GameMsg_C2S_Player_Get_Award_Box_Item>();
    take->m_nBoxID = field;
    NetworkMgr::SendMsg(std::move(take));
    ASSERT_TRUE(Until([&] { return !m_received.empty(); }));
    EXPECT_EQ(m_received, std::vector<std::uint16_t>{GT::S2C_PLAYER_GET_REWARD_BOX_ITEM_RESP}) << "nothing given";
    EXPECT_EQ(Count(kGold), gold);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
