// One shot at the moment it is fired: who fired, from where, at which aim points (one projectile each), with
// which charge and ammunition, and the shooter's attributes as they were then. Built by the fire controller for a
// weapon and by a fighting monster for a remote skill, and held by every projectile of the shot.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/common/shared_enums.h"
#include "engine/math/math.h"
#include "player/attr/player_attr.h"

namespace Korvane::Qev::Logic::Battle {

using Player::AttrTable;

class FightData {
public:
    /// Keeps a copy of the shooter's attributes, so later changes do not reach a shot already in flight.
    explicit FightData(const AttrTable& attrs);
    virtual ~FightData() = default;

    /// The attribute copy taken when the shot was fired.
    const AttrTable& AttrDict() const { return *m_AttrDict; }
    /// The same copy, for hit records that share it.
    const std::shared_ptr<const AttrTable>& SharedAttrDict() const { return m_AttrDict; }

    Common::BattleTargetType m_nSrcType = Common::BattleTargetType::None;
    /// The player's role id or the monster's GUID.
    std::int64_t m_nSrcID = 0;
    /// Where the shooter stood; distance fall-off is measured from here.
    Engine::Vec3 m_vecSrcPostion{0, 0, 0};
    /// One aim point per projectile.
    std::vector<Engine::Vec3> m_vecTargetList;
    /// Charge percent, 0 to 100; arc projectiles scale their launch speed by it.
    std::uint8_t m_nReadyPct = 0;
    Common::BattleBelongType m_BattleBelongType = Common::BattleBelongType::Weapon;
    /// Key of the ammunition table.
    std::int32_t m_nAmmoID = 0;

private:
    std::shared_ptr<const AttrTable> m_AttrDict;
};

/// A player's weapon shot.
class WeaponFightData : public FightData {
public:
    using FightData::FightData;
    /// Item id of the weapon that fired (key of the equipment table).
    std::int32_t m_nCurWeaponId = 0;
};

/// A monster's remote skill.
class SkillFightData : public FightData {
public:
    using FightData::FightData;
    /// Key of the monster skill table.
    std::int32_t m_nSkillId = 0;
};

}  // namespace Korvane::Qev::Logic::Battle
