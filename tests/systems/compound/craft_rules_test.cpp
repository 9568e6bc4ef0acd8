// Crafting and the administrators' commands against the stand-in server over loopback, with the sample tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "net/server_client.h"
#include "pack_tables.h"
#include "server_core.h"

namespace Korvane::Qev::Network::Testing {
namespace {

// Sample recipes: 1 makes 4 oak planks of 1 oak log (level 1); 3 makes a forge (level 3).
constexpr std::int32_t kPlanksRecipe = 1;
constexpr std::int32_t kForgeRecipe = 3;
constexpr std::int32_t kOakLog = 201;
constexpr std::int32_t kOakPlanks = 104;

// Each test has a folder of its own with the packed tables and the server's state file, so a
// restarted server finds what the one before it saved.
class CraftRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's state.
        m_dir =
            std::filesystem::temp_directory_path() / ("qev-craft-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_dir);
        std::string error;
        // The tables have to be packed before the server starts, as it is given their folder.
        ASSERT_TRUE(Pack::Tables::PackTables(QEV_CONTENT_DIR, m_dir / "app", error)) << error;
        m_server = StartServer(m_dir / "state.json", m_dir / "app");
    }
    void TearDown() override {
        // The server goes first, since its state file lies in the folder that is removed next.
        m_server.reset();
        std::filesystem::remove_all(m_dir);
    }

    void Restart() {
        // Assigning alone would start the new server while the old one still lived on the same
        // state file.
        m_server.reset();
        m_server = StartServer(m_dir / "state.json", m_dir / "app");
    }
    /// Marks the account's role as an administrator in the state file, as a developer does, and restarts.
    void MakeAdministrator(const std::string& account) {
        // Stopped before the edit, so that a running server cannot write its own state over it.
        m_server.reset();
        nlohmann::json state;
        std::ifstream(m_dir / "state.json") >> state;
        // The account must have logged in before: operator[] creates missing entries, and an
        // unknown name would get a role with nothing but this flag.
        state["accounts"][account]["role"]["admin"] = 1;
        // The temporary stream is flushed and closed at the end of this statement, before the new
        // server reads the file.
        std::ofstream(m_dir / "state.json") << state.dump();
        m_server = StartServer(m_dir / "state.json", m_dir / "app");
    }

    // Only sends. The answer stays queued, and the test has to take it with Expect or Refusal
    // before it looks for anything later.
    static void Craft(SyncClient& game, std::int32_t recipe, std::int32_t count) {
        Item::GameMsg_C2S_Compound_Start start;
        start.m_CompoundId = recipe;
        start.m_CompoundNum = count;
        game.Send(start);
    }
    /// The code of the refusal that must come next; -1 when something else came.
    static std::int32_t Refusal(SyncClient& game) {
        auto fail = game.Expect<Item::GameMsg_S2C_Compound_Start_Fail>();
        return fail ? fail->m_ErrorCode : -1;
    }
    /// Asks the server's time: whatever the server sent before its answer comes first.
    static bool NothingBeforeTheClock(SyncClient& game) {
        // Replies arrive in order on the one connection, so getting the time as the next message
        // proves that nothing was pushed, without waiting for a timeout.
        game.Send(Time::GameMsg_C2S_Time_GetServerTime{});
        return game.Expect<Time::GameMsg_S2C_Time_GetServerTime_Response>() != nullptr;
    }

