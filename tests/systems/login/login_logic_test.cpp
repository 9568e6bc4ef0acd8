/*
 * Checks the pure value functions of the login logic, then how it answers a kick-out and a lost
 * connection. The fixture registers the logic's message handlers on an observer, and the tests
 * dispatch messages straight into the message map, so no connection is opened. What follows is
 * read from static state: the login stage, the blocked flag of the message boxes and the
 * disconnection flag. That state outlives a test, so the stage and the blocked flag are put back
 * afterwards. Whether a box component exists in the scene decides if a kick can show its box, and
 * the tests cover both cases.
 */
#include "systems/login/login_logic.h"

#include <gtest/gtest.h>

#include "core/app_fixture.h"
#include "net/net_msg_map.h"
#include "ui/overlays/msg_wait_mgr.h"
#include "ui/overlays/tips_box_mgr.h"

namespace Korvane::Qev::Logic::Login {
namespace {

using UIStructure::ServerDisconnectTipsBoxMgr;
using UIStructure::TipsBoxMgr;

// The rows sit on both sides of each limit: 0 and below is Trouble, 1 to 500 Flow, 501 to 800
// Good, and 801 is already Full.
TEST(LoginFixedValues, LoadClassesKeysAndSignsAreFixed) {
    const struct {
        std::int32_t people;
        Common::ServerStatus status;
    } cases[] = {{-3, Common::ServerStatus::Trouble}, {0, Common::ServerStatus::Trouble},
                 {1, Common::ServerStatus::Flow},     {500, Common::ServerStatus::Flow},
                 {501, Common::ServerStatus::Good},   {800, Common::ServerStatus::Good},
                 {801, Common::ServerStatus::Full}};
    for (const auto& [people, status] : cases) EXPECT_EQ(LoginLogic::GetServerStatus(people), status) << people;
    EXPECT_EQ(LoginLogic::GetServerStatusColor(900), (Engine::Color{1, 0, 0, 1}));
    // Digests of "10801" + the secret + "abc", and of the time text + the login suffix.
    LoginLogic::s_Appsecret = "3f86e856b5213a30dd0600d4e2729501";
    // The sign depends on the secret set just above. The digested text ends in a lower-case abc
    // although ABC is passed, so letter case must not change the sign.
    EXPECT_EQ(LoginLogic::GetSign("ABC"), "1324dfbb630dba5cc0da52a6b1359f88");
    EXPECT_EQ(LoginLogic::MakeRandomKey("2026-12-29 06:00:00"), "1098001ab98fc517849ea7f1960fb8db");
}

TEST(LoginFixedValues, TheRoleCreationBarClimbsFrom55TowardNinety) {
    EXPECT_EQ(LoginLogic::CreateRoleProgress(1), 55);
    EXPECT_EQ(LoginLogic::CreateRoleProgress(2), 76);
    // Together the two bounds hold step 1000 to at least 89 but below 90: the bar nears 90 without
    // reaching it.
    EXPECT_LT(LoginLogic::CreateRoleProgress(1000), 90);
    EXPECT_GE(LoginLogic::CreateRoleProgress(1000), 89);
}

class KickOut : public Testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Build(R"(<scene><object name="Host"><MainTaskHost/></object></scene>)");
        m_logic.RegistNetMessage();
        m_observer.Enable();
    }
    void TearDown() override {
        m_observer.ClearNetMsgProcessor();
        TipsBoxMgr::Blocked = false;
        LoginLogic::SetSocType(LoginLogic::SocketState::eAccLogin);
        AppFixture::TearDown();
    }
    static void Kick() {
        Network::Login::MsgKickOut kick;
        kick.Reason = Network::Login::KickType::emGmKick;
        Network::NetMsgMap::DispatchNetMsg(kick);
    }
    // The observer must stay declared before the logic, which takes it in its initializer; members
    // are built in declaration order.
    Network::NetMsgObserver m_observer;
    LoginLogic m_logic{m_observer};
};

