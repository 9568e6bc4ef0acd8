/*
 * Checks curve evaluation, the wrapping of play time, the reading of packed clips and the sampling
 * of a clip onto a hierarchy. A small byte builder spells out the packed layout field by field, so
 * a reader that disagrees with that layout fails here. One two-curve clip made with it serves as
 * the good input, as the source of the cut-off inputs and as the clip that is sampled.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Engine {
namespace {

/// Writes packed clips for the tests, independently of the reader.
class ClipBytes {
public:
    // Appends the bytes as they lie in memory, so numbers take the byte order of the machine
    // running the test. Returning the builder lets calls be chained in the order of the layout.
    ClipBytes& Raw(const void* p, std::size_t n) {
        const auto* b = static_cast<const std::byte*>(p);
        m_bytes.insert(m_bytes.end(), b, b + n);
        return *this;
    }
    ClipBytes& U8(std::uint8_t v) { return Raw(&v, 1); }
    ClipBytes& U16(std::uint16_t v) { return Raw(&v, 2); }
    ClipBytes& U32(std::uint32_t v) { return Raw(&v, 4); }
    ClipBytes& F32(float v) { return Raw(&v, 4); }
    // The curve count is written as given and not counted, so for a well-formed clip it must equal
    // the number of Curve calls that follow.
    ClipBytes& Header(float length, float fps, std::uint8_t wrap, std::uint32_t curves) {
        return Raw("QCLP", 4).U32(1).F32(length).F32(fps).U8(wrap).U32(curves);
    }
    // The path is stored as a 16-bit length and then its characters without a terminator, so it
    // must stay below 65536 bytes. Each key takes 16 bytes: time, value, in tangent, out tangent.
    ClipBytes& Curve(std::string_view path, std::uint8_t property, std::vector<Keyframe> keys) {
        U16(static_cast<std::uint16_t>(path.size())).Raw(path.data(), path.size()).U8(property);
        U32(static_cast<std::uint32_t>(keys.size()));
        for (const Keyframe& k : keys) F32(k.m_fTime).F32(k.m_fValue).F32(k.m_fInTangent).F32(k.m_fOutTangent);
        return *this;
    }
    std::vector<std::byte> m_bytes;
};

ClipBytes TwoCurveClip() {
    ClipBytes b;
    b.Header(2.0f, 30.0f, 2, 2);
    // The two curves differ on purpose: one targets a nested path and ends with the clip at 2 s,
    // the other has an empty path, which means the sampled root itself, and ends at 1 s.
    b.Curve("Hips/Spine", 1, {{0, 0, 0, 0}, {2, 4, 0, 0}});
    b.Curve("", 11, {{0, 0, 0, 0}, {1, 400, 0, 0}});
    return b;
}

TEST(AnimationCurve, HermiteMatchesHandValues) {
    const AnimationCurve flat({{0, 0, 0, 0}, {1, 10, 0, 0}});
    const AnimationCurve sloped({{0, 0, 0, 4}, {2, 0, 0, 0}});
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite out tangent makes a step: the value stays 3 right up to the next key and becomes
    // 7 exactly at time 1.
    const AnimationCurve stepped({{0, 3, 0, inf}, {1, 7, 0, 0}});
    const struct {
        const AnimationCurve* curve;
        float time;
        float value;
    } cases[] = {
        {&flat, 0.5f, 5.0f},     {&flat, 0.25f, 1.5625f},  // h01(0.25) = 0.15625
        {&flat, -1.0f, 0.0f},    {&flat, 3.0f, 10.0f},     // held before the first and after the last key
        {&sloped, 1.0f, 1.0f},                             // h10(0.5) = 0.125, times dt 2 and slope 4
        {&stepped, 0.99f, 3.0f}, {&stepped, 1.0f, 7.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.curve->Evaluate(c.time), c.value) << "at " << c.time;
    EXPECT_FLOAT_EQ(AnimationCurve::Linear(0, 2, 4, 10).Evaluate(1), 4.0f);
}

TEST(WrapClipTime, MapsPlayTimeIntoTheClip) {
    // The clip is one second long in each case. PingPong at 1.25 is 0.25 into the way back, so
    // 0.75; at 2.25 a full round trip of 2 is over, so 0.25.
    const struct {
        WrapMode mode;
        float time;
        float expected;
    } cases[] = {
        {WrapMode::Loop, 2.5f, 0.5f},       {WrapMode::Loop, -0.25f, 0.75f}, {WrapMode::PingPong, 1.25f, 0.75f},
        {WrapMode::PingPong, 2.25f, 0.25f}, {WrapMode::Once, 3.0f, 1.0f},    {WrapMode::ClampForever, -1.0f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(WrapClipTime(c.mode, c.time, 1.0f), c.expected) << int(c.mode) << " at " << c.time;
}

TEST(AnimationClipRead, ReadsEveryFieldAndGroupsCurvesByPath) {
    std::string error;
    const auto clip = AnimationClip::Read(TwoCurveClip().m_bytes, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f);
    EXPECT_FLOAT_EQ(clip->FrameRate(), 30.0f);
    EXPECT_EQ(clip->GetWrapMode(), WrapMode::Loop);
    ASSERT_EQ(clip->Curves().size(), 2u);
    EXPECT_EQ(clip->Curves()[0].m_strPath, "Hips/Spine");
    EXPECT_EQ(clip->Curves()[0].m_property, ClipProperty::PositionY);
    EXPECT_EQ(clip->Curves()[1].m_property, ClipProperty::EulerY);
    EXPECT_FLOAT_EQ(clip->Curves()[0].m_curve.Evaluate(1), 2.0f);
}

TEST(AnimationClipRead, RejectsCutOffAndMalformedData) {
    const std::vector<std::byte> good = TwoCurveClip().m_bytes;
    std::string error;
    // Tries each prefix, from no bytes to all but the last. The error is cleared each time so that
    // an earlier message cannot satisfy the check.
    for (std::size_t n = 0; n < good.size(); ++n) {
        error.clear();
        EXPECT_FALSE(AnimationClip::Read(std::span(good).first(n), error)) << "cut at " << n;
        EXPECT_FALSE(error.empty()) << "cut at " << n;
    }

    std::vector<std::byte> trailing = good;
    trailing.push_back(std::byte{0});
    ClipBytes badProperty, badWrap, backwards, hugeCount, badMagic;
    badProperty.Header(1, 30, 0, 1).Curve("", 13, {});
    badWrap.Header(1, 30, 3, 0);
    backwards.Header(1, 30, 0, 1).Curve("", 0, {{1, 0, 0, 0}, {0.5f, 0, 0, 0}});
    // Claims 268435456 keys but supplies none. At 16 bytes each that is exactly 2^32 bytes, which
    // would wrap to 0 in a 32-bit size calculation.
    hugeCount.Header(1, 30, 0, 1).U16(0).U8(0).U32(0x10000000);
    badMagic.Raw("QCLX", 4).U32(1).F32(1).F32(30).U8(0).U32(0);
    for (const auto* bytes : {&trailing, &badProperty.m_bytes, &badWrap.m_bytes, &backwards.m_bytes, &hugeCount.m_bytes,
                              &badMagic.m_bytes}) {
        error.clear();
        EXPECT_FALSE(AnimationClip::Read(*bytes, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(AnimationClipSample, WritesFoundBonesBlendedByWeightAndKeepsAnglesPast360) {
    Runtime runtime;
    GameObject& root = GameObject::Create("Hero");
    GameObject& spine = GameObject::Create("Spine", GameObject::Create("Hips", root.GetTransform()).GetTransform());
    spine.GetTransform().SetLocalPosition({1, 2, 3});
    std::string error;
    const auto clip = AnimationClip::Read(TwoCurveClip().m_bytes, error);
    ASSERT_TRUE(clip) << error;

    clip->SampleInto(root.GetTransform(), 1.0f, 0.5f);
    // y blends halfway from 2 to the curve's 2; x and z are not animated.
    EXPECT_FLOAT_EQ(spine.GetTransform().LocalPosition().y, 2.0f);
    EXPECT_FLOAT_EQ(spine.GetTransform().LocalPosition().x, 1.0f);
    // The curve gives 400 at time 1 and the root starts at 0, so half weight gives 200.
    EXPECT_FLOAT_EQ(root.GetTransform().LocalEulerAngles().y, 200.0f);

    clip->SampleInto(root.GetTransform(), 2.0f);
    EXPECT_FLOAT_EQ(spine.GetTransform().LocalPosition().y, 4.0f);
    EXPECT_FLOAT_EQ(root.GetTransform().LocalEulerAngles().y, 400.0f);
    // The stored angle stays 400 while the rotation it stands for is the same as 400 - 360 = 40
    // degrees.
    EXPECT_TRUE(Math::ApproximatelyEqual(root.GetTransform().LocalRotation(), Math::Euler({0, 40, 0})));
}

}  // namespace
}  // namespace Korvane::Engine
