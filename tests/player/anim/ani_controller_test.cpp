/*
 * Exercises the animation controller through a small subclass that turns a status value into a
 * clip name, and checks what then plays on the skeleton. A test initialises the controller,
 * preloads its bundles, runs frames until they are ready, writes pending statuses and applies
 * them, then reads clip states, reference counts or the captured log. The first two tests need no
 * bundles and check the aim mix and the removal timer alone.
 */
#include "player/anim/ani_controller.h"

#include <gtest/gtest.h>

#include "ani_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Engine::WrapMode;
using Loader::AniLoader;
using Logic::Player::PlayerBone;
using Logic::Player::Ani::AniBodyPart;
using Logic::Player::Ani::AniController;
using Logic::Player::Ani::CheckAniApplyResult;

/// Two status bytes per body part; slot 0 picks the clip, and the hands may carry the aim mix.
class TestAni : public AniController {
public:
    std::string m_bundle = "a_test";
    // Indexed by the status in slot 0, so that status has to stay between 0 and 2; a value of 2
    // gives "run".
    std::vector<std::string> m_clips{"idle", "walk", "run"};
    bool m_aim = false;
    int m_applies[2]{};

    void Init(PlayerBone* bone, bool third) {
        // Each part gets two status slots, so valid indexes are 0 and 1. The callbacks are set
        // after this call and before any preload, which asks the filters for the bundle names.
        InitAniController(bone, third, {{AniBodyPart::Base, 2}, {AniBodyPart::Addtive, 2}});
        SetFliterAni(AniBodyPart::Base, FunFilterAnimation::Bind(this, &TestAni::Bundle));
        SetFliterAni(AniBodyPart::Addtive, FunFilterAnimation::Bind(this, &TestAni::Bundle));
        SetApplyAni(AniBodyPart::Base, FunApplyAnimation::Bind(this, &TestAni::ApplyBase));
        SetApplyAni(AniBodyPart::Addtive, FunApplyAnimation::Bind(this, &TestAni::ApplyHands));
    }
    std::string Bundle() { return m_bundle; }
    void ApplyBase() {
        ++m_applies[0];
        PlayBlendAni(AniBodyPart::Base, "body_" + m_clips[GetUsingAniStatus(AniBodyPart::Base, 0)], WrapMode::Loop);
    }
    void ApplyHands() {
        ++m_applies[1];
        PlayBlendAni(AniBodyPart::Addtive, m_clips[GetUsingAniStatus(AniBodyPart::Addtive, 0)], WrapMode::Loop, m_aim);
    }
    std::string Playing(AniBodyPart part) const {
        const AniStateInfo* info = CurAniStateInfo(part);
        return info ? info->m_strBaseAniName : "";
    }
    bool Ready(AniBodyPart part) const { return InfoNode(part) && InfoNode(part)->m_isLoadFinish; }
    // Needs an existing node, and the reference must not be used after the controller is released,
    // since the node is then gone.
    const RefCtrl& Refs(AniBodyPart part) const { return InfoNode(part)->m_RefCtrl; }
};

TEST(AimMix, TheAngleChoosesTheMixClipAndItsWeight) {
    using Info = AniController::AniStateInfo;
    // Down runs from 0 to 90 with weight angle / 90, so 45 gives 0.5. Up runs from 270 to just
    // under 360 with weight (360 - angle) / 90, so 300 gives 60 / 90. The angles 91, 269.9 and 360
    // lie outside both ranges.
    const struct {
        float angle;
        const char* mix;
        float weight;
    } cases[] = {{0, "walk_d", 0},
                 {45, "walk_d", 0.5f},
                 {90, "walk_d", 1},
                 {91, "", 0},
                 {180, "", 0},
                 {269.9f, "", 0},
                 {270, "walk_u", 1},
                 {300, "walk_u", 0.667f},
                 {350, "walk_u", 0.111f},
                 {360, "", 0}};
    for (const auto& c : cases) {
        const Info info("walk", WrapMode::Loop, AniBodyPart::Addtive, c.angle);
        EXPECT_EQ(info.m_strMixAniName, c.mix) << c.angle;
        // EXPECT_FLOAT_EQ allows only a few units in the last place, so 0.667 and 0.111 match only
        // weights rounded to three decimals, not 60 / 90 and 10 / 90 themselves.
        EXPECT_FLOAT_EQ(info.m_nMixAniWeight, c.weight) << c.angle;
    }
    EXPECT_EQ(Info("walk", WrapMode::Loop, AniBodyPart::Base, 300).m_strMixAniName, "") << "the body has no aim mix";
    EXPECT_EQ(Info("walk", WrapMode::Loop, AniBodyPart::Addtive).m_strMixAniName, "") << "made without aim";
}

