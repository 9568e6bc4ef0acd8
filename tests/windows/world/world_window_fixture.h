// What the tests of the chat and minimap windows share: the sample content packed once per suite, the theme atlas
// and the interface templates loaded, the window scenes loadable by the window manager, the map table, and a main
// player standing in a dungeon.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/events/messenger.h"
#include "core/log/debug_ex.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/scene_file.h"
#include "engine/platform/files.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/widgets/event_system.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "player/movement/person_controller.h"
#include "player/packed_content.h"
#include "player/player_fixture.h"
#include "resources/data/static_data.h"
#include "ui/core/cursor_mgr.h"
#include "ui/core/loading_mgr.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"
#include "world/map/ui_map_logic.h"

namespace Korvane::Qev::Tests {

// The window manager, cursor state, static tables, bundles and main player are process-wide, so
// SetUp clears or fills them and TearDown undoes that; a new global used by a window test belongs
// in both. Time stands still between calls: a frame passes only through Frames, ShowNow or Hide.
class WorldWindowTest : public ::testing::Test {
protected:
    static constexpr std::int64_t kRoleId = 4242;

    static void SetUpTestSuite() {
        std::string error;
        // A failed creation leaves s_window null and drops the error text; SetUp then skips each
        // test.
        s_window = Engine::Window::Create({.m_nWidth = 1280, .m_nHeight = 720, .m_bHeadless = true}, error);
        s_package = PackSampleContent("world_windows");
    }
    static void TearDownTestSuite() {
        std::filesystem::remove_all(s_package);
        s_window.reset();
    }

    void SetUp() override {
        // GTEST_SKIP returns from this function alone. A derived SetUp that calls this one has to
        // check IsSkipped() before it touches m_runtime or m_player, which are still null.
        if (!s_window) GTEST_SKIP() << "no GL context";
        // Saved before the override below, since TearDown puts this value back.
        m_oldAppDir = Engine::Paths::AppDir();
        Engine::Paths::SetAppDir(s_package.string());
        Engine::Screen::SetSize(1280, 720);
        UIStructure::UIMgr::Instance().Clear();
        UIStructure::CursorMgr::HideVolient();
        Common::DebugEx::Clear();
        m_runtime = std::make_unique<Engine::Runtime>();
        m_runtime->System<Engine::EventSystem>();
        std::string error;
        // A fatal failure here leaves the pointers below null; gtest then skips the test body but
        // still runs TearDown.
        ASSERT_TRUE(Engine::AssetBundle::Load("Res_Android/Atlas/ui.atlas", &error)) << error;
        ASSERT_TRUE(Engine::AssetBundle::Load("Res_Android/Templates/ui_overlays.template", &error)) << error;
        Engine::SceneFile::RegisterPackageScenes();
        m_host = &Engine::GameObject::Create("UITaskHost").AddComponent<UIStructure::UITaskHost>();
        Engine::GameObject::Create("Loading").AddComponent<UIStructure::LoadingMgr>();
        Data::StaticData::ResetForTests();
        LoadTable("map", ContentTable("map.json"), Data::StaticData::MapMgr());
        Logic::Map::UIMapLogic::DestroyAllData();

        m_player = &Engine::GameObject::Create("MainPlayer").AddComponent<Logic::Player::MainPlayer>();
        m_attr = std::make_shared<Logic::Player::PlayerAttr>();
        // The same id goes to the attributes and to SetMainPlayer, so both describe one role.
        m_attr->SetRoleId(kRoleId);
        m_attr->SetRoleLocation(Common::PlayerLocation::GameCopy);
        m_player->SetRoleAttr(m_attr);
        // The body's controller, still: its place and heading are what the map reads.
        m_body = &Engine::GameObject::Create("Body").AddComponent<Logic::Player::PersonController>();
        m_body->SetEnabled(false);
        m_player->SetMoveCtrl(m_body);
        Logic::Player::PlayerLogic::SetMainPlayer(m_player, kRoleId);
    }
    void TearDown() override {
        // TearDown also runs after a skip, when m_oldAppDir was never filled; restoring it then
        // would set an empty app directory.
        if (!s_window) return;
        // The global player is cleared before the runtime goes, so it never points at an object
        // that went with it.
        Logic::Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        m_runtime.reset();
        UIStructure::UIMgr::Instance().Clear();
        UIStructure::CursorMgr::HideVolient();
        Engine::AssetBundle::UnloadAll(true);
        Logic::Map::UIMapLogic::DestroyAllData();
        Data::StaticData::ResetForTests();
        Common::DebugEx::Clear();
        Engine::Paths::SetAppDir(m_oldAppDir);
    }

    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) m_runtime->RunFrame();
    }
    /// Shows a window through the window manager and runs frames until the request has ended.
    template <class W>
    W* ShowNow(UIStructure::UIFlag id, std::any arg = {}) {
        // Waits until the pending list is empty, for at most 30 frames, so a request that never
        // ends fails the test instead of hanging it. A request that ends after 3 frames costs 4 in
        // total, because one more always follows.
        m_host->StartTask(UIStructure::UIMgr::Instance().ShowUISync(id, std::move(arg), {}));
        for (int i = 0; i < 30 && !UIStructure::UIMgr::Instance().PendingList().empty(); ++i) Frames();
        Frames();
        // Null when no window is registered under the id and also when it is not a W, so callers
        // check the result before using it.
        return dynamic_cast<W*>(UIStructure::UIMgr::Instance().GetUIWnd(id));
    }
    void PlaceBody(Engine::Vec3 position, float heading = 0) {
        m_body->GetTransform().SetPosition(position);
        m_body->SetCharacterRotation(heading);
    }
    void Hide(UIStructure::UIFlag id) {
        UIStructure::UIMgr::Instance().HideUI(id);
        Frames();
    }
    /// The object at a path below a window's root object.
    static Engine::GameObject& At(Engine::Component& wnd, std::string_view path) {
        // A wrong path throws with its text, which gtest reports as a failure, instead of
        // dereferencing null.
        Engine::Transform* t = wnd.GetTransform().Find(path);
        if (!t) throw std::runtime_error("no object at " + std::string(path));
        return t->Owner();
    }

    // Derived fixtures share these two statics, which hold good because gtest finishes one suite
    // before it sets up the next.
    inline static std::unique_ptr<Engine::Window> s_window;
    inline static std::filesystem::path s_package;
    std::string m_oldAppDir;
    std::unique_ptr<Engine::Runtime> m_runtime;
    // Borrowed, like the two pointers below: they are stale once TearDown resets m_runtime.
    UIStructure::UITaskHost* m_host = nullptr;
    Logic::Player::MainPlayer* m_player = nullptr;
    Logic::Player::PersonController* m_body = nullptr;
    std::shared_ptr<Logic::Player::PlayerAttr> m_attr;
};

}  // namespace Korvane::Qev::Tests
