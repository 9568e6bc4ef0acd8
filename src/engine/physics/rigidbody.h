// A rigid body moves its object under gravity, forces and contacts. It owns nothing in the physics world directly:
// it holds the values the game reads and writes, and the world copies them into the simulation before each step
// and back after it. Colliders on the object and its children (up to the next body) make up its shape.
#pragma once

#include <cstdint>

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

namespace Detail {
struct BodySlot;
}

enum class ForceMode : std::uint8_t {
    Force,           // newtons, over the next step
    Acceleration,    // m/s², over the next step, whatever the mass
    Impulse,         // N·s, at once
    VelocityChange,  // m/s, at once, whatever the mass
};

/// Axes that contacts and forces may not move or turn the body along (world axes).
enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 0,
    FreezePositionY = 1 << 1,
    FreezePositionZ = 1 << 2,
    FreezeRotationX = 1 << 3,
    FreezeRotationY = 1 << 4,
    FreezeRotationZ = 1 << 5,
    FreezePosition = 0x07,
    FreezeRotation = 0x38,
    FreezeAll = 0x3f,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasAny(RigidbodyConstraints set, RigidbodyConstraints flags) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flags)) != 0;
}

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    /// Kilograms; kept above zero.
    float Mass() const { return m_fMass; }
    void SetMass(float mass);
    /// Per-second rates: each step velocity is multiplied by 1 / (1 + drag * dt).
    float Drag() const { return m_fDrag; }
    void SetDrag(float drag) { m_fDrag = drag < 0 ? 0 : drag; }
    float AngularDrag() const { return m_fAngularDrag; }
    void SetAngularDrag(float drag) { m_fAngularDrag = drag < 0 ? 0 : drag; }
    bool UseGravity() const { return m_bUseGravity; }
    void SetUseGravity(bool use) { m_bUseGravity = use; }
    /// A kinematic body is moved only through its transform and pushes dynamic bodies without being pushed.
    bool IsKinematic() const { return m_bIsKinematic; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints constraints);

    /// m/s in world space.
    const Vec3& Velocity() const { return m_v3Velocity; }
    void SetVelocity(const Vec3& velocity) { m_v3Velocity = velocity; }
    /// rad/s in world space.
    const Vec3& AngularVelocity() const { return m_v3AngularVelocity; }
    void SetAngularVelocity(const Vec3& velocity) { m_v3AngularVelocity = velocity; }
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);

    /// The body's pose is its object's; writes teleport at once.
    Vec3 Position() const;
    void SetPosition(const Vec3& position);
    Quat Rotation() const;
    void SetRotation(const Quat& rotation);
    void MovePosition(const Vec3& position) { SetPosition(position); }
    void MoveRotation(const Quat& rotation) { SetRotation(rotation); }

    /// Counts changes that need the simulated body rebuilt (mass, kinematic, constraints).
    std::uint64_t Revision() const { return m_nRevision; }

    static void DescribeFields(FieldList<Rigidbody>& f);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    friend class PhysicsWorld;

    float m_fMass = 1;
    float m_fDrag = 0;
    float m_fAngularDrag = 0.05f;
    bool m_bUseGravity = true;
    bool m_bIsKinematic = false;
    RigidbodyConstraints m_constraints = RigidbodyConstraints::None;
    Vec3 m_v3Velocity{0, 0, 0};
    Vec3 m_v3AngularVelocity{0, 0, 0};
    Vec3 m_v3Force{0, 0, 0};         // newtons waiting for the next step
    Vec3 m_v3Acceleration{0, 0, 0};  // m/s² waiting for the next step
    std::uint64_t m_nRevision = 1;
    Detail::BodySlot* m_slot = nullptr;  // owned by the world while registered
};

}  // namespace Korvane::Engine
