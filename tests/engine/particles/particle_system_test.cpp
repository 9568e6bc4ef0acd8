/*
 * Checks ParticleSystem by running it for a known number of frames, or by calling Emit and Step
 * directly, and comparing the particles with values worked out by hand. RunEffect gives one effect
 * its own seeded runtime and returns its particles, while Quiet strips an effect down so that it
 * emits only what a test adds. The tests cover emission, play state, nested effects, reuse after
 * deactivation, repeatable randomness, start values, lifetime curves and scene fields. Sixty
 * frames make one second throughout.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {
namespace {

/// Runs a fresh runtime with one effect built by setUp for the given frames; returns the particles.
template <class SetUp>
std::vector<Particle> RunEffect(std::uint64_t seed, int frames, SetUp&& setUp) {
    Runtime runtime(Runtime::Options{seed, 60});
    GameObject& go = GameObject::Create("Sparks");
    // The object stays inactive during setup, so an effect that plays on awake cannot start with
    // settings that are only half made.
    go.SetActive(false);
    auto& effect = go.AddComponent<ParticleSystem>();
    setUp(effect);
    go.SetActive(true);
    effect.Play();
    for (int i = 0; i < frames; ++i) runtime.RunFrame();
    // The particles are copied out because the runtime and the effect in it are gone once this
    // returns.
    return {effect.Particles().begin(), effect.Particles().end()};
}

/// An effect that has not started and emits only what a test asks for.
ParticleSystem& Quiet(ParticleSystem& effect) {
    // Adding the component to an active object may already have started it, so it is stopped and
    // emptied before the settings change.
    effect.Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    auto& main = effect.Main();
    main.m_bPlayOnAwake = false;
    // Ten seconds outlasts the runs that keep this value, so their particle counts are not lowered
    // by deaths.
    main.m_startLifetime = 10;
    effect.Emission().m_fRateOverTime = 0;
    return effect;
}

TEST(ParticleSystem, EmitsByRateAndByBurst) {
    const auto count = [](int frames, auto&& setUp) {
        return RunEffect(1, frames, [&](ParticleSystem& e) { setUp(Quiet(e)); }).size();
    };
    const auto rateOnce = [](ParticleSystem& e) {
        e.Main().m_bLooping = false;
        e.Main().m_fDuration = 1;
        e.Emission().m_fRateOverTime = 10;
    };
    // Ten per second gives 5 after half a second and 10 after a full one. Looping is off, so the
    // second after that adds nothing.
    EXPECT_EQ(count(30, rateOnce), 5u);
    EXPECT_EQ(count(60, rateOnce), 10u);
    EXPECT_EQ(count(120, rateOnce), 10u) << "a finished effect emits no more";

    const auto bursts = [](ParticleSystem& e) {
        e.Main().m_fDuration = 1;
        // A burst is its time, particle count, number of cycles and the interval between them. The
        // second entry therefore fires 3 at 0.5 s and 3 more at 0.6 s.
        e.Emission().m_bursts = {{0, 5, 1, 0}, {0.5f, 3, 2, 0.1f}};
    };
    // The frame counts sit just past each burst: 5 at the start, 8 after 0.5 s, 11 after 0.6 s,
    // then 5 more when the one-second cycle begins again.
    EXPECT_EQ(count(1, bursts), 5u);
    EXPECT_EQ(count(31, bursts), 8u);
    EXPECT_EQ(count(37, bursts), 11u);
    EXPECT_EQ(count(61, bursts), 11u + 5u) << "a looping effect bursts again each cycle";

    const auto delayedAndCapped = [](ParticleSystem& e) {
        e.Main().m_startDelay = 0.5f;
        e.Main().m_nMaxParticles = 4;
        e.Emission().m_fRateOverTime = 60;
    };
    // The delay lasts 30 frames, so 29 show nothing. By frame 60 about 30 particles would be due,
    // but the limit holds the count at 4.
    EXPECT_EQ(count(29, delayedAndCapped), 0u);
    EXPECT_EQ(count(60, delayedAndCapped), 4u);
}

TEST(ParticleSystem, StopClearAndPause) {
    Runtime runtime;
    auto& effect = Quiet(GameObject::Create("Smoke").AddComponent<ParticleSystem>());
    effect.Main().m_startLifetime = 0.5f;
    // At 60 per second one particle is emitted each frame, which is why a single frame after
    // resuming adds exactly one to the held count.
    effect.Emission().m_fRateOverTime = 60;
    EXPECT_TRUE(effect.IsStopped());
    effect.Play();
    for (int i = 0; i < 10; ++i) runtime.RunFrame();
    EXPECT_TRUE(effect.IsPlaying());

    effect.Pause();
    const std::size_t held = effect.ParticleCount();
    const float age = effect.Particles()[0].m_fAge;
    runtime.RunFrame();
    EXPECT_TRUE(effect.IsPaused());
    // A paused effect neither ages its particles nor emits.
    EXPECT_EQ(effect.Particles()[0].m_fAge, age);
    effect.Play();
    runtime.RunFrame();
    EXPECT_EQ(effect.ParticleCount(), held + 1);

    effect.Stop();
    EXPECT_TRUE(effect.IsStopped());
    EXPECT_FALSE(effect.IsEmitting());
    EXPECT_TRUE(effect.IsAlive()) << "particles already out live on";
    // Lifetimes are 0.5 s, or 30 frames, so even the newest particle is dead after 31.
    for (int i = 0; i < 31; ++i) runtime.RunFrame();
    EXPECT_EQ(effect.ParticleCount(), 0u);
    EXPECT_FALSE(effect.IsAlive());

    effect.Play();
    for (int i = 0; i < 5; ++i) runtime.RunFrame();
    effect.Clear();
    EXPECT_EQ(effect.ParticleCount(), 0u);
    EXPECT_TRUE(effect.IsPlaying()) << "clearing does not stop";
    runtime.RunFrame();
    effect.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(effect.ParticleCount(), 0u);
    EXPECT_TRUE(effect.IsStopped());
}

TEST(ParticleSystem, NestedEffectsFollowTheirParent) {
    Runtime runtime;
    GameObject& root = GameObject::Create("Explosion");
    auto& parent = Quiet(root.AddComponent<ParticleSystem>());
    auto& child = Quiet(GameObject::Create("Debris", root.GetTransform()).AddComponent<ParticleSystem>());
    child.Emission().m_bursts = {{0, 3, 1, 0}};

    // With false the call stays on this effect. The plain call below reaches the child even though
    // the parent is already playing.
    parent.Play(false);
    EXPECT_TRUE(child.IsStopped());
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    runtime.RunFrame();
    EXPECT_EQ(child.ParticleCount(), 3u);
    EXPECT_FALSE(parent.IsAlive(false) && parent.ParticleCount() > 0);
    parent.Stop();
    EXPECT_TRUE(child.IsStopped());
    EXPECT_TRUE(parent.IsAlive()) << "the child's particles keep the whole effect alive";
    parent.Clear();
    // Clear reaches the child as well; its particles were all that kept the effect alive.
    EXPECT_FALSE(parent.IsAlive());
}

TEST(ParticleSystem, APooledEffectRestartsWhenReactivated) {
    Runtime runtime;
    GameObject& go = GameObject::Create("Hit");
    go.SetActive(false);
    auto& effect = go.AddComponent<ParticleSystem>();
    effect.Main().m_bLooping = false;
    effect.Main().m_fDuration = 1;
    effect.Emission().m_fRateOverTime = 0;
    effect.Emission().m_bursts = {{0, 6, 1, 0}};
    go.SetActive(true);
    EXPECT_TRUE(effect.IsPlaying());
    for (int i = 0; i < 30; ++i) runtime.RunFrame();
    EXPECT_EQ(effect.ParticleCount(), 6u);

    go.SetActive(false);
    // Deactivating drops the particles, so a reused object does not show those of its last use.
    EXPECT_EQ(effect.ParticleCount(), 0u);
    go.SetActive(true);
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(effect.Time(), 0.0f);
    runtime.RunFrame();
    EXPECT_EQ(effect.ParticleCount(), 6u) << "the burst at time 0 fires again";
    // Six more seconds cover the rest of the one-second run and the lifetime of the last
    // particles. Without looping, the effect then stops by itself.
    for (int i = 0; i < 6 * 60; ++i) runtime.RunFrame();
    EXPECT_TRUE(effect.IsStopped()) << "a finished effect stops once its last particle dies";
    EXPECT_FALSE(effect.IsAlive());
}

TEST(ParticleSystem, RunsTheSameForTheSameSeed) {
    const auto spray = [](ParticleSystem& e) {
        // Speed, size and the place on the sphere are drawn at random within their ranges, so
        // equal results show that the draws depend on the seed alone.
        e.Main().m_startSpeed = {1, 4};
        e.Main().m_startSize = {0.5f, 1.5f};
        e.Shape().m_type = ParticleShapeType::Sphere;
        e.Emission().m_fRateOverTime = 50;
    };
    const auto a = RunEffect(7, 30, spray);
    const auto b = RunEffect(7, 30, spray);
    const auto c = RunEffect(8, 30, spray);
    // Equal sizes make the indexing below valid, and a non-empty result keeps the loop from
    // passing without comparing anything.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].m_v3Position, b[i].m_v3Position) << i;
        EXPECT_EQ(a[i].m_fSize, b[i].m_fSize) << i;
    }
    EXPECT_NE(a[0].m_v3Position, c[0].m_v3Position);
}

TEST(ParticleSystem, StartValuesTakeTheRunTimeMultipliersAndGravity) {
    Runtime runtime;
    GameObject& go = GameObject::Create("Fountain");
    auto& effect = Quiet(go.AddComponent<ParticleSystem>());
    auto& main = effect.Main();
    // With the shape off, particles start at the emitter itself and fly along its forward axis, so
    // the start speed shows up in z alone.
    effect.Shape().m_bEnabled = false;
    main.m_startSpeed = 5;
    main.m_startSize = 1;
    main.m_startRotation = 30;
    main.m_fGravityModifier = 0.5f;
    main.m_fStartSpeedMultiplier = 2;
    main.m_fStartSizeMultiplier = 3;
    main.m_fStartRotationMultiplier = 2;
    main.m_fGravityModifierMultiplier = 2;
    main.m_simulationSpace = ParticleSimulationSpace::World;
    go.GetTransform().SetPosition({0, 10, 0});
    effect.Play();
    effect.Emit(1);
    // Start values are multiplied first: speed 5 * 2 = 10, size 1 * 3 = 3, rotation 30 * 2 = 60
    // and gravity 0.5 * 2 = 1.
    effect.Step(0.5f);
    const Particle& p = effect.Particles()[0];
    EXPECT_FLOAT_EQ(p.m_fSize, 3);
    EXPECT_FLOAT_EQ(p.m_fRotation, 60);
    EXPECT_FLOAT_EQ(p.m_v3Velocity.z, 10);
    EXPECT_FLOAT_EQ(p.m_v3Velocity.y, -ParticleSystem::GRAVITY * 0.5f);
    // The velocity is updated before the position. After 0.5 s it is -GRAVITY * 0.5, and moving at
    // that speed for the whole step drops the particle by GRAVITY * 0.25.
    EXPECT_FLOAT_EQ(p.m_v3Position.y, 10 - ParticleSystem::GRAVITY * 0.25f) << "world space keeps the birthplace";
    go.GetTransform().SetPosition({0, 0, 0});
    // A step of zero seconds updates the effect without moving the particle in time, so only the
    // emitter's move could change its position.
    effect.Step(0.0f);
    EXPECT_GT(effect.Particles()[0].m_v3Position.y, 5.0f) << "moving the emitter leaves world particles behind";
}

TEST(ParticleSystem, ColourAndSizeFollowTheirLifetimeKeys) {
    Runtime runtime;
    auto& effect = Quiet(GameObject::Create("Glow").AddComponent<ParticleSystem>());
    effect.Main().m_startLifetime = 2;
    effect.Main().m_startColor = Color{1, 0.5f, 1, 1};
    effect.ColorOverLifetime() = {true, {{{0, Color::White()}, {1, Color{1, 1, 1, 0}}}}};
    // Keys are placed by fraction of life. At 0.5 s of 2 s the particle is a quarter through:
    // alpha is 0.75, green keeps its start value of 0.5 and size is halfway from 0 to 2. At 1.5 s
    // it is three quarters through, halfway from 2 to 1, which gives 1.5.
    effect.SizeOverLifetime() = {true, {{{0, 0}, {0.5f, 2}, {1, 1}}}};
    effect.Play();
    effect.Emit(1);
    effect.Step(0.5f);
    EXPECT_FLOAT_EQ(effect.Particles()[0].m_color.a, 0.75f);
    EXPECT_FLOAT_EQ(effect.Particles()[0].m_color.g, 0.5f);
    EXPECT_FLOAT_EQ(effect.Particles()[0].m_fSize, 1.0f);
    effect.Step(1.0f);
    EXPECT_FLOAT_EQ(effect.Particles()[0].m_fSize, 1.5f);
}

TEST(ParticleSystem, SceneFieldsReachTheModules) {
    Runtime runtime;
    const ComponentType* type = ComponentRegistry::Find("ParticleSystem");
    ASSERT_NE(type, nullptr);
    auto component = type->m_create();
    auto& effect = static_cast<ParticleSystem&>(*component);
    FieldContext ctx;
    std::string error;
    const struct {
        const char* field;
        // Lists are split at semicolons. A burst may leave out its cycles and interval, as the
        // first one does, and two numbers for a start value are its lower and upper ends.
        const char* value;
    } fields[] = {{"m_startSize", "0.5 2"},
                  {"m_bursts", "0 10;0.5 3 2 0.1"},
                  {"m_shapeType", "box"},
                  {"m_simulationSpace", "world"},
                  {"m_colorOverLifetime", "0 #ffffff;1 #ffffff00"}};
    for (const auto& f : fields) {
        const ComponentType::Field* field = type->FindField(f.field);
        ASSERT_NE(field, nullptr) << f.field;
        EXPECT_TRUE(field->m_set(effect, f.value, ctx, error)) << f.field << ": " << error;
    }
    EXPECT_FLOAT_EQ(effect.Main().m_startSize.m_fMax, 2);
    ASSERT_EQ(effect.Emission().m_bursts.size(), 2u);
    EXPECT_EQ(effect.Emission().m_bursts[1].m_nCycles, 2u);
    EXPECT_EQ(effect.Shape().m_type, ParticleShapeType::Box);
    EXPECT_EQ(effect.Main().m_simulationSpace, ParticleSimulationSpace::World);
    // The last two hex digits are the alpha, so #ffffff00 is fully transparent.
    EXPECT_FLOAT_EQ(effect.ColorOverLifetime().m_gradient.m_keys[1].m_color.a, 0);
    // An unknown name is refused by returning false.
    EXPECT_FALSE(type->FindField("m_shapeType")->m_set(effect, "torus", ctx, error));
}

}  // namespace
}  // namespace Korvane::Engine
