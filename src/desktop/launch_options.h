// The command line every client program shares (qev, qev-drive): where the package and the writable data live,
// the window size and the random seed. Programs add their own options to the same parser.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
}

namespace Korvane::Qev::Desktop {

struct LaunchOptions {
    std::filesystem::path m_appDir;   // the package; by default ../package beside the program's folder
    std::filesystem::path m_dataDir;  // writable; by default $XDG_DATA_HOME/qev
    int m_nWidth = 1280;
    int m_nHeight = 720;
    std::uint64_t m_nSeed = 1;
};

/// Adds --app-dir, --data-dir, --size WxH and --seed to app, filling options once it has parsed.
void AddLaunchOptions(CLI::App& app, LaunchOptions& options);

/// Parses argv. Returns an exit code when the program should stop at once (after --help, or a bad argument,
/// reported in one line on standard error as "program: what"); nullopt to go on. Fills the defaults of the
/// folders left unset.
std::optional<int> ParseLaunch(CLI::App& app, LaunchOptions& options, int argc, char** argv);

/// Reads "1280x720"; false when it is not two positive sizes of at most 16384.
bool ParseSize(std::string_view text, int& width, int& height);

}  // namespace Korvane::Qev::Desktop
