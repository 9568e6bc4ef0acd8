// The prompts queued after a dungeon award and the window recorded for the return to the lobby city.
#include "systems/prompts/function_guide_logic.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/app_fixture.h"
#include "core/common/game_value.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/packed_content.h"
#include "player/player_fixture.h"
#include "resources/data/weapon_data_mgr.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "systems/weapon/weapon_view_data.h"

namespace Korvane::Qev::Logic::FunctionGuide {
namespace {

// Puts a level 1 role with 50 experience on a four-level table, so each test can work out by hand
// how far an award carries it. The prompt queue, the recorded window, the main player and the
// tables are static state reached through class names, so SetUp builds them and TearDown must
// clear them or they leak into the next test.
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
        // The object name, the role id in the attributes and the id given to SetMainPlayer all use
        // role 3 and should change together.
        m_player = &Engine::GameObject::Create("MainPlayer_3").AddComponent<Player::MainPlayer>();
        auto attr = std::make_shared<Player::PlayerAttr>();
        attr->SetRoleId(3);
        attr->SetLevel(1);
        attr->SetCurExp(50);
        m_player->SetRoleAttr(attr);
        Player::PlayerLogic::SetMainPlayer(m_player, 3);
    }
    void TearDown() override {
        // The player logic lets go of the raw pointer before the base fixture tears down what it
        // set up.
        Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        FunctionGuideLogic::DestoryAllData();
        // Needs its own reset, because DestoryAllData leaves the recorded window in place.
        FunctionGuideLogic::SetWorldMapViewData(std::nullopt);
        Data::StaticData::ResetForTests();
        AppFixture::TearDown();
    }
    // Starts both out values at the input, so a walk that writes nothing reads as "no change", as
    // in the case already at the top level.
    static std::pair<int, int> Walk(int level, int exp, int add) {
        int toLevel = level, toExp = exp;
        FunctionGuideLogic::CalcLevel(level, exp, add, toLevel, toExp);
        return {toLevel, toExp};
    }
    Player::MainPlayer* m_player = nullptr;
};

// Each level's cost is taken off as it is passed. From level 1 with 50, adding 120 makes 170, less
// 100 leaves 70 at level 2. From level 1 with 0, 650 less 100, 200 and 300 leaves 50 at level 4.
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
    // The check does not add the award to the role, so the 30 of the call before is not carried
    // over. The sum is again 50 plus 30 times 2, which is 110, and level 2 takes 100 of it,
    // leaving the 10 expected below.
    FunctionGuideLogic::CheckAddLvGuide({Common::GameValue::ITEM_EXP_ID, 30}, 2);
    ASSERT_TRUE(FunctionGuideLogic::HasGuide()) << "the advert doubles it to 60: 110 reaches level 2";
    const auto prompt = std::dynamic_pointer_cast<LvUpGuideData>(FunctionGuideLogic::DequeueOneGuide());
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(std::tuple(prompt->OldLv, prompt->OldExp, prompt->Nowlv, prompt->NowExp), std::tuple(1, 50, 2, 10));
    // An empty queue gives null instead of failing, which is what lets a caller drain it in a
    // loop.
    EXPECT_EQ(FunctionGuideLogic::DequeueOneGuide(), nullptr);
    EXPECT_FALSE(FunctionGuideLogic::HasGuide());
}

TEST_F(FunctionGuideLogicTest, PromptsPlayStarsFirstThenUnlocksThenTheLevelUp) {
    // Added with the last to play first, so that plain insertion order could not pass the test.
    FunctionGuideLogic::AddGuideData(std::make_shared<LvUpGuideData>());
    FunctionGuideLogic::AddGuideData(std::make_shared<WeaponRisingStarGuideData>());
    FunctionGuideLogic::AddGuideData(std::make_shared<WeaponUnlcokGuideData>());
    FunctionGuideLogic::AddGuideData(std::make_shared<WeaponRisingStarGuideData>());
    // Star power alone must add nothing: the order expected below holds just the two star prompts
    // queued by hand.
    FunctionGuideLogic::CheckAddGuide(std::vector<ItemMsgPack>{{Common::GameValue::WEAPON_RISINGSTAR_POWER_ID, 1}}, 1);
    std::vector<FuncGuideType> order;
    while (auto prompt = FunctionGuideLogic::DequeueOneGuide()) order.push_back(prompt->GuideType());
    EXPECT_EQ(order, (std::vector{FuncGuideType::WeaponRisingStar, FuncGuideType::WeaponRisingStar,
                                  FuncGuideType::WeaponUnlock, FuncGuideType::LVUp}));
    // A positive result means this prompt plays after the other one. Two prompts of the same kind
    // compare equal.
    EXPECT_EQ(LvUpGuideData().CompareTo(WeaponUnlcokGuideData()), 1);
    EXPECT_EQ(LvUpGuideData().CompareTo(LvUpGuideData()), 0);
}

