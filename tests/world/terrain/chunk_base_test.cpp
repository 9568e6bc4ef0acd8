#include <map>

#include "world/terrain/chunk_base.h"
#include "world/terrain/chunk_geometry.h"
#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Engine::Vec3;
using Logic::Terrain::ChunkBase;
using Logic::Terrain::ChunkLogic;

/// Chunks that find each other through a plain id map, as the registry does.
class MappedChunk : public ChunkBase {
public:
    explicit MappedChunk(std::map<std::uint16_t, MappedChunk*>& all) : m_all(all) {}
    ChunkBase* FindChunk(const Vec3& position) override {
        const auto it = m_all.find(ChunkLogic::GetChunkIdByCoord(position));
        return it == m_all.end() ? nullptr : it->second;
    }

private:
    std::map<std::uint16_t, MappedChunk*>& m_all;
};

class ChunkQueries : public WorldFixture {
protected:
    std::map<std::uint16_t, MappedChunk*> m_all;
    MappedChunk m_origin{m_all}, m_east{m_all};

    void SetUp() override {
        WorldFixture::SetUp();
        m_origin.InitChunk(0, nullptr, 16, 256, 16, 4);
        m_east.InitChunk(1, nullptr, 16, 256, 16, 4);
        m_all = {{0, &m_origin}, {1, &m_east}};
    }
};

