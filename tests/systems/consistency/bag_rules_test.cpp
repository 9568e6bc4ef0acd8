// The stand-in server's bag and chest rules as the client meets them: what a move reports, which refusals carry
// which codes, and chests whose content is taken and stays taken across a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "net/server_client.h"
#include "pack_tables.h"
#include "rules/bag_rules.h"
#include "server_core.h"
#include "stand_in_server.h"

namespace Korvane::Qev::Tests {
namespace {

using namespace Network;
using Common::BagTabType;
using Common::ItemBagType;
using Item::ItemMsgInfo;

// Each test gets a fresh directory, server and role under the account "rules". The helpers send
// one request and read its answer from the same connection, so a test has to take up the replies
// in step with what it sends.
class BagRules : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::temp_directory_path() / ("qev-bag-rules-" + std::to_string(::getpid()));
        // With no saved state left over, the login in `Start` creates a new role with the starting
        // stacks, which several tests count on.
        std::filesystem::remove_all(m_dir);
        std::string error;
        ASSERT_TRUE(Pack::Tables::PackTables(QEV_CONTENT_DIR, m_dir, error)) << error;
        Start();
    }
    void TearDown() override {
        // The connection is closed before the server goes, and the server before its directory.
        m_role = {};
        m_server.reset();
        std::filesystem::remove_all(m_dir);
    }
    // Serves as first start and as restart. The directory is left alone, so a second call finds
    // the saved state and the same account name brings back the same role.
    void Start() {
        m_role = {};
        // Released before the next server is constructed, so that two never share the state file.
        m_server.reset();
        m_server = std::make_unique<Server::StandInServer>(Server::ServerOptions{m_dir, m_dir / "state.json", 0, 0});
        std::string error;
        ASSERT_TRUE(m_server->Start(error)) << error;
        m_role = Network::Testing::LogIn(*m_server, "rules");
        ASSERT_TRUE(m_role.m_reply);
    }
    Network::Testing::SyncClient& Game() { return *m_role.m_game; }
    // Waits for the next item change. No reply and a reply without a list both give an empty
    // vector, so callers check the size before they index.
    std::vector<ItemMsgInfo> Changed() {
        auto change = Game().Await<Item::GameMsg_S2C_Item_Change>();
        return change && change->m_ItemList ? *change->m_ItemList : std::vector<ItemMsgInfo>{};
    }
    // Returns the last stack of the change, with the count it now has and not the number claimed:
    // 10 claimed onto a stack of 5 comes back as 15. If nothing changed, the result is a default
    // stack. The change is consumed here, so a following `Changed()` reads the answer to the next
    // request.
    ItemMsgInfo Claim(std::int32_t item, std::int32_t count) {
        Item::GameMsg_C2S_Item_Add add;
        add.m_nType = 1;  // a pick-up: kind 0 is the administrators' command
        add.m_nItemID = item;
        add.m_nItemCnt = count;
        Game().Send(add);
        const auto changed = Changed();
        return changed.empty() ? ItemMsgInfo{} : changed.back();
    }
    // Only the place is taken from `from`; the count is passed separately so that a test can ask
    // for part of a stack or for too much. It does not wait: the caller reads the outcome with
    // `Changed()` or `MoveRefusal()`.
    void Move(const ItemMsgInfo& from, ItemBagType bag, BagTabType tab, std::int32_t grid, std::uint16_t count) {
        Item::GameMsg_C2S_Item_Move_Slot move;
        move.m_FromBagId = from.m_BagId;
        move.m_FromTabId = from.m_TabType;
        move.m_FromSlot = from.m_nGridId;
        move.m_ToBagId = bag;
        move.m_ToTabId = tab;
        move.m_ToSlot = grid;
        move.m_MoveCount = count;
        Game().Send(move);
    }
    /// The saved role loses its carried containers, as one made before bags were carried; the server restarts.
    void DropCarriedContainers() {
        // Connection and server are shut down before the file is edited, so that the edit is not
        // made underneath a running server; `Start` then loads the edited state.
        m_role = {};
        m_server.reset();
        nlohmann::json state = nlohmann::json::parse(std::ifstream(m_dir / "state.json"));
        auto& items = state["accounts"]["rules"]["items"];
        // Removes only stacks lying in the bag of bags. Containers in the wardrobe stay, which the
        // container test relies on.
        items.erase(std::remove_if(items.begin(), items.end(),
                                   [](const nlohmann::json& s) {
                                       return s["bag"].get<int>() == static_cast<int>(ItemBagType::Bag);
                                   }),
                    items.end());
        // The temporary stream is closed at the end of this statement, so the whole text is in the
        // file before `Start` reads it.
        std::ofstream(m_dir / "state.json", std::ios::trunc) << state.dump();
        Start();
    }
    // Gives 0 when no refusal arrives, so a move that was wrongly accepted shows up as a mismatch
    // with the expected code.
    std::int32_t MoveRefusal() {
        auto fail = Game().Await<Item::GameMsg_S2C_Item_Move_Slot_Fail>();
        return fail ? fail->m_ErrorCode : 0;
    }

