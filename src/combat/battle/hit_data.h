// One hit of a shot, or of a monster's melee or blast attack, on one target (HitData), and what the battle logic
// computed from it (HitDamageData). Built per hit and dropped once the battle logic and the target are done.
// A hit of belong type Weapon is always a WeaponHitData and one of belong type Skill a SkillHitData.
#pragma once

#include <cstdint>
#include <memory>

#include "core/common/shared_enums.h"
#include "engine/math/math.h"
#include "player/attr/player_attr.h"

namespace Korvane::Qev::Logic::Battle {

using Player::AttrTable;

class HitData {
public:
    /// Shares the attacker's attributes as given (a projectile's hits share their shot's copy); may be null.
    explicit HitData(std::shared_ptr<const AttrTable> attrs);
    virtual ~HitData() = default;

    /// The attacker's attribute; 0 when there is no table or it lacks the key.
    std::int32_t GetAttr(Common::PlayerAttribute key) const;

    Common::BattleBelongType m_BattleBelongType = Common::BattleBelongType::Weapon;
    Common::BattleTargetType m_nSrcType = Common::BattleTargetType::None;
    std::int64_t m_nSrcId = 0;
    Common::BattleTargetType m_nTargetType = Common::BattleTargetType::None;
    /// Role id or monster GUID of the one hit.
    std::int64_t m_nTargetID = 0;
    std::uint8_t m_nReadyPct = 0;
    /// Hit zone, numbered like BoneNode; 0 when no zone is known.
    std::uint8_t m_nHitPos = 0;
    /// World point of the hit; damage numbers appear there.
    Engine::Vec3 m_v3HitPos{0, 0, 0};
    /// Percent of the computed damage that lands; below 100 the hit counts as off-centre.
    std::uint8_t m_nDamagePct = 0;
    std::shared_ptr<const AttrTable> m_AttrDict;
};

class WeaponHitData : public HitData {
public:
    using HitData::HitData;
    std::int32_t m_nCurWeaponId = 0;
};

class SkillHitData : public HitData {
public:
    using HitData::HitData;
    std::int32_t m_nSkillId = 0;
};

/// What one hit does: the damage values are -1 until the battle logic has computed them.
class HitDamageData {
public:
    static constexpr std::int32_t kNotComputed = -1;

    Common::BattleTargetType m_nSrcType = Common::BattleTargetType::None;
    std::int64_t m_nSrcID = 0;
    Common::BattleTargetType m_nTargetType = Common::BattleTargetType::None;
    std::int64_t m_nTargetID = 0;
    std::int32_t m_nPhysicalDamageValue = kNotComputed;
    std::int32_t m_nMagicDamageValue = kNotComputed;
    bool m_isPhysicalCrit = false;
    bool m_isMagicCrit = false;
    /// The hit landed with less than full damage.
    bool m_isDeviate = false;
    Engine::Vec3 m_v3HitPos{0, 0, 0};
};

}  // namespace Korvane::Qev::Logic::Battle
