// A packed game's persistent UI with its static data, loaders and SDK glue, on a headless GL window: the stage on
// which a window's real scene is shown through the window manager and tapped through hit testing. Preferences
// live in a scratch data folder, and every analytics event is recorded.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/app/task_host.h"
#include "core/common/game_func.h"
#include "core/log/debug_ex.h"
#include "core/sdk/desktop_sdk_adapters.h"
#include "core/sdk/sdk_main.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/scene_file.h"
#include "engine/input/touch_input.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/phone_bridge.h"
#include "engine/platform/preferences.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "player/package_loaders.h"
#include "resources/data/channel_config.h"
#include "resources/data/chat_deny_mgr.h"
#include "resources/data/static_data.h"
#include "ui/core/cursor_mgr.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"

namespace Korvane::Qev::Tests {

/// The analytics SDK's events, by id, in order.
class AnalyticsRecorder : public Engine::PhoneAdapter {
public:
    // Keeps a pointer to the caller's list and no copy, so the list must outlive the adapter. The
    // stage passes its own m_events and resets the bridge in TearDown, while that member still
    // exists.
    explicit AnalyticsRecorder(std::vector<std::string>& events) : m_events(&events) {}
    std::string Call(std::string_view method, std::string_view jsonArgs) override {
        // Calls of other methods are ignored. An event without an id is recorded as "?", which
        // keeps it apart from an event whose id is the empty string, a value that the login cases
        // expect.
        if (method == "event") m_events->push_back(nlohmann::json::parse(jsonArgs).value("id", std::string("?")));
        return {};
    }

private:
    std::vector<std::string>* m_events;
};

// The GL window is made once for a suite, while the runtime, the UI, the static data and the data
// folder are set up anew for each test. Much of that is global state, so whatever SetUp changes
// has its counterpart in TearDown.
class WindowStage : public ::testing::Test {
protected:
    static constexpr int WIDTH = 1280, HEIGHT = 720;

    // Failing to get a window is no test failure here: the reason is kept, and SetUp skips with
    // it.
    static void SetUpTestSuite() {
        std::string error;
        s_window = Engine::Window::Create({.m_nWidth = WIDTH, .m_nHeight = HEIGHT, .m_bHeadless = true}, error);
        if (!s_window) s_strError = error;
    }
    static void TearDownTestSuite() { s_window.reset(); }

