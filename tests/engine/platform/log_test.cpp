/*
 * Formats log lines from many argument types and checks the text and type that a hook receives
 * once Pump has run.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace Korvane::Engine {
namespace {

// Has a byte as its underlying type, so the expected "3" also shows that it prints as a number and
// not as a character.
enum class Slot : std::uint8_t { Head = 3 };

TEST(EngineLog, FormattedLinesFillPlaceholdersInOrderAndReachTheHookWithTheirType) {
    std::vector<LogRecord> seen;
    Log::SetHook([&](const LogRecord& r) { seen.push_back(r); });
    const char* none = nullptr;
    const std::string name = "floor";
    Log::Errorf("bundle '{}' object {} of {}: {}", name, 2u, std::int64_t(-7), none);
    Log::Warningf("speed {} m/s, scale {}, ratio {}, on {}", 5.0f, 0.1f, 2.5, true);
    Log::Infof("{{literal}} {} {} {}", 'x', Slot::Head, std::string_view("view"));
    Log::Infof("short {} {}", 1);
    Log::Pump();
    // The hook writes to the local vector, so it has to be removed before the vector goes away.
    Log::SetHook({});

    // Fatal, because the checks below index the four records.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].m_type, LogType::Error);
    EXPECT_EQ(seen[0].m_strText, "bundle 'floor' object 2 of -7: (null)");
    EXPECT_EQ(seen[1].m_type, LogType::Warning);
    EXPECT_EQ(seen[1].m_strText, "speed 5 m/s, scale 0.1, ratio 2.5, on true") << "shortest exact numbers";
    EXPECT_EQ(seen[2].m_strText, "{literal} x 3 view");
    EXPECT_EQ(seen[3].m_strText, "short 1 {}") << "a placeholder without an argument stays";
}

}  // namespace
}  // namespace Korvane::Engine
