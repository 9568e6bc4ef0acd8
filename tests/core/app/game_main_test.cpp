/*
 * Runs the start-up component in a small scene built from text and checks its effect on
 * process-wide state: frame rate, sleep timeout, message handlers, focus flag and the
 * resource-loading chain. SetUp clears the static logic classes before the scene is built, because
 * building already runs the components' Awake code, and the tests then advance the runtime frame
 * by frame. Server time answers enter through the message map, so they reach the time logic only
 * while the start-up component's handlers are registered. Two further fixtures vary the scene: one
 * leaves out the main task host, the other adds UI objects and a login window scene.
 */
#include "core/app/game_main.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <filesystem>

#include "core/app/task_host.h"
#include "core/app_fixture.h"
#include "core/logic/logic_mgr.h"
#include "core/logic/resource_logic.h"
#include "core/logic/time_logic.h"
#include "engine/assets/scene_file.h"
#include "engine/platform/device_info.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "net/messages/time_messages.h"
#include "net/net_msg_map.h"
#include "net/server_connect.h"
#include "ui/core/loading_mgr.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"

namespace Korvane::Qev {
namespace {
using Logic::Timer::TimeLogic;

// Splash starts inactive, so finding it active after the build proves that the start-up component
// switched it on.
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
    // The runtime is destroyed first, inside the base call, so no live component can touch the
    // clock or frame rate after they are put back for the next test.
    void TearDown() override {
        AppFixture::TearDown();
        TimeLogic::Reset();
        Engine::Time::SetTargetFrameRate(Engine::Time::DEFAULT_FPS);
    }
    // Plays the server's reply by dispatching the message directly, with no connection. It changes
    // the clock only if a handler is registered at that moment.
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
    // Log records are queued, so the queue has to be written out before the log file can be
    // expected on disk.
    DrainLog();
    EXPECT_TRUE(Common::GameException::IsInited());
    EXPECT_TRUE(std::filesystem::exists(Common::GameException::LogPath())) << "the day's log file";
    EXPECT_TRUE(m_runtime->IsTaskRunning(*Common::MainTaskHost::Instance(), "ResourceLogic.LoadRes"))
        << "the start-up chain runs on the main task host from the first frame";
}

TEST_F(GameMainTest, TimeAnswersReachTheLogicThroughTheStartUpObserver) {
    Frames(1);
    Answer(TimeLogic::ServerTimeSecond() + 3600);
    // No frame runs between the answer and this check, so TimeGet still gives the old mark while
    // the logic's clock is already 3600 seconds ahead of where it was.
    EXPECT_GT(TimeLogic::ServerTimeSecond(), m_main->TimeGet() + GameMain::SERVER_TIME_INTERVAL);
    Engine::GameObject::Destroy(m_main->GetGameObject());
    // Destroy takes effect by the end of this frame. The component is gone afterwards, so m_main
    // must not be used below.
    Frames(1);
    EXPECT_FALSE(Logic::LogicMgr::IsRegistered());
    const auto offset = TimeLogic::Offset();
    // With a handler still in place, a server time of 0 would shift the offset enormously, so an
    // unchanged offset shows that nobody received the message.
    Answer(0);
    EXPECT_EQ(TimeLogic::Offset(), offset) << "handlers go with the start-up component";
}

TEST_F(GameMainTest, TheMarkMovesWhenTheServerClockJumpsAheadOrBack) {
    Frames(1);
    const std::uint32_t start = m_main->TimeGet();
    // The cases depend on their order, because each starts from the mark the previous one left. 5
    // seconds ahead leaves the mark at start, and 36 ahead moves it to about start + 36. The last
    // answer, start - 1, is then some 37 seconds behind the mark, and going backwards moves it
    // too.
    const struct {
        std::int64_t m_nShift;
        bool m_bMoves;
    } cases[] = {{5, false}, {31 + 5, true}, {-1, true}};
    for (const auto& [shift, moves] : cases) {
        const std::uint32_t before = m_main->TimeGet();
        // Shifts are counted from the mark taken once at the beginning, not from the current one.
        Answer(std::int64_t(start) + shift);
        Frames(1);
        if (moves) {
            EXPECT_NE(m_main->TimeGet(), before) << shift;
            // One second of tolerance covers the clock ticking over between the frame that set the
            // mark and this read.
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
    // Regaining focus also leaves the static flag clear for later tests, since the fixture's
    // TearDown does not reset it.
    m_runtime->SetFocus(true);
    EXPECT_FALSE(Network::ServerConnect::FocusBlocked);
}

TEST_F(GameMainTest, TheStartUpChainEndsOnceAndRaisesTheReadyFlag) {
    // The chain waits on bundle reads that run on worker threads, so frames are given a little wall time.
    constexpr int FRAME_LIMIT = 5000;
    int frames = 0;
    // SetUp has cleared the ready flag, so the loop cannot end at once on a value left by an
    // earlier test. The limit bounds a chain that never finishes: 5000 frames with 500
    // microseconds of sleep each come to at least 2.5 seconds, after which the first check below
    // fails.
    while (!Logic::Ress::ResourceLogic::IsResReady() && frames < FRAME_LIMIT) {
        Frames(1);
        ++frames;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    EXPECT_TRUE(Logic::Ress::ResourceLogic::IsResReady());
    EXPECT_GE(frames, 3) << "the tips frame and the login window's frame come before the flag";
    EXPECT_FALSE(m_runtime->IsTaskRunning(*Common::MainTaskHost::Instance(), "ResourceLogic.LoadRes"));
}

// Derives from the base fixture rather than GameMainTest, whose SetUp would build a scene that has
// the host.
class StartUpWithoutHostTest : public Testing::AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Logic::Ress::ResourceLogic::Reset();
        // The start-up object alone, in a first scene that lacks the main task host.
        Build(R"(<scene><object name="GameMain"><GameMain splash="Splash"/></object><object name="Splash"/></scene>)");
    }
    void TearDown() override {
        AppFixture::TearDown();
        TimeLogic::Reset();
        Engine::Time::SetTargetFrameRate(Engine::Time::DEFAULT_FPS);
    }
};

TEST_F(StartUpWithoutHostTest, TheChainSaysWhyTheLoginWindowNeverComes) {
    Frames(2);
    EXPECT_TRUE(Logged("ResourceLogic LoadRes, MainTaskHost can not be null."));
    EXPECT_FALSE(Logic::Ress::ResourceLogic::IsResReady());
}

// The first scene with the persistent UI pieces the chain drives, and a login window scene to open.
constexpr const char* FIRST_SCENE_WITH_UI = R"(<scene>
  <object name="GameMain">
    <GameMain splash="Splash"/>
    <MainTaskHost/>
  </object>
  <object name="SplashCamera"><Camera/></object>
  <object name="Splash" active="false"><UISplash camera="SplashCamera"/></object>
  <object name="UITaskHost"><UITaskHost/></object>
  <object name="Loading"><LoadingMgr/></object>
</scene>)";
// The name ui_ownlogin must agree in three places: the window's m_UIID here, the scene source
// registered in SetUp, and the UIFlag the test waits for.
constexpr const char* LOGIN_SCENE = R"(<scene>
  <object name="ui_ownlogin"><UIPlainWnd m_UIID="ui_ownlogin"/></object>
</scene>)";

