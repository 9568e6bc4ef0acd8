#include "desktop/app_shell.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "core/sdk/desktop_sdk_adapters.h"
#include "desktop/key_map.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/scene_file.h"
#include "engine/input/key_input.h"
#include "engine/input/touch_input.h"
#include "engine/platform/device_info.h"
#include "engine/platform/files.h"
#include "engine/platform/log.h"
#include "engine/platform/time.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/widgets/event_system.h"
#include "ui/core/ui_flag.h"
#include "ui/core/ui_mgr.h"
#include "world/world_tables.h"

namespace Korvane::Qev::Desktop {
namespace fs = std::filesystem;

AppShell::AppShell(LaunchOptions options) : m_options(std::move(options)) {}

AppShell::~AppShell() {
    // Scenes and their GL objects go before the context.
    m_runtime.reset();
    m_window.reset();
}

bool AppShell::ReadStartup(std::string& error) {
    const fs::path file = m_options.m_appDir / STARTUP_FILE;
    if (!fs::exists(file)) return true;  // a bare package starts the default scene
    std::ifstream in(file);
    nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        error = file.string() + ": not valid JSON";
        return false;
    }
    if (json.contains("scene")) {
        if (!json["scene"].is_string()) {
            error = file.string() + ": 'scene' must be text";
            return false;
        }
        m_strStartScene = json["scene"].get<std::string>();
    }
    if (json.contains("bundles"))
        for (const auto& b : json["bundles"])
            if (b.is_string()) m_preload.push_back(b.get<std::string>());
    return true;
}

bool AppShell::Start(bool headless, std::string& error) {
    m_bHeadless = headless;
    std::error_code ec;
    fs::create_directories(m_options.m_dataDir, ec);
    if (ec)
        Engine::Log::Warningf("AppShell data folder {} cannot be made: {}", m_options.m_dataDir.string(), ec.message());
    if (!ReadStartup(error)) return false;
    // The world's table managers must be in place before the start-up chain loads the static tables.
    Logic::Terrain::InstallWorldTables();

    Engine::Runtime::Options runtimeOptions;
    runtimeOptions.m_nSeed = m_options.m_nSeed;
    runtimeOptions.m_nTargetFps = Engine::Time::DEFAULT_FPS;
    m_runtime = std::make_unique<Engine::Runtime>(runtimeOptions);

    Engine::Paths::SetAppDir(fs::absolute(m_options.m_appDir).lexically_normal().string());
    Engine::Paths::SetDataDir(fs::absolute(m_options.m_dataDir).lexically_normal().string());

    Engine::WindowOptions windowOptions;
    windowOptions.m_nWidth = m_options.m_nWidth;
    windowOptions.m_nHeight = m_options.m_nHeight;
    windowOptions.m_bHeadless = headless;
    windowOptions.m_bVsync = !headless;
    m_window = Engine::Window::Create(windowOptions, error);
    if (!m_window) return false;
    Engine::DeviceInfo::SetScreenSize({m_options.m_nWidth, m_options.m_nHeight});
    m_runtime->System<Engine::RenderSystem>();
    m_runtime->System<Engine::TouchInputSystem>();
    m_runtime->System<Engine::KeyInputSystem>();
    m_runtime->System<KeyMapSystem>();
    m_runtime->System<Engine::EventSystem>();

    Sdk::InstallDesktopAdapters();
    Engine::SceneFile::RegisterPackageScenes();
    for (const auto& bundle : m_preload) {
        std::string bundleError;
        const std::string& path = bundle;  // package-relative
        if (!Engine::AssetBundle::Load(path, &bundleError)) {
            error = bundleError.empty() ? path + ": cannot be loaded" : bundleError;
            return false;
        }
    }

    auto& scenes = m_runtime->Scenes();
    if (scenes.HasSource(m_strStartScene))
        scenes.LoadAsync(m_strStartScene, Engine::LoadSceneMode::Single);
    else
        Engine::Log::Warningf("AppShell start scene '{}' has no loader in this build; starting empty", m_strStartScene);
    return true;
}

void AppShell::RunFrame() {
    m_runtime->RunFrame();
    m_bDrawn = false;
    while (auto event = m_window->Poll()) {
        // The mouse stands in for one finger; typed text reaches the focused field.
        Engine::TouchInput::FeedWindowEvent(*event);
        Engine::KeyInput::FeedWindowEvent(*event);
        switch (event->m_type) {
            case Engine::WindowEventType::Quit:
                m_runtime->Quit();
                break;
            case Engine::WindowEventType::FocusGained:
                m_runtime->SetFocus(true);
                break;
            case Engine::WindowEventType::FocusLost:
                m_runtime->SetFocus(false);
                break;
            default:
                break;
        }
    }
}

void AppShell::Draw() {
    m_runtime->Draw();
    m_bDrawn = true;
    // A headless window keeps its back buffer, so a shot can read the newest frame.
    if (m_bHeadless)
        m_window->Flush();
    else
        m_window->SwapBuffers();
}

bool AppShell::QuitRequested() const { return m_runtime && m_runtime->QuitRequested(); }

void AppShell::RequestQuit() {
    if (m_runtime) m_runtime->Quit();
}

bool AppShell::SaveShot(const fs::path& file, std::string& error) {
    if (!m_window) {
        error = "cannot save " + file.string() + ": no window";
        return false;
    }
    if (!m_bDrawn) Draw();
    return Engine::Window::SavePng(m_window->ReadPixels(), file.string(), error);
}

std::string AppShell::StateJson() const {
    if (!m_runtime) return "{}";
    nlohmann::ordered_json state;
    state["frame"] = Engine::Time::FrameCount();
    nlohmann::ordered_json windows = nlohmann::ordered_json::array();
    for (const UIStructure::UIFlag id : UIStructure::UIMgr::Instance().ShownList())
        windows.push_back(std::string(UIStructure::UIFlagName(id)));
    state["windows"] = std::move(windows);
    nlohmann::ordered_json names = nlohmann::ordered_json::array();
    std::size_t objects = 0;
    const auto count = [&objects](const Engine::Scene& scene) {
        for (std::size_t i = 0; i < scene.RootCount(); ++i)
            scene.Root(i).VisitDepthFirst(true, [&objects](const Engine::GameObject& go) {
                objects += go.IsDestroying() ? 0 : 1;
                return true;
            });
    };
    auto& scenes = m_runtime->Scenes();
    for (std::size_t i = 0; i < scenes.Count(); ++i) {
        names.push_back(scenes.At(i).Name());
        count(scenes.At(i));
    }
    count(scenes.Persistent());
    state["scenes"] = std::move(names);
    state["objects"] = objects;
    return state.dump();
}

}  // namespace Korvane::Qev::Desktop
