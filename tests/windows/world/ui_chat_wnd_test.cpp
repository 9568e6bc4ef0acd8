/*
 * Drives a shown chat window with faked key presses and checks what it sends, records, lists and
 * writes to disk. The fixture installs a key stub, collects outgoing requests in m_sent and points
 * the data directory at a temporary folder before it shows the window. Tests then go through Press
 * and Say, which run frames, or call the window and ChatLogic directly. Input method, tips,
 * senders and paths are shared settings, so TearDown has to undo what SetUp installed.
 */
#include "windows/world/chat/ui_chat_wnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/files.h"
#include "engine/widgets/image.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "net/messages/gamecopy_messages.h"
#include "net/messages/item_messages.h"
#include "net/messages/player_messages.h"
#include "player/control/fpc_fixture.h"
#include "player/input/input_mgr.h"
#include "resources/data/system_tips.h"
#include "systems/chat/chat_logic.h"
#include "systems/copy/game_copy_logic.h"
#include "ui/core/cursor_mgr.h"
#include "ui/core/ui_event_listener.h"
#include "ui/widgets/input_field_ex.h"
#include "windows/world/chat/ui_chat_list.h"
#include "windows/world/world_window_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

namespace fs = std::filesystem;
using Common::ChatChannel;
using Logic::Chat::ChatLogic;
using Logic::CrossInput::KeyCode;
using UIStructure::UI_Chat_Wnd;
using UIStructure::UIFlag;

// Keeps one chat window for a whole test. A test may hide and show it and go on using m_wnd and
// the lists reached through it, since the same object is expected to come back.
class ChatWndTest : public WorldWindowTest {
protected:
    // The window is shown last, so that tips, chat logic, keys, data directory and senders are in
    // place for its first show. After a skipped base set-up m_wnd and m_keys stay null.
    void SetUp() override {
        WorldWindowTest::SetUp();
        if (IsSkipped()) return;
        std::ifstream tips(std::string(QEV_CONTENT_DIR) + "/texts/systemtips.txt");
        std::stringstream text;
        text << tips.rdbuf();
        Data::Tips::SystemTips::ParseTips(text.str());
        m_logic = ChatLogic::CreateLogic(m_observer);
        auto keys = std::make_unique<TestKeys>();
        m_keys = keys.get();
        Logic::CrossInput::InputMgr::SetActiveInputMethod(std::move(keys));
        // The process id keeps test programs running side by side out of each other's folder, and
        // remove_all clears what an earlier process with the same id may have left.
        m_dataDir = fs::temp_directory_path() / ("qev_chat_wnd_" + std::to_string(::getpid()));
        fs::remove_all(m_dataDir);
        m_oldDataDir = Engine::Paths::DataDir();
        Engine::Paths::SetDataDir(m_dataDir.string());
        // Requests may leave through the window's sender or through that of GameCopyLogic; both
        // append to m_sent, so a test can count them without knowing the path. The lambdas capture
        // this and must be removed before the fixture dies.
        UI_Chat_Wnd::SetSender([this](Network::MessagePtr msg) { m_sent.push_back(std::move(msg)); });
        Logic::GameCopy::GameCopyLogic::SetSender(
            [this](Network::MessagePtr msg) { m_sent.push_back(std::move(msg)); });
        m_wnd = ShowNow<UI_Chat_Wnd>(UIFlag::ui_chat);
        ASSERT_TRUE(m_wnd) << "the chat window did not show";
    }
    // After a skip nothing was installed and m_oldDataDir was never filled, so there is nothing to
    // restore. m_logic goes last, after the base fixture has taken down its own part.
    void TearDown() override {
        if (!IsSkipped()) {
            UI_Chat_Wnd::SetSender({});
            Logic::GameCopy::GameCopyLogic::SetSender({});
            Logic::CrossInput::InputMgr::SetActiveInputMethod(nullptr);
            ChatLogic::DestroyAllData();
            Engine::Paths::SetDataDir(m_oldDataDir);
            fs::remove_all(m_dataDir);
            Data::Tips::SystemTips::Clear();
        }
        WorldWindowTest::TearDown();
        m_logic.reset();
    }

