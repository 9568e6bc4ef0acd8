/*
 * Packs the sample block models into a scratch application folder, loads the block table from the
 * content folder's JSON and checks that each model block ends up with at least one face that has a
 * material. The application folder, text loader and static tables are switched before the load and
 * put back at the end, since they outlive the test. The second test checks the error text for a
 * broken source.
 */
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "block_models.h"
#include "core/common/game_func.h"
#include "pack_tables.h"
#include "resources/loaders/text_loader.h"
#include "world/log_capture.h"
#include "world/world_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

TEST(SampleBlockModels, EveryModelVariantFindsItsParts) {
    const auto package = ScratchFolder("qev_sample_models");
    std::filesystem::remove_all(package);
    std::string error;
    ASSERT_TRUE(Pack::Blocks::PackBlockModels(QEV_CONTENT_DIR, package, error)) << error;
    const std::string oldApp = Common::GameFunc::GetAppDir();
    Common::GameFunc::SetAppFolder(package.string());
    Loader::TextLoader::Instance().Clear();
    Loader::TextLoader::Instance().InitTextLoader(Common::GameFunc::GetAppDir());
    Data::StaticData::ResetForTests();
    Logic::Terrain::InstallWorldTables();
    // Capturing starts just before the table load, so messages from the packing or the folder
    // switch do not count below.
    LogCapture log;
    std::ifstream in(std::string(QEV_CONTENT_DIR) + "/tables/block.json");
    for (const auto& table : Pack::Tables::AllTables())
        if (table.m_name == "block") {
            const auto bytes = Pack::Tables::WriteTable(table, nlohmann::json::parse(in));
            Data::TableReader reader(bytes);
            Blocks()->Load(reader);
        }
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Texts().empty()) << log.Texts().front();
    int models = 0;
    for (const std::uint16_t id : Blocks()->GetAllBlock())
        for (BlockBase* block : Blocks()->GetSubBlocks(id)) {
            if (block->MeshMode() != BlockMeshMode::Model) continue;
            ++models;
            int faces = 0;
            for (int f = 0; f < kBlockFaceCount; ++f)
                faces += block->FaceMaterialIndex(static_cast<BlockFace>(f)) != kNoMaterial ? 1 : 0;
            EXPECT_GT(faces, 0) << block->ModelName();
        }
    EXPECT_GE(models, 7) << "ladders, fences and the cobweb";

    Data::StaticData::ResetForTests();
    Common::GameFunc::SetAppFolder(oldApp);
    Loader::TextLoader::Instance().Clear();
    Loader::TextLoader::Instance().InitTextLoader("");
    std::filesystem::remove_all(package);
}

TEST(SampleBlockModels, BrokenSourcesNameTheirEntry) {
    // Parts count from 0, so the first part, which has a material but no shape, is reported as
    // 'part 0'.
    const auto source = nlohmann::json::parse(R"({"entries": [{"key": "post_down0", "parts": [{"material": "x"}]}]})");
    try {
        Pack::Blocks::WriteBlockModel(source);
        FAIL() << "a part without shapes is refused";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "entry 'post_down0': part 0: a part needs at least one box or quad");
    }
}

}  // namespace
}  // namespace Korvane::Qev::Tests
