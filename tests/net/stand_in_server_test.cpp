// The stand-in server as a peer: a plain blocking client speaks to it, frame by frame.
#include <gtest/gtest.h>

#include <asio.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "net/messages/message_catalogue.h"
#include "pack_tables.h"
#include "server_client.h"
#include "stand_in_server.h"
#include "wire_helpers.h"

using namespace Korvane::Qev;
using namespace Korvane::Qev::Network;
using namespace Korvane::Qev::Network::Testing;
using namespace std::chrono_literals;

namespace {

/// A use of one of the stack.
Item::GameMsg_C2S_UseItem UseOf(const Item::ItemMsgInfo& stack) {
    // The bag, tab and grid name the slot to use. The count is fixed at one however many the stack
    // holds, so emptying a stack of two takes two sends.
    Item::GameMsg_C2S_UseItem use;
    use.m_nBagID = stack.m_BagId;
    use.m_TabId = stack.m_TabType;
    use.m_nGridID = stack.m_nGridId;
    use.m_nCount = 1;
    return use;
}

/// The game login with a token handed out before, on a new socket, as a client that reconnects sends it.
std::unique_ptr<Login::GameMsg_S2C_Login_Suc> LogInAgain(SyncClient& client, const std::string& token) {
    // The greeting has to be read first, because Expect takes whatever message comes next and
    // returns null when its type differs. Without this line the login's answer would be checked
    // against the greeting.
    if (!client.Expect<Login::MsgConnected>()) return nullptr;
    Login::GameMsg_C2S_Login login;
    login.m_AccToken = token;
    client.Send(login);
    // Only the token is sent here. Null means that some other message came next, such as a kick or
    // a request to create a role, or that nothing came in time.
    return client.Expect<Login::GameMsg_S2C_Login_Suc>();
}

/// A server over the sample game's packed tables, in a folder of its own that goes with it.
class TablesServer {
public:
    // The process id in the folder's name keeps test programs running side by side apart, and the
    // name given by the test keeps the tests of one program apart. Two tests that pass the same
    // name would share a folder.
    explicit TablesServer(const std::string& name)
        : m_dir(std::filesystem::temp_directory_path() / ("qev-server-" + name + "-" + std::to_string(::getpid()))) {
        std::string error;
        // This must be an EXPECT, since the fatal ASSERT macros return from the function and can't
        // be used in a constructor. A failure to pack is therefore recorded and the server is
        // still started.
        EXPECT_TRUE(Pack::Tables::PackTables(QEV_CONTENT_DIR, m_dir, error)) << error;
        // The state path stays empty and the packed folder goes in as the app folder, which is the
        // second argument.
        m_server = StartServer({}, m_dir);
    }
    // Members are destroyed only after this body has run, so the server is dropped by hand first.
    // Otherwise it would still be running while its folder is deleted.
    ~TablesServer() {
        m_server.reset();
        std::filesystem::remove_all(m_dir);
    }
    Server::StandInServer& operator*() { return *m_server; }

private:
    std::filesystem::path m_dir;
    std::unique_ptr<Server::StandInServer> m_server;
};

}  // namespace

// Reads the greeting from a bare socket instead of a SyncClient, so the exact bytes are compared
// and the decoder has no part in the result.
TEST(StandInServer, EachListenerOpensWithConnected) {
    auto server = StartServer();
    for (const auto port : {server->AccountPort(), server->GamePort()}) {
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        socket.connect({asio::ip::address_v4::loopback(), port});
        std::uint8_t first[14];
        // This blocks until all 14 header bytes are in: 4 of length, 2 of type and 8 of session.
        asio::read(socket, asio::buffer(first));
        // The length 0x0A is 10, which counts the type and the session but not the length field
        // itself, so the body is empty. The bytes 0x61 0xEA are little-endian for 0xEA61, message
        // type 60001.
        EXPECT_EQ(Bytes(first, first + 14), (Bytes{0x0A, 0, 0, 0, 0x61, 0xEA, 0, 0, 0, 0, 0, 0, 0, 0}));
    }
}

