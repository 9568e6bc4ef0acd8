/*
 * Tests the Animation component on a small skeleton whose clips hold or ramp a single value, so
 * that each blended pose can be worked out by hand. Clips are added under a name, which creates a
 * state with time, weight, layer and wrap mode; Advance moves the playing states on and writes the
 * pose to the bones, while Sample writes it without moving time. Most tests drive the component by
 * hand, and the last two let the Runtime run frames.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/animation/animation.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {
namespace {

/// A figure with a small skeleton: Hero/Hips/{Spine/Arm, Leg}.
class AnimationFixture : public ::testing::Test {
protected:
    AnimationFixture()
        : m_hero(GameObject::Create("Hero")),
          m_hips(GameObject::Create("Hips", m_hero.GetTransform())),
          m_spine(GameObject::Create("Spine", m_hips.GetTransform())),
          m_arm(GameObject::Create("Arm", m_spine.GetTransform())),
          m_leg(GameObject::Create("Leg", m_hips.GetTransform())),
          m_animation(m_hero.AddComponent<Animation>()) {}

    /// A clip holding each listed bone's local x at a constant value for one second.
    Ref<AnimationClip> Hold(std::string name, std::vector<std::pair<std::string, float>> bones,
                            WrapMode wrap = WrapMode::Loop) {
        auto& clip = *m_clips.emplace_back(std::make_unique<AnimationClip>());
        clip.SetName(std::move(name));
        clip.SetWrapMode(wrap);
        // Equal keys at 0 and 1 s give a constant curve that still has a length of one second.
        for (const auto& [path, x] : bones)
            clip.SetCurve(path, ClipProperty::PositionX, AnimationCurve::Linear(0, x, 1, x));
        return &clip;
    }
    // A one-second clip that takes one property of Hips from 0 to the given value, so the value at
    // time t is t * to.
    Ref<AnimationClip> Ramp(std::string name, ClipProperty property, float to, WrapMode wrap) {
        auto& clip = *m_clips.emplace_back(std::make_unique<AnimationClip>());
        clip.SetName(std::move(name));
        clip.SetWrapMode(wrap);
        clip.SetCurve("Hips", property, AnimationCurve::Linear(0, 0, 1, to));
        return &clip;
    }
    float X(const GameObject& bone) const { return bone.GetTransform().LocalPosition().x; }

    // Members are built in the order declared here: the runtime comes before the first GameObject,
    // and each parent before its children. Reordering them would make the constructor read
    // references that are not yet bound.
    Runtime m_runtime;
    // Owns the clips. Each sits in its own allocation, so references and Refs to earlier clips
    // stay valid when the vector grows.
    std::vector<std::unique_ptr<AnimationClip>> m_clips;
    GameObject& m_hero;
    GameObject& m_hips;
    GameObject& m_spine;
    GameObject& m_arm;
    GameObject& m_leg;
    Animation& m_animation;
};

TEST_F(AnimationFixture, ClipsAreAddedAndRemovedByNameAtRunTime) {
    m_animation.AddClip(Hold("idle", {{"Hips", 1}}), "idle");
    m_animation.AddClip(Ramp("walk", ClipProperty::PositionY, 1, WrapMode::Loop), "walk");
    // The length is changed after the clip was added, so the state must read it from the clip and
    // not from a value noted in AddClip.
    m_clips.back()->SetLength(1.5f);
    EXPECT_FLOAT_EQ(m_animation.Length("walk"), 1.5f) << "readable straight after adding";
    EXPECT_EQ(m_animation.ClipNames(), (std::vector<std::string>{"idle", "walk"}));
    EXPECT_EQ(m_animation.GetClip("walk"), m_clips.back().get());

    m_animation.RemoveClip("idle");
    EXPECT_EQ(m_animation.GetClip("idle"), nullptr);
    // Playing a name that is no longer there reports false and does not throw.
    EXPECT_FALSE(m_animation.Play("idle"));
    EXPECT_EQ(m_animation.ClipNames(), (std::vector<std::string>{"walk"}));
}

// At 1.2 s the one-second ramp is 0.2 s past its end. Loop wraps to 0.2 and gives 2, PingPong runs
// back to 0.8 and gives 8, and ClampForever stays at 10 and keeps playing. Once and Default leave
// the end value 10 on the bone and stop.
TEST_F(AnimationFixture, WrapModesDecideWhatHappensAtTheEnd) {
    const struct {
        WrapMode wrap;
        float x;  // after 1.2 s of a 0 -> 10 ramp over 1 s
        bool playing;
    } cases[] = {{WrapMode::Once, 10, false},
                 {WrapMode::Default, 10, false},
                 {WrapMode::Loop, 2, true},
                 {WrapMode::PingPong, 8, true},
                 {WrapMode::ClampForever, 10, true}};
    for (const auto& c : cases) {
        // The pose of the previous case stays on the bone, so it is put back before each round.
        m_hips.GetTransform().SetLocalPosition({0, 0, 0});
        m_animation.AddClip(Ramp("ramp", ClipProperty::PositionX, 10, c.wrap), "ramp");
        m_animation.Play("ramp");
        // Two steps, so that the end is crossed in the middle of an update and not by the first
        // one.
        m_animation.Advance(0.6f);
        m_animation.Advance(0.6f);
        EXPECT_NEAR(X(m_hips), c.x, 1e-4) << int(c.wrap);
        EXPECT_EQ(m_animation.IsPlaying("ramp"), c.playing) << int(c.wrap);
        if (!c.playing) {
            EXPECT_EQ(m_animation.State("ramp")->Time(), 0.0f) << "a finished clip rewinds";
        }
        m_animation.Stop();
    }
}

TEST_F(AnimationFixture, EulerCurvesTurnPast360) {
    m_animation.AddClip(Ramp("spin", ClipProperty::EulerY, 400, WrapMode::ClampForever), "spin");
    m_animation.Play("spin");
    m_animation.Advance(0.5f);
    EXPECT_FLOAT_EQ(m_hips.GetTransform().LocalEulerAngles().y, 200.0f);
    m_animation.Advance(0.5f);
    // The angles keep the curve's own value, 400, although the rotation is the same as 400 - 360 =
    // 40 degrees; reading them back from the quaternion would lose the full turn.
    EXPECT_FLOAT_EQ(m_hips.GetTransform().LocalEulerAngles().y, 400.0f);
    EXPECT_TRUE(Math::ApproximatelyEqual(m_hips.GetTransform().LocalRotation(), Math::Euler({0, 40, 0})));
}

TEST_F(AnimationFixture, LayersOverrideByTheirWeightAndStatesInALayerBlend) {
    auto& low = m_animation.AddClip(Hold("low", {{"Hips", 10}}), "low");
    auto& other = m_animation.AddClip(Hold("other", {{"Hips", 20}}), "other");
    auto& high = m_animation.AddClip(Hold("high", {{"Hips", 20}}), "high");
    high.SetLayer(2);
    m_animation.Play("low");
    m_animation.Play("high");
    EXPECT_TRUE(m_animation.IsPlaying("low")) << "playing stops only the played state's layer";

    const struct {
        float low, other, high;
        float x;
    } cases[] = {
        {1, 0, 0.25f, 12.5f},  // 0.25 * 20 + 0.75 * 10
        {1, 0, 1, 20},         // a full-weight higher layer overrides
        {1, 1, 0, 15},         // weights above 1 in a layer are normalised
        {0.5f, 0.25f, 0, 10},  // 0.5 * 10 + 0.25 * 20, and the rest pose (0) for the remaining quarter
    };
    // Starting "other" stops "low", since both are in layer 0. SetEnabled then brings "low" back
    // without stopping its neighbours, so that all three states take part.
    m_animation.Play("other");
    low.SetEnabled(true);
    high.SetEnabled(true);
    for (const auto& c : cases) {
        low.SetWeight(c.low);
        other.SetWeight(c.other);
        high.SetWeight(c.high);
        // Applies the weights as they stand without advancing time.
        m_animation.Sample();
        EXPECT_NEAR(X(m_hips), c.x, 1e-5) << c.low << " " << c.other << " " << c.high;
    }
}

TEST_F(AnimationFixture, AMixingTransformLimitsAStateToABoneSubtree) {
    m_animation.AddClip(Hold("run", {{"Hips/Spine/Arm", 1}, {"Hips/Leg", 1}, {"Hips/Spine", 1}}), "run");
    auto& wave = m_animation.AddClip(Hold("wave", {{"Hips/Spine/Arm", 5}, {"Hips/Leg", 5}, {"Hips/Spine", 5}}), "wave");
    wave.SetLayer(1);
    // Limits the wave to Spine and what hangs below it. Leg is outside, so the higher layer leaves
    // it to the run clip.
    wave.AddMixingTransform(m_spine.GetTransform());
    m_animation.Play("run");
    m_animation.Play("wave");
    m_animation.Advance(0.1f);
    EXPECT_FLOAT_EQ(X(m_spine), 5);
    EXPECT_FLOAT_EQ(X(m_arm), 5) << "recursive masks take the subtree";
    EXPECT_FLOAT_EQ(X(m_leg), 1) << "bones outside the mask keep the lower layer";

    wave.RemoveMixingTransform("Hips/Spine");
    // Without recursion the mask covers Spine alone, and Arm falls back to the 1 of the run clip.
    wave.AddMixingTransform("Hips/Spine", false);
    m_animation.Advance(0.1f);
    EXPECT_FLOAT_EQ(X(m_spine), 5);
    EXPECT_FLOAT_EQ(X(m_arm), 1);
}

TEST_F(AnimationFixture, CrossFadeBlendsLinearlyThenStopsTheOldState) {
    m_animation.AddClip(Hold("a", {{"Hips", 10}}), "a");
    m_animation.AddClip(Hold("b", {{"Hips", 20}}), "b");
    m_animation.Play("a");
    m_animation.Advance(0.1f);
    m_animation.CrossFade("b", 1.0f);
    m_animation.Advance(0.25f);
    // A quarter of the one-second fade is over, so the weights are 0.75 and 0.25: 7.5 + 5 = 12.5.
    EXPECT_NEAR(X(m_hips), 0.75f * 10 + 0.25f * 20, 1e-4);
    m_animation.Advance(0.25f);
    EXPECT_NEAR(X(m_hips), 15, 1e-4) << "the midpoint is an even mix";
    EXPECT_NEAR(m_animation.State("a")->Weight(), 0.5f, 1e-6);
    // Completes the fade: "b" has full weight and "a" is stopped, not merely left at weight 0.
    m_animation.Advance(0.5f);
    EXPECT_FLOAT_EQ(X(m_hips), 20);
    EXPECT_FALSE(m_animation.IsPlaying("a"));
    EXPECT_TRUE(m_animation.IsPlaying("b"));

    // Blend brings a state in beside the others; together they pass 1 and are normalised.
    m_animation.Blend("a", 0.5f, 0.5f);
    m_animation.Advance(0.25f);
    EXPECT_NEAR(m_animation.State("a")->Weight(), 0.25f, 1e-6);
    m_animation.Advance(0.5f);
    EXPECT_NEAR(X(m_hips), (0.5f * 10 + 20) / 1.5f, 1e-4);
}

TEST_F(AnimationFixture, RotationCurvesBlendTheShortWayRound) {
    // The sine and cosine of 45 degrees are equal, so s serves as both y and w of a quaternion for
    // 90 degrees about y.
    const float s = std::sin(45 * Math::DEG_TO_RAD);
    auto& still = *m_clips.emplace_back(std::make_unique<AnimationClip>());
    still.SetWrapMode(WrapMode::Loop);
    // W alone is animated, at 1; the other parts stay 0, which makes this the identity rotation.
    still.SetCurve("Hips", ClipProperty::RotationW, AnimationCurve::Linear(0, 1, 1, 1));
    m_animation.AddClip(&still, "still");
    for (const float sign : {1.0f, -1.0f}) {
        // The same quarter turn about y, written as q and as -q.
        auto& turn = *m_clips.emplace_back(std::make_unique<AnimationClip>());
        turn.SetWrapMode(WrapMode::Loop);
        // q and -q are the same rotation but lie on opposite sides, so adding -q to the identity
        // as it stands would not give the halfway turn. The blend has to flip one of them first;
        // both spellings must then end at 45 degrees.
        turn.SetCurve("Hips", ClipProperty::RotationY, AnimationCurve::Linear(0, sign * s, 1, sign * s));
        turn.SetCurve("Hips", ClipProperty::RotationW, AnimationCurve::Linear(0, sign * s, 1, sign * s));
        const std::string name = sign > 0 ? "turn" : "turnWrittenNegated";
        m_animation.AddClip(&turn, name);
        // Stops the turn of the previous round, which shares the layer. The next line enables the
        // new turn beside it, for an even mix of 0 and 90 degrees.
        m_animation.Play("still");
        m_animation.State(name)->SetEnabled(true);
        m_animation.Sample();
        EXPECT_TRUE(Math::ApproximatelyEqual(m_hips.GetTransform().LocalRotation(), Math::Euler({0, 45, 0})))
            << name << ": " << Math::ToString(Math::ToEuler(m_hips.GetTransform().LocalRotation()));
    }
}

TEST_F(AnimationFixture, PlayModesRewindAndStop) {
    m_animation.AddClip(Hold("a", {{"Hips", 1}}), "a");
    m_animation.AddClip(Hold("b", {{"Hips", 2}}), "b");
    m_animation.AddClip(Hold("top", {{"Hips/Leg", 3}}), "top").SetLayer(1);
    m_animation.Play("a");
    m_animation.Play("top");
    // The default mode stops "a", which shares layer 0, and leaves "top" in layer 1 running.
    // StopAll below clears the other layers too.
    m_animation.Play("b");
    EXPECT_FALSE(m_animation.IsPlaying("a"));
    EXPECT_TRUE(m_animation.IsPlaying("top"));
    m_animation.Play("a", PlayMode::StopAll);
    EXPECT_FALSE(m_animation.IsPlaying("top"));
    EXPECT_FALSE(m_animation.IsPlaying("b"));

    m_animation.Advance(0.4f);
    EXPECT_FLOAT_EQ(m_animation.State("a")->NormalizedTime(), 0.4f);
    // Rewinding sets the time back to 0 but does not stop the state.
    m_animation.Rewind("a");
    EXPECT_EQ(m_animation.State("a")->Time(), 0.0f);
    EXPECT_TRUE(m_animation.IsPlaying("a"));
    m_animation.Stop();
    EXPECT_FALSE(m_animation.IsPlaying());
}

TEST_F(AnimationFixture, AdditiveStatesOffsetTheBlendedPose) {
    m_animation.AddClip(Hold("base", {{"Hips", 10}}), "base");
    auto& nod = m_animation.AddClip(Ramp("nod", ClipProperty::PositionX, 4, WrapMode::Loop), "nod");
    nod.SetBlendMode(AnimationBlendMode::Additive);
    nod.SetLayer(1);
    m_animation.Play("base");
    m_animation.Play("nod");
    nod.SetWeight(0.5f);
    m_animation.Advance(0.5f);
    // Half-way through the ramp the offset is 2, and weight 0.5 halves it to 1, which is added to
    // the base: 11. An overriding layer would have mixed the two values to 6.
    EXPECT_FLOAT_EQ(X(m_hips), 10 + 0.5f * 2);
}

TEST_F(AnimationFixture, PlaysItsDefaultClipWhenEnabledAndAdvancesWithTheFrame) {
    GameObject& crate = GameObject::Create("Crate");
    // Inactive while it is put together, so that the component is first enabled after its default
    // clip has been set.
    crate.SetActive(false);
    // Named after the bone the Ramp clip addresses, since curves find their target by path below
    // the animated object.
    GameObject& lid = GameObject::Create("Hips", crate.GetTransform());
    auto& animation = crate.AddComponent<Animation>();
    animation.SetDefaultClip(Ramp("open", ClipProperty::PositionX, 60, WrapMode::Once));
    EXPECT_FALSE(animation.IsPlaying());
    crate.SetActive(true);
    EXPECT_TRUE(animation.IsPlaying("open"));
    // Thirty frames cover half of the one-second ramp, so each frame advances 1/60 s. Another 31
    // reach 61/60 s, just past the end, where a Once clip stops and leaves 60 on the lid.
    for (int i = 0; i < 30; ++i) m_runtime.RunFrame();
    EXPECT_NEAR(lid.GetTransform().LocalPosition().x, 30, 1e-3);
    for (int i = 0; i < 31; ++i) m_runtime.RunFrame();
    EXPECT_FLOAT_EQ(lid.GetTransform().LocalPosition().x, 60);
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(AnimationFixture, SceneFilesGiveTheClipsAndTheDefault) {
    const ComponentType* type = ComponentRegistry::Find("Animation");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(ComponentRegistry::Find("Animator"), nullptr);
    // An empty path addresses the object that carries the component, so no child bones are needed.
    const Ref<AnimationClip> idle = Hold("idle", {{"", 3}});
    const Ref<AnimationClip> wave = Hold("wave", {{"", 4}});
    FieldContext ctx;
    // Stands in for the scene loader's asset lookup; a null result is what makes setting "missing"
    // fail.
    ctx.m_findAsset = [&](const std::type_info&, std::string_view name) -> Object* {
        return name == "idle" ? idle.Get() : name == "wave" ? wave.Get() : nullptr;
    };
    // The component is created on its own and its fields are set before it joins an object, so the
    // default clip is already known when it is enabled.
    auto component = type->m_create();
    std::string error;
    EXPECT_TRUE(type->FindField("m_clips")->m_set(*component, "idle;wave", ctx, error)) << error;
    EXPECT_TRUE(type->FindField("m_clip")->m_set(*component, "wave", ctx, error)) << error;
    EXPECT_FALSE(type->FindField("m_clip")->m_set(*component, "missing", ctx, error));

    GameObject& prop = GameObject::Create("Flag");
    auto& animation = static_cast<Animation&>(prop.AddComponent(std::move(component)));
    EXPECT_EQ(animation.ClipNames(), (std::vector<std::string>{"idle", "wave"}));
    // The default is still "wave", so the refused "missing" did not overwrite it.
    EXPECT_TRUE(animation.IsPlaying("wave"));
    m_runtime.RunFrame();
    EXPECT_FLOAT_EQ(prop.GetTransform().LocalPosition().x, 4);
}

}  // namespace
}  // namespace Korvane::Engine
