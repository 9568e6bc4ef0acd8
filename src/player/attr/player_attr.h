// The attribute model of one role: identity, level and experience, where it is, its flags, dungeon progress and
// keys, unspent potential points, and three attribute tables (base, held weapon, combined). Every reader uses the
// combined table, which is rebuilt from the other two whenever one changes; the rebuild turns the five potential
// attributes into attack, hit points and defence. A plain value owned by its Player (copies are deep), or made by
// a window preview with only id and sex.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/common/shared_enums.h"
#include "net/messages/item_messages.h"
#include "net/messages/login_messages.h"
#include "player/common/player_enums.h"

namespace Korvane::Qev::Logic::Player {

using AttrTable = std::map<Common::PlayerAttribute, std::int32_t>;

/// One dungeon position: copy type and stage index.
struct CopyStage {
    std::uint8_t m_CopyTypeId = 0;
    std::uint8_t m_Index = 0;
    bool operator==(const CopyStage&) const = default;
};

/// What the dungeon entrance window animates after a progress report raised the stored progress.
struct CopyFinishEffect {
    CopyStage m_Old;
    CopyStage m_Current;
    bool operator==(const CopyFinishEffect&) const = default;
};

class PlayerAttr {
public:
    /// Progress = copy type id × this + stage index.
    static constexpr std::int32_t kCopyScheduleBase = 100;

    PlayerAttr() = default;

    /// Fills the record from the login reply; see the level setter for the level's effects.
    void SerializeAttr(const Network::Player::PlayerMsgInfo& info);

    std::int64_t RoleId() const { return m_RoleId; }
    void SetRoleId(std::int64_t id) { m_RoleId = id; }
    const std::string& RoleName() const { return m_RoleName; }
    void SetRoleName(std::string name) { m_RoleName = std::move(name); }
    Common::PlayerSex RoleSex() const { return m_RoleSex; }
    void SetRoleSex(Common::PlayerSex sex) { m_RoleSex = sex; }
    bool IsAdmin() const { return m_IsAdmin; }
    void SetIsAdmin(bool admin) { m_IsAdmin = admin; }
    Common::PlayerOperateStatus OperateStatus() const { return m_OperateStatus; }
    void SetOperateStatus(Common::PlayerOperateStatus status) { m_OperateStatus = status; }
    Common::PlayerLocation RoleLocation() const { return m_RolePosition; }
    void SetRoleLocation(Common::PlayerLocation location) { m_RolePosition = location; }
    Common::RoleGameStatus CurRoleGameStatus() const { return m_RoleGameStatus; }
    void SetCurRoleGameStatus(Common::RoleGameStatus status) { m_RoleGameStatus = status; }
    /// The combined table.
    const AttrTable& RoleAttr() const { return m_dicRoleAtt; }
    const Network::Item::ItemMsgInfo& CurUsingWeapon() const { return m_CurUsingWeapon; }
    std::int32_t Level() const { return m_nLevel; }
    /// A new level takes the level row's hit points (and a rebuild) and the next row's experience.
    void SetLevel(std::int32_t level);
    std::int32_t CurExp() const { return m_nCurExp; }
    void SetCurExp(std::int32_t exp) { m_nCurExp = exp; }
    std::int32_t MaxExp() const { return m_nMaxExp; }
    void SetMaxExp(std::int32_t exp) { m_nMaxExp = exp; }
    bool IsDeath() const { return m_isDeath; }
    void SetIsDeath(bool death) { m_isDeath = death; }
    std::int32_t KeyCount() const { return m_nKeyCount; }
    void SetKeyCount(std::int32_t count) { m_nKeyCount = count; }
    std::int32_t PotentialityPoint() const { return m_nPotentialityPoint; }
    void SetPotentialityPoint(std::int32_t points) { m_nPotentialityPoint = points; }
    std::int64_t NextTimeSpan() const { return m_nNextTimeSpan; }
    void SetNextTimeSpan(std::int64_t stamp) { m_nNextTimeSpan = stamp; }
    std::uint8_t CopyIndex() const { return m_nCopyParam; }
    std::uint8_t CopyTypeId() const { return m_nCopyTypeId; }
    std::int32_t CurCopySchedule() const { return m_nCurCopySchedule; }
    /// The progress last reported, also when it did not raise the stored one.
    std::int32_t TempCopySchedule() const { return m_nTempCopySchedule; }

    /// The value in the combined, base or weapon table; 0 when absent.
    std::int32_t GetAttr(Common::PlayerAttribute key) const;
    std::int32_t GetBaseAttr(Common::PlayerAttribute key) const;
    std::int32_t GetWeaponAttr(Common::PlayerAttribute key) const;

    /// Writes each pair into the combined table (no rebuild): current hit points.
    void ChangeAttr(const AttrTable& table);
    /// Replaces each pair of the base table, then rebuilds.
    void ChangeBaseAttr(const AttrTable& table);
    /// The held stack and its weapon values, then a rebuild.
    void ChangeWeaponAttr(const Network::Item::ItemMsgInfo& stack);
    /// The weapon values taken again for the same stack, then a rebuild.
    void ResetRoleAttr();
    void RefreshRoleAttr();
    /// Current hit points = the combined MAX_HP.
    void ResetCurHp();
    bool CanUseBuildingBlue() const;
    std::int32_t GetCurFightPower() const;

    /// Records a progress report; returns the entrance window's effect when the stored progress rose.
    std::optional<CopyFinishEffect> RefreshCopy(std::uint8_t copyTypeId, std::uint8_t param);
    void AnalyzingCopy(std::int32_t schedule);
    static std::int32_t CreateSchedule(std::uint8_t copyTypeId, std::uint8_t param);

private:
    static std::int32_t Find(const AttrTable& table, Common::PlayerAttribute key);

    std::int64_t m_RoleId = 0;
    std::string m_RoleName;
    Common::PlayerSex m_RoleSex = Common::PlayerSex::Boy;
    bool m_IsAdmin = false;
    Common::PlayerOperateStatus m_OperateStatus = Common::PlayerOperateStatus::Idle;
    Common::PlayerLocation m_RolePosition = Common::PlayerLocation::None;
    Common::RoleGameStatus m_RoleGameStatus = Common::RoleGameStatus::Normal;
    AttrTable m_dicRoleAtt;
    AttrTable m_dicBaseAtt;
    AttrTable m_dicWeaponAtt;
    std::int32_t m_nPotentialityPoint = 0;
    Network::Item::ItemMsgInfo m_CurUsingWeapon;
    std::int32_t m_nLevel = 0;
    std::int32_t m_nCurExp = 0;
    std::int32_t m_nMaxExp = 0;
    bool m_isDeath = false;
    std::int32_t m_nKeyCount = 0;
    std::int64_t m_nNextTimeSpan = 0;
    std::int32_t m_nCurCopySchedule = 0;
    std::uint8_t m_nCopyTypeId = 0;
    std::uint8_t m_nCopyParam = 0;
    std::int32_t m_nTempCopySchedule = 0;
};

}  // namespace Korvane::Qev::Logic::Player
