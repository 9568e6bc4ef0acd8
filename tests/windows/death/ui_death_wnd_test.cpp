/*
 * Checks how the death window turns a hit history into coloured lines, reuses those lines between
 * showings, scrolls them under a finger and asks for a revival. Line building is called directly
 * with a fixed time. The other tests share a fixture that opens the window once through the
 * manager, hides it, and then shows and hides that same instance. Revivals arrive as messenger
 * events collected in m_revives, and the advert's outcome is set on the desktop adapter before the
 * button is tapped. Preferences and the world map view data outlive a window, so they are cleared
 * before and after each test.
 */
#include "windows/death/ui_death_wnd.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/common/common_fun.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/sdk/desktop_sdk_adapters.h"
#include "core/sdk/sdk_main.h"
#include "engine/input/touch_input.h"
#include "engine/platform/phone_bridge.h"
#include "engine/platform/preferences.h"
#include "engine/widgets/rect_transform.h"
#include "resources/data/system_tips.h"
#include "systems/prompts/function_guide_logic.h"
#include "ui/core/ui_task_host.h"
#include "windows/window_scene_fixture.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Common::DeathSource;
using Logic::Player::PlayerDeathHistory;
// History times are in ticks, so the cases below give their ages as multiples of this.
constexpr std::int64_t SECOND = UI_Death_Wnd::TICKS_PER_SECOND;

// Ages are cut down to whole seconds: 12.7 seconds reads 12, and one tick short of a second reads
// 0. Lines keep the order of the history and are not sorted by age, which matters because an
// unknown source takes its colours from the line before it.
TEST(DeathLines, ColourEachPartBySourceAndCountWholeSecondsBack) {
    Data::Tips::SystemTips::Clear();
    // A fall has no attacker's name, so its line takes the name from Death_SrcDrop; the short word
    // here makes that visible.
    Data::Tips::SystemTips::ParseTips("Death_DamageHistoryWord={#0}|{#1}|{#2}\nDeath_SrcDrop=FALL\n");
    const std::int64_t now = 1000 * SECOND;
    const std::vector<PlayerDeathHistory> history = {
        {now - 127 * SECOND / 10, DeathSource::MonsterAD, "Slime", 35, 35},
        {now - SECOND + 1, DeathSource::MonsterAP, "Wisp", 12, 8},
        {now - 3 * SECOND, DeathSource::Drop, "", 20, 20},
        {now - 2 * SECOND, DeathSource::MonsterAP, "Wisp", 5, 3},
        {now - SECOND, static_cast<DeathSource>(7), "Ghost", 4, 2},  // keeps the line before's colours
    };
    const std::vector<std::string> want = {
        "<color=#C35050>12</color>|<color=#497BD7>Slime</color>|<color=#D31D1D>35(35%)</color>",
        "<color=#C35050>0</color>|<color=#497BD7>Wisp</color>|<color=#BF18FD>12(8%)</color>",
        "<color=#C35050>3</color>|<color=#C35050>FALL</color>|<color=#C35050>20(20%)</color>",
        "<color=#C35050>2</color>|<color=#497BD7>Wisp</color>|<color=#BF18FD>5(3%)</color>",
        "<color=#C35050>1</color>|<color=#497BD7>Ghost</color>|<color=#BF18FD>4(2%)</color>",
    };
    EXPECT_EQ(UI_Death_Wnd::BuildLines(history, now), want);
    // An unknown source on the first line has no colour to keep.
    EXPECT_EQ(UI_Death_Wnd::BuildLines({{now, static_cast<DeathSource>(3), "Ghost", 4, 2}}, now),
              std::vector<std::string>{"<color=#C35050>0</color>|Ghost</color>|4(2%)</color>"});
    Data::Tips::SystemTips::Clear();
}

