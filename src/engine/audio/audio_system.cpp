/*
 * Plays clips as voices through OpenAL, or silently when no device is available. Start makes room,
 * uploads the clip on first use and mixes the new voice at once; after that OnLateFrame updates
 * the listener, then source velocities, then mixes each voice. Every voice keeps its own clock,
 * which decides when it ends, so timing works the same without a device. End only marks a voice as
 * finished, and callers erase the marked ones once they are done looping over m_voices.
 */
#include "engine/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/platform/log.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Korvane::Engine {

namespace {

// Read only by the constructor, so changing it has no effect on a system that already exists.
bool s_bDeviceDisabled = false;

/// The device's space is right-handed; ours is left-handed.
void ToDevice(const Vec3& v, ALfloat out[3]) {
    // Negating one axis changes the handedness: (1, 2, 3) becomes (1, 2, -3). Directions need this
    // as well as positions.
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

/// A relative speed stays below the speed of sound, so the shift stays finite.
constexpr float MAX_SPEED_FRACTION = 0.9f;
// AL_PITCH has to be above zero, yet a source's pitch may be 0. The voice's own clock still uses
// the true value and stands still.
constexpr float MIN_DEVICE_PITCH = 1e-3f;

}  // namespace

struct AudioSystem::Device {
    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    std::vector<ALuint> m_freeSources;

    // Takes a pooled source before creating a new one. It returns 0 when the device cannot give
    // another, and the voice then runs silently.
    ALuint Acquire() {
        if (!m_freeSources.empty()) {
            const ALuint s = m_freeSources.back();
            m_freeSources.pop_back();
            return s;
        }
        ALuint s = 0;
        // Clears any older error, so that the check below reports on alGenSources alone.
        alGetError();
        alGenSources(1, &s);
        if (alGetError() != AL_NO_ERROR) return 0;
        // Distance fading and Doppler are worked out by the system; the device only pans.
        alSourcef(s, AL_ROLLOFF_FACTOR, 0.0f);
        return s;
    }
    void Release(ALuint s) {
        if (s == 0) return;
        // The source has to stop first, because a buffer cannot be changed on a playing source.
        // Detaching the buffer also lets it be deleted later.
        alSourceStop(s);
        alSourcei(s, AL_BUFFER, 0);
        m_freeSources.push_back(s);
    }
};

void AudioSystem::SetDeviceDisabled(bool disabled) { s_bDeviceDisabled = disabled; }

AudioSystem::AudioSystem() {
    if (s_bDeviceDisabled) return;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Warning("no sound device could be opened; sounds play silently");
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // On failure, whatever was opened is closed again and m_device stays null, which the other
    // methods take as silent mode.
    if (!context || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Warning("the sound device could not be set up; sounds play silently");
        return;
    }
    alDistanceModel(AL_NONE);
    alDopplerFactor(0.0f);
    m_device = std::make_unique<Device>();
    m_device->m_device = device;
    m_device->m_context = context;
}

// If OnShutdown has already run, this second call finds no voices and no device and returns early.
AudioSystem::~AudioSystem() { OnShutdown(); }

bool AudioSystem::HasDevice() const { return m_device != nullptr; }

void AudioSystem::SetMasterVolume(float volume) { m_fMasterVolume = std::clamp(volume, 0.0f, 1.0f); }

void AudioSystem::OnShutdown() {
    // Ending the voices first returns their device sources to the free list, so the loop below
    // deletes them all. Buffers follow once no source holds them, and the context goes last
    // because the deletions need it.
    for (Voice& voice : m_voices) End(voice, false);
    m_voices.clear();
    if (!m_device) return;
    for (const ALuint s : m_device->m_freeSources) alDeleteSources(1, &s);
    for (const Ref<AudioClip>& ref : m_uploaded) {
        if (AudioClip* clip = ref.Get(); clip && clip->m_nDeviceBuffer != 0) {
            const ALuint buffer = clip->m_nDeviceBuffer;
            alDeleteBuffers(1, &buffer);
            clip->m_nDeviceBuffer = 0;
        }
    }
    m_uploaded.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_device->m_context);
    alcCloseDevice(m_device->m_device);
    m_device.reset();
}

