#include "core/log/game_exception.h"

#include <array>
#include <cstdio>
#include <exception>
#include <fstream>

#include "core/common/file_helper.h"
#include "core/common/game_func.h"

namespace Korvane::Qev::Common {
namespace {

constexpr std::string_view LOG_FOLDER = "log/";
constexpr std::string_view LOG_EXTENSION = ".log";

std::string_view TypeName(Engine::LogType type) {
    constexpr std::array<std::string_view, 5> names{"Error", "Assert", "Warning", "Log", "Exception"};
    const auto index = static_cast<std::size_t>(type);
    return index < names.size() ? names[index] : "Log";
}

}  // namespace

void GameException::RegisterLog() {
    // Whoever watched the log before (a scripted run's error check) keeps seeing every record.
    Engine::Log::SetHook([previous = Engine::Log::CurrentHook()](const Engine::LogRecord& record) {
        LogCallBack(record.m_strText, record.m_strStack, record.m_type);
        if (previous) previous(record);
    });
}

void GameException::UnRegisterLog() { Engine::Log::SetHook({}); }

void GameException::Reset() {
    m_IsInited = false;
    m_LogPath.clear();
    s_bReportedFailure = false;
    s_clock = nullptr;
}

void GameException::SetClock(DateTime (*clock)()) { s_clock = clock; }

void GameException::LogCallBack(const std::string& logString, const std::string& stackTrace, Engine::LogType type) {
    const DateTime now = s_clock ? s_clock() : DateConvert::Now();
    try {
        if (!m_IsInited) {
            m_IsInited = true;
            const std::string dataDir = GameFunc::GetWritableDir();
            // Without a data folder there is nowhere to keep the file.
            if (dataDir.empty()) return;
            const std::string folder = dataDir + std::string(LOG_FOLDER);
            m_LogPath = folder + DateConvert::Short24Pattern(now) + std::string(LOG_EXTENSION);
            FileHelper::CreateFolder(folder);
            FileHelper::CreateFile(m_LogPath);
        }
        if (m_LogPath.empty()) return;
        std::ofstream file(m_LogPath, std::ios::binary | std::ios::app);
        file << '[' << TypeName(type) << "][" << DateConvert::Normal24Pattern(now) << ']' << logString << '\n'
             << stackTrace;
        if (!file) throw std::runtime_error("cannot append to " + m_LogPath);
    } catch (const std::exception& e) {
        // The log cannot log its own failure through itself; say it once where a developer will see it.
        if (!s_bReportedFailure) std::fprintf(stderr, "[error] the log file cannot be written: %s\n", e.what());
        s_bReportedFailure = true;
    }
}

}  // namespace Korvane::Qev::Common
