/*
 * Runs the player's guide: begin events select table rows, the eligible ones are played, and end
 * events or a skip stop them and advance the saved progress. m_RunningGuide lists the open steps,
 * while display, locks and marker follow the step played last; when a step ends, a remaining one
 * is played again. StopGuideStep takes down only the display, so its callers must remove the id
 * from the list. s_nFinishMaxGuideId is the progress mark that eligibility reads and SaveFinishId
 * stores.
 */
#include "systems/guide/guide_logic.h"

#include <algorithm>
#include <charconv>

#include "core/effects/particle_manager.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/transform.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/data/adventure_data_mgr.h"
#include "resources/data/guide_data_mgr.h"
#include "resources/data/settings.h"
#include "resources/data/static_data.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/mission/mission_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "ui/core/ui_scene_mgrs.h"
#include "windows/guide/guide_force_mgr.h"
#include "world/edit/block_logic.h"

namespace Korvane::Qev::Logic::Guide {

namespace {

using Common::BeginConditionMap;
using Common::DebugEx;
using Common::GuideBeginCondition;
using Common::GuideNavTargetType;
using Common::Messenger;
using Common::MessengerEventDef;
using Common::MessengerMode;
using Data::Guide::GuideStepInfo;
using Data::Setting::GuideTempSettiong;

constexpr std::int32_t SCHEDULE_TYPE_FACTOR = 100;
/// Added to a function block's cell so the marker stands in the middle of the block.
constexpr Engine::Vec3 FUN_BLOCK_CENTRE{0.5f, 0.5f, 0.5f};

/// A decimal number of a table parameter; anything unreadable is 0.
template <class T>
T ParseNumber(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // from_chars accepts a minus sign but no plus, so " +5 " reads as 5 only because the sign is
    // removed here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "5x" gives 0, as do an empty text and a value too large
    // for T.
    return ec == std::errc{} && end == text.data() + text.size() ? value : T{};
}
std::int32_t ParseNumber(std::string_view text) { return ParseNumber<std::int32_t>(text); }

const Data::Guide::GuideDataMgr& Steps() { return Data::StaticData::GuideDataMgr(); }

/// The main player's attributes, when both exist.
const Player::PlayerAttr* MainAttr() {
    const Player::MainPlayer* player = Player::PlayerLogic::GetMainPlayer();
    return player ? player->RoleAttr().get() : nullptr;
}

bool IsRunning(const std::vector<std::int32_t>& running, std::int32_t id) {
    return std::find(running.begin(), running.end(), id) != running.end();
}

/// Whether the role's schedule reaches one of the stages of the copy.
bool HasPassedCopy(const Player::PlayerAttr& attr, std::int32_t copyId) {
    // One reached stage is enough, and equality counts: with a role schedule of 203, a row of type
    // 2, stage 3 passes, while stage 4 (204) does not. A copy without rows gives false.
    const std::int32_t schedule = GuideLogic::CreateSchedule(attr.CopyTypeId(), attr.CopyIndex());
    for (const auto& row : Data::StaticData::AdventureMgr().GetInfoByCopyId(copyId))
        if (GuideLogic::CreateSchedule(row.CopyTypeId, row.Param1) <= schedule) return true;
    return false;
}

bool HasMoreItems(std::string_view param) {
    // The comparison is strict: "1001:5" needs at least 6 of item 1001. Without a colon the count
    // is 0, so owning one is enough.
    const std::size_t colon = param.find(':');
    const std::int32_t itemId = ParseNumber(param.substr(0, colon));
    const std::int32_t count = colon == std::string_view::npos ? 0 : ParseNumber(param.substr(colon + 1));
    return ItemBag::ItemBagLogic::GetBagItemCount(itemId) > count;
}

bool HasWeaponStar(std::int32_t starLv) {
    return std::ranges::any_of(WeaponCultivate::WeaponCultivateLogic::AllCulDict(),
                               [starLv](const auto& entry) { return entry.second.RisingStarLv() >= starLv; });
}

/// The id of the mission now under way, when there is one.
std::optional<std::int32_t> CurrentMissionId() {
    const Data::Mission::MissionData* mission = Mission::MissionLogic::CurMission();
    if (!mission || !mission->MissionInfo()) return std::nullopt;
    return mission->MissionInfo()->MissionId;
}

}  // namespace

std::unique_ptr<GuideLogic> GuideLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    s_nFinishMaxGuideId = GuideTempSettiong::FinishGuideId();
    return std::make_unique<GuideLogic>(netObserver);
}

