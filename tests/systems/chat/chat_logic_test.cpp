/*
 * Exercises the static chat logic: how messages are filed into lists, laid out in lines and cut to
 * a width, when a send is held back, and how slash commands and their completion answer. The
 * fixture supplies the tip texts, the logic object and a main player whose attributes a test can
 * change. The chat lists and the completion state belong to the class and not to an object, so
 * tear-down or the test itself has to clear them. A held-back send shows up as a tip in the System
 * list, other failures as log lines.
 */
#include "systems/chat/chat_logic.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "core/app_fixture.h"
#include "core/common/game_func.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/font.h"
#include "net/net_msg_map.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/player_fixture.h"
#include "resources/data/data_files.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"

namespace Korvane::Qev::Logic::Chat {
namespace {

using Common::ChatElement;

// The attributes and SetMainPlayer both get this id, and a whisper counts as the player's own when
// its sender id equals it.
constexpr std::int64_t kMe = 5;

class ChatLogicTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Parsed before any message is built, because the header words and the cooldown text that
        // the tests compare come from these keys. The brackets of "[System]" are not in the tip;
        // the layout adds them.
        Data::Tips::SystemTips::ParseTips(
            "Chat_Title_System=System\nChat_Title_Private=Whisper\nChat_Private_ToOtherBegin=You to\n"
            "Chat_Private_ToOtherEnd=said\nChat_Private_ToMe=says to you\nError_Code_2372=Slow down.\n");
        m_logic = ChatLogic::CreateLogic(m_observer);
        auto& player = Engine::GameObject::Create("MainPlayer_5").AddComponent<Player::MainPlayer>();
        m_attr = std::make_shared<Player::PlayerAttr>();
        m_attr->SetRoleId(kMe);
        player.SetRoleAttr(m_attr);
        // A raw pointer to a component of the scene object, which is why TearDown sets it back to
        // null.
        Player::PlayerLogic::SetMainPlayer(&player, kMe);
    }
    void TearDown() override {
        // The chat data, the player pointer and the tips are static and would reach the next test;
        // they go before the base fixture is torn down.
        ChatLogic::DestroyAllData();
        Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        Data::Tips::SystemTips::Clear();
        AppFixture::TearDown();
    }

    // Fixes the trailing arguments, so that a test varies only the channel, the two parties and
    // the words.
    static std::shared_ptr<ChatPack> Chat(ChatChannel channel, std::string from, std::int64_t fromId, std::string to,
                                          std::int64_t toId, std::string content) {
        return std::make_shared<ChatPack>(channel, std::move(from), fromId, std::move(to), toId, std::move(content), 0,
                                          false, false, 0, 0);
    }
    /// The texts of a line's elements, with their kinds.
    static std::vector<std::pair<ChatElement::EType, std::string>> Texts(const ChatPack::Line& line) {
        std::vector<std::pair<ChatElement::EType, std::string>> out;
        // Elements that are not text fail the cast and are skipped, so an index into the result
        // need not be the index in the line.
        for (const auto& element : line)
            if (const auto* text = dynamic_cast<const Common::ChatTextElement*>(element.get()))
                out.emplace_back(element->Type(), text->StrData());
        return out;
    }

    Network::NetMsgObserver m_observer;
    std::unique_ptr<ChatLogic> m_logic;
    std::shared_ptr<Player::PlayerAttr> m_attr;
};

