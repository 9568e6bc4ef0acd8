#include "core/audio/music_logic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <set>

#include "core/app_fixture.h"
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
    MusicLogic::PlayBGM({}, {"deep"}, Common::MusicMode::Space, true);
    EXPECT_TRUE(Logged("PlayBGM had appeared unkown musicName, "));
    EXPECT_EQ(MusicLogic::BGMName(), std::nullopt);
    EXPECT_EQ(MusicLogic::GetRandomMusicName(false), "deep");
}

TEST_F(MusicLogicTest, AdditiveTracksAreTheBaseNameWithOneOfThreeVariants) {
    std::set<std::string> seen;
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
    EXPECT_EQ(MusicLogic::BlockSoundCount(), 1u);
    MusicLogic::OnUpdate();
    EXPECT_EQ(MusicLogic::BlockSoundCount(), 0u);
    auto none = MusicLogic::PlayBlockMusic("", {});
    EXPECT_FALSE(none.Step()) << "an empty name ends at once";
    EXPECT_EQ(MusicLogic::BlockSoundCount(), 0u);
}

}  // namespace
}  // namespace Korvane::Qev::Logic::Music
