// The windows as they run in the game: the packed persistent UI with its static data, tips, masked words,
// loaders and SDK glue on a headless GL window, the packed window scenes opened through the window manager and
// tapped through hit testing, and a main player whose progress, level and keys each test sets. Preferences live
// in a scratch data folder and every analytics event is recorded. A window without a scene of its own yet can be
// given a stand-in that only counts its showings (StandIn).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <any>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/app/task_host.h"
#include "core/common/game_func.h"
#include "core/log/debug_ex.h"
#include "core/logic/time_logic.h"
#include "core/sdk/desktop_sdk_adapters.h"
#include "core/sdk/sdk_main.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/scene_file.h"
#include "engine/input/touch_input.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/phone_bridge.h"
#include "engine/platform/preferences.h"
#include "engine/platform/time.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/text.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "player/package_loaders.h"
#include "resources/data/channel_config.h"
#include "resources/data/chat_deny_mgr.h"
#include "resources/data/static_data.h"
#include "resources/data/system_tips.h"
#include "systems/copy/game_copy_logic.h"
#include "ui/core/cursor_mgr.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"
#include "ui/ui_core_fixture.h"

namespace Korvane::Qev::Tests {

/// The analytics SDK's events, by id, in order.
class AnalyticsRecorder : public Engine::PhoneAdapter {
public:
    explicit AnalyticsRecorder(std::vector<std::string>& events) : m_events(&events) {}
    std::string Call(std::string_view method, std::string_view jsonArgs) override {
        if (method == "event") m_events->push_back(nlohmann::json::parse(jsonArgs).value("id", std::string("?")));
        return {};
    }

private:
    std::vector<std::string>* m_events;
};

class WindowSceneTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kRole = 5151;

    static void SetUpTestSuite() { OpenScreen(1280, 720); }
    /// A fresh offscreen screen of that size for the tests that follow.
    static void OpenScreen(int width, int height) {
        std::string error;
        s_window.reset();
        s_nWidth = width;
        s_nHeight = height;
        s_window = Engine::Window::Create({.m_nWidth = width, .m_nHeight = height, .m_bHeadless = true}, error);
        if (!s_window) s_strError = error;
        if (s_strApp.empty()) s_strApp = Engine::Paths::AppDir() + "/";
    }
    static void TearDownTestSuite() { s_window.reset(); }

