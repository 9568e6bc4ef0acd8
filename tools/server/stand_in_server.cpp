#include "stand_in_server.h"

#include <fmt/format.h>

#include "net/msg_factory.h"
#include "rules/rules.h"
#include "server_core.h"

namespace Korvane::Qev::Server {

using asio::ip::tcp;

namespace {

void Accept(ServerCore& core, tcp::acceptor& acceptor, bool game) {
    acceptor.async_accept([&core, &acceptor, game](const asio::error_code& ec, tcp::socket socket) {
        if (ec) return;
        ++core.m_nAccepted;
        auto session = std::make_shared<Session>(core, std::move(socket), game);
        std::erase_if(core.m_sessions, [](const auto& w) { return w.expired(); });
        core.m_sessions.push_back(session);
        session->Start();
        Accept(core, acceptor, game);
    });
}

}  // namespace

StandInServer::StandInServer(ServerOptions options) : m_impl(std::make_unique<ServerCore>(std::move(options))) {}

StandInServer::~StandInServer() { Stop(); }

bool StandInServer::Start(std::string& error) {
    // A client in the same process (the tests) may have filled the factory already.
    if (Network::MsgFactory::Empty()) Network::MsgFactoryBuilder::BuilderFactory();
    if (!m_impl->Load(error)) return false;
    return Listen(error);
}

bool StandInServer::Restart(std::string& error) {
    if (m_impl->m_worker.joinable()) return true;
    m_impl->m_io.restart();
    return Listen(error);
}

bool StandInServer::Listen(std::string& error) {
    const auto loopback = asio::ip::address_v4::loopback();
    try {
        for (auto [acceptor, port] : {std::pair{&m_impl->m_account, &m_impl->m_options.m_nAccountPort},
                                      std::pair{&m_impl->m_game, &m_impl->m_options.m_nGamePort}}) {
            const tcp::endpoint endpoint(loopback, *port);
            acceptor->open(endpoint.protocol());
            acceptor->set_option(tcp::acceptor::reuse_address(true));
            acceptor->bind(endpoint);
            acceptor->listen();
            // A restart comes back where the clients look for it.
            *port = acceptor->local_endpoint().port();
        }
    } catch (const std::exception& e) {
        asio::error_code ignored;
        m_impl->m_account.close(ignored);
        m_impl->m_game.close(ignored);
        error = fmt::format("cannot listen on 127.0.0.1: {}", e.what());
        return false;
    }
    Accept(*m_impl, m_impl->m_account, false);
    Accept(*m_impl, m_impl->m_game, true);
    m_impl->m_worker = std::thread([this] { m_impl->m_io.run(); });
    return true;
}

void StandInServer::Stop() {
    if (!m_impl->m_worker.joinable()) return;
    m_impl->m_io.stop();
    m_impl->m_worker.join();
    // A stopped server is gone as a machine that is switched off is: nothing answers on its ports any more and
    // the connections it had are closed, or clients would connect to the listening sockets and wait for ever.
    asio::error_code ignored;
    m_impl->m_account.close(ignored);
    m_impl->m_game.close(ignored);
    for (const auto& weak : m_impl->m_sessions)
        if (auto session = weak.lock()) session->Close();
}

void StandInServer::DropConnections() {
    asio::post(m_impl->m_io, [this] {
        for (const auto& weak : m_impl->m_sessions)
            if (auto session = weak.lock()) session->Close();
    });
}

void StandInServer::AnnounceStop(std::int32_t seconds) {
    asio::post(m_impl->m_io, [this, seconds] { Server::AnnounceStop(*m_impl, seconds); });
}

std::uint16_t StandInServer::AccountPort() const { return m_impl->m_options.m_nAccountPort; }
std::uint16_t StandInServer::GamePort() const { return m_impl->m_options.m_nGamePort; }
std::uint32_t StandInServer::AcceptedCount() const { return m_impl->m_nAccepted; }

}  // namespace Korvane::Qev::Server
