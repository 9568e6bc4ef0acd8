/*
 * Checks which object the crosshair selects, how far the selection reaches, and where weapon rays
 * end. Each selector test places the eye before the wall, sets the held item and lock length, then
 * drives the selector by calling OnUpdate by hand. Results are read two ways: from the selector's
 * getters, and from the selection messages that the fixture class collects through the messenger.
 * Inputs must be set before the update, since the getters report what the last update found. The
 * last test needs no selector and covers talking to a character when no player is given.
 */
#include "player/select/player_selector_controller.h"

#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "core/common/game_value.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "player/control/first_person_controller.h"
#include "player/select/player_usable_object.h"
#include "player/select/select_fixture.h"
#include "world/log_capture.h"
#include "world/scene_objects/terrain_usable_object.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::ItemType;
using Logic::SceneUsableObject;
using Logic::Player::PlayerSelectorController;
using Logic::Player::PlayerUsableObject;
using SelectEvent = Common::Messenger<bool, Engine::Ref<SceneUsableObject>, Engine::RaycastHit>;
using SelectHandler = Common::Callback<bool, Engine::Ref<SceneUsableObject>, Engine::RaycastHit>;

class SelectorTest : public SelectFixture {
protected:
    void SetUp() override {
        SelectFixture::SetUp();
        // The handler is keyed by this fixture and the number 1, so TearDown can name it again
        // without keeping the lambda.
        SelectEvent::AddListener(
            Common::MessengerEventDef::PLAYER_SELECTED_OBJECT,
            SelectHandler::Keyed(this, 1, [this](bool on, Engine::Ref<SceneUsableObject> usable, Engine::RaycastHit) {
                m_events.push_back({on, usable.Get()});
            }));
    }
    void TearDown() override {
        // The same key as in SetUp identifies the handler, so an empty lambda will do. Without the
        // removal, a handler holding this fixture's address would stay registered after the test.
        SelectEvent::RemoveListener(
            Common::MessengerEventDef::PLAYER_SELECTED_OBJECT,
            SelectHandler::Keyed(this, 1, [](bool, Engine::Ref<SceneUsableObject>, Engine::RaycastHit) {}));
        // The centre point is static state, so it is cleared here rather than left pointing at
        // this test's marker.
        Common::GameValue::SetScreenCenterPoint(nullptr);
        SelectFixture::TearDown();
    }
    /// A centre marker at the middle of the screen.
    void AddCentreMarker() {
        m_marker = &Engine::GameObject::Create("centre");
        // The position is in screen pixels, not world units.
        m_marker->GetTransform().SetPosition({kScreenW / 2, kScreenH / 2, 0});
        m_selector->SetScreenCenterPoint(&m_marker->GetTransform());
    }
    /// A character standing in the corridor at (x, z): a box collider carrying its usable object.
    PlayerUsableObject& AddCharacter(float x, float z) {
        auto& body = Engine::GameObject::Create("character");
        // The box is 1.8 high and centred 0.5 below the eye, so it spans from 1.4 below to 0.4
        // above eye height and a level ray can meet it.
        body.GetTransform().SetPosition({x, kEyeY - 0.5f, z});
        body.AddComponent<Engine::BoxCollider>().SetSize({0.6f, 1.8f, 0.6f});
        auto& usable = body.AddComponent<PlayerUsableObject>();
        // Physics queries see the new collider's place at once, without waiting for a simulation
        // step.
        Engine::Physics::SyncTransforms();
        return usable;
    }

    std::vector<std::pair<bool, SceneUsableObject*>> m_events;
    Engine::GameObject* m_marker = nullptr;
};

TEST_F(SelectorTest, ReachDependsOnWhatIsHeld) {
    const struct {
        float distance;
        ItemType held;
        float lockLen;
        bool selected;
    } cases[] = {
        {6, ItemType::Tool, 0, false},    // a hand reaches 5.8
        {5, ItemType::Tool, 0, true},     //
        {6, ItemType::Weapon, 20, true},  // a weapon reaches as far as it locks on
        {6, ItemType::Weapon, 4, false},
    };
    for (const auto& c : cases) {
        // Every case differs from the one before in distance, item or outcome, so each pass must
        // yield exactly one event. The first does so although nothing is selected.
        m_events.clear();
        Stand(kWallZ - c.distance);
        m_selector->SetLockLen(c.lockLen);
        m_selector->SetItemType(c.held);
        m_selector->OnUpdate();
        ASSERT_EQ(m_events.size(), 1u) << c.distance;
        EXPECT_EQ(m_events[0].first, c.selected) << c.distance << " " << int(c.held);
        EXPECT_EQ(m_selector->CurUsable() != nullptr, c.selected);
        // The distance is reported even when the wall is out of reach, so CurDistance alone does
        // not tell whether something is selected.
        EXPECT_NEAR(m_selector->CurDistance(), c.distance, 1e-2f);
        // Whatever the reach, the ray names the terrain it hit.
        EXPECT_NE(dynamic_cast<Logic::Terrain::TerrainUsableObject*>(m_selector->NormalRayTarget()), nullptr);
        EXPECT_NEAR(m_selector->CurHit().m_v3Point.z, kWallZ, 1e-2f);
    }
}

