/*
 * Runs the loaders for effects, atlases, textures, scenes, shaders, templates and materials
 * against small bundles written to disk. Each test writes its bundles, points a loader at their
 * folder, then either runs a load task to its end on a host object or starts a callback load and
 * steps frames until the callbacks arrive. The getters are then checked for the right object, for
 * null when the object is of another kind, and for the codes or texts logged. Bundles are held in
 * process-wide state, so they are cleared after each test.
 */
#include "resources/loaders/typed_loaders.h"

#include "loader_fixture.h"
#include "resources/loaders/material_loader.h"
#include "resources/loaders/stage_loaders.h"

namespace Korvane::Qev::Loader::Testing {
namespace {

/// A bundle whose objects are templates, texts or scenes, by the type given.
Entries Bundle(const std::vector<std::tuple<std::string, std::string, std::string>>& objects) {
    // Builds the manifest by hand and names the content files by position. One object {"spark",
    // "Template", TREE} gives {"objects": [{"name": "spark", "type": "Template", "file": "o0"}]}
    // and an entry "o0" holding TREE. Names and types go in unescaped, so a quote or backslash in
    // one would break the JSON.
    std::string manifest = R"({"objects": [)";
    Entries entries;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const auto& [name, type, content] = objects[i];
        const std::string file = "o" + std::to_string(i);
        manifest += (i ? "," : "") + std::string(R"({"name": ")") + name + R"(", "type": ")" + type +
                    R"(", "file": ")" + file + R"("})";
        entries.emplace_back(file, content);
    }
    // The manifest is complete only after the loop, yet it has to be the first entry, hence the
    // insert at the front.
    entries.emplace(entries.begin(), "bundle.json", manifest + "]}");
    return entries;
}

const std::string TREE = R"(<object name="Root"><object name="Child"/></object>)";

class TypedLoaders : public LoaderFixture {
protected:
    // Resident packs survive their loader's unload calls, so the bundles are dropped here, before
    // the base fixture is taken down.
    void TearDown() override {
        Engine::AssetBundle::UnloadAll(true);
        LoaderFixture::TearDown();
    }
    // The key of fixture and tag gives the callback an identity, which a capturing lambda lacks.
    // Calls are recorded as "tag:name", so a test can check both order and argument.
    Common::Callback<std::string> Recorder(int tag) {
        return Common::Callback<std::string>::Keyed(this, static_cast<std::uintptr_t>(tag), [this, tag](std::string n) {
            m_calls.push_back(std::to_string(tag) + ":" + n);
        });
    }
    /// Starts task on a host and runs frames until it ends.
    bool Run(Engine::Task<> task) {
        // True means only that the task ended, not that the load succeeded; a load of a missing
        // bundle returns true as well.
        const Engine::TaskId id = m_host->StartTask(std::move(task));
        return RunUntil([&] { return !m_host->IsTaskRunning(id); });
    }
    /// A host that outlives scene switches, as every loader's host does.
    static Common::SingleTaskHost* PersistentHost() {
        // Without DontDestroyOnLoad the scene switch would destroy the host that is running the
        // switch, and m_host would dangle.
        auto& object = Engine::GameObject::Create("host");
        Engine::GameObject::DontDestroyOnLoad(object);
        return &object.AddComponent<Common::SingleTaskHost>();
    }
    Common::SingleTaskHost* m_host = PersistentHost();
    std::vector<std::string> m_calls;
};

TEST_F(TypedLoaders, EffectCallbacksComeInOrderAndEachLoadNeedsAnUnload) {
    WriteBundle("Effects/spark.template", Bundle({{"spark", "Template", TREE}}));
    EffectLoader effects;
    effects.InitEffectLoader(Dir() + "Effects/");
    effects.LoadEffectAsync("spark", Recorder(1));
    effects.LoadEffectAsync("spark", Recorder(2));
    // The load finishes in a later frame, so right after the two calls there is nothing to get.
    EXPECT_EQ(effects.GetEffect("spark"), nullptr);
    ASSERT_TRUE(RunUntil([&] { return m_calls.size() == 2; }));
    EXPECT_EQ(m_calls, (std::vector<std::string>{"1:spark", "2:spark"}));
    ASSERT_NE(effects.GetEffect("spark"), nullptr);
    // Two loads made two references. This unload leaves one although its callback is unknown, and
    // the next brings the pack count to 0.
    effects.UnloadEffect("spark", Recorder(7));  // never added: only the reference goes
    EXPECT_NE(effects.GetEffect("spark"), nullptr);
    effects.UnloadEffect("spark");
    EXPECT_EQ(effects.GetEffect("spark"), nullptr);
    EXPECT_EQ(effects.Inner().PackCount(), 0u);
}

