// Keyframed motions: the clip data the packer builds from a motion source, its Hermite tangents, and the writer
// for the packed .clip format.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "json_source.h"

namespace Korvane::Qev::Pack {

struct BoxModel;

enum class WrapMode : std::uint8_t { Default = 0, Once = 1, Loop = 2, PingPong = 4, ClampForever = 8 };

/// Animated transform properties, numbered as the clip format numbers them.
enum class ClipProperty : std::uint8_t {
    PositionX = 0,
    PositionY = 1,
    PositionZ = 2,
    RotationX = 3,
    RotationY = 4,
    RotationZ = 5,
    RotationW = 6,
    ScaleX = 7,
    ScaleY = 8,
    ScaleZ = 9,
    EulerX = 10,
    EulerY = 11,
    EulerZ = 12,
};

struct ClipKey {
    float m_fTime = 0;
    float m_fValue = 0;
    float m_fInTangent = 0;
    float m_fOutTangent = 0;
};

struct ClipCurve {
    std::string m_strPath;  // below the animated root; "" is the root itself
    ClipProperty m_property = ClipProperty::PositionX;
    std::vector<ClipKey> m_keys;
};

struct ClipData {
    float m_fLength = 0;
    float m_fFrameRate = 30;
    WrapMode m_wrap = WrapMode::Default;
    std::vector<ClipCurve> m_curves;
};

enum class TangentMode : std::uint8_t { Flat, Smooth };

/// Fills each key's tangents. Smooth is Catmull-Rom (slope between the neighbours); its ends are flat, except
/// that a looping curve whose last key repeats the first takes its end slope across the seam.
void ComputeTangents(std::vector<ClipKey>& keys, TangentMode mode, bool loop);

/// A wrap mode by its content name: default, once, loop, pingpong or clamp.
WrapMode ParseWrap(const JsonNode& node);

std::vector<std::uint8_t> WriteClip(const ClipData& clip);

/// Reads a motion source. Bones are named as in model, whose rest pose the position keys are offsets from.
ClipData BuildMotion(const JsonNode& root, const BoxModel& model);

}  // namespace Korvane::Qev::Pack
