#include "launch_options.h"

#include <unistd.h>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include <CLI/CLI.hpp>

namespace Korvane::Qev::Desktop {
namespace fs = std::filesystem;
namespace {

constexpr int MAX_SIZE = 16384;

fs::path ProgramDir() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

fs::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "qev";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / "qev";
    return fs::temp_directory_path() / "qev";
}

}  // namespace

bool ParseSize(std::string_view text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    const auto number = [](std::string_view s, int& out) {
        const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return !s.empty() && ec == std::errc{} && ptr == s.data() + s.size() && out > 0 && out <= MAX_SIZE;
    };
    int w = 0, h = 0;
    if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) return false;
    width = w, height = h;
    return true;
}

void AddLaunchOptions(CLI::App& app, LaunchOptions& options) {
    app.add_option("--app-dir", options.m_appDir, "the package folder (default: ../package beside the program)");
    app.add_option("--data-dir", options.m_dataDir, "writable data folder (default: $XDG_DATA_HOME/qev)");
    app.add_option_function<std::string>(
           "--size",
           [&options](const std::string& text) {
               if (!ParseSize(text, options.m_nWidth, options.m_nHeight))
                   throw CLI::ValidationError("--size", "'" + text + "' is not WIDTHxHEIGHT, e.g. 1280x720");
           },
           "window size, WIDTHxHEIGHT (default 1280x720)")
        ->type_name("WxH");
    app.add_option("--seed", options.m_nSeed, "random seed, so that a run repeats (qev-drive: 1 by default)");
}

std::optional<int> ParseLaunch(CLI::App& app, LaunchOptions& options, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        std::fprintf(stderr, "%s: %s\n", app.get_name().c_str(), e.what());
        return e.get_exit_code() == 0 ? 2 : e.get_exit_code();
    }
    if (options.m_appDir.empty()) options.m_appDir = ProgramDir().parent_path() / "package";
    if (options.m_dataDir.empty()) options.m_dataDir = DefaultDataDir();
    if (!fs::is_directory(options.m_appDir)) {
        std::fprintf(stderr, "%s: --app-dir %s is not a folder\n", app.get_name().c_str(), options.m_appDir.c_str());
        return 2;
    }
    return std::nullopt;
}

}  // namespace Korvane::Qev::Desktop
