/*
 * Checks how long the clip table of an animation bundle lives: it appears once the bundle is
 * ready, serves clip lookups by name, and goes with the last release. The loader counts its loads,
 * so each one needs its own unload.
 */
#include "resources/loaders/ani_loader.h"

#include "loader_fixture.h"

namespace Korvane::Qev::Loader::Testing {
namespace {

class AniLoaderTest : public LoaderFixture {
protected:
    void TearDown() override {
        // Bundles are unloaded while the base fixture is still set up, so none stays loaded for
        // the next test.
        Engine::AssetBundle::UnloadAll(true);
        LoaderFixture::TearDown();
    }
    bool Run(Engine::Task<> task) {
        // Gives false if the task is still running when RunUntil gives up.
        const Engine::TaskId id = m_host->StartTask(std::move(task));
        return RunUntil([&] { return !m_host->IsTaskRunning(id); });
    }
    Common::SingleTaskHost* m_host = &Engine::GameObject::Create("host").AddComponent<Common::SingleTaskHost>();
};

TEST_F(AniLoaderTest, ClipTablesLiveFromReadinessUntilTheBundleIsReleased) {
    WriteBundle("Animations/role.animation", TextBundle({{"run", "not a clip"}, {"idle", "x"}}));
    AniLoader anims;
    anims.InitAniLoader(Dir() + "Animations/");
    EXPECT_EQ(anims.GetClip("role", "run"), nullptr);
    ASSERT_TRUE(Run(anims.LoadAniSync("role")));
    ClearLog();
    // The table is recorded before a caller's callback runs, so the callback can ask for clips.
    bool tableSeen = false;
    anims.LoadAniASync("role", Common::Callback<std::string>::Keyed(
                                   this, 3, [&](std::string name) { tableSeen = anims.HasClipTable(name); }));
    EXPECT_TRUE(tableSeen);
    EXPECT_EQ(anims.GetClip("role", "run"), nullptr) << "an object that is not a clip";
    EXPECT_EQ(CountText("AniLoader GetClip"), 0);
    EXPECT_EQ(anims.GetClip("role", "jump"), nullptr);
    EXPECT_EQ(CountText("AniLoader GetClip, Bundle : role not ContainsKey jump"), 1);

    // The bundle was loaded twice, by the task and by the callback form, so the first unload still
    // leaves the table in place.
    anims.UnloadAni("role");
    EXPECT_TRUE(anims.HasClipTable("role"));
    anims.UnloadAni("role");
    EXPECT_FALSE(anims.HasClipTable("role"));
    EXPECT_EQ(anims.GetClip("role", "jump"), nullptr);
    EXPECT_EQ(CountText("not ContainsKey"), 1) << "a forgotten table gives none silently";
}

}  // namespace
}  // namespace Korvane::Qev::Loader::Testing
