// The main player on real terrain with the real first-person controller: falling out of the world, and its keys.
#include <gtest/gtest.h>

#include "player/control/fpc_fixture.h"
#include "player/logic/player_logic.h"
#include "systems/extra/homeland_logic.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_task_host.h"
#include "windows/hud/ui_world_shortcut_wnd.h"

namespace Korvane::Qev::Tests {
namespace {

using Common::PlayerAttribute;
using Common::PlayerLocation;
using UIStructure::UIFlag;
using UIStructure::UIMgr;

class MainPlayerOnTerrain : public FirstPersonWorld {
protected:
    void SetUp() override {
        FirstPersonWorld::SetUp();
        UIMgr::Instance().Clear();
        Engine::GameObject::Create("UITaskHost").AddComponent<UIStructure::UITaskHost>();
        m_player->RoleAttr()->ChangeBaseAttr({{PlayerAttribute::MAX_HP, 150}});
    }
    void TearDown() override {
        // A view change asked the shared loaders for the skeleton; the body gives it back.
        if (m_player) m_player->DestroyPlayer();
        m_runtime.RunFrame();
        UIMgr::Instance().Clear();
        FirstPersonWorld::TearDown();
    }
    /// Drops the body through the floor's edge of the world: far below the terrain, in the given place.
    void DropOutIn(PlayerLocation location) {
        m_player->RoleAttr()->SetRoleLocation(location);
        m_pc->SetPosition({8.5f, -10.5f, 8.5f});
        Frames(3);
    }
    static bool DeathWindowAsked() {
        const auto pending = UIMgr::Instance().PendingList();
        const auto& preparing = UIMgr::Instance().PreparingList();
        return std::find(pending.begin(), pending.end(), UIFlag::ui_death) != pending.end() ||
               std::find(preparing.begin(), preparing.end(), UIFlag::ui_death) != preparing.end();
    }
};

TEST_F(MainPlayerOnTerrain, InTheHomelandNothingHappens) {
    DropOutIn(PlayerLocation::Homeland);
    EXPECT_FALSE(m_player->IsDeath());
    EXPECT_EQ(m_player->RoleAttr()->GetAttr(PlayerAttribute::CUR_HP), 150);
    EXPECT_FALSE(DeathWindowAsked());
    EXPECT_EQ(m_camera->Saturation(), 1);
}

TEST_F(MainPlayerOnTerrain, InADungeonTheBodyDiesTheScreenGreysAndTheDeathWindowOpens) {
    DropOutIn(PlayerLocation::GameCopy);
    EXPECT_TRUE(m_player->IsDeath());
    EXPECT_EQ(m_player->RoleAttr()->GetAttr(PlayerAttribute::CUR_HP), 0);
    EXPECT_EQ(m_pc->Motion(), Common::PlayerMotion::Dead);
    EXPECT_FALSE(m_pc->CanMove());
    EXPECT_EQ(m_camera->Saturation(), 0);
    EXPECT_TRUE(DeathWindowAsked());
    EXPECT_EQ(static_cast<int>(UIFlag::ui_death), 37);
    ASSERT_TRUE(m_player->HitHistory());
    EXPECT_EQ(m_player->HitHistory()->back().m_nDamageValue, 150);
    EXPECT_EQ(m_player->HitHistory()->back().m_nDamagePct, 100);

    // Revived in place, the screen has its colours back.
    Logic::Player::PlayerLogic::SendMsgPlayerResurrection(Common::ResurrectionMode::Location);
    EXPECT_FALSE(m_player->IsDeath());
    EXPECT_EQ(m_camera->Saturation(), 1);
}

// Ending a float stands the body up in the role's own homeland, and nowhere else.
TEST_F(MainPlayerOnTerrain, EndingAFloatStandsTheBodyUpOnlyInTheOwnHomeland) {
    const std::int64_t own = m_player->RoleAttr()->RoleId();
    const struct {
        PlayerLocation location;
        std::int64_t homeland;
        Common::PlayerPoseStatus pose;
    } cases[] = {{PlayerLocation::GameCopy, own, Common::PlayerPoseStatus::Fly},
                 {PlayerLocation::Homeland, own + 1, Common::PlayerPoseStatus::Fly},
                 {PlayerLocation::Homeland, own, Common::PlayerPoseStatus::Stand}};
    for (const auto& [location, homeland, pose] : cases) {
        m_player->RoleAttr()->SetRoleLocation(location);
        Logic::Homeland::HomelandLogic::m_CurHomelandId = homeland;
        m_pc->SetPoseStatus(Common::PlayerPoseStatus::Fly);
        m_player->StopFloatStatus();
        EXPECT_EQ(m_pc->PoseStatus(), pose) << static_cast<int>(location) << " " << homeland;
    }
    Logic::Homeland::HomelandLogic::m_CurHomelandId = 0;
}

// The main player polls its shortcut keys; F2 does nothing but announce itself, which ends the zoom while the
// HUD is up. Without the HUD the key leaves the zoom alone.
TEST_F(MainPlayerOnTerrain, TheF2KeyIsPolledAndItsKeyDownEndsTheZoom) {
    m_player->SetTelescopicViewTimes(2);
    Press(TestKeys::KeyCode::F2);
    Frames(1);
    EXPECT_EQ(m_player->TelescopicViewTimes(), 2) << "no HUD";
    Release(TestKeys::KeyCode::F2);
    Frames(1);

    auto& hud = Engine::GameObject::Create("HUD").AddComponent<UIStructure::UI_World_Shortcut_Wnd>();
    for (auto show = hud.OnShowWnd({UIStructure::UIFlag::ui_shortcut, {}}); show.Step();) {
    }
    ASSERT_EQ(UIStructure::UI_World_Shortcut_Wnd::Instance(), &hud);
    Press(TestKeys::KeyCode::W);
    Frames(1);
    EXPECT_EQ(m_player->TelescopicViewTimes(), 2);
    Release(TestKeys::KeyCode::W);
    Press(TestKeys::KeyCode::F2);
    Frames(1);
    EXPECT_EQ(m_player->TelescopicViewTimes(), 0);
    hud.OnHideWnd();
    UIStructure::UIMgr::Instance().Clear();
}

// The template's zoom controller narrows the attached camera per step and gives its field of view back at 0.
TEST_F(MainPlayerOnTerrain, ZoomStepsNarrowTheAttachedCamera) {
    m_player->AttachMainCamera(*m_camera);
    const float normal = m_camera->FieldOfView();
    m_player->SetTelescopicViewTimes(1);
    Frames(1);
    EXPECT_FLOAT_EQ(m_camera->FieldOfView(), 40);
    m_player->SetTelescopicViewTimes(2);
    EXPECT_FLOAT_EQ(m_camera->FieldOfView(), 25);
    m_player->SetTelescopicViewTimes(0);
    EXPECT_FLOAT_EQ(m_camera->FieldOfView(), normal);
}

// A meal returns to the view from before it, however many food buffs arrive; the server's stop without a meal
// leaves the view alone.
TEST_F(MainPlayerOnTerrain, AMealReturnsToTheViewBeforeIt) {
    using Common::PersonViewMode;
    m_player->SetPersonView(PersonViewMode::First, true);
    m_player->SetIsEatingFood(true);
    m_player->SetIsEatingFood(false);
    EXPECT_EQ(m_player->ViewMode(), PersonViewMode::First);

    constexpr std::int32_t kBread = 1;  // no food row: a meal of no time
    m_player->BeginEatFoodByBuff(kBread);
    EXPECT_EQ(m_player->ViewMode(), PersonViewMode::ThirdNear);
    m_player->BeginEatFoodByBuff(kBread);
    EXPECT_EQ(m_player->CacheViewModeEat(), PersonViewMode::First);
    m_player->OnReInputSomething();
    EXPECT_EQ(m_player->ViewMode(), PersonViewMode::First);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
