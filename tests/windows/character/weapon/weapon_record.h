// A cultivated weapon record of its own for the weapon window's tests, as WeaponCultivateLogic keeps one per stack.
#pragma once

#include <cstdint>
#include <memory>

#include "resources/data/static_data.h"
#include "systems/weapon/weapon_cultivate.h"

namespace Korvane::Qev::Tests {

inline std::unique_ptr<Logic::WeaponCultivate::WeaponCultivate> MakeWeaponRecord(std::int32_t itemId, std::int64_t uid,
                                                                                 std::int32_t stars,
                                                                                 bool awakened = false) {
    Network::Item::ItemMsgInfo stack;
    stack.m_ItemUId = uid;
    stack.m_ItemId = itemId;
    stack.m_nCount = 1;
    auto rec = std::make_unique<Logic::WeaponCultivate::WeaponCultivate>(
        stack, Data::StaticData::EquipmentMgr().GetEquipmentByItemId(itemId));
    Network::WeaponCultivate::WeaponCultivateMsgInfo info;
    info.m_nItemUID = uid;
    info.m_nRisingStarLv = stars;
    info.m_Awakened = awakened;
    rec->MsgInfo() = info;
    return rec;
}

}  // namespace Korvane::Qev::Tests
