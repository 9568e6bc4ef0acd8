// Collects what the game logs during one test, so a test can ask for a code or a text.
#pragma once

#include <string>
#include <vector>

#include "core/log/debug_ex.h"
#include "engine/platform/log.h"

namespace Korvane::Qev::Tests {

class LogCapture {
public:
    LogCapture() {
        Common::DebugEx::Clear();
        Engine::Log::Pump();
        Engine::Log::SetHook([this](const Engine::LogRecord& r) { m_texts.push_back(r.m_strText); });
    }
    ~LogCapture() { Engine::Log::SetHook({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Texts() {
        while (Common::DebugEx::PendingCount() > 0) Common::DebugEx::Process();
        Engine::Log::Pump();
        return m_texts;
    }
    int Count(const std::string& part) {
        int n = 0;
        for (const auto& t : Texts()) n += t.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    int CountCode(int code) { return Count("--ErrCode:[" + std::to_string(code) + "]"); }
    void Clear() {
        Texts();
        m_texts.clear();
    }

private:
    std::vector<std::string> m_texts;
};

}  // namespace Korvane::Qev::Tests
