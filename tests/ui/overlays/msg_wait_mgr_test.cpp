/*
 * Runs the wait panel, the tips box and the disconnection box in one scene, on a clock of ten
 * frames a second, so that a time-out is reached by counting frames. A wait is started for one or
 * more reply types and then ended by a dispatched reply, by the time-out and its box, or by a
 * direct SetActive; the panel, the box and the registered handlers are checked after it. Much of
 * this state sits behind static entries, so TearDown has to put back what a test changed.
 */
#include "ui/overlays/msg_wait_mgr.h"

#include <thread>

#include "core/common/overlay_bridge.h"
#include "engine/platform/time.h"
#include "net/game_msg_type.h"
#include "ui/core/cursor_mgr.h"
#include "ui/core/ui_mgr.h"
#include "ui/overlays/overlay_fixture.h"
#include "ui/overlays/tips_box_mgr.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Network::GameMsgType;

/// Ten frames a second: every step is 0.1 s.
constexpr int FPS = 10;

// The paths in the manager attributes must match the object names below them, as the fields bind
// by name. The style "at" anchors a rect to its parent's lower left corner, so the OK button of
// Box spans 10 to 60 across and 10 to 30 up. Its label takes no raycasts, which lets a tap on the
// middle reach the button.
constexpr std::string_view OVERLAYS = R"(<scene>
  <style name="at"><RectTransform m_AnchorMin="0 0" m_AnchorMax="0 0" m_Pivot="0 0"/></style>
  <object name="Overlays">
    <RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/>
    <object name="Wait"><RectTransform/><MsgWaitMgr MainPanel="Overlays/Wait/Panel"/>
      <object name="Panel"><RectTransform style="at" m_SizeDelta="200 100"/><Image m_Color="#00000080"/></object>
    </object>
    <object name="Box">
      <RectTransform m_AnchorMin="0 0" m_AnchorMax="1 1" m_SizeDelta="0 0"/>
      <TipsBoxMgr m_TipsSignLabel="Overlays/Box/Sign" m_TipsLabelIconObject="Overlays/Box/Icon"
                  m_TipsLabel="Overlays/Box/Icon/Label" m_OKLabel="Overlays/Box/Ok/Label"
                  m_YesLabel="Overlays/Box/Yes/Label" m_OkButton="Overlays/Box/Ok" m_YesButton="Overlays/Box/Yes"
                  m_NoButton="Overlays/Box/No"/>
      <object name="Sign"><RectTransform style="at" m_AnchoredPosition="10 50" m_SizeDelta="180 40"/><Text/></object>
      <object name="Icon"><RectTransform style="at"/><object name="Label"><RectTransform/><Text/></object></object>
      <object name="Ok"><RectTransform style="at" m_AnchoredPosition="10 10" m_SizeDelta="50 20"/><Image/><Button/>
        <object name="Label"><RectTransform/><Text m_RaycastTarget="false"/></object></object>
      <object name="Yes"><RectTransform style="at" m_SizeDelta="0 0"/><Button/>
        <object name="Label"><RectTransform/><Text/></object></object>
      <object name="No"><RectTransform style="at" m_SizeDelta="0 0"/><Button/></object>
    </object>
    <object name="Lost">
      <RectTransform style="at" m_AnchoredPosition="100 0" m_SizeDelta="100 100"/>
      <ServerDisconnectTipsBoxMgr m_TipsLabel="Overlays/Lost/Label" m_btnOk="Overlays/Lost/Ok"/>
      <object name="Label"><RectTransform style="at" m_AnchoredPosition="0 50" m_SizeDelta="100 40"/><Text/></object>
      <object name="Ok"><RectTransform style="at" m_AnchoredPosition="10 10" m_SizeDelta="80 20"/><Image/><Button/></object>
    </object>
  </object>
</scene>)";

