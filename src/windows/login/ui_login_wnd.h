// The first window the player sees: guest login with the device id, login with a Tessel platform account, and a
// developer panel (hidden unless its scene shows it) that logs in with a typed account name. The way used last
// is remembered in the preferences; while one is remembered a "logged" panel with a start button replaces the two
// login buttons. Every way ends in LoginLogic::SendAcctLoginMsg. The window manager owns the window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/widgets/input_field.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "ui/core/ui_wnd.h"

namespace Korvane::Qev::UIStructure {

class UI_Login_Wnd : public UIWnd {
public:
    /// The remembered way in, kept under LAST_LOGIN_MODE_KEY.
    enum class LoginMode : std::int32_t { None = 0, Guest = 1, Tessel = 2 };

    static constexpr std::string_view LAST_LOGIN_MODE_KEY = "last_login_mode";
    /// The channel under which the mode was remembered; a build of another channel forgets it.
    static constexpr std::string_view LAST_LOGIN_CHANNEL_KEY = "last_login_channel";
    static constexpr std::string_view GUEST_TAG = "GUEST";
    static constexpr std::string_view TESSEL_TAG = "Tessel";
    /// The platform tag of typed developer logins, agreed with the account server: 8 upper-case characters.
    static constexpr std::string_view DEVELOPER_TAG = "QEVDEVEL";
    static constexpr std::string_view GUEST_MODE_TEXT = "游客模式";
    static constexpr std::string_view TESSEL_MODE_TEXT = "Tessel模式";
    static constexpr std::string_view GUEST_LOGIN_EVENT = "Guest_Login";
    static constexpr std::string_view TESSEL_LOGIN_EVENT = "Tessel_Login";
    static constexpr std::string_view ACCOUNT_REMINDER_TIP = "Login_Account_Reminder";

    Engine::Task<> OnShowWnd(UIWndInfo wndInfo) override;

    /// Logs in with the remembered mode's platform tag and Account.
    void OnStartGameClick();
    void OnLoginGuestClick();
    void OnLoginTesselClick();
    /// Forgets the remembered mode (and the platform sign-in or device id behind it).
    void OnLogoutClick();
    /// Logs in with the typed account name and the developer tag; remembers nothing.
    void OnTypedLoginClick();

    const std::string& Account() const { return m_strAccount; }
    void SetAccount(std::string account) { m_strAccount = std::move(account); }
    LoginMode LastLogin() const { return m_LastLogin; }
    const std::string& LastLoginChannel() const { return m_LastLoginChannel; }
    const std::string& LoginType() const { return m_LoginType; }

    static void DescribeFields(Engine::FieldList<UI_Login_Wnd>& f);

    // Set in the window's scene.
    Engine::Ref<Engine::Text> m_LoginMode;
    Engine::Ref<Engine::Text> m_LoggedName;
    Engine::Ref<Engine::GameObject> m_LoggedPan;
    Engine::Ref<Engine::Button> m_Logout;
    Engine::Ref<Engine::Button> m_LoginTessel;
    Engine::Ref<Engine::Button> m_LoginGuest;
    Engine::Ref<Engine::Button> m_StartGame;
    Engine::Ref<Engine::GameObject> m_NotLogin;
    Engine::Ref<Engine::GameObject> m_Logged;
    Engine::Ref<Engine::GameObject> m_objTypedLogin;
    Engine::Ref<Engine::InputField> m_inputField;
    Engine::Ref<Engine::Button> m_TypedLoginBtn;

protected:
    /// Hooks the buttons and hides both panels, before the first showing picks one.
    void Awake() override;

private:
    static LoginMode ReadMode();
    static void WriteMode(LoginMode mode);
    /// The platform login's answer: an empty id is a logout.
    void OnTesselAccount(const std::string& accountId, const std::string& nickname, bool startLogin);

    std::string m_strAccount;
    LoginMode m_LastLogin = LoginMode::None;
    std::string m_LastLoginChannel;
    std::string m_LoginType;
};

/// Underlines a text widget with a child row of "_" as wide as the text.
class UITextUnderLine {
public:
    static constexpr std::string_view UNDERLINE_NAME = "Underline";
    static constexpr std::string_view UNDERLINE_CHAR = "_";

    static void CreateLink(Engine::Text* text);
    /// How many underscores span a text of textWidth: the nearest whole number, halves to even, at least one.
    static int UnderscoreCount(float textWidth, float underscoreWidth);
};

}  // namespace Korvane::Qev::UIStructure
