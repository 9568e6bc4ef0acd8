/*
 * Narrows a float vector to byte coordinates, warning once per vector rather than per component
 * when a value is out of range.
 */
#include "core/common/vectors.h"

#include "core/common/narrowing.h"
#include "core/log/debug_ex.h"

namespace Korvane::Qev::Common {
namespace {

constexpr std::int32_t CODE_VECTOR_OUT_OF_RANGE = 2005101;

bool InByteRange(float value) { return value >= 0.0f && value <= 255.0f; }

}  // namespace

bVector3::bVector3(const Engine::Vec3& v) {
    // Tested before truncation, so 255.5 warns although it becomes 255.
    if (!InByteRange(v.x) || !InByteRange(v.y) || !InByteRange(v.z))
        DebugEx::LogWarning("Vector3 data exchange to bVector3, the value x y z is out range 0~255",
                            CODE_VECTOR_OUT_OF_RANGE);
    x = TruncateWrap<std::uint8_t>(v.x);
    y = TruncateWrap<std::uint8_t>(v.y);
    z = TruncateWrap<std::uint8_t>(v.z);
}

}  // namespace Korvane::Qev::Common
