/*
 * Drives the guide steps through the static calls of GuideLogic and checks which steps run, which
 * one is shown and which finished id is kept and saved. Tests put step rows into the guide table,
 * raise a begin event with CheckAndBeginGuide and close steps by an end event, a skip or a stop.
 * The running list, the current step with its locks and the target are static, so both SetUp and
 * TearDown stop the guide and reset the tables. The saved finished id is taken up by CreateLogic,
 * so a test that changes the id has to create the logic again before it counts.
 */
#include "systems/guide/guide_logic.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/app_fixture.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/scene/game_object.h"
#include "net/net_msg_map.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/player_fixture.h"
#include "resources/data/adventure_data_mgr.h"
#include "resources/data/guide_data_mgr.h"
#include "resources/data/settings.h"
#include "resources/data/static_data.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"

namespace Korvane::Qev::Logic::Guide {
namespace {

using Common::BeginConditionMap;
using Common::GuideBeginCondition;
using Common::GuideBeginEvent;
using Common::GuideEndEvent;
using Common::GuideNavTargetType;
using Data::Guide::GuideStepInfo;
using Data::Setting::GuideTempSettiong;

// A single None condition holds for any role. An empty list is not the same: a step without
// conditions never begins.
const std::vector<BeginConditionMap> kAlways{{GuideBeginCondition::None, ""}};

/// A step that begins on (be, bp) and ends on (ee, ep); the rest is set by the test.
GuideStepInfo Step(std::int32_t id, GuideBeginEvent be, std::int32_t bp, GuideEndEvent ee, std::int32_t ep,
                   std::vector<BeginConditionMap> conditions = kAlways) {
    GuideStepInfo step;
    step.ID = id;
    step.BeginEvent = be;
    step.BeginParam = bp;
    step.EndEvent = ee;
    step.EndParam = ep;
    step.BeginConditionList = std::move(conditions);
    return step;
}

class GuideLogicTest : public Testing::AppFixture {
protected:
    // The cached settings are dropped and old guides stopped before the logic is created, because
    // creation reads the finished id.
    void SetUp() override {
        AppFixture::SetUp();
        Data::StaticData::ResetForTests();
        GuideTempSettiong::Reset();
        GuideLogic::StopGuide();
        m_logic = GuideLogic::CreateLogic(m_observer);
        auto& player = Engine::GameObject::Create("MainPlayer_3").AddComponent<Player::MainPlayer>();
        m_attr = std::make_shared<Player::PlayerAttr>();
        m_attr->SetRoleId(3);
        // Level 4 is the limit the level conditions are tested against: "4" holds and "5" does
        // not.
        m_attr->SetLevel(4);
        player.SetRoleAttr(m_attr);
        Player::PlayerLogic::SetMainPlayer(&player, 3);
        // OnArrow is a static function, so TearDown can build an equal callback from its address
        // and needs no stored one.
        Common::Messenger<Engine::Vec3>::AddListener(Common::MessengerEventDef::QUEST_NAVIGATE_ARROW_SHOW,
                                                     Common::Callback<Engine::Vec3>::Of(&OnArrow));
        s_arrows.clear();
    }
    void TearDown() override {
        Common::Messenger<Engine::Vec3>::RemoveListener(Common::MessengerEventDef::QUEST_NAVIGATE_ARROW_SHOW,
                                                        Common::Callback<Engine::Vec3>::Of(&OnArrow));
        GuideLogic::StopGuide();
        GuideLogic::DestroyAllData();
        Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        Data::StaticData::ResetForTests();
        GuideTempSettiong::Reset();
        AppFixture::TearDown();
    }

    static void Add(GuideStepInfo step) { Data::StaticData::GuideDataMgr().AddGuideStepInfo(std::move(step)); }
    /// A step that points at a world position, so that every play of it shows the arrow.
    static GuideStepInfo Pointing(GuideStepInfo step, std::string key) {
        step.GuideEffect.m_eGuideNavTargetType = GuideNavTargetType::WorldPos;
        step.GuideEffect.m_strGuideNavKey = std::move(key);
        return step;
    }
    /// The finished id as the settings file holds it.
    static std::int32_t SavedId() {
        // Reset drops the values held in memory, so the read that follows has to come from
        // storage. Without it the check would pass even if the id had never been saved.
        GuideTempSettiong::Reset();
        return GuideTempSettiong::FinishGuideId();
    }
    static void OnArrow(Engine::Vec3 at) { s_arrows.push_back(at); }