TEST_F(FunctionGuideLogicTest, TheEnterButtonRecordsTheWindowAndAScenechangeKeepsIt) {
    // This prompt stays in the queue while another one is entered, so the later check that the
    // queue is empty has something to prove.
    FunctionGuideLogic::AddGuideData(std::make_shared<LvUpGuideData>());
    FunctionGuideLogic::EnterGuideView(LvUpGuideData());
    ASSERT_TRUE(FunctionGuideLogic::WorldMapViewData().has_value());
    EXPECT_EQ(FunctionGuideLogic::WorldMapViewData()->WorldMapUI, UIStructure::UIFlag::ui_scenes_roleinfo);
    EXPECT_FALSE(FunctionGuideLogic::HasGuide()) << "the return to the city drops the prompts not yet shown";
    // Stands for the clearing at a scene change. The record has to outlive it, since it is read
    // after the return to the city.
    FunctionGuideLogic::DestoryAllData();
    EXPECT_TRUE(FunctionGuideLogic::WorldMapViewData().has_value());

    FunctionGuideLogic::SetWorldMapViewData(std::nullopt);
    auto open = FunctionGuideLogic::CheckOpenUISync();
    EXPECT_FALSE(open.Step()) << "no record: the task ends at once";
}

/// The sample weapon tables: the bow's recipe wants shards, its next star wants the same shards and star power.
class WeaponPromptTest : public FunctionGuideLogicTest {
protected:
    static constexpr std::int32_t kBow = 501;
    static constexpr std::int64_t kBowUid = 77;
    void SetUp() override {
        // The base SetUp resets the static data, so the weapon tables can only be loaded after it.
        FunctionGuideLogicTest::SetUp();
        Tests::LoadTable("item", Tests::ContentTable("item.json"), Data::StaticData::ItemMgr());
        Tests::LoadTable("equipment", Tests::ContentTable("equipment.json"), Data::StaticData::EquipmentMgr());
        Tests::LoadTable("weapon", Tests::ContentTable("weapon.json"), Data::StaticData::WeaponDataMgr());
        const auto* equip = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(kBow);
        // A failed assertion here leaves SetUp at once and gtest then skips the test body, so the
        // tests can rely on the fields set below.
        ASSERT_NE(equip, nullptr);
        // The shard id and the star costs are read from the tables, not written out, so the tests
        // follow changes in the sample content.
        m_shard = equip->WeaponUnlockItem;
        const auto* stars = Data::StaticData::WeaponDataMgr().GetRisingStarInfoById(equip->WeaponRisingStarId);
        ASSERT_NE(stars, nullptr);
        const auto first = stars->GetRisingStarLvInfoByLv(1);
        ASSERT_TRUE(first.has_value());
        m_starMaterial = first->UpMatailNum;
        m_starPower = first->UpPowerNum;
        // The star test awards one less than this, which would be a negative count if the cost
        // were 0.
        ASSERT_GT(m_starPower, 0);
    }
    void TearDown() override {
        WeaponCultivate::WeaponCultivateLogic::SerilizeData(std::nullopt, std::nullopt, {});
        ItemBag::ItemBagLogic::DestroyAllData();
        FunctionGuideLogicTest::TearDown();
    }
    /// The role owns `shards` of the bow's shards (props bag) and, when `withBow`, a bow at star 0.
    void Own(std::uint16_t shards, bool withBow) {
        std::vector<Network::Item::ItemMsgInfo> stacks;
        Network::Item::ItemMsgInfo shard;
        shard.m_ItemUId = 5, shard.m_BagId = Common::ItemBagType::Props,
        shard.m_TabType = Common::BagTabType::PROP_PROP;
        shard.m_ItemId = m_shard, shard.m_nCount = shards;
        if (shards > 0) stacks.push_back(shard);
        Network::Item::ItemMsgInfo bow;
        bow.m_ItemUId = kBowUid, bow.m_BagId = Common::ItemBagType::ShortCut, bow.m_ItemId = kBow, bow.m_nCount = 1;
        if (withBow) stacks.push_back(bow);
        // Emptied first, so that the stacks given here are all the bag holds. The same bow then
        // goes to the weapon logic as well, keeping the two models in agreement.
        ItemBag::ItemBagLogic::DestroyAllData();
        ItemBag::ItemBagLogic::Serialize(stacks, 0);
        WeaponCultivate::WeaponCultivateLogic::SerilizeData(
            std::nullopt, std::nullopt,
            withBow ? std::vector<Network::Item::ItemMsgInfo>{bow} : std::vector<Network::Item::ItemMsgInfo>{});
        // Drops whatever is queued by now, so the test sees only prompts from its own awards.
        FunctionGuideLogic::DestoryAllData();
    }
    // Reads the kinds in playing order without taking the prompts out, unlike DequeueOneGuide, so
    // a test can still look at the front one.
    static std::vector<FuncGuideType> Queue() {
        std::vector<FuncGuideType> kinds;
        for (const auto& prompt : FunctionGuideLogic::GuideList()) kinds.push_back(prompt->GuideType());
        return kinds;
    }
    // Searches by the item a recipe makes, as the dictionary key is not relied on. Null when no
    // recipe makes the bow.
    const WeaponCultivate::WeaponCompoundData* BowRecipe() const {
        for ([[maybe_unused]] const auto& [key, recipe] : WeaponCultivate::WeaponCultivateLogic::AllCompoundDict())
            if (recipe.ItemId() == kBow) return &recipe;
        return nullptr;
    }
    std::int32_t m_shard = 0, m_starMaterial = 0, m_starPower = 0;
};

