#include "engine/scene/runtime.h"
#include "resources/data/system_tips.h"
#include "ui/overlays/fade_tips_mgr.h"
#include "world/edit_fixture.h"
#include "world/log_capture.h"

namespace Korvane::Qev::Tests {
namespace {

using BlockEditing = EditFixture;

TEST_F(BlockEditing, DiggingLowersHitPointsAndBreaksAtZero) {
    auto& chunk = m_terrain.Make(0);
    chunk.AddBlockData({4, 10, 4}, Ids::Stone, 0);  // 100 hit points, drops 5001
    LogCapture log;
    // Digging the top face from above: the point lies on the face, the normal points out of it.
    for (int i = 0; i < 4; ++i) BlockLogic::RemoveBlock({4.5f, 11, 4.5f}, {0, 1, 0}, &chunk, 100, Holding(kPick));
    EXPECT_EQ(m_events, (std::vector<std::string>{"BLOCK_CHANGE_HP:70", "BLOCK_CHANGE_HP:40", "BLOCK_CHANGE_HP:10",
                                                  "BLOCK_BROKE_SUC:-1"}));
    EXPECT_EQ(chunk.GetBlockIDByLocalPosition(4, 10, 4), 0) << "removed in the same frame";
    ASSERT_EQ(m_terrain.m_broken.size(), 1u);
    EXPECT_EQ(m_terrain.m_broken[0], (BlockRemoveInfo{0, ChunkBlocks::IndexOf(4, 10, 4)}));
    const auto adds = Sent<GameMsg_C2S_Item_Add>();
    ASSERT_EQ(m_sent.size(), 1u);
    ASSERT_EQ(adds.size(), 1u);
    EXPECT_EQ(adds[0]->m_nItemID, 5001);
    EXPECT_EQ(adds[0]->m_nItemCnt, 1);
    EXPECT_EQ(adds[0]->m_nType, 1);
    // No effect is loaded here, so each dig logs the missing effect twice.
    EXPECT_EQ(log.CountCode(3021002), 8);
}

TEST_F(BlockEditing, DigPowerRules) {
    auto& chunk = m_terrain.Make(0);
    const struct {
        std::optional<std::int32_t> tool;
        std::uint8_t pct;
        int left;  // of 100
    } cases[] = {
        {kTrowel, 50, 99},         // trunc(3 * 50 / 100) = 1
        {kPick, 0, 100},           // a weapon dig at the default damage share removes nothing
        {std::nullopt, 100, 100},  // the empty hand has no equipment row in these tables
        {999, 100, 100},           // a tool without a row
    };
    for (const auto& c : cases) {
        chunk.AddBlockData({1, 1, 1}, Ids::Stone, 0);
        m_events.clear();
        BlockLogic::RemoveBlock({1.5f, 2, 1.5f}, {0, 1, 0}, &chunk, c.pct, Holding(c.tool));
        EXPECT_EQ(m_events, (std::vector<std::string>{"BLOCK_CHANGE_HP:" + std::to_string(c.left)}));
    }
    // A row with 0 hit points (the slab's record after its table row is gone) breaks at the first dig; a block
    // without a drop row cannot be dug; a broken block whose drop id is 0 claims nothing.
    chunk.AddBlockData({2, 1, 1}, {Ids::Slab, 0, 0, 0});
    chunk.AddBlockData({3, 1, 1}, Ids::Glass, 0);
    m_events.clear();
    BlockLogic::RemoveBlock({3.5f, 2, 1.5f}, {0, 1, 0}, &chunk, 100, Holding(kPick));
    EXPECT_TRUE(m_events.empty());
    BlockLogic::RemoveBlock({2.5f, 2, 1.5f}, {0, 1, 0}, &chunk, 100, Holding(std::nullopt));
    EXPECT_EQ(m_events, (std::vector<std::string>{"BLOCK_BROKE_SUC:-1"}));
    EXPECT_EQ(Sent<GameMsg_C2S_Item_Add>().size(), 1u) << "the slab drops 5002";
}

TEST_F(BlockEditing, PlacingWritesTheBlockAndSpendsOneItem) {
    auto& chunk = m_terrain.Make(0);
    chunk.AddBlockData({4, 10, 4}, Ids::Stone, 0);
    BlockEditActor actor = Holding(301, &Def(Ids::Stone));
    std::vector<Engine::IVec3> asked;
    actor.m_CouldPutBlockDown = [&](const Engine::IVec3& cell) {
        asked.push_back(cell);
        return cell != Engine::IVec3(4, 12, 4);  // the player's own cell under a ceiling
    };
    BlockLogic::PutDownBlock({4.5f, 11, 4.5f}, {0, 1, 0}, &chunk, actor);
    EXPECT_EQ(chunk.GetBlockIDByLocalPosition(4, 11, 4), Ids::Stone);
    ASSERT_EQ(m_terrain.m_placed.size(), 1u);
    EXPECT_EQ(m_terrain.m_placed[0], (BlockAddInfo{0, ChunkBlocks::IndexOf(4, 11, 4), Ids::Stone, 0}));
    const auto removes = Sent<GameMsg_C2S_Item_Remove>();
    ASSERT_EQ(m_sent.size(), 1u);
    ASSERT_EQ(removes.size(), 1u);
    EXPECT_EQ(removes[0]->m_BagId, ItemBagType::Bag);
    EXPECT_EQ(removes[0]->m_GridId, 7);
    EXPECT_EQ(removes[0]->m_Count, 1);
    EXPECT_EQ(removes[0]->m_Type, 0);
    // Refused by the player: nothing changes, nothing goes out.
    BlockLogic::PutDownBlock({4.5f, 12, 4.5f}, {0, 1, 0}, &chunk, actor);
    EXPECT_EQ(asked.back(), Engine::IVec3(4, 12, 4));
    EXPECT_EQ(chunk.GetBlockIDByLocalPosition(4, 12, 4), 0);
    EXPECT_EQ(m_sent.size(), 1u);
    // Nothing held: no placement.
    actor.m_Stack.reset();
    BlockLogic::PutDownBlock({4.5f, 12, 4.5f}, {0, 1, 0}, &chunk, actor);
    EXPECT_EQ(m_terrain.m_placed.size(), 1u);
}

TEST_F(BlockEditing, UnbuildableBlocksAreCheckedInTheGivenChunkOnly) {
    using W = BlockFileWriter;
    LoadBlocks(W::Blocks({{.id = 50, .name = "bedrock", .canBuild = false, .top = {"bedrock"}}}));
    auto& west = m_terrain.Make(0);
    auto& east = m_terrain.Make(1);
    west.AddBlockData({8, 0, 8}, 50, 0);
    east.AddBlockData({0, 0, 8}, 50, 0);
    const BlockEditActor actor = Holding(301, &Def(Ids::Stone));
    Engine::Runtime runtime;
    Data::Tips::SystemTips::ParseTips("Block_Cannot_BeBuild=Nothing can be built on this.\n");
    auto& toasts = Engine::GameObject::Create("toasts").AddComponent<UIStructure::FadeTipsMgr>();
    toasts.m_nCDCountDown = 1;  // a cooldown runs, so the tip waits in the queue
    BlockLogic::PutDownBlock({8.5f, 1, 8.5f}, {0, 1, 0}, &west, actor);
    EXPECT_TRUE(m_terrain.m_placed.empty());
    EXPECT_TRUE(m_sent.empty());
    EXPECT_EQ(toasts.QueueCount(), 1u) << "the refusal shows its tip";
    // The face at the border, hit through the west chunk: the bedrock lies in the east chunk, so it is built on.
    BlockLogic::PutDownBlock({16, 0.5f, 8.5f}, {-1, 0, 0}, &west, actor);
    ASSERT_EQ(m_terrain.m_placed.size(), 1u);
    EXPECT_EQ(west.GetBlockIDByLocalPosition(15, 0, 8), Ids::Stone);
    EXPECT_EQ(toasts.QueueCount(), 1u);
    Data::Tips::SystemTips::Clear();
}

TEST_F(BlockEditing, WithoutAMainPlayerNothingIsEdited) {
    auto& chunk = m_terrain.Make(0);
    chunk.AddBlockData({4, 10, 4}, Ids::Stone, 0);
    LogCapture log;
    BlockLogic::PutDownBlock({4.5f, 11, 4.5f}, {0, 1, 0}, &chunk);
    BlockLogic::RemoveBlock({4.5f, 11, 4.5f}, {0, 1, 0}, &chunk);
    EXPECT_EQ(log.Count("BlockLogic PutDownBlock error, player can not be null."), 1);
    EXPECT_TRUE(m_sent.empty());
    EXPECT_TRUE(m_events.empty());
    EXPECT_EQ(BlockLogic::GetFunBlockPos(20), Engine::Vec3(0));
    BlockLogic::AddFunBlockPos(20, {1, 2, 3});
    EXPECT_EQ(BlockLogic::GetFunBlockPos(20), Engine::Vec3(1, 2, 3));
    BlockLogic::DestroyAllData();
    EXPECT_EQ(BlockLogic::GetFunBlockPos(20), Engine::Vec3(0));
}

}  // namespace
}  // namespace Korvane::Qev::Tests
