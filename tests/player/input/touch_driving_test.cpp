/*
 * Follows a touch all the way to the player's body: simulated fingers work the stick and the pad
 * through the engine's input and event systems, and the tests measure how far the player walked or
 * turned. The controls answer only while their camera is enabled, which depends on the windows
 * shown, so the fixture brings up the HUD before it builds them. One test covers walking and the
 * locked run, the other the view and a window that shuts the controls off.
 */
#include <gtest/gtest.h>

#include "engine/input/touch_input.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"
#include "engine/widgets/event_system.h"
#include "player/content_template.h"
#include "player/control/fpc_fixture.h"
#include "player/input/gui_camera.h"
#include "player/input/pvl_joystick.h"
#include "player/logic/player_logic.h"
#include "ui/ui_core_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using Engine::Vec2;
using Engine::Vec3;
using UIStructure::UIFlag;
using UIStructure::UIMgr;

/// The main player on real terrain under the in-world HUD, steered only by fingers on the shipped touch controls at
/// 1280 x 720: the stick's centre is at (210, 190), the swipe pad covers the right of the screen.
class TouchDriving : public FirstPersonWorld {
protected:
    static constexpr Vec2 STICK{210, 190};
    static constexpr Vec2 PAD{900, 400};

    // A window that stays null means that no GL context could be made; SetUp then skips the test.
    static void SetUpTestSuite() {
        std::string error;
        s_window = Engine::Window::Create({.m_nWidth = 1280, .m_nHeight = 720, .m_bHeadless = true}, error);
    }
    static void TearDownTestSuite() { s_window.reset(); }

    void SetUp() override {
        // This comes before the base SetUp, so a skipped test builds nothing. TearDown runs even
        // after a skip, hence the same check there.
        if (!s_window) GTEST_SKIP() << "no GL context";
        FirstPersonWorld::SetUp();
        Engine::Screen::SetSize(1280, 720);
        Engine::TouchInput::Reset();
        UIMgr::Instance().Clear();
        m_runtime.System<Engine::RenderSystem>();
        m_runtime.System<Engine::TouchInputSystem>();
        m_runtime.System<Engine::EventSystem>();
        Logic::Player::PlayerLogic::SetMainPlayer(m_player, 7);
        ShowHud();
        ASSERT_NE(BuildContentTemplate("ui_touch_controls"), nullptr);
        Frames(1);
        // Taken last, after the frame above, so that Walked leaves out the set-up.
        m_start = m_player->GetGameObject().GetTransform().Position();
    }
    void TearDown() override {
        if (!s_window) return;
        // The main player and the window manager are global, so both let go of this world before
        // the base tears it down.
        Logic::Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        UIMgr::Instance().Clear();
        Engine::TouchInput::Reset();
        FirstPersonWorld::TearDown();
    }

    /// The HUD window shows: the touch glue works only under it.
    void ShowHud() {
        auto& host = Engine::GameObject::Create("UITaskHost").AddComponent<UIStructure::UITaskHost>();
        Engine::GameObject::Create("Loading").AddComponent<UIStructure::LoadingMgr>();
        for (UIFlag id : {UIFlag::ui_shortcut, UIFlag::ui_itembag})
            m_runtime.Scenes().RegisterSource(
                std::string(UIStructure::UIFlagName(id)), [this, id](Engine::Scene& scene, std::string&) {
                    auto& go = Engine::GameObject::Create(std::string(UIStructure::UIFlagName(id)), &scene);
                    m_runtime.BeginAwakeBatch();
                    // Setup runs inside the awake batch, so the window has its id before the batch
                    // ends.
                    go.AddComponent<UIStructure::Testing::TestWnd>().Setup(id, false, 0);
                    m_runtime.EndAwakeBatch();
                    return true;
                });
        host.StartTask(UIMgr::Instance().ShowUISync(UIFlag::ui_shortcut, 0));
        // Showing a window is a task that needs frames to advance; it gets at most 20 before the
        // assertion fails.
        for (int i = 0; i < 20 && !UIMgr::Instance().IsUIShowing(UIFlag::ui_shortcut); ++i) Frames(1);
        ASSERT_TRUE(UIMgr::Instance().IsUIShowing(UIFlag::ui_shortcut));
        m_host = &host;
    }
    void Finger(Engine::TouchPhase phase, Vec2 at, int finger = 1) {
        // The single frame after the event lets the controls see a press and a following move
        // separately.
        if (phase == Engine::TouchPhase::Began) Engine::TouchInput::Press(finger, at);
        if (phase == Engine::TouchPhase::Moved) Engine::TouchInput::Move(finger, at);
        if (phase == Engine::TouchPhase::Ended) Engine::TouchInput::Release(finger, at);
        Frames(1);
    }
    Vec3 Walked() const { return m_player->GetGameObject().GetTransform().Position() - m_start; }

