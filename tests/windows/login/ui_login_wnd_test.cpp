// The login window's real scene, tapped through hit testing: the two ways in, the remembered way and the start
// button, logging out, the developer login and underlining.
#include "windows/login/ui_login_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "net/network_mgr.h"
#include "resources/data/settings.h"
#include "resources/data/system_tips.h"
#include "systems/login/login_logic.h"
#include "ui/overlays/fade_tips_mgr.h"
#include "windows/window_scene_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::Login::LoginLogic;
using UIStructure::UI_Login_Wnd;
using UIStructure::UIFlag;
using UIStructure::UITextUnderLine;
using Mode = UI_Login_Wnd::LoginMode;

constexpr std::string_view kRoot = "ui_ownlogin/Panel/";
// The part of kRoot before its first slash is the name of the root object that At looks up; the
// rest, with the name added, is the path below it.
std::string Part(std::string_view name) { return std::string(kRoot) + std::string(name); }

// Starts a case with no account and no earlier request. Both live in statics of LoginLogic, so
// they are reset before and after the case, and a request found by Request() was made by the case
// itself.
class LoginWindow : public WindowSceneTest {
protected:
    void SetUp() override {
        WindowSceneTest::SetUp();
        // A failed ASSERT in the base SetUp, like a skip, leaves only that function, so both have
        // to be asked about here.
        if (IsSkipped() || HasFatalFailure()) return;
        // Nothing listens there: an attempt only records its request.
        Data::Setting::ServerSetting::SetServerIP("127.0.0.1");
        Data::Setting::ServerSetting::SetServerPort(9);
        LoginLogic::s_PUID.clear();
        LoginLogic::s_UserName.clear();
        LoginLogic::s_AccountLoginMsg.reset();
    }
    void TearDown() override {
        // Closed on both sides of the switch, so that neither the connection in use before it nor
        // the one in use after it is left to the next case.
        Network::NetworkMgr::CloseNetwork();
        Network::NetworkMgr::SwitchNetwork(true);
        Network::NetworkMgr::CloseNetwork();
        LoginLogic::s_PUID.clear();
        LoginLogic::s_UserName.clear();
        LoginLogic::s_AccountLoginMsg.reset();
        WindowSceneTest::TearDown();
    }

    /// Remembers a mode under the build's channel (or another one), as an earlier run would have.
    static void Remember(Mode mode, std::string channel = Data::Setting::ChannelConfig::Info().Name()) {
        Engine::Preferences& prefs = Engine::Preferences::Main();
        // The two keys belong together: the window offers a stored mode only if the channel stored
        // with it is the build's own. They must be written before Show.
        prefs.SetInt(UI_Login_Wnd::LAST_LOGIN_MODE_KEY, static_cast<std::int32_t>(mode));
        prefs.SetString(UI_Login_Wnd::LAST_LOGIN_CHANNEL_KEY, std::move(channel));
    }
    static Mode Remembered() {
        return static_cast<Mode>(Engine::Preferences::Main().GetInt(UI_Login_Wnd::LAST_LOGIN_MODE_KEY, -1));
    }
    UI_Login_Wnd* Show() { return ShowWindow<UI_Login_Wnd>(UIFlag::ui_ownlogin); }
    /// The account login that the last attempt made, or null.
    static const Network::Login::GameMsg_C2S_Acct_Login* Request() { return LoginLogic::s_AccountLoginMsg.get(); }
};

TEST_F(LoginWindow, AGuestLoginRemembersGuestModeAndSendsTheDeviceId) {
    UI_Login_Wnd* wnd = Show();
    ASSERT_NE(wnd, nullptr);
    EXPECT_TRUE(Shown(Part("NotLogin/Guest")));
    EXPECT_FALSE(Shown(Part("Logged")));
    EXPECT_FALSE(Shown(Part("TypedLogin")));

    Tap(Part("NotLogin/Guest"));
    const std::string device = SDKMain::Instance()->GetUUID();
    ASSERT_NE(Request(), nullptr);
    EXPECT_EQ(Request()->m_Account, device);
    EXPECT_EQ(Request()->m_Platform, "GUEST");
    EXPECT_EQ(Remembered(), Mode::Guest) << "remembered before any reply";
    EXPECT_EQ(m_events, std::vector<std::string>{""}) << "a first login records the empty id";
    EXPECT_TRUE(UIStructure::UIMgr::Instance().IsUIShowing(UIFlag::ui_ownlogin)) << "a login start leaves it up";
}

