/*
 * Pins the terrain file format down to single bytes, then checks loading, saving and the chunk
 * arithmetic against it. A file is a run of records, one per chunk. OneBlockChunk builds one
 * record by hand, and Load feeds bytes to a fresh manager. The same 525 bytes serve as expected
 * output, as good input and, cut short or repeated, as bad input. The fixture's empty log queue
 * lets a test count the messages a load leaves.
 */
#include <filesystem>
#include <fstream>
#include <random>

#include "world/terrain/chunk_data_mgr.h"
#include "world/terrain/chunk_geometry.h"
#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::Terrain::ChunkBlocks;
using Logic::Terrain::ChunkDataMgr;
using Logic::Terrain::ChunkInfo;
using Logic::Terrain::ChunkLogic;
using Logic::Terrain::TerrainChunkMap;

using TerrainFile = WorldFixture;

std::vector<std::uint8_t> OneBlockChunk() {
    // Length 521, key 0, mask 01 00, bitmap byte 0 = 0x02, then block 5 sub 0.
    std::vector<std::uint8_t> bytes(525, 0);
    // The length counts what follows its own four bytes: key 4 + mask 2 + bitmap 512 + block 3 =
    // 521 = 0x0209, stored low byte first. Mask bit 0 announces the section y 0 to 15, and bit 1
    // of its bitmap is the cell at x 1.
    bytes[0] = 0x09, bytes[1] = 0x02, bytes[8] = 0x01, bytes[10] = 0x02, bytes[522] = 5;
    return bytes;
}

TerrainChunkMap Load(const std::vector<std::uint8_t>& bytes) {
    ChunkDataMgr mgr("Res/Terrain/", "tmd");
    mgr.LoadFromServer(bytes);
    return mgr.TerrainChunks();
}

TEST_F(TerrainFile, OneBlockChunkIsExactlyItsBytes) {
    TerrainChunkMap chunks;
    chunks[0].Blocks->Set({1, 0, 0}, BlockInfo(5, 0));
    EXPECT_EQ(ChunkDataMgr::Encode(chunks), OneBlockChunk());
    const auto back = Load(OneBlockChunk());
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back.at(0).Blocks->Count(), 1u);
    EXPECT_EQ(back.at(0).Blocks->IdAt(1, 0, 0), 5);
}

TEST_F(TerrainFile, SectionsAndKeysLandWhereTheLayoutSays) {
    TerrainChunkMap chunks;
    chunks[3].Blocks->Set({0, 17, 0}, BlockInfo(Ids::Stone, 0));
    chunks[4].Blocks->Set({15, 255, 15}, BlockInfo(Ids::Slab, 1));
    const auto bytes = ChunkDataMgr::Encode(chunks);
    EXPECT_EQ(bytes[8], 0x02);
    EXPECT_EQ(bytes[9], 0x00);
    // Chunk 3 has one section and one block, so its record again takes 4 + 521 bytes. In chunk 4
    // the cell is number 15 + 16 * 15 + 256 * 15 = 4095 of section 15: bitmap byte 511, bit 7.
    const std::size_t second = 4 + 521;
    EXPECT_EQ(bytes[second + 8], 0x00);
    EXPECT_EQ(bytes[second + 9], 0x80);
    EXPECT_EQ(bytes[second + 10 + 511], 0x80);
    // A key's high half is ignored: 65541 is chunk 5.
    auto keyed = OneBlockChunk();
    keyed[4] = 5, keyed[6] = 1;
    EXPECT_TRUE(Load(keyed).contains(5));
    // Hit points come from the drop-out rows.
    EXPECT_EQ(Load(bytes).at(3).Blocks->Find(0, 17, 0)->BlockHp(), 100);
}

TEST_F(TerrainFile, RandomChunksReadBackIdentical) {
    std::mt19937 rng(7);
    TerrainChunkMap chunks;
    for (std::uint16_t id : {0, 1, 256, 300}) {
        ChunkBlocks& blocks = *chunks[id].Blocks;
        // Random cells can repeat, and the later block then replaces the earlier one, so counts
        // are compared with the source chunk and not with 3000. Ids start at 1 because 0 reads as
        // no block.
        for (int i = 0; i < 3000; ++i)
            blocks.Set(ChunkBlocks::CellOf(std::uint16_t(rng())),
                       BlockInfo(std::uint16_t(1 + rng() % 500), std::uint8_t(rng())));
    }
    const auto back = Load(ChunkDataMgr::Encode(chunks));
    ASSERT_EQ(back.size(), chunks.size());
    for (const auto& [id, info] : chunks) {
        ASSERT_EQ(back.at(id).Blocks->Count(), info.Blocks->Count());
        info.Blocks->ForEach([&, &other = *back.at(id).Blocks](const bVector3& c, std::uint16_t bid, std::uint8_t sub) {
            EXPECT_EQ(other.IdAt(c.x, c.y, c.z), bid);
            EXPECT_EQ(other.SubAt(c.x, c.y, c.z), sub);
        });
    }
    EXPECT_EQ(DebugEx::PendingCount(), 0u);
}

