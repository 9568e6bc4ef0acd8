/*
 * Drives an Animator through a three-state controller by running frames, then checks the current
 * state's name, its normalised time and the scale that the clips write to the object. Clips reach
 * the object through a property registered under a name: its setter writes one number to x, y and
 * z of the local scale, and its getter reads x back. The fixture registers that property, builds
 * the clips and controller on top of it, and unregisters the name when it is destroyed. Time
 * advances by whole frames, so durations are checked as frame counts or with a tolerance.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/animated_property.h"
#include "engine/animation/animator.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {
namespace {

constexpr const char* SCALE_PROPERTY = "test.uniformScale";

/// A tip that pops in ("Show", once), idles ("Pulse", looping) and pops out on a trigger ("Hide").
class AnimatorFixture : public ::testing::Test {
protected:
    AnimatorFixture() : m_tip(GameObject::Create("Tip")), m_animator(m_tip.AddComponent<Animator>()) {
        AnimatedProperty::Register(
            SCALE_PROPERTY,
            [](GameObject& go, float v) {
                go.GetTransform().SetLocalScale({v, v, v});
            },
            [](const GameObject& go) { return go.GetTransform().LocalScale().x; });
        auto controller = std::make_unique<AnimatorController>();
        controller->AddParameter("hide", AnimatorParameterType::Trigger);
        controller->AddParameter("open", AnimatorParameterType::Bool);
        controller->AddState("Show", Tween(0, 1, 0.5f, WrapMode::Once));
        // Pulse runs from 1 to 1, so the scale stays where Show left it and only the time count
        // moves while it loops.
        controller->AddState("Pulse", Tween(1, 1, 1.0f, WrapMode::Loop));
        controller->AddState("Hide", Tween(1, 0, 0.25f, WrapMode::Once));
        controller->AddTransition("Show", "Pulse").AtExitTime(1).When("open");
        controller->AddAnyStateTransition("Hide").When("hide");
        m_animator.SetController(std::move(controller));
    }
    ~AnimatorFixture() override { AnimatedProperty::Unregister(SCALE_PROPERTY); }

    static std::unique_ptr<AnimationClip> Tween(float from, float to, float seconds, WrapMode wrap) {
        auto clip = std::make_unique<AnimationClip>();
        clip->SetWrapMode(wrap);
        clip->SetNamedCurve("", SCALE_PROPERTY, AnimationCurve::Linear(0, from, seconds, to));
        return clip;
    }
    float Scale() const { return m_tip.GetTransform().LocalScale().x; }
    AnimatorStateInfo Info() const { return m_animator.GetCurrentStateInfo(0); }
    /// Frames until the state's normalised time reaches 1, or -1 when it does not within a limit.
    int FramesToEnd() {
        // The limit turns a stalled state into -1, which fails the caller's lower bound instead of
        // hanging the test.
        for (int frame = 1; frame <= 600; ++frame) {
            m_runtime.RunFrame();
            if (Info().m_fNormalizedTime >= 1.0f) return frame;
        }
        return -1;
    }

    // Members are built in declaration order: the runtime has to exist before m_tip is created,
    // and m_animator is added through m_tip.
    Runtime m_runtime;
    GameObject& m_tip;
    Animator& m_animator;
};

TEST_F(AnimatorFixture, NormalisedTimeReachesOneAtTheEndAndTheTweenLandsOnItsLastValue) {
    EXPECT_TRUE(Info().IsName("Show"));
    EXPECT_EQ(Info().m_nNameHash, Animator::StringToHash("Show"));
    EXPECT_EQ(Info().m_fNormalizedTime, 0.0f);
    const int frames = FramesToEnd();
    // Half a second in 30 frames is 1/60 s per frame; the 31st leaves room for rounding in the
    // summed time.
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    m_runtime.RunFrame();
    EXPECT_TRUE(Info().IsName("Show")) << "exit time alone is not enough while 'open' is false";
    EXPECT_GT(Info().m_fNormalizedTime, 1.0f);
}

TEST_F(AnimatorFixture, TransitionsFollowBoolsAndTriggersAndLoopingStatesKeepCounting) {
    m_animator.SetBool("open", true);
    EXPECT_TRUE(m_animator.GetBool("open"));
    int frames = 0;
    while (!Info().IsName("Pulse") && frames < 60) {
        m_runtime.RunFrame();
        ++frames;
    }
    ASSERT_TRUE(Info().IsName("Pulse"));
    EXPECT_GE(frames, 30) << "leaves Show at its exit time";
    EXPECT_TRUE(Info().m_bLoop);
    for (int i = 0; i < 150; ++i) m_runtime.RunFrame();
    // 150 frames of 1/60 s are 2.5 s, which is 2.5 rounds of the one-second clip: the count does
    // not wrap at 1.
    EXPECT_NEAR(Info().m_fNormalizedTime, 2.5f, 0.05f);

    m_animator.SetTrigger("hide");
    m_runtime.RunFrame();
    ASSERT_TRUE(Info().IsName("Hide"));
    // 30 frames are 0.5 s, twice Hide's length. A transition that kept firing would restart Hide
    // and keep the scale from settling at 0.
    for (int i = 0; i < 30; ++i) m_runtime.RunFrame();
    EXPECT_TRUE(Info().IsName("Hide")) << "the trigger was used up, so the any-state transition does not repeat";
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
}

TEST_F(AnimatorFixture, RestartsFromTheDefaultStateWhenShownAgain) {
    m_animator.Play("Hide", 0, 0.5f);
    m_runtime.RunFrame();
    EXPECT_TRUE(Info().IsName("Hide"));
    m_tip.SetActive(false);
    m_tip.SetActive(true);
    EXPECT_TRUE(Info().IsName("Show"));
    EXPECT_EQ(Info().m_fNormalizedTime, 0.0f);
    m_runtime.RunFrame();
    // One frame into Show gives about 0.033, while carrying on from the middle of Hide would give
    // nearly 0.5.
    EXPECT_LT(Scale(), 0.1f) << "the pop-in starts over";

    m_animator.SetEnabled(false);
    const float frozen = Scale();
    m_runtime.RunFrame();
    EXPECT_EQ(Scale(), frozen) << "a disabled animator leaves the object alone";
}

TEST_F(AnimatorFixture, PlayAtNormalisedTimeOneJumpsToTheEnd) {
    m_animator.Play("Hide", 0, 1.0f);
    EXPECT_FLOAT_EQ(Info().m_fNormalizedTime, 1.0f);
    m_runtime.RunFrame();
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
}

}  // namespace
}  // namespace Korvane::Engine
