// Scenes for the physics tests: a runtime at 50 frames a second (one physics step a frame), boxes, a floor of
// quads, and a component that writes down the contacts it hears of.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine::Testing {

/// Writes "collision enter <other>", "trigger exit <other>" and so on, and keeps each Collision.
class ContactLog : public Component {
public:
    std::vector<std::string> m_events;
    std::vector<Collision> m_collisions;

    std::size_t Count(const std::string& event) const {
        return std::size_t(std::count(m_events.begin(), m_events.end(), event));
    }

protected:
    void OnCollisionEnter(const Collision& c) override { Note("collision enter", c); }
    void OnCollisionExit(const Collision& c) override { Note("collision exit", c); }
    void OnTriggerEnter(Collider& other) override { m_events.push_back("trigger enter " + other.Name()); }
    void OnTriggerExit(Collider& other) override { m_events.push_back("trigger exit " + other.Name()); }

private:
    void Note(const std::string& what, const Collision& c) {
        m_events.push_back(what + " " + c.m_collider->Name());
        m_collisions.push_back(c);
    }
};

/// A floor of cells x cells unit quads, two triangles each, with its top at y = 0 and its corner at the origin.
inline CollisionMesh QuadFloor(int cells) {
    CollisionMesh mesh;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) mesh.m_positions.push_back({float(x), 0, float(z)});
    const auto at = [cells](int x, int z) { return std::uint32_t(z * (cells + 1) + x); };
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x)
            mesh.m_indices.insert(mesh.m_indices.end(),
                                  {at(x, z), at(x, z + 1), at(x + 1, z + 1), at(x, z), at(x + 1, z + 1), at(x + 1, z)});
    return mesh;
}

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() : m_runtime(Runtime::Options{1, 50}) {}

    void Steps(int count) {
        for (int i = 0; i < count; ++i) m_runtime.RunFrame();
    }

    static BoxCollider& Box(const std::string& name, const Vec3& position, const Vec3& size) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        auto& box = go.AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    /// A dynamic capsule standing along y, without gravity unless asked, that does not tip over.
    static Rigidbody& Capsule(const std::string& name, const Vec3& position, float radius, float height,
                              bool gravity = false) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        auto& capsule = go.AddComponent<CapsuleCollider>();
        capsule.SetRadius(radius);
        capsule.SetHeight(height);
        auto& body = go.AddComponent<Rigidbody>();
        body.SetUseGravity(gravity);
        body.SetConstraints(RigidbodyConstraints::FreezeRotation);
        return body;
    }

    Runtime m_runtime;
};

}  // namespace Korvane::Engine::Testing
