/*
 * Checks raycasts, sweeps, overlap tests and collider bounds against scenes whose answers can be
 * worked out by hand, or against each other where they cannot. Several tests query right after
 * building, moving or switching colliders, with no step in between, so a query has to take in
 * pending changes itself. Steps are run where bodies must settle or travel, or where the scene
 * should first have gone through the simulation. Distances are in world units along the ray,
 * whatever the length of the direction given.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/random.h"
#include "engine/platform/log.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "physics_fixture.h"

namespace Korvane::Engine::Testing {
namespace {

TEST_F(PhysicsTest, CastsSeeTransformMovesMadeInTheSameFrame) {
    BoxCollider& crate = Box("crate", {0, 0, 0}, {1, 1, 1});
    GameObject& monster = GameObject::Create("monster");  // moved by hand, no body
    GameObject& hitbox = GameObject::Create("hitbox", monster.GetTransform());
    hitbox.GetTransform().SetLocalPosition({0, 1, 0});
    hitbox.AddComponent<SphereCollider>().SetIsTrigger(true);
    Steps(1);

    // No step runs after these moves, so the casts below cannot lean on the simulation to pick
    // them up. The crate's top is at 0.5, hence 9.5 from a start at y = 10.
    crate.GetTransform().SetPosition({5, 0, 0});
    monster.GetTransform().SetPosition({-5, 0, 0});
    const auto moved = Physics::Raycast({5, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->m_collider.Get(), &crate);
    EXPECT_NEAR(moved->m_fDistance, 9.5f, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 10, 0}, {0, -1, 0})) << "nothing left where it was";

    const auto child = Physics::SphereCast({-5, 10, 0}, 0.2f, {0, -1, 0}, Physics::INFINITE_DISTANCE, Layers::ALL,
                                           TriggerInteraction::Collide);
    ASSERT_TRUE(child) << "a child trigger follows its parent in time for the next query";
    EXPECT_EQ(child->m_collider->Name(), "hitbox");
    // The same column as the sweep above, but with triggers ignored the hitbox no longer counts.
    EXPECT_FALSE(Physics::Raycast({-5, 10, 0}, {0, -1, 0}, 100, Layers::ALL, TriggerInteraction::Ignore));
}

TEST_F(PhysicsTest, RaysMeetSpheresOnTheirSurfaceWithTheOutwardNormal) {
    GameObject& ball = GameObject::Create("ball");
    ball.GetTransform().SetPosition({0, 2, 0});
    ball.GetTransform().SetLocalScale({2, 1, 1});  // a sphere keeps its roundness, at the largest scale
    // The largest scale is 2, so the radius becomes 1 and the ball spans y 1 to 3 around its
    // centre at y = 2.
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    Steps(1);

    struct Case {
        Vec3 m_origin;
        Vec3 m_direction;
        float m_fDistance;  // negative: no hit
        Vec3 m_v3Normal;
    };
    // A ray 0.707 above the centre of a unit sphere meets it 0.707 before the middle, since both
    // squares are a half. From z = -5 that is a distance of 4.293, with a normal leaning equally
    // up and back.
    const float slant = std::sqrt(0.5f);
    // The first ray drops from 10 to the top at 3, a distance of 7. The last starts only 5 mm
    // above the top and must still report that small gap rather than miss.
    const Case cases[] = {
        {{0, 10, 0}, {0, -1, 0}, 7, {0, 1, 0}},
        {{-5, 2, 0}, {1, 0, 0}, 4, {-1, 0, 0}},
        {{0, 2 + slant, -5}, {0, 0, 1}, 5 - slant, {0, slant, -slant}},
        {{0, 3.02f, -5}, {0, 0, 1}, -1, {}},  // passes just over it
        {{0, 10, 0}, {0, 1, 0}, -1, {}},      // heading away
        {{0, 2.5f, 0}, {0, 1, 0}, -1, {}},    // from inside
        {{0, 3.005f, 0}, {0, -1, 0}, 0.005f, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        const auto hit = Physics::Raycast(c.m_origin, c.m_direction, 20);
        const auto all = Physics::RaycastAll(c.m_origin, c.m_direction, 20);
        // A negative distance in the table stands for a miss. This is an assert because the lines
        // below index the list of hits, which holds one entry per hit on the single ball.
        ASSERT_EQ(hit.has_value(), c.m_fDistance >= 0) << c.m_origin.y << " " << c.m_origin.z;
        ASSERT_EQ(all.size(), hit ? 1u : 0u);
        if (!hit) continue;
        EXPECT_NEAR(hit->m_fDistance, c.m_fDistance, 1e-4f);
        EXPECT_NEAR(all[0].m_fDistance, c.m_fDistance, 1e-4f);
        EXPECT_LT(glm::length(hit->m_v3Normal - c.m_v3Normal), 1e-3f) << c.m_origin.y << " " << c.m_origin.z;
        EXPECT_LT(glm::length(hit->m_v3Point - (c.m_origin + c.m_direction * c.m_fDistance)), 1e-3f);
    }
}

TEST_F(PhysicsTest, RaysSeeABoxFaceFromAnyDistanceInFrontOfItButNotFromInside) {
    Box("wall", {5.5f, 0, 0}, {1, 4, 4});  // its near face at x = 5
    Steps(1);
    struct Case {
        float m_fStart;
        float m_fLength;
        bool m_bHit;
    };
    // The face is at x = 5, so a ray from 4.5 over 0.5 ends exactly on it and counts as a hit,
    // while one from 4.9 over 0.05 ends at 4.95 and does not.
    const Case cases[] = {
        {4.0f, 2.0f, true},      // far in front
        {4.9914f, 0.05f, true},  // closer than the shape's tolerance
        {4.999f, 0.01f, true},   // a hair in front
        {4.5f, 0.5f, true},      // ending exactly on the face
        {4.9f, 0.05f, false},    // ending short of it
        {5.01f, 2.0f, false},    // starting inside
    };
    for (const Case& c : cases) {
        const auto hit = Physics::Raycast({c.m_fStart, 0, 0}, {1, 0, 0}, c.m_fLength);
        EXPECT_EQ(hit.has_value(), c.m_bHit) << "from " << c.m_fStart << " over " << c.m_fLength;
        if (hit) {
            EXPECT_NEAR(hit->m_fDistance, 5.0f - c.m_fStart, 1e-4f) << "from " << c.m_fStart;
        }
    }
    // The close start is repeated through RaycastAll, which has to agree with Raycast: 5 - 4.9914
    // = 0.0086.
    const auto all = Physics::RaycastAll({4.9914f, 0, 0}, {1, 0, 0}, 1.0f);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_NEAR(all.front().m_fDistance, 0.0086f, 1e-4f);
}

TEST_F(PhysicsTest, RestingCapsuleFindsTheGroundWithAShortProbe) {
    // The mesh is shared and constant, so it is made once outside the loop and handed over by
    // pointer, unlike the tests that pass a mesh by value.
    const auto floorMesh = std::make_shared<const CollisionMesh>(QuadFloor(8));
    for (const bool meshGround : {false, true}) {
        GameObject& ground = GameObject::Create("ground");
        if (meshGround) {
            // QuadFloor starts at its corner, so moving it by -4 centres the 8 m floor under the
            // player. The box in the other branch is lowered by half its height to put its top at
            // the same y = 0.
            ground.GetTransform().SetPosition({-4, 0, -4});
            ground.AddComponent<MeshCollider>().SetMesh(floorMesh);
        } else {
            ground.GetTransform().SetPosition({0, -0.5f, 0});
            ground.AddComponent<BoxCollider>().SetSize({8, 1, 8});
        }
        Rigidbody& player = Capsule("player", {0, 1.2f, 0}, 0.3f, 1.7f, true);
        Steps(60);
        const Vec3 centre = player.GetTransform().Position();
        EXPECT_NEAR(centre.y, 0.85f, 0.005f) << (meshGround ? "mesh" : "box");

        // The ray starts at the capsule's centre, so the player's own body is filtered out.
        // Standing at 0.85, the player leaves the 0.855 probe just 5 mm to spare, and a capsule
        // that hovered higher would make it miss.
        QueryFilter own;
        own.m_ignoreBody = &player;
        const auto probe = Physics::Raycast(centre, {0, -1, 0}, 0.855f, own);
        ASSERT_TRUE(probe) << (meshGround ? "mesh" : "box");
        EXPECT_EQ(probe->m_collider->Name(), "ground");
        EXPECT_TRUE(Physics::Raycast(centre, {0, -1, 0}, 0.855f)) << "a ray from inside its own capsule skips it";
        // Both passes build at the same place, so this pass's ground and player have to be gone
        // before the next one starts.
        GameObject::Destroy(ground);
        GameObject::Destroy(player.GetGameObject());
        Steps(1);
    }
}

TEST_F(PhysicsTest, RaysFilterByLayerAndReportEveryColliderNearestFirst) {
    constexpr int WALLS = 3;
    // The boxes are created out of order, so a list in order of creation would fail the
    // nearest-first check. Their near faces are at 8.5, 2.5 and 5.5.
    Box("far", {9, 0, 0}, {1, 1, 1});
    Box("near", {3, 0, 0}, {1, 1, 1});
    Box("middle", {6, 0, 0}, {1, 1, 1}).GetGameObject().SetLayer(WALLS);
    const Vec3 along{7, 0, 0};  // need not be normalised

    // A reach of 6 takes in the faces at 2.5 and 5.5 but not the one at 8.5, and a reach of 2 ends
    // before the first. If the reach were scaled by the direction's length of 7, both rows would
    // find more.
    const struct {
        std::uint32_t mask;
        float maxDistance;
        std::vector<std::string> names;
    } cases[] = {
        {Layers::ALL, Physics::INFINITE_DISTANCE, {"near", "middle", "far"}},
        {~(1u << WALLS), Physics::INFINITE_DISTANCE, {"near", "far"}},
        {1u << WALLS, Physics::INFINITE_DISTANCE, {"middle"}},
        {Layers::ALL, 6, {"near", "middle"}},
        {Layers::ALL, 2, {}},
    };
    for (const auto& [mask, maxDistance, names] : cases) {
        std::vector<std::string> seen;
        for (const RaycastHit& hit : Physics::RaycastAll({0, 0, 0}, along, maxDistance, mask))
            seen.push_back(hit.m_collider->Name());
        EXPECT_EQ(seen, names) << "mask " << mask << " up to " << maxDistance;
        // The single cast has to name the first entry of the full list, and nothing where the list
        // is empty.
        const auto first = Physics::Raycast({0, 0, 0}, along, maxDistance, mask);
        EXPECT_EQ(first ? first->m_collider->Name() : "", names.empty() ? "" : names[0]);
    }
    const auto hit = Physics::Raycast({0, 0, 0}, along);
    EXPECT_NEAR(hit->m_fDistance, 2.5f, 1e-3f);
    EXPECT_NEAR(hit->m_v3Point.x, 2.5f, 1e-3f);
    EXPECT_NEAR(hit->m_v3Normal.x, -1, 1e-3f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0})) << "a zero direction hits nothing";
    // A linecast takes an end point instead of a direction and reach. The line to x = 8 meets
    // "near" at 2.5, while the one to x = 2 stops short of it.
    EXPECT_EQ(Physics::Linecast({0, 0, 0}, {8, 0, 0}, ~(1u << WALLS))->m_collider->Name(), "near");
    EXPECT_FALSE(Physics::Linecast({0, 0, 0}, {2, 0, 0}));
}

TEST_F(PhysicsTest, NearestRayHitIsTheFirstOfAllHitsOverMixedChunksAndShapes) {
    // Chunk floors side by side (one scaled, one turned), crates standing inside a floor's bounds, a ball floating
    // over another and a large low slab whose bounds a ray enters long before it reaches its surface.
    const auto floor = std::make_shared<const CollisionMesh>(QuadFloor(16));
    for (int i = 0; i < 4; ++i) {
        GameObject& chunk = GameObject::Create("chunk" + std::to_string(i));
        chunk.GetTransform().SetPosition({float(i) * 16, float(i % 2) * 0.5f, 0});
        if (i == 2) chunk.GetTransform().SetLocalScale({1, 1, 1.5f});
        if (i == 3) chunk.GetTransform().SetRotation(Math::Euler({8, 0, 0}));
        chunk.AddComponent<MeshCollider>().SetMesh(floor);
    }
    // The crate stands on the first chunk, y 0 to 1, so rays can meet either one first.
    Box("crate", {6, 0.5f, 6}, {1, 1, 1});
    // The slab's top is at y = -2.9 and it reaches from z = -12 to 28, past the chunks on both
    // sides, so rays that miss the floors can still land on it.
    Box("slab", {32, -3, 8}, {64, 0.2f, 40});
    GameObject::Create("ball").AddComponent<SphereCollider>().SetRadius(0.8f);
    GameObject::Find("ball")->GetTransform().SetPosition({24, 2, 5});
    Steps(1);

    // A fixed seed keeps the rays the same from run to run, so the ray number in a failure message
    // can be followed up.
    Random random(7);
    int hits = 0;
    for (int i = 0; i < 300; ++i) {
        // Braces evaluate their values from left to right, so the random numbers are drawn in the
        // order x, y, z. Constructor parentheses would leave that order open.
        const Vec3 origin{random.Range(-8.0f, 72.0f), random.Range(0.2f, 6.0f), random.Range(-8.0f, 24.0f)};
        const Vec3 direction{random.Range(-1.0f, 1.0f), random.Range(-0.6f, 0.05f), random.Range(-1.0f, 1.0f)};
        // Every third ray is unlimited, and the others get a random reach, so that cut-off
        // distances are compared too.
        const float reach = i % 3 == 0 ? Physics::INFINITE_DISTANCE : random.Range(1.0f, 40.0f);
        const auto nearest = Physics::Raycast(origin, direction, reach);
        const auto all = Physics::RaycastAll(origin, direction, reach);
        // There is no table of expected answers here. Raycast and RaycastAll are held against each
        // other, first on whether anything was hit and then on collider, distance, point and
        // normal.
        ASSERT_EQ(nearest.has_value(), !all.empty()) << "ray " << i;
        if (!nearest) continue;
        ++hits;
        EXPECT_EQ(nearest->m_collider.Get(), all.front().m_collider.Get()) << "ray " << i;
        EXPECT_NEAR(nearest->m_fDistance, all.front().m_fDistance, 1e-3f) << "ray " << i;
        EXPECT_NEAR(glm::distance(nearest->m_v3Point, all.front().m_v3Point), 0, 1e-3f) << "ray " << i;
        EXPECT_NEAR(glm::dot(nearest->m_v3Normal, all.front().m_v3Normal), 1, 1e-3f) << "ray " << i;
    }
    // Misses skip the comparisons, so this guards against a scene or seed with which the loop
    // would check next to nothing.
    EXPECT_GT(hits, 100) << "most rays should meet something";
}

TEST_F(PhysicsTest, MeshHitsGiveTheFaceNormalAndTriangle) {
    GameObject& floor = GameObject::Create("floor");
    auto& mesh = floor.AddComponent<MeshCollider>();
    mesh.SetMesh(QuadFloor(4));
    const auto flat = Physics::Raycast({2.7f, 5, 1.2f}, {0, -3, 0});
    ASSERT_TRUE(flat);
    // Triangles are numbered in the order of the indices, two to a quad, and quad 1 * 4 + 2 = 6
    // owns triangles 12 and 13. Within the quad the point is at (0.7, 0.2); with x larger than z
    // it lies across the diagonal from the first triangle, hence 13.
    EXPECT_EQ(flat->m_nTriangleIndex, 2 * (1 * 4 + 2) + 1) << "second triangle of the quad at x 2, z 1";
    EXPECT_NEAR(flat->m_v3Normal.y, 1, 1e-4f) << "the face's normal, not the ray's";

    floor.GetTransform().SetEulerAngles({0, 0, 30});
    const auto tilted = Physics::Raycast({1, 5, 1}, {0, -1, 0});
    ASSERT_TRUE(tilted);
    // The floor is flat in its own space, so after the tilt its face normal has to match the
    // transform's up axis.
    const Vec3 up = floor.GetTransform().Up();
    EXPECT_NEAR(glm::dot(tilted->m_v3Normal, up), 1, 1e-4f);

    // A reassigned mesh replaces the old triangles.
    CollisionMesh raised = QuadFloor(4);
    for (Vec3& p : raised.m_positions) p.y = 2;
    // The tilt is undone first, so that the local height of 2 is also the world height that the
    // ray should report.
    floor.GetTransform().SetRotation(Quat(1, 0, 0, 0));
    mesh.SetMesh(std::move(raised));
    EXPECT_NEAR(Physics::Raycast({1, 5, 1}, {0, -1, 0})->m_v3Point.y, 2, 1e-4f);
    EXPECT_EQ(Physics::RaycastAll({1, 5, 1}, {0, -1, 0}).size(), 1u);
}

TEST_F(PhysicsTest, SpheresSweepAndOverlapOnEveryLayerUnlessMasked) {
    BoxCollider& wall = Box("wall", {5, 0, 0}, {1, 4, 4});
    BoxCollider& zone = Box("zone", {0, 0, 3}, {2, 2, 2});
    zone.SetIsTrigger(true);
    zone.GetGameObject().SetLayer(20);

    // The wall's near face is at 4.5 and the sphere's radius is 0.5, so its centre travels 4
    // before touching. The distance is that of the centre, the point that of the contact.
    const auto swept = Physics::SphereCast({0, 0, 0}, 0.5f, {2, 0, 0});
    ASSERT_TRUE(swept);
    EXPECT_EQ(swept->m_collider.Get(), &wall);
    EXPECT_NEAR(swept->m_fDistance, 4, 0.01f) << "the sphere's surface meets the wall";
    EXPECT_NEAR(swept->m_v3Point.x, 4.5f, 0.01f);
    // The sphere starts at z = 1.8 and reaches to 2.3, so it already overlaps the zone, which
    // begins at z = 2. Only the wall is left to report.
    const auto fromZone = Physics::SphereCastAll({0, 0, 1.8f}, 0.5f, {1, 0, 0}, 20);
    ASSERT_EQ(fromZone.size(), 1u) << "a sweep does not see what it starts in";
    EXPECT_EQ(fromZone[0].m_collider.Get(), &wall);
    const auto capsule = Physics::CapsuleCast({0, -1, 0}, {0, 1, 0}, 0.5f, {1, 0, 0});
    ASSERT_TRUE(capsule);
    EXPECT_NEAR(capsule->m_fDistance, 4, 0.01f);

    // The sphere's centre is 2.1 from the wall and 1.4 from the zone, both within 2.2. Masking out
    // layer 20 then leaves just the wall.
    const std::vector<Collider*> both = Physics::OverlapSphere({2.4f, 0, 2}, 2.2f);
    EXPECT_EQ(both.size(), 2u);
    EXPECT_EQ(Physics::OverlapSphere({2.4f, 0, 2}, 2.2f, ~(1u << 20)), std::vector<Collider*>{&wall});
    // The sphere reaches z = 2.3 and touches nothing but the trigger zone, so the answer depends
    // on whether triggers count; by default they do.
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 1.6f}, 0.7f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 1.6f}, 0.7f, Layers::ALL, TriggerInteraction::Ignore));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, -3}, 1));
}

TEST_F(PhysicsTest, CollidersKeepTheirNameAndReportWorldBounds) {
    BoxCollider& box = Box("crate", {1, 2, 3}, {1, 1, 1});
    box.GetTransform().SetLocalScale({2, 1, 1});
    EXPECT_EQ(box.Name(), "crate");
    // The scale doubles the half width to 1 around x = 1, giving 0 to 2, while y and z keep their
    // half size of 0.5.
    const Bounds b = box.WorldBounds();
    EXPECT_EQ(b.Min(), Vec3(0, 1.5f, 2.5f));
    EXPECT_EQ(b.Max(), Vec3(2, 2.5f, 3.5f));
    EXPECT_EQ(box.ClosestPointOnBounds({10, 2, 3}), Vec3(2, 2, 3));
    // A point already inside the bounds comes back unchanged instead of being moved to a face.
    EXPECT_EQ(box.ClosestPointOnBounds({1, 2, 3}), Vec3(1, 2, 3));
    EXPECT_NEAR(Physics::Raycast({10, 2, 3}, {-1, 0, 0})->m_v3Point.x, 2, 1e-3f) << "the shape scales too";

    GameObject& capsuleObject = GameObject::Create("pill");
    auto& capsule = capsuleObject.AddComponent<CapsuleCollider>();
    capsule.SetDirection(Axis::X);
    capsule.SetRadius(0.5f);
    capsule.SetHeight(3);
    // The height of 3 includes the round ends and runs along the chosen axis. The other two sides
    // are the diameter, 1.
    EXPECT_EQ(capsule.WorldBounds().Size(), Vec3(3, 1, 1));

    box.SetEnabled(false);
    // A collider that is switched off reports bounds of zero size rather than its last ones.
    EXPECT_EQ(box.WorldBounds().Size(), Vec3(0, 0, 0));
}

TEST_F(PhysicsTest, ThinChildBoxJoinsTheBodyAndIsToggledAndTurned) {
    GameObject& player = GameObject::Create("player");
    auto& body = player.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    player.AddComponent<SphereCollider>().SetRadius(0.3f);
    GameObject& shield = GameObject::Create("shield", player.GetTransform());
    shield.GetTransform().SetLocalPosition({0, 0, 1});
    auto& plate = shield.AddComponent<BoxCollider>();
    plate.SetSize({2, 2, 0.001f});

    // The plate is 1 m in front of the sphere, so a ray from z = 5 meets it after 4. The hit names
    // the child's collider together with the parent's body.
    const auto front = Physics::Raycast({0, 0, 5}, {0, 0, -1});
    ASSERT_TRUE(front);
    EXPECT_EQ(front->m_collider.Get(), &plate);
    EXPECT_EQ(front->m_rigidbody.Get(), &body);
    EXPECT_NEAR(front->m_fDistance, 4, 0.005f);

    // Turned by 90 degrees, the plate lies in the plane x = 0 and covers z 0 to 2. The ray at x =
    // 0.5 passes beside it and also clears the sphere of radius 0.3.
    shield.GetTransform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(Physics::Raycast({0.5f, 0, 5}, {0, 0, -1})) << "edge on, it has nothing left at the side";
    const auto side = Physics::Raycast({5, 0, 1.5f}, {-1, 0, 0});
    ASSERT_TRUE(side);
    EXPECT_EQ(side->m_collider.Get(), &plate);
    EXPECT_NEAR(side->m_fDistance, 5, 0.005f);

    // At z = 1.5 the plate is the only thing in the ray's way, so the ray follows its switch
    // directly.
    plate.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast({5, 0, 1.5f}, {-1, 0, 0}));
    plate.SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast({5, 0, 1.5f}, {-1, 0, 0}));
    // The turned plate now cuts into the sphere. Two separate bodies would be pushed apart, but
    // parts of one body must not be, so the position is compared exactly.
    Steps(5);
    EXPECT_EQ(player.GetTransform().Position(), Vec3(0, 0, 0)) << "its own parts never push the body";
}

TEST_F(PhysicsTest, FlatConvexMeshTriggerIsTheHullOfTheWholeMesh) {
    GameObject& portal = GameObject::Create("portal");
    portal.GetTransform().SetPosition({3, 0, 0});
    portal.GetTransform().SetEulerAngles({0, 0, 90});  // the floor stood up: a flat gate across x
    auto& mesh = portal.AddComponent<MeshCollider>();
    CollisionMesh scattered = QuadFloor(2);
    // The corners are shifted to run from -1 to 1, so that the gate turns about its middle.
    for (Vec3& p : scattered.m_positions) p -= Vec3(1, 0, 1);
    mesh.SetMesh(std::move(scattered));
    // The points lie in one plane, so their hull has no volume, and it must still work as a
    // trigger.
    mesh.SetConvex(true);
    mesh.SetIsTrigger(true);
    auto& log = portal.AddComponent<ContactLog>();

    // A height of twice the radius leaves no straight part, so this capsule is a ball. It passes
    // off centre, at (0.5, 0.5), and 70 steps of 0.08 m take it to x = 5.6.
    Rigidbody& ball = Capsule("ball", {0, 0.5f, 0.5f}, 0.2f, 0.4f);
    ball.SetVelocity({4, 0, 0});
    Steps(70);
    // The mesh has eight triangles, yet crossing it has to give a single enter and a single exit.
    EXPECT_EQ(log.m_events, (std::vector<std::string>{"trigger enter ball", "trigger exit ball"}));
    EXPECT_GT(ball.GetTransform().Position().x, 5);
}

TEST_F(PhysicsTest, MeshTrianglesPointingOutsideAreLeftOutOnce) {
    CollisionMesh mesh;
    mesh.m_positions = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    // There are three positions, so index 7 in the second triangle points at nothing. The first
    // triangle is valid and has to stay solid.
    mesh.m_indices = {0, 1, 2, 0, 1, 7};
    // Errors are compared with this starting count, so ones logged earlier do not matter.
    const auto errors = Log::Count(LogType::Error);
    GameObject::Create("bad").AddComponent<MeshCollider>().SetMesh(std::move(mesh));
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Physics::Raycast({0.2f, 1, 0.2f}, {0, -1, 0}));
    Steps(2);
    EXPECT_EQ(Log::Count(LogType::Error), errors + 1);

    CollisionMesh hopeless;
    hopeless.m_positions = {{0, 0, 0}};
    hopeless.m_indices = {0, 0, 9};
    GameObject::Create("worse").AddComponent<MeshCollider>().SetMesh(std::move(hopeless));
    // The results of these rays are not checked. They are cast to give the collider repeated
    // chances to build its shape and log again, while the count may rise by just one more.
    for (int i = 0; i < 3; ++i) Physics::Raycast({5, 1, 5}, {0, -1, 0});
    Steps(2);
    EXPECT_EQ(Log::Count(LogType::Error), errors + 2) << "a mesh left with nothing is not rebuilt every query";
}

TEST_F(PhysicsTest, MeshColliderTakesTheMeshItsObjectDraws) {
    const CollisionMesh floor = QuadFloor(2);
    Mesh mesh;
    mesh.SetVertices(floor.m_positions);
    mesh.SetSubMeshCount(2);
    // Two cells a side give 24 indices, so half is 12: the four triangles of the row z 0 to 1. The
    // second sub-mesh gets the row z 1 to 2, and one ray is aimed at each.
    const std::size_t half = floor.m_indices.size() / 6 * 3;  // whole triangles in each sub-mesh
    mesh.SetIndices({floor.m_indices.begin(), floor.m_indices.begin() + std::ptrdiff_t(half)}, 0);
    mesh.SetIndices({floor.m_indices.begin() + std::ptrdiff_t(half), floor.m_indices.end()}, 1);
    GameObject& tile = GameObject::Create("tile");
    tile.AddComponent<MeshFilter>().SetMesh(&mesh);
    // The collider is given no mesh of its own and has to find the one on the MeshFilter, with
    // both sub-meshes.
    tile.AddComponent<MeshCollider>();
    EXPECT_TRUE(Physics::Raycast({0.5f, 1, 0.5f}, {0, -1, 0})) << "first sub-mesh";
    EXPECT_TRUE(Physics::Raycast({1.5f, 1, 1.5f}, {0, -1, 0})) << "second sub-mesh";
}

}  // namespace
}  // namespace Korvane::Engine::Testing
