/*
 * Checks how PlayerLogic applies server messages to the main player and which requests it sends
 * out. The fixture registers a real MainPlayer component, a capturing sender and an event listener
 * before each test, and the tests then fill in messages by hand and call the handlers directly.
 * Results are read back from the player's attribute record, from the number of attribute-change
 * events and from the captured messages. The registered player and sender are reached through
 * static calls rather than held by the fixture, so setup and teardown must stay paired.
 */
#include "player/logic/player_logic.h"

#include <gtest/gtest.h>

#include "core/effects/camera_effects.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/sdk/sdk_main.h"
#include "engine/platform/phone_bridge.h"
#include "engine/scene/runtime.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/player_fixture.h"
#include "world/edit/block_logic.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::MessengerEventDef;
using Common::PlayerAttribute;
using Logic::Player::MainPlayer;
using Logic::Player::PlayerAttr;
using Logic::Player::PlayerLogic;

constexpr std::int64_t kRole = 31;

class PlayerLogicTest : public PlayerTables {
protected:
    void SetUp() override {
        PlayerTables::SetUp();
        m_player = &Engine::GameObject::Create("MainPlayer_31").AddComponent<MainPlayer>();
        auto attr = std::make_shared<PlayerAttr>();
        attr->SetRoleId(kRole);
        // The homeland test depends on this starting level: a message carrying level 1 has to
        // count as no change.
        attr->SetLevel(1);
        m_player->SetRoleAttr(attr);
        PlayerLogic::SetMainPlayer(m_player, kRole);
        PlayerLogic::SetSender([this](Network::MessagePtr msg) { m_sent.push_back(std::move(msg)); });
        // The pair of `this` and 1 is the listener's key. TearDown removes it by the same key,
        // with an empty lambda in place of this one.
        Common::Messenger<>::AddListener(MessengerEventDef::PLAYER_ATTRIBUTE_CHANGE,
                                         Common::Callback<>::Keyed(this, 1, [this] { ++m_changes; }));
    }
    void TearDown() override {
        Common::Messenger<>::RemoveListener(MessengerEventDef::PLAYER_ATTRIBUTE_CHANGE,
                                            Common::Callback<>::Keyed(this, 1, [] {}));
        // The sender's lambda captures `this`, so it has to be replaced before the fixture is
        // destroyed.
        PlayerLogic::SetSender({});
        PlayerLogic::SetMainPlayer(nullptr, 0);
    }
    PlayerAttr& Attr() { return *m_player->RoleAttr(); }

    Engine::Runtime m_runtime;
    // Declared before m_logic because m_logic is constructed from it; members are destroyed in
    // reverse order, so it also goes last of the two.
    Network::NetMsgObserver m_observer;
    PlayerLogic m_logic{m_observer};
    // Not owned: the component belongs to the game object created in SetUp.
    MainPlayer* m_player = nullptr;
    std::vector<Network::MessagePtr> m_sent;
    int m_changes = 0;
};

/// Keeps what the analytics SDK is told.
class AnalyticsRecorder : public Engine::PhoneAdapter {
public:
    // Borrows the vector, which must outlive the adapter.
    explicit AnalyticsRecorder(std::vector<std::string>& calls) : m_calls(&calls) {}
    std::string Call(std::string_view method, std::string_view jsonArgs) override {
        // Method and arguments are joined by one space, so a call of setUserLevel with {"level":2}
        // is kept as `setUserLevel {"level":2}`.
        m_calls->push_back(std::string(method) + " " + std::string(jsonArgs));
        return {};
    }

private:
    std::vector<std::string>* m_calls;
};

TEST_F(PlayerLogicTest, HomelandMessageRaisesTheLevelOnlyWhenItChanges) {
    std::vector<std::string> analytics;
    Engine::PhoneBridge::SetAdapter(std::string(SDKMain::SDK_ANALYTICS),
                                    std::make_unique<AnalyticsRecorder>(analytics));
    Network::Homeland::GameMsg_S2C_Homeland_Info_Change msg;
    // The level equals the current one, so the score is stored as experience but no change event
    // is raised.
    msg.m_RoleId = kRole, msg.m_HomelandLevel = 1, msg.m_HomelandScore = 55;
    m_logic.OnMsgHomelandInfoChange(msg);
    EXPECT_EQ(Attr().CurExp(), 55);
    EXPECT_EQ(m_changes, 0);

    // A new level raises one event and takes MAX_HP to 120. The score replaces the experience
    // instead of adding to it: 55 becomes 10, not 65.
    msg.m_HomelandLevel = 2, msg.m_HomelandScore = 10;
    m_logic.OnMsgHomelandInfoChange(msg);
    EXPECT_EQ(Attr().Level(), 2);
    EXPECT_EQ(Attr().GetAttr(PlayerAttribute::MAX_HP), 120);
    EXPECT_EQ(Attr().CurExp(), 10);
    EXPECT_EQ(m_changes, 1);

    // A message for another role is dropped, even though its level 3 would be a raise.
    msg.m_RoleId = kRole + 1, msg.m_HomelandLevel = 3;
    m_logic.OnMsgHomelandInfoChange(msg);
    EXPECT_EQ(Attr().Level(), 2);
    // Only the raise is reported, as the user's level.
    EXPECT_EQ(analytics, (std::vector<std::string>{R"(setUserLevel {"level":2})"}));
    // Takes the recorder out while the local vector it points to still exists.
    Engine::PhoneBridge::SetAdapter(std::string(SDKMain::SDK_ANALYTICS), nullptr);
}