// Type outweighs stage, so schedules compare as plain numbers: type 2, stage 3 gives 203. The
// order holds only while stages stay below 100; stage 103 of type 1 would also give 203.
std::int32_t GuideLogic::CreateSchedule(std::uint8_t nCopyTypeId, std::uint8_t nCopyParam) {
    return nCopyTypeId * SCHEDULE_TYPE_FACTOR + nCopyParam;
}

// Takes the end at the index of the first start above the id, so the starts must ascend. With
// starts of 10 and 20, id 12 would take CHAPTER_ENDS[1]; an id at or past the last start takes the
// last end.
std::int32_t GuideLogic::ChapterEnd(std::int32_t guideId) {
    for (std::size_t i = 0; i < std::size(CHAPTER_STARTS); ++i)
        if (guideId < CHAPTER_STARTS[i]) return CHAPTER_ENDS[i];
    return CHAPTER_ENDS[std::size(CHAPTER_ENDS) - 1];
}

Engine::ParticleSystem* GuideLogic::TargetMarker() { return s_ParticleSystem.Get(); }

// ---- begin

bool GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent be, std::int32_t nParam) {
    return BeginSteps(be, nParam, nullptr);
}

bool GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent be, std::int32_t nParam,
                                    std::span<const BeginConditionMap> beginMap) {
    // The span goes by address to keep "no map" apart from an empty map: even an empty one selects
    // the mission check in IsEligible.
    return BeginSteps(be, nParam, &beginMap);
}

bool GuideLogic::BeginSteps(Common::GuideBeginEvent be, std::int32_t nParam,
                            const std::span<const BeginConditionMap>* beginMap) {
    const std::vector<const GuideStepInfo*> rows = Steps().GetGuideByBegin(be, nParam);
    if (rows.empty()) return false;
    // Rows are tested before the first is played, because playing changes the running list and the
    // progress mark that IsEligible reads. When several qualify, each takes the display over from
    // the one before.
    std::vector<const GuideStepInfo*> eligible;
    for (const GuideStepInfo* row : rows)
        if (row && IsEligible(*row, beginMap)) eligible.push_back(row);
    if (eligible.empty()) return false;
    for (const GuideStepInfo* row : eligible) PlayGuideStep(row);
    return true;
}

bool GuideLogic::IsEligible(const GuideStepInfo& step, const std::span<const BeginConditionMap>* beginMap) {
    if (IsRunning(m_RunningGuide, step.ID)) return false;
    // A step equal to the saved id is still open; only earlier ones are done.
    if (step.ID < GuideTempSettiong::FinishGuideId() || step.ID < s_nFinishMaxGuideId) return false;
    // A dependent step can begin only while the step it depends on is still running and is the one
    // LastGuideID reports.
    if (step.IsDepend && (m_RunningGuide.empty() || LastGuideID() != step.DependId)) return false;
    if (!MainAttr()) return false;
    return beginMap ? CheckMissionConditions(step, *beginMap) : CheckBeginConditions(step);
}

bool GuideLogic::CheckBeginConditions(const GuideStepInfo& step) {
    // A step with no conditions never begins; one without requirements needs an explicit None
    // entry.
    if (step.BeginConditionList.empty()) return false;
    const Player::PlayerAttr* attr = MainAttr();
    for (const BeginConditionMap& condition : step.BeginConditionList) {
        const std::string& param = condition.BeginConditionParam;
        bool holds = false;
        switch (condition.BeginCondition) {
            case GuideBeginCondition::None:
                holds = true;
                break;
            // Mission conditions are met only through CheckMissionConditions, so a step that
            // carries one cannot begin by the overload without a map.
            case GuideBeginCondition::MissionId:
                holds = false;
                break;
            case GuideBeginCondition::PassCopy:
                holds = attr && HasPassedCopy(*attr, ParseNumber(param));
                break;
            case GuideBeginCondition::Level:
                // The level must match exactly: a condition of 10 fails at level 11.
                holds = attr && attr->Level() == ParseNumber(param);
                break;
            case GuideBeginCondition::HasItem:
                holds = HasMoreItems(param);
                break;
            case GuideBeginCondition::WeaponStarLv:
                holds = HasWeaponStar(ParseNumber(param));
                break;
            default:
                holds = false;
                break;
        }
        if (!holds) return false;
    }
    return true;
}

