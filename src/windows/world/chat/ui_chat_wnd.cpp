/*
 * Runs the chat window: opening and closing the input, choosing the channel to talk in, and
 * showing the normal and horn message lists. New messages arrive through the messenger and set
 * refresh flags, which Update turns into list rebuilds on every kRefreshFrames-th frame; Update
 * reads the keys too. The tabs drive the normal list through RefreshNormalList, and the drop-down
 * list holds the send channel and the private target. An active edit canvas means the input is
 * open, and the lock holds back tabs, clearing and normal refreshes. What OnShowWnd subscribes,
 * OnHideWnd must remove.
 */
#include "windows/world/chat/ui_chat_wnd.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>

#include "core/common/enum_names.h"
#include "core/common/game_func.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "engine/platform/files.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "net/messages/item_messages.h"
#include "net/messages/player_messages.h"
#include "net/network_mgr.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/input/input_mgr.h"
#include "player/logic/player_logic.h"
#include "resources/data/system_tips.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/chat/chat_logic.h"
#include "systems/copy/game_copy_logic.h"
#include "ui/core/cursor_mgr.h"
#include "ui/core/ui_event_listener.h"
#include "ui/core/ui_mgr.h"
#include "ui/overlays/fade_tips_mgr.h"
#include "ui/widgets/input_field_ex.h"
#include "windows/guide/guide_force_mgr.h"
#include "windows/world/chat/ui_chat_list.h"
#include "world/terrain/chunk_logic.h"

