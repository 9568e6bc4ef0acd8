/*
 * Exercises box outlines at three levels: the plain corner calculation, a component that turns
 * relative corners into world points over successive updates, and a chunk-sized frame that moves
 * through timed steps until it destroys itself. The first test calls a static function with its
 * own axes and needs no runtime. The other two create an Engine::Runtime before any object; one
 * calls the update by hand, the other lets RunFrame advance the clock and the steps.
 */
#include <gtest/gtest.h>

#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "world/boxes/box_base.h"
#include "world/boxes/box_chunk_rect.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::BlockRenderPivot;
using Engine::Vec3;
using Logic::Box::BoxBase;
using Logic::Box::BoxChunkRect;
using Logic::Box::BoxChunkRectStep;
using Logic::Box::BoxCorners;
using Logic::Box::BoxLineRect;

// The bounds start inverted, so the first corner replaces both. The minimum and maximum are taken
// per component, so the result says nothing about the order of the corners.
std::pair<Vec3, Vec3> Span(const BoxCorners& p) {
    Vec3 lo(1e9f), hi(-1e9f);
    for (const auto& v : p) lo = glm::min(lo, v), hi = glm::max(hi, v);
    return {lo, hi};
}
bool Near(const Vec3& a, const Vec3& b) { return glm::length(a - b) < 1e-4f; }

TEST(OutlineBoxes, CornersFollowPivotYawScaleAndOffset) {
    const Vec3 f{0, 0, 1}, r{1, 0, 0}, u{0, 1, 0};
    // The offset is added to the full edge, not to both ends: 1 + 0.5 gives 1.5, so a centred box
    // reaches 0.75 each way. In the last row a quarter turn moves the x edge of 2 onto z, hence -1
    // to 1.
    const struct {
        BlockRenderPivot pivot;
        Vec3 scale;
        float yaw, offset;
        Vec3 lo, hi;
    } cases[] = {
        {BlockRenderPivot::Center, {1, 1, 1}, 0, 0, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {BlockRenderPivot::CenterDown, {1, 1, 1}, 0, 0, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
        {BlockRenderPivot::LeftDown, {1, 1, 1}, 0, 0, {-1, -1, -1}, {0, 0, 0}},
        {BlockRenderPivot::RightUp, {1, 1, 1}, 0, 0, {0, 0, 0}, {1, 1, 1}},
        {BlockRenderPivot::Center, {1, 1, 1}, 0, 0.5f, {-0.75f, -0.75f, -0.75f}, {0.75f, 0.75f, 0.75f}},
        {BlockRenderPivot::Center, {2, 1, 1}, 1.5707964f, 0, {-0.5f, -0.5f, -1}, {0.5f, 0.5f, 1}},
    };
    for (const auto& c : cases) {
        const BoxCorners p = BoxBase::RotateY(c.yaw, c.scale, c.offset, c.pivot, f, r, u);
        const auto [lo, hi] = Span(p);
        EXPECT_TRUE(Near(lo, c.lo) && Near(hi, c.hi)) << int(c.pivot) << " yaw " << c.yaw;
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(p[i + 4], p[i] + Vec3(0, c.scale.y + c.offset, 0)));
    }
    // Unturned, corner 0 is the low corner and 2 the far one of the bottom face.
    const BoxCorners p = BoxBase::RotateY(0, {1, 1, 1}, 0, BlockRenderPivot::Center, f, r, u);
    EXPECT_TRUE(Near(p[0], {-0.5f, -0.5f, -0.5f}));
    EXPECT_TRUE(Near(p[2], {0.5f, -0.5f, 0.5f}));
}

TEST(OutlineBoxes, AChangeOfYawOrScaleShowsOneFrameLate) {
    Engine::Runtime runtime;
    auto& object = Engine::GameObject::Create("outline");
    object.GetTransform().SetPosition({3, 0, 0});
    auto& box = object.AddComponent<BoxLineRect>();
    box.UpdateCorners();  // the first frame only makes the relative corners
    EXPECT_EQ(box.RectPoints()[0], Vec3(0));
    box.UpdateCorners();
    // Position x 3 less half of the unit edge gives 2.5. Once the scale of 2 takes effect, the
    // same corner is 3 - 1 = 2.
    EXPECT_TRUE(Near(box.RectPoints()[0], {2.5f, -0.5f, -0.5f}));
    object.GetTransform().SetLocalScale({2, 2, 2});
    box.UpdateCorners();
    EXPECT_TRUE(Near(box.RectPoints()[0], {2.5f, -0.5f, -0.5f})) << "last frame's corners once more";
    box.UpdateCorners();
    EXPECT_TRUE(Near(box.RectPoints()[0], {2, -1, -1}));
}

TEST(OutlineBoxes, AChunkFrameOpensSinksAndGoes) {
    Engine::Runtime runtime;
    BoxChunkRect& frame = BoxChunkRect::CreateBoxChunkRect({32, 0, 16});
    // The plain reference dangles once the object is destroyed, so the loop below tests this
    // handle before touching the frame.
    const Engine::Ref<BoxChunkRect> ref(&frame);
    runtime.RunFrame();
    ASSERT_EQ(frame.Step(), BoxChunkRectStep::Wait);
    const auto [lo, hi] = Span(frame.Points());
    EXPECT_EQ(lo, Vec3(32, 0, 16));
    EXPECT_EQ(hi, Vec3(48, 256, 32));
    // Half-way through the growth a side face spans half its width around its centre line.
    while (Engine::Time::Now() < 1.5) runtime.RunFrame();
    const auto& face = frame.GrowingFace(0);  // the x = 32 wall, from z 16 to 32
    EXPECT_NEAR(face[0].z, 20, 0.3f);
    EXPECT_NEAR(face[1].z, 28, 0.3f);
    // Stays negative until the first frame seen in the Destory step, so later frames don't
    // overwrite the time.
    double sinking = -1;
    while (ref && Engine::Time::Now() < 10) {
        runtime.RunFrame();
        if (ref && sinking < 0 && frame.Step() == BoxChunkRectStep::Destory) sinking = Engine::Time::Now();
        if (ref && frame.Step() == BoxChunkRectStep::End) {
            EXPECT_EQ(frame.TopPoints()[0].y, 0);
        }
    }
    EXPECT_NEAR(sinking, 3, 0.1);
    EXPECT_FALSE(ref) << "gone by " << Engine::Time::Now();
    EXPECT_LT(Engine::Time::Now(), 5.2);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