TEST_F(TypedLoaders, GettersGiveNothingOfAnotherKindAndResidentTexturesStay) {
    WriteBundle("Atlas/icons.template", Bundle({{"icons", "Text", "not a tree"}}));
    AtlasLoader atlases;
    atlases.InitAtlasLoader(Dir() + "Atlas/");
    ASSERT_TRUE(Run(atlases.LoadAtlasSync("icons")));
    EXPECT_EQ(atlases.GetAtlas("icons"), nullptr);
    // The pack did load and has a main asset, so the null above comes from the check of its kind
    // and not from a failed load.
    EXPECT_NE(atlases.Inner().GetMainAsset("icons"), nullptr);

    WriteBundle("Textures/sky.texture", Bundle({{"sky", "Text", "pixels"}}));
    TextureLoader textures;
    textures.InitTextureLoader(Dir() + "Textures/");
    // The true flag makes the pack resident: three unloads against one load still leave it in
    // place.
    ASSERT_TRUE(Run(textures.LoadTextureSync("sky", true)));
    for (int i = 0; i < 3; ++i) textures.UnloadTexture("sky");
    EXPECT_NE(textures.Inner().GetMainAsset("sky"), nullptr);
    EXPECT_EQ(textures.GetTexture("sky"), nullptr) << "a text is no texture";
}

TEST_F(TypedLoaders, StageSwitchPassesThroughTheEmptySceneAndLeavesNoStagePack) {
    WriteBundle("Stages/town.stage", Bundle({{"town", "Scene", R"(<scene><object name="Ground"/></scene>)"}}));
    Engine::GameObject::Create("old map thing");
    SceneLoader scenes;
    scenes.InitSceneLoader(Dir() + "Stages/");
    // An empty stage name goes to the empty scene and no further, which is enough to clear the old
    // scene's objects.
    ASSERT_TRUE(Run(scenes.LoadSceneSync("", false)));
    EXPECT_EQ(Engine::GameObject::Find("old map thing"), nullptr);
    ASSERT_NE(m_runtime.Scenes().Find("empty"), nullptr);

    ASSERT_TRUE(Run(scenes.LoadSceneSync("town", false)));
    EXPECT_NE(Engine::GameObject::Find("Ground"), nullptr) << "the scene keeps its objects after its bundle goes";
    EXPECT_EQ(scenes.Inner().PackCount(), 0u);
    EXPECT_TRUE(Engine::AssetBundle::Loaded().empty());

    // The old stage is left before the new one is found, so a missing bundle ends with Ground
    // gone, no pack held and one logged error.
    ASSERT_TRUE(Run(scenes.LoadSceneSync("nowhere", false)));
    EXPECT_EQ(Engine::GameObject::Find("Ground"), nullptr);
    EXPECT_EQ(scenes.Inner().PackCount(), 0u);
    EXPECT_EQ(CountCode(3018602), 1);
}

