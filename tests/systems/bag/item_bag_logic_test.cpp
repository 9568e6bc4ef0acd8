/*
 * Tests the client's model of a player's bags: the login fill, the changes that follow, the marks
 * for new items, the search for free grids and ammunition, and the move messages sent out. The
 * model is static, so the fixture wipes it around each test. Stacks enter through LogIn or Change
 * and are read back through the static getters, while outgoing messages land in m_sent. A bag's
 * capacity comes from the container that the main player carries for it, so tests that depend on
 * free grids call Carry first.
 */
#include "systems/bag/item_bag_logic.h"

#include <gtest/gtest.h>

#include "bag_fixture.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::AmorType;
using Logic::ItemBag::PlacementPlan;
namespace Item = Network::Item;

using ItemBagModel = BagFixture;

// Copies the plan in its own order, so comparisons also check which grid is filled first, not just
// the amounts.
std::vector<std::pair<std::int32_t, std::uint16_t>> Entries(const PlacementPlan& plan) {
    return {plan.begin(), plan.end()};
}

TEST_F(ItemBagModel, LoginFillKeepsTheLaterStackOfATwiceAnnouncedGridAndOpensContainerBags) {
    // Both Item stacks claim grid 3, and the second wins. The kPack stack sits at grid 5 of the
    // bag of bags, and that grid number is the id of the bag it opens, Props.
    LogIn({Stack(ItemBagType::Item, 3, kDirt, 5, 1), Stack(ItemBagType::Item, 3, kBread, 2, 2),
           Stack(ItemBagType::Bag, 5, kPack, 1, 3), Stack(ItemBagType::Equip, 2, 701, 1, 4)});
    ASSERT_TRUE(ItemBagLogic::GetBagItem(ItemBagType::Item, BagTabType::BAG_DEFAULT, 3));
    EXPECT_EQ(ItemBagLogic::GetBagItem(ItemBagType::Item, BagTabType::BAG_DEFAULT, 3)->m_ItemId, kBread);
    EXPECT_TRUE(Logged("same item grid has appair,Item,3,301"));
    // The container opens an empty bag 5; the container and the worn piece are not kept.
    ASSERT_TRUE(ItemBagLogic::GetItemsByBagId(ItemBagType::Props));
    // An opened bag is present but empty, whereas a bag that is not kept gives null, as the next
    // two checks show.
    EXPECT_TRUE(ItemBagLogic::GetItemsByBagId(ItemBagType::Props)->Empty());
    EXPECT_FALSE(ItemBagLogic::GetItemsByBagId(ItemBagType::Bag));
    EXPECT_FALSE(ItemBagLogic::GetItemsByBagId(ItemBagType::Equip));
    // Login stacks stay out of the uid map, and nothing is marked new.
    EXPECT_FALSE(ItemBagLogic::GetItemByUId(2));
    EXPECT_FALSE(ItemBagLogic::IsHasNewItem());
}

