/*
 * Exercises the pooled hosts that step a coroutine once per frame, the single main host, and the
 * record of task names. Loading runs a routine's first step at once, later frames run the rest,
 * and the host goes back to the free list in the frame that finishes the routine.
 */
#include "core/app/task_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/log/debug_ex.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"

namespace Korvane::Qev::Common {
namespace {

// Ends with steps at pauses + 1, one before the first wait and one after each. The counter is held
// by pointer, so it must outlive the routine.
Engine::Task<> Counting(int* steps, int pauses) {
    ++*steps;
    for (int i = 0; i < pauses; ++i) {
        co_await Engine::NextFrame{};
        ++*steps;
    }
}

Engine::Task<> LongWait(int* steps) {
    ++*steps;
    co_await Engine::Seconds{10};
    ++*steps;
}

TEST(SingleTaskHost, PoolGrowsUnderOneParentAndReusesHostsInReturnOrder) {
    Engine::Runtime runtime;
    int a = 0, b = 0, c = 0;
    SingleTaskHost& first = SingleTaskHost::Loading(Counting(&a, 2));
    SingleTaskHost& second = SingleTaskHost::Loading(Counting(&b, 1));
    SingleTaskHost::Loading(Counting(&c, 3));
    EXPECT_EQ(a + b + c, 3) << "each routine's first step runs before Loading returns";
    ASSERT_NE(SingleTaskHost::PoolParent(), nullptr);
    EXPECT_EQ(SingleTaskHost::PoolParent()->GetTransform().ChildCount(), 3u);
    EXPECT_EQ(SingleTaskHost::UsingCount(), 3u);
    EXPECT_TRUE(first.IsLoading());

    // With 2, 1 and 3 pauses the routines finish in frames two, one and three, so the hosts return
    // in the order second, first, third.
    runtime.RunFrame();  // the second finishes
    EXPECT_FALSE(second.IsLoading());
    EXPECT_FALSE(second.GetGameObject().ActiveSelf());
    runtime.RunFrame();  // then the first
    runtime.RunFrame();  // then the third
    EXPECT_EQ(SingleTaskHost::FreeCount(), 3u);
    EXPECT_EQ(SingleTaskHost::UsingCount(), 0u);

    int d = 0;
    SingleTaskHost& next = SingleTaskHost::Loading(Counting(&d, 1));
    EXPECT_EQ(&next, &second) << "the host returned first is reused first";
    EXPECT_TRUE(next.GetGameObject().ActiveSelf());
    EXPECT_EQ(SingleTaskHost::PoolParent()->GetTransform().ChildCount(), 3u);
    // Finishes the last routine, so none still points at a local counter when the test ends.
    runtime.RunFrame();
}

TEST(SingleTaskHost, LoadingStepsOncePerFrameIgnoringWaitsAndReturnsTheHostOnTheLastStep) {
    Engine::Runtime runtime;
    int steps = 0;
    SingleTaskHost& host = SingleTaskHost::Loading(Counting(&steps, 4));
    for (int frame = 1; frame <= 4; ++frame) {
        EXPECT_TRUE(host.IsLoading()) << frame;
        runtime.RunFrame();
        // After frame 4 the count is 5, the routine's last step, and the host is already free
        // without needing another frame.
        EXPECT_EQ(steps, frame + 1);
    }
    EXPECT_FALSE(host.IsLoading());

    int waited = 0;
    SingleTaskHost& again = SingleTaskHost::Loading(LongWait(&waited));
    runtime.RunFrame();
    EXPECT_EQ(waited, 2) << "a ten-second wait costs one frame";
    EXPECT_FALSE(again.IsLoading());
}

TEST(SingleTaskHost, ReturningTwiceListsItOnceAndAbandonsTheRoutine) {
    Engine::Runtime runtime;
    // The expected rise by one needs Loading to create a new host. A reused one would first leave
    // the list, and returning it would only restore this count.
    const std::size_t freeBefore = SingleTaskHost::FreeCount();
    int steps = 0;
    SingleTaskHost& host = SingleTaskHost::Loading(Counting(&steps, 5));
    host.Respwan();
    host.Respwan();
    EXPECT_EQ(SingleTaskHost::FreeCount(), freeBefore + 1);
    for (int i = 0; i < 3; ++i) runtime.RunFrame();
    // Only the step run inside Loading counts; the frames after the return no longer advance the
    // routine.
    EXPECT_EQ(steps, 1);
}

TEST(MainTaskHost, IsTheInstanceWhileItLivesAndSurvivesSceneLoads) {
    Engine::Runtime runtime;
    EXPECT_EQ(MainTaskHost::Instance(), nullptr);
    auto& object = Engine::GameObject::Create("main");
    auto& host = object.AddComponent<MainTaskHost>();
    EXPECT_EQ(MainTaskHost::Instance(), &host);
    // The object was never moved by the test, so adding the component is what puts it in the
    // persistent scene.
    EXPECT_EQ(&object.GetScene(), &runtime.Scenes().Persistent());
    Engine::GameObject::Destroy(object);
    runtime.RunFrame();
    EXPECT_EQ(MainTaskHost::Instance(), nullptr);
}

TEST(TaskRecord, DuplicateNamesAreLoggedOnceAndKeptOnce) {
    DebugEx::Clear();
    std::vector<std::string> logged;
    // Records reach the viewer only when the queue is processed, so the test drains it before
    // counting.
    DebugEx::SetViewer(Callback<std::string, std::string, Engine::LogType>::Keyed(
        &logged, 1, [&](std::string text, std::string, Engine::LogType) { logged.push_back(text); }));
    TaskRecord record;
    record.AddTask("mat_a");
    record.AddTask("mat_b");
    record.AddTask("mat_a");
    while (DebugEx::PendingCount() > 0) DebugEx::Process();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_TRUE(logged[0].ends_with("mat_a--ErrCode:[3000701]")) << logged[0];
    // The repeated name keeps its first position, and the order of adding is preserved.
    EXPECT_EQ(record.AllTasks(), (std::vector<std::string>{"mat_a", "mat_b"}));
    record.RemoveTask("mat_a");
    // Removing a name that was never added leaves the rest untouched.
    record.RemoveTask("absent");
    EXPECT_FALSE(record.ContainsTask("mat_a"));
    EXPECT_TRUE(record.ContainsTask("mat_b"));
    record.ClearTasks();
    EXPECT_TRUE(record.AllTasks().empty());
    // Detaches the viewer, which writes into a vector local to this test.
    DebugEx::SetViewer({});
}

}  // namespace
}  // namespace Korvane::Qev::Common
