// What the tests of the login road share: a second client that logs one account in from elsewhere, the loaders of
// a packed content as the start-up component sets them, and the killing hit every live monster takes.
#pragma once

#include <algorithm>
#include <asio.hpp>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "combat/battle/hit_data.h"
#include "combat/monster_logic/monster.h"
#include "combat/monster_logic/monster_logic.h"
#include "net/frame_decoder.h"
#include "net/game_msg_type.h"
#include "net/messages/login_messages.h"
#include "net/net_msg_map.h"
#include "net/wire_helpers.h"
#include "player/package_loaders.h"

namespace Korvane::Qev::Tests {

/// A second client in another place: a plain blocking account and game login of one account.
class OtherPlaceClient {
public:
    /// Account login, then the game login; the game server's answer (2), or null.
    Network::MessagePtr LogIn(std::uint16_t accountPort, const std::string& account) {
        asio::ip::tcp::socket acct(m_io);
        acct.connect({asio::ip::address_v4::loopback(), accountPort});
        if (!Expect(acct, {Network::GameMsgType::CONNECTED})) return nullptr;
        Network::Login::GameMsg_C2S_Acct_Login login;
        login.m_Account = account;
        Send(acct, login);
        auto reply = Expect(acct, {Network::GameMsgType::S2C_ACCT_LOGIN_RESP});
        if (!reply) return nullptr;
        m_reply = *reply->As<Network::Login::GameMsg_S2C_Acct_Login>();
        return GameLogin();
    }
    /// The game login again with the token of the last account login, on a new connection: what a reconnection
    /// sends. The first answer that is a login or a kick-out.
    Network::MessagePtr GameLogin() {
        m_game = std::make_unique<asio::ip::tcp::socket>(m_io);
        m_game->connect({asio::ip::address_v4::loopback(), static_cast<std::uint16_t>(m_reply.m_Port)});
        if (!Expect(*m_game, {Network::GameMsgType::CONNECTED})) return nullptr;
        Network::Login::GameMsg_C2S_Login game;
        game.m_AccToken = m_reply.m_AccToken;
        game.m_Sessionkey = m_reply.m_Sessionkey;
        Send(*m_game, game);
        return Expect(*m_game, {Network::GameMsgType::S2C_AUTH_RESPONSE, Network::GameMsgType::S2C_KICK_OUT});
    }
    /// The next kick-out on the game connection, or null.
    Network::MessagePtr AwaitKick() { return Expect(*m_game, {Network::GameMsgType::S2C_KICK_OUT}); }

private:
    static void Send(asio::ip::tcp::socket& socket, const Network::GameMsgBase& msg) {
        const auto bytes = Network::Testing::Encode(msg);
        asio::write(socket, asio::buffer(bytes));
    }
    /// Reads until a message of one of the types arrives; null when the connection ends first.
    Network::MessagePtr Expect(asio::ip::tcp::socket& socket, std::initializer_list<std::uint16_t> types) {
        Network::Testing::EnsureFactory();
        Network::NetReadBuffer in{Network::FrameDecoder::BUFFER_STEP};
        for (int reads = 0; reads < 50; ++reads) {
            Network::MessagePtr found;
            Network::FrameDecoder::DecodeMsgCumulative(in, [&](Network::MessagePtr m) {
                if (!found && std::ranges::find(types, m->GetMsgType()) != types.end()) found = std::move(m);
            });
            if (found) return found;
            std::uint8_t chunk[4096];
            asio::error_code ec;
            const auto n = socket.read_some(asio::buffer(chunk), ec);
            if (ec) return nullptr;
            in.Append({chunk, n});
        }
        return nullptr;
    }

    asio::io_context m_io;
    std::unique_ptr<asio::ip::tcp::socket> m_game;
    Network::Login::GameMsg_S2C_Acct_Login m_reply;
};

inline Network::Login::KickType KickReason(const Network::MessagePtr& msg) {
    const auto* kick = msg ? msg->As<Network::Login::MsgKickOut>() : nullptr;
    return kick ? kick->Reason : Network::Login::KickType::emNone;
}

/// Every live monster takes a killing hit; how many were hit.
inline int KillAll() {
    using Logic::Monster::MonsterLogic;
    int kills = 0;
    for (const std::int64_t uid : std::vector(MonsterLogic::ActiveList()))
        if (Logic::Monster::Monster* monster = MonsterLogic::GetMonster(uid)) {
            Logic::Battle::HitDamageData hit;
            hit.m_nPhysicalDamageValue = 100000;
            hit.m_nMagicDamageValue = 0;
            monster->BeHurt(hit);
            ++kills;
        }
    return kills;
}

}  // namespace Korvane::Qev::Tests
