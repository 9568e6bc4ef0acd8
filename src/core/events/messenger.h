// The event bus: local notifications between parts of the client that do not know each other. A listener adds a
// callback under an event name; a broadcast calls every listener of the name at once, in the order they were
// added, on the broadcaster's thread (the main thread). One table serves every arity, so a name holds listeners
// of one callback type only. The bus is class-wide and has no lock.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

#include "core/events/callback.h"

namespace Korvane::Qev::Common {

enum class MessengerMode : std::int32_t { DONT_REQUIRE_LISTENER = 0, REQUIRE_LISTENER = 1 };

/// The one event table and its checks, shared by every Messenger arity.
class MessengerInternal {
public:
    class ListenerException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class BroadcastException : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr MessengerMode DEFAULT_MODE = MessengerMode::REQUIRE_LISTENER;

    /// The listeners of one name: a callback value of exactly one callback type.
    class ListenerSetBase {
    public:
        virtual ~ListenerSetBase() = default;
        virtual bool Empty() const = 0;
        virtual std::string TypeName() const = 0;
    };
    template <class... A>
    class ListenerSet final : public ListenerSetBase {
    public:
        bool Empty() const override { return m_callback.Empty(); }
        std::string TypeName() const override { return Callback<A...>::TypeName(); }
        Callback<A...> m_callback;
    };

    /// The stored set of a name: null when the name has no entry, or an entry without listeners.
    static ListenerSetBase* Find(std::string_view eventType);
    static bool HasEntry(std::string_view eventType);
    /// Replaces the stored set of a name (creating the entry).
    static void Store(std::string_view eventType, std::unique_ptr<ListenerSetBase> set);

    static void OnListenerAdding(std::string_view eventType, const std::string& listenerBeingAdded, bool sameType);
    static void OnListenerRemoving(std::string_view eventType, const std::string& listenerBeingRemoved, bool sameType);
    static void OnListenerRemoved(std::string_view eventType);
    static void OnBroadcasting(std::string_view eventType, MessengerMode mode);
    static BroadcastException CreateBroadcastSignatureException(std::string_view eventType);
};

/// The bus for listeners with the argument types A... (none for Messenger<>).
template <class... A>
class Messenger {
    using Set = MessengerInternal::ListenerSet<A...>;

public:
    static void AddListener(std::string_view eventType, Callback<A...> handler) {
        MessengerInternal::OnListenerAdding(eventType, Callback<A...>::TypeName(), IsSameType(eventType));
        auto* stored = dynamic_cast<Set*>(MessengerInternal::Find(eventType));
        if (!stored) {
            auto fresh = std::make_unique<Set>();
            stored = fresh.get();
            MessengerInternal::Store(eventType, std::move(fresh));
        }
        stored->m_callback += handler;
    }

    static void RemoveListener(std::string_view eventType, const Callback<A...>& handler) {
        MessengerInternal::OnListenerRemoving(eventType, Callback<A...>::TypeName(), IsSameType(eventType));
        if (auto* stored = dynamic_cast<Set*>(MessengerInternal::Find(eventType))) stored->m_callback -= handler;
        MessengerInternal::OnListenerRemoved(eventType);
    }

    /// Adds the handler when add is set and removes it otherwise, so that a show and its hide run one list.
    static void SetListener(bool add, std::string_view eventType, Callback<A...> handler) {
        if (add)
            AddListener(eventType, std::move(handler));
        else
            RemoveListener(eventType, handler);
    }

    static void Broadcast(std::string_view eventType, A... args) {
        Broadcast(eventType, args..., MessengerInternal::DEFAULT_MODE);
    }

    static void Broadcast(std::string_view eventType, A... args, MessengerMode mode) {
        MessengerInternal::OnBroadcasting(eventType, mode);
        if (!MessengerInternal::HasEntry(eventType)) return;
        const auto* stored = dynamic_cast<const Set*>(MessengerInternal::Find(eventType));
        if (!stored || stored->Empty()) throw MessengerInternal::CreateBroadcastSignatureException(eventType);
        // Listeners may add or remove listeners of this name: the call goes to the set as it is now.
        const Callback<A...> snapshot = stored->m_callback;
        snapshot(args...);
    }

private:
    static bool IsSameType(std::string_view eventType) {
        return dynamic_cast<const Set*>(MessengerInternal::Find(eventType)) != nullptr;
    }
};

}  // namespace Korvane::Qev::Common
