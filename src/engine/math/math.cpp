/*
 * Implements the scalar, vector and quaternion helpers on top of glm. Angles are taken and
 * returned in degrees and become radians only inside. Near-zero axes and quaternions yield the
 * identity rotation, and interpolation factors are clamped to 0..1. Euler and ToEuler rely on the
 * same rotation order, so they have to change together.
 */
#include "engine/math/math.h"

#include <fmt/format.h>

#include <algorithm>

namespace Korvane::Engine::Math {

float RoundHalfEven(float value) { return std::nearbyint(value); }

std::int32_t RoundHalfEvenToInt(float value) { return SaturateCast<std::int32_t>(std::nearbyint(value)); }

std::int32_t FloorToInt(float value) { return SaturateCast<std::int32_t>(std::floor(value)); }

std::int32_t CeilToInt(float value) { return SaturateCast<std::int32_t>(std::ceil(value)); }

float Repeat(float value, float length) {
    if (length == 0) return 0;
    // Floor brings negatives up into range: Repeat(-30, 360) is -30 + 360 = 330.
    const float r = value - std::floor(value / length) * length;
    // A tiny negative value can round up to length itself, which the half-open range excludes, so
    // it becomes 0.
    return std::clamp(r, 0.0f, length) == length ? 0.0f : r;
}

float WrapAngle360(float degrees) { return Repeat(degrees, 360.0f); }

float DeltaAngle(float a, float b) {
    float d = Repeat(b - a, 360.0f);
    // From 10 to 350, Repeat gives 340, which becomes -20; exactly 180 stays positive.
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

Vec3 Lerp(const Vec3& a, const Vec3& b, float t) {
    const float c = Clamp01(t);
    return {a.x + (b.x - a.x) * c, a.y + (b.y - a.y) * c, a.z + (b.z - a.z) * c};
}

float InverseLerp(float a, float b, float value) { return a == b ? 0.0f : Clamp01((value - a) / (b - a)); }

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 Slerp(const Vec3& a, const Vec3& b, float t) {
    t = Clamp01(t);
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < EPSILON || lb < EPSILON) return Lerp(a, b, t);
    const Vec3 na = a / la;
    const Vec3 nb = b / lb;
    const float dot = std::clamp(glm::dot(na, nb), -1.0f, 1.0f);
    const float theta = std::acos(dot) * t;
    // The part of nb at right angles to na; once normalised it spans the turning plane with na.
    // Halfway from (2, 0, 0) to (0, 4, 0) is 45 degrees at length 3.
    Vec3 rel = nb - na * dot;
    const float relLen = glm::length(rel);
    Vec3 dir;
    if (relLen < EPSILON) {
        // Parallel directions leave no turning plane. Opposite ones get an arbitrary
        // perpendicular, crossed with y instead of x when na lies near x, where the product would
        // nearly vanish.
        dir = dot > 0 ? na : glm::normalize(glm::cross(na, std::abs(na.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0}));
        if (dot <= 0) dir = na * std::cos(PI * t) + dir * std::sin(PI * t);
    } else {
        rel /= relLen;
        dir = na * std::cos(theta) + rel * std::sin(theta);
    }
    return dir * (la + (lb - la) * t);
}

Quat Slerp(const Quat& a, const Quat& b, float t) { return glm::slerp(Normalized(a), Normalized(b), Clamp01(t)); }

bool Approximately(float a, float b) {
    // The tolerance is relative, with a floor of 8e-6 for values near zero: around 1000 it is
    // about 0.001.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f * 8);
}

bool ApproximatelyEqual(const Quat& a, const Quat& b) {
    return std::abs(glm::dot(Normalized(a), Normalized(b))) > 1.0f - 1e-6f;
}

Quat Normalized(const Quat& q) {
    const float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (len < 1e-12f) return Quat(1, 0, 0, 0);
    return Quat(q.w / len, q.x / len, q.y / len, q.z / len);
}

Quat AngleAxis(float degrees, const Vec3& axis) {
    const float len = glm::length(axis);
    if (len < EPSILON) return Quat(1, 0, 0, 0);
    return glm::angleAxis(degrees * DEG_TO_RAD, axis / len);
}

Quat Euler(const Vec3& degrees) {
    const Quat qx = AngleAxis(degrees.x, {1, 0, 0});
    const Quat qy = AngleAxis(degrees.y, {0, 1, 0});
    const Quat qz = AngleAxis(degrees.z, {0, 0, 1});
    return qy * qx * qz;
}

Vec3 ToEuler(const Quat& rotation) {
    const Quat q = Normalized(rotation);
    // Rotation matrix of q = Ry * Rx * Rz; read the angles back from its elements.
    const Mat3 m = glm::mat3_cast(q);
    // m[col][row]. Element (row 1, col 2) is -sin(x).
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x, y, z;
    // Beyond 0.9999, about 89.2 degrees, yaw and roll turn about nearly the same axis, so x snaps
    // to straight up or down: 89.5 comes back as 90.
    if (std::abs(sx) < 0.9999f) {
        x = std::asin(sx);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: fold the roll into the yaw.
        x = sx > 0 ? PI / 2 : -PI / 2;
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {WrapAngle360(x * RAD_TO_DEG), WrapAngle360(y * RAD_TO_DEG), WrapAngle360(z * RAD_TO_DEG)};
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::length(forward) < EPSILON) return Quat(1, 0, 0, 0);
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    // With up parallel to forward, the z axis stands in for up, signed so that looking straight up
    // or down keeps right at +x.
    if (glm::length(r) < EPSILON) r = glm::cross(Vec3{0, 0, std::abs(f.y) > 0 ? -f.y : 1}, f);
    if (glm::length(r) < EPSILON) r = {1, 0, 0};
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    Mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return Normalized(glm::quat_cast(m));
}

Quat FromToRotation(const Vec3& from, const Vec3& to) {
    if (glm::length(from) < EPSILON || glm::length(to) < EPSILON) return Quat(1, 0, 0, 0);
    return glm::rotation(glm::normalize(from), glm::normalize(to));
}

float Angle(const Quat& a, const Quat& b) {
    // The dot product is the cosine of half the angle, hence the doubling below; q and -q are the
    // same rotation, hence the absolute value. The cap keeps rounding from pushing acos out of its
    // domain.
    const float d = std::min(std::abs(glm::dot(Normalized(a), Normalized(b))), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * RAD_TO_DEG;
}

float Angle(const Vec3& a, const Vec3& b) {
    const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f)) * RAD_TO_DEG;
}

Mat4 TRS(const Vec3& position, const Quat& rotation, const Vec3& scale) {
    Mat4 m = glm::mat4_cast(Normalized(rotation));
    // Scaling the columns of the rotation applies scale first, along the object's own axes, then
    // rotation, then position.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1.0f);
    return m;
}

Vec3 ProjectOnPlane(const Vec3& v, const Vec3& normal) {
    const float sq = glm::dot(normal, normal);
    if (sq < 1e-12f) return v;
    // Dividing by the squared length lets normal have any length: (3, 4, 0) against (0, 2, 0)
    // loses 8 / 4 * 2 = 4 from y, leaving (3, 0, 0).
    return v - normal * (glm::dot(v, normal) / sq);
}

std::string ToString(const Vec3& v) { return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z); }
std::string ToString(const Vec2& v) { return fmt::format("({:.1f}, {:.1f})", v.x, v.y); }

}  // namespace Korvane::Engine::Math
