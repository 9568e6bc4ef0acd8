// Small integer coordinate triples, compared and hashed by value: bVector3 for block cells inside a chunk or a
// building, sVector3 for building positions, iVector3 for world block positions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>

#include "engine/math/math.h"

namespace Korvane::Qev::Common {

namespace detail {
/// The hash of a triple: h(x) ^ (h(y) << 2) ^ (h(z) >> 2), shifts on signed 32-bit values (arithmetic right).
constexpr std::int32_t CombineHash(std::int32_t hx, std::int32_t hy, std::int32_t hz) {
    return hx ^ static_cast<std::int32_t>(static_cast<std::uint32_t>(hy) << 2) ^ (hz >> 2);
}
/// The hash of a 16-bit component: its bits in the low half, and again shifted into the high half.
constexpr std::int32_t HashInt16(std::int16_t v) {
    return static_cast<std::int32_t>(static_cast<std::uint16_t>(v) |
                                     (static_cast<std::uint32_t>(static_cast<std::int32_t>(v)) << 16));
}
}  // namespace detail

struct bVector3 {
    std::uint8_t x = 0, y = 0, z = 0;

    constexpr bVector3() = default;
    constexpr bVector3(std::uint8_t x_, std::uint8_t y_, std::uint8_t z_) : x(x_), y(y_), z(z_) {}
    /// Truncates each component toward zero and keeps its low 8 bits; a component outside 0..255 logs a warning
    /// (the conversion still happens).
    explicit bVector3(const Engine::Vec3& v);

    constexpr bool operator==(const bVector3&) const = default;
    constexpr std::int32_t HashCode() const { return detail::CombineHash(x, y, z); }
    operator Engine::Vec3() const { return {float(x), float(y), float(z)}; }
};

struct sVector3 {
    std::int16_t x = 0, y = 0, z = 0;

    constexpr sVector3() = default;
    constexpr sVector3(std::int16_t x_, std::int16_t y_, std::int16_t z_) : x(x_), y(y_), z(z_) {}

    constexpr bool operator==(const sVector3&) const = default;
    constexpr std::int32_t HashCode() const {
        return detail::CombineHash(detail::HashInt16(x), detail::HashInt16(y), detail::HashInt16(z));
    }
};

struct iVector3 {
    std::int32_t x = 0, y = 0, z = 0;

    constexpr iVector3() = default;
    constexpr iVector3(std::int32_t x_, std::int32_t y_, std::int32_t z_) : x(x_), y(y_), z(z_) {}

    constexpr bool operator==(const iVector3&) const = default;
    constexpr std::int32_t HashCode() const { return detail::CombineHash(x, y, z); }
    operator Engine::Vec3() const { return {float(x), float(y), float(z)}; }
};

inline std::ostream& operator<<(std::ostream& out, const bVector3& v) {
    return out << '(' << int(v.x) << ", " << int(v.y) << ", " << int(v.z) << ')';
}
inline std::ostream& operator<<(std::ostream& out, const sVector3& v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
inline std::ostream& operator<<(std::ostream& out, const iVector3& v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace Korvane::Qev::Common

template <>
struct std::hash<Korvane::Qev::Common::bVector3> {
    std::size_t operator()(const Korvane::Qev::Common::bVector3& v) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(v.HashCode()));
    }
};
template <>
struct std::hash<Korvane::Qev::Common::sVector3> {
    std::size_t operator()(const Korvane::Qev::Common::sVector3& v) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(v.HashCode()));
    }
};
template <>
struct std::hash<Korvane::Qev::Common::iVector3> {
    std::size_t operator()(const Korvane::Qev::Common::iVector3& v) const noexcept {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(v.HashCode()));
    }
};
