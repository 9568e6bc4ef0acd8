/*
 * Builds a monster's starting values from its static row and carries them into the live record.
 * MonsterData takes a fresh id, copies the row and derives the attributes; InitAttrData then
 * copies that into MonsterAttr, whose later changes go through SetAttr, which announces health
 * changes.
 */
#include "combat/monster/monster_data.h"

#include "core/common/game_func.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "resources/data/static_data.h"

namespace Korvane::Qev::Logic::Monster {

using Common::PlayerAttribute;

// The spawn record.

MonsterData::MonsterData(std::int32_t id, Engine::Vec3 pos, Common::MonsterCreateType createType)
    : m_UID(CreateUId()), m_MonsterID(id), m_CurPos(pos), m_MstCreateType(createType) {
    // With an unknown id the object still exists, with its own unique id, but has no row, name or
    // attributes.
    const Data::Monster::MonsterInfo* row = Data::StaticData::MonsterMgr().GetMonsterStaticDataById(id);
    if (!row) {
        Common::DebugEx::LogError("MonsterData did not exist static monster data " + std::to_string(id));
        return;
    }
    // Must come before CreateAttr, which reads this copy and does nothing without it.
    m_MstStaticInfo = *row;
    CreateAttr();
}

std::int64_t MonsterData::CreateUId() { return Common::GameFunc::NextId(kIdWorker); }

void MonsterData::CreateAttr() {
    if (!m_MstStaticInfo) return;
    const Data::Monster::MonsterInfo& row = *m_MstStaticInfo;
    m_StrName = row.Name;
    MonsterAttrTable attrs;
    // Values of 0 or less get no entry. A row with 500 health and no armour yields maximum and
    // current health of 500 and no defence key, which GetAttr later reads as 0.
    if (row.Hp > 0) {
        attrs[PlayerAttribute::MAX_HP] = row.Hp;
        attrs[PlayerAttribute::CUR_HP] = row.Hp;
    }
    if (row.Aromr > 0) attrs[PlayerAttribute::DEFENSE] = row.Aromr;
    if (row.MaigcDef > 0) attrs[PlayerAttribute::MAGIC_DEFENSE] = row.MaigcDef;
    // Move speed is set by the first state change.
    m_AttrDics = std::move(attrs);
}

// The live record.

void MonsterAttr::InitAttrData(const MonsterData& data) {
    m_nGUID = data.UID();
    m_strMonsterName = data.StrName().value_or(std::string());
    m_nMonsterId = data.MonsterID();
    m_AttrDics = data.AttrDics().value_or(MonsterAttrTable{});
    if (const Data::Monster::MonsterInfo* row = data.MstStaticInfo())
        m_MstStaticInfo = *row;
    else
        m_MstStaticInfo.reset();
    // The spawn record's position at this moment becomes the birth point.
    m_BornPos = data.CurPos();
}

std::int32_t MonsterAttr::GetAttr(PlayerAttribute key) const {
    const auto it = m_AttrDics.find(key);
    return it == m_AttrDics.end() ? 0 : it->second;
}

// Merges: keys not in the given table keep their values. Listeners are called inside the loop, so
// entries later in the table are not stored yet when they run, and a health entry is announced
// even if its value is unchanged.
void MonsterAttr::SetAttr(const MonsterAttrTable& attrs) {
    for (const auto& [key, value] : attrs) {
        m_AttrDics.insert_or_assign(key, value);
        if (key == PlayerAttribute::CUR_HP)
            Common::Messenger<const MonsterAttr*>::Broadcast(Common::MessengerEventDef::MONSTER_CHANGE_HP, this,
                                                             Common::MessengerMode::DONT_REQUIRE_LISTENER);
    }
}

bool MonsterAttr::IsMonsterInFight() const {
    using Common::MonsterState;
    // Going home still counts as fighting, so a monster on its way back keeps its combat clips.
    return m_CurStatus == MonsterState::CLOSETOTARGET || m_CurStatus == MonsterState::ATTACK ||
           m_CurStatus == MonsterState::GOHOME;
}

Common::MonsterType MonsterAttr::MonsterType() const {
    return m_MstStaticInfo ? m_MstStaticInfo->MonsterTypeId : Common::MonsterType::None;
}

}  // namespace Korvane::Qev::Logic::Monster
