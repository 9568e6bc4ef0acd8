/*
 * Tests the window manager from request to teardown, with window scenes that the fixture declares
 * by id. A show request loads the scene, lets the window register itself, prepares it and then
 * marks it as shown, while the loading indicator and the shortcut block stay up until the request
 * ends. Since this takes several frames, many tests act between those stages, by hiding, repeating
 * or destroying. ExpectIdle then checks that an interrupted request left neither the indicator nor
 * a pending entry behind.
 */
#include "ui/core/ui_mgr.h"

#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/widgets/canvas.h"
#include "ui_core_fixture.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Testing::TestWnd;
using Testing::UICoreTest;
using enum UIFlag;

class UIMgrTest : public UICoreTest {};

TEST_F(UIMgrTest, TwoRequestsInOneFrameLoadTheSceneOnceAndShowTheFirstArgument) {
    DeclareWnd(ui_itembag);
    Show(ui_itembag, 1);
    Show(ui_itembag, 2);
    // No frame has run yet, so starting the request must itself have put the id in the preparing
    // list. That is how the second request can see the first.
    EXPECT_TRUE(UIMgr::Instance().IsUICaching(ui_itembag));
    EXPECT_EQ(m_loading->InUsing(), 1) << "the second request ended at once";
    EXPECT_TRUE(UIMgr::Instance().IgnoreShortcutKey());
    Frames(6);
    ASSERT_NE(Wnd(ui_itembag), nullptr);
    EXPECT_EQ(m_loads[ui_itembag], 1);
    EXPECT_EQ(Wnd(ui_itembag)->m_nShows, 1);
    EXPECT_EQ(Wnd(ui_itembag)->m_nLastArg, 1);
    EXPECT_TRUE(Wnd(ui_itembag)->ReadyShow());
    EXPECT_TRUE(UIMgr::Instance().IsUIShowing(ui_itembag));
    EXPECT_FALSE(UIMgr::Instance().IsUICaching(ui_itembag));
    ExpectIdle();

    // Shown already: no second show, the indicator goes up and down once, the parent gains a child entry.
    DeclareWnd(ui_weapon);
    ShowNow(ui_weapon);
    // The argument 3 is never delivered, because the window is already up and OnShowWnd does not
    // run again.
    ShowNow(ui_itembag, 3, ui_weapon);
    EXPECT_EQ(Wnd(ui_itembag)->m_nShows, 1);
    EXPECT_EQ(Wnd(ui_weapon)->ListChildWnd(), std::vector<UIFlag>{ui_itembag});
    EXPECT_EQ(UIMgr::Instance().ShowingWnd(), ui_weapon) << "the parent is the cursor window";
    ExpectIdle();
}

TEST_F(UIMgrTest, HidingDuringTheLoadLeavesTheWindowRegisteredAndHidden) {
    DeclareWnd(ui_itembag);
    Show(ui_itembag, 1);
    // Called before the first frame, so the load is still under way and there is no window to hide
    // yet.
    UIMgr::Instance().HideUI(ui_itembag);
    Frames(6);
    TestWnd* wnd = Wnd(ui_itembag);
    ASSERT_NE(wnd, nullptr);
    EXPECT_FALSE(wnd->GetGameObject().ActiveSelf());
    EXPECT_EQ(wnd->m_nShows, 0);
    EXPECT_FALSE(UIMgr::Instance().IsUIShowing(ui_itembag));
    ExpectIdle();
}

TEST_F(UIMgrTest, ShowHideShowDuringTheLoadStillOpensTheWindow) {
    DeclareWnd(ui_itembag);
    Show(ui_itembag, 1);
    UIMgr::Instance().HideUI(ui_itembag);
    Show(ui_itembag, 2);  // no live request remains: this one waits for the load
    Frames(8);
    ASSERT_NE(Wnd(ui_itembag), nullptr);
    EXPECT_EQ(m_loads[ui_itembag], 1);
    EXPECT_TRUE(UIMgr::Instance().IsUIShowing(ui_itembag));
    EXPECT_EQ(Wnd(ui_itembag)->m_nShows, 1);
    // The hide ended the first request, so the second argument wins here, unlike two plain
    // requests in a row, where the first one does.
    EXPECT_EQ(Wnd(ui_itembag)->m_nLastArg, 2);
    ExpectIdle();
}