TEST_F(LoginWindow, ARememberedModeOffersTheStartButtonUnderTheSameChannelOnly) {
    // The id stays stored for all four rows, so in the third row it is the other channel alone
    // that keeps the start button away.
    Engine::Preferences::Main().SetString(SDKMain::TESSEL_ID_KEY, "tessel-7");
    // A row gives what is remembered, then which parts show, then the texts expected. The nickname
    // belongs to the platform mode only. The empty account of the Guest row is not compared, as
    // that row is checked against the device id.
    const struct {
        Mode m_mode;
        bool m_bSameChannel;
        bool m_bLogged, m_bNickname;
        std::string_view m_modeText, m_event, m_account;
    } cases[] = {
        {Mode::Guest, true, true, false, UI_Login_Wnd::GUEST_MODE_TEXT, UI_Login_Wnd::GUEST_LOGIN_EVENT, ""},
        {Mode::Tessel, true, true, true, UI_Login_Wnd::TESSEL_MODE_TEXT, UI_Login_Wnd::TESSEL_LOGIN_EVENT, "tessel-7"},
        {Mode::Tessel, false, false, false, "", "", ""},
        {Mode::None, true, false, false, "", "", ""},
    };
    for (const auto& c : cases) {
        // Names the row in a failure: ten times the mode's value, plus one when the channel is the
        // same.
        SCOPED_TRACE(static_cast<int>(c.m_mode) * 10 + c.m_bSameChannel);
        // The window of the row before is destroyed, with a frame for it to go, so that Show
        // starts from this row's preferences and not from what the old window held.
        UIStructure::UIMgr::Instance().DestroyAllUI();
        Frames(1);
        Remember(c.m_mode, c.m_bSameChannel ? Data::Setting::ChannelConfig::Info().Name() : "AnotherShop");
        UI_Login_Wnd* wnd = Show();
        ASSERT_NE(wnd, nullptr);
        EXPECT_EQ(Shown(Part("Logged")), c.m_bLogged);
        EXPECT_EQ(Shown(Part("NotLogin")), !c.m_bLogged);
        EXPECT_EQ(Shown(Part("Logged/Nickname")), c.m_bNickname);
        if (c.m_bLogged) {
            EXPECT_EQ(TextAt(Part("Logged/Mode")), c.m_modeText);
        }
        EXPECT_EQ(wnd->LoginType(), c.m_event);
        if (c.m_mode == Mode::Guest) {
            EXPECT_EQ(wnd->Account(), SDKMain::Instance()->GetUUID());
        }
        if (c.m_mode == Mode::Tessel && c.m_bSameChannel) {
            EXPECT_EQ(wnd->Account(), c.m_account);
        }
        if (!c.m_bSameChannel) {
            EXPECT_EQ(Remembered(), Mode::None) << "another channel's mode is forgotten";
        }
        // This holds for the row that stored "AnotherShop" too: showing the window has put the
        // build's own channel in its place.
        EXPECT_EQ(Engine::Preferences::Main().GetString(UI_Login_Wnd::LAST_LOGIN_CHANNEL_KEY),
                  Data::Setting::ChannelConfig::Info().Name());
    }
}

TEST_F(LoginWindow, StartLogsInWithTheRememberedPlatformAndRecordsItsEvent) {
    Engine::Preferences::Main().SetString(SDKMain::TESSEL_ID_KEY, "tessel-7");
    Remember(Mode::Tessel);
    ASSERT_NE(Show(), nullptr);
    Tap(Part("Logged/Start"));
    ASSERT_NE(Request(), nullptr);
    EXPECT_EQ(Request()->m_Account, "tessel-7");
    EXPECT_EQ(Request()->m_Platform, "Tessel");
    // A remembered mode records its own event id, where a first login records an empty one.
    EXPECT_EQ(m_events, std::vector<std::string>{"Tessel_Login"});
}

