// Digging and placing through the cross-hair on registered terrain, with the item side settled by the stand-in
// server: a broken block's drop arrives in the bag, and placing it spends it again.
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include <gtest/gtest.h>

#include "engine/assets/asset_bundle.h"
#include "engine/physics/physics.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/scene/runtime.h"
#include "net/messages/item_messages.h"
#include "net/messages/login_messages.h"
#include "net/net_msg_map.h"
#include "net/network_mgr.h"
#include "player/buff/player_buff.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "player/player_fixture.h"
#include "player/scripted_login.h"
#include "player/select/player_selector_controller.h"
#include "player/select/player_selector_range.h"
#include "resources/loaders/typed_loaders.h"
#include "stand_in_server.h"
#include "world/edit/block_logic.h"
#include "world/log_capture.h"
#include "world/scene_objects/scene_usable_object.h"
#include "world/terrain/chunk_logic.h"
#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using namespace std::chrono_literals;
using Logic::Chunk::ChunkLogic;
using Logic::Player::MainPlayer;
using Logic::Player::PlayerItem;
using Logic::Player::PlayerLogic;
using Network::NetworkMgr;
using Network::Item::ItemMsgInfo;
using GT = Network::GameMsgType;

constexpr std::int32_t kPickaxe = 3003;    // hit power 60: a stone of 100 breaks at the second dig
constexpr std::int32_t kStoneItem = 5001;  // the stone's drop, which places a stone again
constexpr std::int64_t kRole = 7;
constexpr float kWallZ = 10, kEyeY = 5.5f;

bool Until(const std::function<bool()>& done, const std::function<void()>& step) {
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (std::chrono::steady_clock::now() < end) {
        step();
        if (done()) return true;
        std::this_thread::sleep_for(1ms);
    }
    return done();
}