TEST_F(PlayerLogicTest, KeysPointsAdminAndAttributesFollowTheServer) {
    Network::GameCopy::GameMsg_S2C_GameCopy_ChangeKey keys;
    keys.m_nKeyCount = 4;
    m_logic.OnMsgChangeKey(keys);
    EXPECT_EQ(Attr().KeyCount(), 4);
    keys.m_nErrorCode = 1224, keys.m_nKeyCount = 9;
    m_logic.OnMsgChangeKey(keys);
    EXPECT_EQ(Attr().KeyCount(), 4);  // an error changes nothing

    Network::GameCopy::GameMsg_S2C_GameCopy_RefreshKey refresh;
    refresh.m_nKeyCount = 6, refresh.m_nNextTimeStamp = 1234;
    m_logic.OnMsgRefreshKey(refresh);
    EXPECT_EQ(Attr().KeyCount(), 6);
    EXPECT_EQ(Attr().NextTimeSpan(), 1234);

    Network::Player::GameMsg_S2C_PlayerAdmin_Change admin;
    // Any check for exactly 1 would fail here: the value 2 also makes the player an admin.
    admin.m_IsAdmin = 2;
    m_logic.OnMsgAdminChange(admin);
    EXPECT_TRUE(Attr().IsAdmin());

    Network::Player::GameMsg_S2C_Player_Potentiality_Change points;
    points.m_nPotentiality = 8;
    m_logic.OnMsgPotentialityChange(points);
    EXPECT_EQ(Attr().PotentialityPoint(), 8);

    Network::Player::GameMsg_S2C_PlayerAtt_Change change;
    change.m_nRoleID = kRole;
    change.m_dicAttChange.Set(PlayerAttribute::DEFENSE, 12);
    m_logic.OnMsgAttrChange(change);
    EXPECT_EQ(Attr().GetAttr(PlayerAttribute::DEFENSE), 12);
    // The count runs from the start of the test, so it also shows that the key, refresh, admin and
    // potentiality handlers raised no event.
    EXPECT_EQ(m_changes, 1);
    change.m_nRoleID = 99;
    change.m_dicAttChange.Set(PlayerAttribute::DEFENSE, 1);
    m_logic.OnMsgAttrChange(change);
    EXPECT_EQ(Attr().GetAttr(PlayerAttribute::DEFENSE), 12);
}

TEST_F(PlayerLogicTest, ItemChangesOfAnotherRoleChangeNothing) {
    Network::Item::GameMsg_S2C_Item_Change msg;
    msg.m_RoleId = 99;
    m_logic.OnMsgItemChange(msg);
    EXPECT_EQ(m_changes, 0);
    // No item list is filled in and the player has no PlayerItem, yet a message for the own role
    // still raises the event.
    msg.m_RoleId = kRole;
    m_logic.OnMsgItemChange(msg);
    EXPECT_EQ(m_changes, 1);
}

// The lobby switches the main player's object off: its own handler is off then, and the logic keeps its worn and
// carried stacks in step; once the object is on again the object's handler does that alone.
TEST_F(PlayerLogicTest, ItemChangesReachTheItemsOfASwitchedOffMainPlayer) {
    m_player->SetRoleItem(std::make_shared<Logic::Player::PlayerItem>());
    Network::Item::ItemMsgInfo shirt;
    shirt.m_ItemUId = 5;
    shirt.m_BagId = Common::ItemBagType::Equip;
    shirt.m_nGridId = 2;
    shirt.m_ItemId = 701;
    shirt.m_nCount = 1;
    Network::Item::GameMsg_S2C_Item_Change msg;
    msg.m_RoleId = kRole;
    msg.m_ItemList = std::vector{shirt};

    // While the object is active the logic leaves the stacks alone, so the slot stays empty after
    // this call.
    m_logic.OnMsgItemChange(msg);
    EXPECT_EQ(m_player->RoleItem()->GetItem(Common::ItemBagType::Equip, 2), nullptr) << "the object's own handler";
    m_player->GetGameObject().SetActive(false);
    // The same message is sent again; only the object's active state differs, so that alone
    // decides whether the shirt arrives.
    m_logic.OnMsgItemChange(msg);
    // Must be an ASSERT, since the next line dereferences the result.
    ASSERT_NE(m_player->RoleItem()->GetItem(Common::ItemBagType::Equip, 2), nullptr);
    EXPECT_EQ(m_player->RoleItem()->GetItem(Common::ItemBagType::Equip, 2)->m_ItemId, 701);
}