// Logging out used to keep the old mode's analytics id, so a guest login after a platform logout recorded
// "Tessel_Login".
TEST_F(LoginWindow, LoggingOutForgetsTheModeAndItsEvent) {
    Engine::Preferences::Main().SetString(SDKMain::TESSEL_ID_KEY, "tessel-7");
    Remember(Mode::Tessel);
    UI_Login_Wnd* wnd = Show();
    ASSERT_NE(wnd, nullptr);
    Tap(Part("Logged/Logout"));
    EXPECT_FALSE(Shown(Part("Logged")));
    EXPECT_TRUE(Shown(Part("NotLogin")));
    EXPECT_EQ(Remembered(), Mode::None);
    EXPECT_TRUE(wnd->LoginType().empty());

    // The guest login that follows shows that nothing of the old mode is left: the platform is the
    // guest one and the event id is empty.
    Tap(Part("NotLogin/Guest"));
    ASSERT_NE(Request(), nullptr);
    EXPECT_EQ(Request()->m_Platform, "GUEST");
    EXPECT_EQ(m_events, std::vector<std::string>{""});

    // A guest who logs out leaves as that guest: the next guest login gets a new device id.
    const std::string first = SDKMain::Instance()->GetUUID();
    // `first` holds a copy of the id taken before this call, which replaces the device id.
    wnd->OnLogoutClick();
    EXPECT_NE(SDKMain::Instance()->GetUUID(), first);
}

TEST_F(LoginWindow, TheDeveloperLoginNeedsATypedNameAndRemembersNothing) {
    UI_Login_Wnd* wnd = Show();
    ASSERT_NE(wnd, nullptr);
    // With nothing typed, no request is made and a reminder toast plays instead. It is searched
    // for among the playing toasts, so others may be up as well.
    wnd->OnTypedLoginClick();
    EXPECT_EQ(Request(), nullptr);
    const auto& toasts = UIStructure::FadeTipsMgr::Instance()->Playing();
    EXPECT_NE(std::ranges::find(toasts, Data::Tips::SystemTips::GetTipsContent(UI_Login_Wnd::ACCOUNT_REMINDER_TIP)),
              toasts.end());

    wnd->m_inputField->SetText("tester01");
    wnd->OnTypedLoginClick();
    ASSERT_NE(Request(), nullptr);
    EXPECT_EQ(Request()->m_Account, "tester01");
    EXPECT_EQ(Request()->m_Platform, UI_Login_Wnd::DEVELOPER_TAG);
    // The line above has the constant on one side and what the window sent on the other, so it
    // would accept a changed tag; the length is pinned separately.
    EXPECT_EQ(UI_Login_Wnd::DEVELOPER_TAG.size(), 8u);
    EXPECT_EQ(Remembered(), Mode::None);
    EXPECT_TRUE(m_events.empty());
}

TEST_F(LoginWindow, AnUnderlineIsAsManyUnderscoresAsSpanTheText) {
    // The count is the quotient of the widths rounded to the nearest whole number, with halves
    // going to the even one: 6 / 4 = 1.5 gives 2, 10 / 4 = 2.5 also gives 2, and 14 / 4 = 3.5
    // gives 4. An underscore width of 0 gives 1 and does not divide.
    const struct {
        float m_fText, m_fUnderscore;
        int m_nCount;
    } cases[] = {{5, 4, 1}, {6, 4, 2}, {10, 4, 2}, {14, 4, 4}, {21, 4, 5}, {3, 0, 1}};
    for (const auto& [text, underscore, count] : cases)
        EXPECT_EQ(UITextUnderLine::UnderscoreCount(text, underscore), count) << text << " / " << underscore;

    ASSERT_NE(Show(), nullptr);
    auto* title = At("ui_ownlogin/Title").GetComponent<Engine::Text>();
    UITextUnderLine::CreateLink(title);
    // A null text is accepted and does nothing; the underline looked up next is the one made for
    // the title.
    UITextUnderLine::CreateLink(nullptr);
    Engine::Transform* line = title->GetTransform().Find(UITextUnderLine::UNDERLINE_NAME);
    ASSERT_NE(line, nullptr);
    auto* underline = line->Owner().GetComponent<Engine::Text>();
    const std::string& row = underline->GetText();
    EXPECT_TRUE(std::ranges::all_of(row, [](char c) { return c == '_'; })) << row;
    // The width of one underscore is taken from the row itself, as its whole width divided by its
    // length, so the check does not depend on the font or size used in the scene. It needs a row
    // of at least one character.
    EXPECT_EQ(static_cast<int>(row.size()),
              UITextUnderLine::UnderscoreCount(title->PreferredWidth(),
                                               underline->PreferredWidth() / static_cast<float>(row.size())));
}

}  // namespace
}  // namespace Korvane::Qev::Tests
