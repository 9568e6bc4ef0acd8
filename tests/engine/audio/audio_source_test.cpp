/*
 * Runs AudioSource, AudioListener and AudioSystem through a real Runtime, once with the audio
 * device allowed and once with it disabled, expecting the same results. The fixture supplies a
 * half-second clip and a listener at the origin, Source makes a speaker object holding that clip,
 * and Frames moves time on. Sixty frames make one second, so the expected positions follow from
 * frame counts. The tests cover play position, layered voices, clamped settings, voice limits,
 * distance and Doppler effects, scene changes and loading from scene fields.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {
namespace {

// At this rate the fixture's 0.5 s clip has 4000 samples, and one second of play is 60 frames.
constexpr int RATE = 8000;

std::unique_ptr<AudioClip> Tone(float seconds) {
    return AudioClip::FromSamples(std::vector<std::int16_t>(std::size_t(seconds * RATE), 1000), 1, RATE);
}

/// Every behaviour must be the same with a device (the null one under test) and with none at all.
class AudioFixture : public ::testing::TestWithParam<bool> {
protected:
    // Members are built before this body runs, so m_runtime already exists when the camera object
    // is created in it.
    AudioFixture() {
        AudioSystem::SetDeviceDisabled(GetParam());
        m_clip = Tone(0.5f);
        m_listener = &GameObject::Create("Camera").AddComponent<AudioListener>();
    }
    // The switch is static and would otherwise carry over into later tests in the same process.
    ~AudioFixture() override { AudioSystem::SetDeviceDisabled(false); }

    // Each call makes a new object, and the returned component belongs to that object. It has its
    // clip but is not playing yet.
    AudioSource& Source(const char* name = "Speaker") {
        auto& source = GameObject::Create(name).AddComponent<AudioSource>();
        source.SetClip(m_clip.get());
        return source;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_runtime.RunFrame();
    }

    Runtime m_runtime;
    std::unique_ptr<AudioClip> m_clip;
    AudioListener* m_listener = nullptr;
};

TEST_P(AudioFixture, PlayPositionAdvancesWithTheFrameAndEndsExactlyAtTheLength) {
    AudioSystem& audio = m_runtime.System<AudioSystem>();
    if (GetParam()) {
        EXPECT_FALSE(audio.HasDevice());
    }
    EXPECT_TRUE(m_listener->IsActive());
    AudioSource& source = Source();
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Frames(15);
    EXPECT_NEAR(source.Time(), 0.25f, 1e-4);
    // 15 frames / 60 = 0.25 s, and 0.25 * 8000 = 2000 samples.
    EXPECT_NEAR(source.TimeSamples(), 2000, 1);
    // The clip needs 30 frames. Running 31 in all passes the end by one frame, and the position
    // must stop at the exact length instead of overshooting.
    Frames(16);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Time(), m_clip->Length());
    EXPECT_EQ(source.TimeSamples(), m_clip->Samples());
    Frames(5);
    EXPECT_EQ(source.Time(), m_clip->Length()) << "a finished clip stays at its end";

    source.Play();
    EXPECT_EQ(source.Time(), 0.0f) << "playing a finished clip starts over";
    source.SetLoop(true);
    // 45 frames are 0.75 s, which wraps once around the 0.5 s clip and leaves 0.25 s.
    Frames(45);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.25f, 1e-3);
    source.Pause();
    Frames(5);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.25f, 1e-3);
    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_EQ(source.Time(), 0.0f);
}

TEST_P(AudioFixture, OneShotsLayerAndDelayedPlayWaits) {
    AudioSource& source = Source();
    source.PlayOneShot(m_clip.get());
    Frames(3);
    // Starts three frames after the first shot, so the voices overlap at different positions
    // instead of replacing each other.
    source.PlayOneShot(m_clip.get(), 0.5f);
    source.PlayOneShot(m_clip.get());
    EXPECT_EQ(source.VoiceCount(), 3u);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.Time(), 0.0f) << "one-shots leave the clip's position alone";
    // One frame more than the 30 that the two later shots need, so all three voices have ended.
    Frames(31);
    EXPECT_EQ(source.VoiceCount(), 0u);
    EXPECT_FALSE(source.IsPlaying());

    // The delay is 15 frames. Ten frames in, the source still waits at zero; after twenty it has
    // played for five, about 0.083 s.
    source.PlayDelayed(0.25f);
    Frames(10);
    EXPECT_TRUE(source.IsPlaying()) << "waiting counts as playing";
    EXPECT_EQ(source.Time(), 0.0f);
    Frames(10);
    EXPECT_NEAR(source.Time(), 20.0f / 60.0f - 0.25f, 1e-4);
}

TEST_P(AudioFixture, SettingsAreClampedAndMuteSilences) {
    AudioSource& source = Source();
    const struct {
        float set;
        // The order matters: the last case leaves the volume at 0.25, which the gain check after
        // Play relies on.
        float volume;
    } cases[] = {{2, 1}, {-1, 0}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        source.SetVolume(c.set);
        EXPECT_EQ(source.Volume(), c.volume) << c.set;
    }
    source.SetPriority(999);
    EXPECT_EQ(source.Priority(), AudioSource::MAX_PRIORITY);
    source.SetDopplerLevel(-2);
    EXPECT_EQ(source.DopplerLevel(), 0.0f);
    source.Play();
    Frames(1);
    EXPECT_FLOAT_EQ(source.EffectiveGain(), 0.25f);
    source.SetMute(true);
    Frames(1);
    EXPECT_EQ(source.EffectiveGain(), 0.0f);
    // Muting only takes the gain to zero; the voice is kept and goes on playing.
    EXPECT_TRUE(source.IsPlaying());

    source.SetPitch(5);
    EXPECT_EQ(source.Pitch(), AudioSource::MAX_PITCH);
    source.SetPitch(2);
    // Stop returns the position to zero, so the check below measures from the start: 6 frames are
    // 0.1 s, doubled by pitch 2 to 0.2 s.
    source.Stop();
    source.Play();
    Frames(6);
    EXPECT_NEAR(source.Time(), 0.2f, 1e-4) << "a higher pitch plays through faster";
}

TEST_P(AudioFixture, WhenVoicesRunOutTheLeastImportantStops) {
    // A lower priority number is more important. Music (10) and birds (200) fill both voices, then
    // shot (100) takes the one birds held. Step (250) ranks below both remaining sounds and gets
    // none. This is settled inside Play, since no frame runs in this test.
    m_runtime.System<AudioSystem>().SetMaxVoices(2);
    AudioSource& music = Source("Music");
    AudioSource& birds = Source("Birds");
    AudioSource& shot = Source("Shot");
    AudioSource& step = Source("Step");
    music.SetPriority(10);
    birds.SetPriority(200);
    shot.SetPriority(100);
    step.SetPriority(250);
    music.Play();
    birds.Play();
    shot.Play();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_FALSE(birds.IsPlaying());
    EXPECT_TRUE(shot.IsPlaying());
    step.Play();
    EXPECT_FALSE(step.IsPlaying()) << "a sound less important than every playing one does not start";
    EXPECT_TRUE(shot.IsPlaying());
}

TEST_P(AudioFixture, DistanceFadesPlacedSounds) {
    AudioSource& source = Source();
    source.SetLoop(true);
    source.SetMinDistance(2);
    source.SetMaxDistance(10);
    source.Play();
    const struct {
        AudioRolloffMode rolloff;
        float blend;
        float distance;
        float gain;
    } cases[] = {
        {AudioRolloffMode::Logarithmic, 1, 1, 1},     {AudioRolloffMode::Logarithmic, 1, 4, 0.5f},
        {AudioRolloffMode::Logarithmic, 1, 20, 0.2f}, {AudioRolloffMode::Linear, 1, 4, 0.75f},
        {AudioRolloffMode::Linear, 1, 20, 0},         {AudioRolloffMode::Linear, 0.5f, 4, 0.875f},
        {AudioRolloffMode::Linear, 0, 20, 1},
    };
    for (const auto& c : cases) {
        source.SetRolloff(c.rolloff);
        source.SetSpatialBlend(c.blend);
        source.GetTransform().SetPosition({0, 0, c.distance});
        Frames(1);
        EXPECT_FLOAT_EQ(source.EffectiveGain(), c.gain) << int(c.rolloff) << " " << c.blend << " " << c.distance;
    }
}

TEST_P(AudioFixture, DopplerShiftsThePitchOfMovingSounds) {
    AudioSource& source = Source();
    source.SetLoop(true);
    source.SetSpatialBlend(1);
    source.Play();
    const float speed = AudioSystem::SPEED_OF_SOUND * 0.1f;
    const struct {
        float velocity;  // along z; the listener is at the origin, the source at z > 0
        float level;
        float pitch;
    } cases[] = {{-speed, 1, 1 / 0.9f}, {speed, 1, 1 / 1.1f}, {-speed, 0, 1}, {-speed * 0.5f, 2, 1 / 0.9f}};
    for (const auto& c : cases) {
        source.SetDopplerLevel(c.level);
        // Jumping back to the start is a large move in itself, so a frame passes and three steady
        // steps follow before the pitch is read.
        source.GetTransform().SetPosition({0, 0, 50});
        Frames(1);
        for (int i = 0; i < 3; ++i) {
            source.GetTransform().Translate({0, 0, c.velocity / 60.0f}, Space::World);
            Frames(1);
        }
        EXPECT_NEAR(source.EffectivePitch(), c.pitch, 1e-3) << c.velocity << " " << c.level;
    }
}

TEST_P(AudioFixture, ASourceKeepsPlayingWhenReparentedAndMadePersistent) {
    AudioSource& source = Source();
    source.SetLoop(true);
    source.Play();
    Frames(3);
    GameObject& holder = GameObject::Create("Holder");
    source.GetTransform().SetParent(&holder.GetTransform());
    // The source is now a child of holder, so keeping holder through the Single load has to keep
    // the source too.
    GameObject::DontDestroyOnLoad(holder);
    m_runtime.Scenes().RegisterSource("town", [](Scene&, std::string&) { return true; });
    ASSERT_NE(m_runtime.Scenes().LoadAsync("town", LoadSceneMode::Single), nullptr);
    Frames(3);
    EXPECT_TRUE(source.IsPlaying());
    // Three frames before the move and three after make 0.1 s, so neither the new parent nor the
    // scene load restarted the clip.
    EXPECT_NEAR(source.Time(), 6.0f / 60.0f, 1e-4);
}

TEST_P(AudioFixture, SceneFilesSetTheSameClampedSettings) {
    const ComponentType* type = ComponentRegistry::Find("AudioSource");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(ComponentRegistry::Find("AudioListener"), nullptr);
    auto component = type->m_create();
    auto& source = static_cast<AudioSource&>(*component);
    FieldContext ctx;
    // Asset fields are resolved by name through this callback; only "beep" gives a clip.
    ctx.m_findAsset = [&](const std::type_info&, std::string_view name) -> Object* {
        return name == "beep" ? m_clip.get() : nullptr;
    };
    std::string error;
    const struct {
        // Out-of-range text has to go through the same limits as the setters: volume "3" becomes 1
        // and priority "-5" becomes 0. The rolloff is given as its number, where 1 is Linear.
        const char* field;
        const char* value;
    } fields[] = {{"m_clip", "beep"},         {"m_fVolume", "3"},       {"m_nPriority", "-5"},
                  {"m_bPlayOnAwake", "true"}, {"m_fSpatialBlend", "1"}, {"m_rolloff", "1"}};
    for (const auto& f : fields) {
        const ComponentType::Field* field = type->FindField(f.field);
        ASSERT_NE(field, nullptr) << f.field;
        EXPECT_TRUE(field->m_set(source, f.value, ctx, error)) << f.field << ": " << error;
    }
    EXPECT_EQ(source.Volume(), 1.0f);
    EXPECT_EQ(source.Priority(), 0);
    EXPECT_EQ(source.Rolloff(), AudioRolloffMode::Linear);
    // The fields are set before the component joins an object, so play-on-awake is already true
    // when it wakes. The reference stays usable because the same component is handed over, and it
    // plays at once without a frame.
    GameObject::Create("Bell").AddComponent(std::move(component));
    EXPECT_TRUE(source.IsPlaying()) << "plays on awake";
}

// The parameter is passed to SetDeviceDisabled, so true is the run named NoDevice.
INSTANTIATE_TEST_SUITE_P(Device, AudioFixture, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "NoDevice" : "DefaultDevice"; });

}  // namespace
}  // namespace Korvane::Engine