TEST_F(SelectorTest, OnlyAChangeSendsAnEvent) {
    Stand(kWallZ - 3);
    for (int i = 0; i < 4; ++i) m_selector->OnUpdate();
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_TRUE(m_events[0].first);
    // A new held item sends one even though nothing else changed.
    m_selector->SetItemType(ItemType::Tool);
    for (int i = 0; i < 3; ++i) m_selector->OnUpdate();
    EXPECT_EQ(m_events.size(), 2u);
    // Stepping back changes the distance.
    Stand(kWallZ - 4);
    // The wall stays selected here; going from 3 to 4 away is enough for an event.
    m_selector->OnUpdate();
    EXPECT_EQ(m_events.size(), 3u);
    // Looking at the sky loses the selection.
    m_camera->GetTransform().SetEulerAngles({-80, 0, 0});
    m_selector->OnUpdate();
    ASSERT_EQ(m_events.size(), 4u);
    EXPECT_FALSE(m_events[3].first);
    EXPECT_EQ(m_selector->CurUsable(), nullptr);
}

TEST_F(SelectorTest, ThirdPersonMeasuresFromTheHead) {
    Stand(kWallZ - 3);
    m_camera->GetTransform().SetPosition({8.5f, kEyeY, kWallZ - 7});  // the camera sits 4 behind the head
    m_selector->SetIsThirdView(true);
    m_selector->OnUpdate();
    // The ray from the camera runs 7 to the wall, less the 4 between camera and head, which leaves
    // 3. In first person the full 7 counts, and the wall is no longer selected.
    EXPECT_NEAR(m_selector->CurDistance(), 3, 1e-2f);
    ASSERT_EQ(m_events.size(), 1u);
    EXPECT_TRUE(m_events[0].first);
    m_selector->SetIsThirdView(false);
    m_selector->OnUpdate();
    EXPECT_NEAR(m_selector->CurDistance(), 7, 1e-2f);
    EXPECT_FALSE(m_events.back().first);
}

TEST_F(SelectorTest, AHitZoneSelectsItsBody) {
    Stand(kWallZ - 5);
    PlayerUsableObject& target = AddCharacter(8.5f, kWallZ - 3);
    auto& zone = Engine::GameObject::Create("Collider1");
    zone.GetTransform().SetParent(&target.GetTransform(), false);
    zone.AddComponent<Engine::BoxCollider>().SetSize({1, 2, 1});
    zone.GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
    // With the body's own box off, the zone is what the ray can hit on this character.
    target.GetGameObject().GetComponent<Engine::BoxCollider>()->SetEnabled(false);
    // The zone must already be a child here: this call gives it the BattleCollider that links back
    // to the body, which is read further down.
    target.InitCollider();
    // The zone is a trigger, which rays skip unless this global switch is on. It is turned off
    // again at the end, and the checks between are EXPECTs so that a failure still reaches that
    // line.
    Engine::Physics::SetQueriesHitTriggers(true);
    Engine::Physics::SyncTransforms();
    m_selector->OnUpdate();
    EXPECT_EQ(m_selector->CurUsable(), &target);
    EXPECT_EQ(m_selector->CurUsable()->CurUsableType(), Logic::UsableType::Player);

    // A hit zone that lost its body selects nothing and says so.
    LogCapture log;
    zone.GetComponent<Logic::Battle::BattleCollider>()->m_UsableObject = nullptr;
    Stand(kWallZ - 5.5f);
    m_selector->OnUpdate();
    EXPECT_EQ(m_selector->CurUsable(), nullptr);
    EXPECT_EQ(log.Count("PlayerSelectorController OnUpdate, UsableObject can not be null : Collider1"), 1);
    Engine::Physics::SetQueriesHitTriggers(false);
}

