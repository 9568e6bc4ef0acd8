/*
 * Drives the static window openers and the focus handler of the input listener and reads back
 * which windows are up. A case calls an opener, runs Tick so that the listener refreshes and the
 * game loop moves on, then asks the window manager and CurShowingWnd for the outcome. Most openers
 * turn on one piece of shared state, the current cursor window: it decides whether a call opens,
 * closes or does nothing. Checks placed directly after a call, with no Tick between, pin effects
 * that must happen at once.
 */
#include "windows/input/ui_input_listener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/entity/player.h"
#include "ui/overlays/tips_box_mgr.h"
#include "ui/ui_core_fixture.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Testing::UICoreTest;
using enum UIFlag;

class UIInputListenerTest : public UICoreTest {
protected:
    void SetUp() override {
        UICoreTest::SetUp();
        UIInputListener::Clear();
        for (UIFlag id : {ui_itembag, ui_compound, ui_copyentrance, ui_transferselect, ui_basesociality})
            DeclareWnd(id);
    }
    void TearDown() override {
        UIInputListener::Clear();
        UICoreTest::TearDown();
    }
    /// A frame of the game loop: the router's refresh, then the frame.
    void Tick(int n = 1) {
        // The refresh comes before the frame, so a window that a frame brings up can be noticed by
        // OnUpdate in the next pass at the earliest. This is why the cases tick several times
        // after an opener.
        for (int i = 0; i < n; ++i) {
            UIInputListener::OnUpdate();
            Frames();
        }
    }
    bool Showing(UIFlag id) const { return UIMgr::Instance().IsUIShowing(id); }
};

TEST_F(UIInputListenerTest, TheBagToggleClosesACursorBagAndOpensItAgain) {
    UIInputListener::OpenItemBag();
    Tick(4);
    ASSERT_TRUE(Showing(ui_itembag));
    EXPECT_EQ(UIInputListener::CurShowingWnd(), ui_itembag);

    // The bag is the cursor window by now, so the same call closes it.
    UIInputListener::OpenItemBag();
    EXPECT_FALSE(Showing(ui_itembag));
    EXPECT_EQ(UIInputListener::CurShowingWnd(), ui_none) << "cleared at once";
    UIInputListener::HideShowWnd();  // a second close in the same frame hides nothing more
    Tick(2);
    UIInputListener::OpenItemBag();
    Tick(4);
    EXPECT_TRUE(Showing(ui_itembag));
}

TEST_F(UIInputListenerTest, ABagBesideCraftingIsLeftAloneAndBothTogetherLeaveOnlyTheBag) {
    ShowNow(ui_itembag);
    ShowNow(ui_copyentrance);  // now the cursor window
    Tick();
    ASSERT_EQ(UIInputListener::CurShowingWnd(), ui_copyentrance);
    UIInputListener::OpenItemBag();
    Tick(4);
    EXPECT_TRUE(Showing(ui_itembag)) << "open but not the cursor window: unchanged";
    EXPECT_TRUE(Showing(ui_copyentrance));

    // With crafting up beside the open bag, the call closes crafting at once, and the bag is still
    // up four passes later.
    ShowNow(ui_compound);
    Tick();
    UIInputListener::OpenItemBag();
    EXPECT_FALSE(Showing(ui_compound));
    Tick(4);
    EXPECT_TRUE(Showing(ui_itembag));
}

TEST_F(UIInputListenerTest, OpenersSkipTheirOwnWindowAndTheTransferOpenerToggles) {
    UIInputListener::OpenCopyEntrance();
    Tick(4);
    ASSERT_TRUE(Showing(ui_copyentrance));
    // The show count tells a skipped call from a hide followed by a new show, which IsUIShowing
    // alone could not.
    EXPECT_EQ(Wnd(ui_copyentrance)->m_nShows, 1);
    UIInputListener::OpenCopyEntrance();
    Tick(4);
    EXPECT_TRUE(Showing(ui_copyentrance));
    EXPECT_EQ(Wnd(ui_copyentrance)->m_nShows, 1) << "already the cursor window";

    UIInputListener::OpenTransferselect();
    EXPECT_FALSE(Showing(ui_copyentrance)) << "the cursor window closes first";
    Tick(4);
    ASSERT_TRUE(Showing(ui_transferselect));
    // Unlike the entrance opener, this one closes its own window when that is already the cursor
    // window.
    UIInputListener::OpenTransferselect();
    Tick(4);
    EXPECT_FALSE(Showing(ui_transferselect));

    UIInputListener::OpenItemBag();
    Tick(4);
    UIInputListener::OpenMainEntry();
    EXPECT_FALSE(Showing(ui_itembag));
}

TEST_F(UIInputListenerTest, ClosingWithNoCursorWindowStillCancelsEveryBoxAndTheSocialOpenerSkipsItsOwn) {
    Engine::GameObject::Create("MessageBox").AddComponent<TipsBoxMgr>();
    std::vector<std::string> answers;
    // The notice is put up first and the question second, so the answers "no", "ok" show that the
    // newer box is cancelled before the older one.
    TipsBoxMgr::ShowOKTipsBox("The bag is full.",
                              Common::Callback<>::Keyed(&answers, 1, [&] { answers.push_back("ok"); }));
    TipsBoxMgr::ShowYesNoTipsBox("Leave the dungeon?",
                                 Common::Callback<>::Keyed(&answers, 2, [&] { answers.push_back("yes"); }),
                                 Common::Callback<>::Keyed(&answers, 3, [&] { answers.push_back("no"); }));
    Tick();
    ASSERT_EQ(UIInputListener::CurShowingWnd(), ui_none);
    UIInputListener::HideShowWnd();
    EXPECT_EQ(answers, (std::vector<std::string>{"no", "ok"})) << "top first: No for a question, OK for a notice";
    EXPECT_FALSE(TipsBoxMgr::IsTipsBoxShow());

    auto& other = Engine::GameObject::Create("OtherPlayer").AddComponent<Logic::Player::Player>();
    UIInputListener::OpenSociality(other);
    Tick(4);
    ASSERT_TRUE(Showing(ui_basesociality));
    ASSERT_EQ(UIInputListener::CurShowingWnd(), ui_basesociality);
    UIInputListener::OpenSociality(other);
    Tick(4);
    EXPECT_TRUE(Showing(ui_basesociality));
    EXPECT_EQ(Wnd(ui_basesociality)->m_nShows, 1) << "already the cursor window";
}

TEST_F(UIInputListenerTest, RegainedFocusDropsAStrayCursorOnlyWhenNothingIsShowing) {
    CursorMgr::ShowCursor();
    EXPECT_FALSE(UIInputListener::HasNoWndShowing());
    UIInputListener::OnFocus(true);
    EXPECT_TRUE(CursorMgr::IsCursorShowing()) << "a shown cursor counts as showing";

    ShowNow(ui_itembag);
    // The cursor is taken away while the bag stays up, so the next answer comes from the window
    // and not from the cursor.
    CursorMgr::HideVolient();
    EXPECT_FALSE(UIInputListener::HasNoWndShowing()) << "a cursor window is up";
    UIMgr::Instance().HideUI(ui_itembag);
    EXPECT_TRUE(UIInputListener::HasNoWndShowing());
    // The flag counts by itself: the cursor and the bag are both gone, and setting it turns the
    // answer back to false.
    UIMgr::Instance().SetIsOpenThirdUI(true);
    EXPECT_FALSE(UIInputListener::HasNoWndShowing());
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
