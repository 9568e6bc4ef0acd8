/*
 * Setters store the value, and those for mass, kinematic and constraints also raise the revision
 * and tell the physics world. Forces either wait in accumulators for the next step or change the
 * velocity at once. A body joins the world when enabled and leaves when disabled or, if it still
 * holds a slot, when destroyed.
 */
#include "engine/physics/rigidbody.h"

#include <algorithm>

#include "engine/physics/physics_world.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {

namespace {
constexpr float MIN_MASS = 1e-4f;
}

Rigidbody::~Rigidbody() {
    // A body may outlive the runtime, so this asks whether one exists before looking for the
    // world.
    if (m_slot && Runtime::Exists())
        if (auto* world = Runtime::Current().FindSystem<PhysicsWorld>()) world->Unregister(*this);
}

void Rigidbody::SetMass(float mass) {
    m_fMass = std::max(mass, MIN_MASS);
    ++m_nRevision;
    PhysicsWorld::MarkChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    // Setting the same value again must not count as a change, or the simulated body would be
    // rebuilt for nothing.
    if (m_bIsKinematic == kinematic) return;
    m_bIsKinematic = kinematic;
    ++m_nRevision;
    PhysicsWorld::MarkChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    m_constraints = constraints;
    ++m_nRevision;
    PhysicsWorld::MarkChanged(*this);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (m_bIsKinematic) return;
    switch (mode) {
        case ForceMode::Force:
            m_v3Force += force;
            break;
        case ForceMode::Acceleration:
            m_v3Acceleration += force;
            break;
        case ForceMode::Impulse:
            // An impulse of 10 on a 2 kg body adds 5 m/s. SetMass's floor keeps the divisor above
            // zero.
            m_v3Velocity += force / m_fMass;
            break;
        case ForceMode::VelocityChange:
            m_v3Velocity += force;
            break;
    }
}

Vec3 Rigidbody::Position() const { return GetTransform().Position(); }
void Rigidbody::SetPosition(const Vec3& position) { GetTransform().SetPosition(position); }
Quat Rigidbody::Rotation() const { return GetTransform().Rotation(); }
void Rigidbody::SetRotation(const Quat& rotation) { GetTransform().SetRotation(rotation); }

void Rigidbody::OnEnable() { PhysicsWorld::Current().Register(*this); }

void Rigidbody::OnDisable() {
    // FindSystem, unlike Current in OnEnable, may give null; then there is nothing to leave.
    if (auto* world = Runtime::Current().FindSystem<PhysicsWorld>()) world->Unregister(*this);
}

void Rigidbody::OnTransformParentChanged() {
    if (auto* world = Runtime::Current().FindSystem<PhysicsWorld>()) world->MarkAttachmentsChanged(GetTransform());
}

void Rigidbody::DescribeFields(FieldList<Rigidbody>& f) {
    // Mass goes through its setter so that the MIN_MASS floor applies here too.
    f.AddSetter("m_fMass", &Rigidbody::SetMass);
    f.Add("m_fDrag", &Rigidbody::m_fDrag);
    f.Add("m_fAngularDrag", &Rigidbody::m_fAngularDrag);
    f.Add("m_bUseGravity", &Rigidbody::m_bUseGravity);
    f.Add("m_bIsKinematic", &Rigidbody::m_bIsKinematic);
    f.Add("m_constraints", &Rigidbody::m_constraints);
}

QEV_REGISTER_COMPONENT(Rigidbody)

}  // namespace Korvane::Engine
