// The award pop-ups as the game loads them: the host and its three pop-ups from the packed persistent UI, the
// prompts queued as the award logic queues them, the sample level and weapon tables, and every button tapped
// through hit testing.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "player/preview/ui_player.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/prompts/function_guide_logic.h"
#include "systems/weapon/weapon_compound_data.h"
#include "systems/weapon/weapon_cultivate_logic.h"
#include "systems/weapon/weapon_view_data.h"
#include "windows/prompts/ui_function_guide_mgr.h"
#include "windows/window_scene_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::FunctionGuide::FuncGuideType;
using Logic::FunctionGuide::FunctionGuideLogic;
using Logic::FunctionGuide::LvUpGuideData;
using Logic::FunctionGuide::WeaponRisingStarGuideData;
using Logic::FunctionGuide::WeaponUnlcokGuideData;
using Logic::WeaponCultivate::WeaponCultivateLogic;
using UIStructure::UIFlag;
using UIStructure::UIFunctionGuideMgr;

// Drives the prompt queue from end to end: a test fills it with Queue, starts it with Play, and
// answers each pop-up by tapping its buttons. Own supplies the bag and weapon data that the unlock
// and rising-star prompts read, and MakeMainPlayer supplies the role whose figure the level-up
// shows, so tests that need them call them before Play. Progress is checked through the host's
// three managers, the widgets on screen and m_nFinished, which counts finish callbacks. The
// effects run over many frames, so the tests wait in loops with a frame limit and then assert the
// state reached. The queue and the weapon data are static and are emptied after each test.
constexpr std::string_view kRoot = "UICamera/FunctionGuide";
constexpr std::string_view kLvUp = "UICamera/FunctionGuide/Canvas/LvUp";
constexpr std::string_view kUnlock = "UICamera/FunctionGuide/Canvas/Unlock";
constexpr std::string_view kRising = "UICamera/FunctionGuide/Canvas/RisingStar";
constexpr std::int32_t kBow = 501;
constexpr std::int32_t kSniper = 511;  // a recipe the sample role does not own
// The uid names one stack in the bag, while the item id above names the kind of weapon.
// Rising-star prompts carry the uid and unlock prompts go through the item id.
constexpr std::int64_t kBowUid = 41;
constexpr std::int64_t kSniperUid = 42;

// Joins two path parts with a slash. The result is a temporary string, so pass it straight into a
// call rather than keep a string_view of it.
std::string Path(std::string_view root, std::string_view rest) { return std::string(root) + "/" + std::string(rest); }

class AwardPrompts : public WindowSceneTest {
protected:
    // Puts back the frame rate, which the shard bar test changes, and empties the static award,
    // weapon and bag data before the base fixture takes the runtime down.
    void TearDown() override {
        Engine::Time::SetTargetFrameRate(Engine::Time::DEFAULT_FPS);
        FunctionGuideLogic::DestoryAllData();
        FunctionGuideLogic::SetWorldMapViewData(std::nullopt);
        WeaponCultivateLogic::SerilizeData(std::nullopt, std::nullopt, {});
        Logic::ItemBag::ItemBagLogic::DestroyAllData();
        WindowSceneTest::TearDown();
    }

    UIFunctionGuideMgr& Host() {
        // The host comes from the persistent UI scene built in SetUp. Throwing makes a missing
        // host a clear test failure instead of a null dereference.
        UIFunctionGuideMgr* host = UIFunctionGuideMgr::Instance();
        if (!host) throw std::runtime_error("no prompt host in the persistent UI");
        return *host;
    }
    UIStructure::UILVUpMgr& LvUp() { return *Host().LvUpMgr(); }
    UIStructure::UIWeaponUnlockMgr& Unlock() { return *Host().UnlockMgr(); }
    UIStructure::UIWeaponRisingStarMgr& Rising() { return *Host().RisingStarMgr(); }