TEST_F(ChatLogicTest, MessagesAreFiledByChannelAndEachListKeepsTwentyFive) {
    ChatLogic::AddLocalChatNotification("hello", ChatChannel::System);
    // One system notification is filed in all five of these lists, not just under its own channel.
    for (auto channel :
         {ChatChannel::System, ChatChannel::Sociaty, ChatChannel::Team, ChatChannel::Private, ChatChannel::All})
        EXPECT_EQ(ChatLogic::GetChatsByChannelID(channel)->size(), 1u) << static_cast<int>(channel);
    EXPECT_TRUE(ChatLogic::GetChatHornList().empty());
    // The World message goes to the horn list only. The one addressed to All is filed nowhere, so
    // that list still holds just the system notification.
    ChatLogic::AddChat(Chat(ChatChannel::World, "ann", 9, "", 0, "horn"));
    ChatLogic::AddChat(Chat(ChatChannel::All, "ann", 9, "", 0, "nowhere"));
    EXPECT_EQ(ChatLogic::GetChatHornList().size(), 1u);
    EXPECT_EQ(ChatLogic::GetChatsByChannelID(ChatChannel::All)->size(), 1u);
    // A channel without a list yields null and a log line, not an empty list, so a caller has to
    // check the pointer.
    EXPECT_EQ(ChatLogic::GetChatsByChannelID(ChatChannel::Near), nullptr);
    EXPECT_TRUE(Logged("ChatLogic get channel chat failed,channel=Near"));

    // With "hello" already there, these make 26 messages for a list that keeps 25.
    for (int i = 0; i < 25; ++i) ChatLogic::AddLocalChatNotification("n" + std::to_string(i), ChatChannel::System);
    const auto* system = ChatLogic::GetChatsByChannelID(ChatChannel::System);
    ASSERT_EQ(system->size(), 25u);
    EXPECT_EQ(system->front()->Content(), "n0") << "the 26th message dropped the oldest";
    EXPECT_EQ(system->back()->Content(), "n24");

    // Clearing empties the lists but keeps them: the lookup still returns a pointer.
    ChatLogic::ClearChatData();
    EXPECT_TRUE(ChatLogic::GetChatsByChannelID(ChatChannel::All)->empty());
    EXPECT_EQ(ChatLogic::GetChatTextColor(ChatChannel::Team), ChatLogic::GetChatTextColor(ChatChannel::Near));
    EXPECT_NE(ChatLogic::GetChatTextColor(ChatChannel::System), ChatLogic::GetChatTextColor(ChatChannel::Near));
}

TEST_F(ChatLogicTest, HeadersNameWhoSpokeAndTheWordsWrapAtTheLineWidth) {
    // The layout measures glyphs, so without a font there are no widths to test.
    if (!Common::GameFunc::DefaultFont()) GTEST_SKIP() << "no UI font installed";
    using E = ChatElement::EType;
    // The colon and its two no-break spaces form a Title element of their own between header and
    // words.
    const std::string colon = ":\u00A0\u00A0";

    // With no sender there is no name element: the title is followed directly by the colon.
    const ChatPack notice(ChatChannel::System, "", 0, "", 0, "Server restarts soon.", 0, false, false, 0, 0);
    ASSERT_EQ(notice.ListElements().size(), 1u);
    EXPECT_EQ(Texts(notice.ListElements()[0]),
              (std::vector<std::pair<E, std::string>>{
                  {E::Title, "[System]"}, {E::Title, colon}, {E::WordData, "Server restarts soon."}}));

    // The sender is the main player, so the header names the receiver, set between the begin and
    // end tips.
    const auto mine = Chat(ChatChannel::Private, "me", kMe, "bo", 7, "hi");
    EXPECT_EQ(Texts(mine->ListElements()[0]), (std::vector<std::pair<E, std::string>>{{E::Title, "[Whisper]"},
                                                                                      {E::Title, "You to"},
                                                                                      {E::UnderLine, "<u>bo</u>"},
                                                                                      {E::Title, "said"},
                                                                                      {E::Title, colon},
                                                                                      {E::WordData, "hi"}}));
    // Here the player is the receiver. Element 0 is the channel title, then the other party's name
    // comes before the tip, the reverse of an own whisper.
    const auto theirs = Chat(ChatChannel::Private, "bo", 7, "me", kMe, "yo");
    EXPECT_EQ(Texts(theirs->ListElements()[0])[1], (std::pair<E, std::string>{E::UnderLine, "<u>bo</u>"}));
    EXPECT_EQ(Texts(theirs->ListElements()[0])[2], (std::pair<E, std::string>{E::Title, "says to you"}));

    // Long words fill lines of at most 280 and lose no character.
    const std::string words(200, 'w');
    // A single run of 200 letters has no space to break at, so the cuts must fall inside the word.
    const auto longChat = Chat(ChatChannel::Team, "ann", 9, "", 0, words);
    ASSERT_GT(longChat->ListElements().size(), 1u);
    // Only WordData is joined; the header elements of the first line would otherwise end up in the
    // text.
    std::string joined;
    for (std::size_t i = 0; i < longChat->ListElements().size(); ++i) {
        // The widths run parallel to the lines, one entry for each index.
        EXPECT_LE(longChat->ListLineWidth()[i], ChatLogic::m_nLineWidth);
        for (const auto& [type, text] : Texts(longChat->ListElements()[i]))
            if (type == E::WordData) joined += text;
    }
    EXPECT_EQ(joined, words);

    // A header as wide as a line closes without words; the words start on the next line.
    const auto crowded = Chat(ChatChannel::Team, std::string(60, 'M'), 9, "", 0, "ok");
    // Sixty wide letters in the name use up the first line, so "ok" is moved whole to the second
    // and the overflow is logged.
    ASSERT_EQ(crowded->ListElements().size(), 2u);
    EXPECT_EQ(Texts(crowded->ListElements()[1]), (std::vector<std::pair<E, std::string>>{{E::WordData, "ok"}}));
    EXPECT_TRUE(Logged("ChatPack ParseDatas, m_nCacheWidth out of ChatLogic.m_nLineWidth"));
}