TEST_F(SelectorTest, EachProjectileHasItsOwnScatter) {
    AddCentreMarker();
    Stand(kWallZ - 6);
    m_range->ChangeWeapon(SelectIds::kGun);
    m_selector->SetItemType(ItemType::Weapon);
    m_selector->SetLockLen(20);
    m_selector->SetSelectBattleCount(5);
    m_selector->OnUpdate();
    ASSERT_EQ(m_selector->BattleTargetList().size(), 5u);
    // A set drops equal points, so a size of 5 proves that no two rays landed on the same spot.
    std::set<std::pair<float, float>> points;
    for (const auto& shot : m_selector->BattleTargetList()) {
        EXPECT_NEAR(shot.m_v3HitPos.z, kWallZ, 1e-3f) << "every ray meets the wall";
        // The distance is measured from the head bone.
        EXPECT_NEAR(shot.m_nDistance, glm::distance(m_head->GetTransform().Position(), shot.m_v3HitPos), 1e-2f);
        points.insert({shot.m_v3HitPos.x, shot.m_v3HitPos.y});
    }
    EXPECT_EQ(points.size(), 5u);
    // The single battle target is the last entry of the list.
    EXPECT_EQ(m_selector->BattleRayTarget()->m_v3HitPos, m_selector->BattleTargetList().back().m_v3HitPos);

    // Without a spread every ray goes through the centre marker.
    m_range->ChangeWeapon(SelectIds::kRifle);
    m_selector->OnUpdate();
    for (const auto& shot : m_selector->BattleTargetList()) {
        EXPECT_NEAR(shot.m_v3HitPos.x, 8.5f, 1e-2f);
        EXPECT_NEAR(shot.m_v3HitPos.y, kEyeY, 1e-2f);
    }
    // Past the lock-on length a ray aims at its end and reports no distance; a tool casts none.
    Stand(kWallZ - 25);
    m_selector->OnUpdate();
    // Standing 25 from the wall with a lock length of 20, the ray ends 5 short of it.
    EXPECT_NEAR(m_selector->BattleTargetList()[0].m_v3HitPos.z, kWallZ - 5, 1e-2f);
    EXPECT_EQ(m_selector->BattleTargetList()[0].m_nDistance, 0);
    m_selector->SetItemType(ItemType::Tool);
    m_selector->OnUpdate();
    EXPECT_TRUE(m_selector->BattleTargetList().empty());
    EXPECT_FALSE(m_selector->BattleRayTarget());
    // The count has a floor of 1, so 0 is raised to 1.
    m_selector->SetSelectBattleCount(0);
    EXPECT_EQ(m_selector->SelectBattleCount(), 1);
}

TEST_F(SelectorTest, AutoAimFindsACharacterBesideTheRay) {
    Stand(kWallZ - 8);
    m_selector->OnUpdate();  // the head position
    // The box spans x from 9.4 to 10, while the straight ray runs at 8.5 and misses it by 0.9.
    PlayerUsableObject& near = AddCharacter(9.7f, kWallZ - 4);
    m_selector->SetLockLen(20);
    EXPECT_FALSE(m_selector->GetShootPoint(0)) << "only a weapon aims";
    m_selector->SetItemType(ItemType::Weapon);
    const auto found = m_selector->GetShootPoint(0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->m_Hit.m_collider->GetGameObject().GetComponent<PlayerUsableObject>(), &near);
    // The first ray turns the camera toward the target: a swipe to the right, where the character stands.
    auto& move = m_selector->GetGameObject().AddComponent<Logic::Player::FirstPersonController>();
    m_selector->SetCtrl(&move);
    ASSERT_TRUE(m_selector->GetShootPoint(0));
    // The character's x of 9.7 lies to the right of 8.5, hence a positive swipe.
    EXPECT_GT(move.LastSwipe().x, 0);
    // Terrain alone is nothing to aim at.
    near.GetGameObject().SetActive(false);
    Engine::Physics::SyncTransforms();
    // The wall is 8 away and within the lock length of 20, so the empty result comes from the kind
    // of target, not from its distance.
    EXPECT_FALSE(m_selector->GetShootPoint(0));
}

TEST_F(SelectorTest, NothingWithoutCameraOrHead) {
    m_selector->SetMainCamera(nullptr);
    m_selector->OnUpdate();
    // The camera is put back so that the second update lacks the head alone. Neither update may
    // send even a "nothing selected" event.
    m_selector->SetMainCamera(m_camera);
    m_selector->SetHeadBoneTrans(nullptr);
    m_selector->OnUpdate();
    EXPECT_TRUE(m_events.empty());
    // Without a centre marker the screen's middle is the point, in whole pixels.
    Engine::Screen::SetSize(801, 601);
    // Half of 801 by 601 is 400.5 by 300.5, cut down to 400 by 300. Both ways of asking fall back
    // to this point.
    EXPECT_EQ(m_selector->GetSelectionPoint(PlayerSelectorController::SelectAt::CenterOfScreen),
              Engine::Vec3(400, 300, 0));
    EXPECT_EQ(m_selector->GetSelectionPoint(PlayerSelectorController::SelectAt::BattlePosition),
              Engine::Vec3(400, 300, 0));
}

TEST(PlayerUsableObjects, TalkWithoutAPlayerIsLogged) {
    // The runtime is created before the game object and outlives the log capture declared after
    // it.
    Engine::Runtime runtime;
    LogCapture log;
    auto& usable = Engine::GameObject::Create("body").AddComponent<PlayerUsableObject>();
    usable.OnExcuteDelayTalk({}, nullptr);
    EXPECT_EQ(log.Count("PlayerUsableObject OnExcuteDelayTalk player is null"), 1);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
