/*
 * Keeps a role's attribute numbers consistent: base values and held weapon values are summed into
 * one combined table, which GetAttr and the fight power read. Login data, a new level or another
 * weapon changes a source table and then passes through RefreshRoleAttr, which builds the combined
 * table anew. Of values written straight into that table, only the current hit points can survive
 * a rebuild, and only inside a dungeon, so the role location decides whether a rebuild heals.
 * Dungeon progress is kept apart from this, as one number joining copy type and stage.
 */
#include "player/attr/player_attr.h"

#include "core/common/narrowing.h"
#include "engine/math/math.h"
#include "player/logic/player_logic.h"
#include "resources/data/adventure_data_mgr.h"
#include "resources/data/buff_data_mgr.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/map_data_mgr.h"
#include "resources/data/static_data.h"
#include "systems/copy/game_copy_logic.h"
#include "systems/extra/homeland_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"

namespace Korvane::Qev::Logic::Player {

using Common::PlayerAttribute;
using Data::StaticData;

namespace {

/// Writes value into the table, or adds it to the value already there.
void AddInto(AttrTable& table, PlayerAttribute key, std::int32_t value) { table[key] += value; }

}  // namespace

void PlayerAttr::SerializeAttr(const Network::Player::PlayerMsgInfo& info) {
    m_RoleId = info.m_RoleId;
    m_RoleSex = info.m_Sex;
    m_RoleName = info.m_RoleName;
    // Puts the level row's MAX_HP into the base table. The base values written further down leave
    // it alone unless the reply carries a MAX_HP of its own, which then replaces it.
    SetLevel(info.m_RoleLevel);
    m_nCurExp = info.m_RoleScore;
    m_IsAdmin = info.m_IsAdmin != 0;
    m_nKeyCount = info.m_nKeyCount;
    m_nPotentialityPoint = info.m_nPotentialityPoint;
    m_nNextTimeSpan = info.m_nNextTimeSpan;
    AnalyzingCopy(info.m_nCurCopySchedule);

    // Defaults and reply values are summed in a local table first: a default DEFENSE of 10 and a
    // reply value of 5 store 15. ChangeBaseAttr replaces stored pairs, so a second identical reply
    // gives 15 again, not 20.
    AttrTable base;
    if (const auto* row = StaticData::RoleAttributeMgr().GetRoleAttributeInfo()) {
        base[PlayerAttribute::MOVE_SPEED] = row->BaseMoveSpeed;
        base[PlayerAttribute::DEFENSE] = Common::TruncateWrap<std::int32_t>(row->Defense);
        base[PlayerAttribute::MAGIC_DEFENSE] = Common::TruncateWrap<std::int32_t>(row->MagicDefense);
        base[PlayerAttribute::CUR_POWER] = Common::TruncateWrap<std::int32_t>(row->Power);
        base[PlayerAttribute::DESTROY] = Common::TruncateWrap<std::int32_t>(row->DestroyPromote);
    }
    for (const auto& [key, value] : info.m_dicRoleAttr) AddInto(base, key, value);
    ChangeBaseAttr(base);
    // In a dungeon the rebuild carries the old CUR_HP over, so only this call brings a role filled
    // there to full hit points.
    ResetCurHp();
}

void PlayerAttr::SetLevel(std::int32_t level) {
    // Returning before the rebuild matters: outside a dungeon, setting the same level again would
    // otherwise heal the role.
    if (level == m_nLevel) return;
    m_nLevel = level;
    const Data::RoleLv::RoleLvDataMgr& levels = StaticData::RoleLvMgr();
    if (const auto* row = levels.GetRoleLevelInfo(level)) {
        ChangeBaseAttr({{PlayerAttribute::MAX_HP, row->RoleHp}});
        RefreshRoleAttr();
    }
    // At the highest level there is no next row, and m_nMaxExp keeps its former value.
    if (const auto* next = levels.GetRoleLevelInfo(level + 1)) m_nMaxExp = next->Experience;
}

// Searches without inserting, so asking for an absent attribute does not add a 0 entry to the
// table.
std::int32_t PlayerAttr::Find(const AttrTable& table, PlayerAttribute key) {
    const auto it = table.find(key);
    return it == table.end() ? 0 : it->second;
}

std::int32_t PlayerAttr::GetAttr(PlayerAttribute key) const { return Find(m_dicRoleAtt, key); }
std::int32_t PlayerAttr::GetBaseAttr(PlayerAttribute key) const { return Find(m_dicBaseAtt, key); }
std::int32_t PlayerAttr::GetWeaponAttr(PlayerAttribute key) const { return Find(m_dicWeaponAtt, key); }

// These values last until the next rebuild, which starts again from base and weapon; CUR_HP alone
// is carried over, and only in a dungeon.
void PlayerAttr::ChangeAttr(const AttrTable& table) {
    for (const auto& [key, value] : table) m_dicRoleAtt[key] = value;
}

// Keys missing from the argument keep their old base value, which lets SetLevel pass MAX_HP alone.
void PlayerAttr::ChangeBaseAttr(const AttrTable& table) {
    for (const auto& [key, value] : table) m_dicBaseAtt[key] = value;
    RefreshRoleAttr();
}

void PlayerAttr::ChangeWeaponAttr(const Network::Item::ItemMsgInfo& stack) {
    m_CurUsingWeapon = stack;
    ResetRoleAttr();
}

void PlayerAttr::ResetRoleAttr() {
    // Unlike the base table, the weapon table is replaced as a whole, so nothing of the former
    // weapon stays; no result counts as an empty table.
    m_dicWeaponAtt =
        Logic::WeaponCultivate::WeaponCultivateLogic::GetCurWeapenAttr(&m_CurUsingWeapon).value_or(AttrTable{});
    RefreshRoleAttr();
}

void PlayerAttr::RefreshRoleAttr() {
    AttrTable combined = m_dicBaseAtt;
    for (const auto& [key, value] : m_dicWeaponAtt) AddInto(combined, key, value);
    // Runs on the sum of base and weapon, so potential attributes given by the weapon count too,
    // and before the hit point choice below, which needs the final MAX_HP.
    PlayerLogic::HandleAttr(m_CurUsingWeapon.m_ItemId, combined);

    if (m_RolePosition != Common::PlayerLocation::GameCopy) {
        // Outside a dungeon every rebuild heals fully; a missing MAX_HP counts as 0.
        combined[PlayerAttribute::CUR_HP] = Find(combined, PlayerAttribute::MAX_HP);
    } else if (const auto it = m_dicRoleAtt.find(PlayerAttribute::CUR_HP); it != m_dicRoleAtt.end()) {
        // Inside, the current value stays, even above a lower new maximum.
        combined[PlayerAttribute::CUR_HP] = it->second;
    }
    // The old table is replaced last because the dungeon branch still reads its CUR_HP.
    m_dicRoleAtt = std::move(combined);
}

void PlayerAttr::ResetCurHp() { m_dicRoleAtt[PlayerAttribute::CUR_HP] = GetAttr(PlayerAttribute::MAX_HP); }

bool PlayerAttr::CanUseBuildingBlue() const {
    if (m_IsAdmin) return true;
    return m_RolePosition == Common::PlayerLocation::Homeland && Homeland::HomelandLogic::IsInOwnHomeland();
}

std::int32_t PlayerAttr::GetCurFightPower() const {
    std::int32_t weaponPart = 0;
    if (m_CurUsingWeapon.m_ItemId != 0) {
        if (const auto* row = StaticData::EquipmentMgr().GetEquipmentByItemId(m_CurUsingWeapon.m_ItemId)) {
            float x = 0;
            if (row->AttackPrama != 0) {
                const float scale = static_cast<float>(row->AttackPrama) / 1000.0f;
                // AttackPrama counts in thousandths: 2000 gives a scale of 2, so physical attack
                // 30 and magic attack 10 make 300 / 2 + 100 / 2 = 200. A FightPowerPrama of 50
                // then leaves a weapon part of 150.
                x = static_cast<float>(GetAttr(PlayerAttribute::ATTACK_PHY) * 10) / scale +
                    static_cast<float>(GetAttr(PlayerAttribute::ATTACK_MGC) * 10) / scale;
            }
            weaponPart = Engine::Math::FloorToInt(x) - row->FightPowerPrama;
        }
    }
    const auto a = [this](PlayerAttribute key) { return GetAttr(key); };
    const std::int32_t guards = a(PlayerAttribute::DEFENSE) + a(PlayerAttribute::MAGIC_DEFENSE) +
                                a(PlayerAttribute::CRIT_PROTECTION) + a(PlayerAttribute::CRIT_DAMAGE_PROTECTION) +
                                a(PlayerAttribute::MGC_CRIT_PROTECTION) +
                                a(PlayerAttribute::MGC_CRTI_DAMAGE_PROTECTION) + a(PlayerAttribute::PUNCTURE_PHY) +
                                a(PlayerAttribute::PUNCTURE_MGC);
    const std::int32_t crits = a(PlayerAttribute::CRIT) + a(PlayerAttribute::CRIT_ADD) + a(PlayerAttribute::MGC_CRIT) +
                               a(PlayerAttribute::MGC_CRIT_ADD);
    return guards * 20 + crits * 40 + weaponPart + a(PlayerAttribute::MAX_HP) + a(PlayerAttribute::MAX_VIT);
}

std::optional<CopyFinishEffect> PlayerAttr::RefreshCopy(std::uint8_t copyTypeId, std::uint8_t param) {
    const std::int32_t reported = CreateSchedule(copyTypeId, param);
    // Stored before the comparison, so TempCopySchedule also shows a report that did not raise the
    // progress.
    m_nTempCopySchedule = reported;
    if (m_nCurCopySchedule >= reported) return std::nullopt;

    CopyFinishEffect effect;
    effect.m_Old = {copyTypeId, static_cast<std::uint8_t>(param - 1)};
    effect.m_Current = {copyTypeId, param};
    const Data::Adventure::AdventureDataMgr& adventure = StaticData::AdventureMgr();
    // Finishing the last stage shows the move to the next copy type: with three stages in type 2,
    // report (2, 3) animates from (2, 2) to (3, 0). If type 3 has no stages, the effect stays at
    // (2, 2).
    if (param == adventure.GetCopyRelationInfoList(copyTypeId).size()) {
        const auto nextType = static_cast<std::uint8_t>(copyTypeId + 1);
        effect.m_Current = adventure.GetCopyRelationInfoList(nextType).empty() ? effect.m_Old : CopyStage{nextType, 0};
    }
    GameCopy::GameCopyLogic::SetEffectData(GameCopy::CopyFinishEffectData{
        effect.m_Old.m_CopyTypeId, effect.m_Old.m_Index, effect.m_Current.m_CopyTypeId, effect.m_Current.m_Index});
    // The stored progress is the reported stage, 203 in that example, even when the effect already
    // points to the next copy type.
    m_nCopyTypeId = copyTypeId;
    m_nCopyParam = param;
    m_nCurCopySchedule = reported;
    return effect;
}

// Splits 203 into type 2 and stage 3. It undoes CreateSchedule only for stage indices below 100.
void PlayerAttr::AnalyzingCopy(std::int32_t schedule) {
    m_nCurCopySchedule = schedule;
    m_nCopyTypeId = static_cast<std::uint8_t>(schedule / kCopyScheduleBase);
    m_nCopyParam = static_cast<std::uint8_t>(schedule % kCopyScheduleBase);
}

std::int32_t PlayerAttr::CreateSchedule(std::uint8_t copyTypeId, std::uint8_t param) {
    return copyTypeId * kCopyScheduleBase + param;
}

}  // namespace Korvane::Qev::Logic::Player