TEST(StandInServer, AStoppedServerRefusesConnectionsAndComesBackOnItsPortsWithItsLogins) {
    auto server = StartServer();
    auto ann = LogIn(*server, "ann");
    ASSERT_TRUE(ann.m_reply);
    // The server was started with port 0 for both listeners, so the numbers are known only from
    // the running server. They are copied now to compare with those after the restart.
    const auto ports = std::pair(server->AccountPort(), server->GamePort());

    server->Stop();
    // Closed() reads once through Next() and is true only when that read ends in a socket error. A
    // message arriving first would make it false. LogIn has already read everything up to its
    // server-time answer, so nothing is left over from the login.
    EXPECT_TRUE(ann.m_game->Closed());
    for (const auto port : {ports.first, ports.second}) {
        asio::io_context io;
        asio::ip::tcp::socket socket(io);
        asio::error_code ec;
        // The overload with an error code is used because the other one throws, and here the
        // refusal is the expected result.
        socket.connect({asio::ip::address_v4::loopback(), port}, ec);
        EXPECT_EQ(ec, asio::error::connection_refused) << port;
    }

    // Switched on again: the same ports, and the login the client kept is confirmed silently.
    std::string error;
    ASSERT_TRUE(server->Restart(error)) << error;
    EXPECT_EQ(std::pair(server->AccountPort(), server->GamePort()), ports);
    // The client goes straight to the game port with its old token. No account login happens after
    // the restart, so the token itself must have outlived the stop.
    SyncClient back(ports.second);
    auto silent = LogInAgain(back, ann.m_token);
    ASSERT_TRUE(silent);
    EXPECT_TRUE(silent->m_bSilence);
    EXPECT_EQ(silent->m_RoleInfo.m_RoleName, "ann_role");
}

// Covers two refusals, one on the account port and one on the game port. The error codes are only
// required to differ from zero, so their exact values may change without touching this test.
TEST(StandInServer, RefusesAnEmptyAccountAndARoleNameTaken) {
    auto server = StartServer();
    SyncClient acct(server->AccountPort());
    ASSERT_TRUE(acct.Expect<Login::MsgConnected>());
    acct.Send(Login::GameMsg_C2S_Acct_Login{});
    auto fail = acct.Expect<Login::GameMsg_S2C_Acct_Create_Fail>();
    ASSERT_TRUE(fail);
    EXPECT_NE(fail->m_ErrorCode, 0);

    // LogIn names the role after the account, so this takes "first_role". The returned client is a
    // temporary and disconnects at the end of the statement, which means the name must stay taken
    // while its owner is offline.
    ASSERT_TRUE(LogIn(*server, "first").m_reply);
    // A second account asking for the same role name.
    SyncClient acct2(server->AccountPort());
    ASSERT_TRUE(acct2.Expect<Login::MsgConnected>());
    Login::GameMsg_C2S_Acct_Login login;
    login.m_Account = "second";
    acct2.Send(login);
    auto reply = acct2.Expect<Login::GameMsg_S2C_Acct_Login>();
    ASSERT_TRUE(reply);
    // The game login is written out step by step because LogIn would ask for "second_role", which
    // is free. The test needs to choose the nickname itself.
    SyncClient game(server->GamePort());
    ASSERT_TRUE(game.Expect<Login::MsgConnected>());
    Login::GameMsg_C2S_Login auth;
    auth.m_AccToken = reply->m_AccToken;
    game.Send(auth);
    ASSERT_TRUE(game.Expect<Login::GameMsg_S2C_Acct_Create_Role>());
    Login::GameMsg_C2S_Acct_Create_Role create;
    create.m_strNickname = "first_role";
    game.Send(create);
    auto refused = game.Expect<Login::GameMsg_S2C_Acct_Create_Role_Fail>();
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->m_nErrorCode, 0);
}

