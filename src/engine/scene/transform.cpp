/*
 * Keeps each object's local position, rotation and scale and works out its world placement from
 * them on demand. Setters store local values and call MarkDirty, which flags the subtree;
 * LocalToWorld later rebuilds the cached matrices from the topmost dirty ancestor down. World
 * setters first convert into the parent's space and then go through the local ones. A parent's
 * m_children owns the child objects, and the scene's m_roots the top ones, so SetParent moves
 * ownership through Detach and Attach before it restores the world placement.
 */
#include "engine/scene/transform.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"

namespace Korvane::Engine {

Transform::~Transform() = default;

// A clean node has only clean ancestors, since LocalToWorld clears the flag up the whole chain, so
// the walk can stop at a dirty one. The version and the watcher come before that stop: two moves
// of a clean node with no read between them bump it twice but its descendants once.
void Transform::MarkDirty() {
    ++m_nVersion;
    if (m_watcher) m_watcher->OnTransformChanged(*this);
    if (m_bDirty) return;  // dirty nodes have dirty descendants already
    m_bDirty = true;
    for (auto& child : m_children) child->m_transform.MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& position) {
    m_v3LocalPosition = position;
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    // Normalised on the way in, so products such as those from Rotate do not drift away from unit
    // length over many calls.
    m_localRotation = Math::Normalized(rotation);
    m_bHasEulerHint = false;
    MarkDirty();
}

Vec3 Transform::LocalEulerAngles() const { return m_bHasEulerHint ? m_v3EulerHint : Math::ToEuler(m_localRotation); }

void Transform::SetLocalEulerAngles(const Vec3& degrees) {
    m_localRotation = Math::Euler(degrees);
    m_v3EulerHint = degrees;
    m_bHasEulerHint = true;
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& scale) {
    m_v3LocalScale = scale;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vec3& position, const Quat& rotation) {
    m_v3LocalPosition = position;
    SetLocalRotation(rotation);
}

const Mat4& Transform::LocalToWorld() const {
    if (m_bDirty) {
        const Mat4 local = Math::TRS(m_v3LocalPosition, m_localRotation, m_v3LocalScale);
        // The recursion cleans every dirty ancestor first. The parent goes on the left, so a point
        // is scaled, rotated and moved locally before the parent's placement applies.
        m_localToWorld = m_parent ? m_parent->LocalToWorld() * local : local;
        m_bDirty = false;
    }
    return m_localToWorld;
}

Mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

Vec3 Transform::Position() const { return Vec3(LocalToWorld()[3]); }

void Transform::SetPosition(const Vec3& position) {
    SetLocalPosition(m_parent ? m_parent->InverseTransformPoint(position) : position);
}

// Multiplied up the parent chain from the quaternions rather than taken from the matrix, where
// scale is mixed in.
Quat Transform::Rotation() const { return m_parent ? m_parent->Rotation() * m_localRotation : m_localRotation; }

void Transform::SetRotation(const Quat& rotation) {
    SetLocalRotation(m_parent ? glm::inverse(m_parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vec3 Transform::LossyScale() const { return m_parent ? m_parent->LossyScale() * m_v3LocalScale : m_v3LocalScale; }

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(LocalToWorld() * Vec4(p, 1.0f)); }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    // Undo each level in turn rather than inverting a matrix that a zero scale makes singular.
    const Vec3 local = m_parent ? m_parent->InverseTransformPoint(p) : p;
    // Reverses position * rotation * scale by undoing the position first and the scale last. With
    // a parent at x = 10 and scale 2, and this node at local x = 1 and scale 1, world x = 14
    // becomes (14 - 10) / 2 = 2 and then 2 - 1 = 1. An axis of zero scale gives 0.
    const Vec3 unrotated = glm::inverse(m_localRotation) * (local - m_v3LocalPosition);
    auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {safeDiv(unrotated.x, m_v3LocalScale.x), safeDiv(unrotated.y, m_v3LocalScale.y),
            safeDiv(unrotated.z, m_v3LocalScale.z)};
}

Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(LocalToWorld() * Vec4(v, 0.0f)); }

void Transform::Translate(const Vec3& delta, Space space) {
    // TransformDirection only rotates, so a Self delta of length 1 moves one world unit whatever
    // the scale.
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    const Quat q = Math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(m_localRotation * q);
    else
        SetRotation(q * Rotation());
}

void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat q = Math::AngleAxis(degrees, axis);
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 dir = target - Position();
    // A target at this position gives no direction, so the rotation stays as it is.
    if (glm::length(dir) > Math::EPSILON) SetRotation(Math::LookRotation(dir, up));
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

Transform& Transform::Child(std::size_t index) const { return m_children.at(index)->m_transform; }

// Follows the first sibling that matches each name and does not go back to try another: with two
// children named a, "a/b" finds nothing when only the second has a b. An empty path returns this
// transform, and one trailing slash makes no difference.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const auto& child : current->m_children)
            if (child->Name() == name) {
                next = &child->m_transform;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::FindRecursive(std::string_view name) const {
    for (const auto& child : m_children) {
        if (child->Name() == name) return &child->m_transform;
        if (Transform* found = child->m_transform.FindRecursive(name)) return found;
    }
    return nullptr;
}

// Counts a transform as its own child, which lets SetParent refuse a move under itself as well as
// under a descendant.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

std::size_t Transform::SiblingIndex() const {
    if (m_parent) {
        for (std::size_t i = 0; i < m_parent->m_children.size(); ++i)
            if (m_parent->m_children[i].get() == m_owner) return i;
        return 0;
    }
    const Scene& scene = m_owner->GetScene();
    for (std::size_t i = 0; i < scene.m_roots.size(); ++i)
        if (scene.m_roots[i].get() == m_owner) return i;
    return 0;
}

void Transform::SetSiblingIndex(std::size_t index) {
    auto& list = m_parent ? m_parent->m_children : m_owner->GetScene().m_roots;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == m_owner; });
    if (it == list.end()) return;
    auto self = std::move(*it);
    list.erase(it);
    // Clamped after the removal, so the index counts places among the other siblings: in [A, B,
    // C], moving A to 1 gives [B, A, C], and an index of 2 or more puts it last.
    index = std::min(index, list.size());
    list.insert(list.begin() + std::ptrdiff_t(index), std::move(self));
}