TEST_F(UIMgrTest, HidingDuringThePreparationStopsItAndHidesTheWindow) {
    DeclareWnd(ui_itembag, {.m_nShowSteps = 10});
    Show(ui_itembag);
    // Five frames are enough to load the window and start its ten-step preparation, but not to
    // finish it.
    Frames(5);
    TestWnd* wnd = Wnd(ui_itembag);
    ASSERT_NE(wnd, nullptr);
    ASSERT_EQ(wnd->m_nShows, 1);
    EXPECT_FALSE(wnd->ReadyShow());
    UIMgr::Instance().HideUI(ui_itembag);
    // Fifteen more frames would complete the ten steps if the task were still running, which gives
    // the zero in m_nShowsDone its meaning.
    Frames(15);
    EXPECT_EQ(wnd->m_nHides, 1);
    EXPECT_EQ(wnd->m_nShowsDone, 0) << "its show task is no longer stepped";
    EXPECT_FALSE(wnd->ReadyShow());
    EXPECT_FALSE(wnd->GetGameObject().ActiveSelf());
    EXPECT_EQ(CursorMgr::CursorShowCount(), 0);
    ExpectIdle();
}

TEST_F(UIMgrTest, TheCursorWindowFollowsShowOrderParentsAndTheLobby) {
    for (UIFlag id : {ui_itembag, ui_weapon, ui_lobby, ui_compound}) DeclareWnd(id);
    DeclareWnd(ui_shortcut, {.m_bNeedCursor = false});
    ShowNow(ui_itembag);
    ShowNow(ui_weapon);
    EXPECT_EQ(UIMgr::Instance().ShowingWnd(), ui_weapon);
    UIMgr::Instance().HideUI(ui_weapon);
    EXPECT_EQ(UIMgr::Instance().ShowingWnd(), ui_itembag);
    ShowNow(ui_lobby);
    EXPECT_EQ(UIMgr::Instance().ShowingWnd(), ui_itembag) << "the lobby never takes the cursor window";
    ShowNow(ui_shortcut);
    EXPECT_EQ(UIMgr::Instance().ShowingWnd(), ui_itembag);
    // Opened with a parent, the new window leaves the parent as cursor window instead of taking
    // over itself.
    ShowNow(ui_compound, 0, ui_itembag);
    EXPECT_EQ(UIMgr::Instance().ShowingWnd(), ui_itembag);
    EXPECT_EQ(CursorMgr::CursorShowCount(), 3) << "bag, lobby and crafting need the cursor";

    // Hiding the parent hides its children first; the last shown cursor window takes over (the lobby here).
    m_hides.clear();
    // Clearing m_hides just before drops the earlier hide of ui_weapon, so the list holds only
    // what this call causes.
    UIMgr::Instance().HideUI(ui_itembag);
    EXPECT_EQ(m_hides, (std::vector<UIFlag>{ui_compound, ui_itembag}));
    EXPECT_EQ(UIMgr::Instance().ShowingWnd(), ui_lobby);
    // ui_shortcut was shown last but needs no cursor, so the choice falls back to ui_lobby, which
    // is also the one window still counted for the cursor.
    EXPECT_EQ(UIMgr::Instance().ShownList(), (std::vector<UIFlag>{ui_lobby, ui_shortcut}));
    EXPECT_EQ(CursorMgr::CursorShowCount(), 1);

    EXPECT_FALSE(UIMgr::Instance().IsUIShowing(ui_none));
    EXPECT_EQ(UIMgr::Instance().GetUIWnd(ui_none), nullptr);
}

