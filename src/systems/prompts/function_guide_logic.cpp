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
#include "ui/core/ui_mgr.h"
#include "world/world_map/world_map_logic.h"

namespace Korvane::Qev::Logic::FunctionGuide {

int GuideData::CompareTo(const GuideData& other) const {
    if (m_GuideType > other.m_GuideType) return -1;
    if (m_GuideType == other.m_GuideType) return 0;
    return 1;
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
    while (const Data::RoleLv::RoleLevelInfo* next = levels.GetRoleLevelInfo(curLevel + 1)) {
        addScore += curScore;
        if (addScore < next->Experience) {
            targetLevel = curLevel;
            targetScore = addScore;
            return;
        }
        addScore -= next->Experience;
        ++curLevel;
        curScore = 0;
        targetLevel = curLevel;
        targetScore = addScore;
    }
}

void FunctionGuideLogic::CheckAddGuide(const std::optional<std::vector<ItemMsgPack>>& awardItems,
                                       std::int32_t nMultiple) {
    if (!awardItems) return;
    std::map<std::int32_t, std::int32_t> totals;
    for (const ItemMsgPack& pack : *awardItems) totals[pack.m_nItemID] += pack.m_nNum * nMultiple;
    // PENDING: WeaponCultivateLogic::AllCompoundDict, ItemBagLogic::GetBagItemCount — a locked recipe whose
    //          UnlcokItemCurNum + the awarded shards reach UnlockItemNeedNum queues a WeaponUnlcokGuideData
    // PENDING: WeaponCultivateLogic::AllCulDict — with star power awarded, a weapon below its top star whose owned
    //          and awarded material and power reach the next star's UpMatailNum and UpPowerNum queues a
    //          WeaponRisingStarGuideData
    (void)totals;
    SortGuides();
}

void FunctionGuideLogic::SortGuides() {
    std::stable_sort(s_GuideList.begin(), s_GuideList.end(),
                     [](const auto& a, const auto& b) { return a->CompareTo(*b) < 0; });
}

void FunctionGuideLogic::AddGuideData(std::shared_ptr<GuideData> data) {
    if (data) s_GuideList.push_back(std::move(data));
}

void FunctionGuideLogic::PlayGuide(Common::Callback<> finishCb) {
    if (s_GuideList.empty()) return;
    // PENDING: UIFunctionGuideMgr::PlayGuides (finishCb)
    (void)finishCb;
}

std::shared_ptr<GuideData> FunctionGuideLogic::DequeueOneGuide() {
    if (s_GuideList.empty()) return nullptr;
    std::shared_ptr<GuideData> first = std::move(s_GuideList.front());
    s_GuideList.erase(s_GuideList.begin());
    return first;
}

void FunctionGuideLogic::EnterGuideView(const GuideData& data) {
    using UIStructure::UIFlag;
    switch (data.GuideType()) {
        case FuncGuideType::WeaponRisingStar:
            // PENDING: WeaponViewData {SelectType RisingStar, SelectItem the weapon's uid} as the argument
            s_WorldMapViewData = OpenViewData{UIFlag::ui_weapon, {}};
            break;
        case FuncGuideType::WeaponUnlock:
            // PENDING: WeaponViewData {SelectType Compound, SelectItem the recipe} as the argument
            s_WorldMapViewData = OpenViewData{UIFlag::ui_weapon, {}};
            break;
        case FuncGuideType::LVUp:
            s_WorldMapViewData = OpenViewData{UIFlag::ui_scenes_roleinfo, {}};
            break;
    }
    World::WorldMapLogic::EnterWorldMapMsg();
}

Engine::Task<> FunctionGuideLogic::CheckOpenUISync() {
    if (!s_WorldMapViewData) co_return;
    const OpenViewData record = *s_WorldMapViewData;
    co_await UIStructure::UIMgr::Instance().ShowUISync(record.WorldMapUI, record.ViewPrama, {});
    s_WorldMapViewData.reset();
}

}  // namespace Korvane::Qev::Logic::FunctionGuide
