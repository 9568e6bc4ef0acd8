/*
 * Checks how block definitions and drop rows get from table bytes into the managers, and what
 * lookups give afterwards. Most tests start from the fixture's tables and some load further
 * records on top, so ids that were read earlier stay visible unless Destroy is called. The last
 * test goes through the text loader instead, which means pointing the process-wide application
 * folder at a scratch directory and putting it back at the end.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/common/game_func.h"
#include "resources/loaders/text_loader.h"
#include "world/common/block_info.h"
#include "world/log_capture.h"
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
    // The key of a model joins the model's name, the variant's face and its angle in degrees, so
    // it changes with the variant. Model files list their entries under the same keys.
    EXPECT_EQ(Def(Ids::Fence).ModelName(), "fence_forward90");
    EXPECT_EQ(Def(Ids::Fence).MeshMode(), BlockMeshMode::Model);
    EXPECT_EQ(Def(Ids::Chest).ModelName(), "chest_down0");
    EXPECT_EQ(Blocks()->GetAllBlock().front(), Ids::Stone);
}

TEST_F(BlockTables, OddRecordsAndLookups) {
    using W = BlockFileWriter;
    W::Type none{.id = 60, .name = "none", .top = {"x"}};
    // A type without variants creates no definition, and its id must not show up in the id list
    // either.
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
    // The corner is the cell index times the width: 3 * 0.125 = 0.375 across and 5 * 0.125 = 0.625
    // up.
    EXPECT_FLOAT_EQ(m.UVCornerX, 0.375f);
    EXPECT_FLOAT_EQ(m.UVCornerY, 0.625f);
    EXPECT_EQ(DebugEx::PendingCount(), 2u) << "duplicate warning and unknown base type";
    // Empties the pending messages so that the next count covers just the two failed lookups, one
    // for a missing sub id of a known type and one for an unknown id.
    DebugEx::Clear();
    EXPECT_EQ(Blocks()->GetBlock(63, 0), nullptr);
    EXPECT_EQ(Blocks()->GetBlock(64, 0), nullptr);
    EXPECT_EQ(DebugEx::PendingCount(), 2u);
}

TEST_F(BlockTables, SubIdsTurnInRingsOfFour) {
    using W = BlockFileWriter;
    W::Type four{.id = 70, .name = "four", .top = {"x"}};
    four.variants.clear();
    // Sub ids 0 to 3 form a full ring, so a turn is a step modulo 4: 1 + 1 gives 2, 3 + 1 wraps to
    // 0, and 3 + 5 = 8 also ends at 0. The other two types have a single variant each, which
    // forces the lookup onto its fallbacks.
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
        {70, 9, ChunkRotaion::Angle_90, 0}, {70, 3, ChunkRotaion(5), 0},  // past Angle_270: round the ring again
    };
    for (const auto& c : cases)
        EXPECT_EQ(Blocks()->GetSubId(c.id, c.sub, c.rotation), c.expected) << c.id << " " << int(c.sub);
}

TEST_F(BlockTables, DropRowsGiveHitPointsAndTheFirstRowWins) {
    const auto bytes = BlockFileWriter::Drops({{80, 10, 1, 1}, {80, 99, 2, 2}});
    Data::TableReader reader(bytes);
    BlockDrops()->Load(reader);
    EXPECT_EQ(BlockDrops()->GetBlockDropOutInfo(80)->MaxHp(), 10);
    // No hit points are passed, so the 100 comes from the drop rows. It is still there after
    // loading a table that holds just id 80, which shows that a load adds to the rows already
    // present.
    EXPECT_EQ(BlockInfo(Ids::Stone, 0).BlockHp(), 100);
    EXPECT_EQ(BlockInfo(Ids::Glass, 0).BlockMaxHp(), 0);
}

TEST_F(BlockTables, SlabRecordsDouble) {
    const BlockInfo single(Ids::Slab, 0), doubled(Ids::Slab, BlockInfo::kDoubledSlab), full(Ids::Stone, 2);
    // The doubled marker is not a variant of its own: it expands to both halves, and its main
    // block is the definition of half 0.
    EXPECT_EQ(doubled.GetSubIds(), (std::vector<std::uint8_t>{0, 1}));
    EXPECT_EQ(full.GetSubIds(), (std::vector<std::uint8_t>{2}));
    EXPECT_EQ(doubled.MainBlock(), &Def(Ids::Slab, 0));
    EXPECT_EQ(single.CaculateBlockSubIds(1), 2);
    EXPECT_EQ(doubled.CaculateBlockSubIds(1), 1);
    EXPECT_EQ((RefreshChunkInfo{5, 3}.Key()), "5_3");
}

TEST_F(BlockTables, DestroyDropsTheDefinitionsButKeepsTheIdList) {
    using W = BlockFileWriter;
    // This has to be a copy, since the list is compared with its earlier state after Destroy and
    // again after the next load.
    const std::vector<std::uint16_t> before = Blocks()->GetAllBlock();
    Blocks()->Destroy();
    EXPECT_EQ(Blocks()->Find(Ids::Stone, 0), nullptr);
    EXPECT_TRUE(Blocks()->GetSubBlocks(Ids::Stone).empty());
    EXPECT_EQ(Blocks()->GetAllBlock(), before);
    // A table read again lists each id once, new ones after the old.
    LoadBlocks(W::Blocks({{.id = Ids::Stone, .name = "again", .top = {"again"}}, {.id = 70, .name = "new"}}));
    std::vector<std::uint16_t> expected = before;
    expected.push_back(70);
    EXPECT_EQ(Blocks()->GetAllBlock(), expected);
    EXPECT_EQ(Def(Ids::Stone).BlockName(), "again");
    // The old names went with Destroy, and the type called "new" has no top texture, so it adds
    // none.
    EXPECT_EQ(Blocks()->MaterialNames(), std::vector<std::string>{"again"});
}

TEST_F(BlockTables, LoadByNameReadsThePackageAndNamesItsOwnFailure) {
    const auto folder = ScratchFolder("qev_block_table");
    // Clears what an interrupted earlier run may have left, since the first load below relies on
    // there being no block file.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "Res/StaticData");
    const std::string oldApp = GameFunc::GetAppDir();
    GameFunc::SetAppFolder(folder.string());
    Loader::TextLoader::Instance().Clear();
    Loader::TextLoader::Instance().InitTextLoader(GameFunc::GetAppDir());
    // The stream is a temporary that closes at the end of its statement, so the bytes are on disk
    // before the loader is cleared and set up again. Without that reset the loader could go on
    // working from its state before the write.
    auto write = [&](const std::vector<std::uint8_t>& bytes) {
        std::ofstream(folder / "Res/StaticData/block.bytes", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        Loader::TextLoader::Instance().Clear();
        Loader::TextLoader::Instance().InitTextLoader(GameFunc::GetAppDir());
    };
    {
        // Each scope has its own capture, so the counts of the missing file and of the cut file
        // don't mix.
        LogCapture log;
        Blocks()->Destroy();
        Blocks()->Load("block");
        EXPECT_EQ(log.CountCode(3008801), 1);
        EXPECT_EQ(log.Count("Load file failed.block"), 1);
        EXPECT_EQ(log.CountCode(Data::kCodeTableMissing), 0) << "the block table logs its own code";
    }
    {
        // Cut inside the second type: the first stays.
        auto bytes = BlockFileWriter::Blocks({{.id = 90, .name = "kept", .top = {"k"}}, {.id = 91, .name = "cut"}});
        // The five bytes come off the end of the second record, leaving the first whole. A short
        // table reports a different code from one that could not be read at all.
        bytes.resize(bytes.size() - 5);
        write(bytes);
        LogCapture log;
        Blocks()->Load("block");
        EXPECT_NE(Blocks()->Find(90, 0), nullptr);
        EXPECT_EQ(Blocks()->Find(91, 0), nullptr);
        EXPECT_EQ(log.CountCode(Data::kCodeTableCutShort), 1);
        EXPECT_EQ(log.CountCode(3008801), 0);
    }
    // The folder and the loader outlive this test, so later ones would otherwise look in a deleted
    // directory. The checks above are EXPECTs, which don't leave the function on failure, so this
    // part still runs.
    GameFunc::SetAppFolder(oldApp);
    Loader::TextLoader::Instance().Clear();
    Loader::TextLoader::Instance().InitTextLoader("");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
