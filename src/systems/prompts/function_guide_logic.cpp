/*
 * Turns dungeon awards into a queue of prompts and carries the player's choice over to the lobby
 * city. The check methods compare stock plus award with what a level, recipe or star needs, and
 * append prompts to the class-wide s_GuideList. Prompts leave the list one at a time from the
 * front, so the order set by the sort is the order of play. Accepting a prompt stores a window
 * record before the return to the city starts, and CheckOpenUISync consumes that record on
 * arrival. The queue and the record are independent: emptying one leaves the other as it is.
 */
#include "systems/prompts/function_guide_logic.h"

#include <algorithm>
#include <map>

#include "core/common/game_value.h"
#include "core/logic/logic_mgr.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/data/map_data_mgr.h"
#include "resources/data/static_data.h"
#include "resources/data/weapon_data_mgr.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "systems/weapon/weapon_view_data.h"
#include "ui/core/ui_mgr.h"
#include "windows/prompts/ui_function_guide_mgr.h"
#include "world/world_map/world_map_logic.h"

namespace Korvane::Qev::Logic::FunctionGuide {

using WeaponCultivate::WeaponCultivateTap;
using WeaponCultivate::WeaponViewData;

// The sign is reversed against the enum so that an ascending sort puts higher kinds first: a
// rising star (2) against a level-up (0) gives -1 and so comes earlier.
int GuideData::CompareTo(const GuideData& other) const {
    if (m_GuideType > other.m_GuideType) return -1;
    if (m_GuideType == other.m_GuideType) return 0;
    return 1;
}

// Searches by the recipe's own index, not by the dictionary key. The pointer refers into the
// cultivate logic's dictionary, so use it at once or copy the recipe, as EnterGuideView does.
WeaponCultivate::WeaponCompoundData* WeaponUnlcokGuideData::CompoundData() const {
    for (auto& [key, recipe] : WeaponCultivate::WeaponCultivateLogic::AllCompoundDict())
        if (recipe.CompoundIdx() == CompoundIdx) return &recipe;
    return nullptr;
}

WeaponCultivate::WeaponCultivate* WeaponRisingStarGuideData::WeaponCulData() const {
    return WeaponCultivate::WeaponCultivateLogic::GetWeaponDataById(WeaponUid);
}

std::unique_ptr<FunctionGuideLogic> FunctionGuideLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    return std::make_unique<FunctionGuideLogic>(netObserver);
}

void FunctionGuideLogic::CheckAddLvGuide(const ItemMsgPack& awardItem, std::int32_t nMultiple) {
    if (awardItem.m_nItemID != Common::GameValue::ITEM_EXP_ID) return;
    const Player::MainPlayer* player = Player::PlayerLogic::GetMainPlayer();
    if (!player || !player->RoleAttr()) return;
    const std::int32_t level = player->RoleAttr()->Level();
    const std::int32_t exp = player->RoleAttr()->CurExp();
    // CalcLevel leaves its outputs untouched when the table has no next level, so they must start
    // at the current values. At the top level the comparison below then finds no change and queues
    // nothing.
    std::int32_t nowLevel = level;
    std::int32_t nowExp = exp;
    CalcLevel(level, exp, awardItem.m_nNum * nMultiple, nowLevel, nowExp);
    if (nowLevel == level) return;
    auto prompt = std::make_shared<LvUpGuideData>();
    prompt->OldLv = level;
    prompt->OldExp = exp;
    prompt->Nowlv = nowLevel;
    prompt->NowExp = nowExp;
    AddGuideData(std::move(prompt));
}

void FunctionGuideLogic::CalcLevel(std::int32_t curLevel, std::int32_t curScore, std::int32_t addScore,
                                   std::int32_t& targetLevel, std::int32_t& targetScore) {
    const Data::RoleLv::RoleLvDataMgr& levels = Data::StaticData::RoleLvMgr();
    // A row's Experience is the cost of reaching that level from the one before. From level 1 with
    // 50, adding 100 when level 2 costs 120 and level 3 costs 200: the sum 150 pays for level 2
    // and leaves 30, which is below 200, so the result is level 2 with 30.
    while (const Data::RoleLv::RoleLevelInfo* next = levels.GetRoleLevelInfo(curLevel + 1)) {
        addScore += curScore;
        if (addScore < next->Experience) {
            targetLevel = curLevel;
            targetScore = addScore;
            return;
        }
        addScore -= next->Experience;
        ++curLevel;
        // The old progress was already added to addScore; keeping it would count it again on the
        // next pass.
        curScore = 0;
        // Written on each level gained, so the leftover is still reported when the loop ends for
        // lack of a further row.
        targetLevel = curLevel;
        targetScore = addScore;
    }
}

