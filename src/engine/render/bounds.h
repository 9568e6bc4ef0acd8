// Axis-aligned boxes and rays in world or local space, for culling, picking and mesh extents.
#pragma once

#include <array>

#include "engine/math/math.h"

namespace Korvane::Engine {

struct Bounds {
    Vec3 m_v3Center{0, 0, 0};
    Vec3 m_v3Extents{0, 0, 0};  // half the size on each axis

    Vec3 Min() const { return m_v3Center - m_v3Extents; }
    Vec3 Max() const { return m_v3Center + m_v3Extents; }
    Vec3 Size() const { return m_v3Extents * 2.0f; }
    static Bounds FromMinMax(const Vec3& min, const Vec3& max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
    void Encapsulate(const Vec3& p) { *this = FromMinMax(glm::min(Min(), p), glm::max(Max(), p)); }
    void Encapsulate(const Bounds& b) { *this = FromMinMax(glm::min(Min(), b.Min()), glm::max(Max(), b.Max())); }
    bool Contains(const Vec3& p) const {
        const Vec3 d = glm::abs(p - m_v3Center);
        return d.x <= m_v3Extents.x && d.y <= m_v3Extents.y && d.z <= m_v3Extents.z;
    }
    Vec3 ClosestPoint(const Vec3& p) const { return glm::clamp(p, Min(), Max()); }
    /// The box around this one after an affine transform.
    Bounds Transformed(const Mat4& m) const {
        const Vec3 center = Vec3(m * Vec4(m_v3Center, 1));
        const Mat3 a(m);
        Vec3 extents{0, 0, 0};
        for (int i = 0; i < 3; ++i) extents += glm::abs(a[i]) * m_v3Extents[i];
        return {center, extents};
    }
};

struct Ray {
    Vec3 m_v3Origin{0, 0, 0};
    Vec3 m_v3Direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return m_v3Origin + m_v3Direction * distance; }
};

/// The six planes of a view volume, each as (normal, distance) with the inside positive.
class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection);
    /// False only when the box lies wholly outside one plane.
    bool Intersects(const Bounds& b) const;

private:
    std::array<Vec4, 6> m_planes{};
};

inline Frustum::Frustum(const Mat4& m) {
    const Mat4 t = glm::transpose(m);
    const Vec4 r0 = t[0], r1 = t[1], r2 = t[2], r3 = t[3];
    m_planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (auto& p : m_planes) p /= glm::length(Vec3(p));
}

inline bool Frustum::Intersects(const Bounds& b) const {
    for (const auto& p : m_planes) {
        const Vec3 n(p);
        const float reach = glm::dot(glm::abs(n), b.m_v3Extents);
        if (glm::dot(n, b.m_v3Center) + p.w + reach < 0) return false;
    }
    return true;
}

}  // namespace Korvane::Engine
