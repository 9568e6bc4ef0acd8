// The engine log. Any thread may write; records reach the hook on the main thread, in order, once a frame
// (Runtime calls Log::Pump). Without a hook, records go to standard error.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace Korvane::Engine {

enum class LogType : std::uint8_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogRecord {
    LogType m_type = LogType::Log;
    std::string m_strText;
    std::string m_strStack;
};

class Log {
public:
    using Hook = std::function<void(const LogRecord&)>;

    static void Write(LogType type, std::string text, std::string stack = {});
    static void Info(std::string text) { Write(LogType::Log, std::move(text)); }
    static void Warning(std::string text) { Write(LogType::Warning, std::move(text)); }
    static void Error(std::string text) { Write(LogType::Error, std::move(text)); }
    /// Logs an exception that was caught at a callback or task boundary, with where it was caught.
    static void Exception(std::string_view where, std::string_view what);

    template <class... A>
    static void Infof(fmt::format_string<A...> f, A&&... a) {
        Info(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warningf(fmt::format_string<A...> f, A&&... a) {
        Warning(fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Errorf(fmt::format_string<A...> f, A&&... a) {
        Error(fmt::format(f, std::forward<A>(a)...));
    }

    /// The main-thread hook. Pass an empty hook to restore the default output.
    static void SetHook(Hook hook);
    /// The hook in place, so that a new one can pass records on to it.
    static Hook CurrentHook();
    /// Hands every queued record to the hook. Main thread only.
    static void Pump();
    /// Counts of records written since start, by type; tests and the driver read them.
    static std::uint64_t Count(LogType type);
    /// Echo records to standard error even when a hook is set.
    static void SetEcho(bool echo);
};

}  // namespace Korvane::Engine