TEST_F(ItemBagModel, ChangesReplaceStacksMarkOnlyNewWeaponsOfTheItemBagAndRemoveAtCountZero) {
    LogIn({Stack(ItemBagType::Item, 0, kDirt, 5, 1)});
    const auto before = ItemBagLogic::GetBagItem(ItemBagType::Item, BagTabType::BAG_DEFAULT, 0);
    // One message covers four cases: a larger count for a known stack, a new stack that is no
    // weapon, a new weapon, and a new stack outside the item bag. Only the last two are marked
    // new.
    Change({Stack(ItemBagType::Item, 0, kDirt, 9, 1), Stack(ItemBagType::Item, 1, kBread, 3, 2),
            Stack(ItemBagType::Item, 2, kBow, 1, 3), Stack(ItemBagType::Props, 0, 201, 4, 4, BagTabType::PROP_PROP)});
    const auto after = ItemBagLogic::GetBagItem(ItemBagType::Item, BagTabType::BAG_DEFAULT, 0);
    EXPECT_EQ(before->m_nCount, 5) << "a holder of the old stack keeps its values";
    EXPECT_EQ(after->m_nCount, 9);
    EXPECT_FALSE(after->IsNew()) << "topped up in place";
    EXPECT_FALSE(ItemBagLogic::GetBagItem(ItemBagType::Item, BagTabType::BAG_DEFAULT, 1)->IsNew());
    EXPECT_TRUE(ItemBagLogic::GetBagItem(ItemBagType::Item, BagTabType::BAG_DEFAULT, 2)->IsNew());
    EXPECT_TRUE(ItemBagLogic::CheckHasNewInBag(ItemBagType::Props)) << "other bags mark every new stack";
    EXPECT_TRUE(ItemBagLogic::CheckHasNewInBagTab(BagTabType::PROP_PROP));
    EXPECT_EQ(ItemBagLogic::GetBagItemCount(kDirt), 9);

    // Count 0: the grid, the uid and the mark go.
    Change({Stack(ItemBagType::Item, 2, kBow, 0, 3)});
    EXPECT_FALSE(ItemBagLogic::GetBagItem(ItemBagType::Item, BagTabType::BAG_DEFAULT, 2));
    EXPECT_FALSE(ItemBagLogic::GetItemByUId(3));
    EXPECT_FALSE(ItemBagLogic::CheckHasNewInBag(ItemBagType::Item));
    // Another role's change, or one before the main player exists, is dropped.
    Change({Stack(ItemBagType::Item, 5, kDirt, 1, 9)}, kBagRole + 1);
    EXPECT_FALSE(ItemBagLogic::GetBagItem(ItemBagType::Item, BagTabType::BAG_DEFAULT, 5));
}

TEST_F(ItemBagModel, OnePopUpAMessageForTheFirstItemThatGrew) {
    LogIn({Stack(ItemBagType::Item, 0, kDirt, 5, 1)});
    // The cases share one model, so each starts from what the one before left and their order
    // matters. Dirt goes from grid 0 to grid 4 and back, staying at 5 in total. The third case
    // then puts 7 arrows at grid 2, which the fourth removes while adding 4 at grid 3.
    const struct {
        std::vector<ItemMsgInfo> change;
        std::optional<std::pair<std::int32_t, std::int32_t>> shown;
    } cases[] = {
        // A move to a free grid in either order of its two records shows nothing.
        {{Stack(ItemBagType::Item, 0, kDirt, 0), Stack(ItemBagType::Item, 4, kDirt, 5, 1)}, std::nullopt},
        {{Stack(ItemBagType::Item, 0, kDirt, 5, 1), Stack(ItemBagType::Item, 4, kDirt, 0)}, std::nullopt},
        // Two gains: the first listed.
        {{Stack(ItemBagType::Item, 1, kBread, 2, 5), Stack(ItemBagType::Item, 2, kArrow, 7, 6)}, {{kBread, 2}}},
        // A removal listed after a gain of the same item sets its new count to 0.
        {{Stack(ItemBagType::Item, 3, kArrow, 4, 7), Stack(ItemBagType::Item, 2, kArrow, 0, 6)}, std::nullopt},
    };
    for (const auto& c : cases) {
        Change(c.change);
        // Also checks that the value belongs to the latest message: the bread gain of the third
        // case must be gone after the fourth.
        EXPECT_EQ(ItemBagLogic::LastGainShown(), c.shown);
    }
}

// The listener is a plain function and can capture nothing, so its count lives here. Nothing
// resets it, so tests must compare against an earlier reading and not against a fixed number.
int s_redPoints = 0;
void CountRedPoint() { ++s_redPoints; }

