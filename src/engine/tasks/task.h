// Resumable tasks as C++20 coroutines. A task pauses with `co_await NextFrame{}`, `co_await Seconds{s}`,
// `co_await EndOfFrame{}` or `co_await otherTask` (which runs the other task as a nested step, costing no frame
// unless it pauses) and may `co_return` a value.
//
// A Task is a move-only owner of its coroutine. It does nothing until stepped: Component::StartTask runs the first
// step at once and then steps it once a frame, honouring its waits. Whoever holds a task may also step it by hand:
// Step() takes one step ignoring what it waits for, a nested task first taking one step of its own. Coroutines must
// take their parameters by value.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

namespace Korvane::Engine {

struct NextFrame {};
struct EndOfFrame {};
/// A wait of game seconds (scaled time).
struct Seconds {
    float m_fSeconds = 0;
};

enum class TaskWait : std::uint8_t { None, NextFrame, EndOfFrame, Seconds, Nested };

namespace Detail {

struct TaskPromiseBase {
    TaskWait m_wait = TaskWait::None;
    double m_dWaitUntil = 0;                          // game time, for TaskWait::Seconds
    std::coroutine_handle<TaskPromiseBase> m_nested;  // the task this one waits on; owned by its awaiter
    bool m_bFailed = false;

    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept;

    template <class W>
    struct WaitAwaiter {
        TaskPromiseBase* m_promise;
        TaskWait m_kind;
        double m_dUntil;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) noexcept {
            m_promise->m_wait = m_kind;
            m_promise->m_dWaitUntil = m_dUntil;
        }
        void await_resume() noexcept { m_promise->m_wait = TaskWait::None; }
    };
    WaitAwaiter<NextFrame> await_transform(NextFrame) noexcept { return {this, TaskWait::NextFrame, 0}; }
    WaitAwaiter<EndOfFrame> await_transform(EndOfFrame) noexcept { return {this, TaskWait::EndOfFrame, 0}; }
    WaitAwaiter<Seconds> await_transform(Seconds s) noexcept;
    template <class A>
    A&& await_transform(A&& awaitable) noexcept {
        return std::forward<A>(awaitable);
    }
};

/// Steps shared by every Task<T>; they work on the type-erased promise.
bool StepHandle(std::coroutine_handle<TaskPromiseBase> h);
bool StepNestedHandle(std::coroutine_handle<TaskPromiseBase> h);
bool AdvanceHandle(std::coroutine_handle<TaskPromiseBase> h, double now, bool endOfFrame);

template <class T>
struct TaskPromise : TaskPromiseBase {
    std::optional<T> m_value;
    void return_value(T value) { m_value.emplace(std::move(value)); }
};
template <>
struct TaskPromise<void> : TaskPromiseBase {
    void return_void() noexcept {}
};

}  // namespace Detail

template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : Detail::TaskPromise<T> {
        Task get_return_object() { return Task(Handle::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(m_handle); }
    bool IsDone() const { return !m_handle || m_handle.done(); }
    /// True when the task ended by an exception (already logged).
    bool Failed() const { return m_handle && m_handle.promise().m_bFailed; }
    TaskWait Waiting() const { return m_handle ? m_handle.promise().m_wait : TaskWait::None; }

    /// One step by hand, whatever the task waits for: a task it awaits advances one step of its own, and this
    /// one resumes, up to its next pause, only in the step where that one ends. Timed waits are ignored at every
    /// depth. Returns true while the task has more steps.
    bool Step() { return Detail::StepNestedHandle(Erased()); }
    /// One scheduler step at game time `now`: honours waits and nested tasks. Returns true while running.
    bool Advance(double now, bool endOfFrame = false) { return Detail::AdvanceHandle(Erased(), now, endOfFrame); }

    /// The value of a finished task (T{} when it failed or was abandoned).
    T Result() requires(!std::is_void_v<T>) {
        if (!m_handle || !m_handle.promise().m_value) return T{};
        return std::move(*m_handle.promise().m_value);
    }

    /// Awaiting a task runs it as a nested step of the awaiting one.
    struct Awaiter {
        Task m_task;
        bool await_ready() {
            // The nested task's first step runs now; when it ends at once, the outer task goes on.
            return !Detail::StepHandle(m_task.Erased());
        }
        template <class P>
        void await_suspend(std::coroutine_handle<P> outer) noexcept {
            auto& promise = outer.promise();
            promise.m_wait = TaskWait::Nested;
            promise.m_nested = m_task.Erased();
        }
        T await_resume() {
            if constexpr (!std::is_void_v<T>) return m_task.Result();
        }
    };
    Awaiter operator co_await() && noexcept { return Awaiter{std::move(*this)}; }

    std::coroutine_handle<Detail::TaskPromiseBase> Erased() const {
        if (!m_handle) return {};
        return std::coroutine_handle<Detail::TaskPromiseBase>::from_address(m_handle.address());
    }

private:
    explicit Task(Handle h) : m_handle(h) {}
    void Reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

}  // namespace Korvane::Engine
