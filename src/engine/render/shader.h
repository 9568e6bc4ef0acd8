// GPU programs with their fixed-function state: blending, depth writes and test, culling and a render queue.
// Shaders are found by name: those loaded from bundles first (their owner is the bundle), then the built-ins
// that the engine carries so it runs without any bundle. Programs compile on first use or in WarmupAll.
//
// Programs read vertices from qv_Position, qv_Normal, qv_TexCoord and qv_Color, and may declare any of the
// per-frame uniforms that ShaderGlobals lists; material properties are uniforms of the same name.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/render/gpu.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

enum class BlendMode : std::uint8_t { Off, Alpha, Additive };
enum class DepthTest : std::uint8_t { LessEqual, Always };
enum class CullMode : std::uint8_t { Back, Front, Off };

namespace RenderQueue {
inline constexpr int BACKGROUND = 1000;
inline constexpr int GEOMETRY = 2000;
inline constexpr int ALPHA_TEST = 2450;
/// Queues from here on are transparent: drawn after the sky, back to front.
inline constexpr int TRANSPARENT = 3000;
inline constexpr int OVERLAY = 4000;
}  // namespace RenderQueue

struct ShaderState {
    BlendMode m_blend = BlendMode::Off;
    bool m_bZWrite = true;
    DepthTest m_zTest = DepthTest::LessEqual;
    CullMode m_cull = CullMode::Back;
    int m_nQueue = RenderQueue::GEOMETRY;
};

/// Values every program may read, set by the render system for each camera and light.
struct ShaderGlobals {
    Mat4 m_matrixVP{1.0f};
    Mat4 m_inverseVP{1.0f};
    Mat4 m_objectToWorld{1.0f};
    Vec3 m_v3CameraPosition{0, 0, 0};
    Vec3 m_v3LightDirection{0, -1, 0};  // the way the light travels
    Vec4 m_v4LightColor{0, 0, 0, 0};    // colour times intensity
    Vec4 m_v4Ambient{0.2f, 0.2f, 0.2f, 1};
    Vec4 m_v4FogColor{0.5f, 0.5f, 0.5f, 1};
    Vec4 m_v4FogParams{0, 0, 0, 0};  // mode (0 off, 1 linear, 2 exponential), start, end, density
    Vec4 m_v4SkyTop{0.3f, 0.5f, 0.9f, 1};
    Vec4 m_v4SkyHorizon{0.7f, 0.8f, 0.95f, 1};
    Vec4 m_v4SkyBottom{0.4f, 0.4f, 0.45f, 1};
    Vec4 m_v4Time{0, 0, 0, 0};  // seconds, sin, cos, delta
    float m_fSaturation = 1;

    static ShaderGlobals& Current();
};

class Shader : public Asset {
public:
    Shader(std::string name, std::string vertexSource, std::string fragmentSource, ShaderState state);
    ~Shader() override;

    /// A loaded shader with this name, else a built-in one, else null.
    static Shader* Find(std::string_view name);
    /// Compiles every known program now, so the first frame does not stall.
    static void WarmupAll();
    /// Names of the built-in shaders.
    static std::vector<std::string> BuiltinNames();

    /// Reads the JSON shader format; null with an error naming the bad field.
    static std::unique_ptr<Shader> Read(std::span<const std::byte> bytes, std::string& error);

    const ShaderState& State() const { return m_state; }
    void SetState(const ShaderState& state) { m_state = state; }
    int Queue() const { return m_state.m_nQueue; }
    bool IsTransparent() const { return m_state.m_nQueue >= RenderQueue::TRANSPARENT; }
    bool IsBuiltin() const { return m_bBuiltin; }

    /// Compiles if needed; false (with the log told once) when the program does not build.
    bool Compile();
    /// Makes the program current with its state, defaults and the current globals.
    bool Use();
    /// The location of a uniform of the current program, or -1.
    int Uniform(std::string_view name);
    /// Sends the object matrix of the current draw.
    void SetObjectToWorld(const Mat4& objectToWorld);

    /// The last shader made current by Use; null after the context changes.
    static Shader* Active();

private:
    enum Global : std::uint8_t {
        MATRIX_VP,
        INVERSE_VP,
        OBJECT_TO_WORLD,
        CAMERA_POSITION,
        LIGHT_DIRECTION,
        LIGHT_COLOR,
        AMBIENT,
        FOG_COLOR,
        FOG_PARAMS,
        SKY_TOP,
        SKY_HORIZON,
        SKY_BOTTOM,
        TIME,
        SATURATION,
        COLOR,
        MAIN_TEX_ST,
        GLOBAL_COUNT
    };
    void ApplyState() const;

    std::string m_strVertex;
    std::string m_strFragment;
    ShaderState m_state;
    GpuName m_program;
    bool m_bFailed = false;
    bool m_bBuiltin = false;
    std::array<int, GLOBAL_COUNT> m_globals{};
    std::vector<int> m_samplers;
    std::vector<int> m_stVectors;  // uniforms named *_ST, which default to no scale and no offset
    std::map<std::string, int, std::less<>> m_uniforms;

    friend struct BuiltinShaders;
};

}  // namespace Korvane::Engine