    // Static because OnArrow has no fixture to write to; SetUp clears it so that counts start at
    // zero in each test.
    inline static std::vector<Engine::Vec3> s_arrows;
    Network::NetMsgObserver m_observer;
    std::unique_ptr<GuideLogic> m_logic;
    std::shared_ptr<Player::PlayerAttr> m_attr;
};

// Both steps answer the same event, and the one started last becomes current. Locks follow the
// current step only: shortcuts are locked while 100020 shows, and movement once 100010 is back.
TEST_F(GuideLogicTest, TwoStepsOfOneEventBothStartTheSecondShowsAndTheFirstReturnsWhenItEnds) {
    GuideStepInfo first = Step(100010, GuideBeginEvent::TouchScene, 0, GuideEndEvent::ShowUI, 1);
    first.GuideEffect.m_IsLockMove = true;
    GuideStepInfo second = Step(100020, GuideBeginEvent::TouchScene, 0, GuideEndEvent::ShowUI, 3);
    second.GuideEffect.m_IsLockShortCut = true;
    Add(first);
    Add(second);

    ASSERT_TRUE(GuideLogic::CheckAndBeginGuide(GuideBeginEvent::TouchScene, 0));
    EXPECT_EQ(GuideLogic::RunningGuide(), (std::vector<std::int32_t>{100010, 100020}));
    ASSERT_TRUE(GuideLogic::CurGuideStepInfo());
    EXPECT_EQ(GuideLogic::CurGuideStepInfo()->ID, 100020);
    EXPECT_TRUE(GuideLogic::IsLockShortCut());
    EXPECT_FALSE(GuideLogic::IsLockMove());
    EXPECT_FALSE(GuideLogic::CheckAndBeginGuide(GuideBeginEvent::TouchScene, 0)) << "running steps do not restart";

    // Parameter 3 matches only the end of 100020. The first step waits for ShowUI with 1 and keeps
    // running.
    GuideLogic::CheckAndEndGuide(GuideEndEvent::ShowUI, 3);
    EXPECT_EQ(GuideLogic::RunningGuide(), (std::vector<std::int32_t>{100010}));
    ASSERT_TRUE(GuideLogic::CurGuideStepInfo());
    EXPECT_EQ(GuideLogic::CurGuideStepInfo()->ID, 100010);
    EXPECT_TRUE(GuideLogic::IsLockMove());
    EXPECT_FALSE(GuideLogic::IsLockShortCut());
    // The finished id is the highest one ended, not a list: it is 100020 although 100010 is still
    // running.
    EXPECT_EQ(GuideLogic::FinishMaxGuideId(), 100020);
    EXPECT_EQ(SavedId(), 100020);

    // Stopped at a new login: gone, and nothing more counts as finished.
    GuideLogic::StopGuide();
    EXPECT_TRUE(GuideLogic::RunningGuide().empty());
    EXPECT_FALSE(GuideLogic::IsLockMove());
    EXPECT_EQ(GuideLogic::FinishMaxGuideId(), 100020);
}

TEST_F(GuideLogicTest, AStepEndedByALaterStepsPlayEndsAtOnceAndTheLaterOnePlaysTwice) {
    // This step ends when step 100020 is played, not on something the player does.
    Add(Step(100010, GuideBeginEvent::TouchScene, 0, GuideEndEvent::TiggerGuide, 100020));
    GuideStepInfo later = Pointing(Step(100020, GuideBeginEvent::AcquireItem, 7, GuideEndEvent::ShowUI, 3), "1,2,3");
    // The dependency lets 100020 begin only while 100010 is running, hence the refusal before the
    // scene is touched.
    later.IsDepend = true;
    later.DependId = 100010;
    Add(later);

    EXPECT_FALSE(GuideLogic::CheckAndBeginGuide(GuideBeginEvent::AcquireItem, 7)) << "depends on a running 100010";
    ASSERT_TRUE(GuideLogic::CheckAndBeginGuide(GuideBeginEvent::TouchScene, 0));
    // Starting 100020 plays it and shows the first arrow. That play raises the end event of
    // 100010, which ends, and the step left is played again for the second arrow. 100010 has no
    // target and adds none.
    ASSERT_TRUE(GuideLogic::CheckAndBeginGuide(GuideBeginEvent::AcquireItem, 7));
    EXPECT_EQ(GuideLogic::RunningGuide(), (std::vector<std::int32_t>{100020}));
    EXPECT_EQ(s_arrows.size(), 2u) << "played, then played again once 100010 had ended";
    // Only 100010 has ended; 100020 is still running and does not count yet.
    EXPECT_EQ(GuideLogic::FinishMaxGuideId(), 100010);
    ASSERT_TRUE(GuideLogic::GuideFlagPack());
    EXPECT_EQ(GuideLogic::GuideFlagPack()->m_v3TargetPos, (Engine::Vec3{1, 2, 3}));
}

TEST_F(GuideLogicTest, ConditionsAndTheSavedIdDecideWhoMayBegin) {
    const auto level = [](const char* lv) { return std::vector<BeginConditionMap>{{GuideBeginCondition::Level, lv}}; };
    // The id is set first and the logic created after it, since creation is what loads the id into
    // the guide state.
    GuideTempSettiong::SetFinishGuideId(100040);
    m_logic = GuideLogic::CreateLogic(m_observer);
    // An id begins if it is not below the saved 100040 and all its conditions hold. The role has
    // level 4, so "4" passes and "5" fails. The MissionId row fails because this call passes no
    // mission conditions to compare with.
    const struct {
        std::int32_t id;
        std::vector<BeginConditionMap> conditions;
        bool begins;
    } cases[] = {
        {100050, {}, false},                                       // no condition never holds
        {100050, kAlways, true},                                   //
        {100040, kAlways, true},                                   // equal to the saved id
        {100030, kAlways, false},                                  // below it
        {100050, level("4"), true},                                //
        {100050, level("5"), false},                               //
        {100050, level("x"), false},                               // reads as 0
        {100050, {{GuideBeginCondition::MissionId, "1"}}, false},  // only with a mission map
        {100050, {{GuideBeginCondition::None, ""}, {GuideBeginCondition::Level, "3"}}, false},  // all must hold
    };
    for (const auto& c : cases) {
        Add(Step(c.id, GuideBeginEvent::SelectedIdx, 1, GuideEndEvent::ShowUI, 9, c.conditions));
        EXPECT_EQ(GuideLogic::CheckAndBeginGuide(GuideBeginEvent::SelectedIdx, 1), c.begins) << c.id;
        // Running steps do not restart, so each case is stopped and its row removed before the
        // next one reuses the id. A stop does not count as finishing; otherwise 100050 would
        // become the finished id and the later 100040 case would fail.
        GuideLogic::StopGuide();
        Data::StaticData::GuideDataMgr().RemoveGuideStepInfo(c.id);
    }
    // Nobody to guide: nothing begins.
    Add(Step(100060, GuideBeginEvent::SelectedIdx, 2, GuideEndEvent::ShowUI, 9));
    // The step would begin for a role, since its condition is None and its id lies above the saved
    // one; the missing main player is the only thing in its way.
    Player::PlayerLogic::SetMainPlayer(nullptr, 0);
    EXPECT_FALSE(GuideLogic::CheckAndBeginGuide(GuideBeginEvent::SelectedIdx, 2));
}

// The parameter reads as item id and count, and the bag must hold more than the count. With five
// of item 101, "101:4" holds (5 > 4) and "101:5" does not. "102:0" fails too, as none is not more
// than zero.
TEST_F(GuideLogicTest, AnItemConditionCountsTheRoleBagStrictlyAbove) {
    Network::Item::ItemMsgInfo dirt;
    dirt.m_ItemUId = 7;
    dirt.m_BagId = Common::ItemBagType::Item;
    dirt.m_nGridId = 0;
    dirt.m_ItemId = 101;
    dirt.m_nCount = 5;
    ItemBag::ItemBagLogic::Serialize(std::vector{dirt}, 0);
    const struct {
        const char* param;
        bool begins;
    } cases[] = {{"101:4", true}, {"101:5", false}, {"102:0", false}};
    for (const auto& c : cases) {
        Add(Step(100050, GuideBeginEvent::SelectedIdx, 1, GuideEndEvent::ShowUI, 9,
                 {{GuideBeginCondition::HasItem, c.param}}));
        EXPECT_EQ(GuideLogic::CheckAndBeginGuide(GuideBeginEvent::SelectedIdx, 1), c.begins) << c.param;
        GuideLogic::StopGuide();
        Data::StaticData::GuideDataMgr().RemoveGuideStepInfo(100050);
    }
    // The bag is static and TearDown does not empty it, so the items would stay for later tests.
    ItemBag::ItemBagLogic::DestroyAllData();
}

// With a third argument the conditions of a step are compared with the given mission conditions
// instead of the role. Here "6" matches neither step and "5" matches the first. The second also
// has a None condition, which holds in the ordinary check but fails in this one.
TEST_F(GuideLogicTest, MissionConditionsAreJudgedAgainstTheMissionMap) {
    Add(Step(100010, GuideBeginEvent::MissionChallenge, 1, GuideEndEvent::ShowUI, 9,
             {{GuideBeginCondition::MissionId, "5"}}));
    Add(Step(100020, GuideBeginEvent::MissionChallenge, 1, GuideEndEvent::ShowUI, 9,
             {{GuideBeginCondition::MissionId, "5"}, {GuideBeginCondition::None, ""}}));
    const std::vector<BeginConditionMap> other{{GuideBeginCondition::MissionId, "6"}};
    EXPECT_FALSE(GuideLogic::CheckAndBeginGuide(GuideBeginEvent::MissionChallenge, 1, other));
    const std::vector<BeginConditionMap> five{{GuideBeginCondition::MissionId, "5"}};
    ASSERT_TRUE(GuideLogic::CheckAndBeginGuide(GuideBeginEvent::MissionChallenge, 1, five));
    EXPECT_EQ(GuideLogic::RunningGuide(), (std::vector<std::int32_t>{100010})) << "a non-mission condition fails";
}

// A skip does not save the id of the step itself but the end of its chapter: 110010 gives 110080
// and 120010 gives 120020. Other chapters keep running.
TEST_F(GuideLogicTest, SkippingFinishesTheWholeChapter) {
    Add(Step(110010, GuideBeginEvent::TouchScene, 0, GuideEndEvent::ShowUI, 9));
    Add(Pointing(Step(120010, GuideBeginEvent::TouchScene, 1, GuideEndEvent::ShowUI, 9), "4,5,6"));
    GuideLogic::CheckAndBeginGuide(GuideBeginEvent::TouchScene, 0);
    GuideLogic::CheckAndBeginGuide(GuideBeginEvent::TouchScene, 1);

    GuideLogic::SkipGuideStep(130000);  // not running: nothing
    EXPECT_EQ(GuideLogic::RunningGuide().size(), 2u);
    // The current step is 120010, as it began last. A step that runs behind it can still be
    // skipped, and the current one stays.
    GuideLogic::SkipGuideStep(110010);
    EXPECT_EQ(SavedId(), 110080);
    EXPECT_EQ(GuideLogic::RunningGuide(), (std::vector<std::int32_t>{120010}));
    ASSERT_TRUE(GuideLogic::CurGuideStepInfo());
    EXPECT_EQ(GuideLogic::CurGuideStepInfo()->ID, 120010) << "the step left plays again";

    GuideLogic::SkipGuideStep(120010);
    EXPECT_EQ(GuideLogic::FinishMaxGuideId(), 120020);
    EXPECT_EQ(SavedId(), 120020);
    EXPECT_TRUE(GuideLogic::RunningGuide().empty());
    // The target belongs to the step shown. With the last step gone, nothing may be left for the
    // arrow to point at.
    EXPECT_FALSE(GuideLogic::GuideFlagPack()) << "the target goes with its step";
    GuideLogic::SkipGuideStep(120010);  // no current step: nothing
    EXPECT_EQ(GuideLogic::FinishMaxGuideId(), 120020);
}

// DestroyAllData moves the id to the nearest chapter end that is not below it and saves that.
// 100070 is an end and stays, while 100071 is past it and goes on to 110080. Two cases differ: 0,
// nothing finished, stays 0, and 150081 lies beyond the last end and comes back to 150080.
TEST_F(GuideLogicTest, ASceneChangeRoundsTheFinishedIdUpToItsChapterEnd) {
    const struct {
        std::int32_t saved, after;
    } cases[] = {{0, 0},           {100070, 100070}, {100071, 110080}, {110080, 110080},
                 {120001, 120020}, {130081, 140040}, {150081, 150080}};
    for (const auto& [saved, after] : cases) {
        GuideTempSettiong::SetFinishGuideId(saved);
        // Created anew for each case so that the guide state holds the saved id before the reset
        // rounds it.
        m_logic = GuideLogic::CreateLogic(m_observer);
        GuideLogic::DestroyAllData();
        EXPECT_EQ(GuideLogic::FinishMaxGuideId(), after) << saved;
        EXPECT_EQ(SavedId(), after) << saved;
    }
}

TEST_F(GuideLogicTest, PassedCopiesAndRisenWeaponsOpenTheirSteps) {
    // Copy 12 is stage 2 of type 1 (schedule 102); copy 40 has no entrance at all.
    const auto entrance = [](int type, int stage, int copy) {
        return nlohmann::json{{"CopyTypeId", type}, {"CopyTypeName", "Vale"},
                              {"Param1", stage},    {"CopyId", copy},
                              {"Attack", 0},        {"Pos", {0.0, 0.0}},
                              {"Icon", ""},         {"Name", ""},
                              {"BgIcon", ""},       {"Atlas", ""}};
    };
    Tests::LoadTable("adventure",
                     {{"adventures", nlohmann::json::array()}, {"entrances", {entrance(1, 1, 11), entrance(1, 2, 12)}}},
                     Data::StaticData::AdventureMgr());
    const auto passes = [](const char* copy) {
        return std::vector<BeginConditionMap>{{GuideBeginCondition::PassCopy, copy}};
    };
    const auto stars = [](const char* lv) {
        return std::vector<BeginConditionMap>{{GuideBeginCondition::WeaponStarLv, lv}};
    };
    // A reference to the static dictionary itself: weapons added here are seen by the guide
    // conditions, and they have to be cleared again at the end.
    auto& weapons = WeaponCultivate::WeaponCultivateLogic::AllCulDict();
    weapons.clear();
    // Adds one step with the given conditions, notes whether it began and removes all trace of it,
    // so that calls can follow each other with the same id.
    const auto begins = [](std::vector<BeginConditionMap> conditions) {
        Add(Step(100050, GuideBeginEvent::SelectedIdx, 1, GuideEndEvent::ShowUI, 9, std::move(conditions)));
        const bool began = GuideLogic::CheckAndBeginGuide(GuideBeginEvent::SelectedIdx, 1);
        GuideLogic::StopGuide();
        Data::StaticData::GuideDataMgr().RemoveGuideStepInfo(100050);
        return began;
    };

    // 101 is type 1, stage 1, so copy 11 counts as passed. Copy 12 needs 102 and stays closed
    // until that schedule is set below.
    m_attr->AnalyzingCopy(101);
    EXPECT_TRUE(begins(passes("11")));
    EXPECT_FALSE(begins(passes("12"))) << "stage 2 is not passed yet";
    EXPECT_FALSE(begins(passes("40"))) << "a copy without entrance rows";
    m_attr->AnalyzingCopy(102);
    EXPECT_TRUE(begins(passes("12")));

    // Even a limit of 0 fails here, because there is no weapon to compare with it.
    EXPECT_FALSE(begins(stars("0"))) << "no weapons: fails";
    Network::Item::ItemMsgInfo bow;
    bow.m_ItemUId = 77;
    auto& record = weapons.emplace(bow.m_ItemUId, WeaponCultivate::WeaponCultivate(bow, nullptr)).first->second;
    // The record starts without a message, so one is created in place before its star level is
    // set. Level 3 meets a limit of 3 but not of 4.
    record.MsgInfo().emplace().m_nRisingStarLv = 3;
    EXPECT_TRUE(begins(stars("3")));
    EXPECT_FALSE(begins(stars("4")));
    weapons.clear();
}

// A bad key and a missing target type give different results. A type that names a place still
// returns a position when its key cannot be resolved, here the origin, while None and Max return
// no position at all.
TEST_F(GuideLogicTest, NavigationKeysNameTheirTargets) {
    using T = GuideNavTargetType;
    EXPECT_EQ(GuideLogic::GetGuideTargetPos(T::WorldPos, "1.5,-2,3"), (Engine::Vec3{1.5f, -2, 3}));
    // World and monster keys need three numbers. With two, the full key is logged and the origin
    // returned.
    EXPECT_EQ(GuideLogic::GetGuideTargetPos(T::Monster, "1,2"), (Engine::Vec3{0, 0, 0}));
    EXPECT_TRUE(Logged("Guidelogic GetGuideTargetPos, arrStr error, full data : 1,2"));
    EXPECT_EQ(GuideLogic::GetGuideTargetPos(T::NPC, "npc_captain"), (Engine::Vec3{0, 0, 0}));
    EXPECT_EQ(GuideLogic::GetGuideTargetPos(T::FunBlock, "999"), (Engine::Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(GuideLogic::GetGuideTargetPos(T::None, "1,2,3"));
    EXPECT_FALSE(GuideLogic::GetGuideTargetPos(T::Max, "1,2,3"));
    // Type times 100 plus stage: 2 * 100 + 3 = 203, the same form the copy conditions use.
    EXPECT_EQ(GuideLogic::CreateSchedule(2, 3), 203);
}

}  // namespace
}  // namespace Korvane::Qev::Logic::Guide