    // Holds one key for the frames that Frames runs and lets go without running another. The same
    // key pressed twice in a row still counts twice, which the history test relies on with
    // UpArrow.
    void Press(KeyCode key) {
        m_keys->m_down = {key};
        Frames();
        m_keys->m_down.clear();
    }
    /// Enter opens the input, the text is typed, Enter carries it out.
    void Say(const std::string& text) {
        // The input must be closed at this point, since the first Return is meant to open it. A
        // failed ASSERT in here leaves the helper, not the test that called it.
        Press(KeyCode::Return);
        ASSERT_TRUE(m_wnd->IsInputShowing());
        m_wnd->InputField()->SetText(text);
        Press(KeyCode::Return);
        ASSERT_FALSE(m_wnd->IsInputShowing());
    }
    std::string Input() const { return m_wnd->InputField()->GetText(); }

    Network::NetMsgObserver m_observer;
    std::unique_ptr<ChatLogic> m_logic;
    // Borrowed: SetUp hands the object itself to InputMgr, so the pointer must not be used once
    // the input method is replaced.
    TestKeys* m_keys = nullptr;
    UI_Chat_Wnd* m_wnd = nullptr;
    std::vector<Network::MessagePtr> m_sent;
    fs::path m_dataDir;
    std::string m_oldDataDir;
};

// Runs the same nine texts first as an administrator, then as a player. Type 0 marks texts that
// send nothing even with the rights: a doubled space, a missing count, a level of 0 or 300, a
// letter for a number, plain talk.
TEST_F(ChatWndTest, AnAdministratorsCommandsSendTheirRequestsAndNobodyElsesDo) {
    const struct {
        const char* text;
        std::uint16_t type;  // 0: nothing goes out
        // Includes values the text does not give: "/item add 1001 5" expects a type of 0 as its
        // third field, and "/copy reset 4 2" expects status 1 and elapsed 0 at the end.
        std::vector<std::int32_t> fields;
    } cases[] = {
        {"/item add 1001 5", Network::GameMsgType::C2S_ITEM_ADD, {1001, 5, 0}},
        {"/item add 1001  5", 0, {}},
        {"/item add 1001", 0, {}},
        {"/set level 12", Network::GameMsgType::C2S_SET_LEVEL, {12}},
        {"/set level 0", 0, {}},
        {"/set level 300", 0, {}},
        {"/copy reset 4 2", Network::GameMsgType::C2S_ADVENTURE_PASS, {4, 2, 1, 0}},
        {"/copy reset 4 x", 0, {}},
        {"hello there", 0, {}},
    };
    for (const bool admin : {true, false}) {
        m_attr->SetIsAdmin(admin);
        for (const auto& c : cases) {
            m_sent.clear();
            Say(c.text);
            const bool sends = admin && c.type != 0;
            ASSERT_EQ(m_sent.size(), sends ? 1u : 0u) << c.text << (admin ? " by an administrator" : "");
            if (!sends) continue;
            ASSERT_EQ(m_sent[0]->GetMsgType(), c.type) << c.text;
            // Stays empty if the message is none of the three classes below, and the comparison
            // with c.fields then fails.
            std::vector<std::int32_t> fields;
            if (auto* add = m_sent[0]->As<Network::Item::GameMsg_C2S_Item_Add>())
                fields = {add->m_nItemID, add->m_nItemCnt, add->m_nType};
            else if (auto* level = m_sent[0]->As<Network::Player::GameMsg_C2S_SetPlayerLevel>())
                fields = {level->m_level};
            else if (auto* pass = m_sent[0]->As<Network::GameCopy::GameMsg_C2S_Adventure_Pass>())
                fields = {pass->m_nCopyTypeId, pass->m_nParam, pass->m_nStatus, pass->m_nElapsed};
            EXPECT_EQ(fields, c.fields) << c.text;
        }
    }
    // Two rounds of nine texts give 18 entries: refused commands and plain talk count too, and the
    // repeats of the second round are not merged with the first.
    EXPECT_EQ(m_wnd->SendHistory().size(), 2 * std::size(cases)) << "every text enters the history";
    EXPECT_EQ(m_wnd->SendHistory().front(), "/item add 1001 5");
}

