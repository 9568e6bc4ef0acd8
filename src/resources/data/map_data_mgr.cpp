/*
 * Turns the table stream into six lookup tables. Each row type has a Save that takes its fields
 * from the stream in stored order, and LoadSection hands the finished rows to the manager's Load,
 * which decides what a repeated key means: maps, role levels and foods keep the first row and log
 * a warning, while starter suits gather rows that share an id. Name fragments and command texts
 * have no row type and are read straight from the stream. Lookups return pointers into the
 * managers' own containers, or null when the key is absent.
 */
#include "resources/data/map_data_mgr.h"

#include <algorithm>

#include "core/log/debug_ex.h"

namespace Korvane::Qev::Data {

using Common::DebugEx;

namespace {

constexpr std::int32_t kCodeSameMap = 2014603;
constexpr std::int32_t kCodeSameLevel = 2013201;
// Two 32-bit integers, the x and y that ReadPoints takes for each point.
constexpr std::size_t kPointBytes = 8;

// Points are stored as whole numbers and widened to float here; x comes before y in the stream.
std::vector<Engine::Vec2> ReadPoints(TableReader& fs) {
    return fs.ReadList<Engine::Vec2>(
        [](TableReader& in) {
            const auto x = static_cast<float>(in.ReadI32());
            const auto y = static_cast<float>(in.ReadI32());
            return Engine::Vec2{x, y};
        },
        4, kPointBytes);
}

std::vector<std::string> ReadMusic(TableReader& fs) {
    auto names = fs.ReadList<std::string>([](TableReader& in) { return in.ReadString(); }, 4, 2);
    // Empty names are removed only after the whole list has been read, so the stream position
    // stays right for the next field.
    std::erase_if(names, [](const std::string& name) { return name.empty(); });
    return names;
}

}  // namespace

namespace Map {

// The order of the reads is the file layout. The point lists run up, right, down, left, and
// swapping two of them would load without an error but exchange the edges.
void MapInfo::Save(TableReader& fs) {
    MapId = fs.ReadI32();
    MapTypeId = static_cast<Common::GuideNavMapType>(fs.ReadU8());
    DefaultPos = fs.ReadIntVec3();
    DefaultRotationY = fs.ReadI32();
    TMDFileName = fs.ReadString();
    StageFileName = fs.ReadString();
    UpPointList = ReadPoints(fs);
    RightPointList = ReadPoints(fs);
    DownPointList = ReadPoints(fs);
    LeftPointList = ReadPoints(fs);
    IsDynamicCreate = fs.ReadBool();
    SurfaceBGM = ReadMusic(fs);
    UndergroundBGM = ReadMusic(fs);
}

void MapDataMgr::Load(TableReader& fs) {
    LoadSection<MapInfo>(fs, [&](MapInfo row, int) {
        // The id is copied out first because the row is moved into the table, and the warning
        // still needs it.
        const auto id = row.MapId;
        if (!m_Maps.Add(id, std::move(row)))
            DebugEx::LogWarning("Map load map warning, same map id has appair,mapid=" + std::to_string(id),
                                kCodeSameMap);
    });
}

}  // namespace Map

namespace RoleLv {

void RoleLevelInfo::Save(TableReader& fs) {
    Level = fs.ReadI32();
    Experience = fs.ReadI32();
    RoleHp = fs.ReadI32();
}

// Levels need not be sorted or contiguous, since the level is compared with each row rather than
// used as an index. The pointer leads into the vector, so it must not be kept across a Load or
// Destroy.
const RoleLevelInfo* RoleLvDataMgr::GetRoleLevelInfo(std::int32_t level) const {
    const auto it = std::find_if(m_LevelInfos.begin(), m_LevelInfos.end(),
                                 [&](const RoleLevelInfo& row) { return row.Level == level; });
    return it == m_LevelInfos.end() ? nullptr : &*it;
}

void RoleLvDataMgr::Load(TableReader& fs) {
    LoadSection<RoleLevelInfo>(fs, [&](RoleLevelInfo row, int) {
        if (GetRoleLevelInfo(row.Level)) {
            DebugEx::LogWarning("RoleLvDataMgr Load warning, same level has appear, " + std::to_string(row.Level),
                                kCodeSameLevel);
            // The first row of a level wins; the later one is dropped after the warning.
            return;
        }
        m_LevelInfos.push_back(row);
    });
}

}  // namespace RoleLv

namespace CreateRole {

void CreateRoleInfo::Save(TableReader& fs) {
    SuitId = fs.ReadU8();
    ItemId = fs.ReadI32();
    ClothEquipType = static_cast<Common::EquipType>(fs.ReadU8());
}

const std::vector<CreateRoleInfo>* CreateRoleDataMgr::GetCreateRoleList(std::int32_t suitID) const {
    const auto it = m_RoleClothsMap.find(suitID);
    return it == m_RoleClothsMap.end() ? nullptr : &it->second;
}

void CreateRoleDataMgr::Load(TableReader& fs) {
    // Repeated suit ids are expected: rows with suits 1, 2, 1 leave suit 1 with two parts in file
    // order and suit 2 with one.
    LoadSection<CreateRoleInfo>(fs, [&](CreateRoleInfo row, int) { m_RoleClothsMap[row.SuitId].push_back(row); });
}

const std::vector<std::string>* RandomNameDataMgr::GetNamePartByPartId(std::int32_t nPartId) const {
    const auto it = m_RoleClothsMap.find(nPartId);
    return it == m_RoleClothsMap.end() ? nullptr : &it->second;
}

std::int64_t RandomNameDataMgr::GetNameMaxCount() const {
    // The product starts at 1 and is kept in 64 bits; parts 0 and 1 with 300 and 200 fragments
    // give 60000.
    std::int64_t count = 1;
    for (std::int32_t part = 0; part < static_cast<std::int32_t>(m_RoleClothsMap.size()); ++part)
        if (const auto* fragments = GetNamePartByPartId(part)) count *= static_cast<std::int64_t>(fragments->size());
    return count;
}

void RandomNameDataMgr::Load(TableReader& fs) {
    m_nNamePartCount = fs.ReadI32();
    // A negative count reads no parts, though NamePartCount still reports the number as stored.
    const std::int32_t parts = m_nNamePartCount > 0 ? m_nNamePartCount : 0;
    for (std::int32_t part = 0; part < parts && fs.Ok(); ++part) {
        const auto fragments = fs.ReadList<std::string>([](TableReader& in) { return in.ReadString(); }, 4, 2);
        // A list whose read failed is dropped whole, so a truncated file leaves only complete
        // parts.
        if (!fs.Ok()) break;
        if (!fragments.empty()) m_RoleClothsMap[part] = fragments;
    }
}

}  // namespace CreateRole

namespace Food {

void FoodInfo::Save(TableReader& fs) {
    ItemID = fs.ReadI32();
    EatTime = fs.ReadI32();
}

void FoodDataMgr::Load(TableReader& fs) {
    // Each food is expected once; a repeat keeps the first row, like the other tables.
    LoadSection<FoodInfo>(fs, [&](FoodInfo row, int) {
        if (!m_dicFoodInfo.Add(row.ItemID, row))
            DebugEx::LogWarning("FoodDataMgr Load warning, same item id has appear, " + std::to_string(row.ItemID));
    });
}

}  // namespace Food

namespace GmCmd {

void GmCmdDataMgr::Load(TableReader& fs) {
    // Assigning the list means a second Load replaces the commands instead of adding to them;
    // repeated texts are kept.
    m_CmdList = fs.ReadList<std::string>([](TableReader& in) { return in.ReadString(); }, 4, 2);
}

}  // namespace GmCmd
}  // namespace Korvane::Qev::Data
