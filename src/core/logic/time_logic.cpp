/*
 * Turns each accepted server answer into an offset that is added to the device clock on every
 * read. A request goes out through SendGetServerTimeMsg, its answer reaches
 * OnGetServerTimeResponse by way of the bound handler, and ServerTime and ServerTimeSecond use the
 * result. Until the first accepted answer the offset is zero, so both give the device's own time.
 */
#include "core/logic/time_logic.h"

#include <fmt/format.h>

#include "core/common/game_func.h"
#include "core/log/debug_ex.h"
#include "net/messages/time_messages.h"
#include "net/net_msg_map.h"
#include "net/network_mgr.h"

namespace Korvane::Qev::Logic::Timer {
using Network::Time::GameMsg_C2S_Time_GetServerTime;
using Network::Time::GameMsg_S2C_Time_GetServerTime_Response;

namespace {
constexpr std::int32_t CODE_MISSING_ANSWER = 3030601;
constexpr std::int32_t CODE_ANSWER_OUT_OF_RANGE = 3030602;
constexpr std::int64_t MS_PER_SECOND = 1000;
}  // namespace

std::unique_ptr<TimeLogic> TimeLogic::CreatLogic(Network::NetMsgObserver& netObserver) {
    return std::make_unique<TimeLogic>(netObserver);
}

void TimeLogic::RegistNetMessage() {
    NetObserver().AddNetMsgProcessor(Network::GameMsgType::S2C_TIME_GETSERVERTIME_RESPONSE, this,
                                     &TimeLogic::OnMsgServerTime);
}

void TimeLogic::SendGetServerTimeMsg() {
    auto msg = GameMsg_C2S_Time_GetServerTime::CreateMsg();
    msg->m_Time = 0;
    Network::NetworkMgr::SendMsg(std::move(msg));
}

void TimeLogic::OnMsgServerTime(GameMsg_S2C_Time_GetServerTime_Response& msg) { OnGetServerTimeResponse(&msg); }

void TimeLogic::OnGetServerTimeResponse(const GameMsg_S2C_Time_GetServerTime_Response* msg) {
    if (msg == nullptr) {
        Common::DebugEx::LogError("TimeLogic OnGetServerTimeResponse, msg can not be null.", CODE_MISSING_ANSWER);
        return;
    }
    // Must come before the multiplication below: the limit is about 4.6 billion seconds, so the
    // product stays near 4.6 trillion milliseconds, well within 64 bits.
    if (msg->m_Time > MAX_SERVER_SECONDS || msg->m_Time < -MAX_SERVER_SECONDS) {
        Common::DebugEx::LogError(
            fmt::format("TimeLogic OnGetServerTimeResponse, server time {} is out of range.", msg->m_Time),
            CODE_ANSWER_OUT_OF_RANGE);
        return;
    }
    // An answer of 1000 s while the device shows 990 s stores an offset of +10 s. m_ServerTime is
    // a snapshot and does not advance.
    m_ServerTime = Common::DateConvert::GetDateTimeByTimeStamp(msg->m_Time * MS_PER_SECOND);
    m_TimeServerOffset = m_ServerTime - Common::DateConvert::Now();
}

Common::DateTime TimeLogic::ServerTime() { return Common::DateConvert::Now() + m_TimeServerOffset; }

std::uint32_t TimeLogic::ServerTimeSecond() { return Common::GameFunc::ConvertDateTimeToSecond(ServerTime()); }

void TimeLogic::Reset() {
    m_ServerTime = {};
    m_TimeServerOffset = {};
}

}  // namespace Korvane::Qev::Logic::Timer
