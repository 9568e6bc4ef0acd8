/*
 * Sends a server stop message through the network dispatch, then steps the countdown by hand and
 * checks which notices are posted. The dispatch posts the announced time at once and starts the
 * countdown two seconds below it; AcctLogic::Step lowers it and posts again when a listed second
 * is reached. Countdown and last notice are static, so they are reset around each test. New
 * notices are recognised by a change in NoticeCount, not by their text.
 */
#include "systems/acct/acct_logic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/game_object.h"
#include "net/net_msg_map.h"
#include "resources/data/system_tips.h"
#include "systems/chat/chat_logic.h"

namespace Korvane::Qev::Logic::Account {
namespace {

using Data::Tips::SystemTips;

class StopServerNotices : public ::testing::Test {
protected:
    void SetUp() override {
        SystemTips::Clear();
        // The first placeholder takes the number and the second the unit, minutes or seconds, from
        // the two Time_Tips entries.
        SystemTips::ParseTips("Chat_System_StopServer=stops in {#0} {#1}\nTime_Tips_0=min\nTime_Tips_1=s\n");
        AcctLogic::DestroyAllData();
        m_logic.RegistNetMessage();
        m_observer.Enable();
    }
    void TearDown() override {
        m_observer.ClearNetMsgProcessor();
        AcctLogic::DestroyAllData();
        Chat::ChatLogic::ClearChatData();
        SystemTips::Clear();
    }
    /// Announces a stop in `seconds` through the dispatch, then runs frames of `frame` seconds until the countdown
    /// ends; the notices posted, in order.
    std::vector<std::string> Run(std::int32_t seconds, float frame) {
        std::vector<std::string> notices;
        // The count is compared with its value at the start, so notices from an earlier run are
        // not collected again.
        std::size_t seen = AcctLogic::NoticeCount();
        const auto take = [&] {
            if (AcctLogic::NoticeCount() == seen) return;
            seen = AcctLogic::NoticeCount();
            notices.push_back(*AcctLogic::LastNotice());
        };
        Network::Account::GameMsg_S2C_StopServer stop;
        stop.m_nTime = seconds;
        Network::NetMsgMap::DispatchNetMsg(stop);
        take();
        // At 1/30 s a frame, the limit allows over 3000 seconds, far more than the longest case
        // needs; it only stops a countdown that does not move.
        for (int i = 0; i < 100000 && AcctLogic::Seconds() > 0; ++i) {
            AcctLogic::Step(frame);
            take();
        }
        return notices;
    }

    Network::NetMsgObserver m_observer;
    // Declared after the observer because it is built from it; members are constructed in the
    // order of declaration.
    AcctLogic m_logic{m_observer};
};

TEST_F(StopServerNotices, AnnouncedTimeThenEachListedSecondOnce) {
    // Announcements of a minute or more share these last notices; each case adds only its own
    // beginning.
    const std::vector<std::string> tail = {"stops in 30 s", "stops in 5 s", "stops in 4 s",
                                           "stops in 3 s",  "stops in 2 s", "stops in 1 s"};
    const auto with = [&](std::vector<std::string> head) {
        head.insert(head.end(), tail.begin(), tail.end());
        return head;
    };
    const struct {
        std::int32_t seconds;
        std::vector<std::string> notices;
    } cases[] = {
        // 299 is not listed; 300 itself is not posted twice.
        {300, with({"stops in 5 min", "stops in 60 s"})},
        // 90 / 60 rounded up.
        {90, with({"stops in 2 min", "stops in 60 s"})},
        // 60 is not above a minute, and the countdown starts below it.
        {60, with({"stops in 60 s"})},
        {0, {"stops in 0 s"}},
        {-5, {"stops in -5 s"}},
    };
    for (const auto& [seconds, notices] : cases) {
        AcctLogic::DestroyAllData();
        EXPECT_EQ(Run(seconds, 1.0f / 30), notices) << seconds;
    }
}

TEST_F(StopServerNotices, EveryNoticeIsPostedToTheSystemChatChannel) {
    Chat::ChatLogic::ClearChatData();
    const std::vector<std::string> notices = Run(3, 1.0f / 30);
    const Chat::ChatLogic::ChatList* system = Chat::ChatLogic::GetChatsByChannelID(Common::ChatChannel::System);
    ASSERT_NE(system, nullptr);
    std::vector<std::string> posted;
    for (const auto& chat : *system) posted.push_back(chat->Content());
    EXPECT_EQ(posted, notices);
    // Two empty lists would compare equal above, so this makes sure that something was posted.
    EXPECT_FALSE(posted.empty());
}

// A notice needs a frame that lands in its second. 60.5 does not read as 60, and the next frame is
// already at 58, so that notice is lost, while 0.5 still reads as 1.
TEST_F(StopServerNotices, ALongFrameSkipsTheSecondsItJumpsOver) {
    // Frames of 2.5 s from 298 reach 60.5 then 58, 30.5 then 28, 5.5 then 3, and 0.5.
    EXPECT_EQ(Run(300, 2.5f), (std::vector<std::string>{"stops in 5 min", "stops in 3 s", "stops in 1 s"}));
}

TEST_F(StopServerNotices, ResetStopsTheCountdownAndDropsTheNotice) {
    Network::Account::GameMsg_S2C_StopServer stop;
    stop.m_nTime = 40;
    Network::NetMsgMap::DispatchNetMsg(stop);
    // The countdown starts two seconds below the announced time: 40 - 2 = 38.
    EXPECT_FLOAT_EQ(AcctLogic::Seconds(), 38);
    AcctLogic::DestroyAllData();
    EXPECT_EQ(AcctLogic::Seconds(), 0);
    EXPECT_FALSE(AcctLogic::LastNotice());
    const auto before = AcctLogic::NoticeCount();
    for (int i = 0; i < 100; ++i) AcctLogic::Step(1);
    EXPECT_EQ(AcctLogic::NoticeCount(), before);
}

}  // namespace
}  // namespace Korvane::Qev::Logic::Account