TEST_F(ChatLogicTest, CuttingTakesTheLongestHeadThatFits) {
    Engine::Font* font = Common::GameFunc::DefaultFont();
    if (!font) GTEST_SKIP() << "no UI font installed";
    // Widths are given in multiples of the measured advance, so the expectations hold for
    // whichever font is installed.
    const float one = font->GetGlyph(U'a', ChatElement::TEXT_FONT_SIZE).m_fAdvance;
    std::optional<std::string> rest;
    // Room for 2.5 letters takes two, and the other two come back in rest.
    EXPECT_EQ(ChatLogic::CuttingChatText("aaaa", one * 2.5f, rest), "aa");
    EXPECT_EQ(rest, "aa");
    // When not even the first character fits, the result is nullopt and rest holds the whole text.
    EXPECT_EQ(ChatLogic::CuttingChatText("aaaa", one * 0.5f, rest), std::nullopt);
    EXPECT_EQ(rest, "aaaa");
    // Characters are never split: a two-byte letter goes whole or not at all.
    const float eAcute = font->GetGlyph(U'\u00E9', ChatElement::TEXT_FONT_SIZE).m_fAdvance;
    // Room for 1.5 letters takes one, which is two bytes; a cut counted in bytes could leave half
    // a character.
    EXPECT_EQ(ChatLogic::CuttingChatText("\u00E9\u00E9", eAcute * 1.5f, rest), "\u00E9");
    EXPECT_EQ(rest, "\u00E9");
    // Empty input leaves both the head and rest without a value, which tells "nothing left" apart
    // from "nothing fits".
    EXPECT_EQ(ChatLogic::CuttingChatText("", 100, rest), std::nullopt);
    EXPECT_EQ(rest, std::nullopt);
}

