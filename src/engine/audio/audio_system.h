// Mixes the game's sounds through the default output device. The runtime owns it; it is made the first time a
// source or listener is enabled. It keeps every playing sound (a voice) itself, advancing play positions by
// the frame's unscaled time, so when no device can be opened (or the device is a null one) everything goes on
// silently and the same way. It computes distance attenuation and Doppler shift itself and hands the device
// only gains, pitches and positions. When voices run out, the least important sound (highest priority number)
// stops. Updated after LateUpdate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {

class AudioClip;
class AudioListener;
class AudioSource;

class AudioSystem : public EngineSystem {
public:
    static constexpr int DEFAULT_VOICES = 32;
    static constexpr float SPEED_OF_SOUND = 343.3f;  // metres per second

    AudioSystem();
    ~AudioSystem() override;

    /// When set, systems made afterwards do not open a device (tests of the silent path, headless tools).
    static void SetDeviceDisabled(bool disabled);

    int Order() const override { return 100; }
    void OnLateFrame() override;
    void OnShutdown() override;

    bool HasDevice() const;
    int MaxVoices() const { return m_nMaxVoices; }
    void SetMaxVoices(int voices) { m_nMaxVoices = voices < 1 ? 1 : voices; }
    /// Sounds playing or waiting on a delay.
    std::size_t VoiceCount() const { return m_voices.size(); }
    float MasterVolume() const { return m_fMasterVolume; }
    void SetMasterVolume(float volume);

private:
    friend class AudioClip;
    friend class AudioSource;
    friend class AudioListener;
    struct Device;
    struct Voice {
        std::uint64_t m_nSerial = 0;
        Ref<AudioSource> m_source;
        Ref<AudioClip> m_clip;
        bool m_bMain = false;  // the source's own clip, as opposed to a one-shot
        float m_fVolumeScale = 1;
        double m_dPosition = 0;  // seconds into the clip
        float m_fDelay = 0;      // seconds left before it starts
        bool m_bPaused = false;
        bool m_bStarted = false;  // past its delay and sent to the device
        bool m_bFinished = false;
        std::uint32_t m_nDeviceSource = 0;
    };

    // For sources.
    bool Start(AudioSource& source, AudioClip& clip, bool main, float volumeScale, float delay, double position);
    void StopVoices(const AudioSource& source, bool mainOnly = false);
    void SeekMain(const AudioSource& source, double seconds);
    void PauseVoices(const AudioSource& source, bool paused);
    Voice* MainVoice(const AudioSource& source);
    const Voice* MainVoice(const AudioSource& source) const;
    bool IsSounding(const AudioSource& source) const;
    std::size_t VoicesOf(const AudioSource& source) const;
    // For listeners and clips.
    void AddListener(AudioListener& listener);
    void RemoveListener(const AudioListener& listener);
    void Forget(AudioClip& clip);

    bool MakeRoomFor(int priority);
    void End(Voice& voice, bool reachedEnd);
    void UpdateListener(float dt);
    void Mix(Voice& voice, float dt);

    std::unique_ptr<Device> m_device;
    std::vector<Voice> m_voices;  // in start order
    std::vector<Ref<AudioListener>> m_listeners;
    std::vector<Ref<AudioClip>> m_uploaded;
    std::uint64_t m_nNextSerial = 1;
    int m_nMaxVoices = DEFAULT_VOICES;
    float m_fMasterVolume = 1;
    Vec3 m_v3ListenerPosition{0, 0, 0};
    Vec3 m_v3ListenerVelocity{0, 0, 0};
    Ref<AudioListener> m_lastListener;
};

}  // namespace Korvane::Engine
