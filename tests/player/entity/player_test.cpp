/*
 * Exercises a player body in pieces: which cells around it accept a block, how damage, death and
 * revival move its hit points, how its bones return to rest, and whether a destroyed main player
 * leaves the message bus. The damage test counts deaths through a subclass and attribute changes
 * through a bus listener. The other tests build what they need by themselves.
 */
#include "player/entity/player.h"

#include <gtest/gtest.h>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/scene/runtime.h"
#include "player/entity/main_player.h"
#include "player/entity/player_bone.h"
#include "player/logic/player_logic.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::MessengerEventDef;
using Common::PlayerAttribute;
using Logic::Player::MainPlayer;
using Logic::Player::Player;
using Logic::Player::PlayerAttr;

// The position is floored per axis, so z -2.5 falls in cell -3, where cutting off the fraction
// would give -2 and miss the column. The body stands in cells 10 and 9, refused only under a
// ceiling; the head cell 11 is refused even without one. Cell 12 and the next column are free.
TEST(PlayerBlocks, PlacingRefusesTheHeadCellAndTheBodyCellsUnderACeiling) {
    const Engine::Vec3 at{4.5f, 10.2f, -2.5f};  // cell (4, 10, -3)
    const struct {
        Engine::Vec3 cell;
        bool underCeil;
        bool allowed;
    } cases[] = {
        {{4, 10, -3}, true, false},  {{4, 10, -3}, false, true}, {{4, 9, -3}, true, false}, {{4, 9, -3}, false, true},
        {{4, 11, -3}, false, false}, {{5, 10, -3}, true, true},  {{4, 12, -3}, true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Player::CouldPutBlockDownAt(at, c.underCeil, c.cell.x, c.cell.y, c.cell.z), c.allowed)
            << c.cell.y << " " << c.underCeil;
    EXPECT_EQ(Player::RelationOf(at, 4, 9, -3), Player::CellRelation::Below);
}

// Counts the calls and still passes them on, so the real death runs as well.
class CountingPlayer : public Player {
public:
    int m_deaths = 0;
    void RoleDeath() override {
        ++m_deaths;
        Player::RoleDeath();
    }
};

class PlayerBody : public ::testing::Test {
protected:
    void SetUp() override {
        m_player = &Engine::GameObject::Create("body").AddComponent<CountingPlayer>();
        auto attr = std::make_shared<PlayerAttr>();
        attr->ChangeBaseAttr({{PlayerAttribute::MAX_HP, 40}});
        m_player->SetRoleAttr(attr);
        // Registered last, so changes announced while the body is being set up are not counted.
        Common::Messenger<>::AddListener(MessengerEventDef::PLAYER_ATTRIBUTE_CHANGE,
                                         Common::Callback<>::Keyed(this, 1, [this] { ++m_changes; }));
    }
    void TearDown() override {
        // The listener is found by its key, this and 1, so an empty callback is enough to remove
        // it. It has to go because it captures the fixture.
        Common::Messenger<>::RemoveListener(MessengerEventDef::PLAYER_ATTRIBUTE_CHANGE,
                                            Common::Callback<>::Keyed(this, 1, [] {}));
    }
    std::int32_t Hp() const { return m_player->RoleAttr()->GetAttr(PlayerAttribute::CUR_HP); }

    Engine::Runtime m_runtime;
    CountingPlayer* m_player = nullptr;
    int m_changes = 0;
};

// Both arguments are taken off the hit points: 40 - 15 - 10 leaves 15, and a further 60 stops at 0
// instead of going to -45. Three hits and one revival end at four announced changes.
TEST_F(PlayerBody, DamageStopsAtZeroAndKillsOnce) {
    m_player->TakeDamage(0, 0);
    EXPECT_EQ(Hp(), 40);
    EXPECT_EQ(m_changes, 1);  // even a hit of nothing is announced
    m_player->TakeDamage(15, 10);
    EXPECT_EQ(Hp(), 15);
    EXPECT_FALSE(m_player->IsDeath());
    m_player->TakeDamage(30, 30);
    EXPECT_EQ(Hp(), 0);
    EXPECT_TRUE(m_player->IsDeath());
    EXPECT_EQ(m_player->m_deaths, 1);

    // Revival through the bus, while the body is enabled.
    Common::Messenger<Common::ResurrectionMode>::Broadcast(MessengerEventDef::PLAYER_RESURRECTIONDATA,
                                                           Common::ResurrectionMode::Location);
    EXPECT_FALSE(m_player->IsDeath());
    EXPECT_EQ(Hp(), 40);
    EXPECT_EQ(m_changes, 4);
}

TEST(PlayerSkeleton, AViewChangePutsTheShouldersTheClipsMovedBackAtRest) {
    Engine::Runtime runtime;
    Engine::GameObject& skeleton = Engine::GameObject::Create("role_bone");
    auto& bones = skeleton.AddComponent<Logic::Player::PlayerBone>();
    Engine::GameObject& root = Engine::GameObject::Create("root", skeleton.GetTransform());
    Engine::GameObject& arm = Engine::GameObject::Create("arm_r", root.GetTransform());
    root.GetTransform().SetLocalPosition({0, 0.667f, 0});
    arm.GetTransform().SetLocalPosition({0.333f, 0.611f, 0});
    bones.m_RootBone = &root;
    // The rest pose is recorded here, after the bones are placed and before the clip moves them;
    // the held item joins later and is not part of it.
    bones.KeepRestPose();
    // A first-person clip moves the shoulder forward and down; a held item hangs on it meanwhile.
    arm.GetTransform().SetLocalPosition({0.78f, 0.39f, 0.44f});
    Engine::GameObject& held = Engine::GameObject::Create("held", arm.GetTransform());
    held.GetTransform().SetLocalPosition({0, -0.6f, 0.1f});
    bones.RestorePose();
    EXPECT_EQ(arm.GetTransform().LocalPosition(), Engine::Vec3(0.333f, 0.611f, 0));
    EXPECT_EQ(root.GetTransform().LocalPosition(), Engine::Vec3(0, 0.667f, 0));
    EXPECT_EQ(held.GetTransform().LocalPosition(), Engine::Vec3(0, -0.6f, 0.1f)) << "only the bones are put back";
}

TEST(MainPlayerListeners, ADestroyedMainPlayerIsNoLongerOnTheBus) {
    Engine::Runtime runtime;
    // A missing set and an empty one both mean that nobody listens.
    const auto listeners = [] {
        const auto* set = Common::MessengerInternal::Find(MessengerEventDef::WEAPON_EFFECT_CHANGE);
        return set && !set->Empty();
    };
    Engine::GameObject& object = Engine::GameObject::Create("MainPlayer_5");
    object.AddComponent<MainPlayer>();
    ASSERT_TRUE(listeners());
    Engine::GameObject::Destroy(object);
    // The frame lets the destruction take effect before the bus is looked at again.
    runtime.RunFrame();
    EXPECT_FALSE(listeners());
    // A broadcast in the default mode finds nobody and reaches no destroyed player.
    EXPECT_ANY_THROW(Common::Messenger<std::int64_t>::Broadcast(MessengerEventDef::WEAPON_EFFECT_CHANGE, 9));
}

}  // namespace
}  // namespace Korvane::Qev::Tests
