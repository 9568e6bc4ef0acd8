// What one body slot should wear or hold: the model, the icon for a card, and the loaded ammunition, taken from an
// item stack or a starter suit. A plain value; bodies keep tables of them keyed by equipment slot.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/common/shared_enums.h"
#include "resources/data/data_enums.h"

namespace Korvane::Qev::Logic::Player {

struct ClothChangeInfo {
    Common::ItemType m_ItemType = Common::ItemType::None;
    std::int32_t m_Param1 = 0;  // the item's sub-type
    Common::ItemBagType m_ItemBagType = Common::ItemBagType::Bag;
    std::string m_strModelName;
    std::string m_strAtlasName;
    std::string m_strIconName;
    std::int32_t m_nArmsItemId = 0;
    std::uint16_t m_nArmsNum = 0;
    bool m_IsDesertWeapon = false;
    std::int64_t m_UID = 0;
};

/// A body's clothes: one record per slot, in slot order.
using ClothTable = std::map<Common::EquipType, ClothChangeInfo>;

}  // namespace Korvane::Qev::Logic::Player
