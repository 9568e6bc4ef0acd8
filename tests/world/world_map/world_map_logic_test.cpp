/*
 * Runs the trip to the world city as a task, frame by frame, and checks the camera, the terrain
 * and the log afterwards. The city comes from the game's own map table, which a test loads only
 * when it needs the row. Terrain state is static in ChunkLogic, so the fixture wipes it before and
 * after each test.
 */
#include "world/world_map/world_map_logic.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/app/task_host.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"
#include "net/net_msg_map.h"
#include "pack_tables.h"
#include "resources/data/map_data_mgr.h"
#include "world/log_capture.h"
#include "world/terrain/chunk_logic.h"
#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::Chunk::ChunkLogic;
using Logic::World::WorldMapLogic;

class LobbyTrip : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ChunkLogic::DestroyAllData();
        m_chunks = ChunkLogic::CreateLogic(m_observer);
    }
    void TearDown() override {
        // The terrain goes before the base class resets the block tables it was built with.
        ChunkLogic::DestroyAllData();
        WorldFixture::TearDown();
    }
    static void LoadMapTable() {
        std::ifstream in(std::string(QEV_CONTENT_DIR) + "/tables/map.json");
        for (const auto& table : Pack::Tables::AllTables())
            if (table.m_name == "map") {
                // The JSON is packed to the binary table form first, so the game's reader is used
                // as it stands. A missing or malformed file makes parse throw.
                const auto bytes = Pack::Tables::WriteTable(table, nlohmann::json::parse(in));
                Data::TableReader reader(bytes);
                Data::StaticData::MapMgr().Load(reader);
            }
    }
    int Run(Engine::Task<> task) {
        // Counts the frames between steps: a task that ends on its first step gives 0, and one
        // that never ends gives 1000 instead of hanging the test.
        int frames = 0;
        while (task.Step() && frames < 1000) m_runtime.RunFrame(), ++frames;
        return frames;
    }

    Engine::Runtime m_runtime;
    // Declared before m_chunks, so the observer is still alive when the logic made with it is
    // destroyed.
    Network::NetMsgObserver m_observer;
    std::unique_ptr<ChunkLogic> m_chunks;
};

TEST_F(LobbyTrip, WithoutTheCityRowTheTripStopsAtOnce) {
    EXPECT_EQ(Run(WorldMapLogic::EnterWorldCitySync()), 0);
    EXPECT_EQ(DebugEx::PendingCount(), 1u);
    EXPECT_FALSE(ChunkLogic::IsFinishInitTerrain());
}

TEST_F(LobbyTrip, TheCityRowPlacesTheCameraAndSetsTheTerrainUp) {
    LoadMapTable();
    const Data::Map::MapInfo* city = Data::StaticData::MapMgr().GetMapById(WorldMapLogic::kWorldCityMapId);
    ASSERT_NE(city, nullptr);
    auto& cameraObject = Engine::GameObject::Create("Main Camera");
    // Keeps the camera through any scene load on the way, since it is looked up again after the
    // trip.
    Engine::GameObject::DontDestroyOnLoad(cameraObject);
    cameraObject.AddComponent<Engine::Camera>();
    LogCapture log;
    const int frames = Run(WorldMapLogic::EnterWorldCitySync());
    // The tests hold no lobby window, so asking for it shows as a failed preparation.
    EXPECT_EQ(log.Count("prepare ui failed: ui_lobby"), 1);
    EXPECT_TRUE(ChunkLogic::IsFinishInitTerrain());
    // The bar climbs from 5 by two a frame to 101 after the set-up.
    EXPECT_GE(frames, 48);
    ASSERT_NE(Engine::Camera::Main(), nullptr);
    const Engine::Transform& camera = Engine::Camera::Main()->GetTransform();
    EXPECT_EQ(camera.Position(), city->DefaultPos);
    EXPECT_NEAR(camera.EulerAngles().y, float(city->DefaultRotationY), 1e-3f);
    DebugEx::Clear();
}

TEST_F(LobbyTrip, TheReturnDropsTheOldTerrainAndRunsTheTripOnTheMainHost) {
    LoadMapTable();
    Engine::GameObject::Create("Main").AddComponent<Common::MainTaskHost>();
    Logic::Terrain::TerrainChunkMap dungeon;
    // The index alone creates the entry, a chunk without blocks: 300 / 16 = 18, so the id is 18 +
    // 256 * 18 = 4626.
    dungeon[Logic::Terrain::ChunkLogic::GetChunkIdByCoord({300, 0, 300})];
    Run(ChunkLogic::InitTerrain(dungeon, 16, 256, 16, 4, {300, 20, 300}, true, 9));
    ASSERT_NE(ChunkLogic::FindChunk(Engine::Vec3{300, 0, 300}), nullptr);

    // Returns no task to step: the old chunk must be gone as soon as the call returns, while the
    // new terrain comes only as frames drive the main host.
    WorldMapLogic::EnterWorldMapMsg();
    EXPECT_EQ(ChunkLogic::FindChunk(Engine::Vec3{300, 0, 300}), nullptr);
    for (int i = 0; i < 200 && !ChunkLogic::IsFinishInitTerrain(); ++i) m_runtime.RunFrame();
    EXPECT_TRUE(ChunkLogic::IsFinishInitTerrain());
    EXPECT_FALSE(ChunkLogic::IsDynamicCreate());
    DebugEx::Clear();
}

}  // namespace
}  // namespace Korvane::Qev::Tests
