/*
 * Drives a monster's animation controller through its status setters and checks which clip each
 * body part ends up playing, how it wraps and how long it is. The fixture loads three rows that
 * share one animation set and differ in their variant counts, and writes a bundle of matching
 * clips. Make builds a controller, waits for the bundle and returns it patrolling and idle. A test
 * then changes statuses, calls Apply so that both body parts act on them, and reads the result
 * through Playing and Wrap.
 */
#include "combat/monster/monster_ani_controller.h"

#include <set>

#include <gtest/gtest.h>

#include "monster_rows.h"
#include "player/anim/ani_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::MonsterAdditive;
using Common::MonsterAniNum;
using Common::MonsterCreateType;
using Common::MonsterDirection;
using Common::MonsterEnvironment;
using Common::MonsterJumpStatus;
using Common::MonsterMotion;
using Common::MonsterMoveStatus;
using Common::MonsterOperateStatus;
using Common::MonsterPoseStatus;
using Common::MonsterState;
using Engine::WrapMode;
using Logic::Monster::MonsterAniController;
using Logic::Monster::MonsterAttr;
using Logic::Monster::MonsterData;
using Logic::Player::Ani::AniBodyPart;

constexpr std::int32_t kFull = 1;       // three look-arounds, two stuns, three attacks
constexpr std::int32_t kShort = 2;      // two entries: no attack variants
constexpr std::int32_t kEmpty = 3;      // no variant counts at all
constexpr std::int32_t kAniSet = 7001;  // every row's animation set

class MonsterAniTest : public AniFixture {
protected:
    void SetUp() override {
        AniFixture::SetUp();
        // AnimationNums is read by position: slot 0 counts look-arounds, slot 1 stuns and slot 2
        // attacks. So {1, 1} has no attack slot and the empty array has no slot at all.
        LoadMonsterRows({MonsterRow(kFull, {{"MonsterAniId", kAniSet}, {"AnimationNums", {3, 2, 3}}}),
                         MonsterRow(kShort, {{"MonsterAniId", kAniSet}, {"AnimationNums", {1, 1}}}),
                         MonsterRow(kEmpty, {{"MonsterAniId", kAniSet}, {"AnimationNums", nlohmann::json::array()}})});
        std::vector<std::pair<std::string, float>> clips;
        // Two modes times five moves give ten clips of 1.0 s. The nine clips added below last 0.8
        // s, so a length check can tell the two groups apart.
        for (const char* mode : {"p", "f"})
            for (const char* move : {"idle", "walk", "lookaround1", "lookaround2", "lookaround3"})
                clips.emplace_back(std::string("a_mst_7001_") + mode + "_ground_stand_" + move, 1.0f);
        // Jump clips exist only with the p prefix, and attack and skill clips only with f. A
        // controller that asked for any other pairing would find no clip in the bundle.
        for (const char* clip : {"p_ground_jump_begin", "p_ground_jump_middle", "f_attack1", "f_attack2", "f_attack3",
                                 "f_skill", "dead", "stuned1", "stuned2"})
            clips.emplace_back(std::string("a_mst_7001_") + clip, 0.8f);
        WriteAnimations("a_mst_7001", clips);
    }
    void TearDown() override {
        // The controllers are released first, while the table rows and the base fixture are still
        // up.
        for (MonsterAniController* ani : m_made) ani->RelaseAniController();  // the loader is shared by every test
        Data::StaticData::ResetForTests();
        AniFixture::TearDown();
    }

