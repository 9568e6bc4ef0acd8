/*
 * Builds GLSL programs on demand, keeps shaders in a registry searched by name, and sets GL state
 * and shared uniforms when one is put to use. Sources come from the built-in table or from JSON
 * through Read; the constructor only registers them, and Compile runs at the first Use or in
 * WarmupAll. Compile records the uniform locations, through which Use sends ShaderGlobals and
 * resets material values to neutral ones. Callers therefore fill ShaderGlobals before Use, and set
 * textures, colours and the object matrix after it.
 */
#include "engine/render/shader.h"

#include <GLES3/gl3.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/render/texture.h"

namespace Korvane::Engine {

namespace {

/// The unit where the white texture waits for samplers that nothing else was bound to.
constexpr int DEFAULT_TEXTURE_UNIT = 15;

// Indexed by the Global constants: Compile stores the location of GLOBAL_NAMES[g] in m_globals[g],
// so the order here must match theirs. Out of step, Use would write one value into another's
// uniform.
constexpr const char* GLOBAL_NAMES[] = {
    "qv_MatrixVP", "qv_InverseVP",  "qv_ObjectToWorld", "qv_CameraPosition", "qv_LightDirection", "qv_LightColor",
    "qv_Ambient",  "qv_FogColor",   "qv_FogParams",     "qv_SkyTop",         "qv_SkyHorizon",     "qv_SkyBottom",
    "qv_Time",     "qv_Saturation", "_Color",           "_MainTex_ST",
};

// Holds shaders in creation order, which Find relies on to prefer the newest. The function-local
// static is made on first use, so a shader constructed during static initialisation finds it
// ready.
std::vector<Shader*>& Registry() {
    // Never destroyed: shaders of bundles still loaded at exit unregister themselves during static destruction.
    static auto* registry = new std::vector<Shader*>();
    return *registry;
}

// The shader last put to use, not owned. The generation beside it tells Active whether that
// happened in the present context.
Shader* s_active = nullptr;
std::uint32_t s_nActiveGeneration = 0;

// Returns the GL name, which the caller must delete, or 0 with the stage and the driver's log in
// error. The buffer cuts the log to 1023 characters.
GLuint CompileStage(GLenum stage, const std::string& source, std::string& error) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// --- Built-in sources ---

constexpr const char* VERTEX_STANDARD = R"(#version 300 es
precision highp float;
in vec3 qv_Position;
in vec3 qv_Normal;
in vec2 qv_TexCoord;
in vec4 qv_Color;
uniform mat4 qv_MatrixVP;
uniform mat4 qv_ObjectToWorld;
uniform vec4 _MainTex_ST;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
    vec4 world = qv_ObjectToWorld * vec4(qv_Position, 1.0);
    v_world = world.xyz;
    v_normal = transpose(inverse(mat3(qv_ObjectToWorld))) * qv_Normal;
    v_uv = qv_TexCoord * _MainTex_ST.xy + _MainTex_ST.zw;
    v_color = qv_Color;
    gl_Position = qv_MatrixVP * world;
}
)";

// Must come first in the assembled source, since GLSL ES accepts #version only at the very start;
// the bodies that follow add main(). ApplyFog keeps a share of the colour that shrinks with
// distance: in linear mode with start 20 and end 80, d = 50 keeps (80 - 50) / 60 = 0.5. The 1e-4
// floor prevents a division by zero when start equals end. In mode 2, a density of 0.01 at 100
// units keeps e^-1, about 0.37.
constexpr const char* FRAGMENT_HEAD = R"(#version 300 es
precision highp float;
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
uniform sampler2D _MainTex;
uniform vec4 _Color;
uniform vec3 qv_CameraPosition;
uniform vec3 qv_LightDirection;
uniform vec4 qv_LightColor;
uniform vec4 qv_Ambient;
uniform vec4 qv_FogColor;
uniform vec4 qv_FogParams;
out vec4 o_color;
vec3 ApplyFog(vec3 c) {
    float d = length(v_world - qv_CameraPosition);
    float keep = 1.0;
    if (qv_FogParams.x == 1.0) keep = clamp((qv_FogParams.z - d) / max(qv_FogParams.z - qv_FogParams.y, 1e-4), 0.0, 1.0);
    else if (qv_FogParams.x == 2.0) keep = exp(-qv_FogParams.w * d);
    return mix(qv_FogColor.rgb, c, keep);
}
)";

