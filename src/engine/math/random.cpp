/*
 * Expands one 64-bit seed into four state words with SplitMix, then advances them by xoshiro256**
 * for each number drawn. The integer and float helpers both reduce NextU64 output, so the same
 * seed and the same sequence of calls repeat the same results.
 */
#include "engine/math/random.h"

namespace Korvane::Engine {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
    for (auto& s : m_state) s = SplitMix(seed);
}

std::uint64_t Random::NextU64() {
    // xoshiro256**
    const std::uint64_t result = Rotl(m_state[1] * 5, 7) * 9;
    const std::uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = Rotl(m_state[3], 45);
    return result;
}

std::int32_t Random::Range(std::int32_t minInclusive, std::int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widening first keeps the subtraction from overflowing: -2147483648 to 2147483647 gives a
    // span of 4294967295.
    const std::uint64_t span = std::uint64_t(std::int64_t(maxExclusive) - std::int64_t(minInclusive));
    return std::int32_t(std::int64_t(minInclusive) + std::int64_t(NextU64() % span));
}

// The top 24 bits fit a float exactly, and 16777215 / 16777215 makes 1 reachable.
float Random::Value() { return float(NextU64() >> 40) / float((1ull << 24) - 1); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace Korvane::Engine
