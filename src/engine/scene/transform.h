// Position, rotation and scale of a game object, and its place in the hierarchy. Every GameObject has exactly one
// Transform as a member; the transform owns the child objects, in sibling order (which is also draw order in UI).
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/math.h"

namespace Korvane::Engine {

class GameObject;
class Scene;

enum class Space : std::uint8_t { World, Self };

class Transform;

/// Told of every change to a transform's world placement (each Version bump, its descendants' included) and to its
/// object's layer, so a system that keeps copies of placed things updates only the ones that changed. A
/// descendant that is already waiting for its placement to be worked out is not told again until someone reads it.
class TransformWatcher {
public:
    virtual void OnTransformChanged(Transform& transform) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;
    ~Transform();

    GameObject& Owner() const { return *m_owner; }

    // Local placement, relative to the parent.
    const Vec3& LocalPosition() const { return m_v3LocalPosition; }
    void SetLocalPosition(const Vec3& position);
    const Quat& LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(const Quat& rotation);
    /// The angles last set, when set as angles (so 400 reads back as 400); otherwise derived, in [0, 360).
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);
    const Vec3& LocalScale() const { return m_v3LocalScale; }
    void SetLocalScale(const Vec3& scale);
    void SetLocalPositionAndRotation(const Vec3& position, const Quat& rotation);

    // World placement.
    Vec3 Position() const;
    void SetPosition(const Vec3& position);
    Quat Rotation() const;
    void SetRotation(const Quat& rotation);
    Vec3 EulerAngles() const { return Math::ToEuler(Rotation()); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Math::Euler(degrees)); }
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);
    /// World scale, ignoring shear.
    Vec3 LossyScale() const;

    Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }
    Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
    Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
    void SetForward(const Vec3& forward) { SetRotation(Math::LookRotation(forward)); }

    const Mat4& LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const { return Rotation() * d; }
    Vec3 InverseTransformDirection(const Vec3& d) const { return glm::inverse(Rotation()) * d; }
    Vec3 TransformVector(const Vec3& v) const;

    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& target, const Vec3& up = {0, 1, 0});

    // Hierarchy.
    Transform* Parent() const { return m_parent; }
    /// Moves this object under parent (null: to the root of its scene). With worldPositionStays the world
    /// position, rotation and scale are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& Root();
    std::size_t ChildCount() const { return m_children.size(); }
    Transform& Child(std::size_t index) const;
    /// A descendant by a path of names separated by '/', each a direct child of the one before.
    Transform* Find(std::string_view path) const;
    /// The first descendant with this name, depth first, inactive objects included.
    Transform* FindRecursive(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;
    std::size_t SiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// "a/b/c" from the scene root down to this object.
    std::string Path() const;

    /// Bumped whenever this transform's world placement may have changed; caches compare it.
    std::uint64_t Version() const { return m_nVersion; }
    /// At most one watcher per transform; null for none.
    TransformWatcher* Watcher() const { return m_watcher; }
    void SetWatcher(TransformWatcher* watcher) { m_watcher = watcher; }

private:
    friend class GameObject;
    friend class Scene;
    friend class Runtime;
    void MarkDirty();
    std::unique_ptr<GameObject> Detach();
    void Attach(std::unique_ptr<GameObject> child, std::size_t index);

    GameObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<std::unique_ptr<GameObject>> m_children;
    Vec3 m_v3LocalPosition{0, 0, 0};
    Quat m_localRotation{1, 0, 0, 0};
    Vec3 m_v3LocalScale{1, 1, 1};
    Vec3 m_v3EulerHint{0, 0, 0};
    bool m_bHasEulerHint = false;
    mutable bool m_bDirty = true;
    mutable Mat4 m_localToWorld{1.0f};
    std::uint64_t m_nVersion = 1;
    TransformWatcher* m_watcher = nullptr;
};

}  // namespace Korvane::Engine
