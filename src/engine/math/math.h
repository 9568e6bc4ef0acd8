// Vectors, quaternions and matrices for the whole game, and the named helpers for rounding, wrapping and narrowing.
// Space is left-handed: +x right, +y up, +z forward. Euler angles are degrees, applied Z, then X, then Y.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace Korvane::Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using IVec2 = glm::ivec2;
using IVec3 = glm::ivec3;
using Quat = glm::quat;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// From 0xRRGGBBAA.
    static constexpr Color FromRgba(std::uint32_t rgba) {
        return {float((rgba >> 24) & 0xff) / 255.0f, float((rgba >> 16) & 0xff) / 255.0f,
                float((rgba >> 8) & 0xff) / 255.0f, float(rgba & 0xff) / 255.0f};
    }
    Vec4 ToVec4() const { return {r, g, b, a}; }
};

namespace Math {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float DEG_TO_RAD = PI / 180.0f;
inline constexpr float RAD_TO_DEG = 180.0f / PI;
inline constexpr float EPSILON = 1e-5f;

/// Rounds to the nearest integer; halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
float RoundHalfEven(float value);
std::int32_t RoundHalfEvenToInt(float value);
/// Largest integer not above value, saturated to the int32 range.
std::int32_t FloorToInt(float value);
std::int32_t CeilToInt(float value);
/// Narrowing that saturates instead of wrapping.
template <class To, class From>
constexpr To SaturateCast(From value) {
    if constexpr (std::is_floating_point_v<From>) {
        if (std::isnan(value)) return To{};
    }
    if (value <= static_cast<From>(std::numeric_limits<To>::lowest())) return std::numeric_limits<To>::lowest();
    if (value >= static_cast<From>(std::numeric_limits<To>::max())) return std::numeric_limits<To>::max();
    return static_cast<To>(value);
}
/// Wraps value into [0, length).
float Repeat(float value, float length);
/// Wraps an angle into [0, 360).
float WrapAngle360(float degrees);
/// Shortest signed difference from a to b, in (-180, 180].
float DeltaAngle(float a, float b);
float Clamp01(float value);
float Lerp(float a, float b, float t);  // t clamped to 0..1
Vec3 Lerp(const Vec3& a, const Vec3& b, float t);
float InverseLerp(float a, float b, float value);
float MoveTowards(float current, float target, float maxDelta);
/// Spherical interpolation of directions (lengths are interpolated linearly); t clamped to 0..1.
Vec3 Slerp(const Vec3& a, const Vec3& b, float t);
Quat Slerp(const Quat& a, const Quat& b, float t);
bool Approximately(float a, float b);
/// True when the two rotations differ by less than about 0.1 degree.
bool ApproximatelyEqual(const Quat& a, const Quat& b);

/// Rotation from Euler degrees, applied Z, then X, then Y.
Quat Euler(const Vec3& degrees);
/// Euler degrees of a rotation, each in [0, 360). Accepts unnormalised quaternions.
Vec3 ToEuler(const Quat& rotation);
Quat AngleAxis(float degrees, const Vec3& axis);
/// Rotation that turns +z to forward with +y nearest to up.
Quat LookRotation(const Vec3& forward, const Vec3& up = {0, 1, 0});
Quat FromToRotation(const Vec3& from, const Vec3& to);
float Angle(const Quat& a, const Quat& b);
float Angle(const Vec3& a, const Vec3& b);
Quat Normalized(const Quat& q);
Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale);
Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal);

/// "(x, y, z)" with one decimal, as vectors print in logs.
std::string ToString(const Vec3& v);
std::string ToString(const Vec2& v);

}  // namespace Math
}  // namespace Korvane::Engine