/// The main player in a dungeon facing a stone wall, logged in to the stand-in server.
class DigAndPlaceWithServer : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        LoadTables();
        Engine::Screen::SetSize(800, 600);
        m_dir = ScratchFolder("qev_dig_place");
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        Loader::BlockLoader::Instance().InitBlockLoader(m_dir.string() + "/");
        Logic::Block::BlockLogic::SetSender({});
        ChunkLogic::DestroyAllData();
        m_chunkLogic = ChunkLogic::CreateLogic(m_observer);
        BuildTerrain();

        m_camera = &Engine::GameObject::Create("camera").AddComponent<Engine::Camera>();
        m_camera->SetFieldOfView(60);
        m_camera->SetNearClipPlane(0.001f);
        m_head = &Engine::GameObject::Create("head");
        auto& body = Engine::GameObject::Create("selector");
        m_selector = &body.AddComponent<Logic::Player::PlayerSelectorController>();
        m_selector->SetMainCamera(m_camera);
        m_selector->SetHeadBoneTrans(&m_head->GetTransform());
        m_selector->SetLayerMask(Engine::Layers::ALL);
        m_selector->SetWeaponColliderMask(Engine::Layers::ALL);
        m_selector->SetSelectRange(&body.AddComponent<Logic::Player::PlayerSelectorRange>());
        // A block or a tool in hand reaches as far as a hand.
        m_selector->SetItemType(Common::ItemType::Tool);
        const Engine::Vec3 eye{8.5f, kEyeY, kWallZ - 3};
        m_camera->GetTransform().SetPositionAndRotation(eye, Engine::Quat(1, 0, 0, 0));
        m_head->GetTransform().SetPosition(eye);

        m_player = &Engine::GameObject::Create("MainPlayer_7").AddComponent<MainPlayer>();
        auto attr = std::make_shared<Logic::Player::PlayerAttr>();
        attr->SetRoleId(kRole);
        attr->SetRoleLocation(Common::PlayerLocation::GameCopy);
        m_player->SetRoleAttr(attr);
        m_player->SetRoleBuff(std::make_shared<Logic::Player::PlayerBuff>());
        m_player->SetRoleItem(std::make_shared<PlayerItem>());
        m_player->SetSelectorCtrl(m_selector);
        PlayerLogic::SetMainPlayer(m_player, kRole);
        m_runtime.RunFrame();
        Engine::Physics::SyncTransforms();

        m_script.Bind(m_net);
        m_net.AddNetMsgProcessor(GT::S2C_AUTH_RESPONSE, this, &DigAndPlaceWithServer::OnLoginSuc);
        m_net.AddNetMsgProcessor(GT::S2C_ITEM_CHANGE, this, &DigAndPlaceWithServer::OnItemChange);
        m_net.Enable();
    }
    void TearDown() override {
        m_net.ClearNetMsgProcessor();
        NetworkMgr::CloseNetwork();
        NetworkMgr::SwitchNetwork(true);
        Network::ServerConnect::Logined = false;
        if (m_server) m_server->Stop();
        PlayerLogic::SetMainPlayer(nullptr, 0);
        ChunkLogic::DestroyAllData();
        Engine::AssetBundle::UnloadAll(true);
        std::filesystem::remove_all(m_dir);
        WorldFixture::TearDown();
    }

    static void LoadTables() {
        auto item = [](std::int32_t id, Common::ItemType type, std::int32_t param1, std::uint16_t sub) {
            return nlohmann::json{{"ItemId", id},         {"ItemName", "item"}, {"TypeId", int(type)},
                                  {"SubTypeID", sub},     {"Param1", param1},   {"Param2", 0},
                                  {"Option", 1},          {"Description", ""},  {"IconName", "icon"},
                                  {"UseLevel", 1},        {"Quality", 1},       {"CanAppend", true},
                                  {"AppendCount", 64},    {"CanDel", true},     {"AtlasName", "atlas_items"},
                                  {"Durable", -1},        {"BindType", 0},      {"OnlyType", 0},
                                  {"SubTypeName", "Kind"}};
        };
        LoadTable("item",
                  {{"rows",
                    {item(kStoneItem, Common::ItemType::Block, Ids::Stone, 0),
                     item(kPickaxe, Common::ItemType::Tool, 0, 3)}}},
                  Data::StaticData::ItemMgr());
        std::ifstream in(std::string(QEV_CONTENT_DIR) + "/tables/equipment.json");
        nlohmann::json equipment = nlohmann::json::parse(in);
        nlohmann::json row = equipment["equipment"][0];
        row["ItemId"] = kPickaxe, row["RangeId"] = 1, row["HitPower"] = 60;
        equipment["equipment"] = nlohmann::json::array({row});
        LoadTable("equipment", equipment, Data::StaticData::EquipmentMgr());
    }

    /// A stone floor at height 3 and a stone wall whose near face lies at z = 10, registered and built.
    void BuildTerrain() {
        Logic::Terrain::TerrainChunkMap map;
        auto& blocks = *map[0].Blocks;
        for (std::uint8_t x = 0; x < 16; ++x)
            for (std::uint8_t z = 0; z < 16; ++z) {
                blocks.Set({x, 3, z}, BlockInfo(Ids::Stone, 0, 100, 100));
                if (z >= kWallZ)
                    for (std::uint8_t y = 4; y < 9; ++y) blocks.Set({x, y, z}, BlockInfo(Ids::Stone, 0, 100, 100));
            }
        auto task = ChunkLogic::InitTerrain(map, 16, 256, 16, 4, {8, 5, 8}, false, 21);
        while (task.Step()) m_runtime.RunFrame();
        Engine::Physics::SyncTransforms();
    }

    /// Starts the server on the state file and logs in; a second call restarts it, so that it reads the state
    /// file again, and logs in afresh.
    void LogIn() {
        NetworkMgr::CloseNetwork();
        Network::ServerConnect::Logined = false;
        if (m_server) m_server->Stop();
        m_server = std::make_unique<Server::StandInServer>(Server::ServerOptions{.m_stateFile = m_dir / "state.json"});
        std::string error;
        ASSERT_TRUE(m_server->Start(error)) << error;
        m_script.Reset();
        m_bLoggedIn = false;
        NetworkMgr::InitNetwork();
        NetworkMgr::SwitchNetwork(true);
        NetworkMgr::ConnectNetwork("127.0.0.1", m_server->AccountPort());
        ASSERT_TRUE(Until([&] { return m_bLoggedIn; }, NetworkMgr::ProcessNetwork));
    }
    /// The server offers no move between bags, so the stack is put on the shortcut bar, selected, in its saved
    /// state while it is stopped; the next LogIn reads it back.
    void MoveToShortCut(std::int64_t uid, std::int32_t grid) {
        m_server->Stop();
        const auto file = m_dir / "state.json";
        nlohmann::json state = nlohmann::json::parse(std::ifstream(file));
        for (auto& [name, account] : state["accounts"].items())
            for (auto& stack : account["items"])
                if (stack["uid"] == uid)
                    stack["bag"] = int(Common::ItemBagType::ShortCut), stack["grid"] = grid, stack["equip"] = true;
        std::ofstream(file, std::ios::trunc) << state.dump();
    }
    /// Runs frames and the network until the server has answered with a change of the stone stack.
    std::optional<ItemMsgInfo> AwaitStoneChange() {
        m_changes.clear();
        std::optional<ItemMsgInfo> found;
        Until(
            [&] {
                for (const ItemMsgInfo& stack : m_changes)
                    if (stack.m_ItemId == kStoneItem) found = stack;
                return found.has_value();
            },
            [&] {
                NetworkMgr::ProcessNetwork();
                m_runtime.RunFrame();
            });
        return found;
    }

    /// The stack now in the hand, with the held item's extra state rebuilt as a held-item change does.
    void Hold(const ItemMsgInfo& stack) {
        m_player->RoleItem()->RefreshUsingItem(&stack);
        m_player->DestroyExtraUsing();
        m_player->RefreshExtraUsing();
    }
    /// Aims and fires at whatever the cross-hair selects, as the fire controller does.
    void FireAtCrossHair() {
        m_selector->OnUpdate();
        Logic::SceneUsableObject* usable = m_selector->CurUsable();
        ASSERT_NE(usable, nullptr) << "the wall is in reach";
        usable->OnExcuteFire(m_selector->CurHit());
        Engine::Physics::SyncTransforms();
    }
    std::uint16_t BlockAt(const Engine::Vec3& p) {
        const auto info = ChunkLogic::GetBlockByWorldPos(p);
        return info ? info->BlockId() : 0;
    }

    void OnLoginSuc(Network::Login::GameMsg_S2C_Login_Suc&) {
        Network::ServerConnect::Logined = true;
        m_bLoggedIn = true;
    }
    void OnItemChange(Network::Item::GameMsg_S2C_Item_Change& msg) {
        if (msg.m_ItemList) m_changes.insert(m_changes.end(), msg.m_ItemList->begin(), msg.m_ItemList->end());
    }

    Engine::Runtime m_runtime;
    Network::NetMsgObserver m_observer;
    std::unique_ptr<ChunkLogic> m_chunkLogic;
    std::unique_ptr<Server::StandInServer> m_server;
    Network::NetMsgObserver m_net;
    ScriptedLogin m_script{"digger", "Digger"};
    bool m_bLoggedIn = false;
    std::vector<ItemMsgInfo> m_changes;
    std::filesystem::path m_dir;
    Engine::Camera* m_camera = nullptr;
    Engine::GameObject* m_head = nullptr;
    Logic::Player::PlayerSelectorController* m_selector = nullptr;
    MainPlayer* m_player = nullptr;
};

