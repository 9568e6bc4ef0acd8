/*
 * Steps coroutines through type-erased handles, either honouring their waits (AdvanceHandle) or
 * ignoring them (StepNestedHandle). Both drive the innermost nested task first and use StepHandle
 * to resume one coroutine until its next pause or its end. The awaiters fill in the promise's wait
 * fields, which AdvanceHandle reads on its next call.
 */
#include "engine/tasks/task.h"

#include <string>

#include "engine/platform/log.h"
#include "engine/platform/time.h"

namespace Korvane::Engine::Detail {

void TaskPromiseBase::unhandled_exception() noexcept {
    m_bFailed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception("task", e.what());
    } catch (...) {
        Log::Exception("task", "unknown exception");
    }
}

TaskPromiseBase::WaitAwaiter<Seconds> TaskPromiseBase::await_transform(Seconds s) noexcept {
    // The deadline is fixed at the co_await: at game time 10, Seconds{1.5} waits until 11.5.
    return {this, TaskWait::Seconds, Time::Now() + double(s.m_fSeconds)};
}

bool StepHandle(std::coroutine_handle<TaskPromiseBase> h) {
    if (!h || h.done()) return false;
    auto& p = h.promise();
    // Cleared before resuming, because the coroutine records its next wait while it runs and frees
    // a finished nested task, whose handle would then dangle.
    p.m_wait = TaskWait::None;
    p.m_nested = {};
    h.resume();
    return !h.done();
}

bool StepNestedHandle(std::coroutine_handle<TaskPromiseBase> h) {
    if (!h || h.done()) return false;
    auto& p = h.promise();
    if (p.m_wait == TaskWait::Nested && p.m_nested && !p.m_nested.done()) {
        // When the nested task ends here, this one resumes in the same step.
        if (StepNestedHandle(p.m_nested)) return true;
    }
    return StepHandle(h);
}

bool AdvanceHandle(std::coroutine_handle<TaskPromiseBase> h, double now, bool endOfFrame) {
    if (!h || h.done()) return false;
    auto& p = h.promise();
    switch (p.m_wait) {
        case TaskWait::Seconds:
            if (endOfFrame || now < p.m_dWaitUntil) return true;
            break;
        case TaskWait::EndOfFrame:
            if (!endOfFrame) return true;
            break;
        case TaskWait::NextFrame:
        case TaskWait::None:
            if (endOfFrame) return true;
            break;
        case TaskWait::Nested:
            if (p.m_nested && !p.m_nested.done() && AdvanceHandle(p.m_nested, now, endOfFrame)) return true;
            break;
    }
    return StepHandle(h);
}

}  // namespace Korvane::Engine::Detail
