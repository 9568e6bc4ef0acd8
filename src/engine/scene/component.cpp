/*
 * Passes a component's enable changes and task requests on to the current Runtime, which acts on
 * them. The component itself holds little more than its flags and a pointer to its owner.
 * ComponentCalls, a friend class, opens the protected callbacks to outside callers, and virtual
 * dispatch then picks the override.
 */
#include "engine/scene/component.h"

#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {

Component::~Component() {
    // Derived parts are already gone here, so a virtual call made on this component would reach
    // only Component's own empty callbacks.
    if (Runtime::Exists()) Runtime::Current().ForgetComponent(*this);
}

Transform& Component::GetTransform() const { return m_owner->GetTransform(); }

void Component::SetEnabled(bool enabled) {
    if (m_bEnabled == enabled) return;
    // Stored before the notification, so the runtime reads the new state.
    m_bEnabled = enabled;
    Runtime::Current().EnableChanged(*this);
}

// The owner is null until GameObject::Attach sets it, so this is false inside a constructor.
bool Component::IsActiveAndEnabled() const { return m_bEnabled && m_owner && m_owner->ActiveInHierarchy(); }

TaskId Component::StartTask(Task<> task, std::string name) {
    return Runtime::Current().StartTask(*this, std::move(task), std::move(name));
}
void Component::StopTask(std::string_view name) { Runtime::Current().StopTasks(*this, name); }
// The id alone selects the task; unlike the name overload, this component is not passed along.
void Component::StopTask(TaskId id) { Runtime::Current().StopTask(id); }
void Component::StopAllTasks() { Runtime::Current().StopAllTasks(*this); }
bool Component::IsTaskRunning(std::string_view name) const { return Runtime::Current().IsTaskRunning(*this, name); }
bool Component::IsTaskRunning(TaskId id) const { return Runtime::Current().IsTaskRunning(id); }

void ComponentCalls::CollisionEnter(Component& c, const Collision& collision) { c.OnCollisionEnter(collision); }
void ComponentCalls::CollisionExit(Component& c, const Collision& collision) { c.OnCollisionExit(collision); }
void ComponentCalls::TriggerEnter(Component& c, Collider& other) { c.OnTriggerEnter(other); }
void ComponentCalls::TriggerExit(Component& c, Collider& other) { c.OnTriggerExit(other); }
void ComponentCalls::Message(Component& c, std::string_view name, std::string_view text) { c.OnMessage(name, text); }
void ComponentCalls::ParentChanged(Component& c) { c.OnTransformParentChanged(); }

}  // namespace Korvane::Engine
