// Monster attacks on real terrain against a real main player: each attack kind of the sample monsters hurts the
// player through the battle logic (the close lines' rays, a launched projectile, the blast's sphere), the strike
// comes the skill's delay after each start and the attack ends with its clip, and a close strike that touched
// nobody never hurts once its attack has ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "combat/monster_logic/monster_attack_fixture.h"
#include "core/log/debug_ex.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::MonsterState;
using Logic::Monster::FightMonster;

constexpr float kStep = Engine::Time::FIXED_DELTA_TIME;

class MonsterAttack : public MonsterAttackWorld {};

struct AttackCase {
    std::int32_t monsterId;
    Common::MonsterAttackType kind;
    float distance;  // how far from the player the monster is put
};

class EachAttackKind : public MonsterAttackWorld, public ::testing::WithParamInterface<AttackCase> {};

// Monster 3 and the boss strike close, 4 shoots bone arrows, 5 bursts.
INSTANTIATE_TEST_SUITE_P(SampleMonsters, EachAttackKind,
                         ::testing::Values(AttackCase{3, Common::MonsterAttackType::Close, 4},
                                           AttackCase{4, Common::MonsterAttackType::Remote, 8},
                                           AttackCase{5, Common::MonsterAttackType::Boom, 4},
                                           AttackCase{6, Common::MonsterAttackType::Close, 6}));

TEST_P(EachAttackKind, HurtsTheMainPlayerThroughTheBattlePath) {
    const AttackCase& c = GetParam();
    AddMainPlayer({16, kFloorTop, 16});
    m_runtime.RunFrame();
    FightMonster& monster = AddMonster(c.monsterId, {16, kFloorTop, 16 + c.distance});
    ASSERT_NE(monster.CurSkillInfo(), nullptr);
    EXPECT_EQ(monster.CurSkillInfo()->SkillType, c.kind);
    const std::int32_t before = PlayerHp();
    AttackEvents events;
    // The monster notices the player, closes in, switches to the attack and strikes.
    EXPECT_TRUE(RunFor(12, [&] { return PlayerHp() < before; }))
        << "state " << static_cast<int>(monster.GetMonsterAttr()->CurStatus());
    EXPECT_GT(monster.MinAttackDistance(), 0.0f);
    const bool struck = std::ranges::any_of(events.m_events, [&](const AttackEvents::Event& e) {
        return e.m_isStart && e.m_uid == monster.GetMonsterAttr()->GUID();
    });
    EXPECT_TRUE(struck);
    // The player is hurt by monster damage, not by a fall.
    EXPECT_TRUE(m_drops.empty());
}

TEST_F(MonsterAttack, StrikeComesTheDelayAfterEachStartAndTheClipEndsTheAttack) {
    AddMainPlayer({16, kFloorTop, 16});
    FightMonster& monster = AddMonster(3, {16, kFloorTop, 18});
    const auto& skill = *monster.CurSkillInfo();
    ASSERT_LT(skill.AttackDelay, 1.0f);
    const std::int64_t uid = monster.GetMonsterAttr()->GUID();
    ASSERT_TRUE(RunFor(8, [&] { return monster.GetMonsterAttr()->CurStatus() == MonsterState::ATTACK; }));

    // Each start restarts the cooldown at AttackSpace.
    std::vector<float> starts;
    AttackEvents events;
    float cooldown = monster.AttackCdTimer();
    for (int i = 0; i < 5 * Engine::Time::TargetFrameRate(); ++i) {
        m_runtime.RunFrame();
        if (monster.AttackCdTimer() > cooldown + 1e-4f) starts.push_back(static_cast<float>(Engine::Time::Now()));
        cooldown = monster.AttackCdTimer();
    }
    std::vector<float> strikes, ends;
    for (const AttackEvents::Event& e : events.m_events)
        if (e.m_uid == uid) (e.m_isStart ? strikes : ends).push_back(e.m_time);
    ASSERT_GE(starts.size(), 2u);
    ASSERT_GE(strikes.size(), 2u);
    // Starts come every AttackSpace seconds (to within a frame).
    const float frame = 1.0f / static_cast<float>(Engine::Time::TargetFrameRate());
    EXPECT_NEAR(starts[1] - starts[0], skill.AttackSpace, 2 * frame);
    // The strike of each attack comes AttackDelay after its start, the end one clip length after it.
    const auto after = [](const std::vector<float>& times, float t) {
        return *std::ranges::find_if(times, [&](float x) { return x >= t - 1e-4f; });
    };
    EXPECT_NEAR(after(strikes, starts[0]) - starts[0], skill.AttackDelay, 2 * kStep + frame);
    // The bat's clip is one second long; with its AttackSpace of one second the next start comes as it ends.
    EXPECT_NEAR(after(ends, starts[0] + 0.5f) - starts[0], 1.0f, 2 * kStep + frame);
}

