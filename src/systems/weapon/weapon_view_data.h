// The argument the weapon window is opened with: which tab to show and what to select on it.
#pragma once

#include <any>
#include <cstdint>

namespace Korvane::Qev::Logic::WeaponCultivate {

/// The tabs of the weapon window.
enum class WeaponCultivateTap : std::uint8_t {
    Compound = 0,
    Mastery = 1,
    Awaken = 2,
    RisingStar = 3,
    Reform = 4,
    Manual = 5,
    Fetters = 6,
    Decompose = 7,
};

struct WeaponViewData {
    WeaponCultivateTap SelectType = WeaponCultivateTap::Compound;
    /// An std::int64_t weapon uid for the rising-star tab, a WeaponCompoundData for the compound tab.
    std::any SelectItem;
};

}  // namespace Korvane::Qev::Logic::WeaponCultivate