    std::filesystem::path m_dir;
    std::unique_ptr<Server::StandInServer> m_server;
    // Replaced by each `Start`, so references obtained from `Game()` do not survive a restart.
    Network::Testing::LoggedIn m_role;
};

TEST_F(BagRules, ItemsGoToTheirOwnBagsAndAVacatedGridKeepsNoUid) {
    // The returned record supplies the uid and the grid that the move below starts from.
    const ItemMsgInfo bow = Claim(501, 1);
    EXPECT_EQ(bow.m_BagId, ItemBagType::Item);
    const ItemMsgInfo log = Claim(201, 3);
    EXPECT_EQ(log.m_BagId, ItemBagType::Props);
    EXPECT_EQ(log.m_TabType, BagTabType::PROP_PROP);
    EXPECT_EQ(Claim(701, 1).m_TabType, BagTabType::WARDROBE_COAT);
    // Weapon shards and star power live in the prop tab, where the weapon rules take them from.
    for (const std::int32_t goods : {109091511, 109090018}) {
        const ItemMsgInfo stack = Claim(goods, 2);
        EXPECT_EQ(stack.m_BagId, ItemBagType::Props) << goods;
        EXPECT_EQ(stack.m_TabType, BagTabType::PROP_PROP) << goods;
    }

    Move(bow, ItemBagType::ShortCut, BagTabType::BAG_DEFAULT, 2, 1);
    const auto moved = Changed();
    ASSERT_EQ(moved.size(), 2u);
    // A move reports two records, first the grid that was left, then the one reached. The first
    // keeps the item id but has count 0 and uid 0; the uid appears only in the second, so a client
    // clearing the first does not drop the weapon.
    EXPECT_EQ(moved[0].m_nCount, 0);
    EXPECT_EQ(moved[0].m_ItemUId, 0) << "the weapon's records must survive the grid it left";
    EXPECT_EQ(moved[0].m_ItemId, 501);
    EXPECT_EQ(moved[1].m_ItemUId, bow.m_ItemUId);
    EXPECT_EQ(moved[1].m_BagId, ItemBagType::ShortCut);
}

TEST_F(BagRules, TheStackOnTheSelectedShortcutGridIsInHandHoweverItGotThere) {
    const ItemMsgInfo dirt = Claim(101, 1);
    ASSERT_EQ(dirt.m_BagId, ItemBagType::Item);
    Item::GameMsg_C2S_Item_Selected_Slot select;
    select.m_GridId = 2;
    Game().Send(select);
    // The selection must be confirmed before the move, as the point is a stack arriving on a grid
    // that is already selected.
    ASSERT_TRUE(Game().Await<Item::GameMsg_S2C_Item_Selected_Slot_Suc>());

    // Moves the whole stack, whose count may be above the 1 claimed if the claim topped up a
    // starting stack. Moving a part would leave the source grid occupied.
    Move(dirt, ItemBagType::ShortCut, BagTabType::BAG_DEFAULT, 2, dirt.m_nCount);
    auto moved = Changed();
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_TRUE(moved[1].m_IsEquip) << "moved onto the selected grid, the dirt is in hand";
    // On along the bar: the record of the grid it left empties the hand; the grid it reached is not selected.
    Move(moved[1], ItemBagType::ShortCut, BagTabType::BAG_DEFAULT, 3, dirt.m_nCount);
    moved = Changed();
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[0].m_nGridId, 2);
    EXPECT_EQ(moved[0].m_nCount, 0);
    // The flag on a record with count 0 tells the client that what was in hand is gone. Without it
    // the client would see a grid emptied but not the hand.
    EXPECT_TRUE(moved[0].m_IsEquip);
    EXPECT_FALSE(moved[1].m_IsEquip);
    // Selecting its grid again finds the stored stack unflagged, and flags it.
    select.m_GridId = 3;
    Game().Send(select);
    moved = Changed();
    // Nothing moves this time, so a single record comes back, the same stack with its flag
    // changed.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0].m_ItemUId, dirt.m_ItemUId);
    EXPECT_TRUE(moved[0].m_IsEquip);
}

