#include "engine/physics/physics_world.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"

namespace Korvane::Engine {

namespace {

// Bullet's default margin of 0.04 would round thin walls away and float bodies above the ground; ours keep
// surfaces within a few millimetres of where the shapes say.
constexpr btScalar BOX_MARGIN = 0.004f;
constexpr btScalar MESH_MARGIN = 0.001f;
constexpr btScalar HULL_MARGIN = 0.002f;
// Share of an overlap undone in each step, by moving the bodies apart.
constexpr btScalar PENETRATION_RECOVERY = 0.8f;
// A box may be flat, but Bullet needs some thickness to find a contact normal.
constexpr float MIN_HALF_EXTENT = 1e-4f;
constexpr float MIN_PROBE_RADIUS = 1e-4f;
// Shapes closer than this count as touching, in metres.
constexpr btScalar CONTACT_OFFSET = 0.005f;
// A body moving more than this share of its inner radius in a step sweeps its shapes along the move first, so
// thin walls stop it and a hard landing ends on the surface instead of inside it.
constexpr float CCD_MOTION_SHARE = 0.49f;
// A swept move ends this far past where its shape met a surface's margin, in metres. A mesh is found by the
// contact search only within its margin (a box a little beyond), so ending there gives the next step a contact
// that stops the body, not a gap it falls through again.
constexpr btScalar CCD_INTO_MARGIN = 0.0005f;
// A move whose share into a surface is below this is along it, and free.
constexpr btScalar CCD_ALONG = 1e-3f;
// A move slides along what it met; after this many surfaces in one step it stops where it is.
constexpr int CCD_SLIDES = 3;
// Unbounded probes stop this far past the last collider, so hit distances keep their precision.
constexpr float PROBE_REACH_PAD = 1.0f;
/// How far past each end of an asked ray the tested segment runs (see PhysicsWorld::Raycast).
constexpr float RAY_END_PAD = 0.02f;
/// A hit this close outside either end of a ray (float rounding) still counts, at that end.
constexpr float RAY_END_TOLERANCE = 1e-5f;
// A ray is tested against each shape only over the stretch inside its bounds, widened by this, in metres.
constexpr float RAY_SEGMENT_PAD = 0.01f;

btVector3 Bt(const Vec3& v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
Vec3 ToVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
btTransform Pose(const Vec3& position, const Quat& rotation) { return btTransform(Bt(rotation), Bt(position)); }
btTransform Placed(const btVector3& position) { return btTransform(btQuaternion::getIdentity(), position); }

std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < Layers::COUNT ? 1u << layer : 0u; }

std::uint64_t Key(ObjectId id) { return (std::uint64_t(id.m_nIndex) << 32) | id.m_nGeneration; }

btTransform BodyPose(const Rigidbody& body) {
    const Transform& t = body.GetTransform();
    return Pose(t.Position(), t.Rotation());
}

btTransform ColliderPose(const Collider& c) {
    const Transform& t = c.GetTransform();
    const Vec3 centre = c.Shape() == ColliderShape::Mesh ? Vec3(0) : c.Center();
    return Pose(t.TransformPoint(centre), t.Rotation());
}

// Merges the contact of a convex shape with one triangle into the mesh's smooth surface, so bodies sliding over
// a floor of many triangles do not catch on the edges between them. The mesh is always the second object here.
bool SmoothMeshEdges(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                     const btCollisionObjectWrapper* second, int partId, int index) {
    btAdjustInternalEdgeContacts(point, second, first, partId, index);
    return true;
}

}  // namespace

/// The dynamics world with its continuous collision done by the bodies' own shapes: Bullet's sweeps a sphere from
/// the centre of a convex body only, which lets the ends of a capsule sink deep into a floor before it stops, and
/// skips bodies made of several shapes altogether.
class SweptWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    // The sphere-based speculative contacts would stop bodies where that sphere meets a surface, not the shape.
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }

    void integrateTransforms(btScalar dt) override {
        btTransform predicted;
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody& body = *m_nonStaticRigidBodies[i];
            body.setHitFraction(1);
            if (!body.isActive() || body.isStaticOrKinematicObject()) continue;
            body.predictIntegratedTransform(dt, predicted);
            const btVector3 from = body.getWorldTransform().getOrigin();
            btVector3 move = predicted.getOrigin() - from;
            const btScalar threshold = body.getCcdSquareMotionThreshold();
            if (threshold > 0 && move.length2() > threshold) {
                move = Swept(body, move);
                predicted.setOrigin(from + move);
            }
            body.proceedToTransform(predicted);
        }
    }

private:
    /// What a body's shapes meet along a move: the nearest solid surface that the move goes into.
    struct MoveHit final : btCollisionWorld::ConvexResultCallback {
        btRigidBody& m_body;
        btOverlappingPairCache& m_pairs;
        btDispatcher& m_dispatcher;
        btVector3 m_move;
        btVector3 m_normal{0, 0, 0};
        MoveHit(btRigidBody& body, btOverlappingPairCache& pairs, btDispatcher& dispatcher, const btVector3& move)
            : m_body(body), m_pairs(pairs), m_dispatcher(dispatcher), m_move(move) {
            m_collisionFilterGroup = body.getBroadphaseHandle()->m_collisionFilterGroup;
            m_collisionFilterMask = body.getBroadphaseHandle()->m_collisionFilterMask;
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (other == &m_body || !other->hasContactResponse()) return false;
            if (btOverlapFilterCallback* filter = m_pairs.getOverlapFilterCallback();
                filter && !filter->needBroadphaseCollision(m_body.getBroadphaseHandle(), proxy))
                return false;
            return m_dispatcher.needsResponse(&m_body, other);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            const btVector3 n = normalInWorldSpace
                                    ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            // Moving along or away from a surface is free.
            if (n.dot(m_move) >= -CCD_ALONG * m_move.length()) return m_closestHitFraction;
            m_closestHitFraction = r.m_hitFraction;
            m_normal = n;
            return m_closestHitFraction;
        }
    };

    /// The part of a move the body can make: up to the first surface its shapes meet, then along it.
    btVector3 Swept(btRigidBody& body, btVector3 move) {
        btVector3 done(0, 0, 0);
        for (int slide = 0; slide < CCD_SLIDES; ++slide) {
            const btScalar length = move.length();
            if (length <= CCD_INTO_MARGIN) break;
            MoveHit hit(body, *getPairCache(), *getDispatcher(), move);
            SweepShapes(body, done, move, hit);
            if (!hit.hasHit()) return done + move;
            const btScalar fraction = std::min(btScalar(1), hit.m_closestHitFraction + CCD_INTO_MARGIN / length);
            done += move * fraction;
            const btVector3 rest = move * (1 - fraction);
            move = rest - hit.m_normal * rest.dot(hit.m_normal);
        }
        return done;
    }

    void SweepShapes(btRigidBody& body, const btVector3& offset, const btVector3& move, MoveHit& hit) {
        btTransform start = body.getWorldTransform();
        start.setOrigin(start.getOrigin() + offset);
        const btCollisionShape* shape = body.getCollisionShape();
        auto sweep = [&](const btCollisionShape* part, const btTransform& pose) {
            if (!part->isConvex()) return;
            btTransform end = pose;
            end.setOrigin(pose.getOrigin() + move);
            convexSweepTest(static_cast<const btConvexShape*>(part), pose, end, hit, 0);
        };
        if (shape->isCompound()) {
            const auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                sweep(compound->getChildShape(i), start * compound->getChildTransform(i));
        } else {
            sweep(shape, start);
        }
    }
};

namespace Detail {

struct BodySlot;
struct ColliderSlot;
struct Watch;

/// What a simulated object stands for; it is the object's user pointer.
struct ObjectTag {
    ColliderSlot* m_collider = nullptr;  // a collider of its own; null for a body
    BodySlot* m_body = nullptr;          // the body itself, or the body a collider of its own rides
    std::uint32_t m_nLayerBit = 1;
    bool m_bTrigger = false;
    bool m_bDynamic = false;
};

struct ColliderSlot {
    Collider* m_collider = nullptr;
    PhysicsWorld::Impl* m_world = nullptr;
    Watch* m_watch = nullptr;
    std::uint64_t m_nOrder = 0;   // registration order, which is the order syncs place colliders in
    bool m_bQueued = false;       // waiting in the world's list of colliders to look at
    bool m_bRecheckBody = false;  // the nearest body above may have changed

