// The 21 combat values a weapon's fight power is counted from, taken from an attribute map or an equipment row.
// A plain value; the fight-power operations of WeaponCultivateLogic make and read it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>

#include "core/common/shared_enums.h"

namespace Korvane::Qev::Data::Equipment {
struct EquipmentInfo;
}

namespace Korvane::Qev::Logic::WeaponCultivate {

using Common::PlayerAttribute;
using AttrMap = std::map<PlayerAttribute, std::int32_t>;

// (field, equipment row column, attribute), in the record's field order.
#define QEV_FIGHT_POWER_FIELDS(X)                                         \
    X(AttackPhy, AttackPhy, ATTACK_PHY)                                   \
    X(AttackMgc, AttackMgc, ATTACK_MGC)                                   \
    X(PuncturePhy, PuncturePhy, PUNCTURE_PHY)                             \
    X(PunctureMgc, PunctureMgc, PUNCTURE_MGC)                             \
    X(Crit, Crit, CRIT)                                                   \
    X(CritAdd, CritAdd, CRIT_ADD)                                         \
    X(CritMgc, CritMgc, MGC_CRIT)                                         \
    X(CritMgcAdd, CritMgcAdd, MGC_CRIT_ADD)                               \
    X(Power, Power, CUR_POWER)                                            \
    X(Endurance, Endurance, ENDURANCE)                                    \
    X(Agility, Agility, AGILITY)                                          \
    X(Brains, Brains, CUR_BRAINS)                                         \
    X(Spirit, Spirit, SPIRIT)                                             \
    X(MaxHp, MaxHp, MAX_HP)                                               \
    X(MaxVit, MaxVit, MAX_VIT)                                            \
    X(Defense, Defense, DEFENSE)                                          \
    X(MagicdEfense, MagicDefense, MAGIC_DEFENSE)                          \
    X(CritProtection, CritProtection, CRIT_PROTECTION)                    \
    X(CritDamageProtection, CritDamageProtection, CRIT_DAMAGE_PROTECTION) \
    X(CritMgcProtection, CritMgcProtection, MGC_CRIT_PROTECTION)          \
    X(CritMgcDamageProtection, CritMgcDamageProtection, MGC_CRTI_DAMAGE_PROTECTION)

class FightPowerData {
public:
    enum class Field : std::uint8_t {
#define QEV_FIELD_ENUM(name, column, attr) name,
        QEV_FIGHT_POWER_FIELDS(QEV_FIELD_ENUM)
#undef QEV_FIELD_ENUM
    };
    static constexpr std::size_t FIELD_COUNT = static_cast<std::size_t>(Field::CritMgcDamageProtection) + 1;
    /// The attribute each field is read from, in field order.
    static constexpr std::array<PlayerAttribute, FIELD_COUNT> ATTRIBUTES = {
#define QEV_FIELD_ATTR(name, column, attr) PlayerAttribute::attr,
        QEV_FIGHT_POWER_FIELDS(QEV_FIELD_ATTR)
#undef QEV_FIELD_ATTR
    };

    FightPowerData() = default;
    /// Each field from the map's value of its attribute, 0 where the map lacks it.
    explicit FightPowerData(const AttrMap& attrs);
    /// Each field from the row's column of the same name.
    explicit FightPowerData(const Data::Equipment::EquipmentInfo& row);

#define QEV_FIELD_ACCESS(name, column, attr)                                              \
    std::int32_t name() const { return m_Values[static_cast<std::size_t>(Field::name)]; } \
    void Set##name(std::int32_t value) { m_Values[static_cast<std::size_t>(Field::name)] = value; }
    QEV_FIGHT_POWER_FIELDS(QEV_FIELD_ACCESS)
#undef QEV_FIELD_ACCESS

    std::int32_t Get(Field field) const { return m_Values[static_cast<std::size_t>(field)]; }
    void Set(Field field, std::int32_t value) { m_Values[static_cast<std::size_t>(field)] = value; }
    /// The five base attributes summed: Power, Endurance, Agility, Brains and Spirit.
    std::int32_t BaseSum() const { return Power() + Endurance() + Agility() + Brains() + Spirit(); }

    /// The fight-power core in single precision: attacks over AttackPrama / 1000, the defences x 20, the
    /// criticals x 40 and the health values, in that order of addition.
    float CoreTerm(std::int32_t attackPrama) const;

    bool operator==(const FightPowerData&) const = default;

private:
    std::array<std::int32_t, FIELD_COUNT> m_Values{};
};

}  // namespace Korvane::Qev::Logic::WeaponCultivate