/// The death window's packed scene, opened through the window manager, with the desktop advert behind the SDK.
class DeathWndTest : public Tests::WindowSceneTest {
protected:
    void SetUp() override {
        WindowSceneTest::SetUp();
        // A skip or fatal failure in the base SetUp returns only from the base, so it has to be
        // asked for here before the scene is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // A used advert revival is remembered in the preferences and would hide the revive button
        // in the next test.
        Engine::Preferences::Main().DeleteAll();
        Logic::FunctionGuide::FunctionGuideLogic::SetWorldMapViewData(std::nullopt);
        UITaskHost::Instance()->StartTask(UIMgr::Instance().ShowUISync(UIFlag::ui_death, Hits(1)));
        // Opening takes a number of frames, so the window is looked up again on each one until it
        // exists and reports itself ready. After 600 frames the wait ends.
        for (int i = 0; i < 600 && !(m_wnd && m_wnd->ReadyShow()); ++i) {
            Frames();
            m_wnd = dynamic_cast<UI_Death_Wnd*>(UIMgr::Instance().GetUIWnd(UIFlag::ui_death));
        }
        ASSERT_NE(m_wnd, nullptr);
        // Tests start from a hidden window that has already made one line for the single hit
        // above.
        Hide();
        m_ads = dynamic_cast<Sdk::DesktopAdAdapter*>(Engine::PhoneBridge::Adapter(SDKMain::SDK_AD));
        ASSERT_NE(m_ads, nullptr);
        Common::Messenger<Common::ResurrectionMode>::AddListener(
            Common::MessengerEventDef::PLAYER_RESURRECTIONDATA,
            Common::Callback<Common::ResurrectionMode>::Bind(this, &DeathWndTest::OnRevive));
    }
    void TearDown() override {
        // The callback is bound anew, so it must name the same object and method as in SetUp. A
        // listener left behind would point at a destroyed fixture.
        Common::Messenger<Common::ResurrectionMode>::RemoveListener(
            Common::MessengerEventDef::PLAYER_RESURRECTIONDATA,
            Common::Callback<Common::ResurrectionMode>::Bind(this, &DeathWndTest::OnRevive));
        Engine::Preferences::Main().DeleteAll();
        Logic::FunctionGuide::FunctionGuideLogic::SetWorldMapViewData(std::nullopt);
        WindowSceneTest::TearDown();
    }
    void OnRevive(Common::ResurrectionMode mode) { m_revives.push_back(mode); }

    /// The window's own showing and hiding, on the one instance, so that its lines are seen reused.
    void Show(std::any arg) {
        // Undoes the SetActive(false) of Hide before the window's own show task runs.
        m_wnd->GetGameObject().SetActive(true);
        Engine::Task<> show = m_wnd->ShowWnd(UIWndInfo(UIFlag::ui_death, std::move(arg)));
        // Steps the task by hand with a frame between steps, and gives up after ten so that a
        // stuck show cannot hang the test.
        for (int i = 0; i < 10 && show.Step(); ++i) Frames();
        Frames();
    }
    void Hide() {
        // The window's own hide handling runs while its object is still active; only then is the
        // object switched off.
        m_wnd->OnHideWnd();
        m_wnd->GetGameObject().SetActive(false);
    }
    static std::vector<PlayerDeathHistory> Hits(int n) {
        std::vector<PlayerDeathHistory> hits;
        // Numbered names let a test tell which hit a line shows.
        for (int i = 0; i < n; ++i)
            hits.push_back({CommonFun::LocalTicks(), DeathSource::MonsterAD, "Slime " + std::to_string(i), 10, 5});
        return hits;
    }
    // Reads each line's own active flag, not its parents', so all false after Hide means the
    // window switched the lines off itself.
    std::vector<bool> LinesShown() const {
        std::vector<bool> shown;
        for (const auto& line : m_wnd->DeathItemList()) shown.push_back(line->GetGameObject().ActiveSelf());
        return shown;
    }
    bool AdvertOffered() const { return m_wnd->PlayAdvButton()->GetGameObject().ActiveSelf(); }

    UI_Death_Wnd* m_wnd = nullptr;
    Sdk::DesktopAdAdapter* m_ads = nullptr;
    std::vector<Common::ResurrectionMode> m_revives;
};

// The list of lines grows to the longest history shown and does not shrink. Three hits, then one,
// leave three lines of which only the first is active.
TEST_F(DeathWndTest, LinesAreMadeOnceAndReusedAndExtraOnesStayHiddenOnAShorterList) {
    Show(Hits(3));
    ASSERT_EQ(LinesShown(), (std::vector<bool>{true, true, true}));
    EXPECT_NE(m_wnd->DeathItemList()[2]->Label()->GetText().find("Slime 2"), std::string::npos);
    // A key in the text would mean that the tip was not found.
    EXPECT_EQ(m_wnd->DeathItemList()[0]->Label()->GetText().find("Death_"), std::string::npos) << "a raw tips key";
    Hide();
    EXPECT_EQ(LinesShown(), (std::vector<bool>{false, false, false}));

    Show(Hits(1));
    EXPECT_EQ(LinesShown(), (std::vector<bool>{true, false, false}));
    Hide();
    // An empty argument holds no history: the window logs it and shows no lines, and those from
    // before stay hidden.
    Show(std::any{});
    EXPECT_TRUE(Logged("UI_Death_Wnd OnShowWnd, m_listGtHistory can not be null."));
    EXPECT_EQ(LinesShown(), (std::vector<bool>{false, false, false}));
}