// ---- voices ----

bool AudioSystem::MakeRoomFor(int priority) {
    std::erase_if(m_voices, [](const Voice& v) { return v.m_bFinished; });
    if (m_voices.size() < static_cast<std::size_t>(m_nMaxVoices)) return true;
    // The least important voice goes; among equals the oldest. A sound less important than all of them waits.
    Voice* victim = nullptr;
    // Priorities start at 0, so the first voice examined becomes the candidate.
    int victimPriority = -1;
    for (Voice& voice : m_voices) {
        const AudioSource* source = voice.m_source.Get();
        // A voice whose source is gone ranks as 257, below the least important live one, and is
        // the first to go.
        const int p = source ? source->Priority() : AudioSource::MAX_PRIORITY + 1;
        if (p > victimPriority) {
            victim = &voice;
            victimPriority = p;
        }
    }
    // A new sound of priority 128 replaces a voice of 128 or more, but is refused if the highest
    // number playing is 100.
    if (!victim || victimPriority < priority) return false;
    End(*victim, false);
    std::erase_if(m_voices, [](const Voice& v) { return v.m_bFinished; });
    return true;
}

bool AudioSystem::Start(AudioSource& source, AudioClip& clip, bool main, float volumeScale, float delay,
                        double position) {
    // This can erase voices, so a pointer from MainVoice must not be kept across a Start.
    if (!MakeRoomFor(source.Priority())) return false;
    // A source that was silent may have been moved meanwhile; its speed is measured afresh.
    if (VoicesOf(source) == 0) source.m_bHasLastPosition = false;
    Voice voice;
    voice.m_nSerial = m_nNextSerial++;
    voice.m_source = &source;
    voice.m_clip = &clip;
    voice.m_bMain = main;
    voice.m_fVolumeScale = volumeScale;
    voice.m_dPosition = position;
    voice.m_fDelay = delay > 0.0f ? delay : 0.0f;
    // An empty clip gets no device source. A failed upload is not fatal either: the voice keeps
    // its timing without sound, and the next Start tries the upload again.
    if (m_device && clip.m_nFrames > 0) {
        if (clip.m_nDeviceBuffer == 0) {
            ALuint buffer = 0;
            alGetError();
            alGenBuffers(1, &buffer);
            if (alGetError() == AL_NO_ERROR) {
                alBufferData(buffer, clip.m_nChannels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                             clip.m_samples.data(), static_cast<ALsizei>(clip.m_samples.size() * sizeof(std::int16_t)),
                             clip.m_nFrequency);
                clip.m_nDeviceBuffer = buffer;
                // The list lets OnShutdown delete buffers of clips that outlive the system.
                m_uploaded.emplace_back(&clip);
            }
        }
        if (clip.m_nDeviceBuffer != 0) {
            voice.m_nDeviceSource = m_device->Acquire();
            if (voice.m_nDeviceSource != 0)
                alSourcei(voice.m_nDeviceSource, AL_BUFFER, static_cast<ALint>(clip.m_nDeviceBuffer));
        }
    }
    m_voices.push_back(voice);
    // Mixing with zero time starts an undelayed sound now, with its proper gain, instead of at the
    // next late frame. A delayed voice just keeps waiting.
    Mix(m_voices.back(), 0.0f);
    return true;
}

// Safe to call inside a loop over m_voices, since nothing is erased here. A repeated call returns
// at once, so a device source is not put in the pool twice.
void AudioSystem::End(Voice& voice, bool reachedEnd) {
    if (voice.m_bFinished) return;
    voice.m_bFinished = true;
    if (m_device) m_device->Release(voice.m_nDeviceSource);
    voice.m_nDeviceSource = 0;
    if (!voice.m_bMain) return;
    if (AudioSource* source = voice.m_source.Get()) {
        const AudioClip* clip = voice.m_clip.Get();
        // A clip that ran out leaves its full length as the source's time, and one that was cut
        // off leaves 0. One-shots returned above and do not touch it.
        source->m_fTime = reachedEnd && clip ? clip->Length() : 0.0f;
    }
}

