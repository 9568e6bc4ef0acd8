// A runtime, a scratch application folder, bundles written there, and the codes the game logged.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "core/log/debug_ex.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Qev::Loader::Testing {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, std::string>>;

/// bundle.json listing Text objects named after the entries, in order.
inline Entries TextBundle(const std::vector<std::pair<std::string, std::string>>& objects) {
    // Files are named by position because object names may repeat: entries a and b become o0.txt
    // and o1.txt. Names go into the JSON unescaped, so they must hold no quotes or backslashes.
    std::string manifest = R"({"objects": [)";
    Entries entries;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const std::string file = "o" + std::to_string(i) + ".txt";
        manifest += (i ? "," : "") + std::string(R"({"name": ")") + objects[i].first +
                    R"(", "type": "Text", "file": ")" + file + R"("})";
        entries.emplace_back(file, objects[i].second);
    }
    manifest += "]}";
    // Goes in front although it is built last, as its text is complete only after the loop.
    entries.emplace(entries.begin(), "bundle.json", manifest);
    return entries;
}

// Base of the loader tests. A derived SetUp calls this one first, because Dir() and the log viewer
// depend on it, and a derived TearDown calls it last.
class LoaderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        m_dir = fs::temp_directory_path() / ("qev_loaders_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        Common::DebugEx::Clear();
        Common::DebugEx::SetViewer(Common::Callback<std::string, std::string, Engine::LogType>::Keyed(
            this, 1, [this](std::string text, std::string, Engine::LogType) { m_logged.push_back(text); }));
    }
    void TearDown() override {
        // The viewer captures this fixture, so it is taken off before the fixture is destroyed.
        Common::DebugEx::SetViewer({});
        Common::DebugEx::Clear();
        fs::remove_all(m_dir);
    }

    std::string Dir() const { return m_dir.string() + "/"; }

    void WriteFile(const std::string& relative, const std::string& data) {
        const fs::path path = m_dir / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << data;
    }
    void WriteBundle(const std::string& relative, const Entries& entries) {
        const fs::path path = m_dir / relative;
        fs::create_directories(path.parent_path());
        int code = 0;
        zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        ASSERT_NE(archive, nullptr);
        for (const auto& [name, data] : entries) {
            // The final 0 leaves the buffer with the caller, and libzip reads it as late as
            // zip_close. The entries must therefore outlive that call, which the reference
            // parameter ensures.
            zip_source_t* source = zip_source_buffer(archive, data.data(), data.size(), 0);
            ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
        }
        ASSERT_EQ(zip_close(archive), 0);
    }

    /// Every record logged so far.
    const std::vector<std::string>& Logged() {
        while (Common::DebugEx::PendingCount() > 0) Common::DebugEx::Process();
        // Records reach m_logged through the viewer while Process runs, so the pending ones are
        // drained before the list is handed out.
        return m_logged;
    }
    /// How many records carry this code.
    int CountCode(std::int32_t code) {
        // The tag is matched at the end of the record, so a number inside the message text does
        // not count.
        const std::string tag = "--ErrCode:[" + std::to_string(code) + "]";
        int n = 0;
        for (const auto& text : Logged()) n += text.ends_with(tag) ? 1 : 0;
        return n;
    }
    int CountText(std::string_view part) {
        int n = 0;
        for (const auto& text : Logged()) n += text.find(part) != std::string::npos ? 1 : 0;
        return n;
    }
    void ClearLog() {
        // Drains first; otherwise records still pending would turn up after the clear.
        Logged();
        m_logged.clear();
    }
    /// Runs frames until done() holds (bundles are read on worker threads); false after the limit.
    template <class F>
    bool RunUntil(F&& done, int limit = 3000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            m_runtime.RunFrame();
            // The first three frames run without a pause; later ones give the workers a
            // millisecond each, so the default limit waits about three seconds or more.
            if (i > 2) usleep(1000);
        }
        return done();
    }

    // As a base member it exists before the members of derived fixtures, some of which create game
    // objects in their initializers.
    Engine::Runtime m_runtime;
    fs::path m_dir;
    std::vector<std::string> m_logged;
};

}  // namespace Korvane::Qev::Loader::Testing
