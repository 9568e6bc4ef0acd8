// qev-server: the stand-in account and game server on loopback, until interrupted.
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "core/log/debug_ex.h"
#include "stand_in_server.h"

namespace {
// The handlers do no more than set these flags, because little else is allowed inside a signal
// handler; the loop in main does the work.
std::atomic<bool> s_bStop{false};
std::atomic<bool> s_bAnnounceStop{false};
void OnSignal(int) { s_bStop = true; }
void OnAnnounceSignal(int) { s_bAnnounceStop = true; }
}  // namespace

// Returns 2 for bad arguments, 1 when the server cannot start, and 0 after a requested stop or a
// help request.
int main(int argc, char** argv) {
    using namespace Korvane::Qev;
    CLI::App app{"Stand-in account and game server for development and tests (loopback only)."};
    Server::ServerOptions options;
    app.add_option("--app-dir", options.m_appDir, "The packed game (tables are read from it)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--state", options.m_stateFile, "JSON file of roles and bags; kept in memory when absent");
    app.add_option("--account-port", options.m_nAccountPort, "Account server port (0 picks a free one)");
    app.add_option("--game-port", options.m_nGamePort, "Game server port (0 picks a free one)");
    std::int32_t stopNotice = 300;
    app.add_option("--stop-notice", stopNotice,
                   "Seconds ahead that SIGUSR1 announces a stop to every logged-in client (nothing stops)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 also reports --help as a ParseError, with exit code 0; app.exit then prints the
        // help text.
        if (e.get_exit_code() == 0) return app.exit(e);
        std::fprintf(stderr, "qev-server: %s\n", e.what());
        return 2;
    }

    Server::StandInServer server(options);
    std::string error;
    if (!server.Start(error)) {
        std::fprintf(stderr, "qev-server: %s\n", error.c_str());
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::signal(SIGUSR1, OnAnnounceSignal);
    // Printed after Start, when a port given as 0 has been replaced by a real one, and after the
    // handlers are set, so a script that waits for this line can send signals at once.
    fmt::print("qev-server: account port {}, game port {}\n", server.AccountPort(), server.GamePort());
    std::fflush(stdout);
    constexpr auto LOG_INTERVAL = std::chrono::milliseconds(20);
    while (!s_bStop) {
        // The exchange clears the flag as it reads it, so one signal gives one announcement;
        // several within one round count as one.
        if (s_bAnnounceStop.exchange(false)) server.AnnounceStop(stopNotice);
        while (Common::DebugEx::PendingCount() > 0) Common::DebugEx::Process();
        std::this_thread::sleep_for(LOG_INTERVAL);
    }
    server.Stop();
    return 0;
}
