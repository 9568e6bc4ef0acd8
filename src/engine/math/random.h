// A seedable random source. The engine owns one (Runtime::Rng); a scripted run supplies the seed so it repeats.
#pragma once

#include <cstdint>

namespace Korvane::Engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint64_t NextU64();
    /// Integer in [minInclusive, maxExclusive); an empty range gives minInclusive.
    std::int32_t Range(std::int32_t minInclusive, std::int32_t maxExclusive);
    /// Float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive);
    /// Float in [0, 1].
    float Value();

private:
    std::uint64_t m_state[4]{};
};

}  // namespace Korvane::Engine