// Follows one token through a normal login and a repeated one, then tries a token that the server
// never gave out. Silence is what tells the two good logins apart: false for the first, true for
// the repeat.
TEST(StandInServer, ASecondLoginKicksTheFirstAndATokenLogsInSilently) {
    auto server = StartServer();
    auto first = LogIn(*server, "ann");
    ASSERT_TRUE(first.m_reply);
    EXPECT_FALSE(first.m_reply->m_bSilence);

    // The same token again, from a new socket: silent, and the first socket is told why it must go.
    SyncClient again(server->GamePort());
    auto silent = LogInAgain(again, first.m_token);
    ASSERT_TRUE(silent);
    EXPECT_TRUE(silent->m_bSilence);
    // Expect looks at the very next message on the first socket, so the kick must be the first
    // thing sent there since LogIn finished reading.
    auto kick = first.m_game->Expect<Login::MsgKickOut>();
    ASSERT_TRUE(kick);
    EXPECT_EQ(kick->Reason, Login::KickType::emOtherPlaceLogin);

    // A token nobody handed out is turned away.
    SyncClient stranger(server->GamePort());
    ASSERT_TRUE(stranger.Expect<Login::MsgConnected>());
    Login::GameMsg_C2S_Login forged;
    forged.m_AccToken = "forged";
    stranger.Send(forged);
    EXPECT_TRUE(stranger.Expect<Login::MsgKickOut>());
}

// Runs several independent requests over one connection. Each Expect takes exactly the next
// message, so an extra or missing answer to one request also upsets the checks of those after it.
TEST(StandInServer, BagChangesAndServerTime) {
    auto server = StartServer();
    auto ann = LogIn(*server, "ann");
    ASSERT_TRUE(ann.m_reply);
    SyncClient& game = *ann.m_game;

    Item::GameMsg_C2S_Item_Add drop;
    drop.m_nItemID = 1001;
    drop.m_nItemCnt = 2;
    drop.m_nType = 1;
    game.Send(drop);
    auto added = game.Expect<Item::GameMsg_S2C_Item_Change>();
    ASSERT_TRUE(added && added->m_ItemList);
    // The server picks the slot, so the later requests take bag, tab and grid from this answer
    // instead of assuming them.
    const auto stack = (*added->m_ItemList)[0];
    EXPECT_EQ(stack.m_nCount, 2);

    // Removing more than the stack holds is refused; removing all of it empties the slot.
    Item::GameMsg_C2S_Item_Remove remove;
    remove.m_BagId = stack.m_BagId;
    remove.m_bagTabId = stack.m_TabType;
    remove.m_GridId = stack.m_nGridId;
    // Three is one more than the stack of two. The refusal must leave the stack whole, because the
    // next request removes exactly two and expects zero to remain.
    remove.m_Count = 3;
    game.Send(remove);
    EXPECT_TRUE(game.Expect<Item::GameMsg_S2C_Item_Remove_Fail>());
    remove.m_Count = 2;
    game.Send(remove);
    auto emptied = game.Expect<Item::GameMsg_S2C_Item_Change>();
    ASSERT_TRUE(emptied && emptied->m_ItemList);
    // An emptied slot is still listed in the change, with a count of 0. It is not left out of the
    // list.
    EXPECT_EQ((*emptied->m_ItemList)[0].m_nCount, 0);

    game.Send(Time::GameMsg_C2S_Time_GetServerTime{});
    auto time = game.Expect<Time::GameMsg_S2C_Time_GetServerTime_Response>();
    ASSERT_TRUE(time);
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The server's time is in whole seconds since the epoch, compared with this machine's clock.
    // The five seconds of leeway cover a slow run, while a value in milliseconds would miss by
    // far.
    EXPECT_NEAR(static_cast<double>(time->m_Time), static_cast<double>(now), 5.0);

    // Weapon requests are granted as asked.
    WeaponCultivate::GameMsg_C2S_Weapon_Unlcok unlock;
    unlock.m_nItemID = 3001;
    game.Send(unlock);
    auto unlocked = game.Expect<WeaponCultivate::GameMsg_S2C_Weapon_Unlock_Res>();
    ASSERT_TRUE(unlocked);
    EXPECT_EQ(unlocked->m_nItemId, 3001);
}

