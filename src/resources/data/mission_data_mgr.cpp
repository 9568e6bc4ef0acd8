/*
 * Loads missions, monster tides and monster libraries from one stream into class-wide containers,
 * and fills a separate cache of spawn points from text files on demand. A tide leads to its
 * library by id. A mission leads to its spawn points by file name: GetMonsterFileNameByMissionId
 * gives the name, LoadMonsterPosFileSync must run to its end, and then GetMonsterPosList finds the
 * parsed points. MissionData stands apart from the tables and counts down the time of one running
 * mission.
 */
#include "resources/data/mission_data_mgr.h"

#include <charconv>

#include "core/common/game_func.h"
#include "core/log/debug_ex.h"
#include "engine/platform/files.h"
#include "engine/platform/time.h"
#include "resources/data/data_files.h"
#include "resources/data/text_util.h"

namespace Korvane::Qev::Data::Mission {

using Common::DebugEx;

namespace {

constexpr std::size_t kPosFields = 4;  // id, x, y, z
constexpr std::string_view kFileScheme = "file://";

// Returns at least one part and keeps empty ones: "1::2" split at ':' gives "1", "" and "2". The
// parts are views into the text, so the text must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator, start)) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Accepts the text only if all of it is a number. "12" gives 12, while "12a", " 12", "+12" and an
// empty text give 0, because from_chars skips no spaces and takes no plus sign.
template <class T>
T ParseOrZero(std::string_view text) {
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() ? value : T{};
}

}  // namespace

// The reads follow the file layout, so a field added or moved here needs the same change in the
// table data.
void MissionInfo::Save(TableReader& fs) {
    MissionId = fs.ReadI32();
    MissionMapId = fs.ReadI32();
    MissionFinishType = static_cast<Common::MissionFinishType>(fs.ReadU8());
    MissionMonsterType = static_cast<Common::MissionMonsterType>(fs.ReadU8());
    MissionDesc = fs.ReadString();
    MissionFinishNum = fs.ReadI32();
    MissionTime = fs.ReadF32();
    FinishNpcId = fs.ReadI32();
    MissionMonsterFile = fs.ReadString();
    MonsterTideId = fs.ReadI32();
}

void MonsterTideInfo::Save(TableReader& fs) {
    TideId = fs.ReadI32();
    RefreshCount = fs.ReadU8();
    RefreshOffset = fs.ReadF32();
    WorldPos = fs.ReadVec3();
    MonsterCount = fs.ReadI32();
    MonsterLibraryId = fs.ReadI32();
}

void MonsterLibraryInfo::Save(TableReader& fs) {
    LibraryId = fs.ReadI32();
    MonsterIds = fs.ReadList<std::int32_t>([](TableReader& in) { return in.ReadI32(); }, 4, 4);
}

// This and the four accessors below hold their container as a function-local static: it is built
// on first use, so it is ready however early the call comes, and all instances share it.
KeyedRows<std::int32_t, MissionInfo>& MissionDataMgr::Missions() {
    static KeyedRows<std::int32_t, MissionInfo> s_dicMissionItems;
    return s_dicMissionItems;
}
std::map<std::int32_t, std::vector<std::int32_t>>& MissionDataMgr::ByField() {
    static std::map<std::int32_t, std::vector<std::int32_t>> s_dicMissionByField;
    return s_dicMissionByField;
}
KeyedRows<std::int32_t, MonsterTideInfo>& MissionDataMgr::Tides() {
    static KeyedRows<std::int32_t, MonsterTideInfo> s_dicMonsterTides;
    return s_dicMonsterTides;
}
KeyedRows<std::int32_t, MonsterLibraryInfo>& MissionDataMgr::Libraries() {
    static KeyedRows<std::int32_t, MonsterLibraryInfo> s_dicMonsterLibrarys;
    return s_dicMonsterLibrarys;
}
std::map<std::string, std::vector<MonsterPosInfo>, std::less<>>& MissionDataMgr::PosCache() {
    static std::map<std::string, std::vector<MonsterPosInfo>, std::less<>> s_dicMonsterPosInfo;
    return s_dicMonsterPosInfo;
}

const std::vector<std::int32_t>* MissionDataMgr::GetMissionsByMapId(std::int32_t nFieldId) {
    // Uses find rather than operator[], so asking for an unknown map does not add an empty entry.
    const auto it = ByField().find(nFieldId);
    return it == ByField().end() ? nullptr : &it->second;
}

const MonsterLibraryInfo* MissionDataMgr::GetMonsterLibraryByTideId(std::int32_t tideId) {
    const auto* tide = GetMonsterTideById(tideId);
    // Null means either that the tide is unknown or that its library is.
    return tide ? Libraries().Find(tide->MonsterLibraryId) : nullptr;
}

std::optional<std::string> MissionDataMgr::GetMonsterFileNameByMissionId(std::int32_t missionId) {
    const auto* mission = GetMissionInfoById(missionId);
    if (!mission) return std::nullopt;
    // A known mission without a file gives an empty string, which is different from the nullopt of
    // an unknown mission.
    return mission->MissionMonsterFile;
}

// "7:1.5:0:-3&8:2" gives one point, id 7 at (1.5, 0, -3); the second record has two fields and is
// skipped. Fields after the fourth are ignored, and a field that is no number becomes 0 without
// dropping its point.
std::vector<MonsterPosInfo> MissionDataMgr::ParseMonsterPos(std::string_view text) {
    std::vector<MonsterPosInfo> points;
    if (text.empty()) return points;
    for (const std::string_view record : Split(text, '&')) {
        const auto fields = Split(record, ':');
        if (fields.size() < kPosFields) continue;
        points.push_back(
            {ParseOrZero<std::int32_t>(fields[0]),
             {ParseOrZero<float>(fields[1]), ParseOrZero<float>(fields[2]), ParseOrZero<float>(fields[3])}});
    }
    return points;
}

// The name is taken by value so that the coroutine keeps its own copy while it waits over several
// frames.
Engine::Task<> MissionDataMgr::LoadMonsterPosFileSync(std::string strFileName) {
    if (PosCache().contains(strFileName)) co_return;
    // Position files are read straight from the package in the background, not through the text loader.
    std::string path =
        Common::GameFunc::GetAppDir() + std::string(AssetBundleDir::BUNDLE_PATH_MONSTER_CREATE) + strFileName + ".txt";
    // The scheme is searched for anywhere in the path, so a directory that already carries it,
    // even behind a prefix such as "jar:", is left as it is.
    if (path.find(kFileScheme) == std::string::npos) path = std::string(kFileScheme) + path;
    const auto read = Engine::Files::ReadAsync(path);
    while (!read->IsDone()) co_await Engine::NextFrame{};
    // After a failure the name stays out of the cache, so a later call tries the read again.
    if (!read->Error().empty()) {
        DebugEx::LogError("MissionDataMgr LoadMonsterPosFileSync, Load local file failed." + read->Error());
        co_return;
    }
    // A file without valid records is cached as an empty list and not read again. Two loads of one
    // name can overlap, since the cache is checked before the wait; the later one then replaces
    // the list.
    PosCache().insert_or_assign(strFileName, ParseMonsterPos(AsText(read->Data())));
}

// Null means the file has not been loaded, an empty list that it held no points. The pointer ends
// with DestroyMonsterByField.
const std::vector<MonsterPosInfo>* MissionDataMgr::GetMonsterPosList(const std::string& strFileName) {
    const auto it = PosCache().find(strFileName);
    return it == PosCache().end() ? nullptr : &it->second;
}

void MissionDataMgr::Load(TableReader& fs) {
    LoadSection<MissionInfo>(fs, [&](MissionInfo row, int) {
        // Both ids are copied before the row is moved into the table, because the index below
        // needs them.
        const auto id = row.MissionId;
        const auto mapId = row.MissionMapId;
        Missions().Add(id, std::move(row));
        auto& ids = ByField()[mapId];
        // Keeps each id once in its map's list; Add has already kept the first row of a repeated
        // mission.
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            DebugEx::LogError("MissionDataMgr Load has appeared the same missionId,missionId = " + std::to_string(id));
        else
            ids.push_back(id);
    });
    // The sections must be read in this order, missions, tides, libraries, as they share one
    // stream. A repeated tide or library id is dropped without a log entry.
    LoadSection<MonsterTideInfo>(fs, [&](MonsterTideInfo row, int) {
        const auto id = row.TideId;
        Tides().Add(id, std::move(row));
    });
    LoadSection<MonsterLibraryInfo>(fs, [&](MonsterLibraryInfo row, int) {
        const auto id = row.LibraryId;
        Libraries().Add(id, std::move(row));
    });
}

void MissionDataMgr::ResetForTests() {
    Missions().Clear();
    ByField().clear();
    Tides().Clear();
    Libraries().Clear();
    PosCache().clear();
}

void MissionData::OnUpdate() {
    // The last step can pass zero: 0.01 s left and a frame of 0.03 s leave -0.02, and then the
    // count stops. Code that reads EndTime has to test for zero or less, not for exactly zero.
    if (m_MissionStatu == Common::MissionStatu::Doing && m_nTotalTime > 0) m_nTotalTime -= Engine::Time::DeltaTime();
}

}  // namespace Korvane::Qev::Data::Mission