    void SetUp() override {
        namespace fs = std::filesystem;
        if (!s_window) GTEST_SKIP() << "no GL context: " << s_strError;
        const std::string& app = s_strApp;
        if (!fs::exists(fs::path(app) / "Scenes/ui_root.xml")) GTEST_SKIP() << "no packed content at " << app;
        m_data = fs::temp_directory_path() / ("qev_windows_" + std::to_string(::getpid()));
        fs::remove_all(m_data);
        fs::create_directories(m_data);
        m_oldData = Engine::Paths::DataDir();
        Engine::Paths::SetDataDir(m_data.string());
        Engine::Paths::SetAppDir(app.substr(0, app.size() - 1));
        Engine::Screen::SetSize(s_nWidth, s_nHeight);
        Engine::TouchInput::Reset();
        UIStructure::UIMgr::Instance().Clear();
        Common::DebugEx::Clear();
        Engine::Log::Pump();
        Engine::Log::SetHook([this](const Engine::LogRecord& r) { m_log.push_back(r.m_strText); });
        Common::GameFunc::SetEngineLayerNames();
        Common::GameFunc::SetAppFolder(app);
        Common::GameFunc::SetDataFolder(m_data.string() + "/");
        m_runtime = std::make_unique<Engine::Runtime>();
        m_runtime->System<Engine::RenderSystem>();
        m_runtime->System<Engine::TouchInputSystem>();
        m_runtime->System<Engine::EventSystem>();
        Engine::SceneFile::RegisterPackageScenes();
        Engine::AssetBundle::SetReadsFinishByNextFrame(true);
        InitPackageLoaders(app);
        Data::StaticData::ResetForTests();
        Data::Chat::ChatDenyMgr::ResetForTests();
        Data::Setting::ChannelConfig::Reset();
        Engine::GameObject::Create("MainTaskHost").AddComponent<Common::MainTaskHost>();
        RunToEnd(Data::StaticData::LoadStaticData());
        Data::StaticData::LoadSystemTips();
        Data::StaticData::LoadChatDeny();
        std::string error;
        for (const char* bundle : {"Res_Android/Atlas/ui.atlas", "Res_Android/Templates/ui_overlays.template",
                                   "Res_Android/Templates/ui_windows.template"})
            ASSERT_TRUE(Engine::AssetBundle::Load(bundle, &error)) << error;

        Sdk::InstallDesktopAdapters();
        Engine::PhoneBridge::SetAdapter(std::string(SDKMain::SDK_ANALYTICS),
                                        std::make_unique<AnalyticsRecorder>(m_events));
        Engine::GameObject::Create("SDKMain").AddComponent<SDKMain>();
        auto& world = Engine::GameObject::Create("WorldCamera").AddComponent<Engine::Camera>();
        world.SetClearFlags(Engine::CameraClearFlags::SolidColor);
        world.SetBackgroundColor({0.21f, 0.32f, 0.48f, 1});
        // The sun of the world scenes lights the windows' figures as the city's does.
        for (const char* part : {"Scenes/world_sun.xml", "Scenes/ui_root.xml"}) {
            const auto document = Engine::SceneFile::Load(part, error);
            ASSERT_TRUE(document) << error;
            ASSERT_TRUE(Engine::SceneFile::Build(*document, m_runtime->Scenes().Active(), error)) << error;
        }
        Frames(2);
        ASSERT_NE(SDKMain::Instance(), nullptr);
    }
    void TearDown() override {
        if (!m_runtime) return;
        UIStructure::UIMgr::Instance().DestroyAllUI();
        Frames(1);
        Logic::GameCopy::GameCopyLogic::SetEffectData(std::nullopt);
        Logic::Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        m_runtime.reset();
        // The loaders are process-wide: what this test's windows held must not carry over into the next.
        for (Loader::AssetLoader* loader : std::initializer_list<Loader::AssetLoader*>{
                 &Loader::AtlasLoader::Instance().Inner(), &Loader::TextureLoader::Instance().Inner(),
                 &Loader::TemplateLoader::Instance().Inner(), &Loader::ModelLoader::Instance().ModelInner(),
                 &Loader::ModelLoader::Instance().MaterialInner(), &Loader::AniLoader::Instance().Inner(),
                 &Loader::MaterialLoader::Instance().Inner()})
            loader->ReleaseAllAsset();
        Engine::AssetBundle::UnloadAll(true);
        Engine::AssetBundle::SetReadsFinishByNextFrame(false);
        Engine::PhoneBridge::Reset();
        UIStructure::UIMgr::Instance().Clear();
        UIStructure::CursorMgr::HideVolient();
        Engine::TouchInput::Reset();
        Data::StaticData::ResetForTests();
        Data::Chat::ChatDenyMgr::ResetForTests();
        Data::Tips::SystemTips::Clear();
        Common::GameFunc::SetAppFolder({});
        Common::GameFunc::SetDataFolder({});
        Engine::Paths::SetDataDir(m_oldData);
        Engine::Log::SetHook({});
        Common::DebugEx::Clear();
        std::filesystem::remove_all(m_data);
    }

    /// A main player at that level, with that dungeon progress (type x 100 + stage) and that many keys.
    Logic::Player::PlayerAttr& MakeMainPlayer(std::int32_t level, std::int32_t schedule, std::int32_t keys = 0) {
        auto& go = Engine::GameObject::Create("MainPlayer");
        auto& main = go.AddComponent<Logic::Player::MainPlayer>();
        auto attr = std::make_shared<Logic::Player::PlayerAttr>();
        attr->SetRoleId(kRole);
        attr->SetRoleName("Rowan");
        attr->SetLevel(level);
        attr->AnalyzingCopy(schedule);
        attr->SetKeyCount(keys);
        main.SetRoleAttr(attr);
        auto item = std::make_shared<Logic::Player::PlayerItem>();
        item->SerializeDefaultEquip(1);
        main.SetRoleItem(item);
        Logic::Player::PlayerLogic::SetMainPlayer(&main, kRole);
        return *attr;
    }

