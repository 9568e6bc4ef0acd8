// The chat box: the message list of the chosen channel tab, the horn list of Town and World messages, the
// send-channel chooser and the input line that Enter opens. Administrators' commands typed there are carried out
// here or sent to the game server; no chat text is sent anywhere, it only enters the input history. The window
// and its parts are components of content/scenes/ui_chat.scene; the window reads their fields and never sets them.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/shared_enums.h"
#include "engine/math/math.h"
#include "net/game_msg_base.h"
#include "ui/core/ui_wnd.h"

namespace Korvane::Engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Toggle;
class RectTransform;
struct PointerEventData;
}  // namespace Korvane::Engine

namespace Korvane::Qev::UIStructure {

namespace UIEx {
class InputFieldEx;
}

class UI_Chat_Wnd;
class UI_Chat_DownList;
class UI_Chat_List;

/// A channel tab: when switched on, the window's message list shows its channel.
class UI_Chat_ChannelItem : public Engine::Component {
public:
    static constexpr float kOffAlpha = 0.6f;

    Common::ChatChannel ChannelId() const { return m_ChannelId; }
    Engine::Toggle* Toggle() const { return m_Toggle.Get(); }
    /// Whether the tab takes pointer input.
    void SetBlockRaycast(bool on);

    static void DescribeFields(Engine::FieldList<UI_Chat_ChannelItem>& f);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnToggleChange(bool isOn);

    Engine::Ref<Engine::Text> m_Text;
    Engine::Ref<Engine::Toggle> m_Toggle;
    Common::ChatChannel m_ChannelId = Common::ChatChannel::All;
    Engine::Ref<Engine::CanvasGroup> m_CanvasGroup;
    Engine::Ref<UI_Chat_Wnd> m_ChatWnd;
};

/// One entry of the send-channel chooser.
class UI_Chat_DownItem : public Engine::Component {
public:
    Common::ChatChannel ChannelId() const { return m_ChannelId; }
    static void DescribeFields(Engine::FieldList<UI_Chat_DownItem>& f);

protected:
    void Awake() override;
    void Start() override;

private:
    void OnClick(Engine::PointerEventData& data);

    Engine::Ref<Engine::Text> m_Text;
    Engine::Ref<UI_Chat_DownList> m_DownList;
    Common::ChatChannel m_ChannelId = Common::ChatChannel::Near;
};

/// The send-channel chooser: a label of the channel, a separator before the input and a drop list of the others.
class UI_Chat_DownList : public Engine::Component {
public:
    /// Town is not offered in a survival battle.
    void LayoutItems();
    void SetSendChannel(Common::ChatChannel channel, std::int64_t roleId, const std::string& roleName);
    void Show();
    void Hide();
    bool IsShowing() const;

    Common::ChatChannel CurSendChannel() const { return m_CurSendChannel; }
    std::int64_t PrivateRoleId() const { return m_PrivateRoleId; }
    const std::vector<Engine::Ref<UI_Chat_DownItem>>& Items() const { return m_ChatItemArr; }

    static void DescribeFields(Engine::FieldList<UI_Chat_DownList>& f);

protected:
    void Awake() override;

private:
    void OnClickTarget(Engine::PointerEventData& data);

    Engine::Ref<UIEx::InputFieldEx> m_Input;
    /// The input's placeholder label.
    Engine::Ref<Engine::Text> m_InputPlaceholder;
    Engine::Ref<Engine::Text> m_SplitText;
    Engine::Ref<Engine::GameObject> m_ClickTarget;
    Engine::Ref<Engine::Text> m_DisplayContent;
    std::vector<Engine::Ref<UI_Chat_DownItem>> m_ChatItemArr;
    Engine::Ref<Engine::RectTransform> m_RectTransform;
    Common::ChatChannel m_CurSendChannel = Common::ChatChannel::Near;
    std::int64_t m_PrivateRoleId = 0;
    std::map<Common::ChatChannel, Engine::Ref<UI_Chat_DownItem>> m_ChannelMapper;
    Engine::Vec3 m_OriPos{0, 0, 0};
    float m_OriHeight = 0;
};

class UI_Chat_Wnd : public UIWnd {
public:
    static constexpr std::string_view GMLevelCmd = "/set level";
    static constexpr std::string_view GMItemCmd = "/item add";
    static constexpr std::string_view m_GMSetCopyClear = "/copy reset";
    static constexpr std::string_view kSaveBlockCmd = "/saveblock";
    static constexpr std::string_view kPositionCmd = "/position";
    /// Where block dumps go, under the data folder.
    static constexpr std::string_view kTerrainDumpDir = "Cache/Terrain/";
    /// Items a Town and a World message need in the bags.
    static constexpr std::int32_t kTownHornItem = 109040001;
    static constexpr std::int32_t kWorldHornItem = 109050001;
    /// Input limits in characters.
    static constexpr int kAdminCharLimit = 50;
    static constexpr int kCharLimit = 25;
    /// Lists refresh on frames whose count is a multiple of this.
    static constexpr std::uint64_t kRefreshFrames = 15;
    /// Seconds without activity before the box hides.
    static constexpr float kHideChatBoxSeconds = 5;
    static constexpr float kFadeAlpha = 0.35f;

