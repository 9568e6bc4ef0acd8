#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace Korvane::Engine::Testing {
namespace {

/// A body the size of a player, falling under gravity with the given starting speed, optionally with a thin
/// plate of its own at its feet (a second collider, as a guard). Records the lowest the capsule's bottom gets.
class FastFall : public PhysicsTest {
protected:
    Rigidbody& Drop(float speed, bool plate) {
        Rigidbody& body = Capsule("faller", {0.5f, 6, 0.5f}, 0.4f, 1.7f, true);
        if (plate) {
            GameObject& guard = GameObject::Create("guard", body.GetTransform());
            guard.GetTransform().SetLocalPosition({0.25f, -0.8f, 0});
            guard.AddComponent<BoxCollider>().SetSize({0.33f, 1e-6f, 0.03f});
        }
        body.SetVelocity({0, -speed, 0});
        return body;
    }
    /// Runs steps, returning the lowest bottom of the capsule relative to y = 0.
    float LowestBottom(Rigidbody& body, int steps) {
        float lowest = 1e9f;
        for (int i = 0; i < steps; ++i) {
            Steps(1);
            lowest = std::min(lowest, body.GetTransform().Position().y - 0.85f);
        }
        return lowest;
    }
};

TEST_F(FastFall, AHardLandingOnAMeshFloorStopsAtItsSurface) {
    GameObject& floor = GameObject::Create("floor");
    floor.AddComponent<MeshCollider>().SetMesh(QuadFloor(4));
    for (const bool plate : {false, true}) {
        SCOPED_TRACE(plate ? "with a guard plate" : "capsule alone");
        Rigidbody& body = Drop(25, plate);  // half a metre a step
        EXPECT_GT(LowestBottom(body, 40), -0.02f) << "the feet never sink into the floor";
        EXPECT_NEAR(body.GetTransform().Position().y - 0.85f, 0, 0.01f);
        GameObject::Destroy(body.GetGameObject());
        Steps(1);
    }
}

TEST_F(FastFall, ABodyPlacedInsideAMeshFloorIsPushedOutAtOnce) {
    GameObject& floor = GameObject::Create("floor");
    floor.AddComponent<MeshCollider>().SetMesh(QuadFloor(4));
    for (const float depth : {0.1f, 0.3f}) {
        SCOPED_TRACE(depth);
        Rigidbody& body = Capsule("sunk", {1.5f, 0.85f - depth, 1.5f}, 0.4f, 1.7f, true);
        Steps(5);
        EXPECT_NEAR(body.GetTransform().Position().y - 0.85f, 0, 0.01f) << "out within a tenth of a second";
        EXPECT_LT(body.Velocity().y, 1) << "without being thrown up";
        GameObject::Destroy(body.GetGameObject());
        Steps(1);
    }
}

TEST_F(FastFall, ABodyWithTwoCollidersDoesNotTunnelAThinFloor) {
    Box("floor", {0.5f, -0.01f, 0.5f}, {8, 0.02f, 8});
    Rigidbody& body = Drop(100, true);  // two metres a step, more than the body is tall
    EXPECT_GT(LowestBottom(body, 40), -0.05f);
    EXPECT_NEAR(body.GetTransform().Position().y - 0.85f, 0, 0.01f);
}

}  // namespace
}  // namespace Korvane::Engine::Testing
