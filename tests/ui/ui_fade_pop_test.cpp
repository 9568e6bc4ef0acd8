/*
 * Checks that the pop stays opaque, fades, and then deactivates its own object, and that
 * activating it again restarts the whole cycle with full alpha.
 */
#include "ui/widgets/ui_fade_pop.h"

#include <gtest/gtest.h>

#include "engine/platform/time.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/ui_fixture.h"

namespace Korvane::Qev::UIStructure::Grid {
namespace {

class FadeAwayPopTest : public Engine::Testing::UITest {};

TEST_F(FadeAwayPopTest, HoldsThenFadesOutAndHidesAndEachShowingStartsAgain) {
    auto& pop = MakeRect("pop", {0, 0}, {60, 30}).GetGameObject();
    auto& group = pop.AddComponent<Engine::CanvasGroup>();
    pop.AddComponent<UIFadeAwayPop>();  // 1.5 s shown, then 0.5 s fading
    // Steps whole frames until the clock reaches the end, so each wait may overrun by part of a
    // frame.
    const auto runFor = [this](double seconds) {
        const double end = Engine::Time::Now() + seconds;
        while (Engine::Time::Now() < end) Frames();
    };
    // Samples fall at about 1.4 s (still held), 1.75 s (halfway through the fade) and 2.05 s (just
    // past its end at 2.0 s).
    for (int showing = 0; showing < 2; ++showing) {
        pop.SetActive(true);
        runFor(1.4);
        EXPECT_FLOAT_EQ(group.Alpha(), 1) << "showing " << showing;
        runFor(0.35);
        EXPECT_GT(group.Alpha(), 0.05f) << "showing " << showing;
        EXPECT_LT(group.Alpha(), 0.95f) << "showing " << showing;
        EXPECT_TRUE(pop.ActiveSelf()) << "showing " << showing;
        runFor(0.3);
        EXPECT_FALSE(pop.ActiveSelf()) << "hidden once faded, showing " << showing;
    }
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure::Grid
