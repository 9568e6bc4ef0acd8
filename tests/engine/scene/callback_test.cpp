/*
 * Drives CallbackList through adding, removing and invoking, and reads the effect back from a
 * trace vector or a hit counter. Callbacks come either from Bind, which ties an object to one of
 * its member functions, or from Keyed, which gives a lambda an owner and a number to be recognised
 * by. The last test also needs a Runtime, since its target is a component whose destruction waits
 * for a frame.
 */
#include <gtest/gtest.h>

#include "engine/scene/callback.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {
namespace {

struct Listener {
    std::vector<int>* m_trace;
    int m_nTag;
    void OnA(int v) { m_trace->push_back(m_nTag * 100 + v); }
    void OnB(int v) { m_trace->push_back(-(m_nTag * 100 + v)); }
};

TEST(CallbackList, IdentityIsTargetAndOperationAndRemoveTakesTheLastEqualEntry) {
    std::vector<int> trace;
    Listener l1{&trace, 1}, l2{&trace, 2};
    CallbackList<int> list;
    using Cb = Callback<void(int)>;
    list.Add(Cb::Bind(&l1, &Listener::OnA));
    list.Add(Cb::Bind(&l2, &Listener::OnA));
    list.Add(Cb::Bind(&l1, &Listener::OnA));
    EXPECT_TRUE(Cb::Bind(&l1, &Listener::OnA) == Cb::Bind(&l1, &Listener::OnA));
    EXPECT_FALSE(Cb::Bind(&l1, &Listener::OnA) == Cb::Bind(&l1, &Listener::OnB));
    // l1 is listed only with OnA, so asking for OnB matches nothing.
    EXPECT_FALSE(list.Remove(Cb::Bind(&l1, &Listener::OnB)));
    EXPECT_TRUE(list.Remove(Cb::Bind(&l1, &Listener::OnA)));
    list.Invoke(5);
    // Tag 1 with value 5 gives 1 * 100 + 5 = 105. Had the first l1 entry been removed instead, the
    // order would be 205, 105.
    EXPECT_EQ(trace, (std::vector<int>{105, 205}));
}

TEST(CallbackList, ChangesDuringACallApplyToTheNextCall) {
    std::vector<int> trace;
    CallbackList<int> list;
    using Cb = Callback<void(int)>;
    Cb second = Cb::Keyed(&trace, 2, [&](int) { trace.push_back(2); });
    list.Add(Cb::Keyed(&trace, 1, [&](int) {
        trace.push_back(1);
        list.Remove(second);
        list.Add(Cb::Keyed(&trace, 3, [&](int) { trace.push_back(3); }));
    }));
    list.Add(second);
    list.Invoke(0);
    EXPECT_EQ(trace, (std::vector<int>{1, 2}));
    trace.clear();
    list.Invoke(0);
    // This call adds another 3, which again has to wait, so a single 3 shows.
    EXPECT_EQ(trace, (std::vector<int>{1, 3}));
}

class Target : public Component {
public:
    int m_nCalls = 0;
    void Hit() { ++m_nCalls; }
};

TEST(CallbackList, CallbacksOfDestroyedObjectsAreSkipped) {
    Runtime runtime;
    auto& t = GameObject::Create("t").AddComponent<Target>();
    CallbackList<> list;
    list.Add(Callback<void()>::Bind(&t, &Target::Hit));
    list.Invoke();
    EXPECT_EQ(t.m_nCalls, 1);
    GameObject::Destroy(t.GetGameObject());
    runtime.RunFrame();
    list.Invoke();  // must not touch the freed target
    // The dead entry is skipped, yet it still counts.
    EXPECT_EQ(list.Count(), 1u);
}

}  // namespace
}  // namespace Korvane::Engine
