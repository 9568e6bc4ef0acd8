#include "core/app/game_main.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/task_host.h"
#include "core/app_fixture.h"
#include "core/logic/logic_mgr.h"
#include "core/logic/resource_logic.h"
#include "core/logic/time_logic.h"
#include "engine/platform/device_info.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "net/messages/time_messages.h"
#include "net/net_msg_map.h"
#include "net/server_connect.h"

namespace Korvane::Qev {
namespace {
using Logic::Timer::TimeLogic;

constexpr const char* FIRST_SCENE = R"(<scene>
  <object name="GameMain">
    <GameMain splash="Splash"/>
    <MainTaskHost/>
  </object>
  <object name="Splash" active="false"/>
</scene>)";

class GameMainTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        TimeLogic::Reset();
        Logic::Ress::ResourceLogic::Reset();
        Build(FIRST_SCENE);
        m_main = Engine::GameObject::Find("GameMain")->GetComponent<GameMain>();
    }
    void TearDown() override {
        AppFixture::TearDown();
        TimeLogic::Reset();
        Engine::Time::SetTargetFrameRate(Engine::Time::DEFAULT_FPS);
    }
    static void Answer(std::int64_t seconds) {
        Network::Time::GameMsg_S2C_Time_GetServerTime_Response msg;
        msg.m_Time = seconds;
        Network::NetMsgMap::DispatchNetMsg(msg);
    }
    GameMain* m_main = nullptr;
};

TEST_F(GameMainTest, CreationWiresTheProcessAndShowsTheSplash) {
    ASSERT_NE(m_main, nullptr);
    EXPECT_TRUE(Engine::GameObject::Find("Splash")->ActiveSelf());
    EXPECT_EQ(Engine::Time::TargetFrameRate(), GameMain::TARGET_FRAME_RATE);
    EXPECT_EQ(Engine::DeviceInfo::SleepTimeout(), Engine::DeviceInfo::NEVER_SLEEP);
    EXPECT_TRUE(Logic::LogicMgr::IsRegistered());
    Frames(1);
    Common::DebugEx::Log("first record");
    DrainLog();
    EXPECT_TRUE(Common::GameException::IsInited());
    EXPECT_TRUE(std::filesystem::exists(Common::GameException::LogPath())) << "the day's log file";
    EXPECT_TRUE(m_runtime->IsTaskRunning(*Common::MainTaskHost::Instance(), "ResourceLogic.LoadRes"))
        << "the start-up chain runs on the main task host from the first frame";
}

TEST_F(GameMainTest, TimeAnswersReachTheLogicThroughTheStartUpObserver) {
    Frames(1);
    Answer(TimeLogic::ServerTimeSecond() + 3600);
    EXPECT_GT(TimeLogic::ServerTimeSecond(), m_main->TimeGet() + GameMain::SERVER_TIME_INTERVAL);
    Engine::GameObject::Destroy(m_main->GetGameObject());
    Frames(1);
    EXPECT_FALSE(Logic::LogicMgr::IsRegistered());
    const auto offset = TimeLogic::Offset();
    Answer(0);
    EXPECT_EQ(TimeLogic::Offset(), offset) << "handlers go with the start-up component";
}

TEST_F(GameMainTest, TheMarkMovesWhenTheServerClockJumpsAheadOrBack) {
    Frames(1);
    const std::uint32_t start = m_main->TimeGet();
    const struct {
        std::int64_t m_nShift;
        bool m_bMoves;
    } cases[] = {{5, false}, {31 + 5, true}, {-1, true}};
    for (const auto& [shift, moves] : cases) {
        const std::uint32_t before = m_main->TimeGet();
        Answer(std::int64_t(start) + shift);
        Frames(1);
        if (moves) {
            EXPECT_NE(m_main->TimeGet(), before) << shift;
            EXPECT_NEAR(double(m_main->TimeGet()), double(TimeLogic::ServerTimeSecond()), 1) << shift;
        } else {
            EXPECT_EQ(m_main->TimeGet(), before) << shift;
        }
    }
}

TEST_F(GameMainTest, LosingFocusBlocksTheConnectionAndRegainingItClears) {
    Frames(1);
    m_runtime->SetFocus(false);
    EXPECT_TRUE(Network::ServerConnect::FocusBlocked);
    m_runtime->SetFocus(true);
    EXPECT_FALSE(Network::ServerConnect::FocusBlocked);
}

TEST_F(GameMainTest, TheStartUpChainEndsOnceAndRaisesTheReadyFlag) {
    constexpr int FRAME_LIMIT = 300;
    int frames = 0;
    while (!Logic::Ress::ResourceLogic::IsResReady() && frames < FRAME_LIMIT) {
        Frames(1);
        ++frames;
    }
    EXPECT_TRUE(Logic::Ress::ResourceLogic::IsResReady());
    EXPECT_GE(frames, 3) << "the tips frame and the login window's frame come before the flag";
    EXPECT_FALSE(m_runtime->IsTaskRunning(*Common::MainTaskHost::Instance(), "ResourceLogic.LoadRes"));
}

}  // namespace
}  // namespace Korvane::Qev
