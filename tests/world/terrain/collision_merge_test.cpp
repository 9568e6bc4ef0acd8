#include "world/terrain/collision_merge.h"

#include <cmath>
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

/// A covered half-block cell of a plane: the axis the plane is normal to, the side it faces, its place on the
/// axis and the cell on it, all in half blocks.
using Cell = std::tuple<int, int, int, int, int>;

/// The cells the triangles cover, each sampled once near its centre (off the diagonals of the quads).
std::set<Cell> Covered(const std::vector<Engine::Vec3>& verts, const std::vector<std::uint32_t>& indices) {
    std::set<Cell> cells;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Engine::Vec3 a = verts[indices[i]] * 2.0f, b = verts[indices[i + 1]] * 2.0f,
                           c = verts[indices[i + 2]] * 2.0f;
        const Engine::Vec3 n = glm::cross(b - a, c - a);
        const int axis = n.x != 0 ? 0 : n.y != 0 ? 1 : 2;
        const int u = axis == 0 ? 2 : 0, v = axis == 1 ? 2 : 1;
        const float lo[2] = {std::min({a[u], b[u], c[u]}), std::min({a[v], b[v], c[v]})};
        const float hi[2] = {std::max({a[u], b[u], c[u]}), std::max({a[v], b[v], c[v]})};
        auto side = [&](const Engine::Vec3& p, const Engine::Vec3& q, float x, float y) {
            return (q[u] - p[u]) * (y - p[v]) - (q[v] - p[v]) * (x - p[u]);
        };
        for (int x = int(lo[0]); x < int(hi[0]); ++x)
            for (int y = int(lo[1]); y < int(hi[1]); ++y) {
                const float px = float(x) + 0.5013f, py = float(y) + 0.5029f;
                const float s1 = side(a, b, px, py), s2 = side(b, c, px, py), s3 = side(c, a, px, py);
                if ((s1 > 0 && s2 > 0 && s3 > 0) || (s1 < 0 && s2 < 0 && s3 < 0))
                    cells.insert({axis, n[axis] > 0 ? 1 : -1, int(a[axis]), x, y});
            }
    }
    return cells;
}

class CollisionMerge : public WorldFixture {};

TEST_F(CollisionMerge, MergedQuadsCoverTheSameSurfaceFacingTheSameWay) {
    std::mt19937 rng(5);
    ChunkBlocks blocks;
    // Mostly ground with slabs and stairs on it, so faces come whole and in half-block pieces.
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z) {
            const int ground = 2 + int(rng() % 3);
            for (int y = 0; y < ground; ++y) blocks.Set(bVector3(x, y, z), BlockInfo(Ids::Stone, 0));
            const int top = int(rng() % 6);
            if (top == 1) blocks.Set(bVector3(x, ground, z), BlockInfo(Ids::Slab, std::uint8_t(rng() % 2)));
            if (top == 2) blocks.Set(bVector3(x, ground, z), BlockInfo(Ids::Stair, std::uint8_t(rng() % 8)));
            if (top == 3) blocks.Set(bVector3(x, ground, z), BlockInfo(Ids::Dirt, 0));
        }
    ChunkNeighbourhood around;
    around.Self = &blocks;
    around.LeftIsSelf = around.BackIsSelf = true;
    SubChunkGeometry geometry;
    ChunkMesher(*Blocks()).BuildSubChunk(around, 0, 16, geometry);
    const auto& info = geometry.Of(MeshKind::Collider);
    Engine::Mesh mesh;
    mesh.SetVertices(info.Verts);
    mesh.SetSubMeshCount(info.Materials.size());
    std::vector<std::uint32_t> all;
    for (std::size_t s = 0; s < info.Materials.size(); ++s) {
        const auto& tris = info.Tris[static_cast<std::size_t>(info.Materials[s])];
        std::vector<std::uint32_t> indices(tris.begin(), tris.end());
        all.insert(all.end(), indices.begin(), indices.end());
        mesh.SetIndices(std::move(indices), s);
    }
    const Engine::CollisionMesh merged = Logic::Terrain::MergeCoplanarQuads(mesh);
    EXPECT_EQ(Covered(merged.m_positions, merged.m_indices), Covered(info.Verts, all));
    EXPECT_LT(merged.m_indices.size(), all.size());
    EXPECT_EQ(DebugEx::PendingCount(), 0u);

    // The same mesh gives the same triangles, so an unchanged rebuild is seen as one.
    const Engine::CollisionMesh again = Logic::Terrain::MergeCoplanarQuads(mesh);
    EXPECT_EQ(again.m_positions, merged.m_positions);
    EXPECT_EQ(again.m_indices, merged.m_indices);
}

TEST_F(CollisionMerge, TrianglesOffTheGridPassThrough) {
    Engine::Mesh mesh;
    // A slanted triangle, and a grid quad whose halves share a diagonal.
    mesh.SetVertices({{0, 0, 0}, {1, 0.3f, 0}, {0, 1, 1}, {2, 0, 0}, {2, 1, 0}, {3, 1, 0}, {3, 0, 0}});
    mesh.SetSubMeshCount(1);
    mesh.SetIndices({0, 1, 2, 4, 3, 5, 6, 5, 3}, 0);
    const Engine::CollisionMesh merged = Logic::Terrain::MergeCoplanarQuads(mesh);
    ASSERT_EQ(merged.m_indices.size(), 9u);
    EXPECT_EQ(merged.m_positions[0], Engine::Vec3(0, 0, 0));
    EXPECT_EQ(merged.m_positions[1], Engine::Vec3(1, 0.3f, 0));
    EXPECT_EQ(
        Covered(merged.m_positions, std::vector<std::uint32_t>(merged.m_indices.begin() + 3, merged.m_indices.end())),
        Covered(mesh.Vertices(), {4, 3, 5, 6, 5, 3}));
}

}  // namespace
}  // namespace Korvane::Qev::Tests