    // The built shape, for the revision and scale it was built at.
    std::unique_ptr<btCollisionShape> m_shape;
    std::unique_ptr<btBvhTriangleMeshShape> m_triangles;  // under a scaling wrapper when scaled
    std::unique_ptr<btTriangleIndexVertexArray> m_meshArray;
    std::unique_ptr<btTriangleInfoMap> m_edgeInfo;
    std::vector<btScalar> m_meshVertices;
    std::vector<int> m_meshIndices;
    std::uint64_t m_nShapeRevision = 0;
    Vec3 m_v3Scale{1, 1, 1};
    bool m_bHull = false;       // a mesh built as its convex hull
    bool m_bTriangles = false;  // a mesh built triangle by triangle
    float m_fInnerRadius = 0;   // radius of a sphere that fits inside the shape

    // Where it lives: inside a body's shape, or as an object of its own.
    BodySlot* m_body = nullptr;
    bool m_bPart = false;
    bool m_bPlaced = false;
    bool m_bNeedsPlacement = true;
    std::unique_ptr<btCollisionObject> m_object;
    ObjectTag m_tag;
    bool m_bTrigger = false;
    int m_nLayer = 0;
    std::uint64_t m_nVersion = 0;
};

struct BodySlot {
    Rigidbody* m_body = nullptr;
    PhysicsWorld::Impl* m_world = nullptr;
    Watch* m_watch = nullptr;
    bool m_bQueued = false;
    std::unique_ptr<btRigidBody> m_rb;
    std::unique_ptr<btCompoundShape> m_compound;
    btEmptyShape m_empty;
    std::vector<ColliderSlot*> m_parts;                // solid colliders riding this body, in child order
    btTransform m_frame = btTransform::getIdentity();  // the simulated frame in the body's transform
    ObjectTag m_tag;
    std::uint64_t m_nVersion = 0;
    std::uint64_t m_nRevision = 0;
    int m_nLayer = 0;
    bool m_bInWorld = false;
    // Velocity going into the last step and the one before, in m/s. Contacts are found a step after the bodies
    // met, and by then a fast body has been slowed already, so contacts report the earlier one.
    Vec3 m_v3StepVelocity{0, 0, 0};
    Vec3 m_v3ImpactVelocity{0, 0, 0};
};

/// The colliders and body of one transform: a change to its placement or layer puts them on the world's lists of
/// things to look at in the next sync, so a sync costs what changed, not what is registered.
struct Watch final : TransformWatcher {
    PhysicsWorld::Impl* m_world = nullptr;
    Transform* m_transform = nullptr;
    std::vector<ColliderSlot*> m_colliders;
    BodySlot* m_body = nullptr;

    void OnTransformChanged(Transform&) override;
};

}  // namespace Detail

using Detail::BodySlot;
using Detail::ColliderSlot;
using Detail::ObjectTag;
using Detail::Watch;

namespace {

const ObjectTag* TagOf(const btCollisionObject* object) {
    return object ? static_cast<const ObjectTag*>(object->getUserPointer()) : nullptr;
}

/// The collider of a simulated object that a contact or hit names; child is the part index within a body.
ColliderSlot* Resolve(const ObjectTag* tag, int child) {
    if (!tag) return nullptr;
    if (tag->m_collider) return tag->m_collider;
    if (!tag->m_body) return nullptr;
    const auto& parts = tag->m_body->m_parts;
    if (parts.size() == 1) return parts[0];
    if (child >= 0 && std::size_t(child) < parts.size()) return parts[std::size_t(child)];
    return nullptr;
}

struct PairFilter final : btOverlapFilterCallback {
    const std::array<std::uint32_t, 32>* m_masks = nullptr;

    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const ObjectTag* a = TagOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
        const ObjectTag* b = TagOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
        if (!a || !b) return true;
        if (a->m_body && a->m_body == b->m_body) return false;
        if (!LayersMeet(a->m_nLayerBit, b->m_nLayerBit)) return false;
        // As in the game's rules: a trigger needs some body to notice it, a solid contact a moving body.
        if (a->m_bTrigger || b->m_bTrigger) return a->m_body || b->m_body;
        return a->m_bDynamic || b->m_bDynamic;
    }
    bool LayersMeet(std::uint32_t a, std::uint32_t b) const {
        if (!a || !b) return false;
        return ((*m_masks)[std::size_t(std::countr_zero(a))] & b) != 0;
    }
};

using PairKey = std::pair<std::uint64_t, std::uint64_t>;

/// One touching point of a pair, from both sides; the pair's lower collider id is side a.
struct ContactRecord {
    PairKey m_key;
    std::uint32_t m_nOrder = 0;  // keeps the points of a pair in the order they were found
    ColliderSlot* m_a = nullptr;
    ColliderSlot* m_b = nullptr;
    ContactPoint m_onA;  // normal towards a
    ContactPoint m_onB;
};

struct PairState {
    PairKey m_key;
    Ref<Collider> m_a;
    Ref<Collider> m_b;
    bool m_bTrigger = false;
};

/// A hit as a probe collects it, before it becomes a RaycastHit.
struct Hit {
    float m_fFraction;
    Vec3 m_v3Normal;
    Vec3 m_v3Point;
    bool m_bHasPoint;
    ColliderSlot* m_slot;
    int m_nTriangle;
};

/// An object whose bounds a ray crosses, with where the ray enters and leaves them, as fractions of the ray.
struct RayCandidate {
    float m_fEnter;
    float m_fExit;
    btCollisionObject* m_object;
};

/// Gathers what a ray's broadphase walk meets, without testing the shapes, so they can be tried nearest first.
struct RayCandidates final : btBroadphaseRayCallback {
    btVector3 m_from;
    btVector3 m_delta;
    std::vector<RayCandidate>& m_found;

    RayCandidates(const btVector3& from, const btVector3& to, std::vector<RayCandidate>& found)
        : m_from(from), m_delta(to - from), m_found(found) {
        const btVector3 dir = m_delta.normalized();
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = dir[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[axis];
            m_signs[unsigned(axis)] = m_rayDirectionInverse[axis] < 0;
        }
        m_lambda_max = dir.dot(m_delta);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        float enter = 0, exit = 1;
        for (int axis = 0; axis < 3; ++axis) {
            if (m_delta[axis] == 0) continue;
            const float a = (proxy->m_aabbMin[axis] - m_from[axis]) / m_delta[axis];
            const float b = (proxy->m_aabbMax[axis] - m_from[axis]) / m_delta[axis];
            enter = std::max(enter, std::min(a, b));
            exit = std::min(exit, std::max(a, b));
        }
        // Rounding in the slab test must not cut a surface that lies on the bounds.
        const float pad = RAY_SEGMENT_PAD / m_delta.length();
        m_found.push_back({std::max(enter - pad, 0.0f), std::min(exit + pad, 1.0f),
                           static_cast<btCollisionObject*>(proxy->m_clientObject)});
        return true;
    }
};

/// Where a ray enters a sphere of this radius round the origin, as a fraction of the ray, with the outward normal.
bool RayIntoSphere(const btVector3& from, const btVector3& delta, btScalar radius, btScalar& fraction,
                   btVector3& normal) {
    const btScalar a = delta.length2();
    const btScalar b = from.dot(delta);
    const btScalar c = from.length2() - radius * radius;
    if (!(a > 0) || c <= 0 || b >= 0) return false;  // no ray, a start inside, or heading away
    const btScalar discriminant = b * b - a * c;
    if (discriminant < 0) return false;
    fraction = (-b - std::sqrt(discriminant)) / a;
    normal = (from + delta * fraction) / radius;
    return true;
}

/// Where a ray enters a box of these half extents round the origin, with the outward normal of the face it crosses.
bool RayIntoBox(const btVector3& from, const btVector3& delta, const btVector3& half, btScalar& fraction,
                btVector3& normal) {
    btScalar enter = -BT_LARGE_FLOAT, exit = BT_LARGE_FLOAT;
    int face = -1;
    for (int axis = 0; axis < 3; ++axis) {
        if (delta[axis] == 0) {
            if (std::fabs(from[axis]) > half[axis]) return false;
            continue;
        }
        const btScalar a = (-half[axis] - from[axis]) / delta[axis];
        const btScalar b = (half[axis] - from[axis]) / delta[axis];
        const btScalar near = std::min(a, b), far = std::max(a, b);
        if (near > enter) {
            enter = near;
            face = axis;
        }
        exit = std::min(exit, far);
    }
    if (face < 0 || enter > exit || enter < 0) return false;  // a miss, or a start inside
    fraction = enter;
    normal.setZero();
    normal[face] = delta[face] > 0 ? -1 : 1;
    return true;
}

