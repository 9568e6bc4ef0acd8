// The game's log. Any part of the client, on any thread, logs a text with a numeric code; records are queued and
// written out on the main thread, one a frame, to the in-game log viewer and to the engine's log (which the
// exception log file hooks). The class is class-wide only and owns the queue.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "core/events/callback.h"
#include "engine/platform/log.h"

namespace Korvane::Qev::Common {

/// One queued record: its writer and the three values handed to it.
struct DebugInfo {
    /// Return addresses kept with a record: enough to find the caller's caller without flooding the log file.
    static constexpr std::size_t STACK_DEPTH = 12;

    Callback<std::string, std::string, Engine::LogType> m_Callback;
    std::string m_Param1;  // the text with its code suffix
    std::string m_Param2;  // the caller's call stack, rendered from m_Frames when the record is written
    Engine::LogType m_Param3 = Engine::LogType::Log;
    // Taking the addresses is cheap on the logging thread; naming them waits for the main thread.
    std::array<void*, STACK_DEPTH> m_Frames{};
    std::size_t m_nFrames = 0;
};

class DebugEx {
public:
    /// The code that means "no code". Any other code has seven digits: level (1 information, 2 warning,
    /// 3 error), four for the class that logs, two for the message within it. The logger does not check it.
    static constexpr std::int32_t NO_CODE = std::numeric_limits<std::int32_t>::min();

    using Viewer = Callback<std::string, std::string, Engine::LogType>;

    /// Queue one record; any thread; returns at once.
    static void Log(std::string str, std::int32_t nErrorCode = NO_CODE);
    static void LogWarning(std::string str, std::int32_t nErrorCode = NO_CODE);
    static void LogError(std::string str, std::int32_t nErrorCode = NO_CODE);

    /// Writes at most one queued record. Called once a frame by the start-up component, main thread only.
    static void Process();

    /// The writer of a record: the in-game log viewer, then the engine's log.
    static void DebugLog(std::string str, std::string callstack, Engine::LogType log);
    /// Writes a record to the engine's log: errors, warnings, and information for every other type.
    static void EditorLog(std::string str, std::string callstack, Engine::LogType log);

    /// The in-game log viewer overlay that also receives every record; empty until the overlay sets itself.
    static void SetViewer(Viewer viewer);
    /// Number of records waiting to be written.
    static std::size_t PendingCount();
    /// Drops every queued record; tests start from an empty queue.
    static void Clear();
    /// Whether records keep their caller's stack (on by default). Tools that log by the million, such as the
    /// fuzz targets, turn it off: taking a stack costs far more than the record itself.
    static void SetCaptureStacks(bool capture);

    /// A secret (token, registration id, key) as it may appear in a log text: never its characters.
    static std::string Redact(std::string_view secret);

private:
    static void Enqueue(std::string str, std::int32_t nErrorCode, Engine::LogType type);
};

}  // namespace Korvane::Qev::Common