namespace Korvane::Qev::UIStructure {

namespace {

using Common::ChatChannel;
using Common::MessengerEventDef;
using Data::Tips::SystemTips;
using Logic::Chat::ChatLogic;
using Logic::CrossInput::InputMgr;
using Logic::CrossInput::KeyCode;

std::string ChannelName(ChatChannel channel) { return std::string(Common::EnumName(channel)); }

// The result points into the given text and must not outlive it; text of nothing but blanks gives
// an empty view.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

/// The text after the first occurrence of the command, trimmed.
std::string_view ArgumentsOf(std::string_view text, std::string_view command) {
    // The command must be in the text, as CarryOutCommand has tested beforehand; the position is
    // used as found.
    const auto at = text.find(command);
    return Trim(text.substr(at + command.size()));
}

// Accepts a whole decimal number and nothing else: from_chars takes no leading blank or plus sign,
// and ptr must reach the end. The value is read as long long first so that the range of N can be
// checked before narrowing; for uint8_t, 255 passes while 256 and -1 are refused.
template <class N>
std::optional<N> ParseNumber(std::string_view text) {
    if (text.empty()) return std::nullopt;
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    if (value < std::numeric_limits<N>::min() || value > std::numeric_limits<N>::max()) return std::nullopt;
    return static_cast<N>(value);
}

/// Exactly two numbers separated by one blank; anything else (two blanks, a third word) is refused.
template <class N>
std::optional<std::pair<N, N>> ParsePair(std::string_view args) {
    // Further blanks stay in the second part, where ParseNumber fails or stops short of the end.
    const auto blank = args.find(' ');
    if (blank == std::string_view::npos) return std::nullopt;
    const auto first = ParseNumber<N>(args.substr(0, blank));
    const auto second = ParseNumber<N>(args.substr(blank + 1));
    if (!first || !second) return std::nullopt;
    return std::pair{*first, *second};
}

void Show(Engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}

bool KeyDown(KeyCode key) { return InputMgr::GetKeyDown(key); }

}  // namespace

// ---- UI_Chat_ChannelItem ----

void UI_Chat_ChannelItem::DescribeFields(Engine::FieldList<UI_Chat_ChannelItem>& f) {
    f.Add("m_Text", &UI_Chat_ChannelItem::m_Text)
        .Add("m_Toggle", &UI_Chat_ChannelItem::m_Toggle, Engine::Need::Required)
        .Add("m_ChannelId", &UI_Chat_ChannelItem::m_ChannelId)
        .Add("m_CanvasGroup", &UI_Chat_ChannelItem::m_CanvasGroup, Engine::Need::Required)
        .Add("m_ChatWnd", &UI_Chat_ChannelItem::m_ChatWnd, Engine::Need::Required);
}

void UI_Chat_ChannelItem::Awake() {
    if (m_CanvasGroup) m_CanvasGroup->SetAlpha(kOffAlpha);
    if (m_Toggle)
        m_Toggle->m_onValueChanged.Add(Engine::Callback<void(bool)>::Bind(this, &UI_Chat_ChannelItem::OnToggleChange));
}

void UI_Chat_ChannelItem::Start() {
    if (m_Text) m_Text->SetText(SystemTips::GetTipsContent("Chat_Option_" + ChannelName(m_ChannelId)));
}

void UI_Chat_ChannelItem::OnDestroy() {
    if (m_Toggle)
        m_Toggle->m_onValueChanged.Remove(
            Engine::Callback<void(bool)>::Bind(this, &UI_Chat_ChannelItem::OnToggleChange));
}

// Switching a tab on both brightens it and loads its channel; switching it off only dims it.
void UI_Chat_ChannelItem::OnToggleChange(bool isOn) {
    if (m_CanvasGroup) m_CanvasGroup->SetAlpha(isOn ? 1.0f : kOffAlpha);
    if (isOn && m_ChatWnd) m_ChatWnd->RefreshNormalList(m_ChannelId);
}

// With raycasts off the tab takes no clicks, which is how the window's lock keeps the channel
// fixed.
void UI_Chat_ChannelItem::SetBlockRaycast(bool on) {
    if (m_CanvasGroup) m_CanvasGroup->SetBlocksRaycasts(on);
}

// ---- UI_Chat_DownItem ----

void UI_Chat_DownItem::DescribeFields(Engine::FieldList<UI_Chat_DownItem>& f) {
    f.Add("m_Text", &UI_Chat_DownItem::m_Text)
        .Add("m_DownList", &UI_Chat_DownItem::m_DownList, Engine::Need::Required)
        .Add("m_ChannelId", &UI_Chat_DownItem::m_ChannelId);
}

void UI_Chat_DownItem::Awake() {
    UIEventListener::Get(GetGameObject()).onClick = PointerCallback::Bind(this, &UI_Chat_DownItem::OnClick);
    Common::GameFunc::SetFont(GetGameObject());
}

void UI_Chat_DownItem::Start() {
    if (m_Text) m_Text->SetText(SystemTips::GetTipsContent("Chat_Title_" + ChannelName(m_ChannelId)));
}

void UI_Chat_DownItem::OnClick(Engine::PointerEventData& /*data*/) {
    if (m_DownList) m_DownList->SetSendChannel(m_ChannelId, 0, {});
}

// ---- UI_Chat_DownList ----

void UI_Chat_DownList::DescribeFields(Engine::FieldList<UI_Chat_DownList>& f) {
    f.Add("m_Input", &UI_Chat_DownList::m_Input, Engine::Need::Required)
        .Add("m_InputPlaceholder", &UI_Chat_DownList::m_InputPlaceholder)
        .Add("m_SplitText", &UI_Chat_DownList::m_SplitText, Engine::Need::Required)
        .Add("m_ClickTarget", &UI_Chat_DownList::m_ClickTarget, Engine::Need::Required)
        .Add("m_DisplayContent", &UI_Chat_DownList::m_DisplayContent, Engine::Need::Required)
        .Add("m_ChatItemArr", &UI_Chat_DownList::m_ChatItemArr);
}

void UI_Chat_DownList::Awake() {
    for (const auto& item : m_ChatItemArr)
        if (item) m_ChannelMapper[item->ChannelId()] = item;
    if (m_ClickTarget)
        UIEventListener::Get(*m_ClickTarget).onClick = PointerCallback::Bind(this, &UI_Chat_DownList::OnClickTarget);
    // The position and height set in the scene are kept as the base for LayoutItems, which would
    // otherwise build on its own earlier result.
    m_RectTransform = GetGameObject().GetComponent<Engine::RectTransform>();
    if (m_RectTransform) {
        const Engine::Vec2 at = m_RectTransform->AnchoredPosition();
        m_OriPos = {at.x, at.y, 0};
        m_OriHeight = m_RectTransform->SizeDelta().y;
    }
    Hide();
}

void UI_Chat_DownList::OnClickTarget(Engine::PointerEventData& /*data*/) {
    if (IsShowing()) {
        Hide();
    } else {
        // Laid out again on opening, because the channel in use and the player's location decide
        // which entries appear.
        Show();
        LayoutItems();
    }
}

void UI_Chat_DownList::Show() { GetGameObject().SetActive(true); }
void UI_Chat_DownList::Hide() { GetGameObject().SetActive(false); }
bool UI_Chat_DownList::IsShowing() const { return GetGameObject().ActiveSelf(); }

// Offers the channels other than the current one, leaving out Town in a survive battle, and makes
// the list one row higher than the entries shown. With four entries of 30 and an original height
// of 100 it becomes 150 high and its position rises by 25, half the growth, which holds the lower
// edge of a centred rect in place.
void UI_Chat_DownList::LayoutItems() {
    const Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer();
    if (!player || !player->RoleAttr()) return;
    const bool survive = player->RoleAttr()->RoleLocation() == Common::PlayerLocation::SurviveBattle;
    int shown = 0;
    float itemHeight = -1;
    for (const auto& item : m_ChatItemArr) {
        if (!item) continue;
        const ChatChannel channel = item->ChannelId();
        const bool show = channel != m_CurSendChannel && !(survive && channel == ChatChannel::Town);
        item->GetGameObject().SetActive(show);
        if (!show) continue;
        ++shown;
        if (itemHeight < 0)
            if (auto* rect = item->GetGameObject().GetComponent<Engine::RectTransform>()) itemHeight = rect->Size().y;
    }
    if (!m_RectTransform || itemHeight < 0) return;
    const float height = itemHeight * static_cast<float>(shown + 1);
    m_RectTransform->SetSizeWithCurrentAnchors(1, height);
    m_RectTransform->SetAnchoredPosition({m_OriPos.x, m_OriPos.y + (height - m_OriHeight) / 2.0f});
}

// Entries of the list, clicks on names and private requests all end here. A private channel stores
// the target's role id and another channel resets it to 0, so an old target cannot linger.
void UI_Chat_DownList::SetSendChannel(ChatChannel channel, std::int64_t roleId, const std::string& roleName) {
    m_CurSendChannel = channel;
    if (m_DisplayContent) m_DisplayContent->SetText(SystemTips::GetTipsContent("Chat_Title_" + ChannelName(channel)));
    if (channel == ChatChannel::Private) {
        m_PrivateRoleId = roleId;
        if (m_SplitText) m_SplitText->SetText(SystemTips::GetTipsContent("Chat_Private_Name", {roleName}));
    } else {
        m_PrivateRoleId = 0;
        if (m_SplitText) m_SplitText->SetText(SystemTips::GetTipsContent("All_Semicolon"));
    }
    // Fits the input behind a prefix of changing width: with the text 40 wide and the input 200,
    // the text goes to 20 and the input to 140, where its left edge meets the text. This counts on
    // both being placed by their centre.
    if (m_SplitText) {
        Engine::RectTransform& split = m_SplitText->GetRect();
        const float w = m_SplitText->PreferredWidth();
        split.SetSizeWithCurrentAnchors(0, w);
        const float y = split.AnchoredPosition().y;
        split.SetAnchoredPosition({w / 2.0f, y});
        if (m_Input) {
            auto* input = m_Input->GetGameObject().GetComponent<Engine::RectTransform>();
            if (input) input->SetAnchoredPosition({w + input->Size().x / 2.0f, y});
        }
    }
    // The hint changes only while nothing is typed; the horn channels have a text each and the
    // others share one.
    if (m_Input && m_Input->GetText().empty() && m_InputPlaceholder) {
        const bool horn = channel == ChatChannel::Town || channel == ChatChannel::World;
        m_InputPlaceholder->SetText(SystemTips::GetTipsContent(horn ? "Chat_Default_Content_" + ChannelName(channel)
                                                                    : std::string("Chat_Default_Content_Other")));
    }
    if (m_Input) m_Input->OnSelect();
    Hide();
}

// ---- UI_Chat_Wnd ----

void UI_Chat_Wnd::DescribeFields(Engine::FieldList<UI_Chat_Wnd>& f) {
    DescribeWndFields(f);
    f.Add("m_ChannelArr", &UI_Chat_Wnd::m_ChannelArr)
        .Add("m_InputField", &UI_Chat_Wnd::m_InputField, Engine::Need::Required)
        .Add("m_SendChannelDownList", &UI_Chat_Wnd::m_SendChannelDownList, Engine::Need::Required)
        .Add("m_EditCanvas", &UI_Chat_Wnd::m_EditCanvas, Engine::Need::Required)
        .Add("m_ChatBox", &UI_Chat_Wnd::m_ChatBox, Engine::Need::Required)
        .Add("m_arrChatFadeItems", &UI_Chat_Wnd::m_arrChatFadeItems)
        .Add("m_picNormalBackGround", &UI_Chat_Wnd::m_picNormalBackGround)
        .Add("m_picHornBackGround", &UI_Chat_Wnd::m_picHornBackGround)
        .Add("m_ClockBtn", &UI_Chat_Wnd::m_ClockBtn, Engine::Need::Required)
        .Add("m_ClearBtn", &UI_Chat_Wnd::m_ClearBtn, Engine::Need::Required)
        .Add("m_Lock", &UI_Chat_Wnd::m_Lock)
        .Add("m_UnLock", &UI_Chat_Wnd::m_UnLock)
        .Add("m_NormalChatList", &UI_Chat_Wnd::m_NormalChatList, Engine::Need::Required)
        .Add("m_HornChatList", &UI_Chat_Wnd::m_HornChatList, Engine::Need::Required)
        .Add("m_EnterTishiImg", &UI_Chat_Wnd::m_EnterTishiImg);
}

void UI_Chat_Wnd::Awake() {
    UIWnd::Awake();
    if (m_ClockBtn)
        UIEventListener::Get(*m_ClockBtn).onClick = PointerCallback::Bind(this, &UI_Chat_Wnd::OnClockScreenClick);
    if (m_ClearBtn) UIEventListener::Get(*m_ClearBtn).onClick = PointerCallback::Bind(this, &UI_Chat_Wnd::OnClearClick);
}

// False until the main player and its attributes exist, so admin features stay off without them.
bool UI_Chat_Wnd::IsAdmin() {
    const Logic::Player::MainPlayer* player = Logic::Player::PlayerLogic::GetMainPlayer();
    return player && player->RoleAttr() && player->RoleAttr()->IsAdmin();
}

// A sender set in s_Sender takes the message in place of the network; ownership passes on either
// way.
void UI_Chat_Wnd::Send(Network::MessagePtr msg) {
    if (s_Sender)
        s_Sender(std::move(msg));
    else
        Network::NetworkMgr::SendMsg(std::move(msg));
}

bool UI_Chat_Wnd::IsInputShowing() const { return m_EditCanvas && m_EditCanvas->ActiveSelf(); }

Engine::Task<> UI_Chat_Wnd::OnShowWnd(UIWndInfo /*wndInfo*/) {
    // The flag pairs with OnHideWnd: a second show without a hide between must not add the
    // listeners again, or a message would be handled twice.
    if (!m_bListening) {
        Common::Messenger<ChatChannel>::AddListener(
            MessengerEventDef::UI_CHAT_REFRESH, Common::Callback<ChatChannel>::Bind(this, &UI_Chat_Wnd::OnNeedRefresh));
        Common::Messenger<std::int64_t, std::string>::AddListener(
            MessengerEventDef::UI_CHAT_PRIVATE,
            Common::Callback<std::int64_t, std::string>::Bind(this, &UI_Chat_Wnd::OnChatPrivate));
        m_bListening = true;
    }
    if (m_SendChannelDownList) m_SendChannelDownList->SetSendChannel(ChatChannel::Near, 0, {});
    if (m_InputField && Logic::Player::PlayerLogic::GetMainPlayer())
        m_InputField->SetCharacterLimit(IsAdmin() ? kAdminCharLimit : kCharLimit);

    Show(m_EditCanvas.Get(), false);
    ChatLogic::SetShowingInput(false);
    Show(m_ChatBox.Get(), true);

    const ChatLogic::ChatList* list = ChatLogic::GetChatsByChannelID(m_SelectedChannelId);
    m_isNormalListHasData = list && !list->empty();
    // Set once here from the selected channel, and not followed afterwards.
    m_isHornListHasData = m_isNormalListHasData;
    // Comes after the two data flags, because it works out the background alpha from them.
    EnableFadeItems(false);

    // Every show toggles the lock: the first unlocks, the next locks again.
    Engine::PointerEventData none;
    OnClockScreenClick(none);

    if (!m_ChannelArr.empty() && m_ChannelArr.front() && m_ChannelArr.front()->Toggle()) {
        Engine::Toggle* first = m_ChannelArr.front()->Toggle();
        // A toggle that is already on has no change to report, so the list is refreshed directly;
        // otherwise the change reaches RefreshNormalList through OnToggleChange.
        if (first->IsOn())
            RefreshNormalList(m_ChannelArr.front()->ChannelId());
        else
            first->SetIsOn(true);
    }
    if (m_HornChatList) m_HornChatList->RefreshHornList();
    co_return;
}

// Both lists give their pooled icons back before destroying their widgets, and the listeners go,
// so a hidden window does not react to chat events.
void UI_Chat_Wnd::OnHideWnd() {
    ChatLogic::ClearTabStr();
    if (m_NormalChatList) m_NormalChatList->DestroyList();
    if (m_HornChatList) m_HornChatList->DestroyList();
    if (m_InputField) m_InputField->OnDeselect();
    if (m_bListening) {
        Common::Messenger<ChatChannel>::RemoveListener(
            MessengerEventDef::UI_CHAT_REFRESH, Common::Callback<ChatChannel>::Bind(this, &UI_Chat_Wnd::OnNeedRefresh));
        Common::Messenger<std::int64_t, std::string>::RemoveListener(
            MessengerEventDef::UI_CHAT_PRIVATE,
            Common::Callback<std::int64_t, std::string>::Bind(this, &UI_Chat_Wnd::OnChatPrivate));
        m_bListening = false;
    }
}

void UI_Chat_Wnd::Update() {
    // A burst of messages between two such frames costs one rebuild per list, since the flag only
    // says that something changed.
    if (Engine::Time::FrameCount() % kRefreshFrames == 0) {
        if (m_NormalRefresh && m_NormalChatList) {
            m_NormalRefresh = false;
            m_NormalChatList->RefershList(m_SelectedChannelId);
        }
        if (m_HornRefresh && m_HornChatList) {
            m_HornRefresh = false;
            m_HornChatList->RefreshHornList();
        }
    }
    // The time runs only while it is above 0 and the input is closed; past kHideChatBoxSeconds the
    // box is hidden and 0 stops the count.
    if (!IsInputShowing() && m_HideChatBoxTime > 0) {
        if (m_HideChatBoxTime > kHideChatBoxSeconds) {
            Show(m_ChatBox.Get(), false);
            m_HideChatBoxTime = 0;
        } else {
            m_HideChatBoxTime += Engine::Time::DeltaTime();
        }
    }
    // A forced guide step owns the keyboard.
    if ((KeyDown(KeyCode::Return) || KeyDown(KeyCode::KeypadEnter)) && !GuideForceMgr::CheckIsGuideFoceing())
        ShowChatInput();
    if (KeyDown(KeyCode::Escape) && IsInputShowing()) CloseChatInput();
    if (IsInputShowing()) {
        if (KeyDown(KeyCode::UpArrow)) ChangeSendChat(-1);
        if (KeyDown(KeyCode::DownArrow)) ChangeSendChat(1);
    }
}

// Starts from one frame's time rather than 0, since Update takes 0 as stopped.
void UI_Chat_Wnd::RestartHideTimer() { m_HideChatBoxTime = Engine::Time::DeltaTime(); }

// Serves both presses of Enter: with the input closed it opens it, with the input open it takes
// the text and closes it. Opening is refused under a message box or the bulletin board.
void UI_Chat_Wnd::ShowChatInput() {
    if (!IsInputShowing()) {
        UIMgr& mgr = UIMgr::Instance();
        if (mgr.IsUIShowing(UIFlag::ui_messagebox) || mgr.IsUIShowing(UIFlag::ui_bulletinboard)) return;
        Show(m_ChatBox.Get(), true);
        Show(m_EditCanvas.Get(), true);
        ChatLogic::SetShowingInput(true);
        EnableFadeItems(true);
        if (m_InputField) m_InputField->OnSelect();
        if (m_EnterTishiImg) m_EnterTishiImg->GetGameObject().SetActive(false);
        CursorMgr::ShowCursor();
        return;
    }
    // Copied into a string within the same statement, because Trim returns a view into a
    // temporary.
    const std::string text(Trim(m_InputField ? m_InputField->GetText() : std::string()));
    if (!text.empty()) {
        if (IsAdmin()) CarryOutCommand(text);
        m_ChatSendList.push_back(text);
        m_LastSendChat = text;
        // Points one past the newest entry, so the first Up brings back the text just entered.
        m_ChatSendIndex = static_cast<int>(m_ChatSendList.size());
        if (m_InputField) m_InputField->SetText({});
        // Entering text lifts the lock, so the normal list follows new messages again.
        if (m_IsLocked) SetLocked(false);
    }
    CloseInput(true);
}

void UI_Chat_Wnd::CloseChatInput() { CloseInput(false); }

// Shared end of both ways out. The hide timer restarts here, as it stood still while the input was
// open; with sent, the enter hint comes back and the chat logic's tab text is cleared.
void UI_Chat_Wnd::CloseInput(bool sent) {
    RestartHideTimer();
    if (m_InputField) m_InputField->OnDeselect();
    Show(m_EditCanvas.Get(), false);
    ChatLogic::SetShowingInput(false);
    EnableFadeItems(false);
    if (sent) {
        if (m_EnterTishiImg) m_EnterTishiImg->GetGameObject().SetActive(true);
        ChatLogic::ClearTabStr();
    }
    CursorMgr::HideCursor();
}

// Tries the commands in order, local ones first, and the first match ends the search. A command
// may stand anywhere in the text, and arguments that do not parse drop it without a message.
// ShowChatInput checks IsAdmin before calling.
void UI_Chat_Wnd::CarryOutCommand(const std::string& text) {
    if (ChatLogic::IsLocalCmd(text)) {
        ChatLogic::HandleLocalCmd(text);
    } else if (text.find(GMLevelCmd) != std::string::npos) {
        const auto level = ParseNumber<std::uint8_t>(ArgumentsOf(text, GMLevelCmd));
        if (!level || *level == 0) return;
        auto msg = std::make_unique<Network::Player::GameMsg_C2S_SetPlayerLevel>();
        msg->m_level = *level;
        Send(std::move(msg));
    } else if (text.find(GMItemCmd) != std::string::npos) {
        const auto numbers = ParsePair<std::int32_t>(ArgumentsOf(text, GMItemCmd));
        if (!numbers) return;
        auto msg = std::make_unique<Network::Item::GameMsg_C2S_Item_Add>();
        msg->m_nItemID = numbers->first;
        msg->m_nItemCnt = numbers->second;
        msg->m_nType = 0;
        Send(std::move(msg));
    } else if (text.find(m_GMSetCopyClear) != std::string::npos) {
        const auto numbers = ParsePair<std::uint8_t>(ArgumentsOf(text, m_GMSetCopyClear));
        if (!numbers) return;
        Logic::GameCopy::GameCopyLogic::SendMsgChangeCopy(numbers->first, numbers->second);
    }
}

// Steps through the entered texts. After a and b the index is 2: Up shows b, Up again shows a, and
// a further Up is held at 0 with the text unchanged. Going down past the newest empties the field.
void UI_Chat_Wnd::ChangeSendChat(int delta) {
    m_ChatSendIndex += delta;
    const int count = static_cast<int>(m_ChatSendList.size());
    if (m_ChatSendIndex < 0) {
        m_ChatSendIndex = 0;
    } else if (m_ChatSendIndex < count) {
        if (m_InputField) m_InputField->SetText(m_ChatSendList[static_cast<std::size_t>(m_ChatSendIndex)]);
    } else {
        if (m_InputField) m_InputField->SetText({});
        m_ChatSendIndex = count - 1;
    }
    if (m_InputField) {
        m_InputField->OnSelect();
        m_InputField->MoveTextEnd();
    }
}

void UI_Chat_Wnd::EnableFadeItems(bool enable) {
    m_isFadeItemsEnable = enable;
    for (const auto& item : m_arrChatFadeItems) Show(item.Get(), enable);
    RefreshFadeBackGroundAlpha();
}

// Full strength while the fade items are on, which is while the input is open; otherwise
// kFadeAlpha behind a list with messages and 0 behind an empty one, so an empty list leaves no
// visible panel.
void UI_Chat_Wnd::RefreshFadeBackGroundAlpha() {
    const auto apply = [this](Engine::Image* back, bool hasData) {
        if (!back) return;
        const float alpha = m_isFadeItemsEnable ? 1.0f : (hasData ? kFadeAlpha : 0.0f);
        back->SetColor({1, 1, 1, alpha});
    };
    apply(m_picNormalBackGround.Get(), m_isNormalListHasData);
    apply(m_picHornBackGround.Get(), m_isHornListHasData);
}

void UI_Chat_Wnd::OnClockScreenClick(Engine::PointerEventData& /*data*/) { SetLocked(!m_IsLocked); }

// Keeps the two icons opposite and the tabs unclickable while locked. OnNeedRefresh and
// OnClearClick read the same flag, so a locked normal list holds still against new messages and
// the clear button.
void UI_Chat_Wnd::SetLocked(bool locked) {
    m_IsLocked = locked;
    Show(m_UnLock.Get(), !locked);
    Show(m_Lock.Get(), locked);
    for (const auto& tab : m_ChannelArr)
        if (tab) tab->SetBlockRaycast(!locked);
}

void UI_Chat_Wnd::OnClearClick(Engine::PointerEventData& /*data*/) {
    if (m_IsLocked) return;
    ChatLogic::ClearChatData();
    if (m_NormalChatList) m_NormalChatList->RefershList(m_SelectedChannelId);
}

// Loads the channel at once, so a refresh still pending in m_NormalRefresh is dropped as done. The
// background alpha depends on whether the channel has messages; a null list counts as none.
void UI_Chat_Wnd::RefreshNormalList(ChatChannel channel) {
    m_NormalRefresh = false;
    m_SelectedChannelId = channel;
    const ChatLogic::ChatList* list = ChatLogic::GetChatsByChannelID(channel);
    m_isNormalListHasData = list && !list->empty();
    RefreshFadeBackGroundAlpha();
    if (m_NormalChatList) m_NormalChatList->RefershList(channel);
}

// Notes what has to be rebuilt and leaves the work to Update. Town and World messages go to the
// horn list even while locked. For the normal list, with Near selected, a System message sets the
// flag and a Private one does not, while the All tab takes both.
void UI_Chat_Wnd::OnNeedRefresh(ChatChannel channel) {
    Show(m_ChatBox.Get(), true);
    if (channel == ChatChannel::Town || channel == ChatChannel::World) {
        m_HornRefresh = true;
    } else if (!m_IsLocked) {
        if (channel == ChatChannel::System || m_SelectedChannelId == ChatChannel::All || m_SelectedChannelId == channel)
            m_NormalRefresh = true;
    }
    if (!IsInputShowing()) RestartHideTimer();
}

// The target is set before the input opens, so the player types straight to the chosen role.
void UI_Chat_Wnd::OnChatPrivate(std::int64_t roleId, std::string roleName) {
    if (m_SendChannelDownList) m_SendChannelDownList->SetSendChannel(ChatChannel::Private, roleId, roleName);
    ShowChatInput();
}

void UI_Chat_Wnd::MatchingText() {
    if (!m_InputField) return;
    m_InputField->SetText(ChatLogic::MatchingCmdText(m_InputField->GetText()));
    m_InputField->OnSelect();
    m_InputField->MoveTextEnd();
}

// Text commands are caught before the channel checks, so they work whichever channel is chosen and
// do not go out as chat.
void UI_Chat_Wnd::SendChatMsg(ChatChannel channelId, const std::string& content) {
    if (content.rfind(kSaveBlockCmd, 0) == 0) {
        std::vector<std::string_view> words;
        std::string_view rest = content;
        while (!rest.empty()) {
            const auto blank = rest.find(' ');
            const std::string_view word = rest.substr(0, blank);
            if (!word.empty()) words.push_back(word);
            if (blank == std::string_view::npos) break;
            rest.remove_prefix(blank + 1);
        }
        // The first word is the command and the second the map id. The return stands outside the
        // check, which keeps the command out of the chat for players who are not admins too.
        if (words.size() > 1 && IsAdmin()) WriteTerrianAllBlocks(std::string(words[1]));
        return;
    }
    if (content == kPositionCmd) {
        ChatLogic::ShowPlayerPos();
        return;
    }
    if (channelId == ChatChannel::Private) return;
    // Talking in Town or World needs the matching horn item; this only looks for it in the bag.
    if (channelId == ChatChannel::Town && !Logic::ItemBag::ItemBagLogic::GetBagFirstItem(kTownHornItem)) return;
    if (channelId == ChatChannel::World && !Logic::ItemBag::ItemBagLogic::GetBagFirstItem(kWorldHornItem)) return;
    ChatLogic::SendChatMsg(channelId, content);
}

// Writes one line per block id, with a tab, an equals sign and a tab before its count, and
// replaces an earlier dump of the same map.
bool UI_Chat_Wnd::WriteTerrianAllBlocks(const std::string& mapId) {
    // The id becomes part of a file name: one that could name another folder writes nothing.
    if (mapId.empty() || mapId.find_first_of("/\\") != std::string::npos || mapId.find("..") != std::string::npos)
        return false;
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(Engine::Paths::DataDir()) / std::string(kTerrainDumpDir);
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string fileName = "map_" + mapId + ".txt";
    std::ofstream out(folder / fileName, std::ios::trunc);
    if (!out) {
        Common::DebugEx::LogError("UI_Chat_Wnd WriteTerrianAllBlocks, can not write " + (folder / fileName).string());
        return false;
    }
    for (const auto& [blockId, count] : Logic::Chunk::ChunkLogic::GetChunkAllBlock())
        out << blockId << "\t=\t" << count << "\n";
    // Closed before the tip, so that buffered lines are written out by the time the player is told
    // the file name.
    out.close();
    FadeTipsMgr::Show(SystemTips::GetTipsContent("Terrain_Write_Data_Finish", {fileName}));
    return true;
}

QEV_REGISTER_COMPONENT(UI_Chat_ChannelItem)
QEV_REGISTER_COMPONENT(UI_Chat_DownItem)
QEV_REGISTER_COMPONENT(UI_Chat_DownList)
QEV_REGISTER_COMPONENT(UI_Chat_Wnd)

}  // namespace Korvane::Qev::UIStructure
