/*
 * Writes small zip bundles into a temporary folder, loads them and checks what they serve, what
 * unloading does to their objects and how broken ones fail. A bundle holds a bundle.json that
 * lists objects by name, type and file. Loading is asynchronous, so the fixture runs frames until
 * the request is done and then hands back its bundle and error. The loaded bundles and adopted
 * assets are reached through static calls and outlive a single check, which is why teardown
 * unloads everything and runs one more frame before the folder goes.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/template.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Korvane::Engine {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

/// Holds a text asset named in a scene file, to show that asset fields find the bundle's objects.
class BundleNote : public Component {
public:
    // The field is required so that a scene leaving it out fails when it is built; the nofield
    // case below depends on this.
    static void DescribeFields(FieldList<BundleNote>& f) { f.Add("m_note", &BundleNote::m_note, Need::Required); }
    Ref<TextAsset> m_note;
};
QEV_REGISTER_COMPONENT(BundleNote)

constexpr std::string_view MANIFEST = R"({"objects": [
  {"name": "readme", "type": "Text", "file": "readme.txt"},
  {"name": "floor", "type": "Text", "file": "floor.txt", "wrap": "repeat"},
  {"name": "floor", "type": "Template", "file": "floor.template"},
  {"name": "Floor", "type": "Text", "file": "empty.txt"},
  {"name": "level", "type": "Scene", "file": "level.scene"}]})";

// The name "floor" belongs to both a text and a template. The scene's instance element asks for
// the template and the m_note field for a text, so the wanted type decides which one is found.
Entries GoodEntries() {
    return {
        {"bundle.json", std::string(MANIFEST)},
        {"readme.txt", "read me"},
        {"floor.txt", "tile text"},
        {"floor.template", R"(<object name="Tile"><BundleNote m_note="floor"/></object>)"},
        {"empty.txt", ""},
        {"level.scene",
         R"(<scene><instance template="floor" name="T1"/><object name="Sign"><BundleNote m_note="readme"/></object></scene>)"}};
}

void WriteZip(const fs::path& path, const Entries& entries) {
    int code = 0;
    // ZIP_TRUNCATE drops the contents of an existing archive, so the file holds just the given
    // entries.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, data] : entries) {
        // The final 0 leaves the buffer with the caller and libzip does not copy it. The data is
        // read at zip_close, so the loop must bind entries by reference and they must live until
        // then.
        zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
    }
    // The archive is written to disk here, so a write error shows up in this result and not in the
    // calls above.
    ASSERT_EQ(zip_close(archive), 0);
}

// A null pointer or an asset of another type gives "<not text>", so a failed lookup shows as a
// mismatch instead of a crash and cannot be confused with an empty text file.
std::string TextOf(const Asset* asset) {
    const auto* text = dynamic_cast<const TextAsset*>(asset);
    return text ? std::string(text->Text()) : std::string("<not text>");
}

class Bundles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        m_dir = fs::temp_directory_path() / ("qev_bundle_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        m_path = (m_dir / "level.bundle").string();
    }
    void TearDown() override {
        AssetBundle::UnloadAll(true);
        // The request is carried out by the frame that follows, so both must happen while
        // m_runtime is still alive.
        Resources::UnloadUnusedAssetsAsync();
        m_runtime.RunFrame();
        fs::remove_all(m_dir);
    }
    /// Loads asynchronously, running frames until the request is done.
    AssetBundle* LoadPolled(const std::string& path, std::string& error) {
        const auto request = AssetBundle::LoadAsync(path);
        // Gives up after 2000 rounds of at least 1 ms each, so a load that never finishes fails
        // the check below instead of hanging.
        for (int i = 0; i < 2000 && !request->IsDone(); ++i) {
            m_runtime.RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(request->IsDone());
        // Failed loads come through here too, so progress has to reach 1 for them as well.
        EXPECT_EQ(request->Progress(), 1.0f);
        error = request->Error();
        return request->Bundle();
    }

    Runtime m_runtime;
    fs::path m_dir;
    std::string m_path;
};

TEST_F(Bundles, RoundTripKeepsOrderRepeatedNamesAndServesScenesAndTemplates) {
    WriteZip(m_path, GoodEntries());
    std::string error;
    AssetBundle* bundle = LoadPolled(m_path, error);
    ASSERT_NE(bundle, nullptr) << error;
    EXPECT_EQ(AssetBundle::Loaded(), std::vector<AssetBundle*>{bundle});

    std::vector<std::string> names;
    for (const Asset* a : bundle->AllObjects()) names.push_back(a->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"readme", "floor", "floor", "Floor", "level"}));
    EXPECT_EQ(TextOf(bundle->MainObject()), "read me");
    EXPECT_EQ(TextOf(bundle->Load<TextAsset>("floor")), "tile text") << "one name, two types";
    EXPECT_NE(bundle->Load<Template>("floor"), nullptr);
    EXPECT_EQ(TextOf(bundle->Load<TextAsset>("Floor")), "") << "names are case-sensitive; an empty file is empty";
    EXPECT_EQ(bundle->Load("FLOOR"), nullptr);
    // The three texts are readme, floor and Floor; the template and the scene are filtered out by
    // type.
    EXPECT_EQ(bundle->LoadAll<TextAsset>().size(), 3u);

    // The bundle's scene loads by name; its instance and fields find the bundle's template and texts.
    const auto load = m_runtime.Scenes().LoadAsync("level", LoadSceneMode::Additive);
    ASSERT_NE(load, nullptr);
    m_runtime.RunFrame();
    ASSERT_TRUE(load->IsDone() && !load->Failed()) << load->Error();
    Scene& level = *load->LoadedScene();
    ASSERT_NE(level.FindRoot("T1"), nullptr);
    EXPECT_EQ(TextOf(level.FindRoot("T1")->GetComponent<BundleNote>()->m_note.Get()), "tile text");
    EXPECT_EQ(TextOf(level.FindRoot("Sign")->GetComponent<BundleNote>()->m_note.Get()), "read me");
}

TEST_F(Bundles, UnloadEitherDestroysObjectsOrLeavesThemForUnusedAssetCollection) {
    WriteZip(m_path, GoodEntries());
    std::string error;
    AssetBundle* bundle = LoadPolled(m_path, error);
    ASSERT_NE(bundle, nullptr) << error;
    Ref<TextAsset> readme = bundle->Load<TextAsset>("readme");
    // The instance is made before the unload so that its own life can be told apart from that of
    // the template and text behind it.
    GameObject* tile = bundle->Load<Template>("floor")->Instantiate();
    ASSERT_NE(tile, nullptr);
    const Ref<BundleNote> note = tile->GetComponent<BundleNote>();
    ASSERT_TRUE(note->m_note);

    bundle->Unload(true);
    EXPECT_FALSE(readme);
    EXPECT_TRUE(note) << "instances outlive the assets they came from";
    EXPECT_FALSE(note->m_note) << "and see that those are gone";
    // The scene that the bundle offered by name is withdrawn together with its objects.
    EXPECT_FALSE(m_runtime.Scenes().HasSource("level"));
    EXPECT_TRUE(AssetBundle::Loaded().empty());

    bundle = LoadPolled(m_path, error);
    ASSERT_NE(bundle, nullptr) << "an unloaded file can be loaded again: " << error;
    readme = bundle->Load<TextAsset>("readme");
    const Ref<TextAsset> floor = bundle->Load<TextAsset>("floor");
    bundle->Unload(false);
    EXPECT_TRUE(readme && floor) << "objects stay alive";
    // Unload(false) hands over one asset for each of the five manifest entries, whether or not the
    // test holds a reference to it.
    EXPECT_EQ(Resources::AdoptedCount(), 5u);
    EXPECT_EQ(Resources::Find<TextAsset>("readme"), nullptr) << "but are no longer found by name";

    int owner = 0;
    // The address of owner serves only as the key for removing the probe. The probe reports readme
    // alone, so the reference held in floor does not keep that asset: a Ref by itself does not
    // count as use.
    Resources::AddUsageProbe(&owner, [&](std::vector<ObjectId>& inUse) { inUse.push_back(readme.Id()); });
    const auto op = Resources::UnloadUnusedAssetsAsync();
    EXPECT_FALSE(op->IsDone());
    m_runtime.RunFrame();
    ASSERT_TRUE(op->IsDone());
    // Five adopted assets less the one reported in use leaves four.
    EXPECT_EQ(op->Released(), 4u);
    EXPECT_TRUE(readme) << "kept while something uses it";
    EXPECT_FALSE(floor);
    // The probe reads locals of this test and teardown starts another collection, so it must be
    // gone before the test ends.
    Resources::RemoveUsageProbe(&owner);
}

TEST_F(Bundles, BrokenOrMissingBundlesFailWithAnErrorNamingTheFile) {
    WriteZip(m_path, GoodEntries());
    const auto whole = fs::file_size(m_path);
    // Starts from the good entries and swaps the text of one file, so each case built with it
    // differs from a working bundle in a single place.
    const auto replaced = [](std::string file, std::string text) {
        Entries entries = GoodEntries();
        for (auto& [name, data] : entries)
            if (name == file) data = text;
        return entries;
    };
    // An empty expected text marks a bundle that should load; the other rows give a part of the
    // error, which is searched for as a substring.
    const struct {
        std::string file;
        Entries entries;  // empty: no zip is written
        std::string expected;
    } cases[] = {
        {"missing.bundle", {}, "cannot be opened"},
        {"cut.bundle", {}, "cannot be opened"},
        {"nomanifest.bundle", {{"readme.txt", "x"}}, "has no entry 'bundle.json'"},
        {"badmanifest.bundle", replaced("bundle.json", "{\"objects\": [oops"), "bundle.json is not a JSON object"},
        {"hologram.bundle",
         replaced("bundle.json", R"({"objects": [{"name": "h", "type": "Hologram", "file": "readme.txt"}]})"),
         "'Hologram', which no reader reads"},
        {"ghost.bundle",
         replaced("bundle.json", R"({"objects": [{"name": "g", "type": "Text", "file": "ghost.txt"}]})"),
         "has no entry 'ghost.txt'"},
        {"badxml.bundle", replaced("floor.template", "<object name=\"Tile\">"),
         "object 'floor' (Template): badxml.bundle/floor.template:1: malformed XML"},
        {"nofield.bundle", replaced("level.scene", R"(<scene><object name="S"><BundleNote/></object></scene>)"), ""},
    };
    // A zip cut short loses its central directory.
    fs::copy_file(m_path, m_dir / "cut.bundle");
    fs::resize_file(m_dir / "cut.bundle", whole / 2);
    for (const auto& [file, entries, expected] : cases) {
        const std::string path = (m_dir / file).string();
        if (!entries.empty()) WriteZip(path, entries);
        std::string error;
        AssetBundle* bundle = LoadPolled(path, error);
        if (expected.empty()) {
            // A scene's field errors show when it is built, not when its bundle loads.
            ASSERT_NE(bundle, nullptr) << error;
            const auto load = m_runtime.Scenes().LoadAsync("level", LoadSceneMode::Additive);
            m_runtime.RunFrame();
            EXPECT_TRUE(load->Failed());
            EXPECT_NE(load->Error().find(": object 'S': BundleNote needs field 'm_note'"), std::string::npos)
                << load->Error();
            // Rows that fail to load expect an empty list of loaded bundles afterwards, so a row
            // that loads one has to unload it before the next.
            bundle->Unload(true);
            continue;
        }
        EXPECT_EQ(bundle, nullptr) << file;
        EXPECT_NE(error.find("bundle '" + path + "'"), std::string::npos) << error;
        EXPECT_NE(error.find(expected), std::string::npos) << "error: " << error << "\nexpected: " << expected;
        // A failed load must not leave a half-made bundle registered.
        EXPECT_TRUE(AssetBundle::Loaded().empty()) << file;
    }
}

}  // namespace
}  // namespace Korvane::Engine