    /// Plays the queue with a finish callback that counts its calls, and lets the first pop-up settle on screen.
    void Play() {
        // The counter is not reset here, so a test that plays several queues expects the sum of
        // their finishes.
        UIFunctionGuideMgr::PlayGuides(Common::Callback<>::Keyed(this, 1, [this] { ++m_nFinished; }));
        Frames(2);
    }
    template <class T>
    static std::shared_ptr<T> Queue(std::shared_ptr<T> prompt) {
        FunctionGuideLogic::AddGuideData(prompt);
        return prompt;
    }
    static std::shared_ptr<LvUpGuideData> LevelUp(std::int32_t oldLv, std::int32_t oldExp, std::int32_t lv,
                                                  std::int32_t exp) {
        auto prompt = std::make_shared<LvUpGuideData>();
        prompt->OldLv = oldLv, prompt->OldExp = oldExp, prompt->Nowlv = lv, prompt->NowExp = exp;
        return prompt;
    }
    float Fill() { return At(Path(kLvUp, "NodeEffect/Level/Bar/Fill")).GetComponent<Engine::Image>()->FillAmount(); }
    /// Frames until the level-up's effects have ended, the fills seen on the way kept.
    std::vector<float> RunLevelEffects() {
        // Fills are sampled only while the level part is on screen, which leaves out the intro.
        // The result is empty when that part did not appear within the 2000-frame limit or the
        // effects had already ended.
        std::vector<float> fills;
        for (int i = 0; i < 2000 && !LvUp().AllEffectEnd(); ++i) {
            Frames();
            if (Shown(Path(kLvUp, "NodeEffect/Level"))) fills.push_back(Fill());
        }
        return fills;
    }
    // The role is tested first because looking up the figure's path throws while no such object
    // exists.
    bool FigureReady() { return LvUp().Role() && Shown("UICamera/FunctionGuide/LvUpStage/RoleParent/Player_Role"); }

    /// The role's stacks: shards of the bow and of the sniper in the props bag, the bow at a star level, and the
    /// sniper as a second cultivated weapon when asked.
    void Own(std::uint16_t bowShards, std::uint16_t sniperShards, std::int32_t bowStars, bool withSniper = false) {
        // The shard item comes from the equipment table, so the tests follow the data instead of
        // repeating its ids.
        const auto shard = [](std::int32_t weapon) {
            return Data::StaticData::EquipmentMgr().GetEquipmentByItemId(weapon)->WeaponUnlockItem;
        };
        std::vector<Network::Item::ItemMsgInfo> stacks;
        const auto add = [&stacks](std::int64_t uid, Common::ItemBagType bag, std::int32_t item, std::uint16_t n) {
            Network::Item::ItemMsgInfo s;
            s.m_ItemUId = uid, s.m_BagId = bag, s.m_ItemId = item, s.m_nCount = n;
            if (bag == Common::ItemBagType::Props) s.m_TabType = Common::BagTabType::PROP_PROP;
            // A count of zero means the role has no such stack, so nothing is added to the bag.
            if (n > 0) stacks.push_back(s);
        };
        add(kBowUid, Common::ItemBagType::ShortCut, kBow, 1);
        if (withSniper) add(kSniperUid, Common::ItemBagType::ShortCut, kSniper, 1);
        // Copied before the shards are added, so it holds weapons only: one entry for the bow, or
        // two with the sniper. Moving it below the shard lines would hand shards to the weapon
        // logic as weapons.
        const std::vector weapons(stacks.begin(), stacks.end());
        add(5, Common::ItemBagType::Props, shard(kBow), bowShards);
        add(6, Common::ItemBagType::Props, shard(kSniper), sniperShards);
        // Emptying the bag first lets a test call this again, as the frame rate loop does, without
        // stacks left from the previous round.
        Logic::ItemBag::ItemBagLogic::DestroyAllData();
        Logic::ItemBag::ItemBagLogic::Serialize(stacks, 0);
        Network::WeaponCultivate::WeaponCultivateMsgInfo bow;
        bow.m_nItemUID = kBowUid, bow.m_nRisingStarLv = bowStars;
        // Only the bow is listed in the first two arguments, even when the sniper is in the bag,
        // so the sniper has no star record of its own.
        WeaponCultivateLogic::SerilizeData(std::vector<std::int32_t>{kBow}, std::vector{bow}, weapons);
    }
    // Needs Own to have run, as every caller does, because the weapon's entry is used without a
    // null check. curNum is the shard count the bar ends at.
    std::shared_ptr<WeaponUnlcokGuideData> SniperUnlock(std::int32_t curNum) {
        auto prompt = std::make_shared<WeaponUnlcokGuideData>();
        prompt->CurNum = curNum;
        prompt->CompoundIdx = WeaponCultivateLogic::GetDataById(kSniper)->CompoundIdx();
        return prompt;
    }
    static std::shared_ptr<WeaponRisingStarGuideData> Star(std::int64_t uid) {
        auto prompt = std::make_shared<WeaponRisingStarGuideData>();
        prompt->WeaponUid = uid;
        return prompt;
    }
    float BarWidth() { return Unlock().CurBarSize().x; }
    std::vector<bool> StarsShown() {
        std::vector<bool> shown;
        for (const auto& star : Rising().StarList()) shown.push_back(star->ActiveSelf());
        return shown;
    }
    // A star counts as lit when its animator runs and its sparks are active; being visible is not
    // enough. The index is zero-based, so Lit(2) asks about the third star, and one past the list
    // throws.
    bool Lit(std::size_t star) {
        Engine::GameObject& go = *Rising().StarList().at(star);
        return go.GetComponent<Engine::Animator>()->Enabled() && go.GetTransform().Find("Sparks")->Owner().ActiveSelf();
    }

