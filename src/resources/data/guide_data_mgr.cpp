/*
 * Reads guide steps from a table and keeps them in an id map, with two indices beside it that lead
 * from a begin or end event and its parameter to step ids. The indices hold ids and not rows, so a
 * query first collects ids and then resolves them through the id map. Adding, removing and loading
 * a step must therefore change the map and both indices together.
 */
#include "resources/data/guide_data_mgr.h"

#include <algorithm>

#include "core/log/debug_ex.h"

namespace Korvane::Qev::Data::Guide {

using Common::DebugEx;

namespace {

constexpr std::int32_t kCodeSameGuide = 2013001;
constexpr std::int32_t kCodeUnknownBegin = 1013002;
constexpr std::int32_t kCodeUnknownEnd = 1013003;

// Uses find at both levels, so asking about an unknown event or parameter gives null and does not
// create an empty entry, as operator[] would.
template <class Outer>
const std::vector<std::int32_t>* FindIds(const Outer& index, typename Outer::key_type event, std::int32_t param) {
    const auto outer = index.find(event);
    if (outer == index.end()) return nullptr;
    const auto inner = outer->second.find(param);
    return inner == outer->second.end() ? nullptr : &inner->second;
}

// Takes out one occurrence of the id and keeps the order of the rest. A list that becomes empty
// stays in the index, and a query then simply yields no steps.
template <class Outer>
void RemoveId(Outer& index, typename Outer::key_type event, std::int32_t param, std::int32_t id) {
    const auto outer = index.find(event);
    if (outer == index.end()) return;
    const auto inner = outer->second.find(param);
    if (inner == outer->second.end()) return;
    auto& ids = inner->second;
    if (const auto it = std::find(ids.begin(), ids.end(), id); it != ids.end()) ids.erase(it);
}

}  // namespace

// Despite its name this fills the step from the reader. The order of the reads is the field order
// of the table, so moving one line misreads what follows it.
void GuideStepInfo::Save(TableReader& fs) {
    ID = fs.ReadI32();
    BeginEvent = static_cast<Common::GuideBeginEvent>(fs.ReadU16());
    BeginParam = fs.ReadI32();
    BeginConditionList = fs.ReadList<BeginConditionMap>(
        [](TableReader& in) {
            // The condition is read in a statement of its own because function arguments may be
            // evaluated in any order, and its number comes before its string in the table.
            const auto condition = static_cast<Common::GuideBeginCondition>(in.ReadU16());
            return BeginConditionMap(condition, in.ReadString());
        },
        4, 4);
    IsDepend = fs.ReadBool();
    DependId = fs.ReadI32();
    EndEvent = static_cast<Common::GuideEndEvent>(fs.ReadU16());
    EndParam = fs.ReadI32();
    EndConditionList = fs.ReadList<EndConditionMap>(
        [](TableReader& in) {
            EndConditionMap entry;
            entry.SetEndCondition(static_cast<Common::GuideEndCondition>(in.ReadU16()));
            entry.SetEndConditonParam(in.ReadString());
            return entry;
        },
        4, 4);
    GuideEffect.m_eLogicType = static_cast<Common::GuideEffectType>(fs.ReadU8());
    GuideEffect.m_strViewName = fs.ReadString();
    GuideEffect.m_IsLockMove = fs.ReadBool();
    GuideEffect.m_IsLockShortCut = fs.ReadBool();
    GuideEffect.m_IsLockMouseLook = fs.ReadBool();
    GuideEffect.m_nMapId = fs.ReadI32();
    GuideEffect.m_strGuideNavKey = fs.ReadString();
    GuideEffect.m_eGuideNavTargetType = static_cast<Common::GuideNavTargetType>(fs.ReadU8());
}

void GuideDataMgr::Register(const GuideStepInfo& step) {
    m_dicGuideByBegin[step.BeginEvent][step.BeginParam].push_back(step.ID);
    m_dicGuideByEnd[step.EndEvent][step.EndParam].push_back(step.ID);
}

void GuideDataMgr::Unregister(const GuideStepInfo& step) {
    RemoveId(m_dicGuideByBegin, step.BeginEvent, step.BeginParam, step.ID);
    RemoveId(m_dicGuideByEnd, step.EndEvent, step.EndParam, step.ID);
}

// A null list means that nothing is registered and gives an empty result without a log entry. An
// id that has no row is logged with the caller's name and code, then skipped.
std::vector<const GuideStepInfo*> GuideDataMgr::Steps(const std::vector<std::int32_t>* ids, std::string_view operation,
                                                      std::int32_t code) const {
    std::vector<const GuideStepInfo*> steps;
    if (!ids) return steps;
    for (const std::int32_t id : *ids) {
        if (const auto* step = m_dicGuideInfos.Find(id))
            steps.push_back(step);
        else
            DebugEx::Log("GuideDataMgr " + std::string(operation) + " has appeared unknown id, " + std::to_string(id),
                         code);
    }
    return steps;
}

std::vector<const GuideStepInfo*> GuideDataMgr::GetGuideByBegin(Common::GuideBeginEvent beginEvent,
                                                                std::int32_t param) const {
    return Steps(FindIds(m_dicGuideByBegin, beginEvent, param), "GetGuideByBegin", kCodeUnknownBegin);
}

std::vector<const GuideStepInfo*> GuideDataMgr::GetGuideByEnd(Common::GuideEndEvent endEvent,
                                                              std::int32_t param) const {
    return Steps(FindIds(m_dicGuideByEnd, endEvent, param), "GetGuideByEnd", kCodeUnknownEnd);
}

// No index covers this relation, so the rows are scanned. IsDepend is tested as well, since
// DependId also holds a number, 0 by default, in steps that depend on nothing.
const GuideStepInfo* GuideDataMgr::GetGuideByDependId(std::int32_t nGuideId) const {
    return m_dicGuideInfos.FindFirst(
        [&](const GuideStepInfo& step) { return step.IsDepend && step.DependId == nGuideId; });
}

void GuideDataMgr::AddGuideStepInfo(GuideStepInfo item) {
    const auto id = item.ID;
    // A replaced step must not stay registered under its old events.
    if (const auto* old = m_dicGuideInfos.Find(id)) Unregister(*old);
    // Registration reads the item, so it has to come before the move below. If step 7 changes its
    // BeginParam from 3 to 5, its id leaves list 3 and joins the end of list 5.
    Register(item);
    m_dicGuideInfos.Put(id, std::move(item));
}

void GuideDataMgr::RemoveGuideStepInfo(std::int32_t nGuideID) {
    const auto* step = m_dicGuideInfos.Find(nGuideID);
    if (!step) return;
    // The step points at the row in the id map, so its events must be read before the row is
    // erased.
    Unregister(*step);
    m_dicGuideInfos.Erase(nGuideID);
}

void GuideDataMgr::Load(TableReader& fs) {
    LoadSection<GuideStepInfo>(fs, [&](GuideStepInfo row, int) {
        const auto id = row.ID;
        // The first row with an id wins here, whereas AddGuideStepInfo lets the later one replace
        // it. The check precedes Register, because a rejected row would otherwise leave its id
        // listed under events that the kept row does not have.
        if (m_dicGuideInfos.Contains(id)) {
            DebugEx::LogWarning("GuideDataMgr Load warning, same guide id has appear, " + std::to_string(id),
                                kCodeSameGuide);
            return;
        }
        Register(row);
        m_dicGuideInfos.Add(id, std::move(row));
    });
}

}  // namespace Korvane::Qev::Data::Guide
