// What one body slot should wear or hold: the model, the icon for a card, and the loaded ammunition, taken from an
// item stack or a starter suit. A plain value; bodies keep tables of them keyed by equipment slot.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/common/shared_enums.h"
#include "resources/data/data_enums.h"

namespace Korvane::Qev::Network::Item {
class ItemMsgInfo;
}

namespace Korvane::Qev::Logic::Player {

struct ClothChangeInfo {
    /// Error code of a stack whose item has no equipment row.
    static constexpr std::int32_t kCodeNoEquipment = 3028202;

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

    ClothChangeInfo() = default;
    /// A starter-suit piece: only the model, in the bag Bag.
    explicit ClothChangeInfo(std::string modelName);
    ClothChangeInfo(Common::ItemType itemType, std::int32_t param1, bool isDesertWeapon, Common::ItemBagType bagType,
                    std::string modelName, std::string atlasName, std::string iconName, std::int32_t armsItemId,
                    std::uint16_t armsNum, std::int64_t uid);

    /// The record of an item stack: none without a stack, without its item row, or without its equipment row
    /// (which is logged). The stack caches its item row and its ammunition fallback.
    static std::optional<ClothChangeInfo> CreateByItemMsgInfo(Network::Item::ItemMsgInfo* stack);
};

/// A body's clothes: one record per slot, in slot order.
using ClothTable = std::map<Common::EquipType, ClothChangeInfo>;

}  // namespace Korvane::Qev::Logic::Player
