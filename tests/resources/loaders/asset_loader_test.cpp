/*
 * Drives AssetLoader from the first request through the read, the shared pack and the final
 * release, using small bundles written to a scratch folder. A load of a bundle that is not ready
 * yet just begins a read, so most tests run frames with RunUntil until a pack or a recorded
 * callback appears. They then check reference counts, the engine's list of loaded bundles and the
 * logged codes. WriteEffect has to put a bundle under Effects before the load that is meant to
 * find it, and callbacks made by Recorder append to m_calls in calling order.
 */
#include "resources/loaders/asset_loader.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_readers.h"
#include "loader_fixture.h"

namespace Korvane::Qev::Loader::Testing {
namespace {

class AssetLoaderTest : public LoaderFixture {
protected:
    void SetUp() override {
        // Must come first: m_dir is empty until the base sets it, so Dir() would give a bare "/"
        // and the loader would look in "/Effects/".
        LoaderFixture::SetUp();
        m_loader.InitLoader("TestLoader", Dir() + "Effects/");
    }
    void TearDown() override {
        // Bundles are dropped before the base deletes the folder they were read from. The engine
        // holds them behind static calls, so one left loaded could show up in the next test's
        // counts.
        Engine::AssetBundle::UnloadAll(true);
        LoaderFixture::TearDown();
    }
    /// A callback that records the names it is called with, tagged.
    Common::Callback<std::string> Recorder(int tag) {
        // The tag is part of the key as well as of the record, so recorders with different tags
        // stay distinct. Tag 3 called with "fx" records "3:fx".
        return Common::Callback<std::string>::Keyed(
            this, static_cast<std::uintptr_t>(tag),
            [this, tag](std::string name) { m_calls.push_back(std::to_string(tag) + ":" + name); });
    }
    // The object "part" is listed twice, with texts "p" and "q", so that tests can see which one
    // wins. The name may contain a folder: "sub/fx" becomes Effects/sub/fx.template.
    void WriteEffect(const std::string& name) {
        WriteBundle("Effects/" + name + ".template", TextBundle({{"main", "m"}, {"part", "p"}, {"part", "q"}}));
    }

