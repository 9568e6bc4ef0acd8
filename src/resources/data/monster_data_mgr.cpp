/*
 * Reads monster rows and monster skill rows from the table stream and stores them by id, keeping
 * the first row of a repeated id and logging the rest. The two managers differ in lifetime:
 * monsters belong to the manager object and are reset at the start of each Load, while skills sit
 * in one static container that Load only adds to.
 */
#include "resources/data/monster_data_mgr.h"

#include "core/log/debug_ex.h"

namespace Korvane::Qev::Data::Monster {

using Common::DebugEx;

namespace {

constexpr std::int32_t kCodeSameMonster = 2015001;
constexpr std::int32_t kCodeSameSkill = 3015301;
// Skill times are stored in whole milliseconds and held in seconds.
constexpr float kMillisecondsPerSecond = 1000.0f;

// These three wrap the reader's methods as plain functions so that ReadList can take them as
// element readers.
std::int32_t ReadInt(TableReader& in) { return in.ReadI32(); }
std::uint8_t ReadByte(TableReader& in) { return in.ReadU8(); }
float ReadFloat(TableReader& in) { return in.ReadF32(); }

}  // namespace

void MonsterInfo::Save(TableReader& fs) {
    ID = fs.ReadI32();
    Name = fs.ReadString();
    MonsterTypeId = static_cast<Common::MonsterType>(fs.ReadU8());
    MonsterAniId = fs.ReadI32();
    StrModeName = fs.ReadString();
    Lv = fs.ReadI32();
    Hp = fs.ReadI32();
    Aromr = fs.ReadI32();
    MaigcDef = fs.ReadI32();
    Des = fs.ReadString();
    Gravity = fs.ReadF32();
    JumpSpeed = fs.ReadF32();
    ColliderType = fs.ReadU8();
    CanCrossWall = fs.ReadBool();
    const auto move = static_cast<Common::MonsterMoveType>(fs.ReadU8());
    // A stored None becomes Walk, so no loaded monster has None as its move type.
    MoveType = move == Common::MonsterMoveType::None ? Common::MonsterMoveType::Walk : move;
    NormalAttackId = fs.ReadI32();
    SkillList = fs.ReadList<std::int32_t>(ReadInt, 4, 4);
    MonsterAniStateList = fs.ReadList<std::int32_t>(ReadInt, 4, 4);
    StatueMusics = fs.ReadList<std::uint8_t>(ReadByte);
    AnimationNumList = fs.ReadList<std::uint8_t>(ReadByte);
    MonsterSize = fs.ReadF32();
    IsBoss = fs.ReadBool();
    // The order inside the braces is the order in the stream, so the six fields must not be
    // rearranged.
    for (std::int32_t* field :
         {&BaseMoveSpeed, &FightMoveSpeed, &PerceptionRange, &AssistRange, &PatrolRange, &PursuitDistance})
        *field = fs.ReadI32();
    IsPursuitToEnd = fs.ReadBool();
    IdleTimes = fs.ReadList<float>(ReadFloat, 4, 4);
    PatrolTimes = fs.ReadList<float>(ReadFloat, 4, 4);
    IdlePatrolScale = fs.ReadList<std::int32_t>(ReadInt, 4, 4);
    BoomDelyTime = fs.ReadI32();
    HasGoHome = fs.ReadBool();
    HasPullRope = fs.ReadBool();
}

void MonsterSkillInfo::Save(TableReader& fs) {
    SkillID = fs.ReadI32();
    StrSkillName = fs.ReadString();
    // The cast comes before the division to keep the fraction: 1500 gives 1.5 seconds.
    AttackDelay = static_cast<float>(fs.ReadI32()) / kMillisecondsPerSecond;
    AttackSpace = static_cast<float>(fs.ReadI32()) / kMillisecondsPerSecond;
    StrAttackEffect = fs.ReadString();
    AmmoID = fs.ReadI32();
    AttackDistance = fs.ReadI32();
    SkillType = static_cast<Common::MonsterAttackType>(fs.ReadU8());
    // As with the monster ranges, the list order is the file order.
    for (std::int32_t* field : {&PhyAttackPower, &MgcAttackPower, &PuncturePhy, &PunctureMgc, &Crit, &CritAdd})
        *field = fs.ReadI32();
    BoomEffect = fs.ReadString();
    BoomRange = fs.ReadI32();
}

void MonsterDataMgr::Load(TableReader& fs) {
    // Must come before the rows are read: Add keeps a row that is already present, so rows left
    // from an earlier Load would win over new ones.
    Destroy();
    LoadSection<MonsterInfo>(fs, [&](MonsterInfo row, int) {
        const auto id = row.ID;
        if (!m_Monsters.Add(id, std::move(row)))
            DebugEx::LogWarning(
                "Monster load monster warning, same monster id has appair,monsterId=" + std::to_string(id),
                kCodeSameMonster);
    });
}

// Built on first use and shared by all instances, so the rows outlive any single manager.
KeyedRows<std::int32_t, MonsterSkillInfo>& MonsterSkillDataMgr::Skills() {
    static KeyedRows<std::int32_t, MonsterSkillInfo> s_dicMonsterSkillInfos;
    return s_dicMonsterSkillInfos;
}

void MonsterSkillDataMgr::Load(TableReader& fs) {
    LoadSection<MonsterSkillInfo>(fs, [&](MonsterSkillInfo row, int) {
        // The id needs no copy before the move, since moving a row leaves its integer members
        // unchanged. A skill id present from an earlier Load also counts as a repeat and keeps its
        // old row.
        if (!Skills().Add(row.SkillID, std::move(row)))
            DebugEx::LogError("MonsterSkillDataMgr Load, m_dicMonsterSkillInfos already has key : info.SkillID",
                              kCodeSameSkill);
    });
}

}  // namespace Korvane::Qev::Data::Monster