TEST_F(ItemBagModel, ANewLoginDropsTheMarksOfTheRoleBefore) {
    const auto listener = Common::Callback<>::Of(&CountRedPoint);
    Common::Messenger<>::AddListener(Common::MessengerEventDef::UI_ITEMBAG_REDPOINT_CHANGE, listener);
    int& redPoints = s_redPoints;
    LogIn({});
    Change({Stack(ItemBagType::Props, 0, 201, 4, 4, BagTabType::PROP_PROP)});
    ASSERT_TRUE(ItemBagLogic::IsHasNewItem());
    const int marked = redPoints;
    // Wiping the data must also broadcast the red point event, exactly once, or the interface
    // would go on showing the old marks.
    ItemBagLogic::DestroyAllData();
    EXPECT_FALSE(ItemBagLogic::IsHasNewItem());
    EXPECT_FALSE(ItemBagLogic::CheckHasNewInBagTab(BagTabType::PROP_PROP));
    EXPECT_EQ(redPoints, marked + 1) << "the red points redraw without the old marks";
    EXPECT_EQ(ItemBagLogic::SelectedGridId(), -1);
    // The messenger's listeners are static and outlive the test, so the listener is taken off
    // again, using the same callback object that was added.
    Common::Messenger<>::RemoveListener(Common::MessengerEventDef::UI_ITEMBAG_REDPOINT_CHANGE, listener);
}

TEST_F(ItemBagModel, AmmunitionIsSearchedOnlyWithAnEquippedContainer) {
    LogIn({Stack(ItemBagType::ShortCut, 3, kArrow, 10, 1), Stack(ItemBagType::Item, 0, kArrow, 40, 2)});
    // Arrows lie in two bags, yet the search gives nothing and logs, because no container is
    // equipped yet.
    EXPECT_FALSE(ItemBagLogic::GetBagFirstItem(AmorType::Bow));
    EXPECT_TRUE(Logged("ItemBagLogic GetBagFirstItem CurEquipBag get failed"));
    Carry(ItemBagType::Item, kBigPack, true);
    EXPECT_EQ(ItemBagLogic::GetEquipBagId(), ItemBagType::Item);
    EXPECT_EQ(ItemBagLogic::GetCurBagCap(ItemBagType::Item), 12);
    auto found = ItemBagLogic::GetBagFirstItem(AmorType::Bow);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->m_BagId, ItemBagType::ShortCut) << "the shortcut bar first";
    EXPECT_FALSE(ItemBagLogic::GetBagFirstItem(AmorType::Rifle));
    // The result is grouped by item id. Both arrow stacks, 10 in the shortcut bar and 40 in the
    // item bag, stand under kArrow.
    EXPECT_EQ(ItemBagLogic::GetBagAmorItemByType(AmorType::Bow).Find(kArrow)->size(), 2u);
}

TEST_F(ItemBagModel, GridCountBeforeTheItemBagExistsLogs) {
    // No login has filled the model, so the bag itself is absent; the answer is 0 with a log line,
    // not a crash.
    EXPECT_EQ(ItemBagLogic::GetItemBagCurGridCount(), 0);
    EXPECT_TRUE(Logged("ItemBagLogic GetItemBagCurGridCount,key not in map,kty= Item"));
}

TEST_F(ItemBagModel, PlansTopUpsFirstAndTheWholeRestIntoOneFreeGrid) {
    Carry(ItemBagType::Item, kBigPack, true);
    // The bound stack has room for 10 more and comes first, so a plan for unbound bread that
    // ignored binding would pick grid 0.
    ItemMsgInfo bound = Stack(ItemBagType::Item, 0, kBread, 10, 1);
    bound.m_IsBind = true;
    LogIn({bound, Stack(ItemBagType::Item, 2, kBread, 15, 2), Stack(ItemBagType::Item, 3, kBread, 19, 3)});
    bool usedEmpty = false;
    // 30 onto stacks of 15 and 19 (limit 20): 5, then 1, then the whole rest into the first free grid.
    EXPECT_EQ(Entries(ItemBagLogic::GetTargetBagGridId(ItemBagType::Item, kBread, 30, false, 1, usedEmpty)),
              (std::vector<std::pair<std::int32_t, std::uint16_t>>{{2, 5}, {3, 1}, {1, 24}}));
    // Set because the plan took free grid 1. The next plan fits into a partial stack, 15 + 4 = 19,
    // and must set the flag back to false.
    EXPECT_TRUE(usedEmpty);
    // Room in the first partial stack: that grid alone. The bound stack is never topped up.
    EXPECT_EQ(Entries(ItemBagLogic::GetTargetBagGridId(ItemBagType::Item, kBread, 4, false, 1, usedEmpty)),
              (std::vector<std::pair<std::int32_t, std::uint16_t>>{{2, 4}}));
    EXPECT_FALSE(usedEmpty);
    // Grids 0, 2 and 3 are taken, so the free ones run 1, 4, 5 and on up to 11; the second of them
    // is 4.
    EXPECT_EQ(ItemBagLogic::GetBagItembagGridId(12, ItemBagType::Item, 2), 4) << "the second free grid";
    EXPECT_EQ(ItemBagLogic::GetFreeGridIdInBag(ItemBagType::Item, BagTabType::BAG_DEFAULT), 1);
}

