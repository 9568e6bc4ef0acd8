/*
 * Covers the logic that turns logged codes into on-screen tips: creating it registers a listener
 * with the Messenger, and TipText builds the line to show from the shared SystemTips table.
 */
#include "core/log/fade_tips_logic.h"

#include <gtest/gtest.h>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "net/net_msg_map.h"
#include "resources/data/system_tips.h"

namespace Korvane::Qev::Logic::FadeTips {
namespace {

using Common::Messenger;
using Common::MessengerEventDef;
using Common::MessengerInternal;
using Data::Tips::SystemTips;

TEST(FadeTipsLogic, ListensForCodesToShowAndKeepsItsObserver) {
    Network::NetMsgObserver observer;
    auto logic = FadeTipsLogic::CreateLogic(observer);
    ASSERT_TRUE(logic);
    EXPECT_EQ(&logic->NetObserver(), &observer);
    // A listener of two ints is present, so the default mode finds it; another signature is refused.
    EXPECT_NO_THROW(
        (Messenger<std::int32_t, std::int32_t>::Broadcast(MessengerEventDef::DEBUG_LOG_FADETIPS, 3, 3001701)));
    // The event has a listener, but one taking two ints, so a broadcast without arguments is a
    // signature mismatch and throws.
    EXPECT_THROW(Messenger<>::Broadcast(MessengerEventDef::DEBUG_LOG_FADETIPS), MessengerInternal::BroadcastException);
}

TEST(FadeTipsLogic, TheTipIsTheTableTextFollowedByTheCode) {
    SystemTips::Clear();
    EXPECT_EQ(FadeTipsLogic::TipText(3001701), "Error_DebugLog3001701") << "a missing tip shows its key";
    // The value ends in a space before the line break, and the expected tip has none: the parser
    // trims it, so the code follows the colon directly.
    SystemTips::ParseTips("Error_DebugLog=Something went wrong: \nOther=x");
    EXPECT_EQ(FadeTipsLogic::TipText(3001701), "Something went wrong:3001701");
    EXPECT_EQ(FadeTipsLogic::TipText(-5), "Something went wrong:-5");
    // The table is static, so it is emptied again for the tests that follow.
    SystemTips::Clear();
}

}  // namespace
}  // namespace Korvane::Qev::Logic::FadeTips
