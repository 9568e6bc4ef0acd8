// A CPU particle effect: a component that emits, moves and ages particles from its object's transform, with
// nested effects on child objects that follow its Play, Stop, Pause and Clear when asked withChildren.
// The settings are plain modules the game may change at run time (the start multipliers especially); the live
// particles are readable for drawing. The ParticleSimulation system steps every enabled effect once a frame,
// after LateUpdate. Particles draw from the effect's own random source, seeded from the runtime's when it
// starts playing, so a run with the same seed repeats.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/math/random.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

class Material;
class ParticleSystemRenderer;

enum class ParticleSimulationSpace : std::uint8_t { Local, World };
enum class ParticleStopBehavior : std::uint8_t { StopEmitting, StopEmittingAndClear };
enum class ParticleShapeType : std::uint8_t { Cone, Sphere, Box };

/// A value picked once per particle between two bounds; equal bounds make it a constant.
struct ParticleRange {
    float m_fMin = 0;
    float m_fMax = 0;
    ParticleRange() = default;
    ParticleRange(float constant) : m_fMin(constant), m_fMax(constant) {}
    ParticleRange(float min, float max) : m_fMin(min), m_fMax(max) {}
    float Pick(Random& random) const;
};

struct ParticleColorRange {
    Color m_min = Color::White();
    Color m_max = Color::White();
    ParticleColorRange() = default;
    ParticleColorRange(Color constant) : m_min(constant), m_max(constant) {}
    ParticleColorRange(Color min, Color max) : m_min(min), m_max(max) {}
    Color Pick(Random& random) const;
};

/// Linear colour keys over a particle's life, 0 (birth) to 1 (death).
struct ParticleGradient {
    struct Key {
        float m_fTime = 0;
        Color m_color = Color::White();
    };
    std::vector<Key> m_keys;  // sorted by time
    Color Evaluate(float t) const;
};

/// Linear value keys over a particle's life, 0 to 1.
struct ParticleCurve {
    struct Key {
        float m_fTime = 0;
        float m_fValue = 1;
    };
    std::vector<Key> m_keys;  // sorted by time
    float Evaluate(float t) const;
};

struct ParticleBurst {
    float m_fTime = 0;  // seconds into each cycle of the effect
    std::uint32_t m_nCount = 0;
    std::uint32_t m_nCycles = 1;
    float m_fInterval = 0.01f;  // seconds between the burst's cycles
};

struct ParticleMainModule {
    float m_fDuration = 5;  // seconds of one cycle
    bool m_bLooping = true;
    bool m_bPrewarm = false;  // kept for the data; effects always start empty
    ParticleRange m_startDelay{0};
    ParticleRange m_startLifetime{5};
    ParticleRange m_startSpeed{5};
    ParticleRange m_startSize{1};
    ParticleRange m_startRotation{0};  // degrees
    ParticleColorRange m_startColor;
    float m_fGravityModifier = 0;  // times the world's gravity
    ParticleSimulationSpace m_simulationSpace = ParticleSimulationSpace::Local;
    std::uint32_t m_nMaxParticles = 1000;
    bool m_bPlayOnAwake = true;
    float m_fSimulationSpeed = 1;
    // Scales the game sets at run time, on top of the authored values.
    float m_fStartSizeMultiplier = 1;
    float m_fStartSpeedMultiplier = 1;
    float m_fStartRotationMultiplier = 1;
    float m_fGravityModifierMultiplier = 1;
    float m_fStartLifetimeMultiplier = 1;
};

struct ParticleEmissionModule {
    bool m_bEnabled = true;
    float m_fRateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> m_bursts;
};

/// Where particles are born and which way they go, in the effect's local space: a cone opening along +z, a
/// sphere emitting outwards, or a box emitting along +z.
struct ParticleShapeModule {
    bool m_bEnabled = true;
    ParticleShapeType m_type = ParticleShapeType::Cone;
    float m_fAngle = 25;  // degrees, cone
    float m_fRadius = 1;  // cone base and sphere
    Vec3 m_v3BoxSize{1, 1, 1};
};

struct ParticleColorOverLifetimeModule {
    bool m_bEnabled = false;
    ParticleGradient m_gradient;  // multiplies the start colour
};

struct ParticleSizeOverLifetimeModule {
    bool m_bEnabled = false;
    ParticleCurve m_curve;  // multiplies the start size
};

/// One live particle. Position and velocity are in the effect's space (local or world).
struct Particle {
    Vec3 m_v3Position{0, 0, 0};
    Vec3 m_v3Velocity{0, 0, 0};
    float m_fStartSize = 1;
    float m_fSize = 1;
    float m_fRotation = 0;  // degrees about the view axis
    Color m_startColor = Color::White();
    Color m_color = Color::White();
    float m_fLifetime = 1;  // seconds
    float m_fAge = 0;       // seconds
};

class ParticleSystem : public Component {
public:
    static constexpr float GRAVITY = 9.81f;  // metres per second squared, down

    ParticleSystem();
    ~ParticleSystem() override;

