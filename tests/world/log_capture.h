// Collects what the game logs during one test, so a test can ask for a code or a text; and scratch folders.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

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

/// A scratch folder of this test alone: test runs in parallel must not share one.
inline std::filesystem::path ScratchFolder(const std::string& stem) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           (stem + "_" + std::to_string(::getpid()) + "_" + (test ? test->name() : "setup"));
}

}  // namespace Korvane::Qev::Tests