void Transform::SetAsLastSibling() {
    auto& list = m_parent ? m_parent->m_children : m_owner->GetScene().m_roots;
    SetSiblingIndex(list.size());
}

std::string Transform::Path() const {
    std::string path = m_owner->Name();
    for (const Transform* t = m_parent; t; t = t->m_parent) path = t->m_owner->Name() + "/" + path;
    return path;
}

std::unique_ptr<GameObject> Transform::Detach() {
    if (!m_parent) return m_owner->GetScene().TakeRoot(*m_owner);
    auto& list = m_parent->m_children;
    const auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == m_owner; });
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    m_parent = nullptr;
    return self;
}

void Transform::Attach(std::unique_ptr<GameObject> child, std::size_t index) {
    Transform& ct = child->m_transform;
    ct.m_parent = this;
    if (&child->GetScene() != &m_owner->GetScene()) child->SetSceneRecursive(m_owner->GetScene());
    index = std::min(index, m_children.size());
    m_children.insert(m_children.begin() + std::ptrdiff_t(index), std::move(child));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    if (parent && parent->IsChildOf(*this)) {
        Log::Errorf("Transform SetParent error, {} can not be placed under its own descendant.", Path());
        return;
    }
    // Read before Detach, which clears m_parent and so would change what these return.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = LossyScale();

    std::unique_ptr<GameObject> self = Detach();
    if (parent) {
        parent->Attach(std::move(self), parent->m_children.size());
    } else {
        m_owner->GetScene().AddRoot(std::move(self));
    }
    if (worldPositionStays) {
        m_v3LocalPosition = parent ? parent->InverseTransformPoint(position) : position;
        m_localRotation = parent ? Math::Normalized(glm::inverse(parent->Rotation()) * rotation) : rotation;
        const Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        auto safeDiv = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
        // A world scale of 2 under a parent scale of 4 becomes 0.5; a zero parent axis gives 0.
        m_v3LocalScale = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
        m_bHasEulerHint = false;
    }
    m_bDirty = false;  // force the walk below to reach every descendant
    MarkDirty();
    m_owner->UpdateActiveInHierarchy(parent ? parent->Owner().ActiveInHierarchy() : true);
    // Indexed, with the size read again each turn, so a callback that adds a component does not
    // leave the loop on an old iterator.
    for (std::size_t i = 0; i < m_owner->Components().size(); ++i) {
        Component* c = m_owner->Components()[i].get();
        Runtime::Guard("OnTransformParentChanged", [c] { ComponentCalls::ParentChanged(*c); });
    }
}

}  // namespace Korvane::Engine
