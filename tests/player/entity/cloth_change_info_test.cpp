/*
 * Checks how an item stack becomes the look of a worn piece, first on its own and then through a
 * player's body. The fixture swaps the item and equipment tables for a few rows of its own, and
 * the tests pass stacks naming those rows to CreateByItemMsgInfo. The result joins three sources:
 * the item row, the equipment row and the stack itself. A stack that lacks one of the rows gives
 * no record, and the last test shows FilterEquipment turning that into an empty entry.
 */
#include "player/entity/cloth_change_info.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "net/messages/item_messages.h"
#include "player/entity/player.h"
#include "player/player_fixture.h"
#include "ui/ui_log_capture.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::ItemBagType;
using Common::ItemType;
using Logic::Player::ClothChangeInfo;
using Network::Item::ItemMsgInfo;

// A desert rifle, a desert-flagged helmet, a plain bow, and a prop with no equipment row.
constexpr std::int32_t kDesertRifle = 7101, kDesertHelmet = 7102, kBow = 7103, kBareProp = 7104;
// Differs from the 601 that one case states as ammunition, so the result shows which of the two
// was taken.
constexpr std::int32_t kInitialBullet = 7201;

class ClothRecords : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first ClothRecords test, so those tests share the
    // tables and must not depend on changing them. Each table uses its first content row as a
    // template, which keeps the columns not set here filled in.
    static void SetUpTestSuite() {
        std::ifstream items(std::string(QEV_CONTENT_DIR) + "/tables/item.json");
        nlohmann::json itemDoc = nlohmann::json::parse(items);
        // Copied by value, because the next line replaces the array that holds the row.
        const nlohmann::json itemModel = itemDoc["rows"][0];
        itemDoc["rows"] = nlohmann::json::array();
        // Naming std::tuple on the first entry fixes the element type of the list, and the other
        // braces convert to it.
        for (const auto& [id, type, sub] : {std::tuple{kDesertRifle, ItemType::Weapon, 12},
                                            {kDesertHelmet, ItemType::Equip, 2},
                                            {kBow, ItemType::Weapon, 5},
                                            {kBareProp, ItemType::Prop, 0}}) {
            nlohmann::json row = itemModel;
            row["ItemId"] = id, row["TypeId"] = static_cast<int>(type), row["SubTypeID"] = sub;
            row["AtlasName"] = "atlas_" + std::to_string(id), row["IconName"] = "icon_" + std::to_string(id);
            itemDoc["rows"].push_back(row);
        }
        LoadTable("item", itemDoc, Data::StaticData::ItemMgr());

        std::ifstream equip(std::string(QEV_CONTENT_DIR) + "/tables/equipment.json");
        nlohmann::json equipDoc = nlohmann::json::parse(equip);
        const nlohmann::json equipModel = equipDoc["equipment"][0];
        equipDoc["equipment"] = nlohmann::json::array();
        // kBareProp has no entry here, which gives the tests an item row without an equipment row.
        // The helmet carries the desert flag although it is no weapon, so the flag and the item
        // type can be told apart.
        for (const auto& [id, desert] : {std::pair{kDesertRifle, 1}, {kDesertHelmet, 1}, {kBow, 0}}) {
            nlohmann::json row = equipModel;
            row["ItemId"] = id, row["IsDesertWeapon"] = desert, row["InistailBullet"] = kInitialBullet;
            row["ModelName"] = "w_" + std::to_string(id) + "_righthand";
            equipDoc["equipment"].push_back(row);
        }
        LoadTable("equipment", equipDoc, Data::StaticData::EquipmentMgr());
    }

    // An ammo of 0 means that the stack states none. The unique id is derived from the item,
    // 907101 for item 7101, so a mix-up of the two ids shows. Count, grid and equipped flag are
    // not set here; a test that needs them sets them itself.
    static ItemMsgInfo Stack(std::int32_t item, std::int32_t ammo = 0, std::uint16_t rounds = 0) {
        ItemMsgInfo s;
        s.m_ItemId = item, s.m_ArmsItemId = ammo, s.m_ArmsNum = rounds, s.m_BagId = ItemBagType::ShortCut;
        s.m_ItemUId = 900000 + item;
        return s;
    }
};

TEST(ClothChangeInfoMaking, StarterPiecesLieInTheBagAndTheFullFormKeepsEveryField) {
    const ClothChangeInfo empty;
    EXPECT_EQ(empty.m_ItemBagType, ItemBagType::Bag);
    EXPECT_TRUE(empty.m_strModelName.empty());
    const ClothChangeInfo suit("equip_girl_body");
    EXPECT_EQ(suit.m_ItemBagType, ItemBagType::Bag);
    EXPECT_EQ(suit.m_strModelName, "equip_girl_body");
    EXPECT_EQ(suit.m_ItemType, ItemType::None);

    const ClothChangeInfo full(ItemType::Weapon, 12, true, ItemBagType::Equip, "m", "a", "i", 601, 7, 42);
    EXPECT_EQ(full.m_ItemType, ItemType::Weapon);
    EXPECT_EQ(full.m_Param1, 12);
    EXPECT_TRUE(full.m_IsDesertWeapon);
    EXPECT_EQ(full.m_ItemBagType, ItemBagType::Equip);
    // Joining the strings checks three fields at once: with model and atlas swapped the result
    // would be "ami".
    EXPECT_EQ(full.m_strModelName + full.m_strAtlasName + full.m_strIconName, "mai");
    EXPECT_EQ(full.m_nArmsItemId, 601);
    EXPECT_EQ(full.m_nArmsNum, 7);
    EXPECT_EQ(full.m_UID, 42);
}