TEST_F(BagRules, ClothingMovedOntoItsSlotIsWornAndMovedBackIsTakenOff) {
    const ItemMsgInfo shirt = Claim(701, 1);
    ASSERT_EQ(shirt.m_BagId, ItemBagType::Cloth);
    // Onto another slot than its own: refused.
    Move(shirt, ItemBagType::Equip, BagTabType::BAG_DEFAULT, 3, 1);
    auto refused = Game().Await<Item::GameMsg_S2C_Item_Move_Slot_Fail>();
    ASSERT_TRUE(refused);
    // The refusal leaves the shirt where it was, so the same record can be used for the valid move
    // below.
    EXPECT_EQ(refused->m_ErrorCode, 1215);

    Move(shirt, ItemBagType::Equip, BagTabType::BAG_DEFAULT, 2, 1);
    auto worn = Changed();
    // Only the last record is examined, the slot the shirt ended up on; how many come before it is
    // left open.
    ASSERT_FALSE(worn.empty());
    EXPECT_EQ(worn.back().m_BagId, ItemBagType::Equip);
    EXPECT_EQ(worn.back().m_nGridId, 2);
    EXPECT_TRUE(worn.back().m_IsEquip);

    // Starts from the worn record, not from `shirt`, because the source is now grid 2 of the
    // equipment bag.
    Move(worn.back(), ItemBagType::Cloth, BagTabType::WARDROBE_COAT, 0, 1);
    const auto off = Changed();
    ASSERT_EQ(off.size(), 2u);
    EXPECT_EQ(off[1].m_BagId, ItemBagType::Cloth);
    EXPECT_EQ(off[1].m_TabType, BagTabType::WARDROBE_COAT);
    EXPECT_FALSE(off[1].m_IsEquip);
}

TEST_F(BagRules, RefusalsCarryTheirCodesAndChangeNothing) {
    const ItemMsgInfo bow = Claim(501, 1);
    // The dirt tops up the role's starting stack.
    const ItemMsgInfo dirt = Claim(101, 10);
    // One above the stack's real count, taken from the server's answer so that the case holds
    // whatever amount the role starts with.
    const auto tooMany = static_cast<std::uint16_t>(dirt.m_nCount + 1);
    // All cases reuse the records claimed above. That works only because a refusal changes
    // nothing: if one move went through, the later cases would start from an outdated place or
    // count.
    const struct {
        ItemMsgInfo from;
        ItemBagType bag;
        BagTabType tab;
        std::int32_t grid;
        std::uint16_t count;
        std::int32_t code;
    } cases[] = {
        {bow, ItemBagType::Props, BagTabType::PROP_PROP, 0, 1, 1215},                // not a place for a weapon
        {dirt, ItemBagType::Item, BagTabType::BAG_DEFAULT, 11, tooMany, 1217},       // more than the stack holds
        {dirt, ItemBagType::Item, BagTabType::BAG_DEFAULT, bow.m_nGridId, 3, 1224},  // part of it onto a bow
        {dirt, ItemBagType::Item, BagTabType::BAG_DEFAULT, 500, 1, 1215},            // beyond the bag's grids
    };
    for (const auto& c : cases) {
        Move(c.from, c.bag, c.tab, c.grid, c.count);
        EXPECT_EQ(MoveRefusal(), c.code) << c.code;
    }
    // A full stack takes no more.
    const ItemMsgInfo more = Claim(101, 64 - dirt.m_nCount);
    ASSERT_EQ(more.m_nCount, 64);
    // The first stack is full, so these 5 have to start another one, and that one is then pushed
    // onto the full stack.
    const ItemMsgInfo rest = Claim(101, 5);
    Move(rest, ItemBagType::Item, BagTabType::BAG_DEFAULT, more.m_nGridId, 5);
    EXPECT_EQ(MoveRefusal(), 1237);

    // What is worn cannot be thrown away.
    Item::GameMsg_C2S_Item_Remove remove;
    // Filled in early but sent only after the shirt has been put on. Grid 2 is the shirt's slot,
    // the same one the clothing test moves it to.
    remove.m_BagId = ItemBagType::Equip;
    remove.m_GridId = 2;
    remove.m_Count = 1;
    const ItemMsgInfo shirt = Claim(701, 1);
    Item::GameMsg_C2S_UseItem wear;
    wear.m_nBagID = shirt.m_BagId;
    wear.m_TabId = shirt.m_TabType;
    wear.m_nGridID = shirt.m_nGridId;
    Game().Send(wear);
    // The removal may be sent only once the shirt is worn; before that the slot need not hold it.
    ASSERT_TRUE(Game().Await<Item::GameMsg_S2C_UseItem_Suc>());
    Game().Send(remove);
    auto refused = Game().Await<Item::GameMsg_S2C_Item_Remove_Fail>();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->m_ErrorCode, 1222);
}

