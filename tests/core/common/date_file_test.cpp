/*
 * Checks date patterns, time stamps, unique keys and the file helpers. Dates are built from local
 * fields and formatted back as local time, so the expected texts do not depend on the machine's
 * time zone. The file tests use relative paths inside a folder of their own, which the fixture
 * makes the working folder and later leaves and deletes. Where an error should be logged, the
 * pending log is cleared first so that the count belongs to that one call.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/common/common_fun.h"
#include "core/common/date_convert.h"
#include "core/common/file_helper.h"
#include "core/log/debug_ex.h"

namespace Korvane::Qev::Common {
namespace {

namespace fs = std::filesystem;

TEST(DateConvert, FixedPatternsUseAsciiDigitsAndAnInvariantDayHalf) {
    const DateTime afternoon = DateConvert::FromLocal(2024, 3, 5, 13, 7, 9, 45);
    EXPECT_EQ(DateConvert::Short24Pattern(afternoon), "2024_03_05");
    EXPECT_EQ(DateConvert::Short24Pattern(afternoon, "."), "2024.03.05");
    EXPECT_EQ(DateConvert::Normal24Pattern(afternoon), "2024-03-05 13:07:09");
    EXPECT_EQ(DateConvert::Normal24Pattern(afternoon, "/", "."), "2024/03/05 13.07.09");
    EXPECT_EQ(DateConvert::Normal24PatternNoSeparator(afternoon), "20240305130709");
    EXPECT_EQ(DateConvert::Normal12Pattern(afternoon), "2024-03-05 01:07:09 PM");
    // Seconds left out count as zero, and the hour after midnight is written as 12 AM, not 00.
    EXPECT_EQ(DateConvert::Normal12Pattern(DateConvert::FromLocal(2024, 3, 5, 0, 30)), "2024-03-05 12:30:00 AM");
}

TEST(DateConvert, CustomPatterns) {
    const DateTime t = DateConvert::FromLocal(2024, 3, 5, 9, 4, 2, 7);
    // The number of repeated letters sets the form: d gives 5 and dddd gives Tuesday, while fff
    // pads 7 milliseconds to 007. Quoted text and a character after a backslash are copied as they
    // are.
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"yyyy-MM-dd HH:mm:ss", "2024-03-05 09:04:02"},
        {"yy/M/d H:m:s", "24/3/5 9:4:2"},
        {"dddd, MMMM d", "Tuesday, March 5"},
        {"ddd MMM", "Tue Mar"},
        {"hh:mm tt", "09:04 AM"},
        {"HH:mm:ss.fff", "09:04:02.007"},
        {"'day' d \\d", "day 5 d"},
    };
    for (const auto& c : cases) EXPECT_EQ(DateConvert::DatePattern(t, c.format), c.text) << c.format;
}

TEST(DateConvert, TimeStampsAreUnixMilliseconds) {
    const DateTime t = DateConvert::GetDateTimeByTimeStamp(1700000000123);
    EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count(), 1700000000123);
    // The largest possible stamp must not throw; which date it gives is left open.
    EXPECT_NO_THROW(DateConvert::GetDateTimeByTimeStamp(INT64_MAX));
}

TEST(CommonFun, KeysIncreaseStrictly) {
    std::int64_t last = CommonFun::GetUniqueKey();
    // Calls this close together may see the same clock reading, yet each key still has to be
    // greater than the one before.
    for (int i = 0; i < 1000; ++i) {
        const std::int64_t key = CommonFun::GetUniqueKey();
        EXPECT_GT(key, last);
        last = key;
    }
    // Ticks since year 1: 2024 lies between 6.38e17 and 6.39e17.
    EXPECT_GT(last, 638000000000000000LL);
}

/// A fresh folder for each test, made the working folder so relative paths land in it.
class FileHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, which keeps the folders of different tests apart.
        m_root = fs::temp_directory_path() /
                 ("qev_file_helper_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before TearDown may have left under the same name.
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        m_previous = fs::current_path();
        fs::current_path(m_root);
    }
    void TearDown() override {
        // Steps out before the folder is deleted; the next SetUp asks for the current path, and
        // that fails if the folder no longer exists.
        fs::current_path(m_previous);
        fs::remove_all(m_root);
    }
    fs::path m_root, m_previous;
};

TEST_F(FileHelperTest, CreateFolderDepthSkipsTheFileName) {
    // Backslashes count as separators too, and the part after the last one is taken as a file name
    // and not created.
    FileHelper::CreateFolderDepth("a\\b\\c.txt");
    EXPECT_TRUE(fs::is_directory("a/b"));
    EXPECT_FALSE(fs::exists("a/b/c.txt"));
    // A trailing slash leaves no file name, so y itself becomes a folder.
    FileHelper::CreateFolderDepth("x/y/");
    EXPECT_TRUE(fs::is_directory("x/y"));
    FileHelper::CreateFolderDepth((m_root / "abs/deep/file.bin").string());
    EXPECT_TRUE(fs::is_directory(m_root / "abs/deep"));
}

TEST_F(FileHelperTest, CreateFileKeepsOrReplaces) {
    { std::ofstream("kept.txt") << "data"; }
    FileHelper::CreateFile("kept.txt");
    EXPECT_EQ(fs::file_size("kept.txt"), 4u);
    // With true the file is emptied, while the plain call above leaves its four bytes alone.
    FileHelper::CreateFile("kept.txt", true);
    EXPECT_EQ(fs::file_size("kept.txt"), 0u);
    FileHelper::DeleteFile("kept.txt");
    // Deleting a file that is already gone is not an error.
    FileHelper::DeleteFile("kept.txt");
    EXPECT_FALSE(fs::exists("kept.txt"));

    FileHelper::CreateFolder("f/g");
    { std::ofstream("f/g/x") << "1"; }
    EXPECT_TRUE(FileHelper::ExistFolder("f/g"));
    // With both flags set, an existing folder is replaced by an empty one, even though it has
    // content.
    FileHelper::CreateFolder("f", true, true);
    EXPECT_TRUE(FileHelper::ExistFolder("f"));
    EXPECT_FALSE(fs::exists("f/g"));
    // Missing parent folders are not created on the way; the call throws.
    EXPECT_THROW(FileHelper::CreateFile("missing/folder/file"), fs::filesystem_error);
    FileHelper::DeleteFolder("f");
    EXPECT_FALSE(FileHelper::ExistFolder("f"));
}

TEST_F(FileHelperTest, GetFilesMatchesNamesParentFolderFirstAndSkipsHiddenFolders) {
    fs::create_directories("data/sub");
    fs::create_directories("data/.git");
    for (const char* f : {"data/b.log", "data/a.log", "data/c.txt", "data/sub/d.log", "data/.git/e.log"})
        std::ofstream(f) << "x";
    const auto all = FileHelper::GetFiles("data", "*.log", true);
    ASSERT_TRUE(all);
    // Names are sorted within a folder, and a folder's own files come before those of its
    // subfolders. The match under .git is left out.
    EXPECT_EQ(*all, (std::vector<std::string>{"data/a.log", "data/b.log", "data/sub/d.log"}));
    EXPECT_EQ(FileHelper::GetFiles("data", "?.txt", false)->size(), 1u);

    DebugEx::Clear();
    // A missing folder gives no list at all, not an empty one, and logs one entry.
    EXPECT_EQ(FileHelper::GetFiles("nowhere", "*", false), std::nullopt);
    EXPECT_EQ(DebugEx::PendingCount(), 1u);
    DebugEx::Clear();
}

TEST(FileHelper, PathParts) {
    EXPECT_EQ(FileHelper::GetFileName("Res\\Data\\item.bytes"), "item");
    // Only the last extension is cut off, so "c.tar.gz" keeps its ".tar".
    EXPECT_EQ(FileHelper::GetFileName("a.b/c.tar.gz"), "c.tar");
    // The parent keeps its trailing slash, so a file name can be appended directly; without a
    // folder the result is empty.
    EXPECT_EQ(FileHelper::GetParentPath("a/b/c.txt"), "a/b/");
    EXPECT_EQ(FileHelper::GetParentPath("c.txt"), "");
}

}  // namespace
}  // namespace Korvane::Qev::Common
