// The prompts queued after a dungeon award and the window recorded for the return to the lobby city.
#include "systems/prompts/function_guide_logic.h"

#include <gtest/gtest.h>

#include "core/app_fixture.h"
#include "core/common/game_value.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/player_fixture.h"

namespace Korvane::Qev::Logic::FunctionGuide {
namespace {

class FunctionGuideLogicTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Data::StaticData::ResetForTests();
        // Level 2 needs 100 from level 1, level 3 another 200; 4 is the top.
        Tests::LoadTable("rolelv",
                         {{"rows",
                           {{{"Level", 1}, {"Experience", 0}, {"RoleHp", 100}},
                            {{"Level", 2}, {"Experience", 100}, {"RoleHp", 120}},
                            {{"Level", 3}, {"Experience", 200}, {"RoleHp", 140}},
                            {{"Level", 4}, {"Experience", 300}, {"RoleHp", 160}}}}},
                         Data::StaticData::RoleLvMgr());
        m_player = &Engine::GameObject::Create("MainPlayer_3").AddComponent<Player::MainPlayer>();
        auto attr = std::make_shared<Player::PlayerAttr>();
        attr->SetRoleId(3);
        attr->SetLevel(1);
        attr->SetCurExp(50);
        m_player->SetRoleAttr(attr);
        Player::PlayerLogic::SetMainPlayer(m_player, 3);
    }
    void TearDown() override {
        Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        FunctionGuideLogic::DestoryAllData();
        FunctionGuideLogic::SetWorldMapViewData(std::nullopt);
        Data::StaticData::ResetForTests();
        AppFixture::TearDown();
    }
    static std::pair<int, int> Walk(int level, int exp, int add) {
        int toLevel = level, toExp = exp;
        FunctionGuideLogic::CalcLevel(level, exp, add, toLevel, toExp);
        return {toLevel, toExp};
    }
    Player::MainPlayer* m_player = nullptr;
};

TEST_F(FunctionGuideLogicTest, LevelWalkOverTheRoleLevelTable) {
    const struct {
        int level, exp, add;
        std::pair<int, int> reached;
    } cases[] = {
        {1, 50, 120, {2, 70}},  // over one level
        {1, 50, 40, {1, 90}},   // short of the next
        {1, 0, 650, {4, 50}},   // over every level: the top keeps the rest
        {4, 30, 500, {4, 30}},  // already at the top
        {2, 199, 1, {3, 0}},    // exactly the next level
    };
    for (const auto& [level, exp, add, reached] : cases)
        EXPECT_EQ(Walk(level, exp, add), reached) << level << exp << add;
}

TEST_F(FunctionGuideLogicTest, ExperienceAwardQueuesALevelUpCountedByTheMultiplier) {
    FunctionGuideLogic::CheckAddLvGuide({Common::GameValue::ITEM_EXP_ID + 1, 500}, 1);
    EXPECT_FALSE(FunctionGuideLogic::HasGuide()) << "only the experience item counts";
    FunctionGuideLogic::CheckAddLvGuide({Common::GameValue::ITEM_EXP_ID, 30}, 1);
    EXPECT_FALSE(FunctionGuideLogic::HasGuide()) << "50 + 30 stays below level 2";
    FunctionGuideLogic::CheckAddLvGuide({Common::GameValue::ITEM_EXP_ID, 30}, 2);
    ASSERT_TRUE(FunctionGuideLogic::HasGuide()) << "the advert doubles it to 60: 110 reaches level 2";
    const auto prompt = std::dynamic_pointer_cast<LvUpGuideData>(FunctionGuideLogic::DequeueOneGuide());
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(std::tuple(prompt->OldLv, prompt->OldExp, prompt->Nowlv, prompt->NowExp), std::tuple(1, 50, 2, 10));
    EXPECT_EQ(FunctionGuideLogic::DequeueOneGuide(), nullptr);
    EXPECT_FALSE(FunctionGuideLogic::HasGuide());
}

TEST_F(FunctionGuideLogicTest, PromptsPlayStarsFirstThenUnlocksThenTheLevelUp) {
    FunctionGuideLogic::AddGuideData(std::make_shared<LvUpGuideData>());
    FunctionGuideLogic::AddGuideData(std::make_shared<WeaponRisingStarGuideData>());
    FunctionGuideLogic::AddGuideData(std::make_shared<WeaponUnlcokGuideData>());
    FunctionGuideLogic::AddGuideData(std::make_shared<WeaponRisingStarGuideData>());
    FunctionGuideLogic::CheckAddGuide(std::vector<ItemMsgPack>{{Common::GameValue::WEAPON_RISINGSTAR_POWER_ID, 1}}, 1);
    std::vector<FuncGuideType> order;
    while (auto prompt = FunctionGuideLogic::DequeueOneGuide()) order.push_back(prompt->GuideType());
    EXPECT_EQ(order, (std::vector{FuncGuideType::WeaponRisingStar, FuncGuideType::WeaponRisingStar,
                                  FuncGuideType::WeaponUnlock, FuncGuideType::LVUp}));
    EXPECT_EQ(LvUpGuideData().CompareTo(WeaponUnlcokGuideData()), 1);
    EXPECT_EQ(LvUpGuideData().CompareTo(LvUpGuideData()), 0);
}

TEST_F(FunctionGuideLogicTest, TheEnterButtonRecordsTheWindowAndAScenechangeKeepsIt) {
    FunctionGuideLogic::AddGuideData(std::make_shared<LvUpGuideData>());
    FunctionGuideLogic::EnterGuideView(LvUpGuideData());
    ASSERT_TRUE(FunctionGuideLogic::WorldMapViewData().has_value());
    EXPECT_EQ(FunctionGuideLogic::WorldMapViewData()->WorldMapUI, UIStructure::UIFlag::ui_scenes_roleinfo);
    EXPECT_FALSE(FunctionGuideLogic::HasGuide()) << "the return to the city drops the prompts not yet shown";
    FunctionGuideLogic::DestoryAllData();
    EXPECT_TRUE(FunctionGuideLogic::WorldMapViewData().has_value());

    FunctionGuideLogic::SetWorldMapViewData(std::nullopt);
    auto open = FunctionGuideLogic::CheckOpenUISync();
    EXPECT_FALSE(open.Step()) << "no record: the task ends at once";
}

}  // namespace
}  // namespace Korvane::Qev::Logic::FunctionGuide