TEST_F(TypedLoaders, ShadersComeFromTheOneResidentPackByName) {
    ShaderLoader shaders;
    shaders.InitShaderLoader(Dir() + "Shaders/");
    EXPECT_EQ(shaders.GetShader("Korvane/Block"), nullptr);
    EXPECT_EQ(CountCode(3019803), 1);
    // No shader bundle has been written yet, so this load fails and logs 3019801 once.
    ASSERT_TRUE(Run(shaders.LoadAllShaderSync()));
    EXPECT_EQ(CountCode(3019801), 1);

    const std::string outline =
        R"({"name": "Korvane/Outline/Colored_Blended", "vertex": "void main() {}", "fragment": "void main() {}"})";
    WriteBundle("Shaders/shaders_all.shader", Bundle({{"Korvane/Outline/Colored_Blended", "Shader", outline},
                                                      {"Korvane/Block", "Text", "not a shader"}}));
    ShaderLoader loaded;
    loaded.InitShaderLoader(Dir() + "Shaders/");
    ASSERT_TRUE(Run(loaded.LoadAllShaderSync()));
    // StartTask runs the task up to its first wait, so a load with nothing to do has ended before
    // any frame is stepped.
    const Engine::TaskId again = m_host->StartTask(loaded.LoadAllShaderSync());
    EXPECT_FALSE(m_host->IsTaskRunning(again)) << "a second load ends at once";
    ASSERT_NE(loaded.GetShader("Korvane/Outline/Colored_Blended"), nullptr);
    EXPECT_EQ(CountCode(3019802), 0);
    EXPECT_EQ(loaded.GetShader("Korvane/Block"), nullptr) << "a text is no shader";
    EXPECT_EQ(CountCode(3019802), 1);
    EXPECT_EQ(loaded.GetShader("Korvane/None"), nullptr);
    EXPECT_EQ(loaded.GetShader("Korvane/None"), nullptr);
    EXPECT_EQ(CountCode(3019802), 3) << "once per call";
    // Still the one from the first loader's failed load; the successful load added none.
    EXPECT_EQ(CountCode(3019801), 1);
}

TEST_F(TypedLoaders, StartUpTemplatesAreResidentInTheirOrder) {
    for (const std::string_view name : TemplateLoader::ResidentTemplates())
        WriteBundle("Templates/" + std::string(name) + ".template", Bundle({{std::string(name), "Template", TREE}}));
    TemplateLoader templates;
    templates.InitTemplateLoader(Dir() + "Templates/");
    ASSERT_TRUE(Run(templates.PrepareTemplateSync()));
    EXPECT_EQ(TemplateLoader::ResidentTemplates().front(), "pr_first_person_controller");
    EXPECT_EQ(TemplateLoader::ResidentTemplates().back(), "pr_bow_trajector");
    for (const std::string_view name : TemplateLoader::ResidentTemplates()) {
        // One unload for the one load would free an ordinary pack; the template must still be
        // there because it is resident.
        templates.UnloadTemplate(name);
        EXPECT_NE(templates.GetTemplate(name), nullptr) << name;
    }
    EXPECT_EQ(templates.GetTemplate("pr_other"), nullptr);
}

TEST_F(TypedLoaders, MaterialsAreTheObjectBearingTheirBundlesName) {
    // The matching object is put second on purpose, so that taking a bundle's first object would
    // fail the name check below.
    WriteBundle("Material/gold.material", Bundle({{"other", "Material", R"({"shader": "Standard"})"},
                                                  {"gold", "Material", R"({"shader": "Standard"})"}}));
    WriteBundle("Material/bad.material",
                Bundle({{"other", "Material", R"({"shader": "Standard"})"}, {"bad", "Text", "b"}}));
    MaterialLoader materials;
    materials.InitMaterialLoader(Dir() + "Material/");
    // Asking before the load and asking for an object of the wrong kind both give null, but they
    // log different texts, so the log tells the two apart.
    EXPECT_EQ(materials.GetMaterial("gold"), nullptr);
    EXPECT_EQ(CountText("MaterialLoader GetMaterial, AssetBundle can not be null. key : gold"), 1);
    materials.LoadMaterialaAsync("gold", Recorder(1));
    materials.LoadMaterialaAsync("bad", Recorder(2));
    ASSERT_TRUE(RunUntil([&] { return m_calls.size() == 2; }));
    ASSERT_NE(materials.GetMaterial("gold"), nullptr);
    EXPECT_EQ(materials.GetMaterial("gold")->Name(), "gold") << "the one bearing the bundle's name, not the first";
    EXPECT_EQ(materials.GetMaterial("bad"), nullptr) << "a text is no material";
    EXPECT_EQ(CountText("MaterialLoader GetMaterial, obj can not be null. key : bad"), 1);
}

}  // namespace
}  // namespace Korvane::Qev::Loader::Testing