TEST_F(MonsterAttack, CloseStrikeThatTouchedNobodyIsDisarmedByTheEnd) {
    AddMainPlayer({16, kFloorTop, 16});
    FightMonster& monster = AddMonster(3, {16, kFloorTop, 18});
    MonsterController& controller = *monster.GetMonsterController();
    ASSERT_TRUE(RunFor(8, [&] { return controller.IsAttacking() && !controller.HasFire(); }));
    // Out of the lines' reach before the strike, but still the target.
    const std::int32_t before = PlayerHp();
    m_body->GetTransform().SetPosition(Vec3{18.5f, kFloorTop + kCentreAboveFeet, 18});
    Engine::Physics::SyncTransforms();
    // The strike arms, touches nobody and keeps testing every frame while the attack lasts.
    ASSERT_TRUE(RunFor(2, [&] { return monster.IsCheckCloseAttack(); }));
    RunFor(0.1f, [] { return false; });
    EXPECT_TRUE(monster.IsCheckCloseAttack());
    // Its end disarms it: back in reach, the player is not hurt by this attack.
    ASSERT_TRUE(RunFor(2, [&] { return !monster.IsCheckCloseAttack(); }));
    EXPECT_FALSE(controller.HasFire() && controller.IsAttacking());
    m_body->GetTransform().SetPosition(Vec3{16, kFloorTop + kCentreAboveFeet, 16});
    Engine::Physics::SyncTransforms();
    RunFor(0.2f, [] { return false; });
    EXPECT_EQ(PlayerHp(), before);
}

TEST_F(MonsterAttack, RemoteShotAimsAtTheAttackDistanceTowardsThePlayer) {
    AddMainPlayer({16, kFloorTop, 10});
    FightMonster& monster = AddMonster(4, {16, kFloorTop, 14});
    std::vector<Engine::Vec3> aims;
    std::vector<Engine::Vec3> sources;
    const auto listen = Common::Callback<std::shared_ptr<Logic::Battle::FightData>>::Keyed(
        this, 7, [&](std::shared_ptr<Logic::Battle::FightData> fight) {
            EXPECT_EQ(fight->m_nSrcType, Common::BattleTargetType::Monster);
            EXPECT_EQ(fight->m_BattleBelongType, Common::BattleBelongType::Skill);
            EXPECT_EQ(fight->m_nReadyPct, 100);
            EXPECT_EQ(fight->m_nAmmoID, monster.CurSkillInfo()->AmmoID);
            aims.push_back(fight->m_vecTargetList.at(0));
            sources.push_back(fight->m_vecSrcPostion);
        });
    Common::Messenger<std::shared_ptr<Logic::Battle::FightData>>::AddListener(
        Common::MessengerEventDef::REMOTE_FIGHT_START, listen);
    RunFor(10, [&] { return !aims.empty(); });
    Common::Messenger<std::shared_ptr<Logic::Battle::FightData>>::RemoveListener(
        Common::MessengerEventDef::REMOTE_FIGHT_START, listen);
    ASSERT_FALSE(aims.empty());
    EXPECT_NEAR(glm::distance(aims[0], sources[0]), static_cast<float>(monster.CurSkillInfo()->AttackDistance), 1e-3f);
    EXPECT_LT(aims[0].z, sources[0].z);  // towards the player, and past it
}

