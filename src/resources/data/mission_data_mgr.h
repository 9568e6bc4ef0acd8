// The dungeon missions, their monster tides and monster libraries, and the cache of monster position files. All
// rows are class-wide, owned by the manager class for the run; the mission and monster logic read them.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/tasks/task.h"
#include "resources/data/data_enums.h"
#include "resources/data/keyed_rows.h"
#include "resources/data/static_data_mgr_base.h"

namespace Korvane::Qev::Data::Mission {

struct MissionInfo {
    std::int32_t MissionId = 0;
    std::int32_t MissionMapId = 0;
    Common::MissionFinishType MissionFinishType = Common::MissionFinishType::None;
    Common::MissionMonsterType MissionMonsterType = Common::MissionMonsterType::None;
    std::string MissionDesc;
    std::int32_t MissionFinishNum = 0;
    float MissionTime = 0;  // seconds
    std::int32_t FinishNpcId = 0;
    std::string MissionMonsterFile;
    std::int32_t MonsterTideId = 0;

    void Save(TableReader& fs);
};

/// Waves of monsters spawned around one point.
struct MonsterTideInfo {
    std::int32_t TideId = 0;
    std::uint8_t RefreshCount = 0;  // waves
    float RefreshOffset = 0;
    Engine::Vec3 WorldPos{0, 0, 0};
    std::int32_t MonsterCount = 0;  // per wave
    std::int32_t MonsterLibraryId = 0;

    void Save(TableReader& fs);
};

struct MonsterLibraryInfo {
    std::int32_t LibraryId = 0;
    std::vector<std::int32_t> MonsterIds;

    void Save(TableReader& fs);
};

/// One spawn point of a position file.
struct MonsterPosInfo {
    std::int32_t ID = 0;
    Engine::Vec3 Pos{0, 0, 0};
};

class MissionDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    static const MissionInfo* GetMissionInfoById(std::int32_t nMissionId) { return Missions().Find(nMissionId); }
    /// The map's mission ids in file order, or null.
    static const std::vector<std::int32_t>* GetMissionsByMapId(std::int32_t nFieldId);
    static const MonsterTideInfo* GetMonsterTideById(std::int32_t nTideId) { return Tides().Find(nTideId); }
    static const MonsterLibraryInfo* GetMonsterLibraryByTideId(std::int32_t tideId);
    /// The mission's position file name, or nothing for an unknown mission.
    static std::optional<std::string> GetMonsterFileNameByMissionId(std::int32_t missionId);

    /// Reads "Res/MonsterCreate/<name>.txt" into the cache unless it is cached; a failed read caches nothing.
    static Engine::Task<> LoadMonsterPosFileSync(std::string strFileName);
    /// Parses a position text: records "id:x:y:z" joined by "&".
    static std::vector<MonsterPosInfo> ParseMonsterPos(std::string_view text);
    static const std::vector<MonsterPosInfo>* GetMonsterPosList(const std::string& strFileName);
    static void DestroyMonsterByField() { PosCache().clear(); }
    /// Empties every class-wide container (tests start from a clean table).
    static void ResetForTests();

    void Load(TableReader& fs) override;
    /// Empties the missions only; tides, libraries and the map index keep their rows.
    void Destroy() override { Missions().Clear(); }

private:
    static KeyedRows<std::int32_t, MissionInfo>& Missions();
    static std::map<std::int32_t, std::vector<std::int32_t>>& ByField();
    static KeyedRows<std::int32_t, MonsterTideInfo>& Tides();
    static KeyedRows<std::int32_t, MonsterLibraryInfo>& Libraries();
    static std::map<std::string, std::vector<MonsterPosInfo>, std::less<>>& PosCache();
};

/// One running mission: progress, state and the seconds left.
class MissionData {
public:
    MissionData(const Mission::MissionInfo* info, float totalTime, Common::MissionStatu eStatu)
        : m_MissionStatu(eStatu), m_MissionInfo(info), m_nTotalTime(totalTime) {}

    /// Counts the time down by one frame while the mission is running and time is left.
    void OnUpdate();

    std::int32_t CurProgress() const { return m_nCurProgress; }
    void SetCurProgress(std::int32_t progress) { m_nCurProgress = progress; }
    Common::MissionStatu MissionStatu() const { return m_MissionStatu; }
    void SetMissionStatu(Common::MissionStatu statu) { m_MissionStatu = statu; }
    const Mission::MissionInfo* MissionInfo() const { return m_MissionInfo; }
    float EndTime() const { return m_nTotalTime; }
    void SetEndTime(float seconds) { m_nTotalTime = seconds; }

private:
    std::int32_t m_nCurProgress = 0;
    Common::MissionStatu m_MissionStatu;
    const Mission::MissionInfo* m_MissionInfo;
    float m_nTotalTime;  // seconds left
};

}  // namespace Korvane::Qev::Data::Mission