TEST_F(PlayerLogicTest, PotentialRequestsCarryTheFiveAmountsInOrder) {
    // Five different amounts, so that two swapped fields would show up in the comparison.
    PlayerLogic::SendUsePotentialityMsg(1, 2, 3, 4, 5);
    PlayerLogic::SendResetPotentialityMsg();
    ASSERT_EQ(m_sent.size(), 2u);
    const auto* use = dynamic_cast<Network::Player::GameMsg_C2S_Player_UsePotentiality*>(m_sent[0].get());
    ASSERT_NE(use, nullptr);
    EXPECT_EQ(std::tuple(use->m_nPower, use->m_nEndurance, use->m_nAgility, use->m_nBrains, use->m_nSpirit),
              std::tuple(1, 2, 3, 4, 5));
    EXPECT_NE(dynamic_cast<Network::Player::GameMsg_C2S_Player_ResetPotentiality*>(m_sent[1].get()), nullptr);
}

TEST_F(PlayerLogicTest, DestroyingTheMainPlayerEmptiesItButKeepsTheRoleId) {
    PlayerLogic::DestroyMainPlayer();
    // One frame runs between the request to destroy and the check that the player is gone.
    m_runtime.RunFrame();
    EXPECT_EQ(PlayerLogic::GetMainPlayer(), nullptr);
    EXPECT_EQ(PlayerLogic::GetMainPlayerID(), kRole);
    // Without a record nothing is made.
    EXPECT_EQ(PlayerLogic::CreateMainPlayer(nullptr, std::nullopt), nullptr);
}

TEST_F(PlayerLogicTest, ACameraShakeRunsOnlyWithAMainPlayer) {
    auto& shake = Engine::GameObject::Create("Camera").AddComponent<Common::CameraShake>();
    shake.DoShake();
    EXPECT_TRUE(shake.IsShaking());
    // Stopping the first shake matters: otherwise IsShaking could still be true from it, and the
    // last check would say nothing about the second DoShake.
    shake.StopShake();
    PlayerLogic::SetMainPlayer(nullptr, 0);
    shake.DoShake();
    EXPECT_FALSE(shake.IsShaking());
}

TEST_F(PlayerLogicTest, BlockEditsActForTheMainPlayersHeldStack) {
    std::vector<Network::MessagePtr> sent;
    // BlockLogic has a sender of its own, so these messages are caught in a local list and not in
    // m_sent.
    Logic::Block::BlockLogic::SetSender([&sent](Network::MessagePtr msg) { sent.push_back(std::move(msg)); });
    auto item = std::make_shared<Logic::Player::PlayerItem>();
    Network::Item::ItemMsgInfo held;
    // The bag and grid set here are what the request must name: ShortCut, slot 3.
    held.m_ItemId = 2001, held.m_BagId = Common::ItemBagType::ShortCut, held.m_nGridId = 3;
    item->SetUsingItem(held);
    m_player->SetRoleItem(item);

    Common::ChunkHit hit;
    hit.BlockPosition = {40, 12, 40};  // away from the body's cells
    Logic::Block::BlockLogic::SendBlockAddMsg(hit);
    ASSERT_EQ(sent.size(), 1u);
    // Placing a block goes out as a request to remove one item from the held stack.
    const auto* remove = sent[0]->As<Network::Item::GameMsg_C2S_Item_Remove>();
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(remove->m_BagId, Common::ItemBagType::ShortCut);
    EXPECT_EQ(remove->m_GridId, 3);
    EXPECT_EQ(remove->m_Count, 1);

    // Without a main player nothing is sent.
    PlayerLogic::SetMainPlayer(nullptr, 0);
    Logic::Block::BlockLogic::SendBlockAddMsg(hit);
    EXPECT_EQ(sent.size(), 1u);
    // The lambda refers to the local `sent`, so it must not stay registered after the test
    // returns.
    Logic::Block::BlockLogic::SetSender({});
}

}  // namespace
}  // namespace Korvane::Qev::Tests
