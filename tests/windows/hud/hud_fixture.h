// The in-world HUD as a player meets it: the sample content packed, a headless landscape screen of the reference
// size with the interface camera, touch input and hit testing, every logic registered, and a new account logged
// in at the stand-in server over real sockets, whose first login leads into the training dungeon, where the
// dungeon entry opens the HUD from its packed scene.
#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/app_fixture.h"
#include "core/common/game_func.h"
#include "core/logic/logic_mgr.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/scene_file.h"
#include "engine/input/touch_input.h"
#include "engine/platform/time.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/rect_transform.h"
#include "net/messages/message_catalogue.h"
#include "net/network_mgr.h"
#include "net/server_connect.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/package_loaders.h"
#include "player/packed_content.h"
#include "resources/data/mission_data_mgr.h"
#include "resources/data/settings.h"
#include "resources/data/static_data.h"
#include "resources/loaders/stage_loaders.h"
#include "stand_in_server.h"
#include "systems/copy/game_copy_logic.h"
#include "systems/login/login_logic.h"
#include "systems/mission/mission_logic.h"
#include "ui/core/loading_mgr.h"
#include "ui/core/ui_mgr.h"
#include "ui/overlays/tips_box_mgr.h"
#include "windows/hud/ui_world_shortcut_wnd.h"
#include "world/world_tables.h"

namespace Korvane::Qev::Tests {

// The window and the packed content are shared by the whole suite, while each test has its own
// data folder, server and bundles. A test calls EnterWithHud first and goes on only if it returns
// true, because Part, Shown and Tap all work through m_hud. Replies from the server arrive only
// while Until or Settle runs; plain Frames does not process the network.
class HudTest : public Testing::AppFixture {
protected:
    static constexpr int WIDTH = 1280, HEIGHT = 720;

    static void SetUpTestSuite() {
        std::string error;
        s_window = Engine::Window::Create({.m_nWidth = WIDTH, .m_nHeight = HEIGHT, .m_bHeadless = true}, error);
        // The error is kept instead of raised here, so that SetUp can skip each test with the
        // reason on a machine that offers no GL context.
        if (!s_window) s_strError = error;
        s_package = PackSampleContent("hud");
    }
    static void TearDownTestSuite() {
        s_window.reset();
        std::filesystem::remove_all(s_package);
    }