// Uses two connections to one server: one sends a broken frame and must be closed, the other must
// still be served afterwards.
TEST(StandInServer, BadBytesCostOnlyThatConnection) {
    auto server = StartServer();
    auto ann = LogIn(*server, "ann");
    ASSERT_TRUE(ann.m_reply);

    SyncClient bad(server->GamePort());
    ASSERT_TRUE(bad.Expect<Login::MsgConnected>());
    // These 14 bytes have the shape of a header, but the length is -7. Even a frame without a body
    // has length 10, as FrameOf writes it, so no number of further bytes could complete this one.
    bad.SendBytes(ByteWriter().I32(-7).U16(1).I64(0).Get());
    EXPECT_TRUE(bad.Closed());

    // The answer shows that the server as a whole goes on working and that the earlier login still
    // holds.
    ann.m_game->Send(Time::GameMsg_C2S_Time_GetServerTime{});
    EXPECT_TRUE(ann.m_game->Expect<Time::GameMsg_S2C_Time_GetServerTime_Response>());
}

// Runs three servers one after another on the same state file: the first writes it, the second
// reads it back, and the third meets a damaged one. Each lives in its own block, so it is
// destroyed before the next starts.
TEST(StandInServer, RolesAndBagsSurviveARestart) {
    const auto dir = std::filesystem::temp_directory_path() / ("qev-server-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto state = dir / "state.json";
    {
        auto server = StartServer(state);
        auto ann = LogIn(*server, "ann");
        ASSERT_TRUE(ann.m_reply);
        Item::GameMsg_C2S_Item_Add drop;
        drop.m_nItemID = 1001;
        drop.m_nItemCnt = 5;
        drop.m_nType = 1;
        ann.m_game->Send(drop);
        // Waiting for the answer makes sure the drop has been handled before the block ends and
        // takes the server down.
        ASSERT_TRUE(ann.m_game->Expect<Item::GameMsg_S2C_Item_Change>());
    }
    // The first server is gone by now, so a temporary file still lying beside the state file would
    // mean that a save was left half done.
    EXPECT_FALSE(std::filesystem::exists(state.string() + ".tmp"));
    {
        auto server = StartServer(state);
        // For an account without a role LogIn would create "ann_role" again, so the name alone
        // can't tell a kept role from a new one. The stack of five checked below is what ties this
        // login to the first run.
        auto ann = LogIn(*server, "ann");
        ASSERT_TRUE(ann.m_reply);
        EXPECT_EQ(ann.m_reply->m_RoleInfo.m_RoleName, "ann_role");
        ASSERT_TRUE(ann.m_reply->m_ItemList);
        EXPECT_EQ((*ann.m_reply->m_ItemList)[0].m_nCount, 5);
    }
    {
        // The stream is a temporary, so the text is flushed and the file closed at the end of this
        // statement, before the server opens it. Opening it this way also drops the old contents.
        std::ofstream(state) << "{ not json";
        // The server is built directly because StartServer expects the start to succeed, and here
        // it must fail with an error that names the file.
        Server::StandInServer broken({{}, state, 0, 0});
        std::string error;
        EXPECT_FALSE(broken.Start(error));
        EXPECT_NE(error.find("state.json"), std::string::npos);
    }
    std::filesystem::remove_all(dir);
}

// The chosen shortcut slot's stack is the one in hand: the flags move with the choice before it is confirmed.
TEST(StandInServer, ChoosingASlotHoldsOnlyThatShortcutStack) {
    const auto dir = std::filesystem::temp_directory_path() / ("qev-server-slots-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto state = dir / "state.json";
    // The state is written by hand so that the flag starts on a known stack, the one at grid 0.
    // The account already has its role, so LogIn skips the creation step. The two last-used ids
    // match the highest ids in the file.
    std::ofstream(state) << R"({"lastRoleId": 1, "lastItemUid": 2, "accounts": {"cy": {
        "role": {"id": 1, "name": "cy_role"},
        "items": [{"uid": 1, "bag": 3, "tab": 0, "grid": 0, "item": 1001, "count": 1, "equip": true},
                  {"uid": 2, "bag": 3, "tab": 0, "grid": 1, "item": 1002, "count": 1}]}}})";
    {
        auto server = StartServer(state);
        auto cy = LogIn(*server, "cy");
        ASSERT_TRUE(cy.m_reply);
        SyncClient& game = *cy.m_game;
        Item::GameMsg_C2S_Item_Selected_Slot choose;
        choose.m_GridId = 1;
        game.Send(choose);
        auto change = game.Expect<Item::GameMsg_S2C_Item_Change>();
        ASSERT_TRUE(change && change->m_ItemList);
        // Both stacks must come in one message: grid 0 loses the flag and grid 1 gains it. The
        // loop below compares each flag with its own grid, so the order of the two doesn't matter.
        ASSERT_EQ(change->m_ItemList->size(), 2u);
        for (const Item::ItemMsgInfo& stack : *change->m_ItemList)
            EXPECT_EQ(stack.m_IsEquip, stack.m_nGridId == 1) << stack.m_nGridId;
        auto chosen = game.Expect<Item::GameMsg_S2C_Item_Selected_Slot_Suc>();
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->m_GridId, 1);
        // The same slot again moves no flag and is only confirmed.
        game.Send(choose);
        // A needless bag change would arrive before the confirmation, and Expect would then return
        // null and fail here.
        EXPECT_TRUE(game.Expect<Item::GameMsg_S2C_Item_Selected_Slot_Suc>());
    }
    std::filesystem::remove_all(dir);
}

