/*
 * Covers a path search over block terrain, first its set-up and path read-out without any terrain,
 * then its movement checks against a small loaded chunk. The constructor snaps its input and
 * queues a start node; nodes point back to their parents, and GetPath follows those links from the
 * end node. The fixture builds obstacles in a single row, and the tests place walkers of different
 * sizes along it.
 */
#include "world/bstar/b_star.h"

#include "world/common/block_base.h"
#include "world/map/minimap_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Engine::Vec3;
using Logic::BStar::BStar;
using Logic::BStar::BStarNode;
using Logic::Terrain::TerrainChunkMap;

TEST(BStarSetUp, SnapsPositionsSizesAndDirections) {
    const struct {
        // Positive x and z go to the middle of their cell, 3.7 to 3.5, while a zero stays zero.
        // The y value is rounded to a whole number with ties going to the even one, so 2.5 gives 2
        // but 3.5 gives 4.
        Vec3 in, snapped;
    } positions[] = {
        {{3.7f, 2.5f, 0}, {3.5f, 2, 0}}, {{3.7f, 3.5f, 1}, {3.5f, 4, 1.5f}}, {{-0.3f, -1.5f, -2}, {-1.5f, -2, -2.5f}}};
    for (const auto& [in, snapped] : positions) EXPECT_EQ(BStar::HandlePos(in), snapped) << Engine::Math::ToString(in);
    // Components become -1, 0 or 1. Small ones count as zero, and 0.1 itself is still small.
    EXPECT_EQ(BStar::GetDir({0.05f, -0.7f, 0.3f}), Vec3(0, -1, 1));
    EXPECT_EQ(BStar::GetDir({0.1f, -0.1f, 0}), Vec3(0, 0, 0));

    BStar search({0.2f, 1, 0.2f}, {5.2f, 1, 0.2f}, {0.4f, 1.2f, -2}, 1);
    // Sizes are rounded up to whole blocks with a minimum of 1: 0.4 becomes 1, 1.2 becomes 2 and
    // -2 becomes 1.
    EXPECT_EQ(search.WalkerSize(), Vec3(1, 2, 1));
    search.SetWalkerSize({0.4f, 1.2f, 2});
    EXPECT_EQ(search.WalkerSize(), Vec3(1, 2, 2));
    ASSERT_EQ(search.WaitFindDict().size(), 1u);
    const BStarNode& start = *search.WaitFindDict().at(search.StartPos());
    EXPECT_EQ(start.Pos, Vec3(0.5f, 1, 0.5f));
    EXPECT_EQ(start.Dir, Vec3(1, 0, 0));
    EXPECT_TRUE(search.CheckedDict().empty());
    // The same start and end give no direction rather than a broken one.
    EXPECT_EQ(BStar({1, 1, 1}, {1, 1, 1}, {1, 1, 1}, 1).WaitFindDict().begin()->second->Dir, Vec3(0, 0, 0));
}

TEST(BStarSetUp, AFreshSearchSucceedsWithoutAPathAndAnEndNodeGivesItsParents) {
    BStar search({0, 0, 0}, {3, 0, 0}, {1, 1, 1}, 1);
    EXPECT_TRUE(search.FindPath());
    EXPECT_FALSE(search.GetPath().has_value());

    // This shared pointer keeps the start node alive as the parent of the hand-made chain. Its
    // path comes out start first, although the links run from the end backwards.
    auto start = search.WaitFindDict().begin()->second;
    auto middle = std::make_shared<BStarNode>(BStarNode{{1, 0, 0}, start, {1, 0, 0}});
    auto end = std::make_shared<BStarNode>(BStarNode{{2, 0, 0}, middle, {1, 0, 0}});
    search.SetEndNode(end);
    const auto path = search.GetPath();
    ASSERT_TRUE(path.has_value());
    EXPECT_EQ(*path, (std::vector<Vec3>{start->Pos, middle->Pos})) << "the end node's own position is not in it";
    EXPECT_EQ(search.EndNode(), nullptr) << "reading the path consumes the end node";
}

