// Music, ambient tracks and positional sounds with real clips: bundles of short WAV files, and the audio system
// of the first scene.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "core/audio/audio_scene.h"
#include "core/audio/audio_system.h"
#include "core/audio/music_logic.h"
#include "engine/assets/scene_file.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "resources/loaders/loader_fixture.h"
#include "resources/loaders/typed_loaders.h"

namespace Korvane::Qev::Logic::Music {
namespace {

using Common::AudioSystem;
using Common::MusicMode;
using Common::MusicPlayStatus;

constexpr int FREQUENCY = 8000;
// Kept short because some tests wait for a clip to play to its end.
constexpr float CLIP_SECONDS = 0.1f;

/// A silent 16-bit mono WAV file of CLIP_SECONDS.
std::string Wav() {
    // 8000 * 0.1 gives 800 frames of two bytes, so 1600 data bytes follow a header of 44.
    const auto frames = static_cast<std::uint32_t>(FREQUENCY * CLIP_SECONDS);
    const std::uint32_t dataBytes = frames * 2;
    std::string out;
    // Appends the lowest byte first, as WAV requires: put(8000, 4) writes 40 1F 00 00 in hex.
    const auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFFu);
    };
    out += "RIFF";
    // The RIFF size leaves out its own eight leading bytes. The 36 covers "WAVEfmt " (8), the
    // format size (4), the format block (16) and the data chunk's header (8).
    put(36 + dataBytes, 4);
    out += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(FREQUENCY, 4);
    // Bytes per second, then bytes per frame and bits per sample; the three must agree with one
    // channel of 16 bits.
    put(FREQUENCY * 2, 4);
    put(2, 2);
    put(16, 2);
    out += "data";
    put(dataBytes, 4);
    out.append(dataBytes, '\0');
    return out;
}

// The name goes into the JSON without escaping, so it must not contain quotes or backslashes.
Loader::Testing::Entries SoundBundle(const std::string& name) {
    return {{"bundle.json", R"({"objects": [{"name": ")" + name + R"(", "type": "Sound", "file": "s.wav"}]})"},
            {"s.wav", Wav()}};
}

class MusicPlayTest : public Loader::Testing::LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        // The ambient track picks one of three numbered variants at random, so all three need a
        // bundle.
        for (const char* name : {"tune", "dig", "wind1", "wind2", "wind3"})
            WriteBundle(std::string("Sounds/") + name + ".sound", SoundBundle(name));
        Loader::MusicLoader::Instance().InitMusicLoader(Dir() + "Sounds/");
        MusicLogic::Reset();
        Qev::Testing::BuildAudioScene(m_runtime.Scenes().Active(), m_template);
        if (HasFatalFailure()) return;
        m_audio = AudioSystem::Instance();
        ASSERT_NE(m_audio, nullptr);
        m_music = m_audio->BGMAudio();
    }
    void TearDown() override {
        // The music state is static, so it is reset while the fixture's runtime is still there.
        MusicLogic::Reset();
        LoaderFixture::TearDown();
    }
    /// The one pooled source handed out, under the pool or under parent.
    Engine::AudioSource* PooledSource(const Engine::GameObject* parent = nullptr) {
        const Engine::Transform* under = parent ? &parent->GetTransform() : m_audio->GetTransform().Find("AudioPool");
        if (under == nullptr) return nullptr;
        for (std::size_t i = 0; i < under->ChildCount(); ++i) {
            auto& child = under->Child(i).Owner();
            if (child.ActiveSelf()) return child.GetComponent<Engine::AudioSource>();
        }
        return nullptr;
    }
    /// Frames with the logic's step in each, until done() holds.
    template <class F>
    bool StepUntil(F&& done, int limit = 600) {
        return RunUntil(
            [&] {
                // The condition is tested before the update, so the logic takes no further step
                // once it holds.
                if (done()) return true;
                MusicLogic::OnUpdate();
                return false;
            },
            limit);
    }

    std::unique_ptr<Engine::Template> m_template;
    AudioSystem* m_audio = nullptr;
    Engine::AudioSource* m_music = nullptr;
};

