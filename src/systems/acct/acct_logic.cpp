/*
 * Turns the server's stop message into chat notices: the handler posts the announced time at once
 * and starts the countdown, and the frame step posts the later ones. Both go through
 * AddStopServerChatMsg, which builds the text, keeps it as the last notice and counts it. The
 * countdown state is shared by all instances and runs while the seconds left are above 0.
 */
#include "systems/acct/acct_logic.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "net/game_msg_type.h"
#include "net/net_msg_map.h"
#include "resources/data/system_tips.h"
#include "systems/chat/chat_logic.h"

namespace Korvane::Qev::Logic::Account {

using Data::Tips::SystemTips;

std::unique_ptr<AcctLogic> AcctLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    return std::make_unique<AcctLogic>(netObserver);
}

void AcctLogic::RegistNetMessage() {
    NetObserver().AddNetMsgProcessor(Network::GameMsgType::S2C_STOP_SERVER, this, &AcctLogic::OnMsgStopServer);
}

void AcctLogic::OnMsgStopServer(Network::Account::GameMsg_S2C_StopServer& msg) {
    m_nSeconds = static_cast<float>(msg.m_nTime);
    AddStopServerChatMsg(m_nSeconds);
    // An announced 5 posts "5" now and counts on from 3, so 3, 2 and 1 follow. An announced 2 or
    // less leaves nothing to count.
    m_nSeconds -= ANNOUNCED_SKIP;
}

void AcctLogic::OnUpdate() { Step(Engine::Time::DeltaTime()); }

void AcctLogic::Step(float deltaSeconds) {
    if (m_nSeconds <= 0) return;
    m_nTempTime = std::ceil(m_nSeconds);
    // Many frames share one rounded-up second, 4.9 and 4.1 both giving 5; this check lets a listed
    // second post once.
    if (m_nTempTime != m_nLastSeconds) {
        m_nLastSeconds = m_nTempTime;
        if (std::ranges::find(m_nStopServerSecondsTime, m_nTempTime) != m_nStopServerSecondsTime.end())
            AddStopServerChatMsg(m_nTempTime);
    }
    m_nSeconds -= deltaSeconds;
}

std::string AcctLogic::StopServerText(float nSecond) {
    // 300 gives 5 minutes and 90 rounds up to 2, while exactly 60 is not above the limit and stays
    // 60 seconds.
    const bool minutes = nSecond > m_nConstMinuteTime;
    const float number = minutes ? std::ceil(nSecond / m_nConstMinuteTime) : nSecond;
    const std::string unit = SystemTips::GetTipsContent(minutes ? MINUTES_TIP : SECONDS_TIP);
    // The shortest text that reads back as the same float: "5", "60", "2.5".
    return SystemTips::GetTipsContent(STOP_SERVER_TIP, {fmt::format("{}", number), unit});
}

void AcctLogic::AddStopServerChatMsg(float nSecond) {
    m_strTempStopServerTips = StopServerText(nSecond);
    ++s_nNoticeCount;
    Chat::ChatLogic::AddLocalChatNotification(*m_strTempStopServerTips, Common::ChatChannel::System);
}

void AcctLogic::DestroyAllData() {
    // The last whole second is cleared as well, so a new countdown starting on that same second
    // still posts it.
    m_strTempStopServerTips.reset();
    m_nSeconds = 0;
    m_nLastSeconds = 0;
    m_nTempTime = 0;
}

}  // namespace Korvane::Qev::Logic::Account
