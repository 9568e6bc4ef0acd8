/*
 * Steps the physics world a known number of times and compares bodies with values worked out by
 * hand. The tests share the PhysicsTest fixture, whose Steps(n) moves the simulation on, and the
 * figures take one step as 0.02 s. Values read before a step show what a setter does at once;
 * those read afterwards show what the simulation made of it.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace Korvane::Engine::Testing {
namespace {

TEST_F(PhysicsTest, DragAndImpulseFollowThePerStepRate) {
    GameObject& go = GameObject::Create("ball");
    auto& body = go.AddComponent<Rigidbody>();
    body.SetMass(6);
    body.SetDrag(10);
    body.AddForce({0, 90, 0}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(body.Velocity().y, 15) << "an impulse is scaled by the mass";

    // By hand: each step v = (v + g dt) / (1 + drag dt), then y += v dt.
    const float dt = 0.02f;
    // The hand calculation starts from the 15 m/s the impulse leaves: step 1 gives (15 - 0.1962) /
    // 1.2 = 12.34 m/s and y = 0.247. The speed stays positive through step 15, which puts the apex
    // at about 1.2 m.
    float v = 15, y = 0, apex = 0;
    int apexStep = 0;
    for (int step = 1; v > 0; ++step) {
        v = (v - 9.81f * dt) / (1 + 10 * dt);
        y += v * dt;
        if (y > apex) apex = y, apexStep = step;
    }
    float seen = 0;
    // Five steps past the apex give the speed time to turn negative for the last check.
    for (int i = 0; i < apexStep + 5; ++i) {
        Steps(1);
        seen = std::max(seen, go.GetTransform().Position().y);
    }
    EXPECT_NEAR(seen, apex, 1e-3f);
    EXPECT_LT(body.Velocity().y, 0) << "past the apex it falls again";
}

TEST_F(PhysicsTest, ForceModesChangeVelocityByTheirOwnRules) {
    const struct {
        ForceMode mode;
        float expected;  // m/s after one step of a 2 kg body at rest, pushed with 10
    } cases[] = {{ForceMode::Force, 10.0f / 2 * 0.02f},
                 {ForceMode::Acceleration, 10.0f * 0.02f},
                 {ForceMode::Impulse, 10.0f / 2},
                 {ForceMode::VelocityChange, 10.0f}};
    // The expected speeds are 0.1, 0.2, 5 and 10 m/s in table order: Force and Impulse divide by
    // the mass, Force and Acceleration are multiplied by the step length.
    for (const auto& [mode, expected] : cases) {
        GameObject& go = GameObject::Create("body");
        auto& body = go.AddComponent<Rigidbody>();
        body.SetMass(2);
        body.SetUseGravity(false);
        body.AddForce({10, 0, 0}, mode);
        Steps(1);
        EXPECT_NEAR(body.Velocity().x, expected, 1e-5f) << int(mode);
        Steps(1);
        EXPECT_NEAR(body.Velocity().x, expected, 1e-5f) << "a force lasts one step only, mode " << int(mode);
        GameObject::Destroy(go);
    }
}

TEST_F(PhysicsTest, GravitySwitchFreezesAndTeleportsTakeEffectAtRunTime) {
    GameObject& go = GameObject::Create("body");
    go.GetTransform().SetPosition({0, 10, 0});
    auto& sphere = go.AddComponent<SphereCollider>();
    sphere.SetRadius(0.5f);
    auto& body = go.AddComponent<Rigidbody>();
    Steps(10);
    const float fallen = go.GetTransform().Position().y;
    EXPECT_LT(fallen, 10);

    body.SetConstraints(RigidbodyConstraints::FreezePositionY);
    // The falling speed on y is kept, so the freeze itself has to stop it. On x, 1 m/s over 10
    // steps of 0.02 s makes 0.2 m.
    body.SetVelocity({1, body.Velocity().y, 0});
    Steps(10);
    EXPECT_NEAR(go.GetTransform().Position().y, fallen, 1e-4f) << "frozen on y";
    EXPECT_NEAR(go.GetTransform().Position().x, 0.2f, 1e-3f) << "still free on x";

    // The freeze must go first, or it could hold the body up below in place of the gravity switch.
    body.SetConstraints(RigidbodyConstraints::None);
    body.SetUseGravity(false);
    body.SetVelocity({0, 0, 0});
    body.SetPosition({0, 50, 0});
    EXPECT_EQ(Physics::Raycast({0, 60, 0}, {0, -1, 0})->m_collider.Get(), &sphere) << "the move shows at once";
    Steps(10);
    EXPECT_NEAR(go.GetTransform().Position().y, 50, 1e-4f) << "without gravity it floats";
}

TEST_F(PhysicsTest, KinematicBodiesMoveOnlyByTheirTransform) {
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& go = GameObject::Create("lift");
    go.GetTransform().SetPosition({0, 3, 0});
    go.AddComponent<BoxCollider>();
    auto& body = go.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    body.AddForce({0, 100, 0}, ForceMode::Impulse);
    Steps(20);
    EXPECT_EQ(go.GetTransform().Position(), Vec3(0, 3, 0));

    body.SetIsKinematic(false);
    // 100 steps are 2 s, ample for the 2.5 m drop. The centre comes to rest half the box's height
    // above the ground's top at y = 0; an impulse saved up while kinematic would show here as a
    // climb.
    Steps(100);
    EXPECT_NEAR(go.GetTransform().Position().y, 0.5f, 0.01f) << "once dynamic it falls and rests on the ground";
}

TEST_F(PhysicsTest, BodyWithAnOffsetShapeRestsWithItsOriginAtTheFeet) {
    Box("ground", {0, -0.5f, 0}, {10, 1, 10});
    GameObject& player = GameObject::Create("player");
    player.GetTransform().SetPosition({1, 2, 0});
    player.GetTransform().SetEulerAngles({0, 90, 0});
    auto& capsule = player.AddComponent<CapsuleCollider>();
    // Half of the 1.8 height below a centre at 0.9 puts the capsule's lowest point at local y 0,
    // which is the object's origin.
    capsule.SetCenter({0, 0.9f, 0});
    capsule.SetRadius(0.3f);
    capsule.SetHeight(1.8f);
    auto& body = player.AddComponent<Rigidbody>();
    body.SetConstraints(RigidbodyConstraints::FreezeRotation);
    Steps(80);
    const Vec3 feet = player.GetTransform().Position();
    EXPECT_NEAR(feet.y, 0, 0.005f);
    EXPECT_NEAR(feet.x, 1, 1e-3f);
    EXPECT_TRUE(Math::ApproximatelyEqual(player.GetTransform().Rotation(), Math::Euler({0, 90, 0})));
    EXPECT_NEAR(capsule.WorldBounds().Min().y, 0, 0.005f);
}

}  // namespace
}  // namespace Korvane::Engine::Testing
