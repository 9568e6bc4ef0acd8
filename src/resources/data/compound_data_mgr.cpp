/*
 * Fills the recipe and skill tables from their binary streams. For each manager, LoadSection hands
 * over the rows one at a time, and the row is stored under its own id; a repeated id is logged and
 * loading goes on.
 */
#include "resources/data/compound_data_mgr.h"

#include "core/log/debug_ex.h"

namespace Korvane::Qev::Data {

using Common::DebugEx;

namespace {
constexpr std::int32_t kCodeSameCompound = 1011401;
}

namespace Compound {

// Despite its name, this reads. The order of the calls is the table layout, so moving one shifts
// every field after it.
void CompoundInfo::Save(TableReader& fs) {
    CompoundId = fs.ReadI32();
    ItemId = fs.ReadI32();
    ItemName = fs.ReadString();
    ItemNum = fs.ReadU8();
    CompoundItemTypeIdList = fs.ReadList<Common::CompoundItemType>(
        [](TableReader& in) { return static_cast<Common::CompoundItemType>(in.ReadU8()); });
    CompoundTypeId = fs.ReadI32();
    UnLockRoleLevel = fs.ReadI32();
    // All four slots are read even when empty, to keep the stream in step. Items 101, 0, 102, 0
    // give two entries, with GridId 0 and 2.
    for (std::uint8_t slot = 0; slot < kMaterialSlots; ++slot) {
        const std::int32_t item = fs.ReadI32();
        const std::uint8_t count = fs.ReadU8();
        if (item != 0) MatericalList.push_back({item, count, slot});
    }
}

void CompoundDataMgr::Load(TableReader& fs) {
    LoadSection<CompoundInfo>(fs, [&](CompoundInfo row, int) {
        // The id is copied first because the row is moved away before the message needs it.
        const auto id = row.CompoundId;
        if (!m_Compounds.Add(id, std::move(row)))
            DebugEx::Log("Compound table has the same compoundId: " + std::to_string(id), kCodeSameCompound);
    });
}

}  // namespace Compound

namespace Skill {

void SkillInfo::Save(TableReader& fs) {
    SkillId = fs.ReadI32();
    ActiveIconName = fs.ReadString();
    UnactiveIconName = fs.ReadString();
    AtlasName = fs.ReadString();
    SkillName = fs.ReadString();
    SkillDesc = fs.ReadString();
}

void SkillDataMgr::Load(TableReader& fs) {
    // Each skill is expected once; a repeat keeps the first row, like the other tables.
    LoadSection<SkillInfo>(fs, [&](SkillInfo row, int) {
        const auto id = row.SkillId;
        if (!m_SkillDict.Add(id, std::move(row)))
            DebugEx::LogWarning("SkillDataMgr Load warning, same skill id has appear, " + std::to_string(id));
    });
}

}  // namespace Skill
}  // namespace Korvane::Qev::Data
