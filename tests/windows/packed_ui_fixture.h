// A drawing runtime over the packed content for window tests: the theme atlas and the overlay templates loaded,
// scene files built from the package, taps through real hit testing, and the game's log captured. Set
// QEV_SHOT_DIR to also save pictures there.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/app/task_host.h"
#include "core/log/debug_ex.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/scene_file.h"
#include "engine/input/touch_input.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/rect_transform.h"
#include "resources/data/system_tips.h"
#include "resources/loaders/asset_loader.h"
#include "resources/loaders/typed_loaders.h"
#include "ui/core/cursor_mgr.h"
#include "ui/core/ui_mgr.h"

namespace Korvane::Qev::Testing {

// Keeps one headless window for the whole suite and gives each test its own runtime, cameras,
// loaders and log capture on top of it. A test first calls BuildScene, then finds objects by path
// with At, touches them with Tap and lets the game react through Frames, FramesUntil or Run.
// Nothing advances between those calls, since the runtime moves only when one of the helpers runs
// a frame. Log lines gather in m_log through a hook and are searched with Logged. Process-wide
// state is cleared both before and after a test, because the managers used here outlive it.
class PackedUITest : public ::testing::Test {
protected:
    static constexpr int WIDTH = 1280, HEIGHT = 720;

    static void SetUpTestSuite() {
        std::string error;
        s_window = Engine::Window::Create({.m_nWidth = WIDTH, .m_nHeight = HEIGHT, .m_bHeadless = true}, error);
        // The failure is kept rather than asserted, so that SetUp can skip each test with the
        // reason on a machine without GL.
        if (!s_window) s_strError = error;
    }
    static void TearDownTestSuite() { s_window.reset(); }

    void SetUp() override {
        namespace fs = std::filesystem;
        if (!s_window) GTEST_SKIP() << "no GL context: " << s_strError;
        if (!fs::exists(fs::path(Engine::Paths::AppDir()) / "Scenes/ui_root.xml"))
            GTEST_SKIP() << "no packed content at " << Engine::Paths::AppDir();
        Engine::Screen::SetSize(WIDTH, HEIGHT);
        Engine::TouchInput::Reset();
        UIStructure::UIMgr::Instance().Clear();
        Common::DebugEx::Clear();
        // Pumping before the hook goes in keeps records still pending from earlier work out of
        // this test's m_log.
        Engine::Log::Pump();
        Engine::Log::SetHook([this](const Engine::LogRecord& r) { m_log.push_back(r.m_strText); });
        m_runtime = std::make_unique<Engine::Runtime>();
        m_runtime->System<Engine::RenderSystem>();
        m_runtime->System<Engine::TouchInputSystem>();
        m_runtime->System<Engine::EventSystem>();
        std::string error;
        ASSERT_TRUE(Engine::AssetBundle::Load("Res_Android/Atlas/ui.atlas", &error)) << error;
        ASSERT_TRUE(Engine::AssetBundle::Load("Res_Android/Templates/ui_overlays.template", &error)) << error;
        // The host object and the camera need a live runtime to be created in, so they come after
        // m_runtime and its systems.
        Engine::GameObject::Create("MainTaskHost").AddComponent<Common::MainTaskHost>();
        auto& world = Engine::GameObject::Create("WorldCamera").AddComponent<Engine::Camera>();
        world.SetClearFlags(Engine::CameraClearFlags::SolidColor);
        world.SetBackgroundColor({0.21f, 0.32f, 0.48f, 1});
        const std::string app = Engine::Paths::AppDir() + "/";
        Loader::TextureLoader::Instance().InitTextureLoader(app + Loader::AssetBundleDir::BUNDLE_PATH_TEXTURE);
        Loader::AtlasLoader::Instance().InitAtlasLoader(app + Loader::AssetBundleDir::BUNDLE_PATH_ATLAS);
        const auto tips = Engine::Files::ReadText(std::string(QEV_CONTENT_DIR) + "/texts/systemtips.txt", &error);
        ASSERT_TRUE(tips) << error;
        Data::Tips::SystemTips::Clear();
        Data::Tips::SystemTips::ParseTips(*tips);
    }
    void TearDown() override {
        // The runtime goes first, so the scene objects are gone before UnloadAll takes away the
        // assets they draw with. After a skipped SetUp the pointer is still null and the reset
        // does nothing.
        m_runtime.reset();
        Engine::AssetBundle::UnloadAll(true);
        UIStructure::UIMgr::Instance().Clear();
        UIStructure::CursorMgr::HideVolient();
        Engine::TouchInput::Reset();
        // The hook captures this fixture, so it has to be removed before the fixture is destroyed.
        Engine::Log::SetHook({});
        Common::DebugEx::Clear();
        Data::Tips::SystemTips::Clear();
    }

