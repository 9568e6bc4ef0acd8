/*
 * Checks the small scene hosts of the UI: the one that runs tasks, the one that hands cameras to
 * window canvases, and the splash. Each test makes the objects it needs, and several checks depend
 * on whether a frame has passed, since destruction and camera registration show only after one.
 */
#include "ui/core/ui_task_host.h"

#include <gtest/gtest.h>

#include "engine/widgets/ui_fixture.h"

namespace Korvane::Qev::UIStructure {
namespace {

using Engine::GameObject;

class UIHostsTest : public Engine::Testing::UITest {};

// Never ends by itself and adds one step per frame, so a counter that stands still proves the task
// was stopped. The counter has to outlive the task.
Engine::Task<> Count(int* steps) {
    for (;;) {
        ++*steps;
        co_await Engine::NextFrame{};
    }
}

TEST_F(UIHostsTest, RestartingTheTaskHostStopsItsTasksAndKeepsItUsable) {
    auto& host = GameObject::Create("UITaskHost").AddComponent<UITaskHost>();
    ASSERT_EQ(UITaskHost::Instance(), &host);
    int steps = 0;
    host.StartTask(Count(&steps));
    Frames(2);
    const int before = steps;
    host.Restart();
    Frames(2);
    EXPECT_EQ(steps, before);
    host.StartTask(Count(&steps));
    Frames(1);
    EXPECT_GT(steps, before);
    // Destroying takes effect with the next frame, after which Instance must be null and not point
    // to the dead host.
    GameObject::Destroy(host.GetGameObject());
    Frames();
    EXPECT_EQ(UITaskHost::Instance(), nullptr);
}

TEST_F(UIHostsTest, WindowCanvasesGetTheTipsCameraOnlyWhenListed) {
    auto& uiCamera = GameObject::Create("UICamera").AddComponent<Engine::Camera>();
    uiCamera.GetGameObject().AddComponent<UICamera>();
    auto& tipsObject = GameObject::Create("UITipsCamera");
    auto& tipsCamera = tipsObject.AddComponent<Engine::Camera>();
    tipsObject.AddComponent<UITipsCamera>();

    auto& window = GameObject::Create("window");
    auto& mainCanvas = window.AddComponent<Engine::Canvas>();
    auto& tipsChild = GameObject::Create("tips", window.GetTransform());
    auto& tipsCanvas = tipsChild.AddComponent<Engine::Canvas>();
    tipsChild.SetActive(false);  // inactive canvases are set up too
    auto& setter = window.AddComponent<SetUITipsCamera>();
    // Only canvases in this list get the tips camera; the window's own canvas gets the UI camera
    // without being listed.
    setter.m_TipsCanvasList.emplace_back(&tipsCanvas);

    // Before the tips camera's first frame it is not known yet.
    setter.SetCamera();
    EXPECT_EQ(mainCanvas.WorldCamera(), &uiCamera);
    // The listed canvas is left without a camera for now, so SetCamera has to be called again once
    // the tips camera is known.
    EXPECT_EQ(tipsCanvas.WorldCamera(), nullptr);
    Frames();
    setter.SetCamera();
    EXPECT_EQ(tipsCanvas.WorldCamera(), &tipsCamera);
    EXPECT_TRUE(mainCanvas.PixelPerfect());
    EXPECT_EQ(mainCanvas.PlaneDistance(), 1);
}

TEST_F(UIHostsTest, HidingTheSplashDestroysItAndItsCamera) {
    auto& camera = GameObject::Create("SplashCamera").AddComponent<Engine::Camera>();
    auto& splash = GameObject::Create("Splash").AddComponent<UISplash>();
    splash.camera = &camera;
    // Both references are taken before hiding, so the test can still ask about the objects once
    // they are gone.
    Engine::Ref<GameObject> splashObject = &splash.GetGameObject();
    Engine::Ref<GameObject> cameraObject = &camera.GetGameObject();
    UISplash::Hide();
    Frames();
    EXPECT_FALSE(splashObject);
    EXPECT_FALSE(cameraObject);
    EXPECT_EQ(UISplash::Instance(), nullptr);
    UISplash::Hide();  // nothing left: no effect
}

}  // namespace
}  // namespace Korvane::Qev::UIStructure