TEST(AniTimers, AGivenUpClipIsRemovedOnTheFirstStepAfterItsTimeHasPassed) {
    AniController::TimerPack timer(0.3f);
    // Three steps make 0.375, already past 0.3, yet the timer is not finished, because a step
    // judges by the time counted before it. The step of 0.125 is exact in binary, so no rounding
    // blurs the limit.
    for (int i = 0; i < 3; ++i) {
        timer.OnUpdate(0.125f);
        EXPECT_FALSE(timer.IsFinish()) << i;
    }
    timer.OnUpdate(0.125f);  // 0.375 counted before this step
    EXPECT_TRUE(timer.IsFinish());
}

class AniControllerTest : public AniFixture {
protected:
    void SetUp() override {
        AniFixture::SetUp();
        // Each clip lasts one second and moves its bones from x 0 to 1, so at normal speed a
        // clip's time and the bone's x are the same number.
        WriteAnimations("a_test", {{"idle", 1},
                                   {"walk", 1},
                                   {"run", 1},
                                   {"walk_d", 1},
                                   {"walk_u", 1},
                                   {"body_idle", 1},
                                   {"body_walk", 1},
                                   {"body_run", 1}});
        WriteAnimations("a_other", {{"idle", 1}, {"walk", 1}, {"run", 1}, {"body_idle", 1}});
        m_bone = &MakeBone();
        m_ani = &Engine::GameObject::Create("body").AddComponent<TestAni>();
    }
    void TearDown() override {
        m_ani->RelaseAniController();  // the loader is shared by every test
        AniFixture::TearDown();
    }
    /// Initialised, loaded and playing the first clips.
    void Start(bool third) {
        m_ani->Init(m_bone, third);
        m_ani->PreLoadAni();
        // Only third person waits for the body, which loads nothing in first person. A failed
        // ASSERT here leaves Start alone, and the calling test goes on.
        ASSERT_TRUE(RunUntil(
            [&] { return m_ani->Ready(AniBodyPart::Addtive) && (!third || m_ani->Ready(AniBodyPart::Base)); }));
    }
    void Set(AniBodyPart part, std::uint8_t value) { m_ani->ChangeAniStatus(part, 0, value); }
    Engine::AnimationState* State(const char* clip) const { return m_ani->OwnerAnimation()->State(clip); }

    PlayerBone* m_bone = nullptr;
    TestAni* m_ani = nullptr;
};

TEST_F(AniControllerTest, ABodyPartReplaysOnlyWhenItsPendingStatusesDifferFromTheApplied) {
    Start(true);
    EXPECT_EQ(m_ani->Playing(AniBodyPart::Addtive), "idle");
    EXPECT_EQ(m_ani->Playing(AniBodyPart::Base), "body_idle");
    const int applies = m_ani->m_applies[1];

    Set(AniBodyPart::Addtive, 1);
    Set(AniBodyPart::Addtive, 2);
    m_ani->ApplyAnimation(AniBodyPart::Addtive);
    EXPECT_EQ(m_ani->m_applies[1], applies + 1) << "two writes are one change";
    EXPECT_EQ(m_ani->Playing(AniBodyPart::Addtive), "run");

    // The pending value passes through 1 and returns to the applied 2; only the final value is
    // compared, so nothing replays.
    Set(AniBodyPart::Addtive, 1);
    Set(AniBodyPart::Addtive, 2);
    m_ani->ChangeAniStatus(AniBodyPart::Addtive, 2, 7);  // one past the end: ignored
    EXPECT_EQ(m_ani->CheckIsApplyAnimation(AniBodyPart::Addtive), CheckAniApplyResult::Same);
    m_ani->ApplyAnimation(AniBodyPart::Addtive);
    EXPECT_EQ(m_ani->m_applies[1], applies + 1);

    m_ani->ChangeAOEAngle(30);
    EXPECT_EQ(m_ani->CheckIsApplyAnimation(AniBodyPart::Addtive), CheckAniApplyResult::DiffAOE);
    // Slot 1 does not choose the clip, but it still counts as a difference. Together with the
    // angle still pending from above, the result is a combined value, hence the comparison as a
    // number.
    m_ani->ChangeAniStatus(AniBodyPart::Addtive, 1, 1);
    EXPECT_EQ(static_cast<int>(m_ani->CheckIsApplyAnimation(AniBodyPart::Addtive)), 272);
    m_ani->ApplyAnimation(AniBodyPart::Addtive);
    EXPECT_EQ(m_ani->GetUsingAniStatus(AniBodyPart::Addtive, 1), 1);
    EXPECT_EQ(m_ani->CheckIsApplyAnimation(AniBodyPart::Addtive), CheckAniApplyResult::Same);
    EXPECT_EQ(m_ani->GetUsingAniStatus(AniBodyPart::Max, 0), 0);
}