    /// A patrolling monster of the row, standing idle, with its bundle loaded on both body parts.
    MonsterAniController& Make(std::int32_t row) {
        auto attr = std::make_shared<MonsterAttr>();
        attr->InitAttrData(MonsterData(row, {}, MonsterCreateType::None));
        // The state must be PATROL before the controller is initialised, because the first clip is
        // chosen from it: p_ground_stand_idle and not the f one.
        attr->SetCurStatus(MonsterState::PATROL);
        auto& ani = Engine::GameObject::Create("monster").AddComponent<MonsterAniController>();
        // Recorded before the load, so that TearDown releases the controller even when the wait
        // below fails.
        m_made.push_back(&ani);
        ani.InitMonsterAniController(attr, attr->MonsterInfo()->MonsterAniId, &MakeBone(), MonsterMotion::Normal,
                                     MonsterEnvironment::Ground, MonsterPoseStatus::Stand, MonsterMoveStatus::Idle,
                                     MonsterJumpStatus::Begin, MonsterDirection::Forward, MonsterOperateStatus::Idle,
                                     {});
        ani.PreLoadAni();
        // Each body part has its own load flag and both must be set. This is an EXPECT, so a load
        // that never finishes is reported and the controller is still returned.
        EXPECT_TRUE(RunUntil([&] {
            return ani.InfoNode(AniBodyPart::Base)->m_isLoadFinish &&
                   ani.InfoNode(AniBodyPart::Addtive)->m_isLoadFinish;
        }));
        return ani;
    }
    static void Apply(MonsterAniController& ani) {
        ani.ApplyAnimation(AniBodyPart::Base);
        ani.ApplyAnimation(AniBodyPart::Addtive);
    }
    // An empty string means that nothing has played on this part yet, which the tests use to show
    // that no overlay was started.
    static std::string Playing(const MonsterAniController& ani, AniBodyPart part) {
        const auto* info = ani.CurAniStateInfo(part);
        return info ? info->m_strBaseAniName : "";
    }
    // Without a current state this gives Default, which none of the tests expect, so a part that
    // plays nothing cannot pass as Loop or Once.
    static WrapMode Wrap(const MonsterAniController& ani, AniBodyPart part) {
        const Engine::AnimationState* state = ani.GetCurAniState(part);
        return state ? state->GetWrapMode() : WrapMode::Default;
    }

    std::vector<MonsterAniController*> m_made;
};

TEST_F(MonsterAniTest, TheBodyClipFollowsStateAndStatusesAndJumpsUseThePeaceClips) {
    using P = MonsterPoseStatus;
    using M = MonsterMoveStatus;
    using J = MonsterJumpStatus;
    using O = MonsterOperateStatus;
    // The cases run in order on one controller and each builds on the one before, so they cannot
    // be reordered freely. The third, for example, keeps the p walk clip only because the second
    // had already set Walk. The fourth changes Walk to Idle, and only then does the f prefix of
    // the new state show.
    const struct {
        MonsterState state;
        P pose;
        M move;
        J jump;
        O operate;
        MonsterMotion motion;
        const char* clip;
        WrapMode wrap;
    } cases[] = {
        {MonsterState::PATROL, P::Stand, M::Idle, J::Begin, O::Idle, MonsterMotion::Normal,
         "a_mst_7001_p_ground_stand_idle", WrapMode::Loop},
        {MonsterState::PATROL, P::Stand, M::Walk, J::Begin, O::Idle, MonsterMotion::Normal,
         "a_mst_7001_p_ground_stand_walk", WrapMode::Loop},
        // A new state alone changes no status, so the clip plays on until the next status change.
        {MonsterState::CLOSETOTARGET, P::Stand, M::Walk, J::Begin, O::Idle, MonsterMotion::Normal,
         "a_mst_7001_p_ground_stand_walk", WrapMode::Loop},
        {MonsterState::CLOSETOTARGET, P::Stand, M::Idle, J::Begin, O::Idle, MonsterMotion::Normal,
         "a_mst_7001_f_ground_stand_idle", WrapMode::Loop},
        {MonsterState::CLOSETOTARGET, P::Stand, M::Walk, J::Begin, O::Idle, MonsterMotion::Normal,
         "a_mst_7001_f_ground_stand_walk", WrapMode::Loop},
        {MonsterState::CLOSETOTARGET, P::Jump, M::Walk, J::Middle, O::Idle, MonsterMotion::Normal,
         "a_mst_7001_p_ground_jump_middle", WrapMode::Once},
        {MonsterState::GOHOME, P::Stand, M::Idle, J::Begin, O::Idle, MonsterMotion::Normal,
         "a_mst_7001_f_ground_stand_idle", WrapMode::Loop},
        {MonsterState::PATROL, P::Jump, M::Idle, J::Begin, O::Idle, MonsterMotion::Normal,
         "a_mst_7001_p_ground_jump_begin", WrapMode::Once},
        {MonsterState::ATTACK, P::Stand, M::Idle, J::Begin, O::Skill, MonsterMotion::Normal, "a_mst_7001_f_skill",
         WrapMode::Once},
        {MonsterState::DEAD, P::Stand, M::Walk, J::Begin, O::Idle, MonsterMotion::Dead, "a_mst_7001_dead",
         WrapMode::Once},
    };
    MonsterAniController& ani = Make(kFull);
    EXPECT_EQ(Playing(ani, AniBodyPart::Base), "a_mst_7001_p_ground_stand_idle") << "the first statuses play at once";
    EXPECT_EQ(ani.AdditiveStatus(), MonsterAdditive::Normal);
    EXPECT_EQ(ani.Environment(), MonsterEnvironment::Ground);
    EXPECT_EQ(ani.Direction(), MonsterDirection::Forward);
    for (const auto& c : cases) {
        // This writes to the attribute record and not to a status of the controller, so by itself
        // it gives Apply no reason to change the clip.
        ani.Attr()->SetCurStatus(c.state);
        ani.ChangePoseStatus(c.pose);
        ani.ChangeMoveStatus(c.move);
        ani.ChangeJumpStatus(c.jump);
        ani.ChangeOperateStatus(c.operate);
        ani.ChangeMotion(c.motion);
        Apply(ani);
        EXPECT_EQ(Playing(ani, AniBodyPart::Base), c.clip);
        EXPECT_EQ(Wrap(ani, AniBodyPart::Base), c.wrap) << c.clip;
        EXPECT_EQ(ani.PosStatus(), c.pose);
        EXPECT_EQ(ani.MoveStatus(), c.move);
        EXPECT_EQ(ani.JumpStatus(), c.jump);
        EXPECT_EQ(ani.OperateStatus(), c.operate);
        EXPECT_EQ(ani.Motion(), c.motion);
    }
    // The table includes a jump in a state whose standing clips use f. The bundle has no f jump
    // clip, so a wrong prefix would show up here too.
    EXPECT_EQ(CountText("has no clip"), 0);
    // The last case left the 0.8 s death clip on the body.
    EXPECT_FLOAT_EQ(ani.GetCurAniLength(AniBodyPart::Base), 0.8f);
    EXPECT_FLOAT_EQ(ani.GetCurAniLength(AniBodyPart::Addtive), 0) << "no overlay has played";
}

