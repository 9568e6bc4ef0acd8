// The client's shell on the desktop: it owns the engine runtime, the window and the drawing, reads the
// package's start-up settings and loads the start scene. qev runs it on the wall clock; qev-drive runs it
// offscreen, frame by frame, as fast as it can.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "desktop/launch_options.h"

namespace Korvane::Engine {
class Runtime;
class Window;
}  // namespace Korvane::Engine

namespace Korvane::Qev::Desktop {

class AppShell {
public:
    static constexpr std::string_view DEFAULT_START_SCENE = "main";
    static constexpr std::string_view STARTUP_FILE = "Config/startup.json";

    explicit AppShell(LaunchOptions options);
    ~AppShell();
    AppShell(const AppShell&) = delete;
    AppShell& operator=(const AppShell&) = delete;

    /// Opens the window (offscreen when headless), reads the start-up settings and queues the start scene.
    /// False, with error, when the package cannot be used.
    bool Start(bool headless, std::string& error);
    /// One game frame, then the window's events.
    void RunFrame();
    void Draw();
    bool QuitRequested() const;
    void RequestQuit();

    Engine::Runtime& Runtime() const { return *m_runtime; }
    const LaunchOptions& Options() const { return m_options; }
    const std::string& StartScene() const { return m_strStartScene; }
    /// Writes the newest drawn frame as a PNG file; false, with error, when it cannot.
    bool SaveShot(const std::filesystem::path& file, std::string& error);
    /// One JSON line: the loaded scenes, the frame number and the number of objects.
    std::string StateJson() const;

private:
    bool ReadStartup(std::string& error);

    LaunchOptions m_options;
    std::unique_ptr<Engine::Window> m_window;
    std::unique_ptr<Engine::Runtime> m_runtime;
    bool m_bDrawn = false;
    std::string m_strStartScene{DEFAULT_START_SCENE};
    std::vector<std::string> m_preload;  // bundles the start scene needs, package-relative
    bool m_bHeadless = false;
};

}  // namespace Korvane::Qev::Desktop
