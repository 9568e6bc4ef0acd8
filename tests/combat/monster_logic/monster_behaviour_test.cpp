// A monster's behaviour on real terrain, spawned through the registry: damage and death, state changes and their
// speeds, the peace timers and weights (and a row without them), noticing, chasing and giving up on the main player, a
// dead player, and falling out of the world.
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "combat/monster_logic/monster_spawn_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::MonsterState;
using Common::MonsterType;
using Common::PlayerAttribute;
using Logic::Monster::FightMonster;

/// The sample slime's close attack.
constexpr std::int32_t kCloseSkill = 9001;

// Two listeners write the uid of each hurt and each death into m_hurt and m_dead, so a test
// compares whole lists and notices an extra or repeated event as well as a lost one.
class MonsterBehaviour : public SpawnWorld {
protected:
    void SetUp() override {
        SpawnWorld::SetUp();
        using Hurt = Common::Callback<Vec3, std::int64_t, std::int64_t>;
        // The pair of this and a number is the listener's key. TearDown passes the same pairs to
        // take the listeners off, so a number changed here has to change there too.
        Common::Messenger<Vec3, std::int64_t, std::int64_t>::AddListener(
            Common::MessengerEventDef::MONSTER_BE_HURT,
            Hurt::Keyed(this, 1, [this](Vec3, std::int64_t, std::int64_t uid) { m_hurt.push_back(uid); }));
        using Dead = Common::Callback<Logic::Monster::MonsterAttr*>;
        // Only the GUID is kept, never the attr pointer, so the list stays readable whatever
        // becomes of the monster.
        Common::Messenger<Logic::Monster::MonsterAttr*>::AddListener(
            Common::MessengerEventDef::MONSTER_DEATH_REMOVE,
            Dead::Keyed(this, 2, [this](Logic::Monster::MonsterAttr* attr) { m_dead.push_back(attr->GUID()); }));
        MonsterLogic::ResetMonsterArray();
    }
    void TearDown() override {
        // The lambda is empty because the key, not the body, picks the listener to remove. Both
        // listeners capture this and push into its vectors, so they have to go before the fixture
        // does.
        Common::Messenger<Vec3, std::int64_t, std::int64_t>::RemoveListener(
            Common::MessengerEventDef::MONSTER_BE_HURT, Common::Callback<Vec3, std::int64_t, std::int64_t>::Keyed(
                                                            this, 1, [](Vec3, std::int64_t, std::int64_t) {}));
        Common::Messenger<Logic::Monster::MonsterAttr*>::RemoveListener(
            Common::MessengerEventDef::MONSTER_DEATH_REMOVE,
            Common::Callback<Logic::Monster::MonsterAttr*>::Keyed(this, 2, [](Logic::Monster::MonsterAttr*) {}));
        SpawnWorld::TearDown();
    }

    /// A built monster of row `id`, released at `at`.
    FightMonster& Built(std::int32_t id, const Vec3& at) {
        auto* monster = dynamic_cast<FightMonster*>(Add(id, at));
        EXPECT_NE(monster, nullptr) << id;
        EXPECT_TRUE(WaitBuilt(*monster)) << id;
        return *monster;
    }
    /// The main player with a real body whose feet stand at `feet`.
    Logic::Player::MainPlayer& PlayerAt(const Vec3& feet) {
        Logic::Player::MainPlayer& player = AddMainPlayer(feet);
        player.SetMoveCtrl(&MovementWorld::Spawn(feet));
        return player;
    }
    // The transform sits kCentreAboveFeet above the feet, hence the offset. This is a jump rather
    // than a walk, and it needs the body that PlayerAt spawns.
    void MovePlayer(const Vec3& feet) { m_body->GetTransform().SetPosition(feet + Vec3{0, kCentreAboveFeet, 0}); }

    // The blow goes straight to BeHurt, with no ray, projectile or battle logic in between. The
    // default source 99 serves tests where the striker does not matter; pass kRole to make the
    // main player the striker.
    static void Hit(Monster& monster, std::int32_t physical, std::int32_t magic = 0, std::int64_t source = 99) {
        Logic::Battle::HitDamageData blow;
        blow.m_nSrcID = source;
        blow.m_nSrcType = Common::BattleTargetType::Player;
        blow.m_nTargetType = Common::BattleTargetType::Monster;
        blow.m_nTargetID = monster.GetMonsterAttr()->GUID();
        blow.m_nPhysicalDamageValue = physical;
        blow.m_nMagicDamageValue = magic;
        monster.BeHurt(blow);
    }
    static MonsterState State(const Monster& monster) { return monster.GetMonsterAttr()->CurStatus(); }
    // This is the attribute in table units; the controller's MoveSpeed is a tenth of it.
    static std::int32_t Speed(const Monster& monster) {
        return monster.GetMonsterAttr()->GetAttr(PlayerAttribute::MOVE_SPEED);
    }

