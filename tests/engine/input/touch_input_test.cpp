/*
 * Feeds presses, releases and mouse events to TouchInput and checks the touches and scrolls that
 * each BeginFrame publishes. Input is queued between frames, and nothing is read until the next
 * BeginFrame applies it. The state is static, so both tests begin with Reset.
 */
#include <gtest/gtest.h>

#include "engine/input/touch_input.h"
#include "engine/platform/window.h"

namespace Korvane::Engine::Testing {
namespace {

TEST(TouchInput, AFingerPressedAndLiftedInOneFrameStillShowsBothPhases) {
    TouchInput::Reset();
    TouchInput::Press(3, {10, 10});
    // Both events arrive before a single frame. The release is held back one frame so that Began
    // is not lost, and its position (12, 10) appears together with Ended.
    TouchInput::Release(3, {12, 10});
    TouchInput::BeginFrame();
    ASSERT_NE(TouchInput::FindTouch(3), nullptr);
    EXPECT_EQ(TouchInput::FindTouch(3)->m_phase, TouchPhase::Began);
    TouchInput::BeginFrame();
    EXPECT_EQ(TouchInput::FindTouch(3)->m_phase, TouchPhase::Ended);
    EXPECT_EQ(TouchInput::FindTouch(3)->m_v2Position, Vec2(12, 10));
    TouchInput::BeginFrame();
    EXPECT_EQ(TouchInput::FindTouch(3), nullptr);
}

TEST(TouchInput, TheMouseIsOneFingerAndMovesOnlyWhileHeld) {
    TouchInput::Reset();
    auto mouse = [](WindowEventType type, int x, int button = 1) {
        WindowEvent e;
        e.m_type = type;
        e.m_nX = x;
        e.m_nY = 5;
        e.m_nButton = button;
        TouchInput::FeedWindowEvent(e);
    };
    mouse(WindowEventType::MouseMove, 1);  // hovering presses nothing
    WindowEvent wheel;
    wheel.m_type = WindowEventType::MouseWheel;
    wheel.m_fWheel = 0.5f;
    // The event carries no position of its own here; it takes (1, 5) from the hover before it.
    // Half a notch scrolls half of WHEEL_STEP_PIXELS.
    TouchInput::FeedWindowEvent(wheel);  // but the wheel scrolls where the mouse is
    TouchInput::BeginFrame();
    EXPECT_TRUE(TouchInput::Touches().empty());
    ASSERT_EQ(TouchInput::Scrolls().size(), 1u);
    EXPECT_EQ(TouchInput::Scrolls()[0].m_v2Position, Vec2(1, 5));
    EXPECT_EQ(TouchInput::Scrolls()[0].m_v2Delta, Vec2(0, TouchInput::WHEEL_STEP_PIXELS / 2));
    mouse(WindowEventType::MouseDown, 2, 3);
    mouse(WindowEventType::MouseDown, 2, 1);  // a second button on the same finger
    TouchInput::BeginFrame();
    EXPECT_TRUE(TouchInput::Scrolls().empty());  // each scroll is seen for one frame
    ASSERT_EQ(TouchInput::Touches().size(), 1u);
    EXPECT_EQ(TouchInput::Touches()[0].m_nButton, 3);
    mouse(WindowEventType::MouseMove, 9);
    TouchInput::BeginFrame();
    EXPECT_EQ(TouchInput::Touches()[0].m_phase, TouchPhase::Moved);
    // The finger went down at x = 2 and is now at 9, a move of 7.
    EXPECT_EQ(TouchInput::Touches()[0].m_v2DeltaPosition, Vec2(7, 0));
    mouse(WindowEventType::MouseUp, 9, 1);  // not the button that pressed
    // Only button 3, which began the touch, can end it.
    mouse(WindowEventType::MouseUp, 9, 3);
    TouchInput::BeginFrame();
    EXPECT_EQ(TouchInput::Touches()[0].m_phase, TouchPhase::Ended);
    TouchInput::Reset();
}

}  // namespace
}  // namespace Korvane::Engine::Testing