/// A ray against one object, as the world's own ray test does it, except that a sphere or a box is met by solving
/// for where the ray crosses its surface instead of by the general convex cast, which costs many times more. A ray
/// that starts inside one does not see it.
void RayTestObject(const btVector3& from, const btVector3& to, btCollisionObject* object,
                   btCollisionWorld::RayResultCallback& callback) {
    const btCollisionShape* shape = object->getCollisionShape();
    const int type = shape->getShapeType();
    if (type != SPHERE_SHAPE_PROXYTYPE && type != BOX_SHAPE_PROXYTYPE) {
        btCollisionWorld::rayTestSingle(Placed(from), Placed(to), object, shape, object->getWorldTransform(), callback);
        return;
    }
    const btTransform& pose = object->getWorldTransform();
    const btVector3 start = pose.invXform(from);
    const btVector3 delta = pose.invXform(to) - start;
    btScalar fraction = 0;
    btVector3 normal;
    const bool met =
        type == SPHERE_SHAPE_PROXYTYPE
            ? RayIntoSphere(start, delta, static_cast<const btSphereShape*>(shape)->getRadius(), fraction, normal)
            : RayIntoBox(start, delta, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(), fraction,
                         normal);
    if (!met || fraction > 1 || !(fraction < callback.m_closestHitFraction)) return;
    btCollisionWorld::LocalRayResult hit(object, nullptr, pose.getBasis() * normal, fraction);
    callback.addSingleResult(hit, true);
}

/// Hands every object whose bounds a ray crosses to a collector, as the world's own ray test does.
struct EveryAlongRay final : btBroadphaseRayCallback {
    btVector3 m_from;
    btVector3 m_to;
    btCollisionWorld::RayResultCallback& m_result;

    EveryAlongRay(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& result)
        : m_from(from), m_to(to), m_result(result) {
        const btVector3 dir = (to - from).normalized();
        for (int axis = 0; axis < 3; ++axis) {
            m_rayDirectionInverse[axis] = dir[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / dir[axis];
            m_signs[unsigned(axis)] = m_rayDirectionInverse[axis] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }

    bool process(const btBroadphaseProxy* proxy) override {
        if (m_result.m_closestHitFraction == 0) return false;
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (m_result.needsCollision(object->getBroadphaseHandle())) RayTestObject(m_from, m_to, object, m_result);
        return true;
    }
};

struct ContactEvent {
    bool m_bEnter = false;
    bool m_bTrigger = false;
    Ref<Collider> m_self;
    Ref<Collider> m_other;
    Collision m_collision;
};

}  // namespace

struct PhysicsWorld::Impl {
    PhysicsWorld& m_owner;
    btDefaultCollisionConfiguration m_config;
    btCollisionDispatcher m_dispatcher{&m_config};
    btDbvtBroadphase m_broadphase;
    btSequentialImpulseConstraintSolver m_solver;
    SweptWorld m_world{&m_dispatcher, &m_broadphase, &m_solver, &m_config};
    PairFilter m_filter;
    std::vector<std::unique_ptr<ColliderSlot>> m_colliders;
    std::vector<std::unique_ptr<BodySlot>> m_bodies;
    // Pairs touching after the last step, sorted by key, and scratch space reused every step and query.
    std::vector<PairState> m_pairs;
    std::vector<PairState> m_nextPairs;
    std::vector<ContactRecord> m_contacts;
    std::vector<Hit> m_hits;
    std::vector<ColliderSlot*> m_overlaps;
    std::vector<RayCandidate> m_rayCandidates;
    bool m_bRefilter = false;
    // What changed since the last sync, and scratch space for working through it.
    std::unordered_map<const Transform*, std::unique_ptr<Watch>> m_watches;
    std::vector<ColliderSlot*> m_queuedColliders;
    std::vector<BodySlot*> m_queuedBodies;
    std::vector<ColliderSlot*> m_syncColliders;
    std::vector<BodySlot*> m_syncBodies;
    std::uint64_t m_nNextOrder = 0;

    explicit Impl(PhysicsWorld& owner) : m_owner(owner) {
        m_filter.m_masks = &owner.m_layerMasks;
        m_world.getPairCache()->setOverlapFilterCallback(&m_filter);
        // Gravity, drag and forces are integrated by us, before each step.
        m_world.setGravity(btVector3(0, 0, 0));
        m_world.setForceUpdateAllAabbs(false);
        m_world.getDispatchInfo().m_allowedCcdPenetration = 0;
        // Overlaps are undone by moving bodies apart, not by giving them speed that would outlast the overlap.
        m_world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
        // Bullet's default undoes a fifth of an overlap a step, so a body pressed into a wall stays visibly in it.
        m_world.getSolverInfo().m_erp2 = PENETRATION_RECOVERY;
        gContactAddedCallback = SmoothMeshEdges;
    }

    ~Impl() {
        for (auto& body : m_bodies)
            if (body->m_bInWorld) m_world.removeRigidBody(body->m_rb.get());
        for (auto& slot : m_colliders) {
            if (slot->m_object && slot->m_bPlaced && !slot->m_bPart)
                m_world.removeCollisionObject(slot->m_object.get());
            slot->m_collider->m_slot = nullptr;
        }
        for (auto& body : m_bodies) body->m_body->m_slot = nullptr;
        for (auto& [transform, watch] : m_watches) watch->m_transform->SetWatcher(nullptr);
        if (gContactAddedCallback == SmoothMeshEdges) gContactAddedCallback = nullptr;
    }

    // ---- shapes ----

    /// Whether a mesh collider is built as its hull: when asked, as a trigger, or riding a body.
    static bool WantsHull(const Collider& c, const BodySlot* body) {
        if (c.Shape() != ColliderShape::Mesh) return false;
        return static_cast<const MeshCollider&>(c).IsConvex() || c.IsTrigger() || body != nullptr;
    }

