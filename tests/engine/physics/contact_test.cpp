/*
 * Drives bodies into walls, triggers and floors for a counted number of steps, then checks where
 * they end up and, through ContactLog, which contact events were heard. Scenes come from the
 * fixture's helpers, a velocity is set by hand, and Steps advances the runtime by 0.02 s a step. A
 * log keeps events in order of arrival, so comparing the whole list also catches repeats and wrong
 * order. It has to be attached before the steps that cause its events.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace Korvane::Engine::Testing {
namespace {

TEST_F(PhysicsTest, ThinWallStopsAFastCapsuleAndReportsBeginAndEnd) {
    // The wall spans x 2.995 to 3.005, so a capsule of radius 0.4 comes to rest with its centre
    // near 2.595, inside the window of 2.55 to 2.61 checked below.
    Box("wall", {3, 1, 0}, {0.01f, 4, 4});
    Rigidbody& body = Capsule("runner", {0, 1, 0}, 0.4f, 1.8f);
    auto& log = body.GetGameObject().AddComponent<ContactLog>();
    body.SetVelocity({40, 0, 0});  // 0.8 m a step, far more than the wall is thick
    Steps(20);

    const float x = body.GetTransform().Position().x;
    EXPECT_LT(x, 3 - 0.4f + 0.01f) << "the capsule stays on its side of the wall";
    EXPECT_GT(x, 3 - 0.4f - 0.05f) << "and stops against it";
    // Asserted rather than expected, because the next line indexes the first logged collision.
    ASSERT_EQ(log.m_events, std::vector<std::string>{"collision enter wall"});
    const Collision& hit = log.m_collisions[0];
    ASSERT_FALSE(hit.m_contacts.empty());
    EXPECT_NEAR(hit.m_contacts[0].m_v3Point.x, 3, 0.02f);
    EXPECT_NEAR(hit.m_contacts[0].m_v3Normal.x, -1, 1e-3f) << "the normal points back at the capsule";
    EXPECT_NEAR(hit.m_v3RelativeVelocity.x, -40, 1) << "the wall's velocity as the capsule sees it";

    // Five steps at 5 m/s carry the capsule half a metre back, enough to end the contact.
    body.SetVelocity({-5, 0, 0});
    Steps(5);
    EXPECT_EQ(log.m_events.back(), "collision exit wall");
    EXPECT_EQ(log.m_events.size(), 2u);
}

TEST_F(PhysicsTest, TriggersReportEnterAndExitToTheBodyOfAChildCollider) {
    // The zone covers x 2.5 to 3.5. With a radius of 0.25 the feet overlap it while their centre
    // is between 2.25 and 3.75, and 60 steps of 0.1 m take them to about 6.
    BoxCollider& zone = Box("zone", {3, 0, 0}, {1, 1, 1});
    zone.SetIsTrigger(true);
    auto& zoneLog = zone.GetGameObject().AddComponent<ContactLog>();

    GameObject& player = GameObject::Create("player");
    auto& body = player.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    auto& playerLog = player.AddComponent<ContactLog>();
    // The collider sits on a child while the body and its log sit on the parent. The zone is told
    // the child collider's name, "feet", not "player".
    GameObject& feet = GameObject::Create("feet", player.GetTransform());
    feet.AddComponent<SphereCollider>().SetRadius(0.25f);
    body.SetVelocity({5, 0, 0});
    Steps(60);  // through the zone and out again

    EXPECT_EQ(zoneLog.m_events, (std::vector<std::string>{"trigger enter feet", "trigger exit feet"}));
    EXPECT_EQ(playerLog.m_events, (std::vector<std::string>{"trigger enter zone", "trigger exit zone"}))
        << "the body's own object hears of its child collider";
    EXPECT_GT(player.GetTransform().Position().x, 4) << "a trigger does not push";
}

TEST_F(PhysicsTest, CollidersSwitchBetweenSolidTriggerAndOffAtRunTime) {
    BoxCollider& gate = Box("gate", {2, 0, 0}, {0.2f, 3, 3});
    Rigidbody& body = Capsule("runner", {0, 0, 0}, 0.3f, 1);
    auto& log = body.GetGameObject().AddComponent<ContactLog>();
    body.SetVelocity({3, 0, 0});
    // Unhindered, 40 steps of 0.06 m would reach 2.4. The gate's near face at 1.9 holds the centre
    // near 1.6 instead.
    Steps(40);
    EXPECT_LT(body.GetTransform().Position().x, 2) << "solid: stopped";
    EXPECT_EQ(log.Count("collision enter gate"), 1u);

    // The switch happens while the two still touch, so the solid contact has to end and a trigger
    // contact begin without the capsule first moving away.
    gate.SetIsTrigger(true);
    body.SetVelocity({3, 0, 0});
    Steps(5);
    EXPECT_EQ(log.Count("collision exit gate"), 1u);
    EXPECT_EQ(log.Count("trigger enter gate"), 1u);
    Steps(40);
    EXPECT_GT(body.GetTransform().Position().x, 2.5f) << "trigger: passed through";

    // No step runs between these two calls, so the gate is never solid during a step here. The
    // count of solid enters therefore stays at the one from the first phase.
    gate.SetIsTrigger(false);
    gate.SetEnabled(false);
    body.SetVelocity({-3, 0, 0});
    Steps(60);
    EXPECT_LT(body.GetTransform().Position().x, 1.5f) << "off: passed back through";
    EXPECT_EQ(log.Count("collision enter gate"), 1u);
    // The ray runs down at z = 1, inside the gate's half depth of 1.5 but clear of the runner,
    // whose radius is 0.3. A hit could only come from the gate.
    EXPECT_FALSE(Physics::Raycast({2, 10, 1}, {0, -1, 0}).has_value()) << "off: not seen by casts";
}

TEST_F(PhysicsTest, SwitchingAColliderOffEndsItsContactsAtOnce) {
    BoxCollider& ground = Box("ground", {0, -0.5f, 0}, {10, 1, 10});
    auto& groundLog = ground.GetGameObject().AddComponent<ContactLog>();
    GameObject& player = GameObject::Create("player");
    player.GetTransform().SetPosition({0, 1, 0});
    auto& body = player.AddComponent<Rigidbody>();
    auto& playerLog = player.AddComponent<ContactLog>();
    GameObject& legs = GameObject::Create("legs", player.GetTransform());
    auto& capsule = legs.AddComponent<CapsuleCollider>();
    Steps(20);
    ASSERT_EQ(playerLog.m_events, std::vector<std::string>{"collision enter ground"});
    ASSERT_FALSE(playerLog.m_collisions[0].m_contacts.empty());
    EXPECT_NEAR(playerLog.m_collisions[0].m_contacts[0].m_v3Normal.y, 1, 1e-3f);
    // The ground hears of the collider on "legs" together with the body on its parent, so a
    // listener can get from a child part to the body that moves it.
    EXPECT_EQ(groundLog.m_collisions[0].m_rigidbody.Get(), &body);

    // No step follows before the checks: the exit events have to be delivered inside this call, to
    // both sides.
    capsule.SetEnabled(false);
    EXPECT_EQ(playerLog.m_events.back(), "collision exit ground") << "told to the body's object";
    EXPECT_EQ(groundLog.m_events.back(), "collision exit legs");
    EXPECT_EQ(groundLog.m_collisions.back().m_rigidbody.Get(), &body);
    Steps(2);
    EXPECT_EQ(playerLog.m_events.size(), 2u) << "and not again at the next step";
}

TEST_F(PhysicsTest, IgnoredLayerPairsDoNotTouch) {
    constexpr int GROUND = 8, GHOST = 9;
    BoxCollider& ground = Box("ground", {0, -0.5f, 0}, {10, 1, 10});
    ground.GetGameObject().SetLayer(GROUND);
    Rigidbody& ghost = Capsule("ghost", {0, 2, 0}, 0.5f, 2, true);
    ghost.GetGameObject().SetLayer(GHOST);
    Rigidbody& walker = Capsule("walker", {3, 2, 0}, 0.5f, 2, true);

    // Set before the first step, so the ghost never gets to rest on the ground.
    Physics::IgnoreLayerCollision(GROUND, GHOST);
    // The layers are asked for in the opposite order, since the setting belongs to the pair.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(GHOST, GROUND));
    Steps(50);
    // The slab spans y -1 to 0, so a centre below -1 has passed its underside. The walker, on a
    // layer that is not ignored, rests at half its height of 2.
    EXPECT_LT(ghost.GetTransform().Position().y, -1) << "fell through the ground";
    EXPECT_NEAR(walker.GetTransform().Position().y, 1, 0.01f) << "stands on it";
}

TEST_F(PhysicsTest, CapsuleSlidesOverAFloorOfManyQuadsWithoutCatching) {
    GameObject& floor = GameObject::Create("floor");
    floor.AddComponent<MeshCollider>().SetMesh(QuadFloor(16));
    // Friction is zero on both the floor and the capsule, so that a loss of speed points to
    // catching on an edge and not to rubbing.
    floor.GetComponent<MeshCollider>()->SetFriction(0);
    Rigidbody& body = Capsule("slider", {1.5f, 1, 1.3f}, 0.4f, 2, true);
    body.GetGameObject().GetComponent<CapsuleCollider>()->SetFriction(0);
    Steps(10);  // settle
    // The push has a length of 6.5, which puts the speed limit below at 6.37. In 1.6 s it covers
    // 9.6 m in x and 4 m in z, ending near (11.1, 5.3), still on the 16 m floor.
    const Vec3 push{6, 0, 2.5f};
    body.SetVelocity(push);
    float lowest = 1e9f, highest = 0, minSpeed = 1e9f;
    for (int i = 0; i < 80; ++i) {  // crosses about a dozen quads, and the diagonals within them
        Steps(1);
        const Vec3 v = body.Velocity();
        // Extremes are gathered after each step, because a brief snag or hop could be gone again
        // by the last one.
        minSpeed = std::min(minSpeed, glm::length(Vec2(v.x, v.z)));
        lowest = std::min(lowest, body.GetTransform().Position().y);
        highest = std::max(highest, body.GetTransform().Position().y);
    }
    EXPECT_GT(minSpeed, glm::length(push) * 0.98f);
    EXPECT_LT(highest - lowest, 0.005f) << "no bumps at the inner edges";
    EXPECT_NEAR(lowest, 1, 0.005f);
}

}  // namespace
}  // namespace Korvane::Engine::Testing