    /// Where the game-master requests go; the network when unset.
    using Sender = std::function<void(Network::MessagePtr)>;
    static void SetSender(Sender sender) { s_Sender = std::move(sender); }

    Engine::Task<> OnShowWnd(UIWndInfo wndInfo) override;
    void OnHideWnd() override;

    /// Opens the input, or carries out the typed text and closes it.
    void ShowChatInput();
    /// Closes the input without carrying anything out.
    void CloseChatInput();
    /// Moves through the input history.
    void ChangeSendChat(int delta);
    /// Completes the typed text to the next game-master command.
    void MatchingText();
    /// The chat send path that no control reaches: block dumps, the position, the horn items, the cooldown.
    void SendChatMsg(Common::ChatChannel channelId, const std::string& content);
    /// Writes the block counts of the loaded terrain to "map_<id>.txt"; nothing for an id that names a path.
    static bool WriteTerrianAllBlocks(const std::string& mapId);

    /// A channel tab switched on.
    void RefreshNormalList(Common::ChatChannel channel);
    void OnNeedRefresh(Common::ChatChannel channel);
    void OnChatPrivate(std::int64_t roleId, std::string roleName);
    void OnClockScreenClick(Engine::PointerEventData& data);
    void OnClearClick(Engine::PointerEventData& data);

    bool IsLocked() const { return m_IsLocked; }
    bool IsInputShowing() const;
    Common::ChatChannel SelectedChannel() const { return m_SelectedChannelId; }
    const std::vector<std::string>& SendHistory() const { return m_ChatSendList; }
    int SendIndex() const { return m_ChatSendIndex; }
    bool NormalRefreshPending() const { return m_NormalRefresh; }
    bool HornRefreshPending() const { return m_HornRefresh; }
    float HideChatBoxTime() const { return m_HideChatBoxTime; }
    UIEx::InputFieldEx* InputField() const { return m_InputField.Get(); }
    UI_Chat_List* NormalList() const { return m_NormalChatList.Get(); }
    UI_Chat_List* HornList() const { return m_HornChatList.Get(); }
    UI_Chat_DownList* SendChannelList() const { return m_SendChannelDownList.Get(); }

    static void DescribeFields(Engine::FieldList<UI_Chat_Wnd>& f);

protected:
    void Awake() override;
    void Update() override;

private:
    void CarryOutCommand(const std::string& text);
    void CloseInput(bool sent);
    void EnableFadeItems(bool enable);
    void RefreshFadeBackGroundAlpha();
    void SetLocked(bool locked);
    void RestartHideTimer();
    static bool IsAdmin();
    static void Send(Network::MessagePtr msg);

    inline static Sender s_Sender;

    std::vector<Engine::Ref<UI_Chat_ChannelItem>> m_ChannelArr;
    Engine::Ref<UIEx::InputFieldEx> m_InputField;
    Engine::Ref<UI_Chat_DownList> m_SendChannelDownList;
    Engine::Ref<Engine::GameObject> m_EditCanvas;
    Engine::Ref<Engine::GameObject> m_ChatBox;
    std::vector<Engine::Ref<Engine::GameObject>> m_arrChatFadeItems;
    Engine::Ref<Engine::Image> m_picNormalBackGround;
    Engine::Ref<Engine::Image> m_picHornBackGround;
    Engine::Ref<Engine::GameObject> m_ClockBtn;
    Engine::Ref<Engine::GameObject> m_ClearBtn;
    Engine::Ref<Engine::GameObject> m_Lock;
    Engine::Ref<Engine::GameObject> m_UnLock;
    Engine::Ref<UI_Chat_List> m_NormalChatList;
    Engine::Ref<UI_Chat_List> m_HornChatList;
    Engine::Ref<Engine::Image> m_EnterTishiImg;

    Common::ChatChannel m_SelectedChannelId = Common::ChatChannel::All;
    std::vector<std::string> m_ChatSendList;
    int m_ChatSendIndex = 0;
    std::string m_LastSendChat;
    bool m_IsLocked = true;
    float m_HideChatBoxTime = 0;
    bool m_NormalRefresh = false;
    bool m_HornRefresh = false;
    bool m_isNormalListHasData = false;
    bool m_isHornListHasData = false;
    bool m_isFadeItemsEnable = false;
    bool m_bListening = false;
};

}  // namespace Korvane::Qev::UIStructure