    void BuildShape(ColliderSlot& slot, bool hull) {
        const Collider& c = *slot.m_collider;
        const Vec3 scale = glm::abs(c.GetTransform().LossyScale());
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btBvhTriangleMeshShape> triangles;
        std::unique_ptr<btTriangleIndexVertexArray> meshArray;
        std::unique_ptr<btTriangleInfoMap> edgeInfo;
        float inner = 0;
        bool builtTriangles = false;
        switch (c.Shape()) {
            case ColliderShape::Box: {
                const Vec3 half =
                    glm::max(glm::abs(static_cast<const BoxCollider&>(c).Size()) * scale * 0.5f, Vec3(MIN_HALF_EXTENT));
                inner = std::min({half.x, half.y, half.z});
                auto box = std::make_unique<btBoxShape>(Bt(half));
                box->setMargin(std::min(BOX_MARGIN, btScalar(inner * 0.5f)));
                shape = std::move(box);
                break;
            }
            case ColliderShape::Sphere: {
                inner = std::max(static_cast<const SphereCollider&>(c).Radius() * std::max({scale.x, scale.y, scale.z}),
                                 MIN_PROBE_RADIUS);
                shape = std::make_unique<btSphereShape>(inner);
                break;
            }
            case ColliderShape::Capsule: {
                const auto& capsule = static_cast<const CapsuleCollider&>(c);
                const int axis = static_cast<int>(capsule.Direction());
                const float radius = std::max(capsule.Radius() * std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]),
                                              MIN_PROBE_RADIUS);
                const float straight = std::max(capsule.Height() * scale[axis] - 2 * radius, 0.0f);
                inner = radius;
                if (axis == 0)
                    shape = std::make_unique<btCapsuleShapeX>(radius, straight);
                else if (axis == 2)
                    shape = std::make_unique<btCapsuleShapeZ>(radius, straight);
                else
                    shape = std::make_unique<btCapsuleShape>(radius, straight);
                break;
            }
            case ColliderShape::Mesh: {
                const auto& mesh = static_cast<const MeshCollider&>(c).Mesh();
                if (!mesh || mesh->m_positions.empty()) break;
                if (hull) {
                    auto convex = std::make_unique<btConvexHullShape>();
                    for (const Vec3& p : mesh->m_positions) convex->addPoint(Bt(p), false);
                    convex->recalcLocalAabb();
                    convex->setMargin(HULL_MARGIN);
                    convex->setLocalScaling(Bt(scale));
                    btVector3 lo, hi;
                    convex->getAabb(btTransform::getIdentity(), lo, hi);
                    const btVector3 half = (hi - lo) * 0.5f;
                    inner = 0.5f * float(std::min({half.x(), half.y(), half.z()}));
                    shape = std::move(convex);
                    break;
                }
                if (!CopyTriangles(slot, *mesh, c)) break;
                meshArray = std::make_unique<btTriangleIndexVertexArray>(
                    int(slot.m_meshIndices.size() / 3), slot.m_meshIndices.data(), int(3 * sizeof(int)),
                    int(slot.m_meshVertices.size() / 3), slot.m_meshVertices.data(), int(3 * sizeof(btScalar)));
                triangles = std::make_unique<btBvhTriangleMeshShape>(meshArray.get(), true);
                triangles->setMargin(MESH_MARGIN);
                edgeInfo = std::make_unique<btTriangleInfoMap>();
                btGenerateInternalEdgeInfo(triangles.get(), edgeInfo.get());
                if (scale == Vec3(1)) {
                    shape.reset(triangles.release());
                } else {
                    shape = std::make_unique<btScaledBvhTriangleMeshShape>(triangles.get(), Bt(scale));
                }
                builtTriangles = true;
                break;
            }
        }
        // The triangle shape may now be owned by m_shape; keep exactly one owner of each.
        slot.m_shape = std::move(shape);
        slot.m_triangles = std::move(triangles);
        slot.m_meshArray = std::move(meshArray);
        slot.m_edgeInfo = std::move(edgeInfo);
        slot.m_nShapeRevision = c.ShapeRevision();
        slot.m_v3Scale = scale;
        slot.m_bHull = hull;
        slot.m_bTriangles = builtTriangles;
        slot.m_fInnerRadius = inner;
    }

    /// Copies the mesh for the simulation, dropping triangles whose indices point outside it.
    static bool CopyTriangles(ColliderSlot& slot, const CollisionMesh& mesh, const Collider& c) {
        slot.m_meshVertices.clear();
        slot.m_meshIndices.clear();
        slot.m_meshVertices.reserve(mesh.m_positions.size() * 3);
        for (const Vec3& p : mesh.m_positions) slot.m_meshVertices.insert(slot.m_meshVertices.end(), {p.x, p.y, p.z});
        std::size_t dropped = 0;
        for (std::size_t i = 0; i + 2 < mesh.m_indices.size(); i += 3) {
            const std::uint32_t a = mesh.m_indices[i], b = mesh.m_indices[i + 1], d = mesh.m_indices[i + 2];
            if (a >= mesh.m_positions.size() || b >= mesh.m_positions.size() || d >= mesh.m_positions.size()) {
                ++dropped;
                continue;
            }
            slot.m_meshIndices.insert(slot.m_meshIndices.end(), {int(a), int(b), int(d)});
        }
        if (dropped > 0 || mesh.m_indices.size() % 3 != 0)
            Log::Errorf("MeshCollider {}: {} triangles point outside the mesh and were left out",
                        c.GetTransform().Path(), dropped + (mesh.m_indices.size() % 3 != 0 ? 1 : 0));
        return !slot.m_meshIndices.empty();
    }

    // ---- placement ----

    void Detach(ColliderSlot& slot) {
        if (!slot.m_bPlaced) return;
        slot.m_bPlaced = false;
        if (slot.m_bPart) {
            BodySlot& body = *slot.m_body;
            std::erase(body.m_parts, &slot);
            RebuildBody(body);
        } else if (slot.m_object) {
            m_world.removeCollisionObject(slot.m_object.get());
        }
        slot.m_bPart = false;
    }

    void Attach(ColliderSlot& slot, BodySlot* body) {
        Collider& c = *slot.m_collider;
        const bool hull = WantsHull(c, body);
        if (!slot.m_shape || slot.m_nShapeRevision != c.ShapeRevision() || slot.m_bHull != hull ||
            slot.m_v3Scale != glm::abs(c.GetTransform().LossyScale()))
            BuildShape(slot, hull);
        slot.m_body = body;
        slot.m_bTrigger = c.IsTrigger();
        slot.m_nLayer = c.Layer();
        slot.m_nVersion = c.GetTransform().Version();
        slot.m_bNeedsPlacement = false;
        if (!slot.m_shape) return;  // nothing to collide with yet (an empty mesh)
        slot.m_bPlaced = true;
        if (body && !slot.m_bTrigger) {
            slot.m_bPart = true;
            body->m_parts.push_back(&slot);
            RebuildBody(*body);
            return;
        }
        slot.m_bPart = false;
        if (!slot.m_object) slot.m_object = std::make_unique<btCollisionObject>();
        btCollisionObject& o = *slot.m_object;
        o.setCollisionShape(slot.m_shape.get());
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (slot.m_bTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        if (slot.m_bTriangles) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        o.setCollisionFlags(flags);
        o.setFriction(c.Friction());
        o.setRestitution(c.Bounciness());
        o.setWorldTransform(ColliderPose(c));
        o.setActivationState(DISABLE_DEACTIVATION);
        slot.m_tag = ObjectTag{&slot, body, LayerBit(slot.m_nLayer), slot.m_bTrigger, false};
        o.setUserPointer(&slot.m_tag);
        m_world.addCollisionObject(&o, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
    }

    /// Rebuilds a body's simulated shape from its parts, and its mass, flags and freezes from the component.
    void RebuildBody(BodySlot& body) {
        Rigidbody& rb = *body.m_body;
        if (body.m_bInWorld) m_world.removeRigidBody(body.m_rb.get());
        body.m_bInWorld = false;

        const btTransform pose = BodyPose(rb);
        const btTransform toBody = pose.inverse();
        std::unique_ptr<btCompoundShape> compound;
        btCollisionShape* shape = &body.m_empty;
        body.m_frame = btTransform::getIdentity();
        float friction = 0.6f, bounciness = 0, inner = 0;
        if (body.m_parts.size() == 1) {
            // A single part is simulated on its own, centred on the shape.
            ColliderSlot& part = *body.m_parts[0];
            body.m_frame = toBody * ColliderPose(*part.m_collider);
            shape = part.m_shape.get();
            inner = part.m_fInnerRadius;
        } else if (!body.m_parts.empty()) {
            compound = std::make_unique<btCompoundShape>(true, int(body.m_parts.size()));
            for (ColliderSlot* part : body.m_parts) {
                compound->addChildShape(toBody * ColliderPose(*part->m_collider), part->m_shape.get());
                // The largest part sets how far a step may go unswept; every part is swept.
                inner = std::max(inner, part->m_fInnerRadius);
            }
            shape = compound.get();
        }
        for (std::size_t i = 0; i < body.m_parts.size(); ++i) {
            const Collider& c = *body.m_parts[i]->m_collider;
            friction = i == 0 ? c.Friction() : std::min(friction, c.Friction());
            bounciness = std::max(bounciness, c.Bounciness());
            body.m_parts[i]->m_nVersion = c.GetTransform().Version();
        }

        if (!body.m_rb) {
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape);
            body.m_rb = std::make_unique<btRigidBody>(info);
            body.m_rb->setLinearVelocity(Bt(rb.m_v3Velocity));
            body.m_rb->setAngularVelocity(Bt(rb.m_v3AngularVelocity));
        }
        btRigidBody& sim = *body.m_rb;
        sim.setCollisionShape(shape);
        body.m_compound = std::move(compound);

        int flags = sim.getCollisionFlags() &
                    ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (rb.IsKinematic()) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        if (body.m_parts.empty()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        sim.setCollisionFlags(flags);
        if (rb.IsKinematic()) {
            sim.setMassProps(0, btVector3(0, 0, 0));
        } else {
            btVector3 inertia(1, 1, 1);
            if (!body.m_parts.empty()) shape->calculateLocalInertia(rb.Mass(), inertia);
            sim.setMassProps(rb.Mass(), inertia);
        }
        const RigidbodyConstraints k = rb.Constraints();
        auto free = [k](RigidbodyConstraints f) { return HasAny(k, f) ? btScalar(0) : btScalar(1); };
        sim.setLinearFactor({free(RigidbodyConstraints::FreezePositionX), free(RigidbodyConstraints::FreezePositionY),
                             free(RigidbodyConstraints::FreezePositionZ)});
        sim.setAngularFactor({free(RigidbodyConstraints::FreezeRotationX), free(RigidbodyConstraints::FreezeRotationY),
                              free(RigidbodyConstraints::FreezeRotationZ)});
        sim.updateInertiaTensor();
        sim.setDamping(0, 0);
        sim.setFriction(friction);
        sim.setRestitution(bounciness);
        sim.setCcdMotionThreshold(CCD_MOTION_SHARE * inner);
        sim.setActivationState(DISABLE_DEACTIVATION);
        const btTransform simPose = pose * body.m_frame;
        sim.setWorldTransform(simPose);
        sim.setInterpolationWorldTransform(simPose);

        body.m_nLayer = rb.GetGameObject().Layer();
        body.m_tag = ObjectTag{nullptr, &body, LayerBit(body.m_nLayer), false, !rb.IsKinematic()};
        sim.setUserPointer(&body.m_tag);
        body.m_nVersion = rb.GetTransform().Version();
        body.m_nRevision = rb.Revision();
        m_world.addRigidBody(&sim, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        body.m_bInWorld = true;
    }

    void Reinsert(ColliderSlot& slot) {
        BodySlot* body = slot.m_body;
        Detach(slot);
        Attach(slot, body);
    }

    // ---- keeping up with the scene ----

    // ---- what changed ----

    void Queue(ColliderSlot& slot) {
        if (slot.m_bQueued) return;
        slot.m_bQueued = true;
        m_queuedColliders.push_back(&slot);
    }

    void Queue(BodySlot& body) {
        if (body.m_bQueued) return;
        body.m_bQueued = true;
        m_queuedBodies.push_back(&body);
    }

    Detail::Watch& WatchOf(Transform& t) {
        std::unique_ptr<Watch>& watch = m_watches[&t];
        if (!watch) {
            watch = std::make_unique<Watch>();
            watch->m_world = this;
            watch->m_transform = &t;
            t.SetWatcher(watch.get());
        }
        return *watch;
    }

    void DropWatchIfUnused(Detail::Watch& watch) {
        if (!watch.m_colliders.empty() || watch.m_body) return;
        watch.m_transform->SetWatcher(nullptr);
        m_watches.erase(watch.m_transform);
    }

    void Follow(ColliderSlot& slot) {
        Detail::Watch& watch = WatchOf(slot.m_collider->GetTransform());
        watch.m_colliders.push_back(&slot);
        slot.m_watch = &watch;
    }

    void Unfollow(ColliderSlot& slot) {
        if (slot.m_bQueued) std::erase(m_queuedColliders, &slot);
        slot.m_bQueued = false;
        if (!slot.m_watch) return;
        std::erase(slot.m_watch->m_colliders, &slot);
        DropWatchIfUnused(*slot.m_watch);
        slot.m_watch = nullptr;
    }

    void Follow(BodySlot& body) {
        Detail::Watch& watch = WatchOf(body.m_body->GetTransform());
        watch.m_body = &body;
        body.m_watch = &watch;
    }

    void Unfollow(BodySlot& body) {
        if (body.m_bQueued) std::erase(m_queuedBodies, &body);
        body.m_bQueued = false;
        if (!body.m_watch) return;
        body.m_watch->m_body = nullptr;
        DropWatchIfUnused(*body.m_watch);
        body.m_watch = nullptr;
    }

    /// The colliders under root, down to and including the next bodies, may now ride another body.
    void RecheckBodiesBelow(Transform& root) {
        if (const auto it = m_watches.find(&root); it != m_watches.end())
            for (ColliderSlot* slot : it->second->m_colliders) {
                slot->m_bRecheckBody = true;
                Queue(*slot);
            }
        for (std::size_t i = 0; i < root.ChildCount(); ++i) RecheckBodiesBelow(root.Child(i));
    }

    // ---- keeping up with the scene ----

    /// Brings the simulation up to date with what changed since the last sync: the colliders and bodies that were
    /// told of a change, or all of them when the rules for every pair changed.
    void Sync() {
        const bool everything = m_owner.m_bAttachmentsDirty || m_bRefilter;
        m_owner.m_bAttachmentsDirty = false;
        if (everything) {
            for (auto& body : m_bodies) Queue(*body);
            for (auto& c : m_colliders) {
                c->m_bRecheckBody = true;
                Queue(*c);
            }
        }
        if (m_queuedColliders.empty() && m_queuedBodies.empty()) {
            m_bRefilter = false;
            return;
        }
        m_syncColliders.swap(m_queuedColliders);
        m_syncBodies.swap(m_queuedBodies);
        m_queuedColliders.clear();
        m_queuedBodies.clear();
        for (BodySlot* body : m_syncBodies) body->m_bQueued = false;
        for (ColliderSlot* slot : m_syncColliders) slot->m_bQueued = false;
        // Parts join their bodies in the order their colliders were registered, whatever order they changed in.
        std::sort(m_syncColliders.begin(), m_syncColliders.end(),
                  [](const ColliderSlot* a, const ColliderSlot* b) { return a->m_nOrder < b->m_nOrder; });

        for (BodySlot* body : m_syncBodies)
            if (!body->m_bInWorld || body->m_nRevision != body->m_body->Revision() || m_bRefilter ||
                body->m_nLayer != body->m_body->GetGameObject().Layer())
                RebuildBody(*body);
        for (ColliderSlot* owned : m_syncColliders) {
            ColliderSlot& slot = *owned;
            Collider& c = *slot.m_collider;
            // Read the placement, so the transform tells of its next change (it does not while one is pending).
            c.GetTransform().LocalToWorld();
            BodySlot* want = slot.m_body;
            if (slot.m_bRecheckBody || slot.m_bNeedsPlacement) {
                slot.m_bRecheckBody = false;
                Rigidbody* rb = c.AttachedRigidbody();
                want = rb ? rb->m_slot : nullptr;
            }
            if (slot.m_bNeedsPlacement || want != slot.m_body || m_bRefilter || slot.m_bTrigger != c.IsTrigger() ||
                slot.m_nLayer != c.Layer() || slot.m_nShapeRevision != c.ShapeRevision()) {
                Detach(slot);
                Attach(slot, want);
                continue;
            }
            if (slot.m_nVersion == c.GetTransform().Version()) continue;
            slot.m_nVersion = c.GetTransform().Version();
            if (!slot.m_bPlaced) continue;  // no shape to move (an empty mesh)
            if (slot.m_v3Scale != glm::abs(c.GetTransform().LossyScale())) {
                Detach(slot);
                Attach(slot, want);
            } else if (!slot.m_bPart) {
                slot.m_object->setWorldTransform(ColliderPose(c));
                m_world.updateSingleAabb(slot.m_object.get());
            } else {
                PlacePart(slot);
            }
        }
        m_bRefilter = false;
        for (BodySlot* body : m_syncBodies) {
            const Transform& t = body->m_body->GetTransform();
            t.LocalToWorld();
            if (body->m_nVersion == t.Version()) continue;
            body->m_nVersion = t.Version();
            Teleport(*body);
        }
        m_syncColliders.clear();
        m_syncBodies.clear();
    }

    /// A part moved within its body (or the body moved under it).
    void PlacePart(ColliderSlot& slot) {
        BodySlot& body = *slot.m_body;
        const btTransform local = BodyPose(*body.m_body).inverse() * ColliderPose(*slot.m_collider);
        if (body.m_parts.size() == 1) {
            body.m_frame = local;
        } else if (body.m_compound) {
            const auto it = std::find(body.m_parts.begin(), body.m_parts.end(), &slot);
            body.m_compound->updateChildTransform(int(it - body.m_parts.begin()), local, true);
        }
        Teleport(body);
    }

    void Teleport(BodySlot& body) {
        btRigidBody& sim = *body.m_rb;
        const btTransform pose = BodyPose(*body.m_body) * body.m_frame;
        sim.setWorldTransform(pose);
        // A kinematic body keeps its last pose here, so the step sees how fast it moved and pushes accordingly.
        if (!body.m_body->IsKinematic()) sim.setInterpolationWorldTransform(pose);
        if (body.m_bInWorld) m_world.updateSingleAabb(&sim);
    }

    // ---- stepping ----

    void Step(float dt) {
        Sync();
        const Vec3 gravity = m_owner.m_v3Gravity;
        for (auto& body : m_bodies) {
            Rigidbody& rb = *body->m_body;
            body->m_v3ImpactVelocity = body->m_v3StepVelocity;
            if (rb.IsKinematic()) {
                body->m_v3StepVelocity = Vec3(0);
                continue;
            }
            Vec3 v = rb.m_v3Velocity +
                     ((rb.UseGravity() ? gravity : Vec3(0)) + rb.m_v3Force / rb.Mass() + rb.m_v3Acceleration) * dt;
            v *= 1.0f / (1.0f + rb.Drag() * dt);
            Vec3 w = rb.m_v3AngularVelocity * (1.0f / (1.0f + rb.AngularDrag() * dt));
            const RigidbodyConstraints k = rb.Constraints();
            for (int axis = 0; axis < 3; ++axis) {
                if (HasAny(k, static_cast<RigidbodyConstraints>(1 << axis))) v[axis] = 0;
                if (HasAny(k, static_cast<RigidbodyConstraints>(8 << axis))) w[axis] = 0;
            }
            rb.m_v3Force = rb.m_v3Acceleration = Vec3(0);
            body->m_v3StepVelocity = v;
            body->m_rb->setLinearVelocity(Bt(v));
            body->m_rb->setAngularVelocity(Bt(w));
        }

        m_world.stepSimulation(dt, 0);

        for (auto& body : m_bodies) {
            Rigidbody& rb = *body->m_body;
            if (rb.IsKinematic()) continue;
            rb.m_v3Velocity = ToVec3(body->m_rb->getLinearVelocity());
            rb.m_v3AngularVelocity = ToVec3(body->m_rb->getAngularVelocity());
            const btTransform pose = body->m_rb->getWorldTransform() * body->m_frame.inverse();
            Transform& t = rb.GetTransform();
            t.SetPositionAndRotation(ToVec3(pose.getOrigin()), Math::Normalized(ToQuat(pose.getRotation())));
            // The parts moved with the body; only colliders of their own (triggers) need to follow.
            body->m_nVersion = t.Version();
            for (ColliderSlot* part : body->m_parts) part->m_nVersion = part->m_collider->GetTransform().Version();
        }
        ReportContacts();
    }

    Vec3 StepVelocity(const ColliderSlot* slot) const {
        return slot && slot->m_body ? slot->m_body->m_v3ImpactVelocity : Vec3(0);
    }

    void ReportContacts() {
        m_contacts.clear();
        const int manifolds = m_dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* m = m_dispatcher.getManifoldByIndexInternal(i);
            const ObjectTag* tagA = TagOf(m->getBody0());
            const ObjectTag* tagB = TagOf(m->getBody1());
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                if (p.getDistance() > CONTACT_OFFSET) continue;
                ContactRecord r;
                r.m_a = Resolve(tagA, p.m_index0);
                r.m_b = Resolve(tagB, p.m_index1);
                if (!r.m_a || !r.m_b || r.m_a == r.m_b) continue;
                r.m_onA = {ToVec3(p.getPositionWorldOnB()), ToVec3(p.m_normalWorldOnB), p.getDistance()};
                r.m_onB = {ToVec3(p.getPositionWorldOnA()), -ToVec3(p.m_normalWorldOnB), p.getDistance()};
                r.m_key = {Key(r.m_a->m_collider->Id()), Key(r.m_b->m_collider->Id())};
                if (r.m_key.first > r.m_key.second) {
                    std::swap(r.m_key.first, r.m_key.second);
                    std::swap(r.m_a, r.m_b);
                    std::swap(r.m_onA, r.m_onB);
                }
                r.m_nOrder = std::uint32_t(m_contacts.size());
                m_contacts.push_back(r);
            }
        }
        std::sort(m_contacts.begin(), m_contacts.end(), [](const ContactRecord& x, const ContactRecord& y) {
            return x.m_key != y.m_key ? x.m_key < y.m_key : x.m_nOrder < y.m_nOrder;
        });

        std::vector<ContactEvent> events;  // stays empty, and unallocated, while nothing begins or ends
        m_nextPairs.clear();
        for (std::size_t i = 0; i < m_contacts.size();) {
            std::size_t end = i + 1;
            while (end < m_contacts.size() && m_contacts[end].m_key == m_contacts[i].m_key) ++end;
            const ContactRecord& first = m_contacts[i];
            const bool trigger = first.m_a->m_bTrigger || first.m_b->m_bTrigger;
            PairState now{first.m_key, first.m_a->m_collider, first.m_b->m_collider, trigger};
            const PairState* old = FindPair(m_pairs, first.m_key);
            if (!old || old->m_bTrigger != trigger) {
                if (old) ExitEvents(*old, events);
                const Vec3 va = StepVelocity(first.m_a), vb = StepVelocity(first.m_b);
                Collision onA{now.m_b, RigidOf(now.m_b), {}, vb - va};
                Collision onB{now.m_a, RigidOf(now.m_a), {}, va - vb};
                for (std::size_t k = i; k < end; ++k) {
                    onA.m_contacts.push_back(m_contacts[k].m_onA);
                    onB.m_contacts.push_back(m_contacts[k].m_onB);
                }
                events.push_back({true, trigger, now.m_a, now.m_b, std::move(onA)});
                events.push_back({true, trigger, now.m_b, now.m_a, std::move(onB)});
            }
            m_nextPairs.push_back(std::move(now));
            i = end;
        }
        for (const PairState& old : m_pairs)
            if (!FindPair(m_nextPairs, old.m_key)) ExitEvents(old, events);
        std::swap(m_pairs, m_nextPairs);
        Deliver(events);
    }

    static const PairState* FindPair(const std::vector<PairState>& pairs, const PairKey& key) {
        const auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                                         [](const PairState& p, const PairKey& k) { return p.m_key < k; });
        return it != pairs.end() && it->m_key == key ? &*it : nullptr;
    }

    static void ExitEvents(const PairState& s, std::vector<ContactEvent>& events) {
        events.push_back({false, s.m_bTrigger, s.m_a, s.m_b, Collision{s.m_b, RigidOf(s.m_b), {}, Vec3(0)}});
        events.push_back({false, s.m_bTrigger, s.m_b, s.m_a, Collision{s.m_a, RigidOf(s.m_a), {}, Vec3(0)}});
    }

    /// Read from the scene, not the simulation: a collider that was just switched off has left the latter.
    static Ref<Rigidbody> RigidOf(const Ref<Collider>& c) {
        Collider* collider = c.Get();
        return collider ? collider->AttachedRigidbody() : nullptr;
    }

    /// Calls every component on the collider's object, and on its body's object when that is another one.
    static void Deliver(const std::vector<ContactEvent>& events) {
        for (const ContactEvent& e : events) {
            Collider* self = e.m_self.Get();
            Collider* other = e.m_other.Get();
            if (!self || !other) continue;
            std::vector<GameObject*> objects{&self->GetGameObject()};
            if (Rigidbody* body = RigidOf(e.m_self).Get(); body && &body->GetGameObject() != objects[0])
                objects.push_back(&body->GetGameObject());
            for (GameObject* object : objects) {
                if (object->IsDestroying()) continue;
                std::vector<Ref<Component>> targets;
                for (const auto& c : object->Components()) targets.emplace_back(c.get());
                for (const Ref<Component>& ref : targets) {
                    Component* target = ref.Get();
                    Collider* otherNow = e.m_other.Get();
                    if (!target || !otherNow) continue;
                    Runtime::Guard(e.m_bTrigger ? "OnTrigger" : "OnCollision", [&] {
                        if (e.m_bTrigger && e.m_bEnter)
                            ComponentCalls::TriggerEnter(*target, *otherNow);
                        else if (e.m_bTrigger)
                            ComponentCalls::TriggerExit(*target, *otherNow);
                        else if (e.m_bEnter)
                            ComponentCalls::CollisionEnter(*target, e.m_collision);
                        else
                            ComponentCalls::CollisionExit(*target, e.m_collision);
                    });
                }
            }
        }
    }

    /// Ends every pair of a collider that leaves the simulation, telling both sides while they are there.
    void DropPairs(const Collider& c) {
        const std::uint64_t key = Key(c.Id());
        std::vector<ContactEvent> events;
        for (const PairState& s : m_pairs)
            if (s.m_key.first == key || s.m_key.second == key) ExitEvents(s, events);
        std::erase_if(m_pairs, [key](const PairState& s) { return s.m_key.first == key || s.m_key.second == key; });
        if (!m_owner.m_bShuttingDown) Deliver(events);
    }

    // ---- queries ----

    struct Probe {
        const QueryFilter& m_filter;
        bool m_bHitTriggers;

        bool Accepts(const ColliderSlot& slot) const {
            const Collider& c = *slot.m_collider;
            if (!(m_filter.m_nLayerMask & LayerBit(slot.m_nLayer))) return false;
            if (slot.m_bTrigger && !m_bHitTriggers) return false;
            if (m_filter.m_ignoreBody && slot.m_body && slot.m_body->m_body == m_filter.m_ignoreBody) return false;
            return std::find(m_filter.m_ignore.begin(), m_filter.m_ignore.end(), &c) == m_filter.m_ignore.end();
        }
        bool MayAccept(const btBroadphaseProxy* proxy) const {
            const ObjectTag* tag = TagOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            if (!tag) return false;
            if (tag->m_collider) return Accepts(*tag->m_collider);
            return !(m_filter.m_ignoreBody && tag->m_body && tag->m_body->m_body == m_filter.m_ignoreBody);
        }
    };

    Probe MakeProbe(const QueryFilter& filter) const {
        const bool triggers = filter.m_triggers == TriggerInteraction::Default
                                  ? m_owner.m_bQueriesHitTriggers
                                  : filter.m_triggers == TriggerInteraction::Collide;
        return Probe{filter, triggers};
    }

    struct RayCollector final : btCollisionWorld::RayResultCallback {
        Probe m_probe;
        bool m_bAll;
        std::vector<Hit>& m_hits;
        /// The stretch of the tested segment that is the asked ray; the segment runs a little past both ends.
        btScalar m_fMin = 0;
        btScalar m_fMax = 1;
        RayCollector(Probe probe, bool all, std::vector<Hit>& hits) : m_probe(probe), m_bAll(all), m_hits(hits) {}

        bool needsCollision(btBroadphaseProxy* proxy) const override { return m_probe.MayAccept(proxy); }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            ColliderSlot* slot = Resolve(TagOf(r.m_collisionObject), child);
            if (!slot || !m_probe.Accepts(*slot)) return m_closestHitFraction;
            // A ray that starts inside a solid shape meets its surface behind the origin, so does not see it.
            if (r.m_hitFraction < m_fMin || r.m_hitFraction > m_fMax) return m_closestHitFraction;
            const btVector3 n = normalInWorldSpace
                                    ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            m_hits.push_back(
                {float(r.m_hitFraction), ToVec3(n), Vec3(0), false, slot, slot->m_bTriangles ? child : -1});
            m_collisionObject = r.m_collisionObject;
            if (!m_bAll) m_closestHitFraction = r.m_hitFraction;
            return m_closestHitFraction;
        }
    };

    struct SweepCollector final : btCollisionWorld::ConvexResultCallback {
        Probe m_probe;
        bool m_bAll;
        std::vector<Hit>& m_hits;
        SweepCollector(Probe probe, bool all, std::vector<Hit>& hits) : m_probe(probe), m_bAll(all), m_hits(hits) {}

        bool needsCollision(btBroadphaseProxy* proxy) const override { return m_probe.MayAccept(proxy); }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            ColliderSlot* slot = Resolve(TagOf(r.m_hitCollisionObject), child);
            if (!slot || !m_probe.Accepts(*slot)) return m_closestHitFraction;
            // A sweep that starts overlapping a shape does not see it.
            if (r.m_hitFraction <= 0) return m_closestHitFraction;
            const btVector3 n = normalInWorldSpace
                                    ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            m_hits.push_back({float(r.m_hitFraction), ToVec3(n), ToVec3(r.m_hitPointLocal), true, slot,
                              slot->m_bTriangles ? child : -1});
            if (!m_bAll) m_closestHitFraction = r.m_hitFraction;
            return m_closestHitFraction;
        }
    };

    struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
        Probe m_probe;
        const btCollisionObject* m_self;
        bool m_bFirstOnly;
        std::vector<ColliderSlot*>& m_found;
        OverlapCollector(Probe probe, const btCollisionObject* self, bool firstOnly, std::vector<ColliderSlot*>& found)
            : m_probe(probe), m_self(self), m_bFirstOnly(firstOnly), m_found(found) {}

        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return !(m_bFirstOnly && !m_found.empty()) && m_probe.MayAccept(proxy);
        }
        btScalar addSingleResult(btManifoldPoint& p, const btCollisionObjectWrapper* w0, int, int index0,
                                 const btCollisionObjectWrapper* w1, int, int index1) override {
            if (p.getDistance() > 0) return 0;
            const bool selfFirst = w0->getCollisionObject() == m_self;
            ColliderSlot* slot =
                Resolve(TagOf((selfFirst ? w1 : w0)->getCollisionObject()), selfFirst ? index1 : index0);
            if (slot && m_probe.Accepts(*slot) && std::find(m_found.begin(), m_found.end(), slot) == m_found.end())
                m_found.push_back(slot);
            return 0;
        }
    };

    /// How far an unbounded (or very long) probe from origin needs to go to pass every collider.
    float Reach(const Vec3& origin, float maxDistance, float radius) {
        btVector3 lo, hi;
        m_broadphase.getBroadphaseAabb(lo, hi);
        const Vec3 far = glm::max(glm::abs(ToVec3(lo) - origin), glm::abs(ToVec3(hi) - origin));
        const float bound = glm::length(far) + radius + PROBE_REACH_PAD;
        return std::min(maxDistance, bound);
    }

    /// Where a probe went: its results are in m_hits as fractions of reach.
    struct Cast {
        Vec3 m_v3Origin;
        Vec3 m_v3Direction;
        float m_fReach;
    };

    static RaycastHit ToResult(const Hit& h, const Cast& cast) {
        RaycastHit r;
        r.m_fDistance = h.m_fFraction * cast.m_fReach;
        r.m_v3Point = h.m_bHasPoint ? h.m_v3Point : cast.m_v3Origin + cast.m_v3Direction * r.m_fDistance;
        const float len = glm::length(h.m_v3Normal);
        r.m_v3Normal = len > 0 ? h.m_v3Normal / len : -cast.m_v3Direction;
        r.m_collider = h.m_slot->m_collider;
        r.m_rigidbody = h.m_slot->m_body ? h.m_slot->m_body->m_body : nullptr;
        r.m_nTriangleIndex = h.m_nTriangle;
        return r;
    }

    std::optional<RaycastHit> Nearest(const std::optional<Cast>& cast) const {
        if (!cast || m_hits.empty()) return std::nullopt;
        const auto nearest = std::min_element(m_hits.begin(), m_hits.end(),
                                              [](const Hit& a, const Hit& b) { return a.m_fFraction < b.m_fFraction; });
        return ToResult(*nearest, *cast);
    }

    /// One result per collider, nearest first.
    std::vector<RaycastHit> All(const std::optional<Cast>& cast) {
        std::vector<RaycastHit> out;
        if (!cast) return out;
        std::stable_sort(m_hits.begin(), m_hits.end(),
                         [](const Hit& a, const Hit& b) { return a.m_fFraction < b.m_fFraction; });
        for (const Hit& h : m_hits) {
            const bool seen = std::any_of(out.begin(), out.end(), [&](const RaycastHit& r) {
                return r.m_collider.Get() == h.m_slot->m_collider;
            });
            if (!seen) out.push_back(ToResult(h, *cast));
        }
        return out;
    }

    /// A unit direction, or nothing for a zero, infinite or undefined one.
    static std::optional<Vec3> Direction(const Vec3& direction) {
        const float len = glm::length(direction);
        if (!(len > 0) || !std::isfinite(len)) return std::nullopt;
        return direction / len;
    }

    std::optional<Cast> Ray(const Vec3& origin, const Vec3& direction, float maxDistance, const QueryFilter& filter,
                            bool all) {
        m_hits.clear();
        const auto dir = Direction(direction);
        if (!dir || !(maxDistance > 0)) return std::nullopt;
        Sync();
        const float reach = Reach(origin, maxDistance, 0);
        // Bullet's ray against a convex shape misses a face the ray starts within its tolerance of, so the tested
        // segment starts a little behind the origin and ends a little past the end; hits outside the asked ray
        // are dropped.
        const float length = reach + 2 * RAY_END_PAD;
        RayCollector collector(MakeProbe(filter), all, m_hits);
        collector.m_collisionFilterGroup = btBroadphaseProxy::AllFilter;
        collector.m_collisionFilterMask = btBroadphaseProxy::AllFilter;
        collector.m_fMin = (RAY_END_PAD - RAY_END_TOLERANCE) / length;
        collector.m_fMax = (RAY_END_PAD + reach + RAY_END_TOLERANCE) / length;
        const btVector3 from = Bt(origin - *dir * RAY_END_PAD), to = Bt(origin + *dir * (reach + RAY_END_PAD));
        if (all) {
            EveryAlongRay walk(from, to, collector);
            m_broadphase.rayTest(from, to, walk);
        } else
            NearestFirst(from, to, collector);
        for (Hit& h : m_hits) h.m_fFraction = std::clamp((h.m_fFraction * length - RAY_END_PAD) / reach, 0.0f, 1.0f);
        return Cast{origin, *dir, reach};
    }

    /// Hands hits on a stretch of a ray to a collector of hits on the whole ray, in its fractions.
    struct SegmentCollector final : btCollisionWorld::RayResultCallback {
        RayCollector& m_whole;
        float m_fStart;
        float m_fLength;
        SegmentCollector(RayCollector& whole, float start, float end)
            : m_whole(whole), m_fStart(start), m_fLength(end - start) {}

        btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
            r.m_hitFraction = m_fStart + r.m_hitFraction * m_fLength;
            const btScalar nearest = m_whole.addSingleResult(r, normalInWorldSpace);
            m_closestHitFraction = std::clamp((nearest - m_fStart) / m_fLength, btScalar(0), btScalar(1));
            return m_closestHitFraction;
        }
    };

    /// Tries the shapes a ray meets in the order it enters their bounds, each only over the stretch inside them,
    /// and stops at the first that lies beyond the nearest hit so far: a long ray over a field of terrain chunks
    /// then walks only the few chunks before its hit, and only the part of each that it crosses.
    void NearestFirst(const btVector3& from, const btVector3& to, RayCollector& collector) {
        m_rayCandidates.clear();
        RayCandidates candidates(from, to, m_rayCandidates);
        m_broadphase.rayTest(from, to, candidates);
        std::sort(m_rayCandidates.begin(), m_rayCandidates.end(),
                  [](const RayCandidate& a, const RayCandidate& b) { return a.m_fEnter < b.m_fEnter; });
        const btVector3 delta = to - from;
        for (const RayCandidate& c : m_rayCandidates) {
            if (c.m_fEnter > collector.m_closestHitFraction) break;
            const float end = std::min(c.m_fExit, float(collector.m_closestHitFraction));
            if (!(end > c.m_fEnter)) continue;
            if (!collector.needsCollision(c.m_object->getBroadphaseHandle())) continue;
            const btCollisionShape* shape = c.m_object->getCollisionShape();
            const btTransform& pose = c.m_object->getWorldTransform();
            if (!shape->isConcave()) {
                // Convex casts are cheap, and find their normals best from the ray's own start.
                RayTestObject(from, to, c.m_object, collector);
                continue;
            }
            SegmentCollector segment(collector, c.m_fEnter, end);
            btCollisionWorld::rayTestSingle(Placed(from + delta * c.m_fEnter), Placed(from + delta * end), c.m_object,
                                            shape, pose, segment);
        }
    }

    std::optional<Cast> Sweep(const btConvexShape& shape, const Quat& rotation, const Vec3& origin,
                              const Vec3& direction, float maxDistance, float radius, const QueryFilter& filter,
                              bool all) {
        m_hits.clear();
        const auto dir = Direction(direction);
        if (!dir || !(maxDistance > 0)) return std::nullopt;
        Sync();
        const float reach = Reach(origin, maxDistance, radius);
        SweepCollector collector(MakeProbe(filter), all, m_hits);
        m_world.convexSweepTest(&shape, Pose(origin, rotation), Pose(origin + *dir * reach, rotation), collector, 0);
        return Cast{origin, *dir, reach};
    }

    /// Fills m_overlaps with the colliders overlapping the sphere (only the first when asked).
    void Overlap(const Vec3& center, float radius, const QueryFilter& filter, bool firstOnly) {
        m_overlaps.clear();
        Sync();
        btSphereShape sphere(std::max(radius, MIN_PROBE_RADIUS));
        btCollisionObject probe;
        probe.setCollisionShape(&sphere);
        probe.setWorldTransform(Pose(center, Quat(1, 0, 0, 0)));
        OverlapCollector collector(MakeProbe(filter), &probe, firstOnly, m_overlaps);
        m_world.contactTest(&probe, collector);
    }
};

