/*
 * Builds game objects, ties them to a scene and their components, and spreads active state, scene
 * and layer down the transform tree. A new object starts as a scene root, and the scene takes
 * ownership; Attach gives it components and tells the Runtime about them. Destroy only marks and
 * queues, so the object or component remains in memory until the Runtime deals with the queue.
 */
#include "engine/scene/game_object.h"

#include "engine/platform/log.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Korvane::Engine {

GameObject::GameObject(std::string name, Scene& scene) : m_scene(&scene) { SetName(std::move(name)); }

GameObject::~GameObject() {
    // Children first, so that every component goes while its ancestors still exist.
    while (m_transform.ChildCount() > 0) m_transform.m_children.pop_back();
    while (!m_components.empty()) m_components.pop_back();
}

GameObject& GameObject::Create(std::string name, Scene* scene) {
    Scene& target = scene ? *scene : Runtime::Current().Scenes().Active();
    // The constructor is private, which rules out make_unique.
    std::unique_ptr<GameObject> object(new GameObject(std::move(name), target));
    GameObject& ref = *object;
    target.AddRoot(std::move(object));
    return ref;
}

GameObject& GameObject::Create(std::string name, Transform& parent) {
    // The object is first a root of the parent's scene, then moves under the parent.
    GameObject& object = Create(std::move(name), &parent.Owner().GetScene());
    object.m_transform.SetParent(&parent, false);
    return object;
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner and list entry come before the runtime call, so callbacks run from there can already
    // use GetTransform and GetComponent. The reference c survives growth of the vector, which
    // moves only the pointers.
    c.m_owner = this;
    m_components.push_back(std::move(component));
    Runtime::Current().OnComponentAttached(c);
    return c;
}

void GameObject::SetActive(bool active) {
    if (m_bActiveSelf == active) return;
    m_bActiveSelf = active;
    const Transform* parent = m_transform.Parent();
    UpdateActiveInHierarchy(parent ? parent->Owner().ActiveInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && m_bActiveSelf;
    // Descendants depend on this object only through the combined flag, so an unchanged value ends
    // the walk. Activating a child of an inactive parent stops here: its own flag is true, but the
    // result is still false.
    if (now == m_bActiveInHierarchy) return;
    m_bActiveInHierarchy = now;
    Runtime::Current().ActiveChanged(*this);
    // The count and flag are read afresh for each child, so changes made during the notifications
    // are picked up.
    for (std::size_t i = 0; i < m_transform.ChildCount(); ++i)
        m_transform.Child(i).Owner().UpdateActiveInHierarchy(m_bActiveInHierarchy);
}

void GameObject::SetSceneRecursive(Scene& scene) {
    m_scene = &scene;
    for (std::size_t i = 0; i < m_transform.ChildCount(); ++i) m_transform.Child(i).Owner().SetSceneRecursive(scene);
}

void GameObject::SetLayerRecursive(int layer) {
    // Going through SetLayer notifies the watcher of each transform.
    SetLayer(layer);
    for (std::size_t i = 0; i < m_transform.ChildCount(); ++i) m_transform.Child(i).Owner().SetLayerRecursive(layer);
}

void GameObject::SendMessage(std::string_view name, std::string_view text) {
    // Indexing tolerates a handler that adds components, and those receive the message too.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component* c = m_components[i].get();
        Runtime::Guard("OnMessage", [&] { ComponentCalls::Message(*c, name, text); });
    }
}

void GameObject::Destroy(GameObject& object) {
    // Marked at once, so Find skips the object before it is actually destroyed.
    object.m_bDestroying = true;
    Runtime::Current().QueueDestroy(object);
}

void GameObject::Destroy(Component& component) {
    component.m_bDestroying = true;
    Runtime::Current().QueueDestroy(component);
}

void GameObject::DontDestroyOnLoad(GameObject& object) {
    // Only roots change scene, so passing a child keeps its whole tree.
    GameObject& root = object.m_transform.Root().Owner();
    Scene& persistent = Runtime::Current().Scenes().Persistent();
    if (&root.GetScene() == &persistent) return;
    std::unique_ptr<GameObject> owned = root.GetScene().TakeRoot(root);
    persistent.AddRoot(std::move(owned));
}

GameObject* GameObject::Find(std::string_view name) {
    auto& scenes = Runtime::Current().Scenes();
    auto search = [&](const Scene& scene) -> GameObject* {
        for (std::size_t r = 0; r < scene.RootCount(); ++r) {
            GameObject& root = scene.Root(r);
            if (root.ActiveInHierarchy() && !root.IsDestroying() && root.Name() == name) return &root;
        }
        return nullptr;
    };
    // Loaded scenes are searched in order, and a match there wins over a persistent object of the
    // same name.
    for (std::size_t i = 0; i < scenes.Count(); ++i)
        if (GameObject* found = search(scenes.At(i))) return found;
    // Objects kept across scene loads are findable too.
    return search(scenes.Persistent());
}

}  // namespace Korvane::Engine