TEST_F(AniControllerTest, ClipsPlayOnTheirLayersStretchedAndAreNotRestartedByTheSameName) {
    Start(true);
    // Set before the clip starts, because the speed is worked out at the start: 1 second of clip /
    // 2 seconds asked = 0.5.
    m_ani->SetAniLength(AniBodyPart::Addtive, 2);
    Set(AniBodyPart::Addtive, 2);
    m_ani->ApplyAnimation(AniBodyPart::Addtive);
    Engine::AnimationState* run = State("run");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->Layer(), AniController::kLayerAddtive);
    EXPECT_FLOAT_EQ(run->Speed(), 0.5f) << "a 1-second clip asked to last 2 seconds";
    EXPECT_EQ(run->GetWrapMode(), WrapMode::Loop);
    EXPECT_TRUE(m_ani->IsCurAniPlaying(AniBodyPart::Addtive));
    EXPECT_EQ(State("body_idle")->Layer(), AniController::kLayerBase);
    Seconds(0.3f);
    const float time = run->Time();
    EXPECT_GT(time, 0.0f);

    // The wrap mode, start time and mix flag all differ from the first call, but none takes effect
    // for a clip already current.
    m_ani->PlayBlendAni(AniBodyPart::Addtive, "run", WrapMode::Once, 0.5f, true);
    EXPECT_FLOAT_EQ(run->Time(), time) << "the same clip is not restarted";
    EXPECT_EQ(run->GetWrapMode(), WrapMode::Loop);

    // The next clip still gets the 2-second length, so its speed is 1 / 2 * 2 = 1, while "run"
    // keeps the 0.5 it started with.
    m_ani->ChangeAniScale(2);
    m_ani->PlayBlendAni(AniBodyPart::Addtive, "walk", WrapMode::Once, 1.25f, false);
    EXPECT_FLOAT_EQ(State("walk")->Speed(), 1.0f) << "the speed factor applies to clips started afterwards";
    EXPECT_FLOAT_EQ(State("walk")->Time(), 0.25f) << "the start time wraps at the clip's length";
    EXPECT_FLOAT_EQ(run->Speed(), 0.5f);

    m_ani->PlayBlendAni(AniBodyPart::Addtive, "", WrapMode::Default);
    EXPECT_FALSE(m_ani->HasAniPlaying(AniBodyPart::Addtive)) << "an empty name stops the body part";
}

TEST_F(AniControllerTest, InThirdPersonTheHandClipMovesOnlyTheMixingBone) {
    for (const bool third : {true, false}) {
        m_ani->RelaseAniController();
        // Clears the offset left by the pass before, which could otherwise make the second pass
        // succeed without any movement.
        m_bone->GetTransform().Find("mix")->SetLocalPosition({0, 0, 0});
        m_bone->GetTransform().Find("other")->SetLocalPosition({0, 0, 0});
        m_ani->Init(m_bone, third);
        // Only the hands are loaded, so in third person no body clip can move "other" and hide
        // what the hand clip does.
        m_ani->PreLoadAni(AniBodyPart::Addtive);
        ASSERT_TRUE(RunUntil([&] { return m_ani->Ready(AniBodyPart::Addtive); }));
        m_ani->ApplyAnimation(AniBodyPart::Addtive);
        Seconds(0.5f);
        EXPECT_GT(BoneX(*m_bone, "mix"), 0.2f) << third;
        if (third)
            EXPECT_FLOAT_EQ(BoneX(*m_bone, "other"), 0.0f);
        else
            EXPECT_GT(BoneX(*m_bone, "other"), 0.2f) << "first person has no body clips beneath the hands";
    }
}

