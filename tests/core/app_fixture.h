// A runtime with the first scene's objects built from XML, a scratch data folder, and the engine's log captured
// (until the start-up component hands the log to the log file).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "core/common/game_func.h"
#include "core/log/debug_ex.h"
#include "core/log/game_exception.h"
#include "engine/assets/scene_file.h"
#include "engine/platform/log.h"
#include "engine/platform/phone_bridge.h"
#include "engine/scene/runtime.h"

namespace Korvane::Qev::Testing {

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_data =
            std::filesystem::temp_directory_path() / ("qev_app_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_data);
        Common::GameFunc::SetDataFolder(m_data.string());
        Common::DebugEx::Clear();
        Common::GameException::Reset();
        Engine::Log::Pump();
        Engine::Log::SetHook([this](const Engine::LogRecord& r) { m_log.push_back(r.m_strText); });
    }
    void TearDown() override {
        m_runtime.reset();
        Common::GameException::UnRegisterLog();
        Common::GameException::Reset();
        Engine::Log::SetHook({});
        Common::DebugEx::Clear();
        Common::GameFunc::SetDataFolder({});
        std::filesystem::remove_all(m_data);
    }

    /// Builds the scene text's objects; every Awake has run when it returns.
    void Build(const std::string& text) {
        std::string error;
        const auto document = Engine::SceneFile::Parse(text, "Scenes/test.scene", error);
        ASSERT_TRUE(document) << error;
        ASSERT_TRUE(Engine::SceneFile::Build(*document, m_runtime->Scenes().Active(), error, {})) << error;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_runtime->RunFrame();
    }
    /// Writes out every queued record of the game's log and delivers the engine's.
    void DrainLog() {
        while (Common::DebugEx::PendingCount() > 0) Common::DebugEx::Process();
        Engine::Log::Pump();
    }
    bool Logged(std::string_view part) {
        DrainLog();
        return std::ranges::any_of(m_log, [part](const std::string& s) { return s.find(part) != std::string::npos; });
    }

    std::filesystem::path m_data;
    std::unique_ptr<Engine::Runtime> m_runtime = std::make_unique<Engine::Runtime>();
    std::vector<std::string> m_log;
};

}  // namespace Korvane::Qev::Testing