TEST_F(ClothRecords, AStackGivesItsRowsModelIconAmmunitionAndDesertFlagOnlyForWeapons) {
    const struct {
        std::int32_t item, ammo;
        bool desert;
        // The expected m_nArmsItemId: the stack's own ammunition, or the initial bullet of the
        // equipment row when that is 0.
        std::int32_t loaded;
    } cases[] = {
        {kDesertRifle, 0, true, kInitialBullet},  // no ammunition stated: the weapon's initial bullet
        {kDesertRifle, 601, true, 601},
        {kDesertHelmet, 0, false, kInitialBullet},  // flagged, but not a weapon
        {kBow, 0, false, kInitialBullet},
    };
    for (const auto& c : cases) {
        auto stack = Stack(c.item, c.ammo, 5);
        const auto info = ClothChangeInfo::CreateByItemMsgInfo(&stack);
        // An assert, because the lines below dereference info.
        ASSERT_TRUE(info) << c.item;
        const auto* item = Data::StaticData::ItemMgr().GetItemById(c.item);
        EXPECT_EQ(info->m_ItemType, item->TypeId) << c.item;
        EXPECT_EQ(info->m_Param1, item->SubTypeID) << c.item;
        EXPECT_EQ(info->m_ItemBagType, ItemBagType::ShortCut);
        EXPECT_EQ(info->m_strModelName, "w_" + std::to_string(c.item) + "_righthand");
        EXPECT_EQ(info->m_strAtlasName, "atlas_" + std::to_string(c.item));
        EXPECT_EQ(info->m_strIconName, "icon_" + std::to_string(c.item));
        // The flag needs both the row's mark and the weapon type: the helmet's row says 1, yet
        // false is expected.
        EXPECT_EQ(info->m_IsDesertWeapon, c.desert) << c.item;
        EXPECT_EQ(info->m_nArmsItemId, c.loaded) << c.item << " " << c.ammo;
        // The rounds come from the stack even where the ammunition id was filled in from the
        // table.
        EXPECT_EQ(info->m_nArmsNum, 5);
        EXPECT_EQ(info->m_UID, 900000 + c.item);
    }
}

TEST_F(ClothRecords, NoStackNoItemRowOrNoEquipmentRowGivesNothingAndOnlyTheLastIsTheRecordsError) {
    Testing::LogCapture log;
    EXPECT_FALSE(ClothChangeInfo::CreateByItemMsgInfo(nullptr));
    auto unknown = Stack(7999);
    EXPECT_FALSE(ClothChangeInfo::CreateByItemMsgInfo(&unknown));
    // This has to stand before the prop's stack, whose error puts the same class name into the
    // log.
    EXPECT_FALSE(log.Contains("ClothChangeInfo"));

    auto prop = Stack(kBareProp);
    EXPECT_FALSE(ClothChangeInfo::CreateByItemMsgInfo(&prop));
    EXPECT_TRUE(log.Contains("ClothChangeInfo CreateByItemMsgInfo error,EquipmentInfo can not be null,ID = 7104"));
    EXPECT_TRUE(log.Contains("3028202"));
}

TEST_F(ClothRecords, ABodyDressesEachWornStackAndLeavesAStackWithoutRecordsEmpty) {
    Engine::Runtime runtime;
    auto& body = Engine::GameObject::Create("body").AddComponent<Logic::Player::Player>();
    Testing::LogCapture log;
    auto helmet = Stack(kDesertHelmet), prop = Stack(kBareProp), bag = Stack(kBow);
    // In the Equip bag the grid id names the slot, so it is written as an EquipType value.
    helmet.m_BagId = ItemBagType::Equip, helmet.m_nGridId = static_cast<int>(Common::EquipType::Head);
    helmet.m_nCount = prop.m_nCount = bag.m_nCount = 1;
    prop.m_BagId = ItemBagType::Equip, prop.m_nGridId = static_cast<int>(Common::EquipType::Coat);
    // This stack lies in the ordinary bag and counts as worn through m_IsEquip; it ends up under
    // EquipType::Bag although no grid is set for it here.
    bag.m_BagId = ItemBagType::Bag, bag.m_IsEquip = true;
    const auto table = body.FilterEquipment(std::vector{helmet, prop, bag});
    // The prop keeps its slot even though no record could be made, hence three entries and not
    // two. The assert also guards the lookups below, since at() throws on a missing key.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table.at(Common::EquipType::Head).m_strModelName, "w_7102_righthand");
    EXPECT_EQ(table.at(Common::EquipType::Head).m_UID, 900000 + kDesertHelmet);
    EXPECT_TRUE(table.at(Common::EquipType::Coat).m_strModelName.empty());
    EXPECT_EQ(table.at(Common::EquipType::Bag).m_strModelName, "w_7103_righthand");
    EXPECT_TRUE(log.Contains("Player RefershItem, ItemInfo can not be null. m_BagId : 1"));
    EXPECT_TRUE(log.Contains("3027608"));
    // The body is destroyed while the runtime declared above is still alive.
    Engine::GameObject::Destroy(body.GetGameObject());
}

}  // namespace
}  // namespace Korvane::Qev::Tests
