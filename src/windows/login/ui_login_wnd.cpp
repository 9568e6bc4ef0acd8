/*
 * Drives the login window around one stored number, the remembered login mode. Showing the window
 * reads that number and picks the logged panel or the login buttons; the guest, Tessel and logout
 * handlers rewrite it. Guest and Tessel logins meet in OnStartGameClick, which reads the mode
 * back, turns it into a platform tag and puts tag and account into static fields of LoginLogic
 * before the message is sent. The typed login fills the same fields directly. Tessel answers
 * arrive later through callbacks and end in OnTesselAccount. A separate helper at the end
 * underlines a text widget.
 */
#include "windows/login/ui_login_wnd.h"

#include <cmath>

#include "core/sdk/sdk_main.h"
#include "engine/platform/preferences.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/rect_transform.h"
#include "resources/data/channel_config.h"
#include "resources/data/system_tips.h"
#include "systems/login/login_logic.h"
#include "ui/overlays/fade_tips_mgr.h"

namespace Korvane::Qev::UIStructure {

using Logic::Login::LoginLogic;

namespace {

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* go = object.Get()) go->SetActive(active);
}

void SetText(const Engine::Ref<Engine::Text>& text, std::string value) {
    if (Engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void OnClick(const Engine::Ref<Engine::Button>& button, UI_Login_Wnd* wnd, void (UI_Login_Wnd::*op)()) {
    if (Engine::Button* b = button.Get()) b->m_onClick.Add(Engine::Callback<void()>::Bind(wnd, op));
}

std::string GuestAccount() {
    SDKMain* sdk = SDKMain::Instance();
    return sdk ? sdk->GetUUID() : std::string{};
}

void RecordEvent(std::string_view eventId) {
    if (SDKMain* sdk = SDKMain::Instance()) sdk->AnalyticsEvent(eventId);
}

}  // namespace

void UI_Login_Wnd::DescribeFields(Engine::FieldList<UI_Login_Wnd>& f) {
    DescribeWndFields(f);
    // The last three entries are not marked Required, so a scene may omit the typed login;
    // OnTypedLoginClick therefore checks its input field before reading it.
    f.Add("m_LoginMode", &UI_Login_Wnd::m_LoginMode, Engine::Need::Required)
        .Add("m_LoggedName", &UI_Login_Wnd::m_LoggedName, Engine::Need::Required)
        .Add("m_LoggedPan", &UI_Login_Wnd::m_LoggedPan, Engine::Need::Required)
        .Add("m_Logout", &UI_Login_Wnd::m_Logout, Engine::Need::Required)
        .Add("m_LoginTessel", &UI_Login_Wnd::m_LoginTessel, Engine::Need::Required)
        .Add("m_LoginGuest", &UI_Login_Wnd::m_LoginGuest, Engine::Need::Required)
        .Add("m_StartGame", &UI_Login_Wnd::m_StartGame, Engine::Need::Required)
        .Add("m_NotLogin", &UI_Login_Wnd::m_NotLogin, Engine::Need::Required)
        .Add("m_Logged", &UI_Login_Wnd::m_Logged, Engine::Need::Required)
        .Add("m_objTypedLogin", &UI_Login_Wnd::m_objTypedLogin)
        .Add("m_inputField", &UI_Login_Wnd::m_inputField)
        .Add("m_TypedLoginBtn", &UI_Login_Wnd::m_TypedLoginBtn);
}

void UI_Login_Wnd::Awake() {
    UIWnd::Awake();
    OnClick(m_Logout, this, &UI_Login_Wnd::OnLogoutClick);
    OnClick(m_LoginTessel, this, &UI_Login_Wnd::OnLoginTesselClick);
    OnClick(m_LoginGuest, this, &UI_Login_Wnd::OnLoginGuestClick);
    OnClick(m_StartGame, this, &UI_Login_Wnd::OnStartGameClick);
    // OnShowWnd only switches a panel on, so it relies on both being off from here.
    SetActive(m_NotLogin, false);
    SetActive(m_Logged, false);
    SetActive(m_objTypedLogin, false);
}

// A missing key reads as 0, which is LoginMode::None.
UI_Login_Wnd::LoginMode UI_Login_Wnd::ReadMode() {
    return static_cast<LoginMode>(Engine::Preferences::Main().GetInt(LAST_LOGIN_MODE_KEY, 0));
}

void UI_Login_Wnd::WriteMode(LoginMode mode) {
    Engine::Preferences& prefs = Engine::Preferences::Main();
    prefs.SetInt(LAST_LOGIN_MODE_KEY, static_cast<std::int32_t>(mode));
    prefs.Save();
}

Engine::Task<> UI_Login_Wnd::OnShowWnd(UIWndInfo /*wndInfo*/) {
    Engine::Preferences& prefs = Engine::Preferences::Main();
    const std::string channel = Data::Setting::ChannelConfig::Info().Name();
    m_LastLoginChannel = prefs.GetString(LAST_LOGIN_CHANNEL_KEY, "");
    // Must run before ReadMode below: a stored channel "a" in a build for channel "b" resets the
    // mode to 0, so the window opens on the login buttons. m_LastLoginChannel keeps the channel
    // found on entry, not the one written here.
    if (m_LastLoginChannel.empty() || m_LastLoginChannel != channel) {
        prefs.SetInt(LAST_LOGIN_MODE_KEY, 0);
        prefs.SetString(LAST_LOGIN_CHANNEL_KEY, channel);
        prefs.Save();
    }
    m_LastLogin = ReadMode();
    if (m_LastLogin != LoginMode::None) {
        SetActive(m_Logged, true);
        SetText(m_LoggedName, {});
        // Only the Tessel branch shows the name panel again, because a guest login yields no
        // nickname to put in it.
        SetActive(m_LoggedPan, false);
        if (m_LastLogin == LoginMode::Tessel) {
            SetText(m_LoginMode, std::string(TESSEL_MODE_TEXT));
            SetActive(m_LoggedPan, true);
            m_LoginType = TESSEL_LOGIN_EVENT;
            // The answer may come after the window is gone, hence the Ref in place of a raw
            // pointer. The false at the end only fills in the account and name; the player still
            // has to press start.
            if (SDKMain* sdk = SDKMain::Instance())
                sdk->TesselLogin([wnd = Engine::Ref<UI_Login_Wnd>(this)](std::string id, std::string name) {
                    if (UI_Login_Wnd* w = wnd.Get()) w->OnTesselAccount(id, name, false);
                });
        } else if (m_LastLogin == LoginMode::Guest) {
            SetText(m_LoginMode, std::string(GUEST_MODE_TEXT));
            m_LoginType = GUEST_LOGIN_EVENT;
            m_strAccount = GuestAccount();
        }
    } else {
        SetActive(m_NotLogin, true);
    }
    co_await Engine::NextFrame{};
}

void UI_Login_Wnd::OnTesselAccount(const std::string& accountId, const std::string& nickname, bool startLogin) {
    // A failed silent sign-in with Tessel remembered falls back to the login buttons. With no mode
    // remembered, OnLogoutClick returns at once, so an empty answer to a button click changes
    // nothing.
    if (accountId.empty()) {
        OnLogoutClick();
        return;
    }
    m_strAccount = accountId;
    if (startLogin) {
        // Stored before OnStartGameClick, which takes the tag from the stored mode; with None
        // still stored it would leave s_PUID as it was.
        WriteMode(LoginMode::Tessel);
        OnStartGameClick();
    } else {
        SetText(m_LoggedName, nickname);
    }
}

void UI_Login_Wnd::OnStartGameClick() {
    m_LastLogin = ReadMode();
    if (m_LastLogin == LoginMode::Guest) LoginLogic::s_PUID = GUEST_TAG;
    if (m_LastLogin == LoginMode::Tessel) LoginLogic::s_PUID = TESSEL_TAG;
    LoginLogic::s_UserName = m_strAccount;
    LoginLogic::SendAcctLoginMsg();
    // m_LoginType is filled only by OnShowWnd, so the event reflects the mode remembered when the
    // window was shown.
    RecordEvent(m_LoginType);
}

void UI_Login_Wnd::OnLoginGuestClick() {
    m_strAccount = GuestAccount();
    WriteMode(LoginMode::Guest);
    OnStartGameClick();
}

void UI_Login_Wnd::OnLoginTesselClick() {
    SDKMain* sdk = SDKMain::Instance();
    if (!sdk) return;
    // Same platform call as in OnShowWnd, but the true makes the answer store the mode and log in
    // without a further click.
    sdk->TesselLogin([wnd = Engine::Ref<UI_Login_Wnd>(this)](std::string id, std::string name) {
        if (UI_Login_Wnd* w = wnd.Get()) w->OnTesselAccount(id, name, true);
    });
}

void UI_Login_Wnd::OnLogoutClick() {
    // The mode is read before it is overwritten below, since it decides whether the platform
    // session or the device id is dropped. The panels switch without waiting for the platform's
    // logout callback, which is empty.
    m_LastLogin = ReadMode();
    if (m_LastLogin == LoginMode::None) return;
    SDKMain* sdk = SDKMain::Instance();
    if (m_LastLogin == LoginMode::Tessel && sdk) sdk->TesselLogout([] {});
    if (m_LastLogin == LoginMode::Guest && sdk) sdk->RemoveUUID();
    SetActive(m_Logged, false);
    SetActive(m_NotLogin, true);
    SetText(m_LoggedName, {});
    WriteMode(LoginMode::None);
    // The analytics id belongs to the forgotten mode: a login from the login buttons records none.
    m_LoginType.clear();
}

void UI_Login_Wnd::OnTypedLoginClick() {
    // A missing input field counts as an empty name and ends in the reminder tip, with nothing
    // sent.
    m_strAccount = m_inputField ? m_inputField->GetText() : std::string{};
    if (m_strAccount.empty()) {
        FadeTipsMgr::Show(Data::Tips::SystemTips::GetTipsContent(ACCOUNT_REMINDER_TIP));
        return;
    }
    LoginLogic::s_UserName = m_strAccount;
    LoginLogic::s_PUID = DEVELOPER_TAG;
    LoginLogic::SendAcctLoginMsg();
}

int UITextUnderLine::UnderscoreCount(float textWidth, float underscoreWidth) {
    // Keeps the division below from dividing by zero.
    if (underscoreWidth <= 0) return 1;
    // nearbyint rounds halves to even under the default rounding mode.
    const auto n = static_cast<int>(std::nearbyint(textWidth / underscoreWidth));
    // With an underscore 8 wide, a text of 100 gives 12.5 and so 12, 108 gives 13.5 and so 14, and
    // 3 gives 0, which is raised to 1.
    return n >= 2 ? n : 1;
}

void UITextUnderLine::CreateLink(Engine::Text* text) {
    if (!text) return;
    Engine::GameObject& line = Engine::GameObject::Create(std::string(UNDERLINE_NAME), text->GetTransform());
    line.SetLayer(text->GetGameObject().Layer());
    line.GetTransform().SetLocalScale({1, 1, 1});
    auto& rect = line.AddComponent<Engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta make the child fill the text's own
    // rectangle, so the copied alignment places the row like the text.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetAnchoredPosition({0, 0});
    rect.SetSizeDelta({0, 0});
    auto& underline = line.AddComponent<Engine::Text>();
    underline.SetFontSize(text->FontSize());
    underline.SetAlignment(text->Alignment());
    underline.SetColor(text->GetColor());
    underline.SetRichText(text->RichText());
    underline.SetOutline(text->HasOutline(), text->OutlineColor(), text->OutlineDistance());
    // Keeps the row from catching pointer hits meant for the text beneath it.
    underline.SetRaycastTarget(false);
    // A single underscore goes in first, after the font size is copied, so that PreferredWidth
    // below measures one character at the right size. The full row then replaces it.
    underline.SetText(std::string(UNDERLINE_CHAR));
    const int n = UnderscoreCount(text->PreferredWidth(), underline.PreferredWidth());
    std::string row;
    for (int i = 0; i < n; ++i) row += UNDERLINE_CHAR;
    underline.SetText(std::move(row));
}

QEV_REGISTER_COMPONENT(UI_Login_Wnd)

}  // namespace Korvane::Qev::UIStructure