    std::vector<std::int64_t> m_hurt;
    std::vector<std::int64_t> m_dead;
};

TEST_F(MonsterBehaviour, HitsOnTheWayHomeAreIgnoredAndAHitToExactlyZeroKillsOnce) {
    Rows({Row(1, MonsterType::PassiveFight, {{"Hp", 30}})});
    FightMonster& monster = Built(1, {8.5f, kFloorTop, 8.5f});
    const std::int64_t uid = monster.GetMonsterAttr()->GUID();

    // The state alone shields the monster: 10 damage on the way home leaves all 30 points and
    // raises no hurt event.
    monster.ChangeStatu(MonsterState::GOHOME);
    Hit(monster, 10);
    EXPECT_EQ(Hp(monster), 30);
    EXPECT_TRUE(m_hurt.empty());

    monster.ChangeStatu(MonsterState::IDLE);
    // 6 physical and 4 magic take 30 down to 20, yet the blow is reported as one hurt event, not
    // one for each kind.
    Hit(monster, 6, 4);
    EXPECT_EQ(Hp(monster), 20) << "both kinds of damage count";
    EXPECT_EQ(m_hurt, std::vector<std::int64_t>{uid});
    EXPECT_TRUE(m_dead.empty());

    // Exactly the 20 points left, to pin the boundary: reaching 0 is already death. No frame runs
    // before the checks, so state, flag and event must all be set inside BeHurt.
    Hit(monster, 20);
    EXPECT_EQ(Hp(monster), 0);
    EXPECT_EQ(State(monster), MonsterState::DEAD);
    EXPECT_TRUE(monster.IsDeathing());
    EXPECT_EQ(m_dead, std::vector<std::int64_t>{uid});

    // An overkill stores 0, not a negative rest.
    FightMonster& other = Built(1, {12.5f, kFloorTop, 12.5f});
    Hit(other, 50);
    EXPECT_EQ(Hp(other), 0);
    EXPECT_EQ(m_dead.size(), 2u);
}

TEST_F(MonsterBehaviour, EachStateSetsItsSpeedAndARepeatedStateChangesNothing) {
    Rows({Row(1, MonsterType::PassiveFight, {{"BaseMoveSpeed", 20}, {"FightMoveSpeed", 40}})});
    FightMonster& monster = Built(1, {8.5f, kFloorTop, 8.5f});
    // The order matters. Neighbouring states differ, so each step is a real change, and GOHOME
    // stands last because the checks after the loop read its target and then repeat it.
    const struct {
        MonsterState state;
        std::int32_t speed;
    } cases[] = {{MonsterState::PATROL, 20},
                 {MonsterState::CLOSETOTARGET, 40},
                 {MonsterState::ATTACK, 40},
                 {MonsterState::IDLE, 20},
                 {MonsterState::GOHOME, 40}};
    for (const auto& [state, speed] : cases) {
        monster.ChangeStatu(state);
        EXPECT_EQ(Speed(monster), speed) << state;
        // The controller gets the table speed divided by ten, so 40 in the row moves at 4.
        EXPECT_EQ(monster.GetMonsterController()->MoveSpeed(), static_cast<float>(speed) / 10) << state;
    }
    EXPECT_EQ(monster.GetMonsterAttr()->MovePosTarget(), monster.GetMonsterAttr()->BornPos()) << "sent home";

    // These are markers. Entering GOHOME afresh would overwrite them with the birth position and
    // speed 40; since the monster is already in that state, the target (1, 2, 3) and speed 7 must
    // survive.
    monster.GetMonsterAttr()->SetMovePosTarget({1, 2, 3});
    const Logic::Monster::MonsterAttrTable slow{{PlayerAttribute::MOVE_SPEED, 7}};
    monster.SetCurAttribute(&slow);
    monster.ChangeStatu(MonsterState::GOHOME);
    EXPECT_EQ(monster.GetMonsterAttr()->MovePosTarget(), Vec3(1, 2, 3));
    EXPECT_EQ(Speed(monster), 7);
}

