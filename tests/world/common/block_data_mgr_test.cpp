#include <algorithm>

#include "world/common/block_info.h"
#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using BlockTables = WorldFixture;

TEST_F(BlockTables, LoaderFillsFlagsMaterialsAndModelKeys) {
    const BlockBase& water = Def(Ids::Water);
    EXPECT_EQ(water.TypeId(), BlockType::Liquid);
    EXPECT_FALSE(water.HasColider());
    EXPECT_EQ(water.RenderType(), BlockRenderType::Translucent);
    // Empty bottom and side names fall back to the top material.
    EXPECT_EQ(Def(Ids::Stone).GetBlockMaterial(BlockFace::Left).MatName, "stone");
    EXPECT_EQ(Def(Ids::Dirt).GetBlockMaterial(BlockFace::Down).MatName, "dirt");
    EXPECT_EQ(Def(Ids::Dirt).GetBlockMaterial(BlockFace::Forward).MatName, "dirt_side");
    // Faces sharing a name share one material index.
    EXPECT_EQ(Def(Ids::Stone).FaceMaterialIndex(BlockFace::Up), Def(Ids::Stone).FaceMaterialIndex(BlockFace::Back));
    EXPECT_NE(Def(Ids::Dirt).FaceMaterialIndex(BlockFace::Up), Def(Ids::Dirt).FaceMaterialIndex(BlockFace::Down));
    EXPECT_EQ(Def(Ids::Fence).ModelName(), "fence_forward90");
    EXPECT_EQ(Def(Ids::Fence).MeshMode(), BlockMeshMode::Model);
    EXPECT_EQ(Def(Ids::Chest).ModelName(), "chest_down0");
    EXPECT_EQ(Blocks()->GetAllBlock().front(), Ids::Stone);
}

TEST_F(BlockTables, OddRecordsAndLookups) {
    using W = BlockFileWriter;
    W::Type none{.id = 60, .name = "none", .top = {"x"}};
    none.variants.clear();
    W::Type twice{.id = 61, .name = "twice", .top = {"first"}};
    twice.variants = {{0, BlockFace::Down, BlockRotation::Angle_0}, {0, BlockFace::Up, BlockRotation::Angle_0}};
    W::Type cross{.id = 62, .type = BlockType::CrossPic, .name = "cross", .top = {"x", 0.125f, 3, 5}};
    W::Type high{.id = 63, .name = "high", .top = {"x"}, .variants = {{4, BlockFace::Down, BlockRotation::Angle_0}}};
    LoadBlocks(W::Blocks({none, twice, cross, high}));
    EXPECT_EQ(std::ranges::count(Blocks()->GetAllBlock(), 60), 0);
    EXPECT_EQ(Def(61).Face(), BlockFace::Up) << "the later duplicate wins";
    const BlockMaterial m = Def(62).GetBlockMaterial(BlockFace::Up);
    EXPECT_EQ(Def(62).TypeId(), BlockType::Normal);
    EXPECT_FLOAT_EQ(m.UVCornerX, 0.375f);
    EXPECT_FLOAT_EQ(m.UVCornerY, 0.625f);
    EXPECT_EQ(DebugEx::PendingCount(), 2u) << "duplicate warning and unknown base type";
    DebugEx::Clear();
    EXPECT_EQ(Blocks()->GetBlock(63, 0), nullptr);
    EXPECT_EQ(Blocks()->GetBlock(64, 0), nullptr);
    EXPECT_EQ(DebugEx::PendingCount(), 2u);
}

TEST_F(BlockTables, SubIdsTurnInRingsOfFour) {
    using W = BlockFileWriter;
    W::Type four{.id = 70, .name = "four", .top = {"x"}};
    four.variants.clear();
    for (std::uint8_t i = 0; i < 4; ++i) four.variants.push_back({i, BlockFace::Down, BlockRotation(i)});
    W::Type sparse{
        .id = 71, .name = "sparse", .top = {"x"}, .variants = {{21, BlockFace::Down, BlockRotation::Angle_0}}};
    W::Type eight{.id = 72, .name = "eight", .top = {"x"}, .variants = {{8, BlockFace::Down, BlockRotation::Angle_0}}};
    LoadBlocks(W::Blocks({four, sparse, eight}));
    const struct {
        std::uint16_t id;
        std::uint8_t sub;
        ChunkRotaion rotation;
        std::uint8_t expected;
    } cases[] = {
        {70, 1, ChunkRotaion::Angle_90, 2}, {70, 3, ChunkRotaion::Angle_90, 0},
        {70, 2, ChunkRotaion::Angle_0, 2},  {71, 9, ChunkRotaion::Angle_90, 21},  // 17 missing: two on, 21
        {72, 9, ChunkRotaion::Angle_90, 8},  // 17, 21, 20 missing: 9 with its low bits cleared
        {70, 9, ChunkRotaion::Angle_90, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Blocks()->GetSubId(c.id, c.sub, c.rotation), c.expected) << c.id << " " << int(c.sub);
}

TEST_F(BlockTables, DropRowsGiveHitPointsAndTheFirstRowWins) {
    const auto bytes = BlockFileWriter::Drops({{80, 10, 1, 1}, {80, 99, 2, 2}});
    Data::TableReader reader(bytes);
    BlockDrops()->Load(reader);
    EXPECT_EQ(BlockDrops()->GetBlockDropOutInfo(80)->MaxHp(), 10);
    EXPECT_EQ(BlockInfo(Ids::Stone, 0).BlockHp(), 100);
    EXPECT_EQ(BlockInfo(Ids::Glass, 0).BlockMaxHp(), 0);
}

TEST_F(BlockTables, SlabRecordsDouble) {
    const BlockInfo single(Ids::Slab, 0), doubled(Ids::Slab, BlockInfo::kDoubledSlab), full(Ids::Stone, 2);
    EXPECT_EQ(doubled.GetSubIds(), (std::vector<std::uint8_t>{0, 1}));
    EXPECT_EQ(full.GetSubIds(), (std::vector<std::uint8_t>{2}));
    EXPECT_EQ(doubled.MainBlock(), &Def(Ids::Slab, 0));
    EXPECT_EQ(single.CaculateBlockSubIds(1), 2);
    EXPECT_EQ(doubled.CaculateBlockSubIds(1), 1);
    EXPECT_EQ((RefreshChunkInfo{5, 3}.Key()), "5_3");
}

TEST_F(BlockTables, ATableReadAgainForgetsTheLastOne) {
    using W = BlockFileWriter;
    Blocks()->Destroy();
    LoadBlocks(W::Blocks({{.id = 70, .name = "only", .top = {"only_top"}}}));
    EXPECT_EQ(Blocks()->GetAllBlock(), std::vector<std::uint16_t>{70});
    EXPECT_EQ(Blocks()->MaterialNames(), std::vector<std::string>{"only_top"});
    EXPECT_EQ(Blocks()->Find(Ids::Stone, 0), nullptr);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