class MsgWaitTest : public Testing::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        // A skip raised in the base SetUp only returns from that function, so this one has to
        // leave as well before it touches the canvas.
        if (IsSkipped()) return;
        Engine::Time::SetTargetFrameRate(FPS);
        // The second text is what the time-out box is expected to show; the first supplies the
        // default caption for OK.
        Data::Tips::SystemTips::ParseTips("All_OkYes=OK\nAll_Disconnect=The server does not answer.\n");
        auto& root = Build(OVERLAYS);
        m_wait = root.GetComponentInChildren<MsgWaitMgr>();
        m_box = root.GetComponentInChildren<TipsBoxMgr>(true);
        m_lost = root.GetComponentInChildren<ServerDisconnectTipsBoxMgr>(true);
        ASSERT_TRUE(m_wait && m_box && m_lost);
        Frames();
    }
    // The frame rate and Blocked are static and would leak into the next test; a Blocked left true
    // would keep later time-out boxes from appearing.
    void TearDown() override {
        Engine::Time::SetTargetFrameRate(0);
        TipsBoxMgr::Blocked = false;
        OverlayTest::TearDown();
    }
    // Dispatches in the calling thread without a frame in between, so a test can check the effect
    // on the very next line. The message carries its type and nothing else.
    static void Reply(std::uint16_t type) {
        Network::GameMsgBase msg(type);
        Network::NetMsgMap::DispatchNetMsg(msg);
    }

    MsgWaitMgr* m_wait = nullptr;
    TipsBoxMgr* m_box = nullptr;
    ServerDisconnectTipsBoxMgr* m_lost = nullptr;
};

// A wait on several types is over with the first of them to arrive, here the second in the list.
// The handler of the type that did not come must go too, or a later reply would reach a wait that
// has ended.
TEST_F(MsgWaitTest, TheFirstListedReplyEndsTheWaitAndTheOtherFindsNoHandler) {
    EXPECT_FALSE(m_wait->IsPanelShown());
    const std::uint16_t types[] = {GameMsgType::S2C_ACCT_LOGIN_RESP, GameMsgType::S2C_AUTH_RESPONSE};
    MsgWaitMgr::StartWaiting(types);
    EXPECT_TRUE(m_wait->IsPanelShown());
    EXPECT_TRUE(UIMgr::Instance().IgnoreShortcutKey());
    EXPECT_TRUE(Network::NetMsgMap::Has(GameMsgType::S2C_AUTH_RESPONSE));
    Frames(3);
    Reply(GameMsgType::S2C_PONG);  // not listed
    EXPECT_TRUE(m_wait->IsWaiting());
    Reply(GameMsgType::S2C_AUTH_RESPONSE);
    EXPECT_FALSE(m_wait->IsWaiting());
    EXPECT_FALSE(UIMgr::Instance().IgnoreShortcutKey());
    EXPECT_FALSE(m_wait->IsPanelShown());
    EXPECT_FALSE(Network::NetMsgMap::Has(GameMsgType::S2C_ACCT_LOGIN_RESP));
}

TEST_F(MsgWaitTest, AReplyJustBeforeThirtySecondsRaisesNoBox) {
    MsgWaitMgr::StartWaiting(GameMsgType::S2C_ACCT_LOGIN_RESP);
    // 299 steps of 0.1 s make 29.9 s, one step short of the limit. The 20 frames after the reply
    // run on to 31.9 s, so a countdown that was not stopped would show its box by then.
    Frames(299);
    EXPECT_NEAR(m_wait->Countdown(), 29.9f, 1e-3);
    Reply(GameMsgType::S2C_ACCT_LOGIN_RESP);
    Frames(20);
    EXPECT_FALSE(TipsBoxMgr::IsTipsBoxShow());
    EXPECT_FALSE(m_wait->IsPanelShown());
}

TEST_F(MsgWaitTest, SilencePastThirtySecondsRaisesOneBoxAndThePanelStaysUntilOk) {
    MsgWaitMgr::StartWaiting(GameMsgType::S2C_ACCT_LOGIN_RESP);
    // 30.2 s, a little past the limit, so that rounding in the summed frame times cannot leave the
    // countdown just below 30.
    Frames(302);
    ASSERT_TRUE(TipsBoxMgr::IsTipsBoxShow());
    EXPECT_EQ(m_box->m_TipsSignLabel->GetText(), "The server does not answer.");
    // Another 40 s is longer than a whole time-out, so a countdown that started again would push a
    // second box. The handler stays registered meanwhile, which is what lets a late reply still
    // end the wait.
    Frames(400);
    EXPECT_EQ(m_box->StackCount(), 1u);
    EXPECT_TRUE(m_wait->IsPanelShown());
    EXPECT_TRUE(Network::NetMsgMap::Has(GameMsgType::S2C_ACCT_LOGIN_RESP));

    Frames();
    // The answer to the box is what cleans up after a time-out: it takes away the panel and the
    // handler along with the box.
    TapOn(m_box->m_OkButton->GetGameObject());
    EXPECT_FALSE(TipsBoxMgr::IsTipsBoxShow());
    EXPECT_FALSE(m_wait->IsPanelShown());
    EXPECT_FALSE(Network::NetMsgMap::Has(GameMsgType::S2C_ACCT_LOGIN_RESP));
}

