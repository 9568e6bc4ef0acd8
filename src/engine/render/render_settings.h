// Class-wide look of the world: ambient light, fog and the sky gradient that Skybox cameras draw. The game sets
// them when a map loads.
#pragma once

#include <cstdint>

#include "engine/math/math.h"

namespace Korvane::Engine {

enum class FogMode : std::uint8_t { Linear, Exponential };

class RenderSettings {
public:
    static Color AmbientColor() { return s_ambient; }
    static void SetAmbientColor(const Color& c) { s_ambient = c; }

    static bool Fog() { return s_bFog; }
    static void SetFog(bool on) { s_bFog = on; }
    static FogMode GetFogMode() { return s_fogMode; }
    static void SetFogMode(FogMode mode) { s_fogMode = mode; }
    static Color FogColor() { return s_fogColor; }
    static void SetFogColor(const Color& c) { s_fogColor = c; }
    /// Linear fog starts and ends at these distances from the camera.
    static float FogStartDistance() { return s_fFogStart; }
    static void SetFogStartDistance(float d) { s_fFogStart = d; }
    static float FogEndDistance() { return s_fFogEnd; }
    static void SetFogEndDistance(float d) { s_fFogEnd = d; }
    /// Exponential fog keeps exp(-density * distance) of the colour.
    static float FogDensity() { return s_fFogDensity; }
    static void SetFogDensity(float d) { s_fFogDensity = d; }

    static Color SkyTopColor() { return s_skyTop; }
    static Color SkyHorizonColor() { return s_skyHorizon; }
    static Color SkyBottomColor() { return s_skyBottom; }
    static void SetSkyColors(const Color& top, const Color& horizon, const Color& bottom) {
        s_skyTop = top;
        s_skyHorizon = horizon;
        s_skyBottom = bottom;
    }

    /// Back to the defaults, for tests and map changes.
    static void Reset();

private:
    inline static Color s_ambient{0.25f, 0.25f, 0.3f, 1};
    inline static bool s_bFog = false;
    inline static FogMode s_fogMode = FogMode::Linear;
    inline static Color s_fogColor{0.6f, 0.7f, 0.8f, 1};
    inline static float s_fFogStart = 20;
    inline static float s_fFogEnd = 80;
    inline static float s_fFogDensity = 0.02f;
    inline static Color s_skyTop{0.25f, 0.45f, 0.85f, 1};
    inline static Color s_skyHorizon{0.7f, 0.82f, 0.95f, 1};
    inline static Color s_skyBottom{0.35f, 0.35f, 0.4f, 1};
};

}  // namespace Korvane::Engine
