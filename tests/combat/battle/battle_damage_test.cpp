/*
 * Pins down the arithmetic of a single hit, from attack and defense to critical, puncture and
 * distance, using hand-computed results. Plain structs and a seeded random generator go in and a
 * DamageParts comes out, so no scene or main player is needed. Where the outcome depends on
 * chance, the tests either push the chance to 0 or 100 or fix the seed and compare generators that
 * started alike. Expected numbers follow attack * 100 / (100 + defense - puncture), rounded half
 * to even, and the distance percent is applied to such parts afterwards.
 */
#include "combat/battle/battle_damage.h"

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/random.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/monster_data_mgr.h"

namespace Korvane::Qev::Logic::Battle {
namespace {

using Data::Equipment::EquipmentInfo;
using Data::Monster::MonsterSkillInfo;

// The tests use these values to say which parts the weapon has, with 0 meaning the part is absent.
// The size does not enter the damage: Weapon(0, 3) with a magic attack of 40 deals 40, not 43.
EquipmentInfo Weapon(std::int32_t phy, std::int32_t mgc) {
    EquipmentInfo weapon;
    weapon.AttackPhy = phy;
    weapon.AttackMgc = mgc;
    return weapon;
}

// Damage is full up to stable and falls by drp percent per stretch of (lock - stable) beyond it.
EquipmentInfo Range(std::int32_t stable, std::uint16_t lock, std::int32_t drp) {
    EquipmentInfo weapon;
    weapon.StableTargetLength = stable;
    weapon.LockTargetLength = lock;
    weapon.OutLengthDRP = drp;
    return weapon;
}

/// How often a part is critical over many hits.
template <class Hit>
int CritCount(Hit hit, int hits = 300) {
    // The fixed seed makes each call replay the same sequence, so a count never varies between
    // runs. The generator sits outside the loop because the hits must draw successive numbers from
    // it.
    Engine::Random rng(7);
    int count = 0;
    for (int i = 0; i < hits; ++i) count += hit(rng) ? 1 : 0;
    return count;
}

TEST(WeaponDamage, ACriticalRaisesByItsPercentThenDefenseDivides) {
    WeaponAttackAttrs attacker;
    attacker.m_nAttackPhy = 100, attacker.m_nCrit = 100, attacker.m_nCritAdd = 150;
    DefenderAttrs monster;
    monster.m_nDefense = 50;
    Engine::Random rng;
    // The critical comes first: 100 * 150% = 150, then defense 50 gives 150 * 100 / 150 = 100. A
    // chance of 100 makes the strike certain whatever the generator yields, and Weapon(1, 0)
    // leaves the magic part at 0 and not critical.
    const DamageParts damage = WeaponDamage(Weapon(1, 0), attacker, 2, monster, rng);
    EXPECT_EQ(damage, (DamageParts{100, 0, true, false}));

    // A critical add at or below the protection leaves the attack as it is; protection 0 and 150 gives 1.5 times.
    monster.m_nDefense = 0;
    // The protection of 150 cancels the critical add of 150, so the 100 attack is dealt unraised,
    // with defense now out of the way.
    monster.m_nCritDamageProtection = 150;
    EXPECT_EQ(WeaponDamage(Weapon(1, 0), attacker, 2, monster, rng).m_nPhysical, 100);
    monster.m_nCritDamageProtection = 0;
    attacker.m_nAttackPhy = 5;  // 7.5 rounds to 8
    EXPECT_EQ(WeaponDamage(Weapon(1, 0), attacker, 2, monster, rng).m_nPhysical, 8);
}

// Ties go to the even neighbour: 5 against 100 is 2.5 and gives 2, while 7 against 100 is 3.5 and
// gives 4. Puncture is taken off the defense but never below zero, so 90 against 10 stays 90 with
// a puncture of 10 or of 40.
TEST(WeaponDamage, DefenseDividesAndHalvesRoundToEven) {
    const struct {
        std::int32_t attack, defense, puncture, damage;
    } cases[] = {{5, 100, 0, 2}, {7, 100, 0, 4}, {100, 50, 0, 67}, {90, 10, 10, 90}, {90, 10, 40, 90}, {0, 30, 0, 0}};
    for (const auto& c : cases) {
        // 100 against 50 is 100 * 100 / 150 = 66.67, which rounds to 67.
        EXPECT_EQ(ReduceByDefense(c.attack, c.defense, c.puncture), c.damage) << c.attack << " vs " << c.defense;
        // The same through a whole weapon hit that does not strike critically, on either part.
        WeaponAttackAttrs attacker;
        // Both parts get the same inputs, so a physical and a magic path that drifted apart would
        // show up as unequal numbers in one comparison.
        attacker.m_nAttackPhy = attacker.m_nAttackMgc = c.attack;
        attacker.m_nPuncturePhy = attacker.m_nPunctureMgc = c.puncture;
        DefenderAttrs monster;
        monster.m_nDefense = monster.m_nMagicDefense = c.defense;
        Engine::Random rng;
        EXPECT_EQ(WeaponDamage(Weapon(1, 1), attacker, 2, monster, rng), (DamageParts{c.damage, c.damage}));
    }
}

// The chance is critical minus protection, plus 50 when the zone is 1. Each row runs once for the
// physical and once for the magic flag, because each part has its own critical and protection
// fields.
TEST(WeaponDamage, CriticalChanceMinusProtectionWithAHeadBonus) {
    // Only the fields of the part under test are set, and only that part's flag is counted, so a
    // mix-up between the physical and magic fields changes the count.
    const auto crits = [](std::int32_t crit, std::int32_t protection, std::uint8_t zone, bool magic) {
        WeaponAttackAttrs attacker;
        attacker.m_nAttackPhy = attacker.m_nAttackMgc = 10;
        (magic ? attacker.m_nMgcCrit : attacker.m_nCrit) = crit;
        DefenderAttrs monster;
        (magic ? monster.m_nMgcCritProtection : monster.m_nCritProtection) = protection;
        return CritCount([&](Engine::Random& rng) {
            const DamageParts d = WeaponDamage(Weapon(1, 1), attacker, zone, monster, rng);
            return magic ? d.m_isMagicCrit : d.m_isPhysicalCrit;
        });
    };
    for (const bool magic : {false, true}) {
        EXPECT_EQ(crits(30, 30, 2, magic), 0) << magic;
        EXPECT_EQ(crits(0, 0, 2, magic), 0) << magic;
        // 120 - 20 leaves exactly 100, which must strike on all 300 hits. A chance of exactly 0,
        // as in the two rows above, must never strike.
        EXPECT_EQ(crits(120, 20, 2, magic), 300) << magic;
        EXPECT_EQ(crits(50, 0, 1, magic), 300) << magic;  // the head adds 50
        // The head bonus is added to the same sum as the protection: 0 - 50 + 50 = 0, so a head
        // hit can still have no chance at all.
        EXPECT_EQ(crits(0, 50, 1, magic), 0) << magic;
        // A chance of 50 should give about 150 of 300. The wide bounds let the draw be implemented
        // differently without breaking the test, yet still catch a chance that is ignored or
        // doubled.
        const int some = crits(50, 0, 2, magic);
        EXPECT_GT(some, 100) << magic;
        EXPECT_LT(some, 200) << magic;
    }
}

TEST(WeaponDamage, OnlyThePartsTheWeaponHasAreDrawnAndDealt) {
    WeaponAttackAttrs attacker;
    attacker.m_nAttackPhy = attacker.m_nAttackMgc = 40;
    attacker.m_nCrit = attacker.m_nMgcCrit = 100;
    // Two generators with one seed stay in step as long as neither draws more than the other, so
    // comparing their next outputs reveals a hidden draw.
    Engine::Random rng(3), untouched(3);
    // Zone 1 and a chance of 100 would make any existing part critical, so an empty result means
    // that both parts were skipped.
    EXPECT_EQ(WeaponDamage(Weapon(0, 0), attacker, 1, {}, rng), DamageParts{});
    EXPECT_EQ(rng.NextU64(), untouched.NextU64());  // no draw was taken
    // The critical flag is set while the number stays 40, because no critical add was given to
    // raise it.
    EXPECT_EQ(WeaponDamage(Weapon(0, 3), attacker, 2, {}, rng), (DamageParts{0, 40, false, true}));
}

// The factor is CritAdd minus the part's damage protection and multiplies only from 2 upward: 4 -
// 1 = 3 turns 10 and 6 into 30 and 18, while 5 - 4 = 1 leaves them alone. The critical flags are
// set either way. Unlike a weapon's critical add, this is a multiplier and not a percent.
TEST(MonsterSkillDamage, AWholeFactorOnlyFromTwoAndBothDrawsAlwaysTaken) {
    MonsterSkillInfo skill;
    skill.PhyAttackPower = 10, skill.MgcAttackPower = 6, skill.Crit = 100;
    DefenderAttrs player;
    const struct {
        std::int32_t critAdd, protection, physical, magic;
    } cases[] = {{3, 0, 30, 18}, {4, 1, 30, 18}, {2, 0, 20, 12}, {1, 0, 10, 6}, {5, 4, 10, 6}, {0, 0, 10, 6}};
    for (const auto& c : cases) {
        skill.CritAdd = c.critAdd;
        player.m_nCritDamageProtection = player.m_nMgcCritDamageProtection = c.protection;
        Engine::Random rng;
        EXPECT_EQ(MonsterSkillDamage(&skill, player, rng), (DamageParts{c.physical, c.magic, true, true}))
            << c.critAdd << " - " << c.protection;
    }

    // Without criticals both draws are still taken, physical first.
    skill.Crit = 0;
    Engine::Random rng(11), twice(11);
    player.m_nDefense = 100;
    player.m_nMagicDefense = 20;
    skill.PunctureMgc = 20;
    // Physical is 10 * 100 / 200 = 5. For magic the puncture of 20 cancels the defense of 20, so
    // the 6 passes whole.
    EXPECT_EQ(MonsterSkillDamage(&skill, player, rng), (DamageParts{5, 6, false, false}));
    // Advances the twin by exactly two draws. If a chance of 0 skipped its draw, the two
    // generators would disagree on the next line, and so would all later results from a shared
    // generator.
    DrawCritical(twice), DrawCritical(twice);
    EXPECT_EQ(rng.NextU64(), twice.NextU64());

    // A missing row counts as all zero.
    EXPECT_EQ(MonsterSkillDamage(nullptr, player, rng), DamageParts{});
}

// One skill chance of 40 is split by the player's protections: 40 - 40 = 0 never strikes, and 40 -
// (-60) = 100 always does. A negative protection therefore raises the chance instead of being cut
// to 0.
TEST(MonsterSkillDamage, ProtectionLowersEachPartsChance) {
    MonsterSkillInfo skill;
    skill.PhyAttackPower = skill.MgcAttackPower = 10;
    skill.Crit = 40;
    DefenderAttrs player;
    player.m_nCritProtection = 40;
    player.m_nMgcCritProtection = -60;
    int physical = 0, magic = 0;
    Engine::Random rng(5);
    for (int i = 0; i < 200; ++i) {
        const DamageParts d = MonsterSkillDamage(&skill, player, rng);
        physical += d.m_isPhysicalCrit, magic += d.m_isMagicCrit;
    }
    EXPECT_EQ(physical, 0);
    EXPECT_EQ(magic, 200);
}

TEST(DamageAttrs, EachFieldReadsItsOwnAttribute) {
    using A = Common::PlayerAttribute;
    // The values are all different, so two swapped fields cannot cancel out. An attribute added to
    // either Read must be added here too.
    const std::map<A, std::int32_t> table{{A::CRIT_PROTECTION, 1},
                                          {A::MGC_CRIT_PROTECTION, 2},
                                          {A::CRIT_DAMAGE_PROTECTION, 3},
                                          {A::MGC_CRTI_DAMAGE_PROTECTION, 4},
                                          {A::DEFENSE, 5},
                                          {A::MAGIC_DEFENSE, 6},
                                          {A::ATTACK_PHY, 7},
                                          {A::CRIT, 8},
                                          {A::CRIT_ADD, 9},
                                          {A::PUNCTURE_PHY, 10},
                                          {A::ATTACK_MGC, 11},
                                          {A::MGC_CRIT, 12},
                                          {A::MGC_CRIT_ADD, 13},
                                          {A::PUNCTURE_MGC, 14}};
    // at() throws for a key outside the table, so reading an unexpected attribute fails the test
    // instead of yielding 0.
    const auto get = [&](A key) { return table.at(key); };
    const DefenderAttrs d = DefenderAttrs::Read(get);
    EXPECT_EQ((std::vector{d.m_nCritProtection, d.m_nMgcCritProtection, d.m_nCritDamageProtection,
                           d.m_nMgcCritDamageProtection, d.m_nDefense, d.m_nMagicDefense}),
              (std::vector{1, 2, 3, 4, 5, 6}));
    const WeaponAttackAttrs w = WeaponAttackAttrs::Read(get);
    EXPECT_EQ((std::vector{w.m_nAttackPhy, w.m_nCrit, w.m_nCritAdd, w.m_nPuncturePhy, w.m_nAttackMgc, w.m_nMgcCrit,
                           w.m_nMgcCritAdd, w.m_nPunctureMgc}),
              (std::vector{7, 8, 9, 10, 11, 12, 13, 14}));
}

// Each part is scaled by itself and rounded half to even: 7 at 99 percent is 6.93 and stays 7, at
// 75 percent it is 5. The critical flags pass through unchanged, even when the percent is 0 and no
// damage is left.
TEST(DamagePct, FallOffScalesBelowAHundredAndMarksNothingItself) {
    const DamageParts full{100, 7, true, false};
    EXPECT_EQ(ApplyDamagePct(full, 100), full);
    EXPECT_EQ(ApplyDamagePct(full, 99), (DamageParts{99, 7, true, false}));
    EXPECT_EQ(ApplyDamagePct(full, 75), (DamageParts{75, 5, true, false}));  // 5.25
    EXPECT_EQ(ApplyDamagePct({5, 3}, 50), (DamageParts{2, 2}));              // 2.5 and 1.5 to even
    EXPECT_EQ(ApplyDamagePct(full, 0), (DamageParts{0, 0, true, false}));
}

// The loss is (distance - stable) / (lock - stable) * fall-off. At 20 with 10, 30 and 50 that is
// 10 / 20 * 50 = 25, leaving 75. The lock length does not end the slope: at 40 the loss is 75,
// leaving 25.
TEST(DamagePct, DistanceFallsOffBetweenStableAndLockWithinAShare) {
    const struct {
        float distance;
        EquipmentInfo weapon;
        // The percent is an unsigned byte, so the result must be held within 0 to 100 before it is
        // narrowed. Distance 90 loses 80 / 20 * 50 = 200, which would be -100.
        std::uint8_t pct;
    } cases[] = {
        {20, Range(10, 30, 50), 75},
        {10, Range(10, 30, 50), 100},
        {0, Range(10, 30, 50), 100},
        {30, Range(10, 30, 50), 50},
        {40, Range(10, 30, 50), 25},
        {29.9f, Range(10, 30, 50), 50},
        // Far hits stop at 0 instead of wrapping round to full damage.
        {90, Range(10, 30, 50), 0},
        {1000, Range(10, 30, 250), 0},
        {60, Range(10, 30, 250), 0},
        // Equal lengths: full up to them, nothing beyond; a negative fall-off stays at 100.
        {10, Range(10, 10, 50), 100},
        {11, Range(10, 10, 50), 0},
        {20, Range(10, 30, -50), 100},
    };
    // The case at 29.9 loses 49.75, and the remaining 50.25 becomes 50. Equal lengths would make
    // the divisor zero, which is why they have rows of their own.
    for (const auto& c : cases) EXPECT_EQ(DistanceDamagePct(c.distance, c.weapon), c.pct) << c.distance;

    // The worked hit: distance 20, stable 10, lock 30, fall-off 50 lands 75 of 100.
    EXPECT_EQ(ApplyDamagePct({100, 0}, DistanceDamagePct(20, Range(10, 30, 50))).m_nPhysical, 75);
}

}  // namespace
}  // namespace Korvane::Qev::Logic::Battle