    void SetUp() override {
        AppFixture::SetUp();
        // The base is already set up at this point, which is why TearDown still runs the base's
        // part when there is no window.
        if (!s_window) GTEST_SKIP() << "no GL context: " << s_strError;
        Engine::Screen::SetSize(WIDTH, HEIGHT);
        Engine::TouchInput::Reset();
        m_runtime->System<Engine::TouchInputSystem>();
        m_runtime->System<Engine::EventSystem>();
        Common::GameFunc::SetEngineLayerNames();
        // The process id keeps test programs running side by side out of each other's folder.
        // Removing the folder first clears what a broken-off run with the same id may have left.
        m_dir = std::filesystem::temp_directory_path() / ("qev_hud_" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "data");
        Common::GameFunc::SetAppFolder(s_package.string() + "/");
        Common::GameFunc::SetDataFolder((m_dir / "data").string() + "/");
        // A global switch that outlives the test, so TearDown sets it back to false for the suites
        // that follow.
        Engine::AssetBundle::SetReadsFinishByNextFrame(true);
        // What the start-up chain makes resident (the theme, the touch controls, the HUD's clips and templates),
        // and the materials the loaders would bring.
        std::ifstream startup(s_package / "Config" / "startup.json");
        std::vector<std::string> bundles = nlohmann::json::parse(startup).at("bundles").get<std::vector<std::string>>();
        bundles.emplace_back("Res_Android/Models/material_all.material");
        for (const std::string& bundle : bundles) {
            std::string error;
            Engine::AssetBundle* loaded = Engine::AssetBundle::Load(bundle, &error);
            ASSERT_NE(loaded, nullptr) << bundle << ": " << error;
            // Stored one by one, so if a later bundle fails and ends SetUp, TearDown still unloads
            // those already loaded.
            m_bundles.push_back(loaded);
        }
        // Each window name is mapped to its scene file: "ui_minimap" leads to
        // "Scenes/ui_minimap.scene".
        for (const char* window : {"ui_shortcut", "ui_minimap"})
            Engine::SceneFile::RegisterPackageScene(window, std::string("Scenes/") + window + ".scene");
        Build(R"(<scene>
          <object name="Host"><MainTaskHost/></object>
          <object name="UIHost"><UITaskHost/></object>
          <object name="UICamera" layer="4" position="0 0 -10">
            <Camera m_clearFlags="3" m_nDepth="20" m_bOrthographic="true" m_fNear="0.1" m_fFar="20" m_nCullingMask="16"/>
            <UICamera/>
          </object>
        </scene>)");
        InitPackageLoaders(Common::GameFunc::GetAppDir());
        // The tables are static and would carry over from an earlier test, so they are emptied
        // before LoadStaticData fills them.
        Data::StaticData::ResetForTests();
        Data::Mission::MissionDataMgr::ResetForTests();
        Data::Setting::MissionCoreSetting::Reset();
        Logic::Terrain::InstallWorldTables();
        RunToEnd(Data::StaticData::LoadStaticData());
        RunToEnd(Loader::TemplateLoader::Instance().PrepareTemplateSync());

        // Two observers with separate jobs: m_observer is handed to the logic classes, while
        // m_window carries the fixture's own handlers. Those are bound to this object, so TearDown
        // must clear them before it goes.
        Logic::LogicMgr::RegisterLogic(m_observer);
        m_observer.Enable();
        m_window.AddNetMsgProcessor(Network::GameMsgType::S2C_ACCT_CREATE_ROLE, this, &HudTest::OnCreateRole);
        m_window.AddNetMsgProcessor(Network::GameMsgType::S2C_ITEM_SELECTED_SLOT_SUC, this, &HudTest::OnSelected);
        m_window.AddNetMsgProcessor(Network::GameMsgType::S2C_ITEM_MOVE_SLOT_FAIL, this, &HudTest::OnMoveFail);
        m_window.Enable();
        // Whatever an earlier suite left of a login is dropped, as a fresh start of the game has none.
        Network::NetworkMgr::CloseNetwork();
        // CloseNetwork is called on both sides of the switch, so that neither the connection in
        // use before it nor the one in use after it stays open.
        Network::NetworkMgr::SwitchNetwork(true);
        Network::NetworkMgr::CloseNetwork();
        Network::ServerConnect::Logined = false;
        Logic::Login::LoginLogic::SetSocType(Logic::Login::LoginLogic::SocketState::eAccLogin);
        Logic::Login::LoginLogic::s_AccountLoginMsg.reset();
        Logic::Login::LoginLogic::s_LoginMsg.reset();
        Network::NetworkMgr::InitNetwork();
        Network::NetworkMgr::AccountConnection().SetTryWait(std::chrono::milliseconds(5));
        Network::NetworkMgr::GameConnection().SetTryWait(std::chrono::milliseconds(5));
        Logic::Login::LoginLogic::s_PUID = "GUEST";
        // The state file lies in the folder created above, so the server starts each test without
        // accounts from an earlier one.
        m_server = std::make_unique<Server::StandInServer>(
            Server::ServerOptions{.m_appDir = s_package, .m_stateFile = m_dir / "state.json"});
        std::string error;
        ASSERT_TRUE(m_server->Start(error)) << error;
        Data::Setting::ServerSetting::SetServerIP("127.0.0.1");
        // The port is read only after Start has succeeded, and the login in EnterWithHud then
        // connects to it.
        Data::Setting::ServerSetting::SetServerPort(m_server->AccountPort());
    }

