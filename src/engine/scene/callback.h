// Callbacks with identity. A callback is a target and an operation, so a list can find and withdraw one later;
// a bare std::function cannot be compared. CallbackList may be changed while it is being called: the call goes
// to the entries present when it began (a snapshot), and entries added meanwhile wait for the next call.
#pragma once

#include <array>
#include <cstring>
#include <deque>
#include <functional>
#include <typeinfo>
#include <vector>

#include "engine/scene/object.h"

namespace Korvane::Engine {

template <class Sig>
class Callback;

template <class R, class... A>
class Callback<R(A...)> {
public:
    Callback() = default;

    /// A member operation of an engine object; the callback reads as dead once the object is destroyed.
    template <class T, class = std::enable_if_t<std::is_base_of_v<Object, T>>>
    static Callback Bind(T* target, R (T::*op)(A...)) {
        Callback c;
        c.SetIdentity(target, typeid(T).hash_code(), op);
        c.m_owner = target ? static_cast<const Object*>(target)->Id() : ObjectId{};
        c.m_fn = [target, op](A... args) -> R { return (target->*op)(std::forward<A>(args)...); };
        return c;
    }
    /// A member operation of a plain object, which must outlive its registration.
    template <class T, class = std::enable_if_t<!std::is_base_of_v<Object, T>>, class = void>
    static Callback Bind(T* target, R (T::*op)(A...)) {
        Callback c;
        c.SetIdentity(target, typeid(T).hash_code(), op);
        c.m_fn = [target, op](A... args) -> R { return (target->*op)(std::forward<A>(args)...); };
        return c;
    }
    /// A free or class-wide function.
    static Callback Of(R (*fn)(A...)) {
        Callback c;
        c.SetIdentity(nullptr, 0, fn);
        c.m_fn = fn;
        return c;
    }
    /// Any callable, identified by a key its registrant chooses (for example its own address and a tag).
    template <class F>
    static Callback Keyed(const void* target, std::uintptr_t key, F&& fn) {
        Callback c;
        c.SetIdentity(target, 1, key);
        c.m_fn = std::forward<F>(fn);
        return c;
    }
    /// Like Keyed, and dead once owner is destroyed.
    template <class F>
    static Callback Owned(const Object* owner, std::uintptr_t key, F&& fn) {
        Callback c = Keyed(owner, key, std::forward<F>(fn));
        c.m_owner = owner ? owner->Id() : ObjectId{};
        return c;
    }

    explicit operator bool() const { return static_cast<bool>(m_fn); }
    /// False once an owning engine object has been destroyed.
    bool IsAlive() const { return m_fn && (m_owner.IsNull() || Object::Find(m_owner) != nullptr); }
    const void* Target() const { return m_target; }

    R operator()(A... args) const { return m_fn(std::forward<A>(args)...); }

    bool operator==(const Callback& other) const {
        return m_target == other.m_target && m_nType == other.m_nType && m_op == other.m_op;
    }

private:
    template <class Op>
    void SetIdentity(const void* target, std::size_t type, Op op) {
        static_assert(sizeof(Op) <= sizeof(m_op), "operation identity does not fit");
        m_target = target;
        m_nType = type;
        m_op.fill(std::byte{0});
        std::memcpy(m_op.data(), &op, sizeof(Op));
    }

    const void* m_target = nullptr;
    std::size_t m_nType = 0;
    std::array<std::byte, 16> m_op{};
    ObjectId m_owner;
    std::function<R(A...)> m_fn;
};

/// An ordered list of callbacks that allows duplicates. Remove takes out the last equal entry.
template <class... A>
class CallbackList {
public:
    using Entry = Callback<void(A...)>;

    void Add(Entry cb) { m_entries.push_back({std::move(cb), false}); }
    /// Removes the last live entry equal to cb; returns whether one was found.
    bool Remove(const Entry& cb) {
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            if (!it->m_bRemoved && it->m_cb == cb) {
                it->m_bRemoved = true;
                ++m_nRemoved;
                Compact();
                return true;
            }
        }
        return false;
    }
    bool Contains(const Entry& cb) const {
        for (const auto& e : m_entries)
            if (!e.m_bRemoved && e.m_cb == cb) return true;
        return false;
    }
    void Clear() {
        for (auto& e : m_entries) e.m_bRemoved = true;
        m_nRemoved = m_entries.size();
        Compact();
    }
    std::size_t Count() const { return m_entries.size() - m_nRemoved; }
    bool Empty() const { return Count() == 0; }

    /// Calls every entry present now, in order, skipping those whose owner is gone. Entries removed during the
    /// call are still called (the call works on a snapshot); entries added during it are not.
    void Invoke(A... args) {
        const std::size_t n = m_entries.size();
        ++m_nDepth;
        struct Leave {
            CallbackList* list;
            ~Leave() {
                --list->m_nDepth;
                list->Compact();
            }
        } leave{this};
        for (std::size_t i = 0; i < n; ++i) {
            // A deque keeps references stable while a callee appends entries.
            const Entry& cb = m_entries[i].m_cb;
            if (cb.IsAlive()) cb(args...);
        }
    }

private:
    struct Slot {
        Entry m_cb;
        bool m_bRemoved;
    };
    void Compact() {
        if (m_nDepth > 0 || m_nRemoved == 0) return;
        std::erase_if(m_entries, [](const Slot& s) { return s.m_bRemoved; });
        m_nRemoved = 0;
    }
    std::deque<Slot> m_entries;
    std::size_t m_nRemoved = 0;
    int m_nDepth = 0;
};

}  // namespace Korvane::Engine