TEST_F(UIMgrTest, DestroyAllUIWindsUpStoppedRequestsAndLoadsAgainAfterwards) {
    DeclareWnd(ui_itembag);
    DeclareWnd(ui_weapon, {.m_nShowSteps = 30});
    ShowNow(ui_itembag);
    Show(ui_weapon);
    Frames(4);          // the crafting window is in the middle of its preparation
    Show(ui_compound);  // and a request for an unknown scene is pending
    ASSERT_GT(m_loading->InUsing(), 0);
    TestWnd* bag = Wnd(ui_itembag);
    ASSERT_NE(bag, nullptr);

    UIMgr::Instance().DestroyAllUI();
    // Read before the next frame, because after it the manager no longer holds this window and the
    // pointer must not be used.
    EXPECT_EQ(bag->m_nHides, 1);
    ExpectIdle();
    EXPECT_EQ(UIMgr::Instance().ShowingWnd(), ui_none);
    EXPECT_EQ(CursorMgr::CursorShowCount(), 0);
    EXPECT_TRUE(UIMgr::Instance().ShownList().empty());
    Frames();
    EXPECT_EQ(UIMgr::Instance().GetUIWnd(ui_itembag), nullptr);

    ShowNow(ui_itembag);
    // The second load shows that the window was really destroyed and built anew, not just hidden.
    EXPECT_EQ(m_loads[ui_itembag], 2);
    EXPECT_TRUE(UIMgr::Instance().IsUIShowing(ui_itembag));
    ExpectIdle();

    // A scene load that outlives its stopped request brings its window in hidden.
    DeclareWnd(ui_map);
    Show(ui_map);
    Frames();  // the scene load is queued
    UIMgr::Instance().DestroyAllUI();
    Frames(2);
    // The window still registers when its load completes, but with no live request left nobody
    // shows it.
    ASSERT_NE(Wnd(ui_map), nullptr);
    EXPECT_FALSE(Wnd(ui_map)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(UIMgr::Instance().IsUIShowing(ui_map));
    ExpectIdle();
}

TEST_F(UIMgrTest, FailuresAreLoggedWithTheirCodesAndChangeNothing) {
    DeclareWnd(ui_mall, {.m_bRegisters = false});
    ShowNow(ui_mall);
    EXPECT_TRUE(Logged("prepare ui failed: ui_mall"));
    // The scene loaded but registered no window, so the id never leaves the preparing list, and
    // that is why the next request ends without another load.
    EXPECT_TRUE(UIMgr::Instance().IsUICaching(ui_mall)) << "the id stays in the preparing list";
    // Logged has just drained the queued records, so clearing here removes the earlier switch
    // message too; otherwise the check for silence below would find it.
    m_log.clear();  // the first request went on to the switch, which logged as well
    ShowNow(ui_mall);
    EXPECT_EQ(m_loads[ui_mall], 1) << "later requests end at once";
    EXPECT_FALSE(Logged("ui should be prepared before switched")) << "and quietly";
    ExpectIdle();

    DeclareWnd(ui_itembag);
    // ui_weapon was never opened. The missing parent is logged, yet the window itself still opens.
    ShowNow(ui_itembag, 0, ui_weapon);
    EXPECT_TRUE(Logged("UIMgr ShowUISync, parent is not be open : cur : ui_itembag  , parentUIFlag : ui_weapon"));
    EXPECT_TRUE(UIMgr::Instance().IsUIShowing(ui_itembag));
    EXPECT_EQ(UIMgr::Instance().ShowingWnd(), ui_weapon) << "the parent id still names the cursor window";

    auto& twin = Engine::GameObject::Create("twin").AddComponent<TestWnd>();
    twin.Setup(ui_itembag, true, 0);
    // The twin gets its id only after it was added, so it is registered by hand. The first window
    // keeps the id.
    UIMgr::Instance().RegisterUI(&twin);
    EXPECT_TRUE(Logged("ui already register, please check : ui_itembag"));
    EXPECT_NE(UIMgr::Instance().GetUIWnd(ui_itembag), &twin);

    // Switching without preparing first must fail as soon as the task starts, since no frame runs
    // before the log is checked.
    m_host->StartTask(UIMgr::Instance().SwitchUISync(ui_map, {}, {}, ui_none));
    EXPECT_TRUE(Logged("ui should be prepared before switched: ui_map"));
}

TEST_F(UIMgrTest, ARegisteringWindowPutsEveryCanvasOnTheUICamera) {
    auto& camera = Engine::GameObject::Create("UICamera").AddComponent<Engine::Camera>();
    camera.GetGameObject().AddComponent<UICamera>();
    auto& window = Engine::GameObject::Create("ui_itembag");
    auto& inner = Engine::GameObject::Create("Inner", window.GetTransform());
    auto& canvas = inner.AddComponent<Engine::Canvas>();
    inner.SetActive(false);  // inactive canvases too
    // The batch holds back awakening until Setup has set the id, so the window registers as
    // ui_itembag. The camera has to exist by then.
    m_runtime->BeginAwakeBatch();
    window.AddComponent<TestWnd>().Setup(ui_itembag, true, 0);
    m_runtime->EndAwakeBatch();
    EXPECT_NE(UIMgr::Instance().GetUIWnd(ui_itembag), nullptr);
    EXPECT_EQ(canvas.WorldCamera(), &camera);
    EXPECT_TRUE(canvas.PixelPerfect());
    EXPECT_EQ(canvas.PlaneDistance(), 1);
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