TEST_F(BagRules, ContainersOpenTheirBagsAndASmallerOneCannotTakeOverAFullerBag) {
    // The same request is sent twice, first against an occupied grid 4 and then against an empty
    // one, so the different outcomes come from the role's state alone.
    Item::GameMsg_C2S_BagItem_Add carry;
    carry.m_FromBagId = ItemBagType::Cloth;
    carry.m_FromSlot = 0;
    carry.m_ToBagId = ItemBagType::Bag;
    carry.m_ToSlot = 4;
    // A new role already carries a container at grid 4: another one cannot go there.
    Claim(723, 1);
    Game().Send(carry);
    auto taken = Game().Await<Item::GameMsg_S2C_BagItem_Add_Fail>();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->m_Error, 1215);

    // A role that carries none: a container put into the empty grid 4 opens the item bag.
    DropCarriedContainers();
    // The 723 refused above still lies in wardrobe grid 0, since only carried containers were
    // dropped. This 722 therefore takes grid 1, and the request below, which names grid 0, carries
    // the 723.
    Claim(722, 1);
    Game().Send(carry);
    const auto carried = Changed();
    // The vacated wardrobe grid comes first, the carried container second, in the same order as
    // for a move.
    ASSERT_EQ(carried.size(), 2u);
    EXPECT_EQ(carried[1].m_BagId, ItemBagType::Bag);
    EXPECT_TRUE(carried[1].m_IsEquip);
    // Eight stacks in the item bag of 12 grids (the starting three and five new): the pack of 6 may not replace it.
    for (const std::int32_t item : {101, 102, 103, 104, 105, 106, 107}) Claim(item, 1);
    // Names the 722 left in wardrobe grid 1. Eight stacks do not fit into its 6 grids, so the
    // change must be refused. The seven claims add only five stacks because two of them top up
    // stacks already there.
    Item::GameMsg_C2S_BagItem_BagChange swap;
    swap.m_BagId = ItemBagType::Cloth;
    swap.m_TabId = BagTabType::WARDROBE_BAG;
    swap.m_GridId = 1;
    Game().Send(swap);
    // This refusal arrives as a different message from that of a move, with its code in `m_Error`
    // instead of `m_ErrorCode`.
    auto refused = Game().Await<Item::GameMsg_S2C_Equip_Fail>();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->m_Error, 1218);
}

