#include "desktop/app_shell.h"

#include <nlohmann/json.hpp>

#include <fstream>

#include "engine/platform/log.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"

namespace Korvane::Qev::Desktop {
namespace fs = std::filesystem;

AppShell::AppShell(LaunchOptions options) : m_options(std::move(options)) {}

AppShell::~AppShell() = default;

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

    Engine::Runtime::Options runtimeOptions;
    runtimeOptions.m_nSeed = m_options.m_nSeed;
    runtimeOptions.m_nTargetFps = Engine::Time::DEFAULT_FPS;
    m_runtime = std::make_unique<Engine::Runtime>(runtimeOptions);

    // PENDING: Window (open m_options.m_nWidth x m_nHeight, offscreen when m_bHeadless)
    // PENDING: RenderSystem (m_runtime->System<RenderSystem>() once the window has its context)
    // PENDING: Paths (application folder m_options.m_appDir, data folder m_options.m_dataDir)
    // PENDING: SceneFiles (register the package's Scenes/*.scene with m_runtime->Scenes())
    // PENDING: AssetBundle (load m_preload before the start scene)

    auto& scenes = m_runtime->Scenes();
    if (scenes.HasSource(m_strStartScene))
        scenes.LoadAsync(m_strStartScene, Engine::LoadSceneMode::Single);
    else
        Engine::Log::Warningf("AppShell start scene '{}' has no loader in this build; starting empty", m_strStartScene);
    return true;
}

void AppShell::RunFrame() {
    m_runtime->RunFrame();
    // PENDING: Window (poll events: quit requests m_runtime->Quit(), focus calls SetFocus)
}

void AppShell::Draw() {
    m_runtime->Draw();
    // PENDING: Window (swap)
}

bool AppShell::QuitRequested() const { return m_runtime && m_runtime->QuitRequested(); }

void AppShell::RequestQuit() {
    if (m_runtime) m_runtime->Quit();
}

bool AppShell::SaveShot(const fs::path& file, std::string& error) {
    // PENDING: RenderSystem (read the drawn pixels from the window and save them as file)
    error = "cannot save " + file.string() + ": this build draws nothing yet";
    return false;
}

std::string AppShell::StateJson() const {
    if (!m_runtime) return "{}";
    nlohmann::ordered_json state;
    state["frame"] = Engine::Time::FrameCount();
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
