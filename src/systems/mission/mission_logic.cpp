/*
 * Runs the missions of a field one after another and keeps the score that goes with them.
 * TryInitData loads the field's mission list and stored record, StartMission makes the first
 * mission current, and CheckMissionProgess counts towards its goal and moves on when the goal is
 * met. OnUpdate fails the field when time runs out, and OnMsgMissonResult settles the score
 * through FinishCore and opens the result window. Separately, shots and hits feed a combo count
 * that raises the score. The mission state is static and lasts until DestroyAllData, which has to
 * run between fields because the list index is reset nowhere else.
 */
#include "systems/mission/mission_logic.h"

#include <any>
#include <array>
#include <string>

#include "combat/battle/fight_data.h"
#include "combat/monster_logic/monster_logic.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "core/sdk/sdk_main.h"
#include "engine/math/math.h"
#include "engine/platform/phone_bridge.h"
#include "engine/platform/time.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/data/settings.h"
#include "systems/copy/game_copy_logic.h"
#include "systems/guide/guide_logic.h"
#include "ui/core/ui_flag.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"
#include "windows/hud/indicators/ui_combo_ctrl.h"

namespace Korvane::Qev::Logic::Mission {
namespace {

using Common::DebugEx;
using Common::MessengerEventDef;
using Common::MissionStatu;
using Data::Setting::MissionCoreSetting;
using Shot = std::shared_ptr<Battle::FightData>;

/// A single hit is no combo: the counter shows from the second hit in a row.
constexpr std::int32_t kComboShowFrom = 2;

/// The analytics SDK's level events carry the field id as decimal text.
void LevelEvent(std::string_view op, std::int32_t fieldId) {
    // The id is sent as a JSON string, not a number: field 12 gives {"level":"12"}.
    Engine::PhoneBridge::Call(SDKMain::SDK_ANALYTICS, op, R"({"level":")" + std::to_string(fieldId) + "\"}");
}

/// Completes the current mission when it is running and its count is reached, and moves on.
bool TryCompleteCurrent(Data::Mission::MissionData& mission, bool reachedOnly) {
    const Data::Mission::MissionInfo* info = mission.MissionInfo();
    // Only a running mission can be completed, so a finished or timed-out one can't advance the
    // list a second time.
    if (!info || mission.MissionStatu() != MissionStatu::Doing) return false;
    // Normal counting asks for an exact match. The retry asks for at least the goal, since the
    // count may have passed it while the result was up: with a goal of 5, a count of 6 completes
    // there.
    const bool done =
        reachedOnly ? mission.CurProgress() >= info->MissionFinishNum : mission.CurProgress() == info->MissionFinishNum;
    if (!done) return false;
    mission.SetMissionStatu(MissionStatu::Finished);
    // The id is copied because the next call can replace the current mission and destroy the
    // object behind `mission`; nothing below may use that reference.
    const std::int32_t finishedId = info->MissionId;
    MissionLogic::MoveToNextMission();
    // By now the current mission may already be the next one, so the guide is told which mission
    // has just ended and judges its conditions against that.
    const std::array beginMap{
        Common::BeginConditionMap(Common::GuideBeginCondition::MissionId, std::to_string(finishedId))};
    Guide::GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::MissionChallenge, 1, beginMap);
    return true;
}

}  // namespace

MissionCoreData MissionCoreData::FromRecord(const Data::Setting::MissionCoreData& record) {
    MissionCoreData core(record.FieldId);
    core.m_DmageCore = record.DmageCore;
    core.m_HitCore = record.HitCore;
    core.m_HpCore = record.HpCore;
    core.m_TimeCore = record.TimeCore;
    return core;
}

Data::Setting::MissionCoreData MissionCoreData::ToRecord() const {
    // The values are matched by position, so their order must follow the record's own.
    return {m_FieldId, m_DmageCore, m_HitCore, m_HpCore, m_TimeCore};
}

std::unique_ptr<MissionLogic> MissionLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    // The listener is added here and not in the constructor, while the destructor removes it;
    // instances should therefore come from CreateLogic.
    Common::Messenger<Shot>::AddListener(MessengerEventDef::REMOTE_FIGHT_START,
                                         Common::Callback<Shot>::Of(&OnMsgFightShootResult));
    return std::make_unique<MissionLogic>(netObserver);
}

MissionLogic::~MissionLogic() {
    Common::Messenger<Shot>::RemoveListener(MessengerEventDef::REMOTE_FIGHT_START,
                                            Common::Callback<Shot>::Of(&OnMsgFightShootResult));
}

