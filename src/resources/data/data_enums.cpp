/*
 * Gives an ammunition kind its name by scanning a fixed table, and falls back to the decimal
 * number for a value the table lacks.
 */
#include "resources/data/data_enums.h"

#include <array>
#include <utility>

namespace Korvane::Qev::Common {

std::string AmorTypeName(AmorType type) {
    // The size is fixed at 20, so a surplus row fails to compile. Adding a kind means adding a row
    // and raising the size.
    static constexpr std::array<std::pair<AmorType, const char*>, 20> kNames{{
        {AmorType::None, "None"},
        {AmorType::Hunt, "Hunt"},
        {AmorType::EnergyCrystal, "EnergyCrystal"},
        {AmorType::Rifle, "Rifle"},
        {AmorType::MachineGun, "MachineGun"},
        {AmorType::Snipe, "Snipe"},
        {AmorType::Bow, "Bow"},
        {AmorType::Crossbow, "Crossbow"},
        {AmorType::MagicCrystal, "MagicCrystal"},
        {AmorType::FlameCrystal, "FlameCrystal"},
        {AmorType::AcidBottle, "AcidBottle"},
        {AmorType::FrozenCrystal, "FrozenCrystal"},
        {AmorType::AutoAmmo, "AutoAmmo"},
        {AmorType::OpticalEnergy, "OpticalEnergy"},
        {AmorType::PlasmaBottle, "PlasmaBottle"},
        {AmorType::HandGun, "HandGun"},
        {AmorType::HeavyGun, "HeavyGun"},
        {AmorType::Water, "Water"},
        {AmorType::FluoreMushroom, "FluoreMushroom"},
        {AmorType::Max, "Max"},
    }};
    for (const auto& [value, name] : kNames)
        if (value == type) return name;
    // The kinds have gaps in their numbers: 12 matches no row and comes back as "12".
    return std::to_string(static_cast<int>(type));
}

}  // namespace Korvane::Qev::Common