TEST_F(MonsterAniTest, AttacksAndLookAroundsDrawAVariantFromTheRowsCounts) {
    MonsterAniController& ani = Make(kFull);
    std::set<std::string> attacks, looks;
    // If the draws are even, one given variant out of three is missed in all 60 rounds with a
    // chance of (2/3)^60, about 3 in 100 billion.
    for (int i = 0; i < 60; ++i) {
        // The monster is still patrolling, yet attack clips carry f, while the look-arounds below
        // follow the state and carry p.
        ani.ChangeOperateStatus(MonsterOperateStatus::Attack);
        Apply(ani);
        attacks.insert(Playing(ani, AniBodyPart::Base));
        EXPECT_EQ(Wrap(ani, AniBodyPart::Base), WrapMode::Once);
        // Setting a status to the value it already has is no change, so attack and look-around
        // must each go back to Idle before the next round can draw again.
        ani.ChangeOperateStatus(MonsterOperateStatus::Idle);
        ani.ChangeMoveStatus(MonsterMoveStatus::LookAround);
        Apply(ani);
        looks.insert(Playing(ani, AniBodyPart::Base));
        EXPECT_EQ(Wrap(ani, AniBodyPart::Base), WrapMode::Once);
        ani.ChangeMoveStatus(MonsterMoveStatus::Idle);
        Apply(ani);
    }
    // Comparing whole sets shows both that each variant was drawn and that no number above the
    // count, and no other clip, ever came up.
    EXPECT_EQ(attacks, (std::set<std::string>{"a_mst_7001_f_attack1", "a_mst_7001_f_attack2", "a_mst_7001_f_attack3"}));
    EXPECT_EQ(looks,
              (std::set<std::string>{"a_mst_7001_p_ground_stand_lookaround1", "a_mst_7001_p_ground_stand_lookaround2",
                                     "a_mst_7001_p_ground_stand_lookaround3"}));
    // A count of 0 (or a missing slot) draws 1.
    MonsterAniController& empty = Make(kEmpty);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(empty.GetAniNum(MonsterAniNum::Attack), 1);
}

