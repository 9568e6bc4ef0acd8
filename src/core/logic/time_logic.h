// Server time. The game judges cooldowns, advert limits and end times by the server's clock; this logic keeps
// the difference between that clock and the device's, learned from each answer to a time request. The logic
// manager owns the instance; the offset is class-wide and survives logins and scene changes. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "core/common/date_convert.h"
#include "core/logic/base_logic.h"

namespace Korvane::Qev::Network::Time {
struct GameMsg_S2C_Time_GetServerTime_Response;
}

namespace Korvane::Qev::Logic::Timer {

class TimeLogic : public BaseLogic {
public:
    static std::unique_ptr<TimeLogic> CreatLogic(Network::NetMsgObserver& netObserver);
    explicit TimeLogic(Network::NetMsgObserver& netObserver) : BaseLogic(netObserver) {}

    void RegistNetMessage() override;
    static void OnUpdate() {}
    /// Sends one time request; the network layer decides whether the current connection sends it.
    static void SendGetServerTimeMsg();
    /// The server's clock now, as a date-time.
    static Common::DateTime ServerTime();
    /// The server's Unix time in whole seconds, held to 0..4294967295.
    static std::uint32_t ServerTimeSecond();

    /// A missing answer is logged and changes nothing; an answer outside the dates the clock can hold is
    /// logged and keeps the old offset.
    static void OnGetServerTimeResponse(const Network::Time::GameMsg_S2C_Time_GetServerTime_Response* msg);

    /// The latest answer's server time, and the offset server minus device; tests read and reset them.
    static Common::DateTime LastServerTime() { return m_ServerTime; }
    static Common::DateTime::duration Offset() { return m_TimeServerOffset; }
    static void Reset();

    /// Server seconds this far from 1970 are accepted: both the date and its distance from any date the
    /// device can show then fit the clock (whose range is about 292 years either side of 1970).
    static constexpr std::int64_t MAX_SERVER_SECONDS =
        std::chrono::duration_cast<std::chrono::seconds>(Common::DateTime::duration::max()).count() / 2;

private:
    void OnMsgServerTime(Network::Time::GameMsg_S2C_Time_GetServerTime_Response& msg);

    inline static Common::DateTime m_ServerTime{};
    inline static Common::DateTime::duration m_TimeServerOffset{};
};

}  // namespace Korvane::Qev::Logic::Timer
