/*
 * Keeps the one table from event name to listener set and makes the checks that the Messenger
 * templates run around it. Adding goes through OnListenerAdding, Find and, for a missing set,
 * Store; removing goes through OnListenerRemoving, Find and OnListenerRemoved. The templates work
 * out sameType themselves, because the table sees only the type-erased base. An entry may hold a
 * null set, so a null from Find does not prove that the name is absent.
 */
#include "core/events/messenger.h"

#include <map>

#include <fmt/format.h>

namespace Korvane::Qev::Common {
namespace {

using Table = std::map<std::string, std::unique_ptr<MessengerInternal::ListenerSetBase>, std::less<>>;

// A function-local static is built on first use, so a listener added during static initialization
// still finds a constructed table.
Table& EventTable() {
    static Table table;
    return table;
}

std::string StoredTypeName(const MessengerInternal::ListenerSetBase* set) { return set ? set->TypeName() : ""; }

}  // namespace

MessengerInternal::ListenerSetBase* MessengerInternal::Find(std::string_view eventType) {
    auto& table = EventTable();
    // The transparent std::less<> lets the string_view be compared directly, without building a
    // std::string for each lookup.
    const auto it = table.find(eventType);
    // The table keeps ownership: the pointer dangles once Store replaces the set or
    // OnListenerRemoved erases the entry.
    return it == table.end() ? nullptr : it->second.get();
}

bool MessengerInternal::HasEntry(std::string_view eventType) { return EventTable().contains(eventType); }

void MessengerInternal::Store(std::string_view eventType, std::unique_ptr<ListenerSetBase> set) {
    auto& table = EventTable();
    const auto it = table.find(eventType);
    // Only a new name copies its text into the key, so the caller's view need not outlive the
    // call. For a known name the assignment destroys the old set.
    if (it == table.end())
        table.emplace(std::string(eventType), std::move(set));
    else
        it->second = std::move(set);
}

void MessengerInternal::OnListenerAdding(std::string_view eventType, const std::string& listenerBeingAdded,
                                         bool sameType) {
    const ListenerSetBase* stored = Find(eventType);
    // Only a set with listeners fixes the callback type. An empty set of another type passes, and
    // AddListener then replaces it because its dynamic_cast gives null.
    if (stored && !stored->Empty() && !sameType)
        throw ListenerException(fmt::format(
            "Attempting to add listener with inconsistent signature for event type {0}. Current listeners have type "
            "{1} and listener being added has type {2}",
            eventType, stored->TypeName(), listenerBeingAdded));
    // Reserves the name with a null set, which AddListener replaces with a typed one before
    // appending the handler.
    if (!HasEntry(eventType)) Store(eventType, nullptr);
}

void MessengerInternal::OnListenerRemoving(std::string_view eventType, const std::string& listenerBeingRemoved,
                                           bool sameType) {
    // The order of the three checks matters: sameType is also false when nothing is stored, so
    // testing it first would report an unknown name as a signature mismatch. All of them throw
    // before RemoveListener changes the callback.
    if (!HasEntry(eventType))
        throw ListenerException(fmt::format(
            "Attempting to remove listener for type {0} but Messenger doesn't know about this event type.", eventType));
    const ListenerSetBase* stored = Find(eventType);
    if (!stored || stored->Empty())
        throw ListenerException(fmt::format(
            "Attempting to remove listener with for event type {0} but current listener is null.", eventType));
    if (!sameType)
        throw ListenerException(fmt::format(
            "Attempting to remove listener with inconsistent signature for event type {0}. Current listeners have "
            "type {1} and listener being removed has type {2}",
            eventType, StoredTypeName(stored), listenerBeingRemoved));
}

void MessengerInternal::OnListenerRemoved(std::string_view eventType) {
    auto& table = EventTable();
    const auto it = table.find(eventType);
    // Erasing the entry with its last listener frees the name for another callback type and makes
    // HasEntry false again. The null test must come before Empty().
    if (it != table.end() && (!it->second || it->second->Empty())) table.erase(it);
}

void MessengerInternal::OnBroadcasting(std::string_view eventType, MessengerMode mode) {
    // With DONT_REQUIRE_LISTENER an unknown name passes here, and Broadcast then returns without
    // calling anything.
    if (mode == MessengerMode::REQUIRE_LISTENER && !HasEntry(eventType))
        throw BroadcastException(fmt::format("Broadcasting message {0} but no listener found.", eventType));
}

MessengerInternal::BroadcastException MessengerInternal::CreateBroadcastSignatureException(std::string_view eventType) {
    return BroadcastException(fmt::format(
        "Broadcasting message {0} but listeners have a different signature than the broadcaster.", eventType));
}

}  // namespace Korvane::Qev::Common
