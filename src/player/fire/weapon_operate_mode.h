// How a held weapon is handled: drawn and fired at once, charged before the shot, or loaded with ammunition that
// sits on it. The mode follows from the weapon's sub type alone.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "core/common/enum_names.h"

namespace Korvane::Qev::Common {

enum class WeaponOperateMode : std::uint8_t {
    None = 0,
    Bow = 1,
    CrossBow = 2,
    MagicWand = 3,
    Other = 4,
    Sword = 5,
    Max = 6
};
template <>
struct EnumNameTable<WeaponOperateMode> {
    static constexpr std::pair<WeaponOperateMode, std::string_view> entries[] = {
        {WeaponOperateMode::None, "None"},
        {WeaponOperateMode::Bow, "Bow"},
        {WeaponOperateMode::CrossBow, "CrossBow"},
        {WeaponOperateMode::MagicWand, "MagicWand"},
        {WeaponOperateMode::Other, "Other"},
        {WeaponOperateMode::Sword, "Sword"},
        {WeaponOperateMode::Max, "Max"}};
};

/// The mode of a weapon sub type: bows 1000-1999, cross-bows 2000-2999, wands 3000-3999, swords 61000-61999.
constexpr WeaponOperateMode SwitchWeaponOperateMode(std::uint16_t weaponSubType) {
    if (weaponSubType >= 1000 && weaponSubType <= 1999) return WeaponOperateMode::Bow;
    if (weaponSubType >= 2000 && weaponSubType <= 2999) return WeaponOperateMode::CrossBow;
    if (weaponSubType >= 3000 && weaponSubType <= 3999) return WeaponOperateMode::MagicWand;
    if (weaponSubType >= 61000 && weaponSubType <= 61999) return WeaponOperateMode::Sword;
    return WeaponOperateMode::Other;
}

/// Charged before the shot: the shot waits for the button's release.
constexpr bool IsChargedMode(WeaponOperateMode mode) {
    return mode == WeaponOperateMode::Bow || mode == WeaponOperateMode::MagicWand;
}
/// The loaded ammunition model sits on the weapon.
constexpr bool IsAmmoOnWeaponMode(WeaponOperateMode mode) {
    return mode == WeaponOperateMode::Bow || mode == WeaponOperateMode::CrossBow;
}
/// Shoots a projectile.
constexpr bool IsLauncherMode(WeaponOperateMode mode) {
    return mode == WeaponOperateMode::Bow || mode == WeaponOperateMode::CrossBow ||
           mode == WeaponOperateMode::MagicWand;
}

}  // namespace Korvane::Qev::Common