// Twenty hits overflow the list, so its content has room to move.
TEST_F(DeathWndTest, DraggingALineScrollsTheList) {
    Show(Hits(20));
    ASSERT_EQ(m_wnd->DeathItemList().size(), 20U);
    // Touches are given in screen points while the rects report world corners, so both ends of the
    // drag pass through the canvas's camera.
    const auto screenOf = [](const Engine::RectTransform& rect, Engine::Vec3 world) {
        return Engine::RectUtility::WorldToScreenPoint(rect.FindCanvas()->EventCamera(), world);
    };
    const auto& line = *m_wnd->DeathItemList()[3]->GetGameObject().GetComponent<Engine::RectTransform>();
    const auto& list = *At("ui_death/Panel/List").GetComponent<Engine::RectTransform>();
    Engine::Vec3 corners[4];
    list.WorldCorners(corners);  // bottom left, top left, top right, bottom right
    const Engine::Vec2 from = screenOf(line, line.WorldCenter());
    const Engine::Vec2 to = screenOf(list, (corners[1] + corners[2]) * 0.5f);
    const auto& content = *At("ui_death/Panel/List/Content").GetComponent<Engine::RectTransform>();
    const float before = content.AnchoredPosition().y;

    // The finger goes down on a line, not on the list's own background, and slides toward the list's top.
    Engine::TouchInput::Press(0, from);
    Frames();
    // Moves an eighth of the way per frame, so the input system sees a continuous drag; the eighth
    // step lands exactly on the target.
    for (int step = 1; step <= 8; ++step) {
        Engine::TouchInput::Move(0, from + (to - from) * (static_cast<float>(step) / 8));
        Frames();
    }
    Engine::TouchInput::Release(0, to);
    Frames(2);
    // Content moved upwards has a larger y; the margin of 40 keeps a slight jitter from passing as
    // a scroll.
    EXPECT_GT(content.AnchoredPosition().y, before + 40) << "the later hits come up into view";
}

// A skipped advert neither revives nor writes the preference, so the same button can be tapped
// again. A finished one sends exactly one CopyBirthPoint and stores the used mark.
TEST_F(DeathWndTest, TheAdvertRevivesAtTheDungeonStartOncePerEntryAndASkippedAdvertChangesNothing) {
    Show(Hits(2));
    ASSERT_TRUE(AdvertOffered());
    m_ads->SetOutcome(Sdk::DesktopAdAdapter::Outcome::Skip);
    Tap("ui_death/Panel/Buttons/Revive");
    Frames(3);
    EXPECT_TRUE(m_revives.empty());
    EXPECT_EQ(Engine::Preferences::Main().GetInt(UI_Death_Wnd::AdReviveKey(0), 0), 0);

    m_ads->SetOutcome(Sdk::DesktopAdAdapter::Outcome::Finish);
    Tap("ui_death/Panel/Buttons/Revive");
    // The advert's result is given a few frames to come back before it is checked.
    Frames(3);
    EXPECT_EQ(m_revives, std::vector{Common::ResurrectionMode::CopyBirthPoint});
    EXPECT_EQ(Engine::Preferences::Main().GetInt(UI_Death_Wnd::AdReviveKey(0), 0), UI_Death_Wnd::AD_REVIVE_USED);
    Hide();

    Show(Hits(1));  // died again in the same entry
    // The stored mark, not the window's own state, has to survive the hide and keep the offer
    // away.
    EXPECT_FALSE(AdvertOffered());
    const auto centreX = [this](std::string_view path) {
        return At(path).GetComponent<Engine::RectTransform>()->WorldCenter().x;
    };
    EXPECT_NEAR(centreX("ui_death/Panel/Buttons/Quit"), centreX("ui_death/Panel"), 1)
        << "the way home alone stands in the middle";
    // Reviving inside the dungeon must not leave a request to open a window on the world map, as
    // going home does.
    EXPECT_FALSE(Logic::FunctionGuide::FunctionGuideLogic::WorldMapViewData());
}

// Going home does two things with one tap: it sends the revival and stores which window the world
// map should open.
TEST_F(DeathWndTest, GoingHomeRevivesAtTheBirthPointAndOpensTheDungeonEntranceOnArrival) {
    Show(Hits(1));
    Tap("ui_death/Panel/Buttons/Quit");
    EXPECT_EQ(m_revives, std::vector{Common::ResurrectionMode::BirthPoint});
    const auto& view = Logic::FunctionGuide::FunctionGuideLogic::WorldMapViewData();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->WorldMapUI, UIFlag::ui_copyentrance);
    // The pointer form of any_cast gives null unless the stored type is exactly bool, so a wrong
    // type fails at the assert instead of throwing. True is the entrance's flag for a return from
    // a dungeon, which makes its pass animation wait.
    const bool* flag = std::any_cast<bool>(&view->ViewPrama);
    ASSERT_NE(flag, nullptr);
    EXPECT_TRUE(*flag);
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