// Every request the client waits on behind its reply-wait panel gets an answer.
TEST(StandInServer, AnswersEveryAwaitedRequest) {
    auto server = StartServer();
    auto bo = LogIn(*server, "bo");
    ASSERT_TRUE(bo.m_reply);
    SyncClient& game = *bo.m_game;

    const auto stack = Grant(game, 1001, 1);
    ASSERT_TRUE(stack);

    // Using a piece of equipment puts it on; a use of an empty slot is refused.
    Item::GameMsg_C2S_UseItem use = UseOf(*stack);
    game.Send(use);
    // The bag change comes before the confirmation of the use. Swapping these two reads would make
    // both fail.
    auto worn = game.Expect<Item::GameMsg_S2C_Item_Change>();
    ASSERT_TRUE(worn && worn->m_ItemList);
    EXPECT_TRUE((*worn->m_ItemList)[0].m_IsEquip);
    auto used = game.Expect<Item::GameMsg_S2C_UseItem_Suc>();
    ASSERT_TRUE(used);
    EXPECT_EQ(used->m_nItemID, 1001);
    // The neighbouring slot is empty, as the single granted item lies in the slot before it.
    use.m_nGridID = stack->m_nGridId + 1;
    game.Send(use);
    auto unused = game.Expect<Item::GameMsg_S2C_UseItem_Fail>();
    ASSERT_TRUE(unused);
    // The client shows the refusal as a tip of its own texts.
    std::ifstream tipsFile(std::string(QEV_CONTENT_DIR) + "/texts/systemtips.txt");
    // The extra parentheses around the first iterator are needed. Without them the line would
    // declare a function instead of a string.
    const std::string tips((std::istreambuf_iterator<char>(tipsFile)), std::istreambuf_iterator<char>());
    // The equals sign ends the key, so code 12 would not be satisfied by an entry for 120. A file
    // that can't be opened gives an empty string and fails the check as well.
    EXPECT_NE(tips.find("Error_Code_" + std::to_string(unused->m_Error) + "="), std::string::npos);

    // A new role has no potential points: spending one is refused, and with nothing spent so is a reset.
    Player::GameMsg_C2S_Player_UsePotentiality spend;
    spend.m_nPower = 1;
    game.Send(spend);
    auto refused = game.Expect<Player::GameMsg_S2C_Player_UsePotentiality_Fail>();
    ASSERT_TRUE(refused);
    EXPECT_NE(refused->m_nErrorCode, 0);
    game.Send(Player::GameMsg_C2S_Player_ResetPotentiality{});
    auto notReset = game.Expect<Player::GameMsg_S2C_Player_ResetPotentiality_Fail>();
    ASSERT_TRUE(notReset);
    EXPECT_NE(notReset->m_nErrorCode, 0);

    AwardBox::GameMsg_C2S_Player_Open_Award_Box open;
    open.m_uId = 77;
    game.Send(open);
    auto box = game.Expect<AwardBox::GameMsg_S2C_Player_Open_Award_Box_Msg>();
    ASSERT_TRUE(box);
    // The answer must carry the id from the request, which lets a client match it to the box it
    // opened. What lies in the box is left open, as long as there is something.
    EXPECT_EQ(box->m_uId, 77);
    EXPECT_FALSE(box->m_ItemList.empty());

    RoleTreasure::GameMsg_C2S_RoleTreasure_Open chest;
    chest.m_nTreasureId = 5;
    game.Send(chest);
    auto opened = game.Expect<RoleTreasure::GameMsg_S2C_RoleTreasure_Open>();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->m_TreasureId, 5);
    RoleTreasure::GameMsg_C2S_RoleTreasure_MoveItem move;
    move.m_nTreasureId = 5;
    move.m_nGridId = 2;  // an empty slot of that chest
    game.Send(move);
    // A refused move is answered with the failure type of the item change, not with one named
    // after the move.
    EXPECT_TRUE(game.Expect<RoleTreasure::GameMsg_S2C_RoleTreasure_ChangeItem_Fail>());
    RoleTreasure::GameMsg_C2S_RoleTreasure_Close close;
    close.m_nTreasureId = 5;
    game.Send(close);
    EXPECT_TRUE(game.Expect<RoleTreasure::GameMsg_S2C_RoleTreasure_Close>());
}

