// The exception log file. It hooks the engine's log and appends every message delivered on the main thread,
// the client's own records, engine warnings and caught exceptions alike, to a file named after the date under
// "log/" in the writable data folder. The file is chosen by the first message of a run; a folder that cannot
// be written loses the file's records but never stops the game.
#pragma once

#include <string>

#include "core/common/date_convert.h"
#include "engine/platform/log.h"

namespace Korvane::Qev::Common {

class GameException {
public:
    GameException() = delete;

    /// Subscribes LogCallBack to the engine's log hook; called once by the start-up component.
    static void RegisterLog();
    static void UnRegisterLog();
    /// Appends one message of the engine's log to the day's file. Main thread only.
    static void LogCallBack(const std::string& logString, const std::string& stackTrace, Engine::LogType type);

    static bool IsInited() { return m_IsInited; }
    static const std::string& LogPath() { return m_LogPath; }
    /// Forgets the chosen file, as at the start of a run, and restores the real clock; tests use it.
    static void Reset();
    /// Replaces the clock that dates messages (null restores the real one); tests and scripted runs use it.
    static void SetClock(DateTime (*clock)());

private:
    inline static bool m_IsInited = false;
    inline static std::string m_LogPath;
    inline static bool s_bReportedFailure = false;
    inline static DateTime (*s_clock)() = nullptr;
};

}  // namespace Korvane::Qev::Common