TEST_F(TerrainFile, BrokenRecordsKeepTheChunksBeforeThem) {
    auto second = OneBlockChunk();
    second[4] = 1;  // chunk 1
    const auto first = OneBlockChunk();
    const struct {
        const char* what;
        std::vector<std::uint8_t> tail;
        std::size_t chunks;
    } cases[] = {
        {"empty file", {}, 0},
        {"zero length", {0, 0, 0, 0}, 1},
        {"cut in the mask", {9, 2, 0, 0, 1, 0, 0, 0, 1}, 1},
        {"cut in the bitmap", std::vector<std::uint8_t>(second.begin(), second.begin() + 100), 1},
        {"cut in a block record", std::vector<std::uint8_t>(second.begin(), second.end() - 1), 1},
        {"same key again", first, 1},
        {"whole", second, 2},
    };
    for (const auto& c : cases) {
        DebugEx::Clear();
        std::vector<std::uint8_t> bytes;
        // Every case but the empty one is chunk 0's whole record followed by the tail, so a bad
        // tail may cost only itself.
        if (c.tail.size() || std::string_view(c.what) != "empty file") bytes = first;
        for (const std::uint8_t b : c.tail) bytes.push_back(b);
        const auto chunks = Load(bytes);
        EXPECT_EQ(chunks.size(), c.chunks) << c.what;
        for (const auto& [id, info] : chunks) EXPECT_EQ(info.Blocks->IdAt(1, 0, 0), 5) << c.what;
        EXPECT_EQ(DebugEx::PendingCount(), c.chunks == 2 || c.tail.empty() ? 0u : 1u) << c.what;
    }
}

TEST_F(TerrainFile, SavingReplacesTheFileWholeOrNotAtAll) {
    const auto dir = std::filesystem::temp_directory_path() / "qev_world_terrain_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "map.tmd").string();
    TerrainChunkMap chunks;
    chunks[0].Blocks->Set({1, 0, 0}, BlockInfo(5, 0));
    ASSERT_TRUE(ChunkDataMgr::SaveChunk(chunks, path));
    EXPECT_EQ(std::filesystem::file_size(path), 525u);
    EXPECT_FALSE(ChunkDataMgr::SaveChunk(chunks, (dir / "missing" / "map.tmd").string()));
    // A write that cannot finish leaves the old file as it was.
    std::filesystem::create_directories(dir / "map.tmd.tmp");
    // A finished save would now write two records, 1050 bytes, so a size of 525 shows that the old
    // file stayed. The directory standing at map.tmd.tmp is what makes this save fail.
    chunks[1].Blocks->Set({2, 0, 0}, BlockInfo(5, 0));
    EXPECT_FALSE(ChunkDataMgr::SaveChunk(chunks, path));
    EXPECT_EQ(std::filesystem::file_size(path), 525u);
    std::filesystem::remove_all(dir);
}

TEST(ChunkGeometry, IdsOriginsAndIndices) {
    const struct {
        Engine::Vec3 position;
        std::uint16_t id;
    } ids[] = {{{-0.5f, 10, 3}, 0}, {{16, 0, 16}, 257}, {{4095.9f, 0, 4095.9f}, 65535}, {{4096, 0, 0}, 256}};
    // An id is chunk x + 256 * chunk z: (16, 0, 16) gives 1 + 256 = 257. At the far edge x is not
    // clamped: 4096 / 16 = 256 runs over into the next row, the id of the chunk at (0, 0, 16).
    for (const auto& [position, id] : ids) EXPECT_EQ(ChunkLogic::GetChunkIdByCoord(position), id);
    EXPECT_EQ(ChunkLogic::GetChunkCoordById(257), Engine::Vec3(16, 0, 16));
    EXPECT_EQ(ChunkLogic::GetChunkCoordById(255), Engine::Vec3(4080, 0, 0));
    for (std::uint16_t index : {0, 1, 16, 256, 65535}) {
        const bVector3 c = ChunkBlocks::CellOf(index);
        EXPECT_EQ(ChunkBlocks::IndexOf(c.x, c.y, c.z), index);
    }
    EXPECT_EQ(ChunkBlocks::CellOf(65535), (bVector3{15, 255, 15}));
    EXPECT_EQ(ChunkLogic::GetWorldPosByIndex(257, 16), Engine::Vec3(16, 0, 17));
    EXPECT_EQ(ChunkLogic::SubChunkId(7, 4), 1);
    EXPECT_EQ(ChunkLogic::SubChunkId(255, 4), 63);
    EXPECT_EQ(ChunkLogic::SubChunkId(255, 256), 0);
}

TEST_F(TerrainFile, CellsOutsideAChunkHoldNoBlock) {
    ChunkBlocks blocks;
    blocks.Set({0, 0, 0}, BlockInfo(Ids::Stone, 0));
    blocks.Set({0, 255, 0}, BlockInfo(Ids::Stone, 0));
    // Cut to 16 bits, three of these indices would hit a stored block: y 256 gives 65536, hence 0,
    // while y -1 and x -256 both give 65280, the cell (0, 255, 0). The range therefore has to be
    // checked on the coordinates, not on the index.
    for (const auto& [x, y, z] : {std::tuple{0, 256, 0}, {0, -1, 0}, {16, 0, 0}, {-256, 0, 0}}) {
        EXPECT_FALSE(blocks.Find(x, y, z)) << x << "," << y << "," << z;
        EXPECT_EQ(blocks.IdAt(x, y, z), 0);
    }
    // Dense sections: at most 10 bytes a cell where blocks are.
    EXPECT_LE(blocks.CellBytes(), 2u * ChunkBlocks::kSectionCells * 10);
    EXPECT_TRUE(blocks.Remove({0, 0, 0}));
    EXPECT_FALSE(blocks.Remove({0, 0, 0}));
    EXPECT_EQ(blocks.Count(), 1u);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
