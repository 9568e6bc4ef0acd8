// Server-time and ping messages. The server-time request always carries 0; the reply is Unix seconds.
#pragma once

#include <cstdint>

#include "net/game_msg_base.h"

namespace Korvane::Qev::Network::Time {

struct GameMsg_C2S_Time_GetServerTime : Message<GameMsg_C2S_Time_GetServerTime, GameMsgType::C2S_TIME_GETSERVERTIME> {
    std::int64_t m_Time = 0;
    template <class IO>
    void Fields(IO& io) {
        io(m_Time);
    }
};

struct GameMsg_S2C_Time_GetServerTime_Response
    : Message<GameMsg_S2C_Time_GetServerTime_Response, GameMsgType::S2C_TIME_GETSERVERTIME_RESPONSE> {
    std::int64_t m_Time = 0;  // seconds since 1970-01-01 00:00 UTC
    template <class IO>
    void Fields(IO& io) {
        io(m_Time);
    }
    static std::unique_ptr<GameMsg_S2C_Time_GetServerTime_Response> CreatMsg() { return CreateMsg(); }
};

/// Never sent.
struct GameMsg_C2S_Ping : Message<GameMsg_C2S_Ping, GameMsgType::C2S_PING> {};
struct GameMsg_S2C_Poing : Message<GameMsg_S2C_Poing, GameMsgType::S2C_PONG> {
    static std::unique_ptr<GameMsg_S2C_Poing> CreatMsg() { return CreateMsg(); }
};

}  // namespace Korvane::Qev::Network::Time
