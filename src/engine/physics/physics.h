// Class-wide physics queries and settings for game code, on the running runtime's PhysicsWorld.
#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/physics/raycast_hit.h"

namespace Korvane::Engine {

// A forward declaration is enough because the queries only return Collider pointers; code that
// uses the colliders includes collider.h itself.
class Collider;

// Has static members only and no data, so there is no reason to create one. Gravity, the layer
// pairs and the trigger setting live in the current PhysicsWorld, and another world has its own
// values.
class Physics {
public:
    // The default reach of the casts. Overloads with a QueryFilter have no default distance,
    // because the filter comes after it, so pass this constant there for an unlimited cast.
    static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

    // The distance comes before the mask, and an integer converts silently to float:
    // Raycast(origin, direction, 256u) casts 256 units on all layers instead of masking. Give the
    // distance explicitly whenever a mask follows.
    static std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                             float maxDistance = INFINITE_DISTANCE,
                                             std::uint32_t layerMask = Layers::ALL,
                                             TriggerInteraction triggers = TriggerInteraction::Default);
    // The type of the fourth argument selects this overload. The filter replaces both the mask and
    // the trigger setting.
    static std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                             const QueryFilter& filter);
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction,
                                              float maxDistance = INFINITE_DISTANCE,
                                              std::uint32_t layerMask = Layers::ALL,
                                              TriggerInteraction triggers = TriggerInteraction::Default);
    static std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                              const QueryFilter& filter);
    /// The first collider on the segment from start to end.
    static std::optional<RaycastHit> Linecast(const Vec3& start, const Vec3& end, std::uint32_t layerMask = Layers::ALL,
                                              TriggerInteraction triggers = TriggerInteraction::Default);
    // Returns nothing when start and end are equal, as does the overload above.
    static std::optional<RaycastHit> Linecast(const Vec3& start, const Vec3& end, const QueryFilter& filter);
    // The radius stands between origin and direction, unlike in Raycast, so arguments cannot be
    // carried over by position.
    static std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                float maxDistance = INFINITE_DISTANCE,
                                                std::uint32_t layerMask = Layers::ALL,
                                                TriggerInteraction triggers = TriggerInteraction::Default);
    static std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                float maxDistance, const QueryFilter& filter);
    static std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                 float maxDistance = INFINITE_DISTANCE,
                                                 std::uint32_t layerMask = Layers::ALL,
                                                 TriggerInteraction triggers = TriggerInteraction::Default);
    static std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                 float maxDistance, const QueryFilter& filter);
    // Takes only a mask and a trigger setting; unlike the ray and sphere casts, it has no overload
    // for a QueryFilter.
    static std::optional<RaycastHit> CapsuleCast(const Vec3& point1, const Vec3& point2, float radius,
                                                 const Vec3& direction, float maxDistance = INFINITE_DISTANCE,
                                                 std::uint32_t layerMask = Layers::ALL,
                                                 TriggerInteraction triggers = TriggerInteraction::Default);
    /// Colliders overlapping the sphere, on every layer unless masked.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, std::uint32_t layerMask = Layers::ALL,
                                                TriggerInteraction triggers = TriggerInteraction::Default);
    // The raw pointers carry no ownership. A collider destroyed later leaves its pointer dangling,
    // so do not keep the list across frames without checking.
    static std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, const QueryFilter& filter);
    // Answers only yes or no; use OverlapSphere to learn which colliders were found.
    static bool CheckSphere(const Vec3& center, float radius, std::uint32_t layerMask = Layers::ALL,
                            TriggerInteraction triggers = TriggerInteraction::Default);

    // Returned by value, so editing the result changes nothing until it goes back through
    // SetGravity.
    static Vec3 Gravity();
    static void SetGravity(const Vec3& gravity);
    // Calling it with two layers alone turns their collisions off; pass false as the third
    // argument to turn them on again.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    // True means the pair does not collide, the opposite sense of the world's LayersCollide.
    static bool GetIgnoreLayerCollision(int a, int b);
    static bool QueriesHitTriggers();
    // A setting for the whole world; to choose for a single query, use its triggers argument.
    static void SetQueriesHitTriggers(bool hit);
    static void SyncTransforms();
};

}  // namespace Korvane::Engine