    int m_nFinished = 0;
};

// ---- The host

TEST_F(AwardPrompts, AnEmptyQueueFinishesAtOnceAndLeavesTheHostHidden) {
    EXPECT_FALSE(Shown(kRoot)) << "the host hides itself from its creation";
    Play();
    EXPECT_EQ(m_nFinished, 1);
    EXPECT_FALSE(Shown(kRoot));
    EXPECT_FALSE(Host().HasFinishCb());

    // A second key tells this callback from the one Play used. The count staying at 1 shows that
    // PlayGuide did not call it.
    FunctionGuideLogic::PlayGuide(Common::Callback<>::Keyed(this, 2, [this] { ++m_nFinished; }));
    EXPECT_EQ(m_nFinished, 1) << "the award logic hands nothing over without a queue";
}

TEST_F(AwardPrompts, CancelsPlayThePromptsInTurnAndTheLastFinishes) {
    MakeMainPlayer(5, 101);
    Own(0, 3, 1);
    Queue(LevelUp(5, 800, 6, 100));
    Queue(SniperUnlock(10));
    Queue(Star(kBowUid));
    FunctionGuideLogic::CheckAddGuide(std::vector<Logic::FunctionGuide::ItemMsgPack>{}, 1);  // sorts the queue
    Play();
    ASSERT_TRUE(Shown(kRoot));
    // The sorted order is the reverse of the order queued above: rising star, unlock, then
    // level-up.
    const struct {
        std::string_view popup;
        std::string_view cancel;
    } turns[] = {{kRising, "Panel/Later"}, {kUnlock, "Panel/Later"}, {kLvUp, "NodeGuide/Panel/Later"}};
    for (const auto& turn : turns) {
        Frames(2);
        for (std::string_view other : {kRising, kUnlock, kLvUp})
            EXPECT_EQ(Shown(other), other == turn.popup) << turn.popup << " on screen, " << other;
        // The level-up's buttons belong to NodeGuide, which appears only after the effects. The
        // tap on the background skips them; without it the Later button could not be hit yet.
        if (turn.popup == kLvUp) {
            Tap(Path(kLvUp, "Block"));  // straight to the buttons
            for (int i = 0; i < 600 && !FigureReady(); ++i) Frames();
        }
        Seconds(2);
        Shot(std::string(turn.popup.substr(turn.popup.rfind('/') + 1)) + ".png");
        // Checked before every cancel, so a finish that came early, after the first or second
        // pop-up, would be caught.
        EXPECT_EQ(m_nFinished, 0);
        Tap(Path(turn.popup, turn.cancel));
    }
    EXPECT_EQ(m_nFinished, 1);
    EXPECT_FALSE(Shown(kRoot));
    EXPECT_FALSE(FunctionGuideLogic::HasGuide());
    EXPECT_EQ(LvUp().Role(), nullptr) << "a hidden level-up keeps no figure";
    EXPECT_NE(Rising().CurModel(), nullptr) << "the weapon model stays until the next weapon";
}

