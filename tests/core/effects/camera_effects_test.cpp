/*
 * Drives the rotation tween, the camera shake and the animation wrapper through a runtime that the
 * tests step frame by frame. The fixture builds a new runtime for each test and empties the log
 * queue afterwards. Results are read after a frame has run, since the tween and the shake advance
 * with engine time.
 */
#include "core/effects/camera_effects.h"

#include <gtest/gtest.h>

#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"

namespace Korvane::Qev::Common {
namespace {

class EffectsTest : public ::testing::Test {
protected:
    void TearDown() override { DebugEx::Clear(); }
    Engine::Runtime m_runtime;
};

TEST_F(EffectsTest, NearTweensTakeTheShortWayEvenAfterManyTurns) {
    auto& go = Engine::GameObject::Create("Body");
    auto& tween = go.AddComponent<TweenRotateTo>();
    // A near turn picks the end angle closest to the start and may leave the 0 to 360 range. From
    // -725, which is 5 degrees below -720, the target 10 lies 15 degrees ahead, at -710.
    const struct {
        float m_fFrom, m_fTo;
        bool m_bNear;
        float m_fExpectedEnd;
    } cases[] = {
        {350, 10, true, 370},                            // 20 degrees forward through 360
        {350, 10, false, 10},                            // back through 340 degrees
        {10, 350, true, -10},   {1090, 10, true, 1090},  // three whole turns gathered: no spin at all
        {-725, 10, true, -710},
    };
    for (const auto& c : cases) {
        // A zero duration sets the start angle at once and leaves nothing running. Otherwise the
        // next Play would be ignored.
        tween.Play({0, c.m_fFrom, 0}, 0);
        EXPECT_FLOAT_EQ(tween.Current().y, c.m_fFrom) << "an instant turn";
        tween.Play({0, c.m_fTo, 0}, 0.2f, c.m_bNear);
        EXPECT_FLOAT_EQ(tween.Target().y, c.m_fExpectedEnd) << c.m_fFrom << " -> " << c.m_fTo;
        tween.Play({0, c.m_fTo + 90, 0}, 0.2f, c.m_bNear);
        EXPECT_FLOAT_EQ(tween.Target().y, c.m_fExpectedEnd) << "a Play while one runs is ignored";
        // The limit makes a tween that never ends fail the check below instead of hanging the run.
        for (int i = 0; i < 100 && tween.IsPlaying(); ++i) {
            m_runtime.RunFrame();
            tween.OnUpdate();
        }
        EXPECT_FALSE(tween.IsPlaying());
        EXPECT_FLOAT_EQ(tween.Current().y, c.m_fExpectedEnd);
    }
}

TEST_F(EffectsTest, AShakeStaysStillThenJoltsBackAndEndsAtTheLastKey) {
    auto& go = Engine::GameObject::Create("Camera");
    auto& shake = go.AddComponent<CameraShake>();
    shake.DoShake(true);
    float peak = 0;
    int steps = 0;
    while (shake.IsShaking() && steps < 100) {
        m_runtime.RunFrame();
        peak = std::max(peak, CameraShake::CurShakeZ());
        if (Engine::Time::Now() < 0.44) {
            EXPECT_FLOAT_EQ(CameraShake::CurShakeZ(), 0);
        }
        ++steps;
    }
    // The peak is sampled once a frame and can miss the exact top of the curve, hence the
    // tolerance.
    EXPECT_NEAR(peak, 0.07f, 0.005f);
    EXPECT_FLOAT_EQ(CameraShake::CurShakeZ(), 0);
    EXPECT_NEAR(Engine::Time::Now(), 0.85, 0.05) << "ends one step after the last key";

    shake.DoShake(false);
    for (int i = 0; i < 30; ++i) m_runtime.RunFrame();
    // The restart puts the shake back into its still opening stretch, so the next frame reads 0.
    shake.DoShake(false);
    m_runtime.RunFrame();
    EXPECT_FLOAT_EQ(CameraShake::CurShakeZ(), 0) << "a second shake restarts from the beginning";
    // CurShakeZ is static and can be read after its component is gone, so it must be 0 then.
    Engine::GameObject::Destroy(go);
    m_runtime.RunFrame();
    EXPECT_FLOAT_EQ(CameraShake::CurShakeZ(), 0);
}

TEST_F(EffectsTest, AnAnimationCellChecksItsComponentAndClips) {
    // A cell built on a null object can still be called: Play does nothing and IsPlaying answers
    // false, with a log entry for each.
    AnimationCell missing(nullptr);
    EXPECT_EQ(missing.Ani(), nullptr);
    missing.Play("walk");
    EXPECT_FALSE(missing.IsPlaying("walk"));
    EXPECT_EQ(DebugEx::PendingCount(), 3u) << "the constructor, Play and IsPlaying each log";

    auto& go = Engine::GameObject::Create("Figure");
    AnimationCell cell(&go);
    ASSERT_NE(cell.Ani(), nullptr) << "a component is added";
    EXPECT_EQ(go.GetComponent<Engine::Animation>(), cell.Ani());
    // Drops the entries of the first half so that the count below starts from zero.
    DebugEx::Clear();
    cell.Play("walk");
    EXPECT_FALSE(cell.IsPlaying("walk"));
    EXPECT_EQ(cell.AddClip(nullptr, "walk"), nullptr);
    EXPECT_EQ(DebugEx::PendingCount(), 1u) << "only the missing clip logs";
}

}  // namespace
}  // namespace Korvane::Qev::Common
