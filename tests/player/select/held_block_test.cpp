#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/assets/asset_bundle.h"
#include "player/buff/player_buff.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "player/select/select_fixture.h"
#include "resources/loaders/typed_loaders.h"
#include "world/blocks/terrain_block.h"
#include "world/log_capture.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::PlayerLocation;
using Logic::Player::MainPlayer;
using Logic::Player::PlayerItem;
using Logic::Player::PlayerLogic;
using Logic::Terrain::TerrainBlock;
using Network::Item::ItemMsgInfo;
using namespace SelectIds;

constexpr std::int64_t kRole = 7;

/// The main player in a dungeon, aiming with the selector at the built terrain; stair items have eight
/// sub-blocks.
class HeldBlockTest : public SelectFixture {
protected:
    void SetUp() override {
        SelectFixture::SetUp();
        // Block materials come from an empty folder, so each model's build waits for the loader a few frames.
        m_dir = ScratchFolder("qev_held_blocks");
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
        Loader::BlockLoader::Instance().InitBlockLoader(m_dir.string() + "/");
        m_player = &Engine::GameObject::Create("MainPlayer_7").AddComponent<MainPlayer>();
        auto attr = std::make_shared<Logic::Player::PlayerAttr>();
        attr->SetRoleId(kRole);
        attr->SetRoleLocation(PlayerLocation::GameCopy);
        m_player->SetRoleAttr(attr);
        m_player->SetRoleBuff(std::make_shared<Logic::Player::PlayerBuff>());
        m_player->SetRoleItem(std::make_shared<PlayerItem>());
        m_player->SetSelectorCtrl(m_selector);
        PlayerLogic::SetMainPlayer(m_player, kRole);
        Stand(kWallZ - 3);
    }
    void TearDown() override {
        PlayerLogic::SetMainPlayer(nullptr, 0);
        Engine::AssetBundle::UnloadAll(true);
        std::filesystem::remove_all(m_dir);
        SelectFixture::TearDown();
    }
    PlayerItem& Item() { return *m_player->RoleItem(); }

    /// The server puts a stack (or, with count 0, nothing) in the hand; the main player drops and rebuilds the
    /// held item's extra state as a held-item change does.
    void Hold(std::int32_t itemId, std::uint16_t count = 10, int refreshes = 1) {
        ItemMsgInfo stack;
        stack.m_BagId = Common::ItemBagType::ShortCut, stack.m_nGridId = 1, stack.m_ItemId = itemId;
        stack.m_nCount = count, stack.m_IsEquip = true;
        for (int i = 0; i < refreshes; ++i) Item().RefreshUsingItem(&stack);
        m_player->DestroyExtraUsing();
        m_player->RefreshExtraUsing();
    }
    /// Runs frames until no block model is being built.
    void Finish() {
        for (int i = 0; i < 3000 && m_player->UseBlockRequests() > 0; ++i) {
            m_runtime.RunFrame();
            usleep(1000);  // bundles are read on worker threads
        }
        m_runtime.RunFrame();
        ASSERT_EQ(m_player->UseBlockRequests(), 0u) << "finished requests leave no record";
    }
    /// Block models alive in the scene, as (block, sub-block).
    std::vector<std::pair<int, int>> Models() {
        std::vector<std::pair<int, int>> out;
        for (Engine::Scene* scene : {&m_runtime.Scenes().Active(), &m_runtime.Scenes().Persistent()})
            for (std::size_t i = 0; i < scene->RootCount(); ++i)
                for (TerrainBlock* model : scene->Root(i).GetComponentsInChildren<TerrainBlock>(true))
                    out.emplace_back(model->MainBlock()->BlockId(), model->MainBlock()->BlockSubId());
        return out;
    }
    int ChosenSub() const {
        const auto* chosen = m_player->RoleItem()->UsingBlock();
        return chosen ? chosen->BlockSubId() : -1;
    }

    std::filesystem::path m_dir;
    MainPlayer* m_player = nullptr;
};

