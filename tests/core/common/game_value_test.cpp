/*
 * Pins the types and values of shared game constants and checks that the stored screen centre
 * never outlives its object.
 */
#include "core/common/game_value.h"

#include <gtest/gtest.h>

#include "engine/scene/runtime.h"

namespace Korvane::Qev::Common {
namespace {

TEST(GameValue, FloatsAreSinglePrecisionAndTypesAreTheirWidth) {
    static_assert(std::is_same_v<decltype(GameValue::BGM_VOLUME), const float>);
    static_assert(std::is_same_v<decltype(GameValue::ChunkXLength), const std::uint16_t>);
    static_assert(std::is_same_v<decltype(GameValue::KEY_TIPS_TIME), const std::uint8_t>);
    EXPECT_EQ(GameValue::BGM_VOLUME, 0.12f);
    // 0.12 has no exact binary form, so the float nearest to it, widened to double, differs from
    // the double nearest to it.
    EXPECT_NE(static_cast<double>(GameValue::BGM_VOLUME), 0.12);
    EXPECT_EQ(GameValue::PASTURE_PUT_OFFSET, Engine::Vec3(0.5f, 1.52f, 0.5f));
    EXPECT_EQ(GameValue::INFINITE_COUNT, "\xe2\x88\x9e");
}

TEST(GameValue, ScreenCenterPointIsEmptyUntilSetAndAfterItsObjectIsGone) {
    Engine::Runtime runtime;
    EXPECT_EQ(GameValue::ScreenCenterPoint(), nullptr);
    auto& marker = Engine::GameObject::Create("cross_hair_centre");
    GameValue::SetScreenCenterPoint(&marker.GetTransform());
    EXPECT_EQ(GameValue::ScreenCenterPoint(), &marker.GetTransform());
    Engine::GameObject::Destroy(marker);
    // The frame has to run before the check, because it completes the destruction.
    runtime.RunFrame();
    EXPECT_EQ(GameValue::ScreenCenterPoint(), nullptr);
    // The point is static state, so it is cleared for later tests.
    GameValue::SetScreenCenterPoint(nullptr);
}

}  // namespace
}  // namespace Korvane::Qev::Common
