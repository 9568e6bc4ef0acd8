/*
 * Drives the chest logic with hand-made server messages and checks the static state and the log
 * that result. Chests in range are held back until CreateCacheTreasureBox shows them; after that a
 * message creates its chest at once, until DestroyAllData returns to caching. A second group of
 * state follows the one opened chest: its id, name and items by grid, filled by the open message,
 * altered by item changes and cleared by the close message. Outgoing messages land in m_sent
 * through a replaced sender.
 */
#include "systems/treasure/role_treasure_logic.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "systems/bag/bag_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::RoleTreasure::RoleTreasureLogic;
namespace Msg = Network::RoleTreasure;

// The block id decides the model: this one gives the Box model, kStoneBlock a plain Block.
constexpr std::int32_t kTreasureBlock = 44221;
constexpr std::int32_t kStoneBlock = 3;

// Starts each test in the caching phase, with no chest shown, so a test that wants chests at once
// first calls CreateCacheTreasureBox.
class RoleTreasureTest : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        RoleTreasureLogic::DestroyAllData();
        // The sender is static while the lambda captures this fixture, so TearDown has to replace
        // it before the fixture dies.
        RoleTreasureLogic::SetSender([this](Network::MessagePtr msg) { m_sent.push_back(std::move(msg)); });
        m_chests = RoleTreasureLogic::CreateLogic(m_observer);
        m_chests->RegistNetMessage();
    }
    void TearDown() override {
        RoleTreasureLogic::DestroyAllData();
        RoleTreasureLogic::SetSender({});
        m_chests.reset();
        BagFixture::TearDown();
    }
    // Calls the handler directly, without the network dispatch. Whether a chest appears at once or
    // is held back depends on the caching phase.
    void InRange(std::int64_t id, std::int32_t block) {
        RoleTreasureLogic::InRang msg;
        msg.m_TreasureId = id;
        msg.m_nBlockId = block;
        msg.m_TreasurePos = {1, 2, 3};
        m_chests->OnMsgTreasureInRang(msg);
    }
    void OutOfRange(std::int64_t id) {
        Msg::GameMsg_S2C_RoleTreasureOutRang msg;
        msg.m_TreasureId = id;
        m_chests->OnMsgTreasureOutRang(msg);
    }
    std::unique_ptr<RoleTreasureLogic> m_chests;
};

TEST_F(RoleTreasureTest, AnnouncementsWaitForTheSceneAndOneThatLeftRangeNeverAppears) {
    InRange(1, kStoneBlock);
    InRange(2, kStoneBlock);
    EXPECT_EQ(RoleTreasureLogic::TreasureCount(), 0u) << "held back while caching";
    // Chest 2 is still only an announcement here. Leaving range must strike it from the held-back
    // list, or the next call would show a chest that is already gone.
    OutOfRange(2);
    RoleTreasureLogic::CreateCacheTreasureBox();
    EXPECT_EQ(RoleTreasureLogic::TreasureCount(), 1u);
    ASSERT_TRUE(RoleTreasureLogic::GetTreasure(1));
    EXPECT_FALSE(RoleTreasureLogic::GetTreasure(2));
    EXPECT_FALSE(Logged("DestroyTreasure has appeared unknown")) << "a held-back chest leaves quietly";
    EXPECT_EQ(RoleTreasureLogic::GetTreasure(1)->GetGameObject().Name(), "RoleTreasure_1");
    // Shown twice: the second showing only logs a duplicate.
    RoleTreasureLogic::CreateCacheTreasureBox();
    EXPECT_EQ(RoleTreasureLogic::TreasureCount(), 1u);
    EXPECT_TRUE(Logged("RoleTreasureLogic OnMsgTreasureInRang has appeared the same treasureId, 1"));
    OutOfRange(1);
    EXPECT_EQ(RoleTreasureLogic::TreasureCount(), 0u);
    // The chest was removed one line earlier, and caching is over, so this second departure meets
    // an unknown id and is logged, unlike the quiet departure of held-back chest 2.
    OutOfRange(1);
    EXPECT_TRUE(Logged("RoleTreasureLogic DestroyTreasure has appeared unknown nTreasureId , 1"));
}

