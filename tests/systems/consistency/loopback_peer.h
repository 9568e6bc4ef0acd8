// A blocking client of one stand-in server port for the systems' tests: sends messages and reads the replies
// frame by frame, with a time limit.
#pragma once

#include <gtest/gtest.h>

#include <asio.hpp>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/frame_decoder.h"
#include "net/game_msg_base.h"
#include "net/memory_buffer.h"
#include "net/messages/message_catalogue.h"
#include "stand_in_server.h"

namespace Korvane::Qev::Tests {

/// A blocking client of one server port.
class LoopbackPeer {
public:
    explicit LoopbackPeer(std::uint16_t port) { m_socket.connect({asio::ip::address_v4::loopback(), port}); }
    void Send(const Network::GameMsgBase& msg) {
        Network::NetWriteBuffer out(Network::FrameDecoder::MAX_FRAME_LENGTH);
        ASSERT_TRUE(msg.EncodeMessage(out));
        asio::write(m_socket, asio::buffer(out.Written().data(), out.Written().size()));
    }
    /// The next message; null when none came within a few seconds.
    Network::MessagePtr Next() {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (m_pending.empty() && std::chrono::steady_clock::now() < end) {
            std::uint8_t chunk[8192];
            asio::error_code ec;
            m_socket.non_blocking(true);
            const auto n = m_socket.read_some(asio::buffer(chunk), ec);
            if (ec == asio::error::would_block) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                continue;
            }
            if (ec) break;
            m_in.Append({chunk, n});
            Network::FrameDecoder::DecodeMsgCumulative(
                m_in, [&](Network::MessagePtr m) { m_pending.push_back(std::move(m)); });
        }
        if (m_pending.empty()) return nullptr;
        auto m = std::move(m_pending.front());
        m_pending.erase(m_pending.begin());
        return m;
    }
    template <class M>
    std::unique_ptr<M> Expect() {
        for (auto m = Next(); m; m = Next())
            if (m->As<M>()) return std::unique_ptr<M>(static_cast<M*>(m.release()));
        return nullptr;
    }

private:
    asio::io_context m_io;
    asio::ip::tcp::socket m_socket{m_io};
    Network::NetReadBuffer m_in{Network::FrameDecoder::BUFFER_STEP};
    std::vector<Network::MessagePtr> m_pending;
};

/// A game connection logged in as a new role of the account, and the login reply.
struct EnteredRole {
    std::unique_ptr<LoopbackPeer> m_game;
    std::unique_ptr<Network::Login::GameMsg_S2C_Login_Suc> m_reply;
};

/// Account login, game login with the token, and the role's creation.
inline EnteredRole EnterNewRole(Server::StandInServer& server, const std::string& account) {
    namespace Login = Network::Login;
    EnteredRole out;
    LoopbackPeer acct(server.AccountPort());
    if (!acct.Expect<Login::MsgConnected>()) return out;
    Login::GameMsg_C2S_Acct_Login login;
    login.m_Account = account;
    acct.Send(login);
    auto reply = acct.Expect<Login::GameMsg_S2C_Acct_Login>();
    if (!reply) return out;
    out.m_game = std::make_unique<LoopbackPeer>(static_cast<std::uint16_t>(reply->m_Port));
    if (!out.m_game->Expect<Login::MsgConnected>()) return out;
    Login::GameMsg_C2S_Login game;
    game.m_AccToken = reply->m_AccToken;
    game.m_Sessionkey = reply->m_Sessionkey;
    out.m_game->Send(game);
    auto next = out.m_game->Next();
    if (next && next->As<Login::GameMsg_S2C_Acct_Create_Role>()) {
        Login::GameMsg_C2S_Acct_Create_Role create;
        create.m_strNickname = account;
        create.m_Gender = Common::PlayerSex::Girl;
        out.m_game->Send(create);
        out.m_reply = out.m_game->Expect<Login::GameMsg_S2C_Login_Suc>();
    } else if (next && next->As<Login::GameMsg_S2C_Login_Suc>()) {
        out.m_reply.reset(static_cast<Login::GameMsg_S2C_Login_Suc*>(next.release()));
    }
    return out;
}

}  // namespace Korvane::Qev::Tests