    void TearDown() override {
        // Without a window SetUp stopped right after the base, so only the base has anything to
        // undo.
        if (!s_window) return AppFixture::TearDown();
        if (HasFailure()) {
            DrainLog();
            for (const auto& line : m_log) std::cout << "log: " << line << "\n";
        }
        using Logic::Login::LoginLogic;
        // The client side closes before the server stops, and both come before the logic data is
        // destroyed, so no late message reaches logic that is already gone.
        Network::NetworkMgr::CloseNetwork();
        Network::NetworkMgr::SwitchNetwork(true);
        Network::NetworkMgr::CloseNetwork();
        Network::ServerConnect::Logined = false;
        // SetUp may have failed before the server was made, hence the test for null.
        if (m_server) m_server->Stop();
        UIStructure::UIMgr::Instance().DestroyAllUI();
        // One frame lets the destroyed windows finish while the logic data and the main player,
        // released next, still exist.
        Frames(1);
        Logic::LogicMgr::DestroyAllData();
        Logic::Player::PlayerLogic::DestroyMainPlayer();
        // Both observers drop their handlers before ReleaseLogic lets go of the logic classes they
        // were registered for.
        m_window.ClearNetMsgProcessor();
        m_observer.ClearNetMsgProcessor();
        Logic::LogicMgr::ReleaseLogic();
        LoginLogic::SetSocType(LoginLogic::SocketState::eAccLogin);
        LoginLogic::s_UserName.clear();
        LoginLogic::s_PUID.clear();
        LoginLogic::s_AccountLoginMsg.reset();
        LoginLogic::s_LoginMsg.reset();
        UIStructure::TipsBoxMgr::Blocked = false;
        UIStructure::UIMgr::Instance().Clear();
        Loader::SceneLoader::Instance().Inner().ReleaseAllAsset();
        Engine::AssetBundle::SetReadsFinishByNextFrame(false);
        Data::Setting::MissionCoreSetting::Reset();
        Data::StaticData::ResetForTests();
        Data::Mission::MissionDataMgr::ResetForTests();
        AppFixture::TearDown();
        // The bundles come after the base's teardown, because the scene's objects use their assets
        // until then.
        for (Engine::AssetBundle* bundle : m_bundles) bundle->Unload(true);
        Engine::TouchInput::Reset();
        Common::GameFunc::SetAppFolder({});
        Common::GameFunc::SetDataFolder({});
        std::filesystem::remove_all(m_dir);
    }