TEST_F(MusicPlayTest, TheModeDecidesWhetherTheMusicLoopsOrPlaysAtAll) {
    const struct {
        MusicMode m_mode;
        bool m_bPlays;
        bool m_bLoops;
    } cases[] = {{MusicMode::Once, true, false},
                 {MusicMode::Space, true, false},
                 {MusicMode::Loop, true, true},
                 {MusicMode::None, false, false}};
    for (const auto& [mode, plays, loops] : cases) {
        // Empties the source first, so a clip found below was put there by this case.
        AudioSystem::StopSound(m_music);
        MusicLogic::PlayBGM(std::optional<std::string>("tune"), mode);
        // Waits for the loader rather than for the source, because with None the source never
        // receives a clip.
        ASSERT_TRUE(RunUntil([] { return Loader::MusicLoader::Instance().GetMusic("tune") != nullptr; }));
        // One more frame lets the effect of the finished load reach the source before it is
        // checked.
        m_runtime.RunFrame();
        EXPECT_EQ(static_cast<bool>(m_music->Clip()), plays) << int(mode);
        if (plays) {
            EXPECT_EQ(m_music->Loop(), loops) << int(mode);
            EXPECT_FLOAT_EQ(m_music->Volume(), MusicLogic::BGM_VOLUME);
        }
        MusicLogic::DestroyBGM();
        EXPECT_EQ(MusicLogic::BGMName(), std::nullopt);
    }
}

TEST_F(MusicPlayTest, ASpaceTrackAtItsEndIsReleasedAndAPauseBegins) {
    MusicLogic::PlayBGM(std::optional<std::string>("tune"), MusicMode::Space);
    ASSERT_TRUE(RunUntil([this] { return static_cast<bool>(m_music->Clip()); }));
    // An update in the middle of the clip must leave the track alone; only the one after the jump
    // to the end may release it.
    MusicLogic::OnUpdate();
    EXPECT_EQ(MusicLogic::BGMName(), "tune") << "not at its end yet";
    m_music->SetTime(m_music->Clip()->Length());
    MusicLogic::OnUpdate();
    EXPECT_EQ(MusicLogic::BGMName(), std::nullopt);
    EXPECT_LT(MusicLogic::PauseLeft(), MusicLogic::SPACE_PAUSE_SECONDS) << "the pause counts down in the same step";
    // Together with the check above, this bounds the first countdown step: more than nothing, but
    // less than a second.
    EXPECT_GT(MusicLogic::PauseLeft(), MusicLogic::SPACE_PAUSE_SECONDS - 1);
}

TEST_F(MusicPlayTest, AFadeStopsTheMusicAndThenReleasesIt) {
    MusicLogic::PlayBGM(std::optional<std::string>("tune"), MusicMode::Loop);
    ASSERT_TRUE(RunUntil([this] { return static_cast<bool>(m_music->Clip()); }));
    // This only starts the fade. The volume falls as frames run, and the logic's own update gives
    // up the name once the music has stopped, so both have to be stepped.
    MusicLogic::FadeDestroyBGM();
    EXPECT_FLOAT_EQ(m_audio->BGMFadeStartTime(), AudioSystem::BGM_FADE_SECONDS);
    // Fade seconds times frames per second gives the frames needed; the five added below leave
    // room for rounding and for the logic noticing the stop a little later.
    const float fadeFrames = AudioSystem::BGM_FADE_SECONDS * Engine::Time::DEFAULT_FPS;
    ASSERT_TRUE(StepUntil([] { return !MusicLogic::BGMName(); }, static_cast<int>(fadeFrames) + 5));
    EXPECT_FALSE(m_music->Clip());
}

TEST_F(MusicPlayTest, ABlockSoundPlaysWhereTheBlockIsAndGoesBackToThePool) {
    auto task = MusicLogic::PlayBlockMusic("dig", {4, 5, 6});
    // Step returns false once the task has ended, so the wait advances the task itself instead of
    // only watching it.
    ASSERT_TRUE(RunUntil([&task] { return !task.Step(); }));
    ASSERT_EQ(MusicLogic::BlockSoundCount(), 1u);
    auto* source = PooledSource();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->Clip());
    // The block's coordinates are used as they are, with no offset to its centre.
    EXPECT_EQ(source->GetTransform().Position(), Engine::Vec3(4, 5, 6));
    EXPECT_FLOAT_EQ(source->Volume(), MusicLogic::SOUND_VOLUME);
    EXPECT_FLOAT_EQ(source->MaxDistance(), MusicLogic::SOUND_MAX_DISTANCE);
    EXPECT_FALSE(source->Loop());
    // Nothing stops the sound by hand: the clip runs out and an update then returns its source.
    // The pointer stays usable for the checks below because a returned source is deactivated and
    // kept.
    ASSERT_TRUE(StepUntil([] { return MusicLogic::BlockSoundCount() == 0; }));
    EXPECT_EQ(m_audio->UsingCount(), 0u);
    EXPECT_FALSE(source->Clip());
}

