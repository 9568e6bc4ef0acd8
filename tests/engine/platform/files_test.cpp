/*
 * Exercises file reading, atomic writing, preferences and the device id against real files in a
 * throwaway folder. The app and data paths are shared by the whole process, so the fixture saves
 * them, points them into its own folder and puts them back afterwards. Failures show up in the
 * returned value or error text and, for some, in the log lines that a hook gathers in the fixture.
 * Restarts are imitated by reading from disk again, through a second object on the same path or
 * after dropping a cached value.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/device_info.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/preferences.h"

namespace Korvane::Engine {
namespace {

namespace fs = std::filesystem;

/// A fresh folder per test, used as both package and data folder.
class PlatformFiles : public ::testing::Test {
protected:
    // The process id and test name keep test processes that run side by side out of each other's
    // folders, and remove_all clears what an aborted run left behind. The "data" folder is
    // deliberately not created, because one test checks that it is made on demand.
    void SetUp() override {
        m_previousApp = Paths::AppDir();
        m_previousData = Paths::DataDir();
        m_dir = fs::temp_directory_path() / ("qev_files_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "Res");
        Paths::SetAppDir(m_dir.string());
        Paths::SetDataDir((m_dir / "data").string());
        Log::SetHook([this](const LogRecord& r) { m_log.push_back(r.m_strText); });
    }
    // The hook goes first because it holds a pointer to this fixture. Resetting the device id
    // keeps a value cached from this folder from reaching the next test.
    void TearDown() override {
        Log::SetHook({});
        Paths::SetAppDir(m_previousApp);
        Paths::SetDataDir(m_previousData);
        DeviceInfo::ResetUniqueId();
        fs::remove_all(m_dir);
    }
    void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    // Records reach the hook during Pump, so it must run before the search. The lines pile up from
    // SetUp on, so a match may come from any earlier point in the test.
    bool Logged(const std::string& part) {
        Log::Pump();
        for (const auto& line : m_log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    fs::path m_dir;
    std::string m_previousApp, m_previousData;
    std::vector<std::string> m_log;
};

TEST_F(PlatformFiles, ReadsPathsAndUrlsAndTellsEmptyFromMissing) {
    Write(m_dir / "Res" / "table.json", "[1]");
    Write(m_dir / "Res" / "empty.txt", "");
    Write(m_dir / "with space.txt", "spaced");
    const std::string abs = (m_dir / "Res" / "table.json").string();
    // An empty string and nullopt are different results here: an empty file is a successful read
    // of no bytes, while an absent file or a folder is a failure.
    const struct {
        std::string path;
        std::optional<std::string> contents;  // nullopt: missing
    } cases[] = {
        {"Res/table.json", "[1]"},  // inside the package
        {abs, "[1]"},
        {"file://" + abs, "[1]"},
        {"file://localhost" + abs, "[1]"},
        {"file://" + (m_dir / "with%20space.txt").string(), "spaced"},
        {"Res/empty.txt", ""},
        {"Res/none.txt", std::nullopt},
        {"Res", std::nullopt},  // a folder
    };
    for (const auto& [path, contents] : cases) {
        std::string error;
        const auto bytes = Files::ReadAll(path, &error);
        // A fatal check, because the lines below dereference the optional.
        ASSERT_EQ(bytes.has_value(), contents.has_value()) << path << ": " << error;
        if (contents) {
            EXPECT_EQ(std::string(bytes->begin(), bytes->end()), *contents) << path;
        } else {
            EXPECT_NE(error.find(Paths::Resolve(path)), std::string::npos) << "the error names the file: " << error;
        }

        const auto read = Files::ReadAsync(path);
        // Waits for at least two seconds at 1 ms a turn, so a read that never finishes fails the
        // test instead of hanging it.
        for (int i = 0; i < 2000 && !read->IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(read->IsDone()) << path;
        // The error text alone marks failure, so for an empty file it must be empty just like the
        // data.
        EXPECT_EQ(read->Error().empty(), contents.has_value()) << path << ": " << read->Error();
        if (contents) {
            EXPECT_EQ(std::string(read->Data().begin(), read->Data().end()), *contents) << path;
        }
    }
}

TEST_F(PlatformFiles, AtomicWritesReplaceWholeFilesAndUnwritableFoldersAreReported) {
    const std::string path = (m_dir / "state.json").string();
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("old")));
    ASSERT_TRUE(Files::WriteAtomic(path, std::string_view("new")));
    EXPECT_EQ(Files::ReadText(path), "new");
    EXPECT_FALSE(fs::exists(path + ".tmp")) << "no temporary file is left beside it";

    std::string error;
    // The parent folders do not exist and WriteAtomic does not make them, so the write fails and
    // names the path.
    EXPECT_FALSE(Files::WriteAtomic((m_dir / "no" / "such" / "x").string(), std::string_view("x"), &error));
    EXPECT_NE(error.find("no/such/x"), std::string::npos) << error;

    EXPECT_TRUE(Paths::EnsureDataDir());
    EXPECT_TRUE(fs::is_directory(m_dir / "data")) << "made on demand";
    // Folders cannot be created under /proc, even by root, which makes this failure dependable.
    Paths::SetDataDir("/proc/qev-cannot-be-here");
    EXPECT_FALSE(Paths::EnsureDataDir(&error));
    EXPECT_TRUE(Logged("/proc/qev-cannot-be-here")) << "reported, not fatal";
}

TEST_F(PlatformFiles, PreferencesSurviveReloadKeepTheirKindsAndSaveAtomically) {
    const std::string path = Paths::DataPath(Preferences::FILE_NAME);
    {
        Preferences& prefs = Preferences::Main();
        prefs.SetInt("level", 7);
        prefs.SetFloat("volume", 3.0f);
        prefs.SetString("name", "Ånna 中");
        prefs.SetString("gone", "x");
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Save());
        // Set after Save, so it exists only in memory and must be absent when the file is read
        // again.
        prefs.SetInt("unsaved", 1);
    }
    // A second object on the same path sees what reached the disk, not what Main still holds in
    // memory.
    Preferences reread(path);
    EXPECT_EQ(reread.GetInt("level"), 7);
    EXPECT_EQ(reread.GetFloat("volume"), 3.0f);
    // The stored kind decides: asking for an int under a float key yields the given default,
    // though 3.0 would convert exactly.
    EXPECT_EQ(reread.GetInt("volume", -1), -1) << "a whole-number float stays a float";
    EXPECT_EQ(reread.GetString("name"), "Ånna 中");
    EXPECT_FALSE(reread.HasKey("gone"));
    EXPECT_FALSE(reread.HasKey("unsaved"));
    EXPECT_EQ(reread.GetString("missing", "fallback"), "fallback");
    EXPECT_FALSE(fs::exists(path + ".tmp"));

    Write(path, "{\"level\": {\"int\": 7");
    // Loading a broken file does not fail the constructor; it logs, starts empty and can be saved
    // over, as the next lines show.
    Preferences corrupt(path);
    EXPECT_TRUE(Logged(path + "' is corrupt")) << "the corrupt file is named";
    EXPECT_FALSE(corrupt.HasKey("level"));
    corrupt.SetInt("level", 8);
    ASSERT_TRUE(corrupt.Save());
    EXPECT_EQ(Preferences(path).GetInt("level"), 8);

    // 4294967297 is 2^32 + 1 and would wrap to 1. The other bad entries have a string where a
    // float belongs and a bare number with no kind; they are dropped one by one, so "coins"
    // survives.
    Write(path, R"({"level": {"int": 4294967297}, "coins": {"int": -12}, "name": {"float": "x"}, "v": 3})");
    Preferences mixed(path);
    EXPECT_FALSE(mixed.HasKey("level")) << "an int past 32 bits is refused, not wrapped";
    EXPECT_EQ(mixed.GetInt("coins"), -12);
    EXPECT_FALSE(mixed.HasKey("name"));
    EXPECT_FALSE(mixed.HasKey("v"));
    EXPECT_TRUE(Logged(path + "' has a malformed entry 'level'"));

    Preferences nowhere("/proc/qev-cannot-be-here/preferences.json");
    nowhere.SetInt("a", 1);
    EXPECT_FALSE(nowhere.Save());
    EXPECT_TRUE(Logged("Preferences Save error"));
}

TEST_F(PlatformFiles, DeviceIdIsStablePerDataFolderAndFactsComeFromTheHost) {
    const std::string id = DeviceInfo::UniqueId();
    EXPECT_EQ(id.size(), 32u);
    // Drops the cached id, so the next call has to find it again in the data folder.
    DeviceInfo::ResetUniqueId();
    EXPECT_EQ(DeviceInfo::UniqueId(), id) << "kept in the data folder across runs";
    Paths::SetDataDir((m_dir / "other").string());
    DeviceInfo::ResetUniqueId();
    EXPECT_NE(DeviceInfo::UniqueId(), id);

    EXPECT_GT(DeviceInfo::MemoryMiB(), 0u);
    EXPECT_GE(DeviceInfo::ProcessorCount(), 1);
    EXPECT_FALSE(DeviceInfo::OperatingSystem().empty());
    EXPECT_FALSE(DeviceInfo::Model().empty());
    EXPECT_EQ(DeviceInfo::ScreenSize(), IVec2(0, 0)) << "unknown until the window says";
}

}  // namespace
}  // namespace Korvane::Engine
