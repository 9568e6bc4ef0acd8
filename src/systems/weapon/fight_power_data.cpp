/*
 * Fills one array of combat values from an attribute map or an equipment row, then weighs it into
 * a single float, so the weighing does not depend on the source.
 */
#include "systems/weapon/fight_power_data.h"

#include "resources/data/item_data_mgr.h"

namespace Korvane::Qev::Logic::WeaponCultivate {

FightPowerData::FightPowerData(const AttrMap& attrs) {
    for (std::size_t i = 0; i < FIELD_COUNT; ++i)
        if (const auto it = attrs.find(ATTRIBUTES[i]); it != attrs.end()) m_Values[i] = it->second;
}

FightPowerData::FightPowerData(const Data::Equipment::EquipmentInfo& row) {
#define QEV_FIELD_FROM_ROW(name, column, attr) Set##name(row.column);
    QEV_FIGHT_POWER_FIELDS(QEV_FIELD_FROM_ROW)
#undef QEV_FIELD_FROM_ROW
}

float FightPowerData::CoreTerm(std::int32_t attackPrama) const {
    constexpr std::int32_t ATTACK_FACTOR = 10;
    constexpr std::int32_t DEFENCE_FACTOR = 20;
    constexpr std::int32_t CRIT_FACTOR = 40;
    constexpr float PRAMA_SCALE = 1000;
    // Both puncture values count with the defences here, at x 20, not with the attacks.
    const std::int32_t defences = Defense() + MagicdEfense() + CritProtection() + CritDamageProtection() +
                                  CritMgcProtection() + CritMgcDamageProtection() + PuncturePhy() + PunctureMgc();
    const std::int32_t crits = Crit() + CritAdd() + CritMgc() + CritMgcAdd();
    const std::int32_t health = MaxHp() + MaxVit();
    // A weapon without an attack parameter has no attack share rather than an infinite one.
    const float q = static_cast<float>(attackPrama) / PRAMA_SCALE;
    // With attackPrama 2000, q is 2, so an AttackPhy of 300 adds 300 * 10 / 2 = 1500.
    float x = attackPrama != 0 ? static_cast<float>(AttackPhy() * ATTACK_FACTOR) / q : 0.0f;
    x = x + static_cast<float>(defences * DEFENCE_FACTOR + crits * CRIT_FACTOR + health);
    // Magic attack is added last: float addition rounds at each step, so merging it with the
    // physical share could change the low digits.
    if (attackPrama != 0) x = x + static_cast<float>(AttackMgc() * ATTACK_FACTOR) / q;
    return x;
}

}  // namespace Korvane::Qev::Logic::WeaponCultivate
