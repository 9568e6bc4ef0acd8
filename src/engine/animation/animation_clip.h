// A clip: curves over time for properties of a transform hierarchy, addressed by path below the animated root.
// Clips are assets, owned by their bundle (or by whoever built them in code); players hold Ref<AnimationClip>.
// The packed form is the `.clip` format; Read rejects cut-off or malformed data with an error.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/scene/component_type.h"

namespace Korvane::Engine {

class Transform;

enum class WrapMode : std::uint8_t { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

/// What a curve drives. The numbers are those of the packed format; Named is a registered AnimatedProperty.
enum class ClipProperty : std::uint8_t {
    PositionX = 0,
    PositionY,
    PositionZ,
    RotationX,
    RotationY,
    RotationZ,
    RotationW,
    ScaleX,
    ScaleY,
    ScaleZ,
    EulerX,
    EulerY,
    EulerZ,
    Named = 255,
};

/// The local placement of one transform as channels indexed by ClipProperty, with a mask of those in use.
struct PoseChannels {
    static constexpr int COUNT = 13;
    static constexpr std::uint16_t POSITION_BITS = 0x7;
    static constexpr std::uint16_t ROTATION_BITS = 0x78;
    static constexpr std::uint16_t SCALE_BITS = 0x380;
    static constexpr std::uint16_t EULER_BITS = 0x1c00;

    std::array<float, COUNT> m_values{};
    std::uint16_t m_nMask = 0;

    static PoseChannels FromTransform(const Transform& transform);
    Quat Rotation() const;
    void SetRotation(const Quat& rotation);
    /// Writes the channels in the mask; the others keep the transform's values.
    void ApplyTo(Transform& transform) const;
};

struct ClipCurve {
    std::string m_strPath;  // '/'-separated below the root; "" is the root itself
    ClipProperty m_property = ClipProperty::PositionX;
    std::string m_strPropertyName;  // for ClipProperty::Named
    AnimationCurve m_curve;
};

/// The time within a clip of the given length that a player at `time` samples, for this wrap mode.
/// Default and Once clamp like ClampForever; the player decides when to stop.
float WrapClipTime(WrapMode mode, float time, float length);

class AnimationClip : public Asset {
public:
    AnimationClip() = default;

    /// Parses a packed clip; null with error set when the data is cut off or malformed.
    static std::unique_ptr<AnimationClip> Read(std::span<const std::byte> data, std::string& error);

    /// Seconds. Curves set in code extend it to their last key.
    float Length() const { return m_fLength; }
    void SetLength(float seconds) { m_fLength = seconds; }
    float FrameRate() const { return m_fFrameRate; }
    void SetFrameRate(float fps) { m_fFrameRate = fps; }
    WrapMode GetWrapMode() const { return m_wrapMode; }
    void SetWrapMode(WrapMode mode) { m_wrapMode = mode; }
    /// True for Loop and PingPong.
    bool IsLooping() const { return m_wrapMode == WrapMode::Loop || m_wrapMode == WrapMode::PingPong; }

    /// Sets (or replaces) the curve of one property of the transform at path.
    void SetCurve(std::string_view path, ClipProperty property, AnimationCurve curve);
    /// Sets the curve of a registered named property of the object at path.
    void SetNamedCurve(std::string_view path, std::string_view propertyName, AnimationCurve curve);
    /// Curves grouped by path, in the order their paths first appeared.
    std::span<const ClipCurve> Curves() const { return m_curves; }

    /// Samples every curve at time (not wrapped) and writes the result to the transforms found under root,
    /// blended with their current values by weight (0..1). Paths that are not found are skipped.
    void SampleInto(Transform& root, float time, float weight = 1.0f) const;

private:
    void Insert(ClipCurve curve);

    float m_fLength = 0;
    float m_fFrameRate = 60;
    WrapMode m_wrapMode = WrapMode::Default;
    std::vector<ClipCurve> m_curves;
};

}  // namespace Korvane::Engine