// "one" is entry 0 and "two" entry 1. UpArrow shows entry 1, then 0, then 0 again; the two
// DownArrow presses end with an empty field while SendIndex is back at 1.
TEST_F(ChatWndTest, TheHistoryStopsAtItsFirstEntryAndEmptiesPastItsLast) {
    Say("one");
    Say("two");
    Press(KeyCode::Return);
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Input(), "two");
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Input(), "one");
    Press(KeyCode::UpArrow);
    EXPECT_EQ(Input(), "one") << "the first entry stays";
    EXPECT_EQ(m_wnd->SendIndex(), 0);
    Press(KeyCode::DownArrow);
    Press(KeyCode::DownArrow);
    EXPECT_EQ(Input(), "") << "past the last entry";
    EXPECT_EQ(m_wnd->SendIndex(), 1);

    // Escape closes without carrying out or recording anything; the cursor is given back.
    m_wnd->InputField()->SetText("/item add 1 1");
    // The text has the form of a command and the speaker now has the rights, so an empty m_sent
    // cannot be put down to a missing permission.
    m_attr->SetIsAdmin(true);
    Press(KeyCode::Escape);
    EXPECT_FALSE(m_wnd->IsInputShowing());
    EXPECT_TRUE(m_sent.empty());
    EXPECT_EQ(m_wnd->SendHistory().size(), 2u);
    EXPECT_FALSE(UIStructure::CursorMgr::IsCursorShowing());
}

// What is checked is a pending mark, not the refresh itself, which follows some frames later.
// System messages also mark the list under Team, and the All tab takes in Team messages.
TEST_F(ChatWndTest, NewMessagesRefreshTheNormalListOnlyForItsTabAndOnlyWhileUnlocked) {
    ASSERT_FALSE(m_wnd->IsLocked()) << "the first show unlocks";
    const struct {
        ChatChannel tab;
        ChatChannel message;
        bool refreshes;
    } cases[] = {
        {ChatChannel::System, ChatChannel::System, true}, {ChatChannel::Team, ChatChannel::System, true},
        {ChatChannel::All, ChatChannel::Team, true},      {ChatChannel::Team, ChatChannel::Team, true},
        {ChatChannel::Private, ChatChannel::Team, false}, {ChatChannel::System, ChatChannel::Sociaty, false},
    };
    for (const auto& c : cases) {
        // Choosing a tab also drops a pending refresh: the fourth case leaves one, and the fifth
        // expects none although no frame ran in between.
        m_wnd->RefreshNormalList(c.tab);
        ChatLogic::AddLocalChatNotification("news", c.message);
        EXPECT_EQ(m_wnd->NormalRefreshPending(), c.refreshes)
            << static_cast<int>(c.message) << " under tab " << static_cast<int>(c.tab);
        EXPECT_FALSE(m_wnd->HornRefreshPending());
    }
    // World messages feed the horn list, which has a pending mark of its own. This is the first
    // one sent in the test, hence the single item later.
    ChatLogic::AddLocalChatNotification("horn", ChatChannel::World);
    EXPECT_TRUE(m_wnd->HornRefreshPending());
    Frames(16);
    EXPECT_FALSE(m_wnd->NormalRefreshPending()) << "the list refreshed within fifteen frames";
    EXPECT_EQ(m_wnd->HornList()->Items().size(), 1u);

    // Showing again locks: nothing refreshes the normal list and clearing does nothing.
    Hide(UIFlag::ui_chat);
    ShowNow<UI_Chat_Wnd>(UIFlag::ui_chat);
    ASSERT_TRUE(m_wnd->IsLocked());
    m_wnd->RefreshNormalList(ChatChannel::All);
    ChatLogic::AddLocalChatNotification("quiet", ChatChannel::System);
    EXPECT_FALSE(m_wnd->NormalRefreshPending());
    Engine::PointerEventData tap;
    // While locked, the tap leaves the stored System messages alone. OnClockScreenClick then
    // releases the lock, and the same tap empties the channel.
    m_wnd->OnClearClick(tap);
    EXPECT_FALSE(ChatLogic::GetChatsByChannelID(ChatChannel::System)->empty());
    m_wnd->OnClockScreenClick(tap);
    m_wnd->OnClearClick(tap);
    EXPECT_TRUE(ChatLogic::GetChatsByChannelID(ChatChannel::System)->empty());
}

