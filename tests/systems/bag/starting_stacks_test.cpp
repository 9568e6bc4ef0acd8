// A new role's first login against the stand-in server: the list carries the role's containers, a weapon and
// its ammunition, and the bag model filled from it finds that ammunition as the fire controller looks for it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "bag_fixture.h"
#include "net/server_client.h"
#include "pack_tables.h"
#include "stand_in_server.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::AmorType;

class StartingStacks : public BagFixture {
protected:
    void SetUp() override {
        BagFixture::SetUp();
        LoadTable("equipment", ContentTable("equipment"), Data::StaticData::EquipmentMgr());
        m_dir = std::filesystem::temp_directory_path() / ("qev-starting-stacks-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::string error;
        ASSERT_TRUE(Pack::Tables::PackTables(QEV_CONTENT_DIR, m_dir, error)) << error;
        m_server = std::make_unique<Server::StandInServer>(Server::ServerOptions{m_dir, {}, 0, 0});
        ASSERT_TRUE(m_server->Start(error)) << error;
    }
    void TearDown() override {
        m_server.reset();
        std::filesystem::remove_all(m_dir);
        BagFixture::TearDown();
    }

    std::filesystem::path m_dir;
    std::unique_ptr<Server::StandInServer> m_server;
};

TEST_F(StartingStacks, ANewRoleLogsInWithItsContainersAndABowWhoseArrowsTheBagFinds) {
    const auto me = Network::Testing::LogIn(*m_server, "newcomer");
    ASSERT_TRUE(me.m_reply && me.m_reply->m_ItemList);
    const std::vector<ItemMsgInfo>& list = *me.m_reply->m_ItemList;

    std::map<std::int32_t, ItemMsgInfo> containers;  // by grid of the bag of bags
    for (const auto& s : list) {
        if (s.m_BagId != ItemBagType::Bag) continue;
        EXPECT_TRUE(containers.emplace(s.m_nGridId, s).second) << "one container a grid: " << s.m_nGridId;
    }
    ASSERT_EQ(containers.size(), 3u);
    std::int32_t equipped = 0;
    for (const std::int32_t grid : {4, 5, 6}) {
        ASSERT_TRUE(containers.contains(grid)) << grid;
        EXPECT_TRUE(Data::StaticData::BagMgr().GetBagInfo(containers[grid].m_ItemId)) << "a container with a Cap row";
        equipped += containers[grid].m_IsEquip ? 1 : 0;
    }
    EXPECT_EQ(equipped, 1);
    EXPECT_TRUE(containers[4].m_IsEquip) << "the carried item bag";

    // A weapon, and ammunition of its kind: item type 8 whose sub type is the weapon's ammunition kind.
    const ItemMsgInfo* weapon = nullptr;
    for (const auto& s : list)
        if (const auto* row = Data::StaticData::ItemMgr().GetItemById(s.m_ItemId);
            row && row->TypeId == Common::ItemType::Weapon)
            weapon = &s;
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->m_BagId, ItemBagType::ShortCut);
    EXPECT_EQ(weapon->m_nGridId, 0);
    EXPECT_TRUE(weapon->m_IsEquip) << "the bow is in hand from the first step, as the first slot shows";
    const auto* equipment = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(weapon->m_ItemId);
    ASSERT_TRUE(equipment);
    ASSERT_NE(equipment->AmmoType, AmorType::None);
    std::int32_t rounds = 0;
    for (const auto& s : list)
        if (const auto* row = Data::StaticData::ItemMgr().GetItemById(s.m_ItemId);
            row && row->TypeId == Common::ItemType::Ammo &&
            row->SubTypeID == static_cast<std::uint16_t>(equipment->AmmoType))
            rounds += s.m_nCount;
    EXPECT_GT(rounds, 0);

    // The client's bag, filled from the same list, finds that ammunition, on the shortcut bar first.
    LogIn(list);
    EXPECT_EQ(ItemBagLogic::GetEquipBagId(), ItemBagType::Item);
    const auto found = ItemBagLogic::GetBagFirstItem(equipment->AmmoType);
    ASSERT_TRUE(found) << "a new role can fire its first weapon";
    EXPECT_EQ(found->m_BagId, ItemBagType::ShortCut);
    EXPECT_EQ(found->LocalItemInfo()->TypeId, Common::ItemType::Ammo);
    std::int32_t held = 0;
    for (const auto& [item, stacks] : ItemBagLogic::GetBagAmorItemByType(equipment->AmmoType))
        for (const auto& stack : stacks) held += stack->m_nCount;
    EXPECT_EQ(held, rounds) << "every starting round counts towards a reload";
}

}  // namespace
}  // namespace Korvane::Qev::Tests
