/*
 * Tests the model preview: a controller that turns, moves and zooms a model by drags and pinches,
 * and a component that fits the model camera's viewport to a panel. The fixture puts the
 * controller on a panel and gives it separate objects for yaw, pitch and movement, so each effect
 * can be read on its own transform. Some tests pass made-up drag data straight to the controller,
 * others send touches through the input system. InitScrutinize has to run before ResetScrutinize,
 * as it records the view that the reset restores.
 */
#include "ui/widgets/ui_model_camera.h"

#include <gtest/gtest.h>

#include "engine/platform/window.h"
#include "engine/widgets/ui_fixture.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Engine::GameObject;
using Engine::Vec2;
using Engine::Vec3;

class ModelPreviewTest : public Engine::Testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        if (IsSkipped()) return;
        auto& panel = MakeRect("panel", {20, 10}, {180, 90});
        panel.GetGameObject().AddComponent<Engine::Image>();
        auto& camera = GameObject::Create("preview camera").AddComponent<Engine::Camera>();
        camera.SetOrthographic(true);
        camera.SetOrthographicSize(3);
        // Starts switched off and with a size of 3, so a test can see that InitScrutinize turns
        // the camera on and sets the size to 2.
        camera.SetEnabled(false);
        m_camera = &camera;
        m_yaw = &GameObject::Create("yaw");
        m_pitch = &GameObject::Create("pitch");
        m_move = &GameObject::Create("move");
        // The controller's references are filled in before the first frame runs.
        m_ctrl = &panel.GetGameObject().AddComponent<UIModelScuntraizeCtrl>();
        m_ctrl->m_ScrutinizeCamera = &camera;
        m_ctrl->m_ScrutinizeYTran = m_yaw;
        m_ctrl->m_ScrutinizeXTran = m_pitch;
        m_ctrl->m_ScrutinzieMoveTran = m_move;
        Frames();
    }
    // The defaults, button 1 and a click count of 1, describe a drag that the controller accepts;
    // the tests change one of them to get a drag it ignores.
    static Engine::PointerEventData Drag(Vec2 delta, int button = 1, int clicks = 1) {
        Engine::PointerEventData data;
        data.m_v2Delta = delta;
        data.m_nButton = button;
        data.m_nClickCount = clicks;
        return data;
    }
    // Both fingers move within the same frame, so the controller sees one change of distance and
    // not two. Releasing them does not clear the remembered distance, which the next pinch is
    // compared with.
    void Pinch(Vec2 a0, Vec2 b0, Vec2 a1, Vec2 b1) {
        Engine::TouchInput::Press(0, a0);
        Engine::TouchInput::Press(1, b0);
        Frames();
        Engine::TouchInput::Move(0, a1);
        Engine::TouchInput::Move(1, b1);
        Frames();
        Engine::TouchInput::Release(0, a1);
        Engine::TouchInput::Release(1, b1);
        Frames();
    }

    Engine::Camera* m_camera = nullptr;
    GameObject *m_yaw = nullptr, *m_pitch = nullptr, *m_move = nullptr;
    UIModelScuntraizeCtrl* m_ctrl = nullptr;
};

