/*
 * Sets component fields from text through the component registry and reads them back through the
 * typed getters. Load makes the component by name, with no game object around it, and hands
 * ownership to the caller.
 */
#include <gtest/gtest.h>

#include "engine/scene/component_type.h"
#include "physics_fixture.h"

namespace Korvane::Engine::Testing {
namespace {

/// Sets the named fields of a component made by name, as a scene file would.
std::unique_ptr<Component> Load(std::string_view type,
                                std::initializer_list<std::pair<std::string_view, std::string_view>> fields) {
    const ComponentType* t = ComponentRegistry::Find(type);
    // An unknown type gives null, which the callers' ASSERT_TRUE turns into a failure before they
    // cast.
    if (!t) return nullptr;
    auto c = t->m_create();
    FieldContext ctx;
    for (const auto& [name, text] : fields) {
        const ComponentType::Field* f = t->FindField(name);
        std::string error;
        // The && keeps a field that was not found from being called through. A failed field is
        // reported and the loop goes on, so a non-null result does not mean that the fields were
        // set.
        EXPECT_TRUE(f && f->m_set(*c, text, ctx, error)) << type << "." << name << ": " << error;
    }
    return c;
}

TEST_F(PhysicsTest, ScenesSetColliderAndBodyFieldsByName) {
    auto box = Load("BoxCollider", {{"m_bIsTrigger", "true"}, {"m_v3Center", "0 1 0"}, {"m_v3Size", "2 3 4"}});
    ASSERT_TRUE(box);
    // The cast is unchecked and relies on the type name passed to Load; the pointer keeps
    // ownership.
    const auto& b = static_cast<BoxCollider&>(*box);
    EXPECT_TRUE(b.IsTrigger());
    EXPECT_EQ(b.Center(), Vec3(0, 1, 0));
    EXPECT_EQ(b.Size(), Vec3(2, 3, 4));

    // The direction is written as a number, and 2 reads back as Axis::Z.
    auto capsule = Load("CapsuleCollider", {{"m_fRadius", "0.3"}, {"m_fHeight", "1.7"}, {"m_direction", "2"}});
    ASSERT_TRUE(capsule);
    EXPECT_EQ(static_cast<CapsuleCollider&>(*capsule).Direction(), Axis::Z);

    auto body =
        Load("Rigidbody", {{"m_fMass", "6"}, {"m_fDrag", "10"}, {"m_bUseGravity", "false"}, {"m_constraints", "56"}});
    ASSERT_TRUE(body);
    const auto& r = static_cast<Rigidbody&>(*body);
    EXPECT_EQ(r.Mass(), 6);
    EXPECT_EQ(r.Drag(), 10);
    EXPECT_FALSE(r.UseGravity());
    EXPECT_EQ(r.Constraints(), RigidbodyConstraints::FreezeRotation);
    for (const char* name : {"SphereCollider", "MeshCollider"}) EXPECT_TRUE(ComponentRegistry::Find(name)) << name;
}

}  // namespace
}  // namespace Korvane::Engine::Testing
