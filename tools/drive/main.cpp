// qev-drive: the game offscreen, played by a script ('-' reads standard input), as fast as it can run.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "desktop/app_shell.h"
#include "desktop/launch_options.h"
#include "engine/assets/asset_bundle.h"
#include "script_driver.h"

int main(int argc, char** argv) {
    using namespace Korvane::Qev;
    CLI::App app{"Plays the game offscreen from a script, one command a line.", "qev-drive"};
    Desktop::LaunchOptions options;
    Desktop::AddLaunchOptions(app, options);
    bool noServer = false;
    std::string scriptPath;
    app.add_flag("--no-server", noServer, "use the package's server settings instead of a private server");
    app.add_option("SCRIPT", scriptPath, "the script; '-' reads standard input")->required();
    if (const auto exit = Desktop::ParseLaunch(app, options, argc, argv)) return *exit;

    std::ifstream file;
    if (scriptPath != "-") {
        file.open(scriptPath);
        if (!file) {
            std::fprintf(stderr, "qev-drive: %s cannot be read\n", scriptPath.c_str());
            return 2;
        }
    }
    // PENDING: qev-server (start a private one on free ports unless noServer)
    (void)noServer;

    // Scripts run faster than the disk; bundle reads finish by the next frame so every run sees the same frames.
    Korvane::Engine::AssetBundle::SetReadsFinishByNextFrame(true);
    Desktop::AppShell shell(options);
    Drive::ScriptDriver driver(shell, std::cout);
    std::string error;
    if (!shell.Start(true, error)) {
        std::fprintf(stderr, "qev-drive: %s\n", error.c_str());
        return 1;
    }
    const int result =
        driver.Run(scriptPath == "-" ? std::cin : file, scriptPath == "-" ? "stdin" : scriptPath, std::cerr);
    return result;
}