    inline static std::unique_ptr<Engine::Window> s_window;
    UIStructure::UITaskHost* m_host = nullptr;
    Vec3 m_start{0, 0, 0};
};

TEST_F(TouchDriving, TheStickWalksTheBodyAndALockedRunGoesOnWithoutAFinger) {
    using Engine::TouchPhase;
    Face(0);
    // A push up walks forward (+z) at about four blocks a second.
    Finger(TouchPhase::Began, STICK);
    // 60 pixels is past the knob's travel of 43.875, so the push is a full one, yet short of the
    // 140 that offer the run tag.
    Finger(TouchPhase::Moved, STICK + Vec2{0, 60});
    Seconds(1);
    EXPECT_NEAR(Walked().z, 4, 1.2f);
    EXPECT_NEAR(Walked().x, 0, 0.2f);
    Finger(TouchPhase::Ended, STICK + Vec2{0, 60});
    Seconds(0.5f);
    // Half a second lets the body come to rest first; the next half second may then add no more
    // than 0.05.
    const Vec3 stopped = Walked();
    Seconds(0.5f);
    EXPECT_NEAR(glm::distance(Walked(), stopped), 0, 0.05f) << "letting go stops";

    // Up onto the run tag and let go: the run locks, faster, with no finger on the screen.
    m_start = m_player->GetGameObject().GetTransform().Position();
    Face(90);  // along +x, away from the wall
    Finger(TouchPhase::Began, STICK);
    // The finger passes 90, still within walking range, before 180 brings the offer.
    Finger(TouchPhase::Moved, STICK + Vec2{0, 90});
    Finger(TouchPhase::Moved, STICK + Vec2{0, 180});
    ASSERT_TRUE(Pivella::PVLJoystick::Instance()->TempFastRunMode());
    Finger(TouchPhase::Ended, STICK + Vec2{0, 180});
    ASSERT_TRUE(Pivella::PVLJoystick::Instance()->FastRunMode());
    Seconds(1);
    // That is 4.5 to 7.5 blocks in the second, against about 4 when walking.
    EXPECT_NEAR(Walked().x, 6, 1.5f) << "a run";
    EXPECT_GT(Walked().x, 4.5f);

    // Touching the stick again ends it.
    Finger(TouchPhase::Began, STICK);
    Finger(TouchPhase::Ended, STICK);
    Seconds(0.5f);
    const Vec3 ended = Walked();
    Seconds(0.5f);
    EXPECT_NEAR(glm::distance(Walked(), ended), 0, 0.05f);
}

TEST_F(TouchDriving, ThePadTurnsTheViewAndTheBagWindowStopsBoth) {
    using Engine::TouchPhase;
    const float yaw = m_pc->CharacterRotation();
    Finger(TouchPhase::Began, PAD, 2);
    Finger(TouchPhase::Moved, PAD + Vec2{40, 0}, 2);
    Frames(2);
    EXPECT_NE(m_pc->CharacterRotation(), yaw) << "a swipe sideways turns the body";
    Finger(TouchPhase::Ended, PAD + Vec2{40, 0}, 2);

    m_host->StartTask(UIMgr::Instance().ShowUISync(UIFlag::ui_itembag, 0));
    // These frames let the window appear and the touch glue notice it and switch the camera off.
    Frames(3);
    ASSERT_TRUE(UIMgr::Instance().IsUIShowing(UIFlag::ui_itembag));
    EXPECT_FALSE(Pivella::GuiCamera::getCamera()->Enabled());
    const float turned = m_pc->CharacterRotation();
    Finger(TouchPhase::Began, STICK);
    Finger(TouchPhase::Moved, STICK + Vec2{0, 60});
    Finger(TouchPhase::Began, PAD, 2);
    Finger(TouchPhase::Moved, PAD + Vec2{60, 0}, 2);
    Seconds(0.5f);
    // The same push walks about 4 blocks in a second, so half a second would show about 2 here if
    // it got through.
    EXPECT_NEAR(glm::length(Walked()), 0, 0.05f) << "the stick does not reach the player";
    EXPECT_EQ(m_pc->CharacterRotation(), turned) << "nor does the pad";
}

}  // namespace
}  // namespace Korvane::Qev::Tests
