/*
 * Runs the timed buffs of one player: each record counts down its remaining time and owns a
 * particle effect on the body, while the set adds up the benefits, speed and temperature of its
 * records. A record is initialised from its static row and end time, ticked by the set's OnUpdate,
 * and has its effect released once finished. Finishing does not take it out of the set: it still
 * counts in the sums until RemoveBuff. The set keeps a list of ids, which can be sorted by
 * remaining time, beside the table of records, and adding or removing must change both.
 */
#include "player/buff/player_buff.h"

#include <algorithm>
#include <chrono>

#include "core/common/game_func.h"
#include "core/effects/particle_manager.h"
#include "core/log/debug_ex.h"
#include "core/logic/time_logic.h"
#include "engine/platform/time.h"
#include "engine/scene/transform.h"
#include "resources/data/buff_data_mgr.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"

namespace Korvane::Qev::Logic::Player {

using Common::DebugEx;
using Data::StaticData;
using Data::Tips::SystemTips;

namespace {

/// The key that tells this model's effect callbacks from others' on the same record.
constexpr std::uintptr_t kLoadCallbackKey = 1;

std::uint8_t TypeOf(const Data::Buff::BuffInfo& row) { return static_cast<std::uint8_t>(row.BuffType); }

/// A record's own temperature state, from the temperature it gives and its neutral range.
TemperatureState OwnState(std::int32_t produced, std::int32_t low, std::int32_t high) {
    if (produced > 0) return TemperatureState::Hot;
    if (produced < 0) return TemperatureState::Cold;
    // A neutral range wholly above zero cancels heat, so it is shown as cold: 5 to 20 gives Cold,
    // -20 to -5 gives Hot, and -5 to 5, which spans zero, gives Normal.
    if (low > 0 && high > 0) return TemperatureState::Cold;
    if (low < 0 && high < 0) return TemperatureState::Hot;
    return TemperatureState::Normal;
}

}  // namespace

// One record.

void PlayerBuffInfo::InitPlayerBuffInfo(std::int32_t buffId, std::int32_t itemId, std::int64_t beginTime,
                                        std::int64_t endTime, Engine::Ref<Engine::GameObject> effectDock) {
    (void)beginTime;
    m_isFinish = false;
    m_nBuffID = buffId;
    m_nItemID = itemId;
    m_transEffectDock = effectDock;
    // An end time of 0 stays at the clock's start, long past, so such a record ends at once.
    Common::DateTime endTicks{};
    if (endTime != 0) endTicks = Common::GameFunc::ConvertSecondToDateTime(static_cast<double>(endTime));

    // Without a row the record keeps its ids but does not start running, so users of BuffInfo must
    // allow for null.
    m_curBuffInfo = StaticData::BuffMgr().GetBuffInfo(buffId);
    if (!m_curBuffInfo) {
        DebugEx::LogError(
            "UI_ItemBag_BuffItem InitBuffItem, BuffInfo can not be null, ID: " + std::to_string(m_nBuffID),
            kCodeBuffRowMissing);
        return;
    }
    // Duration 0 means no countdown: the end time is ignored, no effect is loaded and OnUpdate
    // does not finish the record. It goes when removed, or is finished by StopByStandUp if its row
    // allows that.
    if (m_curBuffInfo->Duration == 0) return;
    if (endTicks == Common::DateTime{})
        DebugEx::LogWarning(
            "UI_ItemBag_BuffItem InitBuffItem, nEndTicks == 0 ?? Check it , m_nBuffID " + std::to_string(m_nBuffID),
            kCodeBuffEndTimeZero);
    // Measured against the server's clock, because the end time comes from there; from here on the
    // record counts down by frame time alone.
    const auto remaining = endTicks - Timer::TimeLogic::ServerTime();
    if (remaining < Common::DateTime::duration::zero()) {
        m_isFinish = true;
        return;
    }
    m_nCDTime = std::chrono::duration<float>(remaining).count();
    if (m_nCDTime > 0) {
        // Set before the load starts, because loading, fetching and releasing the effect all go by
        // this name.
        m_strEffectName = m_curBuffInfo->StrEffect;
        CreateEffect();
        m_isRunning = true;
    } else {
        DebugEx::Log("UI_ItemBag_BuffItem InitBuffItem, BuffInfo can not be null, ID: " + std::to_string(m_nBuffID),
                     kCodeBuffNoTimeLeft);
    }
}

void PlayerBuffInfo::OnUpdate() { OnUpdate(Engine::Time::DeltaTime()); }

void PlayerBuffInfo::OnUpdate(float deltaSeconds) {
    // A record that never started running is skipped, so its unset countdown cannot finish it.
    if (!m_isRunning || m_isFinish) return;
    m_nCDTime -= deltaSeconds;
    if (m_nCDTime <= 0) m_isFinish = true;
}

void PlayerBuffInfo::StopByStandUp() {
    // Running is not required here, so a record without a countdown can be broken off too. The
    // effect is left to the caller to release.
    if (!m_curBuffInfo || !m_curBuffInfo->CanBeBreakOff) return;
    m_isRunning = false;
    m_isFinish = true;
}

Common::Callback<std::string> PlayerBuffInfo::LoadCallback() {
    // The weak reference lets a load that completes late find the record gone and do nothing,
    // instead of keeping it alive. It needs a record owned by a shared pointer. Owner and key are
    // the same on each call, so ReleaseBuff can build a matching callback for the unload.
    return Common::Callback<std::string>::Keyed(this, kLoadCallbackKey, [self = weak_from_this()](std::string name) {
        if (const auto record = self.lock()) record->OnCallBack_LoadEffectFinish(std::move(name));
    });
}

void PlayerBuffInfo::CreateEffect() { ParticleManager::Instance().LoadEffectAsync(m_strEffectName, LoadCallback()); }

void PlayerBuffInfo::OnCallBack_LoadEffectFinish(std::string name) {
    Engine::ParticleSystem* effect = ParticleManager::Instance().GetEffect(m_strEffectName);
    if (!effect) {
        DebugEx::LogError("PlayerBuffInfo OnCallBack_LoadEffectFinish, ParticleSystem can not be null. " + name,
                          kCodeBuffEffectMissing);
        return;
    }
    m_curParticleSystem = effect;
    Engine::Transform& transform = effect->GetTransform();
    transform.SetParent(m_transEffectDock ? &m_transEffectDock->GetTransform() : nullptr);
    // Set after SetParent because local values are relative to the new parent; this puts the
    // effect right at the dock.
    transform.SetLocalPosition(Engine::Vec3(0));
    transform.SetLocalRotation(Engine::Quat(1, 0, 0, 0));
    transform.SetLocalScale(Engine::Vec3(1));
    effect->Stop();
    effect->Play();
}

void PlayerBuffInfo::ReleaseBuff() {
    // The empty name marks a record with nothing to release. This makes repeated calls harmless,
    // which the set relies on: its OnUpdate calls this every frame for a finished record.
    if (m_strEffectName.empty()) return;
    auto& effects = ParticleManager::Instance();
    effects.RemoveEffectObject(m_strEffectName, m_curParticleSystem.Get());
    m_curParticleSystem = nullptr;
    // Also done when no effect instance has arrived yet, so a load still under way is given up as
    // well. The name is cleared only afterwards, since both calls need it.
    effects.UnloadEffect(m_strEffectName, LoadCallback());
    m_strEffectName.clear();
}

// The set.

auto PlayerBuff::Find(std::int32_t buffId) -> std::vector<std::pair<std::int32_t, BuffRecord>>::iterator {
    // A linear search over pairs kept in the order they were added; callers must compare the
    // result with end before using it.
    return std::ranges::find(m_dicBuffInfos, buffId, &std::pair<std::int32_t, BuffRecord>::first);
}

auto PlayerBuff::Find(std::int32_t buffId) const -> std::vector<std::pair<std::int32_t, BuffRecord>>::const_iterator {
    return std::ranges::find(m_dicBuffInfos, buffId, &std::pair<std::int32_t, BuffRecord>::first);
}

void PlayerBuff::AddBuff(BuffRecord record) {
    if (!record) return;
    const std::int32_t id = record->BuffID();
    // List and table are checked separately, so an id left in just one of them is cleaned up too.
    // Adding 7 again to 5, 7, 9 gives 5, 9, 7.
    if (const auto it = std::ranges::find(m_listBuffIDs, id); it != m_listBuffIDs.end()) {
        DebugEx::LogWarning("PlayerBuff AddBuff, m_listBuffIDs Contains key :  " + std::to_string(id),
                            kCodeBuffListDuplicate);
        m_listBuffIDs.erase(it);
    }
    if (const auto it = Find(id); it != m_dicBuffInfos.end()) {
        DebugEx::LogWarning("PlayerBuff AddBuff, m_dicBuffInfos Contains key :  " + std::to_string(id),
                            kCodeBuffTableDuplicate);
        // The replaced record's effect would otherwise stay on the body and its load never be undone.
        if (it->second && it->second != record) it->second->ReleaseBuff();
        m_dicBuffInfos.erase(it);
    }
    m_listBuffIDs.push_back(id);
    m_dicBuffInfos.emplace_back(id, std::move(record));
}

void PlayerBuff::RemoveBuff(std::int32_t buffId) {
    const auto listed = std::ranges::find(m_listBuffIDs, buffId);
    // The list decides: an id missing from it returns here without touching the table.
    if (listed == m_listBuffIDs.end()) {
        DebugEx::LogWarning("PlayerBuff RemoveBuff, No Buff In List , nBuffID : " + std::to_string(buffId),
                            kCodeBuffNotInList);
        return;
    }
    m_listBuffIDs.erase(listed);
    if (const auto it = Find(buffId); it != m_dicBuffInfos.end()) {
        // Released before the erase, which may drop the last reference to the record.
        if (it->second) it->second->ReleaseBuff();
        m_dicBuffInfos.erase(it);
    }
}

PlayerBuff::BuffRecord PlayerBuff::GetBuffInfo(std::int32_t buffId) const {
    const auto it = Find(buffId);
    // Null stands both for an unknown id and for an entry without a record.
    return it == m_dicBuffInfos.end() ? nullptr : it->second;
}

void PlayerBuff::OnUpdate() { OnUpdate(Engine::Time::DeltaTime()); }

void PlayerBuff::OnUpdate(float deltaSeconds) {
    for (const auto& [id, record] : m_dicBuffInfos) {
        if (!record) continue;
        record->OnUpdate(deltaSeconds);
        // Only the effect goes; the entry stays, so the loop does not change the container it
        // walks over.
        if (record->IsFinish()) record->ReleaseBuff();
    }
}

void PlayerBuff::StopByStandUp() {
    for (const auto& [id, record] : m_dicBuffInfos)
        if (record) record->StopByStandUp();
    // Releases whatever is finished by now, including records whose time had already run out.
    for (const auto& [id, record] : m_dicBuffInfos)
        if (record && record->IsFinish()) record->ReleaseBuff();
}

void PlayerBuff::ReLineBuffList() {
    // An id without a record counts as 0 seconds and so sorts towards the front.
    const auto timeOf = [this](std::int32_t id) {
        const BuffRecord record = GetBuffInfo(id);
        return record ? record->CDTime() : 0.0f;
    };
    // Sorts the ids by rising remaining time and leaves the table's order alone. Times 10, 30, 20
    // become 30, 10, 20 after the first outer pass, then 10, 30, 20, then 10, 20, 30. The inner
    // loop must start at 0: starting it behind i would turn the order round.
    const std::size_t count = m_listBuffIDs.size();
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = 0; j < count; ++j)
            if (timeOf(m_listBuffIDs[i]) < timeOf(m_listBuffIDs[j])) std::swap(m_listBuffIDs[i], m_listBuffIDs[j]);
}