TEST_F(ItemBagModel, AFullBagGetsNoPlanAndAMoveThereIsNotSent) {
    // The container is carried but not equipped, and its 6 grids still count as the capacity of
    // the Props bag.
    Carry(ItemBagType::Props, kPack, false);
    std::vector<ItemMsgInfo> full;
    // Every grid holds the item that is planned for below, so an empty plan shows that there is
    // neither a free grid nor a stack with room.
    for (std::int32_t grid = 0; grid < 6; ++grid)
        full.push_back(Stack(ItemBagType::Props, grid, 201, 99, grid + 1, BagTabType::PROP_PROP));
    LogIn(full);
    EXPECT_TRUE(ItemBagLogic::IsFullBag(ItemBagType::Props));
    EXPECT_FALSE(ItemBagLogic::IsFullBag(ItemBagType::Cloth)) << "no container carried for it";
    EXPECT_TRUE(ItemBagLogic::GetTargetItemBagList(201, 5, false, ItemBagType::Props).empty());
    const ItemMsgInfo moving = Stack(ItemBagType::Item, 0, 201, 5, 9);
    ItemBagLogic::MoveToItemBag(&moving, ItemBagType::Props);
    EXPECT_TRUE(m_sent.empty());
    // A container exactly as large as what its bag holds may replace it; a smaller one may not.
    EXPECT_TRUE(ItemBagLogic::CanReplace(ItemBagType::Props, kPack));
    EXPECT_TRUE(ItemBagLogic::CanReplace(ItemBagType::Props, kBigPack));
    // Grid 6 lies past kPack's grids 0 to 5, yet the change is taken as sent. The bag then holds
    // seven stacks, more than the six grids of a kPack.
    Change({Stack(ItemBagType::Props, 6, 201, 1, 20, BagTabType::PROP_PROP)});
    EXPECT_FALSE(ItemBagLogic::CanReplace(ItemBagType::Props, kPack));
}

TEST_F(ItemBagModel, AFreeGridOfAFullItemBagIsGridZero) {
    Carry(ItemBagType::Item, kPack, true);
    std::vector<ItemMsgInfo> full;
    for (std::int32_t grid = 0; grid < 6; ++grid) full.push_back(Stack(ItemBagType::Item, grid, kDirt, 1, grid + 1));
    LogIn(full);
    // Grid 0 holds dirt here, so a result of 0 alone does not prove that grid 0 is free. IsFullBag
    // tells the two cases apart.
    EXPECT_EQ(ItemBagLogic::GetFreeGridIdInBag(ItemBagType::Item, BagTabType::BAG_DEFAULT), 0);
}