TEST_F(ChatLogicTest, OnlyChannelsWithACooldownWaitASecondBetweenSends) {
    // The first send starts the cooldown; the second falls within it and leaves only the tip for
    // code 2372 in the System list.
    ChatLogic::SendChatMsg(ChatChannel::Near, "one");
    ChatLogic::SendChatMsg(ChatChannel::Near, "two");
    const auto* system = ChatLogic::GetChatsByChannelID(ChatChannel::System);
    ASSERT_EQ(system->size(), 1u);
    EXPECT_EQ(system->back()->Content(), "Slow down.");
    // The Near cooldown is still running here, yet neither World send adds a tip.
    ChatLogic::SendChatMsg(ChatChannel::World, "horn");
    ChatLogic::SendChatMsg(ChatChannel::World, "horn");
    EXPECT_EQ(system->size(), 1u) << "the horn channels have no cooldown";

    // At ten frames a second a step is about 0.1 s, so the eleven updates below add up to about
    // 1.1 s, just past the one-second wait.
    Engine::Time::SetTargetFrameRate(10);
    Frames(5);
    for (int i = 0; i < 11; ++i) ChatLogic::OnUpdate();  // driven by the logic manager in the game
    Engine::Time::SetTargetFrameRate(0);
    EXPECT_FALSE(ChatLogic::IsChatCoolingDown());
    ChatLogic::SendChatMsg(ChatChannel::Near, "three");
    EXPECT_EQ(system->size(), 1u);

    // "three" has just started a new cooldown, so "four" would earn a second tip if the
    // administrator flag were not looked at.
    m_attr->SetIsAdmin(true);
    ChatLogic::SendChatMsg(ChatChannel::Near, "four");
    EXPECT_EQ(system->size(), 1u) << "an administrator never waits";
}

TEST_F(ChatLogicTest, LocalCommandsPassTheGateAndRunInTableOrder) {
    const struct {
        const char* text;
        bool local, handled;
    } cases[] = {
        {"/npc add 3", true, true},
        {"/npc save", true, true},
        {"/box", true, true},
        {"/bd 1", true, true},
        {"/bd", false, false},
        {"/mobs", true, true},
        {"/position", true, true},
        {"/position x", true, false},
        {"say /position", true, false},
        {"/mineral show", false, true},
        {"/airwall", false, true},
        {"/position /airwall", false, true},
        {"/npc del /mineral show", true, true},
        {"hello", false, false},
        {"", false, false},
        {"npc add", false, false},
    };
    // The gate and the handler are asked separately because they can disagree: "say /position"
    // passes the gate but is not handled, while "/airwall" is handled but does not pass the gate.
    for (const auto& c : cases) {
        EXPECT_EQ(ChatLogic::IsLocalCmd(c.text), c.local) << c.text;
        EXPECT_EQ(ChatLogic::HandleLocalCmd(c.text), c.handled) << c.text;
    }
}

TEST_F(ChatLogicTest, AMonsterSaveNameThatLeavesItsFolderIsRefused) {
    const std::filesystem::path folder =
        Common::GameFunc::GetAppDir() + std::string(Data::AssetBundleDir::BUNDLE_PATH_MONSTER_CREATE);
    for (const char* name : {"../escape", "a/b", "a\\b", ".."}) {
        // True means that the command was recognised, not that a file was written; the refusal
        // itself is seen only in the log.
        EXPECT_TRUE(ChatLogic::HandleLocalCmd(std::string("/mobs saveexcel ") + name)) << name;
        EXPECT_TRUE(Logged(std::string("refused file name \"") + name + "\"")) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escape.txt"));
}

TEST_F(ChatLogicTest, CompletionCyclesThroughTheCommandsThatHoldTheText) {
    Data::StaticData::ResetForTests();
    // Two rows hold "additem" with one between them that does not, so the cycle has to skip a row.
    Tests::LoadTable(
        "gmcmd",
        {{"rows", {{{"Command", "additem 501 1"}}, {{"Command", "level 10"}}, {{"Command", "additem 601 99"}}}}},
        Data::StaticData::GmCmdMgr());
    EXPECT_EQ(ChatLogic::MatchingCmdText("additem"), "additem 501 1");
    // The first call's text is remembered and this argument ignored: the calls step to the second
    // match and then wrap to the first, until ClearTabStr forgets the text.
    EXPECT_EQ(ChatLogic::MatchingCmdText("whatever"), "additem 601 99");
    EXPECT_EQ(ChatLogic::MatchingCmdText(""), "additem 501 1");
    ChatLogic::ClearTabStr();
    // Without a match the input comes back unchanged.
    EXPECT_EQ(ChatLogic::MatchingCmdText("nothing like it"), "nothing like it");
    ChatLogic::ClearTabStr();
    Data::StaticData::ResetForTests();
}

}  // namespace
}  // namespace Korvane::Qev::Logic::Chat
