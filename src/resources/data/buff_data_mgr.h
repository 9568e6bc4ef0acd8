// Timed effects on a player, and the single record of the player's base movement and defence numbers. Owned by
// StaticData; read by the player's buff and movement code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/common/shared_records.h"
#include "resources/data/data_enums.h"
#include "resources/data/keyed_rows.h"
#include "resources/data/static_data_mgr_base.h"

namespace Korvane::Qev::Data::Buff {

struct BuffInfo {
    std::int32_t BuffID = 0;
    std::uint8_t Level = 0;
    std::string StrBuffName;  // a stored backslash-n is a line break
    std::string StrBuffDes;
    bool IsBuff = false;
    Common::BuffType BuffType = Common::BuffType::None;
    bool IsNeedShow = false;
    bool IsLethal = false;
    bool CanBeBreakOff = false;
    std::string StrIcon;
    std::string StrAtlas;
    std::int32_t Duration = 0;
    std::int32_t ProduceTimeSpan = 0;
    std::int32_t TransHPValue = 0;
    float TransHPPercent = 0;
    std::int32_t TransADValue = 0;
    float TransADPercent = 0;
    std::int32_t TransAPValue = 0;
    float TransAPPercent = 0;
    std::int32_t TransHitValue = 0;
    float TransHitPercent = 0;
    std::int32_t TransMoveSpeedValue = 0;
    float TransMoveSpeedPercent = 0;
    std::vector<std::int32_t> ListNeutralizeBuff;
    std::int32_t ProduceTemperature = 0;
    std::int32_t HighNeutralizeTemperature = 0;
    std::int32_t LowNeutralizeTemperature = 0;
    std::string StrSound;
    std::string StrEffect;
    std::vector<Common::BuffBenefit> ListBuffBenefit;

    void Save(TableReader& fs);
};

/// The player's base speeds (factors of the move-speed attribute) and defences.
struct RoleAttributeInfo {
    std::int32_t BaseMoveSpeed = 0;
    float WalkForward = 0, WalkBack = 0, WalkCross = 0;
    float CrouchForward = 0, CrouchBack = 0, CrouchCross = 0;
    float RunForward = 0, RunBack = 0, RunCross = 0;
    float FlyForward = 0, FlyBack = 0, FlyCross = 0;
    float FlyRunForward = 0, FlyRunBack = 0;
    float FlyUp = 0, FlyDown = 0;
    float FlyRunCross = 0;  // stored after the two vertical factors
    float Defense = 0;
    float MagicDefense = 0;
    float Power = 0;
    float Brains = 0;
    float DestroyPromote = 0;

    void Save(TableReader& fs);
};

class BuffDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    const BuffInfo* GetBuffInfo(std::int32_t nBuffID) const { return m_dicBuffInfo.Find(nBuffID); }

    void Load(TableReader& fs) override;
    void Destroy() override { m_dicBuffInfo.Clear(); }

private:
    KeyedRows<std::int32_t, BuffInfo> m_dicBuffInfo;
};

class RoleAttributeDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    /// The record, or null unless the table held exactly one row.
    const RoleAttributeInfo* GetRoleAttributeInfo() const { return m_RoleAttributeInfo.get(); }

    void Load(TableReader& fs) override;
    void Destroy() override { m_RoleAttributeInfo.reset(); }

private:
    std::unique_ptr<RoleAttributeInfo> m_RoleAttributeInfo;
};

}  // namespace Korvane::Qev::Data::Buff