void Detail::Watch::OnTransformChanged(Transform&) {
    for (ColliderSlot* slot : m_colliders) m_world->Queue(*slot);
    if (m_body) m_world->Queue(*m_body);
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() {
    m_layerMasks.fill(Layers::ALL);
    m_impl = std::make_unique<Impl>(*this);
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::OnFixedStep(float dt) { m_impl->Step(dt); }

void PhysicsWorld::OnShutdown() { m_bShuttingDown = true; }

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (!LayerBit(a) || !LayerBit(b)) return false;
    return (m_layerMasks[std::size_t(a)] & LayerBit(b)) != 0;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
    if (!LayerBit(a) || !LayerBit(b) || LayersCollide(a, b) == collide) return;
    if (collide) {
        m_layerMasks[std::size_t(a)] |= LayerBit(b);
        m_layerMasks[std::size_t(b)] |= LayerBit(a);
    } else {
        m_layerMasks[std::size_t(a)] &= ~LayerBit(b);
        m_layerMasks[std::size_t(b)] &= ~LayerBit(a);
    }
    // Existing pairs were admitted under the old rule; every object is re-entered so the new one applies.
    m_impl->m_bRefilter = true;
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                const QueryFilter& filter) {
    return m_impl->Nearest(m_impl->Ray(origin, direction, maxDistance, filter, false));
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                                 const QueryFilter& filter) {
    return m_impl->All(m_impl->Ray(origin, direction, maxDistance, filter, true));
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                   float maxDistance, const QueryFilter& filter) {
    const btSphereShape sphere(std::max(radius, MIN_PROBE_RADIUS));
    return m_impl->Nearest(
        m_impl->Sweep(sphere, Quat(1, 0, 0, 0), origin, direction, maxDistance, radius, filter, false));
}

std::vector<RaycastHit> PhysicsWorld::SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                                    float maxDistance, const QueryFilter& filter) {
    const btSphereShape sphere(std::max(radius, MIN_PROBE_RADIUS));
    return m_impl->All(m_impl->Sweep(sphere, Quat(1, 0, 0, 0), origin, direction, maxDistance, radius, filter, true));
}