    // Loads a scene file from the package into the active scene and runs one frame. A failed
    // ASSERT here returns from this helper only, so the calling test goes on unless it checks
    // HasFatalFailure.
    void BuildScene(const std::string& packagePath) {
        std::string error;
        const auto document = Engine::SceneFile::Load(packagePath, error);
        ASSERT_TRUE(document) << error;
        ASSERT_TRUE(Engine::SceneFile::Build(*document, m_runtime->Scenes().Active(), error)) << error;
        Frames();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) m_runtime->RunFrame();
    }
    /// Runs frames until pred holds or a few seconds have passed; bundles are read on a worker thread, so the
    /// bound is in time, not in frames. Returns pred's last answer.
    template <class Pred>
    bool FramesUntil(Pred pred) {
        // The steady clock keeps the five-second limit independent of changes to the system time.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!pred() && std::chrono::steady_clock::now() < end) {
            Frames();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The predicate is asked once more after the loop, so it must be cheap to repeat and free
        // of side effects that count its calls.
        return pred();
    }
    /// Runs frames until the task ends (or a bound is reached).
    void Run(Engine::Task<> task, int bound = 200) {
        // The task steps before each frame, so a task that ends on its first step runs no frame at
        // all. Reaching the bound is not reported as a failure; the caller has to check the
        // outcome.
        for (int i = 0; i < bound && task.Step(); ++i) Frames();
    }
    Engine::GameObject& At(std::string_view path) {
        // The part before the first slash names a root object and the rest is looked up below it:
        // "UICamera/Canvas/Close" finds UICamera, then "Canvas/Close". Without a slash the whole
        // path is the root's name.
        const auto slash = path.find('/');
        Engine::GameObject* root = Engine::GameObject::Find(path.substr(0, slash));
        if (!root) throw std::runtime_error("no object " + std::string(path));
        if (slash == std::string_view::npos) return *root;
        Engine::Transform* t = root->GetTransform().Find(path.substr(slash + 1));
        if (!t) throw std::runtime_error("no object at " + std::string(path));
        return t->Owner();
    }
    Engine::Vec2 ScreenPoint(std::string_view path) {
        // The object needs a RectTransform below a Canvas, as both pointers are used unchecked.
        const auto& rect = *At(path).GetComponent<Engine::RectTransform>();
        Engine::Canvas* canvas = rect.FindCanvas();
        return Engine::RectUtility::WorldToScreenPoint(canvas->EventCamera(), rect.WorldCenter());
    }
    void Tap(std::string_view path) { TapAt(ScreenPoint(path)); }
    void TapAt(Engine::Vec2 screen) {
        // Press and release fall in separate frames so that the input systems see a finger go down
        // and then up. The two frames afterwards give the handlers time to take effect.
        Engine::TouchInput::Press(0, screen);
        Frames();
        Engine::TouchInput::Release(0, screen);
        Frames(2);
    }
    bool Logged(std::string_view part) {
        while (Common::DebugEx::PendingCount() > 0) Common::DebugEx::Process();
        Engine::Log::Pump();
        return std::any_of(m_log.begin(), m_log.end(),
                           [part](const std::string& s) { return s.find(part) != std::string::npos; });
    }
    int CountLogged(std::string_view part) {
        // Called only to bring pending lines into m_log; its answer is not needed. The count below
        // is of lines, so a line holding the text twice counts once.
        Logged(part);
        return static_cast<int>(std::count_if(
            m_log.begin(), m_log.end(), [part](const std::string& s) { return s.find(part) != std::string::npos; }));
    }
    void Shot(const std::string& name) {
        const char* dir = std::getenv("QEV_SHOT_DIR");
        if (!dir || !*dir) return;
        // With the variable set, a picture costs one extra frame, so timing checks right after a
        // Shot can see a later state.
        Frames();
        m_runtime->Draw();
        std::string error;
        EXPECT_TRUE(
            Engine::Window::SavePng(s_window->ReadPixels(), (std::filesystem::path(dir) / name).string(), error))
            << error;
    }

    std::unique_ptr<Engine::Runtime> m_runtime;
    std::vector<std::string> m_log;
    inline static std::unique_ptr<Engine::Window> s_window;
    inline static std::string s_strError;
};

}  // namespace Korvane::Qev::Testing
