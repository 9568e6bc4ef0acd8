// The tutorial step engine. Steps are rows of the guide table; the game reports begin and end events with a
// parameter, and a step whose conditions hold starts, shows its overlay or dialogue picture, locks movement,
// shortcuts or camera look, and may point at a navigation target marked by an effect. Progress is the highest
// finished step id, kept in "guidetemp.yml". State is class-wide; the logic manager owns the instance.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/shared_records.h"
#include "core/logic/base_logic.h"
#include "engine/math/math.h"
#include "engine/scene/object.h"
#include "resources/data/data_enums.h"

namespace Korvane::Qev::Data::Guide {
struct GuideStepInfo;
}

namespace Korvane::Engine {
class ParticleSystem;
}

namespace Korvane::Qev::Logic::Guide {

/// The current navigation target of a running step.
struct GuideFlagInfoPack {
    Common::GuideNavTargetType m_eCacheTargetType = Common::GuideNavTargetType::None;
    std::string m_strCacheKey;  // the navigation key it was built from
    Engine::Vec3 m_v3TargetPos{0.0f};
    Engine::Vec3 m_v3FlagPos{0.0f};
};

class GuideLogic : public BaseLogic {
public:
    /// The last step id of each chapter, in chapter order.
    static constexpr std::int32_t CHAPTER_ENDS[] = {100070, 110080, 120020, 130080, 140040, 150080};
    /// First step id of each chapter after the first, in chapter order.
    static constexpr std::int32_t CHAPTER_STARTS[] = {110000, 120000, 130000, 140000, 150000};
    static constexpr std::int32_t ERR_UNKNOWN_GUIDE = 1024702;
    static constexpr std::int32_t ERR_NO_EFFECT = 3027904;
    /// Effect asset of the navigation target marker.
    static constexpr std::string_view s_strGuideEffectName = "ef_guide_effect";

    /// Reads the saved finished step id.
    static std::unique_ptr<GuideLogic> CreateLogic(Network::NetMsgObserver& netObserver);
    explicit GuideLogic(Network::NetMsgObserver& netObserver) : BaseLogic(netObserver) {}

    /// Begins every eligible step of (event, parameter); true when at least one began.
    static bool CheckAndBeginGuide(Common::GuideBeginEvent be, std::int32_t nParam);
    /// The same, with mission conditions judged against `beginMap` (the mission just finished).
    static bool CheckAndBeginGuide(Common::GuideBeginEvent be, std::int32_t nParam,
                                   std::span<const Common::BeginConditionMap> beginMap);
    /// Ends the running steps of (event, parameter); the step before them plays again.
    static void CheckAndEndGuide(Common::GuideEndEvent ee, std::int32_t nParam);
    /// The skip button of a forced-guide item: the whole chapter counts as finished.
    static void SkipGuideStep(std::int32_t guideId);
    /// At a new login: stops every running step, finishing none.
    static void StopGuide();
    /// At every scene change: drops the target and the current step, rounds the finished id up to its chapter end.
    static void DestroyAllData();

    static bool IsLockMove() { return m_IsLockMove; }
    static bool IsLockShortCut() { return m_IsLockShortCut; }
    static bool IsLockMouseLook() { return m_IsLockMouseLook; }
    static const std::optional<GuideFlagInfoPack>& GuideFlagPack() { return m_guideFlagInfoPack; }
    /// The current (last started) step id; 0 when none runs.
    static std::int32_t LastGuideID() { return m_RunningGuide.empty() ? 0 : m_RunningGuide.back(); }
    static const std::vector<std::int32_t>& RunningGuide() { return m_RunningGuide; }
    static std::int32_t FinishMaxGuideId() { return s_nFinishMaxGuideId; }
    /// The step whose effect shows, or null.
    static const Data::Guide::GuideStepInfo* CurGuideStepInfo() { return m_curGuideStepinfo; }
    /// The placed target marker, or null.
    static Engine::ParticleSystem* TargetMarker();

    /// The schedule number a PassCopy condition compares: type x 100 + stage.
    static std::int32_t CreateSchedule(std::uint8_t nCopyTypeId, std::uint8_t nCopyParam);
    /// The last step id of the chapter that holds `guideId`.
    static std::int32_t ChapterEnd(std::int32_t guideId);
    /// The position a navigation key names for a target kind; nothing for None or an unknown kind.
    static std::optional<Engine::Vec3> GetGuideTargetPos(Common::GuideNavTargetType type, const std::string& key);

private:
    static bool BeginSteps(Common::GuideBeginEvent be, std::int32_t nParam,
                           const std::span<const Common::BeginConditionMap>* beginMap);
    static bool IsEligible(const Data::Guide::GuideStepInfo& step,
                           const std::span<const Common::BeginConditionMap>* beginMap);
    static bool CheckBeginConditions(const Data::Guide::GuideStepInfo& step);
    static bool CheckMissionConditions(const Data::Guide::GuideStepInfo& step,
                                       std::span<const Common::BeginConditionMap> beginMap);
    static void PlayGuideStep(const Data::Guide::GuideStepInfo* step);
    static void PlayGuideStepEffect(const Data::Guide::GuideStepInfo& step);
    static void StopGuideStep(std::int32_t guideId);
    static void RefreshNavTarget();
    static void SetFinishGuideTemp();
    static void SaveFinishId();
    static void EraseRunning(std::int32_t guideId);
    static void LoadEffect();
    static void OnCallBackLoadEffect(std::string name);
    static void UnloadEffect();

    inline static std::vector<std::int32_t> m_RunningGuide;
    inline static bool m_IsLockMove = false;
    inline static bool m_IsLockShortCut = false;
    inline static bool m_IsLockMouseLook = false;
    inline static std::optional<GuideFlagInfoPack> m_guideFlagInfoPack;
    inline static std::int32_t s_nFinishMaxGuideId = 0;
    inline static Engine::Ref<Engine::ParticleSystem> s_ParticleSystem;
    inline static bool s_bEffectLoaded = false;
    inline static const Data::Guide::GuideStepInfo* m_curGuideStepinfo = nullptr;
};

}  // namespace Korvane::Qev::Logic::Guide
