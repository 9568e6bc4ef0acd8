// The game's callback values: every handler, listener, completion and factory callback of the client is one.
// A value is an ordered list of entries, each a target and an operation with identity, so a callback built
// afresh from the same object and operation finds and withdraws an earlier one. Values are copied freely; a
// call goes to the entries of the value it was made on, so a copy taken before a call is a stable snapshot.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/callback.h"

namespace Korvane::Qev::Common {

namespace detail {

/// The short name of a callback type as the bus reports it: the name alone without type arguments, or the
/// name, a grave accent and the number of type arguments for a generic one ("Callback", "Callback`2").
inline std::string ShortTypeName(const char* name, std::size_t nTypeArgs) {
    std::string text(name);
    if (nTypeArgs > 0) text += "`" + std::to_string(nTypeArgs);
    return text;
}

/// The list and its identity rules, shared by the callbacks with and without a result.
template <class R, class... A>
class CallbackEntries {
public:
    using Entry = Engine::Callback<R(A...)>;

    CallbackEntries() = default;
    CallbackEntries(Entry entry) {
        if (entry) m_entries.push_back(std::move(entry));
    }

    bool Empty() const { return m_entries.empty(); }
    explicit operator bool() const { return !Empty(); }
    std::size_t Count() const { return m_entries.size(); }
    const std::vector<Entry>& Entries() const { return m_entries; }

    /// Appends every entry of other, in its order.
    void Combine(const CallbackEntries& other) {
        m_entries.insert(m_entries.end(), other.m_entries.begin(), other.m_entries.end());
    }
    /// Takes out the last entry equal to the last entry of other (a single callback as a rule); a callback that
    /// is not in the list leaves it unchanged.
    void Remove(const CallbackEntries& other) {
        if (other.m_entries.empty()) return;
        const Entry& needle = other.m_entries.back();
        for (auto it = m_entries.rbegin(); it != m_entries.rend(); ++it) {
            if (*it == needle) {
                m_entries.erase(std::next(it).base());
                return;
            }
        }
    }
    bool Contains(const Entry& entry) const {
        for (const auto& e : m_entries)
            if (e == entry) return true;
        return false;
    }
    bool operator==(const CallbackEntries& other) const { return m_entries == other.m_entries; }

protected:
    std::vector<Entry> m_entries;
};

}  // namespace detail

/// A callable value with no result. Calling it calls every live entry in list order with the same arguments;
/// an entry whose engine object has been destroyed is skipped. Calling the empty value does nothing.
template <class... A>
class Callback : public detail::CallbackEntries<void, A...> {
    using Base = detail::CallbackEntries<void, A...>;

public:
    using Base::Base;
    using typename Base::Entry;

    /// A member operation of a target (an engine object, or a plain object that outlives its registrations).
    template <class T>
    static Callback Bind(T* target, void (T::*op)(A...)) {
        return Callback(Entry::Bind(target, op));
    }
    /// A free or class-wide operation.
    static Callback Of(void (*fn)(A...)) { return Callback(Entry::Of(fn)); }
    /// Any callable, identified by a target and a key that its registrant chooses.
    template <class F>
    static Callback Keyed(const void* target, std::uintptr_t key, F&& fn) {
        return Callback(Entry::Keyed(target, key, std::forward<F>(fn)));
    }

    static std::string TypeName() { return detail::ShortTypeName("Callback", sizeof...(A)); }

    void operator()(A... args) const {
        for (const auto& entry : this->m_entries)
            if (entry.IsAlive()) entry(args...);
    }

    Callback& operator+=(const Callback& other) {
        this->Combine(other);
        return *this;
    }
    Callback& operator-=(const Callback& other) {
        this->Remove(other);
        return *this;
    }
    friend Callback operator+(Callback a, const Callback& b) { return a += b; }
    friend Callback operator-(Callback a, const Callback& b) { return a -= b; }
};

/// Thrown when an empty callback with a result is called: there is no result to give.
class EmptyCallbackError : public std::bad_function_call {
public:
    const char* what() const noexcept override { return "called an empty callback that must return a result"; }
};

/// A callable value with a result of type R (result type first, then the argument types). Calling it calls
/// every live entry in order and returns the result of the last one.
template <class R, class... A>
class RCallback : public detail::CallbackEntries<R, A...> {
    using Base = detail::CallbackEntries<R, A...>;

public:
    using Base::Base;
    using typename Base::Entry;

    template <class T>
    static RCallback Bind(T* target, R (T::*op)(A...)) {
        return RCallback(Entry::Bind(target, op));
    }
    static RCallback Of(R (*fn)(A...)) { return RCallback(Entry::Of(fn)); }
    template <class F>
    static RCallback Keyed(const void* target, std::uintptr_t key, F&& fn) {
        return RCallback(Entry::Keyed(target, key, std::forward<F>(fn)));
    }

    static std::string TypeName() { return detail::ShortTypeName("RCallback", 1 + sizeof...(A)); }

    R operator()(A... args) const {
        const Entry* last = nullptr;
        for (const auto& entry : this->m_entries)
            if (entry.IsAlive()) last = &entry;
        if (!last) throw EmptyCallbackError();
        for (const auto& entry : this->m_entries) {
            if (&entry == last) break;
            if (entry.IsAlive()) entry(args...);
        }
        return (*last)(args...);
    }

    RCallback& operator+=(const RCallback& other) {
        this->Combine(other);
        return *this;
    }
    RCallback& operator-=(const RCallback& other) {
        this->Remove(other);
        return *this;
    }
    friend RCallback operator+(RCallback a, const RCallback& b) { return a += b; }
    friend RCallback operator-(RCallback a, const RCallback& b) { return a -= b; }
};

}  // namespace Korvane::Qev::Common
