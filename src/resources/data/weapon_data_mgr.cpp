/*
 * Parses the weapon cultivation table and answers lookups on it. Load reads eight sections in a
 * fixed order with no tags between them, so the order of its calls is the file layout. Each
 * section pairs a reader that fills one row with a step that files it under its key. Two side
 * maps, target weapon to source weapon and weapon to fetter ids, are filled in the same pass for
 * reverse lookups. Pointers handed out refer to the manager's own rows and must not be kept past
 * Destroy.
 */
#include "resources/data/weapon_data_mgr.h"

#include "core/log/debug_ex.h"

namespace Korvane::Qev::Data::WeaponCultivate {

using Common::DebugEx;

namespace {

// The least bytes one list element takes in the file, used to refuse impossible counts before
// looping: 36 is nine int32 values, and 13 is a flag byte plus one condition of three int32
// values.
constexpr std::size_t kMaterialBytes = 8;
constexpr std::size_t kStarLevelBytes = 36;
constexpr std::size_t kManualSkillBytes = 8;
constexpr std::size_t kFetterCondiBytes = 13;

/// A counted list that is absent, not empty, when its count is 0 or less.
template <class T, class F>
std::optional<std::vector<T>> ReadOptionalList(TableReader& fs, F read, std::size_t minBytes) {
    // A failed count or a broken first element also gives an empty list and so nullopt;
    // ReadSection then drops the row that holds it.
    auto list = fs.ReadList<T>(read, 4, minBytes);
    if (list.empty()) return std::nullopt;
    return list;
}

MaterialList ReadMaterials(TableReader& fs) {
    return ReadOptionalList<WeaponMatialInfo>(
        fs,
        [](TableReader& in) {
            const auto id = in.ReadI32();
            return WeaponMatialInfo{id, in.ReadI32()};
        },
        kMaterialBytes);
}

FetterCondiInfo ReadCondition(TableReader& in) {
    FetterCondiInfo condition;
    condition.ItemId = in.ReadI32();
    condition.MasteryLv = in.ReadI32();
    condition.RisingStarLv = in.ReadI32();
    return condition;
}

/// One section of rows read by `read` and handed to `enter` with their position, while whole rows remain.
template <class Row, class Read, class Enter>
void ReadSection(TableReader& fs, Read read, Enter enter) {
    const std::int32_t count = fs.ReadCount();
    for (std::int32_t i = 0; i < count && fs.Ok(); ++i) {
        // A row cut off midway comes back partly zero, and the second Ok() test keeps it from
        // being entered. After a failure each later section's count reads as 0, so Load runs
        // through the rest without effect.
        Row row = read(fs);
        if (fs.Ok()) enter(std::move(row), i);
    }
}

template <class K, class Row>
void Enter(KeyedRows<K, Row>& rows, const K& key, Row row, std::string_view section) {
    if (!rows.Add(key, std::move(row)))
        DebugEx::LogWarning("WeaponDataMgr Load warning, same " + std::string(section) + " key has appear, " +
                            std::to_string(static_cast<std::int64_t>(key)));
}

}  // namespace

// The check for entries comes before the one for level 0, so without StarLvs even level 0 gives
// nothing. With levels 1 and 2 listed, asking for 3 gives nothing too.
std::optional<RisingStarLv> WeaponRisingStarInfo::GetRisingStarLvInfoByLv(std::int32_t lv) const {
    if (!StarLvs) return std::nullopt;
    if (lv == 0) return RisingStarLv{};
    for (const auto& entry : *StarLvs)
        if (entry.Lv == lv) return entry;
    return std::nullopt;
}

// The target id leads to the source id, which is the key of the awaken row: after loading a row 10
// -> 20, asking for 20 finds 10 and then that row.
const WeaponAwakenInfo* WeaponDataMgr::GetAwakenInfoByAwakenId(std::int32_t nWeaponId) const {
    const auto it = m_WeaponAwakenedDict.find(nWeaponId);
    return it == m_WeaponAwakenedDict.end() ? nullptr : m_WeaponAwakenDict.Find(it->second);
}

const WeaponReformInfo* WeaponDataMgr::GetWeaponReformMaxAttr(PlayerAttribute type) const {
    const auto it = m_WeaponReformDict.find(type);
    if (it == m_WeaponReformDict.end() || it->second.empty()) return nullptr;
    const WeaponReformInfo* best = &it->second.front();
    // The strict comparison keeps the earlier row on a tie: values 5, 9, 9 return the second row.
    // Starting from the first row, not from 0, also covers all-negative values.
    for (const auto& row : it->second)
        if (row.AttrVal > best->AttrVal) best = &row;
    return best;
}

std::optional<std::vector<const WeaponFetterInfo*>> WeaponDataMgr::GetFetterListByWeaponId(
    std::int32_t weaponId) const {
    const auto it = m_WeaponIdFetterDict.find(weaponId);
    if (it == m_WeaponIdFetterDict.end()) return std::nullopt;
    std::vector<const WeaponFetterInfo*> fetters;
    for (const auto id : it->second)
        if (const auto* fetter = m_WeaponFetterDict.Find(id)) fetters.push_back(fetter);
    return fetters;
}

void WeaponDataMgr::Load(TableReader& fs) {
    ReadSection<WeaponCompoundInfo>(
        fs,
        [](TableReader& in) {
            WeaponCompoundInfo row;
            row.ItemId = in.ReadI32();
            row.UnlockNum = in.ReadI32();
            row.MatialList = ReadMaterials(in);
            return row;
        },
        [&](WeaponCompoundInfo row, std::int32_t i) {
            // Counted from 0 within the section; a row with a repeated key still uses up a
            // position.
            row.Idx = i;
            // The key is a reference into the row being moved. This holds because moving a row
            // copies its int32 ItemId and leaves the source value as it was.
            Enter(m_WeaponCompoundDict, row.ItemId, std::move(row), "compound");
        });
    ReadSection<WeaponMasteryInfo>(
        fs,
        [](TableReader& in) {
            WeaponMasteryInfo row;
            for (std::int32_t* field : {&row.MasteryLv, &row.Proficiency, &row.Power, &row.Endurance})
                *field = in.ReadI32();
            return row;
        },
        [&](WeaponMasteryInfo row, std::int32_t) { Enter(m_WeaponMasteryDict, row.MasteryLv, row, "mastery"); });
    ReadSection<WeaponAwakenInfo>(
        fs,
        [](TableReader& in) {
            WeaponAwakenInfo row;
            row.CurWeaponId = in.ReadI32();
            row.TgtWeaponId = in.ReadI32();
            row.Matails = ReadMaterials(in);
            row.AwakenMatName = in.ReadString();
            row.FinalSkillId = in.ReadI32();
            return row;
        },
        [&](WeaponAwakenInfo row, std::int32_t) {
            // emplace keeps the first source of a target: with rows 10 -> 30 and 12 -> 30, a
            // lookup of 30 leads to the row of 10.
            m_WeaponAwakenedDict.emplace(row.TgtWeaponId, row.CurWeaponId);
            const auto id = row.CurWeaponId;
            Enter(m_WeaponAwakenDict, id, std::move(row), "awaken");
        });
    ReadSection<WeaponRisingStarInfo>(
        fs,
        [](TableReader& in) {
            WeaponRisingStarInfo row;
            row.RisingStarId = in.ReadI32();
            row.StarLvs = ReadOptionalList<RisingStarLv>(
                in,
                [](TableReader& r) {
                    RisingStarLv lv;
                    for (std::int32_t* field : {&lv.Lv, &lv.Power, &lv.Agility, &lv.Endurance, &lv.Brains, &lv.Spirit,
                                                &lv.UpPowerNum, &lv.UpMatailNum, &lv.Successful})
                        *field = r.ReadI32();
                    return lv;
                },
                kStarLevelBytes);
            return row;
        },
        [&](WeaponRisingStarInfo row, std::int32_t) {
            const auto id = row.RisingStarId;
            Enter(m_WeaponRisingStarDict, id, std::move(row), "rising star");
        });
    ReadSection<WeaponManualInfo>(
        fs,
        [](TableReader& in) {
            WeaponManualInfo row;
            row.WeaponCulType = static_cast<Common::WeaponCultivateType>(in.ReadU8());
            row.SkillList = ReadOptionalList<ManualSkillInfo>(
                in,
                [](TableReader& r) {
                    const auto unlock = r.ReadI32();
                    return ManualSkillInfo{unlock, r.ReadI32()};
                },
                kManualSkillBytes);
            return row;
        },
        [&](WeaponManualInfo row, std::int32_t) {
            const auto type = row.WeaponCulType;
            Enter(m_WeaponManualDict, type, std::move(row), "manual");
        });
    // Reform rows have no unique key: each is appended under its attribute and none is refused as
    // a repeat, so loading again without Destroy would hold every row twice.
    ReadSection<WeaponReformInfo>(
        fs,
        [](TableReader& in) {
            WeaponReformInfo row;
            row.AttrId = in.ReadI32();
            row.AttrLv = in.ReadU8();
            row.AttrType = static_cast<PlayerAttribute>(in.ReadU8());
            row.AttrVal = in.ReadI32();
            row.AttrQuality = in.ReadU8();
            return row;
        },
        [&](WeaponReformInfo row, std::int32_t) { m_WeaponReformDict[row.AttrType].push_back(row); });
    ReadSection<WeaponFetterInfo>(
        fs,
        [](TableReader& in) {
            WeaponFetterInfo row;
            row.FetterId = in.ReadI32();
            row.WeaponId = in.ReadI32();
            row.FetterName = in.ReadString();
            row.SkillId = in.ReadI32();
            row.Desc = in.ReadString();
            row.CondiList = ReadOptionalList<FetterSexInfo>(
                in,
                [](TableReader& r) {
                    FetterSexInfo condition;
                    condition.IsCommon = r.ReadBool();
                    condition.BoyInfo = ReadCondition(r);
                    // The second block exists in the file only when the flag is false, making the
                    // element 25 bytes instead of 13; reading it regardless would shift every
                    // field after it.
                    if (!condition.IsCommon) condition.GirlInfo = ReadCondition(r);
                    return condition;
                },
                kFetterCondiBytes);
            return row;
        },
        [&](WeaponFetterInfo row, std::int32_t) {
            const auto id = row.FetterId;
            // A repeated id goes to Enter for its warning and returns before the side map is
            // touched; otherwise a weapon could list the same fetter twice.
            if (m_WeaponFetterDict.Contains(id)) {
                Enter(m_WeaponFetterDict, id, std::move(row), "fetter");
                return;
            }
            m_WeaponIdFetterDict[row.WeaponId].push_back(id);
            m_WeaponFetterDict.Add(id, std::move(row));
        });
    ReadSection<WeaponConfigInfo>(
        fs,
        [](TableReader& in) {
            WeaponConfigInfo row;
            row.ConfigType = static_cast<Common::WeaponConfigType>(in.ReadU8());
            row.Param1 = ReadMaterials(in);
            row.Param2 = in.ReadI32();
            return row;
        },
        [&](WeaponConfigInfo row, std::int32_t) {
            const auto type = row.ConfigType;
            Enter(m_WeaponConfigDict, type, std::move(row), "config");
        });
}

// The side maps must be emptied together with the rows: an entry left in m_WeaponAwakenedDict
// would make emplace keep the old source at the next Load.
void WeaponDataMgr::Destroy() {
    m_WeaponCompoundDict.Clear();
    m_WeaponMasteryDict.Clear();
    m_WeaponAwakenDict.Clear();
    m_WeaponAwakenedDict.clear();
    m_WeaponReformDict.clear();
    m_WeaponRisingStarDict.Clear();
    m_WeaponManualDict.Clear();
    m_WeaponFetterDict.Clear();
    m_WeaponIdFetterDict.clear();
    m_WeaponConfigDict.Clear();
}

}  // namespace Korvane::Qev::Data::WeaponCultivate
