// The mission result window, its award box and the advert pop-up as the game loads them: the sample content
// packed once, the windows' scenes read from that package through the window manager, a main player, the advert
// stand-in and a field 1001 whose one mission and award row the tests lay down. Requests the box makes and dungeon
// reports are kept, not sent.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/app/task_host.h"
#include "core/app_fixture.h"
#include "core/common/game_func.h"
#include "core/logic/time_logic.h"
#include "core/sdk/desktop_sdk_adapters.h"
#include "core/sdk/sdk_main.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/scene_file.h"
#include "engine/platform/phone_bridge.h"
#include "engine/platform/preferences.h"
#include "net/messages/message_catalogue.h"
#include "net/wire_helpers.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/package_loaders.h"
#include "player/packed_content.h"
#include "player/player_fixture.h"
#include "resources/data/mission_data_mgr.h"
#include "resources/data/settings.h"
#include "resources/data/static_data.h"
#include "systems/copy/game_copy_logic.h"
#include "systems/mission/mission_logic.h"
#include "systems/prompts/function_guide_logic.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"
#include "windows/mission/mission_award.h"

namespace Korvane::Qev::Tests {

using Logic::GameCopy::GameCopyLogic;
using Logic::Mission::MissionLogic;
using Network::Testing::Bytes;
using UIStructure::UIFlag;
using UIStructure::UIMgr;

// Serves both as the mission's MapId and as the award row's AdventureId, which ties the two tables
// to one field.
inline constexpr std::int32_t kField = 1001;
inline constexpr std::int32_t kMission = 9101;
inline constexpr std::int64_t kRole = 77;
inline constexpr std::int32_t kCoin = 901;
inline constexpr std::int32_t kExp = 43950405;
// Body cuts this many bytes off each frame, so the byte positions the tests check count from the
// end of the header.
inline constexpr std::size_t kHeader = 14;  // length, type and session id before a body

// Each test starts from reset tables, empty preferences and a new player. A test that wants the
// box calls LayAwardRow before EndVisit, which plays the mission and waits for the window; Part,
// Active, TextOf and Click then work on the live scene, and m_reports and m_sent hold what went
// out.
class ResultWindows : public Testing::AppFixture {
protected:
    // Runs once per suite, not per test. A fixture derived from this class forms its own suite, so
    // it packs again and refills the shared s_package.
    static void SetUpTestSuite() { s_package = PackSampleContent("result_windows"); }
    static void TearDownTestSuite() { std::filesystem::remove_all(s_package); }

