#include "engine/platform/log.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>

namespace Korvane::Engine {
namespace {

struct LogState {
    std::mutex m_lock;
    std::deque<LogRecord> m_queue;
    Log::Hook m_hook;
    bool m_echo = false;
    std::array<std::atomic<std::uint64_t>, 5> m_counts{};
};

LogState& State() {
    static LogState state;
    return state;
}

constexpr std::string_view TypeName(LogType type) {
    constexpr std::array<std::string_view, 5> names{"error", "assert", "warning", "info", "exception"};
    return names[static_cast<std::size_t>(type)];
}

void Print(const LogRecord& record) {
    std::fprintf(stderr, "[%.*s] %s\n", int(TypeName(record.m_type).size()), TypeName(record.m_type).data(),
                 record.m_strText.c_str());
    if (!record.m_strStack.empty()) std::fprintf(stderr, "%s\n", record.m_strStack.c_str());
}

}  // namespace

void Log::Write(LogType type, std::string text, std::string stack) {
    auto& s = State();
    s.m_counts[static_cast<std::size_t>(type)]++;
    std::lock_guard lock(s.m_lock);
    s.m_queue.push_back({type, std::move(text), std::move(stack)});
}

void Log::Exception(std::string_view where, std::string_view what) {
    Write(LogType::Exception, std::string(what), fmt::format("at {}", where));
}

void Log::SetHook(Hook hook) {
    auto& s = State();
    std::lock_guard lock(s.m_lock);
    s.m_hook = std::move(hook);
}

Log::Hook Log::CurrentHook() {
    auto& s = State();
    std::lock_guard lock(s.m_lock);
    return s.m_hook;
}

void Log::SetEcho(bool echo) {
    auto& s = State();
    std::lock_guard lock(s.m_lock);
    s.m_echo = echo;
}

void Log::Pump() {
    auto& s = State();
    std::deque<LogRecord> batch;
    Hook hook;
    bool echo;
    {
        std::lock_guard lock(s.m_lock);
        batch.swap(s.m_queue);
        hook = s.m_hook;
        echo = s.m_echo;
    }
    for (const auto& record : batch) {
        if (hook) {
            try {
                hook(record);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "[exception] log hook: %s\n", e.what());
            }
        }
        if (!hook || echo) Print(record);
    }
}

std::uint64_t Log::Count(LogType type) { return State().m_counts[static_cast<std::size_t>(type)].load(); }

}  // namespace Korvane::Engine