TEST_F(ChunkQueries, PlacementWalksFromTheHitFace) {
    ChunkHit hit;
    // An empty cell takes the block; a water cell is filled in place.
    ASSERT_TRUE(m_origin.AddBlock(Ids::Stone, 0, {3.5f, 5.5f, 3.5f}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.BlockCoord, Vec3(3, 5, 3));
    EXPECT_EQ(hit.BlockIndex, 3 + 16 * 3 + 256 * 5);
    m_origin.AddBlockData({4, 5, 3}, Ids::Water, 0);
    ASSERT_TRUE(m_origin.AddBlock(Ids::Stone, 0, {4.5f, 5.5f, 3.5f}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.BlockCoord, Vec3(4, 5, 3));
    // On top of a slab of another type: the walk goes on to the cell above, and fails when that is taken too.
    m_origin.AddBlockData({5, 5, 3}, Ids::Slab, 0);
    ASSERT_TRUE(m_origin.AddBlock(Ids::Stone, 0, {5.5f, 5.51f, 3.5f}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.BlockCoord, Vec3(5, 6, 3));
    m_origin.AddBlockData({5, 6, 3}, Ids::Stone, 0);
    EXPECT_FALSE(m_origin.AddBlock(Ids::Stone, 0, {5.5f, 5.51f, 3.5f}, {0, 1, 0}, hit));
    EXPECT_EQ(hit, ChunkHit{});
    // Out of the world's height, and one past the edge: into the next chunk.
    EXPECT_FALSE(m_origin.AddBlock(Ids::Stone, 0, {1, 256, 1}, {0, 1, 0}, hit));
    EXPECT_FALSE(m_origin.AddBlock(Ids::Stone, 0, {1, -0.5f, 1}, {0, 1, 0}, hit));
    ASSERT_TRUE(m_origin.AddBlock(Ids::Stone, 0, {16.2f, 1, 1}, {1, 0, 0}, hit));
    EXPECT_EQ(hit.ChunkId, 1);
    EXPECT_EQ(hit.BlockPosition, Vec3(16, 1, 1));
    EXPECT_FALSE(m_east.AddBlock(Ids::Stone, 0, {32.2f, 1, 1}, {1, 0, 0}, hit)) << "no chunk further east";
}

TEST_F(ChunkQueries, PlacingAgainstTheLowWorldEdgeFails) {
    ChunkHit hit;
    m_origin.AddBlockData({0, 1, 1}, Ids::Stone, 0);
    EXPECT_FALSE(m_origin.AddBlock(Ids::Stone, 0, {-0.01f, 1.5f, 1.5f}, {-1, 0, 0}, hit));
    EXPECT_FALSE(m_origin.AddBlock(Ids::Stone, 0, {1.5f, 1.5f, -0.01f}, {0, 0, -1}, hit));
    EXPECT_FALSE(m_origin.RemoveBlock({-0.5f, 1.5f, 1.5f}, hit));
    Vec3 put;
    EXPECT_FALSE(m_origin.AddBlock({-0.01f, 1.5f, 1.5f}, {-1, 0, 0}, put));
}

TEST_F(ChunkQueries, SlabsDoubleOnlyOnce) {
    ChunkHit hit;
    m_origin.AddBlockData({2, 2, 2}, Ids::Slab, 0);
    ASSERT_TRUE(m_origin.AddBlock(Ids::Slab, 1, {2.5f, 2.6f, 2.5f}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.BlockCoord, Vec3(2, 2, 2));
    EXPECT_EQ(hit.BlockSubId, 2);
    // A doubled slab is full: the next slab goes above it.
    m_origin.AddBlockData({2, 2, 2}, Ids::Slab, 2);
    ASSERT_TRUE(m_origin.AddBlock(Ids::Slab, 0, {2.5f, 2.99f, 2.5f}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.BlockCoord, Vec3(2, 3, 2));
    EXPECT_EQ(hit.BlockSubId, 0);
    // A stair of the same type is not a slab: the walk goes on too.
    m_origin.AddBlockData({3, 2, 2}, Ids::Stair, 0);
    ASSERT_TRUE(m_origin.AddBlock(Ids::Stair, 1, {3.5f, 2.6f, 2.5f}, {0, 1, 0}, hit));
    EXPECT_EQ(hit.BlockCoord, Vec3(3, 3, 2));
}

TEST_F(ChunkQueries, DiggingAndTableEdits) {
    ChunkHit hit;
    m_origin.AddBlockData({7, 9, 7}, Ids::Slab, 1);
    ASSERT_TRUE(m_origin.RemoveBlock({7.5f, 9.2f, 7.5f}, hit));
    EXPECT_EQ(hit.BlockId, Ids::Slab);
    EXPECT_EQ(hit.BlockSubId, 0);
    EXPECT_FALSE(m_origin.RemoveBlock({7.5f, 10.2f, 7.5f}, hit));
    EXPECT_EQ(m_origin.GetBlockInfoByPos(7, 9, 7)->BlockHp(), 40);
    EXPECT_EQ(m_origin.RemoveBlockData({7, 9, 7})->BlockId(), Ids::Slab);
    EXPECT_FALSE(m_origin.RemoveBlockData({7, 9, 7}));
    // Cells outside the chunk hold nothing, whatever their low byte.
    m_origin.AddBlockData({0, 0, 0}, Ids::Stone, 0);
    EXPECT_EQ(m_origin.GetBlockIDByLocalPosition(0, 256, 0), 0);
    EXPECT_EQ(m_origin.GetBlockIDByLocalPosition(256, 0, 0), 0);
    EXPECT_EQ(m_origin.GetBlockIDByLocalPosition(0, 0, 0), Ids::Stone);
}

TEST_F(ChunkQueries, EditsNameTheStaleNeighbours) {
    using Refresh = RefreshChunkInfo;
    const struct {
        ChunkBase* chunk;
        int x, y, z;
        std::vector<Refresh> expected;
    } cases[] = {
        {&m_east, 0, 5, 7, {{0, 1}}},     // -x neighbour only
        {&m_origin, 0, 5, 7, {{0, 1}}},   // column 0 finds itself across the low edge
        {&m_origin, 15, 5, 7, {{1, 1}}},  // +x neighbour
        {&m_origin, 7, 3, 7, {{0, 1}}},   // top of sub-chunk 0
        {&m_origin, 7, 4, 7, {{0, 0}}},   // bottom of sub-chunk 1
        {&m_origin, 15, 4, 15, {{1, 1}, {0, 0}}},
        {&m_origin, 7, 5, 7, {}},
    };
    for (const auto& c : cases) {
        const auto s = static_cast<std::uint8_t>(c.y / 4);
        EXPECT_EQ(c.chunk->GetRefreshAroundChunk(c.x, c.y, c.z, s), c.expected) << c.x << "," << c.y << "," << c.z;
    }
}

}  // namespace
}  // namespace Korvane::Qev::Tests
