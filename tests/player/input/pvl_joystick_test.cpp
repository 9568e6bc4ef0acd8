/*
 * Drives the touch stick and the swipe pad with simulated fingers, then reads the result by
 * control name through PVLInput or from the stick's own run flags. The fixture runs a frame after
 * a press or move and two after a release, so the checks see what the controls made of the touch.
 * Stick positions are pixel offsets from its centre, with y pointing up.
 */
#include "player/input/pvl_joystick.h"

#include <cmath>

#include "engine/platform/log.h"
#include "touch_controls_fixture.h"

namespace Korvane::Qev::Pivella::Testing {
namespace {

using Part = TouchControlsTest::Part;

// The template's base is 240 wide: the knob travels 240 x 0.5 x 5.85 / 16 = 43.875 pixels at this scale.
constexpr float TRAVEL = 43.875f;

TEST_F(TouchControlsTest, StickAxesAreTheKnobsShareOfItsTravel) {
    EXPECT_FLOAT_EQ(m_stick->MaxTravel(), TRAVEL);
    const struct {
        Vec2 offset;
        Vec2 axes;
    } cases[] = {
        {{20, 0}, {20 / TRAVEL, 0}},
        {{0, -10}, {0, -10 / TRAVEL}},
        {{200, 0}, {1, 0}},            // held at the rim
        {{-300, 400}, {-0.6f, 0.8f}},  // along the push, length 1
        {{0, 0}, {0, 0}},
    };
    for (const auto& [offset, axes] : cases) {
        // Within the travel an axis is offset / 43.875, so 20 pixels read about 0.456. Beyond it
        // only the direction counts: (-300, 400) is 500 long and reads (-300 / 500, 400 / 500).
        Push(offset);
        const Vec2 got = PVLInput::GetAxis("Joystick");
        EXPECT_NEAR(got.x, axes.x, 1e-3f) << offset.x << "," << offset.y;
        EXPECT_NEAR(got.y, axes.y, 1e-3f) << offset.x << "," << offset.y;
        Up(STICK + offset);
        EXPECT_EQ(PVLInput::GetAxis("Joystick"), Vec2(0, 0)) << "released";
    }
}

TEST_F(TouchControlsTest, AFarPushUpOffersTheRunTag) {
    // A point 150 pixels from the centre, far enough for the offer: side is 144 and up is 0.28 x
    // 150 = 42. Only the sideways limit can refuse it.
    const float side = 0.96f * 150, up = std::sqrt(1 - 0.96f * 0.96f) * 150;
    const struct {
        Vec2 offset;
        bool offered;
    } cases[] = {
        {{0, 150}, true},    {{0, 140}, false},  // not more than 140 pixels
        {{side, up}, false},                     // horizontal axis 0.96
        {{-100, 120}, true},                     // up-left, well inside the sideways limit
        {{0, -150}, false},                      // down
    };
    for (const auto& [offset, offered] : cases) {
        // The distance is the length of the push, not its height: (-100, 120) rises only 120
        // pixels but is about 156 long, with a horizontal axis of -0.64.
        Push(offset);
        EXPECT_EQ(m_stick->IsRunTagOffered(), offered) << offset.x << "," << offset.y;
        EXPECT_EQ(m_stick->TempFastRunMode(), offered);
        EXPECT_EQ(Shown(Part::RunTag), offered);
        EXPECT_EQ(Shown(Part::UpArrow), offered);
        EXPECT_EQ(Shown(Part::Hint), offered);
        // Back inside withdraws the offer.
        Move(STICK + Vec2{0, 30});
        EXPECT_FALSE(m_stick->IsRunTagOffered());
        EXPECT_FALSE(m_stick->TempFastRunMode());
        Up(STICK + Vec2{0, 30});
        EXPECT_FALSE(m_stick->FastRunMode()) << "released off the tag";
    }
    // The sideways limit holds for the axes as the stick reports them, sensitivity included.
    m_stick->SetSensitivity(0.5f);
    Push({side, up});
    EXPECT_TRUE(m_stick->IsRunTagOffered()) << "a horizontal axis of 0.48";
}

TEST_F(TouchControlsTest, ReleasingOnTheTagLocksTheRunUntilTheStickIsTouched) {
    Push({0, 180});
    ASSERT_TRUE(m_stick->IsRunTagOffered());
    Up(STICK + Vec2{0, 180});
    EXPECT_TRUE(m_stick->FastRunMode());
    EXPECT_FALSE(m_stick->TempFastRunMode());
    EXPECT_TRUE(Shown(Part::Lock));
    EXPECT_FALSE(Shown(Part::Knob));
    EXPECT_FALSE(Shown(Part::RunTag));
    Frames(30);
    EXPECT_TRUE(m_stick->FastRunMode()) << "no finger needed";

    Down(STICK);
    // The press alone ends the run; the release at the centre afterwards must not lock it again.
    EXPECT_FALSE(m_stick->FastRunMode());
    EXPECT_FALSE(Shown(Part::Lock));
    EXPECT_TRUE(Shown(Part::Knob));
    Up(STICK);
    EXPECT_FALSE(m_stick->FastRunMode());
}

TEST_F(TouchControlsTest, SwitchingFastRunningOffEndsALockedRunAndTheOfferUntilRelease) {
    Push({0, 180});
    Up(STICK + Vec2{0, 180});
    ASSERT_TRUE(m_stick->FastRunMode());

    // An attack starts.
    m_stick->SetFastRunModeEnable(false);
    EXPECT_FALSE(m_stick->FastRunMode());
    EXPECT_FALSE(Shown(Part::Lock));
    EXPECT_TRUE(Shown(Part::Knob));

    Push({0, 180});
    // The same push was offered the tag before. Releasing it now locks nothing, but makes the next
    // push eligible again.
    EXPECT_FALSE(m_stick->IsRunTagOffered()) << "fast running is off until the stick is released";
    Up(STICK + Vec2{0, 180});
    EXPECT_FALSE(m_stick->FastRunMode());
    EXPECT_TRUE(m_stick->FastRunModeEnable()) << "a release allows it again";

    Push({0, 180});
    EXPECT_TRUE(m_stick->IsRunTagOffered());
    // An attack while the finger holds the tag withdraws it.
    m_stick->SetFastRunModeEnable(false);
    EXPECT_FALSE(m_stick->IsRunTagOffered());
    Up(STICK + Vec2{0, 180});
    EXPECT_FALSE(m_stick->FastRunMode());
}

TEST_F(TouchControlsTest, ASecondFingerOnTheStickIsIgnored) {
    Push({20, 0}, 1);
    Down(STICK + Vec2{-30, 0}, 2);
    Move(STICK + Vec2{-40, 0}, 2);
    // Finger 1 owns the stick: finger 2 would pull x negative, yet it stays at 20 / 43.875.
    // Lifting finger 2 must not end the hold either.
    EXPECT_NEAR(PVLInput::GetAxis("Joystick").x, 20 / TRAVEL, 1e-3f);
    Up(STICK, 2);
    EXPECT_TRUE(m_stick->IsHeld());
    Up(STICK, 1);
    EXPECT_FALSE(m_stick->IsHeld());
}

TEST_F(TouchControlsTest, TheSwipePadReportsTheMotionSinceTheLastReport) {
    const Vec2 start{900, 400};
    const float s = m_pad->Sensitivity();  // the template scales the pad's pixels
    EXPECT_GT(s, 0);
    Down(start);
    EXPECT_EQ(PVLInput::GetAxis("Touchpad"), Vec2(0, 0));
    Move(start + Vec2{12, -5});
    EXPECT_EQ(PVLInput::GetAxis("Touchpad"), Vec2(12, -5) * s);
    EXPECT_EQ(PVLInput::GetAxis("Touchpad"), Vec2(0, 0)) << "a finger held still";
    Move(start + Vec2{10, 0});
    Move(start + Vec2{20, 0});
    // Reading uses up the motion: the last report was taken at (12, -5), so ending at (20, 0)
    // gives (8, 5), not (20, 0).
    EXPECT_EQ(PVLInput::GetAxis("Touchpad"), Vec2(8, 5) * s) << "two moves between reports add up";
    Up(start + Vec2{20, 0});
    EXPECT_EQ(PVLInput::GetAxis("Touchpad"), Vec2(0, 0));

    // The stick and the pad work at once, one finger each.
    Push({0, -20}, 1);
    Down(start, 2);
    Move(start + Vec2{-6, 3}, 2);
    EXPECT_EQ(PVLInput::GetAxis("Touchpad"), Vec2(-6, 3) * s);
    EXPECT_NEAR(PVLInput::GetAxis("Joystick").y, -20 / TRAVEL, 1e-3f);
}

TEST_F(TouchControlsTest, AnUnknownControlAnswersZeroWithAnEngineError) {
    std::vector<std::string> errors;
    // Pumping first passes on records left from earlier, so the hook collects only what the query
    // below logs.
    Engine::Log::Pump();
    Engine::Log::SetHook([&](const Engine::LogRecord& r) {
        if (r.m_type == Engine::LogType::Error) errors.push_back(r.m_strText);
    });
    EXPECT_EQ(PVLInput::GetAxis("Steering"), Vec2(0, 0));
    // The record reaches the hook when pumped, so this comes before the hook is cleared. The hook
    // refers to the local errors and has to be gone before a failed assertion can leave the test.
    Engine::Log::Pump();
    Engine::Log::SetHook({});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Controller: Steering not found!");
}

TEST_F(TouchControlsTest, TheControlsHaveTheirOwnCamera) {
    Engine::Camera* camera = GuiCamera::getCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->GetGameObject().Name(), "TouchCamera");
    // The controls die with the runtime, so m_stick and m_pad dangle from here on and only the
    // static lookups may be asked. Those must answer null, not a dead object.
    m_runtime.reset();
    EXPECT_EQ(GuiCamera::getCamera(), nullptr);
    EXPECT_EQ(PVLJoystick::Instance(), nullptr);
    EXPECT_EQ(PVLInput::Find("Joystick"), nullptr);
}

}  // namespace
}  // namespace Korvane::Qev::Pivella::Testing
