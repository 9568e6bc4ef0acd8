// The timed missions of a dungeon, run on the device: the field's ordered mission list, the running mission and
// its clock, kill progress, the pass report, the local failure on a time-out with one advert retry per visit, and
// the visit's score (damage, combo, health, completion) with the best score of each field kept in "mission.yml".
// The state is class-wide; the logic manager owns the instance. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/common/shared_enums.h"
#include "core/logic/base_logic.h"
#include "resources/data/data_enums.h"
#include "resources/data/mission_data_mgr.h"

namespace Korvane::Qev::Data::Setting {
struct MissionCoreData;
}
namespace Korvane::Qev::Logic::Battle {
class FightData;
}

namespace Korvane::Qev::Logic::Mission {

/// One visit's score, in parts.
class MissionCoreData {
public:
    MissionCoreData() = default;
    explicit MissionCoreData(std::int32_t fieldId) : m_FieldId(fieldId) {}
    /// The stored form of "mission.yml", and back.
    static MissionCoreData FromRecord(const Data::Setting::MissionCoreData& record);
    Data::Setting::MissionCoreData ToRecord() const;

    std::int32_t FieldId() const { return m_FieldId; }
    void SetFieldId(std::int32_t value) { m_FieldId = value; }
    std::int32_t DmageCore() const { return m_DmageCore; }
    void SetDmageCore(std::int32_t value) { m_DmageCore = value; }
    std::int32_t HitCore() const { return m_HitCore; }
    void SetHitCore(std::int32_t value) { m_HitCore = value; }
    std::int32_t HpCore() const { return m_HpCore; }
    void SetHpCore(std::int32_t value) { m_HpCore = value; }
    std::int32_t TimeCore() const { return m_TimeCore; }
    void SetTimeCore(std::int32_t value) { m_TimeCore = value; }
    std::int32_t TotalCore() const { return m_DmageCore + m_HitCore + m_HpCore + m_TimeCore; }

    bool operator==(const MissionCoreData&) const = default;

private:
    std::int32_t m_FieldId = 0;
    std::int32_t m_DmageCore = 0;  // damage
    std::int32_t m_HitCore = 0;    // combo
    std::int32_t m_HpCore = 0;     // health left
    std::int32_t m_TimeCore = 0;   // completion
};

/// The open projectiles of the shots of one ammunition.
struct MissionHitResultData {
    std::int32_t AmmoId = 0;
    Common::BattleTargetType TargetType = Common::BattleTargetType::None;  // never filled
    std::int32_t HitCount = 0;                                             // projectiles still open
    std::int32_t HitAmmoCout = 0;  // projectiles of the shot that made the record
};

class MissionLogic : public BaseLogic {
public:
    /// Damage score per point of damage, for critical and normal hits.
    static constexpr std::int32_t kCritDamageFactor = 6;
    static constexpr std::int32_t kDamageFactor = 3;
    /// Health score per hit point left.
    static constexpr std::int32_t kHpFactor = 20;
    static constexpr std::int32_t kCompletionCore = 10000;
    /// Seconds without a monster hit before the combo drops.
    static constexpr float kComboKeepTime = 10;
    /// The advert retry gives this share of the mission's full time.
    static constexpr float kRetryTimeShare = 0.5f;

    /// Listens to every shot, then makes the logic.
    static std::unique_ptr<MissionLogic> CreateLogic(Network::NetMsgObserver& netObserver);
    using BaseLogic::BaseLogic;
    /// Stops listening to shots.
    ~MissionLogic() override;

