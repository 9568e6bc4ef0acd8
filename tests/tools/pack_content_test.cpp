/*
 * Runs PackContent on real folders and checks what lands on disk, what the returned counts say and
 * what the thrown PackError reads. Two tests pack the project's sample content; the others write a
 * tiny content folder with WriteContent, then rewrite a file or two and pack again.
 * PackProbeSpinner gives those small scenes a registered component with a required number and an
 * optional object path, so scene faults can be provoked without the engine's own components. The
 * component registry is shared across tests, whereas content and output folders belong to one test
 * or one loop pass. Expected messages are compared in full, so a change of wording, line counting
 * or object path in the packer shows up here.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include <fmt/format.h>
#include <zip.h>

#include <fstream>
#include <map>

#include "engine/scene/component_type.h"
#include "json_source.h"
#include "pack_test_util.h"
#include "packer.h"

namespace Korvane::Qev::Pack {
namespace {

using Testing::ScratchDir;

/// A component the scene check can see, standing for the engine's own.
class PackProbeSpinner : public Engine::Component {
public:
    // The strings given here are what scene files and error messages use, so renaming one breaks
    // the expected texts below. Leaving out m_fSpeed is an error, while m_target may be absent, as
    // it is in the style test.
    static void DescribeFields(Engine::FieldList<PackProbeSpinner>& f) {
        f.Add("m_fSpeed", &PackProbeSpinner::m_fSpeed, Engine::Need::Required);
        f.Add("m_target", &PackProbeSpinner::m_target);
    }

private:
    float m_fSpeed = 0;
    Engine::Ref<Engine::GameObject> m_target;
};
QEV_REGISTER_COMPONENT(PackProbeSpinner)

std::string ZipEntry(const std::filesystem::path& zipPath, const char* entry) {
    // An archive that does not open and an entry that is not there both give an empty string, so
    // the caller's own check has to report the failure.
    int error = 0;
    zip_t* z = zip_open(zipPath.c_str(), ZIP_RDONLY, &error);
    if (!z) return "";
    std::string out;
    if (zip_file_t* f = zip_fopen(z, entry, 0)) {
        char buffer[4096];
        // zip_fread returns the bytes read, 0 at the end and -1 on error, so n has to be signed
        // and either result ends the loop. An entry of 10000 bytes arrives as 4096, 4096 and 1808.
        // Appending with an explicit length keeps zero bytes, which a binary mesh may contain.
        for (zip_int64_t n; (n = zip_fread(f, buffer, sizeof buffer)) > 0;) out.append(buffer, std::size_t(n));
        zip_fclose(f);
    }
    zip_close(z);
    return out;
}

TEST(PackContent, PacksTheSampleGameAndRepacksNothingWhenUnchanged) {
    ScratchDir out("package");
    PackOptions options;
    options.m_contentDir = QEV_CONTENT_DIR;
    options.m_outDir = out.Path();
    // The demo scene's components come from other parts of the engine; their own tests check the fields.
    options.m_bAllowUnregistered = true;
    const PackResult first = PackContent(options);
    const std::vector<std::string> bundles{"Res_Android/Models/primitives.model",
                                           "Res_Android/Textures/ground.texture",
                                           "Res_Android/Models/figure.model",
                                           "Res_Android/Animations/figure_walk.animation",
                                           "Res_Android/Materials/demo.material",
                                           "Res_Android/Effects/spark.effect",
                                           "Res_Android/Atlas/ui.atlas",
                                           "Res_Android/Atlas/pr_ui_xmapelement.template",
                                           "Res_Android/Sounds/ui.sound",
                                           "Res_Android/Materials/splash.material",
                                           "Res_Android/Shaders/shaders_all.shader",
                                           "Res_Android/Models/material_all.material",
                                           "Res_Android/Templates/app.template",
                                           "Res_Android/Templates/ui_overlays.template",
                                           "Res_Android/Textures/t_ui_loading_1.texture",
                                           "Res_Android/Atlas/ui_numbers.atlas",
                                           "Res_Android/Templates/ui_showcase.template"};
    // Among the others, in the manifest's order.
    auto at = first.m_bundles.begin();
    // The search resumes at the previous match, which is what checks order: a bundle listed
    // earlier than its predecessor here is not found. Extra bundles in between are skipped. After
    // one miss the iterator stays at the end and the later names miss too, so the first failure
    // reported is the one to read.
    for (const auto& b : bundles) {
        at = std::find(at, first.m_bundles.end(), b);
        EXPECT_NE(at, first.m_bundles.end()) << b;
        EXPECT_TRUE(std::filesystem::is_regular_file(out.Path() / b)) << b;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(out.Path() / "Res_Android/Blocks/fence.bytes"));
    EXPECT_TRUE(std::filesystem::is_regular_file(out.Path() / "Scenes/demo.scene"));
    EXPECT_TRUE(std::filesystem::is_regular_file(out.Path() / "Config/startup.json"));

    const auto manifest =
        nlohmann::json::parse(ZipEntry(out.Path() / "Res_Android/Models/figure.model", "bundle.json"));
    // This has to stop the test, because the manifest is const and indexing a const json array
    // past its end is undefined.
    ASSERT_EQ(manifest["objects"].size(), 3u);
    EXPECT_EQ(manifest["objects"][0]["type"], "Mesh") << "the model is the bundle's main object";
    EXPECT_EQ(manifest["objects"][1]["filter"], "point");
    // Taking substr of an empty string at position 0 is valid, so a missing entry fails the
    // comparison instead of throwing.
    EXPECT_EQ(ZipEntry(out.Path() / "Res_Android/Models/figure.model", "figure.mesh").substr(0, 4), "QMSH");

    // Taken before the second pack, so that a file rewritten with identical bytes would still be
    // noticed by its newer time.
    const auto stamp = std::filesystem::last_write_time(out.Path() / bundles[0]);
    const PackResult second = PackContent(options);
    EXPECT_EQ(second.m_nWritten, 0u);
    // Holds because the first pack had to write the whole output. If packed files were already in
    // the folder, its written count would be smaller than the unchanged count here.
    EXPECT_EQ(second.m_nUnchanged, first.m_nWritten);
    EXPECT_EQ(std::filesystem::last_write_time(out.Path() / bundles[0]), stamp);
}

/// Takes any value; stands in for an engine component that is not part of this build.
class PackStandIn : public Engine::Component {};

enum class Kind : std::uint8_t { Value, Asset, Path };

/// The components of the demo scene and the fields it may set on them, by kind of value.
const std::map<std::string, std::map<std::string, Kind>> DEMO_COMPONENTS{
    {"Camera",
     {{"m_fFieldOfView", Kind::Value},
      {"m_fNear", Kind::Value},
      {"m_fFar", Kind::Value},
      {"m_nDepth", Kind::Value},
      {"m_clearFlags", Kind::Value},
      {"m_backgroundColor", Kind::Value},
      {"m_nCullingMask", Kind::Value}}},
    {"Light", {{"m_color", Kind::Value}, {"m_fIntensity", Kind::Value}}},
    {"MeshFilter", {{"m_mesh", Kind::Asset}}},
    {"MeshRenderer", {{"m_materials", Kind::Asset}}},
    {"SkinnedMeshRenderer",
     {{"m_mesh", Kind::Asset}, {"m_materials", Kind::Asset}, {"m_rootBone", Kind::Path}, {"m_bones", Kind::Path}}},
    {"Animation", {{"m_clips", Kind::Asset}, {"m_defaultClip", Kind::Asset}, {"m_bPlayAutomatically", Kind::Value}}},
    {"Rigidbody", {{"m_fMass", Kind::Value}, {"m_fDrag", Kind::Value}}},
    // The skeleton's bone map, a game component.
    {"PlayerBone",
     {{"m_MixBone", Kind::Path},
      {"m_TweenRotHead", Kind::Path},
      {"m_RootBone", Kind::Path},
      {"m_HeadBone", Kind::Path},
      {"m_BodyBone", Kind::Path},
      {"m_WaistBone", Kind::Path},
      {"m_BagBone", Kind::Path},
      {"m_LeftHandBone", Kind::Path},
      {"m_RightHandBone", Kind::Path},
      {"m_LeftLegBone", Kind::Path},
      {"m_RightLegBone", Kind::Path},
      {"m_DamagePoint", Kind::Path},
      {"m_NamePoint", Kind::Path},
      {"m_AmmoLeftHand", Kind::Path},
      {"m_AmmoRightHand", Kind::Path},
      {"m_MountBone", Kind::Path},
      {"m_Skin", Kind::Path}}},
    {"CapsuleCollider", {{"m_fRadius", Kind::Value}, {"m_fHeight", Kind::Value}}},
    {"BoxCollider", {{"m_v3Size", Kind::Value}, {"m_v3Center", Kind::Value}}},
    {"ParticleSystem",
     {{"m_fStartLifetime", Kind::Value},
      {"m_fStartSpeed", Kind::Value},
      {"m_fStartSize", Kind::Value},
      {"m_fRateOverTime", Kind::Value},
      {"m_startColor", Kind::Value},
      {"m_bLooping", Kind::Value},
      {"m_material", Kind::Asset}}},
};

TEST(PackContent, TheDemoSceneChecksAgainstTheEnginesComponents) {
    // Components the engine already has are checked as they are; the others by stand-ins that know only their
    // field names and which fields name assets or objects.
    for (const auto& [name, fields] : DEMO_COMPONENTS) {
        if (Engine::ComponentRegistry::Find(name)) continue;
        Engine::ComponentType type;
        type.m_strName = name;
        type.m_type = &typeid(PackStandIn);
        type.m_create = [] { return std::make_unique<PackStandIn>(); };
        // The parser is stored in the registry and outlives this loop, so it holds its own copy of
        // kind. Fields are optional here, so a scene that leaves some out still passes, but a
        // field name missing from the table is an error.
        for (const auto& [field, kind] : fields)
            type.m_fields.push_back(
                {field, Engine::Need::Optional,
                 [kind = kind](Engine::Component&, std::string_view text, Engine::FieldContext& ctx, std::string&) {
                     // One field may name several things, as m_materials and m_bones can, so each
                     // part is looked up separately.
                     for (const auto part : Engine::Detail::SplitList(text)) {
                         if (kind == Kind::Asset) ctx.m_findAsset(typeid(Engine::Asset), part);
                         if (kind == Kind::Path) ctx.m_findObject(part);
                     }
                     return kind != Kind::Asset;
                 }});
        Engine::ComponentRegistry::Add(std::move(type));
    }
    ScratchDir out("package");
    PackOptions options{QEV_CONTENT_DIR, out.Path(), false, {}};
    try {
        PackContent(options);
    } catch (const PackError& e) {
        ADD_FAILURE() << e.what();
    }
}

/// A minimal content folder around one scene and one material.
void WriteContent(const ScratchDir& dir, const std::string& scene, const std::string& material) {
    // The sources are paths relative to the content folder and must match the files written below.
    // Scenes are not listed here, yet the packer still reads them from the scenes folder.
    dir.Write("bundles.json", R"({"bundles": [
  {"kind": "Models", "name": "shapes", "objects": [{"name": "cube", "primitive": "cube"}]},
  {"kind": "Materials", "name": "looks", "objects": [{"source": "materials/look.mat.json"}]},
  {"kind": "Templates", "name": "props", "objects": [{"source": "templates/spinner.template"}]}
]})");
    // The blade child gives scenes something inside a template to point at. In the template's own
    // file the path starts at its root, hence spinner/blade.
    dir.Write("templates/spinner.template",
              "<object name=\"spinner\">\n  <PackProbeSpinner m_fSpeed=\"1\" m_target=\"spinner/blade\"/>\n"
              "  <object name=\"blade\"/>\n</object>\n");
    dir.Write("materials/look.mat.json", material);
    dir.Write("scenes/test.scene", scene);
}

TEST(PackContent, FaultsNameFileLineAndObject) {
    const std::string goodMaterial = R"({"shader": "Standard"})";
    const struct {
        std::string scene;
        std::string material;
        std::string message;
    } cases[] = {
        {"<scene>\n<object name=\"Floor\">\n  <PackProbeSpinner m_fSpeeed=\"1\"/>\n</object>\n</scene>", goodMaterial,
         "scenes/test.scene:3: object 'Floor': PackProbeSpinner has no field 'm_fSpeeed'"},
        {"<scene>\n<object name=\"Floor\">\n  <Spinnr m_fSpeed=\"1\"/>\n</object>\n</scene>", goodMaterial,
         "scenes/test.scene:3: object 'Floor': no component named 'Spinnr'"},
        {"<scene>\n<object name=\"A\">\n <object name=\"B\">\n  <PackProbeSpinner/>\n </object>\n</object>\n</scene>",
         goodMaterial, "scenes/test.scene:4: object 'A/B': PackProbeSpinner needs the field 'm_fSpeed'"},
        {"<scene>\n<object name=\"A\">\n  <PackProbeSpinner m_fSpeed=\"fast\"/>\n</object>\n</scene>", goodMaterial,
         "scenes/test.scene:3: object 'A': PackProbeSpinner field 'm_fSpeed': 'fast' is not a number of this field's "
         "type"},
        {"<scene>\n<object name=\"A\">\n  <PackProbeSpinner m_fSpeed=\"1\" m_target=\"A/C\"/>\n</object>\n</scene>",
         goodMaterial, "scenes/test.scene:3: object 'A': PackProbeSpinner field 'm_target': no object at path 'A/C'"},
        {"<scene>\n<instance template=\"nothing\" name=\"I\"/>\n</scene>", goodMaterial,
         "scenes/test.scene:2: object 'I': no template named 'nothing'"},
        {"<scene>\n<object name=\"A\">\n</scene>", goodMaterial, "scenes/test.scene:3: Start-end tags mismatch"},
        {"<scene/>", "{\"shader\": \"Standard\",\n \"textures\": {\"_MainTex\": \"brick\"}}",
         "materials/look.mat.json:2: field '_MainTex': no texture named 'brick'"},
        {"<scene/>", "{\n \"shader\": \"Fancy\"}",
         "materials/look.mat.json:2: field 'shader': no shader named 'Fancy'"},
    };
    for (const auto& c : cases) {
        // Fresh folders on each pass keep one case's files and output from affecting the next.
        ScratchDir content("content");
        ScratchDir out("out");
        WriteContent(content, c.scene, c.material);
        PackOptions options{content.Path(), out.Path(), false, {}};
        try {
            PackContent(options);
            // Reached just when the pack returns normally. The failure is not fatal, so the
            // remaining cases still run.
            ADD_FAILURE() << "no error for " << c.message;
        } catch (const PackError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// The target is named on a line before the instance that supplies it, so paths must be resolved
// once the whole scene is known. A/B/blade goes through the instance's name B, which takes the
// place of the template root's name spinner.
TEST(PackContent, AWellFormedSceneWithAResolvedPathPacks) {
    ScratchDir content("content");
    ScratchDir out("out");
    WriteContent(content,
                 "<scene>\n<object name=\"A\">\n  <PackProbeSpinner m_fSpeed=\"2\" m_target=\"A/B/blade\"/>\n"
                 "  <instance template=\"spinner\" name=\"B\" position=\"0 1 0\"/>\n</object>\n</scene>",
                 R"({"shader": "Standard", "color": [1, 0, 0, 1]})");
    PackOptions options{content.Path(), out.Path(), false, {}};
    EXPECT_NO_THROW(PackContent(options));
    // The path comes from the manifest entry of kind Materials and name looks. Opening it shows
    // that the bundle was written, not what is in it.
    std::ifstream mat(out.Path() / "Res_Android/Materials/looks.material");
    EXPECT_TRUE(mat.good());
}

TEST(PackContent, AStyleOfAnIncludedFileServesTheIncluder) {
    ScratchDir content("content");
    ScratchDir out("out");
    // The include sorts after the scene that uses it, as a shared style file does.
    WriteContent(content,
                 "<scene>\n<include file=\"Scenes/z_styles.xml\"/>\n<object name=\"A\">\n"
                 "  <PackProbeSpinner style=\"quick\"/>\n</object>\n</scene>",
                 R"({"shader": "Standard"})");
    // The include names this file as Scenes/z_styles.xml although it lies in scenes, so the packer
    // has to map one to the other. The component that uses the style sets no m_fSpeed itself, so
    // the pack passes just if the style supplies that required field.
    content.Write("scenes/z_styles.xml",
                  "<scene>\n<style name=\"quick\"><PackProbeSpinner m_fSpeed=\"9\"/></style>\n</scene>");
    PackOptions options{content.Path(), out.Path(), false, {}};
    EXPECT_NO_THROW(PackContent(options));

    // The included file stays as it was, so the unknown style name is the one fault left.
    content.Write("scenes/test.scene",
                  "<scene>\n<include file=\"Scenes/z_styles.xml\"/>\n<object name=\"A\">\n"
                  "  <PackProbeSpinner style=\"slow\"/>\n</object>\n</scene>");
    try {
        PackContent(options);
        ADD_FAILURE() << "a style no file declares";
    } catch (const PackError& e) {
        EXPECT_EQ(std::string(e.what()), "scenes/test.scene:4: object 'A': no style named 'slow'");
    }
}

TEST(PackContent, APartFileNamesTheObjectsOfTheSceneThatIncludesIt) {
    ScratchDir content("content");
    ScratchDir out("out");
    const auto part = [&](std::string_view target) {
        content.Write("scenes/z_part.xml", fmt::format("<scene>\n<object name=\"P\">\n  <object name=\"Q\"/>\n"
                                                       "  <PackProbeSpinner m_fSpeed=\"1\" m_target=\"{}\"/>\n"
                                                       "</object>\n</scene>",
                                                       target));
    };
    // Nobody includes the part yet: an object outside it cannot be checked, one inside it must exist.
    WriteContent(content, "<scene/>", R"({"shader": "Standard"})");
    PackOptions options{content.Path(), out.Path(), false, {}};
    // Win is not an object of this part, so the path may belong to some future includer and is let
    // through.
    part("Win/Frame");
    EXPECT_NO_THROW(PackContent(options));
    // This path passes through P, which the part does declare with Q as its one child, so Nothing
    // is known to be missing even without an includer.
    part("Win/P/Nothing");
    EXPECT_THROW(PackContent(options), PackError);

    // Once a scene includes it, its paths resolve against that scene.
    content.Write("scenes/test.scene",
                  "<scene>\n<object name=\"Win\">\n  <object name=\"Frame\"/>\n"
                  "  <include file=\"Scenes/z_part.xml\"/>\n</object>\n</scene>");
    // The include sits inside Win, so P becomes Win/P. The three paths cover the enclosing object,
    // a sibling of the included object and a child within the part. The first of these packs also
    // follows one that threw into the same output folder.
    for (const char* good : {"Win", "Win/Frame", "Win/P/Q"}) {
        part(good);
        EXPECT_NO_THROW(PackContent(options)) << good;
    }
    // The same shape as Win/Frame, which passed while nobody included the part. Now Win is known
    // to hold Frame and P, so Door is an error.
    part("Win/Door");
    try {
        PackContent(options);
        ADD_FAILURE() << "an object the includer lacks";
    } catch (const PackError& e) {
        // The fault is reported against the part's own file and line, with the object's path as
        // written there, 'P' and not 'Win/P'.
        EXPECT_EQ(std::string(e.what()),
                  "scenes/z_part.xml:4: object 'P': PackProbeSpinner field 'm_target': no object at path 'Win/Door'");
    }
}

TEST(PackContent, ARemovedBundleTakesItsPackedFileWithIt) {
    ScratchDir content("content");
    ScratchDir out("out");
    WriteContent(content, "<scene/>", R"({"shader": "Standard"})");
    PackOptions options{content.Path(), out.Path(), false, {}};
    PackContent(options);
    std::filesystem::create_directories(out.Path() / "Res_Android/Blocks");
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the next pack looks at the folder.
    std::ofstream(out.Path() / "Res_Android/Blocks/stone.bytes") << "written by another packer";
    // The new manifest drops looks and props but leaves their source files in place, so it is the
    // manifest that decides what counts as removed.
    content.Write("bundles.json",
                  R"({"bundles": [{"kind": "Models", "name": "shapes", "objects": [{"primitive": "cube"}]}]})");
    const PackResult result = PackContent(options);
    // The two are the Materials bundle looks and the Templates bundle props.
    EXPECT_EQ(result.m_nRemoved, 2u);
    EXPECT_FALSE(std::filesystem::exists(out.Path() / "Res_Android/Materials/looks.material"));
    EXPECT_TRUE(std::filesystem::exists(out.Path() / "Res_Android/Models/shapes.model"));
    // Guards against cleaning up by sweeping the output folder: a file that PackContent did not
    // write has to survive.
    EXPECT_TRUE(std::filesystem::exists(out.Path() / "Res_Android/Blocks/stone.bytes"));
}

}  // namespace
}  // namespace Korvane::Qev::Pack
