// The server-stop notices: the game server's stop announcement becomes a countdown that posts notices into the
// system chat channel at fixed whole seconds (five minutes ahead, then 60, 30 and the last five seconds). Its
// state is class-wide; the logic manager owns the instance and steps it every frame. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/logic/base_logic.h"
#include "net/messages/login_messages.h"

namespace Korvane::Qev::Logic::Account {

class AcctLogic : public BaseLogic {
public:
    static constexpr std::string_view STOP_SERVER_TIP = "Chat_System_StopServer";
    static constexpr std::string_view MINUTES_TIP = "Time_Tips_0";
    static constexpr std::string_view SECONDS_TIP = "Time_Tips_1";
    /// The countdown starts this many seconds below the announced time, which was posted already.
    static constexpr float ANNOUNCED_SKIP = 2;

    static std::unique_ptr<AcctLogic> CreateLogic(Network::NetMsgObserver& netObserver);
    explicit AcctLogic(Network::NetMsgObserver& netObserver) : BaseLogic(netObserver) {}

    /// Binds 55.
    void RegistNetMessage() override;
    /// The countdown step, every frame.
    static void OnUpdate();
    /// The countdown step with an explicit frame duration in seconds.
    static void Step(float deltaSeconds);
    /// Posts one notice for nSecond seconds left.
    static void AddStopServerChatMsg(float nSecond);
    /// The text of that notice.
    static std::string StopServerText(float nSecond);
    /// Drops the last notice and stops the countdown.
    static void DestroyAllData();

    void OnMsgStopServer(Network::Account::GameMsg_S2C_StopServer& msg);

    static float Seconds() { return m_nSeconds; }
    /// Notices posted since the start of the run.
    static std::size_t NoticeCount() { return s_nNoticeCount; }
    static const std::optional<std::string>& LastNotice() { return m_strTempStopServerTips; }

    /// The whole seconds at which a notice is posted.
    static constexpr std::array<float, 8> m_nStopServerSecondsTime{300, 60, 30, 5, 4, 3, 2, 1};
    /// Seconds of a minute; above it a notice counts minutes.
    static constexpr float m_nConstMinuteTime = 60;

private:
    inline static float m_nSeconds = 0;      // seconds left; the countdown runs while above 0
    inline static float m_nLastSeconds = 0;  // the last whole second the countdown saw
    inline static float m_nTempTime = 0;     // the current whole second (seconds left rounded up)
    inline static std::optional<std::string> m_strTempStopServerTips;
    inline static std::size_t s_nNoticeCount = 0;
};

}  // namespace Korvane::Qev::Logic::Account