bool GuideLogic::CheckMissionConditions(const GuideStepInfo& step, std::span<const BeginConditionMap> beginMap) {
    if (step.BeginConditionList.empty()) return false;
    const std::optional<std::int32_t> current = CurrentMissionId();
    for (const BeginConditionMap& condition : step.BeginConditionList) {
        if (condition.BeginCondition != GuideBeginCondition::MissionId) return false;
        const std::int32_t wanted = ParseNumber(condition.BeginConditionParam);
        bool holds = false;
        // The current mission decides alone, and the caller's map counts only when there is none.
        // With mission 5 under way and 7 wanted, the step is refused even if the map names 7.
        if (current) {
            holds = *current == wanted;
        } else {
            holds = std::any_of(beginMap.begin(), beginMap.end(), [wanted](const BeginConditionMap& entry) {
                return entry.BeginCondition == GuideBeginCondition::MissionId &&
                       ParseNumber(entry.BeginConditionParam) == wanted;
            });
        }
        if (!holds) return false;
    }
    return true;
}

// ---- play and stop

void GuideLogic::PlayGuideStep(const GuideStepInfo* step) {
    if (!step) return;
    // The earlier step loses only its display and stays listed, so it can return when this one
    // ends. A step played again is already listed, and the check below keeps its id from being
    // added twice.
    if (!m_RunningGuide.empty()) StopGuideStep(LastGuideID());
    if (MainAttr() && !IsRunning(m_RunningGuide, step->ID)) m_RunningGuide.push_back(step->ID);
    PlayGuideStepEffect(*step);
    const std::int32_t id = step->ID;  // ending steps may play another one
    // Playing a step is itself an end event: running steps whose row ends on this id are closed
    // now.
    CheckAndEndGuide(Common::GuideEndEvent::TiggerGuide, id);
}

void GuideLogic::PlayGuideStepEffect(const GuideStepInfo& step) {
    // Set before RefreshNavTarget, which reads the step from here. The pointer refers to the table
    // row and owns nothing.
    m_curGuideStepinfo = &step;
    const Data::Guide::GuideEffectInfo& effect = step.GuideEffect;
    m_IsLockMove = effect.m_IsLockMove;
    m_IsLockShortCut = effect.m_IsLockShortCut;
    m_IsLockMouseLook = effect.m_IsLockMouseLook;
    switch (effect.m_eLogicType) {
        case Common::GuideEffectType::ForceBlack:
            UIStructure::GuideForceMgr::PlayForceBlack(ParseNumber(effect.m_strViewName));
            break;
        case Common::GuideEffectType::DialogueView:
            UIStructure::GuideMgr::PlayGuide(effect);
            break;
        default:
            break;
    }
    RefreshNavTarget();
}

void GuideLogic::StopGuideStep(std::int32_t guideId) {
    // Looked up by id, since the step being stopped need not be the one on display.
    const GuideStepInfo* step = Steps().GetGuideById(guideId);
    if (!step) {
        DebugEx::LogError("GuideLogic StopGuideStep has appeared unknown GuideId, " + std::to_string(guideId),
                          ERR_UNKNOWN_GUIDE);
        m_curGuideStepinfo = nullptr;
        return;
    }
    switch (step->GuideEffect.m_eLogicType) {
        case Common::GuideEffectType::ForceBlack:
            UIStructure::GuideForceMgr::StopForceBlack(ParseNumber(step->GuideEffect.m_strViewName));
            break;
        case Common::GuideEffectType::DialogueView:
            UIStructure::GuideMgr::StopGuide();
            break;
        default:
            break;
    }
    Messenger<>::Broadcast(MessengerEventDef::GUIDE_NOTIFY_UIEND, MessengerMode::DONT_REQUIRE_LISTENER);
    m_IsLockMove = false;
    m_IsLockShortCut = false;
    m_IsLockMouseLook = false;
    if (step->GuideEffect.m_eGuideNavTargetType != GuideNavTargetType::None) {
        Messenger<>::Broadcast(MessengerEventDef::QUEST_NAVIGATE_ARROW_HIDE, MessengerMode::DONT_REQUIRE_LISTENER);
        m_guideFlagInfoPack.reset();
        UnloadEffect();
    }
    m_curGuideStepinfo = nullptr;
}

