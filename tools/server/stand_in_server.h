// The stand-in account and game server, for development and tests: two listeners on loopback, answering each
// request by the plainest rule that makes the client's feature work, and saving roles to one JSON file.
// It runs on its own worker thread; Start and Stop are called from the owner's thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace Korvane::Qev::Server {

struct ServerOptions {
    std::filesystem::path m_appDir;     // the package; tables are read from it once requests need them
    std::filesystem::path m_stateFile;  // roles and bags; empty keeps them in memory only
    std::uint16_t m_nAccountPort = 0;   // 0 picks a free port
    std::uint16_t m_nGamePort = 0;
};

class StandInServer {
public:
    explicit StandInServer(ServerOptions options);
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    /// Loads the state file and opens both listeners; false with a message when that fails.
    bool Start(std::string& error);
    void Stop();
    /// After Stop, listens again on the same ports, as a machine switched back on. Roles, bags and logins are
    /// kept, so a client that reconnects with its login logs in silently. Does nothing while running.
    bool Restart(std::string& error);

    std::uint16_t AccountPort() const;
    std::uint16_t GamePort() const;
    /// Closes every open connection, as a network cut would; tokens and roles stay.
    void DropConnections();
    /// Tells every logged-in client that the server stops in `seconds`; nothing is stopped by it.
    void AnnounceStop(std::int32_t seconds);
    /// Connections accepted so far on both listeners.
    std::uint32_t AcceptedCount() const;

private:
    bool Listen(std::string& error);

    std::unique_ptr<class ServerCore> m_impl;
};

}  // namespace Korvane::Qev::Server
