#include "world/map/ui_map_texture_maker.h"

#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/platform/window.h"
#include "resources/data/static_data.h"
#include "resources/loaders/typed_loaders.h"
#include "world/map/minimap_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

namespace fs = std::filesystem;
using Engine::Color32;
using Logic::Map::kCodeAtlasNull;
using Logic::Map::kCodeAtlasTextureNull;
using Logic::Map::kCodeBlockIdsNull;

constexpr Color32 kClear{0, 0, 0, 0};
constexpr int kPageWidth = 8, kPageHeight = 4;

/// The page pixel at (x, y), all distinct.
Color32 PagePixel(int x, int y) {
    return {static_cast<std::uint8_t>(10 + x * 20), static_cast<std::uint8_t>(100 + y * 30), 7, 255};
}

/// The minimap model, its atlas bundle written into a scratch application folder, and the atlas loader on it.
class MinimapPicture : public MinimapFixture {
protected:
    void SetUp() override {
        MinimapFixture::SetUp();
        m_dir = ScratchFolder("qev_minimap");
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "Atlas");
        Loader::AtlasLoader::Instance().InitAtlasLoader(m_dir.string() + "/Atlas/");
    }
    void TearDown() override {
        fs::remove_all(m_dir);
        MinimapFixture::TearDown();
    }

    /// Stone's sprite is the page's 2 by 2 corner, dirt's a 3 by 2 rectangle beside it; glass has none.
    std::string Page() {
        Engine::PixelImage image{kPageWidth, kPageHeight, {}};
        for (int y = 0; y < kPageHeight; ++y)
            for (int x = 0; x < kPageWidth; ++x) {
                const Color32 c = PagePixel(x, y);
                image.m_pixels.insert(image.m_pixels.end(), {c.r, c.g, c.b, c.a});
            }
        const fs::path file = m_dir / "page.png";
        std::string error;
        EXPECT_TRUE(Engine::Window::SavePng(image, file.string(), error)) << error;
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static std::string Sprite(int x, int y, int w, int h) {
        return nlohmann::json{{"texture", "pr_ui_xmapelement"}, {"rect", {x, y, w, h}}, {"border", {0, 0, 0, 0}}}
            .dump();
    }
    /// The atlas bundle's main object: the atlas component over the page and the listed sprites.
    static std::string AtlasTemplate(const std::string& sprites) {
        return R"(<object name="pr_ui_xmapelement"><UIAtlas m_Texture="pr_ui_xmapelement" m_Sprites=")" + sprites +
               R"("/></object>)";
    }
    /// Writes the atlas bundle: objects of (name, type, file, content).
    void WriteAtlas(const std::vector<std::array<std::string, 4>>& objects) {
        nlohmann::json manifest{{"objects", nlohmann::json::array()}};
        for (const auto& [name, type, file, content] : objects)
            manifest["objects"].push_back({{"name", name}, {"type", type}, {"file", file}, {"filter", "point"}});
        const std::string json = manifest.dump();
        int code = 0;
        zip_t* archive =
            zip_open((m_dir / "Atlas/pr_ui_xmapelement.template").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(archive, nullptr);
        zip_file_add(archive, "bundle.json", zip_source_buffer(archive, json.data(), json.size(), 0), 0);
        for (const auto& [name, type, file, content] : objects)
            zip_file_add(archive, file.c_str(), zip_source_buffer(archive, content.data(), content.size(), 0), 0);
        ASSERT_EQ(zip_close(archive), 0);
    }
    void WriteFullAtlas() {
        WriteAtlas({{"pr_ui_xmapelement", "Template", "atlas.template", AtlasTemplate("1;8")},
                    {"pr_ui_xmapelement", "Texture", "page.png", Page()},
                    {std::to_string(Ids::Stone), "Sprite", "stone.sprite", Sprite(0, 0, 2, 2)},
                    {std::to_string(Ids::Dirt), "Sprite", "dirt.sprite", Sprite(4, 0, 3, 2)}});
    }
    /// Runs the start-up load to its end; the bundle is read on a worker thread.
    void LoadElements() {
        Engine::Task<> task = UIMapTextureMaker::LoadMapElement();
        for (int i = 0; i < 3000 && task.Step(); ++i) m_runtime.RunFrame(), usleep(500);
        ASSERT_TRUE(task.IsDone());
        EXPECT_EQ(Loader::AtlasLoader::Instance().Inner().PackCount(), 0u) << "the atlas is unloaded at the end";
    }
    static Color32 Pixel(int x, int y) { return UIMapTextureMaker::MapTexture()->GetPixel32(x, y); }

    fs::path m_dir;
};

