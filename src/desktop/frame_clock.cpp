#include "frame_clock.h"

#include <chrono>
#include <cmath>

#include "engine/platform/time.h"

namespace Korvane::Qev::Desktop {

FrameClock::FrameClock(std::function<void()> runFrame, std::function<void()> draw, WallClock wallClock)
    : m_runFrame(std::move(runFrame)), m_draw(std::move(draw)), m_wallClock(std::move(wallClock)) {
    if (!m_wallClock)
        m_wallClock = [] {
            using namespace std::chrono;
            return duration<double>(steady_clock::now().time_since_epoch()).count();
        };
    m_dLast = m_wallClock();
}

double FrameClock::Step() const { return 1.0 / double(Engine::Time::TargetFrameRate()); }

int FrameClock::Tick() {
    const double now = m_wallClock();
    m_dOwed += std::max(0.0, now - m_dLast);
    m_dLast = now;
    const double step = Step();
    int frames = 0;
    // A little slack keeps a clock that ticks exactly once a step from slipping a frame through rounding.
    while (m_dOwed + 1e-9 >= step && frames < MAX_CATCH_UP_FRAMES) {
        m_dOwed -= step;
        m_runFrame();
        ++frames;
    }
    if (m_dOwed >= step) m_dOwed = std::fmod(m_dOwed, step);
    if (frames > 0 && m_draw) m_draw();
    return frames;
}

double FrameClock::UntilNextFrame() const {
    const double owed = m_dOwed + std::max(0.0, m_wallClock() - m_dLast);
    return std::max(0.0, Step() - owed);
}

}  // namespace Korvane::Qev::Desktop
