/*
 * Decodes packed clips, keeps their curves grouped by path and writes sampled values to a
 * transform hierarchy. Read checks the header, then has ReadCurve decode the curves one after
 * another; Insert files them, as it does for curves set from code. SampleInto relies on that
 * grouping: it walks one run of equal paths at a time, gathers the run's channels in a
 * PoseChannels and applies them together. It takes time as given, so a caller that wants looping
 * passes it through WrapClipTime first.
 */
#include "engine/animation/animation_clip.h"

#include <cmath>
#include <cstring>

#include "engine/animation/animated_property.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"

namespace Korvane::Engine {

namespace {

constexpr char CLIP_MAGIC[4] = {'Q', 'C', 'L', 'P'};
constexpr std::uint32_t CLIP_VERSION = 1;
// The last property number accepted from packed data is 12. Named (255) lies above it, so named
// curves enter a clip through SetNamedCurve and not through Read.
constexpr std::uint8_t LAST_PACKED_PROPERTY = static_cast<std::uint8_t>(ClipProperty::EulerZ);
// Four 4-byte floats, matching the four reads per key in ReadCurve.
constexpr std::size_t KEY_BYTES = 16;

/// Little-endian reads from a byte span; each read fails once the data runs out.
class ClipReader {
public:
    explicit ClipReader(std::span<const std::byte> data) : m_data(data) {}
    bool Bytes(void* out, std::size_t n) {
        // m_nAt never passes the end, so the subtraction cannot wrap. A failed read leaves the
        // position and the output untouched.
        if (m_data.size() - m_nAt < n) return false;
        std::memcpy(out, m_data.data() + m_nAt, n);
        m_nAt += n;
        return true;
    }
    template <class T>
    bool Read(T& out) {
        std::array<unsigned char, sizeof(T)> raw{};
        if (!Bytes(raw.data(), raw.size())) return false;
        std::uint64_t bits = 0;
        // Assembling the value byte by byte makes the result independent of the host's byte order:
        // 01 02 reads as 1 + 2 * 256 = 513.
        for (std::size_t i = 0; i < sizeof(T); ++i) bits |= std::uint64_t(raw[i]) << (8 * i);
        if constexpr (std::is_same_v<T, float>) {
            const auto b32 = static_cast<std::uint32_t>(bits);
            // The bits are copied, since a cast would convert the integer's numeric value instead.
            std::memcpy(&out, &b32, sizeof(float));
        } else {
            out = static_cast<T>(bits);
        }
        return true;
    }
    std::size_t Remaining() const { return m_data.size() - m_nAt; }

private:
    std::span<const std::byte> m_data;
    std::size_t m_nAt = 0;
};

// Accepts exactly the WrapMode values, so the cast in Read yields a named enumerator.
bool IsKnownWrapMode(std::uint8_t mode) { return mode == 0 || mode == 1 || mode == 2 || mode == 4 || mode == 8; }

bool Fail(std::string& error, std::string text) {
    error = std::move(text);
    return false;
}

bool ReadCurve(ClipReader& in, std::uint32_t index, ClipCurve& curve, std::string& error) {
    const std::string where = "clip curve " + std::to_string(index) + ": ";
    std::uint16_t pathLength = 0;
    if (!in.Read(pathLength)) return Fail(error, where + "cut off before its path");
    curve.m_strPath.resize(pathLength);
    // A path of length 0 is valid and stands for the root.
    if (!in.Bytes(curve.m_strPath.data(), pathLength)) return Fail(error, where + "cut off in its path");
    std::uint8_t property = 0;
    if (!in.Read(property)) return Fail(error, where + "cut off before its property");
    if (property > LAST_PACKED_PROPERTY) return Fail(error, where + "unknown property " + std::to_string(property));
    curve.m_property = static_cast<ClipProperty>(property);
    std::uint32_t keyCount = 0;
    if (!in.Read(keyCount)) return Fail(error, where + "cut off before its key count");
    // Tested before the allocation, so a large count in a short file reserves nothing. Dividing
    // avoids the overflow that keyCount * KEY_BYTES could have: with 40 bytes left, 40 / 16 = 2,
    // so a count of 3 is refused.
    if (in.Remaining() / KEY_BYTES < keyCount) return Fail(error, where + "cut off in its keys");
    std::vector<Keyframe> keys(keyCount);
    for (std::uint32_t k = 0; k < keyCount; ++k) {
        Keyframe& key = keys[k];
        // These results need no test, because the size check above has covered all the keys.
        in.Read(key.m_fTime);
        in.Read(key.m_fValue);
        in.Read(key.m_fInTangent);
        in.Read(key.m_fOutTangent);
        // Tangents are exempt because Evaluate reads a non-finite one as "hold the value".
        if (!std::isfinite(key.m_fTime) || !std::isfinite(key.m_fValue))
            return Fail(error, where + "key " + std::to_string(k) + " has a time or value that is not finite");
        // Equal times pass, since two keys at one time form a jump.
        if (k > 0 && key.m_fTime < keys[k - 1].m_fTime)
            return Fail(error, where + "key " + std::to_string(k) + " goes back in time");
    }
    curve.m_curve = AnimationCurve(std::move(keys));
    return true;
}

}  // namespace

// ---- poses ----

PoseChannels PoseChannels::FromTransform(const Transform& transform) {
    // The mask stays 0: the values are a starting point, and a channel counts as used only once a
    // caller sets its bit.
    PoseChannels pose;
    const Vec3 p = transform.LocalPosition();
    const Quat q = transform.LocalRotation();
    const Vec3 s = transform.LocalScale();
    const Vec3 e = transform.LocalEulerAngles();
    pose.m_values = {p.x, p.y, p.z, q.x, q.y, q.z, q.w, s.x, s.y, s.z, e.x, e.y, e.z};
    return pose;
}

// Channels store x, y, z, w in 3 to 6, while the constructor takes w first.
Quat PoseChannels::Rotation() const { return Quat(m_values[6], m_values[3], m_values[4], m_values[5]); }

void PoseChannels::SetRotation(const Quat& rotation) {
    m_values[3] = rotation.x;
    m_values[4] = rotation.y;
    m_values[5] = rotation.z;
    m_values[6] = rotation.w;
}

void PoseChannels::ApplyTo(Transform& transform) const {
    // Merges three neighbouring channels with the current vector, so a curve on Y alone leaves X
    // and Z as they are.
    const auto pick = [&](int first, Vec3 current) {
        for (int i = 0; i < 3; ++i)
            if (m_nMask & (1u << (first + i))) current[i] = m_values[first + i];
        return current;
    };
    if (m_nMask & POSITION_BITS) transform.SetLocalPosition(pick(0, transform.LocalPosition()));
    // A rotation is written whole if even one of its four channels is in use. Separately
    // interpolated components rarely have unit length, hence the normalization. Euler angles are
    // written later, so they win if a clip drives both.
    if (m_nMask & ROTATION_BITS) transform.SetLocalRotation(Math::Normalized(Rotation()));
    if (m_nMask & SCALE_BITS) transform.SetLocalScale(pick(7, transform.LocalScale()));
    // Angles go in as angles, so a turn past 360 stays a turn past 360.
    if (m_nMask & EULER_BITS) transform.SetLocalEulerAngles(pick(10, transform.LocalEulerAngles()));
}

float WrapClipTime(WrapMode mode, float time, float length) {
    // Written as a negation so that a NaN length also returns 0, as zero and negative lengths do.
    if (!(length > 0.0f)) return 0.0f;
    switch (mode) {
        case WrapMode::Loop:
            return Math::Repeat(time, length);
        case WrapMode::PingPong: {
            // One period is there and back. With length 2, time 3 lies in the second half of the
            // period of 4 and mirrors to 4 - 3 = 1.
            const float t = Math::Repeat(time, 2.0f * length);
            return t > length ? 2.0f * length - t : t;
        }
        default:
            return time < 0.0f ? 0.0f : (time > length ? length : time);
    }
}

// ---- clips ----

std::unique_ptr<AnimationClip> AnimationClip::Read(std::span<const std::byte> data, std::string& error) {
    ClipReader in(data);
    char magic[4]{};
    if (!in.Bytes(magic, sizeof magic) || std::memcmp(magic, CLIP_MAGIC, sizeof magic) != 0) {
        error = "not a clip (bad signature)";
        return nullptr;
    }
    std::uint32_t version = 0;
    if (!in.Read(version) || version != CLIP_VERSION) {
        error = "unsupported clip version";
        return nullptr;
    }
    auto clip = std::make_unique<AnimationClip>();
    std::uint8_t wrap = 0;
    std::uint32_t curveCount = 0;
    if (!in.Read(clip->m_fLength) || !in.Read(clip->m_fFrameRate) || !in.Read(wrap) || !in.Read(curveCount)) {
        error = "clip header is cut off";
        return nullptr;
    }
    if (!std::isfinite(clip->m_fLength) || clip->m_fLength < 0.0f || !std::isfinite(clip->m_fFrameRate) ||
        clip->m_fFrameRate < 0.0f) {
        error = "clip length or frame rate is not a finite, non-negative number";
        return nullptr;
    }
    if (!IsKnownWrapMode(wrap)) {
        error = "unknown clip wrap mode " + std::to_string(wrap);
        return nullptr;
    }
    clip->m_wrapMode = static_cast<WrapMode>(wrap);
    // The count needs no check of its own: if it is too high, ReadCurve fails when the data runs
    // out. Returning null then discards the partly filled clip.
    for (std::uint32_t i = 0; i < curveCount; ++i) {
        ClipCurve curve;
        if (!ReadCurve(in, i, curve, error)) return nullptr;
        // A later curve for the same path and property replaces the earlier one. The length stays
        // as the header gave it, unlike in SetCurve.
        clip->Insert(std::move(curve));
    }
    if (in.Remaining() != 0) {
        error = "clip has " + std::to_string(in.Remaining()) + " bytes after its last curve";
        return nullptr;
    }
    return clip;
}

void AnimationClip::Insert(ClipCurve curve) {
    // Keep curves of one path together, so sampling visits each transform once.
    auto samePath = [&](const ClipCurve& c) { return c.m_strPath == curve.m_strPath; };
    // Searching backwards finds the last curve of this path, and base() points just past it. For
    // paths A, A, B a new A goes to index 2, before B. The lambda reads curve, so curve may be
    // moved from only once the searches are done.
    auto last = std::find_if(m_curves.rbegin(), m_curves.rend(), samePath);
    for (auto it = m_curves.begin(); it != m_curves.end(); ++it) {
        if (samePath(*it) && it->m_property == curve.m_property && it->m_strPropertyName == curve.m_strPropertyName) {
            *it = std::move(curve);
            return;
        }
    }
    m_curves.insert(last == m_curves.rend() ? m_curves.end() : last.base(), std::move(curve));
}

void AnimationClip::SetCurve(std::string_view path, ClipProperty property, AnimationCurve curve) {
    // The end time must be read before the curve is moved away. The length only grows here:
    // replacing a 2-second curve with a 1-second one leaves it at 2.
    m_fLength = std::max(m_fLength, curve.EndTime());
    Insert(ClipCurve{std::string(path), property, {}, std::move(curve)});
}

void AnimationClip::SetNamedCurve(std::string_view path, std::string_view propertyName, AnimationCurve curve) {
    m_fLength = std::max(m_fLength, curve.EndTime());
    Insert(ClipCurve{std::string(path), ClipProperty::Named, std::string(propertyName), std::move(curve)});
}

void AnimationClip::SampleInto(Transform& root, float time, float weight) const {
    // Zero, negative and NaN weights leave the hierarchy untouched.
    if (!(weight > 0.0f)) return;
    std::size_t i = 0;
    while (i < m_curves.size()) {
        const std::string& path = m_curves[i].m_strPath;
        std::size_t end = i;
        while (end < m_curves.size() && m_curves[end].m_strPath == path) ++end;
        Transform* target = path.empty() ? &root : root.Find(path);
        // A missing transform skips its whole run of curves; the rest of the clip still plays.
        if (!target) {
            i = end;
            continue;
        }
        // The pose before sampling is kept as the blend's starting point, and it also fills the
        // rotation components that no curve drives.
        const PoseChannels current = PoseChannels::FromTransform(*target);
        PoseChannels sampled = current;
        for (; i < end; ++i) {
            const ClipCurve& c = m_curves[i];
            const float value = c.m_curve.Evaluate(time);
            if (c.m_property == ClipProperty::Named) {
                // Named properties are applied at once with the weight and set no mask bit, so a
                // run of only named curves writes nothing to the transform.
                AnimatedProperty::Apply(c.m_strPropertyName, target->Owner(), value, weight);
                continue;
            }
            const auto channel = static_cast<int>(c.m_property);
            sampled.m_values[channel] = value;
            sampled.m_nMask |= static_cast<std::uint16_t>(1u << channel);
        }
        if (weight < 1.0f) {
            // Must be computed before the loop below, which overwrites the sampled quaternion. The
            // loop blends linearly, e.g. from 2 to 6 at weight 0.25 gives 3, and SetRotation then
            // puts the slerped rotation back over its four channels.
            const Quat rotation = Math::Slerp(current.Rotation(), Math::Normalized(sampled.Rotation()), weight);
            for (int ch = 0; ch < PoseChannels::COUNT; ++ch)
                sampled.m_values[ch] = current.m_values[ch] + (sampled.m_values[ch] - current.m_values[ch]) * weight;
            sampled.SetRotation(rotation);
        }
        sampled.ApplyTo(*target);
    }
}

}  // namespace Korvane::Engine
