/*
 * Evaluates keyframes as piecewise cubic Hermite segments. The constructor establishes the time
 * order that Evaluate's binary search and the end-value lookups depend on.
 */
#include "engine/animation/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace Korvane::Engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : m_keys(std::move(keys)) {
    std::stable_sort(m_keys.begin(), m_keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.m_fTime < b.m_fTime; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    const float dt = t1 - t0;
    // Equal times would divide by zero, so the slope becomes 0 and the two keys form a jump.
    const float slope = dt != 0.0f ? (v1 - v0) / dt : 0.0f;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0, value, 0, 0}}); }

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    // The negated test also sends a NaN time to the first value.
    if (!(time > m_keys.front().m_fTime)) return m_keys.front().m_fValue;
    if (time >= m_keys.back().m_fTime) return m_keys.back().m_fValue;

    // The segment [k0, k1] with k0.time <= time < k1.time.
    const auto after =
        std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Keyframe& k) { return t < k.m_fTime; });
    // The early returns guarantee a key on both sides. Among keys at equal times the search passes
    // them all, so k0 is the last of them and dt is above 0.
    const Keyframe& k1 = *after;
    const Keyframe& k0 = *(after - 1);
    const float dt = k1.m_fTime - k0.m_fTime;
    if (!std::isfinite(k0.m_fOutTangent) || !std::isfinite(k1.m_fInTangent)) return k0.m_fValue;

    // Cubic Hermite basis, evaluated in this fixed order so every machine gets the same bits.
    const float s = (time - k0.m_fTime) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per second, so dt scales them to the segment.
    return h00 * k0.m_fValue + h10 * dt * k0.m_fOutTangent + h01 * k1.m_fValue + h11 * dt * k1.m_fInTangent;
}

}  // namespace Korvane::Engine