TEST_F(MonsterAttack, SkillShorterThanTheCapsuleAttacksFromTheCapsuleAndSaysSo) {
    AddMainPlayer({16, kFloorTop, 16});
    nlohmann::json skills = ContentTable("monsterskill.json");
    skills["rows"][2]["AttackDistance"] = 0;  // the bat's bite
    Data::StaticData::MonsterSkillDataMgr().Destroy();
    LoadTable("monsterskill", skills, Data::StaticData::MonsterSkillDataMgr());
    FightMonster& monster = AddMonster(3, {16, kFloorTop, 17});
    Common::DebugEx::Clear();
    ASSERT_TRUE(RunFor(4, [&] { return monster.AttentionTgt() != nullptr; }));
    const float radius = m_main->MoveCtrl()->CapsuleRadius();
    EXPECT_GT(radius, 0.0f);
    EXPECT_FLOAT_EQ(monster.MinAttackDistance(), radius + monster.MstMaxSize());
    EXPECT_GE(Common::DebugEx::PendingCount(), 1u);
    EXPECT_TRUE(monster.GetMonsterItem()->AttentionTipObj()->ActiveSelf());
}

}  // namespace
}  // namespace Korvane::Qev::Tests

namespace Korvane::Qev::Tests {
namespace {

/// The sample skill table with one row's fields changed.
void ChangeSkill(std::int32_t skillId, const nlohmann::json& change) {
    nlohmann::json skills = ContentTable("monsterskill.json");
    for (nlohmann::json& row : skills["rows"])
        if (row["SkillID"] == skillId)
            for (const auto& [key, value] : change.items()) row[key] = value;
    Data::StaticData::MonsterSkillDataMgr().Destroy();
    LoadTable("monsterskill", skills, Data::StaticData::MonsterSkillDataMgr());
}

TEST_F(MonsterAttack, AStartBeforeTheClipEndsFirstEndsTheRunningAttack) {
    ChangeSkill(9003, {{"AttackSpace", 400}});  // the bat's bite, shorter than its one-second clip
    AddMainPlayer({16, kFloorTop, 16});
    FightMonster& monster = AddMonster(3, {16, kFloorTop, 18});
    const std::int64_t uid = monster.GetMonsterAttr()->GUID();
    ASSERT_TRUE(RunFor(8, [&] { return monster.GetMonsterAttr()->CurStatus() == MonsterState::ATTACK; }));
    AttackEvents events;
    RunFor(3, [] { return false; });
    int strikes = 0, ends = 0;
    for (const AttackEvents::Event& e : events.m_events)
        if (e.m_uid == uid) ++(e.m_isStart ? strikes : ends);
    // A start every 0.4 s: each one ends the attack before it (no clip ever runs out), and strikes 0.3 s in.
    EXPECT_GE(strikes, 6);
    EXPECT_GE(ends, strikes);
    EXPECT_LE(monster.GetMonsterController()->AttackAniTimeLength(), 1.0f);
    EXPECT_GT(monster.GetMonsterController()->AttackAniTimeLength(), 0.5f);
}

TEST_F(MonsterAttack, ABlastWithoutRangeHurtsNobody) {
    ChangeSkill(9005, {{"BoomRange", 0}});
    AddMainPlayer({16, kFloorTop, 16});
    FightMonster& monster = AddMonster(5, {16, kFloorTop, 19});
    const std::int32_t before = PlayerHp();
    AttackEvents events;
    RunFor(8, [] { return false; });
    const std::int64_t uid = monster.GetMonsterAttr()->GUID();
    EXPECT_TRUE(std::ranges::any_of(events.m_events,
                                    [&](const AttackEvents::Event& e) { return e.m_isStart && e.m_uid == uid; }));
    EXPECT_EQ(PlayerHp(), before);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