void MissionLogic::BroadcastEvent(std::string_view name) {
    Common::Messenger<>::Broadcast(name, Common::MessengerMode::DONT_REQUIRE_LISTENER);
}

void MissionLogic::OnUpdate() {
    // The combo lapses when the timer set by the last successful hit runs out. At zero the timer
    // rests, so the count is cleared once.
    if (m_ClearHitTimer > 0) {
        m_ClearHitTimer -= Engine::Time::DeltaTime();
        if (m_ClearHitTimer <= 0) m_HitCount = 0;
    }
    if (!s_nCurMission) return;
    s_nCurMission->OnUpdate();
    // EndTime is the time left. The status is part of the test because the time stays at or below
    // zero afterwards; marking the mission Finished keeps the result from being raised again on
    // the next frame.
    if (s_nCurMission->EndTime() <= 0 && s_nCurMission->MissionStatu() != MissionStatu::Finished) {
        // A time-out fails the whole field, locally: nothing goes to the server now.
        s_nCurMission->SetMissionStatu(MissionStatu::Finished);
        s_IsResultSuc = false;
        OnMsgMissonResult();
    }
}

void MissionLogic::TryInitData(std::int32_t nField) {
    const std::vector<std::int32_t>* list = Data::Mission::MissionDataMgr::GetMissionsByMapId(nField);
    if (!list) {
        // With the list gone, StartMission and ChangeMission return at once, so an unknown field
        // starts no mission.
        s_MissionIdList.reset();
        DebugEx::LogError("MissionLogic TryInitData has appeared unkown MisssionInfo ,fieldId = " +
                          std::to_string(nField));
        return;
    }
    s_MissionIdList = *list;
    const Data::Setting::MissionCoreData* stored = MissionCoreSetting::GetCore(nField);
    m_RecodeCore = stored ? std::optional(MissionCoreData::FromRecord(*stored)) : std::nullopt;
    // FinishCore may overwrite m_RecodeCore with a new best, so the record as it stood on entering
    // the field is kept apart.
    m_EntryRecodeCore = m_RecodeCore;
    m_CurCore = MissionCoreData(nField);
    LevelEvent("startLevel", nField);
}

void MissionLogic::StartMission() {
    if (!s_MissionIdList) return;
    // The mission has to be current before listeners hear of the change, and its monster array has
    // to exist before it is reset.
    ChangeMission();
    BroadcastEvent(MessengerEventDef::MISSION_CHANGE);
    RefreshMissionMonster();
}

void MissionLogic::ChangeMission() {
    // An index outside the list leaves the current mission as it is, and so does an id without
    // table data below.
    if (!s_MissionIdList || s_nListIndex < 0 || static_cast<std::size_t>(s_nListIndex) >= s_MissionIdList->size())
        return;
    const std::int32_t missionId = (*s_MissionIdList)[static_cast<std::size_t>(s_nListIndex)];
    const Data::Mission::MissionInfo* info = Data::Mission::MissionDataMgr::GetMissionInfoById(missionId);
    if (!info) {
        DebugEx::LogError("MissionLogic StartMission has appeared unknown missionId  = " + std::to_string(missionId));
        return;
    }
    s_nCurMission = std::make_shared<Data::Mission::MissionData>(info, info->MissionTime, MissionStatu::Doing);
    Monster::MonsterLogic::CreateMonsterArray(missionId);
}

void MissionLogic::RefreshMissionMonster() { Monster::MonsterLogic::ResetMonsterArray(); }

void MissionLogic::CheckMissionProgess(Common::MissionFinishType eType, std::int32_t nProcess) {
    if (!s_nCurMission) return;
    const Data::Mission::MissionInfo* info = s_nCurMission->MissionInfo();
    // Progress of another kind than the mission asks for is ignored, without even a broadcast.
    if (!info || info->MissionFinishType != eType) return;
    s_nCurMission->SetCurProgress(s_nCurMission->CurProgress() + nProcess);
    // A kill after a time-out still counts, but only a running mission can be completed; the advert retry looks
    // at the count again.
    TryCompleteCurrent(*s_nCurMission, false);
    // Sent after the completion check, so listeners may already see the next mission with its
    // fresh count.
    BroadcastEvent(MessengerEventDef::MISSION_PROCESS_CHANGE);
}