void AudioSystem::StopVoices(const AudioSource& source, bool mainOnly) {
    for (Voice& voice : m_voices)
        if (voice.m_source.Get() == &source && (voice.m_bMain || !mainOnly)) End(voice, false);
    std::erase_if(m_voices, [](const Voice& v) { return v.m_bFinished; });
}

void AudioSystem::PauseVoices(const AudioSource& source, bool paused) {
    for (Voice& voice : m_voices) {
        if (voice.m_source.Get() != &source || voice.m_bFinished || voice.m_bPaused == paused) continue;
        voice.m_bPaused = paused;
        // A voice still waiting on its delay has nothing playing on the device, so the flag is
        // enough: Mix returns on it before counting the delay down.
        if (voice.m_nDeviceSource != 0 && voice.m_bStarted) {
            if (paused)
                alSourcePause(voice.m_nDeviceSource);
            else
                alSourcePlay(voice.m_nDeviceSource);
        }
    }
}

// Finds the voice of the source's own clip, including one that is paused or delayed. The pointer
// refers into m_voices and must be used before voices are added or erased.
AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource& source) {
    for (Voice& voice : m_voices)
        if (voice.m_bMain && !voice.m_bFinished && voice.m_source.Get() == &source) return &voice;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::MainVoice(const AudioSource& source) const {
    return const_cast<AudioSystem*>(this)->MainVoice(source);
}

bool AudioSystem::IsSounding(const AudioSource& source) const {
    return std::any_of(m_voices.begin(), m_voices.end(),
                       [&](const Voice& v) { return !v.m_bFinished && !v.m_bPaused && v.m_source.Get() == &source; });
}

std::size_t AudioSystem::VoicesOf(const AudioSource& source) const {
    return static_cast<std::size_t>(std::count_if(m_voices.begin(), m_voices.end(), [&](const Voice& v) {
        return !v.m_bFinished && v.m_source.Get() == &source;
    }));
}

void AudioSystem::Forget(AudioClip& clip) {
    // Voices must end before the buffer is deleted, because OpenAL refuses to delete a buffer
    // still attached to a source.
    for (Voice& voice : m_voices)
        if (voice.m_clip.Get() == &clip) End(voice, false);
    std::erase_if(m_voices, [](const Voice& v) { return v.m_bFinished; });
    std::erase_if(m_uploaded, [&](const Ref<AudioClip>& ref) { return ref.Get() == &clip; });
    if (m_device && clip.m_nDeviceBuffer != 0) {
        const ALuint buffer = clip.m_nDeviceBuffer;
        alDeleteBuffers(1, &buffer);
    }
    clip.m_nDeviceBuffer = 0;
}

// ---- listeners ----

void AudioSystem::AddListener(AudioListener& listener) {
    // Removing first avoids duplicates and moves a listener that is enabled again to the back,
    // where the active one is taken from.
    RemoveListener(listener);
    m_listeners.emplace_back(&listener);
}

void AudioSystem::RemoveListener(const AudioListener& listener) {
    // Also drops references whose listener is gone.
    std::erase_if(m_listeners, [&](const Ref<AudioListener>& ref) { return !ref || ref.Get() == &listener; });
}

bool AudioListener::IsActive() const {
    const auto* audio = Runtime::Exists() ? Runtime::Current().FindSystem<AudioSystem>() : nullptr;
    return audio && !audio->m_listeners.empty() && audio->m_listeners.back().Get() == this;
}

void AudioSystem::UpdateListener(float dt) {
    std::erase_if(m_listeners, [](const Ref<AudioListener>& ref) { return !ref; });
    AudioListener* listener = m_listeners.empty() ? nullptr : m_listeners.back().Get();
    Vec3 position{0, 0, 0};
    Vec3 forward{0, 0, 1};
    Vec3 up{0, 1, 0};
    if (listener) {
        const Transform& t = listener->GetTransform();
        position = t.Position();
        forward = t.Forward();
        up = t.Up();
    }
    const bool same = listener && m_lastListener.Get() == listener;
    // Switching listeners is not movement. Without the same-listener test, a switch between two
    // listeners 100 metres apart in a 0.02 second frame would count as 5000 metres per second and
    // distort the Doppler shift.
    m_v3ListenerVelocity = same && dt > 0.0f ? (position - m_v3ListenerPosition) / dt : Vec3{0, 0, 0};
    m_v3ListenerPosition = position;
    m_lastListener = listener;
    if (!m_device) return;
    ALfloat p[3];
    ToDevice(position, p);
    // OpenAL expects the forward vector followed by the up vector in one array of six.
    ALfloat orientation[6];
    ToDevice(forward, orientation);
    ToDevice(up, orientation + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
    // Master volume is applied as listener gain, so a change is heard from the next late frame and
    // is not part of a source's EffectiveGain.
    alListenerf(AL_GAIN, m_fMasterVolume);
}

// ---- mixing ----

namespace {

// With distances 1 to 5, Linear gives (5 - 2) / (5 - 1) = 0.75 at 2 metres. With 1 to 500,
// Logarithmic gives 0.1 at 10 metres and stays at 1 / 500 = 0.002 beyond the maximum, so it does
// not reach silence.
float Attenuation(const AudioSource& source, float distance) {
    const float minD = source.MinDistance();
    const float maxD = std::max(source.MaxDistance(), minD);
    if (source.Rolloff() == AudioRolloffMode::Linear) {
        // Equal distances would divide by zero, so the fade becomes a step at the minimum
        // distance.
        if (maxD <= minD) return distance <= minD ? 1.0f : 0.0f;
        return std::clamp((maxD - distance) / (maxD - minD), 0.0f, 1.0f);
    }
    if (distance <= minD) return 1.0f;
    return minD / std::min(distance, maxD);
}

}  // namespace

void AudioSystem::OnLateFrame() {
    const float dt = Time::UnscaledDeltaTime();
    UpdateListener(dt);
    // Each source's velocity once a frame, from how far its object moved.
    const std::uint64_t frame = Time::FrameCount();
    for (Voice& voice : m_voices) {
        AudioSource* source = voice.m_source.Get();
        // Voices of one source share its velocity. Measuring again in the same frame would find no
        // movement and reset it to zero.
        if (!source || source->m_nVelocityFrame == frame) continue;
        source->m_nVelocityFrame = frame;
        const Vec3 position = source->GetTransform().Position();
        source->m_v3Velocity =
            source->m_bHasLastPosition && dt > 0.0f ? (position - source->m_v3LastPosition) / dt : Vec3{0, 0, 0};
        source->m_v3LastPosition = position;
        source->m_bHasLastPosition = true;
    }
    const std::size_t n = m_voices.size();
    // Velocities must all be updated before this loop, since Mix reads them. Finished voices stay
    // in place until it ends, so the indices remain valid.
    for (std::size_t i = 0; i < n; ++i) Mix(m_voices[i], dt);
    std::erase_if(m_voices, [](const Voice& v) { return v.m_bFinished; });
}

// Advances one voice by dt seconds, works out its gain and pitch, ends or wraps it at the clip's
// end, and then passes the result to its device source if it has one.
void AudioSystem::Mix(Voice& voice, float dt) {
    if (voice.m_bFinished) return;
    AudioSource* source = voice.m_source.Get();
    const AudioClip* clip = voice.m_clip.Get();
    if (!source || !clip) {
        End(voice, false);
        return;
    }
    if (voice.m_bPaused) return;
    if (voice.m_fDelay > 0.0f) {
        voice.m_fDelay -= dt;
        if (voice.m_fDelay > 0.0f) return;
        // With 0.010 seconds of delay left and a frame of 0.016, the clip advances by the
        // remaining 0.006.
        dt = -voice.m_fDelay;  // the part of this frame after the delay ran out
        voice.m_fDelay = 0.0f;
    }
    const bool starting = !voice.m_bStarted;
    voice.m_bStarted = true;

    // Distance and Doppler, blended in by how much the sound is placed in the world.
    const Vec3 position = source->GetTransform().Position();
    const float blend = source->SpatialBlend();
    const Vec3 toSource = position - m_v3ListenerPosition;
    const float distance = glm::length(toSource);
    float shift = 1.0f;
    // The distance test avoids dividing by zero when source and listener are at the same place.
    if (blend > 0.0f && source->DopplerLevel() > 0.0f && distance > Math::EPSILON) {
        const Vec3 dir = toSource / distance;
        // The direction points from listener to source, so a listener moving along it approaches
        // and raises the pitch, while a source moving along it recedes and lowers the pitch. At
        // both limits, closing in, the ratio is 1.9 / 0.1 = 19; without the limit the divisor
        // could reach zero.
        const float limit = SPEED_OF_SOUND * MAX_SPEED_FRACTION;
        const float listenerSpeed =
            std::clamp(glm::dot(m_v3ListenerVelocity, dir) * source->DopplerLevel(), -limit, limit);
        const float sourceSpeed =
            std::clamp(glm::dot(source->m_v3Velocity, dir) * source->DopplerLevel(), -limit, limit);
        shift = 1.0f + ((SPEED_OF_SOUND + listenerSpeed) / (SPEED_OF_SOUND + sourceSpeed) - 1.0f) * blend;
    }
    // An attenuation of 0.1 at a blend of 0.5 gives 1 + (0.1 - 1) * 0.5 = 0.55.
    const float attenuation = 1.0f + (Attenuation(*source, distance) - 1.0f) * blend;
    const float gain = source->Mute() ? 0.0f : source->Volume() * attenuation;
    const float pitch = source->Pitch() * shift;
    // The clip's values take precedence; a one-shot reports its own only while no main voice
    // exists.
    if (voice.m_bMain || !MainVoice(*source)) {
        source->m_fEffectiveGain = gain;
        source->m_fEffectivePitch = pitch;
    }

    // The clock runs at the shifted pitch: 0.02 seconds at pitch 1.5 advance the clip by 0.03.
    voice.m_dPosition += double(dt) * double(pitch);
    const double length = clip->Length();
    if (voice.m_dPosition >= length) {
        if (voice.m_bMain && source->Loop() && length > 0.0) {
            // Keeps the overshoot: in a 2 second clip, 2.01 wraps to 0.01. The length test above
            // keeps an empty looping clip out of fmod, so it ends instead.
            voice.m_dPosition = std::fmod(voice.m_dPosition, length);
        } else {
            End(voice, true);
            return;
        }
    }

    const ALuint s = voice.m_nDeviceSource;
    // Everything that timing and the reported values depend on is done by now, so silent voices
    // can leave here.
    if (s == 0) return;
    alSourcef(s, AL_GAIN, gain * voice.m_fVolumeScale);
    alSourcef(s, AL_PITCH, std::max(pitch, MIN_DEVICE_PITCH));
    alSourcei(s, AL_LOOPING, voice.m_bMain && source->Loop() ? AL_TRUE : AL_FALSE);
    // The device either pans fully or not at all, so a blend below 0.5 is placed at the listener
    // itself, in the centre.
    const bool placed = blend >= 0.5f;
    alSourcei(s, AL_SOURCE_RELATIVE, placed ? AL_FALSE : AL_TRUE);
    ALfloat p[3] = {0, 0, 0};
    if (placed) ToDevice(position, p);
    alSourcefv(s, AL_POSITION, p);
    // Playback begins after gain, pitch and position are set, so the first samples are already
    // right. The offset is needed for a source that resumes partway into its clip.
    if (starting) {
        alSourcef(s, AL_SEC_OFFSET, static_cast<ALfloat>(voice.m_dPosition));
        alSourcePlay(s);
    }
}

void AudioSystem::SeekMain(const AudioSource& source, double seconds) {
    Voice* voice = MainVoice(source);
    if (!voice) return;
    // Both clocks must move together: this one decides when the clip ends, and the device offset
    // decides what is heard.
    voice->m_dPosition = seconds;
    if (voice->m_nDeviceSource != 0) alSourcef(voice->m_nDeviceSource, AL_SEC_OFFSET, static_cast<ALfloat>(seconds));
}

}  // namespace Korvane::Engine