TEST_F(ModelPreviewTest, DragsTurnTheModelAndMoveItOnlyInsideTheRange) {
    // Default ranges forbid moving.
    auto data = Drag({30, 10});
    m_ctrl->OnDragEvent(data);
    EXPECT_EQ(m_move->GetTransform().LocalPosition(), (Vec3{0, 0, 0}));
    // Turned by -(30 x 0.02 x 25) degrees about its own vertical axis.
    EXPECT_NEAR(glm::dot(m_yaw->GetTransform().LocalRotation(), Engine::Math::Euler({0, -15, 0})), 1, 1e-5f);

    m_ctrl->m_MoveRange = {1, 1};
    m_move->GetTransform().SetLocalPosition({0.9f, 0, 0});
    // Movement is 0.01 per unit of drag: 0.9 + 0.3 gives 1.2, beyond the range of 1, while y goes
    // from 0 to 0.1. The axes are judged separately, so one can move while the other is refused.
    m_ctrl->OnDragEvent(data);  // x would reach 1.2: kept; y moves by 0.1
    EXPECT_FLOAT_EQ(m_move->GetTransform().LocalPosition().x, 0.9f);
    EXPECT_FLOAT_EQ(m_move->GetTransform().LocalPosition().y, 0.1f);

    const Engine::Quat before = m_yaw->GetTransform().LocalRotation();
    // Button 2 and a click count of 2 are each enough to ignore a drag, for turning as well as for
    // moving.
    for (auto ignored : {Drag({30, 10}, 2), Drag({30, 10}, 1, 2)}) {
        m_ctrl->OnDragEvent(ignored);
        EXPECT_EQ(m_yaw->GetTransform().LocalRotation(), before);
        EXPECT_FLOAT_EQ(m_move->GetTransform().LocalPosition().y, 0.1f);
    }
    // Without the lock this drag would take y to 0.2, well inside the range, so only the lock can
    // keep it at 0.1.
    m_ctrl->m_isLockMove = true;
    m_ctrl->OnDragEvent(data);
    EXPECT_FLOAT_EQ(m_move->GetTransform().LocalPosition().y, 0.1f);
}

TEST_F(ModelPreviewTest, AFingerDragOnThePanelTurnsTheModel) {
    Engine::TouchInput::Press(0, {100, 50});
    Frames();
    Engine::TouchInput::Move(0, {140, 50});
    Frames();
    Engine::TouchInput::Release(0, {140, 50});
    Frames();
    // The dot product with the identity is 1 for an unturned model and falls below 0.9999 from
    // about 1.6 degrees, so this asks for a clear turn without fixing its angle.
    EXPECT_LT(glm::dot(m_yaw->GetTransform().LocalRotation(), Engine::Quat{1, 0, 0, 0}), 0.9999f);
}

TEST_F(ModelPreviewTest, PinchesZoomOnlyWithinTheRange) {
    m_ctrl->InitScrutinize();
    EXPECT_FLOAT_EQ(m_camera->OrthographicSize(), 2);
    EXPECT_FLOAT_EQ(m_camera->NearClipPlane(), -5);
    EXPECT_TRUE(m_camera->Enabled());
    Pinch({90, 50}, {110, 50}, {60, 50}, {140, 50});  // default range (0, 0): no zoom
    EXPECT_FLOAT_EQ(m_camera->OrthographicSize(), 2);

    m_ctrl->m_ScaleRange = {1, 2.5f};
    // The fingers end 40 apart, but the previous pinch ended at 80, so this counts as closing and
    // takes the size from 2 up to 2.5. The upper bound itself is allowed.
    Pinch({90, 50}, {110, 50}, {80, 50}, {120, 50});  // spreading after a wide pinch: compares with its end
    EXPECT_FLOAT_EQ(m_camera->OrthographicSize(), 2.5f);
    // From 40 to 80 apart, against a remembered 40, is one step of 0.5 inwards, from 2.5 to 2.
    Pinch({80, 50}, {120, 50}, {60, 50}, {140, 50});  // spreading: zoom in
    EXPECT_FLOAT_EQ(m_camera->OrthographicSize(), 2);
    Pinch({60, 50}, {140, 50}, {90, 50}, {110, 50});  // closing: out to 2.5
    Pinch({60, 50}, {140, 50}, {95, 50}, {105, 50});  // 3 would leave the range: unchanged, not clamped
    EXPECT_FLOAT_EQ(m_camera->OrthographicSize(), 2.5f);
}