TEST_F(HeldBlockTest, KeysCycleThroughTheSubBlocksAndTheModelFollows) {
    Hold(kStairItem);
    Finish();
    EXPECT_EQ(m_player->UsingBlocks().size(), 8u);
    EXPECT_EQ(Models(), (std::vector<std::pair<int, int>>{{Ids::Stair, 0}}));
    // E from the first wraps to the last; Q from the last back to the first.
    const struct {
        bool next;
        int index;
    } steps[] = {{false, 7}, {false, 6}, {true, 7}, {true, 0}, {true, 1}};
    for (const auto& step : steps) {
        step.next ? m_player->ChooseNextBlock() : m_player->ChoosePreviousBlock();
        Finish();
        EXPECT_EQ(m_player->UsingIndex(), step.index);
        EXPECT_EQ(ChosenSub(), step.index);
        EXPECT_EQ(Models(), (std::vector<std::pair<int, int>>{{Ids::Stair, step.index}}));
    }
}

TEST_F(HeldBlockTest, OnlyTheNewestRequestIsShown) {
    Hold(kStairItem);
    m_player->ChooseNextBlock();
    m_player->ChooseNextBlock();
    EXPECT_EQ(m_player->UseBlockRequests(), 3u);
    Finish();
    EXPECT_EQ(Models(), (std::vector<std::pair<int, int>>{{Ids::Stair, 2}}));
    EXPECT_EQ(m_player->UsingBlockModel()->MainBlock()->BlockSubId(), 2);
}

TEST_F(HeldBlockTest, PreviewStandsOnTheFreeCellUnderTheCrossHair) {
    Hold(kStoneItem);
    Finish();
    // The wall's face is at z = 10 in front of the eye: the stone would go into the cell before it.
    // A block in hand shows as a card, which reaches as far as a hand.
    m_selector->SetItemType(Common::ItemType::Tool);
    m_selector->OnUpdate();
    TerrainBlock* model = m_player->UsingBlockModel().Get();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->IsActive());
    EXPECT_EQ(model->GetTransform().Position(), Engine::Vec3(8, 5, 9));
    // Looking down at the floor: on top of it.
    m_camera->GetTransform().SetEulerAngles({60, 0, 0});
    m_selector->OnUpdate();
    EXPECT_EQ(model->GetTransform().Position().y, 4);
    // At the sky nothing is selected and the preview hides where it was.
    m_camera->GetTransform().SetEulerAngles({-80, 0, 0});
    m_selector->OnUpdate();
    EXPECT_FALSE(model->IsActive());
    EXPECT_EQ(model->GetTransform().Position().y, 4);
}

