// A sound: 16-bit PCM samples, mono or stereo, read from WAV bytes (or made in code). Clips are assets owned by
// their bundle; sources hold Ref<AudioClip>. The audio system uploads a clip to the device the first time it
// plays and frees it when the clip goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/scene/component_type.h"

namespace Korvane::Engine {

class AudioClip : public Asset {
public:
    /// Parses a WAV file of 16-bit PCM, mono or stereo; null with error set when it is cut off, malformed or
    /// of another encoding.
    static std::unique_ptr<AudioClip> Read(std::span<const std::byte> data, std::string& error);
    /// A clip of interleaved samples; null when channels is not 1 or 2, frequency is not positive or the
    /// sample count is not a whole number of frames.
    static std::unique_ptr<AudioClip> FromSamples(std::vector<std::int16_t> samples, int channels, int frequency);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip() override;

    /// Seconds: frames over frequency.
    float Length() const { return m_fLength; }
    /// Sample frames (one sample per channel each).
    std::uint32_t Samples() const { return m_nFrames; }
    int Channels() const { return m_nChannels; }
    int Frequency() const { return m_nFrequency; }
    /// Interleaved samples.
    std::span<const std::int16_t> Data() const { return m_samples; }

private:
    friend class AudioSystem;
    AudioClip() = default;

    std::vector<std::int16_t> m_samples;
    int m_nChannels = 1;
    int m_nFrequency = 44100;
    std::uint32_t m_nFrames = 0;
    float m_fLength = 0;
    std::uint32_t m_nDeviceBuffer = 0;  // the device's name for the uploaded samples; 0 before upload
};

}  // namespace Korvane::Engine
