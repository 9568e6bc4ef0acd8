/*
 * Pins down the numeric conventions of the Math helpers and Random: rounding, clamping, random
 * ranges, text output and the left-handed Euler angles. Vectors are compared by distance and
 * rotations by the turn they make, because different numbers can describe the same rotation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/math.h"
#include "engine/math/random.h"

namespace Korvane::Engine {
namespace {

void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    EXPECT_LT(glm::distance(actual, expected), 1e-4f) << what << ": " << Math::ToString(actual);
}

TEST(Math, RoundingLerpsAndRandomRangesFollowTheGameRules) {
    const struct {
        float value;
        float rounded;
    } halves[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-2.5f, -2}, {-3.5f, -4}, {2.4999f, 2}, {7.0f, 7}};
    for (const auto& [value, rounded] : halves) {
        EXPECT_EQ(Math::RoundHalfEven(value), rounded) << value;
        EXPECT_EQ(Math::RoundHalfEvenToInt(value), std::int32_t(rounded)) << value;
    }
    EXPECT_EQ(Math::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Math::RoundHalfEvenToInt(1e20f), INT32_MAX) << "saturates rather than overflowing";

    EXPECT_EQ(Math::Lerp(2.0f, 4.0f, 1.5f), 4.0f) << "t is clamped";
    EXPECT_EQ(Math::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    // The direction turns 45 degrees while the length goes from 2 to 4, giving 3. Each component
    // is then 3 / sqrt(2) = sqrt(4.5).
    ExpectNear(Math::Slerp(Vec3{2, 0, 0}, Vec3{0, 0, 4}, 0.5f), Vec3{std::sqrt(4.5f), 0, std::sqrt(4.5f)},
               "spherical: turns and scales the length linearly");
    ExpectNear(Math::Slerp(Vec3{1, 0, 0}, Vec3{0, 0, 1}, 2.0f), Vec3{0, 0, 1}, "spherical t is clamped");

    Random random(11);
    for (int i = 0; i < 200; ++i) {
        // The integer range leaves out its upper end, while the float range below may reach it.
        const std::int32_t v = random.Range(3, 6);
        EXPECT_TRUE(v >= 3 && v < 6) << v;
        EXPECT_EQ(random.Range(5, 5), 5) << "an empty range gives the lower end";
        EXPECT_EQ(random.Range(5, 2), 5);
        const float f = random.Range(-1.0f, 1.0f);
        EXPECT_TRUE(f >= -1 && f <= 1) << f;
    }
    // -2.25 is an exact tie in binary, so one decimal place rounds to the even digit and prints
    // -2.2.
    EXPECT_EQ(Math::ToString(Vec3{1, -2.25f, 0.5f}), "(1.0, -2.2, 0.5)");
}

TEST(Math, EulerAnglesAreLeftHandedAndReadBackWithin0To360) {
    ExpectNear(Math::Euler({0, -90, 0}) * Vec3{1, 0, 0}, Vec3{0, 0, 1}, "yaw -90 turns +x to +z");
    ExpectNear(Math::Euler({0, 90, 0}) * Vec3{0, 0, 1}, Vec3{1, 0, 0}, "yaw 90 turns forward to the right");
    EXPECT_LT((Math::Euler({30, 0, 0}) * Vec3{0, 0, 1}).y, 0) << "positive pitch looks down";
    ExpectNear(Math::LookRotation({0, 0, 1}) * Vec3{1, 0, 0}, Vec3{1, 0, 0}, "looking forward keeps +x right");

    // These cover negative angles, more than a full turn (735 reads as 15) and a pitch of 270,
    // where yaw and roll turn about the same axis and cannot be told apart. That is why the result
    // is compared as a rotation and not angle by angle.
    const Vec3 angles[] = {{10, 20, 30}, {-30, -45, 0}, {80, 350, 5}, {0, 720 + 15, 0}, {270, 0, 0}, {0, 0, -90}};
    for (const Vec3& degrees : angles) {
        const Vec3 back = Math::ToEuler(Math::Euler(degrees));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(back[axis], 0) << Math::ToString(degrees);
            EXPECT_LT(back[axis], 360) << Math::ToString(degrees);
        }
        EXPECT_TRUE(Math::ApproximatelyEqual(Math::Euler(back), Math::Euler(degrees))) << Math::ToString(degrees);
    }

    const Quat turn = Math::Euler({0, 90, 0});
    const Quat scaled(turn.w * 3, turn.x * 3, turn.y * 3, turn.z * 3);
    ExpectNear(Math::ToEuler(scaled), Vec3{0, 90, 0}, "an unnormalised quaternion reads as its rotation");
    EXPECT_TRUE(Math::ApproximatelyEqual(scaled, turn));
    // Halfway from no rotation to a 90 degree turn is 45 degrees, even though one input has length
    // 3.
    EXPECT_NEAR(Math::Angle(Math::Slerp(Quat(1, 0, 0, 0), scaled, 0.5f), Math::Euler({0, 45, 0})), 0, 1e-2f);
}

}  // namespace
}  // namespace Korvane::Engine