// Eats a stack of two down to nothing and then tries once more. The server needs the packed tables
// here, so the test uses TablesServer.
TEST(StandInServer, EatingTakesOneFromTheStackAndGivesTheMealsBuff) {
    TablesServer server("tables");
    auto cy = LogIn(*server, "cy");
    ASSERT_TRUE(cy.m_reply);
    SyncClient& game = *cy.m_game;

    constexpr std::int32_t kBread = 301;
    const auto loaves = Grant(game, kBread, 2);
    ASSERT_TRUE(loaves);
    // The request names a slot and not a particular loaf, so the same message can be sent three
    // times: twice with bread in the slot and once after it is empty.
    const Item::GameMsg_C2S_UseItem eat = UseOf(*loaves);
    // The values are what must remain after each meal: 2 - 1 = 1, then 1 - 1 = 0. Each round reads
    // three messages in a fixed order: the buff, the bag change and the confirmation.
    for (const std::uint16_t left : {1, 0}) {
        game.Send(eat);
        auto meal = game.Expect<Buff::GameMsg_S2C_BuffInfo>();
        ASSERT_TRUE(meal && meal->m_listMsgBuffInfo);
        EXPECT_EQ(meal->m_RoleID, cy.m_reply->m_RoleInfo.m_RoleId);
        const Buff::MsgBuffInfo& buff = (*meal->m_listMsgBuffInfo)[0];
        EXPECT_EQ(buff.m_eChangeType, Buff::BuffChangeType::Add);
        EXPECT_EQ(buff.m_nItemID, kBread);
        EXPECT_GT(buff.m_nEndTime, buff.m_nBeginTime);
        auto eaten = game.Expect<Item::GameMsg_S2C_Item_Change>();
        ASSERT_TRUE(eaten && eaten->m_ItemList);
        EXPECT_EQ((*eaten->m_ItemList)[0].m_nCount, left);
        // Food is used up and never marked as worn, unlike the equipment in the test above, which
        // keeps its place and gets the flag.
        EXPECT_FALSE((*eaten->m_ItemList)[0].m_IsEquip);
        EXPECT_TRUE(game.Expect<Item::GameMsg_S2C_UseItem_Suc>());
    }
    // The last loaf is gone, so its slot is empty.
    game.Send(eat);
    EXPECT_TRUE(game.Expect<Item::GameMsg_S2C_UseItem_Fail>());
}

