/*
 * Gathers what a slot needs from three sources, the item stack, its item row and its equipment
 * row, into one self-contained value. CreateByItemMsgInfo gives up at the first source that is
 * missing, so a record it returns was filled from all three.
 */
#include "player/entity/cloth_change_info.h"

#include <utility>

#include "core/log/debug_ex.h"
#include "net/messages/item_messages.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"

namespace Korvane::Qev::Logic::Player {

ClothChangeInfo::ClothChangeInfo(std::string modelName) : m_strModelName(std::move(modelName)) {}

// The three names are taken by value and moved in, so a temporary from the caller is not copied.
ClothChangeInfo::ClothChangeInfo(Common::ItemType itemType, std::int32_t param1, bool isDesertWeapon,
                                 Common::ItemBagType bagType, std::string modelName, std::string atlasName,
                                 std::string iconName, std::int32_t armsItemId, std::uint16_t armsNum, std::int64_t uid)
    : m_ItemType(itemType),
      m_Param1(param1),
      m_ItemBagType(bagType),
      m_strModelName(std::move(modelName)),
      m_strAtlasName(std::move(atlasName)),
      m_strIconName(std::move(iconName)),
      m_nArmsItemId(armsItemId),
      m_nArmsNum(armsNum),
      m_IsDesertWeapon(isDesertWeapon),
      m_UID(uid) {}

std::optional<ClothChangeInfo> ClothChangeInfo::CreateByItemMsgInfo(Network::Item::ItemMsgInfo* stack) {
    if (!stack) return std::nullopt;
    const Data::Item::ItemInfo* item = stack->LocalItemInfo();
    // A missing item row ends quietly, unlike the missing equipment row below.
    if (!item) return std::nullopt;
    const auto* equipment = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(stack->m_ItemId);
    if (!equipment) {
        Common::DebugEx::LogError("ClothChangeInfo CreateByItemMsgInfo error,EquipmentInfo can not be null,ID = " +
                                      std::to_string(stack->m_ItemId),
                                  kCodeNoEquipment);
        return std::nullopt;
    }
    // The equipment row's flag counts for weapons only; an item of another type gets false
    // whatever its row says.
    const bool isDesert = item->TypeId == Common::ItemType::Weapon && equipment->IsDesertWeapon;
    return ClothChangeInfo(item->TypeId, item->SubTypeID, isDesert, stack->m_BagId, equipment->ModelName,
                           item->AtlasName, item->IconName, stack->ArmsItemId(), stack->m_ArmsNum, stack->m_ItemUId);
}

}  // namespace Korvane::Qev::Logic::Player