TEST_F(ItemBagModel, MovesGoOutWithTheirPlans) {
    Carry(ItemBagType::Item, kBigPack, true);
    LogIn({Stack(ItemBagType::Item, 0, kArrow, 90, 1)});
    // This stack is only passed in and never added to the model; the move reads its source bag,
    // grid and count from it.
    const ItemMsgInfo arrows = Stack(ItemBagType::ShortCut, 1, kArrow, 30, 2);
    ItemBagLogic::MoveToItemBag(&arrows, ItemBagType::Item);
    ASSERT_EQ(m_sent.size(), 1u);
    auto* multi = m_sent[0]->As<Item::GameMsg_C2S_Item_Move_Muilt>();
    ASSERT_TRUE(multi && multi->m_ItemBagList);
    EXPECT_EQ(multi->m_FromBagId, ItemBagType::ShortCut);
    EXPECT_EQ(multi->m_FromSlot, 1);
    // The stack of 90 takes 9 to reach the limit of 99, and the other 21 of the 30 go to grid 1,
    // the first free one.
    ASSERT_EQ(multi->m_ItemBagList->size(), 2u);
    EXPECT_EQ((*multi->m_ItemBagList)[0].m_nCount, 9);
    EXPECT_EQ((*multi->m_ItemBagList)[1].m_GridId, 1);
    EXPECT_EQ((*multi->m_ItemBagList)[1].m_nCount, 21);

    ItemBagLogic::SendItemRemoveMsg(ItemBagType::Item, BagTabType::BAG_DEFAULT, 0, 3);
    auto* remove = m_sent.back()->As<Item::GameMsg_C2S_Item_Remove>();
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->m_Count, 3);
    EXPECT_EQ(remove->m_Type, 0);
}

TEST_F(ItemBagModel, RepliesSetTheHeldGridAndTheLoadedAmmunitionStays) {
    Item::GameMsg_S2C_Item_Selected_Slot_Suc selected;
    selected.m_GridId = 3;
    m_logic->OnMsgItemSelected(selected);
    EXPECT_EQ(ItemBagLogic::SelectedGridId(), 3);
    // A reply with an error code must leave the held grid alone, so the selection stays at 3
    // although the reply names grid 1.
    selected.m_ErrorCode = 1215;
    selected.m_GridId = 1;
    m_logic->OnMsgItemSelected(selected);
    EXPECT_EQ(ItemBagLogic::SelectedGridId(), 3);

    // The fire controller loads the bow; the next change of the stack keeps the loaded count.
    LogIn({});
    Change({Stack(ItemBagType::ShortCut, 0, kBow, 1, 5)});
    // This is a copy, so setting m_ArmsNum on it does not touch the model. The model learns the
    // loaded count only through the broadcast.
    ItemMsgInfo loaded = *ItemBagLogic::GetItemByUId(5);
    loaded.m_ArmsNum = 1;
    Common::Messenger<ItemMsgInfo*>::Broadcast(Common::MessengerEventDef::PLAYER_CHANGE_AMMO, &loaded,
                                               Common::MessengerMode::DONT_REQUIRE_LISTENER);
    // Stack does not set m_ArmsNum, so the 1 checked below can only have been carried over from
    // the stack that this change replaces.
    Change({Stack(ItemBagType::ShortCut, 0, kBow, 1, 5)});
    EXPECT_EQ(ItemBagLogic::GetBagItem(ItemBagType::ShortCut, BagTabType::BAG_DEFAULT, 0)->m_ArmsNum, 1);
}

// None of these lookups needs a login or a carried container; they work from the name or id passed
// in, and the id 4001 falls through to Other.
TEST_F(ItemBagModel, NameMappings) {
    EXPECT_EQ(ItemBagLogic::SwitchEquipType("a_6_RightHand_Ammo"), Common::EquipType::RightAmmo);
    EXPECT_EQ(ItemBagLogic::SwitchEquipType("c_701_coat"), Common::EquipType::Coat);
    EXPECT_EQ(ItemBagLogic::GetCapHeadAni("c_721_cap_h_x"), Common::EquipHeadAni::Half);
    EXPECT_EQ(ItemBagLogic::SwitchWeaponOperateMode(61001), Common::WeaponOperateMode::Sword);
    EXPECT_EQ(ItemBagLogic::SwitchWeaponOperateMode(4001), Common::WeaponOperateMode::Other);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