void FunctionGuideLogic::CheckAddGuide(const std::optional<std::vector<ItemMsgPack>>& awardItems,
                                       std::int32_t nMultiple) {
    if (!awardItems) return;
    // Packs of the same item are summed first, so a requirement split over several packs is still
    // met: packs of 3 and 2 with a multiple of 2 count as 10.
    std::map<std::int32_t, std::int32_t> totals;
    for (const ItemMsgPack& pack : *awardItems) totals[pack.m_nItemID] += pack.m_nNum * nMultiple;
    const auto awarded = [&totals](std::int32_t itemId) {
        const auto found = totals.find(itemId);
        return found == totals.end() ? std::optional<std::int32_t>{} : std::optional<std::int32_t>{found->second};
    };
    for ([[maybe_unused]] const auto& [key, recipe] : WeaponCultivate::WeaponCultivateLogic::AllCompoundDict()) {
        if (recipe.Unlocked) continue;
        // Recipes whose shard is not in this award are skipped, even if the stock already
        // suffices. With 7 owned, 5 awarded and 10 needed, the prompt is queued with CurNum 12.
        const std::optional<std::int32_t> shards = awarded(recipe.UnlockItemId());
        if (!shards) continue;
        const std::int32_t sum = recipe.UnlcokItemCurNum() + *shards;
        if (sum < recipe.UnlockItemNeedNum()) continue;
        auto prompt = std::make_shared<WeaponUnlcokGuideData>();
        prompt->CurNum = sum;
        prompt->CompoundIdx = recipe.CompoundIdx();
        AddGuideData(std::move(prompt));
    }
    // Star prompts need both the power item and the weapon's own material in the same award; stock
    // alone does not trigger them.
    if (const std::optional<std::int32_t> power = awarded(Common::GameValue::WEAPON_RISINGSTAR_POWER_ID)) {
        const auto owned = [](std::int32_t itemId) {
            return ItemBag::ItemBagLogic::GetBagItemCount(Common::ItemBagType::Props, Common::BagTabType::PROP_PROP,
                                                          itemId);
        };
        // Each weapon is measured against the full stock plus award. Nothing is reserved, so one
        // award can queue prompts for several weapons that use the same power.
        for ([[maybe_unused]] const auto& [key, weapon] : WeaponCultivate::WeaponCultivateLogic::AllCulDict()) {
            const std::optional<std::int32_t> material = awarded(weapon.WeaponMatailId());
            if (!material || !weapon.EquipInfo()) continue;
            const Data::WeaponCultivate::WeaponRisingStarInfo* row =
                Data::StaticData::WeaponDataMgr().GetRisingStarInfoById(weapon.EquipInfo()->WeaponRisingStarId);
            if (!row || weapon.RisingStarLv() >= row->MaxLv()) continue;
            const auto next = row->GetRisingStarLvInfoByLv(weapon.RisingStarLv() + 1);
            if (!next) continue;
            if (owned(weapon.WeaponMatailId()) + *material < next->UpMatailNum) continue;
            if (owned(Common::GameValue::WEAPON_RISINGSTAR_POWER_ID) + *power < next->UpPowerNum) continue;
            auto prompt = std::make_shared<WeaponRisingStarGuideData>();
            prompt->WeaponUid = weapon.UID();
            AddGuideData(std::move(prompt));
        }
    }
    SortGuides();
}

void FunctionGuideLogic::SortGuides() {
    // A stable sort keeps prompts of one kind in the order they were queued. It covers the whole
    // list, including prompts added before this award was checked.
    std::stable_sort(s_GuideList.begin(), s_GuideList.end(),
                     [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
}

void FunctionGuideLogic::AddGuideData(std::shared_ptr<GuideData> data) {
    if (data) s_GuideList.push_back(std::move(data));
}

void FunctionGuideLogic::PlayGuide(Common::Callback<> finishCb) {
    if (s_GuideList.empty()) return;
    UIStructure::UIFunctionGuideMgr::PlayGuides(std::move(finishCb));
}

std::shared_ptr<GuideData> FunctionGuideLogic::DequeueOneGuide() {
    if (s_GuideList.empty()) return nullptr;
    std::shared_ptr<GuideData> first = std::move(s_GuideList.front());
    s_GuideList.erase(s_GuideList.begin());
    return first;
}

void FunctionGuideLogic::EnterGuideView(const GuideData& data) {
    using UIStructure::UIFlag;
    // The casts below rely on the kind tag, which each subclass fixes in its constructor; a new
    // kind needs its own case here.
    switch (data.GuideType()) {
        case FuncGuideType::WeaponRisingStar:
            s_WorldMapViewData = OpenViewData{
                UIFlag::ui_weapon, WeaponViewData{WeaponCultivateTap::RisingStar,
                                                  static_cast<const WeaponRisingStarGuideData&>(data).WeaponUid}};
            break;
        case FuncGuideType::WeaponUnlock: {
            // Stays empty when the recipe can no longer be found; the compound tab is then opened
            // without a selection.
            std::any selected;
            if (const auto* recipe = static_cast<const WeaponUnlcokGuideData&>(data).CompoundData()) selected = *recipe;
            s_WorldMapViewData =
                OpenViewData{UIFlag::ui_weapon, WeaponViewData{WeaponCultivateTap::Compound, std::move(selected)}};
        } break;
        case FuncGuideType::LVUp:
            s_WorldMapViewData = OpenViewData{UIFlag::ui_scenes_roleinfo, {}};
            break;
    }
    // Must come after the record is stored, because the city entry reads it.
    World::WorldMapLogic::EnterWorldMapMsg();
}

Engine::Task<> FunctionGuideLogic::CheckOpenUISync() {
    if (!s_WorldMapViewData) co_return;
    // Copied because the static record may be replaced while the coroutine is suspended in the
    // window's opening.
    const OpenViewData record = *s_WorldMapViewData;
    co_await UIStructure::UIMgr::Instance().ShowUISync(record.WorldMapUI, record.ViewPrama, {});
    s_WorldMapViewData.reset();
}

}  // namespace Korvane::Qev::Logic::FunctionGuide
