/*
 * Checks a canvas shown through its own camera, and animated properties written to UI components.
 * The camera test compares drawn pixels, a projected point and taps at the same places, so drawing
 * and hit testing must agree. The clip test applies values by property name and reads them back
 * from the components.
 */
#include "engine/animation/animated_property.h"
#include "ui_fixture.h"

namespace Korvane::Engine::Testing {
namespace {

TEST_F(UITest, ACameraCanvasDrawsAndTakesTapsThroughItsCamera) {
    // A pixel-perfect orthographic UI camera: half the screen's height in world units above its centre.
    auto& cameraObject = GameObject::Create("ui camera");
    cameraObject.GetTransform().SetPosition({500, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(HEIGHT / 2.0f);
    camera.SetNearClipPlane(-5);
    camera.SetDepth(5);
    // Clearing depth alone leaves the blue that was drawn before, which the pixel at x 80 relies
    // on.
    camera.SetClearFlags(CameraClearFlags::Depth);
    m_canvas->SetRenderMode(CanvasRenderMode::ScreenSpaceCamera);
    m_canvas->SetWorldCamera(&camera);
    m_canvas->SetPlaneDistance(5);
    int taps = 0;
    // The button covers x 20 to 60 and y 10 to 40, so its centre is (40, 25) and (80, 25) misses
    // it.
    auto& button = MakeButton("button", {20, 10}, {60, 40}, taps);
    button.GetComponent<Image>()->SetColor({1, 0, 0, 1});
    const auto image = Draw();
    EXPECT_EQ(At(image, 40, 25), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(At(image, 80, 25), (Color32{0, 0, 255, 255}));
    // The rectangle's centre projects back to where it was drawn.
    const Vec2 centre = RectUtility::WorldToScreenPoint(&camera, button.GetComponent<RectTransform>()->WorldCenter());
    EXPECT_NEAR(centre.x, 40, 1e-3f);
    EXPECT_NEAR(centre.y, 25, 1e-3f);
    Tap({40, 25});
    Tap({80, 25});
    EXPECT_EQ(taps, 1);
}

TEST_F(UITest, ClipsDriveColourGroupAlphaAndVisibility) {
    auto& image = MakeImage("image", {0, 0}, {10, 10}, Color::White());
    auto& group = image.GetGameObject().AddComponent<CanvasGroup>();
    GameObject& go = image.GetGameObject();
    // The last argument is the blend weight: 1 replaces the value outright, and the other channels
    // stay as they were.
    EXPECT_TRUE(AnimatedProperty::Apply("Graphic.color.g", go, 0.25f, 1));
    EXPECT_TRUE(AnimatedProperty::Apply("Graphic.color.a", go, 0, 0.5f));  // blended halfway from 1
    EXPECT_TRUE(AnimatedProperty::Apply("CanvasGroup.alpha", go, 0.5f, 1));
    EXPECT_EQ(image.GetColor(), (Color{1, 0.25f, 1, 0.5f}));
    EXPECT_FLOAT_EQ(group.Alpha(), 0.5f);
    AnimatedProperty::Apply("GameObject.active", go, 0, 1);
    EXPECT_FALSE(go.ActiveSelf());
}

}  // namespace
}  // namespace Korvane::Engine::Testing
