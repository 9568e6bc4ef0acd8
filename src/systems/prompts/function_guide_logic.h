// The prompts queued after a dungeon award (a level-up, a weapon recipe now unlockable, a weapon ready for its next
// star), played as pop-ups when the player leaves the mission result, and the record of the window to open once
// the lobby city has been entered. The state is class-wide; the logic manager owns the instance. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "core/events/callback.h"
#include "core/logic/base_logic.h"
#include "engine/tasks/task.h"
#include "net/messages/gamecopy_messages.h"
#include "ui/core/ui_flag.h"

namespace Korvane::Qev::Logic::WeaponCultivate {
class WeaponCompoundData;
class WeaponCultivate;
}  // namespace Korvane::Qev::Logic::WeaponCultivate

namespace Korvane::Qev::Logic::FunctionGuide {

using Network::AwardBox::ItemMsgPack;

enum class FuncGuideType : std::int32_t { LVUp = 0, WeaponUnlock = 1, WeaponRisingStar = 2 };

/// One queued prompt. Prompts order by kind, the higher kind first.
class GuideData {
public:
    explicit GuideData(FuncGuideType type) : m_GuideType(type) {}
    virtual ~GuideData() = default;
    FuncGuideType GuideType() const { return m_GuideType; }
    /// -1 when this kind is greater than the other's, 0 when equal, 1 when smaller.
    int CompareTo(const GuideData& other) const;

private:
    FuncGuideType m_GuideType;
};

/// Level and experience (within the level) before and after the award.
class LvUpGuideData : public GuideData {
public:
    LvUpGuideData() : GuideData(FuncGuideType::LVUp) {}
    std::int32_t OldLv = 0;
    std::int32_t Nowlv = 0;
    std::int32_t OldExp = 0;
    std::int32_t NowExp = 0;
};

/// A locked weapon recipe whose shards now reach what unlocking needs.
class WeaponUnlcokGuideData : public GuideData {
public:
    WeaponUnlcokGuideData() : GuideData(FuncGuideType::WeaponUnlock) {}
    std::int32_t CurNum = 0;       // shards owned once the award is added
    std::int32_t CompoundIdx = 0;  // the recipe

    /// The recipe among the role's, or null when the role has none at that index.
    WeaponCultivate::WeaponCompoundData* CompoundData() const;
};

/// A cultivated weapon whose star material and star power now reach its next star.
class WeaponRisingStarGuideData : public GuideData {
public:
    WeaponRisingStarGuideData() : GuideData(FuncGuideType::WeaponRisingStar) {}
    std::int64_t WeaponUid = 0;  // the weapon

    /// The weapon's cultivation record, or null once the weapon is gone.
    WeaponCultivate::WeaponCultivate* WeaponCulData() const;
};

/// A window to open once the lobby city is entered, with its argument (may be empty).
struct OpenViewData {
    UIStructure::UIFlag WorldMapUI = UIStructure::UIFlag::ui_none;
    std::any ViewPrama;
};

class FunctionGuideLogic : public BaseLogic {
public:
    using BaseLogic::BaseLogic;
    static std::unique_ptr<FunctionGuideLogic> CreateLogic(Network::NetMsgObserver& netObserver);

    /// Queues a level-up prompt when the experience award (times nMultiple) lifts the main player's level.
    static void CheckAddLvGuide(const ItemMsgPack& awardItem, std::int32_t nMultiple);
    /// Queues weapon-unlock and rising-star prompts for the items got, then sorts the queue.
    static void CheckAddGuide(const std::optional<std::vector<ItemMsgPack>>& awardItems, std::int32_t nMultiple);
    /// Walks the role level table from (curLevel, curScore) adding addScore; the result starts at (curLevel,
    /// curScore) and at the top level keeps the leftover experience.
    static void CalcLevel(std::int32_t curLevel, std::int32_t curScore, std::int32_t addScore,
                          std::int32_t& targetLevel, std::int32_t& targetScore);
    static void AddGuideData(std::shared_ptr<GuideData> data);
    static bool HasGuide() { return !s_GuideList.empty(); }
    /// Hands the queue to the pop-up host; nothing (and no callback) without a queue.
    static void PlayGuide(Common::Callback<> finishCb);
    /// Removes and returns the first prompt, or null.
    static std::shared_ptr<GuideData> DequeueOneGuide();
    /// The enter button of a prompt: records the window to act in, then returns to the lobby city.
    static void EnterGuideView(const GuideData& data);
    /// The lobby-city entry's last step: opens the recorded window, then clears the record.
    static Engine::Task<> CheckOpenUISync();
    /// Drops the queue; the window record stays.
    static void DestoryAllData() { s_GuideList.clear(); }

    static const std::optional<OpenViewData>& WorldMapViewData() { return s_WorldMapViewData; }
    static void SetWorldMapViewData(std::optional<OpenViewData> value) { s_WorldMapViewData = std::move(value); }
    static const std::vector<std::shared_ptr<GuideData>>& GuideList() { return s_GuideList; }

private:
    static void SortGuides();

    inline static std::vector<std::shared_ptr<GuideData>> s_GuideList;
    inline static std::optional<OpenViewData> s_WorldMapViewData;
};

}  // namespace Korvane::Qev::Logic::FunctionGuide