// Opaque programs write alpha 1, so a colour's alpha never shows through them.
constexpr const char* FRAGMENT_STANDARD = R"(
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * _Color * v_color;
    float ndl = max(dot(normalize(v_normal), -qv_LightDirection), 0.0);
    vec3 lit = albedo.rgb * (qv_Ambient.rgb + qv_LightColor.rgb * ndl);
    o_color = vec4(ApplyFog(lit), 1.0);
}
)";
constexpr const char* FRAGMENT_UNLIT_TEXTURE = R"(
void main() { o_color = vec4(ApplyFog((texture(_MainTex, v_uv) * _Color * v_color).rgb), 1.0); }
)";
// Ignores both the texture and the vertex colour; only _Color and the fog count.
constexpr const char* FRAGMENT_UNLIT_COLOR = R"(
void main() { o_color = vec4(ApplyFog(_Color.rgb), 1.0); }
)";
// Passes its alpha on for blending and takes no fog, unlike the opaque bodies.
constexpr const char* FRAGMENT_TEXTURE_BLENDED = R"(
void main() { o_color = texture(_MainTex, v_uv) * _Color * v_color; }
)";
constexpr const char* FRAGMENT_COLOR_BLENDED = R"(
void main() { o_color = _Color * v_color; }
)";

// Takes qv_Position.xy directly as clip coordinates, so -1 to 1 spans the whole target. With z and
// w both 1 the depth lands on the far plane, and under LessEqual the sky shows only where nothing
// nearer was stored. Unprojecting that point and subtracting the camera position gives the view
// ray. The uv maps -1 to 0 and 1 to 1 before scale and offset.
constexpr const char* VERTEX_FULLSCREEN = R"(#version 300 es
precision highp float;
in vec3 qv_Position;
uniform mat4 qv_InverseVP;
uniform vec3 qv_CameraPosition;
uniform vec4 _MainTex_ST;
out vec3 v_direction;
out vec2 v_uv;
void main() {
    vec4 clip = vec4(qv_Position.xy, 1.0, 1.0);
    vec4 world = qv_InverseVP * clip;
    v_direction = world.xyz / world.w - qv_CameraPosition;
    v_uv = (qv_Position.xy * 0.5 + 0.5) * _MainTex_ST.xy + _MainTex_ST.zw;
    gl_Position = clip;
}
)";
// Only the height of the ray picks the colour. Splitting by sign keeps the base of pow from going
// negative, which GLSL leaves undefined. The exponent below 1 makes the horizon colour fade
// quickly: at y = 0.5 the top colour already has a weight of 0.5^0.6, about 0.66.
constexpr const char* FRAGMENT_SKY = R"(#version 300 es
precision highp float;
in vec3 v_direction;
in vec2 v_uv;
uniform vec4 qv_SkyTop;
uniform vec4 qv_SkyHorizon;
uniform vec4 qv_SkyBottom;
out vec4 o_color;
void main() {
    float y = normalize(v_direction).y;
    vec3 c = y >= 0.0 ? mix(qv_SkyHorizon.rgb, qv_SkyTop.rgb, pow(y, 0.6))
                      : mix(qv_SkyHorizon.rgb, qv_SkyBottom.rgb, pow(-y, 0.6));
    o_color = vec4(c, 1.0);
}
)";
// Saturation 1 leaves the colour as it is and 0 gives plain grey. At 0.5, pure red has a grey of
// 0.299 and ends near (0.65, 0.15, 0.15).
constexpr const char* FRAGMENT_SATURATION = R"(#version 300 es
precision highp float;
in vec3 v_direction;
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform float qv_Saturation;
out vec4 o_color;
void main() {
    vec4 c = texture(_MainTex, v_uv);
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    o_color = vec4(mix(vec3(grey), c.rgb, qv_Saturation), c.a);
}
)";

