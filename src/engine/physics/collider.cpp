/*
 * Holds the settings of the collision shapes and reports their changes to the physics world.
 * Setters store a value, and those that affect the built shape go through MarkShapeChanged, which
 * raises a revision number and flags the collider. OnEnable registers the collider with the world,
 * and OnDisable or the destructor takes it out again. Each shape supplies LocalBounds, from which
 * WorldBounds derives a world-space box using the object's transform.
 */
#include "engine/physics/collider.h"

#include <algorithm>
#include <limits>

#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {

namespace {
float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

}  // namespace

Collider::~Collider() {
    // The slot is set only while registered, so a collider already taken out skips this. The
    // runtime is tested before Current() because a collider can outlive it at shutdown.
    if (m_slot && Runtime::Exists())
        if (auto* world = Runtime::Current().FindSystem<PhysicsWorld>()) world->Unregister(*this);
}

// Leaves the shape revision alone, since being a trigger is not a change of shape; the world is
// still told.
void Collider::SetIsTrigger(bool trigger) {
    m_bIsTrigger = trigger;
    PhysicsWorld::MarkChanged(*this);
}

// The revision goes up before the world is notified, so the world already sees the new number if
// it compares at once.
void Collider::MarkShapeChanged() {
    ++m_nShapeRevision;
    PhysicsWorld::MarkChanged(*this);
}

void Collider::SetCenter(const Vec3& center) {
    m_v3Center = center;
    MarkShapeChanged();
}

void Collider::SetFriction(float friction) {
    m_fFriction = std::max(friction, 0.0f);
    MarkShapeChanged();
}

void Collider::SetBounciness(float bounciness) {
    m_fBounciness = std::clamp(bounciness, 0.0f, 1.0f);
    MarkShapeChanged();
}

int Collider::Layer() const { return GetGameObject().Layer(); }

Rigidbody* Collider::AttachedRigidbody() const {
    // Starts at the collider's own object and climbs. A disabled body does not end the search, so
    // an enabled one further up can still be found.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        for (Rigidbody* body : t->Owner().GetComponents<Rigidbody>())
            if (body->IsActiveAndEnabled()) return body;
    return nullptr;
}

Bounds Collider::WorldBounds() const {
    const Transform& t = GetTransform();
    if (!IsActiveAndEnabled()) return {t.Position(), Vec3{0, 0, 0}};
    const Bounds local = LocalBounds();
    switch (m_shape) {
        case ColliderShape::Sphere:
        case ColliderShape::Capsule: {
            // Round shapes keep their roundness under scale: the radius takes the largest relevant scale.
            const Vec3 scale = glm::abs(t.LossyScale());
            const Vec3 centre = t.TransformPoint(local.m_v3Center);
            const Vec3 extents = local.m_v3Extents;
            // The smallest half extent is the radius for both shapes, because a capsule's
            // LocalBounds never makes its long axis shorter than the radius.
            float radius = std::min({extents.x, extents.y, extents.z});
            Vec3 axis{0, 0, 0};
            float scaledRadius = radius * std::max({scale.x, scale.y, scale.z});
            if (m_shape == ColliderShape::Capsule) {
                const auto& capsule = static_cast<const CapsuleCollider&>(*this);
                const int a = static_cast<int>(capsule.Direction());
                axis[a] = 1;
                // Only the two axes across the capsule widen it. With radius 0.5, height 2,
                // direction Y and scale (2, 3, 1), the scaled radius is 0.5 * 2 = 1.
                scaledRadius = radius * MaxAbs(scale[(a + 1) % 3], scale[(a + 2) % 3]);
                // Half the length of the inner segment, without the caps: in that example 1 * 3 -
                // 1 = 2. When the scale squashes the capsule below its own width this stops at 0,
                // leaving a sphere.
                const float half = std::max(extents[a] * scale[a] - scaledRadius, 0.0f);
                axis = t.TransformDirection(axis) * half;
            }
            // A rotated axis can have negative components, so its absolute value is taken before
            // the radius is added on every side. Unrotated, the example gives (1, 3, 1).
            const Vec3 reach = glm::abs(axis) + Vec3(scaledRadius);
            return {centre, reach};
        }
        default:
            return local.Transformed(t.LocalToWorld());
    }
}

Vec3 Collider::ClosestPointOnBounds(const Vec3& point) const { return WorldBounds().ClosestPoint(point); }

void Collider::Awake() { SetName(GetGameObject().Name()); }

void Collider::OnEnable() {
    // Taken again here in case the object was renamed after Awake.
    SetName(GetGameObject().Name());
    PhysicsWorld::Current().Register(*this);
}

void Collider::OnDisable() {
    if (auto* world = Runtime::Current().FindSystem<PhysicsWorld>()) world->Unregister(*this);
}

void Collider::OnTransformParentChanged() {
    // A new parent can bring a different nearest body, so the world is told that attachments under
    // this transform may have changed.
    if (auto* world = Runtime::Current().FindSystem<PhysicsWorld>()) world->MarkAttachmentsChanged(GetTransform());
}

