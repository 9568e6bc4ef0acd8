// The engine's physics system: it owns the simulation and runs one 0.02 s step per fixed step. Before each step
// and each query it moves every collider whose transform changed (the transforms tell it which did); after a step it
// writes dynamic bodies back to their transforms and reports contacts and triggers that began or ended to the
// components involved. Colliders and rigid bodies register themselves while enabled. Game code usually reaches it
// through Physics.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/math.h"
#include "engine/physics/raycast_hit.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {

class Collider;
class Rigidbody;
class Transform;

class PhysicsWorld final : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    /// The running runtime's physics system, made on first use.
    static PhysicsWorld& Current() { return Runtime::Current().System<PhysicsWorld>(); }

    void OnFixedStep(float dt) override;
    void OnShutdown() override;

    /// m/s²; (0, -9.81, 0) unless set.
    const Vec3& Gravity() const { return m_v3Gravity; }
    void SetGravity(const Vec3& gravity) { m_v3Gravity = gravity; }
    /// Whether colliders on these two layers touch; all do unless told otherwise.
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    bool QueriesHitTriggers() const { return m_bQueriesHitTriggers; }
    void SetQueriesHitTriggers(bool hit) { m_bQueriesHitTriggers = hit; }

    // Queries. Directions need not be normalised; a zero direction hits nothing. Distances may be infinite.
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      const QueryFilter& filter);
    /// Every collider along the ray once, nearest first.
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       const QueryFilter& filter);
    std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                                         const QueryFilter& filter);
    std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction, float maxDistance,
                                          const QueryFilter& filter);
    /// A capsule between the two cap centres, swept along direction.
    std::optional<RaycastHit> CapsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                                          float maxDistance, const QueryFilter& filter);
    /// Colliders overlapping the sphere, each once.
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, const QueryFilter& filter);
    bool CheckSphere(const Vec3& center, float radius, const QueryFilter& filter);

    /// Moves the simulation to every changed transform; steps and queries do it themselves.
    void SyncTransforms();
    /// Colliders and bodies registered now; tests read them.
    std::size_t ColliderCount() const;
    std::size_t BodyCount() const;

    // Used by Collider and Rigidbody.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    /// Something changed which colliders belong to which body.
    void MarkAttachmentsChanged() { m_bAttachmentsDirty = true; }
    /// The colliders at and below root may belong to another body now.
    void MarkAttachmentsChanged(Transform& root);
    /// A collider's shape or trigger flag, or a body's mass, kinematic flag or freezes, changed.
    static void MarkChanged(Collider& collider);
    static void MarkChanged(Rigidbody& body);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
    Vec3 m_v3Gravity{0, -9.81f, 0};
    std::array<std::uint32_t, 32> m_layerMasks;  // bit b of entry a: layers a and b collide
    bool m_bQueriesHitTriggers = true;
    bool m_bAttachmentsDirty = false;
    bool m_bShuttingDown = false;
};

}  // namespace Korvane::Engine
