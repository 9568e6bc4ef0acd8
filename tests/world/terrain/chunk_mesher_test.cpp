#include <map>
#include <random>
#include <set>
#include <tuple>

#include "world/terrain/chunk_mesher.h"
#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::Terrain::ChunkBlocks;
using Logic::Terrain::ChunkMesher;
using Logic::Terrain::ChunkNeighbourhood;
using Logic::Terrain::MeshKind;
using Logic::Terrain::SubChunkGeometry;

/// A few chunks in a row of columns: chunk c sits at x = 16 c, and column 0 is the world's low x edge.
class ChunkMeshing : public WorldFixture {
protected:
    std::array<ChunkBlocks, 3> m_chunks;

    ChunkNeighbourhood Around(int c) const {
        ChunkNeighbourhood n;
        n.ChunkId = static_cast<std::uint16_t>(c);
        n.Self = &m_chunks[c];
        n.Left = c > 0 ? &m_chunks[c - 1] : nullptr;
        n.LeftIsSelf = c == 0;
        n.Right = c + 1 < int(m_chunks.size()) ? &m_chunks[c + 1] : nullptr;
        return n;
    }
    SubChunkGeometry Build(int c, int subChunk = 0, int height = 256) const {
        SubChunkGeometry out;
        ChunkMesher(*Blocks()).BuildSubChunk(Around(c), subChunk, height, out);
        return out;
    }
    void Put(int worldX, int y, int z, std::uint16_t id, std::uint8_t sub = 0) {
        m_chunks[worldX / 16].Set(bVector3(std::uint8_t(worldX % 16), std::uint8_t(y), std::uint8_t(z)),
                                  BlockInfo(id, sub));
    }
};

TEST_F(ChunkMeshing, LoneAndAdjacentCubesCountTheirFaces) {
    Put(5, 10, 5, Ids::Stone);
    auto mesh = Build(0);
    EXPECT_EQ(mesh.Of(MeshKind::Collider).Verts.size(), 24u);
    EXPECT_EQ(mesh.Of(MeshKind::Collider).IndexCount(), 36u);
    // Faces go out Left first: its corners climb the -x side, wound clockwise seen from outside.
    const auto& lone = mesh.Of(MeshKind::Collider);
    EXPECT_EQ(std::vector<Engine::Vec3>(lone.Verts.begin(), lone.Verts.begin() + 4),
              (std::vector<Engine::Vec3>{{5, 10, 5}, {5, 11, 5}, {5, 11, 6}, {5, 10, 6}}));
    const auto& tris = lone.Tris[static_cast<std::size_t>(lone.Materials.front())];
    EXPECT_EQ(std::vector<std::int32_t>(tris.begin(), tris.begin() + 6), (std::vector<std::int32_t>{1, 0, 2, 3, 2, 0}));
    // Across the border between chunk 0 and chunk 1.
    Put(15, 20, 5, Ids::Stone);
    Put(16, 20, 5, Ids::Stone);
    const std::size_t verts =
        Build(0).Of(MeshKind::Collider).Verts.size() + Build(1).Of(MeshKind::Collider).Verts.size();
    const std::size_t indices =
        Build(0).Of(MeshKind::Collider).IndexCount() + Build(1).Of(MeshKind::Collider).IndexCount();
    EXPECT_EQ(verts - 24, 40u);
    EXPECT_EQ(indices - 36, 60u);
}

TEST_F(ChunkMeshing, WorldEdgesAndMissingChunks) {
    Put(0, 0, 5, Ids::Stone);     // low x edge of the world, bottom of the world
    Put(47, 255, 5, Ids::Stone);  // last loaded chunk, top of the world
    const auto edge = Build(0).Of(MeshKind::Collider);
    // The -x face is drawn; the bottom is not.
    EXPECT_EQ(edge.Verts.size(), 20u);
    bool hasLeft = false;
    for (const auto& v : edge.Verts) hasLeft |= v.x == 0;
    EXPECT_TRUE(hasLeft);
    // Toward the missing chunk at x = 48 and above y 255 nothing is drawn.
    EXPECT_EQ(Build(2).Of(MeshKind::Collider).Verts.size(), 16u);
}

TEST_F(ChunkMeshing, KindsMaterialsAndModels) {
    Put(3, 3, 3, Ids::Water);
    Put(4, 3, 3, Ids::Water);
    Put(8, 3, 3, Ids::Stone);
    Put(9, 3, 3, Ids::Dirt);
    Put(12, 3, 3, Ids::Fence);
    Put(13, 3, 3, Ids::Chest);
    Put(6, 3, 3, Ids::Slab, BlockInfo::kDoubledSlab);
    const auto mesh = Build(0);
    // Water has no collider: its own cross mesh, no face between the two cells.
    EXPECT_EQ(mesh.Of(MeshKind::Cross).Verts.size(), 40u);
    // Stone, dirt and the doubled slab: stone one material, dirt three, plank one.
    const auto& solid = mesh.Of(MeshKind::Collider);
    EXPECT_EQ(solid.Materials.size(), 5u);
    // Both halves of the doubled slab: 2 x 6 faces, less the two inner halves that face each other.
    EXPECT_EQ(mesh.Models.size(), 2u);
    EXPECT_EQ(DebugEx::PendingCount(), 0u);
    std::size_t slabVerts = 0;
    for (const auto& v : solid.Verts) slabVerts += v.x >= 6 && v.x <= 7 && v.z >= 3 && v.z <= 4 ? 1 : 0;
    EXPECT_GE(slabVerts, 40u);
}