TEST_F(DigAndPlaceWithServer, ADugStoneArrivesInTheBagAndPlacingItSpendsIt) {
    LogIn();
    const Engine::Vec3 cell{8.5f, 5.5f, kWallZ + 0.5f};
    ASSERT_EQ(BlockAt(cell), Ids::Stone);

    // The pickaxe wears the stone down, then breaks it; only the break claims the drop.
    ItemMsgInfo pickaxe;
    pickaxe.m_BagId = Common::ItemBagType::ShortCut, pickaxe.m_nGridId = 1, pickaxe.m_ItemId = kPickaxe;
    pickaxe.m_nCount = 1, pickaxe.m_IsEquip = true;
    Hold(pickaxe);
    FireAtCrossHair();
    EXPECT_EQ(BlockAt(cell), Ids::Stone);
    EXPECT_EQ(ChunkLogic::GetBlockByWorldPos(cell)->BlockHp(), 40);
    FireAtCrossHair();
    EXPECT_EQ(BlockAt(cell), 0) << "the wall has a hole";
    const std::optional<ItemMsgInfo> dug = AwaitStoneChange();
    ASSERT_TRUE(dug) << "the server put the drop in the bag";
    EXPECT_EQ(dug->m_BagId, Common::ItemBagType::Item);
    EXPECT_EQ(dug->m_nCount, 1);

    // The stone on the shortcut bar and in hand: the cross-hair now looks through the hole at the next stone, so
    // it goes back into the hole.
    MoveToShortCut(dug->m_ItemUId, 2);
    LogIn();
    ItemMsgInfo held = *dug;
    held.m_BagId = Common::ItemBagType::ShortCut, held.m_nGridId = 2, held.m_IsEquip = true;
    Hold(held);
    ASSERT_NE(m_player->RoleItem()->UsingBlock(), nullptr);
    EXPECT_EQ(m_player->RoleItem()->UsingBlock()->BlockId(), Ids::Stone);
    FireAtCrossHair();
    EXPECT_EQ(BlockAt(cell), Ids::Stone) << "placed at once, before the server answers";
    const std::optional<ItemMsgInfo> spent = AwaitStoneChange();
    ASSERT_TRUE(spent) << "the server took the placed stone from its stack";
    EXPECT_EQ(spent->m_BagId, Common::ItemBagType::ShortCut);
    EXPECT_EQ(spent->m_nGridId, 2);
    EXPECT_EQ(spent->m_nCount, 0);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