    /// Every frame: the combo timer, the mission clock and the time-out.
    static void OnUpdate();
    /// Loads the field's missions and its score records.
    static void TryInitData(std::int32_t nField);
    /// The first mission becomes current and its monsters are released.
    static void StartMission();
    /// The mission at the list index becomes current; its monsters are made and held back.
    static void ChangeMission();
    /// Releases the monsters held back for the current mission.
    static void RefreshMissionMonster();
    /// Adds progress of one kind to the current mission; only a running mission can be completed by it.
    static void CheckMissionProgess(Common::MissionFinishType eType, std::int32_t nProcess);
    /// The next mission becomes current, unless the current one is the last.
    static void MoveToNextMission();
    /// The last mission id of the list; 0 for an empty list or none.
    static std::int32_t GetLastedMissionId();
    /// Reports the completed field (status 1) when the current mission is the last.
    static void SetMissionResult();
    /// Finishes the visit's score, keeps a new record and shows the result window.
    static void OnMsgMissonResult();
    /// The advert retry: the current mission runs again for half its time, once a visit.
    static void ReStartMissionByAdv();
    /// Ends the visit on a scene change; the keys needed, the hit records and the combo timer stay.
    static void DestroyAllData();

    /// Scores one hit on a monster.
    static void OnMsgFightHitDetail(bool isCrit, std::int32_t dmgVal);
    /// The combo factor of the current combo count.
    static float GetHitCountCorePre();
    static float GetHitCountCorePre(std::int32_t hitCount);
    /// Records the projectiles of one shot under its ammunition id.
    static void OnMsgFightShootResult(std::shared_ptr<Battle::FightData> fightData);
    /// One projectile of a recorded shot has ended.
    static void OnHitResult(std::int32_t ammoId, Common::BattleTargetType tgtType, bool hasSucHit);

    static Data::Mission::MissionData* CurMission() { return s_nCurMission.get(); }
    /// The current mission as a shared record: a holder keeps the mission it took after the logic moved on.
    static const std::shared_ptr<Data::Mission::MissionData>& SharedCurMission() { return s_nCurMission; }
    static const std::optional<std::vector<std::int32_t>>& MissionIdList() { return s_MissionIdList; }
    static std::int32_t ListIndex() { return s_nListIndex; }
    static const MissionCoreData* CurCoreData() { return m_CurCore ? &*m_CurCore : nullptr; }
    static const MissionCoreData* RecodeCoreData() { return m_RecodeCore ? &*m_RecodeCore : nullptr; }
    /// The best score stored when the field was entered; a record this visit sets does not replace it.
    static const MissionCoreData* EntryRecodeCoreData() { return m_EntryRecodeCore ? &*m_EntryRecodeCore : nullptr; }
    static bool IsNewRecord() { return m_IsNewRecord; }
    static std::int32_t HitCount() { return m_HitCount; }
    static bool IsResultSuc() { return s_IsResultSuc; }
    static bool IsAddTimeByAdv() { return s_IsAddTimeByAdv; }
    static std::int32_t NeedKeyNum() { return s_NeedKeyNum; }
    static void SetNeedKeyNum(std::int32_t value) { s_NeedKeyNum = value; }
    static float ClearHitTimer() { return m_ClearHitTimer; }
    static const std::map<std::int32_t, MissionHitResultData>& HitResults() { return m_HitResultDict; }

private:
    static void BroadcastEvent(std::string_view name);
    /// Health, completion and the record, before the result window opens.
    static void FinishCore();

    inline static std::optional<std::vector<std::int32_t>> s_MissionIdList;
    inline static std::int32_t s_nListIndex = 0;
    inline static std::shared_ptr<Data::Mission::MissionData> s_nCurMission;
    inline static bool s_IsResultSuc = false;
    inline static bool s_IsAddTimeByAdv = false;
    inline static std::int32_t s_NeedKeyNum = 0;
    inline static std::optional<MissionCoreData> m_CurCore;
    inline static std::optional<MissionCoreData> m_RecodeCore;
    inline static std::optional<MissionCoreData> m_EntryRecodeCore;
    inline static bool m_IsNewRecord = false;
    inline static std::int32_t m_HitCount = 0;
    inline static float m_ClearHitTimer = 0;  // seconds
    inline static std::map<std::int32_t, MissionHitResultData> m_HitResultDict;
};

}  // namespace Korvane::Qev::Logic::Mission
