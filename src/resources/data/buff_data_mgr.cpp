/*
 * Loads the buff table, keyed by buff id, and the single row of role attributes. Both row types
 * read their fields in stream order, so one read added, dropped or moved shifts the meaning of
 * those after it. Buffs go through LoadSection, while RoleAttributeDataMgr checks the leading
 * count itself.
 */
#include "resources/data/buff_data_mgr.h"

#include "core/log/debug_ex.h"
#include "resources/data/text_util.h"

namespace Korvane::Qev::Data::Buff {

using Common::DebugEx;

void BuffInfo::Save(TableReader& fs) {
    BuffID = fs.ReadI32();
    Level = fs.ReadU8();
    StrBuffName = fs.ReadString();
    // Turns a backslash followed by n into a real line break; the description below is kept as
    // read.
    ReplaceAll(StrBuffName, "\\n", "\n");
    StrBuffDes = fs.ReadString();
    IsBuff = fs.ReadBool();
    BuffType = static_cast<Common::BuffType>(fs.ReadU8());
    IsNeedShow = fs.ReadBool();
    IsLethal = fs.ReadBool();
    CanBeBreakOff = fs.ReadBool();
    StrIcon = fs.ReadString();
    StrAtlas = fs.ReadString();
    Duration = fs.ReadI32();
    ProduceTimeSpan = fs.ReadI32();
    TransHPValue = fs.ReadI32();
    TransHPPercent = fs.ReadF32();
    TransADValue = fs.ReadI32();
    TransADPercent = fs.ReadF32();
    TransAPValue = fs.ReadI32();
    TransAPPercent = fs.ReadF32();
    TransHitValue = fs.ReadI32();
    TransHitPercent = fs.ReadF32();
    TransMoveSpeedValue = fs.ReadI32();
    TransMoveSpeedPercent = fs.ReadF32();
    ListNeutralizeBuff = fs.ReadList<std::int32_t>([](TableReader& in) { return in.ReadI32(); }, 4, 4);
    ProduceTemperature = fs.ReadI32();
    HighNeutralizeTemperature = fs.ReadI32();
    LowNeutralizeTemperature = fs.ReadI32();
    StrSound = fs.ReadString();
    StrEffect = fs.ReadString();
    // The 5 matches what one entry reads: one byte of type and four of float.
    ListBuffBenefit = fs.ReadList<Common::BuffBenefit>(
        [](TableReader& in) {
            const auto type = static_cast<Common::BuffBenefitType>(in.ReadU8());
            return Common::BuffBenefit{type, in.ReadF32()};
        },
        4, 5);
}

void RoleAttributeInfo::Save(TableReader& fs) {
    BaseMoveSpeed = fs.ReadI32();
    // The order of this list is the order in the file, so a new field belongs where the file has
    // it.
    for (float* field : {&WalkForward,   &WalkBack,   &WalkCross, &CrouchForward, &CrouchBack,  &CrouchCross,
                         &RunForward,    &RunBack,    &RunCross,  &FlyForward,    &FlyBack,     &FlyCross,
                         &FlyRunForward, &FlyRunBack, &FlyUp,     &FlyDown,       &FlyRunCross, &Defense,
                         &MagicDefense,  &Power,      &Brains,    &DestroyPromote})
        *field = fs.ReadF32();
}

void BuffDataMgr::Load(TableReader& fs) {
    // Each buff is expected once; a repeat keeps the first row, like the other tables.
    LoadSection<BuffInfo>(fs, [&](BuffInfo row, int) {
        const auto id = row.BuffID;
        if (!m_dicBuffInfo.Add(id, std::move(row)))
            DebugEx::LogWarning("BuffDataMgr Load warning, same buff id has appear, " + std::to_string(id));
    });
}

void RoleAttributeDataMgr::Load(TableReader& fs) {
    // With a count other than 1 nothing more is read and the attributes held so far stay.
    if (fs.ReadI32() != 1) return;
    auto row = std::make_unique<RoleAttributeInfo>();
    row->Save(fs);
    // The row is filled on the side and takes over only after a complete read, so a cut-off table
    // does not replace earlier attributes with half a row.
    if (fs.Ok()) m_RoleAttributeInfo = std::move(row);
}

}  // namespace Korvane::Qev::Data::Buff