TEST_F(MonsterBehaviour, PeaceTimersSkipTheLastEntryAndEvenWeightsNeverPatrol) {
    const auto peace = [](std::int32_t id, nlohmann::json idle, nlohmann::json patrol, nlohmann::json weights) {
        return Row(id, MonsterType::PassiveFight,
                   {{"IdleTimes", std::move(idle)},
                    {"PatrolTimes", std::move(patrol)},
                    {"IdlePatrolScale", std::move(weights)}});
    };
    Rows({peace(1, {2, 5}, {3}, {1, 1}), peace(2, {2, 5}, {3}, {0, 1}), peace(3, {2, 5}, {3}, {1, 3})});
    FightMonster& evenWeights = Built(1, {4.5f, kFloorTop, 4.5f});
    FightMonster& noIdleWeight = Built(2, {8.5f, kFloorTop, 8.5f});
    FightMonster& mostlyPatrol = Built(3, {12.5f, kFloorTop, 12.5f});

    std::set<MonsterState> drawn[3];
    // Repetition stands in for a fixed seed. If 2 and 5 were equally likely, the chance of never
    // seeing 5 in 200 draws would be one in 2 to the power 200.
    for (int i = 0; i < 200; ++i) {
        evenWeights.SetPeaceTimer(MonsterState::IDLE);
        EXPECT_EQ(evenWeights.TempTimer(), 2) << "the last idle time is never drawn";
        evenWeights.SetPeaceTimer(MonsterState::PATROL);
        EXPECT_EQ(evenWeights.TempTimer(), 3) << "a single patrol time is always drawn";
        drawn[0].insert(evenWeights.GetNextPeaceState());
        drawn[1].insert(noIdleWeight.GetNextPeaceState());
        drawn[2].insert(mostlyPatrol.GetNextPeaceState());
    }
    EXPECT_EQ(drawn[0], std::set<MonsterState>{MonsterState::IDLE});
    // A zero idle weight does not mean constant patrol: {0, 1} still yields only IDLE, and of
    // these three rows only {1, 3} ever patrols.
    EXPECT_EQ(drawn[1], std::set<MonsterState>{MonsterState::IDLE});
    EXPECT_EQ(drawn[2], (std::set<MonsterState>{MonsterState::PATROL, MonsterState::IDLE}));
    // A state that is neither idle nor patrol has no peace time, so the 3 set by the last patrol
    // draw is replaced by 0.
    evenWeights.SetPeaceTimer(MonsterState::CLOSETOTARGET);
    EXPECT_EQ(evenWeights.TempTimer(), 0);
}

TEST_F(MonsterBehaviour, ABadPeaceRowIsReportedOnceAndTheMonsterIdles) {
    Rows({Row(1, MonsterType::PassiveFight,
              {{"IdleTimes", nlohmann::json::array()}, {"IdlePatrolScale", nlohmann::json::array({1})}})});
    // Capturing starts before the monster is made, so reports from its building count too. The
    // second of frames that follows would push the counts above 1 if they were repeated.
    LogCapture log;
    FightMonster& monster = Built(1, {8.5f, kFloorTop, 8.5f});
    RunSeconds(1);
    EXPECT_EQ(State(monster), MonsterState::IDLE);
    EXPECT_EQ(log.Count("FightMonster SetPeaceTimer, empty peace times, monster id = 1"), 1);
    EXPECT_EQ(log.Count("FightMonster GetNextPeaceState, IdlePatrolScale needs two weights"), 1);
}

TEST_F(MonsterBehaviour, AFighterNoticesChasesAndGoesHomeWhileAPassiveOneWaitsToBeHit) {
    const nlohmann::json fighting{{"NormalAttackId", kCloseSkill}, {"PerceptionRange", 12}};
    // The rows differ only in type. The passive monster stands about 4.5 from the player and the
    // fighter 6, both within the range of 12, so distance cannot explain why only the fighter
    // reacts.
    Rows({Row(1, MonsterType::Fight, fighting), Row(2, MonsterType::PassiveFight, fighting)});
    Logic::Player::MainPlayer& player = PlayerAt({8.5f, kFloorTop, 14.5f});
    FightMonster& fighter = Built(1, {8.5f, kFloorTop, 8.5f});
    FightMonster& passive = Built(2, {12.5f, kFloorTop, 12.5f});
    RunSeconds(0.3f);
    EXPECT_EQ(fighter.AttentionTgt(), &player);
    EXPECT_TRUE(fighter.GetMonsterAttr()->IsMonsterInFight());
    EXPECT_GT(fighter.GetMonsterAttr()->MovePosTarget().z, 12) << "sent towards the player's feet";
    EXPECT_EQ(passive.AttentionTgt(), nullptr);
    EXPECT_FALSE(passive.GetMonsterAttr()->IsMonsterInFight());

    // Out of sight: the fighter walks home and idles there; the passive one is provoked by a hit.
    MovePlayer({30.5f, kFloorTop, 30.5f});
    // The player is now about 31 from the fighter's birth place, far beyond the perception range
    // of 12.
    RunSeconds(0.1f);
    EXPECT_EQ(fighter.AttentionTgt(), nullptr);
    EXPECT_EQ(State(fighter), MonsterState::GOHOME);
    // The player is still out of perception range, so the target can only come from the blow's
    // source id. It is taken inside BeHurt, before another frame runs.
    Hit(passive, 1, 0, kRole);
    EXPECT_EQ(passive.AttentionTgt(), &player);
    EXPECT_EQ(State(passive), MonsterState::CLOSETOTARGET);
    RunSeconds(4);
    // Once home, the monster is back to drawing peace states, so either one may be showing when
    // the time is up.
    EXPECT_TRUE(State(fighter) == MonsterState::IDLE || State(fighter) == MonsterState::PATROL) << State(fighter);
    EXPECT_EQ(fighter.AttentionTgt(), nullptr);
}