TEST_F(ChunkMeshing, SubChunksTakeOnlyTheirLayers) {
    Put(1, 3, 1, Ids::Stone);
    Put(1, 4, 1, Ids::Stone);
    EXPECT_EQ(Build(0, 0, 4).Of(MeshKind::Collider).Verts.size(), 20u);
    EXPECT_EQ(Build(0, 1, 4).Of(MeshKind::Collider).Verts.size(), 20u);
    EXPECT_TRUE(Build(0, 2, 4).Of(MeshKind::Collider).Verts.empty());
}

/// The plain rule: a face of a full opaque or glass cube is drawn when its neighbour cell lies inside the world's
/// height, belongs to a loaded chunk (or lies past the world's low x edge), and is empty or glass (glass next to
/// glass draws too, as glass is translucent).
std::set<std::tuple<int, int, int, int>> BruteForceFaces(
    const std::map<std::tuple<int, int, int>, std::uint16_t>& cells, int worldWidth) {
    std::set<std::tuple<int, int, int, int>> faces;
    const int steps[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& [cell, id] : cells) {
        const auto [x, y, z] = cell;
        for (int f = 0; f < 6; ++f) {
            const int nx = x + steps[f][0], ny = y + steps[f][1], nz = z + steps[f][2];
            if (ny < 0 || ny > 255 || nz < 0 || nz > 15) continue;
            if (nx >= worldWidth) continue;
            const auto it = cells.find({nx, ny, nz});
            if (nx < 0 || it == cells.end() || it->second == Ids::Glass) faces.insert({x, y, z, f});
        }
    }
    return faces;
}

/// The faces a mesh holds, one per quad: the plane it lies on gives its axis, and its winding (reversed faces
/// are Right, Up and Back) which side the block is on.
void CollectFaces(const SubChunkGeometry& mesh, int chunkX, std::set<std::tuple<int, int, int, int>>& faces) {
    const auto& info = mesh.Of(MeshKind::Collider);
    for (const auto material : info.Materials) {
        const auto& tris = info.Tris[static_cast<std::size_t>(material)];
        for (std::size_t t = 0; t + 5 < tris.size(); t += 6) {
            const std::int32_t base = std::min({tris[t], tris[t + 1], tris[t + 2]});
            const bool reversed = tris[t] == base;
            const Engine::Vec3* v = &info.Verts[static_cast<std::size_t>(base)];
            const Engine::Vec3 c = (v[0] + v[1] + v[2] + v[3]) * 0.25f;
            Engine::Vec3 inside = c;
            int face = 0;
            if (v[0].x == v[2].x)
                face = reversed ? 1 : 0, inside.x += reversed ? -0.5f : 0.5f;
            else if (v[0].y == v[2].y)
                face = reversed ? 2 : 3, inside.y += reversed ? -0.5f : 0.5f;
            else
                face = reversed ? 5 : 4, inside.z += reversed ? 0.5f : -0.5f;
            faces.insert(
                {chunkX * 16 + int(std::floor(inside.x)), int(std::floor(inside.y)), int(std::floor(inside.z)), face});
        }
    }
}

TEST_F(ChunkMeshing, RandomTerrainMatchesTheBruteForceRuleAfterEdits) {
    std::mt19937 rng(11);
    std::map<std::tuple<int, int, int>, std::uint16_t> cells;
    auto put = [&](int x, int y, int z, std::uint16_t id) {
        Put(x, y, z, id);
        cells[{x, y, z}] = id;
    };
    for (int i = 0; i < 6000; ++i)
        put(int(rng() % 48), int(rng() % 24), int(rng() % 16), rng() % 4 == 0 ? Ids::Glass : Ids::Stone);
    auto compare = [&](const char* when) {
        std::set<std::tuple<int, int, int, int>> meshed;
        for (int c = 0; c < 3; ++c)
            for (int s = 0; s < 64; ++s) CollectFaces(Build(c, s, 4), c, meshed);
        EXPECT_EQ(meshed, BruteForceFaces(cells, 48)) << when;
    };
    compare("as generated");
    for (int i = 0; i < 2000; ++i) {
        const int x = int(rng() % 48), y = int(rng() % 24), z = int(rng() % 16);
        if (rng() % 2) {
            m_chunks[x / 16].Remove(bVector3(std::uint8_t(x % 16), std::uint8_t(y), std::uint8_t(z)));
            cells.erase({x, y, z});
        } else {
            put(x, y, z, Ids::Stone);
        }
    }
    compare("after edits");
}

}  // namespace
}  // namespace Korvane::Qev::Tests
