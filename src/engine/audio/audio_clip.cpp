/*
 * Turns WAV bytes or ready samples into AudioClip objects. Read walks the chunks, checks the
 * format and converts the samples, then hands them to FromSamples, which makes the clip and
 * derives its frame count and length. The destructor tells the audio system, if there is one, to
 * drop its voices and device buffer for the clip.
 */
#include "engine/audio/audio_clip.h"

#include <cstring>

#include "engine/audio/audio_system.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {

namespace {

constexpr std::uint16_t WAVE_FORMAT_PCM = 1;
constexpr std::uint16_t BITS_PER_SAMPLE = 16;
constexpr std::uint32_t MAX_FREQUENCY = 384000;

// Builds the little-endian value byte by byte, so host byte order and alignment do not matter. The
// bytes 44 AC 00 00 give 0xAC44, which is 44100. The caller must have checked that four bytes
// exist at this offset.
std::uint32_t U32At(std::span<const std::byte> d, std::size_t at) {
    return std::uint32_t(d[at]) | std::uint32_t(d[at + 1]) << 8 | std::uint32_t(d[at + 2]) << 16 |
           std::uint32_t(d[at + 3]) << 24;
}
std::uint16_t U16At(std::span<const std::byte> d, std::size_t at) {
    return static_cast<std::uint16_t>(std::uint32_t(d[at]) | std::uint32_t(d[at + 1]) << 8);
}
// The array type fits a four-letter literal with its terminator, which is left out of the
// comparison.
bool TagAt(std::span<const std::byte> d, std::size_t at, const char (&tag)[5]) {
    return std::memcmp(d.data() + at, tag, 4) == 0;
}

struct WavFormat {
    std::uint16_t m_nEncoding = 0;
    std::uint16_t m_nChannels = 0;
    std::uint32_t m_nFrequency = 0;
    std::uint16_t m_nBlockAlign = 0;
    std::uint16_t m_nBits = 0;
};

std::unique_ptr<AudioClip> Fail(std::string& error, std::string text) {
    error = std::move(text);
    return nullptr;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::Read(std::span<const std::byte> data, std::string& error) {
    constexpr std::size_t HEADER = 12;
    constexpr std::size_t CHUNK_HEADER = 8;
    if (data.size() < HEADER || !TagAt(data, 0, "RIFF") || !TagAt(data, 8, "WAVE"))
        return Fail(error, "not a WAV file (no RIFF/WAVE header)");
    // The RIFF size counts what follows the first eight bytes, so a 44-byte file states 36. The
    // header check above keeps this subtraction from wrapping.
    if (U32At(data, 4) > data.size() - 8) return Fail(error, "WAV file is cut off (shorter than its RIFF size)");

    std::optional<WavFormat> format;
    std::span<const std::byte> samples;
    bool haveData = false;
    std::size_t at = HEADER;
    while (at < data.size()) {
        if (data.size() - at < CHUNK_HEADER) return Fail(error, "WAV file is cut off in a chunk header");
        const std::uint32_t size = U32At(data, at + 4);
        const std::size_t body = at + CHUNK_HEADER;
        // Comparing with the bytes left, instead of adding size to body, keeps a huge stated size
        // from overflowing.
        if (size > data.size() - body) return Fail(error, "WAV file is cut off in a chunk");
        if (TagAt(data, at, "fmt ")) {
            // The fields read below reach up to byte 16 of the chunk.
            if (size < 16) return Fail(error, "WAV format chunk is too short");
            format = WavFormat{U16At(data, body), U16At(data, body + 2), U32At(data, body + 4), U16At(data, body + 12),
                               U16At(data, body + 14)};
        } else if (TagAt(data, at, "data")) {
            // This is a view into the input, and the bytes are copied out only after the checks
            // below. A later data chunk replaces an earlier one, and the format chunk may come
            // before or after it.
            samples = data.subspan(body, size);
            haveData = true;
        }
        // Chunks are padded to an even length; a missing pad byte after the last chunk is tolerated.
        at = body + size + (size & 1u);
    }
    if (!format) return Fail(error, "WAV file has no format chunk");
    if (!haveData) return Fail(error, "WAV file has no data chunk");
    if (format->m_nEncoding != WAVE_FORMAT_PCM || format->m_nBits != BITS_PER_SAMPLE)
        return Fail(error, "WAV file is not 16-bit PCM");
    if (format->m_nChannels != 1 && format->m_nChannels != 2) return Fail(error, "WAV file is neither mono nor stereo");
    if (format->m_nFrequency == 0 || format->m_nFrequency > MAX_FREQUENCY)
        return Fail(error, "WAV sample rate is out of range");
    if (format->m_nBlockAlign != format->m_nChannels * 2) return Fail(error, "WAV block alignment does not match");
    // The check above has fixed the block size at 2 or 4, so this cannot divide by zero.
    if (samples.size() % format->m_nBlockAlign != 0) return Fail(error, "WAV data ends inside a sample frame");

    std::vector<std::int16_t> pcm(samples.size() / 2);
    for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<std::int16_t>(U16At(samples, 2 * i));
    return FromSamples(std::move(pcm), format->m_nChannels, static_cast<int>(format->m_nFrequency));
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::vector<std::int16_t> samples, int channels, int frequency) {
    if ((channels != 1 && channels != 2) || frequency <= 0 || samples.size() % std::size_t(channels) != 0)
        return nullptr;
    std::unique_ptr<AudioClip> clip(new AudioClip());
    clip->m_nChannels = channels;
    clip->m_nFrequency = frequency;
    // For example, 88200 stereo samples are 44100 frames, which last 1 second at 44100 Hz. The
    // sample count must be read before the vector is moved away below.
    clip->m_nFrames = static_cast<std::uint32_t>(samples.size() / std::size_t(channels));
    clip->m_fLength = static_cast<float>(double(clip->m_nFrames) / double(frequency));
    clip->m_samples = std::move(samples);
    return clip;
}

AudioClip::~AudioClip() {
    if (!Runtime::Exists()) return;
    if (auto* audio = Runtime::Current().FindSystem<AudioSystem>()) audio->Forget(*this);
}

}  // namespace Korvane::Engine
