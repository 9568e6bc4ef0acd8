/*
 * Checks that the sleep setting is remembered without a window, applied to windows opened later
 * and followed at once by an open one. The setting is shared by the whole process, so the test
 * ends by putting the system setting back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/platform/window.h"

namespace Korvane::Engine {
namespace {

TEST(EngineScreen, NeverSleepKeepsTheDisplayAwakeForLiveAndLaterWindows) {
    Screen::SetSleepTimeout(Screen::NEVER_SLEEP);
    EXPECT_EQ(Screen::SleepTimeout(), Screen::NEVER_SLEEP);
    EXPECT_FALSE(Screen::KeepsDisplayAwake()) << "no window yet";

    std::string error;
    auto window = Window::Create({.m_nWidth = 16, .m_nHeight = 16, .m_bHeadless = true}, error);
    // A host that cannot open even a headless window skips the rest. Once the first window has
    // opened, a failure for the second counts as an error.
    if (!window) GTEST_SKIP() << "no window: " << error;
    EXPECT_TRUE(Screen::KeepsDisplayAwake()) << "a window opened later keeps the setting";
    Screen::SetSleepTimeout(Screen::SYSTEM_SETTING);
    EXPECT_FALSE(Screen::KeepsDisplayAwake()) << "the live window follows at once";
    window.reset();

    window = Window::Create({.m_nWidth = 16, .m_nHeight = 16, .m_bHeadless = true}, error);
    ASSERT_TRUE(window) << error;
    EXPECT_FALSE(Screen::KeepsDisplayAwake()) << "opening a window does not switch sleep off by itself";
    Screen::SetSleepTimeout(Screen::NEVER_SLEEP);
    EXPECT_TRUE(Screen::KeepsDisplayAwake());
    Screen::SetSleepTimeout(Screen::SYSTEM_SETTING);
}

}  // namespace
}  // namespace Korvane::Engine