class StartUpChainTest : public GameMainTest {
protected:
    // Calls the base fixture directly and repeats the resets, because GameMainTest::SetUp would
    // also build its own scene and so add a second GameMain.
    void SetUp() override {
        Testing::AppFixture::SetUp();
        TimeLogic::Reset();
        Logic::Ress::ResourceLogic::Reset();
        UIStructure::UIMgr::Instance().Clear();
        // Registered before the build, so the scene can be found whenever the chain asks for it.
        // The source returns false if either parsing or building fails, with the reason left in
        // error.
        m_runtime->Scenes().RegisterSource("ui_ownlogin", [](Engine::Scene& scene, std::string& error) {
            const auto document = Engine::SceneFile::Parse(LOGIN_SCENE, "Scenes/ui_ownlogin.scene", error, {});
            return document && Engine::SceneFile::Build(*document, scene, error, {});
        });
        Build(FIRST_SCENE_WITH_UI);
        m_main = Engine::GameObject::Find("GameMain")->GetComponent<GameMain>();
    }
    void TearDown() override {
        GameMainTest::TearDown();
        UIStructure::UIMgr::Instance().Clear();
    }
};

TEST_F(StartUpChainTest, OpensTheLoginWindowBehindTheIndicatorAndDropsTheSplashOneFrameLater) {
    using UIStructure::UIFlag;
    auto& ui = UIStructure::UIMgr::Instance();
    // The references are taken while both objects exist and test false once these are destroyed,
    // where a plain pointer would dangle.
    Engine::Ref<Engine::GameObject> splash = Engine::GameObject::Find("Splash");
    Engine::Ref<Engine::GameObject> splashCamera = Engine::GameObject::Find("SplashCamera");
    auto* loading = UIStructure::LoadingMgr::Instance();
    ASSERT_NE(loading, nullptr);
    int indicatorFrames = 0;
    constexpr int FRAME_LIMIT = 5000;
    // Stops on the very frame the login window first shows, which lets the checks below tell that
    // frame from the next. Along the way it counts the frames that end with the indicator in use.
    for (int frames = 0; !ui.IsUIShowing(UIFlag::ui_ownlogin) && frames < FRAME_LIMIT; ++frames) {
        Frames(1);
        indicatorFrames += loading->InUsing() > 0 ? 1 : 0;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_TRUE(ui.IsUIShowing(UIFlag::ui_ownlogin));
    EXPECT_GE(indicatorFrames, 3) << "the tips frame and the window's load run behind the indicator";
    EXPECT_FALSE(Logic::Ress::ResourceLogic::IsResReady()) << "not in the frame the login window opens";
    EXPECT_TRUE(splash);
    EXPECT_EQ(loading->InUsing(), 0);
    EXPECT_FALSE(ui.IgnoreShortcutKey());

    // Exactly one more frame: the ready flag, the removal of splash and camera, and the end of the
    // task must all fall within it.
    Frames(1);
    EXPECT_TRUE(Logic::Ress::ResourceLogic::IsResReady());
    EXPECT_FALSE(splash) << "the splash goes in the same step";
    EXPECT_FALSE(splashCamera);
    EXPECT_FALSE(m_runtime->IsTaskRunning(*Common::MainTaskHost::Instance(), "ResourceLogic.LoadRes"));
    EXPECT_FALSE(Logged("prepare ui failed"));
}

}  // namespace
}  // namespace Korvane::Qev