TEST_F(RoleTreasureTest, ASceneChangeForgetsHeldBackAnnouncements) {
    InRange(7, kStoneBlock);
    // Clears the held-back announcements and starts caching afresh, so the next
    // CreateCacheTreasureBox has nothing to show.
    RoleTreasureLogic::DestroyAllData();
    EXPECT_TRUE(RoleTreasureLogic::CacheInfos().empty());
    RoleTreasureLogic::CreateCacheTreasureBox();
    EXPECT_EQ(RoleTreasureLogic::TreasureCount(), 0u) << "an earlier scene's chest does not appear";
    InRange(8, kStoneBlock);
    EXPECT_EQ(RoleTreasureLogic::TreasureCount(), 1u) << "caching is over";
    RoleTreasureLogic::DestroyAllData();
    EXPECT_EQ(RoleTreasureLogic::TreasureCount(), 0u);
    // Caching is on again after the reset, so chests of the next scene wait once more.
    EXPECT_TRUE(RoleTreasureLogic::IsCacheTreasre());
}

TEST_F(RoleTreasureTest, TheTreasureBlockShowsTheStorageBoxModelAndOthersABlock) {
    RoleTreasureLogic::CreateCacheTreasureBox();
    InRange(1, kTreasureBlock);
    InRange(2, kStoneBlock);
    EXPECT_EQ(RoleTreasureLogic::GetTreasure(1)->CurModelType(), Common::ModelType::Box);
    EXPECT_EQ(RoleTreasureLogic::GetTreasure(1)->ModelName(), "m_chest");
    EXPECT_EQ(RoleTreasureLogic::GetTreasure(2)->CurModelType(), Common::ModelType::Block);
    OutOfRange(1);
    OutOfRange(2);
    EXPECT_EQ(RoleTreasureLogic::TreasureCount(), 0u);
}

TEST_F(RoleTreasureTest, TheOpenChestsContentFollowsTheServer) {
    Msg::GameMsg_S2C_RoleTreasure_Open open;
    open.m_TreasureId = 5;
    open.m_strName = "Chest";
    // Two stacks claim grid 0. The bread comes first and stays, the dirt is dropped with a log
    // line, and the arrows take grid 1.
    open.m_ItemList = {Stack(ItemBagType::RoleTreasure, 0, kBread, 3, 1),
                       Stack(ItemBagType::RoleTreasure, 0, kDirt, 2, 2),
                       Stack(ItemBagType::RoleTreasure, 1, kArrow, 9, 3)};
    m_chests->OnMsgOpenTreasure(open);
    EXPECT_EQ(RoleTreasureLogic::CurTreasureId(), 5);
    EXPECT_EQ(RoleTreasureLogic::CurTreasureName(), "Chest");
    ASSERT_TRUE(RoleTreasureLogic::GetItemMsgInfo(0));
    EXPECT_EQ(RoleTreasureLogic::GetItemMsgInfo(0)->m_ItemId, kBread) << "the first stack of a grid stays";
    EXPECT_TRUE(Logged("s_dicOpeningTreasreItem has appeared the same gridId, 0"));

    Msg::GameMsg_S2C_RoleTreasure_ChangeItem change;
    change.m_nTreasureId = 5;
    change.m_nGridId = 1;
    change.m_nItemCount = 4;
    m_chests->OnMsgTreasureChangeItem(change);
    EXPECT_EQ(RoleTreasureLogic::GetItemMsgInfo(1)->m_nCount, 4);
    // A count of zero removes the stack from its grid and does not leave an empty entry.
    change.m_nItemCount = 0;
    m_chests->OnMsgTreasureChangeItem(change);
    EXPECT_FALSE(RoleTreasureLogic::GetItemMsgInfo(1));
    // A change is accepted only for the chest that is open: id 6 against the open id 5 is logged.
    change.m_nTreasureId = 6;
    m_chests->OnMsgTreasureChangeItem(change);
    EXPECT_TRUE(Logged("m_nTreasureId is different, msg.m_nTreasureId = 6 , m_nTreasureId = 5"));

    // The move takes m_sent[0] and the close m_sent[1], which is why the close is looked up at
    // index 1. It carries the id of the open chest.
    RoleTreasureLogic::SendMsgMoveItem(0);
    RoleTreasureLogic::SendMsgCloseTreasure();
    ASSERT_EQ(m_sent.size(), 2u);
    EXPECT_EQ(m_sent[1]->As<Msg::GameMsg_C2S_RoleTreasure_Close>()->m_nTreasureId, 5);
    // The server's close message resets the id to 0 and drops the items, so the send that follows
    // finds no open chest and the message count stays at 2.
    m_chests->OnMsgCloseTreasure(*Msg::GameMsg_S2C_RoleTreasure_Close::CreateMsg());
    EXPECT_EQ(RoleTreasureLogic::CurTreasureId(), 0);
    EXPECT_FALSE(RoleTreasureLogic::GetItemMsgInfo(0));
    RoleTreasureLogic::SendMsgCloseTreasure();
    EXPECT_EQ(m_sent.size(), 2u) << "no chest open, nothing to close";
}

}  // namespace
}  // namespace Korvane::Qev::Tests
