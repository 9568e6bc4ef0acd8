// Digging and placing through the live chunk registry: the edit reaches the chunk's block table and its meshes,
// and the item request leaves.
#include "engine/scene/runtime.h"
#include "net/net_msg_map.h"
#include "world/edit_fixture.h"
#include "world/terrain/chunk_logic.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::Terrain::MeshKind;
using Logic::Terrain::TerrainChunkMap;
using Registry = Logic::Chunk::ChunkLogic;

class EditingTheRegistry : public EditFixture {
protected:
    void SetUp() override {
        EditFixture::SetUp();
        Registry::DestroyAllData();
        // Creating the registry's logic installs it as the terrain that editing works on.
        m_logic = Registry::CreateLogic(m_observer);
        TerrainChunkMap map;
        map[0].Blocks->Set({4, 10, 4}, BlockInfo(Ids::Stone, 0, 100, 100));
        map[1];
        auto setUp = Registry::InitTerrain(std::move(map), 16, 256, 16, 4, {8, 20, 8}, false, 9);
        while (setUp.Step()) m_runtime.RunFrame();
    }
    void TearDown() override {
        Registry::DestroyAllData();
        EditFixture::TearDown();
    }
    static std::size_t Vertices(std::uint16_t chunkId, std::uint8_t sub) {
        const auto* mesh = Registry::GetTerrainChunk(chunkId)->FindMesh(sub, MeshKind::Collider);
        return mesh && mesh->VisualMesh() ? mesh->VisualMesh()->VertexCount() : 0;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_runtime.RunFrame();
    }

    Engine::Runtime m_runtime;
    Network::NetMsgObserver m_observer;
    std::unique_ptr<Registry> m_logic;
};

TEST_F(EditingTheRegistry, ADigBreaksTheLiveBlockAndClaimsItsDrop) {
    ASSERT_EQ(Vertices(0, 2), 24u);
    Logic::Terrain::ChunkBase* chunk = Registry::FindChunk({4.5f, 10.5f, 4.5f});
    for (const int left : {70, 40, 10}) {
        BlockLogic::RemoveBlock({4.5f, 11, 4.5f}, {0, 1, 0}, chunk, 100, Holding(kPick));
        EXPECT_EQ(Registry::GetBlockByWorldPos({4.5f, 10.5f, 4.5f})->BlockHp(), left);
    }
    BlockLogic::RemoveBlock({4.5f, 11, 4.5f}, {0, 1, 0}, chunk, 100, Holding(kPick));
    // The fixture's event log reads its own test chunks, so only the event names count here.
    ASSERT_EQ(m_events.size(), 4u);
    EXPECT_EQ(m_events[2].rfind("BLOCK_CHANGE_HP", 0), 0u);
    EXPECT_EQ(m_events[3].rfind("BLOCK_BROKE_SUC", 0), 0u);
    EXPECT_TRUE(m_terrain.m_broken.empty()) << "the edit went to the registry";
    EXPECT_FALSE(Registry::GetBlockByWorldPos({4.5f, 10.5f, 4.5f}));
    const auto adds = Sent<GameMsg_C2S_Item_Add>();
    ASSERT_EQ(m_sent.size(), 1u);
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0]->GetMsgType(), 127);
    EXPECT_EQ(adds[0]->m_nItemID, 5001);
    // A broken block is rebuilt within the frame.
    m_runtime.RunFrame();
    EXPECT_EQ(Vertices(0, 2), 0u);
}

TEST_F(EditingTheRegistry, APlacementAcrossAChunkBorderLandsInTheNeighbour) {
    // Placing against the stone's top, then against the east face of chunk 0's border column from inside it.
    Logic::Terrain::ChunkBase* west = Registry::FindChunk({4.5f, 10.5f, 4.5f});
    const BlockEditActor actor = Holding(301, &Def(Ids::Stone));
    BlockLogic::PutDownBlock({4.5f, 11, 4.5f}, {0, 1, 0}, west, actor);
    EXPECT_EQ(Registry::GetBlockByWorldPos({4.5f, 11.5f, 4.5f})->BlockId(), Ids::Stone);
    Frames(3);
    EXPECT_EQ(Vertices(0, 2), 2 * 24u - 2 * 4u);
    west->AddBlockData({15, 10, 4}, Ids::Stone, 0);
    BlockLogic::PutDownBlock({16, 10.5f, 4.5f}, {1, 0, 0}, west, actor);
    EXPECT_EQ(Registry::GetBlockByWorldPos({16.5f, 10.5f, 4.5f})->BlockId(), Ids::Stone);
    Frames(3);
    EXPECT_GT(Vertices(1, 2), 0u);
    EXPECT_TRUE(m_terrain.m_placed.empty()) << "the edits went to the registry";
    const auto removes = Sent<GameMsg_C2S_Item_Remove>();
    ASSERT_EQ(m_sent.size(), 2u);
    ASSERT_EQ(removes.size(), 2u);
    for (const auto* m : removes) {
        EXPECT_EQ(m->GetMsgType(), 104);
        EXPECT_EQ(m->m_Count, 1);
        EXPECT_EQ(m->m_Type, 0);
    }
}

}  // namespace
}  // namespace Korvane::Qev::Tests
