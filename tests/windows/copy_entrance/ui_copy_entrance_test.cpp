// The dungeon entrance on its packed scene with the sample chapters: which stages show passed, targeted or closed,
// what entering allows, the progress animation after a pass, the stage atlas held once, and the key tip.
#include <chrono>

#include "core/logic/time_logic.h"
#include "resources/loaders/typed_loaders.h"
#include "windows/copy_entrance/ui_copy_entrance_wnd.h"
#include "windows/window_scene_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::GameCopy::CopyFinishEffectData;
using Logic::GameCopy::GameCopyLogic;
using UIStructure::UI_CopyEntrance_Item;
using UIStructure::UI_CopyEntrance_KeyCtrl;
using UIStructure::UI_CopyEntrance_Wnd;
using UIStructure::UICopyState;
using UIStructure::UIFlag;

constexpr const char* kWnd = "ui_copyentrance";

// Works KeyTipsText as a pure function: it is given the key count, the second at which the next
// key is due and the current time, and answers with the wait for the next key and the wait for a
// full purse. The purse holds 20, so 17 keys with 300 seconds to go need 300 + 2 * 720 = 1740
// seconds, shown as 00:29:00. With 0 keys, 90061 + 19 * 720 = 103741 seconds is 28:49:01, which
// wraps to 04:49:01. A key already due counts as a wait of zero, not a negative one: the full wait
// is then 24 minutes, not 23:50.
TEST(CopyEntranceKeyTips, CountsDownToTheNextKeyAndToAFullPurse) {
    Data::Tips::SystemTips::Clear();
    // A bare template with a separator lets the cases compare both times exactly, whatever wording
    // the real tip has.
    Data::Tips::SystemTips::ParseTips("GameCopy_Key_Tips={#0}|{#1}\n");
    // now and nowSec must stay the same moment in two forms; moving one alone would shift each
    // expected time.
    const Common::DateTime now = Common::DateTime{} + std::chrono::seconds(1'800'000'000);
    const std::int64_t nowSec = 1'800'000'000;
    const struct {
        std::int32_t keys;
        std::int64_t next;
        const char* text;
    } cases[] = {
        {17, nowSec + 300, "00:05:00|00:29:00"},   // two more keys after the next, 12 minutes each
        {18, nowSec + 300, "00:05:00|00:17:00"},   // one more after the next
        {19, nowSec + 300, "00:05:00|00:05:00"},   // the next one fills the purse
        {17, nowSec - 10, "00:00:00|00:24:00"},    // already due
        {0, nowSec + 90061, "01:01:01|04:49:01"},  // the hours wrap at 24
    };
    for (const auto& c : cases)
        EXPECT_EQ(UI_CopyEntrance_KeyCtrl::KeyTipsText(c.keys, c.next, now), c.text) << c.keys << " keys";
    // Tips are static, so this template would otherwise stay behind for the tests that run next.
    Data::Tips::SystemTips::Clear();
}

class CopyEntranceTest : public WindowSceneTest {
protected:
    // Throws instead of asserting, because gtest's fatal assertions need a function that returns
    // void and this one hands back a reference. afterDungeon goes to the window as its show
    // argument and decides whether the pass animation waits first.
    UI_CopyEntrance_Wnd& Open(bool afterDungeon = false) {
        Show(UIFlag::ui_copyentrance, afterDungeon);
        auto* wnd = Wnd<UI_CopyEntrance_Wnd>(UIFlag::ui_copyentrance);
        if (!wnd) throw std::runtime_error("the entrance did not open:\n" + LogText());
        return *wnd;
    }
    static std::vector<UICopyState> States(const UI_CopyEntrance_Wnd& wnd) {
        std::vector<UICopyState> states;
        for (const UI_CopyEntrance_Item* item : wnd.CurCopyItems()) states.push_back(item->CurUICopyState());
        return states;
    }
    // Answers 0 when no chapter is selected, so a comparison with a real chapter fails as a plain
    // mismatch instead of dereferencing null.
    static std::uint8_t ShownType(const UI_CopyEntrance_Wnd& wnd) {
        return wnd.SelectedCopyTypeItem() ? wnd.SelectedCopyTypeItem()->CopyTypeId() : 0;
    }
    // FAIL leaves only this helper: the calling test is marked as failed but runs on.
    void TapChapter(UI_CopyEntrance_Wnd& wnd, std::uint8_t type) {
        for (auto* item : wnd.CopyLandCtrl()->CopyTypeList())
            if (item->CopyTypeId() == type) return Tap(*item);
        FAIL() << "no chapter " << int(type);
    }
    static bool BadgeShown(UI_CopyEntrance_Item& item) {
        return item.GetGameObject().GetTransform().Find("Badge")->Owner().ActiveSelf();
    }
    static std::string LockText(UI_CopyEntrance_Item& item) {
        return item.GetGameObject().GetTransform().Find("Lock/Text")->Owner().GetComponent<Engine::Text>()->GetText();
    }
    // A pack that is not loaded counts as 0 references, so a released atlas and one never loaded
    // read the same.
    std::int32_t HeldAtlasRefs() {
        auto* pack = Loader::AtlasLoader::Instance().Inner().GetAssetPack("atlas_map");
        return pack ? pack->ReferCount() : 0;
    }
};

// Progress 103 means chapter 1, stage 3. As that is the chapter's last stage, the window opens on
// chapter 2 with its first stage as the target.
TEST_F(CopyEntranceTest, AFullyPassedChapterLeadsToTheNextWhoseFirstStageEntersAndSecondIsRefused) {
    MakeMainPlayer(20, 103);  // chapter 1 has three stages, all passed
    UI_CopyEntrance_Wnd& wnd = Open();
    EXPECT_EQ(ShownType(wnd), 2);
    EXPECT_EQ(States(wnd), (std::vector{UICopyState::curtaget, UICopyState::unopen, UICopyState::unopen}));
    ASSERT_TRUE(wnd.CurSelectCopyInfo());
    EXPECT_EQ(wnd.CurSelectCopyInfo()->Param1, 1);
    EXPECT_EQ(TextAt("ui_copyentrance/Main/Details/Name"), "Ash Peaks 1");

    // A closed stage can still be selected and fills the details. The refusal comes only on
    // entering, as a tip, unlike a stage closed by level, whose enter button is not interactable.
    Tap(*wnd.CurCopyItems()[1]);
    EXPECT_EQ(wnd.CurSelectCopyInfo()->Param1, 2);
    Tap("ui_copyentrance/Main/Details/Enter");
    EXPECT_TRUE(ShowsText(Data::Tips::SystemTips::GetTipsContent("Error_Code_1814")));
    // Only stage 2's field is ruled out here, since the id is static and the test does not set it
    // beforehand.
    EXPECT_NE(GameCopyLogic::FieldId(), 22);

    // The same button now enters, which shows that the refusal left the window usable and that the
    // selection decides the stage.
    Tap(*wnd.CurCopyItems()[0]);
    Tap("ui_copyentrance/Main/Details/Enter");
    EXPECT_EQ(GameCopyLogic::FieldId(), 21);
    EXPECT_EQ(GameCopyLogic::CopyTypeId(), 2);
    EXPECT_EQ(GameCopyLogic::Param(), 1);
}

TEST_F(CopyEntranceTest, TheNextStageWaitsForItsLevelAndBrowsingKeepsTheChosenDetails) {
    MakeMainPlayer(1, 101);
    UI_CopyEntrance_Wnd& wnd = Open();
    ASSERT_EQ(ShownType(wnd), 1);
    // Stage 2 is next but needs level 3: closed, marked with its level, and the enter button stays off.
    EXPECT_EQ(States(wnd), (std::vector{UICopyState::hasover, UICopyState::unopen, UICopyState::unopen}));
    // Progress 101 makes the second stage the next one, at index 1. It is selected on opening even
    // though it is closed.
    UI_CopyEntrance_Item& next = *wnd.CurCopyItems()[1];
    EXPECT_TRUE(next.IsLockedByLv());
    EXPECT_EQ(LockText(next), "3级解锁");
    EXPECT_TRUE(next.IsSelected());
    EXPECT_TRUE(Shown("ui_copyentrance/Main/Details/Name"));
    EXPECT_EQ(TextAt("ui_copyentrance/Main/Details/Name"), "Green Vale 2");
    EXPECT_FALSE(At("ui_copyentrance/Main/Details/Enter").GetComponent<Engine::Button>()->Interactable());
    // Only the first stage not yet passed that awards a weapon wears the badge.
    EXPECT_FALSE(BadgeShown(*wnd.CurCopyItems()[0]));
    EXPECT_TRUE(BadgeShown(next));
    EXPECT_FALSE(BadgeShown(*wnd.CurCopyItems()[2]));
    // Three awards (coins, a crystal shard, experience): their slots show, the rest hide, and the row does not scroll.
    EXPECT_TRUE(Shown("ui_copyentrance/Main/Details/Awards/Viewport/Row/A2"));
    // Slots count from A0, so A2 holds the third award and A3 is the first spare one.
    EXPECT_FALSE(Shown("ui_copyentrance/Main/Details/Awards/Viewport/Row/A3"));
    EXPECT_FALSE(At("ui_copyentrance/Main/Details/Awards/Viewport").GetComponent<Engine::ScrollRect>()->Enabled());

    // Chapter 2 is all closed while chapter 1 is unfinished. Browsing swaps the stages on the map
    // but not the selection: CopyId 12 is still chapter 1, stage 2.
    TapChapter(wnd, 2);
    EXPECT_EQ(States(wnd), (std::vector{UICopyState::unopen, UICopyState::unopen, UICopyState::unopen}));
    EXPECT_EQ(wnd.CurSelectCopyInfo()->CopyId, 12);
    EXPECT_EQ(TextAt("ui_copyentrance/Main/Details/Name"), "Green Vale 2");
}

// Each return to chapter 1 selects the target again and may ask for its atlas again. The count
// must stay at 1 however often that happens, and fall to 0 once the window is hidden.
TEST_F(CopyEntranceTest, ComingBackToTheTargetChapterHoldsOneStageAtlas) {
    MakeMainPlayer(20, 101);
    UI_CopyEntrance_Wnd& wnd = Open();
    Frames(2);
    EXPECT_EQ(HeldAtlasRefs(), 1);
    EXPECT_TRUE(Shown("ui_copyentrance/Main/Details/Icon"));
    // Leaves and returns twice, so a reference kept on each return would show as a count above 1.
    for (std::uint8_t type : {2, 1, 2, 1}) TapChapter(wnd, type);
    Frames(2);
    EXPECT_EQ(HeldAtlasRefs(), 1);
    EXPECT_EQ(wnd.CurSelectCopyInfo()->CopyId, 12);
    EXPECT_TRUE(Shown("ui_copyentrance/Main/Details/Icon"));

    UIStructure::UIMgr::Instance().HideUI(UIFlag::ui_copyentrance);
    Frames(2);
    EXPECT_EQ(HeldAtlasRefs(), 0);
}

// Follows the pass animation within one chapter: the effect data names the stage at index 1 as
// passed and the one at index 2 as next. The checks fall at 1.1, 1.9 and 2.7 seconds: finishing,
// then opening, then both at rest.
TEST_F(CopyEntranceTest, AfterAPassThePassedStageFinishesAndTheNextOneOpens) {
    MakeMainPlayer(20, 102);
    GameCopyLogic::SetEffectData(CopyFinishEffectData{1, 1, 1, 2});
    UI_CopyEntrance_Wnd& wnd = Open(true);
    EXPECT_FALSE(GameCopyLogic::EffectData());  // taken once
    UI_CopyEntrance_Item& passed = *wnd.CurCopyItems()[1];
    UI_CopyEntrance_Item& next = *wnd.CurCopyItems()[2];
    EXPECT_EQ(next.CurUICopyState(), UICopyState::curtaget);
    Seconds(1.1f);  // the animation waits a second after a return from a dungeon
    EXPECT_EQ(passed.CurEffectCtrName(), UI_CopyEntrance_Item::FINISH_PARAM);
    // The next stage looks like the target until the animation starts, then is put back to closed
    // so that its opening can be played.
    EXPECT_EQ(next.CurUICopyState(), UICopyState::unopen);

    Seconds(0.8f);
    EXPECT_TRUE(passed.CurEffectCtrName().empty());
    EXPECT_EQ(next.CurEffectCtrName(), UI_CopyEntrance_Item::OPEN_PARAM);
    Seconds(0.8f);
    EXPECT_TRUE(next.CurEffectCtrName().empty());
    // The animator is switched off once the opening ends, not merely left idle.
    EXPECT_FALSE(next.GetComponent<Engine::Animator>()->Enabled());
}

// Here the passed stage is the last of chapter 1 and the next is the first of chapter 2. The
// window must therefore show the old chapter first, although progress 103 alone would open it on
// chapter 2.
TEST_F(CopyEntranceTest, APassThatOpensANewChapterFinishesInTheOldAndOpensInTheNew) {
    MakeMainPlayer(20, 103);
    GameCopyLogic::SetEffectData(CopyFinishEffectData{1, 2, 2, 0});
    // Without the return from a dungeon there is no one second wait, so the finish effect is
    // already running at the first check.
    UI_CopyEntrance_Wnd& wnd = Open(false);
    EXPECT_EQ(ShownType(wnd), 1);
    ASSERT_EQ(wnd.CurCopyItems().size(), 3u);
    EXPECT_EQ(wnd.CurCopyItems()[2]->CurEffectCtrName(), UI_CopyEntrance_Item::FINISH_PARAM);
    // The old chapter's other stages keep their passed look meanwhile.
    EXPECT_EQ(States(wnd), (std::vector{UICopyState::hasover, UICopyState::hasover, UICopyState::hasover}));

    // The finish has ended by now and the window has changed chapters by itself; the opening plays
    // on an item of the new list, so the items are fetched again.
    Seconds(0.8f);
    EXPECT_EQ(ShownType(wnd), 2);
    EXPECT_EQ(wnd.CurCopyItems()[0]->CurEffectCtrName(), UI_CopyEntrance_Item::OPEN_PARAM);
    EXPECT_FALSE(Logged("idx out range"));
}

TEST_F(CopyEntranceTest, TheKeyTipShowsBothTimesAndClosesAfterFiveSeconds) {
    // The clock is reset before ServerTimeSecond is read, so the due time below and the tip shown
    // later count from the same clock.
    Logic::Timer::TimeLogic::Reset();
    auto& attr = MakeMainPlayer(1, 101, 17);
    attr.SetNextTimeSpan(Logic::Timer::TimeLogic::ServerTimeSecond() + 300);
    UI_CopyEntrance_Wnd& wnd = Open();
    // The expected count is built from the same tip key, so the test does not depend on the
    // wording.
    EXPECT_EQ(TextAt("ui_copyentrance/TopBar/Keys/Count"),
              Data::Tips::SystemTips::GetTipsContent("GameCopy_Key_Num", {std::string("17")}));
    Tap("ui_copyentrance/TopBar/Keys");
    ASSERT_TRUE(Shown("ui_copyentrance/TopBar/Keys/Tips"));
    const std::string tip = TextAt("ui_copyentrance/TopBar/Keys/Tips/Text");
    // Times are whole server seconds: a second boundary of the clock may pass between setting and showing.
    const auto shows = [&tip](std::string_view at, std::string_view secondLater) {
        return tip.find(at) != std::string::npos || tip.find(secondLater) != std::string::npos;
    };
    EXPECT_TRUE(shows("00:05:00", "00:04:59")) << tip;
    EXPECT_TRUE(shows("00:29:00", "00:28:59")) << tip;
    // The two waits stand on either side of the five seconds: still shown at 4.8, gone at 5.2.
    Seconds(4.8f);
    EXPECT_TRUE(Shown("ui_copyentrance/TopBar/Keys/Tips"));
    Seconds(0.4f);
    EXPECT_FALSE(Shown("ui_copyentrance/TopBar/Keys/Tips"));
    EXPECT_FALSE(wnd.KeyCtrl()->IsHasTips());
}

}  // namespace
}  // namespace Korvane::Qev::Tests