TEST_F(MonsterBehaviour, PastItsPursuitDistanceAFighterKeepsChasingAPlayerItStillSees) {
    Rows({Row(1, MonsterType::Fight,
              {{"NormalAttackId", kCloseSkill},
               {"PerceptionRange", 12},
               {"PursuitDistance", 2},
               {"IsPursuitToEnd", false}})});
    Logic::Player::MainPlayer& player = PlayerAt({8.5f, kFloorTop, 16.5f});
    FightMonster& fighter = Built(1, {8.5f, kFloorTop, 8.5f});
    // Each frame past the distance it is sent home and takes the player again, so it hovers at the distance.
    RunSeconds(2);
    // Born at z 8.5 with the player at 16.5, it hovers near 10.5: still 6 from the player, and so
    // within its perception range of 12.
    EXPECT_NEAR(fighter.BornPosDistance(), 2, 0.5f);
    EXPECT_EQ(fighter.AttentionTgt(), &player);
    EXPECT_EQ(State(fighter), MonsterState::CLOSETOTARGET) << "given up and taken again in the same frame";
}

TEST_F(MonsterBehaviour, ADeadPlayerLeavesTheMonsterIdleUntilItLivesAgain) {
    Rows({Row(1, MonsterType::Fight, {{"NormalAttackId", kCloseSkill}, {"PerceptionRange", 12}})});
    Logic::Player::MainPlayer& player = PlayerAt({8.5f, kFloorTop, 16.5f});
    FightMonster& fighter = Built(1, {8.5f, kFloorTop, 8.5f});
    RunSeconds(0.2f);
    ASSERT_EQ(State(fighter), MonsterState::CLOSETOTARGET);

    player.SetIsDeath(true);
    RunSeconds(1);
    EXPECT_EQ(State(fighter), MonsterState::IDLE);
    EXPECT_EQ(fighter.AttentionTgt(), &player) << "the target is kept";
    EXPECT_FALSE(fighter.GetMonsterController()->IsMoving());
    // A monster that meets the dead player ignores it.
    FightMonster& late = Built(1, {12.5f, kFloorTop, 12.5f});
    // The newcomer uses the same row and stands under 6 from the player, well inside its range, so
    // only the player's death keeps it from taking a target.
    RunSeconds(0.2f);
    EXPECT_EQ(late.AttentionTgt(), nullptr);

    player.SetIsDeath(false);
    RunSeconds(0.1f);
    EXPECT_TRUE(fighter.GetMonsterAttr()->IsMonsterInFight());
    // Chasing and attacking are both fine by now; what must not happen is that the fighter gives
    // up the target it kept.
    EXPECT_NE(State(fighter), MonsterState::GOHOME);
}

TEST_F(MonsterBehaviour, AMonsterThatFallsBelowTheWorldDiesUnhit) {
    Rows({Row(1, MonsterType::PassiveFight)});
    FightMonster& faller = Built(1, {300.5f, kFloorTop, 300.5f});
    const std::int64_t uid = faller.GetMonsterAttr()->GUID();
    RunSeconds(2.5f);
    EXPECT_EQ(m_dead, std::vector<std::int64_t>{uid});
    EXPECT_TRUE(m_hurt.empty());
    // This death does not pass through damage: the hit points stay above 0 and no hurt event
    // comes, so zero hit points is no test for being dead.
    EXPECT_GT(Hp(faller), 0);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