    void SetUp() override {
        namespace fs = std::filesystem;
        // Both skips come before any global state is touched, so TearDown has nothing to put back
        // after them.
        if (!s_window) GTEST_SKIP() << "no GL context: " << s_strError;
        const std::string app = m_oldApp = Engine::Paths::AppDir();
        if (!fs::exists(fs::path(app) / "Scenes/ui_root.xml")) GTEST_SKIP() << "no packed content at " << app;
        // The process id keeps test programs that run side by side apart, and remove_all clears
        // what an earlier process with the same id may have left.
        m_data = fs::temp_directory_path() / ("qev_windows_" + std::to_string(::getpid()));
        fs::remove_all(m_data);
        fs::create_directories(m_data);
        m_oldData = Engine::Paths::DataDir();
        Engine::Paths::SetDataDir(m_data.string());
        Engine::Screen::SetSize(WIDTH, HEIGHT);
        Engine::TouchInput::Reset();
        UIStructure::UIMgr::Instance().Clear();
        Common::DebugEx::Clear();
        Engine::Log::Pump();
        // Records still waiting were pumped out just before, so they do not land in this test's
        // m_log. The hook captures `this` and must be taken off before the fixture goes, which
        // TearDown does.
        Engine::Log::SetHook([this](const Engine::LogRecord& r) { m_log.push_back(r.m_strText); });
        Common::GameFunc::SetEngineLayerNames();
        Common::GameFunc::SetAppFolder(app + "/");
        Common::GameFunc::SetDataFolder(m_data.string() + "/");
        m_runtime = std::make_unique<Engine::Runtime>();
        m_runtime->System<Engine::RenderSystem>();
        m_runtime->System<Engine::TouchInputSystem>();
        m_runtime->System<Engine::EventSystem>();
        // Ties the end of a read to the frame count, so that waits counted in frames do not depend
        // on the speed of the disk.
        Engine::AssetBundle::SetReadsFinishByNextFrame(true);
        std::string error;
        ASSERT_TRUE(Engine::AssetBundle::Load("Res_Android/Atlas/ui.atlas", &error)) << error;
        ASSERT_TRUE(Engine::AssetBundle::Load("Res_Android/Templates/ui_overlays.template", &error)) << error;
        InitPackageLoaders(Common::GameFunc::GetAppDir());
        Data::StaticData::ResetForTests();
        Data::Chat::ChatDenyMgr::ResetForTests();
        Data::Setting::ChannelConfig::Reset();
        Engine::GameObject::Create("MainTaskHost").AddComponent<Common::MainTaskHost>();
        RunToEnd(Data::StaticData::LoadStaticData());
        Data::StaticData::LoadSystemTips();
        Data::StaticData::LoadChatDeny();

        Sdk::InstallDesktopAdapters();
        // Set after the desktop adapters, so that whatever they install for analytics gives way to
        // the recorder.
        Engine::PhoneBridge::SetAdapter(std::string(SDKMain::SDK_ANALYTICS),
                                        std::make_unique<AnalyticsRecorder>(m_events));
        Engine::GameObject::Create("SDKMain").AddComponent<SDKMain>();
        auto& world = Engine::GameObject::Create("WorldCamera").AddComponent<Engine::Camera>();
        world.SetClearFlags(Engine::CameraClearFlags::SolidColor);
        const auto document = Engine::SceneFile::Load("Scenes/ui_root.xml", error);
        ASSERT_TRUE(document) << error;
        ASSERT_TRUE(Engine::SceneFile::Build(*document, m_runtime->Scenes().Active(), error)) << error;
        Engine::SceneFile::RegisterPackageScenes();
        Frames(2);
        ASSERT_NE(SDKMain::Instance(), nullptr);
    }
    void TearDown() override {
        // A null runtime means that SetUp skipped or that this function has already run. After an
        // ASSERT that failed later in SetUp the runtime exists, and the full clean-up takes place.
        if (!m_runtime) return;
        // The order matters: the windows go while there is still a runtime to run their last
        // frame, then the runtime with its objects, and only then the bundles whose assets those
        // objects may use.
        UIStructure::UIMgr::Instance().DestroyAllUI();
        Frames(1);
        m_runtime.reset();
        Engine::AssetBundle::UnloadAll(true);
        Engine::AssetBundle::SetReadsFinishByNextFrame(false);
        Engine::PhoneBridge::Reset();
        UIStructure::UIMgr::Instance().Clear();
        UIStructure::CursorMgr::HideVolient();
        Engine::TouchInput::Reset();
        Data::StaticData::ResetForTests();
        Data::Chat::ChatDenyMgr::ResetForTests();
        Common::GameFunc::SetAppFolder({});
        Common::GameFunc::SetDataFolder({});
        Engine::Paths::SetAppDir(m_oldApp);
        Engine::Paths::SetDataDir(m_oldData);
        Engine::Log::SetHook({});
        Common::DebugEx::Clear();
        std::filesystem::remove_all(m_data);
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) m_runtime->RunFrame();
    }
    void RunToEnd(Engine::Task<> task) {
        // Step returns false once the task has ended, so a task that ends on its first step costs
        // no frame. The bound of 5000 stops the loop for a task that does not end.
        for (int i = 0; i < 5000 && task.Step(); ++i) Frames(1);
    }
    /// Shows the window and runs frames until its showing has ended.
    template <class W>
    W* ShowWindow(UIStructure::UIFlag id) {
        // Showing is itself a task that moves on with the frames. The window is handed out once it
        // exists as a W, nothing is pending and it reports itself ready. A window of another type
        // makes the cast null and so runs into the 600-frame limit; the result is then a non-fatal
        // failure and null, which callers have to check.
        UIStructure::UITaskHost::Instance()->StartTask(UIStructure::UIMgr::Instance().ShowUISync(id, {}));
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            auto* wnd = dynamic_cast<W*>(UIStructure::UIMgr::Instance().GetUIWnd(id));
            if (wnd && UIStructure::UIMgr::Instance().PendingList().empty() && wnd->ReadyShow()) return wnd;
        }
        ADD_FAILURE() << "the window did not show";
        return nullptr;
    }
    // The first part of the path names a root object and the rest is looked up below it:
    // "ui_lobby/Card/Name" finds "ui_lobby", then "Card/Name" under it. Without a slash the path
    // is the object itself. A missing object throws, so callers can use the reference directly.
    static Engine::GameObject& At(std::string_view path) {
        const auto slash = path.find('/');
        Engine::GameObject* root = Engine::GameObject::Find(path.substr(0, slash));
        Engine::Transform* t = root && slash != std::string_view::npos
                                   ? root->GetTransform().Find(path.substr(slash + 1))
                                   : (root ? &root->GetTransform() : nullptr);
        if (!t) throw std::runtime_error("no object at " + std::string(path));
        return t->Owner();
    }
    // Parents count too: an active object inside a hidden panel is not shown. A path that does not
    // exist throws and does not read as hidden.
    static bool Shown(std::string_view path) { return At(path).ActiveInHierarchy(); }
    static std::string TextAt(std::string_view path) { return At(path).GetComponent<Engine::Text>()->GetText(); }
    /// A finger down and up at the centre of the object, through hit testing.
    void Tap(std::string_view path) {
        const auto& rect = *At(path).GetComponent<Engine::RectTransform>();
        Engine::Canvas* canvas = rect.FindCanvas();
        // The touch goes to a screen point and not to the object, so whatever lies on top at its
        // centre receives it.
        const Engine::Vec2 at = Engine::RectUtility::WorldToScreenPoint(canvas->EventCamera(), rect.WorldCenter());
        Engine::TouchInput::Press(0, at);
        // A frame between press and release lets the input system see them as two steps. The two
        // frames after the release let the click and what it sets off run before the caller
        // checks.
        Frames();
        Engine::TouchInput::Release(0, at);
        Frames(2);
    }
    bool Logged(std::string_view part) {
        while (Common::DebugEx::PendingCount() > 0) Common::DebugEx::Process();
        // The queue of DebugEx is emptied before the engine log is pumped, because its lines reach
        // the hook, and so m_log, only through that log. The search then covers everything since
        // SetUp.
        Engine::Log::Pump();
        for (const auto& line : m_log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    // Static, so that it lasts from one test to the next; inline lets the header define it for
    // every source file that includes it.
    inline static std::unique_ptr<Engine::Window> s_window;
    inline static std::string s_strError;
    std::unique_ptr<Engine::Runtime> m_runtime;
    std::vector<std::string> m_events;
    std::vector<std::string> m_log;
    std::filesystem::path m_data;
    std::string m_oldData;
    std::string m_oldApp;
};

}  // namespace Korvane::Qev::Tests
