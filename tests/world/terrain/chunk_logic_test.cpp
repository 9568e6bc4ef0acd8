#include "world/terrain/chunk_logic.h"

#include <algorithm>

#include "core/app/task_host.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "net/net_msg_map.h"
#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::Chunk::BlockAddInfo;
using Logic::Chunk::BlockRemoveInfo;
using Logic::Chunk::ChunkLogic;
using Logic::Terrain::ChunkBlocks;
using Logic::Terrain::MeshKind;
using Logic::Terrain::TerrainChunk;
using Logic::Terrain::TerrainChunkMap;

constexpr std::uint16_t Id(int cx, int cz) { return static_cast<std::uint16_t>(cx + cz * 256); }
Engine::Vec3 Centre(int cx, int cz) { return {cx * 16 + 8.f, 40.f, cz * 16 + 8.f}; }

/// A map of sx by sz chunks, each with a stone at local (1, 1, 1).
TerrainChunkMap Grid(int sx, int sz) {
    TerrainChunkMap map;
    for (int x = 0; x < sx; ++x)
        for (int z = 0; z < sz; ++z) map[Id(x, z)].Blocks->Set({1, 1, 1}, BlockInfo(Ids::Stone, 0, 100, 100));
    return map;
}

class ChunkRegistry : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        ChunkLogic::DestroyAllData();
        m_logic = ChunkLogic::CreateLogic(m_observer);
    }
    void TearDown() override {
        ChunkLogic::DestroyAllData();
        WorldFixture::TearDown();
    }
    /// Runs a task to its end, one frame per pause; returns the pauses.
    int Run(Engine::Task<> task) {
        int pauses = 0;
        while (task.Step()) m_runtime.RunFrame(), ++pauses;
        return pauses;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) ChunkLogic::OnUpdate(), m_runtime.RunFrame();
    }
    /// Streams until nothing waits and nothing builds.
    void Stream() {
        for (int i = 0; i < 400 && (ChunkLogic::IsCreatingChunk() || !ChunkLogic::CreateWaittingList().empty()); ++i)
            Frames(1);
        ASSERT_FALSE(ChunkLogic::IsCreatingChunk());
    }
    static bool Shown(int cx, int cz) {
        const TerrainChunk* chunk = ChunkLogic::GetTerrainChunk(Id(cx, cz));
        return chunk && chunk->IsChunkActive();
    }
    static bool Built(int cx, int cz) {
        const auto& built = ChunkLogic::ChunkHasCreateList();
        return std::ranges::find(built, Id(cx, cz)) != built.end();
    }
    static std::size_t Vertices(int cx, int cz, std::uint8_t sub) {
        const auto* mesh = ChunkLogic::GetTerrainChunk(Id(cx, cz))->FindMesh(sub, MeshKind::Collider);
        return mesh && mesh->VisualMesh() ? mesh->VisualMesh()->VertexCount() : 0;
    }

    Engine::Runtime m_runtime;
    Network::NetMsgObserver m_observer;
    std::unique_ptr<ChunkLogic> m_logic;
};

TEST_F(ChunkRegistry, StaticMapIsBuiltWholeInFrameBatches) {
    TerrainChunkMap map;
    for (int i = 0; i < 450; ++i) map[static_cast<std::uint16_t>(i)];
    map[257].Blocks->Set({3, 2, 3}, BlockInfo(Ids::Stone, 0, 100, 100));
    auto task = ChunkLogic::InitTerrain(map, 16, 256, 16, 256, Centre(0, 0), false, 21);
    std::vector<std::size_t> registered;
    while (task.Step()) registered.push_back(ChunkLogic::TerrainChunks().size()), m_runtime.RunFrame();
    registered.push_back(ChunkLogic::TerrainChunks().size());
    EXPECT_EQ(registered, (std::vector<std::size_t>{200, 401, 450}));
    EXPECT_TRUE(ChunkLogic::IsFinishInitTerrain());

    const TerrainChunk* chunk = ChunkLogic::GetTerrainChunk(257);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->GetGameObject().Name(), "Terrain_257_16_0_16");
    EXPECT_EQ(chunk->GetGameObject().Layer(), static_cast<int>(GameLayer::Scene));
    EXPECT_EQ(chunk->SubChunkHeight(), 256);
    EXPECT_EQ(&chunk->GetTransform().Parent()->Owner(), &ChunkLogic::ParentTerrainTransform()->Owner());
    EXPECT_TRUE(chunk->IsChunkActive());
    EXPECT_EQ(Vertices(1, 1, 0), 24u);
    EXPECT_EQ(ChunkLogic::ChunkHasCreateList().size(), 450u);
    // The chunk shares the file record's table.
    EXPECT_EQ(&chunk->Blocks(), map[257].Blocks.get());

    // A static map never streams; a chunk met again is reported and left out.
    Frames(3);
    EXPECT_TRUE(ChunkLogic::CreateWaittingList().empty());
    TerrainChunkMap again;
    again[5];
    DebugEx::Clear();
    Run(ChunkLogic::InitTerrain(again, 16, 256, 16, 256, Centre(0, 0), false, 21));
    EXPECT_EQ(DebugEx::PendingCount(), 1u);
    EXPECT_EQ(ChunkLogic::TerrainChunks().size(), 450u);
}

