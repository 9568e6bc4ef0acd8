// A node of a scene: a name, a layer, an active flag, a Transform and the components it owns.
// Create objects with GameObject::Create; they belong to a scene (the active one by default) and are destroyed
// with Destroy at the end of the frame. Everyone else holds Ref<GameObject>.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/scene/transform.h"

namespace Korvane::Engine {

class Scene;

class GameObject final : public Object {
public:
    /// A new, active, empty object at the root of scene (null: the active scene).
    static GameObject& Create(std::string name, Scene* scene = nullptr);
    /// A new object under parent, placed at its local origin.
    static GameObject& Create(std::string name, Transform& parent);
    ~GameObject() override;

    Transform& GetTransform() { return m_transform; }
    const Transform& GetTransform() const { return m_transform; }
    Scene& GetScene() const { return *m_scene; }

    bool ActiveSelf() const { return m_bActiveSelf; }
    bool ActiveInHierarchy() const { return m_bActiveInHierarchy; }
    void SetActive(bool active);

    int Layer() const { return m_nLayer; }
    void SetLayer(int layer) {
        m_nLayer = layer;
        if (TransformWatcher* watcher = m_transform.Watcher()) watcher->OnTransformChanged(m_transform);
    }
    /// Sets the layer of this object and every descendant.
    void SetLayerRecursive(int layer);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T&>(Attach(std::make_unique<T>(std::forward<Args>(args)...)));
    }
    Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_bDestroying) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : m_components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->m_bDestroying) out.push_back(t);
        return out;
    }
    /// Depth first from this object; inactive descendants only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitDepthFirst(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitDepthFirst(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &m_transform; t; t = t->Parent())
            if (T* c = t->Owner().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    /// Calls OnMessage(name, text) on every component of this object.
    void SendMessage(std::string_view name, std::string_view text = {});

    /// Destroys the object with its children and components at the end of this frame.
    static void Destroy(GameObject& object);
    static void Destroy(Component& component);
    /// Keeps the object's root alive across single scene loads.
    static void DontDestroyOnLoad(GameObject& object);
    /// The first active root object with this name in any loaded scene.
    static GameObject* Find(std::string_view name);
    bool IsDestroying() const { return m_bDestroying; }

    /// Visits this object and its descendants depth first until visit returns false.
    template <class F>
    bool VisitDepthFirst(bool includeInactive, F&& visit) const {
        if (!includeInactive && !m_bActiveInHierarchy) return true;
        if (!visit(*this)) return false;
        for (std::size_t i = 0; i < m_transform.ChildCount(); ++i)
            if (!m_transform.Child(i).Owner().VisitDepthFirst(includeInactive, visit)) return false;
        return true;
    }

private:
    friend class Transform;
    friend class Scene;
    friend class Runtime;
    friend class Component;
    GameObject(std::string name, Scene& scene);
    Component& Attach(std::unique_ptr<Component> component);
    void UpdateActiveInHierarchy(bool parentActive);
    void SetSceneRecursive(Scene& scene);

    Transform m_transform{*this};
    std::vector<std::unique_ptr<Component>> m_components;
    Scene* m_scene;
    int m_nLayer = 0;
    bool m_bActiveSelf = true;
    bool m_bActiveInHierarchy = true;
    bool m_bDestroying = false;
};

template <class T>
T* Component::GetComponent() const {
    return m_owner->GetComponent<T>();
}

}  // namespace Korvane::Engine
