// Crafting recipes of the work stations, and the display rows of weapon skills. Owned by StaticData.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resources/data/data_enums.h"
#include "resources/data/keyed_rows.h"
#include "resources/data/static_data_mgr_base.h"

namespace Korvane::Qev::Data::Compound {

/// One material of a recipe, in the slot it is put in (0 to 3).
struct CompoundMaterical {
    std::int32_t ItemId = 0;
    std::uint16_t ItemNum = 0;
    std::uint8_t GridId = 0;
};

struct CompoundInfo {
    static constexpr std::uint8_t kMaterialSlots = 4;

    std::int32_t CompoundId = 0;
    std::int32_t ItemId = 0;
    std::string ItemName;
    std::uint8_t ItemNum = 0;
    std::vector<Common::CompoundItemType> CompoundItemTypeIdList;
    std::int32_t CompoundTypeId = 0;  // the work station that makes it
    std::int32_t UnLockRoleLevel = 0;
    std::vector<CompoundMaterical> MatericalList;  // filled slots only, in slot order

    void Save(TableReader& fs);
};

class CompoundDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    const CompoundInfo* GetCompoundById(std::int32_t compoundId) const { return m_Compounds.Find(compoundId); }
    std::vector<const CompoundInfo*> GetCompoundByWorkBlock(std::int32_t workId) const {
        return m_Compounds.FindAll([&](const CompoundInfo& row) { return row.CompoundTypeId == workId; });
    }

    void Load(TableReader& fs) override;
    void Destroy() override { m_Compounds.Clear(); }

private:
    KeyedRows<std::int32_t, CompoundInfo> m_Compounds;
};

}  // namespace Korvane::Qev::Data::Compound

namespace Korvane::Qev::Data::Skill {

struct SkillInfo {
    std::int32_t SkillId = 0;
    std::string ActiveIconName;
    std::string UnactiveIconName;
    std::string AtlasName;
    std::string SkillName;
    std::string SkillDesc;

    void Save(TableReader& fs);
};

class SkillDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    const SkillInfo* GetSkillInfoById(std::int32_t skillId) const { return m_SkillDict.Find(skillId); }

    void Load(TableReader& fs) override;
    void Destroy() override { m_SkillDict.Clear(); }

private:
    KeyedRows<std::int32_t, SkillInfo> m_SkillDict;
};

}  // namespace Korvane::Qev::Data::Skill