TEST_F(ChunkRegistry, StaticMapChunksSeeTheirNeighboursWhenBuilt) {
    // Lone stones on the shared border of two chunks and on the far border of a third row: each keeps all six
    // faces, whichever chunk is built first.
    TerrainChunkMap map;
    map[Id(0, 0)].Blocks->Set({15, 1, 15}, BlockInfo(Ids::Stone, 0, 100, 100));
    map[Id(1, 0)].Blocks->Set({0, 1, 3}, BlockInfo(Ids::Stone, 0, 100, 100));
    map[Id(0, 1)];
    Run(ChunkLogic::InitTerrain(map, 16, 256, 16, 4, Centre(0, 0), false, 9));
    EXPECT_EQ(Vertices(0, 0, 0), 24u);
    EXPECT_EQ(Vertices(1, 0, 0), 24u);
}

TEST_F(ChunkRegistry, LookupsFindChunksAndBlocks) {
    auto map = Grid(3, 2);
    map[Id(1, 0)].Blocks->Set({4, 3, 1}, BlockInfo(Ids::Slab, 1, 40, 40));
    map[Id(1, 0)].Blocks->Set({4, 0, 1}, BlockInfo(Ids::Glass, 0, 0, 0));
    Run(ChunkLogic::InitTerrain(map, 16, 256, 16, 4, Centre(0, 0), false, 9));

    const auto block = ChunkLogic::GetBlockByWorldPos({20.5f, 3.2f, 1.7f});
    ASSERT_TRUE(block);
    EXPECT_EQ(block->BlockId(), Ids::Slab);
    // Points above and below the chunk are no cells of it.
    EXPECT_FALSE(ChunkLogic::GetBlockByWorldPos({20.5f, 256.5f, 1.7f}));
    EXPECT_FALSE(ChunkLogic::GetBlockByWorldPos({20.5f, -0.5f, 1.7f}));
    EXPECT_FALSE(ChunkLogic::GetBlockByWorldPos({60, 1, 1}));
    EXPECT_EQ(ChunkLogic::FindChunk(Engine::Vec3{-3, 0, 5}), ChunkLogic::GetTerrainChunk(0));
    EXPECT_EQ(ChunkLogic::FindChunk(Engine::Vec3{49, 0, 5}), nullptr);

    const auto rect = ChunkLogic::FindChunk({40, 0, 20}, {2, 0, 3});
    std::vector<std::uint16_t> ids;
    for (const TerrainChunk* c : rect) ids.push_back(c->ChunkId());
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{Id(0, 0), Id(0, 1), Id(1, 0), Id(1, 1), Id(2, 0), Id(2, 1)}));
    EXPECT_TRUE(ChunkLogic::FindChunk({40, 0, 20}, {2, 0, 90}).empty());

    const auto counts = ChunkLogic::GetChunkAllBlock();
    EXPECT_EQ(counts, (std::map<std::uint16_t, std::int32_t>{{Ids::Stone, 6}, {Ids::Glass, 1}, {Ids::Slab, 1}}));
}

