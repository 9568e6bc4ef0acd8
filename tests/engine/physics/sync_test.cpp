// The physics world looks only at what changed since its last query or step; each kind of change must still reach
// it, however it was made.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "physics_fixture.h"

namespace Korvane::Engine::Testing {
namespace {

const Vec3 kDown{0, -1, 0};

// Names the first solid collider within 100 units below the start point. Triggers are ignored, so
// the ray passes through one to whatever lies under it.
std::string NameHit(const Vec3& from, std::uint32_t mask = Layers::ALL) {
    const auto hit = Physics::Raycast(from, kDown, 100, mask, TriggerInteraction::Ignore);
    return hit ? hit->m_collider->Name() : "nothing";
}

// The cases build on each other: each starts from the state the one before it left, so their order
// is part of the test.
TEST_F(PhysicsTest, QueriesSeeLayerTriggerShapeAndScaleChangesMadeSinceTheLastQuery) {
    GameObject& holder = GameObject::Create("holder");
    BoxCollider& crate = Box("crate", {0, 0, 0}, {1, 1, 1});
    crate.GetTransform().SetParent(&holder.GetTransform());
    Box("floor", {0, -5, 0}, {20, 1, 20});
    const std::uint32_t crateOnly = 1u << 3;
    Steps(1);

    struct Case {
        const char* m_what;
        std::function<void()> m_change;
        Vec3 m_from;
        std::uint32_t m_mask;
        std::string m_expected;
    };
    const Case cases[] = {
        {"own layer", [&] { crate.GetGameObject().SetLayer(3); }, {0, 10, 0}, crateOnly, "crate"},
        {"parent's layer, recursively", [&] { holder.SetLayerRecursive(0); }, {0, 10, 0}, crateOnly, "nothing"},
        {"to a trigger", [&] { crate.SetIsTrigger(true); }, {0, 10, 0}, Layers::ALL, "floor"},
        {"back to solid", [&] { crate.SetIsTrigger(false); }, {0, 10, 0}, Layers::ALL, "crate"},
        {"size",
         [&] {
             // A width of 4 reaches x = 2, so the ray at 1.5 now strikes the crate; at width 1 the
             // crate ended at 0.5.
             crate.SetSize({4, 1, 4});
         },
         {1.5f, 10, 0},
         Layers::ALL,
         "crate"},
        {"parent's scale",
         [&] {
             // The width shrinks to 4 * 0.5 = 2, so the crate ends at x = 1 and the ray at 1.5
             // goes past it to the floor.
             holder.GetTransform().SetLocalScale({0.5f, 1, 0.5f});
         },
         {1.5f, 10, 0},
         Layers::ALL,
         "floor"},
        {"parent's move",
         [&] {
             // The crate now covers x from 2 to 4. Before the move it ended at 1, so a stale
             // position would answer "floor".
             holder.GetTransform().SetPosition({3, 0, 0});
         },
         {3, 10, 0},
         Layers::ALL,
         "crate"},
    };
    for (const Case& c : cases) {
        // A query between the changes, so each is the only thing that changed since the last look.
        Physics::SyncTransforms();
        // The change is stored as a function so that it runs here, after the sync, and not while
        // the table is being built.
        c.m_change();
        EXPECT_EQ(NameHit(c.m_from, c.m_mask), c.m_expected) << c.m_what;
    }
}

TEST_F(PhysicsTest, ADeepColliderFollowsEveryMoveOfItsAncestorsWhoeverReadsThemBetween) {
    GameObject& root = GameObject::Create("root");
    GameObject& middle = GameObject::Create("middle", root.GetTransform());
    GameObject& leaf = GameObject::Create("leaf", middle.GetTransform());
    leaf.AddComponent<SphereCollider>().SetRadius(0.5f);
    Steps(1);

    for (int i = 1; i <= 4; ++i) {
        const float x = float(i) * 3;
        root.GetTransform().SetPosition({x, 0, 0});
        // Someone reads the middle between the moves, and only it: the leaf is left waiting to be worked out.
        EXPECT_FLOAT_EQ(middle.GetTransform().Position().x, x);
        // On even moves the middle changes again right after being read, so the leaf has the moves
        // of two ancestors to pick up.
        if (i % 2 == 0) middle.GetTransform().SetLocalPosition({0, 0, float(i)});
        // Odd moves leave the middle's local position alone, so z keeps the last even i: 0, 2, 2,
        // 4 for moves 1 to 4.
        const float z = float(i - i % 2);
        EXPECT_EQ(NameHit({x, 10, z}), "leaf") << "move " << i;
        // The place just left must be empty; 3 units is well beyond the sphere's radius of 0.5.
        EXPECT_EQ(NameHit({x - 3, 10, z}), "nothing") << "move " << i;
    }
}

TEST_F(PhysicsTest, BodiesAddedRemovedOrReparentedTakeTheCollidersBelowThemAtTheNextQuery) {
    GameObject& cart = GameObject::Create("cart");
    GameObject& seat = GameObject::Create("seat", cart.GetTransform());
    seat.AddComponent<BoxCollider>();
    GameObject& other = GameObject::Create("other");
    other.GetTransform().SetPosition({10, 0, 0});
    Rigidbody& otherBody = other.AddComponent<Rigidbody>();
    otherBody.SetIsKinematic(true);
    // Gives null both when nothing is hit and when the collider hit belongs to no body.
    const auto bodyHit = [](const Vec3& from) -> Rigidbody* {
        const auto hit = Physics::Raycast(from, kDown, 100);
        return hit ? hit->m_rigidbody.Get() : nullptr;
    };
    Steps(1);
    // The seat's box is under this ray, but no body stands above it in the hierarchy yet.
    EXPECT_EQ(bodyHit({0, 10, 0}), nullptr);

    Rigidbody& body = cart.AddComponent<Rigidbody>();
    body.SetIsKinematic(true);
    EXPECT_EQ(bodyHit({0, 10, 0}), &body) << "a new body on the parent carries the child";
    body.SetEnabled(false);
    EXPECT_EQ(bodyHit({0, 10, 0}), nullptr) << "and lets it go when switched off";
    body.SetEnabled(true);
    EXPECT_EQ(bodyHit({0, 10, 0}), &body);

    // Passing false keeps the local position, so the seat jumps to the other object's place at x =
    // 10 and nothing is left to hit at 0.
    seat.GetTransform().SetParent(&other.GetTransform(), false);
    EXPECT_EQ(bodyHit({10, 10, 0}), &otherBody) << "a collider moved under another body joins it";
    EXPECT_EQ(bodyHit({0, 10, 0}), nullptr);

    // A kinematic switch, made after the last query, reaches the step: the body falls.
    body.SetIsKinematic(false);
    // The seat took the cart's only collider with it, so the cart gets one of its own.
    cart.AddComponent<SphereCollider>();
    Steps(10);
    // Ten steps are 0.2 s, a fall of roughly 0.2 units.
    EXPECT_LT(cart.GetTransform().Position().y, -0.1f);
}

}  // namespace
}  // namespace Korvane::Engine::Testing
