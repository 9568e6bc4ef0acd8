// The monster kinds and their attacks. Client-side monsters read these rows when they spawn, move and attack;
// the managers are owned by StaticData and read-only once loaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resources/data/data_enums.h"
#include "resources/data/keyed_rows.h"
#include "resources/data/static_data_mgr_base.h"

namespace Korvane::Qev::Data::Monster {

struct MonsterInfo {
    std::int32_t ID = 0;
    std::string Name;
    Common::MonsterType MonsterTypeId = Common::MonsterType::None;
    std::int32_t MonsterAniId = 0;
    std::string StrModeName;
    std::int32_t Lv = 0;
    std::int32_t Hp = 0;
    std::int32_t Aromr = 0;
    std::int32_t MaigcDef = 0;
    std::string Des;
    float Gravity = 0;
    float JumpSpeed = 0;
    std::uint8_t ColliderType = 0;
    bool CanCrossWall = false;
    Common::MonsterMoveType MoveType = Common::MonsterMoveType::Walk;  // a stored 0 reads as Walk
    std::int32_t NormalAttackId = 0;
    std::vector<std::int32_t> SkillList;
    std::vector<std::int32_t> MonsterAniStateList;  // MonsterAniState values
    std::vector<std::uint8_t> StatueMusics;
    std::vector<std::uint8_t> AnimationNumList;  // variants per MonsterAniNum
    float MonsterSize = 0;
    bool IsBoss = false;
    std::int32_t BaseMoveSpeed = 0;   // tenths of a world unit per second
    std::int32_t FightMoveSpeed = 0;  // tenths of a world unit per second
    std::int32_t PerceptionRange = 0;
    std::int32_t AssistRange = 0;
    std::int32_t PatrolRange = 0;
    std::int32_t PursuitDistance = 0;
    bool IsPursuitToEnd = false;
    std::vector<float> IdleTimes;               // seconds
    std::vector<float> PatrolTimes;             // seconds
    std::vector<std::int32_t> IdlePatrolScale;  // idle weight, patrol weight
    std::int32_t BoomDelyTime = 0;
    bool HasGoHome = false;
    bool HasPullRope = false;

    void Save(TableReader& fs);
};

struct MonsterSkillInfo {
    std::int32_t SkillID = 0;
    std::string StrSkillName;
    float AttackDelay = 0;  // seconds
    float AttackSpace = 0;  // seconds
    std::string StrAttackEffect;
    std::int32_t AmmoID = 0;
    std::int32_t AttackDistance = 0;
    Common::MonsterAttackType SkillType = Common::MonsterAttackType::None;
    std::int32_t PhyAttackPower = 0;
    std::int32_t MgcAttackPower = 0;
    std::int32_t PuncturePhy = 0;
    std::int32_t PunctureMgc = 0;
    std::int32_t Crit = 0;
    std::int32_t CritAdd = 0;
    std::string BoomEffect;
    std::int32_t BoomRange = 0;

    void Save(TableReader& fs);
};

class MonsterDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    const MonsterInfo* GetMonsterStaticDataById(std::int32_t id) const { return m_Monsters.Find(id); }

    void Load(TableReader& fs) override;
    void Destroy() override { m_Monsters.Clear(); }

private:
    KeyedRows<std::int32_t, MonsterInfo> m_Monsters;
};

/// The skill rows are class-wide: every instance shares one map.
class MonsterSkillDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    static const MonsterSkillInfo* GetMonsterSkillInfo(std::int32_t nSkillID) { return Skills().Find(nSkillID); }

    void Load(TableReader& fs) override;
    void Destroy() override { Skills().Clear(); }

private:
    static KeyedRows<std::int32_t, MonsterSkillInfo>& Skills();
};

}  // namespace Korvane::Qev::Data::Monster
