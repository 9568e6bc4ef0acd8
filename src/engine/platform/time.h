// Game time. The runtime advances it by a fixed step each game frame, so a run with the same inputs repeats;
// the wall clock only decides how many game frames are due.
#pragma once

#include <cstdint>

namespace Korvane::Engine {

class Time {
public:
    /// Game seconds since start (scaled).
    static double Now() { return s_dNow; }
    /// Scaled seconds of the current frame; during a physics step, the physics step.
    static float DeltaTime() { return s_bInFixedStep ? FIXED_DELTA_TIME * s_fTimeScale : s_fDelta; }
    static float UnscaledDeltaTime() { return s_fUnscaledDelta; }
    static double UnscaledNow() { return s_dUnscaledNow; }
    static float TimeScale() { return s_fTimeScale; }
    static void SetTimeScale(float scale) { s_fTimeScale = scale < 0 ? 0 : scale; }
    static std::uint64_t FrameCount() { return s_nFrame; }
    static float FixedDeltaTime() { return FIXED_DELTA_TIME; }
    static bool InFixedStep() { return s_bInFixedStep; }
    /// Frames per second the game loop runs at.
    static int TargetFrameRate() { return s_nTargetFps; }
    static void SetTargetFrameRate(int fps) { s_nTargetFps = fps <= 0 ? DEFAULT_FPS : fps; }

    static constexpr float FIXED_DELTA_TIME = 0.02f;
    static constexpr int DEFAULT_FPS = 60;

private:
    friend class Runtime;
    inline static double s_dNow = 0;
    inline static double s_dUnscaledNow = 0;
    inline static float s_fDelta = 0;
    inline static float s_fUnscaledDelta = 0;
    inline static float s_fTimeScale = 1;
    inline static std::uint64_t s_nFrame = 0;
    inline static bool s_bInFixedStep = false;
    inline static int s_nTargetFps = DEFAULT_FPS;
};

}  // namespace Korvane::Engine