// ---- end, skip, stop all

void GuideLogic::CheckAndEndGuide(Common::GuideEndEvent ee, std::int32_t nParam) {
    for (const GuideStepInfo* row : Steps().GetGuideByEnd(ee, nParam)) {
        // Tested again for each row, because the replay below can come back into this method and
        // end further steps.
        if (!row || !IsRunning(m_RunningGuide, row->ID)) continue;
        const std::int32_t id = row->ID;
        StopGuideStep(id);
        // The mark only rises here: ending step 5 after step 8 leaves it at 8.
        if (id > s_nFinishMaxGuideId) {
            s_nFinishMaxGuideId = id;
            SaveFinishId();
        }
        // The id must leave the list before the replay, or LastGuideID could name the step that
        // just ended. With 5 and 8 running, ending 8 plays 5 again, which restores the display and
        // locks that StopGuideStep cleared.
        EraseRunning(id);
        if (!m_RunningGuide.empty()) PlayGuideStep(Steps().GetGuideById(LastGuideID()));
    }
}

void GuideLogic::SkipGuideStep(std::int32_t guideId) {
    if (!m_curGuideStepinfo || !IsRunning(m_RunningGuide, guideId)) return;
    StopGuideStep(guideId);
    // Skipping closes the rest of the chapter. If it ends at 19 while 12, 15 and 25 are running,
    // skipping 15 drops 12 and 15 and plays 25.
    s_nFinishMaxGuideId = ChapterEnd(guideId);
    SaveFinishId();
    std::erase_if(m_RunningGuide, [](std::int32_t id) { return id <= s_nFinishMaxGuideId; });
    if (!m_RunningGuide.empty()) PlayGuideStep(Steps().GetGuideById(LastGuideID()));
}

void GuideLogic::StopGuide() {
    // Loops over a copy, so a listener of the stop broadcast that changes the running list cannot
    // break the iteration. Stopping does not advance the progress mark.
    for (const std::int32_t id : std::vector(m_RunningGuide)) StopGuideStep(id);
    m_RunningGuide.clear();
}

void GuideLogic::DestroyAllData() {
    m_guideFlagInfoPack.reset();
    // The marker would otherwise stand at the old scene's point; a step played again places a new one.
    UnloadEffect();
    // The running list is left as it is, so open steps still count as running after the reset.
    m_curGuideStepinfo = nullptr;
    SetFinishGuideTemp();
}

void GuideLogic::SetFinishGuideTemp() {
    // Inside the first chapter progress is kept step by step; later chapters restart from their end.
    if (s_nFinishMaxGuideId > CHAPTER_ENDS[0]) {
        std::int32_t rounded = CHAPTER_ENDS[std::size(CHAPTER_ENDS) - 1];
        // The first end at or above the mark wins, so the ends must ascend: with ends of 10 and
        // 20, a mark of 12 becomes 20. IsEligible then refuses the steps below 20 but not 20
        // itself.
        for (const std::int32_t end : CHAPTER_ENDS)
            if (end >= s_nFinishMaxGuideId) {
                rounded = end;
                break;
            }
        s_nFinishMaxGuideId = rounded;
    }
    SaveFinishId();
}

void GuideLogic::SaveFinishId() { GuideTempSettiong::SetFinishGuideId(s_nFinishMaxGuideId); }

void GuideLogic::EraseRunning(std::int32_t guideId) { std::erase(m_RunningGuide, guideId); }

// ---- navigation target