TEST_F(AwardPrompts, EnterOnTheFirstOfThreeAsksForItsWindowAndDropsTheRest) {
    MakeMainPlayer(5, 101);
    Own(0, 3, 1);
    // This test does not call CheckAddGuide, so the prompts play in the order queued and the
    // rising star comes first.
    Queue(Star(kBowUid));
    Queue(SniperUnlock(10));
    Queue(LevelUp(5, 800, 6, 100));
    Play();
    ASSERT_TRUE(Shown(kRising));
    Tap(Path(kRising, "Panel/Enter"));
    EXPECT_FALSE(Shown(kRoot));
    EXPECT_EQ(m_nFinished, 0) << "the enter button returns to the city itself";
    EXPECT_FALSE(FunctionGuideLogic::HasGuide()) << "the return drops the prompts not yet shown";
    const auto& record = FunctionGuideLogic::WorldMapViewData();
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->WorldMapUI, UIFlag::ui_weapon);
    // The pointer form of any_cast gives null for another type, which the next assertion reports.
    const auto* view = std::any_cast<Logic::WeaponCultivate::WeaponViewData>(&record->ViewPrama);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->SelectType, Logic::WeaponCultivate::WeaponCultivateTap::RisingStar);
    // The value form throws unless the stored type is exactly std::int64_t, so this checks the
    // type of the uid as well as its value.
    EXPECT_EQ(std::any_cast<std::int64_t>(view->SelectItem), kBowUid);

    // Once in the city, the record opens the weapon window with the weapon's tab and uid.
    RunToEnd(FunctionGuideLogic::CheckOpenUISync());
    EXPECT_TRUE(UIStructure::UIMgr::Instance().IsUIShowing(UIFlag::ui_weapon));
    EXPECT_FALSE(FunctionGuideLogic::WorldMapViewData().has_value());
}

// ---- The level-up pop-up

TEST_F(AwardPrompts, TheBarFillsTheOldLevelThenTheNewOneAndTheNumberGrows) {
    MakeMainPlayer(5, 101);
    // The sample levels: 6 needs 1000, 7 needs 1320; 20 is the top.
    const struct {
        // The shares come from dividing experience by what the next level needs: 800 of 1000
        // starts the bar at 0.8, and 660 of 1320 ends it at 0.5.
        std::int32_t oldLv, oldExp, lv, exp;
        bool refills;  // the bar empties again for the new level
        float endFill;
    } cases[] = {
        {5, 800, 7, 0, false, 1.0f},   // the old level to full; no second fill without experience
        {5, 800, 6, 660, true, 0.5f},  // then the new level from empty to its share
        {19, 0, 20, 40, false, 1.0f},  // at the top the second fill stays full
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.oldLv << "/" << c.oldExp << " -> " << c.lv << "/" << c.exp);
        Queue(LevelUp(c.oldLv, c.oldExp, c.lv, c.exp));
        Play();
        ASSERT_TRUE(Shown(kLvUp));
        EXPECT_FALSE(Shown(Path(kLvUp, "NodeEffect/Level"))) << "the level part waits for the intro";
        EXPECT_EQ(TextAt(Path(kLvUp, "NodeEffect/Level/Number")), std::to_string(c.oldLv));
        const std::vector<float> fills = RunLevelEffects();
        ASSERT_FALSE(fills.empty());
        // The first sample is taken after a frame has run, so the fill may already have moved a
        // little; the tolerance allows for that.
        EXPECT_NEAR(fills.front(), c.oldLv == 19 ? 0.0f : 0.8f, 0.05f);
        // The fill only ever grows, but for the one drop to empty when the new level starts.
        const auto drop = std::ranges::adjacent_find(fills, std::greater<>());
        // The search stops at the sample just before a decrease. In 0.9, 1.0, 0.0, 0.2 it points
        // at 1.0, and a run that only grows gives the end.
        EXPECT_EQ(drop != fills.end(), c.refills);
        if (drop != fills.end()) {
            EXPECT_GT(*drop, 0.98f) << "the old level filled up first";
            // Searching on from the sample after the drop proves there is no second one.
            EXPECT_EQ(std::ranges::adjacent_find(std::next(drop), fills.end(), std::greater<>()), fills.end());
        }
        EXPECT_NEAR(Fill(), c.endFill, 1e-4f);
        EXPECT_EQ(TextAt(Path(kLvUp, "NodeEffect/Level/Number")), std::to_string(c.lv));
        EXPECT_FLOAT_EQ(LvUp().TempSize(), 1.6f) << "the number grew to its target size";
        Frames(2);
        EXPECT_FALSE(Shown(Path(kLvUp, "NodeEffect")));
        EXPECT_TRUE(Shown(Path(kLvUp, "NodeGuide")));
        // Closing the pop-up ends this queue and counts one finish, so the next case starts with
        // an empty one.
        Tap(Path(kLvUp, "NodeGuide/Panel/Later"));
    }
    EXPECT_EQ(m_nFinished, 3);
}

