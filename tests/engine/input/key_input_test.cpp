#include <gtest/gtest.h>

#include "engine/input/key_input.h"
#include "engine/platform/window.h"

namespace Korvane::Engine::Testing {
namespace {

WindowEvent Key(WindowEventType type, std::string name, bool repeat = false) {
    WindowEvent e;
    e.m_type = type;
    e.m_strKeyName = std::move(name);
    e.m_bRepeat = repeat;
    return e;
}

TEST(KeyInput, KeysGoDownOnceStayHeldAndGoUp) {
    KeyInput::Reset();
    KeyInput::FeedWindowEvent(Key(WindowEventType::KeyDown, "W"));
    EXPECT_FALSE(KeyInput::IsHeld("W")) << "nothing changes before the frame begins";
    KeyInput::BeginFrame();
    EXPECT_TRUE(KeyInput::IsHeld("W"));
    EXPECT_TRUE(KeyInput::WentDown("W"));
    EXPECT_TRUE(KeyInput::AnyWentDown());

    // A repeat is no press; the key stays held without going down again.
    KeyInput::FeedWindowEvent(Key(WindowEventType::KeyDown, "W", true));
    KeyInput::FeedWindowEvent(Key(WindowEventType::KeyDown, "Left Shift"));
    KeyInput::BeginFrame();
    EXPECT_TRUE(KeyInput::IsHeld("W"));
    EXPECT_FALSE(KeyInput::WentDown("W"));
    EXPECT_TRUE(KeyInput::WentDown("Left Shift"));

    KeyInput::FeedWindowEvent(Key(WindowEventType::KeyUp, "W"));
    KeyInput::BeginFrame();
    EXPECT_FALSE(KeyInput::IsHeld("W"));
    EXPECT_TRUE(KeyInput::WentUp("W"));
    EXPECT_FALSE(KeyInput::AnyWentDown());
    KeyInput::BeginFrame();
    EXPECT_FALSE(KeyInput::WentUp("W"));

    // Losing the focus lets go of every held key, which would otherwise never be reported.
    WindowEvent lost;
    lost.m_type = WindowEventType::FocusLost;
    KeyInput::FeedWindowEvent(lost);
    KeyInput::BeginFrame();
    EXPECT_FALSE(KeyInput::IsHeld("Left Shift"));
    EXPECT_TRUE(KeyInput::WentUp("Left Shift"));

    // Pressed and let go between two frames: a press is seen, and the key is not left held.
    KeyInput::PressKey("Space");
    KeyInput::ReleaseKey("Space");
    KeyInput::BeginFrame();
    EXPECT_TRUE(KeyInput::WentDown("Space"));
    EXPECT_TRUE(KeyInput::WentUp("Space"));
    EXPECT_FALSE(KeyInput::IsHeld("Space"));
    KeyInput::Reset();
}

}  // namespace
}  // namespace Korvane::Engine::Testing