TEST_F(ChunkRegistry, StreamingKeepsTheViewSquareAroundThePlayer) {
    Run(ChunkLogic::InitTerrain(Grid(12, 12), 16, 256, 16, 4, Centre(5, 5), true, 9));
    ASSERT_TRUE(ChunkLogic::IsFinishInitTerrain());
    EXPECT_TRUE(ChunkLogic::IsCreatingTerrain());
    // The view square of 9 by 9 is built and shown at once; nothing outside it.
    EXPECT_EQ(ChunkLogic::ChunkHasCreateList().size(), 81u);
    EXPECT_EQ(ChunkLogic::ChunkInShowingList().size(), 81u);
    EXPECT_EQ(ChunkLogic::ChunkInShowingList().front(), Id(5, 5));
    EXPECT_TRUE(ChunkLogic::CreateWaittingList().empty());
    EXPECT_TRUE(Shown(1, 1) && Shown(9, 9) && Built(9, 9));
    EXPECT_FALSE(Shown(0, 5) || Shown(10, 5) || Built(10, 5));
    EXPECT_EQ(Vertices(5, 5, 0), 24u);

    // Moving one chunk along +x: the column left behind is hidden at once, the new one streams in, one chunk
    // at a time.
    ChunkLogic::UpdateCheckIsMove(Centre(6, 5), {1, 0, 0});
    ChunkLogic::CheckChunkInView(Centre(6, 5), true);
    EXPECT_FALSE(Shown(1, 5));
    EXPECT_EQ(ChunkLogic::CreateWaittingList().size(), 9u);
    Frames(1);
    EXPECT_EQ(ChunkLogic::CreateWaittingList().size(), 8u);
    Stream();
    EXPECT_TRUE(Shown(10, 5) && Built(10, 5) && Shown(10, 1) && Shown(10, 9));
    EXPECT_EQ(Vertices(10, 5, 0), 24u);
    EXPECT_EQ(ChunkLogic::ChunkHasCreateList().size(), 90u);

    // Coming back shows the column again without a rebuild.
    ChunkLogic::CheckChunkInView(Centre(5, 5), true);
    EXPECT_FALSE(Shown(10, 5));
    Stream();
    EXPECT_TRUE(Shown(1, 5));
    EXPECT_EQ(ChunkLogic::ChunkHasCreateList().size(), 90u);
}

TEST_F(ChunkRegistry, TheSweepStartsAtTheCornerAheadOfTheMove) {
    Run(ChunkLogic::InitTerrain(Grid(12, 12), 16, 256, 16, 4, Centre(5, 5), true, 9));
    // Moving +x and -z: x runs from +4 down, z from -4 up; the centre layer first, diagonal point first.
    ChunkLogic::UpdateCheckIsMove(Centre(5, 5) + Engine::Vec3(1, 0, 0), {1, 0, -1});
    ChunkLogic::CheckChunkInView(Centre(5, 5), true);
    const auto& view = ChunkLogic::ChunkInShowingList();
    ASSERT_EQ(view.size(), 81u);
    const std::vector<std::uint16_t> head(view.begin(), view.begin() + 6);
    EXPECT_EQ(head, (std::vector<std::uint16_t>{Id(5, 5), Id(4, 5), Id(5, 6), Id(3, 5), Id(5, 7), Id(6, 4)}));
    // A map smaller than the view holds only its chunks.
    ChunkLogic::DestroyAllData();
    Run(ChunkLogic::InitTerrain(Grid(3, 1), 16, 256, 16, 256, Centre(1, 0), true, 21));
    EXPECT_EQ(ChunkLogic::ChunkInShowingList().size(), 3u);
}

TEST_F(ChunkRegistry, MovesStartOneCheckASecondLater) {
    Run(ChunkLogic::InitTerrain(Grid(4, 4), 16, 256, 16, 4, {10.2f, 5, 3.9f}, true, 9));
    ChunkLogic::UpdateCheckIsMove({10.2f, 5, 3.9f}, {0, 0, 0});
    for (int i = 0; i < 200 && ChunkLogic::IsUpdateDynamicCreate(); ++i) Frames(1);
    ASSERT_FALSE(ChunkLogic::IsUpdateDynamicCreate());
    ChunkLogic::UpdateCheckIsMove({10.8f, 5, 3.1f}, {1, 0, 0});
    EXPECT_FALSE(ChunkLogic::IsUpdateDynamicCreate());
    ChunkLogic::UpdateCheckIsMove({11.1f, 5, 3.1f}, {1, 0, 0});
    EXPECT_TRUE(ChunkLogic::IsUpdateDynamicCreate());
    EXPECT_FLOAT_EQ(ChunkLogic::CheckRangeCountDown(), 1.0f);
    Frames(10);
    ChunkLogic::UpdateCheckIsMove({14.1f, 5, 3.1f}, {1, 0, 0});
    const float left = ChunkLogic::CheckRangeCountDown();
    EXPECT_LT(left, 1.0f);
    for (int i = 0; i < 200 && ChunkLogic::IsUpdateDynamicCreate(); ++i) Frames(1);
    EXPECT_FALSE(ChunkLogic::IsUpdateDynamicCreate());
}

