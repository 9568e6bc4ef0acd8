// A sound emitter on a game object: its own clip (Play, PlayDelayed, Pause, Stop, a play position) and any number
// of one-shots on top. Its settings are read each frame by the AudioSystem, which holds the playing voices, so a
// source keeps sounding when its object is re-parented or made persistent. Disabling the source stops it;
// enabling it plays its clip again when it plays on awake.
#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

/// How a 3D sound fades between its min and max distance: as min / distance, or in a straight line to silence.
enum class AudioRolloffMode : std::uint8_t { Logarithmic = 0, Linear = 1 };

class AudioSource : public Component {
public:
    static constexpr int MAX_PRIORITY = 256;  // least important
    static constexpr float MAX_DOPPLER_LEVEL = 5;
    static constexpr float MAX_PITCH = 3;

    static void DescribeFields(FieldList<AudioSource>& f);

    AudioSource();
    ~AudioSource() override;

    Ref<AudioClip> Clip() const { return m_clip; }
    void SetClip(Ref<AudioClip> clip) { m_clip = clip; }
    float Volume() const { return m_fVolume; }
    /// Clamped to 0..1.
    void SetVolume(float volume);
    float Pitch() const { return m_fPitch; }
    /// Clamped to 0..3; 0 holds the play position still.
    void SetPitch(float pitch);
    bool Loop() const { return m_bLoop; }
    void SetLoop(bool loop) { m_bLoop = loop; }
    bool Mute() const { return m_bMute; }
    void SetMute(bool mute) { m_bMute = mute; }
    bool PlayOnAwake() const { return m_bPlayOnAwake; }
    void SetPlayOnAwake(bool play) { m_bPlayOnAwake = play; }
    /// 0 is a flat 2D sound, 1 is fully placed in the world.
    float SpatialBlend() const { return m_fSpatialBlend; }
    void SetSpatialBlend(float blend);
    float MinDistance() const { return m_fMinDistance; }
    void SetMinDistance(float metres);
    float MaxDistance() const { return m_fMaxDistance; }
    void SetMaxDistance(float metres);
    AudioRolloffMode Rolloff() const { return m_rolloff; }
    void SetRolloff(AudioRolloffMode mode) { m_rolloff = mode; }
    float DopplerLevel() const { return m_fDopplerLevel; }
    /// 0 (none) to 5.
    void SetDopplerLevel(float level);
    int Priority() const { return m_nPriority; }
    /// 0 (most important) to 256.
    void SetPriority(int priority);

    /// Plays the clip from the current position (from the start when it has finished), replacing what it played.
    void Play();
    /// Plays the clip after seconds of (unscaled) time.
    void PlayDelayed(float seconds);
    /// Plays clip once on top of whatever the source plays; several may sound at once.
    void PlayOneShot(Ref<AudioClip> clip, float volumeScale = 1);
    /// Stops the clip and every one-shot, and rewinds.
    void Stop();
    void Pause();
    void UnPause();
    /// Sounding or waiting on a delay, the clip or a one-shot, and not paused.
    bool IsPlaying() const;

    /// Seconds into the clip. Once a clip that does not loop has played to its end this is exactly its length,
    /// and stays so until the source plays or stops again.
    float Time() const;
    void SetTime(float seconds);
    std::uint32_t TimeSamples() const;
    void SetTimeSamples(std::uint32_t samples);

    /// The gain and pitch the clip was last mixed with (distance, Doppler, mute and volume applied).
    float EffectiveGain() const { return m_fEffectiveGain; }
    float EffectivePitch() const { return m_fEffectivePitch; }
    /// Voices of this source: its clip and its one-shots, sounding or waiting.
    std::size_t VoiceCount() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    void StartMain(float delay);

    Ref<AudioClip> m_clip;
    float m_fVolume = 1;
    float m_fPitch = 1;
    bool m_bLoop = false;
    bool m_bMute = false;
    bool m_bPlayOnAwake = true;
    float m_fSpatialBlend = 0;
    float m_fMinDistance = 1;
    float m_fMaxDistance = 500;
    AudioRolloffMode m_rolloff = AudioRolloffMode::Logarithmic;
    float m_fDopplerLevel = 1;
    int m_nPriority = 128;

    float m_fTime = 0;  // the position while no voice plays the clip
    Vec3 m_v3LastPosition{0, 0, 0};
    Vec3 m_v3Velocity{0, 0, 0};
    bool m_bHasLastPosition = false;
    std::uint64_t m_nVelocityFrame = 0;
    float m_fEffectiveGain = 0;
    float m_fEffectivePitch = 1;
};

}  // namespace Korvane::Engine