// Clothing is worn in the equipment bag at its slot; a second shirt swaps places with the first, and using the worn
// one takes it off into its wardrobe tab.
TEST(StandInServer, ClothesAreWornAtTheirSlot) {
    TablesServer server("wear");
    auto cy = LogIn(*server, "cy");
    ASSERT_TRUE(cy.m_reply);
    SyncClient& game = *cy.m_game;
    constexpr std::int32_t kShirt = 701, kBlouse = 711;  // both coats
    constexpr std::int32_t kCoatSlot = 2;
    // The shirt is granted first and the blouse second, so they lie in different grids. The test
    // relies on this to see which of the two places a garment returns to.
    const auto shirt = Grant(game, kShirt, 1);
    const auto blouse = Grant(game, kBlouse, 1);
    ASSERT_TRUE(shirt && blouse);
    /// The changes one use brings, as (bag, grid, item, count, equipped).
    using Place = std::tuple<Common::ItemBagType, std::int32_t, std::int32_t, std::uint16_t, bool>;
    // Sends one use and returns the reported places in the order of the message, so the
    // comparisons below check that order too. Without a change message the list is empty and the
    // comparison fails.
    const auto use = [&game](const Item::ItemMsgInfo& stack) {
        game.Send(UseOf(stack));
        std::vector<Place> places;
        auto change = game.Expect<Item::GameMsg_S2C_Item_Change>();
        if (change && change->m_ItemList)
            for (const Item::ItemMsgInfo& s : *change->m_ItemList)
                places.emplace_back(s.m_BagId, s.m_nGridId, s.m_ItemId, s.m_nCount, s.m_IsEquip);
        EXPECT_TRUE(game.Expect<Item::GameMsg_S2C_UseItem_Suc>());
        return places;
    };
    const std::int32_t shirtGrid = shirt->m_nGridId, blouseGrid = blouse->m_nGridId;
    // The shirt leaves its wardrobe grid, reported with count 0, and appears in the equipment bag
    // at the coat slot.
    EXPECT_EQ(use(*shirt), (std::vector<Place>{{Common::ItemBagType::Cloth, shirtGrid, kShirt, 0, false},
                                               {Common::ItemBagType::Equip, kCoatSlot, kShirt, 1, true}}));
    // The coat slot is taken now, so the shirt moves into the grid the blouse came from. That grid
    // is never reported as empty, since it holds a shirt with count 1 straight away.
    EXPECT_EQ(use(*blouse), (std::vector<Place>{{Common::ItemBagType::Cloth, blouseGrid, kShirt, 1, false},
                                                {Common::ItemBagType::Equip, kCoatSlot, kBlouse, 1, true}}));
    // UseOf reads only bag, tab and grid, so changing these three in a copy is enough to point at
    // the worn blouse.
    Item::ItemMsgInfo worn = *blouse;
    worn.m_BagId = Common::ItemBagType::Equip;
    worn.m_TabType = Common::BagTabType::BAG_DEFAULT;
    worn.m_nGridId = kCoatSlot;
    // The blouse goes to the shirt's old grid, because its own now holds the shirt. The emptied
    // coat slot is reported with count 0 but still with the equipped flag set.
    EXPECT_EQ(use(worn), (std::vector<Place>{{Common::ItemBagType::Equip, kCoatSlot, kBlouse, 0, true},
                                             {Common::ItemBagType::Cloth, shirtGrid, kBlouse, 1, false}}));
}

