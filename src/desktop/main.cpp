// qev: the game on the desktop. Opens the window, loads the start scene and runs the fixed-clock frame loop
// until the window closes or the process is asked to stop.
#include <csignal>
#include <cstdio>
#include <random>
#include <thread>

#include <CLI/CLI.hpp>

#include "desktop/app_shell.h"
#include "desktop/frame_clock.h"

namespace {
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }
}  // namespace

int main(int argc, char** argv) {
    using namespace Korvane::Qev::Desktop;
    CLI::App app{"The game.", "qev"};
    LaunchOptions options;
    AddLaunchOptions(app, options);
    if (const auto exit = ParseLaunch(app, options, argc, argv)) return *exit;
    // A played game differs from run to run (names offered, scattered shots); a given seed repeats one.
    if (app.count("--seed") == 0) options.m_nSeed = std::random_device{}();

    AppShell shell(options);
    std::string error;
    if (!shell.Start(false, error)) {
        std::fprintf(stderr, "qev: %s\n", error.c_str());
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    FrameClock clock([&] { shell.RunFrame(); }, [&] { shell.Draw(); });
    while (!shell.QuitRequested()) {
        if (g_stop) shell.RequestQuit();
        if (clock.Tick() == 0) std::this_thread::sleep_for(std::chrono::duration<double>(clock.UntilNextFrame()));
    }
    return 0;
}
