// The health bar's three layers after hits, its refill while the monster walks home, and what it refuses.
#include <gtest/gtest.h>

#include "combat/monster_body/monster_hp_bar.h"
#include "core/app/game_main.h"
#include "engine/assets/scene_file.h"
#include "engine/assets/template.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/widgets/image.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::Monster::MonsterHPBar;

// Drives a health bar made from a small inline template and reads the fill of its three images
// after hits, waits and a walk home. SetUp makes a new bar for each test, Init gives it its
// greatest and current health, SetValue plays the hit, and Run lets time pass. In Run the
// runtime's frame comes first and the bar's own OnUpdate after it, so no delay or slide moves on
// unless a test calls Run.
class MonsterHPBarTest : public ::testing::Test {
protected:
    void SetUp() override { m_bar = &MakeBar(); }
    static MonsterHPBar& MakeBar() {
        // The template's bar: the images hang under the bar's object and are wired by path.
        const std::string xml = R"(<object name="HPBar">
              <MonsterHPBar m_nChangeSpeed="4" m_nHideTime="3" m_BarTop="HPBar/Top" m_BarMid="HPBar/Mid"
                            m_BarBottom="HPBar/Bottom"/>
              <object name="Top"><Image m_Type="2" m_FillAmount="1"/></object>
              <object name="Mid"><Image m_Type="2" m_FillAmount="1"/></object>
              <object name="Bottom"><Image m_Type="2" m_FillAmount="1"/></object>
            </object>)";
        std::string error;
        auto doc = Engine::SceneFile::Parse(xml, "bar.template", error, Engine::SceneFile::ReadFile{}, true);
        EXPECT_TRUE(doc) << error;
        // Held in a static, so the template outlives the fixture whose runtime holds its instance;
        // the next call replaces it.
        s_template = std::make_unique<Engine::Template>(std::move(*doc));
        Engine::GameObject* go = s_template->Instantiate(nullptr);
        EXPECT_NE(go, nullptr) << s_template->Error();
        return *go->GetComponent<MonsterHPBar>();
    }
    bool Shown() const { return m_bar->GetGameObject().ActiveSelf(); }
    float Top() const { return m_bar->BarTop()->FillAmount(); }
    float Mid() const { return m_bar->BarMid()->FillAmount(); }
    float Bottom() const { return m_bar->BarBottom()->FillAmount(); }
    /// Frames for this many seconds, stepping the bar each frame as the body does.
    void Run(float seconds) {
        // Rounded, not cut off: a product just under a whole number would otherwise lose a frame.
        const int frames = static_cast<int>(std::lround(seconds * static_cast<float>(Engine::Time::TargetFrameRate())));
        for (int i = 0; i < frames; ++i) {
            m_runtime.RunFrame();
            m_bar->OnUpdate();
        }
    }
    void Init(float cur, float max) {
        m_bar->InitMaxVal(max);
        m_bar->InitCurVal(cur);
    }

    Engine::Runtime m_runtime{{.m_nSeed = 1, .m_nTargetFps = GameMain::TARGET_FRAME_RATE}};
    MonsterHPBar* m_bar = nullptr;
    inline static std::unique_ptr<Engine::Template> s_template;
};

TEST_F(MonsterHPBarTest, StartsHiddenAndAZeroGreatestHealthNeverShows) {
    EXPECT_FALSE(Shown());
    Init(50, 0);
    EXPECT_FALSE(m_bar->IsInitSuc());
    m_bar->SetValue(20);
    Run(0.5f);
    EXPECT_FALSE(Shown());
    // 1 is the fill the template starts with; 20 out of a greatest health of 0 gives no share to
    // draw.
    EXPECT_FLOAT_EQ(Top(), 1);
}

TEST_F(MonsterHPBarTest, AHitShowsTopAtOnceMiddleAfterAFifthAndSlidesTheBottom) {
    Init(100, 100);
    EXPECT_TRUE(Shown());
    // Init has already shown the bar, so it is hidden here to prove that the hit itself brings it
    // back.
    m_bar->HideHp();
    m_bar->SetValue(60);
    EXPECT_TRUE(Shown());
    EXPECT_FLOAT_EQ(Top(), 0.6f);
    EXPECT_FLOAT_EQ(Mid(), 1);
    // Half of the middle layer's delay of a fifth of a second; the next 0.2 seconds carry the
    // total to 0.3, past it.
    Run(0.1f);
    EXPECT_FLOAT_EQ(Mid(), 1);
    EXPECT_FLOAT_EQ(Bottom(), 1);
    Run(0.2f);
    EXPECT_FLOAT_EQ(Mid(), 0.6f);
    EXPECT_TRUE(m_bar->IsHpChangeimg());
    EXPECT_LT(Bottom(), 1);
    EXPECT_GT(Bottom(), 0.6f);
    Run(2);
    EXPECT_NEAR(Bottom(), 0.6f, 1e-3);
    // Quiet for the hide time after the hit: hidden.
    Run(1.2f);
    // 0.1 + 0.2 + 2 + 1.2 seconds make 3.5 since the hit, past the template's m_nHideTime of 3.
    EXPECT_FALSE(Shown());
}

TEST_F(MonsterHPBarTest, ASecondHitDuringTheSlideSnapsTheBottomToTheFirstHit) {
    Init(100, 100);
    m_bar->SetValue(60);
    Run(0.3f);
    // The slide has to be running and unfinished here, or the snap below would prove nothing.
    ASSERT_TRUE(m_bar->IsHpChangeimg());
    ASSERT_GT(Bottom(), 0.6f);
    m_bar->SetValue(30);
    // The bottom stops at the first hit's 60 of 100, not at the new 0.3, which only the top shows
    // so far.
    EXPECT_FLOAT_EQ(Bottom(), 0.6f);
    EXPECT_FALSE(m_bar->IsHpChangeimg());
    EXPECT_FLOAT_EQ(Top(), 0.3f);
}

TEST_F(MonsterHPBarTest, GoingHomeRefillsInThreeSecondsThenHidesAndValuesMeanwhileAreOnlyStored) {
    Init(100, 100);
    m_bar->SetValue(25);
    Run(0.5f);
    m_bar->OnGoHoming(true);
    EXPECT_TRUE(m_bar->IsGoHomeing());
    Run(1);
    // The missing 0.75 spread over three seconds is 0.25 a second, so one second takes the top
    // from 0.25 to 0.5.
    EXPECT_NEAR(Top(), 0.25f + 0.25f, 0.02f);
    EXPECT_FLOAT_EQ(Mid(), Top());
    m_bar->SetValue(10);
    EXPECT_FLOAT_EQ(m_bar->Value(), 10);
    // Drawn, the stored 10 would be a fill of 0.1; the refill keeps its own course instead.
    EXPECT_NEAR(Top(), 0.5f, 0.02f);
    // 3.2 seconds in all, just past the refill's three. The layers end full although the stored
    // value is 10.
    Run(2.2f);
    EXPECT_FALSE(m_bar->IsGoHomeing());
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(Top(), 1);
    EXPECT_FLOAT_EQ(Bottom(), 1);
}

TEST_F(MonsterHPBarTest, NegativeValuesAreStoredAsZero) {
    Init(100, 100);
    m_bar->SetValue(-5);
    EXPECT_FLOAT_EQ(m_bar->Value(), 0);
    EXPECT_FLOAT_EQ(Top(), 0);
    m_bar->SetMax(-1);
    EXPECT_FLOAT_EQ(m_bar->Max(), 0);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