TEST_F(MonsterAniTest, AStunPlaysOnceOverTheBodyAndADrawOfTheSameClipDoesNotRestartIt) {
    MonsterAniController& ani = Make(kShort);  // one stun variant
    ani.ChangeAdditiveStatus(MonsterAdditive::Stuned);
    Apply(ani);
    EXPECT_EQ(Playing(ani, AniBodyPart::Addtive), "a_mst_7001_stuned1");
    EXPECT_EQ(Wrap(ani, AniBodyPart::Addtive), WrapMode::Once);
    EXPECT_FLOAT_EQ(ani.GetCurAniLength(AniBodyPart::Addtive), 0.8f);
    EXPECT_EQ(Playing(ani, AniBodyPart::Base), "a_mst_7001_p_ground_stand_idle") << "the body plays on beneath";

    // A quarter of a second is well inside the 0.8 s stun, so the clip is still running when the
    // next stun arrives.
    Seconds(0.25f);
    ani.ChangeAdditiveStatus(MonsterAdditive::Normal);
    Apply(ani);
    EXPECT_EQ(Playing(ani, AniBodyPart::Addtive), "a_mst_7001_stuned1") << "nothing stops the stun";
    // Going through Normal made this a real status change, so the controller does draw again. With
    // one variant the draw can only give stuned1, the clip already playing.
    ani.ChangeAdditiveStatus(MonsterAdditive::Stuned);
    Apply(ani);
    // A restart would put the time back near 0. The bound of 0.2 leaves some slack below the 0.25
    // s that has passed.
    EXPECT_GT(ani.GetCurAniState(AniBodyPart::Addtive)->Time(), 0.2f) << "the stun was not restarted";
}

TEST_F(MonsterAniTest, TooShortVariantListsAreLoggedAndTheBodyKeepsItsClip) {
    MonsterAniController& brief = Make(kShort);
    // Attacks need slot 2 and this row ends at slot 1, so the clip change is refused and logged
    // with index 2. GetAniNum alone would still answer 1 for a missing slot.
    brief.ChangeOperateStatus(MonsterOperateStatus::Attack);
    Apply(brief);
    EXPECT_EQ(CountCode(MonsterAniController::kCodeNoAttackNum), 1);
    EXPECT_EQ(CountText("SwitchBaseAniName info.AnimationNumList.Count <= arrayIdx,out of range , arrayIdx = 2"), 1);
    EXPECT_EQ(Playing(brief, AniBodyPart::Base), "a_mst_7001_p_ground_stand_idle");

    MonsterAniController& empty = Make(kEmpty);
    empty.ChangeMoveStatus(MonsterMoveStatus::LookAround);
    // One Apply covers both changes: the look-around fails on the body and the stun on the
    // overlay, each logged once under its own code.
    empty.ChangeAdditiveStatus(MonsterAdditive::Stuned);
    Apply(empty);
    EXPECT_EQ(CountCode(MonsterAniController::kCodeNoLookAroundNum), 1);
    EXPECT_EQ(CountCode(MonsterAniController::kCodeNoStunNum), 1);
    EXPECT_EQ(CountText("SwitchAddtiveAniName info.AnimationNumList.Count <= arrayIdx,out of range , arrayIdx = 1"), 1);
    EXPECT_EQ(Playing(empty, AniBodyPart::Base), "a_mst_7001_p_ground_stand_idle");
    EXPECT_EQ(Playing(empty, AniBodyPart::Addtive), "");
}

TEST_F(MonsterAniTest, BothBodyPartsLoadTheSetsBundle) {
    MonsterAniController& ani = Make(kFull);
    EXPECT_EQ(ani.InfoNode(AniBodyPart::Base)->m_strDynamicAniBundle, "a_mst_7001");
    EXPECT_EQ(ani.InfoNode(AniBodyPart::Addtive)->m_strDynamicAniBundle, "a_mst_7001");
    EXPECT_TRUE(ani.IsThirdView());
    // Seven is also the number of statuses that Make passes in, from motion to operate. The
    // additive status is not among them.
    EXPECT_EQ(ani.InfoNode(AniBodyPart::Base)->m_StatusUsingList.size(), 7u);
    EXPECT_EQ(ani.InfoNode(AniBodyPart::Addtive)->m_StatusUsingList.size(), 1u);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
