#include "world/terrain/terrain_chunk.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <tuple>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "world/scene_objects/terrain_usable_object.h"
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
    /// Runs frames until no chunk has a task left.
    void Settle() {
        for (int frame = 0; frame < 1000; ++frame) {
            bool busy = false;
            for (auto& [id, chunk] : m_chunks) busy = busy || chunk->IsBuilding();
            if (!busy) return;
            m_runtime.RunFrame();
        }
        FAIL() << "chunk builds never ended";
    }
    /// Fills `count` cells of sub-chunk 1 (height 4) with stone.
    static void Fill(TerrainChunk& chunk, int count) {
        for (int i = 0; i < count; ++i)
            chunk.AddBlockData(bVector3(std::uint8_t(i % 16), std::uint8_t(4 + i / 256), std::uint8_t(i / 16 % 16)),
                               Ids::Stone, 0);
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

TEST_F(TerrainChunkBuild, ABuildThatWaitsMeshesTwoHundredBlocksAFrame) {
    TerrainChunk& chunk = Make(0);
    Fill(chunk, 450);
    auto build = chunk.CreateChunkSync(std::uint8_t{1}, false);
    // The two-hundredth block of a frame waits for the next: 199, then 200, then the last 51.
    std::vector<std::uint64_t> perFrame;
    bool running = true;
    while (running && perFrame.size() < 10) {
        const std::uint64_t before = chunk.MeshedBlocks();
        running = build.Step();
        perFrame.push_back(chunk.MeshedBlocks() - before);
        m_runtime.RunFrame();
    }
    EXPECT_EQ(perFrame, (std::vector<std::uint64_t>{199, 200, 51}));
    EXPECT_GT(chunk.FindMesh(1, MeshKind::Collider)->VisualMesh()->VertexCount(), 0u);

    // An immediate build ignores the budget: all 450 in its first step.
    auto immediate = chunk.CreateChunkSync(std::uint8_t{1}, true);
    const std::uint64_t before = chunk.MeshedBlocks();
    immediate.Step();
    EXPECT_EQ(chunk.MeshedBlocks() - before, 450u);
    DebugEx::Clear();
}

TEST_F(TerrainChunkBuild, RequestsDuringABuildMergeIntoOneMore) {
    TerrainChunk& chunk = Make(0);
    Fill(chunk, 450);
    chunk.StartTask(chunk.CreateChunkSync(std::uint8_t{1}, false));
    for (int i = 0; i < 3; ++i) chunk.StartTask(chunk.CreateChunkSync(std::uint8_t{1}));
    Settle();
    EXPECT_EQ(chunk.BuildCount(), 2u);
    // Once idle, a request builds again.
    Run(chunk.CreateChunkSync(std::uint8_t{1}));
    EXPECT_EQ(chunk.BuildCount(), 3u);
    DebugEx::Clear();
}

TEST_F(TerrainChunkBuild, EditsRebuildTheirOwnAndTheNeighbouringSubChunks) {
    TerrainChunk& west = Make(0);
    TerrainChunk& east = Make(1);
    struct Case {
        int x, y, z;
        std::uint32_t westBuilds, eastBuilds;
        std::uint8_t subChunk;
    };
    // Local cells of the east chunk, sub-chunk height 4.
    const Case cases[] = {
        {0, 5, 7, 1, 1, 1},   // on the -x border: the west chunk's sub-chunk 1 as well
        {7, 5, 7, 0, 1, 1},   // inside: only itself
        {7, 4, 7, 0, 2, 1},   // bottom layer of sub-chunk 1: sub-chunk 0 too
        {7, 3, 7, 0, 2, 0},   // top layer of sub-chunk 0: sub-chunk 1 too
        {15, 5, 7, 0, 1, 1},  // +x border toward a chunk that is not loaded
    };
    for (const Case& c : cases) {
        const auto w0 = west.BuildCount(), e0 = east.BuildCount();
        east.AddBlockData(bVector3(std::uint8_t(c.x), std::uint8_t(c.y), std::uint8_t(c.z)), Ids::Stone, 0);
        east.RefreshChunk(c.x, c.y, c.z, c.subChunk);
        Settle();
        EXPECT_EQ(west.BuildCount() - w0, c.westBuilds) << c.x << "," << c.y;
        EXPECT_EQ(east.BuildCount() - e0, c.eastBuilds) << c.x << "," << c.y;
    }
    DebugEx::Clear();
}

TEST_F(TerrainChunkBuild, ShowingAnnouncesOnlyChanges) {
    TerrainChunk& chunk = Make(3);
    chunk.AddBlockData({1, 1, 1}, Ids::Stone, 0);
    Run(chunk.CreateChunkSync());
    std::vector<std::pair<std::uint16_t, bool>> heard;
    const auto listener = Callback<std::uint16_t, bool>::Keyed(
        this, 1, [&heard](std::uint16_t id, bool active) { heard.emplace_back(id, active); });
    Messenger<std::uint16_t, bool>::AddListener(MessengerEventDef::CHUNK_ACTIVE_CHANGE, listener);
    chunk.SetChunkActive(true);
    chunk.SetChunkActive(true);
    chunk.SetChunkActive(false);
    Messenger<std::uint16_t, bool>::RemoveListener(MessengerEventDef::CHUNK_ACTIVE_CHANGE, listener);
    EXPECT_EQ(heard, (std::vector<std::pair<std::uint16_t, bool>>{{3, true}, {3, false}}));
    // Hidden, the mesh stops drawing but keeps colliding.
    const auto* mesh = chunk.FindMesh(0, MeshKind::Collider);
    EXPECT_FALSE(mesh->GetGameObject().GetComponent<Engine::MeshRenderer>()->Enabled());
    EXPECT_TRUE(mesh->Collider()->Enabled());
    DebugEx::Clear();
}

TEST_F(TerrainChunkBuild, MeshObjectsAndCellsCarryTheirUsableObjects) {
    TerrainChunk& chunk = Make(0);
    chunk.AddBlockData({2, 3, 4}, Ids::Stone, 0);
    chunk.AddBlockData({6, 3, 4}, Ids::Water, 0);
    Run(chunk.CreateChunkSync());
    // The cross-hair acts on collider meshes; meshes without a collider take no usable object.
    EXPECT_NE(
        chunk.FindMesh(0, MeshKind::Collider)->GetGameObject().GetComponent<Logic::Terrain::TerrainUsableObject>(),
        nullptr);
    EXPECT_EQ(chunk.FindMesh(0, MeshKind::Cross)->GetGameObject().GetComponent<Logic::Terrain::TerrainUsableObject>(),
              nullptr);
    // A usable object registered for a cell is found from any point in it and goes with the cell's block.
    auto& usable = Engine::GameObject::Create("usable").AddComponent<Logic::Terrain::TerrainUsableObject>();
    chunk.SetFunUsableObject({2, 3, 4}, &usable);
    EXPECT_EQ(chunk.GetFunUsableObject({2.9f, 3.1f, 4.5f}), &usable);
    EXPECT_EQ(chunk.GetFunUsableObject({3.1f, 3.1f, 4.5f}), nullptr);
    chunk.RemoveBlockData({2, 3, 4});
    EXPECT_EQ(chunk.GetFunUsableObject({2.9f, 3.1f, 4.5f}), nullptr);
    EXPECT_EQ(chunk.GetSpecialBlocks({6, 3, 4}), nullptr) << "water is meshed, not an object";
    DebugEx::Clear();
}

using Face = std::tuple<int, int, int, int>;
using FaceSet = std::vector<Face>;

/// The faces the chunk meshes hold, one per quad, in world cells: the plane a quad lies on gives its axis, and
/// its winding (Right, Up and Back are wound the other way) which side of it the block is on.
void CollectFaces(const TerrainChunk& chunk, FaceSet& faces) {
    const Engine::Vec3 origin = chunk.StartPosition();
    for (int s = 0; s < 8; ++s)
        for (const MeshKind kind : {MeshKind::Collider, MeshKind::ColliderFake}) {
            const auto* mesh = chunk.FindMesh(std::uint8_t(s), kind);
            if (!mesh || !mesh->VisualMesh()) continue;
            const Engine::Mesh& m = *mesh->VisualMesh();
            for (std::size_t sub = 0; sub < m.SubMeshCount(); ++sub) {
                const auto& tris = m.Indices(sub);
                for (std::size_t t = 0; t + 5 < tris.size(); t += 6) {
                    const std::uint32_t base = std::min({tris[t], tris[t + 1], tris[t + 2]});
                    const bool reversed = tris[t] == base;
                    const Engine::Vec3* v = &m.Vertices()[base];
                    Engine::Vec3 inside = (v[0] + v[1] + v[2] + v[3]) * 0.25f;
                    int face = 0;
                    if (v[0].x == v[2].x)
                        face = reversed ? 1 : 0, inside.x += reversed ? -0.5f : 0.5f;
                    else if (v[0].y == v[2].y)
                        face = reversed ? 2 : 3, inside.y += reversed ? -0.5f : 0.5f;
                    else
                        face = reversed ? 5 : 4, inside.z += reversed ? 0.5f : -0.5f;
                    inside += origin;
                    faces.emplace_back(int(std::floor(inside.x)), int(std::floor(inside.y)), int(std::floor(inside.z)),
                                       face);
                }
            }
        }
}

/// The plain rule: a face of a cube is drawn when its neighbour cell lies inside the world's height, is not in
/// a chunk that is missing on the far side (past the low x and z edges it is drawn), and is empty or glass.
FaceSet BruteForceFaces(const std::map<std::tuple<int, int, int>, std::uint16_t>& cells, int width, int depth) {
    FaceSet faces;
    const int steps[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& [cell, id] : cells) {
        const auto [x, y, z] = cell;
        for (int f = 0; f < 6; ++f) {
            const int nx = x + steps[f][0], ny = y + steps[f][1], nz = z + steps[f][2];
            if (ny < 0 || ny > 255 || nx >= width || nz >= depth) continue;
            const auto it = cells.find({nx, ny, nz});
            if (nx < 0 || nz < 0 || it == cells.end() || it->second == Ids::Glass) faces.emplace_back(x, y, z, f);
        }
    }
    return faces;
}

TEST_F(TerrainChunkBuild, RandomTerrainMatchesTheBruteForceRuleAcrossBordersAfterEdits) {
    // Three chunks along x by two along z; column 0 and row 0 are the world's low edges.
    constexpr int kWidth = 48, kDepth = 32, kHeight = 16;
    for (const std::uint16_t id : {0, 1, 2, 256, 257, 258}) Make(id);
    std::mt19937 rng(7);
    std::map<std::tuple<int, int, int>, std::uint16_t> cells;
    auto local = [](int x, int y, int z) {
        return bVector3(std::uint8_t(x % 16), std::uint8_t(y), std::uint8_t(z % 16));
    };
    auto owner = [this](int x, int z) -> TerrainChunk& { return *m_chunks.at(std::uint16_t(x / 16 + z / 16 * 256)); };
    const std::uint16_t kinds[] = {Ids::Stone, Ids::Stone, Ids::Glass, Ids::Leaves};
    for (int i = 0; i < 6000; ++i) {
        const int x = int(rng() % kWidth), y = int(rng() % kHeight), z = int(rng() % kDepth);
        const std::uint16_t id = kinds[rng() % 4];
        owner(x, z).AddBlockData(local(x, y, z), id, 0);
        cells[{x, y, z}] = id;
    }
    auto compare = [&](const char* when) {
        FaceSet meshed;
        for (auto& [id, chunk] : m_chunks) CollectFaces(*chunk, meshed);
        std::ranges::sort(meshed);
        FaceSet expected = BruteForceFaces(cells, kWidth, kDepth);
        std::ranges::sort(expected);
        EXPECT_EQ(meshed.size(), expected.size()) << when;
        EXPECT_TRUE(meshed == expected) << when;
    };
    for (auto& [id, chunk] : m_chunks) Run(chunk->CreateChunkSync());
    compare("as generated");

    // Edits, each followed by the rebuilds it asks for, as the game makes them; half of them on a chunk or
    // sub-chunk border. Each is checked on its own, so a stale neighbour cannot hide behind a later rebuild.
    const int borders[] = {0, 15, 16, 31, 32, 47};
    for (int i = 0; i < 200 && !HasFailure(); ++i) {
        const bool onBorder = rng() % 2;
        const int x = onBorder ? borders[rng() % 6] : int(rng() % kWidth);
        const int z = onBorder ? borders[rng() % 4] : int(rng() % kDepth);
        const int y = onBorder ? int(rng() % 4) * 4 + int(rng() % 2) * 3 : int(rng() % kHeight);
        TerrainChunk& chunk = owner(x, z);
        if (rng() % 2) {
            chunk.RemoveBlockData(local(x, y, z));
            cells.erase({x, y, z});
        } else {
            const std::uint16_t id = kinds[rng() % 4];
            chunk.AddBlockData(local(x, y, z), id, 0);
            cells[{x, y, z}] = id;
        }
        chunk.RefreshChunk(x % 16, y, z % 16, chunk.GetChunkSubYPos(std::uint8_t(y)));
        Settle();
        compare("after an edit");
    }
    DebugEx::Clear();
}

}  // namespace
}  // namespace Korvane::Qev::Tests