TEST_F(AniControllerTest, InFirstPersonTheBodyNeitherLoadsNorPlays) {
    Start(false);
    // The filter would return "a_test", so the empty name shows that it was not used for the body.
    EXPECT_EQ(m_ani->InfoNode(AniBodyPart::Base)->m_strDynamicAniBundle, "");
    Set(AniBodyPart::Base, 1);
    m_ani->ApplyAnimation(AniBodyPart::Base);
    m_ani->PlayBlendAni(AniBodyPart::Base, "body_walk", WrapMode::Loop);
    EXPECT_EQ(m_ani->m_applies[0], 0);
    EXPECT_EQ(m_ani->GetUsingAniStatus(AniBodyPart::Base, 0), 1) << "the statuses are still taken";
    EXPECT_EQ(State("body_walk"), nullptr);
    EXPECT_EQ(m_ani->Playing(AniBodyPart::Addtive), "idle");
}

TEST_F(AniControllerTest, AimChangesReplayOnlyTheMixClip) {
    m_ani->m_aim = true;
    Start(true);
    m_ani->ChangeAOEAngle(300);
    Set(AniBodyPart::Addtive, 1);
    m_ani->ApplyAnimation(AniBodyPart::Addtive);
    const int applies = m_ani->m_applies[1];
    ASSERT_NE(State("walk_u"), nullptr);
    EXPECT_EQ(State("walk_u")->Layer(), AniController::kLayerAim);
    EXPECT_FLOAT_EQ(State("walk_u")->Weight(), 0.667f);
    Seconds(0.3f);
    const float walked = State("walk")->Time();

    // Moves the aim from the up range to the down range with the statuses unchanged; the new
    // weight is 45 / 90.
    m_ani->ChangeAOEAngle(45);
    m_ani->ApplyAnimation(AniBodyPart::Addtive);
    EXPECT_EQ(m_ani->m_applies[1], applies) << "an aim-only change in third person does not run the callback";
    EXPECT_FLOAT_EQ(State("walk")->Time(), walked) << "the hand clip plays on";
    ASSERT_NE(State("walk_d"), nullptr);
    EXPECT_FLOAT_EQ(State("walk_d")->Time(), walked) << "the new mix starts where the hand clip is";
    EXPECT_FLOAT_EQ(State("walk_d")->Weight(), 0.5f);
    EXPECT_TRUE(m_ani->Refs(AniBodyPart::Addtive).IsDelayRemoving("walk_u"));

    m_ani->RelaseAniController();
    Start(false);
    const int before = m_ani->m_applies[1];
    m_ani->ChangeAOEAngle(80);
    m_ani->ApplyAnimation(AniBodyPart::Addtive);
    EXPECT_EQ(m_ani->m_applies[1], before + 1) << "first person runs the callback, which names the same clip";
    EXPECT_EQ(m_ani->Playing(AniBodyPart::Addtive), "idle");
}

TEST_F(AniControllerTest, AGivenUpClipStaysAThirdOfASecondAndIsKeptWhenTakenAgain) {
    Start(true);
    const auto& refs = m_ani->Refs(AniBodyPart::Addtive);
    EXPECT_EQ(refs.RefCount("idle"), 1);
    Set(AniBodyPart::Addtive, 1);
    m_ani->ApplyAnimation(AniBodyPart::Addtive);  // idle given up
    EXPECT_TRUE(refs.IsDelayRemoving("idle"));
    Seconds(0.2f);
    Set(AniBodyPart::Addtive, 0);
    m_ani->ApplyAnimation(AniBodyPart::Addtive);  // idle taken again, walk given up
    EXPECT_EQ(refs.RefCount("idle"), 1);
    EXPECT_FALSE(refs.IsDelayRemoving("idle"));
    // Together with the next wait this brackets the delay: 0.25 seconds is too early, and 0.35 is
    // past it even with the one extra step the timer takes.
    Seconds(0.25f);
    EXPECT_NE(State("walk"), nullptr) << "0.3 seconds have not passed yet";
    Seconds(0.1f);
    EXPECT_EQ(State("walk"), nullptr);
    EXPECT_FALSE(refs.IsDelayRemoving("walk"));
    // More than 0.5 seconds after it was given up, "idle" is still there, so taking it again
    // cancelled its timer.
    EXPECT_NE(State("idle"), nullptr);
}

