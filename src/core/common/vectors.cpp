#include "core/common/vectors.h"

#include <cmath>

#include "core/log/debug_ex.h"

namespace Korvane::Qev::Common {
namespace {

constexpr std::int32_t CODE_VECTOR_OUT_OF_RANGE = 2005101;

/// Truncates toward zero and keeps the low 8 bits, as a wrapping byte conversion does; values beyond any
/// integer range (and NaN) give 0 rather than undefined behaviour.
std::uint8_t WrapToByte(float value) {
    const double t = std::trunc(static_cast<double>(value));
    if (!std::isfinite(t) || std::fabs(t) >= 9.2e18) return 0;
    return static_cast<std::uint8_t>(static_cast<std::uint64_t>(static_cast<std::int64_t>(t)) & 0xffu);
}

bool InByteRange(float value) { return value >= 0.0f && value <= 255.0f; }

}  // namespace

bVector3::bVector3(const Engine::Vec3& v) {
    if (!InByteRange(v.x) || !InByteRange(v.y) || !InByteRange(v.z))
        DebugEx::LogWarning("Vector3 data exchange to bVector3, the value x y z is out range 0~255",
                            CODE_VECTOR_OUT_OF_RANGE);
    x = WrapToByte(v.x);
    y = WrapToByte(v.y);
    z = WrapToByte(v.z);
}

}  // namespace Korvane::Qev::Common
