/*
 * Covers the text configuration that lists which bundles a window depends on, and the loaders that
 * act on it. The text is parsed into sections, kinds and depths, can be written back in the same
 * form, and then drives loading and unloading through one shared loader per kind. Those shared
 * loaders and the text loader outlive a test, so the test that uses them resets them before and
 * after.
 */
#include "resources/loaders/asset_dep_loader.h"

#include "engine/platform/files.h"
#include "loader_fixture.h"
#include "resources/loaders/text_loader.h"

namespace Korvane::Qev::Loader::Testing {
namespace {

// Flattens a table to "depth:kind:name" in its own order, so one comparison checks content and
// order together.
std::vector<std::string> Names(const DepthTable& table) {
    std::vector<std::string> out;
    for (const auto& [depth, entries] : table)
        for (const auto& e : entries)
            out.push_back(std::to_string(depth) + ":" + std::string(AssetBundleTypeName(e.AssetType)) + ":" +
                          e.AssetName);
    return out;
}

class DependencyConfig : public LoaderFixture {};

TEST_F(DependencyConfig, ParsesSectionsKindsAndDepthsSkippingMalformedParts) {
    AssetBundleConfig config;
    // Entries are trimmed, but a kind is not: the blank before "Shader" makes it unknown. "2=a=b"
    // and "0=a:b" have one separator too many and are dropped, while the good entry beside "2=a=b"
    // is kept.
    config.ParseConfig(
        "Texture:0=ignored,;\n"  // before any section
        "  [ui_bag]  \r\n"
        "\tTexture:1=bag_bg, 0 = bag_icons ,;Material:1=bag_mat,;\n"
        "Sound:x=click,2=a=b,;; Shader:0=skipped,;Bogus:0=nothing,;Template:0=a:b\n"
        "[]\n"
        "Animation:3=anim,\n"
        "[ui_bag]\n"
        "Texture:1=bag_more,\n");
    // The second [ui_bag] adds to the first instead of replacing it, and the nameless "[]" counts
    // as a section of its own.
    EXPECT_EQ(config.SectionCount(), 2u);
    // Depth comes first, then the kind: bag_more is read after bag_mat but is listed beside the
    // other texture of depth 1.
    EXPECT_EQ(Names(config.GetConfig("ui_bag")),
              (std::vector<std::string>{"0:Texture:bag_icons", "0:Sound:click", "1:Texture:bag_bg",
                                        "1:Texture:bag_more", "1:Material:bag_mat"}));
    EXPECT_EQ(Names(config.GetConfig("")), std::vector<std::string>{"3:Animation:anim"});
    EXPECT_EQ(CountCode(2018203), 1) << "a depth that is not a number counts as 0";
    EXPECT_EQ(CountText("Load uiconfig filed warning, Invailde asset index,click"), 1);
    EXPECT_EQ(CountCode(3018202), 1);
    EXPECT_EQ(CountText("Load assetBundle error,Sound:x=click,2=a=b,"), 1);
    EXPECT_TRUE(config.GetConfig("absent").empty());
    EXPECT_EQ(config.GetConfig("ui_bag", AssetBundleType::Max), nullptr);
    ASSERT_NE(config.GetConfig("ui_bag", AssetBundleType::Texture), nullptr);
    EXPECT_EQ(config.GetConfig("ui_bag", AssetBundleType::Texture)->size(), 2u);
}

TEST_F(DependencyConfig, WrittenFormReadsBackWithTheLongestKindName) {
    // A keyword matches by its beginning and the longest kind wins, so "ScriptDLL" is not taken
    // for Script and "SceneFileX" is still SceneFile. Case and a leading blank matter.
    const struct {
        std::string_view keyword;
        AssetBundleType type;
    } cases[] = {{"ScriptDLL", AssetBundleType::ScriptDLL},
                 {"Script", AssetBundleType::Script},
                 {"SceneFileX", AssetBundleType::SceneFile},
                 {" Texture", AssetBundleType::Max},
                 {"Txt", AssetBundleType::Txt},
                 {"txt", AssetBundleType::Max}};
    for (const auto& c : cases) EXPECT_EQ(AssetBundleConfig::GetSubType(c.keyword), c.type) << c.keyword;

    AssetBundleConfig config;
    config.AddConfig("wnd", AssetBundleType::ScriptDLL, "logic", 2);
    config.AddConfig("wnd", AssetBundleType::Texture, "bg", 1);
    config.AddConfig("wnd", AssetBundleType::Texture, "icons", 0);
    config.AddConfig("wnd", AssetBundleType::Max, "nothing", 0);
    config.AddConfig("empty", AssetBundleType::Texture, "gone", 0);
    config.ClearSection("empty");
    config.AddConfig("later", AssetBundleType::Sound, "s", 0);
    config.ClearSection("later");
    config.ParseConfig("[bare]\n");
    // Entries were added in another order: the text puts Texture before ScriptDLL and depth 0
    // before 1. The unknown kind and the cleared sections leave no trace, while a section that was
    // parsed without entries keeps its heading.
    EXPECT_EQ(config.ToText(), "\xEF\xBB\xBF[wnd]\n\tTexture:0=icons,1=bg,;ScriptDLL:2=logic,;\n[bare]\n\t\n");

    const std::string path = Dir() + "saved.txt";
    ASSERT_TRUE(config.SaveConfig(path));
    TextLoader::Instance().InitTextLoader(Dir());
    AssetBundleConfig reread;
    reread.LoadConfig("saved", "");
    EXPECT_EQ(Names(reread.GetConfig("wnd")),
              (std::vector<std::string>{"0:Texture:icons", "1:Texture:bg", "2:ScriptDLL:logic"}));
}

TEST_F(DependencyConfig, DependencyLoaderFindsItsConfigurationOnceAndLoadsDepthsInOrder) {
    AssetDepLoader::ResetShared();
    TextLoader::Instance().InitTextLoader(Dir());
    WriteFile("Res_Android/UIs/Txt/uiconfig.txt",
              "\xEF\xBB\xBF[ui_bag]\n\tTexture:1=bag_bg,;Template:0=bag_item,;Script:0=logic,;\n");
    WriteBundle("Res_Android/UIs/bag_bg.texture", TextBundle({{"bag_bg", "pixels"}}));
    WriteBundle("Res_Android/UIs/bag_item.template", TextBundle({{"bag_item", "tree"}}));

    UIWndLoader windows;
    windows.InitUIWndLoader(Dir() + "Res_Android/UIs/", "Txt/");
    auto& host = Engine::GameObject::Create("host").AddComponent<Common::SingleTaskHost>();
    // Loading twice must take a second hold on each bundle, which the reference count of 2 below
    // shows.
    for (int round = 0; round < 2; ++round) {
        const Engine::TaskId task = host.StartTask(windows.LoadDepAssetSync("ui_bag", "uiconfig", false));
        ASSERT_TRUE(RunUntil([&] { return !host.IsTaskRunning(task); }));
    }
    EXPECT_EQ(CountCode(3018201), 0) << "the application folder is applied once";
    // The configuration has one script entry, so the two rounds give one report each.
    EXPECT_EQ(CountCode(3018402), 2) << "script entries are stored but cannot be loaded";
    AssetLoader* textures = AssetDepLoader::KindLoader(AssetBundleType::Texture);
    AssetLoader* templates = AssetDepLoader::KindLoader(AssetBundleType::Template);
    ASSERT_TRUE(textures && templates);
    EXPECT_EQ(textures->LoaderHost()->Name(), "AD_Texture");
    ASSERT_NE(textures->GetAssetPack("bag_bg"), nullptr);
    EXPECT_EQ(textures->GetAssetPack("bag_bg")->ReferCount(), 2);
    EXPECT_NE(templates->GetMainAsset("bag_item"), nullptr);

    // Each load is matched by one unload, after which no texture pack is left. The script entry is
    // reported on each unload too, under its own code.
    windows.UnloadDepAsset("ui_bag", "uiconfig");
    windows.UnloadDepAsset("ui_bag", "uiconfig");
    EXPECT_EQ(textures->PackCount(), 0u);
    EXPECT_EQ(CountCode(3018403), 2);
    // Unloading by a configuration that was never read does nothing and adds no report.
    windows.UnloadDepAsset("ui_bag", "never_read");
    EXPECT_EQ(CountCode(3018403), 2);

    // A missing configuration is cached empty: its loads end at once with nothing loaded.
    const Engine::TaskId missing = host.StartTask(windows.LoadDepAssetSync("ui_bag", "absent", false));
    EXPECT_FALSE(host.IsTaskRunning(missing));
    EXPECT_EQ(CountCode(3018201), 1);
    // Clears the shared loaders before the bundles themselves go, so that the next test does not
    // find them in use.
    AssetDepLoader::ResetShared();
    Engine::AssetBundle::UnloadAll(true);
}

TEST_F(DependencyConfig, WindowLoaderPreparesAtOnceWaitsOneFrameAndLoadsWindowScenes) {
    UIWndLoader windows;
    auto& host = Engine::GameObject::Create("host").AddComponent<Common::SingleTaskHost>();
    EXPECT_FALSE(host.IsTaskRunning(host.StartTask(windows.PrepareUISync())));
    const Engine::TaskId wait = host.StartTask(windows.LoadUIWndSync("ui_bag", true));
    // The task is still waiting right after its start, and the single frame run below completes
    // it.
    EXPECT_TRUE(host.IsTaskRunning(wait));
    m_runtime.RunFrame();
    EXPECT_FALSE(host.IsTaskRunning(wait));

    // No scene source is registered under this name, so the task ends at once instead of waiting
    // for a scene.
    EXPECT_FALSE(host.IsTaskRunning(host.StartTask(windows.LoadUIWndLevel("ui_absent"))));
    int built = 0;
    // Counts the builds and reports success each time, since the counter is above 0 from the first
    // call on.
    m_runtime.Scenes().RegisterSource("ui_bag", [&](Engine::Scene&, std::string&) { return ++built > 0; });
    for (int i = 0; i < 2; ++i) {
        const Engine::TaskId level = host.StartTask(windows.LoadUIWndLevel("ui_bag"));
        ASSERT_TRUE(RunUntil([&] { return !host.IsTaskRunning(level); }));
    }
    EXPECT_EQ(built, 2) << "a window scene loaded twice is built twice";
}

}  // namespace
}  // namespace Korvane::Qev::Loader::Testing