void MissionLogic::MoveToNextMission() {
    if (!s_nCurMission || !s_nCurMission->MissionInfo()) return;
    // The last mission stays current once finished, and SetMissionResult relies on that. In a list
    // of three the index goes 0, 1, 2 and stops there.
    if (s_nCurMission->MissionInfo()->MissionId == GetLastedMissionId()) return;
    ++s_nListIndex;
    ChangeMission();
}

std::int32_t MissionLogic::GetLastedMissionId() {
    // Zero stands for no last mission, whether the list is missing or empty.
    if (!s_MissionIdList || s_MissionIdList->empty()) return 0;
    return s_MissionIdList->back();
}

void MissionLogic::SetMissionResult() {
    if (!s_nCurMission || !s_nCurMission->MissionInfo()) return;
    // The field is passed only from its last mission; a call during an earlier one does nothing.
    if (s_nCurMission->MissionInfo()->MissionId != GetLastedMissionId()) return;
    // FinishCore reads this flag later to choose between the success steps and a plain failure.
    s_IsResultSuc = true;
    GameCopy::GameCopyLogic::SetStatus(static_cast<std::uint8_t>(GameCopy::CopyStatus::Passed));
    GameCopy::GameCopyLogic::SendMsgChangeCopy();
}

void MissionLogic::FinishCore() {
    // A field without missions has no score record: only the score steps are skipped.
    Player::MainPlayer* player = Player::PlayerLogic::GetMainPlayer();
    if (m_CurCore && player && player->RoleAttr()) {
        // The health score is given for a failed field too. It is set, not added, so a second
        // result after a retry replaces the first one's value.
        m_CurCore->SetHpCore(player->RoleAttr()->GetAttr(Common::PlayerAttribute::CUR_HP) * kHpFactor);
        BroadcastEvent(MessengerEventDef::MISSION_CORE_CHANGE);
    }
    if (s_IsResultSuc) {
        if (m_CurCore) {
            // The time score is a fixed award for completing the field, not a measure of the time
            // left.
            m_CurCore->SetTimeCore(kCompletionCore);
            BroadcastEvent(MessengerEventDef::MISSION_CORE_CHANGE);
        }
        const std::int32_t fieldId = GameCopy::GameCopyLogic::FieldId();
        LevelEvent("finishLevel", fieldId);
        // Steps that end on this success are closed before those that begin on it are started, so
        // the old ones don't overlap the new.
        Guide::GuideLogic::CheckAndEndGuide(Common::GuideEndEvent::CopyChallengeSuc, fieldId);
        Guide::GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::CopyChallengeSuc, fieldId);
    }
    if (!m_CurCore) return;
    // The first result of a field is always a record; after that the total must be strictly
    // higher. Against a stored 300, another 300 changes nothing and 301 replaces it.
    m_IsNewRecord = !m_RecodeCore || m_RecodeCore->TotalCore() < m_CurCore->TotalCore();
    if (m_IsNewRecord) {
        // The stored record is a copy: hits landing after the result must not change it.
        MissionCoreSetting::SetCore(m_CurCore->ToRecord());
        m_RecodeCore = *m_CurCore;
    }
}

void MissionLogic::OnMsgMissonResult() {
    // The score and the record flag are settled before the result window is built, so that it can
    // show final values.
    FinishCore();
    UIStructure::UIMgr::Instance().HideCurrentShowUI();
    if (UIStructure::UITaskHost* host = UIStructure::UITaskHost::Instance())
        host->StartTask(
            UIStructure::UIMgr::Instance().ShowUISync(UIStructure::UIFlag::ui_mission_result, std::any{true}, {}));
    // Goes out without waiting for the window's task to finish, and also when there is no task
    // host to show the window.
    BroadcastEvent(MessengerEventDef::MISSION_RESULT);
}

void MissionLogic::ReStartMissionByAdv() {
    // One retry per field: the flag is cleared only by DestroyAllData. It is set further down, so
    // a call without a current mission doesn't use the retry up.
    if (s_IsAddTimeByAdv) return;
    if (!s_nCurMission || !s_nCurMission->MissionInfo()) {
        DebugEx::LogError("MissionLogic ReStartMissionByAdv ,CurMission not be null");
        return;
    }
    // The retry grants a share of the mission's full time. Both the time and the status must be
    // restored: with no time left OnUpdate would fail the mission again, and without Doing it
    // couldn't be completed.
    s_nCurMission->SetEndTime(s_nCurMission->MissionInfo()->MissionTime * kRetryTimeShare);
    s_nCurMission->SetMissionStatu(MissionStatu::Doing);
    s_IsAddTimeByAdv = true;
    BroadcastEvent(MessengerEventDef::MISSION_CHANGE);
    // Kills that landed while the failed result was up count now.
    if (TryCompleteCurrent(*s_nCurMission, true)) BroadcastEvent(MessengerEventDef::MISSION_PROCESS_CHANGE);
}

