// A headless window, a fresh runtime with one camera, and an overlay canvas of the window's size per test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/touch_input.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"

namespace Korvane::Engine::Testing {

// Base for widget tests. The window is costly and shared by a suite, while the runtime, camera and
// canvas are built anew for each test, so no object or touch carries over. The helpers place
// rectangles in pixels, feed touches and read back what was drawn.
class UITest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 200, HEIGHT = 100;

    static void SetUpTestSuite() {
        std::string error;
        // A failure is only remembered here. Each test then skips itself in SetUp with this
        // message.
        s_window = Window::Create({.m_nWidth = WIDTH, .m_nHeight = HEIGHT, .m_bHeadless = true}, error);
        if (!s_window) s_strError = error;
    }
    static void TearDownTestSuite() { s_window.reset(); }

    void SetUp() override {
        if (!s_window) GTEST_SKIP() << "no GL context: " << s_strError;
        Screen::SetSize(WIDTH, HEIGHT);
        TouchInput::Reset();
        m_runtime = std::make_unique<Runtime>();
        m_runtime->System<RenderSystem>();
        m_runtime->System<TouchInputSystem>();
        m_runtime->System<EventSystem>();
        auto& cameraObject = GameObject::Create("camera");
        auto& camera = cameraObject.AddComponent<Camera>();
        camera.SetClearFlags(CameraClearFlags::SolidColor);
        // Opaque blue, which tests compare against to tell that nothing was drawn at a pixel.
        camera.SetBackgroundColor({0, 0, 1, 1});
        auto& canvasObject = GameObject::Create("canvas");
        canvasObject.AddComponent<RectTransform>();
        m_canvas = &canvasObject.AddComponent<Canvas>();
    }
    void TearDown() override {
        // The runtime goes before the window, which stays until the suite ends. After a skipped
        // SetUp this is null and the reset does nothing.
        m_runtime.reset();
        TouchInput::Reset();
    }

    /// A rectangle under parent (the canvas by default) at min..max in the parent's bottom-left-based pixels.
    RectTransform& MakeRect(const std::string& name, Vec2 min, Vec2 max, GameObject* parent = nullptr) {
        GameObject& go = GameObject::Create(name, parent ? parent->GetTransform() : m_canvas->GetTransform());
        auto& rect = go.AddComponent<RectTransform>();
        // With anchors and pivot all at the parent's bottom left, the size delta is the size
        // itself and the anchored position is the lower left corner: (50, 0) to (90, 40) gives 40
        // x 40 at (50, 0).
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta(max - min);
        rect.SetAnchoredPosition(min);
        return rect;
    }
    Image& MakeImage(const std::string& name, Vec2 min, Vec2 max, Color color, GameObject* parent = nullptr) {
        auto& image = MakeRect(name, min, max, parent).GetGameObject().AddComponent<Image>();
        image.SetColor(color);
        return image;
    }
    Button& MakeButton(const std::string& name, Vec2 min, Vec2 max, int& clicks, GameObject* parent = nullptr) {
        auto& image = MakeImage(name, min, max, Color::White(), parent);
        auto& button = image.GetGameObject().AddComponent<Button>();
        // The counter is held by reference and its address serves as the key, so it must outlive
        // every frame that can still deliver a click.
        button.m_onClick.Add(Callback<void()>::Keyed(&clicks, 0, [&clicks] { ++clicks; }));
        return button;
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) m_runtime->RunFrame();
    }
    /// A finger down and up at a point, a frame each, with a frame after.
    void Tap(Vec2 at, int finger = 0) {
        // Press and release need a frame each: both set before a single frame would not be seen as
        // separate steps.
        TouchInput::Press(finger, at);
        Frames();
        TouchInput::Release(finger, at);
        Frames(2);
    }
    PixelImage Draw() {
        // Runs a frame first, so changes made just before are taken in before drawing.
        Frames();
        m_runtime->Draw();
        return s_window->ReadPixels();
    }
    static Color32 At(const PixelImage& image, int x, int y) {
        // Four bytes per pixel in the order red, green, blue, alpha. Coordinates count from the
        // bottom left, as those of MakeRect do.
        const std::uint8_t* p = image.At(x, y);
        return {p[0], p[1], p[2], p[3]};
    }

    inline static std::unique_ptr<Window> s_window;
    inline static std::string s_strError;
    std::unique_ptr<Runtime> m_runtime;
    // Not owned: the canvas belongs to its game object and goes with the runtime.
    Canvas* m_canvas = nullptr;
};

}  // namespace Korvane::Engine::Testing
