/*
 * Checks how rectangles get their place and size, how screen points are mapped back onto them, and
 * how a scene document fills in a shape. The tests set anchors, pivots, canvas scale or rotation
 * and compare the resulting corners, sizes and hits with figures worked out by hand for a 200 x
 * 100 screen. Several read results straight after a setter with no frame between, so they also
 * rely on transforms being up to date at once.
 */
#include "engine/assets/scene_file.h"
#include "engine/widgets/polygon_collider_2d.h"
#include "ui_fixture.h"

namespace Korvane::Engine::Testing {
namespace {

TEST_F(UITest, AnchorsAndPivotsPlaceTheRectangleInItsParent) {
    // The canvas is 200 x 100 with its pivot in the middle, so its local rectangle starts at (-100, -50).
    const struct {
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        // In the canvas's local space. For the top right case the anchor is at (100, 50), the
        // offset puts the pivot at (95, 45), and since the pivot is the rectangle's own top right
        // corner, taking off the size 30 x 20 gives (65, 25). For the inset case the negative size
        // delta shrinks the parent's 200 x 100 to 180 x 90.
        Vec2 expectedMin, expectedSize;
    } cases[] = {
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {-100, -50}, {200, 100}},        // stretched
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {-90, -45}, {180, 90}},      // inset
        {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {30, 20}, {-35 + 100, -25 + 50}, {30, 20}},  // top right corner
        {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 10}, {40, 20}, {-20, -40}, {40, 20}},     // bottom centre
        {{0, 0}, {0, 1}, {0, 0.5f}, {10, 0}, {50, 0}, {-90, -50}, {50, 100}},           // left column
    };
    Frames();
    for (const auto& c : cases) {
        GameObject& go = GameObject::Create("r", m_canvas->GetTransform());
        auto& rect = go.AddComponent<RectTransform>();
        rect.SetAnchors(c.anchorMin, c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchored);
        Vec3 corners[4];
        rect.WorldCorners(corners);
        // World space of an overlay canvas is screen pixels, centred on the screen.
        const Vec2 min = Vec2(corners[0]) - Vec2(100, 50);
        // Corners 0 and 2 are the bottom left and top right, so their difference is the size
        // whatever the origin.
        const Vec2 size = Vec2(corners[2]) - Vec2(corners[0]);
        EXPECT_NEAR(min.x, c.expectedMin.x, 1e-3f) << Math::ToString(c.anchored);
        EXPECT_NEAR(min.y, c.expectedMin.y, 1e-3f) << Math::ToString(c.anchored);
        EXPECT_NEAR(size.x, c.expectedSize.x, 1e-3f);
        EXPECT_NEAR(size.y, c.expectedSize.y, 1e-3f);
    }
}

TEST_F(UITest, ScalerMatchesWidthHeightOrBetween) {
    m_canvas->SetScaleMode(CanvasScaleMode::ScaleWithScreenSize);
    m_canvas->SetReferenceResolution({400, 100});  // the screen is half as wide, as tall
    // The ratios are 200 / 400 = 0.5 for the width and 100 / 100 = 1 for the height. Halfway
    // between gives the square root of 0.5 * 1, not the average 0.75.
    const struct { float match, scale; } cases[] = {{0, 0.5f}, {1, 1}, {0.5f, 0.70710678f}};
    for (const auto& [match, scale] : cases) {
        m_canvas->SetMatchWidthOrHeight(match);
        Frames();
        EXPECT_NEAR(m_canvas->ScaleFactor(), scale, 1e-5f) << match;
        // The canvas measures itself in scaled units: at scale 0.5 the 200 pixels are 400 units
        // wide, the full reference width.
        EXPECT_NEAR(m_canvas->GetComponent<RectTransform>()->Size().x, WIDTH / scale, 1e-2f);
    }
}

TEST_F(UITest, ScreenPointsThatMissARotatedRectangleAreRefused) {
    auto& rect = MakeRect("edge", {50, 25}, {150, 75});
    Frames();
    EXPECT_TRUE(RectUtility::ContainsScreenPoint(rect, {100, 50}, nullptr));
    // The pivot is the bottom left corner, so rotations turn about (50, 25). Turned by 90 degrees,
    // the plane runs along the line of sight and no point on it can be found.
    rect.GetTransform().SetLocalEulerAngles({0, 90, 0});  // seen edge on
    EXPECT_FALSE(RectUtility::ScreenPointToLocalPoint(rect, {100, 50}, nullptr).has_value());
    rect.GetTransform().SetLocalEulerAngles({-180, 0, 0});  // flipped about its bottom edge, still hit
    // After the flip the rectangle hangs below y = 25 and reaches down to -25, so y = 10 hits and
    // y = 40, inside before, misses.
    EXPECT_TRUE(RectUtility::ContainsScreenPoint(rect, {100, 10}, nullptr));
    EXPECT_FALSE(RectUtility::ContainsScreenPoint(rect, {100, 40}, nullptr));
}

TEST_F(UITest, ALayoutGivesAShapeItsOutline) {
    std::string error;
    const auto document = SceneFile::Parse(R"(<scene><object name="Region"><RectTransform/>
  <PolygonCollider2D m_Points="-50 -50;50 -50;0 50"/></object></scene>)",
                                           "Scenes/map.scene", error);
    ASSERT_TRUE(document) << error;
    Scene& scene = m_runtime->Scenes().Active();
    // The document is dereferenced here, so the check before it has to stop the test on a parse
    // error.
    ASSERT_TRUE(SceneFile::Build(*document, scene, error)) << error;
    auto* outline = scene.FindRoot("Region")->GetComponent<PolygonCollider2D>();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->Points(), (std::vector<Vec2>{{-50, -50}, {50, -50}, {0, 50}}));
}

}  // namespace
}  // namespace Korvane::Engine::Testing