TEST_F(ChunkRegistry, AChunkLeavingTheViewDuringItsBuildIsHiddenAfterIt) {
    // Three full layers a chunk: a streaming build meshes them over several frames.
    auto map = Grid(12, 12);
    for (auto& [id, info] : map)
        for (int y = 1; y <= 3; ++y)
            for (int x = 0; x < 16; ++x)
                for (int z = 0; z < 16; ++z)
                    info.Blocks->Set({std::uint8_t(x), std::uint8_t(y), std::uint8_t(z)},
                                     BlockInfo(Ids::Stone, 0, 1, 1));
    Run(ChunkLogic::InitTerrain(map, 16, 256, 16, 4, Centre(5, 5), true, 9));
    ChunkLogic::UpdateCheckIsMove(Centre(6, 5), {1, 0, 0});
    ChunkLogic::CheckChunkInView(Centre(6, 5), true);
    ChunkLogic::OnUpdate();
    ASSERT_TRUE(ChunkLogic::IsCreatingChunk());
    const std::uint16_t building = ChunkLogic::CreatingChunkId();

    // An immediate build beside it, as a respawn makes, leaves the streaming flags alone.
    Run(ChunkLogic::CreateTerrain(Id(2, 2), true));
    EXPECT_TRUE(ChunkLogic::IsCreatingChunk());

    ChunkLogic::CheckChunkInView(Centre(5, 5), true);
    for (int i = 0; i < 20 && ChunkLogic::IsCreatingChunk(); ++i) m_runtime.RunFrame();
    EXPECT_FALSE(ChunkLogic::IsCreatingChunk());
    const auto& built = ChunkLogic::ChunkHasCreateList();
    EXPECT_NE(std::ranges::find(built, building), built.end());
    EXPECT_FALSE(ChunkLogic::GetTerrainChunk(building)->IsChunkActive());
}

TEST_F(ChunkRegistry, TeardownPoolsLiveChunksAndStopsEveryBuild) {
    // Torn down in the middle of the immediate view rebuild: it stops, and nothing is left marked built.
    auto setUp = ChunkLogic::InitTerrain(Grid(12, 12), 16, 256, 16, 4, Centre(5, 5), true, 9);
    for (int i = 0; i < 20; ++i) ASSERT_TRUE(setUp.Step()), m_runtime.RunFrame();
    ChunkLogic::DestroyAllData();
    setUp = {};
    Frames(5);
    EXPECT_TRUE(ChunkLogic::ChunkHasCreateList().empty());
    EXPECT_EQ(ChunkLogic::FindChunk(Centre(5, 5)), nullptr);
    EXPECT_EQ(ChunkLogic::FreeChunkCount(), 144u);
    EXPECT_EQ(Common::SingleTaskHost::UsingCount(), 0u);

    // A destroyed chunk object is never handed out again; the next map gets a new one instead.
    TerrainChunk* pooled = ChunkLogic::GetFreeTerrainChunk();
    ASSERT_NE(pooled, nullptr);
    Engine::GameObject::Destroy(pooled->GetGameObject());
    m_runtime.RunFrame();
    // Teardown emptied the old tables with their chunks; the next map comes from a fresh load.
    Run(ChunkLogic::InitTerrain(Grid(12, 12), 16, 256, 16, 4, Centre(5, 5), true, 9));
    EXPECT_EQ(ChunkLogic::TerrainChunks().size(), 144u);
    EXPECT_EQ(ChunkLogic::ChunkHasCreateList().size(), 81u);
    EXPECT_EQ(Vertices(5, 5, 0), 24u);
    EXPECT_EQ(ChunkLogic::FreeChunkCount(), 0u);

    ChunkLogic::DestroyAllData();
    EXPECT_EQ(ChunkLogic::FreeChunkCount(), 144u);
    EXPECT_FALSE(ChunkLogic::IsFinishInitTerrain());
    Frames(2);
    EXPECT_TRUE(ChunkLogic::CreateWaittingList().empty());
}