TEST_F(HeldBlockTest, WhereBlocksMayBeUsed) {
    const auto& items = Data::StaticData::ItemMgr();
    const auto* block = items.GetItemById(kStoneItem);
    const auto* gift = items.GetItemById(kGiftItem);
    const struct {
        bool admin;
        const Data::Item::ItemInfo* row;
        PlayerLocation where;
        bool ownHome, allowed;
    } cases[] = {
        {false, block, PlayerLocation::GameCopy, false, true},
        {false, block, PlayerLocation::SurviveBattle, false, true},
        {false, block, PlayerLocation::Public, false, false},
        {true, block, PlayerLocation::Public, false, true},
        {true, nullptr, PlayerLocation::Public, false, true},
        {false, nullptr, PlayerLocation::GameCopy, false, false},
        {false, block, PlayerLocation::Homeland, true, true},
        {false, gift, PlayerLocation::Homeland, true, false},  // a gift is not built in one's own homeland
        {false, gift, PlayerLocation::Homeland, false, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainPlayer::CanUseBlockAt(c.admin, c.row, c.where, c.ownHome), c.allowed)
            << c.admin << " " << (c.row ? c.row->ItemId : 0) << " " << int(c.where) << " " << c.ownHome;

    // In the lobby the sub-blocks are known but no model is asked for and nothing is chosen.
    m_player->RoleAttr()->SetRoleLocation(PlayerLocation::Public);
    Hold(kStairItem);
    EXPECT_EQ(m_player->UsingBlocks().size(), 8u);
    EXPECT_EQ(m_player->UseBlockRequests(), 0u);
    EXPECT_EQ(ChosenSub(), -1);
    m_player->ChooseNextBlock();
    EXPECT_EQ(m_player->UseBlockRequests(), 0u);
}

TEST_F(HeldBlockTest, ABlockMovedOntoTheSelectedSlotIsReadyToPlace) {
    // The server's change puts stone on the selected grid. The player logic has taken it into the hand from the
    // bag before the main player's handler runs, so the held stack of before is the stone already.
    ItemMsgInfo stack;
    stack.m_BagId = Common::ItemBagType::ShortCut, stack.m_nGridId = 1, stack.m_ItemId = kStoneItem;
    stack.m_nCount = 10, stack.m_IsEquip = true;
    Item().RefreshUsingItem(&stack);
    Network::Item::GameMsg_S2C_Item_Change change;
    change.m_RoleId = kRole;
    change.m_ItemList = std::vector<ItemMsgInfo>{stack};
    Item().RefershItem(change.m_ItemList);
    ASSERT_FALSE(MainPlayer::NeedChangeUsingItem(Item().UsedItem(), Item().UsingItem()));
    m_player->OnMsgItemChange(change);
    Finish();
    EXPECT_EQ(ChosenSub(), 0);
    EXPECT_EQ(Models(), (std::vector<std::pair<int, int>>{{Ids::Stone, 0}}));
    // A further change of the same stack (one block placed) keeps the chosen block and its one model.
    stack.m_nCount = 9;
    change.m_ItemList = std::vector<ItemMsgInfo>{stack};
    Item().RefershItem(change.m_ItemList);
    m_player->OnMsgItemChange(change);
    Finish();
    EXPECT_EQ(ChosenSub(), 0);
    EXPECT_EQ(Models(), (std::vector<std::pair<int, int>>{{Ids::Stone, 0}}));
}

TEST_F(HeldBlockTest, TakingAnotherItemDropsTheBlock) {
    Hold(kStairItem);
    m_player->ChooseNextBlock();
    Finish();
    Hold(kGun);
    Finish();
    EXPECT_TRUE(m_player->UsingBlocks().empty());
    EXPECT_EQ(m_player->UsingIndex(), 0);
    EXPECT_EQ(m_player->UsingBlockModel().Get(), nullptr);
    EXPECT_EQ(ChosenSub(), -1);
    EXPECT_TRUE(Models().empty());
}

TEST_F(HeldBlockTest, UsingUpTheLastBlockDropsItsPreview) {
    // The server empties the hand twice, so the previous held stack is already gone when the state is dropped.
    Hold(kStairItem);
    m_player->ChooseNextBlock();
    Finish();
    Hold(kStairItem, 0, 2);
    EXPECT_EQ(Item().UsedItem(), nullptr);
    Finish();
    EXPECT_EQ(ChosenSub(), -1);
    EXPECT_EQ(m_player->UsingIndex(), 0);
    EXPECT_TRUE(Models().empty());
}

TEST_F(HeldBlockTest, PuttingTheBlockAwayVoidsModelsStillBeingBuilt) {
    Hold(kStairItem);
    m_player->ChooseNextBlock();
    ASSERT_EQ(m_player->UseBlockRequests(), 2u);
    Hold(kGun);
    EXPECT_EQ(m_player->UseBlockRequests(), 0u);
    for (int i = 0; i < 200; ++i) {
        m_runtime.RunFrame();
        usleep(1000);
    }
    EXPECT_TRUE(Models().empty()) << "both models were destroyed as they finished";
    EXPECT_EQ(m_player->UsingBlockModel().Get(), nullptr);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
