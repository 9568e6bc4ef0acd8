// Monster skill effects with the sample content: a monster's sets load their effects while it is made, play them
// at the shoot point on the monster layer, replay the same instance on every attack and keep it even after it has
// played out, and give every instance back once and every load back when the monster goes.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/monster_logic/monster_attack_fixture.h"
#include "core/log/debug_ex.h"
#include "engine/particles/particle_system.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::ParticleManager;
using Logic::Monster::FightMonster;
using Logic::Monster::MonsterEffect;

class MonsterEffects : public MonsterAttackWorld {
protected:
    static ParticleManager& Particles() { return ParticleManager::Instance(); }
};

TEST_F(MonsterEffects, SetsNameAndLoadTheirSkillsEffects) {
    FightMonster& archer = AddMonster(4, {16, kFloorTop, 16});
    MonsterEffect* set = Effects(archer).GetSkillEffectById(archer.CurSkillInfo()->SkillID);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set, archer.GetMonsterController()->GetMonsterSkillById(archer.CurSkillInfo()->SkillID));
    EXPECT_TRUE(set->IsPreLoadFinish());
    EXPECT_EQ(set->StrMuzzleEffect(), "fx_atk_9004");
    EXPECT_EQ(set->StrStorageEffect(), "fx_monster_charge");  // from the ammunition's row
    EXPECT_EQ(set->StrBoomEffect(), "");
    EXPECT_EQ(Particles().LoadCount("fx_atk_9004"), 1);
    EXPECT_EQ(Particles().LoadCount("fx_monster_charge"), 1);
    EXPECT_EQ(Effects(archer).GetSkillEffectById(424242), nullptr);

    // The boss has a normal attack and a listed skill; the blast skill has no ammunition, hence no charge effect.
    FightMonster& golem = AddMonster(6, {20, kFloorTop, 20});
    ASSERT_NE(Effects(golem).NormalSkill(), nullptr);
    ASSERT_TRUE(Effects(golem).SkillList().has_value());
    ASSERT_EQ(Effects(golem).SkillList()->size(), 1u);
    MonsterEffect* quake = Effects(golem).GetSkillEffectById(9007);
    ASSERT_NE(quake, nullptr);
    EXPECT_EQ(quake->StrStorageEffect(), "");
    EXPECT_EQ(quake->StrBoomEffect(), "fx_boom");
    EXPECT_EQ(quake->StrMuzzleEffect(), "fx_atk_9007");
    EXPECT_TRUE(quake->IsPreLoadFinish());

    // Without a row there is nothing to name, and the set says so.
    MonsterEffect empty(nullptr, archer.GetMonsterItem());
    Common::DebugEx::Clear();
    empty.FilterFireEffect();
    EXPECT_EQ(Common::DebugEx::PendingCount(), 1u);
    EXPECT_EQ(empty.StrMuzzleEffect() + empty.StrStorageEffect() + empty.StrBoomEffect(), "");
}

