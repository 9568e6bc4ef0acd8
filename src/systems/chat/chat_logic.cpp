/*
 * Turns chat messages into measured lines of elements for the chat window and files them in capped
 * lists per channel. A pack lays itself out while it is constructed, so the default font, the main
 * player and the line width must be in place before one is built. Finished packs are shared
 * between the channel lists, and a refresh broadcast tells listeners about locally made ones.
 * Beside that path, the code keeps a sending cooldown, recognises and runs typed commands, cycles
 * through command completions, and recycles text and icon widgets through a pool node.
 */
#include "systems/chat/chat_logic.h"

#include <fmt/format.h>
#include <array>

#include "combat/monster_logic/monster_logic.h"
#include "core/common/enum_names.h"
#include "core/common/game_func.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/widgets/font.h"
#include "engine/widgets/image.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/data/chat_deny_mgr.h"
#include "resources/data/map_data_mgr.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "ui/core/ui_event_listener.h"
#include "ui/overlays/fade_tips_mgr.h"
#include "ui/widgets/text_ex.h"

namespace Korvane::Qev::Logic::Chat {

namespace {

using Common::DebugEx;
using Data::Tips::SystemTips;

// Maps 0-255 channels to the engine's 0-1 floats with full alpha: 251 becomes about 0.984.
constexpr Engine::Color RGB(int r, int g, int b) {
    return Engine::Color{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                         1.0f};
}
constexpr Engine::Color DEFAULT_TEXT_COLOR = RGB(251, 245, 230);
/// Two no-break spaces after the colon of a header.
constexpr std::string_view HEADER_COLON = ":\u00A0\u00A0";

// HandleLocalCmd tests for the same words, so change both together. The trailing space in "/bd "
// is part of the match: "/bd 1" is found, "/bdx" is not.
constexpr std::array<std::string_view, 6> LOCAL_CMDS = {"/npc add", "/npc save", "/npc del", "/mobs", "/bd ", "/box"};
constexpr std::string_view CMD_POSITION = "/position";
constexpr std::string_view CMD_MINERAL = "/mineral show";
constexpr std::string_view CMD_AIRWALL = "/airwall";

bool Contains(std::string_view text, std::string_view word) { return text.find(word) != std::string_view::npos; }

/// Byte length of the UTF-8 sequence that begins with `lead`; a stray byte counts as one.
std::size_t SequenceLength(unsigned char lead) {
    // Tested from the highest threshold down, since a larger lead passes the lower tests too: 0xE2
    // fails 0xF0, passes 0xE0 and gives 3. Continuation bytes (0x80 to 0xBF) fall through to 1, so
    // a scan still moves forward on malformed text.
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

/// The code point at `text[pos]` and its byte length, clipped to the text.
std::pair<char32_t, std::size_t> CodePointAt(std::string_view text, std::size_t pos) {
    // The cast matters: where char is signed, bytes from 0x80 up would be negative and fail the
    // length tests.
    const auto lead = static_cast<unsigned char>(text[pos]);
    // Clipping keeps the reads below inside the text when it ends in mid-sequence: a final lone
    // 0xE2 asks for 3 bytes, gets 1 and is returned as it is. `pos` must be less than the text's
    // size.
    const std::size_t len = std::min(SequenceLength(lead), text.size() - pos);
    if (len == 1) return {lead, 1};
    // The mask strips the length bits of the lead byte, then each following byte adds six bits.
    // For C3 A9: 0xC3 & 0x1F = 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t code = lead & (0x7F >> len);
    for (std::size_t i = 1; i < len; ++i) code = (code << 6) | (static_cast<unsigned char>(text[pos + i]) & 0x3F);
    return {code, len};
}

// May be null; each caller here tests it before use.
Player::MainPlayer* MainPlayer() { return Player::PlayerLogic::GetMainPlayer(); }

}  // namespace

// ---- ChatPack

ChatPack::ChatPack(ChatChannel channel, std::string strNameFrom, std::int64_t nRoleIDFrom, std::string strNameTo,
                   std::int64_t nRoleIDTo, std::string strContent, std::int32_t nTesselSVLevel, bool isTesselSuperVip,
                   bool isTesselYearVip, std::int16_t nTownID, std::uint8_t nPID)
    : m_nChannelID(channel),
      m_strNameFrom(std::move(strNameFrom)),
      m_nRoleIDFrom(nRoleIDFrom),
      m_strNameTo(std::move(strNameTo)),
      m_nRoleIDTo(nRoleIDTo),
      m_strContent(std::move(strContent)),
      m_nTesselSVLevel(nTesselSVLevel),
      m_isTesselSuperVip(isTesselSuperVip),
      m_isTesselYearVip(isTesselYearVip),
      m_nTownID(nTownID),
      m_nPID(nPID) {
    // The line breaks are fixed here with the width of this moment; a later change of
    // ChatLogic::m_nLineWidth does not lay out existing packs again.
    ParseDatas();
}

// Appends to the line being built. The width is read before the pointer is moved away, so keep
// these two statements in this order.
void ChatPack::AddElement(std::shared_ptr<Common::ChatElement> element) {
    m_nCacheWidth += element->Size().x;
    m_listCacheElement.push_back(std::move(element));
}

// Ends the line being built. m_listElements and m_listLineWidth grow together, so the same index
// gives a line and its width. The cache is cleared after the move because a moved-from vector has
// no guaranteed content.
void ChatPack::CloseLine() {
    m_listElements.push_back(std::move(m_listCacheElement));
    m_listLineWidth.push_back(m_nCacheWidth);
    m_listCacheElement.clear();
    m_nCacheWidth = 0.0f;
}

// Builds the header as elements of the first line, then cuts the words into the room that is left
// and into further full-width lines.
void ChatPack::ParseDatas() {
    const Player::MainPlayer* player = MainPlayer();
    // Without a font or a main player the pack keeps its text but gets no lines.
    if (!Common::GameFunc::DefaultFont() || !player) return;
    // The name becomes part of the tip key, as in "Chat_Title_" plus the name, so renaming a
    // channel also needs a matching tip entry.
    const std::string channelName(Common::EnumName(m_nChannelID));
    AddElement(std::make_shared<Common::ChatTitleElement>(
        "[" + SystemTips::GetTipsContent("Chat_Title_" + channelName) + "]"));

    // The header: who spoke (or to whom the main player spoke), then a colon.
    const bool isPrivate = m_nChannelID == ChatChannel::Private;
    // Only private chat can be from me. If role 7 writes to role 9, role 7 sees the ToOtherBegin
    // tip, the receiver's name and the ToOtherEnd tip; role 9 sees the sender's name and the ToMe
    // tip.
    const bool fromMe = isPrivate && player->RoleAttr() && player->RoleAttr()->RoleId() == m_nRoleIDFrom;
    if (fromMe) {
        AddElement(std::make_shared<Common::ChatTitleElement>(SystemTips::GetTipsContent("Chat_Private_ToOtherBegin")));
    }
    if (m_nChannelID != ChatChannel::System) {
        const std::string& name = fromMe ? m_strNameTo : m_strNameFrom;
        // A missing name is logged and left out; the rest of the message is still laid out.
        if (name.empty()) {
            DebugEx::LogError("ChatPack ParseDatas, strName can not be null : " + channelName);
        } else {
            AddElement(std::make_shared<Common::ChatUnderLineElement>(name));
        }
    }
    if (isPrivate) {
        AddElement(std::make_shared<Common::ChatTitleElement>(
            SystemTips::GetTipsContent(fromMe ? "Chat_Private_ToOtherEnd" : "Chat_Private_ToMe")));
    }
    AddElement(std::make_shared<Common::ChatTitleElement>(std::string(HEADER_COLON)));
    // A header that fills the line gets a line of its own. Closing it resets the cached width to
    // 0, so the first words have the full width rather than none or a negative room.
    if (m_nCacheWidth >= ChatLogic::m_nLineWidth) {
        DebugEx::LogError(fmt::format("ChatPack ParseDatas, m_nCacheWidth out of ChatLogic.m_nLineWidth : {}  {}",
                                      m_nCacheWidth, ChatLogic::m_nLineWidth));
        CloseLine();
    }

    // The words, as many lines as they need.
    std::optional<std::string> rest =
        m_nChannelID == ChatChannel::System ? m_strContent : Data::Chat::ChatDenyMgr::FilterChatDeny(m_strContent);
    // System text skips the deny filter, the other channels go through it. If the filter returns
    // no text, the loop does not run and only the header remains.
    bool firstLine = true;
    while (rest && !rest->empty()) {
        // With a line width of 300 and a header of 120, the first cut gets 180 and the later ones
        // 300.
        const float room = firstLine ? ChatLogic::m_nLineWidth - m_nCacheWidth : ChatLogic::m_nLineWidth;
        firstLine = false;
        const std::string text = *rest;
        std::optional<std::string> after;
        const std::optional<std::string> head = ChatLogic::CuttingChatText(text, room, after);
        if (head && !head->empty()) AddElement(std::make_shared<Common::ChatWordDataElement>(*head));
        // Closed even when no word fitted: on the first line that leaves the header alone, and the
        // whole text is tried again on a fresh line.
        CloseLine();
        // A head that stays empty on a fresh line can never fit: the rest is dropped rather than looping.
        if ((!head || head->empty()) && room >= ChatLogic::m_nLineWidth) break;
        // An empty remainder means that everything fitted, which ends the loop.
        rest = std::move(after);
    }
    // Reached with elements pending when there were no words to cut: the header still becomes a
    // line.
    if (!m_listCacheElement.empty()) CloseLine();
}

// ---- ChatLogic

std::unique_ptr<ChatLogic> ChatLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    // The pool node is made only when there is none, so a later call reuses it. It is kept across
    // scene loads, and with it the widgets parented to it.
    if (!m_transPoolNode) {
        auto& node = Engine::GameObject::Create(std::string(POOL_NODE_NAME));
        Engine::GameObject::DontDestroyOnLoad(node);
        m_transPoolNode = &node;
    }
    m_dicChannelTextColor = {{ChatChannel::System, RGB(232, 153, 15)},
                             {ChatChannel::Town, RGB(255, 239, 61)},
                             {ChatChannel::World, RGB(35, 246, 254)},
                             {ChatChannel::Private, RGB(209, 120, 206)}};
    return std::make_unique<ChatLogic>(netObserver);
}

// The pack has no sender, so a channel other than System logs the missing name during layout. It
// is added before the broadcast, so listeners that read the list already find it.
void ChatLogic::AddLocalChatNotification(const std::string& strContent, ChatChannel channel) {
    AddChat(std::make_shared<ChatPack>(channel, "", 0, "", 0, strContent, 0, false, false, 0, 0));
    Common::Messenger<ChatChannel>::Broadcast(Common::MessengerEventDef::UI_CHAT_REFRESH, channel,
                                              Common::MessengerMode::DONT_REQUIRE_LISTENER);
}

// Drops the oldest entry at the cap, so a list never grows past MAX_CHATS. A pack dropped here
// lives on while another list holds it.
void ChatLogic::AddToList(ChatList& list, const std::shared_ptr<ChatPack>& chat) {
    if (list.size() >= MAX_CHATS) list.pop_front();
    list.push_back(chat);
}

// Files one shared pack under each list that should show it. System messages reach all lists but
// the horn list; Town and World go to the horn list alone, so they do not appear under All. Null
// and other channels are ignored.
void ChatLogic::AddChat(std::shared_ptr<ChatPack> chat) {
    if (!chat) return;
    switch (chat->ChannelID()) {
        case ChatChannel::System:
            for (ChatList* list : {&m_AllChannelsChat, &m_SystemChannelList, &m_SocialChannelList, &m_TeamChannelList,
                                   &m_PrivateChannelChat})
                AddToList(*list, chat);
            break;
        case ChatChannel::Town:
        case ChatChannel::World:
            AddToList(m_HornChannelList, chat);
            break;
        case ChatChannel::Near:
            AddToList(m_AllChannelsChat, chat);
            break;
        case ChatChannel::Sociaty:
            AddToList(m_AllChannelsChat, chat);
            AddToList(m_SocialChannelList, chat);
            break;
        case ChatChannel::Team:
            AddToList(m_AllChannelsChat, chat);
            AddToList(m_TeamChannelList, chat);
            break;
        case ChatChannel::Private:
            AddToList(m_AllChannelsChat, chat);
            AddToList(m_PrivateChannelChat, chat);
            break;
        default:
            break;
    }
}

// Near, Town and World have no case here: asking for them logs an error and returns null, so
// callers must test the result. The pointer refers to the live list, which later messages change.
const ChatLogic::ChatList* ChatLogic::GetChatsByChannelID(ChatChannel channel) {
    switch (channel) {
        case ChatChannel::System:
            return &m_SystemChannelList;
        case ChatChannel::Sociaty:
            return &m_SocialChannelList;
        case ChatChannel::Team:
            return &m_TeamChannelList;
        case ChatChannel::Private:
            return &m_PrivateChannelChat;
        case ChatChannel::All:
            return &m_AllChannelsChat;
        default:
            DebugEx::LogError("ChatLogic get channel chat failed,channel=" + std::string(Common::EnumName(channel)));
            return nullptr;
    }
}

// Channels without an entry, such as Near or Team, get the default colour.
Engine::Color ChatLogic::GetChatTextColor(ChatChannel channel) {
    const auto it = m_dicChannelTextColor.find(channel);
    return it == m_dicChannelTextColor.end() ? DEFAULT_TEXT_COLOR : it->second;
}

void ChatLogic::ClearChatData() {
    for (ChatList* list : {&m_AllChannelsChat, &m_SystemChannelList, &m_HornChannelList, &m_SocialChannelList,
                           &m_TeamChannelList, &m_PrivateChannelChat})
        list->clear();
}

// Applies the cooldown. Administrators and the exempt channels return first, so they neither wait
// for it nor start it. An attempt during the cooldown shows a local tip and does not restart the
// timer.
void ChatLogic::SendChatMsg(ChatChannel channelId, [[maybe_unused]] const std::string& content) {
    const Player::MainPlayer* player = MainPlayer();
    const bool isAdmin = player && player->RoleAttr() && player->RoleAttr()->IsAdmin();
    const bool exempt = isAdmin || channelId == ChatChannel::System || channelId == ChatChannel::Town ||
                        channelId == ChatChannel::World || channelId == ChatChannel::Private;
    if (exempt) return;
    if (m_isUpdateChatCDTime) {
        AddLocalChatNotification(SystemTips::GetTipsContent("Error_Code_2372"), ChatChannel::System);
        return;
    }
    m_nChatCDTime = CHAT_CD_SECONDS;
    m_isUpdateChatCDTime = true;
}

void ChatLogic::OnUpdate() {
    if (!m_isUpdateChatCDTime) return;
    m_nChatCDTime -= Engine::Time::DeltaTime();
    // The last frame usually overshoots, so the rest is clamped: 0.01 s left minus a 0.016 s frame
    // becomes 0, and the next message is let through.
    if (m_nChatCDTime <= 0.0f) {
        m_nChatCDTime = 0.0f;
        m_isUpdateChatCDTime = false;
    }
}

bool ChatLogic::IsLocalCmd(std::string_view text) {
    // The listed words count only in text that starts with a slash, so a sentence that merely
    // mentions "/mobs" is not taken for a command.
    if (!text.empty() && text.front() == '/') {
        for (std::string_view word : LOCAL_CMDS)
            if (Contains(text, word)) return true;
    }
    return Contains(text, CMD_POSITION) && !Contains(text, CMD_MINERAL) && !Contains(text, CMD_AIRWALL);
}

// Returns true when the text was taken as a command and false when no test matched. Most words are
// searched for anywhere in the text and the first match wins, so the order of the tests decides
// for text that holds several.
bool ChatLogic::HandleLocalCmd(const std::string& text) {
    if (Contains(text, "/npc add")) return true;
    if (Contains(text, "/npc save")) {
        AddLocalChatNotification(SystemTips::GetTipsContent("NPC_SAVE_SUCCESS"), ChatChannel::System);
        return true;
    }
    if (Contains(text, "/npc del")) return true;
    if (Contains(text, CMD_MINERAL)) {
        Common::Messenger<bool>::Broadcast(Common::MessengerEventDef::GM_FIELD_LOOKER, true,
                                           Common::MessengerMode::DONT_REQUIRE_LISTENER);
        return true;
    }
    if (Contains(text, CMD_AIRWALL)) return true;
    if (Contains(text, "/mobs")) {
        // The monster logic refuses a save name that would leave its position folder.
        Monster::MonsterLogic::HandleCmd(text);
        return true;
    }
    if (Contains(text, "/bd ") || Contains(text, "/box")) return true;
    // Compared as a whole, unlike the searches above: the command with anything after it returns
    // false.
    if (text == CMD_POSITION) {
        ShowPlayerPos();
        return true;
    }
    return false;
}

// Each call returns the next command that contains the text of the first call. Until ClearTabStr,
// `str` no longer affects the search, so a returned command can be passed back in without
// narrowing it. Without a match `str` comes back unchanged.
std::string ChatLogic::MatchingCmdText(const std::string& str) {
    if (!m_CurTabStr) {
        m_CurTabStr = str;
        s_CurTabStrCache.clear();
        for (const std::string& cmd : Data::StaticData::GmCmdMgr().GmCmdList())
            if (Contains(cmd, str)) s_CurTabStrCache.push_back(cmd);
    }
    if (s_CurTabStrCache.empty()) return str;
    // Wraps round: with three matches the calls use 0, 1, 2, then 3 >= 3 starts again at 0.
    if (m_CurTabStrIndex >= s_CurTabStrCache.size()) m_CurTabStrIndex = 0;
    return s_CurTabStrCache[m_CurTabStrIndex++];
}

// Must run before a new text can be completed, as MatchingCmdText searches only while m_CurTabStr
// is unset.
void ChatLogic::ClearTabStr() {
    s_CurTabStrCache.clear();
    m_CurTabStr.reset();
    m_CurTabStrIndex = 0;
}

// Returns the longest beginning that fits and puts the remainder in `strOut`. With glyphs 10 wide
// and a limit of 25, two characters are returned, since a third would need 30. `strSrc` must not
// refer to the string inside `strOut`, which is reset before the source is read.
std::optional<std::string> ChatLogic::CuttingChatText(const std::string& strSrc, float nMaxWidth,
                                                      std::optional<std::string>& strOut) {
    strOut.reset();
    if (strSrc.empty()) {
        DebugEx::LogError("ChatLogic CuttingChatText, strSrc can not be null.");
        return std::nullopt;
    }
    Engine::Font* font = Common::GameFunc::DefaultFont();
    if (!font) {
        DebugEx::LogError("ChatLogic CuttingChatText, m_Font can not be null.");
        strOut = strSrc;
        return std::nullopt;
    }
    float width = 0.0f;
    std::size_t end = 0;
    while (end < strSrc.size()) {
        const auto [code, len] = CodePointAt(strSrc, end);
        const float next = width + font->GetGlyph(code, Common::ChatElement::TEXT_FONT_SIZE).m_fAdvance;
        // A glyph that ends exactly on the limit still fits. The end moves by whole sequences, so
        // a cut does not split a well-formed character.
        if (next > nMaxWidth) break;
        width = next;
        end += len;
    }
    // Not even the first character fits: the whole source goes back as remainder, with no head, so
    // the caller can retry with more room.
    if (end == 0) {
        strOut = strSrc;
        return std::nullopt;
    }
    strOut = strSrc.substr(end);
    return strSrc.substr(0, end);
}

// Moves a text from the in-use list to the free queue. Call it once per use, as the queue is not
// searched for an entry that is already there.
void ChatLogic::FreeUsingText(UIStructure::UIEx::TextEx* text) {
    if (!text) return;
    std::erase_if(m_listUsingText, [text](const auto& ref) { return ref.Get() == text; });
    // The handler is removed so that a recycled text does not run the click action of its former
    // message.
    if (auto* listener = text->GetGameObject().GetComponent<UIStructure::UIEventListener>()) listener->onClick = {};
    if (m_transPoolNode) text->GetTransform().SetParent(&m_transPoolNode->GetTransform(), false);
    m_queueFreeText.emplace_back(text);
}

// Hands out the icon that has waited longest and records it as in use. It keeps the parent it was
// freed with, so the caller has to place it. Null means that no pooled icon is left.
Engine::Image* ChatLogic::GetFreeIcon() {
    while (!m_queueFreeIcon.empty()) {
        Engine::Ref<Engine::Image> icon = m_queueFreeIcon.front();
        m_queueFreeIcon.pop_front();
        if (!icon) continue;  // destroyed while it waited
        m_listUsingIcon.push_back(icon);
        return icon.Get();
    }
    return nullptr;
}

void ChatLogic::FreeUsingIcon(Engine::Image* icon) {
    if (!icon) return;
    std::erase_if(m_listUsingIcon, [icon](const auto& ref) { return ref.Get() == icon; });
    if (m_transPoolNode) icon->GetTransform().SetParent(&m_transPoolNode->GetTransform(), false);
    m_queueFreeIcon.emplace_back(icon);
}

// Returns widgets still in use to the pool, then empties the chats and the completion state. The
// free queues, the pool node and the cooldown stay as they are.
void ChatLogic::DestroyAllData() {
    if (!m_listUsingText.empty()) {
        DebugEx::LogError(
            "ChatLogic DestroyAllData, m_listUsingText's Count != 0, Wnd has not Release, Check UI_Chat_Wnd's Scripts");
        // Walks a copy, because FreeUsingText erases from the list itself. The clear afterwards
        // removes the references to destroyed texts, which the loop skips.
        for (auto ref : std::vector(m_listUsingText))
            if (ref) FreeUsingText(ref.Get());
        m_listUsingText.clear();
    }
    if (!m_listUsingIcon.empty()) {
        DebugEx::LogError(
            "ChatLogic DestroyAllData, m_listUsingIcon's Count != 0, Wnd has not Release, Check UI_Chat_Wnd's Scripts");
        for (auto ref : std::vector(m_listUsingIcon))
            if (ref) FreeUsingIcon(ref.Get());
        m_listUsingIcon.clear();
    }
    ClearChatData();
    ClearTabStr();
}

// Shows the position to one decimal, then the rotation about y and the one about x; the tip text
// relies on that order.
void ChatLogic::ShowPlayerPos() {
    const Player::MainPlayer* player = MainPlayer();
    if (!player) return;
    const Engine::Vec3 pos = player->Position();
    const Engine::Vec3 euler = player->GetTransform().EulerAngles();
    UIStructure::FadeTipsMgr::Show(
        SystemTips::GetTipsContent("Player_Postion", {fmt::format("({:.1f}, {:.1f}, {:.1f})", pos.x, pos.y, pos.z),
                                                      fmt::format("{}", euler.y), fmt::format("{}", euler.x)}));
}

}  // namespace Korvane::Qev::Logic::Chat
