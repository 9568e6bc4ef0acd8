/*
 * Checks that clicks on irregular shapes follow their outline and not their rectangle. It starts
 * with the bare point-in-polygon test, goes on to the canvas helper that matches the screen's
 * aspect and converts screen points, and ends with two clickable widgets that use a polygon
 * collider's points as outline. Taps go through the fixture's input, while the button's state
 * changes are driven by calling its pointer handlers directly.
 */
#include "ui/widgets/ui_polygon_btn.h"

#include <gtest/gtest.h>

#include "engine/platform/window.h"
#include "engine/widgets/ui_fixture.h"
#include "ui/core/ui_task_host.h"

namespace Korvane::Qev::View::Map {
namespace {

using Engine::Color;
using Engine::Vec2;
using UIStructure::Grid::UIPolygonBtn;

class PolygonTest : public Engine::Testing::UITest {};

// A point is inside when a ray from it crosses the outline an odd number of times. In the U, a ray
// to the right from (5, 20) crosses x = 10, 20 and 30, so it is inside; from (15, 20) in the notch
// it crosses only 20 and 30, so it is outside.
TEST(PolygonContains, UsesTheEvenOddRule) {
    const std::vector<Vec2> square{{-50, -50}, {50, -50}, {50, 50}, {-50, 50}};
    // A U shape: the notch between its arms is outside.
    const std::vector<Vec2> u{{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    const struct {
        const std::vector<Vec2>* points;
        Vec2 p;
        bool inside;
    } cases[] = {{&square, {0, 0}, true}, {&square, {49, 49}, true}, {&square, {60, 0}, false}, {&u, {5, 20}, true},
                 {&u, {15, 20}, false},   {&u, {15, 5}, true},       {&u, {25, 25}, true},      {&u, {-1, 5}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(UIStructure::PolygonContains(*c.points, c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST_F(PolygonTest, TheCanvasMatchFollowsTheScreensAspect) {
    auto& helperObject = Engine::GameObject::Create("helper");
    // The object is switched off before the helper is added, and the test calls the helper's
    // methods by hand.
    helperObject.SetActive(false);
    auto& helper = helperObject.AddComponent<UICanvasHelper>();
    helper.UICanvasScaler = m_canvas;
    // The aspect picks one of three matches: 1920x1080 is about 1.78 and gives 1, 1024x768 is
    // about 1.33 and gives 0, and 1.4 and 1.5 both give 0.5.
    const struct {
        int w, h;
        float match;
    } cases[] = {{1920, 1080, 1}, {1024, 768, 0}, {1400, 1000, 0.5f}, {1500, 1000, 0.5f}};
    for (const auto& c : cases) {
        Engine::Screen::SetSize(c.w, c.h);
        helper._SetUIMatch();
        EXPECT_EQ(helper.MatchValue(), c.match) << c.w << "x" << c.h;
    }
    Engine::Screen::SetSize(1920, 1080);
    m_canvas->SetReferenceResolution({1280, 720});
    helper._SetUIMatch();
    helper._SetSizeScale();
    // The screen is 1.5 times the reference, so the corner is (1280, 720) in UI units. UI points
    // are measured from the centre, which takes off half the size and leaves (640, 360).
    Vec2 corner{1920, 1080};
    helper.ScreenToUIPoint(corner);
    EXPECT_FLOAT_EQ(corner.x, 640);
    EXPECT_FLOAT_EQ(corner.y, 360);
}

class PolygonButtonTest : public PolygonTest {
protected:
    void SetUp() override {
        PolygonTest::SetUp();
        if (IsSkipped()) return;
        // The order matters: the button's four pictures are taken from the vector by index below.
        for (const char* name : {"normal", "hover", "press", "disable"})
            m_sprites.push_back(
                std::make_unique<Engine::Sprite>(name, &Engine::Graphic::WhiteTexture(), Engine::RectInt{0, 0, 1, 1}));
        auto& image = MakeImage("shape", {20, 20}, {80, 80}, Color::White());
        // The outline's points are relative to the pivot, so it is moved to the middle of the 60
        // by 60 rectangle, whose centre is (50, 50).
        image.GetRect().SetPivot({0.5f, 0.5f});
        image.GetRect().SetAnchoredPosition({50, 50});
        // A triangle over the left half and the bottom of the rectangle.
        image.GetGameObject().AddComponent<Engine::PolygonCollider2D>().SetPoints({{-30, -30}, {30, -30}, {-30, 30}});
        m_button = &image.GetGameObject().AddComponent<UIPolygonBtn>();
        m_button->m_Target = &image;
        m_button->m_RectTran = &image.GetRect();
        m_button->m_Canvas = m_canvas;
        m_button->m_picNormal = m_sprites[0].get();
        m_button->m_picHover = m_sprites[1].get();
        m_button->m_picPress = m_sprites[2].get();
        m_button->m_picDisable = m_sprites[3].get();
        m_button->SetOnClickEvent(
            UIPolygonBtn::ClickCallback::Keyed(this, 0, [this](Engine::PointerEventData&) { ++m_clicks; }));
        Frames();
    }
    // Needs a sprite on the target, which the button has set by the time SetUp's frame has run.
    std::string Shown() const { return m_button->m_Target->GetSprite()->SpriteName(); }

    std::vector<std::unique_ptr<Engine::Sprite>> m_sprites;
    UIPolygonBtn* m_button = nullptr;
    int m_clicks = 0;
};

TEST_F(PolygonButtonTest, OnlyTapsInsideTheOutlineClick) {
    EXPECT_EQ(Shown(), "normal");
    Tap({30, 30});  // inside the triangle
    EXPECT_EQ(m_clicks, 1);
    // The triangle's long side runs along x + y = 100: 30 + 30 lies below it and 70 + 70 above it.
    Tap({70, 70});  // inside the rectangle, beyond the diagonal
    EXPECT_EQ(m_clicks, 1);
    m_button->SetEnable(false);
    Tap({30, 30});
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(PolygonButtonTest, ADisabledButtonIgnoresThePointerUntilEnabled) {
    // The handlers are called directly with empty event data, so neither the outline nor a pointer
    // position plays a part in these changes.
    Engine::PointerEventData data;
    m_button->OnPointerEnter(data);
    EXPECT_EQ(Shown(), "hover");
    m_button->OnPointerDown(data);
    EXPECT_EQ(Shown(), "press");
    m_button->OnPointerUp(data);
    // Releasing returns to hover, not normal, since the pointer has entered and not yet left.
    EXPECT_EQ(Shown(), "hover");
    m_button->SetEnable(false);
    EXPECT_EQ(Shown(), "disable");
    m_button->OnPointerExit(data);
    m_button->OnPointerDown(data);
    m_button->OnPointerUp(data);
    m_button->OnPointerClick(data);
    EXPECT_EQ(Shown(), "disable");
    EXPECT_EQ(m_clicks, 0);
    m_button->SetEnable(true);
    // Enabling starts again from the normal picture; the hover from before is not brought back.
    EXPECT_EQ(Shown(), "normal");
    // Disabling the component disables the button.
    m_button->SetEnabled(false);
    EXPECT_FALSE(m_button->Enable());
}

TEST_F(PolygonTest, OutlinedImagesClickOnlyInsideWhileAHelperLives) {
    // A UI camera that sees world units as the overlay canvas's pixels.
    auto& cameraObject = Engine::GameObject::Create("ui camera");
    // An orthographic size is half the view's height. With HEIGHT / 2 and the camera at the middle
    // of the screen, one world unit is one pixel and the view starts at (0, 0).
    cameraObject.GetTransform().SetPosition({WIDTH / 2.0f, HEIGHT / 2.0f, -10});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(HEIGHT / 2.0f);
    camera.SetEnabled(false);
    cameraObject.AddComponent<UIStructure::UICamera>();
    auto& helperObject = Engine::GameObject::Create("helper");
    auto& helper = helperObject.AddComponent<UICanvasHelper>();
    helper.UICanvasScaler = m_canvas;
    m_canvas->SetReferenceResolution({WIDTH, HEIGHT});
    helper._SetSizeScale();

    auto& rect = MakeRect("region", {100, 20}, {160, 80});
    // The pivot is at the lower left: the outline is the rectangle's lower-left triangle.
    auto& outline = rect.GetGameObject().AddComponent<Engine::PolygonCollider2D>();
    outline.SetPoints({{0, 0}, {60, 0}, {0, 60}});
    auto& region = rect.GetGameObject().AddComponent<ImageEx>();
    int clicks = 0;
    // Counts by reference to a local, and checks that the event passes on the image that was hit.
    region.PointerClick() += ImageEx::PolygonClickedEvent::Keyed(&clicks, 0, [&](ImageEx& clicked) {
        EXPECT_EQ(&clicked, &region);
        ++clicks;
    });
    Frames();
    EXPECT_TRUE(region.HasOutline());
    // The collider is off while the region still has its outline, so taps are judged without an
    // enabled collider.
    EXPECT_FALSE(outline.Enabled());
    EXPECT_EQ(helper.UICamera.Get(), &camera);

    // Relative to the corner at (100, 20) this is (10, 10), and 10 + 10 is under the outline's
    // limit of 60. The next tap is at (50, 50), inside the rectangle but past that limit.
    Tap({110, 30});
    EXPECT_EQ(clicks, 1);
    Tap({150, 70});
    EXPECT_EQ(clicks, 1);
    // Without a helper the whole rectangle answers.
    Engine::GameObject::Destroy(helperObject);
    Frames();
    // The same point that was refused above now counts.
    Tap({150, 70});
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace Korvane::Qev::View::Map
