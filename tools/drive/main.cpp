// qev-drive: the game offscreen, played by a script ('-' reads standard input), as fast as it can run.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include <CLI/CLI.hpp>

#include "desktop/app_shell.h"
#include "desktop/launch_options.h"
#include "engine/assets/asset_bundle.h"
#include "net/msg_factory.h"
#include "resources/data/settings.h"
#include "script_driver.h"
#include "stand_in_server.h"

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
    // Scripts run faster than the disk; bundle reads finish by the next frame so every run sees the same frames.
    Korvane::Engine::AssetBundle::SetReadsFinishByNextFrame(true);
    Desktop::AppShell shell(options);
    Drive::ScriptDriver driver(shell, std::cout);
    std::string error;
    if (!shell.Start(true, error)) {
        std::fprintf(stderr, "qev-drive: %s\n", error.c_str());
        return 1;
    }
    // A private stand-in server on free ports, its state in the data folder, so every run starts from nothing.
    // It starts once the client's start-up has filled the message factory that both share.
    std::unique_ptr<Server::StandInServer> server;
    if (!noServer) {
        constexpr int MAX_START_FRAMES = 600;
        for (int i = 0; i < MAX_START_FRAMES && Network::MsgFactory::Empty(); ++i) shell.RunFrame();
        Server::ServerOptions serverOptions;
        serverOptions.m_appDir = options.m_appDir;
        serverOptions.m_stateFile = options.m_dataDir / "server-state.json";
        std::filesystem::create_directories(options.m_dataDir);
        server = std::make_unique<Server::StandInServer>(serverOptions);
        if (!server->Start(error)) {
            std::fprintf(stderr, "qev-drive: %s\n", error.c_str());
            return 1;
        }
        Data::Setting::ServerSetting::UseServer("127.0.0.1", server->AccountPort());
        Server::StandInServer* running = server.get();
        driver.AddCommand("server",
                          "server stop|start|drop: stop the private server, start it again on its ports with its "
                          "state, or cut its connections as a network would",
                          [running](Drive::ScriptDriver&, std::string_view args) {
                              std::string why;
                              if (args == "stop")
                                  running->Stop();
                              else if (args == "start") {
                                  if (!running->Restart(why)) throw Drive::StepError(why);
                              } else if (args == "drop")
                                  running->DropConnections();
                              else
                                  throw Drive::StepError("server takes stop, start or drop");
                          });
    }

    const int result =
        driver.Run(scriptPath == "-" ? std::cin : file, scriptPath == "-" ? "stdin" : scriptPath, std::cerr);
    return result;
}