TEST_F(AwardPrompts, TheCharacterStageShowsTheRoleAndATapOnTheBackgroundOnlySkipsBeforeIt) {
    MakeMainPlayer(5, 101);
    Queue(LevelUp(5, 800, 6, 660));
    Play();
    Frames(2);
    Tap(Path(kLvUp, "Block"));
    EXPECT_TRUE(LvUp().AllEffectEnd()) << "a tap skips the intro, the bar and the number";
    EXPECT_NEAR(Fill(), 0.5f, 1e-4f) << "straight to the new level's share";
    EXPECT_EQ(TextAt(Path(kLvUp, "NodeEffect/Level/Number")), "6");
    EXPECT_FALSE(Shown(Path(kLvUp, "NodeEffect")));
    EXPECT_TRUE(Shown(Path(kLvUp, "NodeGuide")));
    // Skipping the effects does not wait for the figure, so its arrival gets its own limit of 600
    // frames.
    for (int i = 0; i < 600 && !FigureReady(); ++i) Frames();
    ASSERT_TRUE(FigureReady()) << LogText();
    EXPECT_EQ(TextAt(Path(kLvUp, "NodeGuide/Panel/Level")), "等级: 6");
    const Engine::Transform& figure = LvUp().Role()->GetTransform();
    EXPECT_FLOAT_EQ(figure.LocalScale().x, 170);
    EXPECT_FLOAT_EQ(figure.LocalPosition().y, 16);
    EXPECT_FLOAT_EQ(figure.LocalEulerAngles().y, 180);
    EXPECT_TRUE(Shown("UICamera/FunctionGuide/LvUpStage/Foot"));
    auto* group = At(Path(kLvUp, "NodeGuide")).GetComponent<Engine::CanvasGroup>();
    EXPECT_LT(group->Alpha(), 0.1f) << "the stage fades in";
    Seconds(6);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);

    // The pointer is kept to show that the second tap neither removes the figure nor builds a new
    // one.
    const auto* role = LvUp().Role();
    Tap(Path(kLvUp, "Block"));
    EXPECT_EQ(LvUp().Role(), role) << "after the character stage the background does nothing";
    EXPECT_TRUE(Shown(Path(kLvUp, "NodeGuide")));
}

