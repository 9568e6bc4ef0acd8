/*
 * Collects log records from any thread in a locked queue and writes them out one at a time. Log,
 * LogWarning and LogError pass through Enqueue, which stores the text with raw return addresses;
 * Process takes the oldest record, renders its stack and calls DebugLog, which feeds the viewer
 * and then the engine's log. The lock covers only queue and viewer access, not the writing, so a
 * writer may itself log.
 */
#include "core/log/debug_ex.h"

#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>

#include <fmt/format.h>

namespace Korvane::Qev::Common {
namespace {

// Frames taken by the capture itself, Enqueue and the public logging operation.
constexpr int OWN_FRAMES = 3;

struct LogQueue {
    std::mutex m_lock;  // every enqueue, and the emptiness test with the dequeue, take it
    std::deque<DebugInfo> m_cache;
    DebugEx::Viewer m_viewer;
};

LogQueue& Queue() {
    static LogQueue queue;
    return queue;
}

// Relaxed reads suffice because no other data depends on the flag; a thread may merely notice a
// change a little late.
std::atomic<bool> s_bCaptureStacks{true};

/// The caller's return addresses, the logger's own frames left out.
[[gnu::noinline]] void CaptureStack(DebugInfo& info) {
    // Room for 12 + 3 = 15 addresses, so 12 remain for the caller after the logger's own are
    // dropped.
    void* frames[DebugInfo::STACK_DEPTH + OWN_FRAMES];
    const int count = backtrace(frames, static_cast<int>(DebugInfo::STACK_DEPTH) + OWN_FRAMES);
    // With nothing beyond the logger's own frames, m_nFrames stays 0 and RenderStack returns an
    // empty text. Otherwise 8 captured frames, for example, leave 5.
    if (count <= OWN_FRAMES) return;
    info.m_nFrames = static_cast<std::size_t>(count - OWN_FRAMES);
    std::copy_n(frames + OWN_FRAMES, info.m_nFrames, info.m_Frames.begin());
}

/// The captured stack, one frame a line. Release builds carry no symbol names for the game's own code, so frames
/// read as module and offset.
std::string RenderStack(const DebugInfo& info) {
    if (info.m_nFrames == 0) return {};
    // backtrace_symbols returns one malloc block that holds both the pointers and the strings, so
    // a single free releases everything.
    std::unique_ptr<char*, decltype(&std::free)> names(
        backtrace_symbols(info.m_Frames.data(), static_cast<int>(info.m_nFrames)), &std::free);
    if (!names) return {};
    std::string text;
    for (std::size_t i = 0; i < info.m_nFrames; ++i) {
        if (i > 0) text += '\n';
        text += names.get()[i];
    }
    return text;
}

}  // namespace

// Inlining this function, CaptureStack or a public logging operation would remove a frame that
// OWN_FRAMES counts, and the caller's own frame would be skipped instead.
[[gnu::noinline]] void DebugEx::Enqueue(std::string str, std::int32_t nErrorCode, Engine::LogType type) {
    DebugInfo info;
    info.m_Callback = Callback<std::string, std::string, Engine::LogType>::Of(&DebugEx::DebugLog);
    info.m_Param1 = std::move(str);
    // Text "load failed" with code 42 becomes "load failed--ErrCode:[42]". Code 0 is a real code
    // and gets a suffix too.
    if (nErrorCode != NO_CODE) info.m_Param1 += fmt::format("--ErrCode:[{}]", nErrorCode);
    // Taken before the lock, so that walking the stack does not hold up other logging threads.
    if (s_bCaptureStacks.load(std::memory_order_relaxed)) CaptureStack(info);
    info.m_Param3 = type;
    auto& q = Queue();
    std::lock_guard lock(q.m_lock);
    q.m_cache.push_back(std::move(info));
}

[[gnu::noinline]] void DebugEx::Log(std::string str, std::int32_t nErrorCode) {
    Enqueue(std::move(str), nErrorCode, Engine::LogType::Log);
}

[[gnu::noinline]] void DebugEx::LogWarning(std::string str, std::int32_t nErrorCode) {
    Enqueue(std::move(str), nErrorCode, Engine::LogType::Warning);
}

[[gnu::noinline]] void DebugEx::LogError(std::string str, std::int32_t nErrorCode) {
    Enqueue(std::move(str), nErrorCode, Engine::LogType::Error);
}

void DebugEx::Process() {
    try {
        // The record is moved out so that the lock ends with the inner block. DebugLog locks the
        // same non-recursive mutex and would deadlock if it were still held.
        std::optional<DebugInfo> info;
        {
            auto& q = Queue();
            std::lock_guard lock(q.m_lock);
            if (q.m_cache.empty()) return;
            info = std::move(q.m_cache.front());
            q.m_cache.pop_front();
        }
        if (info->m_Param2.empty()) info->m_Param2 = RenderStack(*info);
        if (info->m_Callback) info->m_Callback(info->m_Param1, info->m_Param2, info->m_Param3);
    } catch (const std::exception& e) {
        // Goes straight to the engine's log, since a queued report would return to the writer that
        // just threw. The failed record is already off the queue and is not retried.
        Engine::Log::Exception("DebugEx.Process", e.what());
    } catch (...) {
        Engine::Log::Exception("DebugEx.Process", "unknown exception");
    }
}

void DebugEx::DebugLog(std::string str, std::string callstack, Engine::LogType log) {
    Viewer viewer;
    {
        auto& q = Queue();
        std::lock_guard lock(q.m_lock);
        // Copied under the lock and called after it, so a viewer can log or call SetViewer without
        // locking a mutex its thread already holds.
        viewer = q.m_viewer;
    }
    viewer(str, callstack, log);
    EditorLog(std::move(str), std::move(callstack), log);
}

void DebugEx::EditorLog(std::string str, std::string callstack, Engine::LogType log) {
    // The separator is added even when the stack is empty, so "x" is written as "x\r\n".
    std::string text = std::move(str) + "\r\n" + callstack;
    switch (log) {
        case Engine::LogType::Error:
            Engine::Log::Error(std::move(text));
            break;
        case Engine::LogType::Warning:
            Engine::Log::Warning(std::move(text));
            break;
        default:
            Engine::Log::Info(std::move(text));
            break;
    }
}

void DebugEx::SetViewer(Viewer viewer) {
    auto& q = Queue();
    std::lock_guard lock(q.m_lock);
    q.m_viewer = std::move(viewer);
}

// A snapshot: other threads may enqueue before the caller uses the number.
std::size_t DebugEx::PendingCount() {
    auto& q = Queue();
    std::lock_guard lock(q.m_lock);
    return q.m_cache.size();
}

void DebugEx::Clear() {
    auto& q = Queue();
    std::lock_guard lock(q.m_lock);
    q.m_cache.clear();
}

void DebugEx::SetCaptureStacks(bool capture) { s_bCaptureStacks = capture; }

std::string DebugEx::Redact(std::string_view secret) { return secret.empty() ? "<none>" : "<hidden>"; }

}  // namespace Korvane::Qev::Common
