// The treasure chest of the sample package: the storage-box row's model loads with its five clips, the open clip
// hands over to the held-open one when it has run, and a chest that leaves range before its model arrives never
// receives it.
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/common/game_value.h"
#include "engine/animation/animation.h"
#include "engine/scene/game_object.h"
#include "resources/loaders/typed_loaders.h"
#include "systems/bag/bag_fixture.h"
#include "systems/treasure/role_treasure_logic.h"
// After the bag fixture: its own table reader keeps its meaning there.
#include "player/packed_content.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::TreasureBoxAniState;
using Logic::RoleTreasure::RoleTreasure;
using Logic::RoleTreasure::RoleTreasureLogic;

// Runs the chest logic against a packed copy of the sample content, so that models load through
// the runtime's frames as in play. The package is built once for the suite and shared by its
// tests; the chests are static state and are rebuilt for each test.
class ChestModel : public BagFixture {
protected:
    static void SetUpTestSuite() { s_package = PackSampleContent("chest"); }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_package); }

    void SetUp() override {
        BagFixture::SetUp();
        // Must point at the packed Box directory before a chest comes into range, because showing
        // one starts a model load. The path is handed over with its closing slash.
        Loader::BoxLoader::Instance().InitBoxLoader((s_package / "Res_Android" / "Box").string() + "/");
        RoleTreasureLogic::DestroyAllData();
        m_chests = RoleTreasureLogic::CreateLogic(m_observer);
        // Ends the caching phase that DestroyAllData begins. Without this call an in-range message
        // would be held back, and InRange would find no chest to return.
        RoleTreasureLogic::CreateCacheTreasureBox();
    }
    void TearDown() override {
        RoleTreasureLogic::DestroyAllData();
        // The logic was created on the base fixture's observer, so it goes before the base fixture
        // is torn down.
        m_chests.reset();
        BagFixture::TearDown();
    }
    // Uses the role-treasure block id, which selects the storage-box model. The returned pointer
    // is not owned by the caller and must not be used once the chest is destroyed.
    RoleTreasure* InRange(std::int64_t id) {
        RoleTreasureLogic::InRang msg;
        msg.m_TreasureId = id;
        msg.m_nBlockId = Common::GameValue::ROLETREASURE_BLOCKID;
        m_chests->OnMsgTreasureInRang(msg);
        return RoleTreasureLogic::GetTreasure(id);
    }
    template <class F>
    bool RunUntil(F&& done, int limit = 3000) {
        // The condition is tested before each frame, so one that already holds runs no frame.
        // Frames 0 to 2 run without a pause; later ones sleep at least 1 ms, which gives a load
        // real time to finish. At the default limit that is 2997 sleeps, about three seconds or
        // more, before the wait gives up.
        for (int i = 0; i < limit && !done(); ++i) {
            m_runtime->RunFrame();
            if (i > 2) usleep(1000);
        }
        return done();
    }

    inline static std::filesystem::path s_package;
    std::unique_ptr<RoleTreasureLogic> m_chests;
};

TEST_F(ChestModel, TheChestModelCarriesItsClipsAndHoldsOpenAfterOpening) {
    RoleTreasure* chest = InRange(1);
    ASSERT_TRUE(chest);
    ASSERT_TRUE(RunUntil([&] { return chest->TreasureObject() != nullptr; })) << "the storage-box model loads";
    EXPECT_EQ(chest->TreasureObject()->Layer(), static_cast<int>(Common::GameLayer::NPC));
    ASSERT_TRUE(chest->UsableTreasure());
    EXPECT_EQ(chest->UsableTreasure()->TreasureId(), 1);
    const std::map<TreasureBoxAniState, std::string> clips{{TreasureBoxAniState::drop, "drop"},
                                                           {TreasureBoxAniState::idle, "idle"},
                                                           {TreasureBoxAniState::open, "open"},
                                                           {TreasureBoxAniState::close, "close"},
                                                           {TreasureBoxAniState::opening, "opening"}};
    EXPECT_EQ(chest->AniClips(), clips);
    auto* ani = chest->TreasureObject()->GetComponent<Engine::Animation>();
    ASSERT_TRUE(ani);
    EXPECT_TRUE(ani->IsPlaying("drop")) << "a new chest drops in";

    chest->PlayAni(TreasureBoxAniState::open);
    EXPECT_TRUE(chest->IsPlayOpenAni());
    EXPECT_FLOAT_EQ(chest->AniTime(), ani->Length("open"));
    EXPECT_GT(chest->AniTime(), 0.1f) << "the lid takes a moment to swing up";
    // The hand-over happens while frames run, so the flag is polled and not read straight after
    // PlayAni.
    ASSERT_TRUE(RunUntil([&] { return !chest->IsPlayOpenAni(); }));
    EXPECT_TRUE(ani->IsPlaying("opening"));
    // Open and close follow each other with no frame between them, so the open clip cannot have
    // ended by itself; the flag falls because close cancels it.
    chest->PlayAni(TreasureBoxAniState::open);
    chest->PlayAni(TreasureBoxAniState::close);
    EXPECT_FALSE(chest->IsPlayOpenAni()) << "closing stops the hand-over to the held-open clip";
}

TEST_F(ChestModel, AChestThatLeftRangeBeforeItsModelCameGetsNone) {
    InRange(1);
    RoleTreasureLogic::DestroyTreasure(1);
    // The second chest serves as a clock: its load starts after the first one's, so once its model
    // is there, and one more frame has run, a callback for chest 1 would have had its chance to
    // show up.
    RoleTreasure* later = InRange(2);
    ASSERT_TRUE(RunUntil([&] { return later->TreasureObject() != nullptr; }));
    m_runtime->RunFrame();
    EXPECT_FALSE(RoleTreasureLogic::GetTreasure(1));
    EXPECT_FALSE(Logged("OnCallBackLoadModelFinish")) << "the first chest's load was withdrawn with it";
}

}  // namespace
}  // namespace Korvane::Qev::Tests