TEST_F(AwardPrompts, WithoutANextLevelRowTheBarStaysAndTheErrorIsLogged) {
    // Level 20 is the top, so there is no row to measure its experience against. MakeMainPlayer is
    // left out on purpose, which the figure check below relies on.
    Queue(LevelUp(20, 10, 20, 20));
    Play();
    EXPECT_TRUE(Logged("UILVUpMgr InitStartExpBar, get next Lv fail, curLv = 20"));
    RunLevelEffects();
    EXPECT_TRUE(LvUp().AllEffectEnd()) << "the number still plays";
    // The loop gives a figure 60 frames to turn up, so the null check after it is not merely too
    // early.
    for (int i = 0; i < 60 && LvUp().Role() == nullptr; ++i) Frames();
    EXPECT_EQ(LvUp().Role(), nullptr) << "no main player, no figure";
    EXPECT_TRUE(Shown("UICamera/FunctionGuide/LvUpStage/RoleParent"));
}

// ---- The weapon-unlock pop-up

TEST_F(AwardPrompts, TheShardBarStartsAtTheOwnedShareAndEndsAtTheAwardedCount) {
    for (const int fps : {60, 120}) {
        SCOPED_TRACE(fps);
        Engine::Time::SetTargetFrameRate(fps);
        // Three shards of the ten needed give the starting share of 0.3 and the text "3/10".
        Own(0, 3, 0);
        ASSERT_EQ(WeaponCultivateLogic::GetDataById(kSniper)->UnlockItemNeedNum(), 10);
        Queue(SniperUnlock(10));
        Play();
        ASSERT_TRUE(Shown(kUnlock));
        const Engine::Vec2 full = Unlock().MaxBarSize();
        ASSERT_GT(full.x, 0);
        EXPECT_NEAR(BarWidth(), full.x * 0.3f, 0.01f);
        EXPECT_EQ(TextAt(Path(kUnlock, "Panel/Bar/Count")), "3/10");
        Frames(3);
        EXPECT_EQ(TextAt(Path(kUnlock, "Panel/Bar/Count")), "3/10") << "the bar waits for the intro";
        // At a high frame rate the step would truncate to nothing short of the end: it must still arrive.
        for (int i = 0; i < 30 * fps && BarWidth() < full.x; ++i) Frames();
        // The wait allows 30 seconds of frames at either rate, 1800 at 60 and 3600 at 120. The bar
        // must then stand at its full width, not just near it.
        EXPECT_FLOAT_EQ(BarWidth(), full.x);
        EXPECT_FLOAT_EQ(Unlock().CurBarSize().y, full.y);
        EXPECT_EQ(TextAt(Path(kUnlock, "Panel/Bar/Count")), "10/10");
        Tap(Path(kUnlock, "Panel/Later"));
    }
}

TEST_F(AwardPrompts, CancelDuringTheBarRunHidesAtOnceAndTheNextUnlockStartsAfresh) {
    Own(0, 3, 0);
    Queue(SniperUnlock(10));
    Queue(SniperUnlock(10));
    Play();
    // Stops partway, once the bar has passed 60 percent, so the cancel lands while it is still
    // growing. Starting the next prompt at 30 percent then shows that the old width was not
    // carried over.
    for (int i = 0; i < 600 && BarWidth() < Unlock().MaxBarSize().x * 0.6f; ++i) Frames();
    Tap(Path(kUnlock, "Panel/Later"));
    ASSERT_TRUE(Shown(kUnlock)) << "the second prompt";
    EXPECT_NEAR(BarWidth(), Unlock().MaxBarSize().x * 0.3f, 0.01f) << "from its own owned share";
    EXPECT_TRUE(Unlock().IsPlayingEffect());
    EXPECT_EQ(TextAt(Path(kUnlock, "Panel/Bar/Count")), "3/10");

    // A recipe that needs nothing shows an empty bar that still grows to full.
    Unlock().SetBar(0, 0);
    EXPECT_FLOAT_EQ(BarWidth(), 0);
    EXPECT_EQ(TextAt(Path(kUnlock, "Panel/Bar/Count")), "0/0");
    for (int i = 0; i < 600 && BarWidth() < Unlock().MaxBarSize().x; ++i) Frames();
    EXPECT_FLOAT_EQ(BarWidth(), Unlock().MaxBarSize().x);
}

