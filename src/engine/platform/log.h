// The engine log. Any thread may write; records reach the hook on the main thread, in order, once a frame
// (Runtime calls Log::Pump). Without a hook, records go to standard error.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace Korvane::Engine {

enum class LogType : std::uint8_t { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

struct LogRecord {
    LogType m_type = LogType::Log;
    std::string m_strText;
    std::string m_strStack;
};

namespace Detail {

std::string LogNumber(long long value);
std::string LogNumber(unsigned long long value);
std::string LogNumber(float value);
std::string LogNumber(double value);

/// One argument of a formatted log line as text: strings as they are, numbers as their shortest exact form,
/// enums by value.
template <class T>
std::string LogArgument(const T& value) {
    if constexpr (std::is_pointer_v<T> && std::is_convertible_v<const T&, std::string_view>)
        return value ? std::string(value) : std::string("(null)");
    else if constexpr (std::is_convertible_v<const T&, std::string_view>)
        return std::string(std::string_view(value));
    else if constexpr (std::is_same_v<T, bool>)
        return value ? "true" : "false";
    else if constexpr (std::is_same_v<T, char>)
        return std::string(1, value);
    else if constexpr (std::is_enum_v<T>)
        return LogArgument(static_cast<std::underlying_type_t<T>>(value));
    else if constexpr (std::is_floating_point_v<T>)
        return LogNumber(value);
    else if constexpr (std::is_signed_v<T>)
        return LogNumber(static_cast<long long>(value));
    else
        return LogNumber(static_cast<unsigned long long>(value));
}

/// Replaces each "{}" of the pattern with the next argument; "{{" and "}}" stand for braces.
std::string LogFormat(std::string_view pattern, std::initializer_list<std::string> arguments);

}  // namespace Detail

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
    static void Infof(std::string_view pattern, const A&... a) {
        Info(Detail::LogFormat(pattern, {Detail::LogArgument(a)...}));
    }
    template <class... A>
    static void Warningf(std::string_view pattern, const A&... a) {
        Warning(Detail::LogFormat(pattern, {Detail::LogArgument(a)...}));
    }
    template <class... A>
    static void Errorf(std::string_view pattern, const A&... a) {
        Error(Detail::LogFormat(pattern, {Detail::LogArgument(a)...}));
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