TEST_F(MinimapPicture, PaintsEachColumnInItsTopBlocksSpriteColoursOneColumnAFrame) {
    WriteFullAtlas();
    LoadElements();
    ASSERT_NE(UIMapTextureMaker::MapElement(Ids::Stone), nullptr);
    EXPECT_EQ(UIMapTextureMaker::MapElement(Ids::Dirt)->size(), 6u);
    EXPECT_EQ(UIMapTextureMaker::MapElement(Ids::Glass), nullptr);

    // Columns: 0 holds stone over dirt in row 0 only; 1 holds dirt, then glass (no sprite); 2 is missing.
    UIMapLogic::SetMapArray(0, 0, 5, Ids::Stone);
    UIMapLogic::SetMapArray(0, 0, 2, Ids::Dirt);
    UIMapLogic::SetMapArray(1, 0, 1, Ids::Dirt);
    UIMapLogic::SetMapArray(1, 1, 1, Ids::Glass);
    UIMapLogic::SetMapSize(3, 2);
    EXPECT_EQ(Run(UIMapTextureMaker::CreateMapTexture(UIMapLogic::ListMapData())), 3);
    ASSERT_NE(UIMapTextureMaker::MapTexture(), nullptr);
    ASSERT_EQ(UIMapTextureMaker::MapTexture()->Width(), 6);
    ASSERT_EQ(UIMapTextureMaker::MapTexture()->Height(), 4);

    std::vector<Color32> expected(6 * 4, kClear);
    const auto at = [&](int x, int y) -> Color32& { return expected[std::size_t(y * 6 + x)]; };
    // A cell takes its sprite's first four colours, row by row from the bottom left: the whole 2 by 2 stone,
    // and three pixels of dirt's bottom row with the first of its next.
    at(0, 0) = PagePixel(0, 0), at(1, 0) = PagePixel(1, 0), at(0, 1) = PagePixel(0, 1), at(1, 1) = PagePixel(1, 1);
    at(2, 0) = PagePixel(4, 0), at(3, 0) = PagePixel(5, 0), at(2, 1) = PagePixel(6, 0), at(3, 1) = PagePixel(4, 1);
    EXPECT_EQ(UIMapTextureMaker::MapTexture()->GetPixels32(), expected);

    // Marking: the broken colour at the first area, the next colour at the second (pixels, at cell corners).
    EXPECT_EQ(Run(UIMapTextureMaker::ChangeMapTextureColor(0, 1, 1, 1, 2, 0)), 1);
    EXPECT_EQ(Pixel(0, 2), UIMapTextureMaker::m_colorBroken);
    EXPECT_EQ(Pixel(4, 0), UIMapTextureMaker::m_colorNextBroken);
    EXPECT_EQ(Pixel(1, 2), kClear);
    // A larger area than the first call's is painted whole.
    Run(UIMapTextureMaker::ChangeMapTextureColor(1, 1, 2, 2, 0, 0));
    for (const auto& [x, y] : {std::pair{2, 2}, {3, 2}, {2, 3}, {3, 3}})
        EXPECT_EQ(Pixel(x, y), UIMapTextureMaker::m_colorBroken) << x << "," << y;
    for (const auto& [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
        EXPECT_EQ(Pixel(x, y), UIMapTextureMaker::m_colorNextBroken) << x << "," << y;

    // A reset while a painting runs ends it without a picture.
    Engine::Task<> painting = UIMapTextureMaker::CreateMapTexture(UIMapLogic::ListMapData());
    ASSERT_TRUE(painting.Step());
    UIMapTextureMaker::ReleaseMapTexture();
    m_runtime.RunFrame();
    EXPECT_FALSE(painting.Step());
    EXPECT_EQ(UIMapTextureMaker::MapTexture(), nullptr);
    EXPECT_EQ(Run(UIMapTextureMaker::ChangeMapTextureColor(0, 0, 1, 1, 0, 0)), 0) << "no picture, nothing to mark";
}

TEST_F(MinimapPicture, StartUpFailuresAreLoggedWithTheirCodes) {
    LoadElements();
    EXPECT_EQ(CountCode(kCodeAtlasNull), 1) << "no atlas bundle";

    WriteAtlas({{"pr_ui_xmapelement", "Template", "atlas.template", "<object name=\"pr_ui_xmapelement\"/>"}});
    LoadElements();
    EXPECT_EQ(CountCode(kCodeAtlasNull), 2) << "a template without the atlas component";

    WriteFullAtlas();
    WithoutWorldTables();
    LoadElements();
    EXPECT_EQ(CountCode(kCodeBlockIdsNull), 1);
}

TEST(MinimapAtlasContent, EveryBlockTypeHasASpriteOfAtLeastTwoByTwoThatTheAtlasLists) {
    const std::string content = QEV_CONTENT_DIR;
    const auto blocks = nlohmann::json::parse(std::ifstream(content + "/tables/block.json"))["blocks"];
    const auto atlas = nlohmann::json::parse(std::ifstream(content + "/art/map/pr_ui_xmapelement.atlas.json"));
    std::set<std::string> sprites;
    for (const auto& sprite : atlas["sprites"]) {
        const std::string source = sprite["source"];
        const auto rows = nlohmann::json::parse(std::ifstream(content + "/" + source))["rows"];
        ASSERT_GE(rows.size(), 2u) << source;
        EXPECT_GE(rows[0].get<std::string>().size(), 2u) << source;
        const std::string file = fs::path(source).filename().string();
        sprites.insert(file.substr(0, file.find('.')));
    }
    std::ifstream in(content + "/templates/pr_ui_xmapelement.template");
    const std::string tpl{std::istreambuf_iterator<char>(in), {}};
    const std::string field = "m_Sprites=\"";
    const auto from = tpl.find(field) + field.size();
    std::istringstream list(tpl.substr(from, tpl.find('"', from) - from));
    std::set<std::string> listed;
    for (std::string name; std::getline(list, name, ';');) listed.insert(name);
    EXPECT_EQ(listed, sprites) << "the atlas lists exactly its sprites";
    for (const auto& block : blocks) {
        const std::string id = std::to_string(block["BlockId"].get<int>());
        EXPECT_TRUE(sprites.contains(id)) << "no minimap sprite for block " << id;
    }
}

}  // namespace
}  // namespace Korvane::Qev::Tests
