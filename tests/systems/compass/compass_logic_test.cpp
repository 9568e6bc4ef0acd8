#include "systems/compass/compass_logic.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/app/task_host.h"
#include "core/app_fixture.h"
#include "net/net_msg_map.h"
#include "resources/data/settings.h"
#include "systems/login/login_logic.h"

namespace Korvane::Qev::Logic::Compass {
namespace {

using Data::Setting::ServerSetting;
using Login::LoginLogic;

class CompassLogicTest : public Testing::AppFixture {
protected:
    void TearDown() override {
        ServerSetting::SetIsCompassOpen(false);
        ServerSetting::SetCompassUrl("");
        LoginLogic::s_UserName.clear();
        LoginLogic::s_PUID.clear();
        AppFixture::TearDown();
    }
    Network::NetMsgObserver m_observer;
};

TEST_F(CompassLogicTest, ReportOffMakesNoHostAndPostsNothing) {
    ServerSetting::SetIsCompassOpen(false);
    const auto logic = CompassLogic::CreateLogic(m_observer);
    EXPECT_EQ(CompassLogic::TaskHost(), nullptr);
    EXPECT_EQ(Engine::GameObject::Find(std::string(CompassLogic::s_CompassTaskHostName)), nullptr);
    CompassLogic::SendGameLogin(static_cast<int>(GameLoginType::Setup), static_cast<int>(OperateStatusType::Suc), "");
    Frames(3);
    EXPECT_FALSE(Logged("Compass errror")) << "the report is off, so nothing is attempted";
}

TEST_F(CompassLogicTest, FormHoldsTheFieldsInOrderAndLeavesOutAnEmptyError) {
    LoginLogic::s_UserName = "device-7";
    LoginLogic::s_PUID = "GUEST";
    const auto form = CompassLogic::BuildForm(4, 1, "");
    const Engine::HttpFields expected{
        {"pid", "0"},      {"spid", "0"},      {"puid", "GUEST"}, {"username", "device-7"},
        {"serverid", "0"}, {"operateid", "4"}, {"status", "1"}};
    EXPECT_EQ(form, expected);
    const auto failed = CompassLogic::BuildForm(3, 0, "no network");
    ASSERT_EQ(failed.size(), expected.size() + 1);
    EXPECT_EQ(failed.back(), (std::pair<std::string, std::string>{"errormsg", "no network"}));
}

TEST_F(CompassLogicTest, ReportOnPostsOnItsHostAndLogsAFailedPost) {
    ServerSetting::SetIsCompassOpen(true);
    // Nothing listens on port 1 of the loopback, so the post fails at once.
    ServerSetting::SetCompassUrl("http://127.0.0.1:1/");
    const auto logic = CompassLogic::CreateLogic(m_observer);
    Common::SingleTaskHost* host = CompassLogic::TaskHost();
    ASSERT_NE(host, nullptr);
    const auto again = CompassLogic::CreateLogic(m_observer);
    EXPECT_EQ(CompassLogic::TaskHost(), host) << "a second creation keeps the one host";
    CompassLogic::SendGameLogin(static_cast<int>(GameLoginType::ClickLoginButton),
                                static_cast<int>(OperateStatusType::Fail), "timeout");
    for (int i = 0; i < 500 && !Logged("asset load error"); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(Logged("asset load error: http://127.0.0.1:1/gamelogin."));
}

}  // namespace
}  // namespace Korvane::Qev::Logic::Compass
