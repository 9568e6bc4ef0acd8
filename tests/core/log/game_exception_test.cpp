/*
 * Checks the log file that GameException writes under the data folder. LogCallBack receives text,
 * stack and type, stamps them with the injected clock and appends them to log/<day>.log, a path
 * fixed by the first message until Reset. Most tests call it directly; one goes the whole way from
 * DebugEx through the engine's log. Folder, clock and path are static state, so the fixture sets
 * them up afresh for each test.
 */
#include "core/log/game_exception.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "core/common/game_func.h"
#include "core/log/debug_ex.h"

namespace Korvane::Qev::Common {
namespace {

namespace fs = std::filesystem;

// The clock is handed over as a plain function pointer, which cannot capture, so the time it
// returns lives at namespace scope.
DateTime s_now;
DateTime FixedClock() { return s_now; }

std::string ReadAll(const fs::path& path) {
    // Binary mode keeps line breaks as they were written, which matters for the "\r\n" compared
    // below.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// A fresh data folder and a clock the test sets.
class GameExceptionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        m_data = fs::temp_directory_path() / ("qev_game_exception_" + std::to_string(::getpid()));
        fs::remove_all(m_data);
        fs::create_directories(m_data);
        GameFunc::SetDataFolder(m_data.string());
        GameException::Reset();
        GameException::SetClock(&FixedClock);
    }
    void TearDown() override {
        GameException::UnRegisterLog();
        GameException::Reset();
        GameFunc::SetDataFolder({});
        // One test takes the write permission away; without it the folder's contents could not be
        // deleted.
        fs::permissions(m_data, fs::perms::owner_all);
        fs::remove_all(m_data);
    }
    fs::path m_data;
};

TEST_F(GameExceptionTest, TheFirstMessageNamesTheFileAfterTheDayAndMidnightDoesNotMoveIt) {
    s_now = DateConvert::FromLocal(2024, 3, 5, 23, 59, 58);
    GameException::LogCallBack("first", "stack1", Engine::LogType::Warning);
    s_now = DateConvert::FromLocal(2024, 3, 6, 0, 0, 3);
    GameException::LogCallBack("second", "", Engine::LogType::Exception);
    const fs::path file = m_data / "log" / "2024_03_05.log";
    EXPECT_EQ(GameException::LogPath(), file.string());
    // A line break follows the message but not the stack, so "[Exception]" starts right after
    // "stack1". The second message carries the new day in its stamp while staying in the old day's
    // file.
    EXPECT_EQ(ReadAll(file),
              "[Warning][2024-03-05 23:59:58]first\nstack1"
              "[Exception][2024-03-06 00:00:03]second\n");
    EXPECT_FALSE(fs::exists(m_data / "log" / "2024_03_06.log"));

    // A second run on the same day appends to the same file.
    GameException::Reset();
    GameException::SetClock(&FixedClock);
    s_now = DateConvert::FromLocal(2024, 3, 5, 8, 0, 0);
    GameException::LogCallBack("again", "", Engine::LogType::Log);
    // The new line is 5 + 21 + 6 = 32 characters long with its line break, so finding it at size -
    // 32 proves that it is the last thing in the file.
    EXPECT_EQ(ReadAll(file).find("[Log][2024-03-05 08:00:00]again\n"), ReadAll(file).size() - 32);
}

TEST_F(GameExceptionTest, ARecordReachesTheFileThroughTheEngineLog) {
    s_now = DateConvert::FromLocal(2025, 1, 2, 3, 4, 5);
    Engine::Log::Pump();  // what earlier tests left in the engine's log is not this test's
    GameException::RegisterLog();
    DebugEx::Clear();
    DebugEx::SetViewer({});
    DebugEx::Log("LoginLogic OnLogin success", 1025101);
    // Process moves the record into the engine's log, and Pump then calls the registered callback
    // that writes the file; both steps are needed before reading it.
    DebugEx::Process();
    Engine::Log::Pump();
    const std::string text = ReadAll(m_data / "log" / "2025_01_02.log");
    EXPECT_EQ(text.rfind("[Log][2025-01-02 03:04:05]LoginLogic OnLogin success--ErrCode:[1025101]\r\n", 0), 0u) << text;
}

TEST_F(GameExceptionTest, AnUnwritableFolderLosesTheFileButNotTheGame) {
    fs::permissions(m_data, fs::perms::owner_read | fs::perms::owner_exec);
    s_now = DateConvert::FromLocal(2024, 3, 5, 12, 0, 0);
    // Root ignores permission bits, so for root the folder is pointed at a place under /proc where
    // no directory can be created.
    if (::geteuid() == 0) GameFunc::SetDataFolder("/proc/qev-no-such-folder");
    EXPECT_NO_THROW(GameException::LogCallBack("lost", "", Engine::LogType::Error));
    EXPECT_NO_THROW(GameException::LogCallBack("lost again", "", Engine::LogType::Error));
    // Set-up counts as done even though it could not create the folder, and the second message
    // passes just as quietly as the first.
    EXPECT_TRUE(GameException::IsInited());
    EXPECT_FALSE(fs::exists(m_data / "log"));
}

TEST_F(GameExceptionTest, WithoutADataFolderNothingIsWritten) {
    GameFunc::SetDataFolder({});
    EXPECT_NO_THROW(GameException::LogCallBack("nowhere", "", Engine::LogType::Log));
    EXPECT_EQ(GameException::LogPath(), "");
}

}  // namespace
}  // namespace Korvane::Qev::Common
