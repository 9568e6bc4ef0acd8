/*
 * Turns attack values, defender attributes and random draws into the physical and magic damage of
 * one hit. Each part runs the same way: a draw decides the critical, the critical raises the
 * attack, and ReduceByDefense divides the result by the defense. The distance share is worked out
 * apart from this and applied to finished damage through ApplyDamagePct. No state is kept between
 * calls except in the caller's random generator, so the number and order of draws decide what
 * later hits get.
 */
#include "combat/battle/battle_damage.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/math/math.h"
#include "engine/math/random.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/monster_data_mgr.h"

namespace Korvane::Qev::Logic::Battle {

namespace {
constexpr std::int32_t kDrawCount = 100;
constexpr float kPercent = 100;
constexpr float kDefensePerPoint = 0.01f;
/// A monster skill's critical factor below this multiplies by nothing.
constexpr std::int32_t kMinSkillCritFactor = 2;

// The difference is a whole multiplier here, not a percentage as in WeaponPartDamage: critAdd 5
// against protection 2 triples the attack, while 3 against 2 gives 1 and leaves it unchanged.
std::int32_t SkillCritFactor(std::int32_t critAdd, std::int32_t protection) {
    const std::int32_t k = critAdd - protection;
    return k < kMinSkillCritFactor ? 1 : k;
}

/// One part of a weapon hit: the attack, raised by a critical (its factor a percentage), then the defense.
struct WeaponPart {
    std::int32_t attack, chance, critAdd, puncture;
};
std::pair<std::int32_t, bool> WeaponPartDamage(const WeaponPart& part, std::int32_t critProtection,
                                               std::int32_t critDamageProtection, std::int32_t defense,
                                               Engine::Random& rng) {
    std::int32_t attack = part.attack;
    // The comparison is strict: chance 30 against protection 10 succeeds on draws 0 to 19, so 20
    // in 100. The draw is taken even when the difference is 0 or less and cannot succeed.
    const bool crit = DrawCritical(rng) < part.chance - critProtection;
    if (crit) {
        // critAdd 250 against protection 50 leaves 200, a factor of 2.0. Protection that eats up
        // the whole bonus leaves the attack as it was, yet the hit still counts as critical.
        const std::int32_t d = part.critAdd - critDamageProtection;
        const float factor = d > 0 ? static_cast<float>(d) / kPercent : 1.0f;
        attack = Engine::Math::RoundHalfEvenToInt(factor * static_cast<float>(attack));
    }
    return {ReduceByDefense(attack, defense, part.puncture), crit};
}
}  // namespace

std::int32_t DrawCritical(Engine::Random& rng) { return rng.Range(0, kDrawCount); }

// Attack 100 against defense 60 with puncture 10 is divided by 1.5 and gives 67. Puncture beyond
// the defense counts as no defense, which keeps the divisor at 1 or more.
std::int32_t ReduceByDefense(std::int32_t attack, std::int32_t defense, std::int32_t puncture) {
    const float divisor = static_cast<float>(std::max(0, defense - puncture)) * kDefensePerPoint + 1.0f;
    return Engine::Math::RoundHalfEvenToInt(static_cast<float>(attack) / divisor);
}

DamageParts MonsterSkillDamage(const Data::Monster::MonsterSkillInfo* skill, const DefenderAttrs& player,
                               Engine::Random& rng) {
    static const Data::Monster::MonsterSkillInfo kNoSkill{};
    const Data::Monster::MonsterSkillInfo& s = skill ? *skill : kNoSkill;
    DamageParts out;
    out.m_isPhysicalCrit = DrawCritical(rng) < s.Crit - player.m_nCritProtection;
    out.m_isMagicCrit = DrawCritical(rng) < s.Crit - player.m_nMgcCritProtection;
    std::int32_t physical = s.PhyAttackPower;
    if (out.m_isPhysicalCrit) physical *= SkillCritFactor(s.CritAdd, player.m_nCritDamageProtection);
    std::int32_t magic = s.MgcAttackPower;
    if (out.m_isMagicCrit) magic *= SkillCritFactor(s.CritAdd, player.m_nMgcCritDamageProtection);
    out.m_nPhysical = ReduceByDefense(physical, player.m_nDefense, s.PuncturePhy);
    out.m_nMagic = ReduceByDefense(magic, player.m_nMagicDefense, s.PunctureMgc);
    return out;
}

DamageParts WeaponDamage(const Data::Equipment::EquipmentInfo& weapon, const WeaponAttackAttrs& attacker,
                         std::uint8_t hitZone, const DefenderAttrs& monster, Engine::Random& rng) {
    const std::int32_t bonus = hitZone == kHeadZone ? kHeadCritBonus : 0;
    DamageParts out;
    // The weapon row only switches a part on; the attack value itself comes from the attacker's
    // attributes. A part switched off takes no draw.
    if (weapon.AttackPhy >= 1)
        std::tie(out.m_nPhysical, out.m_isPhysicalCrit) = WeaponPartDamage(
            {attacker.m_nAttackPhy, bonus + attacker.m_nCrit, attacker.m_nCritAdd, attacker.m_nPuncturePhy},
            monster.m_nCritProtection, monster.m_nCritDamageProtection, monster.m_nDefense, rng);
    if (weapon.AttackMgc >= 1)
        std::tie(out.m_nMagic, out.m_isMagicCrit) = WeaponPartDamage(
            {attacker.m_nAttackMgc, bonus + attacker.m_nMgcCrit, attacker.m_nMgcCritAdd, attacker.m_nPunctureMgc},
            monster.m_nMgcCritProtection, monster.m_nMgcCritDamageProtection, monster.m_nMagicDefense, rng);
    return out;
}

DamageParts ApplyDamagePct(DamageParts damage, std::uint8_t pct) {
    if (pct >= kPercent) return damage;
    const float share = static_cast<float>(pct) / kPercent;
    damage.m_nPhysical = Engine::Math::RoundHalfEvenToInt(share * static_cast<float>(damage.m_nPhysical));
    damage.m_nMagic = Engine::Math::RoundHalfEvenToInt(share * static_cast<float>(damage.m_nMagic));
    return damage;
}

std::uint8_t DistanceDamagePct(float distance, const Data::Equipment::EquipmentInfo& weapon) {
    const auto stable = static_cast<float>(weapon.StableTargetLength);
    if (distance <= stable) return static_cast<std::uint8_t>(kPercent);
    const float span = static_cast<float>(weapon.LockTargetLength) - stable;
    // No span to fall off over: past the stable length nothing lands.
    if (span == 0) return 0;
    // With a stable length of 20, a lock length of 60 and OutLengthDRP 50, distance 40 gives 75
    // and distance 100 gives 0.
    const float pct = kPercent - (distance - stable) / span * static_cast<float>(weapon.OutLengthDRP);
    // Far hits would go below 0 and a negative fall-off above 100; the share stays a share.
    if (!(pct > 0)) return 0;
    // The clamp comes before the cast because converting a float outside the range of uint8 is
    // undefined. Fractions are cut, so 74.9 becomes 74.
    return static_cast<std::uint8_t>(std::clamp(std::trunc(pct), 0.0f, kPercent));
}

}  // namespace Korvane::Qev::Logic::Battle
