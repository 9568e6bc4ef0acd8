/*
 * Holds the settings and play position of a sound emitter and passes its play requests to the
 * AudioSystem, which owns the voices. Play and PlayDelayed go through StartMain, which replaces
 * the source's one main voice, while PlayOneShot adds further voices. While a main voice exists
 * the position lives in that voice; otherwise it is m_fTime, so Time and SetTime first look for
 * the voice. Calls that start sound create the system on demand, and the others do nothing to it
 * when it is absent.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_system.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {

namespace {
AudioSystem* FindAudio() { return Runtime::Exists() ? Runtime::Current().FindSystem<AudioSystem>() : nullptr; }
AudioSystem& Audio() { return Runtime::Current().System<AudioSystem>(); }
}  // namespace

// Fields with limits are bound to their setters, so values set through this list are clamped like
// those set from code.
void AudioSource::DescribeFields(FieldList<AudioSource>& f) {
    f.Add("m_clip", &AudioSource::m_clip)
        .AddSetter("m_fVolume", &AudioSource::SetVolume)
        .AddSetter("m_fPitch", &AudioSource::SetPitch)
        .Add("m_bLoop", &AudioSource::m_bLoop)
        .Add("m_bMute", &AudioSource::m_bMute)
        .Add("m_bPlayOnAwake", &AudioSource::m_bPlayOnAwake)
        .AddSetter("m_fSpatialBlend", &AudioSource::SetSpatialBlend)
        .AddSetter("m_fMinDistance", &AudioSource::SetMinDistance)
        .AddSetter("m_fMaxDistance", &AudioSource::SetMaxDistance)
        .Add("m_rolloff", &AudioSource::m_rolloff)
        .AddSetter("m_fDopplerLevel", &AudioSource::SetDopplerLevel)
        .AddSetter("m_nPriority", &AudioSource::SetPriority);
}

AudioSource::AudioSource() = default;

AudioSource::~AudioSource() {
    if (AudioSystem* audio = FindAudio()) audio->StopVoices(*this);
}

// NaN needs its own test because std::clamp would pass it through.
void AudioSource::SetVolume(float volume) { m_fVolume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }
void AudioSource::SetPitch(float pitch) { m_fPitch = std::isnan(pitch) ? 1.0f : std::clamp(pitch, 0.0f, MAX_PITCH); }
void AudioSource::SetSpatialBlend(float blend) {
    m_fSpatialBlend = std::isnan(blend) ? 0.0f : std::clamp(blend, 0.0f, 1.0f);
}
void AudioSource::SetMinDistance(float metres) { m_fMinDistance = std::max(metres, 0.0f); }
// A maximum below the minimum is accepted here; the attenuation code raises it to the minimum when
// mixing.
void AudioSource::SetMaxDistance(float metres) { m_fMaxDistance = std::max(metres, 0.0f); }
void AudioSource::SetDopplerLevel(float level) {
    m_fDopplerLevel = std::isnan(level) ? 0.0f : std::clamp(level, 0.0f, MAX_DOPPLER_LEVEL);
}
void AudioSource::SetPriority(int priority) { m_nPriority = std::clamp(priority, 0, MAX_PRIORITY); }

void AudioSource::OnEnable() {
    Audio();  // made on first use, so its device is ready before anything plays
    if (m_bPlayOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

// With a 3 second clip and no main voice, an m_fTime of 1.2 resumes at 1.2, while 3.0, left by a
// finished clip, starts at 0.
void AudioSource::StartMain(float delay) {
    AudioClip* clip = m_clip.Get();
    if (!clip) return;
    AudioSystem& audio = Audio();
    // A stopped source resumes where its time was set; a finished or playing one starts over.
    const double from = !audio.MainVoice(*this) && m_fTime < clip->Length() ? m_fTime : 0.0;
    // The start position is worked out before this call, because ending the main voice resets
    // m_fTime. One-shots keep sounding.
    audio.StopVoices(*this, true);
    m_fTime = 0;
    // Start refuses when every voice is taken by more important sounds. The position is then put
    // back, so a later Play begins at the same place.
    if (!audio.Start(*this, *clip, true, 1.0f, delay, from)) m_fTime = static_cast<float>(from);
}

void AudioSource::Play() { StartMain(0.0f); }

void AudioSource::PlayDelayed(float seconds) { StartMain(seconds); }

void AudioSource::PlayOneShot(Ref<AudioClip> clip, float volumeScale) {
    // A negative scale becomes silence, but there is no upper limit. The one-shot leaves the
    // clip's own position alone.
    if (AudioClip* c = clip.Get()) Audio().Start(*this, *c, false, std::max(volumeScale, 0.0f), 0.0f, 0.0);
}

void AudioSource::Stop() {
    if (AudioSystem* audio = FindAudio()) audio->StopVoices(*this);
    // Also rewinds a position that was set while nothing played, which StopVoices would not touch.
    m_fTime = 0;
}

void AudioSource::Pause() {
    if (AudioSystem* audio = FindAudio()) audio->PauseVoices(*this, true);
}

void AudioSource::UnPause() {
    if (AudioSystem* audio = FindAudio()) audio->PauseVoices(*this, false);
}

bool AudioSource::IsPlaying() const {
    const AudioSystem* audio = FindAudio();
    return audio && audio->IsSounding(*this);
}

float AudioSource::Time() const {
    const AudioSystem* audio = FindAudio();
    const auto* voice = audio ? audio->MainVoice(*this) : nullptr;
    if (!voice) return m_fTime;
    // The length comes from the clip the voice plays, which can differ from m_clip after SetClip.
    const AudioClip* clip = voice->m_clip.Get();
    const float length = clip ? clip->Length() : 0.0f;
    return std::min(static_cast<float>(voice->m_dPosition), length);
}

void AudioSource::SetTime(float seconds) {
    const AudioClip* clip = m_clip.Get();
    const float length = clip ? clip->Length() : 0.0f;
    // Without a clip the length is 0, so any requested time becomes 0.
    const float t = std::isnan(seconds) ? 0.0f : std::clamp(seconds, 0.0f, length);
    AudioSystem* audio = FindAudio();
    if (audio && audio->MainVoice(*this))
        audio->SeekMain(*this, t);
    else
        m_fTime = t;
}

std::uint32_t AudioSource::TimeSamples() const {
    const AudioClip* clip = m_clip.Get();
    if (!clip) return 0;
    const float t = Time();
    // The end is answered directly, since going through float seconds could round to a frame short
    // of it. Before the end, 0.5 seconds at 44100 Hz gives frame 22050.
    if (t >= clip->Length()) return clip->Samples();
    return std::min(static_cast<std::uint32_t>(double(t) * clip->Frequency()), clip->Samples());
}

void AudioSource::SetTimeSamples(std::uint32_t samples) {
    const AudioClip* clip = m_clip.Get();
    if (!clip) return;
    if (samples >= clip->Samples())
        SetTime(clip->Length());
    else
        SetTime(static_cast<float>(double(samples) / clip->Frequency()));
}

std::size_t AudioSource::VoiceCount() const {
    const AudioSystem* audio = FindAudio();
    return audio ? audio->VoicesOf(*this) : 0;
}

QEV_REGISTER_COMPONENT(AudioSource)

}  // namespace Korvane::Engine
