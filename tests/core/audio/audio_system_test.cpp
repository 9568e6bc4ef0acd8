/*
 * Runs the audio system inside a scene that is rebuilt for each test, covering its pool of
 * sources, the fade of the music source and its attachment to another object. The fixture builds
 * the scene first and only then asks for the instance, because the system under test comes from
 * that scene. Sources pass from the pool to the caller and back, and the counts of free and used
 * ones show where they are.
 */
#include "core/audio/audio_system.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/app_fixture.h"
#include "core/audio/audio_scene.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"

namespace Korvane::Qev::Common {
namespace {

class AudioSystemTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Qev::Testing::BuildAudioScene(m_runtime->Scenes().Active(), m_template);
        // A fatal failure inside the helper returns only from the helper, so it has to be checked
        // here before the instance is used.
        if (HasFatalFailure()) return;
        m_audio = AudioSystem::Instance();
        ASSERT_NE(m_audio, nullptr);
        m_clip = Engine::AudioClip::FromSamples(std::vector<std::int16_t>(44100, 0), 1, 44100);
    }
    void TearDown() override {
        // The runtime goes first, while m_clip and m_template still exist; members are destroyed
        // only after TearDown.
        m_runtime.reset();
        AppFixture::TearDown();
    }
    std::unique_ptr<Engine::Template> m_template;
    std::unique_ptr<Engine::AudioClip> m_clip;
    AudioSystem* m_audio = nullptr;
};

TEST_F(AudioSystemTest, APooledSourceComesBackActiveAndEmptyAfterItIsReturned) {
    auto* first = m_audio->GetAudioSource();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    m_audio->PlaySound(first, m_clip.get(), 0.7f, false, 128, 0, 15, 1);
    EXPECT_TRUE(first->Clip());
    m_audio->RemoveAudio(first);
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_EQ(m_audio->FreeCount(), 1u);
    // The only free source is handed out again, which leaves the pool empty for the request below.
    EXPECT_EQ(m_audio->GetAudioSource(), first);
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    EXPECT_FALSE(first->Clip());
    EXPECT_NE(m_audio->GetAudioSource(), first) << "none free: a new one";
    EXPECT_EQ(m_audio->UsingCount(), 2u);
}

TEST_F(AudioSystemTest, TheMusicFadesLinearlyThenStopsAndLetsGoOfItsClip) {
    m_audio->PlayBGMSound(m_clip.get(), AudioSystem::BGM_VOLUME, true, 0);
    m_audio->SetBGMFadeStartTime(AudioSystem::BGM_FADE_SECONDS);
    // Frames of 0.2 seconds.
    Engine::Time::SetTargetFrameRate(5);
    // Each frame takes off a third of the volume: 0.12 falls to 0.08, 0.04 and 0 over 0.6 seconds.
    const float volumes[] = {0.08f, 0.04f, 0.0f};
    for (float volume : volumes) {
        m_runtime->RunFrame();
        m_audio->OnUpdateFadeDown();
        EXPECT_NEAR(m_audio->BGMAudio()->Volume(), volume, 1e-4f);
    }
    // Rounding leaves a sliver of the fade after the third frame; the next one ends it.
    if (m_audio->BGMAudio()->Clip()) {
        m_runtime->RunFrame();
        m_audio->OnUpdateFadeDown();
    }
    EXPECT_FALSE(m_audio->BGMAudio()->Clip());
    EXPECT_FLOAT_EQ(m_audio->BGMFadeStartTime(), 0);
    Engine::Time::SetTargetFrameRate(Engine::Time::DEFAULT_FPS);

    AudioSystem::StopSound(m_audio->BGMAudio());
    EXPECT_FALSE(m_audio->BGMAudio()->Clip()) << "stopping a source without a clip leaves it";
}

TEST_F(AudioSystemTest, AttachRidesAbovePlayerAndDettachLeavesIt) {
    auto& player = Engine::GameObject::Create("Player");
    m_audio->Attach(player.GetTransform());
    EXPECT_EQ(m_audio->GetTransform().Parent(), &player.GetTransform());
    EXPECT_FLOAT_EQ(m_audio->GetTransform().LocalPosition().y, AudioSystem::ATTACH_HEIGHT);
    m_audio->Dettach();
    EXPECT_EQ(m_audio->GetTransform().Parent(), nullptr);
}

}  // namespace
}  // namespace Korvane::Qev::Common
