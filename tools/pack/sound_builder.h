// Sounds from recipes: a tone or noise with a frequency sweep and an envelope, rendered to 16-bit PCM WAV.
#pragma once

#include <cstdint>
#include <vector>

#include "json_source.h"

namespace Korvane::Qev::Pack {

struct Pcm {
    int m_nRate = 22050;
    int m_nChannels = 1;
    std::vector<std::int16_t> m_samples;  // interleaved when stereo
};

/// Renders a sound recipe (see content/README.md).
Pcm BuildSound(const JsonNode& root);
/// A RIFF WAVE file of 16-bit PCM.
std::vector<std::uint8_t> WriteWav(const Pcm& pcm);

}  // namespace Korvane::Qev::Pack