// No box component exists here, so the flag set by hand stands for the first box. The kick finds
// it set, runs the return to the login window itself and clears it.
TEST_F(KickOut, ASecondKickRunsTheFirstBoxsActionAndLeavesTheBoxesUnblocked) {
    // The first kick's box is up: further boxes are blocked.
    TipsBoxMgr::Blocked = true;
    LoginLogic::SetSocType(LoginLogic::SocketState::eLogicLogin);
    Kick();
    EXPECT_EQ(LoginLogic::SocType(), LoginLogic::SocketState::eAccLogin) << "back to the login window at once";
    EXPECT_FALSE(TipsBoxMgr::Blocked) << "no box was shown, so nothing may stay blocked";
}

TEST_F(KickOut, AKickBoxBlocksLaterBoxesUntilItsOKAndASecondKickUnblocksAtOnce) {
    Engine::GameObject::Create("Box").AddComponent<TipsBoxMgr>();
    LoginLogic::SetSocType(LoginLogic::SocketState::eLogicLogin);
    Kick();
    ASSERT_TRUE(TipsBoxMgr::IsTipsBoxShow());
    EXPECT_TRUE(TipsBoxMgr::Blocked);
    EXPECT_EQ(TipsBoxMgr::Instance()->StackCount(), 1u);
    EXPECT_EQ(LoginLogic::SocType(), LoginLogic::SocketState::eLogicLogin) << "waiting for the OK";

    Kick();
    EXPECT_EQ(TipsBoxMgr::Instance()->StackCount(), 1u) << "the second kick shows no box";
    EXPECT_EQ(LoginLogic::SocType(), LoginLogic::SocketState::eAccLogin);
    EXPECT_FALSE(TipsBoxMgr::Blocked) << "and is not blocked again behind its own OK";

    TipsBoxMgr::ShowOKTipsBox("later", TipsBoxMgr::PlainCallback{});
    EXPECT_EQ(TipsBoxMgr::Instance()->StackCount(), 2u) << "later boxes show again";
    TipsBoxMgr::HideAllTipsBox();
    EXPECT_FALSE(TipsBoxMgr::Blocked);
}

TEST_F(KickOut, OneDisconnectionBoxUntilItsOKAndNoneOverAMessageBox) {
    Engine::GameObject::Create("Box").AddComponent<TipsBoxMgr>();
    Engine::GameObject::Create("Lost").AddComponent<ServerDisconnectTipsBoxMgr>();
    ServerDisconnectTipsBoxMgr* lost = ServerDisconnectTipsBoxMgr::Instance();
    ASSERT_NE(lost, nullptr);
    int shows = 0;
    Network::Login::MsgDisconnected disconnected;
    for (int i = 0; i < 2; ++i) {
        // Hiding the object before each dispatch makes its active state tell whether this very
        // message raised it: the first does, the second does not, so the count ends at 1.
        lost->GetGameObject().SetActive(false);
        Network::NetMsgMap::DispatchNetMsg(disconnected);
        shows += lost->GetGameObject().ActiveSelf() ? 1 : 0;
    }
    EXPECT_EQ(shows, 1) << "a second loss before the OK raises no second box";
    EXPECT_TRUE(LoginLogic::IsShowDisconnectUI());

    // A scene change took the box away; it comes back unless a message box is up.
    TipsBoxMgr::ShowOKTipsBox("busy", TipsBoxMgr::PlainCallback{});
    LoginLogic::ShowDisconnectUI();
    EXPECT_FALSE(lost->GetGameObject().ActiveSelf());
    TipsBoxMgr::HideAllTipsBox();
    LoginLogic::ShowDisconnectUI();
    EXPECT_TRUE(lost->GetGameObject().ActiveSelf());

    LoginLogic::OnDisconnectYesCB();
    EXPECT_FALSE(LoginLogic::IsShowDisconnectUI());
    EXPECT_EQ(LoginLogic::SocType(), LoginLogic::SocketState::eAccLogin);
}

// Unlike the blocked case above, the flag starts out false, so the kick tries to show a box. None
// appears and the stage stays, because the action belongs to the box's OK.
TEST_F(KickOut, AKickWithNoBoxToShowBlocksNothing) {
    LoginLogic::SetSocType(LoginLogic::SocketState::eLogicLogin);
    Kick();
    EXPECT_FALSE(TipsBoxMgr::Blocked);
    EXPECT_EQ(LoginLogic::SocType(), LoginLogic::SocketState::eLogicLogin) << "the box's OK has not run";
}

}  // namespace
}  // namespace Korvane::Qev::Logic::Login