TEST_F(BagRules, ChestLootIsTakenOnceAndStaysTakenAcrossARestart) {
    RoleTreasure::GameMsg_C2S_RoleTreasure_Open open;
    open.m_nTreasureId = 1;
    Game().Send(open);
    auto opened = Game().Await<RoleTreasure::GameMsg_S2C_RoleTreasure_Open>();
    ASSERT_TRUE(opened);
    ASSERT_EQ(opened->m_ItemList.size(), 2u);
    EXPECT_EQ(opened->m_ItemList[0].m_ItemId, 301);

    // Names the chest's grid, not the item, so the same request can be sent again below to ask for
    // loot that is already gone.
    RoleTreasure::GameMsg_C2S_RoleTreasure_MoveItem take;
    take.m_nTreasureId = 1;
    take.m_nGridId = 0;
    Game().Send(take);
    // Taking loot is answered on two sides: the stack gained in the bag, then the chest's own grid
    // falling to 0. The test reads them in that order.
    const auto gained = Changed();
    ASSERT_EQ(gained.size(), 1u);
    EXPECT_EQ(gained[0].m_ItemId, 301);
    EXPECT_EQ(gained[0].m_nCount, 3);
    auto emptied = Game().Await<RoleTreasure::GameMsg_S2C_RoleTreasure_ChangeItem>();
    ASSERT_TRUE(emptied);
    EXPECT_EQ(emptied->m_nItemCount, 0);
    Game().Send(take);
    EXPECT_TRUE(Game().Await<RoleTreasure::GameMsg_S2C_RoleTreasure_ChangeItem_Fail>());

    // An id with no chest behind it must be refused, not answered with an empty list.
    open.m_nTreasureId = 99;
    Game().Send(open);
    EXPECT_TRUE(Game().Await<RoleTreasure::GameMsg_S2C_RoleTreasure_Open_Fail>());

    Start();
    // Set back to 1, because the message still carries the id 99 of the refused request.
    open.m_nTreasureId = 1;
    Game().Send(open);
    opened = Game().Await<RoleTreasure::GameMsg_S2C_RoleTreasure_Open>();
    ASSERT_TRUE(opened);
    // Taken loot is left out of the list instead of being shown with count 0, so the remaining
    // item moves up to index 0.
    ASSERT_EQ(opened->m_ItemList.size(), 1u);
    EXPECT_EQ(opened->m_ItemList[0].m_ItemId, 601);
    // `Start` has logged in again, so this is the list of the new login and shows what was saved.
    ASSERT_TRUE(m_role.m_reply->m_ItemList);
    EXPECT_TRUE(std::ranges::any_of(*m_role.m_reply->m_ItemList, [](const ItemMsgInfo& s) {
        return s.m_ItemId == 301 && s.m_nCount == 3;
    })) << "the bread stayed in the bag";
}

TEST_F(BagRules, ANewRoleStartsWithItsThreeContainersAndAmmunitionForItsBow) {
    // Calls the rules directly on a second core that reads the packed tables but is given an empty
    // state path, so the role below is a local object apart from the one that is logged in.
    Server::ServerCore core(Server::ServerOptions{m_dir, {}, 0, 0});
    Server::Role role;
    Server::GiveStartingStacks(core, role);
    // Points into `role.m_items`, so the role must not gain or lose stacks while the map is used.
    // Two containers on one grid would share a key and fail the count of 3.
    std::map<std::int32_t, const ItemMsgInfo*> containers;
    for (const auto& s : role.m_items)
        if (s.m_BagId == ItemBagType::Bag) containers[s.m_nGridId] = &s;
    // Has to be fatal: with fewer containers `at` below could throw for a missing grid.
    ASSERT_EQ(containers.size(), 3u);
    EXPECT_TRUE(containers.at(4)->m_IsEquip) << "the carried item bag";
    EXPECT_FALSE(containers.at(5)->m_IsEquip);
    // The capacities are worked out from this role, so they show that the starting containers
    // really open the bags and do not merely lie on their grids.
    EXPECT_EQ(Server::BagCapacity(core, role, ItemBagType::Item), 12);
    EXPECT_EQ(Server::BagCapacity(core, role, ItemBagType::Props), 12);
    EXPECT_EQ(Server::BagCapacity(core, role, ItemBagType::Cloth), 6);
    EXPECT_EQ(Server::BagCapacity(core, role, ItemBagType::ShortCut), 5);
    // The bow's ammunition is an item of type 8 whose sub type is the bow's ammunition kind.
    const auto* bow = core.Tables().m_item.GetItemById(501);
    ASSERT_TRUE(bow);
    bool arrows = false;
    for (const auto& s : role.m_items) {
        // Each starting stack must have a row in the item table; a missing one ends the test here,
        // before the row is read.
        const auto* row = core.Tables().m_item.GetItemById(s.m_ItemId);
        ASSERT_TRUE(row) << s.m_ItemId;
        // One matching stack is enough. Both type and sub type have to fit, so ammunition for
        // another kind of weapon does not count.
        arrows = arrows || (row->TypeId == Common::ItemType::Ammo &&
                            row->SubTypeID == static_cast<std::uint16_t>(Common::AmorType::Bow));
    }
    EXPECT_TRUE(arrows);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
