/*
 * Runs one effect from play to its last particle and registers its scene-file fields. Play leads
 * to Restart, which seeds the random source and resets the clock; Step then ages and moves the
 * live particles, cuts the frame into slices of the effect's cycle and emits for each slice.
 * Emission goes through EmitOne, which takes a place and direction from the shape, and Birth,
 * which fills in the rest. Step reads the modules afresh, so run-time changes act without a
 * restart, apart from the start delay and what a particle was given at birth.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/particles/particle_simulation.h"
#include "engine/particles/particle_system_renderer.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/transform.h"

namespace Korvane::Engine {

namespace {

/// Rounding slack for the rate: 60 frames of 1/60 s at 10 per second owe 10 particles, not 9.999.
constexpr double EMIT_SLACK = 1e-4;
/// Seconds; shorter cycles and lives would stall the clock or divide by nothing.
constexpr float MIN_DURATION = 1e-3f;
constexpr float MIN_LIFETIME = 1e-3f;

Color LerpColor(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// The segment of sorted keys around t and how far t is along it.
template <class Key>
std::pair<const Key*, float> Segment(const std::vector<Key>& keys, float t, const Key*& next) {
    // Needs at least one key; both Evaluate methods return early on an empty list. Before the
    // first key, and with a single key, both ends are the same key, so the value is held rather
    // than extrapolated.
    if (t <= keys.front().m_fTime || keys.size() == 1) {
        next = &keys.front();
        return {&keys.front(), 0.0f};
    }
    // With keys at 0.2 and 0.6, t = 0.3 gives (0.3 - 0.2) / 0.4 = 0.25. Two keys at one time make
    // a hard step: t equal to that time takes the first, and anything above it starts from the
    // second.
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].m_fTime) {
            next = &keys[i];
            const float span = keys[i].m_fTime - keys[i - 1].m_fTime;
            return {&keys[i - 1], span > 0.0f ? (t - keys[i - 1].m_fTime) / span : 1.0f};
        }
    }
    next = &keys.back();
    return {&keys.back(), 0.0f};
}

}  // namespace

// ---- values ----

float ParticleRange::Pick(Random& random) const { return m_fMin == m_fMax ? m_fMin : random.Range(m_fMin, m_fMax); }

// One draw drives all four channels, so the result lies on the straight line between the two
// colours. Equal bounds use no draw.
Color ParticleColorRange::Pick(Random& random) const {
    return m_min == m_max ? m_min : LerpColor(m_min, m_max, random.Value());
}

Color ParticleGradient::Evaluate(float t) const {
    // White leaves the start colour unchanged when multiplied in, as 1 does for the size curve.
    if (m_keys.empty()) return Color::White();
    const Key* next = nullptr;
    const auto [key, f] = Segment(m_keys, t, next);
    return LerpColor(key->m_color, next->m_color, f);
}

float ParticleCurve::Evaluate(float t) const {
    if (m_keys.empty()) return 1.0f;
    const Key* next = nullptr;
    const auto [key, f] = Segment(m_keys, t, next);
    return key->m_fValue + (next->m_fValue - key->m_fValue) * f;
}

// ---- the effect ----

ParticleSystem::ParticleSystem() : m_drawable(std::make_unique<ParticleSystemRenderer>(*this)) {}

// An instance outranks the shared material from the moment MaterialInstance has made one.
Material* ParticleSystem::Material() const {
    return m_materialInstance ? m_materialInstance.get() : m_sharedMaterial.Get();
}

// Clones at most once and keeps ownership here. Gives null while there is neither an instance nor
// a shared material to copy.
Material* ParticleSystem::MaterialInstance() {
    if (!m_materialInstance && m_sharedMaterial) m_materialInstance = m_sharedMaterial->Clone();
    return m_materialInstance.get();
}

ParticleSystem::~ParticleSystem() {
    // An effect can outlive the runtime, and Current is asked for only once Exists confirms there
    // is one.
    if (Runtime::Exists())
        if (auto* simulation = Runtime::Current().FindSystem<ParticleSimulation>()) simulation->Remove(*this);
}

void ParticleSystem::OnEnable() {
    Runtime::Current().System<ParticleSimulation>().Add(*this);
    // A pooled effect shown again starts over.
    if (m_main.m_bPlayOnAwake) {
        // Play would resume a paused effect or return early from an emitting one, so the state is
        // forced to Stopped to make it reach Restart. This matters when Play was called while the
        // effect was disabled. Both calls stay on this effect; nested ones have their own
        // OnEnable.
        Clear(false);
        m_state = State::Stopped;
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    if (auto* simulation = Runtime::Current().FindSystem<ParticleSimulation>()) simulation->Remove(*this);
}

template <class F>
void ParticleSystem::ForEach(bool withChildren, F&& f) {
    // The withChildren branch makes no separate call for this effect: it depends on
    // GetComponentsInChildren listing it along with the nested ones.
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* system : GetGameObject().GetComponentsInChildren<ParticleSystem>()) f(*system);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        // Resuming keeps the clock, the emission debt and the random sequence where Pause left
        // them; Restart would reset all three.
        if (s.m_state == State::Paused) {
            s.m_state = State::Playing;
            return;
        }
        // A non-looping effect past its last cycle is still Playing while particles remain, but no
        // longer emitting, so Play restarts it. Restart does not clear, and the old particles
        // finish alongside the new ones.
        if (s.m_state == State::Playing && s.m_bEmitting) return;
        s.Restart();
    });
}

void ParticleSystem::Restart() {
    if (Runtime::Exists()) {
        Runtime& runtime = Runtime::Current();
        // Add ignores duplicates, so repeating it on each restart is harmless. A disabled effect
        // is not listed here; OnEnable does that later.
        if (IsActiveAndEnabled()) runtime.System<ParticleSimulation>().Add(*this);
        m_random.Seed(m_bAutoSeed ? runtime.Rng().NextU64() : m_nSeed);
    } else {
        m_random.Seed(m_nSeed);
    }
    m_state = State::Playing;
    m_bEmitting = true;
    m_fTime = 0;
    m_dEmitDebt = 0;
    // Must follow the seeding above, since picking the delay may draw from m_random. A negative
    // delay counts as none.
    m_fDelayLeft = std::max(0.0f, m_main.m_startDelay.Pick(m_random));
    m_particles.reserve(m_main.m_nMaxParticles);
}

// Without clearing, the live particles carry on: Step ages them even when stopped, and leaves
// before the emission part.
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& s) {
        s.m_state = State::Stopped;
        s.m_bEmitting = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) s.m_particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.m_particles.clear(); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        // Only a playing effect can be paused. One that is stopped with particles still out keeps
        // ageing them.
        if (s.m_state == State::Playing) s.m_state = State::Paused;
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    const auto alive = [](const ParticleSystem& s) { return !s.m_particles.empty() || s.IsEmitting(); };
    if (!withChildren) return alive(*this);
    const auto all = GetGameObject().GetComponentsInChildren<ParticleSystem>();
    return std::any_of(all.begin(), all.end(), [&](const ParticleSystem* s) { return alive(*s); });
}

void ParticleSystem::Emit(std::uint32_t count) {
    for (std::uint32_t i = 0; i < count; ++i) EmitOne();
}

// ---- simulation ----

void ParticleSystem::Step(float dt) {
    if (m_state == State::Paused) return;
    dt *= m_main.m_fSimulationSpeed;
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0f)) return;
    // Ageing comes before emission, so particles born in this step keep age 0 and their birth
    // position until the next one. It also frees room under the particle limit first.
    Age(dt);
    if (m_state != State::Playing) return;

    if (m_bEmitting) {
        float emitTime = dt;
        if (m_fDelayLeft > 0.0f) {
            m_fDelayLeft -= dt;
            // The part of the step beyond the delay is still used for emission: 0.01 s left and a
            // step of 0.016 s give 0.006 s of emitting.
            emitTime = m_fDelayLeft < 0.0f ? -m_fDelayLeft : 0.0f;
            if (m_fDelayLeft < 0.0f) m_fDelayLeft = 0.0f;
        }
        const float duration = std::max(m_main.m_fDuration, MIN_DURATION);
        // A step may cross the end of a cycle, even several times. With a duration of 1, a clock
        // at 0.9 and 0.3 s to spend, the slices are 0.9 to 1 and then, if looping, 0 to 0.2.
        // Bursts go before the rate in each slice and so get the first claim on room under the
        // limit.
        while (emitTime > 0.0f && m_bEmitting) {
            const float from = m_fTime;
            const float to = std::min(from + emitTime, duration);
            if (!(to > from)) break;  // what is left is below the clock's resolution
            EmitBursts(from, to);
            EmitOverTime(to - from);
            emitTime -= to - from;
            m_fTime = to;
            if (m_fTime >= duration) {
                if (m_main.m_bLooping) {
                    m_fTime = 0;
                } else {
                    m_bEmitting = false;
                }
            }
        }
    }
    // IsPlaying stays true after the last cycle until the final particle has died.
    if (!m_bEmitting && m_particles.empty()) m_state = State::Stopped;
}

void ParticleSystem::Age(float dt) {
    // The pull is down in world space. Local particles store their velocity in the object's space,
    // so the vector is converted for them, once per step, which lets it follow a turning object.
    Vec3 gravity{0, -GRAVITY * m_main.m_fGravityModifier * m_main.m_fGravityModifierMultiplier, 0};
    if (m_main.m_simulationSpace == ParticleSimulationSpace::Local)
        gravity = GetTransform().InverseTransformDirection(gravity);
    // Keeps birth order, so drawing and tests see a stable sequence.
    std::erase_if(m_particles, [dt](Particle& p) {
        p.m_fAge += dt;
        return p.m_fAge >= p.m_fLifetime;
    });
    for (Particle& p : m_particles) {
        // Velocity changes first and the position uses the new value: from rest, a pull of 9.81
        // over 0.1 s gives 0.981 and a move of 0.0981 in that same step.
        p.m_v3Velocity += gravity * dt;
        p.m_v3Position += p.m_v3Velocity * dt;
        // Stays below 1 because expired particles were erased above, and the divisor is at least
        // MIN_LIFETIME from Birth.
        const float life = p.m_fAge / p.m_fLifetime;
        // Worked from the start colour, not the current one, so the factors do not pile up from
        // step to step. The size below follows the same rule.
        if (m_colorOverLifetime.m_bEnabled)
            p.m_color = Multiply(p.m_startColor, m_colorOverLifetime.m_gradient.Evaluate(life));
        if (m_sizeOverLifetime.m_bEnabled) p.m_fSize = p.m_fStartSize * m_sizeOverLifetime.m_curve.Evaluate(life);
    }
}

void ParticleSystem::EmitOverTime(float dt) {
    if (!m_emission.m_bEnabled) return;
    m_dEmitDebt += double(m_emission.m_fRateOverTime) * double(dt);
    // At 10 per second a 1/60 s step adds about 0.167, so roughly every sixth step owes a
    // particle. A debt of 0.99995 already counts as 1 through the slack; the remainder of -0.00005
    // is then raised to 0.
    const auto due = static_cast<std::uint32_t>(std::floor(m_dEmitDebt + EMIT_SLACK));
    m_dEmitDebt = std::max(0.0, m_dEmitDebt - due);
    Emit(due);
}

void ParticleSystem::EmitBursts(float from, float to) {
    if (!m_emission.m_bEnabled) return;
    for (const ParticleBurst& burst : m_emission.m_bursts) {
        for (std::uint32_t cycle = 0; cycle < std::max(burst.m_nCycles, 1u); ++cycle) {
            const float at = burst.m_fTime + float(cycle) * burst.m_fInterval;
            // The window includes its start but not its end, so a burst on the border of two
            // slices fires once. With time 0.5, interval 0.25 and 3 cycles the moments are 0.5,
            // 0.75 and 1; in an effect lasting 1 s the last one falls outside.
            if (at >= from && at < to) Emit(burst.m_nCount);
        }
    }
}

void ParticleSystem::EmitOne() {
    // Particles over the limit are dropped, not postponed: EmitOverTime has already taken them off
    // the debt.
    if (m_particles.size() >= m_main.m_nMaxParticles) return;
    Vec3 position{0, 0, 0};
    Vec3 direction{0, 0, 1};
    if (m_shape.m_bEnabled) {
        switch (m_shape.m_type) {
            case ParticleShapeType::Cone: {
                // Born on the base disc; the further out, the more the direction leans out, up to the angle.
                const float azimuth = m_random.Range(0.0f, 2.0f * Math::PI);
                // The square root spreads births evenly over the disc. A draw of 0.25 gives 0.5,
                // so a quarter of them fall within half the radius, which holds a quarter of the
                // area. With an angle of 25 that particle leans 12.5 degrees.
                const float reach = std::sqrt(m_random.Value());
                const float lean = m_shape.m_fAngle * reach * Math::DEG_TO_RAD;
                const Vec3 radial{std::cos(azimuth), std::sin(azimuth), 0};
                position = radial * (m_shape.m_fRadius * reach);
                direction = Vec3{radial.x * std::sin(lean), radial.y * std::sin(lean), std::cos(lean)};
                break;
            }
            case ParticleShapeType::Sphere: {
                // An even z with an even azimuth covers the sphere's surface evenly; picking two
                // angles evenly would crowd the poles.
                const float z = m_random.Range(-1.0f, 1.0f);
                const float azimuth = m_random.Range(0.0f, 2.0f * Math::PI);
                const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
                direction = {ring * std::cos(azimuth), ring * std::sin(azimuth), z};
                // The cube root does for volume what the square root does for the disc: a draw of
                // 0.125 lands at half the radius, which encloses an eighth of the ball.
                position = direction * (m_shape.m_fRadius * std::cbrt(m_random.Value()));
                break;
            }
            case ParticleShapeType::Box: {
                const Vec3 half = m_shape.m_v3BoxSize * 0.5f;
                // Braces fix the draw order as x, y, z, which a seeded run needs in order to
                // repeat. The direction keeps its +z default.
                position = {m_random.Range(-half.x, half.x), m_random.Range(-half.y, half.y),
                            m_random.Range(-half.z, half.z)};
                break;
            }
        }
    }
    Birth(m_particles.emplace_back(), position, direction);
}

// The order of the picks is part of what a seed reproduces. A range with equal bounds draws
// nothing, so widening a constant into a range shifts the numbers that later picks receive.
void ParticleSystem::Birth(Particle& p, Vec3 position, Vec3 direction) {
    const ParticleMainModule& m = m_main;
    p.m_fLifetime = std::max(MIN_LIFETIME, m.m_startLifetime.Pick(m_random) * m.m_fStartLifetimeMultiplier);
    p.m_fAge = 0;
    const float speed = m.m_startSpeed.Pick(m_random) * m.m_fStartSpeedMultiplier;
    p.m_fStartSize = m.m_startSize.Pick(m_random) * m.m_fStartSizeMultiplier;
    // Evaluated at life 0 here because Age will not touch the particle before the next step, and
    // it may be drawn before that.
    p.m_fSize =
        m_sizeOverLifetime.m_bEnabled ? p.m_fStartSize * m_sizeOverLifetime.m_curve.Evaluate(0) : p.m_fStartSize;
    p.m_fRotation = m.m_startRotation.Pick(m_random) * m.m_fStartRotationMultiplier;
    p.m_startColor = m.m_startColor.Pick(m_random);
    p.m_color = m_colorOverLifetime.m_bEnabled ? Multiply(p.m_startColor, m_colorOverLifetime.m_gradient.Evaluate(0))
                                               : p.m_startColor;
    // World particles take the transform once, at birth, and stay behind when the object moves.
    // Local ones are stored untransformed, in the object's own space.
    if (m.m_simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = GetTransform();
        p.m_v3Position = t.TransformPoint(position);
        p.m_v3Velocity = t.TransformDirection(direction) * speed;
    } else {
        p.m_v3Position = position;
        p.m_v3Velocity = direction * speed;
    }
}

// ---- scene fields ----

namespace {

// Hands ok back so a caller can test or return it directly; error is written only on failure.
bool Expect(bool ok, std::string_view text, std::string_view what, std::string& error) {
    if (!ok) error = "'" + std::string(text) + "' is not " + std::string(what);
    return ok;
}

std::string_view TrimSpaces(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

/// The first space-separated word of text, removed from it.
std::string_view TakeWord(std::string_view& text) {
    text = TrimSpaces(text);
    // With no space left, find gives npos and the minimum turns that into the whole text. From
    // "0.5 colour" the word is "0.5", and the rest keeps its leading space.
    const std::size_t end = std::min(text.find(' '), text.size());
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

}  // namespace

bool FieldParser<ParticleRange>::Parse(std::string_view text, ParticleRange& out, FieldContext&, std::string& error) {
    float v[2]{};
    // The single number is tried first, so this relies on ParseFloats refusing "1 2" when asked
    // for one value.
    if (Detail::ParseFloats(text, v, 1)) {
        out = ParticleRange(v[0]);
        return true;
    }
    if (Detail::ParseFloats(text, v, 2)) {
        out = ParticleRange(v[0], v[1]);
        return true;
    }
    return Expect(false, text, "a number or a range 'min max'", error);
}

bool FieldParser<ParticleColorRange>::Parse(std::string_view text, ParticleColorRange& out, FieldContext&,
                                            std::string& error) {
    const std::size_t bar = text.find('|');
    Color a, b;
    if (bar == std::string_view::npos) {
        if (!Expect(Detail::ParseColor(text, a), text, "a colour", error)) return false;
        out = ParticleColorRange(a);
        return true;
    }
    if (!Expect(Detail::ParseColor(text.substr(0, bar), a) && Detail::ParseColor(text.substr(bar + 1), b), text,
                "a colour range 'colour|colour'", error))
        return false;
    out = ParticleColorRange(a, b);
    return true;
}

bool FieldParser<ParticleBurst>::Parse(std::string_view text, ParticleBurst& out, FieldContext&, std::string& error) {
    // The two-number form leaves the last two defaults in place: "0.5 30" becomes 30 particles at
    // 0.5 s, 1 cycle, interval 0.01.
    float v[4]{0, 0, 1, 0.01f};
    const bool ok = Detail::ParseFloats(text, v, 4) || Detail::ParseFloats(text, v, 2);
    // The bounds are checked before the casts below, as converting a negative float to an unsigned
    // integer is undefined. Fractions are cut off: a count of 2.7 becomes 2.
    if (!Expect(ok && v[1] >= 0 && v[2] >= 1, text, "a burst 'time count [cycles interval]'", error)) return false;
    out = {v[0], static_cast<std::uint32_t>(v[1]), static_cast<std::uint32_t>(v[2]), v[3]};
    return true;
}

bool FieldParser<ParticleGradient::Key>::Parse(std::string_view text, ParticleGradient::Key& out, FieldContext&,
                                               std::string& error) {
    std::string_view rest = text;
    const std::string_view time = TakeWord(rest);
    const bool ok = Detail::ParseFloats(time, &out.m_fTime, 1) && Detail::ParseColor(rest, out.m_color);
    return Expect(ok, text, "a colour key 'time colour'", error);
}

bool FieldParser<ParticleCurve::Key>::Parse(std::string_view text, ParticleCurve::Key& out, FieldContext&,
                                            std::string& error) {
    // Each key is parsed alone, so its order among the others is not checked here, while Segment
    // expects ascending times.
    float v[2]{};
    if (!Expect(Detail::ParseFloats(text, v, 2), text, "a key 'time value'", error)) return false;
    out = {v[0], v[1]};
    return true;
}

bool FieldParser<ParticleSimulationSpace>::Parse(std::string_view text, ParticleSimulationSpace& out, FieldContext&,
                                                 std::string& error) {
    text = TrimSpaces(text);
    if (text == "local")
        out = ParticleSimulationSpace::Local;
    else if (text == "world")
        out = ParticleSimulationSpace::World;
    else
        return Expect(false, text, "'local' or 'world'", error);
    return true;
}

bool FieldParser<ParticleShapeType>::Parse(std::string_view text, ParticleShapeType& out, FieldContext&,
                                           std::string& error) {
    text = TrimSpaces(text);
    if (text == "cone")
        out = ParticleShapeType::Cone;
    else if (text == "sphere")
        out = ParticleShapeType::Sphere;
    else if (text == "box")
        out = ParticleShapeType::Box;
    else
        return Expect(false, text, "'cone', 'sphere' or 'box'", error);
    return true;
}

/// The scene-set fields, reaching into the modules.
struct ParticleSystemFields {
    template <class Get>
    static void Add(ComponentType& type, std::string name, Get get) {
        using V = std::remove_reference_t<decltype(get(std::declval<ParticleSystem&>()))>;
        type.m_fields.push_back({std::move(name), Need::Optional,
                                 [get](Component& c, std::string_view text, FieldContext& ctx, std::string& error) {
                                     // The downcast holds because m_create for this type builds a
                                     // ParticleSystem.
                                     return FieldParser<V>::Parse(text, get(static_cast<ParticleSystem&>(c)), ctx,
                                                                  error);
                                 }});
    }

    static bool Register() {
        ComponentType type;
        type.m_strName = "ParticleSystem";
        type.m_type = &typeid(ParticleSystem);
        type.m_create = [] { return std::make_unique<ParticleSystem>(); };
        using P = ParticleSystem&;
        Add(
            type, "m_fDuration", [](P p) -> auto& { return p.m_main.m_fDuration; });
        Add(
            type, "m_bLooping", [](P p) -> auto& { return p.m_main.m_bLooping; });
        Add(
            type, "m_bPrewarm", [](P p) -> auto& { return p.m_main.m_bPrewarm; });
        Add(
            type, "m_startDelay", [](P p) -> auto& { return p.m_main.m_startDelay; });
        Add(
            type, "m_startLifetime", [](P p) -> auto& { return p.m_main.m_startLifetime; });
        Add(
            type, "m_startSpeed", [](P p) -> auto& { return p.m_main.m_startSpeed; });
        Add(
            type, "m_startSize", [](P p) -> auto& { return p.m_main.m_startSize; });
        Add(
            type, "m_startRotation", [](P p) -> auto& { return p.m_main.m_startRotation; });
        Add(
            type, "m_startColor", [](P p) -> auto& { return p.m_main.m_startColor; });
        Add(
            type, "m_fGravityModifier", [](P p) -> auto& { return p.m_main.m_fGravityModifier; });
        Add(
            type, "m_simulationSpace", [](P p) -> auto& { return p.m_main.m_simulationSpace; });
        Add(
            type, "m_nMaxParticles", [](P p) -> auto& { return p.m_main.m_nMaxParticles; });
        Add(
            type, "m_bPlayOnAwake", [](P p) -> auto& { return p.m_main.m_bPlayOnAwake; });
        Add(
            type, "m_fSimulationSpeed", [](P p) -> auto& { return p.m_main.m_fSimulationSpeed; });
        // Scene names are flat and need not match the member: this one sets the module's
        // m_bEnabled. Fields left out of a scene keep the module defaults.
        Add(
            type, "m_bEmission", [](P p) -> auto& { return p.m_emission.m_bEnabled; });
        Add(
            type, "m_fRateOverTime", [](P p) -> auto& { return p.m_emission.m_fRateOverTime; });
        Add(
            type, "m_bursts", [](P p) -> auto& { return p.m_emission.m_bursts; });
        Add(
            type, "m_bShape", [](P p) -> auto& { return p.m_shape.m_bEnabled; });
        Add(
            type, "m_shapeType", [](P p) -> auto& { return p.m_shape.m_type; });
        Add(
            type, "m_fShapeAngle", [](P p) -> auto& { return p.m_shape.m_fAngle; });
        Add(
            type, "m_fShapeRadius", [](P p) -> auto& { return p.m_shape.m_fRadius; });
        Add(
            type, "m_v3ShapeBoxSize", [](P p) -> auto& { return p.m_shape.m_v3BoxSize; });
        Add(
            type, "m_bColorOverLifetime", [](P p) -> auto& { return p.m_colorOverLifetime.m_bEnabled; });
        // Sets the keys alone. They have no effect until m_bColorOverLifetime is on, and the size
        // keys depend on their own switch in the same way.
        Add(
            type, "m_colorOverLifetime", [](P p) -> auto& { return p.m_colorOverLifetime.m_gradient.m_keys; });
        Add(
            type, "m_bSizeOverLifetime", [](P p) -> auto& { return p.m_sizeOverLifetime.m_bEnabled; });
        Add(
            type, "m_sizeOverLifetime", [](P p) -> auto& { return p.m_sizeOverLifetime.m_curve.m_keys; });
        Add(
            type, "m_nSortingOrder", [](P p) -> auto& { return p.m_nSortingOrder; });
        Add(
            type, "m_material", [](P p) -> auto& { return p.m_sharedMaterial; });
        ComponentRegistry::Add(std::move(type));
        return true;
    }
};

namespace {
// Initialising this constant runs the registration during static initialisation, which is why
// Register returns a value. Nothing reads it afterwards.
[[maybe_unused]] const bool s_registered = ParticleSystemFields::Register();
}

}  // namespace Korvane::Engine
