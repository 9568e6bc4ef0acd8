// The mission result window from its packed scene: the score parts, the countdown and where it leads, leaving a
// failed dungeon once, and the advert retry once a visit.
#include "windows/mission/ui_mission_result_wnd.h"

#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "windows/mission/result_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::FunctionGuide::FunctionGuideLogic;
using UIStructure::UI_Mission_Result_Wnd;

// dynamic_cast gives null if there is no such window or another type sits under that flag. The
// tests dereference the result unchecked, so call it once EndVisit or WaitReady has found the
// window showing.
UI_Mission_Result_Wnd* Window() {
    return dynamic_cast<UI_Mission_Result_Wnd*>(UIMgr::Instance().GetUIWnd(UIFlag::ui_mission_result));
}

// The pointer form of any_cast yields null instead of throwing when ViewPrama holds something
// other than a bool. The answer is true only for a recorded view that leads to ui_copyentrance and
// carries true; no view at all gives false.
bool RecordsEntrance() {
    const auto& view = FunctionGuideLogic::WorldMapViewData();
    const bool* arg = view ? std::any_cast<bool>(&view->ViewPrama) : nullptr;
    return view && view->WorldMapUI == UIFlag::ui_copyentrance && arg && *arg;
}

TEST_F(ResultWindows, APassShowsItsScorePartsTheEntryRecordAndCountsDownToTheBox) {
    LayAwardRow(false);
    // The parts 100 + 0 + 0 + 400 make the 500 checked below. They must be stored before EndVisit
    // scores the pass, whose completion part alone is 10000, so the old best is beaten and
    // NewRecord shows.
    Data::Setting::MissionCoreSetting::SetCore({kField, 100, 0, 0, 400});  // the best before this visit: 500
    EndVisit(true);
    ASSERT_TRUE(Shown());
    const auto* core = MissionLogic::CurCoreData();
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(Active("SucTittle"));
    EXPECT_FALSE(Active("FailTittle"));
    EXPECT_EQ(TextOf("Content/Scores/Damage/Value"), std::to_string(core->DmageCore()));
    EXPECT_EQ(TextOf("Content/Scores/Combo/Value"), std::to_string(core->HitCore()));
    EXPECT_EQ(TextOf("Content/Scores/Health/Value"), std::to_string(core->HpCore()));
    EXPECT_EQ(TextOf("Content/Scores/Completion/Value"), "10000");
    EXPECT_TRUE(Active("Content/Scores/NewRecord"));
    EXPECT_EQ(TextOf("Content/Scores/Best/Value"), "500") << "the record this result set is not the best shown";
    // Places the total does not need stay inactive: a total of 10400 would show five children.
    // Hence the active ones are counted and compared with the length of the number as text.
    const Engine::GameObject* digits = Part("Content/Scores/Total/Digits");
    std::size_t shownDigits = 0;
    for (std::size_t i = 0; i < digits->GetTransform().ChildCount(); ++i)
        shownDigits += digits->GetTransform().Child(i).Owner().ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shownDigits, std::to_string(core->TotalCore()).size());

    // 30 s, rounded up, then the box replaces the first panel (its tap area with it).
    EXPECT_EQ(TextOf("Footer/CloseTime/Suc"), "Mission complete! Closing in 30 s.");
    while (Window()->Timer() > 28.5f) Frames(1);
    // The loop stops at the first timer value at or below 28.5. At 28.49, say, rounding up gives
    // 29 where rounding to the nearest would give 28, so the text tells the two apart.
    EXPECT_EQ(TextOf("Footer/CloseTime/Suc"), "Mission complete! Closing in 29 s.");
    while (Window()->Timer() > 0) Frames(1);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(Active("Content"));
    EXPECT_FALSE(Active("CloseBlock")) << "taps on the box must not reach the first panel's tap area";
    EXPECT_TRUE(Active("Award/Panel/BoxAni/Box1/Buttons/Open")) << "no keys needed: the free open";
    // The size is tested first, so an empty list fails the check without being indexed. Byte 2 of
    // the body is 1 for a pass and 2 for a failure that is left.
    EXPECT_TRUE(m_reports.size() == 1 && m_reports[0][2] == 1) << "only the pass itself was reported";
    // The box drops in the first time it is shown as well.
    Frames(2);
    const auto* box = Part("Award/Panel/BoxAni")->GetComponent<Engine::Animator>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->GetCurrentStateInfo(0).IsName("Start"));
}

