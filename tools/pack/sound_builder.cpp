/*
 * Turns a JSON recipe into samples, and samples into the bytes of a WAV file. BuildSound reads and
 * checks the settings first, then walks through time once: a running phase picks the point on the
 * waveform, and volume and envelope scale it. The phase carries over from one sample to the next,
 * so samples have to be made in order. WriteWav depends on the Pcm alone and knows nothing of
 * recipes.
 */
#include "sound_builder.h"

#include <fmt/format.h>

#include <cmath>

#include "byte_writer.h"
#include "engine/math/math.h"
#include "engine/math/random.h"

namespace Korvane::Qev::Pack {
namespace {

enum class Wave : std::uint8_t { Sine, Square, Triangle, Saw, Noise };

constexpr int MAX_RATE = 96000;
constexpr float MAX_DURATION = 30.0f;
// Full scale is 32767 in both directions, so -1.0 becomes -32767 and the range stays symmetric.
constexpr float PCM_SCALE = 32767.0f;

// Names must match exactly, lower case included. No return follows the failing call, so Fail has
// to throw.
Wave ParseWave(const JsonNode& node) {
    const std::string text = node.Str();
    if (text == "sine") return Wave::Sine;
    if (text == "square") return Wave::Square;
    if (text == "triangle") return Wave::Triangle;
    if (text == "saw") return Wave::Saw;
    if (text == "noise") return Wave::Noise;
    node.Fail(fmt::format("unknown wave '{}' (sine, square, triangle, saw, noise)", text));
}

/// Attack rises from 0 to 1, decay falls to the sustain level, release falls to 0 over the last seconds.
float Envelope(float t, float duration, float attack, float decay, float sustain, float release) {
    // Sustain holds unless t falls in attack or decay. A zero time never divides: with attack 0 no
    // t is below it, and with decay 0 the second test repeats the first. With attack 0.1, decay
    // 0.2 and sustain 0.5, t = 0.2 gives 1 - 0.5 * 0.1 / 0.2 = 0.75.
    float level = sustain;
    if (t < attack)
        level = t / attack;
    else if (t < attack + decay)
        level = 1.0f + (sustain - 1.0f) * (t - attack) / decay;
    const float untilEnd = duration - t;
    // Release scales whatever level is current, so in a short sound it also cuts into attack or
    // decay. With release 0.4 and 0.1 seconds left the factor is 0.25.
    if (release > 0 && untilEnd < release) level *= std::max(0.0f, untilEnd / release);
    return level;
}

}  // namespace

Pcm BuildSound(const JsonNode& root) {
    Pcm pcm;
    pcm.m_nRate = root.IntOr("rate", 22050);
    if (pcm.m_nRate < 8000 || pcm.m_nRate > MAX_RATE) root["rate"].Fail("must be 8000 to 96000");
    const float duration = root["duration"].Num();
    if (duration <= 0 || duration > MAX_DURATION) root["duration"].Fail("must be above 0 and at most 30 seconds");
    const Wave wave = ParseWave(root["wave"]);
    float f0 = 440, f1 = 440;
    if (root.Has("frequency")) {
        const JsonNode f = root["frequency"];
        if (f.Value().is_array()) {
            const auto pair = f.Floats(2);
            f0 = pair[0], f1 = pair[1];
        } else {
            f0 = f1 = f.Num();
        }
        // The sweep divides by f0 and raises f1 / f0 to a power, so both ends must be positive.
        if (f0 <= 0 || f1 <= 0) f.Fail("must be above zero");
    }
    const float volume = root.NumOr("volume", 0.8f);
    if (volume < 0 || volume > 1) root["volume"].Fail("must be 0 to 1");
    float attack = 0.005f, decay = 0, sustain = 1, release = 0.02f;
    if (root.Has("envelope")) {
        const JsonNode e = root["envelope"];
        attack = e.NumOr("attack", attack), decay = e.NumOr("decay", decay);
        sustain = e.NumOr("sustain", sustain), release = e.NumOr("release", release);
        if (attack < 0 || decay < 0 || release < 0 || sustain < 0 || sustain > 1)
            e.Fail("times must not be negative and sustain must be 0 to 1");
    }
    Engine::Random noise(std::uint64_t(root.IntOr("seed", 1)));

    // At most 30 * 96000 = 2880000 samples; a tiny duration can round to none.
    const auto count = static_cast<std::size_t>(std::lround(duration * float(pcm.m_nRate)));
    pcm.m_samples.reserve(count);
    double phase = 0;
    float held = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = float(i) / float(pcm.m_nRate);
        // The sweep is exponential, so equal times give equal musical intervals.
        const float frequency = f0 * std::pow(f1 / f0, t / duration);
        // Phase counts cycles, and dropping the whole ones keeps it in 0 to 1. It advances before
        // the sample is taken, so the first sample is already one step in.
        const double before = phase;
        phase += double(frequency) / double(pcm.m_nRate);
        phase -= std::floor(phase);
        const float p = float(phase);
        float value = 0;
        switch (wave) {
            case Wave::Sine:
                value = std::sin(2.0f * Engine::Math::PI * p);
                break;
            case Wave::Square:
                value = p < 0.5f ? 1.0f : -1.0f;
                break;
            case Wave::Triangle:
                // Rises from -1 at p = 0 to 1 at p = 0.5, then falls back: p = 0.75 gives 0.
                value = p < 0.5f ? 4.0f * p - 1.0f : 3.0f - 4.0f * p;
                break;
            case Wave::Saw:
                value = 2.0f * p - 1.0f;
                break;
            case Wave::Noise:
                // A new random level each cycle: the frequency sets how coarse the noise sounds.
                if (i == 0 || phase < before) held = noise.Range(-1.0f, 1.0f);
                value = held;
                break;
        }
        value *= volume * Envelope(t, duration, attack, decay, sustain, release);
        pcm.m_samples.push_back(
            Engine::Math::SaturateCast<std::int16_t>(Engine::Math::RoundHalfEvenToInt(value * PCM_SCALE)));
    }
    return pcm;
}

std::vector<std::uint8_t> WriteWav(const Pcm& pcm) {
    constexpr std::uint16_t PCM_FORMAT = 1, BITS = 16;
    const auto channels = static_cast<std::uint16_t>(pcm.m_nChannels);
    const auto dataBytes = static_cast<std::uint32_t>(pcm.m_samples.size() * sizeof(std::int16_t));
    ByteWriter w;
    w.PutChars("RIFF");
    // The size excludes the first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the data
    // chunk's header make 36.
    w.Put(static_cast<std::uint32_t>(36 + dataBytes));
    w.PutChars("WAVE");
    w.PutChars("fmt ");
    w.Put(std::uint32_t{16});
    w.Put(PCM_FORMAT);
    w.Put(channels);
    w.Put(static_cast<std::uint32_t>(pcm.m_nRate));
    w.Put(static_cast<std::uint32_t>(pcm.m_nRate * channels * (BITS / 8)));
    w.Put(static_cast<std::uint16_t>(channels * (BITS / 8)));
    w.Put(BITS);
    w.PutChars("data");
    w.Put(dataBytes);
    for (auto s : pcm.m_samples) w.Put(s);
    return std::move(w.Bytes());
}

}  // namespace Korvane::Qev::Pack
