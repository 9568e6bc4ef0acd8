/*
 * Packs the sample content with the packer's own code and reads it back through the client's
 * managers, so the two sides are checked against each other. The fixture packs block models into a
 * scratch folder, points the application folder and text loader at it, then loads both block
 * tables. One test walks the loaded blocks; the other encodes map recipes, loads them as terrain
 * and meshes a chunk. The static tables, application folder, text loader and log are shared by the
 * process, so set-up order matters and tear-down resets them.
 */
#include <fstream>

#include <nlohmann/json.hpp>

#include "block_models.h"
#include "core/common/game_func.h"
#include "map_recipe.h"
#include "pack_tables.h"
#include "resources/loaders/text_loader.h"
#include "world/log_capture.h"
#include "world/terrain/chunk_data_mgr.h"
#include "world/terrain/chunk_mesher.h"
#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::Terrain::ChunkDataMgr;
using Logic::Terrain::ChunkMesher;
using Logic::Terrain::ChunkNeighbourhood;
using Logic::Terrain::MeshKind;
using Logic::Terrain::SubChunkGeometry;

// A file that cannot be opened reads as empty input, on which parse throws, so missing content
// fails the test.
nlohmann::json ReadContent(const std::string& relative) {
    std::ifstream in(std::string(QEV_CONTENT_DIR) + "/" + relative);
    return nlohmann::json::parse(in);
}

const Pack::Tables::TableSchema& Schema(const std::string& name) {
    for (const auto& table : Pack::Tables::AllTables())
        if (table.m_name == name) return table;
    throw std::runtime_error("no table " + name);
}

/// The sample block tables as the packer writes them, read by the client's managers.
class SampleContent : public ::testing::Test {
protected:
    void SetUp() override {
        Data::StaticData::ResetForTests();
        Logic::Terrain::InstallWorldTables();
        // The model blocks read their model files from the package, so the sample models are packed first.
        m_package = ScratchFolder("qev_sample_content");
        std::filesystem::remove_all(m_package);
        std::string error;
        ASSERT_TRUE(Pack::Blocks::PackBlockModels(QEV_CONTENT_DIR, m_package, error)) << error;
        // Kept before the folder changes, as TearDown needs it to put the old one back.
        m_oldApp = Common::GameFunc::GetAppDir();
        Common::GameFunc::SetAppFolder(m_package.string());
        Loader::TextLoader::Instance().Clear();
        Loader::TextLoader::Instance().InitTextLoader(Common::GameFunc::GetAppDir());
        DebugEx::Clear();  // the new application folder is logged
        for (const char* name : {"block", "blockdropout"}) {
            const auto bytes =
                Pack::Tables::WriteTable(Schema(name), ReadContent(std::string("tables/") + name + ".json"));
            Data::TableReader reader(bytes);
            (name == std::string("block") ? static_cast<Data::StaticDataMgrBase&>(*Blocks()) : *BlockDrops())
                .Load(reader);
            // Ok alone would miss a column that is written but never read; that shows up as bytes
            // remaining.
            ASSERT_TRUE(reader.Ok()) << name;
            EXPECT_EQ(reader.Remaining(), 0u) << name;
        }
    }
    void TearDown() override {
        DebugEx::Clear();
        Data::StaticData::ResetForTests();
        Common::GameFunc::SetAppFolder(m_oldApp);
        Loader::TextLoader::Instance().Clear();
        Loader::TextLoader::Instance().InitTextLoader("");
        std::filesystem::remove_all(m_package);
    }

    std::filesystem::path m_package;
    std::string m_oldApp;
};

