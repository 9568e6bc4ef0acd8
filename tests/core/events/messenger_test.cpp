/*
 * Tests the messenger, which maps an event name to one list of listeners shared by all Messenger
 * signatures. Adding, removing and broadcasting first check the name's current signature, and a
 * mismatch throws and changes nothing. Listeners write to a trace vector, so the tests compare who
 * ran and in what order. The table outlives a single test, so the tests use separate event names.
 */
#include "core/events/messenger.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/events/messenger_event_def.h"

namespace Korvane::Qev::Common {
namespace {

using BroadcastException = MessengerInternal::BroadcastException;
using ListenerException = MessengerInternal::ListenerException;

/// A listener that records its calls in a shared trace.
struct Probe {
    // The trace is not owned and must outlive the probe.
    std::vector<std::string>* m_trace;
    std::string m_strName;
    void OnEvent() { m_trace->push_back(m_strName); }
    void OnFlag(bool flag) { m_trace->push_back(m_strName + (flag ? "+" : "-")); }
    void OnThrow() { throw std::runtime_error("listener failed"); }
};

// Runs the callable and returns the text of what it threw. If nothing was thrown a fixed phrase
// comes back, so the comparison fails with a readable message. Exceptions not derived from
// std::exception pass through.
template <class F>
std::string ThrownText(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(nothing thrown)";
}

TEST(Messenger, BroadcastWithoutListenerIsAnErrorOnlyWhenAListenerIsRequired) {
    EXPECT_NO_THROW(Messenger<>::Broadcast("T_NOBODY", MessengerMode::DONT_REQUIRE_LISTENER));
    EXPECT_NO_THROW(Messenger<bool>::Broadcast("T_NOBODY", true, MessengerMode::DONT_REQUIRE_LISTENER));
    // Without a mode argument a listener is required, so the same call that passed above now
    // throws.
    EXPECT_THROW(Messenger<>::Broadcast("T_NOBODY"), BroadcastException);
    EXPECT_EQ(ThrownText([] { Messenger<int>::Broadcast("T_NOBODY", 1); }),
              "Broadcasting message T_NOBODY but no listener found.");
}

TEST(Messenger, OneNameHoldsOneSignature) {
    std::vector<std::string> trace;
    Probe a{&trace, "a"};
    Messenger<>::AddListener("T_SIG", Callback<>::Bind(&a, &Probe::OnEvent));

    // The type names in the text come from Callback's TypeName, where the digit counts the
    // parameters: Callback takes none and Callback`1 takes one.
    EXPECT_EQ(ThrownText([&] { Messenger<bool>::AddListener("T_SIG", Callback<bool>::Bind(&a, &Probe::OnFlag)); }),
              "Attempting to add listener with inconsistent signature for event type T_SIG. Current listeners have "
              "type Callback and listener being added has type Callback`1");
    EXPECT_EQ(
        ThrownText([&] { Messenger<bool>::RemoveListener("T_SIG", Callback<bool>::Bind(&a, &Probe::OnFlag)); }),
        "Attempting to remove listener with inconsistent signature for event type T_SIG. Current listeners have type "
        "Callback and listener being removed has type Callback`1");
    EXPECT_EQ(ThrownText([] { Messenger<bool>::Broadcast("T_SIG", true); }),
              "Broadcasting message T_SIG but listeners have a different signature than the broadcaster.");

    // The failed calls left the first listener in place.
    Messenger<>::Broadcast("T_SIG");
    // A single entry shows that the refused add did not slip in and the refused remove took
    // nothing out.
    EXPECT_EQ(trace, (std::vector<std::string>{"a"}));
    // The probe is a local object, so its entry is removed before the probe goes out of scope.
    Messenger<>::RemoveListener("T_SIG", Callback<>::Bind(&a, &Probe::OnEvent));
}

TEST(Messenger, RemovingTheLastListenerForgetsTheName) {
    std::vector<std::string> trace;
    Probe a{&trace, "a"};
    Messenger<bool>::AddListener("T_LAST", Callback<bool>::Bind(&a, &Probe::OnFlag));
    // A callback built afresh from the same object and operation is the same listener.
    Messenger<bool>::RemoveListener("T_LAST", Callback<bool>::Bind(&a, &Probe::OnFlag));
    // The entry itself has to go, not just its last listener. An empty entry left behind would
    // keep the old signature and block the new one added below.
    EXPECT_FALSE(MessengerInternal::HasEntry("T_LAST"));
    EXPECT_EQ(ThrownText([&] { Messenger<bool>::RemoveListener("T_LAST", Callback<bool>::Bind(&a, &Probe::OnFlag)); }),
              "Attempting to remove listener for type T_LAST but Messenger doesn't know about this event type.");
    EXPECT_THROW(Messenger<bool>::Broadcast("T_LAST", true), BroadcastException);
    // Once forgotten, the name takes another signature.
    Messenger<>::AddListener("T_LAST", Callback<>::Bind(&a, &Probe::OnEvent));
    Messenger<>::Broadcast("T_LAST");
    EXPECT_EQ(trace, (std::vector<std::string>{"a"}));
    Messenger<>::RemoveListener("T_LAST", Callback<>::Bind(&a, &Probe::OnEvent));
}

TEST(Messenger, ListenersRunInAddingOrderAndAThrowStopsTheRest) {
    std::vector<std::string> trace;
    Probe a{&trace, "a"}, b{&trace, "b"};
    Messenger<>::AddListener("T_ORDER", Callback<>::Bind(&a, &Probe::OnEvent));
    Messenger<>::AddListener("T_ORDER", Callback<>::Bind(&b, &Probe::OnEvent));
    // Adding the same listener again is allowed and makes it run twice per broadcast.
    Messenger<>::AddListener("T_ORDER", Callback<>::Bind(&a, &Probe::OnEvent));
    Messenger<>::Broadcast("T_ORDER", MessengerMode::DONT_REQUIRE_LISTENER);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "a"}));

    // Removal takes out the last equal entry.
    trace.clear();
    Messenger<>::RemoveListener("T_ORDER", Callback<>::Bind(&a, &Probe::OnEvent));
    Messenger<>::Broadcast("T_ORDER");
    // From a, b, a the later a is taken out. Removing the first one would have left b, a.
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "b"}));

    trace.clear();
    Probe thrower{&trace, "x"};
    // Empties the list so that the thrower can be put in front of b.
    Messenger<>::RemoveListener("T_ORDER", Callback<>::Bind(&a, &Probe::OnEvent));
    Messenger<>::RemoveListener("T_ORDER", Callback<>::Bind(&b, &Probe::OnEvent));
    Messenger<>::AddListener("T_ORDER", Callback<>::Bind(&thrower, &Probe::OnThrow));
    Messenger<>::AddListener("T_ORDER", Callback<>::Bind(&b, &Probe::OnEvent));
    // The exception passes through Broadcast to the caller. The thrower comes first and records
    // nothing, so an empty trace proves that b was not reached.
    EXPECT_THROW(Messenger<>::Broadcast("T_ORDER"), std::runtime_error);
    EXPECT_TRUE(trace.empty());
}

