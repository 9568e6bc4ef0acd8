#include "world/terrain/terrain_chunk.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "world/terrain/chunk_geometry.h"
#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::Terrain::ChunkBase;
using Logic::Terrain::ChunkLogic;
using Logic::Terrain::MeshKind;
using Logic::Terrain::TerrainChunk;

class TerrainChunkBuild : public WorldFixture {
protected:
    Engine::Runtime m_runtime;
    std::map<std::uint16_t, TerrainChunk*> m_chunks;

    TerrainChunk& Make(std::uint16_t id) {
        auto& chunk = Engine::GameObject::Create("chunk_" + std::to_string(id)).AddComponent<TerrainChunk>();
        chunk.InitChunk(id, nullptr, 16, 256, 16, 4);
        chunk.SetChunkFinder([this](const Engine::Vec3& p) -> ChunkBase* {
            const auto it = m_chunks.find(ChunkLogic::GetChunkIdByCoord(p));
            return it == m_chunks.end() ? nullptr : it->second;
        });
        m_chunks[id] = &chunk;
        return chunk;
    }
    void Run(Engine::Task<> task) {
        while (task.Step()) m_runtime.RunFrame();
    }
};

TEST_F(TerrainChunkBuild, SubChunksBecomeNamedMeshObjectsPerKind) {
    TerrainChunk& chunk = Make(0);
    chunk.AddBlockData({5, 5, 5}, Ids::Stone, 0);
    chunk.AddBlockData({8, 5, 5}, Ids::Water, 0);
    chunk.AddBlockData({10, 5, 5}, Ids::Leaves, 0);
    Run(chunk.CreateChunkSync());
    const auto* solid = chunk.FindMesh(1, MeshKind::Collider);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->GetGameObject().Name(), "mesh_1_c-True_t-False_i-False");
    EXPECT_EQ(solid->VisualMesh()->VertexCount(), 24u);
    ASSERT_NE(chunk.FindMesh(1, MeshKind::Cross), nullptr);
    const auto* leaves = chunk.FindMesh(1, MeshKind::ColliderFake);
    ASSERT_NE(leaves, nullptr);
    EXPECT_EQ(leaves->GetGameObject().Name(), "mesh_1_c-True_t-False_i-True");
    EXPECT_EQ(leaves->GetGameObject().Layer(), static_cast<int>(GameLayer::SceneIgnoreAmmo));

    // The last block of a kind gone, a rebuild empties that kind's mesh and keeps its object.
    chunk.RemoveBlockData({8, 5, 5});
    Run(chunk.CreateChunkSync(std::uint8_t{1}));
    EXPECT_EQ(chunk.FindMesh(1, MeshKind::Cross)->VisualMesh(), nullptr);
    chunk.DestroyChunk();
    EXPECT_EQ(chunk.Blocks().Count(), 0u);
    EXPECT_EQ(chunk.FindMesh(1, MeshKind::Collider)->VisualMesh(), nullptr);
    DebugEx::Clear();
}

TEST_F(TerrainChunkBuild, FacesAcrossABorderCullAgainstTheLoadedNeighbour) {
    TerrainChunk& west = Make(0);
    TerrainChunk& east = Make(1);
    west.AddBlockData({15, 9, 3}, Ids::Stone, 0);
    east.AddBlockData({0, 9, 3}, Ids::Stone, 0);
    Run(west.CreateChunkSync(std::uint8_t{2}));
    Run(east.CreateChunkSync(std::uint8_t{2}));
    EXPECT_EQ(west.FindMesh(2, MeshKind::Collider)->VisualMesh()->VertexCount() +
                  east.FindMesh(2, MeshKind::Collider)->VisualMesh()->VertexCount(),
              40u);
    DebugEx::Clear();
}

}  // namespace
}  // namespace Korvane::Qev::Tests
