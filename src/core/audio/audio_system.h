// The sound outputs of the client: the listener, a source for interface sounds, a source for background music
// and a pool of positional sources for sounds placed in the world. One component on a persistent object of
// the first scene; the pool's sources are its object's descendants and are never destroyed. Main thread only.
#pragma once

#include <deque>
#include <vector>

#include "engine/assets/template.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/component_type.h"
#include "engine/scene/transform.h"

namespace Korvane::Qev::Common {

class AudioSystem : public Engine::Component {
public:
    static void DescribeFields(Engine::FieldList<AudioSystem>& f);

    /// The one instance; null before its creation and after its destruction.
    static AudioSystem* Instance() { return m_Instance.Get(); }

    /// The music volume a fade starts from, and the fade's length in seconds.
    static constexpr float BGM_VOLUME = 0.12f;
    static constexpr float BGM_FADE_SECONDS = 0.6f;
    /// Height above the player at which the system's object rides.
    static constexpr float ATTACH_HEIGHT = 3;
    static constexpr int DEFAULT_PRIORITY = 128;
    static constexpr float UI_MAX_DISTANCE = 500;

    Engine::AudioListener* Listener() const { return m_Listener.Get(); }
    Engine::AudioSource* BGMAudio() const { return m_BGMAudio.Get(); }
    float BGMFadeStartTime() const { return m_FadeStartTime; }
    void SetBGMFadeStartTime(float seconds) { m_FadeStartTime = seconds; }

    /// Rides ATTACH_HEIGHT above target; Dettach leaves it at the root.
    void Attach(Engine::Transform& target);
    void Dettach();

    /// The button passes its pitch; it is applied after the settings reset pitch to 1, so buttons may sound
    /// higher or lower.
    void PlayUISound(Engine::AudioClip* clip, float volume, float pitch);
    void PlayBGMSound(Engine::AudioClip* clip, float volume, bool isLoop, int priority);
    void Play2DSound(Engine::AudioSource* source, Engine::AudioClip* clip, float volume, bool isLoop, int priority);
    void PlayBGMDelaySound(Engine::AudioClip* clip, float volume, bool isLoop, int priority, float delay);
    void PlayDelaySound(Engine::AudioSource* source, Engine::AudioClip* clip, float volume, bool isLoop, int priority,
                        float minDistance, float maxDistance, float delay, float dopplerLevel);
    void PlaySound(Engine::AudioSource* source, Engine::AudioClip* clip, float volume, bool isLoop, int priority,
                   float minDistance, float maxDistance, float dopplerLevel);
    void StopBGMSound() { StopSound(m_BGMAudio.Get()); }
    /// Stops a source that holds a clip and clears the clip; a source without one is left as it is.
    static void StopSound(Engine::AudioSource* source);

    /// A pooled source, active and listed as handed out: the free one returned longest ago, or a new one.
    Engine::AudioSource* GetAudioSource();
    /// Takes a handed-out source back: no clip, inactive, under the pool's parent.
    void RemoveAudio(Engine::AudioSource* source);
    std::size_t UsingCount() const { return m_UsingAduioList.size(); }
    std::size_t FreeCount() const { return m_UnUsingAudioList.size(); }

    /// One frame of the music fade-out: the volume falls linearly from BGM_VOLUME to 0 over the fade, which
    /// then stops the music.
    void OnUpdateFadeDown();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Ref<Engine::AudioListener> m_Listener;
    Engine::Ref<Engine::AudioSource> m_UIAudio;
    Engine::Ref<Engine::AudioSource> m_BGMAudio;
    Engine::Ref<Engine::Template> m_TemplateAudio;  // an object with one source, copied for each pooled one
    Engine::Ref<Engine::GameObject> m_ParentTran;
    std::vector<Engine::Ref<Engine::AudioSource>> m_UsingAduioList;
    std::deque<Engine::Ref<Engine::AudioSource>> m_UnUsingAudioList;
    float m_FadeStartTime = 0;

    inline static Engine::Ref<AudioSystem> m_Instance;
};

}  // namespace Korvane::Qev::Common