TEST_F(SampleContent, BlockTablesCoverEveryKind) {
    EXPECT_EQ(DebugEx::PendingCount(), 0u);
    // 33000 is above 32767, so this id survives only where block ids stay unsigned in 16 bits.
    const BlockBase* water = Blocks()->GetBlock(33000);
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(water->TypeId(), BlockType::Liquid);
    std::set<std::pair<BlockMeshMode, BlockType>> kinds;
    bool climbable = false, unbuildable = false, ignoresAmmo = false, translucent = false;
    for (const std::uint16_t id : Blocks()->GetAllBlock()) {
        ASSERT_NE(Blocks()->Find(id, 0), nullptr) << "every type has sub id 0: " << id;
        for (const BlockBase* b : Blocks()->GetSubBlocks(id)) {
            // Counts distinct pairs of mesh mode and type, so many blocks of one kind add a single
            // entry.
            kinds.insert({b->MeshMode(), b->TypeId()});
            climbable |= b->CanClimb(), unbuildable |= !b->CanBeBuild(), ignoresAmmo |= b->IsIgnoreAmmo();
            translucent |= b->RenderType() == BlockRenderType::Translucent;
        }
        if (const auto* row = BlockDrops()->GetBlockDropOutInfo(id)) {
            EXPECT_GE(row->MaxHp(), 0);
        }
    }
    EXPECT_GE(kinds.size(), 7u);
    EXPECT_TRUE(climbable && unbuildable && ignoresAmmo && translucent);
    EXPECT_EQ(BlockInfo(3, 0).BlockMaxHp(), 150);
    EXPECT_EQ(Blocks()->Find(8, 1)->Face(), BlockFace::Up);
}

TEST_F(SampleContent, MapsLoadAndMeshWithoutWarnings) {
    for (const char* name : {"lobby_harbor", "training", "vale_1", "peaks_3"}) {
        const auto bytes =
            Pack::Maps::EncodeTerrain(Pack::Maps::BuildMap(ReadContent(std::string("maps/") + name + ".json")));
        ChunkDataMgr terrain("Res/Terrain/", "tmd");
        terrain.LoadFromServer(bytes);
        auto& chunks = terrain.TerrainChunks();
        // Fatal, because rbegin below must not be dereferenced on an empty map.
        ASSERT_FALSE(chunks.empty()) << name;
        std::set<std::uint16_t> ids;
        std::size_t blocks = 0;
        for (const auto& [id, info] : chunks) {
            blocks += info.Blocks->Count();
            info.Blocks->ForEach([&](const bVector3&, std::uint16_t b, std::uint8_t) { ids.insert(b); });
        }
        EXPECT_GT(ids.size(), 6u) << name;
        // Mesh the chunk at the map's centre, with its neighbours.
        const std::uint16_t centre = static_cast<std::uint16_t>(chunks.rbegin()->first / 2);
        // Gives null for a chunk that is not loaded. Ids step by 1 along x and 256 along z, and
        // the cast wraps a negative one: 5 - 256 becomes 65285. The terrain keeps ownership of the
        // blocks.
        auto find = [&](int id) {
            return chunks.contains(std::uint16_t(id)) ? chunks.at(std::uint16_t(id)).Blocks.get() : nullptr;
        };
        // Filled by position: id, own blocks, then the neighbours at x - 1, x + 1, z - 1 and z +
        // 1. The pointers share one type, so a swapped pair would still compile.
        ChunkNeighbourhood around{centre,           find(centre),       find(centre - 1),
                                  find(centre + 1), find(centre - 256), find(centre + 256)};
        if (!around.Self) continue;
        SubChunkGeometry geometry;
        std::size_t faces = 0;
        // 64 sub-chunks of 4 layers cover the full height of 256.
        for (int s = 0; s < 64; ++s) {
            ChunkMesher(*Blocks()).BuildSubChunk(around, s, 4, geometry);
            faces += geometry.Of(MeshKind::Collider).Verts.size() / 4;
        }
        // Flat ground over 16 x 16 columns already has 256 top faces, so the mesh must hold more
        // than that.
        EXPECT_GT(faces, 256u) << name;
        // The log is not cleared between maps, so a message from one map also fails those after
        // it.
        EXPECT_EQ(DebugEx::PendingCount(), 0u) << name;
        if (std::string(name) == "peaks_3") {
            // A chunk has 16 x 256 x 16 = 65536 cells, so this takes at least 16 chunks.
            EXPECT_GT(blocks, 1'000'000u);
        }
    }
}

}  // namespace
}  // namespace Korvane::Qev::Tests