    void SetUp() override {
        AppFixture::SetUp();
        // Comes before InitPackageLoaders, which is handed the folder through GetAppDir, and
        // before the loads that follow.
        Common::GameFunc::SetAppFolder(s_package.string() + "/");
        // Bounds how long a bundle read takes in frames, so short waits such as Frames(3) are
        // enough. TearDown switches it back.
        Engine::AssetBundle::SetReadsFinishByNextFrame(true);
        InitPackageLoaders(Common::GameFunc::GetAppDir());
        Data::StaticData::ResetForTests();
        Data::Mission::MissionDataMgr::ResetForTests();
        Data::Setting::MissionCoreSetting::Reset();
        RunToEnd(Data::StaticData::LoadStaticData());
        Data::StaticData::LoadSystemTips();
        // The theme atlas stays loaded from the first test on, as it does in the game.
        static bool s_bThemeLoaded = false;
        // The static flag outlives the fixture object, so later tests skip the load. It is set
        // only after the assertion, so a failed load is tried again by the next test.
        if (!s_bThemeLoaded) {
            std::string bundleError;
            ASSERT_TRUE(Engine::AssetBundle::Load("Res_Android/Atlas/ui.atlas", &bundleError)) << bundleError;
            s_bThemeLoaded = true;
        }
        // FinishNum 1 lets the single kill in EndVisit complete the mission, and Time 60 is what
        // the retry test halves to 30. Changing either value changes those tests.
        LoadTable("mission",
                  {{"missions",
                    {{{"MissionId", kMission},
                      {"MapId", kField},
                      {"FinishType", 1},
                      {"MonsterType", 1},
                      {"Desc", "Defeat them"},
                      {"FinishNum", 1},
                      {"Time", 60},
                      {"FinishNpcId", 0},
                      {"MonsterFile", ""},
                      {"TideId", 0}}}},
                   {"tides", nlohmann::json::array()},
                   {"libraries", nlohmann::json::array()}},
                  Data::StaticData::MissionDataMgr());
        for (const char* name : {"ui_mission_result", "ui_adv_popupbox"})
            Engine::SceneFile::RegisterPackageScene(name, std::string("Scenes/") + name + ".scene");

        // The time of the last advert open is stored here under a key that ends in the role id,
        // and every test uses role 77, so a leftover would start a cooldown in the next test.
        Engine::Preferences::Main().DeleteAll();
        Sdk::InstallDesktopAdapters();
        Build(R"(<scene><object name="Hosts"><UITaskHost/><SDKMain/></object></scene>)");
        Frames(1);
        m_ads = dynamic_cast<Sdk::DesktopAdAdapter*>(Engine::PhoneBridge::Adapter(SDKMain::SDK_AD));

        m_player = &Engine::GameObject::Create("MainPlayer_77").AddComponent<Logic::Player::MainPlayer>();
        auto attr = std::make_shared<Logic::Player::PlayerAttr>();
        attr->SetRoleId(kRole);
        m_player->SetRoleAttr(attr);
        Logic::Player::PlayerLogic::SetMainPlayer(m_player, kRole);

        // Both senders capture this, so TearDown replaces them with empty ones before the fixture
        // object is gone. Reports are kept as encoded bodies, box requests as messages that Sent
        // encodes when asked.
        GameCopyLogic::SetSender([this](Network::MessagePtr msg) { m_reports.push_back(Body(*msg)); });
        UIStructure::MissionAward::SetSender([this](Network::MessagePtr msg) { m_sent.push_back(std::move(msg)); });
        GameCopyLogic::SetFieldId(kField);
        SetServerTime(1'800'000'000);
    }
    void TearDown() override {
        // The windows go first, while the player and the mission data they show still exist.
        // PlayerLogic then drops its pointer to the player before m_runtime is reset.
        UIMgr::Instance().DestroyAllUI();
        Logic::Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        MissionLogic::DestroyAllData();
        MissionLogic::SetNeedKeyNum(0);
        GameCopyLogic::DestroyAllData();
        GameCopyLogic::SetSender({});
        UIStructure::MissionAward::SetSender({});
        Logic::FunctionGuide::FunctionGuideLogic::SetWorldMapViewData(std::nullopt);
        Logic::FunctionGuide::FunctionGuideLogic::DestoryAllData();
        Logic::Timer::TimeLogic::Reset();
        Engine::Preferences::Main().DeleteAll();
        m_runtime.reset();
        UIMgr::Instance().Clear();
        Engine::PhoneBridge::Reset();
        Engine::AssetBundle::SetReadsFinishByNextFrame(false);
        Data::Setting::MissionCoreSetting::Reset();
        Data::StaticData::ResetForTests();
        Data::Mission::MissionDataMgr::ResetForTests();
        Common::GameFunc::SetAppFolder({});
        AppFixture::TearDown();
    }

    // Runs a frame after each step so that work waiting on frames can go on. It gives up after
    // 5000 steps without failing the test, so callers check the outcome themselves.
    void RunToEnd(Engine::Task<> task) {
        for (int i = 0; i < 5000 && task.Step(); ++i) Frames(1);
    }
    static Bytes Body(const Network::GameMsgBase& msg) {
        const Bytes frame = Network::Testing::Encode(msg);
        return {frame.begin() + kHeader, frame.end()};
    }
    static void SetServerTime(std::int64_t seconds) {
        Network::Time::GameMsg_S2C_Time_GetServerTime_Response msg;
        msg.m_Time = seconds;
        Logic::Timer::TimeLogic::OnGetServerTimeResponse(&msg);
    }
    /// The award row of field 1001.
    static void LayAwardRow(bool canDouble) {
        // Without this call the field has no award row, and a pass closes at a tap instead of
        // leading to the box. canDouble decides whether the opened box offers the double button.
        LoadTable("adventure",
                  {{"adventures",
                    {{{"AdventureId", kField},
                      {"Name", "Test Field"},
                      {"Tips", ""},
                      {"CopyType", 4},
                      {"MapId", 2101},
                      {"Awards", {{{"ItemId", kCoin}, {"Num", "50"}}}},
                      {"EnterLeastLevel", 1},
                      {"CanDouble", canDouble},
                      {"EffectAwardItemId", 0}}}},
                   {"entrances", nlohmann::json::array()}},
                  Data::StaticData::AdventureMgr());
    }
    /// Enters field 1001's mission, then ends it passed (the pass reply) or timed out.
    void EndVisit(bool passed) {
        MissionLogic::TryInitData(kField);
        MissionLogic::StartMission();
        if (passed) {
            MissionLogic::OnMsgFightHitDetail(false, 40);
            MissionLogic::CheckMissionProgess(Common::MissionFinishType::KillMonster, 1);
            MissionLogic::SetMissionResult();
            MissionLogic::OnMsgMissonResult();
        } else {
            // An end time of 0 has already passed, so the next OnUpdate fails the mission without
            // waiting out its 60 s.
            MissionLogic::CurMission()->SetEndTime(0);
            MissionLogic::OnUpdate();
        }
        WaitReady();
    }
    /// Runs frames until the result window's showing has ended (its figure built).
    void WaitReady() {
        for (int i = 0; i < 600 && !Ready(); ++i) Frames(1);
        // A fatal assertion returns from this helper only, not from the test that called it, which
        // is why tests assert Shown() again after EndVisit.
        ASSERT_TRUE(Ready()) << "the result window never finished showing";
    }
    bool Ready() const {
        const UIStructure::UIWnd* wnd = UIMgr::Instance().GetUIWnd(UIFlag::ui_mission_result);
        return Shown() && wnd && wnd->ReadyShow();
    }
    bool Shown() const { return UIMgr::Instance().IsUIShowing(UIFlag::ui_mission_result); }
    /// An object of a window's scene by its path below the window's root.
    static Engine::GameObject* Part(std::string_view path, UIFlag window = UIFlag::ui_mission_result) {
        UIStructure::UIWnd* wnd = UIMgr::Instance().GetUIWnd(window);
        Engine::Transform* t = wnd ? wnd->GetGameObject().GetTransform().Find(path) : nullptr;
        return t ? &t->Owner() : nullptr;
    }
    // False for a missing object as well as for one hidden by itself or by a parent, so a mistyped
    // path also reads as hidden.
    bool Active(std::string_view path) const {
        const Engine::GameObject* go = Part(path);
        return go && go->ActiveInHierarchy();
    }
    std::string TextOf(std::string_view path) const {
        const Engine::GameObject* go = Part(path);
        const auto* text = go ? go->GetComponent<Engine::Text>() : nullptr;
        // Tells a missing object or text component from a text that is empty.
        return text ? text->GetText() : "<none>";
    }
    void Click(std::string_view path) {
        Engine::GameObject* go = Part(path);
        ASSERT_NE(go, nullptr) << path;
        ASSERT_TRUE(go->ActiveInHierarchy()) << path << " is hidden";
        // Invokes the handler directly, without a pointer event, so the checks above stand in for
        // the button being within reach.
        go->GetComponent<Engine::Button>()->m_onClick.Invoke();
    }
    void TapCloseBlock() {
        Engine::PointerEventData data;
        UIStructure::UIEventListener::Get(*Part("CloseBlock")).onClick(data);
    }
    /// The requests of one type the box made, as wire bodies.
    std::vector<Bytes> Sent(std::uint16_t type) const {
        std::vector<Bytes> out;
        for (const auto& msg : m_sent)
            if (msg->GetMsgType() == type) out.push_back(Body(*msg));
        // Keeps the order of sending. Nothing clears m_sent during a test, so the count covers the
        // whole test so far.
        return out;
    }

    inline static std::filesystem::path s_package;
    Logic::Player::MainPlayer* m_player = nullptr;
    Sdk::DesktopAdAdapter* m_ads = nullptr;
    std::vector<Bytes> m_reports;
    std::vector<Network::MessagePtr> m_sent;
};

}  // namespace Korvane::Qev::Tests