// m_bWithHead says whether m_fragmentBody is a bare main() that needs FRAGMENT_HEAD or a whole
// program with its own #version line, which must not get the head as well.
struct BuiltinSource {
    const char* m_name;
    const char* m_vertex;
    const char* m_fragmentBody;
    bool m_bWithHead;
    ShaderState m_state;
};

constexpr ShaderState OPAQUE{};
// Depth is tested but not written, so a blended surface does not hide what is drawn behind it
// later.
constexpr ShaderState BLENDED{BlendMode::Alpha, false, DepthTest::LessEqual, CullMode::Back, RenderQueue::TRANSPARENT};
constexpr ShaderState BLENDED_TWO_SIDED{BlendMode::Alpha, false, DepthTest::LessEqual, CullMode::Off,
                                        RenderQueue::TRANSPARENT};
constexpr ShaderState ADDITIVE{BlendMode::Additive, false, DepthTest::LessEqual, CullMode::Off,
                               RenderQueue::TRANSPARENT};
constexpr ShaderState SKY{BlendMode::Off, false, DepthTest::LessEqual, CullMode::Off, RenderQueue::TRANSPARENT - 1};
// The pass covers the whole image, so neither stored depth nor facing may reject a pixel.
constexpr ShaderState POST{BlendMode::Off, false, DepthTest::Always, CullMode::Off, RenderQueue::OVERLAY};

const BuiltinSource BUILTINS[] = {
    {"Standard", VERTEX_STANDARD, FRAGMENT_STANDARD, true, OPAQUE},
    {"Unlit/Texture", VERTEX_STANDARD, FRAGMENT_UNLIT_TEXTURE, true, OPAQUE},
    {"Unlit/Color", VERTEX_STANDARD, FRAGMENT_UNLIT_COLOR, true, OPAQUE},
    {"Unlit/Transparent", VERTEX_STANDARD, FRAGMENT_TEXTURE_BLENDED, true, BLENDED},
    {"Particles/Additive", VERTEX_STANDARD, FRAGMENT_TEXTURE_BLENDED, true, ADDITIVE},
    {"Particles/Alpha", VERTEX_STANDARD, FRAGMENT_TEXTURE_BLENDED, true, BLENDED_TWO_SIDED},
    {"Sky", VERTEX_FULLSCREEN, FRAGMENT_SKY, false, SKY},
    {"UI/Default", VERTEX_STANDARD, FRAGMENT_TEXTURE_BLENDED, true, BLENDED_TWO_SIDED},
    {"Lines/Colored", VERTEX_STANDARD, FRAGMENT_COLOR_BLENDED, true, BLENDED_TWO_SIDED},
    {"Korvane/Outline/Colored_Blended", VERTEX_STANDARD, FRAGMENT_COLOR_BLENDED, true, BLENDED_TWO_SIDED},
    {"Hidden/Saturation", VERTEX_FULLSCREEN, FRAGMENT_SATURATION, false, POST},
};

}  // namespace

// Makes the built-in shaders on the first call and owns them until exit. This needs no GL context,
// as construction only registers the sources. The m_bBuiltin mark lets Find rank them below loaded
// shaders of the same name.
struct BuiltinShaders {
    static const std::vector<std::unique_ptr<Shader>>& All() {
        // The registries these shaders enter must outlive them, so they are made first.
        Object::LiveCount();
        Registry();
        static const std::vector<std::unique_ptr<Shader>> shaders = [] {
            std::vector<std::unique_ptr<Shader>> out;
            for (const auto& source : BUILTINS) {
                std::string fragment = source.m_bWithHead ? std::string(FRAGMENT_HEAD) + source.m_fragmentBody
                                                          : std::string(source.m_fragmentBody);
                out.push_back(
                    std::make_unique<Shader>(source.m_name, source.m_vertex, std::move(fragment), source.m_state));
                out.back()->m_bBuiltin = true;
            }
            return out;
        }();
        return shaders;
    }
};

// One set shared by all shaders. Use copies it into the program, so a later change reaches a
// shader only at its next Use.
ShaderGlobals& ShaderGlobals::Current() {
    static ShaderGlobals globals;
    return globals;
}