TEST_F(ResultWindows, AnAwardlessPassClosesAtATapAndStaysInTheDungeon) {
    EndVisit(true);  // field 1001 has no award row
    ASSERT_TRUE(Shown());
    TapCloseBlock();
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(FunctionGuideLogic::WorldMapViewData().has_value());
    EXPECT_NE(m_player->RoleAttr()->RoleLocation(), Common::PlayerLocation::Public);

    // Opened again by the quest tracker: no countdown, and a tap only closes it.
    RunToEnd(UIMgr::Instance().ShowUISync(UIFlag::ui_mission_result, std::any{false}));
    WaitReady();
    EXPECT_FALSE(Active("Footer/CloseTime"));
    EXPECT_EQ(Window()->Timer(), 0);
    TapCloseBlock();
    EXPECT_FALSE(Shown());
}

TEST_F(ResultWindows, LeavingAFailureReportsItOnceHoweverOftenItIsAsked) {
    EndVisit(false);
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(Active("FailTittle"));
    EXPECT_EQ(TextOf("Footer/CloseTime/Fail"), "Mission failed. Closing in 30 s.");
    Frames(3);
    // Empties the list so that the one report counted below can come only from the taps and frames
    // after this line.
    m_reports.clear();

    Click("Footer/Quit");
    // Read before another frame runs, this is the text the first Quit left; after forty frames it
    // must be unchanged.
    const std::string frozen = TextOf("Footer/CloseTime/Fail");
    Click("Footer/Quit");
    TapCloseBlock();
    Frames(40);  // a countdown still running would report again when it ends
    ASSERT_EQ(m_reports.size(), 1u) << "status 2, once";
    EXPECT_EQ(m_reports[0][2], 2);
    EXPECT_EQ(Window()->Timer(), 0);
    EXPECT_EQ(TextOf("Footer/CloseTime/Fail"), frozen) << "the countdown stopped";
    EXPECT_TRUE(RecordsEntrance());
    EXPECT_EQ(m_player->RoleAttr()->RoleLocation(), Common::PlayerLocation::Public) << "on the way to the city";
}

TEST_F(ResultWindows, TheAdvertRetryResumesTheMissionOnceAVisit) {
    EndVisit(false);
    ASSERT_TRUE(Active("FailTittle/Retry"));
    m_ads->SetOutcome(Sdk::DesktopAdAdapter::Outcome::Skip);
    Click("FailTittle/Retry");
    Frames(3);
    EXPECT_TRUE(Shown()) << "an advert without its reward changes nothing";

    m_ads->SetOutcome(Sdk::DesktopAdAdapter::Outcome::Finish);
    Click("FailTittle/Retry");
    Frames(3);
    EXPECT_FALSE(Shown());
    EXPECT_FLOAT_EQ(MissionLogic::CurMission()->EndTime(), 30) << "half the mission's 60 s";
    EXPECT_TRUE(m_reports.empty()) << "a retried failure is not reported";

    // Times the same visit out again by hand. EndVisit would call TryInitData and StartMission
    // first, and this must be a second failure without entering the mission anew.
    MissionLogic::CurMission()->SetEndTime(0);
    MissionLogic::OnUpdate();
    WaitReady();
    EXPECT_FALSE(Active("FailTittle/Retry")) << "the second failure of the visit offers no retry";
}

}  // namespace
}  // namespace Korvane::Qev::Tests
