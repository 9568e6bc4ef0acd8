// A monster's two records. MonsterData is the spawn record the monster registry makes from a monster id, a
// position and the source of the spawn: it draws the monster's run-wide unique id, finds its static row and derives
// the starting attributes. MonsterAttr is the live monster's record, made from the spawn record: unique id, current
// state, attribute table and the positions its movement works with. The live monster owns its MonsterAttr and
// shares it (std::shared_ptr) with its controller, its battle records and the windows that show it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "combat/monster/monster_enums.h"
#include "core/common/shared_enums.h"
#include "engine/math/math.h"
#include "resources/data/monster_data_mgr.h"

namespace Korvane::Qev::Logic::Monster {

/// Attribute id to value; ordered by id.
using MonsterAttrTable = std::map<Common::PlayerAttribute, std::int32_t>;

class MonsterData {
public:
    /// The worker number of the id generator that monster ids come from.
    static constexpr std::int64_t kIdWorker = 0;

    /// Draws the unique id and looks the row up; without a row the record carries no row, name or attributes
    /// (and the error is logged).
    MonsterData(std::int32_t id, Engine::Vec3 pos, Common::MonsterCreateType createType);

    static std::int64_t CreateUId();
    /// Name and starting attributes from the row: hit points, armour and magic defence where above 0.
    void CreateAttr();

    std::int64_t UID() const { return m_UID; }
    void SetUID(std::int64_t value) { m_UID = value; }
    /// Unset when the row is missing.
    const std::optional<std::string>& StrName() const { return m_StrName; }
    void SetStrName(std::optional<std::string> value) { m_StrName = std::move(value); }
    std::int32_t MonsterID() const { return m_MonsterID; }
    void SetMonsterID(std::int32_t value) { m_MonsterID = value; }
    /// World units; becomes the born position.
    Engine::Vec3 CurPos() const { return m_CurPos; }
    void SetCurPos(Engine::Vec3 value) { m_CurPos = value; }
    /// Unset when the row is missing.
    const std::optional<MonsterAttrTable>& AttrDics() const { return m_AttrDics; }
    std::optional<MonsterAttrTable>& AttrDics() { return m_AttrDics; }
    void SetAttrDics(std::optional<MonsterAttrTable> value) { m_AttrDics = std::move(value); }
    /// The static row of MonsterID; null when there is none.
    const Data::Monster::MonsterInfo* MstStaticInfo() const { return m_MstStaticInfo ? &*m_MstStaticInfo : nullptr; }
    void SetMstStaticInfo(std::optional<Data::Monster::MonsterInfo> value) { m_MstStaticInfo = std::move(value); }
    Common::MonsterCreateType MstCreateType() const { return m_MstCreateType; }
    void SetMstCreateType(Common::MonsterCreateType value) { m_MstCreateType = value; }

private:
    std::int64_t m_UID = 0;
    std::optional<std::string> m_StrName;
    std::int32_t m_MonsterID = 0;
    Engine::Vec3 m_CurPos{0};
    std::optional<MonsterAttrTable> m_AttrDics;
    std::optional<Data::Monster::MonsterInfo> m_MstStaticInfo;  // a copy: the record outlives no table reload
    Common::MonsterCreateType m_MstCreateType = Common::MonsterCreateType::None;
};

class MonsterAttr {
public:
    /// All positions zero, state NONE.
    MonsterAttr() = default;

    /// Takes the spawn record's id, name, monster id, row and born position, and a copy of its attributes.
    void InitAttrData(const MonsterData& data);

    /// The value, or 0 when the key is absent.
    std::int32_t GetAttr(Common::PlayerAttribute key) const;
    /// Writes every entry (adding or replacing) in key order; right after writing CUR_HP it raises
    /// "MONSTER_CHANGE_HP" with this record (Messenger<const MonsterAttr*>, no listener required).
    void SetAttr(const MonsterAttrTable& attrs);
    /// Chasing, attacking or going home.
    bool IsMonsterInFight() const;

    Common::MonsterState CurStatus() const { return m_CurStatus; }
    void SetCurStatus(Common::MonsterState value) { m_CurStatus = value; }
    std::int64_t GUID() const { return m_nGUID; }
    void SetGUID(std::int64_t value) { m_nGUID = value; }
    /// The static row; null when the spawn record had none.
    const Data::Monster::MonsterInfo* MonsterInfo() const { return m_MstStaticInfo ? &*m_MstStaticInfo : nullptr; }
    const std::string& MonsterName() const { return m_strMonsterName; }
    std::int32_t MonsterId() const { return m_nMonsterId; }
    void SetMonsterId(std::int32_t value) { m_nMonsterId = value; }
    Engine::Vec3 BornPos() const { return m_BornPos; }
    void SetBornPos(Engine::Vec3 value) { m_BornPos = value; }
    /// Always zero: nothing moves from it.
    Engine::Vec3 MovePosSource() const { return m_v3MovePosSource; }
    Engine::Vec3 MovePosTarget() const { return m_v3MovePosTarget; }
    void SetMovePosTarget(Engine::Vec3 value) { m_v3MovePosTarget = value; }
    /// The attribute table itself.
    const MonsterAttrTable& MstAttrs() const { return m_AttrDics; }
    MonsterAttrTable& MstAttrs() { return m_AttrDics; }
    /// The row's kind; None without a row.
    Common::MonsterType MonsterType() const;

private:
    std::int64_t m_nGUID = 0;
    std::string m_strMonsterName;
    std::int32_t m_nMonsterId = 0;
    Common::MonsterState m_CurStatus = Common::MonsterState::NONE;
    MonsterAttrTable m_AttrDics;
    std::optional<Data::Monster::MonsterInfo> m_MstStaticInfo;
    Engine::Vec3 m_v3MovePosSource{0};  // world units; kept at zero
    Engine::Vec3 m_v3MovePosTarget{0};  // world units; where the monster was last sent
    Engine::Vec3 m_BornPos{0};          // world units; home
};

}  // namespace Korvane::Qev::Logic::Monster
