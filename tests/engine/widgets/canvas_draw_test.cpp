/*
 * Builds small widget trees on a 200 by 100 screen, renders them with Draw and compares single
 * pixels, where blue means that nothing was drawn. Coordinates start at the bottom left with y
 * going up. Several tests tap the points they have just looked at, so that hit testing has to
 * follow drawing. Others change a setting after the first Draw, which a running canvas must pick
 * up. The batching test reads the canvas statistics instead of pixels.
 */
#include "ui_fixture.h"

namespace Korvane::Engine::Testing {
namespace {

constexpr Color RED{1, 0, 0, 1}, GREEN{0, 1, 0, 1};

TEST_F(UITest, LaterSiblingsDrawOverEarlierOnes) {
    MakeImage("back", {0, 0}, {100, 100}, RED);
    auto& front = MakeImage("front", {50, 0}, {150, 100}, GREEN);
    auto image = Draw();
    EXPECT_EQ(At(image, 25, 50), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(image, 75, 50), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(image, 175, 50), (Color32{0, 0, 255, 255}));
    // The images overlap from x 50 to 100. As first sibling the green one is drawn before the red,
    // so red now wins at x 75.
    front.GetTransform().SetAsFirstSibling();
    image = Draw();
    EXPECT_EQ(At(image, 75, 50), (Color32{255, 0, 0, 255}));
}

TEST_F(UITest, AnOverlayDrawsWhateverTheLastCameraIsSetToSee) {
    MakeImage("panel", {0, 0}, {100, 100}, RED);
    m_canvas->GetGameObject().SetLayerRecursive(5);
    // The canvas is on layer 5 while the cameras are left with layer 4 only. An overlay that
    // obeyed the culling mask would leave blue here.
    for (Camera* camera : Camera::AllCameras()) camera->SetCullingMask(1u << 4);
    EXPECT_EQ(At(Draw(), 50, 50), (Color32{255, 0, 0, 255}));
}

TEST_F(UITest, GroupAlphaFadesAndMasksClip) {
    auto& panel = MakeRect("panel", {0, 0}, {100, 100});
    // The group sits on the parent and has to reach the child image. Half red over blue gives
    // about 127.5 in both channels, and the tolerance of 3 takes up rounding.
    panel.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    MakeImage("faded", {0, 0}, {100, 100}, RED, &panel.GetGameObject());
    auto& mask = MakeRect("mask", {120, 0}, {160, 100});
    mask.GetGameObject().AddComponent<RectMask>();
    // The rectangle is relative to the mask, so the image runs from x 120 to 200 on screen while
    // the mask ends at x 160.
    MakeImage("clipped", {0, 0}, {80, 100}, GREEN, &mask.GetGameObject());
    const auto image = Draw();
    const Color32 faded = At(image, 50, 50);
    EXPECT_NEAR(faded.r, 128, 3);
    EXPECT_NEAR(faded.b, 127, 3);
    EXPECT_EQ(At(image, 140, 50), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(image, 170, 50), (Color32{0, 0, 255, 255}));  // inside the image, outside its mask
}

TEST_F(UITest, RadialAndLinearFillsDrawTheirShare) {
    auto& bar = MakeImage("bar", {0, 0}, {100, 50}, RED);
    bar.SetType(ImageType::Filled);
    // No fill method is set, and the bar fills from the left: a quarter of 100 pixels ends at x
    // 25, between the two pixels checked.
    bar.SetFillAmount(0.25f);
    auto& dial = MakeImage("dial", {100, 0}, {200, 100}, GREEN);
    dial.SetType(ImageType::Filled);
    dial.SetFillMethod(FillMethod::Radial360);
    dial.SetFillAmount(0.25f);  // the top-right quarter, clockwise from the top
    const auto image = Draw();
    EXPECT_EQ(At(image, 10, 25), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(image, 40, 25), (Color32{0, 0, 255, 255}));
    // The dial's centre is (150, 50), so the three pixels below lie in its top-right, top-left and
    // bottom-right quarters, and only the first is filled.
    EXPECT_EQ(At(image, 180, 80), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(image, 120, 80), (Color32{0, 0, 255, 255}));
    EXPECT_EQ(At(image, 180, 20), (Color32{0, 0, 255, 255}));
}

TEST_F(UITest, ShapeMasksClipDrawingAndTapsToTheirGraphic) {
    // A mask drawn as a triangle over the lower-left half of a square; a button fills the square beneath it.
    const auto triangle = [](const Graphic& g, UIMesh& mesh) {
        const Rect r = g.GetRect().LocalRect();
        // The slanted edge joins the top-left and bottom-right corners. In a 100 by 100 square a
        // point is inside when x + y is below 100: (20, 20) is in, (80, 80) is out.
        for (Vec2 p : {Vec2{r.x, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y}})
            mesh.AddVertex({{p.x, p.y, 0}, {0, 0}, Color32::From(g.GetColor())});
        mesh.AddTriangle(0, 1, 2);
    };
    auto& mask = MakeImage("mask", {0, 0}, {100, 100}, RED);
    mask.SetMeshBuilder(triangle);
    auto& shape = mask.GetGameObject().AddComponent<Mask>();
    int taps = 0;
    auto& button = MakeButton("button", {0, 0}, {100, 100}, taps, &mask.GetGameObject());
    button.TargetGraphic()->SetColor(GREEN);
    // Under two masks: the same triangle, hidden, inside a rectangle over the left half of its square.
    auto& strip = MakeRect("strip", {100, 0}, {150, 100});
    strip.GetGameObject().AddComponent<RectMask>();
    // The square starts at x 100 and the strip cuts it at x 150. Pixel (110, 20) is 10 + 20 = 30
    // into the triangle and is drawn; (130, 80) is inside the strip, but 30 + 80 = 110 puts it
    // outside the triangle.
    auto& inner = MakeImage("inner", {0, 0}, {100, 100}, RED, &strip.GetGameObject());
    inner.GetGameObject().AddComponent<Mask>().SetShowMaskGraphic(false);
    inner.SetMeshBuilder(triangle);
    MakeImage("clipped", {0, 0}, {100, 100}, GREEN, &inner.GetGameObject());
    auto image = Draw();
    EXPECT_EQ(At(image, 20, 20), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(image, 80, 80), (Color32{0, 0, 255, 255})) << "outside the triangle";
    EXPECT_EQ(At(image, 110, 20), (Color32{0, 255, 0, 255}));
    EXPECT_EQ(At(image, 180, 10), (Color32{0, 0, 255, 255})) << "inside both masks, the hidden mask graphic";
    EXPECT_EQ(At(image, 130, 80), (Color32{0, 0, 255, 255}));
    Tap({20, 20});
    Tap({80, 80});
    // The second tap is inside the button's rectangle but outside the triangle, so the mask keeps
    // it from the button.
    EXPECT_EQ(taps, 1);
    // Switched off, the mask clips nothing.
    shape.SetEnabled(false);
    image = Draw();
    EXPECT_NE(At(image, 80, 80), (Color32{0, 0, 255, 255}));
    Tap({80, 80});
    EXPECT_EQ(taps, 2);
}

TEST_F(UITest, NestedCanvasesDrawAndTakeTapsByTheirOwnSortingOrder) {
    // Each layer is a nested canvas with one button, and both cover the same area, so only sorting
    // decides which is seen and tapped. The click counter is taken by reference and belongs to the
    // test.
    const auto layer = [&](const std::string& name, Color color, int& taps) -> Canvas& {
        auto& rect = MakeRect(name, {0, 0}, {200, 100});
        auto& canvas = rect.GetGameObject().AddComponent<Canvas>();
        MakeButton(name + "_button", {50, 0}, {150, 100}, taps, &rect.GetGameObject()).TargetGraphic()->SetColor(color);
        return canvas;
    };
    int redTaps = 0, greenTaps = 0;
    Canvas& red = layer("red", RED, redTaps);
    Canvas& green = layer("green", GREEN, greenTaps);
    EXPECT_EQ(red.GetSortingOrder(), m_canvas->GetSortingOrder()) << "shared until set";
    // green is the later sibling and would cover red by tree order alone; 34 against 32 turns that
    // round.
    red.SetSortingOrder(34);
    green.SetSortingOrder(32);
    auto image = Draw();
    EXPECT_EQ(At(image, 100, 50), (Color32{255, 0, 0, 255}));
    Tap({100, 50});
    EXPECT_EQ(redTaps, 1);
    // Swapped while running.
    red.SetSortingOrder(32);
    green.SetSortingOrder(34);
    image = Draw();
    EXPECT_EQ(At(image, 100, 50), (Color32{0, 255, 0, 255}));
    Tap({100, 50});
    EXPECT_EQ(greenTaps, 1);
    // The second tap went to green only, so red keeps its earlier count.
    EXPECT_EQ(redTaps, 1);
    // A nested canvas keeps its place in the layout around it when that changes.
    auto& corner = MakeRect("corner", {0, 0}, {20, 20});
    // Anchors and pivot are all at the top-right corner with no offset, so the position equals the
    // screen's size and has to move from x 200 to x 300 when the screen widens.
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetAnchoredPosition({0, 0});
    corner.GetGameObject().AddComponent<Canvas>();
    Frames();
    EXPECT_EQ(corner.GetTransform().Position(), Vec3(200, 100, 0));
    Screen::SetSize(300, 100);
    Frames();
    EXPECT_EQ(corner.GetTransform().Position(), Vec3(300, 100, 0));
}

TEST_F(UITest, SpritesAndOtherTexturesShareBatchesWhereNothingOverlaps) {
    Texture2D atlas(8, 8, {255, 255, 255, 255});
    Texture2D glyphs(8, 8, {255, 255, 255, 255});
    Sprite cell("cell", &atlas, {0, 0, 8, 8});
    // A grid of cells, each with a label of another texture on top: two batches, however many cells.
    for (int i = 0; i < 150; ++i) {
        // Fifteen columns by ten rows, 13 and 10 pixels apart: i = 16 lands in column 1, row 1, at
        // (13, 10). Cells of 12 by 9 leave a gap of one pixel, and each label stays inside its own
        // cell, so nothing overlaps a neighbour.
        const Vec2 at{float(i % 15) * 13, float(i / 15) * 10};
        auto& image = MakeImage("cell", at, at + Vec2{12, 9}, Color::White());
        image.SetSprite(&cell);
        auto& label =
            MakeRect("label", {2, 2}, {10, 7}, &image.GetGameObject()).GetGameObject().AddComponent<RawImage>();
        label.SetTexture(&glyphs);
    }
    Frames();
    EXPECT_EQ(m_canvas->Stats().m_nGraphics, 300u);
    // In tree order the two textures alternate 300 times. Since the cells do not overlap, all of
    // them can be drawn first and all the labels after them.
    EXPECT_EQ(m_canvas->Stats().m_nBatches, 2u);
    // Unchanged frames do not rebuild.
    const auto rebuilds = m_canvas->Stats().m_nRebuilds;
    Frames(3);
    EXPECT_EQ(m_canvas->Stats().m_nRebuilds, rebuilds);
}

TEST_F(UITest, APixelPerfectCanvasSnapsGraphicsToWholePixels) {
    // Red then green texels, filtered: drawn a fraction of a pixel off, the pixels at their seam blend.
    Texture2D strip(20, 1);
    for (int x = 0; x < 20; ++x) strip.SetPixel(x, 0, x < 10 ? Color32{255, 0, 0, 255} : Color32{0, 255, 0, 255});
    // Clamping keeps the filter from mixing the colour of the opposite end into the strip's outer
    // pixels.
    strip.SetWrap(TextureWrapMode::Clamp);
    Sprite sprite("strip", &strip, {0, 0, 20, 1});
    // Twenty texels over twenty pixels, starting at x 10.4, put the seam at x 20.4. The centre of
    // pixel 20 then falls between a red and a green texel and blends. Snapped, the strip covers
    // pixels 10 to 29 with the seam at exactly 20.
    MakeImage("strip", {10.4f, 0.3f}, {30.4f, 50.3f}, Color::White()).SetSprite(&sprite);
    // On the screen, then through an orthographic UI camera.
    for (const bool throughCamera : {false, true}) {
        // The second pass keeps the same strip and changes only how the canvas reaches the screen,
        // so the same pixels are expected.
        if (throughCamera) {
            auto& cameraObject = GameObject::Create("ui camera");
            cameraObject.GetTransform().SetPosition({500, 0, -10});
            auto& camera = cameraObject.AddComponent<Camera>();
            camera.SetOrthographic(true);
            camera.SetOrthographicSize(HEIGHT / 2.0f);
            camera.SetNearClipPlane(-5);
            camera.SetDepth(5);
            camera.SetClearFlags(CameraClearFlags::Depth);
            m_canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
            m_canvas->SetWorldCamera(&camera);
            m_canvas->SetPlaneDistance(5);
        }
        // The first pass leaves snapping switched on, so it has to be switched off again before
        // the unsnapped check.
        m_canvas->SetPixelPerfect(false);
        auto image = Draw();
        EXPECT_NE(At(image, 20, 25), (Color32{0, 255, 0, 255})) << "unsnapped, the seam pixel blends" << throughCamera;
        m_canvas->SetPixelPerfect(true);
        image = Draw();
        EXPECT_EQ(At(image, 9, 25), (Color32{0, 0, 255, 255})) << throughCamera;
        EXPECT_EQ(At(image, 19, 25), (Color32{255, 0, 0, 255})) << throughCamera;
        EXPECT_EQ(At(image, 20, 25), (Color32{0, 255, 0, 255})) << throughCamera;
        EXPECT_EQ(At(image, 29, 25), (Color32{0, 255, 0, 255})) << throughCamera;
        EXPECT_EQ(At(image, 30, 25), (Color32{0, 0, 255, 255})) << throughCamera;
    }
}

}  // namespace
}  // namespace Korvane::Engine::Testing
