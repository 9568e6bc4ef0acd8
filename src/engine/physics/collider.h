// Colliders give a game object a shape for contacts, triggers and casts. A collider belongs to its object; the
// physics world keeps a shadow of it and moves that shadow to the object's transform before each step and each
// query. A collider joins the nearest rigid body among its object and its parents; without one it is static (it
// still follows its transform, so objects moved by hand drag their colliders along).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/bounds.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

class Rigidbody;
class PhysicsWorld;
class Mesh;

namespace Detail {
struct ColliderSlot;
}

/// One point where two colliders touch. The normal points from the other collider towards this one.
struct ContactPoint {
    Vec3 m_v3Point{0, 0, 0};
    Vec3 m_v3Normal{0, 0, 0};
    /// Negative while the shapes overlap, in metres.
    float m_fSeparation = 0;
};

/// What a component learns about a contact that began or ended: the collider on the other side, its body, where
/// the two touch (empty when the contact ended), and the other's velocity relative to this side's, in m/s.
struct Collision {
    Ref<Collider> m_collider;
    Ref<Rigidbody> m_rigidbody;
    std::vector<ContactPoint> m_contacts;
    Vec3 m_v3RelativeVelocity{0, 0, 0};
};

/// The kinds of shape the physics world knows how to build.
enum class ColliderShape : std::uint8_t { Box, Sphere, Capsule, Mesh };

class Collider : public Component {
public:
    ~Collider() override;

    ColliderShape Shape() const { return m_shape; }

    /// A trigger reports enter and exit but does not push; it can be switched at any time.
    bool IsTrigger() const { return m_bIsTrigger; }
    void SetIsTrigger(bool trigger);
    /// Offset of the shape in the object's local space (scaled with the object).
    const Vec3& Center() const { return m_v3Center; }
    void SetCenter(const Vec3& center);
    float Friction() const { return m_fFriction; }
    void SetFriction(float friction);
    float Bounciness() const { return m_fBounciness; }
    void SetBounciness(float bounciness);

    /// The object's layer.
    int Layer() const;
    /// The nearest enabled rigid body among this object and its parents, or null.
    Rigidbody* AttachedRigidbody() const;
    /// The world box around the shape; empty at the object's position while the collider is off.
    Bounds WorldBounds() const;
    /// The point of WorldBounds nearest to point (point itself when inside).
    Vec3 ClosestPointOnBounds(const Vec3& point) const;

    /// Counts changes of shape; the physics world rebuilds when it differs from what it built.
    std::uint64_t ShapeRevision() const { return m_nShapeRevision; }

protected:
    /// The fields every collider takes from scene files; each shape adds its own.
    template <class T>
    static void DescribeColliderFields(FieldList<T>& f) {
        f.template Add<bool>("m_bIsTrigger", static_cast<bool T::*>(&Collider::m_bIsTrigger));
        f.template Add<Vec3>("m_v3Center", static_cast<Vec3 T::*>(&Collider::m_v3Center));
        f.template Add<float>("m_fFriction", static_cast<float T::*>(&Collider::m_fFriction));
        f.template Add<float>("m_fBounciness", static_cast<float T::*>(&Collider::m_fBounciness));
    }

    explicit Collider(ColliderShape shape) : m_shape(shape) {}
    void MarkShapeChanged();
    /// The bounds of the shape in the object's local space, before scaling.
    virtual Bounds LocalBounds() const = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    friend class PhysicsWorld;

    ColliderShape m_shape;
    bool m_bIsTrigger = false;
    Vec3 m_v3Center{0, 0, 0};
    float m_fFriction = 0.6f;
    float m_fBounciness = 0;
    std::uint64_t m_nShapeRevision = 1;
    Detail::ColliderSlot* m_slot = nullptr;  // the world's shadow while registered; owned by the world
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(ColliderShape::Box) {}
    const Vec3& Size() const { return m_v3Size; }
    void SetSize(const Vec3& size);

    static void DescribeFields(FieldList<BoxCollider>& f);

protected:
    Bounds LocalBounds() const override;

private:
    Vec3 m_v3Size{1, 1, 1};
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(ColliderShape::Sphere) {}
    float Radius() const { return m_fRadius; }
    void SetRadius(float radius);

    static void DescribeFields(FieldList<SphereCollider>& f);

protected:
    Bounds LocalBounds() const override;

private:
    float m_fRadius = 0.5f;
};

enum class Axis : std::uint8_t { X = 0, Y = 1, Z = 2 };

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() : Collider(ColliderShape::Capsule) {}
    float Radius() const { return m_fRadius; }
    void SetRadius(float radius);
    /// End to end, caps included; never less than twice the radius.
    float Height() const { return m_fHeight; }
    void SetHeight(float height);
    Axis Direction() const { return m_direction; }
    void SetDirection(Axis axis);

    static void DescribeFields(FieldList<CapsuleCollider>& f);

protected:
    Bounds LocalBounds() const override;

private:
    float m_fRadius = 0.5f;
    float m_fHeight = 2;
    Axis m_direction = Axis::Y;
};

/// Triangles for a mesh collider: positions and a triangle list of indices into them (all sub-meshes together).
struct CollisionMesh {
    std::vector<Vec3> m_positions;
    std::vector<std::uint32_t> m_indices;
};

/// A mesh shape. Static, it collides triangle by triangle, smoothly across inner edges. Convex (and always when
/// it is a trigger or rides a body), it is the convex hull of every vertex, which may be flat.
class MeshCollider : public Collider {
public:
    MeshCollider() : Collider(ColliderShape::Mesh) {}

    void SetMesh(CollisionMesh mesh);
    /// The triangles of every sub-mesh of a drawable mesh; taken again when the mesh is reassigned.
    void SetMesh(const Engine::Mesh& mesh);
    void SetMesh(std::shared_ptr<const CollisionMesh> mesh);
    const std::shared_ptr<const CollisionMesh>& Mesh() const { return m_mesh; }
    bool IsConvex() const { return m_bConvex; }
    void SetConvex(bool convex);

    static void DescribeFields(FieldList<MeshCollider>& f);

protected:
    Bounds LocalBounds() const override;
    void Awake() override;

private:
    std::shared_ptr<const CollisionMesh> m_mesh;
    Bounds m_localBounds;
    bool m_bConvex = false;
};

}  // namespace Korvane::Engine
