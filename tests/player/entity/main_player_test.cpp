/*
 * Decides, pair by pair, when a change of the held stack calls for the held item to be built anew.
 * The suite setup extends the item table with one prop row; the test then hands pairs of used and
 * current stacks to the static NeedChangeUsingItem, so no player object has to exist.
 */
#include "player/entity/main_player.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "player/player_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Logic::Player::MainPlayer;
using Network::Item::ItemMsgInfo;

constexpr std::int32_t kGun = 501, kOtherGun = 502, kBullet = 601, kProp = 9001;

class HeldItemChange : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::ifstream in(std::string(QEV_CONTENT_DIR) + "/tables/item.json");
        nlohmann::json doc = nlohmann::json::parse(in);
        // A copy of a real row keeps all its other columns; only the id and the type are replaced.
        nlohmann::json prop = doc["rows"][0];
        prop["ItemId"] = kProp, prop["TypeId"] = static_cast<int>(Common::ItemType::Prop);
        doc["rows"].push_back(prop);
        LoadTable("item", doc, Data::StaticData::ItemMgr());
    }
    static ItemMsgInfo Stack(std::int32_t item, std::int32_t ammo, std::uint16_t rounds,
                             Common::ItemBagType bag = Common::ItemBagType::ShortCut, std::int64_t building = 0) {
        ItemMsgInfo s;
        s.m_ItemId = item, s.m_ArmsItemId = ammo, s.m_ArmsNum = rounds, s.m_BagId = bag, s.m_BuildingUId = building;
        return s;
    }
};

// Rounds count only as none or some: 10 to 3 keeps the model, while 10 to 0 and 0 to 10 swap it.
// Two props of the same item still differ when their building ids do, 1 against 2.
TEST_F(HeldItemChange, OnlyAModelDifferenceRebuildsTheHeldItem) {
    const auto gun = Stack(kGun, kBullet, 10);
    const struct {
        ItemMsgInfo used, current;
        bool rebuild;
    } cases[] = {
        {gun, gun, false},
        {gun, Stack(kGun, kBullet, 3), false},  // same loaded model
        {gun, Stack(kGun, kBullet, 0), true},   // emptied: the empty model
        {Stack(kGun, kBullet, 0), gun, true},
        {gun, Stack(kOtherGun, kBullet, 10), true},
        {gun, Stack(kGun, 0, 10), true},
        {gun, Stack(kGun, kBullet, 10, Common::ItemBagType::Bag), true},
        {Stack(kProp, 0, 0, Common::ItemBagType::ShortCut, 1), Stack(kProp, 0, 0, Common::ItemBagType::ShortCut, 2),
         true},
        {Stack(kProp, 0, 0, Common::ItemBagType::ShortCut, 1), Stack(kProp, 0, 0, Common::ItemBagType::ShortCut, 1),
         false},
        {Stack(777777, 0, 0), Stack(777777, 0, 0), true},  // no item row
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainPlayer::NeedChangeUsingItem(&c.used, &c.current), c.rebuild)
            << c.used.m_ItemId << "/" << c.used.m_ArmsNum << " -> " << c.current.m_ItemId << "/" << c.current.m_ArmsNum;
    // With no used stack there is nothing to compare, so the item is built.
    EXPECT_TRUE(MainPlayer::NeedChangeUsingItem(nullptr, &gun));
}

}  // namespace
}  // namespace Korvane::Qev::Tests
