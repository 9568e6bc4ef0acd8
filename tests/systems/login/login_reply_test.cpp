// The login reply rebuilds the role's state: its bag and its weapon records come from the reply, and a second
// login as another role leaves nothing of the first behind.
#include "systems/login/login_logic.h"

#include <gtest/gtest.h>

#include "core/app_fixture.h"
#include "net/net_msg_map.h"
#include "player/packed_content.h"
#include "player/player_fixture.h"
#include "resources/data/static_data.h"
#include "systems/bag/item_bag_logic.h"
#include "systems/weapon/weapon_cultivate_logic.h"

namespace Korvane::Qev::Logic::Login {
namespace {

using ItemBag::ItemBagLogic;
using Network::Item::ItemMsgInfo;
using WeaponCultivate::WeaponCultivateLogic;

constexpr std::int32_t kBow = 501, kDirt = 101;

// Fills just the fields these tests need; the rest of the stack keeps its defaults.
ItemMsgInfo Stack(std::int64_t uid, Common::ItemBagType bag, std::int32_t grid, std::int32_t item,
                  std::uint16_t count) {
    ItemMsgInfo s;
    s.m_ItemUId = uid;
    s.m_BagId = bag;
    s.m_nGridId = grid;
    s.m_ItemId = item;
    s.m_nCount = count;
    return s;
}

Network::Login::GameMsg_S2C_Login_Suc Reply(std::int64_t roleId, std::vector<ItemMsgInfo> stacks) {
    Network::Login::GameMsg_S2C_Login_Suc msg;
    msg.m_RoleInfo.m_RoleId = roleId;
    msg.m_RoleInfo.m_RoleLevel = 1;
    msg.m_RoleInfo.m_nCurCopySchedule = 101;
    // Grid 1 is where the first role's bow lies on the shortcut bar, so the selection points at a
    // real stack there.
    msg.m_RoleInfo.m_SelectedGridId = 1;
    msg.m_ItemList = std::move(stacks);
    return msg;
}

class LoginReply : public Testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The tables are shared static data: they are emptied before loading, and again in
        // TearDown, so that no rows pass between tests.
        Data::StaticData::ResetForTests();
        Tests::LoadTable("item", Tests::ContentTable("item.json"), Data::StaticData::ItemMgr());
        Tests::LoadTable("equipment", Tests::ContentTable("equipment.json"), Data::StaticData::EquipmentMgr());
        Tests::LoadTable("weapon", Tests::ContentTable("weapon.json"), Data::StaticData::WeaponDataMgr());
        m_logic = LoginLogic::CreateLogic(m_observer);
        m_logic->RegistNetMessage();
        m_observer.Enable();
    }
    void TearDown() override {
        // The handlers go first, so no message can refill the bag or the weapon records while they
        // are being emptied.
        m_observer.ClearNetMsgProcessor();
        ItemBagLogic::DestroyAllData();
        WeaponCultivateLogic::SerilizeData(std::nullopt, std::nullopt, {});
        Data::StaticData::ResetForTests();
        AppFixture::TearDown();
    }
    // Declared before the logic created on it, so it is destroyed after that logic.
    Network::NetMsgObserver m_observer;
    std::unique_ptr<LoginLogic> m_logic;
};

TEST_F(LoginReply, TheBagAndWeaponRecordsFollowTheRoleThatLoggedIn) {
    auto first = Reply(
        1, {Stack(11, Common::ItemBagType::ShortCut, 1, kBow, 1), Stack(12, Common::ItemBagType::Item, 0, kDirt, 32)});
    Network::NetMsgMap::DispatchNetMsg(first);
    EXPECT_EQ(ItemBagLogic::GetBagItemCount(kDirt), 32);
    // The bow lies on the shortcut bar, not in the item bag, and is still counted.
    EXPECT_EQ(ItemBagLogic::GetBagItemCount(kBow), 1);
    EXPECT_EQ(ItemBagLogic::SelectedGridId(), 1);
    // Records are keyed by the stack's unique id, 11, not by the item id 501.
    EXPECT_TRUE(WeaponCultivateLogic::AllCulDict().contains(11)) << "the carried bow has its record";

    // Another role of the same client: its stacks only, and only its weapons.
    auto second = Reply(2, {Stack(21, Common::ItemBagType::Item, 3, kDirt, 5)});
    // Nothing is cleared by hand between the two replies. Were the second merged into the first,
    // the count would be 32 + 5 = 37 instead of 5, and the bow and its record 11 would remain.
    Network::NetMsgMap::DispatchNetMsg(second);
    EXPECT_EQ(ItemBagLogic::GetBagItemCount(kDirt), 5);
    EXPECT_EQ(ItemBagLogic::GetBagItemCount(kBow), 0);
    EXPECT_FALSE(WeaponCultivateLogic::AllCulDict().contains(11));
}

}  // namespace
}  // namespace Korvane::Qev::Logic::Login