std::map<Common::BuffBenefitType, float> PlayerBuff::MathBuffAdditionalEffect() const {
    // A type no buff gives is absent from the result rather than 0; two benefits of 5 and 3 of one
    // type give 8.
    std::map<Common::BuffBenefitType, float> sums;
    for (const auto& [id, record] : m_dicBuffInfos) {
        if (!record || !record->BuffInfo()) continue;
        for (const Common::BuffBenefit& benefit : record->BuffInfo()->ListBuffBenefit)
            sums[benefit.m_eBuffType] += benefit.m_nBuffValue;
    }
    return sums;
}

void PlayerBuff::RefreshTemperatureState() {
    m_strTemperatureTips.clear();
    std::int32_t speedValue = 0;
    float speedPercent = 0;
    std::int32_t total = 0;
    std::string weatherText, itemText;
    std::vector<std::pair<std::int32_t, std::int32_t>> neutralRanges;  // (low, high)

    for (const auto& [id, record] : m_dicBuffInfos) {
        if (!record) {
            DebugEx::LogError(
                "PlayerBuff FilterNeutralizeTemperature, Player BuffInfo can not be null. ID: " + std::to_string(id),
                kCodeBuffRecordMissing);
            continue;
        }
        const Data::Buff::BuffInfo* row = record->BuffInfo();
        if (!row) {
            DebugEx::LogError(
                "PlayerBuff FilterNeutralizeTemperature, Static BuffInfo can not be null. ID: " + std::to_string(id),
                kCodeBuffRecordRowMissing);
            continue;
        }
        // Speed is summed before the temperature filter below, so buffs that have nothing to do
        // with temperature still count.
        speedValue += row->TransMoveSpeedValue;
        speedPercent += row->TransMoveSpeedPercent;
        // With several weather buffs the last one in table order is kept.
        if (TypeOf(*row) == kWeatherBuffType) {
            m_nWeatherBuffID = id;
            m_WeatherBuffInfo = record;
        }

        const std::int32_t produced = row->ProduceTemperature;
        // A record that gives no temperature and comes from no item takes no further part, so its
        // neutral range is not considered either.
        if (produced == 0 && record->ItemID() == 0) continue;
        const std::int32_t low = row->LowNeutralizeTemperature, high = row->HighNeutralizeTemperature;
        const std::string colour = SwitchTemperatureColor(OwnState(produced, low, high));
        if (record->ItemID() == 0) {
            weatherText += row->StrBuffName + " " + colour + std::to_string(produced) + "</color>\n";
        } else if (TypeOf(*row) == kItemTemperatureBuffType) {
            // Only item buffs of this type get a line of text; other item buffs, and those whose
            // item row is missing, still add their temperature and range below.
            if (const auto* item = StaticData::ItemMgr().GetItemById(record->ItemID()))
                itemText += item->ItemName + " " + colour + row->StrBuffName + "</color>\n";
            else
                DebugEx::LogError("PlayerBuff FilterNeutralizeTemperature, ItemInfo can not be null: " +
                                      std::to_string(record->ItemID()),
                                  kCodeBuffItemMissing);
        }
        total += produced;
        // A range of 0 to 0 means the row has none.
        if (low != 0 || high != 0) neutralRanges.emplace_back(low, high);
    }

    // The percentage is a fraction and each speed point is worth a tenth: 0.2 and 3 points give (2
    // + 10 + 3) / 10 = 1.5. Without buffs the scale is 1.
    m_nSpeedScale = (speedPercent * 10 + 10 + static_cast<float>(speedValue)) / 10;

    // Tested after the loop because each range must be held against the full total, not a partial
    // one. One range is enough and its bounds count: a total of 20 is neutral with 5 to 10 and 15
    // to 20.
    const bool neutral = std::ranges::any_of(
        neutralRanges, [total](const auto& range) { return range.first <= total && total <= range.second; });
    TemperatureState state = TemperatureState::Normal;
    if (!neutral) {
        // The limits are not symmetric: heat needs a total of kHotTemperature, while -1 is already
        // Cold.
        if (total >= kHotTemperature)
            state = TemperatureState::Hot;
        else if (total < 0)
            state = TemperatureState::Cold;
    }
    m_nCurTemperatureState = state;

    // Drops the last line break so the text does not end in an empty line; the check is needed
    // because pop_back on an empty string is undefined.
    if (!itemText.empty()) itemText.pop_back();
    m_strTemperatureTips = SystemTips::GetTipsContent("TemperatureTipsTitle") + ":" + SwitchCurTemperatureState(state) +
                           "\n" + weatherText + "\n" + itemText;
}

// Gives only the opening tag; the caller must append the closing one.
std::string PlayerBuff::SwitchTemperatureColor(TemperatureState state) {
    std::string tag = "<color=#";
    if (state == TemperatureState::Cold)
        tag += "136295";
    else if (state == TemperatureState::Hot)
        tag += "b11414";
    return tag + ">";
}

std::string PlayerBuff::SwitchCurTemperatureState(TemperatureState state) {
    std::string text = SwitchTemperatureColor(state);
    switch (state) {
        case TemperatureState::Normal:
            text += SystemTips::GetTipsContent("TemperatureState_Normal");
            break;
        case TemperatureState::Hot:
            text += SystemTips::GetTipsContent("TemperatureState_Hot");
            break;
        case TemperatureState::Cold:
            text += SystemTips::GetTipsContent("TemperatureState_Cold");
            break;
        // None adds no word, so the result is just the empty pair of tags.
        case TemperatureState::None:
            break;
    }
    return text + "</color>";
}

}  // namespace Korvane::Qev::Logic::Player
