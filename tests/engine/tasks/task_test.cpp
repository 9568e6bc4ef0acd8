/*
 * Runs coroutine tasks on a host component, where RunFrame resumes them, and also by hand through
 * Step. The coroutines report progress through pointers to a trace or counter in the test, so the
 * expected numbers show exactly how far each one got. Together the tests fix when the first step
 * runs, what a wait costs, and what ends a task early.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/tasks/task.h"

namespace Korvane::Engine {
namespace {

class Host : public Component {};

// 10 and 11 mark the two sides of the optional pause, and the returned 7 is recorded by Outer, so
// the trace shows when control passes between them.
Task<int> Inner(std::vector<int>* trace, bool pause) {
    trace->push_back(10);
    if (pause) co_await NextFrame{};
    trace->push_back(11);
    co_return 7;
}

Task<> Outer(std::vector<int>* trace, bool pause) {
    trace->push_back(1);
    const int v = co_await Inner(trace, pause);
    trace->push_back(v);
    co_await NextFrame{};
    trace->push_back(2);
}

TEST(Task, StartRunsTheFirstStepAtOnceAndReadyNestedTasksCostNoFrame) {
    Runtime runtime;
    auto& host = GameObject::Create("host").AddComponent<Host>();
    std::vector<int> trace;
    host.StartTask(Outer(&trace, false));
    // All of this happens inside StartTask. Inner never pauses, so its 7 reaches Outer at once and
    // the first wait is Outer's own NextFrame.
    EXPECT_EQ(trace, (std::vector<int>{1, 10, 11, 7}));
    runtime.RunFrame();
    EXPECT_EQ(trace, (std::vector<int>{1, 10, 11, 7, 2}));
    EXPECT_EQ(runtime.TaskCount(), 0u);

    trace.clear();
    host.StartTask(Outer(&trace, true));
    EXPECT_EQ(trace, (std::vector<int>{1, 10}));
    runtime.RunFrame();
    // Inner's pause costs one frame. In that same frame Inner ends and Outer runs on to its own
    // pause, so the 2 is still to come.
    EXPECT_EQ(trace, (std::vector<int>{1, 10, 11, 7}));
}

Task<> Waiter(int* steps) {
    ++*steps;
    co_await Seconds{0.5f};
    ++*steps;
}

TEST(Task, TimedWaitsAreHonouredByTheHostAndIgnoredByHandStepping) {
    // At 10 frames a second a frame counts as 0.1 s, so the wait of 0.5 s is still open after four
    // frames and over after five.
    Runtime runtime({.m_nSeed = 1, .m_nTargetFps = 10});
    auto& host = GameObject::Create("host").AddComponent<Host>();
    int steps = 0;
    host.StartTask(Waiter(&steps));
    for (int i = 0; i < 4; ++i) runtime.RunFrame();
    EXPECT_EQ(steps, 1);
    runtime.RunFrame();
    EXPECT_EQ(steps, 2);

    int hand = 0;
    // Without a host nobody measures the time: the second Step goes straight past the wait and
    // finishes the task, hence false.
    Task<> t = Waiter(&hand);
    EXPECT_TRUE(t.Step());
    EXPECT_EQ(t.Waiting(), TaskWait::Seconds);
    EXPECT_FALSE(t.Step());
    EXPECT_EQ(hand, 2);
}

Task<> StopsItself(Component* host, int* steps) {
    ++*steps;
    co_await NextFrame{};
    ++*steps;
    // Stopping does not cut off the running step. The body goes on to its next co_await and is not
    // resumed from there, so the count stays at 2.
    host->StopTask("self");
    co_await NextFrame{};
    ++*steps;
}

Task<> DestroysHost(Component* host, int* steps) {
    ++*steps;
    GameObject::Destroy(host->GetGameObject());
    co_await NextFrame{};
    ++*steps;
}

Task<> Forever(int* steps) {
    for (;;) {
        ++*steps;
        co_await NextFrame{};
    }
}

TEST(Task, StoppingFromInsideDestroyingTheHostAndDeactivationEndTasksForGood) {
    Runtime runtime;
    auto& a = GameObject::Create("a").AddComponent<Host>();
    int selfSteps = 0;
    a.StartTask(StopsItself(&a, &selfSteps), "self");
    for (int i = 0; i < 3; ++i) runtime.RunFrame();
    EXPECT_EQ(selfSteps, 2);

    auto& b = GameObject::Create("b").AddComponent<Host>();
    int destroySteps = 0;
    b.StartTask(DestroysHost(&b, &destroySteps));
    for (int i = 0; i < 3; ++i) runtime.RunFrame();
    EXPECT_EQ(destroySteps, 2) << "the host lives to the end of the frame, then its task ends";

    auto& c = GameObject::Create("c").AddComponent<Host>();
    int foreverSteps = 0;
    c.StartTask(Forever(&foreverSteps), "loop");
    runtime.RunFrame();
    EXPECT_TRUE(c.IsTaskRunning("loop"));
    c.GetGameObject().SetActive(false);
    c.GetGameObject().SetActive(true);
    runtime.RunFrame();
    // One step at StartTask and one in the first frame. Deactivation ended the task, and
    // reactivating the object does not bring it back.
    EXPECT_EQ(foreverSteps, 2);
    EXPECT_FALSE(c.IsTaskRunning("loop"));
}

Task<> ThrowsLater() {
    co_await NextFrame{};
    throw std::runtime_error("task failed");
}

TEST(Task, AnExceptionEndsOnlyThatTask) {
    Runtime runtime;
    auto& host = GameObject::Create("h").AddComponent<Host>();
    int steps = 0;
    host.StartTask(ThrowsLater());
    host.StartTask(Forever(&steps));
    runtime.RunFrame();
    runtime.RunFrame();
    // One step at StartTask plus one in each of two frames; the neighbour's exception in the first
    // frame costs this task nothing.
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(runtime.TaskCount(), 1u);
}

TEST(Task, StepByHandAdvancesANestedTaskOneStepAtATime) {
    std::vector<int> trace;
    Task<> t = Outer(&trace, true);
    EXPECT_TRUE(t.Step());  // 1, 10: the inner pauses
    EXPECT_EQ(t.Waiting(), TaskWait::Nested);
    EXPECT_TRUE(t.Step());  // inner ends, outer resumes to its own pause
    EXPECT_EQ(trace, (std::vector<int>{1, 10, 11, 7}));
    // The third step records the 2 and runs off the end, so nothing is left to resume.
    EXPECT_FALSE(t.Step());
}

}  // namespace
}  // namespace Korvane::Engine
