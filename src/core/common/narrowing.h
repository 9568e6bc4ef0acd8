// Wrapping conversions from floating point: truncate toward zero, then keep the low bits of the target type, as
// a wrapping integer cast does. A value beyond any 64-bit integer (or NaN) gives 0 instead of undefined
// behaviour.
#pragma once

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace Korvane::Qev::Common {

template <class To>
requires std::is_integral_v<To>
constexpr To TruncateWrap(double value) {
    const double t = std::trunc(value);
    // 2^63: the first value past the int64 range.
    if (!(t > -9223372036854775808.0 && t < 9223372036854775808.0)) return To{0};
    return static_cast<To>(static_cast<std::uint64_t>(static_cast<std::int64_t>(t)));
}

}  // namespace Korvane::Qev::Common