std::optional<RaycastHit> PhysicsWorld::CapsuleCast(const Vec3& point1, const Vec3& point2, float radius,
                                                    const Vec3& direction, float maxDistance,
                                                    const QueryFilter& filter) {
    const Vec3 axis = point2 - point1;
    const float length = glm::length(axis);
    const Quat rotation = length > 0 ? Math::FromToRotation({0, 1, 0}, axis / length) : Quat(1, 0, 0, 0);
    const btCapsuleShape capsule(std::max(radius, MIN_PROBE_RADIUS), length);
    return m_impl->Nearest(m_impl->Sweep(capsule, rotation, (point1 + point2) * 0.5f, direction, maxDistance,
                                         radius + length * 0.5f, filter, false));
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, const QueryFilter& filter) {
    m_impl->Overlap(center, radius, filter, false);
    std::vector<Collider*> out;
    for (ColliderSlot* slot : m_impl->m_overlaps) out.push_back(slot->m_collider);
    return out;
}

bool PhysicsWorld::CheckSphere(const Vec3& center, float radius, const QueryFilter& filter) {
    m_impl->Overlap(center, radius, filter, true);
    return !m_impl->m_overlaps.empty();
}

void PhysicsWorld::SyncTransforms() { m_impl->Sync(); }

std::size_t PhysicsWorld::ColliderCount() const { return m_impl->m_colliders.size(); }
std::size_t PhysicsWorld::BodyCount() const { return m_impl->m_bodies.size(); }