// ---- The rising-star pop-up

TEST_F(AwardPrompts, TheWeaponComesInWithItsStarsAndTheNextStarLights) {
    // Two stars are already owned, so the star to be awarded is the third, at index 2.
    Own(0, 0, 2);
    Queue(Star(kBowUid));
    Play();
    ASSERT_TRUE(Shown(kRising));
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, true, false, false, false}));
    EXPECT_FALSE(Lit(0));
    EXPECT_FALSE(Lit(1));
    // The first wait runs until the star effect starts and the one further down until it ends. The
    // checks between them see the model in place with the third star still hidden.
    for (int i = 0; i < 300 && !Rising().IsPlayingEffect(); ++i) Frames();
    Engine::GameObject* model = Rising().CurModel();
    ASSERT_NE(model, nullptr) << LogText();
    EXPECT_EQ(Rising().CurModelName(), Data::StaticData::EquipmentMgr().GetEquipmentByItemId(kBow)->ModelName);
    EXPECT_FLOAT_EQ(model->GetTransform().LocalScale().x, 300);
    EXPECT_EQ(model->Layer(), static_cast<int>(Common::GameLayer::UI));
    EXPECT_TRUE(Shown(Path(kRising, "Panel/Model/Glow")));
    EXPECT_FALSE(Shown(Path(kRising, "Panel/Stars/Star3"))) << "the third star waits for the intro";
    for (int i = 0; i < 300 && Rising().IsPlayingEffect(); ++i) Frames();
    EXPECT_EQ(StarsShown(), (std::vector<bool>{true, true, true, false, false}));
    EXPECT_TRUE(Lit(2));
    EXPECT_FALSE(Lit(0)) << "the stars it had stay still";
}

TEST_F(AwardPrompts, ALaterWeaponIsNeverCoveredByAnEarlierOnesLoadAndAMissingRowLeavesNoModel) {
    // The last argument puts the sniper in the bag too, so that the second prompt's uid resolves
    // to a weapon.
    Own(0, 0, 0, true);
    Queue(Star(kBowUid));
    Queue(Star(kSniperUid));
    Play();
    ASSERT_TRUE(Shown(kRising));
    Tap(Path(kRising, "Panel/Later"));  // before the bow's model has come
    for (int i = 0; i < 300 && !Rising().CurModel(); ++i) Frames();
    ASSERT_NE(Rising().CurModel(), nullptr);
    const std::string sniperModel = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(kSniper)->ModelName;
    EXPECT_EQ(Rising().CurModelName(), sniperModel);
    const auto& parent = At("UICamera/FunctionGuide/RisingStarStage/Lean/ModelParent").GetTransform();
    // A count of one shows that the bow's model was not left hanging beside the sniper's; the name
    // check alone would miss that.
    EXPECT_EQ(parent.ChildCount(), 1u) << "only the later weapon hangs there";
    EXPECT_EQ(&parent.Child(0).Owner(), Rising().CurModel());

    // A weapon gone from the role: no model, no star, and the buttons still work.
    Tap(Path(kRising, "Panel/Later"));
    // No stack has the uid 999, so the prompt finds no weapon. The earlier queue has already
    // finished once, which is why the count ends at 2.
    Queue(Star(999));
    Play();
    ASSERT_TRUE(Shown(kRising));
    Frames(30);
    EXPECT_EQ(Rising().CurModel(), nullptr);
    EXPECT_FALSE(Rising().IsPlayingEffect());
    EXPECT_EQ(StarsShown(), (std::vector<bool>(5, false)));
    // The same must hold when an item id has no equipment row: the call leaves no model behind and
    // the pop-up can still be closed.
    Rising().ResetModelByItemId(kBow + 1000000);
    EXPECT_EQ(Rising().CurModel(), nullptr);
    Tap(Path(kRising, "Panel/Later"));
    EXPECT_EQ(m_nFinished, 2);
    EXPECT_FALSE(Shown(kRoot));
}

}  // namespace
}  // namespace Korvane::Qev::Tests