std::optional<Engine::Vec3> GuideLogic::GetGuideTargetPos(GuideNavTargetType type, const std::string& key) {
    // An empty result means no marker, while a zero vector is a position like any other to
    // RefreshNavTarget.
    switch (type) {
        case GuideNavTargetType::NPC:
            return Engine::Vec3{0.0f};  // nothing resolves an NPC id yet
        case GuideNavTargetType::FunBlock: {
            const auto blockId = static_cast<std::uint16_t>(ParseNumber(key));
            return Block::BlockLogic::GetFunBlockPos(blockId) + FUN_BLOCK_CENTRE;
        }
        case GuideNavTargetType::Monster:
        case GuideNavTargetType::Block:
        case GuideNavTargetType::WorldPos: {
            // Splits a key such as "1.5,2,-3" at its commas. A wrong number of parts is logged,
            // but an empty or unreadable part quietly becomes 0.
            std::vector<std::string_view> parts;
            std::string_view rest = key;
            for (std::size_t comma; (comma = rest.find(',')) != std::string_view::npos; rest.remove_prefix(comma + 1))
                parts.push_back(rest.substr(0, comma));
            parts.push_back(rest);
            if (parts.size() != 3) {
                DebugEx::LogError("Guidelogic GetGuideTargetPos, arrStr error, full data : " + key);
                return Engine::Vec3{0.0f};
            }
            return Engine::Vec3{ParseNumber<float>(parts[0]), ParseNumber<float>(parts[1]),
                                ParseNumber<float>(parts[2])};
        }
        default:
            return std::nullopt;
    }
}

void GuideLogic::RefreshNavTarget() {
    if (!m_curGuideStepinfo) return;
    const Data::Guide::GuideEffectInfo& effect = m_curGuideStepinfo->GuideEffect;
    if (effect.m_eGuideNavTargetType == GuideNavTargetType::None) return;
    const std::optional<Engine::Vec3> pos = GetGuideTargetPos(effect.m_eGuideNavTargetType, effect.m_strGuideNavKey);
    if (!pos) return;
    // Stored before LoadEffect, because OnCallBackLoadEffect takes the position from here and may
    // run during that call.
    m_guideFlagInfoPack = GuideFlagInfoPack{effect.m_eGuideNavTargetType, effect.m_strGuideNavKey, *pos, *pos};
    LoadEffect();
    Messenger<Engine::Vec3>::Broadcast(MessengerEventDef::QUEST_NAVIGATE_ARROW_SHOW, *pos,
                                       MessengerMode::DONT_REQUIRE_LISTENER);
}

void GuideLogic::LoadEffect() {
    const std::string name(s_strGuideEffectName);
    if (s_bEffectLoaded) {
        OnCallBackLoadEffect(name);  // one load is held already: only move the marker
        return;
    }
    // The flag stands for a requested load, not a finished one. It is set first so that a callback
    // arriving at once passes its check.
    s_bEffectLoaded = true;
    ParticleManager::Instance().LoadEffectAsync(name, Common::Callback<std::string>::Of(&OnCallBackLoadEffect));
}

void GuideLogic::OnCallBackLoadEffect(std::string name) {
    // The target may have gone, or the load been given back, while the effect was loading.
    if (!m_guideFlagInfoPack || !s_bEffectLoaded) return;
    if (!s_ParticleSystem) {
        Engine::ParticleSystem* effect = ParticleManager::Instance().GetEffect(name);
        if (!effect) {
            DebugEx::LogError("GuideLogic OnCallBackLoadEffect, the effect instance is missing: " + name,
                              ERR_NO_EFFECT);
            return;
        }
        s_ParticleSystem = effect;
    }
    Engine::Transform& transform = s_ParticleSystem->GetTransform();
    transform.SetLocalRotation(Engine::Quat{1.0f, 0.0f, 0.0f, 0.0f});
    transform.SetLocalScale(Engine::Vec3{1.0f});
    transform.SetPosition(m_guideFlagInfoPack->m_v3FlagPos);
    // Stopping first makes a marker that is already playing start again at its new place.
    s_ParticleSystem->Stop();
    s_ParticleSystem->Play();
}

void GuideLogic::UnloadEffect() {
    const std::string name(s_strGuideEffectName);
    // Without a held load there is nothing to give back, so each request is matched by at most one
    // release.
    if (name.empty() || !s_bEffectLoaded) return;
    if (s_ParticleSystem) ParticleManager::Instance().RemoveEffectObject(name, s_ParticleSystem.Get());
    s_ParticleSystem = nullptr;
    // With the flag down, a load that completes later is ignored by OnCallBackLoadEffect and
    // places no marker.
    s_bEffectLoaded = false;
    ParticleManager::Instance().UnloadEffect(name);
}

}  // namespace Korvane::Qev::Logic::Guide
