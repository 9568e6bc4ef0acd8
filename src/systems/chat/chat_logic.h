// The chat of the running game: messages kept per channel list and laid out into display lines, the local
// commands typed into the chat input, completion of game-master commands, and the one-second cooldown. No chat
// message goes to or comes from a server; messages enter as local notifications. State is class-wide; the logic
// manager owns the instance. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/common/shared_enums.h"
#include "core/logic/base_logic.h"
#include "engine/math/math.h"
#include "engine/scene/object.h"
#include "ui/widgets/chat_element.h"

namespace Korvane::Engine {
class GameObject;
class Image;
}  // namespace Korvane::Engine

namespace Korvane::Qev::UIStructure::UIEx {
class TextEx;
}

namespace Korvane::Qev::Logic::Chat {

using Common::ChatChannel;

/// One chat message and its display lines.
class ChatPack {
public:
    using Line = std::vector<std::shared_ptr<Common::ChatElement>>;

    /// Lays the message out at once (nothing while the default font or the main player is missing).
    ChatPack(ChatChannel channel, std::string strNameFrom, std::int64_t nRoleIDFrom, std::string strNameTo,
             std::int64_t nRoleIDTo, std::string strContent, std::int32_t nTesselSVLevel, bool isTesselSuperVip,
             bool isTesselYearVip, std::int16_t nTownID, std::uint8_t nPID);

    ChatChannel ChannelID() const { return m_nChannelID; }
    const std::string& StrNameFrom() const { return m_strNameFrom; }
    std::int64_t RoleIDFrom() const { return m_nRoleIDFrom; }
    const std::string& StrNameTo() const { return m_strNameTo; }
    std::int64_t RoleIDTo() const { return m_nRoleIDTo; }
    const std::string& Content() const { return m_strContent; }
    std::int32_t TesselSVLevel() const { return m_nTesselSVLevel; }
    bool IsTesselSuperVip() const { return m_isTesselSuperVip; }
    bool IsTesselYearVip() const { return m_isTesselYearVip; }
    std::int16_t TownID() const { return m_nTownID; }
    std::uint8_t PID() const { return m_nPID; }
    /// The display lines, each a row of elements.
    const std::vector<Line>& ListElements() const { return m_listElements; }
    /// Summed element width of each line.
    const std::vector<float>& ListLineWidth() const { return m_listLineWidth; }

private:
    void ParseDatas();
    void AddElement(std::shared_ptr<Common::ChatElement> element);
    void CloseLine();

    ChatChannel m_nChannelID;
    std::string m_strNameFrom;
    std::int64_t m_nRoleIDFrom;
    std::string m_strNameTo;
    std::int64_t m_nRoleIDTo;
    std::string m_strContent;
    std::int32_t m_nTesselSVLevel;
    bool m_isTesselSuperVip;
    bool m_isTesselYearVip;
    std::int16_t m_nTownID;
    std::uint8_t m_nPID;
    std::vector<Line> m_listElements;
    std::vector<float> m_listLineWidth;
    float m_nCacheWidth = 0.0f;
    Line m_listCacheElement;
};

class ChatLogic : public BaseLogic {
public:
    using ChatList = std::deque<std::shared_ptr<ChatPack>>;

    /// Most messages a list keeps.
    static constexpr std::size_t MAX_CHATS = 25;
    /// Width of a display line.
    static constexpr float m_nLineWidth = 280.0f;
    /// Seconds between two sends on a channel that has a cooldown.
    static constexpr float CHAT_CD_SECONDS = 1.0f;
    static constexpr std::string_view POOL_NODE_NAME = "ChatFreeImageNode";

    /// Makes the widget pool object (kept across scene loads) and the colour table.
    static std::unique_ptr<ChatLogic> CreateLogic(Network::NetMsgObserver& netObserver);
    explicit ChatLogic(Network::NetMsgObserver& netObserver) : BaseLogic(netObserver) {}

    /// A message without sender, filed and announced with "UI_CHAT_REFRESH".
    static void AddLocalChatNotification(const std::string& strContent, ChatChannel channel);
    /// Files a message into every list of its channel.
    static void AddChat(std::shared_ptr<ChatPack> chat);
    /// The list of a channel; nothing (logged) for Town, Near and World.
    static const ChatList* GetChatsByChannelID(ChatChannel channel);
    static const ChatList& GetChatHornList() { return m_HornChannelList; }
    static Engine::Color GetChatTextColor(ChatChannel channel);
    static void ClearChatData();

    /// Runs the cooldown; sends nothing.
    static void SendChatMsg(ChatChannel channelId, const std::string& content);
    static bool IsChatCoolingDown() { return m_isUpdateChatCDTime; }

    /// True for a text the chat carries out here rather than sends.
    static bool IsLocalCmd(std::string_view text);
    /// Carries out a local command; false when no rule matched.
    static bool HandleLocalCmd(const std::string& text);
    /// Cycles through the game-master commands that contain the text first given.
    static std::string MatchingCmdText(const std::string& str);
    static void ClearTabStr();
    /// The longest head of `strSrc` that fits `nMaxWidth`; `strOut` gets the rest. Nothing when not even the first
    /// character fits.
    static std::optional<std::string> CuttingChatText(const std::string& strSrc, float nMaxWidth,
                                                      std::optional<std::string>& strOut);

    /// Always hands out nothing: text widgets are made by the window.
    static UIStructure::UIEx::TextEx* GetFreeText() { return nullptr; }
    static void FreeUsingText(UIStructure::UIEx::TextEx* text);
    /// The oldest free image, now in use; null when none is free.
    static Engine::Image* GetFreeIcon();
    static void FreeUsingIcon(Engine::Image* icon);
    static Engine::GameObject* PoolNode() { return m_transPoolNode.Get(); }

    /// Every frame: advances the cooldown.
    static void OnUpdate();
    /// At a new login: returns widgets, empties the lists and the completion.
    static void DestroyAllData();
    /// The "/position" answer.
    static void ShowPlayerPos();

    /// True while the chat window's input is open.
    static bool IsShowingInput() { return m_isShowingInput; }
    static void SetShowingInput(bool showing) { m_isShowingInput = showing; }

private:
    static void AddToList(ChatList& list, const std::shared_ptr<ChatPack>& chat);

    inline static ChatList m_AllChannelsChat;
    inline static ChatList m_SystemChannelList;
    inline static ChatList m_HornChannelList;
    inline static ChatList m_SocialChannelList;
    inline static ChatList m_TeamChannelList;
    inline static ChatList m_PrivateChannelChat;
    inline static std::map<ChatChannel, Engine::Color> m_dicChannelTextColor;
    inline static bool m_isShowingInput = false;
    inline static std::vector<std::string> s_CurTabStrCache;
    inline static std::optional<std::string> m_CurTabStr;
    inline static std::size_t m_CurTabStrIndex = 0;
    inline static float m_nChatCDTime = 0.0f;
    inline static bool m_isUpdateChatCDTime = false;
    inline static Engine::Ref<Engine::GameObject> m_transPoolNode;
    inline static std::vector<Engine::Ref<UIStructure::UIEx::TextEx>> m_listUsingText;
    inline static std::deque<Engine::Ref<UIStructure::UIEx::TextEx>> m_queueFreeText;
    inline static std::vector<Engine::Ref<Engine::Image>> m_listUsingIcon;
    inline static std::deque<Engine::Ref<Engine::Image>> m_queueFreeIcon;
};

}  // namespace Korvane::Qev::Logic::Chat
