/*
 * Plays interface sounds and music on two fixed sources and lends out further sources for sounds
 * in the world. The play methods write their settings to a source and then start it, and do
 * nothing when the source is missing. A lent source moves from the free queue to the list in use
 * with GetAudioSource and back with RemoveAudio. A music fade is a countdown held in
 * m_FadeStartTime: a caller sets it, then calls OnUpdateFadeDown once a frame until it reaches 0.
 */
#include "core/audio/audio_system.h"

#include <algorithm>

#include "engine/platform/time.h"

namespace Korvane::Qev::Common {

void AudioSystem::DescribeFields(Engine::FieldList<AudioSystem>& f) {
    // The interface and music sources are optional, which is why the play methods accept a null
    // source.
    f.Add("m_Listener", &AudioSystem::m_Listener, Engine::Need::Required);
    f.Add("m_UIAudio", &AudioSystem::m_UIAudio);
    f.Add("m_BGMAudio", &AudioSystem::m_BGMAudio);
    f.Add("m_TemplateAudio", &AudioSystem::m_TemplateAudio, Engine::Need::Required);
    f.Add("m_ParentTran", &AudioSystem::m_ParentTran, Engine::Need::Required);
}

void AudioSystem::Awake() {
    m_Instance = Engine::Ref<AudioSystem>(this);
    Engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void AudioSystem::OnDestroy() {
    if (m_Instance.Get() == this) m_Instance = nullptr;
}

void AudioSystem::Attach(Engine::Transform& target) {
    GetTransform().SetParent(&target, false);
    // The offset is local to the new parent, so it is set after the parenting and follows the
    // target's rotation and scale.
    GetTransform().SetLocalPosition({0, ATTACH_HEIGHT, 0});
}

void AudioSystem::Dettach() { GetTransform().SetParent(nullptr); }

void AudioSystem::PlayUISound(Engine::AudioClip* clip, float volume, float pitch) {
    auto* source = m_UIAudio.Get();
    if (source == nullptr) return;
    // There is one interface source, so a new sound replaces the clip of the one before it.
    PlaySound(source, clip, volume, false, DEFAULT_PRIORITY, 0, UI_MAX_DISTANCE, 0);
    source->SetPitch(pitch);
}

void AudioSystem::PlayBGMSound(Engine::AudioClip* clip, float volume, bool isLoop, int priority) {
    Play2DSound(m_BGMAudio.Get(), clip, volume, isLoop, priority);
}

// Pitch, distances and doppler are not written here, so the music source keeps whatever an earlier
// PlayBGMDelaySound gave it.
void AudioSystem::Play2DSound(Engine::AudioSource* source, Engine::AudioClip* clip, float volume, bool isLoop,
                              int /*priority: not applied to 2D sounds*/) {
    if (source == nullptr) return;
    source->SetClip(Engine::Ref<Engine::AudioClip>(clip));
    source->SetVolume(volume);
    source->SetLoop(isLoop);
    source->Play();
}

void AudioSystem::PlayBGMDelaySound(Engine::AudioClip* clip, float volume, bool isLoop, int priority, float delay) {
    PlayDelaySound(m_BGMAudio.Get(), clip, volume, isLoop, priority, 0, UI_MAX_DISTANCE, delay, 0);
}

void AudioSystem::PlayDelaySound(Engine::AudioSource* source, Engine::AudioClip* clip, float volume, bool isLoop,
                                 int priority, float minDistance, float maxDistance, float delay, float dopplerLevel) {
    if (source == nullptr) return;
    source->SetClip(Engine::Ref<Engine::AudioClip>(clip));
    source->SetVolume(volume);
    source->SetPriority(priority);
    source->SetMinDistance(minDistance);
    source->SetMaxDistance(maxDistance);
    source->SetDopplerLevel(dopplerLevel);
    // Sources are reused, so the pitch is put back to normal in case an earlier sound changed it.
    source->SetPitch(1);
    source->SetLoop(isLoop);
    source->PlayDelayed(delay);
}

void AudioSystem::PlaySound(Engine::AudioSource* source, Engine::AudioClip* clip, float volume, bool isLoop,
                            int priority, float minDistance, float maxDistance, float dopplerLevel) {
    if (source == nullptr) return;
    source->SetClip(Engine::Ref<Engine::AudioClip>(clip));
    source->SetVolume(volume);
    source->SetLoop(isLoop);
    source->SetPriority(priority);
    source->SetMinDistance(minDistance);
    source->SetMaxDistance(maxDistance);
    source->SetDopplerLevel(dopplerLevel);
    source->SetPitch(1);
    source->Play();
}

void AudioSystem::StopSound(Engine::AudioSource* source) {
    // The clip doubles as the sign that a source is in use; clearing it below makes a second stop
    // do nothing.
    if (source == nullptr || !source->Clip()) return;
    source->Stop();
    source->SetClip(nullptr);
}

Engine::AudioSource* AudioSystem::GetAudioSource() {
    Engine::AudioSource* source = nullptr;
    // References to sources that no longer exist are discarded on the way, until a living one
    // turns up or the queue is empty.
    while (!m_UnUsingAudioList.empty() && source == nullptr) {
        source = m_UnUsingAudioList.front().Get();
        m_UnUsingAudioList.pop_front();
    }
    if (source == nullptr) {
        const auto* tmpl = m_TemplateAudio.Get();
        auto* parent = m_ParentTran.Get();
        // Without a template or a parent the pool cannot grow, so callers have to be ready for
        // null.
        if (tmpl == nullptr || parent == nullptr) return nullptr;
        auto* go = tmpl->Instantiate(parent->GetTransform(), {0, 0, 0}, Engine::Quat(1, 0, 0, 0));
        if (go == nullptr) return nullptr;
        go->GetTransform().SetLocalScale({0, 0, 0});
        source = go->GetComponent<Engine::AudioSource>();
        if (source == nullptr) return nullptr;
    }
    source->GetGameObject().SetActive(true);
    m_UsingAduioList.emplace_back(source);
    return source;
}

// Hand a source back once for each GetAudioSource: the free queue is appended to without a lookup,
// and a second entry would lend the same source to two sounds.
void AudioSystem::RemoveAudio(Engine::AudioSource* source) {
    if (source == nullptr) return;
    source->SetClip(nullptr);
    source->GetGameObject().SetActive(false);
    // The borrower may have moved the source under another object; back under the pool's parent,
    // it does not share that object's fate.
    if (auto* parent = m_ParentTran.Get()) source->GetTransform().SetParent(&parent->GetTransform(), false);
    const Engine::Ref<Engine::AudioSource> ref(source);
    std::erase(m_UsingAduioList, ref);
    m_UnUsingAudioList.push_back(ref);
}

void AudioSystem::OnUpdateFadeDown() {
    auto* music = m_BGMAudio.Get();
    if (music == nullptr) return;
    // Despite its name, the field holds the seconds still to go. A call when it is already 0
    // silences and stops the music at once, so call this during a fade alone.
    m_FadeStartTime -= Engine::Time::DeltaTime();
    // With 0.15 of the 0.6 seconds left, the volume is 0.15 / 0.6 * 0.12 = 0.03. The clamp matters
    // in the last frame: 0.01 left minus a frame of 0.016 would otherwise give a negative volume.
    music->SetVolume(std::max(m_FadeStartTime, 0.0f) / BGM_FADE_SECONDS * BGM_VOLUME);
    if (m_FadeStartTime <= 0) {
        StopSound(music);
        // The overshoot is cleared so that BGMFadeStartTime reads exactly 0 once the fade is over.
        m_FadeStartTime = 0;
    }
}

QEV_REGISTER_COMPONENT(AudioSystem)

}  // namespace Korvane::Qev::Common
