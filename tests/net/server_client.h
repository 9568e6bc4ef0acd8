// A plain blocking client of the stand-in server for the tests that speak to it frame by frame: connect, log in
// (creating the role), claim items, and start a server on free ports.
#pragma once

#include <gtest/gtest.h>

#include <asio.hpp>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "net/messages/message_catalogue.h"
#include "stand_in_server.h"
#include "wire_helpers.h"

namespace Korvane::Qev::Network::Testing {

using namespace std::chrono_literals;

class SyncClient {
public:
    explicit SyncClient(std::uint16_t port) {
        m_socket.connect({asio::ip::address_v4::loopback(), port});
        m_socket.non_blocking(true);
    }
    void Send(const GameMsgBase& msg) { SendBytes(Encode(msg)); }
    void SendBytes(const Bytes& bytes) {
        m_socket.non_blocking(false);
        asio::error_code ec;
        asio::write(m_socket, asio::buffer(bytes), ec);
        m_socket.non_blocking(true);
    }
    /// The next message, or null when none came in time or the server closed the connection.
    MessagePtr Next() {
        const auto end = std::chrono::steady_clock::now() + 3s;
        while (m_pending.empty() && std::chrono::steady_clock::now() < end) {
            std::uint8_t chunk[4096];
            asio::error_code ec;
            const auto n = m_socket.read_some(asio::buffer(chunk), ec);
            if (ec == asio::error::would_block) {
                std::this_thread::sleep_for(1ms);
                continue;
            }
            if (ec) {
                m_bClosed = true;
                break;
            }
            m_in.Append({chunk, n});
            FrameDecoder::DecodeMsgCumulative(m_in, [&](MessagePtr m) { m_pending.push_back(std::move(m)); });
        }
        if (m_pending.empty()) return nullptr;
        auto m = std::move(m_pending.front());
        m_pending.erase(m_pending.begin());
        return m;
    }
    template <class M>
    std::unique_ptr<M> Expect() {
        auto m = Next();
        if (!m || !m->As<M>()) return nullptr;
        return std::unique_ptr<M>(static_cast<M*>(m.release()));
    }
    /// The next message of type M, passing over the others; null when none came in time.
    template <class M>
    std::unique_ptr<M> Await() {
        for (auto m = Next(); m; m = Next())
            if (m->As<M>()) return std::unique_ptr<M>(static_cast<M*>(m.release()));
        return nullptr;
    }
    bool Closed() {
        Next();
        return m_bClosed;
    }

private:
    asio::io_context m_io;
    asio::ip::tcp::socket m_socket{m_io};
    NetReadBuffer m_in{FrameDecoder::BUFFER_STEP};
    std::vector<MessagePtr> m_pending;
    bool m_bClosed = false;
};

struct LoggedIn {
    std::unique_ptr<SyncClient> m_game;
    std::string m_token;
    std::unique_ptr<Login::GameMsg_S2C_Login_Suc> m_reply;
    /// The current vitality the server told after the login; 0 when it told none.
    std::int32_t m_nVitality = 0;
};

/// Account login, then game login with the token; creates the role when the account has none.
inline LoggedIn LogIn(Server::StandInServer& server, const std::string& account) {
    LoggedIn out;
    SyncClient acct(server.AccountPort());
    EXPECT_TRUE(acct.Expect<Login::MsgConnected>());
    Login::GameMsg_C2S_Acct_Login login;
    login.m_Account = account;
    acct.Send(login);
    auto reply = acct.Expect<Login::GameMsg_S2C_Acct_Login>();
    if (!reply) return out;
    EXPECT_EQ(reply->m_Port, server.GamePort());
    out.m_token = reply->m_AccToken;
    out.m_game = std::make_unique<SyncClient>(static_cast<std::uint16_t>(reply->m_Port));
    EXPECT_TRUE(out.m_game->Expect<Login::MsgConnected>());
    Login::GameMsg_C2S_Login game;
    game.m_AccToken = reply->m_AccToken;
    game.m_Sessionkey = reply->m_Sessionkey;
    out.m_game->Send(game);
    auto next = out.m_game->Next();
    if (next && next->As<Login::GameMsg_S2C_Acct_Create_Role>()) {
        Login::GameMsg_C2S_Acct_Create_Role create;
        create.m_strNickname = account + "_role";
        out.m_game->Send(create);
        next = out.m_game->Next();
    }
    if (next && next->As<Login::GameMsg_S2C_Login_Suc>())
        out.m_reply.reset(static_cast<Login::GameMsg_S2C_Login_Suc*>(next.release()));
    // The homeland follows every login: the role's level and experience.
    if (out.m_reply) {
        auto homeland = out.m_game->Expect<Homeland::GameMsg_S2C_Homeland_Info_Change>();
        EXPECT_TRUE(homeland);
        if (homeland) {
            EXPECT_EQ(homeland->m_RoleId, out.m_reply->m_RoleInfo.m_RoleId);
            EXPECT_EQ(homeland->m_HomelandLevel, out.m_reply->m_RoleInfo.m_RoleLevel);
            EXPECT_EQ(homeland->m_HomelandScore, out.m_reply->m_RoleInfo.m_RoleScore);
        }
        // The role's vitality may follow; a server-time request marks where the login's messages end.
        out.m_game->Send(Time::GameMsg_C2S_Time_GetServerTime{});
        for (auto m = out.m_game->Next(); m && !m->As<Time::GameMsg_S2C_Time_GetServerTime_Response>();
             m = out.m_game->Next()) {
            const auto* vitality = m->As<Player::GameMsg_S2C_PlayerAtt_Change>();
            if (!vitality) {
                ADD_FAILURE() << "unexpected message " << m->GetMsgType() << " after the login";
                continue;
            }
            out.m_nVitality = vitality->m_dicAttChange.Get(Common::PlayerAttribute::CUR_VIT).value_or(0);
        }
    }
    return out;
}

/// Claims count of an item as a dug block's drop; the stack it lands in.
inline std::optional<Item::ItemMsgInfo> Grant(SyncClient& game, std::int32_t itemId, std::int32_t count) {
    Item::GameMsg_C2S_Item_Add drop;
    drop.m_nItemID = itemId;
    drop.m_nItemCnt = count;
    drop.m_nType = 1;
    game.Send(drop);
    auto added = game.Expect<Item::GameMsg_S2C_Item_Change>();
    if (!added || !added->m_ItemList) return std::nullopt;
    return (*added->m_ItemList)[0];
}

inline std::unique_ptr<Server::StandInServer> StartServer(const std::filesystem::path& state = {},
                                                          const std::filesystem::path& appDir = {}) {
    EnsureFactory();
    auto server = std::make_unique<Server::StandInServer>(Server::ServerOptions{appDir, state, 0, 0});
    std::string error;
    EXPECT_TRUE(server->Start(error)) << error;
    return server;
}

}  // namespace Korvane::Qev::Network::Testing