void MissionLogic::DestroyAllData() {
    s_MissionIdList.reset();
    s_nCurMission.reset();
    m_CurCore.reset();
    m_RecodeCore.reset();
    m_EntryRecodeCore.reset();
    m_IsNewRecord = false;
    m_HitCount = 0;
    s_IsResultSuc = false;
    // Makes the next field start with its first mission, as TryInitData doesn't touch the index.
    s_nListIndex = 0;
    s_IsAddTimeByAdv = false;
}

// Gives the share of a hit's damage added as combo score. It rises by uneven steps from nothing
// below two hits to half the damage from ten hits on.
float MissionLogic::GetHitCountCorePre(std::int32_t hitCount) {
    switch (hitCount) {
        case 0:
        case 1:
            return 0;
        case 2:
            return 0.05f;
        case 3:
            return 0.08f;
        case 4:
            return 0.1f;
        case 5:
            return 0.15f;
        case 6:
            return 0.18f;
        case 7:
            return 0.2f;
        case 8:
            return 0.3f;
        case 9:
            return 0.4f;
        default:
            return 0.5f;
    }
}

float MissionLogic::GetHitCountCorePre() { return GetHitCountCorePre(m_HitCount); }

void MissionLogic::OnMsgFightHitDetail(bool isCrit, std::int32_t dmgVal) {
    const float factor = GetHitCountCorePre();
    if (dmgVal <= 0 || !m_CurCore) return;
    // Damage counts with or without a combo, and a critical hit has its own factor.
    m_CurCore->SetDmageCore(m_CurCore->DmageCore() + dmgVal * (isCrit ? kCritDamageFactor : kDamageFactor));
    // The combo bonus comes on top and rounds halves to the even number: at a combo of 10, 25
    // damage gives 12.5 and adds 12, while 35 gives 17.5 and adds 18.
    if (m_HitCount >= 2)
        m_CurCore->SetHitCore(m_CurCore->HitCore() +
                              Engine::Math::RoundHalfEvenToInt(factor * static_cast<float>(dmgVal)));
    BroadcastEvent(MessengerEventDef::MISSION_CORE_CHANGE);
}

// Opens or extends the account of one ammo id. HitAmmoCout keeps the target count of the first
// report, while HitCount sums all reports: two reports of 3 targets leave 3 and 6.
void MissionLogic::OnMsgFightShootResult(std::shared_ptr<Battle::FightData> fightData) {
    if (!fightData) return;
    const auto targets = static_cast<std::int32_t>(fightData->m_vecTargetList.size());
    auto [it, added] = m_HitResultDict.try_emplace(fightData->m_nAmmoID);
    if (added) {
        it->second.AmmoId = fightData->m_nAmmoID;
        it->second.HitAmmoCout = targets;
    }
    it->second.HitCount += targets;
}

void MissionLogic::OnHitResult(std::int32_t ammoId, Common::BattleTargetType tgtType, bool hasSucHit) {
    const auto it = m_HitResultDict.find(ammoId);
    // A result for an ammo id that was never reported, or is already settled, counts for nothing,
    // the combo included.
    if (it == m_HitResultDict.end()) return;
    if (tgtType == Common::BattleTargetType::Monster) {
        if (hasSucHit) {
            ++m_HitCount;
            if (m_HitCount >= kComboShowFrom)
                if (auto* combo = UIStructure::UI_Combo_Ctrl::Instance()) combo->ShowCombo(m_HitCount);
            // Each successful hit restarts the full time, so a combo lives as long as no gap
            // between hits reaches kComboKeepTime. A miss neither extends nor breaks it.
            m_ClearHitTimer = kComboKeepTime;
        }
        // A monster result settles one whole report, any other result a single target. With 3 and
        // 6 on the account, two monster results take it from 6 to 3 to 0, and the entry is then
        // erased.
        it->second.HitCount -= it->second.HitAmmoCout;
    } else {
        it->second.HitCount -= 1;
    }
    if (it->second.HitCount == 0) m_HitResultDict.erase(it);
}

}  // namespace Korvane::Qev::Logic::Mission