    ParticleMainModule& Main() { return m_main; }
    const ParticleMainModule& Main() const { return m_main; }
    ParticleEmissionModule& Emission() { return m_emission; }
    ParticleShapeModule& Shape() { return m_shape; }
    ParticleColorOverLifetimeModule& ColorOverLifetime() { return m_colorOverLifetime; }
    ParticleSizeOverLifetimeModule& SizeOverLifetime() { return m_sizeOverLifetime; }

    /// Starts (or resumes) this effect and, withChildren, those on active descendants.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    /// Removes every live particle.
    void Clear(bool withChildren = true);
    /// Freezes time and particles until Play.
    void Pause(bool withChildren = true);
    /// Emits count particles now, whether playing or not.
    void Emit(std::uint32_t count);

    bool IsPlaying() const { return m_state == State::Playing; }
    /// Stopped effects emit nothing; particles already out live their lives.
    bool IsStopped() const { return m_state == State::Stopped; }
    bool IsPaused() const { return m_state == State::Paused; }
    bool IsEmitting() const { return m_state == State::Playing && m_bEmitting; }
    /// Emitting or with live particles, here or (withChildren) in a nested effect.
    bool IsAlive(bool withChildren = true) const;
    std::size_t ParticleCount() const { return m_particles.size(); }
    /// Seconds into the current cycle.
    float Time() const { return m_fTime; }

    /// The live particles, for drawing.
    std::span<const Particle> Particles() const { return m_particles; }

    /// With a fixed seed every play starts the same; otherwise each play takes a seed from the runtime.
    void SetRandomSeed(std::uint64_t seed) {
        m_nSeed = seed;
        m_bAutoSeed = false;
    }
    void UseAutoRandomSeed() { m_bAutoSeed = true; }

    // Drawing settings, kept for the renderer.
    int SortingOrder() const { return m_nSortingOrder; }
    void SetSortingOrder(int order) { m_nSortingOrder = order; }
    Ref<Engine::Material> SharedMaterial() const { return m_sharedMaterial; }
    void SetSharedMaterial(Ref<Engine::Material> material) { m_sharedMaterial = material; }
    /// This effect's own copy of the shared material (tinted at run time), made on first use.
    Engine::Material* MaterialInstance();
    /// The material to draw with: the instance when there is one, else the shared one.
    Engine::Material* Material() const;
    /// A number no other effect has had during this run.
    std::uint64_t InstanceId() const { return (std::uint64_t(Id().m_nIndex) << 32) | Id().m_nGeneration; }

    /// Ages, moves and emits particles for dt seconds; the ParticleSimulation system calls it.
    void Step(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend struct ParticleSystemFields;
    enum class State : std::uint8_t { Stopped, Playing, Paused };

    template <class F>
    void ForEach(bool withChildren, F&& f);
    void Restart();
    void Age(float dt);
    void EmitOverTime(float dt);
    void EmitBursts(float from, float to);
    void EmitOne();
    void Birth(Particle& p, Vec3 position, Vec3 direction);

    ParticleMainModule m_main;
    ParticleEmissionModule m_emission;
    ParticleShapeModule m_shape;
    ParticleColorOverLifetimeModule m_colorOverLifetime;
    ParticleSizeOverLifetimeModule m_sizeOverLifetime;

    int m_nSortingOrder = 0;
    Ref<Engine::Material> m_sharedMaterial;
    std::unique_ptr<Engine::Material> m_materialInstance;
    std::unique_ptr<ParticleSystemRenderer> m_drawable;

    State m_state = State::Stopped;
    bool m_bEmitting = false;
    float m_fTime = 0;
    float m_fDelayLeft = 0;
    double m_dEmitDebt = 0;  // particles owed by the rate, carried between frames
    std::vector<Particle> m_particles;
    Random m_random;
    std::uint64_t m_nSeed = 0;
    bool m_bAutoSeed = true;
};

// Scene-file values: a range is "v" or "min max"; a colour range "colour" or "colour|colour"; a burst
// "time count [cycles interval]"; gradient and curve keys "time colour" and "time value"; the space "local" or
// "world"; the shape "cone", "sphere" or "box".
template <>
struct FieldParser<ParticleRange> {
    static bool Parse(std::string_view text, ParticleRange& out, FieldContext&, std::string& error);
};
template <>
struct FieldParser<ParticleColorRange> {
    static bool Parse(std::string_view text, ParticleColorRange& out, FieldContext&, std::string& error);
};
template <>
struct FieldParser<ParticleBurst> {
    static bool Parse(std::string_view text, ParticleBurst& out, FieldContext&, std::string& error);
};
template <>
struct FieldParser<ParticleGradient::Key> {
    static bool Parse(std::string_view text, ParticleGradient::Key& out, FieldContext&, std::string& error);
};
template <>
struct FieldParser<ParticleCurve::Key> {
    static bool Parse(std::string_view text, ParticleCurve::Key& out, FieldContext&, std::string& error);
};
template <>
struct FieldParser<ParticleSimulationSpace> {
    static bool Parse(std::string_view text, ParticleSimulationSpace& out, FieldContext&, std::string& error);
};
template <>
struct FieldParser<ParticleShapeType> {
    static bool Parse(std::string_view text, ParticleShapeType& out, FieldContext&, std::string& error);
};

}  // namespace Korvane::Engine