void PhysicsWorld::Register(Collider& collider) {
    if (collider.m_slot) return;
    auto slot = std::make_unique<ColliderSlot>();
    slot->m_collider = &collider;
    slot->m_world = m_impl.get();
    slot->m_nOrder = m_impl->m_nNextOrder++;
    collider.m_slot = slot.get();
    m_impl->Follow(*slot);
    m_impl->Queue(*slot);
    m_impl->m_colliders.push_back(std::move(slot));
}

void PhysicsWorld::Unregister(Collider& collider) {
    ColliderSlot* slot = collider.m_slot;
    if (!slot) return;
    m_impl->Detach(*slot);
    m_impl->Unfollow(*slot);
    collider.m_slot = nullptr;
    std::erase_if(m_impl->m_colliders, [slot](const auto& s) { return s.get() == slot; });
    m_impl->DropPairs(collider);
}

void PhysicsWorld::Register(Rigidbody& body) {
    if (body.m_slot) return;
    auto slot = std::make_unique<BodySlot>();
    slot->m_body = &body;
    slot->m_world = m_impl.get();
    body.m_slot = slot.get();
    m_impl->Follow(*slot);
    m_impl->Queue(*slot);
    m_impl->m_bodies.push_back(std::move(slot));
    // Colliders on its object and below may ride it now.
    m_impl->RecheckBodiesBelow(body.GetTransform());
}

