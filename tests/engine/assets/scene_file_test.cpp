/*
 * Checks how scene and template text becomes live objects, how mistakes in it are reported and how
 * scenes are loaded by name. Text is first parsed into a document and then built into a scene, or
 * kept in a Template that can be instantiated repeatedly. Building creates the objects, fills
 * their fields and resolves references before anything wakes. A probe component appends to a
 * global list as it wakes, and the tests compare that list to learn the order and what each
 * reference held. The fixture points the application folder at a temporary one, where included
 * files and package scenes are looked up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/scene_file.h"
#include "engine/assets/template.h"
#include "engine/platform/files.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Korvane::Engine {
namespace {

namespace fs = std::filesystem;

// Global because the probes are created by the loader and have no link to the running test. It
// outlives each test, so SetUp clears it.
std::vector<std::string> g_awake;

/// Records, as it wakes, what its object reference points at, so a test sees that references were fixed up and
/// every object of the file existed before the first Awake.
class SceneProbe : public Component {
public:
    static void DescribeFields(FieldList<SceneProbe>& f) {
        // These strings are the attribute names used in the files. Only m_fSpeed is required; the
        // others keep their defaults when left out. A style may supply the required value, as it
        // does for Floor below.
        f.Add("m_fSpeed", &SceneProbe::m_fSpeed, Need::Required)
            .Add("m_strLabel", &SceneProbe::m_strLabel)
            .Add("m_v3Offset", &SceneProbe::m_v3Offset)
            .Add("m_target", &SceneProbe::m_target)
            .Add("m_partner", &SceneProbe::m_partner)
            .Add("m_tags", &SceneProbe::m_tags);
    }
    float m_fSpeed = 0;
    std::string m_strLabel;
    Vec3 m_v3Offset{0, 0, 0};
    Ref<GameObject> m_target;
    // Written in a file as the path of an object, like m_target, but resolved to the SceneProbe on
    // that object. An object without one is an error.
    Ref<SceneProbe> m_partner;
    std::vector<int> m_tags;

protected:
    void Awake() override {
        // Gives entries such as "Lamp->Floor", or "Lamp->-" when the reference is unset.
        g_awake.push_back(GetGameObject().Name() + "->" + (m_target ? m_target->Name() : std::string("-")));
    }
};

// Has no fields, so it can stand in a file without attributes where only its presence matters.
class SceneMarker : public Component {};

QEV_REGISTER_COMPONENT(SceneProbe)
QEV_REGISTER_COMPONENT(SceneMarker)

/// A package folder of its own for each test.
class SceneFiles : public ::testing::Test {
protected:
    void SetUp() override {
        g_awake.clear();
        // The application folder is shared by the whole process, so the old value is kept for
        // TearDown to restore.
        m_previousAppDir = Paths::AppDir();
        m_dir = fs::temp_directory_path() / ("qev_scene_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        // Opening an output file does not create missing folders, so Scenes has to exist before
        // Write is called.
        fs::create_directories(m_dir / "Scenes");
        Paths::SetAppDir(m_dir.string());
    }
    void TearDown() override {
        Paths::SetAppDir(m_previousAppDir);
        fs::remove_all(m_dir);
    }
    void Write(const std::string& relative, const std::string& text) {
        std::ofstream(m_dir / relative, std::ios::binary) << text;
    }
    /// The error of parsing and building text as Scenes/bad.scene into an empty scene.
    std::string BuildError(const std::string& text, const SceneFile::FindAsset& find = {}) {
        Scene& scene = m_runtime.Scenes().Active();
        // Counted before parsing, so the comparison at the end covers a failure in either step.
        const std::size_t before = scene.RootCount();
        std::string error;
        const auto document = SceneFile::Parse(text, "Scenes/bad.scene", error);
        // A parse failure has already filled error and there is nothing to build. Text that parses
        // must then fail in Build, so a row that unexpectedly succeeds is caught here.
        if (document) {
            EXPECT_FALSE(SceneFile::Build(*document, scene, error, find)) << text;
        }
        EXPECT_EQ(scene.RootCount(), before) << "a failed build leaves nothing behind: " << text;
        return error;
    }

    Runtime m_runtime;
    fs::path m_dir;
    std::string m_previousAppDir;
};

TEST_F(SceneFiles, BuildsHierarchyWithStylesIncludesFieldsAndReferencesBeforeAnyAwake) {
    Write("Scenes/common.xml", R"(<scene>
  <style name="fast"><SceneProbe m_fSpeed="9" m_strLabel="styled" m_v3Offset="1 1 1"/></style>
  <object name="Lamp" layer="4"><SceneProbe m_fSpeed="1" m_target="Floor"/><SceneMarker/></object>
</scene>)");
    // Floor's probe has no m_fSpeed of its own and relies on the included style for it. Lamp, in
    // the included file, refers to Floor in this one, so references reach across files and forward
    // to objects made later.
    const std::string main = R"(<scene>
  <include file="Scenes/common.xml"/>
  <object name="Floor" layer="Ignore Raycast" position="1 2 3" rotation="0 90 0" scale="20 1 20">
    <SceneProbe style="fast" m_strLabel="own" m_target="Lamp" m_partner="Floor/Child" m_tags="1;2;3"/>
    <object name="Child" active="false">
      <SceneProbe m_fSpeed="2.5" m_target="Floor"/>
    </object>
  </object>
</scene>)";
    std::string error;
    const auto document = SceneFile::Parse(main, "Scenes/demo.scene", error);
    ASSERT_TRUE(document) << error;
    Scene& scene = m_runtime.Scenes().Active();
    ASSERT_TRUE(SceneFile::Build(*document, scene, error)) << error;

    // The roots are Lamp and Floor. Child sits below Floor, and the style creates no object.
    ASSERT_EQ(scene.RootCount(), 2u);
    GameObject& lamp = scene.Root(0);
    GameObject& floor = scene.Root(1);
    EXPECT_EQ(lamp.Name(), "Lamp") << "an include's objects go where the include stands";
    EXPECT_EQ(lamp.Layer(), 4);
    EXPECT_NE(lamp.GetComponent<SceneMarker>(), nullptr);
    EXPECT_EQ(floor.Layer(), 2) << "layers by name";
    EXPECT_EQ(floor.GetTransform().LocalPosition(), Vec3(1, 2, 3));
    EXPECT_NEAR(floor.GetTransform().LocalEulerAngles().y, 90.0f, 1e-4f);
    EXPECT_EQ(floor.GetTransform().LocalScale(), Vec3(20, 1, 20));

    const auto* probe = floor.GetComponent<SceneProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->m_fSpeed, 9.0f) << "from the style";
    EXPECT_EQ(probe->m_strLabel, "own") << "the element's own value overrides its style's";
    EXPECT_EQ(probe->m_v3Offset, Vec3(1, 1, 1));
    EXPECT_EQ(probe->m_tags, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(probe->m_target.Get(), &lamp);

    Transform* child = floor.GetTransform().Find("Child");
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->Owner().ActiveSelf());
    // The path "Floor/Child" names an object, yet the field receives the probe component found on
    // it.
    EXPECT_EQ(probe->m_partner.Get(), child->Owner().GetComponent<SceneProbe>());
    // References are filled in on inactive objects too, even though those do not wake.
    EXPECT_EQ(child->Owner().GetComponent<SceneProbe>()->m_target.Get(), &floor);

    // Lamp wakes first yet already sees Floor, made after it; the inactive child does not wake.
    EXPECT_EQ(g_awake, (std::vector<std::string>{"Lamp->Floor", "Floor->Lamp"}));
}

TEST_F(SceneFiles, EveryKindOfErrorNamesFileLineAndObjectAndLeavesNothing) {
    // Includes itself, so reading it without a check for repeats would never end.
    Write("Scenes/loop.xml", R"(<scene><include file="Scenes/loop.xml"/></scene>)");
    // Places the component on the third line of the text, which is why the expected errors built
    // with it say ":3:".
    const auto inObject = [](const std::string& component) {
        return "<scene>\n  <object name=\"A\">\n    " + component + "\n  </object>\n</scene>\n";
    };
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {inObject("<Nope/>"), "Scenes/bad.scene:3: object 'A': no component named Nope"},
        {inObject(R"(<SceneProbe m_fSpeed="1" m_color="red"/>)"),
         "Scenes/bad.scene:3: object 'A': SceneProbe has no field 'm_color'"},
        {inObject("<SceneProbe/>"), "Scenes/bad.scene:3: object 'A': SceneProbe needs field 'm_fSpeed'"},
        {inObject(R"(<SceneProbe m_fSpeed="fast"/>)"), "Scenes/bad.scene:3: object 'A': SceneProbe.m_fSpeed: 'fast'"},
        {inObject(R"(<SceneProbe m_fSpeed="1" m_target="A/Nowhere"/>)"),
         "Scenes/bad.scene:3: object 'A': SceneProbe.m_target: no object at path 'A/Nowhere'"},
        {"<scene>\n  <object name=\"A\">\n    <SceneProbe m_fSpeed=\"1\" m_partner=\"B\"/>\n  </object>\n"
         "  <object name=\"B\"/>\n</scene>",
         "Scenes/bad.scene:3: object 'A': SceneProbe.m_partner: object 'B' has no component of the field's type"},
        {inObject(R"(<SceneProbe style="ghost"/>)"), "Scenes/bad.scene:3: object 'A': no style named 'ghost'"},
        {inObject(R"(<instance template="ghost"/>)"), "Scenes/bad.scene:3: object 'ghost': no template named 'ghost'"},
        {"<scene>\n  <object name=\"A\" layer=\"Nowhere\"/>\n</scene>",
         "Scenes/bad.scene:2: object 'A': no layer 'Nowhere'"},
        {"<scene>\n  <object name=\"A\" position=\"1 2\"/>\n</scene>", "Scenes/bad.scene:2: object 'A': position:"},
        {"<scene>\n  <object name=\"A\" colour=\"red\"/>\n</scene>",
         "Scenes/bad.scene:2: <object> has no attribute 'colour'"},
        {"<scene>\n  <object/>\n</scene>", "Scenes/bad.scene:2: <object> needs a name"},
        {"<scene>\n  <object name=\"A\">\n    <SceneMarker>\n  </object>\n</scene>",
         "Scenes/bad.scene:4: malformed XML"},
        {"<scene>\n  <object name=\"A\">\n    <Scene", "Scenes/bad.scene:3: malformed XML"},
        {"", "Scenes/bad.scene:1: malformed XML"},
        {"<scene>\n  <include file=\"Scenes/missing.xml\"/>\n</scene>",
         "Scenes/bad.scene:2: cannot include 'Scenes/missing.xml'"},
        {R"(<scene><include file="Scenes/loop.xml"/></scene>)", "Scenes/loop.xml: includes itself"},
        // The first object is fine and made; the failure after it must take it away again.
        {"<scene>\n  <object name=\"Ok\"><SceneMarker/></object>\n  <object name=\"B\"><Nope/></object>\n</scene>",
         "Scenes/bad.scene:3: object 'B': no component named Nope"},
    };
    for (const auto& [text, expected] : cases) {
        const std::string error = BuildError(text);
        EXPECT_NE(error.find(expected), std::string::npos) << "error: " << error << "\nexpected: " << expected;
    }
    // This covers the last row as well, where an object was already made before the next one
    // failed.
    EXPECT_TRUE(g_awake.empty()) << "nothing of a failed build wakes";
}

TEST_F(SceneFiles, TemplateInstancesAreIndependentPlacedAndAwakeAtOnce) {
    std::string error;
    // The last argument asks for a template, so the text may have an object as its root element
    // instead of a scene.
    auto document = SceneFile::Parse(R"(<object name="Spinner" position="0 1 0">
  <SceneProbe m_fSpeed="3" m_target="Spinner/Blade"/>
  <object name="Blade"><SceneMarker/></object>
</object>)",
                                     "Templates/spinner.template", error, SceneFile::PackageReader(), true);
    ASSERT_TRUE(document) << error;
    const Template spinner(std::move(*document));

    GameObject& holder = GameObject::Create("Holder");
    holder.GetTransform().SetPosition({10, 0, 0});
    GameObject* first = spinner.Instantiate(holder.GetTransform());
    // The given position replaces the one in the file: the copy lands at (5, 0, 0) and not at (5,
    // 1, 0).
    GameObject* second = spinner.Instantiate(nullptr, Vec3{5, 0, 0}, Math::Euler({0, 90, 0}));
    ASSERT_TRUE(first && second) << spinner.Error();
    // No frame has run yet, so waking happens inside Instantiate. Blade carries only a SceneMarker
    // and adds no entry.
    EXPECT_EQ(g_awake, (std::vector<std::string>{"Spinner->Blade", "Spinner->Blade"}));
    EXPECT_EQ(first->GetTransform().Parent(), &holder.GetTransform());
    // The holder's (10, 0, 0) plus the file's local (0, 1, 0) gives (10, 1, 0).
    EXPECT_EQ(first->GetTransform().Position(), Vec3(10, 1, 0)) << "placed as in the file, below its parent";
    EXPECT_EQ(second->GetTransform().Position(), Vec3(5, 0, 0));
    EXPECT_NEAR(second->GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    for (GameObject* copy : {first, second})
        EXPECT_EQ(copy->GetComponent<SceneProbe>()->m_target.Get(), &copy->GetTransform().Find("Blade")->Owner())
            << "each copy's reference points into itself";

    // A scene file uses the template by name, renaming and moving the copy and reaching into it.
    const auto find = [&](const std::type_info& type, std::string_view name) -> Object* {
        // Both the type and the name must match, and null means not found. The lookup hands out a
        // non-const Object, while spinner is const, hence the cast. The template stays owned by
        // this test and must outlive the build.
        return type == typeid(Template) && name == "spinner" ? const_cast<Template*>(&spinner) : nullptr;
    };
    document = SceneFile::Parse(R"(<scene>
  <instance template="spinner" name="Fan" position="0 2 0"><SceneMarker/></instance>
  <object name="Watcher"><SceneProbe m_fSpeed="1" m_target="Fan/Blade"/></object>
</scene>)",
                                "Scenes/hall.scene", error);
    ASSERT_TRUE(document) << error;
    Scene& scene = m_runtime.Scenes().Active();
    ASSERT_TRUE(SceneFile::Build(*document, scene, error, find)) << error;
    GameObject* fan = scene.FindRoot("Fan");
    ASSERT_NE(fan, nullptr);
    // The instance's position replaces the template's own (0, 1, 0) and is not added to it, which
    // would give y = 3.
    EXPECT_EQ(fan->GetTransform().LocalPosition(), Vec3(0, 2, 0));
    EXPECT_NE(fan->GetComponent<SceneMarker>(), nullptr);
    // Watcher's path uses the new name Fan, so renaming the copy has to take effect before
    // references are resolved.
    EXPECT_EQ(scene.FindRoot("Watcher")->GetComponent<SceneProbe>()->m_target.Get(),
              &fan->GetTransform().Find("Blade")->Owner());

    // A template element may wrap the root object, but two objects inside it are refused because
    // Instantiate returns a single one.
    EXPECT_FALSE(SceneFile::Parse("<template><object name=\"a\"/><object name=\"b\"/></template>", "Templates/two",
                                  error, SceneFile::PackageReader(), true));
    EXPECT_NE(error.find("Templates/two: a template holds one root object"), std::string::npos) << error;
}

TEST_F(SceneFiles, PackageScenesLoadByNameAndUnknownOrMissingOnesAreRefused) {
    Write("Scenes/demo.scene", R"(<scene><object name="Floor"><SceneProbe m_fSpeed="1"/></object></scene>)");
    // The count is 1 because the test's folder holds one scene file, which is registered under its
    // name without the extension.
    EXPECT_EQ(SceneFile::RegisterPackageScenes(), 1u);
    // An unregistered name is refused at once with a null request and not with a request that
    // fails later.
    EXPECT_EQ(m_runtime.Scenes().LoadAsync("nowhere", LoadSceneMode::Single), nullptr);

    const auto load = m_runtime.Scenes().LoadAsync("demo", LoadSceneMode::Single);
    ASSERT_NE(load, nullptr);
    m_runtime.RunFrame();
    ASSERT_TRUE(load->IsDone());
    EXPECT_FALSE(load->Failed()) << load->Error();
    ASSERT_NE(load->LoadedScene(), nullptr);
    EXPECT_NE(load->LoadedScene()->FindRoot("Floor"), nullptr);

    // Registering does not need the file to exist. The request is therefore handed out, and the
    // missing file shows up as a failed load once a frame has run.
    SceneFile::RegisterPackageScene("gone", "Scenes/gone.scene");
    const auto gone = m_runtime.Scenes().LoadAsync("gone", LoadSceneMode::Additive);
    ASSERT_NE(gone, nullptr);
    m_runtime.RunFrame();
    EXPECT_TRUE(gone->Failed());
    EXPECT_NE(gone->Error().find("Scenes/gone.scene"), std::string::npos) << gone->Error();
}

}  // namespace
}  // namespace Korvane::Engine
