/*
 * Checks how the music logic picks tracks and what it does when the player, its attributes or a
 * clip are absent. Its state is static and outlives a fixture, so it is reset both before and
 * after each test. The loader is shared as well and is pointed at the fixture's data folder before
 * any track is asked for. Refusals show up as log lines plus an unchanged track name.
 */
#include "core/audio/music_logic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <set>

#include "core/app_fixture.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::Logic::Music {
namespace {

class MusicLogicTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        MusicLogic::Reset();
        Loader::MusicLoader::Instance().InitMusicLoader(m_data.string() + "/Sounds/");
    }
    void TearDown() override {
        MusicLogic::Reset();
        AppFixture::TearDown();
    }
};

TEST_F(MusicLogicTest, AnEmptyListPicksNothingAndPlaysNothing) {
    EXPECT_EQ(MusicLogic::GetRandomMusicName(true), std::nullopt);
    // The last flag chooses the list: true takes the first one, which is empty here, so nothing
    // starts. Both lists are kept all the same, and asking with false then finds "deep" in the
    // second.
    MusicLogic::PlayBGM({}, {"deep"}, Common::MusicMode::Space, true);
    EXPECT_TRUE(Logged("PlayBGM had appeared unkown musicName, "));
    EXPECT_EQ(MusicLogic::BGMName(), std::nullopt);
    EXPECT_EQ(MusicLogic::GetRandomMusicName(false), "deep");
}

TEST_F(MusicLogicTest, TheBackgroundTrackNeedsTheMainPlayerAndIsFromAboveGroundInTheLobby) {
    using Player::PlayerLogic;
    MusicLogic::PlayBGM({}, {"deep"}, Common::MusicMode::Space, true);
    MusicLogic::PlayBGM();
    EXPECT_TRUE(Logged("MainLogic PlayBGM, MainPlayer can not be null."));
    EXPECT_EQ(MusicLogic::BGMName(), std::nullopt);

    auto& player = Engine::GameObject::Create("Main").AddComponent<Player::MainPlayer>();
    PlayerLogic::SetMainPlayer(&player, 5);
    // The player now exists but has no attributes yet, so the call gets past the first guard and
    // stops at the second.
    MusicLogic::PlayBGM();
    EXPECT_TRUE(Logged("MainLogic PlayBGM, PlayerAttr can not be null."));

    // Away from the lobby the movement controller decides, and without one nothing plays.
    player.SetRoleAttr(std::make_shared<Player::PlayerAttr>());
    player.RoleAttr()->SetRoleLocation(Common::PlayerLocation::GameCopy);
    // With false the track comes from the second list, so "deep" is the current name before the
    // refused call below.
    MusicLogic::PlayBGM({"sky"}, {"deep"}, Common::MusicMode::Space, false);
    MusicLogic::PlayBGM();
    EXPECT_TRUE(Logged("MainLogic PlayBGM, player.MoveCtrl can not be null."));
    EXPECT_EQ(MusicLogic::BGMName(), "deep") << "unchanged";

    player.RoleAttr()->SetRoleLocation(Common::PlayerLocation::Public);
    // In the public location the first list is used without asking the movement controller, which
    // this player still lacks.
    MusicLogic::PlayBGM();
    EXPECT_EQ(MusicLogic::BGMName(), "sky");
    EXPECT_EQ(MusicLogic::BGMMode(), Common::MusicMode::Space);
    // The main player is static too; clearing it keeps this test's player from showing up in a
    // later one.
    PlayerLogic::SetMainPlayer(nullptr, 0);
}

TEST_F(MusicLogicTest, AdditiveTracksAreTheBaseNameWithOneOfThreeVariants) {
    std::set<std::string> seen;
    // If the variants are equally likely, 60 draws miss one of them with a chance of about 1 in 12
    // billion.
    for (int i = 0; i < 60; ++i) {
        MusicLogic::PlayAdditiveBGM("wind");
        seen.insert(MusicLogic::AdditiveMusic().value_or(""));
        // The shared loader must not keep these loads for later tests.
        Loader::MusicLoader::Instance().UnloadMusic(*MusicLogic::AdditiveMusic(),
                                                    Common::Callback<std::string>::Of(&MusicLogic::LoadAdditiveMusic));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"wind1", "wind2", "wind3"}));
}

TEST_F(MusicLogicTest, ABlockSoundWithoutItsClipIsGoneAfterTheNextStep) {
    auto task = MusicLogic::PlayBlockMusic("dig", {1, 2, 3});
    // The clip's bundle is read on a worker thread (and found missing), so frames get a little wall time.
    for (int i = 0; i < 5000 && task.Step(); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    EXPECT_TRUE(task.IsDone());
    // The finished task leaves an entry even though no clip arrived; it is the next update that
    // drops it.
    EXPECT_EQ(MusicLogic::BlockSoundCount(), 1u);
    MusicLogic::OnUpdate();
    EXPECT_EQ(MusicLogic::BlockSoundCount(), 0u);
    auto none = MusicLogic::PlayBlockMusic("", {});
    EXPECT_FALSE(none.Step()) << "an empty name ends at once";
    EXPECT_EQ(MusicLogic::BlockSoundCount(), 0u);
}

}  // namespace
}  // namespace Korvane::Qev::Logic::Music