Shader::Shader(std::string name, std::string vertexSource, std::string fragmentSource, ShaderState state)
    : m_strVertex(std::move(vertexSource)), m_strFragment(std::move(fragmentSource)), m_state(state) {
    SetName(std::move(name));
    // Location 0 is valid, so -1 stands for an absent uniform; writes through m_globals are
    // skipped until Compile fills it.
    m_globals.fill(-1);
    Registry().push_back(this);
}

Shader::~Shader() {
    std::erase(Registry(), this);
    // Otherwise Active() could hand out a destroyed shader.
    if (s_active == this) s_active = nullptr;
    if (m_program.IsLive()) glDeleteProgram(m_program.m_nName);
}

// Loaded shaders win over built-in ones, and the newest loaded one wins among equals. If two
// loaded shaders are called "Standard", the later is returned; once both are destroyed, the
// built-in is found again. The call to All() makes sure the built-ins are registered before the
// search.
Shader* Shader::Find(std::string_view name) {
    BuiltinShaders::All();
    const auto& all = Registry();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (!(*it)->m_bBuiltin && (*it)->Name() == name) return *it;
    for (Shader* s : all)
        if (s->m_bBuiltin && s->Name() == name) return s;
    return nullptr;
}

std::vector<std::string> Shader::BuiltinNames() {
    std::vector<std::string> names;
    for (const auto& s : BuiltinShaders::All()) names.push_back(s->Name());
    return names;
}

// Without a context this still creates the built-ins, and compiling waits for Use. One shader
// failing to build does not stop the rest.
void Shader::WarmupAll() {
    BuiltinShaders::All();
    if (!Window::HasContext()) return;
    for (Shader* s : Registry()) s->Compile();
}

// Cheap to repeat, as a live program returns at once. A missing context does not count as a
// failure, so a later call tries again. Sources that failed are not retried within the same
// context generation, which keeps a broken shader from compiling and logging at every Use.
bool Shader::Compile() {
    if (m_program.IsLive()) return true;
    if (!Window::HasContext()) return false;
    if (m_bFailed && m_program.m_nGeneration == Window::ContextGeneration()) return false;
    // Locations from an earlier program mean nothing in the new one, so they are cleared first.
    // The generation is recorded before building, so that a failure is tied to this context too.
    m_program = {};
    m_program.m_nGeneration = Window::ContextGeneration();
    m_uniforms.clear();
    m_samplers.clear();
    m_stVectors.clear();
    m_globals.fill(-1);

    std::string error;
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, m_strVertex, error);
    const GLuint fs = vs ? CompileStage(GL_FRAGMENT_SHADER, m_strFragment, error) : 0;
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        // Attribute locations take effect at linking, so they are bound before it. Every program
        // gets the same four, which lets one vertex layout serve them all.
        glBindAttribLocation(program, 0, "qv_Position");
        glBindAttribLocation(program, 1, "qv_Normal");
        glBindAttribLocation(program, 2, "qv_TexCoord");
        glBindAttribLocation(program, 3, "qv_Color");
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[1024] = {};
            glGetProgramInfoLog(program, sizeof log, nullptr, log);
            error = std::string("link: ") + log;
            glDeleteProgram(program);
            program = 0;
        }
    }
    // GL keeps an attached shader until its program is deleted, so this does not harm a linked
    // program. It also frees the vertex stage when the fragment stage failed.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    if (!program) {
        m_bFailed = true;
        Log::Errorf("shader '{}' does not build: {}", Name(), error);
        return false;
    }
    m_bFailed = false;
    m_program.Set(program);

    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    // Only active uniforms are reported; one that is declared but has no effect may be missing,
    // and Uniform then answers -1 for it.
    for (GLint i = 0; i < count; ++i) {
        char name[128] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, GLuint(i), sizeof name, nullptr, &size, &type, name);
        const int location = glGetUniformLocation(program, name);
        const std::string_view n(name);
        m_uniforms.emplace(std::string(n), location);
        if (type == GL_SAMPLER_2D) m_samplers.push_back(location);
        // Vectors named like _MainTex_ST hold a texture's scale and offset; they are gathered so
        // that Use can reset them.
        if (n.size() > 3 && n.ends_with("_ST")) m_stVectors.push_back(location);
    }
    for (int g = 0; g < GLOBAL_COUNT; ++g) m_globals[g] = Uniform(GLOBAL_NAMES[g]);
    return true;
}