    /// Shows the window through the window manager and runs frames until its preparation has ended.
    void Show(UIStructure::UIFlag id, std::any arg = {}) {
        UIStructure::UITaskHost::Instance()->StartTask(UIStructure::UIMgr::Instance().ShowUISync(id, std::move(arg)));
        for (int i = 0; i < 60 && !UIStructure::UIMgr::Instance().PendingList().empty(); ++i) Frames();
        Frames(2);
    }
    /// Shows the window with no argument and runs frames until its own showing task has ended too.
    template <class W>
    W* ShowWindow(UIStructure::UIFlag id) {
        UIStructure::UITaskHost::Instance()->StartTask(UIStructure::UIMgr::Instance().ShowUISync(id, {}));
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            auto* wnd = Wnd<W>(id);
            if (wnd && UIStructure::UIMgr::Instance().PendingList().empty() && wnd->ReadyShow()) return wnd;
        }
        ADD_FAILURE() << "the window did not show:\n" << LogText();
        return nullptr;
    }
    template <class W>
    W* Wnd(UIStructure::UIFlag id) {
        return dynamic_cast<W*>(UIStructure::UIMgr::Instance().GetUIWnd(id));
    }
    /// Everything the game logged so far, for a failure's message.
    std::string LogText() {
        Logged("");
        std::string all;
        for (const auto& line : m_log) all += line + "\n";
        return all;
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) m_runtime->RunFrame();
    }
    /// Runs frames for about that many seconds of game time.
    void Seconds(float s) { Frames(static_cast<int>(s * Engine::Time::DEFAULT_FPS) + 1); }
    void RunToEnd(Engine::Task<> task) {
        for (int i = 0; i < 5000 && task.Step(); ++i) Frames(1);
    }

    Engine::GameObject& At(std::string_view path) {
        const auto slash = path.find('/');
        Engine::GameObject* root = nullptr;
        Engine::SceneManager& scenes = m_runtime->Scenes();
        for (std::size_t i = 0; i < scenes.Count() && !root; ++i) root = scenes.At(i).FindRoot(path.substr(0, slash));
        if (!root) root = scenes.Persistent().FindRoot(path.substr(0, slash));
        if (!root) throw std::runtime_error("no object " + std::string(path));
        if (slash == std::string_view::npos) return *root;
        Engine::Transform* t = root->GetTransform().Find(path.substr(slash + 1));
        if (!t) throw std::runtime_error("no object at " + std::string(path));
        return t->Owner();
    }
    bool Shown(std::string_view path) { return At(path).ActiveInHierarchy(); }
    std::string TextAt(std::string_view path) { return At(path).GetComponent<Engine::Text>()->GetText(); }
    /// A finger down and up at the centre of a component's object, through hit testing.
    void Tap(Engine::Component& c) { Tap(c.GetGameObject()); }
    void Tap(std::string_view path) { Tap(At(path)); }
    void Tap(Engine::GameObject& go) {
        const auto& rect = *go.GetComponent<Engine::RectTransform>();
        Engine::Canvas* canvas = rect.FindCanvas();
        const Engine::Vec2 at = Engine::RectUtility::WorldToScreenPoint(canvas->EventCamera(), rect.WorldCenter());
        Engine::TouchInput::Press(0, at);
        Frames();
        Engine::TouchInput::Release(0, at);
        Frames(2);
    }
    /// Whether some shown text anywhere reads text.
    bool ShowsText(std::string_view text) {
        Engine::SceneManager& scenes = m_runtime->Scenes();
        std::vector<Engine::Scene*> all{&scenes.Persistent()};
        for (std::size_t i = 0; i < scenes.Count(); ++i) all.push_back(&scenes.At(i));
        for (const Engine::Scene* scene : all)
            for (std::size_t r = 0; r < scene->RootCount(); ++r)
                for (const Engine::Text* t : scene->Root(r).GetComponentsInChildren<Engine::Text>())
                    if (t->GetText().find(text) != std::string::npos) return true;
        return false;
    }
    bool Logged(std::string_view part) {
        while (Common::DebugEx::PendingCount() > 0) Common::DebugEx::Process();
        Engine::Log::Pump();
        return std::ranges::any_of(m_log, [part](const std::string& s) { return s.find(part) != std::string::npos; });
    }
    /// Saves the newest frame to QEV_SHOT_DIR/name, when that is set.
    void Shot(const std::string& name) {
        const char* dir = std::getenv("QEV_SHOT_DIR");
        if (!dir || !*dir) return;
        Frames();
        m_runtime->Draw();
        std::string error;
        EXPECT_TRUE(
            Engine::Window::SavePng(s_window->ReadPixels(), (std::filesystem::path(dir) / name).string(), error))
            << error;
    }
    /// The screen sizes pictures are taken at: QEV_SHOT_SIZE (such as 2400x1080) alone, else 16:9, 20:9 and 4:3.
    static std::vector<std::pair<int, int>> ShotSizes() {
        if (const char* one = std::getenv("QEV_SHOT_SIZE"); one && *one) {
            int w = 0, h = 0;
            if (std::sscanf(one, "%dx%d", &w, &h) == 2) return {{w, h}};
            ADD_FAILURE() << "QEV_SHOT_SIZE is not WxH: " << one;
            return {};
        }
        return {{1280, 720}, {2400, 1080}, {1024, 768}};
    }
    int StandInShows(UIStructure::UIFlag id) {
        auto* wnd = dynamic_cast<UIStructure::Testing::TestWnd*>(UIStructure::UIMgr::Instance().GetUIWnd(id));
        return wnd ? wnd->m_nShows : 0;
    }

    inline static std::unique_ptr<Engine::Window> s_window;
    inline static std::string s_strError;
    inline static std::string s_strApp;  // the package, read before any test points the game elsewhere
    inline static int s_nWidth = 1280, s_nHeight = 720;
    std::unique_ptr<Engine::Runtime> m_runtime;
    std::vector<std::string> m_log;
    std::vector<std::string> m_events;
    std::filesystem::path m_data;
    std::string m_oldData;

    void StandIn(UIStructure::UIFlag id) {
        m_runtime->Scenes().RegisterSource(
            std::string(UIStructure::UIFlagName(id)), [this, id](Engine::Scene& scene, std::string&) {
                auto& go = Engine::GameObject::Create(std::string(UIStructure::UIFlagName(id)), &scene);
                m_runtime->BeginAwakeBatch();
                go.AddComponent<UIStructure::Testing::TestWnd>().Setup(id, true, 0);
                m_runtime->EndAwakeBatch();
                return true;
            });
    }
};

/// A picture test over a window fixture: it runs only when QEV_SHOT_DIR is set, and each size opens its own screen
/// and sets the fixture up on it (the suite's shared set-up and tear-down are left out).
template <class Base>
class ShotsOf : public Base {
protected:
    static void SetUpTestSuite() {}
    void SetUp() override {
        const char* dir = std::getenv("QEV_SHOT_DIR");
        if (!dir || !*dir) GTEST_SKIP() << "QEV_SHOT_DIR is not set";
    }
    void TearDown() override {}
    /// Opens a screen of that size with the fixture set up on it; false when the test cannot go on.
    bool OpenShotScreen(int width, int height) {
        Base::OpenScreen(width, height);
        Base::SetUp();
        return !Base::IsSkipped() && !Base::HasFatalFailure();
    }
};

}  // namespace Korvane::Qev::Tests