TEST_F(WeaponPromptTest, ShardsThatReachARecipeQueueAnUnlockThatOpensTheCompoundTab) {
    Own(4, false);
    const auto* recipe = BowRecipe();
    ASSERT_NE(recipe, nullptr);
    ASSERT_FALSE(recipe->Unlocked);
    const std::int32_t need = recipe->UnlockItemNeedNum();
    // Keeps both awards below valid: need - 5 must not be negative. With a need of 10, the first
    // gives 4 + 1 * 5 = 9, one short, and the second 4 + 6 * 1 = 10.
    ASSERT_GT(need, 4);
    // One short (counted with the multiplier), then exactly enough.
    FunctionGuideLogic::CheckAddGuide(std::vector<ItemMsgPack>{{m_shard, 1}}, need - 5);
    EXPECT_TRUE(Queue().empty());
    FunctionGuideLogic::CheckAddGuide(std::vector<ItemMsgPack>{{m_shard, need - 4}}, 1);
    ASSERT_EQ(Queue(), std::vector{FuncGuideType::WeaponUnlock});
    // The cast is unchecked and rests on the kind asserted just above. The reference points to a
    // prompt the queue holds, and EnterGuideView empties the queue, so it must not be read after
    // that call.
    const auto& unlock = static_cast<const WeaponUnlcokGuideData&>(*FunctionGuideLogic::GuideList().front());
    EXPECT_EQ(unlock.CurNum, need);
    EXPECT_EQ(unlock.CompoundIdx, recipe->CompoundIdx());

    FunctionGuideLogic::EnterGuideView(unlock);
    ASSERT_TRUE(FunctionGuideLogic::WorldMapViewData().has_value());
    EXPECT_EQ(FunctionGuideLogic::WorldMapViewData()->WorldMapUI, UIStructure::UIFlag::ui_weapon);
    const auto* view =
        std::any_cast<WeaponCultivate::WeaponViewData>(&FunctionGuideLogic::WorldMapViewData()->ViewPrama);
    // The pointer form of any_cast gives null when the stored type differs, so a wrong parameter
    // fails here instead of throwing.
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->SelectType, WeaponCultivate::WeaponCultivateTap::Compound);
    // The compound tab is handed the whole recipe, while the rising star tab gets only a weapon
    // uid.
    const auto* selected = std::any_cast<WeaponCultivate::WeaponCompoundData>(&view->SelectItem);
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->ItemId(), kBow);
}

TEST_F(WeaponPromptTest, StarMaterialAndPowerThatReachTheNextStarQueueAPromptThatOpensTheRisingStarTab) {
    // With no shards owned, the award alone has to cover the full material cost of star 1.
    Own(0, true);
    using Power = std::vector<ItemMsgPack>;
    const std::int32_t power = Common::GameValue::WEAPON_RISINGSTAR_POWER_ID;
    // Material without power, power one short, then both enough.
    FunctionGuideLogic::CheckAddGuide(Power{{m_shard, m_starMaterial}}, 1);
    FunctionGuideLogic::CheckAddGuide(Power{{m_shard, m_starMaterial}, {power, m_starPower - 1}}, 1);
    // Counts star prompts only, because the same shards also belong to the bow's recipe and this
    // test makes no claim about unlock prompts.
    EXPECT_EQ(std::ranges::count(Queue(), FuncGuideType::WeaponRisingStar), 0);
    // Clears anything the short awards queued, so the front prompt below comes from the full
    // award.
    FunctionGuideLogic::DestoryAllData();
    FunctionGuideLogic::CheckAddGuide(Power{{m_shard, m_starMaterial}, {power, m_starPower}}, 1);
    ASSERT_FALSE(Queue().empty());
    ASSERT_EQ(Queue().front(), FuncGuideType::WeaponRisingStar) << "stars play first";
    const auto& star = static_cast<const WeaponRisingStarGuideData&>(*FunctionGuideLogic::GuideList().front());
    EXPECT_EQ(star.WeaponUid, kBowUid);

    FunctionGuideLogic::EnterGuideView(star);
    const auto* view =
        std::any_cast<WeaponCultivate::WeaponViewData>(&FunctionGuideLogic::WorldMapViewData()->ViewPrama);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->SelectType, WeaponCultivate::WeaponCultivateTap::RisingStar);
    // Checks the exact stored type first, as the value form of any_cast on the next line throws on
    // a mismatch.
    ASSERT_NE(std::any_cast<std::int64_t>(&view->SelectItem), nullptr);
    EXPECT_EQ(std::any_cast<std::int64_t>(view->SelectItem), kBowUid);
}

}  // namespace
}  // namespace Korvane::Qev::Logic::FunctionGuide
