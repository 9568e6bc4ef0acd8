#include "core/log/fade_tips_logic.h"

#include <gtest/gtest.h>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"

namespace Korvane::Qev::Logic::FadeTips {
namespace {

using Common::Messenger;
using Common::MessengerEventDef;
using Common::MessengerInternal;

TEST(FadeTipsLogic, ListensForCodesToShow) {
    auto logic = FadeTipsLogic::CreateLogic();
    ASSERT_TRUE(logic);
    // A listener of two ints is present, so the default mode finds it; another signature is refused.
    EXPECT_NO_THROW(
        (Messenger<std::int32_t, std::int32_t>::Broadcast(MessengerEventDef::DEBUG_LOG_FADETIPS, 3, 3001701)));
    EXPECT_THROW(Messenger<>::Broadcast(MessengerEventDef::DEBUG_LOG_FADETIPS), MessengerInternal::BroadcastException);
    EXPECT_EQ(FadeTipsLogic::TipText(3001701), "Error_DebugLog3001701");
    EXPECT_EQ(FadeTipsLogic::TipText(-5), "Error_DebugLog-5");
}

}  // namespace
}  // namespace Korvane::Qev::Logic::FadeTips
