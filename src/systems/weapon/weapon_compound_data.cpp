/*
 * Joins one recipe row with the weapon's equipment and item rows at construction, then answers
 * ownership questions by asking the bag anew on each call. No owned count is stored, so the
 * answers need no refresh after a bag change.
 */
#include "systems/weapon/weapon_compound_data.h"

#include <algorithm>
#include <string>

#include "core/log/debug_ex.h"
#include "resources/data/static_data.h"
#include "systems/weapon/weapon_bag.h"

namespace Korvane::Qev::Logic::WeaponCultivate {

using Common::DebugEx;
using Data::StaticData;

std::int32_t WeaponMatial::CurCount() const { return Bag::OwnedCount(m_Info.ItemId); }

WeaponCompoundData::WeaponCompoundData(const Data::WeaponCultivate::WeaponCompoundInfo& info) : m_CompoundInfo(info) {
    if (info.MatialList) {
        // Engaged even for an empty material list; CanCompound answers true for that as well as
        // for an absent one.
        m_MatailList.emplace();
        for (const auto& material : *info.MatialList) m_MatailList->emplace_back(material);
    }
    m_EquipInfo = StaticData::EquipmentMgr().GetEquipmentByItemId(info.ItemId);
    if (!m_EquipInfo)
        DebugEx::LogError("WeaponCompoundData m_EquipInfo not be null, id = " + std::to_string(info.ItemId));
    m_ItemInfo = StaticData::ItemMgr().GetItemById(info.ItemId);
    if (!m_ItemInfo)
        DebugEx::LogError("WeaponCompoundData m_ItemInfo not be null, id = " + std::to_string(info.ItemId));
}

std::int32_t WeaponCompoundData::UnlockItemId() const { return m_EquipInfo ? m_EquipInfo->WeaponUnlockItem : 0; }

std::int32_t WeaponCompoundData::UnlcokItemCurNum() const { return Bag::PropCount(UnlockItemId()); }

bool WeaponCompoundData::CanCompound() const {
    if (!m_MatailList) return true;
    // Owning exactly the needed count is enough: with a need of 5, owning 5 passes and owning 4
    // fails the whole recipe.
    return std::ranges::all_of(*m_MatailList, [](const WeaponMatial& m) { return m.CurCount() >= m.NeedCount(); });
}

Common::WeaponCultivateType WeaponCompoundData::WeaponCultivateType() const {
    return m_EquipInfo ? m_EquipInfo->WeaponCultivateType : Common::WeaponCultivateType::None;
}

}  // namespace Korvane::Qev::Logic::WeaponCultivate