TEST_F(MusicPlayTest, TheAmbientTrackLoopsOnAPooledSourceUntilDestroyed) {
    MusicLogic::PlayAdditiveBGM("wind");
    // Waits for a source to be taken rather than for a named track, since the variant is chosen at
    // random.
    ASSERT_TRUE(RunUntil([this] { return m_audio->UsingCount() == 1; }));
    auto* source = PooledSource();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->Loop());
    EXPECT_FLOAT_EQ(source->Volume(), MusicLogic::BGM_VOLUME);
    EXPECT_FLOAT_EQ(source->MaxDistance(), MusicLogic::SOUND_MAX_DISTANCE);
    // A looping source does not reach an end of its own, so this call is what sends it back.
    MusicLogic::DestroyAdditiveBGM();
    EXPECT_EQ(m_audio->UsingCount(), 0u);
    EXPECT_EQ(MusicLogic::AdditiveMusic(), std::nullopt);
}

TEST_F(MusicPlayTest, ANodePlaysUnderItsParentThenWaitsBeforeItFinishes) {
    auto& torch = Engine::GameObject::Create("Torch");
    torch.GetTransform().SetPosition({1, 2, 3});
    // The second round also shows that a node can play on a source that an earlier node has given
    // back.
    for (const float waiting : {0.0f, 0.2f}) {
        MusicInfoNode node;
        node.SetMusicName("tune");
        node.SetWaitingTime(waiting);
        node.SetTranParent(&torch.GetTransform());
        node.PlayMusic();
        ASSERT_TRUE(RunUntil([&node] { return node.PlayStatus() == MusicPlayStatus::Running; }));
        // While it plays, the source hangs under the torch and not under the pool, so the search
        // starts there.
        auto* source = PooledSource(&torch);
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->GetTransform().Parent(), &torch.GetTransform());
        // A local position of zero puts the sound exactly at its parent, here (1, 2, 3), and lets
        // it move along.
        EXPECT_EQ(source->GetTransform().LocalPosition(), Engine::Vec3(0, 0, 0));
        EXPECT_FLOAT_EQ(source->MaxDistance(), MusicInfoNode::MAX_DISTANCE);
        EXPECT_FLOAT_EQ(source->Volume(), MusicInfoNode::VOLUME);
        // Waiting is a passing state between Running and Finish, so it is noted when seen; by the
        // time the loop ends it is gone.
        bool waited = false;
        ASSERT_TRUE(RunUntil([&] {
            node.OnUpdate();
            waited = waited || node.PlayStatus() == MusicPlayStatus::Waiting;
            return node.PlayStatus() == MusicPlayStatus::Finish;
        }));
        // With no waiting time the node goes from Running to Finish without showing Waiting after
        // an update; with 0.2 seconds it must show it.
        EXPECT_EQ(waited, waiting > 0) << waiting;
        EXPECT_EQ(m_audio->UsingCount(), 0u) << "its source is back in the pool";
    }
}

TEST_F(MusicPlayTest, ANodeGoneBeforeItsTrackLoadsLeavesNothingBehind) {
    auto& torch = Engine::GameObject::Create("Torch");
    {
        // The inner scope destroys the node right after it asks for its track, before any frame
        // has run to deliver the load.
        MusicInfoNode node;
        node.SetMusicName("tune");
        node.SetTranParent(&torch.GetTransform());
        node.PlayMusic();
    }
    // A second listener of the same track shows when it has loaded; once it lets go, nothing holds the track.
    bool loaded = false;
    // Kept in a variable because the same callback has to be handed to UnloadMusic to let go of
    // the track.
    const auto listener = Common::Callback<std::string>::Keyed(this, 1, [&loaded](std::string) { loaded = true; });
    Loader::MusicLoader::Instance().LoadMusicAsync("tune", listener);
    ASSERT_TRUE(RunUntil([&loaded] { return loaded; }));
    // The extra frame gives a callback left over from the node time to show itself by taking a
    // source.
    m_runtime.RunFrame();
    EXPECT_EQ(m_audio->UsingCount(), 0u) << "the withdrawn callback took no source";
    Loader::MusicLoader::Instance().UnloadMusic("tune", listener);
    // The track can only be gone if the node gave up its own hold when it was destroyed; otherwise
    // the listener's release would not be the last.
    EXPECT_EQ(Loader::MusicLoader::Instance().GetMusic("tune"), nullptr) << "the track was released";
}

}  // namespace
}  // namespace Korvane::Qev::Logic::Music