/// Removes itself and adds another listener while it is being called.
struct SelfRemover {
    std::vector<std::string>* m_trace;
    Probe* m_late;
    void OnEvent(int value) {
        m_trace->push_back("self" + std::to_string(value));
        // The listener takes itself out with a freshly built callback, which works because the
        // object and method are the same.
        Messenger<int>::RemoveListener("T_CHANGE", Callback<int>::Bind(this, &SelfRemover::OnEvent));
        // A lambda cannot be compared, so Keyed identifies it by the object pointer and the
        // number. The late probe serves here as that identity; the lambda itself writes to the
        // trace.
        Messenger<int>::AddListener("T_CHANGE", Callback<int>::Keyed(m_late, 1, [this](int v) {
                                        m_trace->push_back("late" + std::to_string(v));
                                    }));
    }
};

TEST(Messenger, ChangesDuringABroadcastTakeEffectFromTheNextOne) {
    std::vector<std::string> trace;
    Probe late{&trace, "late"};
    SelfRemover self{&trace, &late};
    Probe after{&trace, "after"};
    Messenger<int>::AddListener("T_CHANGE", Callback<int>::Bind(&self, &SelfRemover::OnEvent));
    Messenger<int>::AddListener(
        "T_CHANGE", Callback<int>::Keyed(&after, 1, [&](int v) { trace.push_back("after" + std::to_string(v)); }));
    // The broadcast works on the list as it stood at the start: self and after run, although self
    // has already been removed and late added.
    Messenger<int>::Broadcast("T_CHANGE", 1);
    EXPECT_EQ(trace, (std::vector<std::string>{"self1", "after1"}));
    trace.clear();
    Messenger<int>::Broadcast("T_CHANGE", 2);
    // The table now holds after and late in that order, since late was appended while after was
    // already registered.
    EXPECT_EQ(trace, (std::vector<std::string>{"after2", "late2"}));
}

TEST(Messenger, EventNamesAreTheirOwnValuesButOne) {
    EXPECT_EQ(MessengerEventDef::REMOTE_FIGHT_START, "REMOTE_FIGHT_START");
    EXPECT_EQ(MessengerEventDef::WEAPON_EFFECT_CHANGE, "WEAPON_EFFECT_CHANGE");
    // The value swaps two letters of the constant's name, so code that spells out the string
    // instead of using the constant would miss this event.
    EXPECT_EQ(MessengerEventDef::PLAYER_LOCK_KEYBOARD, "PLYAER_LOCK_KEYBOARD");
}

}  // namespace
}  // namespace Korvane::Qev::Common