// ---- shapes ----

void BoxCollider::SetSize(const Vec3& size) {
    m_v3Size = size;
    MarkShapeChanged();
}

Bounds BoxCollider::LocalBounds() const {
    // The size is stored with its sign, but the extents must not be negative: (2, -4, 6) gives (1,
    // 2, 3).
    const Vec3 half = glm::abs(m_v3Size) * 0.5f;
    return {Center(), half};
}

void BoxCollider::DescribeFields(FieldList<BoxCollider>& f) {
    DescribeColliderFields(f);
    f.Add("m_v3Size", &BoxCollider::m_v3Size);
}

void SphereCollider::SetRadius(float radius) {
    m_fRadius = std::fabs(radius);
    MarkShapeChanged();
}

Bounds SphereCollider::LocalBounds() const { return {Center(), Vec3(m_fRadius)}; }

void SphereCollider::DescribeFields(FieldList<SphereCollider>& f) {
    DescribeColliderFields(f);
    f.Add("m_fRadius", &SphereCollider::m_fRadius);
}

void CapsuleCollider::SetRadius(float radius) {
    m_fRadius = std::fabs(radius);
    MarkShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    m_fHeight = std::fabs(height);
    MarkShapeChanged();
}

void CapsuleCollider::SetDirection(Axis axis) {
    m_direction = axis;
    MarkShapeChanged();
}

Bounds CapsuleCollider::LocalBounds() const {
    Vec3 half(m_fRadius);
    // A height below the diameter counts as a sphere: radius 0.5 with height 0.6 gives max(0.3,
    // 0.5) = 0.5 on the long axis.
    half[static_cast<int>(m_direction)] = std::max(m_fHeight * 0.5f, m_fRadius);
    return {Center(), half};
}

void CapsuleCollider::DescribeFields(FieldList<CapsuleCollider>& f) {
    DescribeColliderFields(f);
    f.Add("m_fRadius", &CapsuleCollider::m_fRadius);
    f.Add("m_fHeight", &CapsuleCollider::m_fHeight);
    f.Add("m_direction", &CapsuleCollider::m_direction);
}

void MeshCollider::SetMesh(CollisionMesh mesh) { SetMesh(std::make_shared<const CollisionMesh>(std::move(mesh))); }

// The other two overloads end here, so the bounds are computed in one place. The triangles are
// const and shared, so several colliders can hold the same mesh.
void MeshCollider::SetMesh(std::shared_ptr<const CollisionMesh> mesh) {
    m_mesh = std::move(mesh);
    m_localBounds = {};
    if (m_mesh && !m_mesh->m_positions.empty()) {
        // Seeded with the first vertex, because starting from a default box could pull the origin
        // into the bounds of a mesh that lies away from it.
        m_localBounds = {m_mesh->m_positions[0], Vec3{0, 0, 0}};
        for (const Vec3& p : m_mesh->m_positions) m_localBounds.Encapsulate(p);
    }
    MarkShapeChanged();
}

void MeshCollider::SetMesh(const Engine::Mesh& mesh) {
    CollisionMesh triangles;
    triangles.m_positions = mesh.Vertices();
    triangles.m_indices.reserve(mesh.IndexCount());
    for (std::size_t i = 0; i < mesh.SubMeshCount(); ++i) {
        const auto& indices = mesh.Indices(i);
        // Indices are appended without an offset because the sub-meshes share one vertex array: 6
        // and then 3 indices make one list of 9. Positions are copied too, so later edits to the
        // drawable mesh do not reach the collider.
        triangles.m_indices.insert(triangles.m_indices.end(), indices.begin(), indices.end());
    }
    SetMesh(std::move(triangles));
}

void MeshCollider::SetConvex(bool convex) {
    m_bConvex = convex;
    MarkShapeChanged();
}

Bounds MeshCollider::LocalBounds() const { return m_localBounds; }

void MeshCollider::Awake() {
    Collider::Awake();
    // Without a mesh of its own, a mesh collider takes the one its object draws.
    if (!m_mesh)
        if (const auto* filter = GetComponent<MeshFilter>(); filter && filter->GetMesh()) SetMesh(*filter->GetMesh());
}

void MeshCollider::DescribeFields(FieldList<MeshCollider>& f) {
    DescribeColliderFields(f);
    // The triangles are not a described field; they come from SetMesh or from the mesh filter in
    // Awake.
    f.Add("m_bConvex", &MeshCollider::m_bConvex);
}

// Only the concrete shapes are registered; Collider itself has a pure virtual LocalBounds and
// cannot be created.
QEV_REGISTER_COMPONENT(BoxCollider)
QEV_REGISTER_COMPONENT(SphereCollider)
QEV_REGISTER_COMPONENT(CapsuleCollider)
QEV_REGISTER_COMPONENT(MeshCollider)

}  // namespace Korvane::Engine