    std::filesystem::path m_dir;
    std::unique_ptr<Server::StandInServer> m_server;
};

TEST_F(CraftRulesTest, ACraftChargesItsMaterialsAndAddsItsProductInOnePush) {
    auto me = LogIn(*m_server, "smith");
    ASSERT_TRUE(me.m_reply);
    SyncClient& game = *me.m_game;
    // A new role starts with a few boards of its own; the craft adds to them.
    std::int32_t startingPlanks = 0;
    if (me.m_reply->m_ItemList)
        for (const auto& stack : *me.m_reply->m_ItemList)
            if (stack.m_ItemId == kOakPlanks) startingPlanks += stack.m_nCount;
    const auto logs = Grant(game, kOakLog, 3);
    ASSERT_TRUE(logs);

    // Two runs use two of the three logs and make 2 * 4 = 8 planks.
    Craft(game, kPlanksRecipe, 2);
    auto change = game.Expect<Item::GameMsg_S2C_Item_Change>();
    ASSERT_TRUE(change && change->m_ItemList);
    std::map<std::int32_t, std::int32_t> counts;
    // The push carries the resulting counts and not the differences, 1 log rather than -2. They
    // are summed because an item may lie in several stacks.
    for (const auto& stack : *change->m_ItemList) counts[stack.m_ItemId] += stack.m_nCount;
    EXPECT_EQ(counts[kOakLog], 1);
    EXPECT_EQ(counts[kOakPlanks], startingPlanks + 8);

    // One log left: three more boards' worth is refused, and nothing moves.
    Craft(game, kPlanksRecipe, 2);
    // Two runs need two logs and one is left. The order is refused whole; the single run that
    // could be made is not.
    EXPECT_EQ(Refusal(game), 1217);
    EXPECT_TRUE(NothingBeforeTheClock(game));

    // What was made survives a restart.
    Restart();
    // This login is answered by the new server, so the counts come from the state file and not
    // from the old server's memory.
    auto again = LogIn(*m_server, "smith");
    ASSERT_TRUE(again.m_reply && again.m_reply->m_ItemList);
    std::map<std::int32_t, std::int32_t> saved;
    for (const auto& stack : *again.m_reply->m_ItemList) saved[stack.m_ItemId] += stack.m_nCount;
    EXPECT_EQ(saved[kOakLog], 1);
    EXPECT_EQ(saved[kOakPlanks], startingPlanks + 8);
}

TEST_F(CraftRulesTest, RefusalsCarryTheirCodeAndChangeNothing) {
    auto me = LogIn(*m_server, "novice");
    ASSERT_TRUE(me.m_reply);
    // If new roles began at level 3 or above, the forge case below would no longer meet the level
    // lock.
    ASSERT_LT(me.m_reply->m_RoleInfo.m_RoleLevel, 3) << "the forge must be locked for a new role";
    SyncClient& game = *me.m_game;
    // One log is enough for a run of planks, so the refusals for the counts 0 and -3 come from the
    // count and not from missing material.
    ASSERT_TRUE(Grant(game, kOakLog, 1));

    // An unknown recipe and a count below one share code 1; the level lock has its own, 1239.
    const struct {
        std::int32_t recipe, count, code;
    } cases[] = {{999, 1, 1}, {kPlanksRecipe, 0, 1}, {kPlanksRecipe, -3, 1}, {kForgeRecipe, 1, 1239}};
    for (const auto& c : cases) {
        Craft(game, c.recipe, c.count);
        EXPECT_EQ(Refusal(game), c.code) << c.recipe << " x" << c.count;
    }
    // No item change was pushed between or after the four refusals.
    EXPECT_TRUE(NothingBeforeTheClock(game));
}

TEST_F(CraftRulesTest, AFullBagRefusesTheProductAndKeepsTheMaterials) {
    auto me = LogIn(*m_server, "hoarder");
    ASSERT_TRUE(me.m_reply);
    SyncClient& game = *me.m_game;
    // Boards in every free grid of the bag they go to, each stack full; then the log they are made of.
    Item::GameMsg_C2S_Item_Add fill;
    fill.m_nItemID = kOakPlanks;
    // One full stack more than the bag has grids, so something is left over whatever the role
    // already holds.
    fill.m_nItemCnt = (Server::BAG_GRIDS + 1) * Server::MAX_STACK;
    // The add is accepted from an ordinary role here, while the one in the command test, which
    // leaves this field unset, is dropped.
    fill.m_nType = 1;
    game.Send(fill);
    ASSERT_TRUE(game.Expect<Item::GameMsg_S2C_Item_Change>());
    EXPECT_TRUE(game.Expect<Item::GameMsg_S2C_UseItem_Fail>()) << "what did not fit";
    // The log still has to find room after the fill; without it the craft would be refused for its
    // material with 1217 and not for space with 1202.
    ASSERT_TRUE(Grant(game, kOakLog, 1));

    Craft(game, kPlanksRecipe, 1);
    EXPECT_EQ(Refusal(game), 1202);
    // No push follows the refusal, so the log was not charged before the lack of room was found.
    EXPECT_TRUE(NothingBeforeTheClock(game));
}

TEST_F(CraftRulesTest, CommandsRunOnlyForAnAdministrator) {
    {
        // The inner block ends this client's session before the server is stopped for the edit.
        auto me = LogIn(*m_server, "gm");
        ASSERT_TRUE(me.m_reply);
        EXPECT_EQ(me.m_reply->m_RoleInfo.m_IsAdmin, 0);
        SyncClient& game = *me.m_game;
        Item::GameMsg_C2S_Item_Add add;
        add.m_nItemID = kOakLog;
        add.m_nItemCnt = 5;
        game.Send(add);
        Player::GameMsg_C2S_SetPlayerLevel level;
        level.m_level = 9;
        game.Send(level);
        EXPECT_TRUE(NothingBeforeTheClock(game)) << "a player's command is dropped";
    }
    // Comes after the first login, which created the role that gets the flag.
    MakeAdministrator("gm");
    {
        auto me = LogIn(*m_server, "gm");
        ASSERT_TRUE(me.m_reply);
        EXPECT_EQ(me.m_reply->m_RoleInfo.m_IsAdmin, 1);
        // Still level 1: the level command sent as an ordinary player left no trace in the saved
        // state either.
        EXPECT_EQ(me.m_reply->m_RoleInfo.m_RoleLevel, 1);
        SyncClient& game = *me.m_game;
        Item::GameMsg_C2S_Item_Add add;
        add.m_nItemID = kOakLog;
        add.m_nItemCnt = 5;
        game.Send(add);
        auto added = game.Expect<Item::GameMsg_S2C_Item_Change>();
        ASSERT_TRUE(added && added->m_ItemList);
        EXPECT_EQ((*added->m_ItemList)[0].m_ItemId, kOakLog);
        EXPECT_EQ((*added->m_ItemList)[0].m_nCount, 5);

        Player::GameMsg_C2S_SetPlayerLevel level;
        level.m_level = 0;  // refused
        game.Send(level);
        level.m_level = 9;
        game.Send(level);
        // A changed role level is announced through the homeland message, whose level field
        // carries it.
        const auto raised = game.Expect<Homeland::GameMsg_S2C_Homeland_Info_Change>();
        ASSERT_TRUE(raised) << "the new level is pushed at once, and the refused 0 pushed nothing before it";
        EXPECT_EQ(raised->m_HomelandLevel, 9);
        EXPECT_EQ(raised->m_RoleId, me.m_reply->m_RoleInfo.m_RoleId);
        GameCopy::GameMsg_C2S_Adventure_Pass reset;
        reset.m_nCopyTypeId = 2;
        reset.m_nParam = 3;
        reset.m_nStatus = 1;
        game.Send(reset);
        EXPECT_TRUE(NothingBeforeTheClock(game)) << "a reset answers nothing, or the result window would open";
    }
    // The level and the reset must have been saved, since the next login is answered by a fresh
    // server.
    Restart();
    auto me = LogIn(*m_server, "gm");
    ASSERT_TRUE(me.m_reply);
    EXPECT_EQ(me.m_reply->m_RoleInfo.m_RoleLevel, 9);
    // Type 2 and parameter 3 are stored as 2 * 100 + 3 = 203. The reset sends no answer, so this
    // login is where its effect is seen.
    EXPECT_EQ(me.m_reply->m_RoleInfo.m_nCurCopySchedule, 203);
}

}  // namespace
}  // namespace Korvane::Qev::Network::Testing
