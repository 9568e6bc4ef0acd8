/*
 * Reads the tables from a TableReader into memory and answers lookups on them. Despite its name, a
 * row's Save fills the row from the stream, so the order of its reads is the file format and must
 * not change on its own. Tables with an id or key keep the first row and log a repeat, while
 * dungeon relations and cloud grids keep each row in file order. In AdventureDataMgr the
 * adventures must be loaded before the relations, which look up their least levels there.
 */
#include "resources/data/adventure_data_mgr.h"

#include <algorithm>

#include "core/log/debug_ex.h"

namespace Korvane::Qev::Data {

using Common::DebugEx;

namespace {

constexpr std::int32_t kCodeSameAmmunition = 2008001;
constexpr std::int32_t kCodeSameAnimation = 2008201;
constexpr std::int32_t kCodeSameBag = 2008401;
constexpr std::int32_t kCodeSameStorageBox = 2008601;
// The id alone takes four of these bytes and the rest falls to the string, whose length varies, so
// this is a lower bound for one award.
constexpr std::size_t kAwardBytes = 6;

}  // namespace

namespace Adventure {

void AdventureInfo::Save(TableReader& fs) {
    AdventureId = fs.ReadI32();
    AdventureName = fs.ReadString();
    StrAdventureTips = fs.ReadString();
    CopyType = static_cast<Common::GameCopyType>(fs.ReadU8());
    MapId = fs.ReadI32();
    ListAward = fs.ReadList<AdventurAwardItem>(
        [](TableReader& in) {
            const auto id = in.ReadI32();
            return AdventurAwardItem{id, in.ReadString()};
        },
        1, kAwardBytes);
    EnterLeastLevel = fs.ReadI32();
    CanDouble = fs.ReadBool();
    EffectAwardItemId = fs.ReadI32();
}

void CopyRelationInfo::Save(TableReader& fs) {
    CopyTypeId = fs.ReadU8();
    CopyTypeName = fs.ReadString();
    Param1 = fs.ReadU8();
    CopyId = fs.ReadI32();
    Attack = fs.ReadI32();
    // x comes first in the stream; reading it in its own statement pins that order, however the
    // vector is built.
    const float x = fs.ReadF32();
    VecPos = {x, fs.ReadF32()};
    CopyIcon = fs.ReadString();
    CopyName = fs.ReadString();
    CopyBgIcon = fs.ReadString();
    CopyAtlas = fs.ReadString();
}

std::int32_t AdventureDataMgr::GetTraningAdventureId() const {
    const auto* row = m_dicAdventure.FindFirst(
        [](const AdventureInfo& info) { return info.CopyType == Common::GameCopyType::TrainingMap; });
    return row ? row->AdventureId : 0;
}

// emplace leaves an existing entry alone, so a type keeps the name from its first row: rows (1,
// "A") and (1, "B") give only 1 -> "A". The result is sorted by type id, not by file order.
std::map<std::uint8_t, std::string> AdventureDataMgr::GetDicCopyType() const {
    std::map<std::uint8_t, std::string> types;
    for (const auto& row : m_CopyRelationList) types.emplace(row.CopyTypeId, row.CopyTypeName);
    return types;
}

// The rows are copied, so the result stays usable after Destroy; a type without rows gives an
// empty list.
std::vector<CopyRelationInfo> AdventureDataMgr::GetCopyRelationInfoList(std::uint8_t copyTypeId) const {
    std::vector<CopyRelationInfo> rows;
    std::copy_if(m_CopyRelationList.begin(), m_CopyRelationList.end(), std::back_inserter(rows),
                 [&](const CopyRelationInfo& row) { return row.CopyTypeId == copyTypeId; });
    return rows;
}

// Several entries may name the same adventure, hence a list and not a single row.
std::vector<CopyRelationInfo> AdventureDataMgr::GetInfoByCopyId(std::int32_t nCopyId) const {
    std::vector<CopyRelationInfo> rows;
    std::copy_if(m_CopyRelationList.begin(), m_CopyRelationList.end(), std::back_inserter(rows),
                 [&](const CopyRelationInfo& row) { return row.CopyId == nCopyId; });
    return rows;
}

// Later matches overwrite earlier ones, so the answer depends on the order of the types and not on
// the highest level. With 1 -> 10, 2 -> 30, 3 -> 20 and a role of level 25, type 1 matches, type 2
// does not and type 3 does, which gives 3. A role of level 5 matches nothing and gets 0.
std::uint8_t AdventureDataMgr::GetCopyRelationIdByRoleLv(std::int32_t roleLv) const {
    std::uint8_t found = 0;
    m_CopyRelationMaxLvList.ForEach([&](std::uint8_t type, std::int32_t level) {
        if (level <= roleLv) found = type;
    });
    return found;
}

void AdventureDataMgr::Load(TableReader& fs) {
    LoadSection<AdventureInfo>(fs, [&](AdventureInfo row, int) {
        // Copied out because the message below needs the id after the row has been moved away.
        const auto id = row.AdventureId;
        if (!m_dicAdventure.Add(id, std::move(row)))
            DebugEx::Log("AdventureDataMgr Load has appeared the same adventureId, adventureId = " +
                         std::to_string(id));
    });
    LoadSection<CopyRelationInfo>(fs, [&](CopyRelationInfo row, int) {
        if (const auto* adventure = m_dicAdventure.Find(row.CopyId)) {
            // The stored level only ever rises: entries that need 10, 30 and 20 leave 10, 30 and
            // 30. A role thus reaches a type's level only when it meets the demand of its hardest
            // known entry.
            const auto* known = m_CopyRelationMaxLvList.Find(row.CopyTypeId);
            m_CopyRelationMaxLvList.Put(
                row.CopyTypeId, known ? std::max(*known, adventure->EnterLeastLevel) : adventure->EnterLeastLevel);
        } else {
            DebugEx::Log("AdventureDataMgr Load error, key not in AdventureMap ID= " + std::to_string(row.CopyId));
        }
        // The row is kept even if its adventure is unknown. It then adds nothing to the level of
        // its type, and a type with only such rows is not found by GetCopyRelationIdByRoleLv. The
        // move stays last because the code above still reads the row.
        m_CopyRelationList.push_back(std::move(row));
    });
}

void AdventureDataMgr::Destroy() {
    // The relation rows only make sense with their adventures, so they go too.
    m_dicAdventure.Clear();
    m_CopyRelationList.clear();
    m_CopyRelationMaxLvList.Clear();
}

}  // namespace Adventure

namespace Ammunition {

void AmmunitionInfo::Save(TableReader& fs) {
    AmmunitionID = fs.ReadI32();
    StrAmmunitionModel = fs.ReadString();
    StrAmmunitionEffect = fs.ReadString();
    AmmoTrajectoryID = fs.ReadU8();
    BoomRange = fs.ReadU8();
    StrHitEffect = fs.ReadString();
    AmmunitionType = static_cast<Common::AmorType>(fs.ReadU8());
    StrStorageEffect = fs.ReadString();
    ShotMaskType = static_cast<Common::AmmoShotMaskType>(fs.ReadU8());
}

void AmmunitionDataMgr::Load(TableReader& fs) {
    LoadSection<AmmunitionInfo>(fs, [&](AmmunitionInfo row, int) {
        const auto id = row.AmmunitionID;
        if (!m_AmmunitionMap.Add(id, std::move(row)))
            DebugEx::LogWarning(
                "AmmunitionDataMgr Load , AmmunitionInfo data warning, same item id has appear, " + std::to_string(id),
                kCodeSameAmmunition);
    });
}

}  // namespace Ammunition

namespace Animation::Player {

void PlayerAniInfo::Save(TableReader& fs) {
    StrKey = fs.ReadString();
    HasAniReload = fs.ReadBool();
    HasAniReady = fs.ReadBool();
    HasAniStandBy = fs.ReadBool();
}

const PlayerAniInfo& PlayerAniDataMgr::GetPlayerAniInfo(Common::ItemType m_TypeId, std::int32_t m_Param1) const {
    // The key is matched as text: type value 3 with parameter 12 looks for "3_12", and a row
    // written as "03_12" would not be found. The returned reference points to a table row or to
    // the default member, so it must not be kept past Destroy.
    const auto* row = m_dicAniInfo.Find(std::to_string(static_cast<int>(m_TypeId)) + "_" + std::to_string(m_Param1));
    return row ? *row : m_DefaultAniInfo;
}

void PlayerAniDataMgr::Load(TableReader& fs) {
    LoadSection<PlayerAniInfo>(fs, [&](PlayerAniInfo row, int) {
        // A copy and not a reference, because row.StrKey is moved away with the row while the key
        // is still needed for the lookup and the warning.
        const std::string key = row.StrKey;
        if (!m_dicAniInfo.Add(key, std::move(row)))
            DebugEx::LogWarning("PlayerAni load warning, same key : " + key, kCodeSameAnimation);
    });
}

}  // namespace Animation::Player

namespace Bag {

void ItembagInfo::Save(TableReader& fs) {
    ItemId = fs.ReadI32();
    Cap = fs.ReadU8();
}

void ItembagDataMgr::Load(TableReader& fs) {
    LoadSection<ItembagInfo>(fs, [&](ItembagInfo row, int) {
        // The row is two plain numbers and is passed without a move, so row.ItemId can still be
        // used in the warning.
        if (!m_Itembags.Add(row.ItemId, row))
            DebugEx::LogWarning("Load item data warning, same item id has appear, " + std::to_string(row.ItemId),
                                kCodeSameBag);
    });
}

void StorageboxDataMgr::Load(TableReader& fs) {
    LoadSection<Item::ItemStorageBox>(fs, [&](Item::ItemStorageBox row, int) {
        const auto id = row.ItemId;
        if (!m_StorageBox.Add(id, std::move(row)))
            DebugEx::LogWarning("Load storagebox data warning, same item id has appear, " + std::to_string(id),
                                kCodeSameStorageBox);
    });
}

}  // namespace Bag

namespace Weather {

void CloudDataInfo::Save(TableReader& fs) {
    X = fs.ReadI32();
    Y = fs.ReadI32();
    // The size comes from the file, so it is checked before memory is set aside, counting one byte
    // per cell: 100 by 200 needs 20000 bytes left. The sign tests come first because a negative
    // side would turn into a huge unsigned number; two non-negative 32-bit sides cannot overflow
    // the 64-bit product.
    if (X < 0 || Y < 0 || static_cast<std::uint64_t>(X) * static_cast<std::uint64_t>(Y) > fs.Remaining()) {
        fs.Fail();
        return;
    }
    // A grid without cells reads no bytes, so its other side is bounded by nothing in the file: keep no columns.
    if (X == 0 || Y == 0) {
        CloudDataArray.clear();
        return;
    }
    CloudDataArray.assign(static_cast<std::size_t>(X), std::vector<bool>(static_cast<std::size_t>(Y)));
    // Cells are stored column by column: with X = 2 and Y = 3 the fourth value read lands in
    // [1][0].
    for (auto& column : CloudDataArray)
        for (std::size_t y = 0; y < column.size(); ++y) column[y] = fs.ReadBool();
}

void CloudDataMgr::Load(TableReader& fs) {
    LoadSection<CloudDataInfo>(fs, [&](CloudDataInfo row, int) { m_CloudDataList.push_back(std::move(row)); });
}

}  // namespace Weather

float AmmoSpeedDataMgr::GetAmmoSpeed(std::int32_t nAmmoID) const {
    const auto it = m_dicAmmoSpeed.find(nAmmoID);
    // A stored speed of 0 looks the same to the caller as an unknown id; only the log tells them
    // apart.
    if (it != m_dicAmmoSpeed.end()) return it->second;
    DebugEx::LogError("AmmoSpeedDataMgr GetAmmoSpeed, Error AmmoID : " + std::to_string(nAmmoID));
    return 0;
}

void AmmoSpeedDataMgr::Load(TableReader& fs) {
    const std::int32_t count = fs.ReadCount();
    for (std::int32_t i = 0; i < count && fs.Ok(); ++i) {
        const std::int32_t id = fs.ReadI32();
        const float speed = fs.ReadF32();
        // The loop condition would notice a failed read only after the pair had been stored, so it
        // is tested here as well and a cut-off pair is dropped.
        if (!fs.Ok()) break;
        // emplace does not overwrite, so the first speed of a repeated id stays.
        if (!m_dicAmmoSpeed.emplace(id, speed).second)
            DebugEx::LogError("AmmoSpeedDataMgr Load, Same ID : " + std::to_string(id));
    }
}

}  // namespace Korvane::Qev::Data