    // Steps a task and runs a frame after each step that reports more to do. The limit of 5000
    // steps keeps a stuck load from hanging the suite; the caller gets no sign of which way it
    // ended.
    void RunToEnd(Engine::Task<> task) {
        for (int i = 0; i < 5000 && task.Step(); ++i) Frames(1);
    }
    /// Runs the network and frames until done, for at most twenty seconds.
    bool Until(const std::function<bool()>& done) {
        // The steady clock keeps the limit right even if the system time changes during the wait.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < end) {
            if (done()) return true;
            Network::NetworkMgr::ProcessNetwork();
            Frames(1);
            // The short sleep leaves the server time to work and its replies time to arrive,
            // instead of spinning through frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Tested once more, because the last round may have met the condition just as the time ran
        // out.
        return done();
    }
    /// Frames with the network running, for replies that may come.
    void Settle(int frames) {
        // Unlike Until, it has no condition to wait for and runs the full count, so it suits
        // checks that something does not happen. Thirty frames take at least 30 ms.
        for (int i = 0; i < frames; ++i) {
            Network::NetworkMgr::ProcessNetwork();
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    /// A new account's first login; true once the dungeon entry has shown the HUD.
    bool EnterWithHud() {
        // The counter is static and rises before use, giving "hud1", "hud2" and so on across the
        // suite. As the account is new, the server asks for a role, and OnCreateRole answers while
        // Until processes the network.
        Logic::Login::LoginLogic::s_UserName = "hud" + std::to_string(++s_nAccounts);
        Logic::Login::LoginLogic::SendAcctLoginMsg();
        const bool ok = Until([] { return UIStructure::UI_World_Shortcut_Wnd::Instance() != nullptr; });
        if (!ok) {
            DrainLog();
            // ADD_FAILURE records without stopping, so the whole log and the state of the entry
            // chain are reported before false is returned.
            for (const auto& line : m_log) ADD_FAILURE() << line;
            const auto& ui = UIStructure::UIMgr::Instance();
            ADD_FAILURE() << "no HUD: main player " << (Logic::Player::PlayerLogic::GetMainPlayer() != nullptr)
                          << ", loaded " << (ui.GetUIWnd(UIStructure::UIFlag::ui_shortcut) != nullptr) << ", showing "
                          << ui.IsUIShowing(UIStructure::UIFlag::ui_shortcut) << ", field "
                          << Logic::GameCopy::GameCopyLogic::FieldId() << ", switching "
                          << UIStructure::SwitchingMgr::IsShowing() << ", preparing " << ui.PreparingList().size()
                          << ", frame " << Engine::Time::FrameCount() << ", mission "
                          << (Logic::Mission::MissionLogic::CurMission() != nullptr) << ", status "
                          << int(Logic::GameCopy::GameCopyLogic::Status());
        }
        // Set on failure too, and then null, so Part may be used only after a true result.
        m_hud = UIStructure::UI_World_Shortcut_Wnd::Instance();
        return ok;
    }

    /// An object of the HUD's scene by its path below the window.
    Engine::GameObject& Part(std::string_view path) const {
        Engine::Transform* t = m_hud->GetTransform().Find(path);
        // A reference cannot stand for a missing object, so a wrong path ends the test with an
        // exception that names it.
        if (!t) throw std::runtime_error("no HUD object " + std::string(path));
        return t->Owner();
    }
    // Looks at the parents as well: an active object under a hidden panel does not count as shown.
    bool Shown(std::string_view path) const { return Part(path).ActiveInHierarchy(); }

    /// A finger down and up at the centre of a HUD object, through the real hit testing.
    void Tap(std::string_view path) {
        auto* rect = Part(path).GetComponent<Engine::RectTransform>();
        // The layout is brought up to date first; otherwise the centre could still be that of an
        // earlier layout and the tap would land beside the object.
        rect->ApplyLayout();
        const Engine::Vec2 at =
            Engine::RectUtility::WorldToScreenPoint(UIStructure::UICamera::Cam(), rect->WorldCenter());
        Engine::TouchInput::Press(0, at);
        // The press gets a frame of its own before the release, so the event system sees both
        // halves of the tap.
        Frames(1);
        Engine::TouchInput::Release(0, at);
        Frames(1);
    }

    // Replies at once with a nickname made from the account name, such as "hud1_r", so the first
    // login goes on without the role creation window.
    void OnCreateRole(Network::Login::GameMsg_S2C_Acct_Create_Role&) {
        auto create = std::make_unique<Network::Login::GameMsg_C2S_Acct_Create_Role>();
        create->m_strNickname = Logic::Login::LoginLogic::s_UserName + "_r";
        create->m_Gender = Common::PlayerSex::Boy;
        Network::NetworkMgr::SendMsg(std::move(create));
    }
    // Counts the confirmations, so a test can compare the number before and after a tap.
    void OnSelected(Network::Item::GameMsg_S2C_Item_Selected_Slot_Suc&) { ++m_nSelectReplies; }
    // Keeps the code of the latest refusal; it stays 0 until one arrives.
    void OnMoveFail(Network::Item::GameMsg_S2C_Item_Move_Slot_Fail& msg) { m_nMoveError = msg.m_ErrorCode; }

    // Inline statics can be defined in the header, however many test sources include it.
    inline static std::unique_ptr<Engine::Window> s_window;
    inline static std::string s_strError;
    inline static std::filesystem::path s_package;
    inline static int s_nAccounts = 0;
    std::filesystem::path m_dir;
    Network::NetMsgObserver m_observer;
    Network::NetMsgObserver m_window;
    std::unique_ptr<Server::StandInServer> m_server;
    // Not owned: the window belongs to the UI and is gone after DestroyAllUI.
    UIStructure::UI_World_Shortcut_Wnd* m_hud = nullptr;
    std::vector<Engine::AssetBundle*> m_bundles;
    int m_nSelectReplies = 0;
    int m_nMoveError = 0;
};

}  // namespace Korvane::Qev::Tests
