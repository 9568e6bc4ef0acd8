// One weapon recipe of the role: the table row, its materials with the owned counts, and whether the role has
// unlocked it. WeaponCultivateLogic keeps one per row of the weapon table's compound section.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "resources/data/item_data_mgr.h"
#include "resources/data/weapon_data_mgr.h"

namespace Korvane::Qev::Logic::WeaponCultivate {

/// One material of a recipe, with what the role owns of it.
class WeaponMatial {
public:
    explicit WeaponMatial(const Data::WeaponCultivate::WeaponMatialInfo& info) : m_Info(info) {}

    std::int32_t ItemId() const { return m_Info.ItemId; }
    std::int32_t NeedCount() const { return m_Info.ItemNum; }
    /// Owned count over all bags.
    std::int32_t CurCount() const;

private:
    Data::WeaponCultivate::WeaponMatialInfo m_Info;
};

class WeaponCompoundData {
public:
    /// Logs and leaves a row absent when the weapon has no equipment or item row.
    explicit WeaponCompoundData(const Data::WeaponCultivate::WeaponCompoundInfo& info);

    std::int32_t ItemId() const { return m_CompoundInfo.ItemId; }
    /// The weapon's own fragment item, 0 without an equipment row.
    std::int32_t UnlockItemId() const;
    std::int32_t UnlockItemNeedNum() const { return m_CompoundInfo.UnlockNum; }
    /// Owned fragments in the props bag's prop tab.
    std::int32_t UnlcokItemCurNum() const;
    bool CanUnlcok() const { return UnlcokItemCurNum() >= UnlockItemNeedNum(); }
    /// Every material owned in the needed count (over all bags); true without materials.
    bool CanCompound() const;
    std::uint8_t Quality() const { return m_ItemInfo ? m_ItemInfo->Quality : 0; }
    Common::WeaponCultivateType WeaponCultivateType() const;
    /// The row's position in its table; recipes sort by it.
    std::int32_t CompoundIdx() const { return m_CompoundInfo.Idx; }

    const std::optional<std::vector<WeaponMatial>>& MatialList() const { return m_MatailList; }
    const Data::Equipment::EquipmentInfo* EquipInfo() const { return m_EquipInfo; }
    const Data::Item::ItemInfo* ItemInfo() const { return m_ItemInfo; }
    const Data::WeaponCultivate::WeaponCompoundInfo& CompoundInfo() const { return m_CompoundInfo; }

    bool Unlocked = false;

    /// Table order: a strict order on CompoundIdx.
    friend bool operator<(const WeaponCompoundData& a, const WeaponCompoundData& b) {
        return a.CompoundIdx() < b.CompoundIdx();
    }

private:
    Data::WeaponCultivate::WeaponCompoundInfo m_CompoundInfo;
    std::optional<std::vector<WeaponMatial>> m_MatailList;
    const Data::Equipment::EquipmentInfo* m_EquipInfo = nullptr;  // rows live as long as the tables
    const Data::Item::ItemInfo* m_ItemInfo = nullptr;
};

}  // namespace Korvane::Qev::Logic::WeaponCultivate
