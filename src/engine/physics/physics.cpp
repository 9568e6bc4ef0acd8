/*
 * Forwards static physics calls to the PhysicsWorld that is current at the time of the call.
 * Overloads that take a layer mask and a trigger setting pack them into a QueryFilter first, while
 * those that take a filter pass it on unchanged, so both reach the same world method. Linecast is
 * the exception with logic of its own: it turns two end points into a raycast. No state is kept
 * here, so results and settings belong entirely to the world.
 */
#include "engine/physics/physics.h"

#include "engine/physics/physics_world.h"

namespace Korvane::Engine {

namespace {
// Sets just the mask and the trigger setting; any other member of QueryFilter keeps its default. A
// caller that needs more builds the filter and uses the overload that takes one.
QueryFilter Filter(std::uint32_t mask, TriggerInteraction triggers) {
    QueryFilter f;
    f.m_nLayerMask = mask;
    f.m_triggers = triggers;
    return f;
}
// Looked up on every call and never cached, so a call made after the runtime is replaced does not
// reach the old world through a stale reference.
PhysicsWorld& World() { return PhysicsWorld::Current(); }
}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           std::uint32_t layerMask, TriggerInteraction triggers) {
    return World().Raycast(origin, direction, maxDistance, Filter(layerMask, triggers));
}
std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           const QueryFilter& filter) {
    return World().Raycast(origin, direction, maxDistance, filter);
}
std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            std::uint32_t layerMask, TriggerInteraction triggers) {
    return World().RaycastAll(origin, direction, maxDistance, Filter(layerMask, triggers));
}
std::vector<RaycastHit> Physics::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                            const QueryFilter& filter) {
    return World().RaycastAll(origin, direction, maxDistance, filter);
}
std::optional<RaycastHit> Physics::Linecast(const Vec3& start, const Vec3& end, std::uint32_t layerMask,
                                            TriggerInteraction triggers) {
    // Goes through the filter overload so that the test for a zero-length segment exists only
    // once.
    return Linecast(start, end, Filter(layerMask, triggers));
}
std::optional<RaycastHit> Physics::Linecast(const Vec3& start, const Vec3& end, const QueryFilter& filter) {
    const Vec3 delta = end - start;
    const float length = glm::length(delta);
    // Equal end points give no direction to cast along, so the answer is no hit, without asking
    // the world. This holds even when the point lies inside a collider; CheckSphere or
    // OverlapSphere suit that question better.
    if (length <= 0) return std::nullopt;
    // The length caps the cast so that nothing beyond the end point is reported. From (0, 0, 0) to
    // (3, 0, 4), delta is (3, 0, 4) and the maximum distance is 5. Delta is handed over as it is,
    // not scaled to unit length.
    return World().Raycast(start, delta, length, filter);
}
std::optional<RaycastHit> Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                              float maxDistance, std::uint32_t layerMask, TriggerInteraction triggers) {
    return World().SphereCast(origin, radius, direction, maxDistance, Filter(layerMask, triggers));
}
std::optional<RaycastHit> Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                              float maxDistance, const QueryFilter& filter) {
    return World().SphereCast(origin, radius, direction, maxDistance, filter);
}
std::vector<RaycastHit> Physics::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                               float maxDistance, std::uint32_t layerMask,
                                               TriggerInteraction triggers) {
    return World().SphereCastAll(origin, radius, direction, maxDistance, Filter(layerMask, triggers));
}
std::vector<RaycastHit> Physics::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                               float maxDistance, const QueryFilter& filter) {
    return World().SphereCastAll(origin, radius, direction, maxDistance, filter);
}
std::optional<RaycastHit> Physics::CapsuleCast(const Vec3& point1, const Vec3& point2, float radius,
                                               const Vec3& direction, float maxDistance, std::uint32_t layerMask,
                                               TriggerInteraction triggers) {
    return World().CapsuleCast(point1, point2, radius, direction, maxDistance, Filter(layerMask, triggers));
}
std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                                              TriggerInteraction triggers) {
    return World().OverlapSphere(center, radius, Filter(layerMask, triggers));
}
std::vector<Collider*> Physics::OverlapSphere(const Vec3& center, float radius, const QueryFilter& filter) {
    return World().OverlapSphere(center, radius, filter);
}
bool Physics::CheckSphere(const Vec3& center, float radius, std::uint32_t layerMask, TriggerInteraction triggers) {
    return World().CheckSphere(center, radius, Filter(layerMask, triggers));
}

Vec3 Physics::Gravity() { return World().Gravity(); }
void Physics::SetGravity(const Vec3& gravity) { World().SetGravity(gravity); }
// The world stores whether two layers collide and this interface speaks of ignoring them, so the
// flag is inverted here and again in the getter below. Both inversions have to stay together, or a
// value that was set would read back reversed.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { World().SetLayersCollide(a, b, !ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return !World().LayersCollide(a, b); }
bool Physics::QueriesHitTriggers() { return World().QueriesHitTriggers(); }
// Changes the world's own setting, so it affects other callers too, until it is set again.
void Physics::SetQueriesHitTriggers(bool hit) { World().SetQueriesHitTriggers(hit); }
void Physics::SyncTransforms() { World().SyncTransforms(); }

}  // namespace Korvane::Engine
