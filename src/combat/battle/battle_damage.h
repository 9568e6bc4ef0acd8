// The damage rules of a fight, apart from any scene: what a monster skill does to the main player, what a
// player's weapon does to a monster, and how distance and off-centre hits scale the result. The battle logic
// feeds them the rows and attributes of one hit; they keep nothing.
#pragma once

#include <cstdint>

#include "core/common/shared_enums.h"

namespace Korvane::Engine {
class Random;
}
namespace Korvane::Qev::Data::Equipment {
struct EquipmentInfo;
}
namespace Korvane::Qev::Data::Monster {
struct MonsterSkillInfo;
}

namespace Korvane::Qev::Logic::Battle {

/// The two parts of one hit's damage.
struct DamageParts {
    std::int32_t m_nPhysical = 0;
    std::int32_t m_nMagic = 0;
    bool m_isPhysicalCrit = false;
    bool m_isMagicCrit = false;

    bool operator==(const DamageParts&) const = default;
};

/// What the one who is hit sets against criticals and damage: the same six attributes for players and monsters.
struct DefenderAttrs {
    std::int32_t m_nCritProtection = 0;
    std::int32_t m_nMgcCritProtection = 0;
    std::int32_t m_nCritDamageProtection = 0;
    std::int32_t m_nMgcCritDamageProtection = 0;
    std::int32_t m_nDefense = 0;
    std::int32_t m_nMagicDefense = 0;

    /// Reads the six from any attribute source: get(PlayerAttribute) -> int32.
    template <class Get>
    static DefenderAttrs Read(const Get& get) {
        using A = Common::PlayerAttribute;
        return {get(A::CRIT_PROTECTION),
                get(A::MGC_CRIT_PROTECTION),
                get(A::CRIT_DAMAGE_PROTECTION),
                get(A::MGC_CRTI_DAMAGE_PROTECTION),
                get(A::DEFENSE),
                get(A::MAGIC_DEFENSE)};
    }
};

/// What the attacker of a weapon hit brings, read from the hit's attribute copy.
struct WeaponAttackAttrs {
    std::int32_t m_nAttackPhy = 0;
    std::int32_t m_nCrit = 0;
    std::int32_t m_nCritAdd = 0;  // percent
    std::int32_t m_nPuncturePhy = 0;
    std::int32_t m_nAttackMgc = 0;
    std::int32_t m_nMgcCrit = 0;
    std::int32_t m_nMgcCritAdd = 0;  // percent
    std::int32_t m_nPunctureMgc = 0;

    template <class Get>
    static WeaponAttackAttrs Read(const Get& get) {
        using A = Common::PlayerAttribute;
        return {get(A::ATTACK_PHY), get(A::CRIT),     get(A::CRIT_ADD),     get(A::PUNCTURE_PHY),
                get(A::ATTACK_MGC), get(A::MGC_CRIT), get(A::MGC_CRIT_ADD), get(A::PUNCTURE_MGC)};
    }
};

/// A draw for a critical check: uniform 0 to 99.
std::int32_t DrawCritical(Engine::Random& rng);

/// attack / (max(0, defense - puncture) percent + 1), rounded half to even.
std::int32_t ReduceByDefense(std::int32_t attack, std::int32_t defense, std::int32_t puncture);

/// A monster skill (null: every value 0) against the main player. Both critical draws are taken, physical first.
DamageParts MonsterSkillDamage(const Data::Monster::MonsterSkillInfo* skill, const DefenderAttrs& player,
                               Engine::Random& rng);

/// Added to a player's critical chance when the hit zone is the head.
inline constexpr std::int32_t kHeadCritBonus = 50;
inline constexpr std::uint8_t kHeadZone = 1;

/// A player's weapon against a monster. Only the parts the weapon has (AttackPhy, AttackMgc at least 1) are
/// drawn and computed, physical first.
DamageParts WeaponDamage(const Data::Equipment::EquipmentInfo& weapon, const WeaponAttackAttrs& attacker,
                         std::uint8_t hitZone, const DefenderAttrs& monster, Engine::Random& rng);

/// Below 100 percent both parts are scaled and rounded half to even; 100 and above leave them.
DamageParts ApplyDamagePct(DamageParts damage, std::uint8_t pct);

/// The share of a weapon hit's damage that lands at distance from the shooter: 100 within StableTargetLength,
/// falling linearly to 100 - OutLengthDRP at LockTargetLength and on beyond it, never below 0 nor above 100.
/// With equal stable and lock lengths, a hit beyond them lands with 0.
std::uint8_t DistanceDamagePct(float distance, const Data::Equipment::EquipmentInfo& weapon);

}  // namespace Korvane::Qev::Logic::Battle
