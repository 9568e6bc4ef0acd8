// The fixed-clock frame loop. Game frames advance by one step of 1 / Time::TargetFrameRate() each; the wall
// clock only says how many are due. When drawing is slow the loop runs the missed frames back to back, up to a
// bound, and draws only the newest, so play is the same on every machine.
#pragma once

#include <functional>

namespace Korvane::Qev::Desktop {

class FrameClock {
public:
    /// Seconds from any fixed origin; tests pass their own.
    using WallClock = std::function<double()>;
    static constexpr int MAX_CATCH_UP_FRAMES = 5;

    FrameClock(std::function<void()> runFrame, std::function<void()> draw, WallClock wallClock = {});

    /// Runs the game frames due by the wall clock, then draws once if any ran. Returns the frames run. Time
    /// beyond the catch-up bound is dropped: the game slows down rather than freezing to catch up.
    int Tick();
    /// Seconds until the next frame is due (0 when one is due now).
    double UntilNextFrame() const;

private:
    double Step() const;

    std::function<void()> m_runFrame;
    std::function<void()> m_draw;
    WallClock m_wallClock;
    double m_dLast = 0;
    double m_dOwed = 0;  // wall seconds not yet turned into game frames
};

}  // namespace Korvane::Qev::Desktop