TEST_F(MonsterEffects, AttacksReplayTheHeldInstanceWhichNeverReturnsByItself) {
    AddMainPlayer({16, kFloorTop, 10});
    // An instance that went back to the pool from a user whose instances return by themselves.
    FightMonster& archer = AddMonster(4, {16, kFloorTop, 14});
    Engine::ParticleSystem* earlier = Particles().GetEffect("fx_atk_9004");
    ASSERT_NE(earlier, nullptr);
    Particles().RemoveEffectObject("fx_atk_9004", earlier);
    ASSERT_EQ(Particles().FreeCount("fx_atk_9004"), 1u);

    MonsterEffect& set = *Effects(archer).GetSkillEffectById(archer.CurSkillInfo()->SkillID);
    ASSERT_TRUE(RunFor(10, [&] { return set.MuzzleEffect() != nullptr; }));
    Engine::ParticleSystem* muzzle = set.MuzzleEffect();
    EXPECT_EQ(muzzle, earlier);  // the pooled one is taken
    EXPECT_EQ(&muzzle->GetTransform().Parent()->Owner(), archer.TransShootPoint());
    EXPECT_EQ(muzzle->GetGameObject().Layer(), static_cast<int>(Common::GameLayer::Monster));
    ASSERT_NE(set.StorageEffect(), nullptr);  // the charge played at the start

    // Long after the one-shot effect has played out, through a second attack, the set still holds the one
    // instance and the pool has not had it back.
    AttackEvents events;
    const std::int64_t uid = archer.GetMonsterAttr()->GUID();
    ASSERT_TRUE(RunFor(6, [&] {
        return std::ranges::count_if(events.m_events,
                                     [&](const AttackEvents::Event& e) { return e.m_isStart && e.m_uid == uid; }) >= 2;
    }));
    EXPECT_EQ(set.MuzzleEffect(), muzzle);
    EXPECT_EQ(Particles().UsedCount("fx_atk_9004"), 1u);
    EXPECT_EQ(Particles().FreeCount("fx_atk_9004"), 0u);

    // Removing the monster gives each instance back once and every load back.
    Logic::Monster::MonsterLogic::DestroyMonsterById(archer.GetMonsterAttr()->GUID());
    m_runtime.RunFrame();
    m_runtime.RunFrame();
    EXPECT_EQ(Particles().UsedCount("fx_atk_9004"), 0u);
    EXPECT_EQ(Particles().LoadCount("fx_atk_9004"), 0);
    EXPECT_EQ(Particles().LoadCount("fx_monster_charge"), 0);
}

TEST_F(MonsterEffects, AMonsterThatNeverAttackedGivesBackItsLoadsAndNoInstance) {
    FightMonster& beetle = AddMonster(5, {16, kFloorTop, 16});
    MonsterEffect& set = *Effects(beetle).GetSkillEffectById(beetle.CurSkillInfo()->SkillID);
    EXPECT_EQ(Particles().LoadCount("fx_boom"), 1);
    EXPECT_EQ(set.BoomEffect(), nullptr);
    Logic::Monster::MonsterLogic::DestroyMonsterById(beetle.GetMonsterAttr()->GUID());
    m_runtime.RunFrame();
    EXPECT_EQ(Particles().LoadCount("fx_boom"), 0);
    EXPECT_EQ(Particles().LoadCount("fx_atk_9005"), 0);
    EXPECT_EQ(Particles().FreeCount("fx_boom") + Particles().UsedCount("fx_boom"), 0u);
}

TEST_F(MonsterEffects, StoppingTheChargeReturnsItOnceAndReleaseDoesNotReturnItAgain) {
    AddMainPlayer({16, kFloorTop, 10});
    FightMonster& archer = AddMonster(4, {16, kFloorTop, 14});
    MonsterEffect& set = *Effects(archer).GetSkillEffectById(archer.CurSkillInfo()->SkillID);
    ASSERT_TRUE(RunFor(10, [&] { return set.StorageEffect() != nullptr; }));
    set.StopStorageEffect();
    EXPECT_EQ(set.StorageEffect(), nullptr);
    EXPECT_EQ(Particles().FreeCount("fx_monster_charge"), 1u);
    // Someone else, holding a load of its own, takes the returned instance; neither a second stop nor the set's
    // release may hand it back from under them.
    auto load = Particles().LoadEffectSync("fx_monster_charge");
    for (int i = 0; i < 100 && load.Step(); ++i) m_runtime.RunFrame();
    Engine::ParticleSystem* other = Particles().GetEffect("fx_monster_charge");
    set.StopStorageEffect();
    set.ReleaseEffect();
    EXPECT_EQ(Particles().UsedCount("fx_monster_charge"), 1u);
    EXPECT_EQ(Particles().LoadCount("fx_monster_charge"), 1);  // the set gave back its own load only
    EXPECT_TRUE(other->GetGameObject().ActiveSelf());
    EXPECT_FALSE(set.IsPreLoadFinish());
    EXPECT_EQ(set.TransShootPoint(), nullptr);
    Particles().RemoveEffectObject("fx_monster_charge", other);
    Particles().UnloadEffect("fx_monster_charge");
}

}  // namespace
}  // namespace Korvane::Qev::Tests
