/*
 * Checks what an item stack can tell about itself by joining its own fields with the static item
 * and equipment tables and the tip texts. The fixture writes small binary tables, parses them into
 * the shared managers and loads the tips before a test runs. The tests then build stacks that
 * carry little more than an item id and look at the filled description, the row look-up and the
 * loaded ammunition.
 */
#include <gtest/gtest.h>

#include "net/messages/item_messages.h"
#include "resources/data/data_fixture.h"
#include "resources/data/item_data_mgr.h"

namespace Korvane::Qev::Data {
namespace {

using Network::Item::ItemMsgInfo;

constexpr std::int32_t RIFLE = 3001;
constexpr std::int32_t ROUNDS = 4001;
constexpr std::int32_t PLANK = 10;

// The cells follow the order and widths the parser reads, so adding, dropping or resizing one
// shifts everything behind it.
void ItemRow(TableWriter& w, std::int32_t id, std::string_view name, std::string_view description, std::int16_t durable,
             std::uint8_t bindType) {
    w.I32(id).Str(name).U8(1).U16(0).I32(0).I32(0).U8(1).Str(description).Str("icon").U16(1).U8(2);
    w.Bool(true).U8(64).Bool(true).Str("atlas_items").I16(durable).U8(bindType).U8(3).Str("Block");
}

/// An equipment row with the given magazine, ammunition kind and initial ammunition.
void EquipmentRow(TableWriter& w, std::int32_t id, std::string_view name, std::uint8_t magazine, std::uint8_t ammoType,
                  std::int32_t initialBullet) {
    w.I32(id).Str(name).U8(0).U8(0).U8(1).Str("m_rifle").U8(0).U8(0).U8(ammoType).I32(5);
    w.U16(400).U16(150).U16(0).I32(150).F32(1500).F32(100).F32(200).F32(300).F32(50).U8(magazine);
    w.U16(0);
    w.Str("fx_shot").Str("fx_shot_star").U16(40).I32(20).I32(30).I32(1500).I32(500).I32(2000).I32(7);
    for (int i = 0; i < 7; ++i) w.I32(i);
    w.U8(2).Bool(false).Bool(true).U8(1).F32(9.8f).F32(50);
    for (int i = 0; i < 25; ++i) w.I32(100 + i);
    w.U8(3).I32(77).I32(initialBullet).I32(4002).F32(0).F32(90).F32(0);
}

class ItemMsgInfoTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        TableWriter items;
        // The row count leads the table and must match the three rows written below.
        items.I32(3);
        ItemRow(items, RIFLE, "Carbine", "[name] [bind] [durable] [magazine] [ammo][drawingblock]", 200, 1);
        ItemRow(items, ROUNDS, "Rounds", "", -1, 0);
        ItemRow(items, PLANK, "Plank", "[name] [only] [durable] [ammo]", -1, 2);
        Parse(StaticData::ItemMgr(), items);
        TableWriter equipment;
        equipment.I32(2);
        EquipmentRow(equipment, RIFLE, "Carbine", 30, 3, ROUNDS);
        // The item row of the same id is called "Rounds", so a description saying "Rifle rounds"
        // took the name from this table.
        EquipmentRow(equipment, ROUNDS, "Rifle rounds", 0, 0, 0);
        equipment.I32(0);  // no attribute conversion rows
        Parse(StaticData::EquipmentMgr(), equipment);
        Tips::SystemTips::ParseTips(
            "Item_Bind_4=bound\nItem_Bind_2=binds on use\nItem_Only_3=unique\nItem_Durable_More=lasts\n"
            "Item_AmmoType_Rifle=rifle rounds\nItem_Ammo_None=empty, takes {#0}\n");
    }
    static ItemMsgInfo Stack(std::int32_t itemId) {
        ItemMsgInfo stack;
        stack.m_ItemId = itemId;
        return stack;
    }
};

TEST_F(ItemMsgInfoTest, DescriptionFillsItsTagsFromTheStack) {
    ItemMsgInfo rifle = Stack(RIFLE);
    rifle.m_IsBind = true;
    rifle.m_During = 150;
    rifle.m_ArmsNum = 12;
    // Durability is m_During over the item row's 200, and the magazine is m_ArmsNum over the
    // equipment row's 30. No ammunition is stored yet, so the tag uses the "empty" tip with the
    // ammunition kind in place of {#0}. The row's initial ammunition is not consulted here, unlike
    // in ArmsItemId(). [drawingblock] leaves no text.
    EXPECT_EQ(rifle.GetItemDescription(), "Carbine bound [150/200] [12/30] empty, takes rifle rounds");
    rifle.SetArmsItemId(ROUNDS);
    EXPECT_EQ(rifle.GetItemDescription(), "Carbine bound [150/200] [12/30] Rifle rounds");

    // Unbound: the row's bind kind; unlimited durability; no equipment row leaves the ammunition tag.
    EXPECT_EQ(Stack(PLANK).GetItemDescription(), "Plank unique lasts [ammo]");
    EXPECT_EQ(Stack(ROUNDS).GetItemDescription(), std::nullopt);  // a row without a description
}

TEST_F(ItemMsgInfoTest, MissingRowIsLoggedOnEveryLookUp) {
    ItemMsgInfo unknown = Stack(999);
    EXPECT_EQ(unknown.GetItemDescription(), std::nullopt);
    EXPECT_EQ(unknown.LocalItemInfo(), nullptr);
    int logged = 0;
    for (const auto& record : Logged())
        logged +=
            record.m_text.find("ItemMsgInfo LocalItemInfo, ItemInfo can not be null. ID : 999") != std::string::npos;
    // One record comes from GetItemDescription and one from LocalItemInfo: a failed look-up is not
    // remembered, so asking again logs again.
    EXPECT_EQ(logged, 2);
    ItemMsgInfo plank = Stack(PLANK);
    ASSERT_NE(plank.LocalItemInfo(), nullptr);
    EXPECT_EQ(plank.LocalItemInfo()->ItemName, "Plank");
}

TEST_F(ItemMsgInfoTest, ArmsItemIdFallsBackToTheInitialAmmunitionAndKeepsIt) {
    ItemMsgInfo rifle = Stack(RIFLE);
    EXPECT_EQ(rifle.ArmsItemId(), ROUNDS);
    // The getter writes the fallback into the stack, so merely reading ArmsItemId() changes the
    // field.
    EXPECT_EQ(rifle.m_ArmsItemId, ROUNDS);
    rifle.SetArmsItemId(4002);
    // A stored id wins over the row's initial ammunition, and it is returned even though neither
    // table has a row 4002.
    EXPECT_EQ(rifle.ArmsItemId(), 4002);
    ItemMsgInfo plank = Stack(PLANK);
    // Without an equipment row there is nothing to fall back to, and the second call gives the
    // same 0.
    EXPECT_EQ(plank.ArmsItemId(), 0);
    EXPECT_EQ(plank.ArmsItemId(), 0);
}

}  // namespace
}  // namespace Korvane::Qev::Data
