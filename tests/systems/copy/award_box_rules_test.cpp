// The stand-in server's award box as the client meets it over loopback: what a take gives is placed as the bag
// really takes it, and what does not fit stays in the box, is listed back and is given by a later take.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/common/game_value.h"
#include "net/server_client.h"
#include "pack_tables.h"
#include "stand_in_server.h"

namespace Korvane::Qev::Tests {
namespace {

using namespace Network;
using Common::BagTabType;
using Common::ItemBagType;
using Item::ItemMsgInfo;

constexpr std::int32_t kTraining = 10801034;  // awards 50 coins and 150 experience
constexpr std::int32_t kGold = 901;           // lives in the item bag
constexpr std::int32_t kDirt = 101;

class AwardBoxRules : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / ("qev-award-box-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::string error;
        ASSERT_TRUE(Pack::Tables::PackTables(QEV_CONTENT_DIR, m_dir, error)) << error;
        m_server = std::make_unique<Server::StandInServer>(Server::ServerOptions{m_dir, m_dir / "state.json", 0, 0});
        ASSERT_TRUE(m_server->Start(error)) << error;
        m_role = Testing::LogIn(*m_server, "boxer");
        ASSERT_TRUE(m_role.m_reply);
    }
    void TearDown() override {
        m_role = {};
        m_server.reset();
        std::filesystem::remove_all(m_dir);
    }
    Testing::SyncClient& Game() { return *m_role.m_game; }

    void Report(std::uint8_t status, std::int32_t elapsed) {
        GameCopy::GameMsg_C2S_Adventure_Pass pass;
        pass.m_nCopyTypeId = 1;
        pass.m_nParam = 1;
        pass.m_nStatus = status;
        pass.m_nElapsed = elapsed;
        Game().Send(pass);
    }
    /// The training dungeon entered and passed, and its box opened: the box's items.
    std::vector<AwardBox::ItemMsgPack> PassAndOpen() {
        Report(0, 0);
        Report(1, 40);
        EXPECT_TRUE(Game().Await<GameCopy::GameMsg_S2C_GameCopy_RefreshRelation>());
        TreasureBox::GameMsg_C2S_TreasureBox_Open open;
        open.m_nBoxID = kTraining;
        Game().Send(open);
        auto opened = Game().Await<TreasureBox::GameMsg_S2C_TreasureBox_OpenResult>();
        EXPECT_TRUE(opened && opened->m_nErrorCode == 0 && opened->m_listItemInfos);
        return opened && opened->m_listItemInfos ? *opened->m_listItemInfos : std::vector<AwardBox::ItemMsgPack>{};
    }
    /// One take: the reply's list of what was not given.
    std::vector<AwardBox::ItemMsgPack> Take() {
        AwardBox::GameMsg_C2S_Player_Get_Award_Box_Item take;
        take.m_nBoxID = kTraining;
        Game().Send(take);
        auto reply = Game().Expect<AwardBox::GameMsg_S2C_Player_Get_Award_Box_Item_Resp>();
        EXPECT_TRUE(reply && reply->m_ErrorCode == 0);
        return reply && reply->m_listItemInfos ? *reply->m_listItemInfos : std::vector<AwardBox::ItemMsgPack>{};
    }
    /// What the server sends before it answers the clock.
    std::vector<MessagePtr> UntilTheClock() {
        Game().Send(Time::GameMsg_C2S_Time_GetServerTime{});
        std::vector<MessagePtr> out;
        for (auto m = Game().Next(); m && !m->As<Time::GameMsg_S2C_Time_GetServerTime_Response>(); m = Game().Next())
            out.push_back(std::move(m));
        return out;
    }
    static std::int32_t Gold(const std::vector<MessagePtr>& messages) {
        std::int32_t n = 0;
        for (const auto& m : messages)
            if (auto* change = m->As<Item::GameMsg_S2C_Item_Change>(); change && change->m_ItemList)
                for (const ItemMsgInfo& stack : *change->m_ItemList)
                    if (stack.m_ItemId == kGold) n = std::max<std::int32_t>(n, stack.m_nCount);
        return n;
    }
    static int Count(const std::vector<MessagePtr>& messages, std::uint16_t type) {
        return static_cast<int>(std::count_if(messages.begin(), messages.end(),
                                              [type](const MessagePtr& m) { return m->GetMsgType() == type; }));
    }

    std::filesystem::path m_dir;
    std::unique_ptr<Server::StandInServer> m_server;
    Testing::LoggedIn m_role;
};

TEST_F(AwardBoxRules, WhatTheFullBagCannotTakeStaysInTheBoxForTheNextTake) {
    // The item bag filled to its last grid with dirt.
    Item::GameMsg_C2S_Item_Add dirt;
    dirt.m_nType = 1;
    dirt.m_nItemID = kDirt;
    dirt.m_nItemCnt = 64 * 500;
    Game().Send(dirt);
    std::vector<ItemMsgInfo> dirtStacks;
    for (const auto& m : UntilTheClock())
        if (auto* change = m->As<Item::GameMsg_S2C_Item_Change>(); change && change->m_ItemList)
            for (const ItemMsgInfo& stack : *change->m_ItemList)
                if (stack.m_BagId == ItemBagType::Item && stack.m_ItemId == kDirt) dirtStacks.push_back(stack);
    ASSERT_FALSE(dirtStacks.empty());

    const auto box = PassAndOpen();
    ASSERT_EQ(box.size(), 2u);
    const auto left = Take();
    ASSERT_EQ(left.size(), 1u) << "the coins have no grid to go to";
    EXPECT_EQ(left[0].m_nItemID, kGold);
    EXPECT_EQ(left[0].m_nNum, 50);
    const auto first = UntilTheClock();
    EXPECT_EQ(Gold(first), 0);
    EXPECT_EQ(Count(first, GameMsgType::S2C_HOMELAND_INFO_CHANGE), 1) << "the experience is given at once";

    // A grid freed, the next take gives the coins, and the experience is not given again.
    Item::GameMsg_C2S_Item_Remove drop;
    drop.m_BagId = ItemBagType::Item;
    drop.m_bagTabId = BagTabType::BAG_DEFAULT;
    drop.m_GridId = dirtStacks.back().m_nGridId;
    drop.m_Count = dirtStacks.back().m_nCount;
    Game().Send(drop);
    UntilTheClock();
    EXPECT_TRUE(Take().empty());
    const auto second = UntilTheClock();
    EXPECT_EQ(Gold(second), 50);
    EXPECT_EQ(Count(second, GameMsgType::S2C_HOMELAND_INFO_CHANGE), 0);

    // Everything taken: the box is gone.
    AwardBox::GameMsg_C2S_Player_Get_Award_Box_Item again;
    again.m_nBoxID = kTraining;
    Game().Send(again);
    auto refused = Game().Expect<AwardBox::GameMsg_S2C_Player_Get_Award_Box_Item_Resp>();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->m_ErrorCode, 2113);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
