// The base of everything the engine creates and destroys: game objects, components and assets.
// Each object has a slot in a registry with a generation, so a Ref<T> can tell that its target is gone.
// Whoever creates an object owns it (a scene its objects, an object its components, a bundle its assets).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Korvane::Engine {

struct ObjectId {
    std::uint32_t m_nIndex = 0;
    std::uint32_t m_nGeneration = 0;  // 0 never names a live object
    constexpr bool operator==(const ObjectId&) const = default;
    constexpr bool IsNull() const { return m_nGeneration == 0; }
};

/// Thrown when a null or stale Ref is dereferenced.
class NullRefError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId Id() const { return m_id; }
    const std::string& Name() const { return m_strName; }
    void SetName(std::string name) { m_strName = std::move(name); }

    /// The live object in a registry slot, or null when the generation no longer matches.
    static Object* Find(ObjectId id);
    /// Number of live objects; tests use it to see that nothing leaks.
    static std::size_t LiveCount();

private:
    ObjectId m_id;
    std::string m_strName;
};

/// A generation-checked handle. Reads as null once its target is destroyed; dereferencing null throws.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_id(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    /// The target, or null when there is none or it is gone.
    T* Get() const {
        Object* o = Object::Find(m_id);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return &Deref(); }
    T& operator*() const { return Deref(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return m_id == other.m_id; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    ObjectId Id() const { return m_id; }
    void Reset() { m_id = {}; }

    /// The target as U when it is one, else a null Ref.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

private:
    T& Deref() const {
        T* p = Get();
        if (!p) throw NullRefError("dereferenced a null or destroyed object reference");
        return *p;
    }
    ObjectId m_id;
};

}  // namespace Korvane::Engine