TEST_F(ChunkRegistry, EditsNameEachStaleSubChunkOnce) {
    Run(ChunkLogic::InitTerrain(Grid(3, 3), 16, 256, 16, 4, Centre(1, 1), false, 9));
    using Keys = std::vector<std::string>;
    auto keys = [](const std::optional<Logic::Chunk::RefreshTable>& table) {
        Keys out;
        for (const auto& e : table.value()) out.push_back(e.Key());
        return out;
    };
    // Against the low world edge the neighbour lookups find the chunk itself.
    EXPECT_EQ(keys(ChunkLogic::DoPlaceBlock(0, 0, Ids::Stone, 0, false)), Keys{"0_0"});
    EXPECT_EQ(keys(ChunkLogic::DoBrokenBlock(Id(1, 1), ChunkBlocks::IndexOf(5, 4, 5), false)),
              (Keys{"257_0", "257_1"}));
    EXPECT_EQ(keys(ChunkLogic::DoBrokenBlock(Id(1, 1), ChunkBlocks::IndexOf(15, 10, 15), false)),
              (Keys{"258_2", "513_2", "257_2"}));
    EXPECT_FALSE(ChunkLogic::DoPlaceBlock(Id(7, 7), 0, Ids::Stone, 0, false));
}

TEST_F(ChunkRegistry, PlacedAndBrokenBlocksReachTheMeshes) {
    Run(ChunkLogic::InitTerrain(Grid(2, 1), 16, 256, 16, 4, Centre(0, 0), false, 9));
    ASSERT_EQ(Vertices(0, 0, 0), 24u);
    // A cube beside the stone shares a face with it; one on the far border culls against the next chunk's.
    ChunkLogic::PlaceBlocks({{0, ChunkBlocks::IndexOf(2, 1, 1), Ids::Stone, 0},
                             {0, ChunkBlocks::IndexOf(3, 1, 1), Ids::Stone, 0},
                             {0, ChunkBlocks::IndexOf(15, 1, 1), Ids::Stone, 0}});
    EXPECT_EQ(ChunkLogic::GetBlockByWorldPos({2.5f, 1.5f, 1.5f})->BlockMaxHp(), 100);
    Frames(3);
    EXPECT_EQ(Vertices(0, 0, 0), 3 * 24u - 2 * 8u + 24u);
    ChunkLogic::BlockBroken({0, ChunkBlocks::IndexOf(2, 1, 1)});
    ChunkLogic::BlockBroken({0, ChunkBlocks::IndexOf(3, 1, 1)});
    m_runtime.RunFrame();
    EXPECT_EQ(Vertices(0, 0, 0), 48u);
    EXPECT_FALSE(ChunkLogic::GetBlockByWorldPos({2.5f, 1.5f, 1.5f}));

    ChunkLogic::RemoveFunBlockOnTerrain(0, ChunkBlocks::IndexOf(15, 1, 1));
    Frames(2);
    EXPECT_EQ(Vertices(0, 0, 0), 24u);
}

TEST_F(ChunkRegistry, EditsOfMissingChunksWaitForTheNextSetUp) {
    ChunkLogic::BlockPlace({Id(1, 0), ChunkBlocks::IndexOf(7, 7, 7), Ids::Glass, 0});
    ChunkLogic::BlockPlace({Id(9, 9), 0, Ids::Glass, 0});
    ChunkLogic::BlockBroken({Id(1, 0), ChunkBlocks::IndexOf(1, 1, 1)});
    EXPECT_EQ(ChunkLogic::AddBlockListCache().size(), 2u);
    EXPECT_EQ(ChunkLogic::RemoveBlockListCache().size(), 1u);
    Run(ChunkLogic::InitTerrain(Grid(2, 1), 16, 256, 16, 4, Centre(0, 0), false, 9));
    EXPECT_TRUE(ChunkLogic::AddBlockListCache().empty());
    EXPECT_TRUE(ChunkLogic::RemoveBlockListCache().empty());
    EXPECT_EQ(ChunkLogic::GetBlockByWorldPos({23.5f, 7.5f, 7.5f})->BlockId(), Ids::Glass);
    EXPECT_FALSE(ChunkLogic::GetBlockByWorldPos({17.5f, 1.5f, 1.5f}));
    EXPECT_EQ(ChunkLogic::GetChunkAllBlock()[Ids::Stone], 1);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
