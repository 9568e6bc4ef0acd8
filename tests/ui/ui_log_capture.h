// Records what the game's logger writes while a test runs, so a test can look for a message and its code.
#pragma once

#include <string>
#include <vector>

#include "core/log/debug_ex.h"

namespace Korvane::Qev::Testing {

class LogCapture {
public:
    LogCapture() {
        Common::DebugEx::Clear();
        Common::DebugEx::SetViewer(Common::DebugEx::Viewer::Keyed(
            this, 0, [this](std::string text, std::string, Engine::LogType) { m_lines.push_back(std::move(text)); }));
    }
    ~LogCapture() {
        Common::DebugEx::SetViewer({});
        Common::DebugEx::Clear();
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Writes out every queued record and returns all written so far.
    const std::vector<std::string>& Lines() {
        while (Common::DebugEx::PendingCount() > 0) Common::DebugEx::Process();
        return m_lines;
    }
    bool Contains(const std::string& part) {
        for (const auto& line : Lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

private:
    std::vector<std::string> m_lines;
};

}  // namespace Korvane::Qev::Testing