TEST_F(AniControllerTest, ABundleReadyAfterAStatusChangePlaysTheStatusOfThatMoment) {
    m_ani->Init(m_bone, true);
    m_ani->PreLoadAni();
    Set(AniBodyPart::Addtive, 2);
    m_ani->ApplyAnimation(AniBodyPart::Addtive);
    EXPECT_EQ(m_ani->Playing(AniBodyPart::Addtive), "") << "refused while loading";
    // No ApplyAnimation follows: the end of loading starts the clip itself, with the status 2 set
    // meanwhile and not the 0 it was preloaded with.
    ASSERT_TRUE(RunUntil([&] { return m_ani->Ready(AniBodyPart::Addtive); }));
    EXPECT_EQ(m_ani->Playing(AniBodyPart::Addtive), "run");
}

TEST_F(AniControllerTest, ABundleNoLongerNamedIsGivenBackAndTheControllerCanStartAgain) {
    Start(true);
    m_ani->m_bundle = "a_other";
    // Compares the loaded bundle with what the filters return now; "a_test" no longer matches, so
    // both parts drop their clips and their hold on it.
    m_ani->StopPreLoading();
    for (const AniBodyPart part : {AniBodyPart::Base, AniBodyPart::Addtive}) {
        EXPECT_EQ(m_ani->InfoNode(part)->m_strDynamicAniBundle, "");
        EXPECT_FALSE(m_ani->Ready(part));
        EXPECT_EQ(m_ani->Playing(part), "");
    }
    EXPECT_EQ(State("idle"), nullptr) << "removed at once";
    EXPECT_FALSE(AniLoader::Instance().HasClipTable("a_test"));

    m_ani->PreLoadAni();
    ASSERT_TRUE(RunUntil([&] { return m_ani->Ready(AniBodyPart::Base); }));
    EXPECT_EQ(m_ani->Playing(AniBodyPart::Base), "body_idle");
    m_ani->StopPreLoading();  // still named: kept
    EXPECT_TRUE(m_ani->Ready(AniBodyPart::Base));

    m_ani->RelaseAniController();
    EXPECT_FALSE(m_ani->IsFinishInit());
    EXPECT_EQ(m_ani->InfoNode(AniBodyPart::Addtive), nullptr);
    EXPECT_FALSE(AniLoader::Instance().HasClipTable("a_other"));
    EXPECT_FLOAT_EQ(m_ani->AniScale(), 1.0f);
    Start(true);
    EXPECT_EQ(m_ani->Playing(AniBodyPart::Addtive), "idle");
}

TEST_F(AniControllerTest, FailuresAreLoggedAndChangeNothing) {
    m_ani->ChangeAniStatus(AniBodyPart::Base, 0, 1);  // before initialisation: silent
    // A null bone still marks the controller initialised but makes no nodes, so later calls reach
    // the missing-node errors instead of the silent early exit.
    m_ani->InitAniController(nullptr, true, {{AniBodyPart::Base, 2}});
    EXPECT_TRUE(m_ani->IsFinishInit());
    EXPECT_EQ(m_ani->InfoNode(AniBodyPart::Base), nullptr);
    EXPECT_EQ(CountText("AniController InitAniFilter, playerBone can not be null.--ErrCode:[3029001]"), 1);
    m_ani->ChangeAniStatus(AniBodyPart::Base, 0, 1);
    EXPECT_EQ(CountText("AniController ChangeAniStatus, m_dicAniInfoNode not ContainsKey Base--ErrCode:[3029002]"), 1);
    EXPECT_FLOAT_EQ(m_ani->GetAOEAngle(), 0.0f);
    EXPECT_EQ(CountText("[3090602]"), 1);
    m_ani->RelaseAniController();

    Start(true);
    ClearLog();
    // The loaded bundle has no "jump": the lookup logs one error and the play call that needed it
    // logs another.
    m_ani->PlayBlendAni(AniBodyPart::Addtive, "jump", WrapMode::Loop);
    EXPECT_EQ(CountText("AniController AppendClipToAniCom, GetClip can not be null. a_test  jump--ErrCode:[3083001]"),
              1);
    EXPECT_EQ(CountText("AniController PlayBlendAni,Animation has no clip ; jump--ErrCode:[3029006]"), 1);
    m_ani->SetAniLength(AniBodyPart::Max, 1);
    EXPECT_EQ(CountText("AniController SetAniLength, m_dicAniInfoNode not ContainsKey Max"), 1);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
