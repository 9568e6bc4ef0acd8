// The base of every behaviour attached to a game object. The object owns its components; the runtime calls their
// life cycle in this order: Awake (once, when first active), OnEnable, Start (before the first frame it is
// active and enabled), then each frame FixedUpdate (per physics step), Update and LateUpdate; OnDisable when it
// stops being active and enabled; OnDestroy at destruction, if it was ever awake. An exception leaving any of
// these is caught and logged, and the frame goes on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"
#include "engine/tasks/task.h"

namespace Korvane::Engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

using TaskId = std::uint64_t;

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *m_owner; }
    Transform& GetTransform() const;

    bool Enabled() const { return m_bEnabled; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsAwake() const { return m_bAwake; }
    bool HasStarted() const { return m_bStarted; }

    template <class T>
    T* GetComponent() const;

    /// Runs the task's first step now, then one step a frame while this component lives and its object stays
    /// active. Deactivating the object or destroying the component ends the task for good. Safe to call from
    /// inside a task of this component.
    TaskId StartTask(Task<> task, std::string name = {});
    /// Stops every task started under name; stopping the running task takes effect when its step returns.
    void StopTask(std::string_view name);
    void StopTask(TaskId id);
    void StopAllTasks();
    bool IsTaskRunning(std::string_view name) const;
    bool IsTaskRunning(TaskId id) const;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    /// A named text message sent to the object (GameObject::SendMessage).
    virtual void OnMessage(std::string_view /*name*/, std::string_view /*text*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    /// Called after the object's parent changed.
    virtual void OnTransformParentChanged() {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class ComponentCalls;

    GameObject* m_owner = nullptr;
    bool m_bEnabled = true;
    bool m_bAwake = false;
    bool m_bStarted = false;
    bool m_bEnableCalled = false;  // OnEnable ran more recently than OnDisable
    bool m_bStartQueued = false;
    bool m_bDestroying = false;
    std::uint32_t m_nUpdateSlot = 0;  // index + 1 in the runtime's component list; 0 when not listed
};

/// Lets engine systems call a component's protected callbacks (physics contacts, messages, focus).
class ComponentCalls {
public:
    static void CollisionEnter(Component& c, const Collision& collision);
    static void CollisionExit(Component& c, const Collision& collision);
    static void TriggerEnter(Component& c, Collider& other);
    static void TriggerExit(Component& c, Collider& other);
    static void Message(Component& c, std::string_view name, std::string_view text);
    static void ParentChanged(Component& c);
};

}  // namespace Korvane::Engine