    AssetLoader m_loader;
    std::vector<std::string> m_calls;
};

// Both loads come before any frame runs, so the second joins the read begun by the first and the
// count reaches 2. The releases then give false (one holder left), true (pack dropped) and false
// (nothing to release).
TEST_F(AssetLoaderTest, OneReadForTwoLoadsCallbacksInOrderAndReleasesCountDown) {
    WriteEffect("fx");
    m_loader.LoadAsset("fx", "template", {}, false, Recorder(1));
    EXPECT_EQ(m_loader.GetAssetPack("fx"), nullptr) << "the read has only begun";
    m_loader.LoadAsset("fx", "template", {}, false, Recorder(2));
    // No frame has run since the loads, so the engine has no bundle to list yet.
    EXPECT_EQ(Engine::AssetBundle::Loaded().size(), 0u);
    ASSERT_TRUE(RunUntil([&] { return m_calls.size() == 2; }));
    EXPECT_EQ(m_calls, (std::vector<std::string>{"1:fx", "2:fx"}));
    EXPECT_EQ(Engine::AssetBundle::Loaded().size(), 1u) << "one read for both";
    ASSERT_NE(m_loader.GetMainAsset("fx"), nullptr);
    EXPECT_EQ(m_loader.GetMainAsset("fx")->Name(), "main");
    EXPECT_EQ(m_loader.FreeHostCount(), 1u) << "the host went back once the pack was ready";

    EXPECT_FALSE(m_loader.ReleaseAsset("fx", Recorder(9)));
    EXPECT_EQ(Engine::AssetBundle::Loaded().size(), 1u) << "one holder is left";
    EXPECT_TRUE(m_loader.ReleaseAsset("fx"));
    EXPECT_FALSE(m_loader.ReleaseAsset("fx"));
    EXPECT_EQ(m_loader.PackCount(), 0u);
    EXPECT_TRUE(Engine::AssetBundle::Loaded().empty());
    EXPECT_TRUE(m_loader.ChechLoadReady("fx")) << "no pack counts as ready";
}

TEST_F(AssetLoaderTest, ACallbackGivenToAReadyPackIsCalledBeforeTheLoadReturns) {
    WriteEffect("fx");
    m_loader.LoadAsset("fx", "template", {}, false, {});
    // This load has no callback to wait for, so the pack itself is watched; GetAssetPack gives
    // null until the read is over.
    ASSERT_TRUE(RunUntil([&] { return m_loader.GetAssetPack("fx") != nullptr; }));
    m_loader.LoadAsset("fx", "template", {}, false, Recorder(3));
    // No frame runs between the load and this check, so the record must come from inside
    // LoadAsset.
    EXPECT_EQ(m_calls, std::vector<std::string>{"3:fx"});
    EXPECT_EQ(m_loader.GetAssetPack("fx")->ReferCount(), 2);
}

TEST_F(AssetLoaderTest, CallbacksMayReleaseOrReloadTheirBundle) {
    WriteEffect("fx");
    bool reloaded = false;
    // Releases the very pack whose arrival is being reported, then asks for the same name again
    // while the loader is still delivering the first read. The flag limits this to one reload.
    const auto releaseThenReload = Common::Callback<std::string>::Keyed(this, 5, [&](std::string name) {
        EXPECT_TRUE(m_loader.ReleaseAsset(name));
        if (!reloaded) {
            reloaded = true;
            m_loader.LoadAsset(name, "template", {}, false, {});
        }
    });
    m_loader.LoadAsset("fx", "template", {}, false, releaseThenReload);
    // Both halves are needed: the flag is set while the new read is still under way, and a pack
    // without the flag would be the first one.
    ASSERT_TRUE(RunUntil([&] { return reloaded && m_loader.GetAssetPack("fx") != nullptr; }));
    // The first load's reference was given back inside the callback, so the count of 1 belongs to
    // the reload.
    EXPECT_EQ(m_loader.GetAssetPack("fx")->ReferCount(), 1) << "the new pack is left alone by the old load";
    EXPECT_NE(m_loader.GetMainAsset("fx"), nullptr);
    EXPECT_TRUE(m_loader.ReleaseAsset("fx"));
}

TEST_F(AssetLoaderTest, ReleasingTheSoleReferenceMidReadCallsNobody) {
    WriteEffect("fx");
    m_loader.LoadAsset("fx", "template", {}, false, Recorder(1));
    EXPECT_TRUE(m_loader.ReleaseAsset("fx"));
    // Nothing is expected to happen, so there is no condition to wait for; twenty frames give a
    // late result its chance to call back.
    for (int i = 0; i < 20; ++i) m_runtime.RunFrame();
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(m_loader.GetMainAsset("fx"), nullptr);
    EXPECT_EQ(m_loader.PackCount(), 0u);
}

TEST_F(AssetLoaderTest, AReadGivenUpAfterTheEngineMadeItsBundleLeavesNothingLoaded) {
    WriteEffect("fx");
    // The pack is used without a loader so that the test can step the read by hand and stop
    // halfway.
    AssetPack pack("fx", "template", false);
    Engine::Task<> read = pack.LoadAsset(Dir() + "Effects/");
    ASSERT_TRUE(read.Step()) << "the read waits for the next frame";
    // The engine ends the read while nobody steps the pack's task, as when a release comes first in that frame.
    ASSERT_TRUE(RunUntil([] { return Engine::AssetBundle::Loaded().size() == 1; }));
    // The engine has the bundle, but the pack learns of it in its own task, which has not been
    // stepped again.
    EXPECT_FALSE(pack.AssetReady());
    pack.ReleaseAsset(true);
    EXPECT_TRUE(Engine::AssetBundle::Loaded().empty());
    // The file reads again.
    m_loader.LoadAsset("fx", "template", {}, false, Recorder(1));
    ASSERT_TRUE(RunUntil([&] { return !m_calls.empty(); }));
    EXPECT_NE(m_loader.GetMainAsset("fx"), nullptr);
}

TEST_F(AssetLoaderTest, AReadDoneAtOnceStillLeavesThePackLoadingUntilTheNextFrame) {
    // The engine already holds this bundle, so the loader's read ends (as a failure) before it is first looked at.
    WriteEffect("fx");
    ASSERT_NE(Engine::AssetBundle::Load(Dir() + "Effects/fx.template"), nullptr);
    m_loader.LoadAsset("fx", "template", {}, false, Recorder(1));
    // Unlike a load of a ready pack, a first load does not call back from inside LoadAsset, even
    // when its read is already over. That leaves room for the release below to cancel the
    // callback.
    EXPECT_TRUE(m_calls.empty());
    EXPECT_TRUE(m_loader.ReleaseAsset("fx"));
    for (int i = 0; i < 5; ++i) m_runtime.RunFrame();
    EXPECT_TRUE(m_calls.empty());
}

// A failed read still ends in Finish and calls back, so waiting callers are not stuck; they have
// to check the main asset for null themselves.
TEST_F(AssetLoaderTest, MissingBundleLogsYetCallsBackAndIsReadyWithNothing) {
    m_loader.LoadAsset("ghost", "template", {}, false, Recorder(1));
    ASSERT_TRUE(RunUntil([&] { return !m_calls.empty(); }));
    EXPECT_EQ(CountCode(3018602), 1);
    EXPECT_EQ(CountText("asset load error: file://" + Dir() + "Effects/ghost.template -- "), 1);
    AssetPack* pack = m_loader.GetAssetPack("ghost");
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->State(), AssetState::Finish);
    EXPECT_EQ(m_loader.GetMainAsset("ghost"), nullptr);
    // Asking twice shows that a table which came out empty is given again as an empty table, not
    // as null.
    for (int i = 0; i < 2; ++i) {
        const AssetTable* table = m_loader.GetAllAsset("ghost");
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(table->empty());
    }
    EXPECT_EQ(CountCode(2018605), 2);
    EXPECT_TRUE(m_loader.ReleaseAsset("ghost")) << "a failed pack keeps its count and is released normally";
}

TEST_F(AssetLoaderTest, ResidencyForgetsEarlierReferencesAndSurvivesReleases) {
    WriteEffect("fx");
    m_loader.LoadAsset("fx", "template", {}, false, {});
    m_loader.LoadAsset("fx", "template", {}, true, {});
    m_loader.LoadAsset("fx", "template", {}, false, Recorder(1));
    ASSERT_TRUE(RunUntil([&] { return m_loader.GetAssetPack("fx") != nullptr; }));
    EXPECT_TRUE(m_loader.GetAssetPack("fx")->IsResident());
    // Three loads leave a count of 0: the resident one wipes the reference taken before it, and
    // the plain one after it adds none.
    EXPECT_EQ(m_loader.GetAssetPack("fx")->ReferCount(), 0);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(m_loader.ReleaseAsset("fx"));
    // Releasing everything leaves resident packs and reports packs that still had holders.
    WriteEffect("other");
    m_loader.LoadAsset("other", "template", {}, false, {});
    // The second load gives "other" two holders, yet the report checked below is expected once per
    // pack, not once per holder.
    m_loader.LoadAsset("other", "template", {}, false, {});
    ASSERT_TRUE(RunUntil([&] { return m_loader.GetAssetPack("other") != nullptr; }));
    m_loader.ReleaseAllAsset();
    EXPECT_NE(m_loader.GetMainAsset("fx"), nullptr);
    EXPECT_EQ(m_loader.GetAssetPack("other"), nullptr);
    EXPECT_EQ(CountText("AssetLoader ReleaseAllAsset, Release Asset Still Used: other.template"), 1);
}

TEST_F(AssetLoaderTest, LiveReferencesListEveryLoadersPacksUntilReleasedOrTheLoaderEnds) {
    // Loaders elsewhere in the program hold packs of their own; only this test's folder is looked at.
    const auto ours = [&] {
        LiveReferences out;
        // Keys are full paths, so the test's folder is cut off: Dir() + "Effects/fx.template" is
        // compared as "Effects/fx.template".
        for (const auto& [name, held] : AssetLoader::AllLiveReferences())
            if (name.starts_with(Dir())) out.emplace(name.substr(Dir().size()), held);
        return out;
    };
    WriteEffect("fx");
    WriteBundle("Boxes/crate.template", TextBundle({{"main", "m"}}));
    // Held by pointer so that the loader can be ended in the middle of the test.
    auto boxes = std::make_unique<AssetLoader>();
    boxes->InitLoader("TestBoxes", Dir() + "Boxes/");
    m_loader.LoadAsset("fx", "template", {}, false, {});
    m_loader.LoadAsset("fx", "template", {}, false, {});
    boxes->LoadAsset("crate", "template", {}, true, {});
    EXPECT_EQ(ours(), (LiveReferences{{"Boxes/crate.template", {0, true}}, {"Effects/fx.template", {2, false}}}))
        << "a pack counts from its first load, read or not";
    ASSERT_TRUE(RunUntil([&] { return m_loader.GetAssetPack("fx") && boxes->GetAssetPack("crate"); }));
    m_loader.ReleaseAsset("fx");
    EXPECT_EQ(ours().at("Effects/fx.template"), (LiveReference{1, false}));
    m_loader.ReleaseAsset("fx");
    // The crate is resident and releases would leave it in place, so it is the end of its loader
    // that takes it off the list.
    boxes.reset();
    EXPECT_TRUE(ours().empty()) << "a released pack and an ended loader's packs are gone";
}

TEST_F(AssetLoaderTest, WaitingLoadEndsOnReadinessAtOnceWhenAlreadyReady) {
    WriteEffect("fx");
    auto& host = Engine::GameObject::Create("host").AddComponent<Common::SingleTaskHost>();
    // LoadAssetSync does not block: it returns a task that the host steps over several frames
    // until the pack is ready.
    const Engine::TaskId first = host.StartTask(m_loader.LoadAssetSync("fx", "template", false));
    EXPECT_TRUE(host.IsTaskRunning(first));
    ASSERT_TRUE(RunUntil([&] { return !host.IsTaskRunning(first); }));
    EXPECT_NE(m_loader.GetMainAsset("fx"), nullptr);
    // StartTask runs the first step itself, so a task that finishes there is already over when the
    // call returns.
    const Engine::TaskId second = host.StartTask(m_loader.LoadAssetSync("fx", "template", false));
    EXPECT_FALSE(host.IsTaskRunning(second)) << "a ready pack ends the task in its first step";
    EXPECT_EQ(m_loader.GetAssetPack("fx")->ReferCount(), 2);
}

TEST_F(AssetLoaderTest, ObjectTableKeepsFirstOfEachNameAndWarnsWhenAskedAgain) {
    WriteEffect("fx");
    m_loader.LoadAsset("fx", "template", {}, false, {});
    ASSERT_TRUE(RunUntil([&] { return m_loader.GetAssetPack("fx") != nullptr; }));
    AssetTable* table = m_loader.GetAllAsset("fx");
    ASSERT_NE(table, nullptr);
    // Three objects were written, but the two named "part" share one entry, which keeps the first
    // text, "p".
    EXPECT_EQ(table->size(), 2u);
    EXPECT_EQ(dynamic_cast<Engine::TextAsset*>(table->at("part").Get())->Text(), "p");
    EXPECT_EQ(CountCode(2018606), 1);
    // The second request returns the same table but goes through the bundle again. All three names
    // are now taken, so three warnings join the one from the first pass, making 4.
    EXPECT_EQ(m_loader.GetAllAsset("fx"), table);
    EXPECT_EQ(CountCode(2018604), 1);
    EXPECT_EQ(CountCode(2018606), 4) << "each object listed again warns";

    // Freeing the bundle file keeps the objects already taken and the pack.
    ASSERT_NE(m_loader.GetMainAsset("fx"), nullptr);
    m_loader.UnloadAssetBundle("fx");
    EXPECT_EQ(m_loader.GetMainAssetBundle("fx"), nullptr);
    EXPECT_NE(m_loader.GetMainAsset("fx"), nullptr);
    EXPECT_NE(table->at("part").Get(), nullptr);
}

// InitLoader is not called, so there is no host to run the read. The load fails on the spot: the
// code is logged and the callback made without a frame, and the pack still counts its reference.
TEST_F(AssetLoaderTest, WithoutATaskHostThePackEndsAsAFailedRead) {
    AssetLoader orphan;
    orphan.LoadAsset("fx", "template", {}, false, Recorder(1));
    EXPECT_EQ(CountCode(3018503), 1);
    EXPECT_EQ(m_calls, std::vector<std::string>{"1:fx"});
    EXPECT_TRUE(orphan.ChechLoadReady("fx"));
    EXPECT_TRUE(orphan.ReleaseAsset("fx"));
}

TEST_F(AssetLoaderTest, ChildFolderAndFileSchemePathsAreUsedAsGiven) {
    WriteEffect("sub/fx");
    AssetLoader schemed;
    schemed.InitLoader("Schemed", "file://" + Dir() + "Effects/");
    // The child folder goes into the file path but not into the pack's name, which is why the
    // lookup below asks for plain "fx".
    schemed.LoadAsset("fx", "template", "sub/", false, {});
    ASSERT_TRUE(RunUntil([&] { return schemed.GetAssetPack("fx") != nullptr; }));
    EXPECT_NE(schemed.GetMainAsset("fx"), nullptr);
    EXPECT_EQ(CountCode(3018602), 0);
}

}  // namespace
}  // namespace Korvane::Qev::Loader::Testing
