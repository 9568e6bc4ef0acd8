/*
 * Builds animation clips from keyframed JSON and encodes them. BuildMotion finds each bone in the
 * model, splits its keys into one curve for each axis of rotation and position, and has
 * ComputeTangents set the slopes. WriteClip puts a finished clip out as a tagged, versioned stream
 * with counts ahead of the curves and keys. Tangents depend on neighbouring keys, so they are
 * computed once a curve has its last key.
 */
#include "clip_writer.h"

#include <fmt/format.h>

#include <cmath>

#include "byte_writer.h"
#include "mesh_builder.h"

namespace Korvane::Qev::Pack {
namespace {

constexpr std::uint32_t CLIP_VERSION = 1;

}  // namespace

WrapMode ParseWrap(const JsonNode& node) {
    const std::string text = node.Str();
    if (text == "default") return WrapMode::Default;
    if (text == "once") return WrapMode::Once;
    if (text == "loop") return WrapMode::Loop;
    if (text == "pingpong") return WrapMode::PingPong;
    if (text == "clamp") return WrapMode::ClampForever;
    node.Fail(fmt::format("unknown wrap mode '{}' (default, once, loop, pingpong, clamp)", text));
}

void ComputeTangents(std::vector<ClipKey>& keys, TangentMode mode, bool loop) {
    for (auto& k : keys) k.m_fInTangent = k.m_fOutTangent = 0;
    if (mode == TangentMode::Flat || keys.size() < 2) return;
    const std::size_t n = keys.size();
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // The slope between the two neighbours: values 0 and 4 at times 0 and 2 give 2, whatever
        // the key between them holds. End keys keep 0 unless the seam below applies.
        const float dt = keys[i + 1].m_fTime - keys[i - 1].m_fTime;
        const float m = dt > 0 ? (keys[i + 1].m_fValue - keys[i - 1].m_fValue) / dt : 0.0f;
        keys[i].m_fInTangent = keys[i].m_fOutTangent = m;
    }
    // Needs first and last values that are exactly equal. Values 0, 2, -1, 0 at times 0, 1, 3, 4
    // give (2 + 1) / (1 + 1) = 1.5 at both ends, so the motion crosses the seam without a kink.
    if (loop && n > 2 && keys.front().m_fValue == keys.back().m_fValue) {
        // The seam behaves like an inner key whose neighbours are the second and the second-to-last keys.
        const float dt = (keys[1].m_fTime - keys[0].m_fTime) + (keys[n - 1].m_fTime - keys[n - 2].m_fTime);
        const float m = dt > 0 ? (keys[1].m_fValue - keys[n - 2].m_fValue) / dt : 0.0f;
        keys.front().m_fInTangent = keys.front().m_fOutTangent = m;
        keys.back().m_fInTangent = keys.back().m_fOutTangent = m;
    }
}

std::vector<std::uint8_t> WriteClip(const ClipData& clip) {
    ByteWriter w;
    w.PutChars("QCLP");
    w.Put(CLIP_VERSION);
    // Put writes as many bytes as the member's type has, so changing a type in ClipData changes
    // the file format.
    w.Put(clip.m_fLength);
    w.Put(clip.m_fFrameRate);
    w.Put(static_cast<std::uint8_t>(clip.m_wrap));
    w.Put(static_cast<std::uint32_t>(clip.m_curves.size()));
    for (const auto& curve : clip.m_curves) {
        w.PutShortString(curve.m_strPath);
        w.Put(static_cast<std::uint8_t>(curve.m_property));
        w.Put(static_cast<std::uint32_t>(curve.m_keys.size()));
        for (const auto& k : curve.m_keys) {
            w.Put(k.m_fTime);
            w.Put(k.m_fValue);
            w.Put(k.m_fInTangent);
            w.Put(k.m_fOutTangent);
        }
    }
    // Bytes gives a reference, so without the move the whole buffer would be copied.
    return std::move(w.Bytes());
}

ClipData BuildMotion(const JsonNode& root, const BoxModel& model) {
    ClipData clip;
    clip.m_fLength = root["length"].Num();
    if (clip.m_fLength <= 0) root["length"].Fail("must be above zero");
    clip.m_fFrameRate = root.NumOr("frameRate", 30);
    clip.m_wrap = root.Has("wrap") ? ParseWrap(root["wrap"]) : WrapMode::Default;
    const std::string tangents = root.StrOr("tangents", "smooth");
    if (tangents != "smooth" && tangents != "flat") root["tangents"].Fail("must be smooth or flat");
    const TangentMode mode = tangents == "flat" ? TangentMode::Flat : TangentMode::Smooth;
    const bool loop = clip.m_wrap == WrapMode::Loop;
    const float pixelsPerUnit = root.NumOr("pixelsPerUnit", 16);

    for (const auto& [boneName, bone] : root["bones"].Members()) {
        const auto it = std::find_if(model.m_bones.begin(), model.m_bones.end(),
                                     [&name = boneName](const ModelBone& b) { return b.m_strName == name; });
        if (it == model.m_bones.end()) bone.Fail(fmt::format("the model has no bone named '{}'", boneName));
        // The pivot relative to the parent's; a bone with a negative parent index uses its own
        // pivot as it stands.
        const Engine::Vec3 rest =
            it->m_nParent < 0 ? it->m_v3Pivot : it->m_v3Pivot - model.m_bones[std::size_t(it->m_nParent)].m_v3Pivot;

        struct Channel {
            const char* m_szKey;
            ClipProperty m_first;
        };
        for (const Channel channel :
             {Channel{"euler", ClipProperty::EulerX}, Channel{"position", ClipProperty::PositionX}}) {
            std::array<ClipCurve, 3> curves;
            // Below zero so that a first key at time 0 passes. It restarts for each channel, since
            // both passes read the same keys.
            float lastTime = -1;
            for (const JsonNode& key : bone.Items()) {
                const float time = key["time"].Num();
                if (time < 0 || time > clip.m_fLength) key["time"].Fail("must lie within the motion's length");
                if (time <= lastTime) key["time"].Fail("keys of a bone must come in increasing time");
                lastTime = time;
                if (!key.Has(channel.m_szKey)) continue;
                Engine::Vec3 v = key[channel.m_szKey].Vec3();
                // Position keys are pixel offsets from rest: 8 at 16 pixels a unit puts the bone
                // half a unit away from its rest place.
                if (channel.m_first == ClipProperty::PositionX) v = rest + v / pixelsPerUnit;
                for (int c = 0; c < 3; ++c) curves[std::size_t(c)].m_keys.push_back({time, v[c], 0, 0});
            }
            // The three axes are filled together, so one empty curve means the bone has no keys
            // for this channel.
            if (curves[0].m_keys.empty()) continue;
            for (int c = 0; c < 3; ++c) {
                ClipCurve& curve = curves[std::size_t(c)];
                curve.m_strPath = it->m_strPath;
                // Counts on the Y and Z properties following X directly in ClipProperty.
                curve.m_property = static_cast<ClipProperty>(std::uint8_t(channel.m_first) + c);
                ComputeTangents(curve.m_keys, mode, loop);
                clip.m_curves.push_back(std::move(curve));
            }
        }
    }
    return clip;
}

}  // namespace Korvane::Qev::Pack