// Reads the table filled by Compile, so before a successful build every name gives -1, a location
// GL silently ignores in uniform calls.
int Shader::Uniform(std::string_view name) {
    const auto it = m_uniforms.find(name);
    return it == m_uniforms.end() ? -1 : it->second;
}

Shader* Shader::Active() { return s_nActiveGeneration == Window::ContextGeneration() ? s_active : nullptr; }

void Shader::ApplyState() const {
    switch (m_state.m_blend) {
        case BlendMode::Off:
            glDisable(GL_BLEND);
            break;
        case BlendMode::Alpha:
            glEnable(GL_BLEND);
            // Alpha has its own factors so that coverage adds up: a source alpha of 0.5 over a
            // stored 0.5 gives 0.5 + 0.5 * 0.5 = 0.75, where the colour factors would give 0.5.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case BlendMode::Additive:
            glEnable(GL_BLEND);
            // Adds the colour scaled by its alpha and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            break;
    }
    // The mask also governs glClear, so after a shader with depth writes off, a depth clear has no
    // effect until the mask is on again.
    glDepthMask(m_state.m_bZWrite ? GL_TRUE : GL_FALSE);
    // The test stays enabled even for Always, because GL writes depth only while it is on.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(m_state.m_zTest == DepthTest::Always ? GL_ALWAYS : GL_LEQUAL);
    if (m_state.m_cull == CullMode::Off) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(m_state.m_cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
}

// Makes the program current before anything else, since glUniform calls act on the current one. On
// false nothing was changed in GL's draw state, and the caller must not draw with this shader.
bool Shader::Use() {
    if (!Compile()) return false;
    glUseProgram(m_program.m_nName);
    s_active = this;
    s_nActiveGeneration = Window::ContextGeneration();
    ApplyState();

    glActiveTexture(GL_TEXTURE0 + DEFAULT_TEXTURE_UNIT);
    glBindTexture(GL_TEXTURE_2D, WhiteTextureName());
    // Uniforms keep their values in the program between uses. Resetting samplers to white, scale
    // and offset to (1, 1, 0, 0) and _Color to white stops one material's values from leaking into
    // the next that leaves them unset.
    for (int location : m_samplers) glUniform1i(location, DEFAULT_TEXTURE_UNIT);
    for (int location : m_stVectors) glUniform4f(location, 1, 1, 0, 0);

    const ShaderGlobals& g = ShaderGlobals::Current();
    const auto mat = [&](Global id, const Mat4& m) {
        if (m_globals[id] >= 0) glUniformMatrix4fv(m_globals[id], 1, GL_FALSE, &m[0][0]);
    };
    const auto vec4 = [&](Global id, const Vec4& v) {
        if (m_globals[id] >= 0) glUniform4f(m_globals[id], v.x, v.y, v.z, v.w);
    };
    const auto vec3 = [&](Global id, const Vec3& v) {
        if (m_globals[id] >= 0) glUniform3f(m_globals[id], v.x, v.y, v.z);
    };
    mat(MATRIX_VP, g.m_matrixVP);
    mat(INVERSE_VP, g.m_inverseVP);
    mat(OBJECT_TO_WORLD, g.m_objectToWorld);
    vec3(CAMERA_POSITION, g.m_v3CameraPosition);
    vec3(LIGHT_DIRECTION, g.m_v3LightDirection);
    vec4(LIGHT_COLOR, g.m_v4LightColor);
    vec4(AMBIENT, g.m_v4Ambient);
    vec4(FOG_COLOR, g.m_v4FogColor);
    vec4(FOG_PARAMS, g.m_v4FogParams);
    vec4(SKY_TOP, g.m_v4SkyTop);
    vec4(SKY_HORIZON, g.m_v4SkyHorizon);
    vec4(SKY_BOTTOM, g.m_v4SkyBottom);
    vec4(TIME, g.m_v4Time);
    vec4(COLOR, Vec4(1, 1, 1, 1));
    if (m_globals[SATURATION] >= 0) glUniform1f(m_globals[SATURATION], g.m_fSaturation);
    return true;
}

// Writes to whichever program is current, so it must follow this shader's own Use. It changes the
// matrix for the next draw without touching ShaderGlobals.
void Shader::SetObjectToWorld(const Mat4& m) {
    if (m_globals[OBJECT_TO_WORLD] >= 0) glUniformMatrix4fv(m_globals[OBJECT_TO_WORLD], 1, GL_FALSE, &m[0][0]);
}

// --- Reading ---

namespace {

// An absent field is a success that leaves out at its default; a value of the wrong type or an
// unlisted word fails and names the field in error. Matching is case-sensitive, so "Alpha" is
// refused where "alpha" is accepted.
template <class E, std::size_t N>
bool ParseChoice(const nlohmann::json& j, const char* field, const std::pair<const char*, E> (&choices)[N], E& out,
                 std::string& error) {
    if (!j.contains(field)) return true;
    if (!j[field].is_string()) {
        error = std::string("field '") + field + "' must be a string";
        return false;
    }
    const std::string value = j[field].get<std::string>();
    for (const auto& [text, e] : choices)
        if (value == text) {
            out = e;
            return true;
        }
    error = std::string("field '") + field + "' has an unknown value '" + value + "'";
    return false;
}

}  // namespace

std::unique_ptr<Shader> Shader::Read(std::span<const std::byte> bytes, std::string& error) {
    // The last argument turns exceptions off, so malformed text, empty input included, yields a
    // discarded value that the next check catches.
    const auto j = nlohmann::json::parse(reinterpret_cast<const char*>(bytes.data()),
                                         reinterpret_cast<const char*>(bytes.data()) + bytes.size(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "shader is not a JSON object";
        return nullptr;
    }
    // Checked before any access, because indexing a const JSON object with a missing key is
    // undefined.
    for (const char* field : {"name", "vertex", "fragment"})
        if (!j.contains(field) || !j[field].is_string()) {
            error = std::string("shader needs a string field '") + field + "'";
            return nullptr;
        }
    ShaderState state;
    static constexpr std::pair<const char*, BlendMode> BLENDS[] = {
        {"off", BlendMode::Off}, {"alpha", BlendMode::Alpha}, {"additive", BlendMode::Additive}};
    static constexpr std::pair<const char*, DepthTest> TESTS[] = {{"lequal", DepthTest::LessEqual},
                                                                  {"always", DepthTest::Always}};
    static constexpr std::pair<const char*, CullMode> CULLS[] = {
        {"back", CullMode::Back}, {"front", CullMode::Front}, {"off", CullMode::Off}};
    if (!ParseChoice(j, "blend", BLENDS, state.m_blend, error) ||
        !ParseChoice(j, "ztest", TESTS, state.m_zTest, error) || !ParseChoice(j, "cull", CULLS, state.m_cull, error))
        return nullptr;
    if (j.contains("zwrite")) {
        if (!j["zwrite"].is_boolean()) {
            error = "field 'zwrite' must be true or false";
            return nullptr;
        }
        state.m_bZWrite = j["zwrite"].get<bool>();
    }
    if (j.contains("queue")) {
        if (!j["queue"].is_number_integer()) {
            error = "field 'queue' must be an integer";
            return nullptr;
        }
        state.m_nQueue = j["queue"].get<int>();
    } else if (state.m_blend != BlendMode::Off) {
        // A blended shader that names no queue goes with the transparent ones; an explicit queue
        // wins. Blending does not alter zwrite, which keeps its default unless the file sets it.
        state.m_nQueue = RenderQueue::TRANSPARENT;
    }
    // The GLSL is not checked here: errors in it surface at Compile. The new shader is registered
    // at once, so Find can return it while the caller keeps it alive.
    return std::make_unique<Shader>(j["name"].get<std::string>(), j["vertex"].get<std::string>(),
                                    j["fragment"].get<std::string>(), state);
}

}  // namespace Korvane::Engine
