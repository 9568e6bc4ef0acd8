// The bag model's tests: the sample's item, container, ammunition and storage-box tables loaded into the game's
// managers, a main player whose item holder carries the containers the test gives it, and records of what the
// model sent.
#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/app_fixture.h"
#include "engine/scene/game_object.h"
#include "net/net_msg_map.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "player/player_fixture.h"
#include "resources/data/static_data.h"
#include "systems/bag/item_bag_logic.h"

namespace Korvane::Qev::Tests {

using Common::BagTabType;
using Common::ItemBagType;
using Network::Item::ItemMsgInfo;

inline constexpr std::int64_t kBagRole = 42;
inline constexpr std::int32_t kBigPack = 723;  // 12 grids
inline constexpr std::int32_t kPack = 722;     // 6 grids
inline constexpr std::int32_t kBow = 501;      // a weapon
inline constexpr std::int32_t kArrow = 601;    // ammunition of kind Bow, stacks of 99
inline constexpr std::int32_t kBread = 301;    // stacks of 20
inline constexpr std::int32_t kDirt = 101;     // stacks of 64

inline nlohmann::json ContentTable(const std::string& file) {
    std::ifstream in(std::string(QEV_CONTENT_DIR) + "/tables/" + file + ".json");
    return nlohmann::json::parse(in);
}

inline ItemMsgInfo Stack(ItemBagType bag, std::int32_t grid, std::int32_t item, std::uint16_t count,
                         std::int64_t uid = 0, BagTabType tab = BagTabType::BAG_DEFAULT) {
    ItemMsgInfo s;
    s.m_ItemUId = uid;
    s.m_BagId = bag;
    s.m_TabType = tab;
    s.m_nGridId = grid;
    s.m_ItemId = item;
    s.m_nCount = count;
    return s;
}

class BagFixture : public Testing::AppFixture {
protected:
    using ItemBagLogic = Logic::ItemBag::ItemBagLogic;

    void SetUp() override {
        AppFixture::SetUp();
        Data::StaticData::ResetForTests();
        LoadTable("item", ContentTable("item"), Data::StaticData::ItemMgr());
        LoadTable("itembag", ContentTable("itembag"), Data::StaticData::BagMgr());
        LoadTable("ammunition", ContentTable("ammunition"), Data::StaticData::AmmunitionMgr());
        LoadTable("storagebox", ContentTable("storagebox"), Data::StaticData::StorageboxMgr());
        ItemBagLogic::DestroyAllData();
        ItemBagLogic::SetSender([this](Network::MessagePtr msg) { m_sent.push_back(std::move(msg)); });
        m_logic = ItemBagLogic::CreateLogic(m_observer);
        m_logic->RegistNetMessage();
        auto& player = Engine::GameObject::Create("MainPlayer_42").AddComponent<Logic::Player::MainPlayer>();
        auto attr = std::make_shared<Logic::Player::PlayerAttr>();
        attr->SetRoleId(kBagRole);
        player.SetRoleAttr(attr);
        player.SetRoleItem(std::make_shared<Logic::Player::PlayerItem>());
        Logic::Player::PlayerLogic::SetMainPlayer(&player, kBagRole);
        m_player = &player;
    }
    void TearDown() override {
        Logic::Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        ItemBagLogic::DestroyAllData();
        ItemBagLogic::SetSender({});
        m_logic.reset();
        Data::StaticData::ResetForTests();
        AppFixture::TearDown();
    }

    /// The main player carries container item at grid bag of the bag of bags.
    void Carry(ItemBagType bag, std::int32_t container, bool equipped) {
        ItemMsgInfo stack = Stack(ItemBagType::Bag, static_cast<std::int32_t>(bag), container, 1);
        stack.m_IsEquip = equipped;
        m_player->RoleItem()->BagMap()[stack.m_nGridId] = stack;
    }
    /// The login fill with the given stacks, the containers among them also going to the item holder.
    void LogIn(std::vector<ItemMsgInfo> stacks) {
        for (const auto& s : stacks)
            if (s.m_BagId == ItemBagType::Bag) m_player->RoleItem()->BagMap()[s.m_nGridId] = s;
        ItemBagLogic::Serialize(stacks, 0);
    }
    void Change(std::vector<ItemMsgInfo> stacks, std::int64_t role = kBagRole) {
        Network::Item::GameMsg_S2C_Item_Change msg;
        msg.m_RoleId = role;
        msg.m_ItemList = std::move(stacks);
        m_logic->OnMsgItemChange(msg);
    }

    Network::NetMsgObserver m_observer;
    std::unique_ptr<ItemBagLogic> m_logic;
    Logic::Player::MainPlayer* m_player = nullptr;
    std::vector<Network::MessagePtr> m_sent;
};

}  // namespace Korvane::Qev::Tests