TEST_F(MsgWaitTest, ALateReplyAfterTheTimeOutStillTakesThePanelAway) {
    MsgWaitMgr::StartWaiting(GameMsgType::S2C_ACCT_LOGIN_RESP);
    Frames(310);
    Reply(GameMsgType::S2C_ACCT_LOGIN_RESP);
    EXPECT_FALSE(m_wait->IsPanelShown());
    EXPECT_TRUE(TipsBoxMgr::IsTipsBoxShow());  // the box is the player's to answer
}

TEST_F(MsgWaitTest, WhileBoxesAreBlockedTheTimeOutClearsThePanelAtOnce) {
    // With Blocked set, the plain OK form runs its callback at once instead of raising a box, so
    // the time-out ends in the same state as a tap on OK.
    TipsBoxMgr::Blocked = true;
    MsgWaitMgr::StartWaiting(GameMsgType::S2C_ACCT_LOGIN_RESP);
    Frames(302);
    EXPECT_FALSE(TipsBoxMgr::IsTipsBoxShow());
    EXPECT_FALSE(m_wait->IsPanelShown());
    EXPECT_FALSE(Network::NetMsgMap::Has(GameMsgType::S2C_ACCT_LOGIN_RESP));
}

TEST_F(MsgWaitTest, ADirectShowFromAnotherThreadEndsTheWaitAndHasNoTimeOut) {
    MsgWaitMgr::StartWaiting(GameMsgType::S2C_ACCT_LOGIN_RESP);
    std::thread worker([] {
        MsgWaitMgr::SetActive(false);
        Common::OverlayBridge::SetWaitPanelActive(true);  // as the connection layer asks; the last request wins
    });
    // Both requests are made before the main thread runs its next frame, and the checks come after
    // that frame. The false ends the wait and drops its handler, and the true that follows leaves
    // the panel up with no countdown behind it.
    worker.join();
    Frames();
    EXPECT_FALSE(m_wait->IsWaiting());
    EXPECT_TRUE(m_wait->IsPanelShown());
    EXPECT_FALSE(Network::NetMsgMap::Has(GameMsgType::S2C_ACCT_LOGIN_RESP));
    // 40 s would be enough for a time-out if the direct show had started one.
    Frames(400);
    EXPECT_FALSE(TipsBoxMgr::IsTipsBoxShow());
    EXPECT_TRUE(m_wait->IsPanelShown());
    MsgWaitMgr::SetActive(false);
    Frames();
    EXPECT_FALSE(m_wait->IsPanelShown());
}

TEST_F(MsgWaitTest, TheDisconnectionBoxHoldsOneCursorCountAndStaysAfterOk) {
    // The count is shared by all users of the cursor, so the test compares with the value found at
    // the start and not with zero.
    const std::int32_t users = CursorMgr::CursorShowCount();
    int returns = 0;
    auto back = Common::Callback<>::Keyed(&returns, 0, [&returns] { ++returns; });
    ServerDisconnectTipsBoxMgr::ShowOverTipsBoxMgr("first", back);
    ServerDisconnectTipsBoxMgr::ShowOverTipsBoxMgr("Connection lost.", back);
    EXPECT_EQ(CursorMgr::CursorShowCount(), users + 1);
    EXPECT_EQ(m_lost->m_TipsLabel->GetText(), "Connection lost.");
    Frames();
    // OK runs the callback but leaves the box open and its cursor count held; HideOverTipsBoxMgr
    // releases both.
    TapOn(m_lost->m_btnOk->GetGameObject());
    EXPECT_EQ(returns, 1);  // once: the second show replaced the callback
    EXPECT_TRUE(m_lost->GetGameObject().ActiveSelf());
    ServerDisconnectTipsBoxMgr::HideOverTipsBoxMgr();
    EXPECT_FALSE(m_lost->GetGameObject().ActiveSelf());
    EXPECT_EQ(CursorMgr::CursorShowCount(), users);
}

TEST_F(MsgWaitTest, WithoutTheOverlayEveryEntryDoesNothing) {
    Engine::GameObject::Destroy(m_wait->GetGameObject());
    // The frame lets the destruction finish, after which Instance() is null. StartWaiting must
    // then register no handler, since there is no panel whose wait could end and remove it.
    Frames();
    ASSERT_EQ(MsgWaitMgr::Instance(), nullptr);
    MsgWaitMgr::StartWaiting(GameMsgType::S2C_ACCT_LOGIN_RESP);
    MsgWaitMgr::SetActive(true);
    EXPECT_FALSE(Network::NetMsgMap::Has(GameMsgType::S2C_ACCT_LOGIN_RESP));
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