TEST_F(ModelPreviewTest, ResettingRestoresTheRecordedView) {
    // Set before InitScrutinize, because the yaw at that moment is the one the reset brings back.
    m_yaw->GetTransform().SetLocalEulerAngles({0, 40, 0});
    m_ctrl->m_OriMovePos = {0.25f, 0.5f};
    m_ctrl->InitScrutinize();
    EXPECT_EQ(m_move->GetTransform().LocalPosition(), (Vec3{0.25f, 0.5f, 0}));
    // From here on the camera state, yaw, size and position are all disturbed, so each check after
    // the reset has something to prove.
    m_camera->SetEnabled(false);
    m_yaw->GetTransform().SetLocalEulerAngles({0, 90, 0});
    m_camera->SetOrthographicSize(1);
    m_move->GetTransform().SetLocalPosition({0, 0, 0});
    m_ctrl->ResetScrutinize();
    EXPECT_NEAR(glm::dot(m_yaw->GetTransform().LocalRotation(), Engine::Math::Euler({0, 40, 0})), 1, 1e-5f);
    EXPECT_FLOAT_EQ(m_camera->OrthographicSize(), 2);
    // The reset restores the view but leaves the camera off, unlike InitScrutinize.
    EXPECT_FALSE(m_camera->Enabled());
    EXPECT_EQ(m_move->GetTransform().LocalPosition(), (Vec3{0.25f, 0.5f, 0}));
}

TEST_F(ModelPreviewTest, TheModelViewportFitsThePanelAndRefitsOnResize) {
    // A pixel-for-pixel UI camera over a camera canvas.
    auto& uiCameraObject = GameObject::Create("ui camera");
    uiCameraObject.GetTransform().SetPosition({500, 0, -10});
    auto& uiCamera = uiCameraObject.AddComponent<Engine::Camera>();
    uiCamera.SetOrthographic(true);
    // Orthographic size is half the visible height, so half the screen height makes one world unit
    // equal one pixel.
    uiCamera.SetOrthographicSize(HEIGHT / 2.0f);
    uiCamera.SetNearClipPlane(-5);
    uiCamera.SetClearFlags(Engine::CameraClearFlags::Depth);
    m_canvas->SetRenderMode(Engine::CanvasRenderMode::ScreenSpaceCamera);
    m_canvas->SetWorldCamera(&uiCamera);
    m_canvas->SetPlaneDistance(5);
    // Both anchors have no extent and serve only as corner points of the area to fit.
    auto& upLeft = MakeRect("up left", {40, 80}, {40, 80});
    auto& downRight = MakeRect("down right", {120, 20}, {120, 20});
    auto& fit = GameObject::Create("fit").AddComponent<UIModelCamera>();
    fit.m_ModelCamera = m_camera;
    fit.m_TargetCanvas = m_canvas;
    fit.m_BgUpLeftAchor = &upLeft.GetGameObject();
    fit.m_BgDownRightAchor = &downRight.GetGameObject();
    Frames();
    // The corners (40, 80) and (120, 20) on a 200 by 100 screen give x = 40/200, y = 20/100, width
    // = 80/200 and height = 60/100.
    const Engine::Rect r = m_camera->ViewportRect();
    EXPECT_NEAR(r.x, 0.2f, 1e-4f);
    EXPECT_NEAR(r.y, 0.2f, 1e-4f);
    EXPECT_NEAR(r.w, 0.4f, 1e-4f);
    EXPECT_NEAR(r.h, 0.6f, 1e-4f);

    // A full viewport serves as a marker: if it survives the next frames, nothing was fitted
    // again.
    m_camera->SetViewportRect({0, 0, 1, 1});
    Frames(2);
    EXPECT_EQ(m_camera->ViewportRect(), (Engine::Rect{0, 0, 1, 1}));  // no resize, no refit
    // One extra pixel of height is enough of a size change to trigger the new fit.
    Engine::Screen::SetSize(WIDTH, HEIGHT + 1);
    Frames();
    EXPECT_NE(m_camera->ViewportRect(), (Engine::Rect{0, 0, 1, 1}));
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
