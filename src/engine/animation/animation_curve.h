// A curve of cubic Hermite keys: a value over time for one animated property. Clips own their curves.
// Before the first key the curve holds the first value, after the last key the last value.
#pragma once

#include <span>
#include <vector>

namespace Korvane::Engine {

struct Keyframe {
    float m_fTime = 0;
    float m_fValue = 0;
    float m_fInTangent = 0;   // slope arriving at this key, value units per second
    float m_fOutTangent = 0;  // slope leaving this key; an infinite slope holds the value until the next key
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys are sorted by time; keys at equal times keep their order (a jump).
    explicit AnimationCurve(std::vector<Keyframe> keys);
    /// A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    static AnimationCurve Constant(float value);

    float Evaluate(float time) const;
    std::span<const Keyframe> Keys() const { return m_keys; }
    bool Empty() const { return m_keys.empty(); }
    /// Time of the last key (0 when empty).
    float EndTime() const { return m_keys.empty() ? 0.0f : m_keys.back().m_fTime; }

private:
    std::vector<Keyframe> m_keys;
};

}  // namespace Korvane::Engine
