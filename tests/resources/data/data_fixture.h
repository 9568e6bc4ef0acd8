// Shared by the data tests: a clean registry and package folder per test, and the log records it produced.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/common/game_func.h"
#include "core/log/debug_ex.h"
#include "engine/platform/log.h"
#include "resources/data/chat_deny_mgr.h"
#include "resources/data/data_files.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "resources/data/table_writer.h"
#include "resources/loaders/text_loader.h"

namespace Korvane::Qev::Data {

struct LoggedRecord {
    Engine::LogType m_type;
    std::string m_text;
};

class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Records left over from an earlier test are flushed before the hook is set, so m_log
        // begins empty.
        Common::DebugEx::Clear();
        Engine::Log::Pump();
        Engine::Log::SetHook([this](const Engine::LogRecord& r) { m_log.push_back({r.m_type, r.m_strText}); });
        m_dir = std::filesystem::temp_directory_path() /
                ("qev_data_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // An earlier run that was cut short may have left its folder behind, and old files would
        // change what the loaders find.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "app");
        std::filesystem::create_directories(m_dir / "data");
        // The folders must be set before InitTextLoader, which is given the application folder.
        Common::GameFunc::SetAppFolder((m_dir / "app").string());
        Common::GameFunc::SetDataFolder((m_dir / "data").string());
        Loader::TextLoader::Instance().Clear();
        Loader::TextLoader::Instance().InitTextLoader(Common::GameFunc::GetAppDir());
        StaticData::ResetForTests();
        Tips::SystemTips::Clear();
        Chat::ChatDenyMgr::ResetForTests();
    }
    void TearDown() override {
        // The hook captures this fixture, so it has to go before the object does.
        Engine::Log::SetHook({});
        std::filesystem::remove_all(m_dir);
    }

    /// Every record logged so far, written out.
    const std::vector<LoggedRecord>& Logged() {
        while (Common::DebugEx::PendingCount() > 0) Common::DebugEx::Process();
        // Records pass through two queues: DebugEx is drained into the engine log first, and the
        // pump then hands them to the hook. Pumping first would miss the ones still pending.
        Engine::Log::Pump();
        return m_log;
    }
    // Counts over the whole test so far, not since the last call. The closing bracket in the tag
    // keeps a code from matching a longer one that begins with the same digits.
    int CountCode(std::int32_t code) {
        const std::string tag = "--ErrCode:[" + std::to_string(code) + "]";
        int count = 0;
        for (const auto& record : Logged()) count += record.m_text.find(tag) != std::string::npos ? 1 : 0;
        return count;
    }
    bool LoggedText(const std::string& part) {
        for (const auto& record : Logged())
            if (record.m_text.find(part) != std::string::npos) return true;
        return false;
    }

    // Creates missing parent folders and writes by length, so zero bytes inside a table survive.
    void WritePackaged(const std::string& relative, std::string_view bytes) {
        const auto path = m_dir / "app" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    void WriteTable(const std::string& name, const TableWriter& w) {
        const auto& b = w.Bytes();
        WritePackaged("Res/StaticData/" + name + ".bytes",
                      std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
    }
    /// Parses `w` with a manager's own section loader.
    template <class Mgr>
    static void Parse(Mgr& mgr, const TableWriter& w) {
        // Skips files and the text loader altogether. The reader works on the bytes of w, which
        // must stay alive until Load returns.
        TableReader reader(w.Bytes());
        mgr.Load(reader);
    }

    std::filesystem::path m_dir;
    std::vector<LoggedRecord> m_log;
};

}  // namespace Korvane::Qev::Data
