// The HUD's touch controls as the game ships them (their template, without its sprites), on a headless landscape
// screen of the reference size, worked by fingers through the engine's real touch input and hit testing.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/input/touch_input.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/widgets/event_system.h"
#include "player/content_template.h"
#include "player/input/gui_camera.h"
#include "player/input/pvl_input.h"
#include "player/input/pvl_joystick.h"
#include "player/input/pvl_touchpad.h"

namespace Korvane::Qev::Pivella::Testing {

using Engine::Vec2;

class TouchControlsTest : public ::testing::Test {
public:
    enum class Part : std::size_t { Knob = 0, UpArrow, RunTag, Lock, Hint };

protected:
    static constexpr int WIDTH = 1280, HEIGHT = 720;
    /// The stick's centre on screen, as the template places it.
    static constexpr Vec2 STICK{210, 190};

    static void SetUpTestSuite() {
        std::string error;
        s_window = Engine::Window::Create({.m_nWidth = WIDTH, .m_nHeight = HEIGHT, .m_bHeadless = true}, error);
        if (!s_window) s_strError = error;
    }
    static void TearDownTestSuite() { s_window.reset(); }

    void SetUp() override {
        if (!s_window) GTEST_SKIP() << "no GL context: " << s_strError;
        Engine::Screen::SetSize(WIDTH, HEIGHT);
        Engine::TouchInput::Reset();
        m_runtime = std::make_unique<Engine::Runtime>();
        m_runtime->System<Engine::RenderSystem>();
        m_runtime->System<Engine::TouchInputSystem>();
        m_runtime->System<Engine::EventSystem>();
        ASSERT_NE(Tests::BuildContentTemplate("ui_touch_controls"), nullptr);
        Frames();
        m_stick = PVLJoystick::Instance();
        ASSERT_NE(m_stick, nullptr);
        m_pad = dynamic_cast<PVLTouchpad*>(PVLInput::Find("Touchpad"));
        ASSERT_NE(m_pad, nullptr);
    }
    void TearDown() override {
        m_runtime.reset();
        Engine::TouchInput::Reset();
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) m_runtime->RunFrame();
    }
    void Down(Vec2 at, int finger = 1) {
        Engine::TouchInput::Press(finger, at);
        Frames();
    }
    void Move(Vec2 at, int finger = 1) {
        Engine::TouchInput::Move(finger, at);
        Frames();
    }
    void Up(Vec2 at, int finger = 1) {
        Engine::TouchInput::Release(finger, at);
        Frames(2);
    }
    /// A finger from the stick's centre to centre + offset, held there.
    void Push(Vec2 offset, int finger = 1) {
        Down(STICK, finger);
        Move(STICK + offset, finger);
    }
    /// Whether a part of the stick shows; the parts are the base's children in this order.
    bool Shown(Part part) const {
        return m_stick->GetGameObject()
            .GetTransform()
            .Child(static_cast<std::size_t>(part))
            .Owner()
            .ActiveInHierarchy();
    }

    inline static std::unique_ptr<Engine::Window> s_window;
    inline static std::string s_strError;
    std::unique_ptr<Engine::Runtime> m_runtime;
    PVLJoystick* m_stick = nullptr;
    PVLTouchpad* m_pad = nullptr;
};

}  // namespace Korvane::Qev::Pivella::Testing
