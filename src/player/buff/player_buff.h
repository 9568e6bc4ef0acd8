// The buff model of one role, owned by its Player. It keeps timed buff records, each with its static buff row, the
// seconds it has left and a particle effect hung on the body, and derives from them a movement and operation speed
// scale, a temperature state with its tip text, and the sums of the buffs' extra benefits. Records are shared
// (made with std::make_shared) so that an effect still loading can tell whether its record is gone.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/common/shared_enums.h"
#include "core/events/callback.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/game_object.h"

namespace Korvane::Qev::Data::Buff {
struct BuffInfo;
}

namespace Korvane::Qev::Logic::Player {

enum class TemperatureState : std::uint8_t { None = 0, Normal = 1, Hot = 2, Cold = 3 };

/// One timed buff on a role: its row, its countdown and its effect.
class PlayerBuffInfo : public std::enable_shared_from_this<PlayerBuffInfo> {
public:
    PlayerBuffInfo() = default;
    PlayerBuffInfo(const PlayerBuffInfo&) = delete;
    PlayerBuffInfo& operator=(const PlayerBuffInfo&) = delete;

    /// Times are Unix milliseconds; the begin time is not used. A row without a duration neither runs nor ends;
    /// otherwise the record counts down the time left to the end by the server's clock and shows the row's effect.
    void InitPlayerBuffInfo(std::int32_t buffId, std::int32_t itemId, std::int64_t beginTime, std::int64_t endTime,
                            Engine::Ref<Engine::GameObject> effectDock);
    /// Counts down by the frame time while running; at 0 or below the record is finished.
    void OnUpdate();
    void OnUpdate(float deltaSeconds);
    /// Ends the record when its row may be broken off (eating interrupted, food put away).
    void StopByStandUp();
    void CreateEffect();
    /// Hands the effect instance back and undoes its load; nothing without an effect.
    void ReleaseBuff();
    void OnCallBack_LoadEffectFinish(std::string name);

    std::int32_t BuffID() const { return m_nBuffID; }
    std::int32_t ItemID() const { return m_nItemID; }
    float CDTime() const { return m_nCDTime; }
    bool IsRunning() const { return m_isRunning; }
    bool IsFinish() const { return m_isFinish; }
    const std::string& EffectName() const { return m_strEffectName; }
    Engine::ParticleSystem* CurParticleSystem() const { return m_curParticleSystem.Get(); }
    const Data::Buff::BuffInfo* BuffInfo() const { return m_curBuffInfo; }

private:
    /// The loader's callback; equal for every call on this record, so an unload withdraws a load in flight.
    Common::Callback<std::string> LoadCallback();

    std::int32_t m_nBuffID = 0;
    std::int32_t m_nItemID = 0;
    float m_nCDTime = 0;  // seconds left
    bool m_isRunning = false;
    bool m_isFinish = false;
    std::string m_strEffectName;  // empty when no effect is in use
    Engine::Ref<Engine::GameObject> m_transEffectDock;
    Engine::Ref<Engine::ParticleSystem> m_curParticleSystem;
    const Data::Buff::BuffInfo* m_curBuffInfo = nullptr;  // a row of the buff table
};

class PlayerBuff {
public:
    using BuffRecord = std::shared_ptr<PlayerBuffInfo>;

    PlayerBuff() = default;

    /// Stores the record under its buff id; a record already there is replaced (its effect released first).
    void AddBuff(BuffRecord record);
    void RemoveBuff(std::int32_t buffId);
    /// The record of the id, or null.
    BuffRecord GetBuffInfo(std::int32_t buffId) const;
    /// Steps every record; a finished record's effect is released, the record stays.
    void OnUpdate();
    void OnUpdate(float deltaSeconds);
    /// Ends every record that may be broken off, then releases the effects of all finished ones.
    void StopByStandUp();
    /// Orders the id list by time left, shortest first.
    void ReLineBuffList();
    /// Rebuilds the speed scale, the temperature state and its tip text from the records.
    void RefreshTemperatureState();
    /// The sum of the records' extra benefits, by type.
    std::map<Common::BuffBenefitType, float> MathBuffAdditionalEffect() const;

    /// "<color=#...>" for Hot and Cold, "<color=#>" otherwise.
    static std::string SwitchTemperatureColor(TemperatureState state);
    /// The state's name in its colour, closed by "</color>".
    static std::string SwitchCurTemperatureState(TemperatureState state);

    std::int32_t WeatherBuffID() const { return m_nWeatherBuffID; }
    const BuffRecord& WeatherInfo() const { return m_WeatherBuffInfo; }
    const std::vector<std::int32_t>& ListBuffIDs() const { return m_listBuffIDs; }
    TemperatureState CurTemperatureState() const { return m_nCurTemperatureState; }
    void SetCurTemperatureState(TemperatureState state) { m_nCurTemperatureState = state; }
    const std::string& StrTemperatureTips() const { return m_strTemperatureTips; }
    float SpeedScale() const { return m_nSpeedScale; }

    /// The buff type of the weather buff, and the one whose item names its line of the tip text.
    static constexpr std::uint8_t kWeatherBuffType = 10;
    static constexpr std::uint8_t kItemTemperatureBuffType = 31;
    /// A total of this or more, outside every neutral range, is hot.
    static constexpr std::int32_t kHotTemperature = 2;

private:
    std::vector<std::pair<std::int32_t, BuffRecord>>::iterator Find(std::int32_t buffId);
    std::vector<std::pair<std::int32_t, BuffRecord>>::const_iterator Find(std::int32_t buffId) const;

    std::int32_t m_nWeatherBuffID = 0;
    BuffRecord m_WeatherBuffInfo;
    std::vector<std::int32_t> m_listBuffIDs;
    // Records by buff id, in insertion order: the tip text lists them in that order.
    std::vector<std::pair<std::int32_t, BuffRecord>> m_dicBuffInfos;
    TemperatureState m_nCurTemperatureState = TemperatureState::None;
    std::string m_strTemperatureTips;
    float m_nSpeedScale = 1;
};

/// Log codes of the buff model.
inline constexpr std::int32_t kCodeBuffEndTimeZero = 2027901;
inline constexpr std::int32_t kCodeBuffNoTimeLeft = 1027902;
inline constexpr std::int32_t kCodeBuffRowMissing = 3027903;
inline constexpr std::int32_t kCodeBuffEffectMissing = 3027904;
inline constexpr std::int32_t kCodeBuffItemMissing = 3027905;
inline constexpr std::int32_t kCodeBuffRecordMissing = 3027906;
inline constexpr std::int32_t kCodeBuffRecordRowMissing = 3027907;
inline constexpr std::int32_t kCodeBuffListDuplicate = 2027908;
inline constexpr std::int32_t kCodeBuffTableDuplicate = 2027909;
inline constexpr std::int32_t kCodeBuffNotInList = 3027910;

}  // namespace Korvane::Qev::Logic::Player
