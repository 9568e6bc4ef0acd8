// The tutorial guide steps, indexed by the events that begin and end them so that the guide logic finds the
// steps of an event with two map lookups. Owned by StaticData.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/common/shared_records.h"
#include "resources/data/data_enums.h"
#include "resources/data/keyed_rows.h"
#include "resources/data/static_data_mgr_base.h"

namespace Korvane::Qev::Data::Guide {

using Common::BeginConditionMap;
using Common::EndConditionMap;

/// What a running step shows and locks.
struct GuideEffectInfo {
    Common::GuideEffectType m_eLogicType = Common::GuideEffectType::None;
    std::string m_strViewName;
    bool m_IsLockMove = false;
    bool m_IsLockShortCut = false;
    bool m_IsLockMouseLook = false;
    std::int32_t m_nMapId = 0;
    std::string m_strGuideNavKey;
    Common::GuideNavTargetType m_eGuideNavTargetType = Common::GuideNavTargetType::None;
};

struct GuideStepInfo {
    std::int32_t ID = 0;
    Common::GuideBeginEvent BeginEvent = Common::GuideBeginEvent::None;
    std::int32_t BeginParam = 0;
    std::vector<BeginConditionMap> BeginConditionList;
    bool IsDepend = false;
    std::int32_t DependId = 0;
    Common::GuideEndEvent EndEvent = Common::GuideEndEvent::None;
    std::int32_t EndParam = 0;
    std::vector<EndConditionMap> EndConditionList;
    GuideEffectInfo GuideEffect;

    void Save(TableReader& fs);
};

class GuideDataMgr : public StaticDataMgrBase {
public:
    using StaticDataMgrBase::Load;
    using StaticDataMgrBase::StaticDataMgrBase;

    const GuideStepInfo* GetGuideById(std::int32_t nGuideID) const { return m_dicGuideInfos.Find(nGuideID); }
    /// The steps registered for exactly this event and parameter, in registration order.
    std::vector<const GuideStepInfo*> GetGuideByBegin(Common::GuideBeginEvent beginEvent, std::int32_t param) const;
    std::vector<const GuideStepInfo*> GetGuideByEnd(Common::GuideEndEvent endEvent, std::int32_t param) const;
    /// The first step, in id-map order, that follows `nGuideId`.
    const GuideStepInfo* GetGuideByDependId(std::int32_t nGuideId) const;
    const KeyedRows<std::int32_t, GuideStepInfo>& DicGuideInfos() const { return m_dicGuideInfos; }

    /// Adds a new step, or replaces a known one (its old registrations are withdrawn first).
    void AddGuideStepInfo(GuideStepInfo item);
    void RemoveGuideStepInfo(std::int32_t nGuideID);

    void Load(TableReader& fs) override;
    /// Empties the id map only; the event indices keep their ids.
    void Destroy() override { m_dicGuideInfos.Clear(); }

private:
    using Index = std::map<std::int32_t, std::vector<std::int32_t>>;

    void Register(const GuideStepInfo& step);
    void Unregister(const GuideStepInfo& step);
    std::vector<const GuideStepInfo*> Steps(const std::vector<std::int32_t>* ids, std::string_view operation,
                                            std::int32_t code) const;

    KeyedRows<std::int32_t, GuideStepInfo> m_dicGuideInfos;
    std::map<Common::GuideBeginEvent, Index> m_dicGuideByBegin;
    std::map<Common::GuideEndEvent, Index> m_dicGuideByEnd;
};

}  // namespace Korvane::Qev::Data::Guide