// Items run from oldest to newest and stay at 25 when one more message comes. Comparing with the
// copy in before tells whether the very same groups are kept, not just equal texts.
TEST_F(ChatWndTest, TheListReusesShownMessagesAndStacksTheNewestAtTheBottom) {
    UIStructure::UI_Chat_List& list = *m_wnd->NormalList();
    for (int i = 0; i < 25; ++i)
        ChatLogic::AddLocalChatNotification("message " + std::to_string(i), ChatChannel::System);
    // Called directly, so the test need not wait out the frames of a pending refresh.
    list.RefershList(ChatChannel::System);
    ASSERT_EQ(list.Items().size(), 25u);
    const auto before = list.Items();
    list.RefershList(ChatChannel::System);
    EXPECT_EQ(list.Items(), before) << "the same messages keep their groups";

    ChatLogic::AddLocalChatNotification("one more", ChatChannel::System);
    list.RefershList(ChatChannel::System);
    ASSERT_EQ(list.Items().size(), 25u);
    // One free group means the new group was built before the oldest was let go, rather than
    // taking the oldest one over.
    EXPECT_EQ(list.FreeGroupCount(), 1u) << "the dropped oldest group is freed";
    EXPECT_EQ(std::count(before.begin(), before.end(), list.Items().back()), 0) << "one group built for the new one";
    for (std::size_t i = 0; i + 1 < 25; ++i) EXPECT_EQ(list.Items()[i], before[i + 1]);

    // From the newest up: each group stands on the height below it plus a gap of 2, the last gap included.
    float height = 0;
    // With heights of 20 and 30, the newest would stand at 20, the next at 20 + 2 + 30 = 52, and
    // the total would be 54.
    for (auto it = list.Items().rbegin(); it != list.Items().rend(); ++it) {
        height += (*it)->Height();
        EXPECT_FLOAT_EQ((*it)->GetGameObject().GetComponent<Engine::RectTransform>()->AnchoredPosition().y, height);
        height += 2;
    }
    EXPECT_FLOAT_EQ(list.AllHeight(), height);
    EXPECT_GT(list.Items().back()->Height(), 0) << "a one-line message is as tall as its line";
    EXPECT_TRUE(list.Slider()->GetGameObject().ActiveSelf()) << "they overflow the view";

    Hide(UIFlag::ui_chat);
    EXPECT_TRUE(list.Items().empty());
    EXPECT_FLOAT_EQ(list.AllHeight(), 0);
}

// Calls SendChatMsg directly, so the input field and keys take no part. The file for the word 7 is
// the single one that may exist at the end.
TEST_F(ChatWndTest, BlockDumpsStayInTheirFolderAndOnlyAnAdministratorWritesThem) {
    const fs::path folder = m_dataDir / "Cache/Terrain";
    m_wnd->SendChatMsg(ChatChannel::Near, "/saveblock 7");
    EXPECT_FALSE(fs::exists(folder / "map_7.txt")) << "not for a player";

    m_attr->SetIsAdmin(true);
    m_wnd->SendChatMsg(ChatChannel::Near, "/saveblock 7");
    EXPECT_TRUE(fs::exists(folder / "map_7.txt"));
    // A folder named like the file's head lets a word with separators climb out of the dump folder.
    fs::create_directories(folder / "map_");
    // Were the name simply map_ plus the word plus .txt, the three climbing words would land in
    // m_dataDir, Cache and Cache/Terrain in turn. Each of these lies within m_dataDir, so the
    // recursive count below would find the extra file.
    for (const char* word : {"/../../../escaped", "/../../escaped", "/../escaped", "x\\..\\y"}) {
        m_wnd->SendChatMsg(ChatChannel::Near, std::string("/saveblock ") + word);
        std::size_t files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(m_dataDir))
            if (entry.is_regular_file()) ++files;
        EXPECT_EQ(files, 1u) << word << " names a path: nothing is written";
    }
}