/// A stone floor at y 0 over one live chunk, a stone pillar at x 4 (y 1 and 2), water at x 6, y 1 and an
/// overhang at x 8, y 2.
class BStarBlocks : public MinimapFixture {
protected:
    void SetUp() override {
        MinimapFixture::SetUp();
        TerrainChunkMap map;
        auto& blocks = *map[0].Blocks;
        for (std::uint8_t x = 0; x < 16; ++x)
            for (std::uint8_t z = 0; z < 16; ++z) blocks.Set({x, 0, z}, BlockInfo(Ids::Stone, 0, 100, 100));
        // The two pillar blocks fill y 1 to 3 in the cell row z 2 to 3, which is why the walkers
        // below use z 2.5 and can be placed on top at y 3.
        blocks.Set({4, 1, 2}, BlockInfo(Ids::Stone, 0, 100, 100));
        blocks.Set({4, 2, 2}, BlockInfo(Ids::Stone, 0, 100, 100));
        blocks.Set({6, 1, 2}, BlockInfo(Ids::Water, 0, 1, 1));
        blocks.Set({8, 2, 2}, BlockInfo(Ids::Stone, 0, 100, 100));
        Run(ChunkLogic::InitTerrain(map, 16, 256, 16, 4, {8, 2, 8}, false, 9));
    }
};

TEST_F(BStarBlocks, WalkersStandOnCollidersAndKeepTheirBoxClear) {
    BStar search({1.5f, 1, 2.5f}, {10.5f, 1, 2.5f}, {1, 2, 1}, 1);
    EXPECT_EQ(search.GetBlockInfoByPos({4.5f, 2.5f, 2.5f})->BlockId(), Ids::Stone);
    EXPECT_EQ(search.GetBlockInfoByPos({4.5f, 3.5f, 2.5f}), nullptr) << "empty cell";
    EXPECT_EQ(search.GetBlockInfoByPos({-20, 0.5f, 2.5f}), nullptr) << "no live chunk";

    EXPECT_TRUE(search.CheckCanMove({1.5f, 1, 2.5f}, nullptr));
    EXPECT_FALSE(search.CheckCanMove({1.5f, 3, 2.5f}, nullptr)) << "nothing to stand on";
    EXPECT_FALSE(search.CheckCanMove({4.5f, 1, 2.5f}, nullptr)) << "inside the pillar";
    EXPECT_TRUE(search.CheckCanMove({6.5f, 1, 2.5f}, nullptr)) << "water has no collider";
    EXPECT_FALSE(search.CheckHasBlock({4.5f, 3, 2.5f}));
    EXPECT_TRUE(search.CheckHasBlock({8.5f, 1, 2.5f})) << "a two-high walker's head meets the overhang";
    EXPECT_FALSE(search.CheckCanMove({8.5f, 1, 2.5f}, nullptr));

    // Stepping east from x 3.5 sweeps into the pillar; stepping west does not.
    const BStarNode beside{{3.5f, 1, 2.5f}, nullptr, {0, 0, 0}};
    // The target itself is clear, as the CheckHasBlock call above shows for the same position, so
    // this refusal comes from the way there.
    EXPECT_FALSE(search.CheckCanMove({4.5f, 3, 2.5f}, &beside));
    EXPECT_TRUE(search.CheckCanMove({2.5f, 1, 2.5f}, &beside));

    // A wider walker's box covers the end from a neighbouring cell.
    EXPECT_FALSE(search.CheckEnd({9.5f, 1, 2.5f}));
    search.SetWalkerSize({3, 1, 1});
    // A width of 3 centred on 9.5 spans x 8 to 11 and takes in the end at 10.5; a width of 1 stops
    // at 10.
    EXPECT_TRUE(search.CheckEnd({9.5f, 1, 2.5f}));
    EXPECT_FALSE(search.CheckHasBlock({8.5f, 1, 2.5f})) << "a one-high walker passes under it";
}

}  // namespace
}  // namespace Korvane::Qev::Tests