// Nothing spends vitality: the server keeps the role at the most that a weapon on its shortcut bar gives, and tells
// the client whenever a bag change moves that.
TEST(StandInServer, TellsTheVitalityOfTheShortcutWeapons) {
    TablesServer server("vitality");
    auto cy = LogIn(*server, "cy");
    ASSERT_TRUE(cy.m_reply);
    SyncClient& game = *cy.m_game;
    constexpr std::int32_t kBow = 502, kBowVitality = 110, kStartingBowVitality = 100;  // equipment rows
    EXPECT_EQ(cy.m_nVitality, kStartingBowVitality) << "the starting bow lies on the shortcut bar";

    // The vitality told after the last request, up to a server-time fence; none when nothing was told.
    const auto told = [&game] {
        game.Send(Time::GameMsg_C2S_Time_GetServerTime{});
        std::optional<std::int32_t> vitality;
        for (auto m = game.Next(); m && !m->As<Time::GameMsg_S2C_Time_GetServerTime_Response>(); m = game.Next())
            if (const auto* change = m->As<Player::GameMsg_S2C_PlayerAtt_Change>()) {
                EXPECT_EQ(change->m_dicAttChange.Count(), 1u);
                vitality = change->m_dicAttChange.Get(Common::PlayerAttribute::CUR_VIT);
            }
        return vitality;
    };
    const auto bow = Grant(game, kBow, 1);
    ASSERT_TRUE(bow);
    // Grant has already read the bag change itself, so told() sees only what follows it.
    EXPECT_EQ(told(), std::nullopt) << "a weapon in the item bag gives none";

    Item::GameMsg_C2S_Item_Move_Slot move;
    move.m_FromBagId = bow->m_BagId;
    move.m_FromTabId = bow->m_TabType;
    move.m_FromSlot = bow->m_nGridId;
    move.m_ToBagId = Common::ItemBagType::ShortCut;
    move.m_ToSlot = 2;
    move.m_MoveCount = 1;
    Item::GameMsg_C2S_Item_Remove remove;
    remove.m_BagId = Common::ItemBagType::ShortCut;
    remove.m_Count = 1;
    // The steps build on each other and must stay in this order. The bar starts with the 100 bow;
    // adding the 110 bow raises the value to 110. Throwing away the 100 bow leaves the most at
    // 110, so nothing is told. Throwing away the last bow brings it to 0.
    const struct {
        const char* step;
        std::int32_t grid;  // the shortcut slot emptied, or -1 for the move
        std::optional<std::int32_t> vitality;
    } steps[] = {{"the better bow onto the bar", -1, kBowVitality},
                 {"the starting bow thrown away", 0, std::nullopt},
                 {"the better bow thrown away", 2, 0}};
    for (const auto& [step, grid, vitality] : steps) {
        // For the move step this stores -1, which does no harm because the removal isn't sent in
        // that step.
        remove.m_GridId = grid;
        if (grid < 0)
            game.Send(move);
        else
            game.Send(remove);
        // The bag change is read before told() runs, since told() accepts nothing but vitality
        // changes ahead of its fence as a result.
        EXPECT_TRUE(game.Expect<Item::GameMsg_S2C_Item_Change>()) << step;
        EXPECT_EQ(told(), vitality) << step;
    }
}