void PhysicsWorld::Unregister(Rigidbody& body) {
    BodySlot* slot = body.m_slot;
    if (!slot) return;
    // Its colliders become static (or join a body further up) at the next sync.
    for (auto& c : m_impl->m_colliders) {
        if (c->m_body != slot) continue;
        if (c->m_bPlaced && !c->m_bPart && c->m_object) m_impl->m_world.removeCollisionObject(c->m_object.get());
        c->m_bPlaced = false;
        c->m_bPart = false;
        c->m_body = nullptr;
        c->m_bNeedsPlacement = true;
        m_impl->Queue(*c);
    }
    slot->m_parts.clear();
    if (slot->m_bInWorld) m_impl->m_world.removeRigidBody(slot->m_rb.get());
    m_impl->Unfollow(*slot);
    body.m_slot = nullptr;
    std::erase_if(m_impl->m_bodies, [slot](const auto& s) { return s.get() == slot; });
}

void PhysicsWorld::MarkAttachmentsChanged(Transform& root) { m_impl->RecheckBodiesBelow(root); }

void PhysicsWorld::MarkChanged(Collider& collider) {
    if (ColliderSlot* slot = collider.m_slot) slot->m_world->Queue(*slot);
}

void PhysicsWorld::MarkChanged(Rigidbody& body) {
    if (BodySlot* slot = body.m_slot) slot->m_world->Queue(*slot);
}

}  // namespace Korvane::Engine