TEST_F(ChatWndTest, TheSendChannelListOffersTheOtherChannelsAndNamesTheChosenOne) {
    UIStructure::UI_Chat_DownList& list = *m_wnd->SendChannelList();
    Engine::GameObject& opener = At(*m_wnd, "EditCanvas/Channel");
    const auto click = [](Engine::GameObject& go) {
        Engine::PointerEventData tap;
        UIStructure::UIEventListener::Get(go).onClick(tap);
    };
    // Items also holds entries for channels that are not offered; those are inactive and are left
    // out here.
    const auto shown = [&list] {
        std::vector<ChatChannel> channels;
        for (const auto& item : list.Items())
            if (item->GetGameObject().ActiveSelf()) channels.push_back(item->ChannelId());
        return channels;
    };
    Press(KeyCode::Return);
    ASSERT_EQ(list.CurSendChannel(), ChatChannel::Near) << "every show starts on Near";
    click(opener);
    ASSERT_TRUE(list.IsShowing());
    const std::vector<ChatChannel> others = {ChatChannel::Team, ChatChannel::Sociaty, ChatChannel::Town,
                                             ChatChannel::World, ChatChannel::System};
    EXPECT_EQ(shown(), others) << "all but the current channel";
    const float itemHeight = list.Items().front()->GetGameObject().GetComponent<Engine::RectTransform>()->Size().y;
    // Five entries are offered, yet the box is expected to be six item heights tall.
    EXPECT_FLOAT_EQ(list.GetGameObject().GetComponent<Engine::RectTransform>()->Size().y, itemHeight * 6);
    click(opener);
    EXPECT_FALSE(list.IsShowing()) << "the opener toggles";

    // Changed while the list is closed, so the next opening has to work out the offered channels
    // anew.
    m_attr->SetRoleLocation(Common::PlayerLocation::SurviveBattle);
    click(opener);
    const std::vector<ChatChannel> survive = shown();
    EXPECT_EQ(std::count(survive.begin(), survive.end(), ChatChannel::Town), 0) << "no Town in a survival battle";

    // The index counts inactive entries too: with Near and Town both hidden, World is still number
    // 4.
    click(list.Items()[4]->GetGameObject());  // World
    EXPECT_EQ(list.CurSendChannel(), ChatChannel::World);
    EXPECT_FALSE(list.IsShowing());
    EXPECT_EQ(At(*m_wnd, "EditCanvas/Channel/Label").GetComponent<Engine::Text>()->GetText(), "World");
    EXPECT_EQ(At(*m_wnd, "EditCanvas/Line/Input/Placeholder").GetComponent<Engine::Text>()->GetText(),
              "Say something to the world channel...");

    Press(KeyCode::Escape);
    // Private is not among the offered channels; the whisper selects it and sets the id and name
    // of its target. Escape closed the input just before, so the last check shows that this call
    // opens it.
    m_wnd->OnChatPrivate(9, "Ivy");
    EXPECT_EQ(list.CurSendChannel(), ChatChannel::Private);
    EXPECT_EQ(list.PrivateRoleId(), 9);
    EXPECT_EQ(At(*m_wnd, "EditCanvas/Line/Split").GetComponent<Engine::Text>()->GetText(), "To Ivy");
    EXPECT_EQ(At(*m_wnd, "EditCanvas/Line/Input/Placeholder").GetComponent<Engine::Text>()->GetText(),
              "Say something...");
    EXPECT_TRUE(m_wnd->IsInputShowing()) << "a whisper opens the input";
}

}  // namespace
}  // namespace Korvane::Qev::Tests
