/*
 * Checks how TimeLogic derives server time: each answer sets an offset against the device clock,
 * and ServerTimeSecond applies that offset to the current time. Answers are fed straight into the
 * response handler, without a network. The offset is static, so the fixture resets it before and
 * after each test.
 */
#include "core/logic/time_logic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "core/app_fixture.h"
#include "net/messages/time_messages.h"

namespace Korvane::Qev::Logic::Timer {
namespace {
using Network::Time::GameMsg_S2C_Time_GetServerTime_Response;

std::int64_t DeviceSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(Common::DateConvert::Now().time_since_epoch()).count();
}

class TimeLogicTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        TimeLogic::Reset();
    }
    void TearDown() override {
        TimeLogic::Reset();
        AppFixture::TearDown();
    }
    static void Answer(std::int64_t seconds) {
        GameMsg_S2C_Time_GetServerTime_Response msg;
        msg.m_Time = seconds;
        TimeLogic::OnGetServerTimeResponse(&msg);
    }
};

TEST_F(TimeLogicTest, ServerTimeFollowsTheLatestAnswer) {
    EXPECT_NEAR(double(TimeLogic::ServerTimeSecond()), double(DeviceSeconds()), 1) << "device time until an answer";

    Answer(DeviceSeconds() + 3600);
    // A tolerance of one second allows for the clock ticking over between the two reads.
    EXPECT_NEAR(double(TimeLogic::ServerTimeSecond()), double(DeviceSeconds() + 3600), 1);

    // Zero is a valid answer meaning the epoch itself, not a missing value.
    Answer(0);
    EXPECT_LE(TimeLogic::ServerTimeSecond(), 1u) << "the epoch plus the moments since the answer";
    EXPECT_EQ(TimeLogic::LastServerTime(), Common::DateTime{});
}

TEST_F(TimeLogicTest, MissingAndUnrepresentableAnswersAreLoggedAndKeepTheOffset) {
    Answer(DeviceSeconds() - 600);
    const auto offset = TimeLogic::Offset();

    TimeLogic::OnGetServerTimeResponse(nullptr);
    EXPECT_TRUE(Logged("TimeLogic OnGetServerTimeResponse, msg can not be null."));
    // The two limits are far out of range, and MAX_SERVER_SECONDS + 1 is the first value past the
    // accepted end.
    for (const std::int64_t seconds : {std::numeric_limits<std::int64_t>::max(),
                                       std::numeric_limits<std::int64_t>::min(), TimeLogic::MAX_SERVER_SECONDS + 1}) {
        // Cleared each round so that a message from the previous value cannot satisfy the check.
        m_log.clear();
        Answer(seconds);
        EXPECT_TRUE(Logged("out of range")) << seconds;
        EXPECT_EQ(TimeLogic::Offset(), offset) << seconds;
    }
    // The bound itself is still accepted. It lies beyond 32 bits, so the unsigned result stops at
    // 4294967295 instead of wrapping round to a small time.
    Answer(TimeLogic::MAX_SERVER_SECONDS);
    EXPECT_EQ(TimeLogic::ServerTimeSecond(), std::numeric_limits<std::uint32_t>::max()) << "held to 32 bits";
}

}  // namespace
}  // namespace Korvane::Qev::Logic::Timer
