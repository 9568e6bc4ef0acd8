// Every static rule of weapon cultivation: crafting, mastery, awakening, rising star, skill manuals, reform
// ranges, bonds and slot costs. Owned by StaticData; read-only once loaded. A list read with a count of 0 or
// less is absent, never empty.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "resources/data/data_enums.h"
#include "resources/data/keyed_rows.h"
#include "resources/data/static_data_mgr_base.h"

namespace Korvane::Qev::Data::WeaponCultivate {

using Common::PlayerAttribute;

struct WeaponMatialInfo {
    std::int32_t ItemId = 0;
    std::int32_t ItemNum = 0;
};
using MaterialList = std::optional<std::vector<WeaponMatialInfo>>;

struct WeaponCompoundInfo {
    std::int32_t ItemId = 0;
    std::int32_t UnlockNum = 0;
    MaterialList MatialList;
    std::int32_t Idx = 0;  // row position in its section
};
struct WeaponMasteryInfo {
    std::int32_t MasteryLv = 0, Proficiency = 0, Power = 0, Endurance = 0;
};
struct WeaponAwakenInfo {
    std::int32_t CurWeaponId = 0;
    std::int32_t TgtWeaponId = 0;
    MaterialList Matails;
    std::string AwakenMatName;
    std::int32_t FinalSkillId = 0;
};
struct RisingStarLv {
    std::int32_t Lv = 0, Power = 0, Agility = 0, Endurance = 0, Brains = 0, Spirit = 0, UpPowerNum = 0, UpMatailNum = 0,
                 Successful = 0;  // Successful: percent
};
struct WeaponRisingStarInfo {
    std::int32_t RisingStarId = 0;
    std::optional<std::vector<RisingStarLv>> StarLvs;

    /// The level of the last entry; 0 without entries.
    std::int32_t MaxLv() const { return StarLvs && !StarLvs->empty() ? StarLvs->back().Lv : 0; }
    /// Level 0 is an all-zero entry; other levels the first entry of that level. Nothing without entries.
    std::optional<RisingStarLv> GetRisingStarLvInfoByLv(std::int32_t lv) const;
};
struct ManualSkillInfo {
    std::int32_t UnlockNum = 0, SkillId = 0;
};
struct WeaponManualInfo {
    Common::WeaponCultivateType WeaponCulType = Common::WeaponCultivateType::None;
    std::optional<std::vector<ManualSkillInfo>> SkillList;
};
struct WeaponReformInfo {
    std::int32_t AttrId = 0;
    std::uint8_t AttrLv = 0;
    PlayerAttribute AttrType = PlayerAttribute::MAX;
    std::int32_t AttrVal = 0;
    std::uint8_t AttrQuality = 0;
};
struct FetterCondiInfo {
    std::int32_t ItemId = 0, MasteryLv = 0, RisingStarLv = 0;
};
struct FetterSexInfo {
    bool IsCommon = false;
    FetterCondiInfo BoyInfo;
    std::optional<FetterCondiInfo> GirlInfo;  // absent when the condition is common to both
};
struct WeaponFetterInfo {
    std::int32_t FetterId = 0;
    std::int32_t WeaponId = 0;
    std::string FetterName;
    std::int32_t SkillId = 0;
    std::string Desc;
    std::optional<std::vector<FetterSexInfo>> CondiList;
};
struct WeaponConfigInfo {
    Common::WeaponConfigType ConfigType = Common::WeaponConfigType::None;
    MaterialList Param1;
    std::int32_t Param2 = 0;
};

class WeaponDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    const KeyedRows<std::int32_t, WeaponCompoundInfo>& GetAllCompoundInfo() const { return m_WeaponCompoundDict; }
    const WeaponMasteryInfo* GetMasteryInfoByLv(std::int32_t lv) const { return m_WeaponMasteryDict.Find(lv); }
    bool CheckCanAwaken(std::int32_t nWeaponId) const { return m_WeaponAwakenDict.Contains(nWeaponId); }
    const WeaponAwakenInfo* GetAwakenInfoById(std::int32_t nWeaponId) const {
        return m_WeaponAwakenDict.Find(nWeaponId);
    }
    const WeaponAwakenInfo* GetAwakenInfoByAwakenId(std::int32_t nWeaponId) const;
    const WeaponRisingStarInfo* GetRisingStarInfoById(std::int32_t nRSId) const {
        return m_WeaponRisingStarDict.Find(nRSId);
    }
    const WeaponManualInfo* GetWeaponManualSkillListByType(Common::WeaponCultivateType type) const {
        return m_WeaponManualDict.Find(type);
    }
    /// Of the attribute's reform rows, the greatest value (the earliest among equals).
    const WeaponReformInfo* GetWeaponReformMaxAttr(PlayerAttribute type) const;
    const WeaponFetterInfo* GetFetterInfoById(std::int32_t fetterId) const { return m_WeaponFetterDict.Find(fetterId); }
    /// Every reform row by attribute, in file order within each.
    const std::map<PlayerAttribute, std::vector<WeaponReformInfo>>& GetAllReformInfo() const {
        return m_WeaponReformDict;
    }
    const KeyedRows<std::int32_t, WeaponFetterInfo>& GetAllFetterInfo() const { return m_WeaponFetterDict; }
    /// The weapon's bonds in file order, or nothing.
    std::optional<std::vector<const WeaponFetterInfo*>> GetFetterListByWeaponId(std::int32_t weaponId) const;
    const WeaponConfigInfo* GetWeaponConfigByType(Common::WeaponConfigType type) const {
        return m_WeaponConfigDict.Find(type);
    }

    void Load(TableReader& fs) override;
    void Destroy() override;

private:
    KeyedRows<std::int32_t, WeaponCompoundInfo> m_WeaponCompoundDict;
    KeyedRows<std::int32_t, WeaponMasteryInfo> m_WeaponMasteryDict;
    KeyedRows<std::int32_t, WeaponAwakenInfo> m_WeaponAwakenDict;
    std::map<std::int32_t, std::int32_t> m_WeaponAwakenedDict;  // target weapon -> source weapon
    std::map<PlayerAttribute, std::vector<WeaponReformInfo>> m_WeaponReformDict;
    KeyedRows<std::int32_t, WeaponRisingStarInfo> m_WeaponRisingStarDict;
    KeyedRows<Common::WeaponCultivateType, WeaponManualInfo> m_WeaponManualDict;
    KeyedRows<std::int32_t, WeaponFetterInfo> m_WeaponFetterDict;
    std::map<std::int32_t, std::vector<std::int32_t>> m_WeaponIdFetterDict;
    KeyedRows<Common::WeaponConfigType, WeaponConfigInfo> m_WeaponConfigDict;
};

}  // namespace Korvane::Qev::Data::WeaponCultivate
