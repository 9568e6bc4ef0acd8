/*
 * Checks the colour tweens and the progress bar by running a counted number of frames and reading
 * the result. 60 frames are about one second, so the frame counts can be read as times, and values
 * taken in mid-movement get a tolerance.
 */
#include "ui/widgets/ui_tween_color.h"

#include <gtest/gtest.h>

#include "engine/widgets/ui_fixture.h"
#include "ui_log_capture.h"

namespace Korvane::Qev::UIStructure::Grid {
namespace {

using Engine::Color;
using TweenColor::ShinningType;
using TweenColor::UI_ImageTweenColor;

class TweenAndBarTest : public Engine::Testing::UITest {};

// The two colours differ only in red and blue, so either channel alone tells how far a blend has
// gone.
constexpr Color RED{1, 0, 0, 1}, BLUE{0, 0, 1, 1};

TEST_F(TweenAndBarTest, APingPongTweenFadesThereAndBack) {
    auto& image = MakeImage("blink", {0, 0}, {20, 20}, Color::White());
    auto& tween = image.GetGameObject().AddComponent<UI_ImageTweenColor>();
    tween.m_eShiningType = ShinningType::PingPong;
    tween.m_From = RED;
    tween.m_To = BLUE;
    tween.Play();
    // Play shows the first colour at once, before any frame.
    EXPECT_EQ(image.GetColor(), RED);
    Frames(60);  // about 1 s
    EXPECT_NEAR(image.GetColor().b, 1, 0.05f);
    // Now 1.5 s in, halfway back from blue to red.
    Frames(30);
    EXPECT_NEAR(image.GetColor().b, 0.5f, 0.05f);
    Frames(30);  // about 2 s
    EXPECT_NEAR(image.GetColor().r, 1, 0.05f);
    tween.Play();  // already playing: no restart
    EXPECT_NEAR(image.GetColor().r, 1, 0.05f);
    tween.Stop();
    Frames(10);
    // Exact, unlike the checks before it: Stop puts the first colour back and doesn't freeze the
    // blend where it is.
    EXPECT_EQ(image.GetColor(), RED);
}

TEST_F(TweenAndBarTest, LoopAndJumpTweensOverAPeriod) {
    auto& image = MakeImage("blink", {0, 0}, {20, 20}, Color::White());
    auto& tween = image.GetGameObject().AddComponent<UI_ImageTweenColor>();
    tween.m_From = RED;
    tween.m_To = BLUE;
    tween.SetTimeLen(0.5f);
    tween.m_eShiningType = ShinningType::Loop;
    tween.Play();
    // 15 frames are 0.25 s, half of the 0.5 s period, so the blend is halfway.
    Frames(15);
    EXPECT_NEAR(image.GetColor().b, 0.5f, 0.05f);
    // 31 frames in all are just past 0.5 s. A ping-pong would still be nearly blue here, while a
    // loop is back near red.
    Frames(16);  // past the period: restarts from the first colour
    EXPECT_LT(image.GetColor().b, 0.1f);

    // A jump tween holds one colour a period, then the other.
    tween.Stop();
    tween.m_eShiningType = ShinningType::None;
    tween.Play();
    // A period is 30 frames, so the checks at 20, 40 and 70 frames fall in the first, second and
    // third period: red, blue, red.
    Frames(20);
    EXPECT_EQ(image.GetColor(), RED);
    Frames(20);
    EXPECT_EQ(image.GetColor(), BLUE);  // 1/period is past the end for periods under 1 s
    Frames(30);
    EXPECT_EQ(image.GetColor(), RED);

    // With a longer period the jump goes only 1/period of the way: a quarter for 4 s.
    tween.Stop();
    tween.SetTimeLen(4);
    tween.Play();
    // 4 s are 240 frames, so 250 lie in the second period. The next 240 lead into the third, where
    // the first colour is back.
    Frames(250);
    EXPECT_NEAR(image.GetColor().b, 0.25f, 1e-5f);
    EXPECT_NEAR(image.GetColor().r, 0.75f, 1e-5f);
    Frames(240);
    EXPECT_EQ(image.GetColor(), RED);
}

TEST_F(TweenAndBarTest, ATweenWithoutItsWidgetLogsItsCode) {
    Testing::LogCapture log;
    // The message is expected without running a frame, so the missing widget is noticed as soon as
    // the component is added.
    MakeRect("bare", {0, 0}, {5, 5}).GetGameObject().AddComponent<TweenColor::UI_TextTweenColor>();
    EXPECT_TRUE(log.Contains("UI_TextTweenColor Start, Text can not be null. bare--ErrCode:[3040001]"));
}

TEST_F(TweenAndBarTest, TheProgressMaskSlidesToTheShareSet) {
    auto& frame = MakeRect("bar", {20, 40}, {120, 60});
    auto& mask = MakeRect("mask", {0, 0}, {100, 20}, &frame.GetGameObject());
    mask.GetGameObject().AddComponent<Engine::RectMask>();
    auto& fill = MakeImage("fill", {0, 0}, {100, 20}, RED, &mask.GetGameObject());
    auto& bar = frame.GetGameObject().AddComponent<UI_ProgressBar>();
    bar.m_transMask = &mask;
    bar.m_transBackGround = &fill.GetRect();
    bar.m_nDynamicSpeed = 4;
    // One frame lets the bar start before the mask's resting place is read; this place stands for
    // a full bar.
    Frames();
    const float begin = mask.GetTransform().LocalPosition().x;
    const float fillWorld = fill.GetTransform().Position().x;
    const struct {
        // The mask is 100 wide and moves left by the share that is missing: for 0.25 it moves 75.
        // Values outside 0 to 1 count as the nearer end, so 2 gives a full bar and -1 an empty
        // one.
        float value, x;
    } cases[] = {{0, begin - 100}, {1, begin}, {0.25f, begin - 75}, {2, begin}, {-1, begin - 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        bar.SetValue(c.value);
        Frames(20);
        EXPECT_NEAR(mask.GetTransform().LocalPosition().x, c.x, 1e-3f);
        // The fill is a child of the mask and would move along with it, so the bar has to shift it
        // back by the same amount.
        EXPECT_NEAR(fill.GetTransform().Position().x, fillWorld, 1e-3f);  // the fill stays put on screen
    }
    // Speed 0 means no sliding: a single frame is enough to reach the new place.
    bar.m_nDynamicSpeed = 0;
    bar.SetValue(0.5f);
    Frames();
    EXPECT_NEAR(mask.GetTransform().LocalPosition().x, begin - 50, 1e-3f);
}

TEST_F(TweenAndBarTest, AValueSetBeforeTheFirstFrameSlidesByTheMasksWholeWidth) {
    // A stretched mask inside its frame and a stretched fill, as the bars of the windows are built.
    auto& frame = MakeRect("bar", {20, 40}, {180, 60});
    auto& mask = MakeRect("mask", {0, 0}, {0, 0}, &frame.GetGameObject());
    mask.SetAnchors({0, 0}, {1, 1});
    mask.SetPivot({0.5f, 0.5f});
    mask.SetAnchoredPosition({0, 0});
    // The frame is 160 wide and the mask 6 less, so 154. Its size delta of -6 is not its width,
    // and the slide has to use the laid-out width.
    mask.SetSizeDelta({-6, -6});
    auto& fill = MakeImage("fill", {0, 0}, {0, 0}, RED, &mask.GetGameObject());
    fill.GetRect().SetAnchors({0, 0}, {1, 1});
    fill.GetRect().SetPivot({0.5f, 0.5f});
    fill.GetRect().SetAnchoredPosition({0, 0});
    auto& bar = frame.GetGameObject().AddComponent<UI_ProgressBar>();
    bar.m_transMask = &mask;
    bar.m_transBackGround = &fill.GetRect();
    // Set before any frame has run, so the bar has to keep the value and still measure the mask
    // correctly.
    bar.SetValue(0);
    Frames(30);
    // The mask rests at the frame's middle, 80, and an empty bar moves it left by its full 154;
    // half a bar moves it by 77. The fill stays at 20 + 80 = 100 on screen.
    EXPECT_NEAR(mask.GetTransform().LocalPosition().x, 80 - 154, 1e-3f);
    EXPECT_NEAR(fill.GetTransform().Position().x, 100, 1e-3f);
    bar.SetValue(0.5f);
    Frames(30);
    EXPECT_NEAR(mask.GetTransform().LocalPosition().x, 80 - 77, 1e-3f);
    EXPECT_NEAR(fill.GetTransform().Position().x, 100, 1e-3f);
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure::Grid
