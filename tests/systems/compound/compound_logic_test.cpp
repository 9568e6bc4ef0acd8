/*
 * Checks when a recipe counts as unlocked, which windows a request for a workbench opens, and how
 * a bench and a field share one number. The fixture gives the main player level 5 and declares the
 * bag and crafting windows so that the window manager can show them. The chosen bench is static,
 * so tear-down clears it along with the player.
 */
#include "systems/compound/compound_logic.h"

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "net/net_msg_map.h"
#include "player/attr/player_attr.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/data/compound_data_mgr.h"
#include "ui/ui_core_fixture.h"

namespace Korvane::Qev::Logic::Compound {
namespace {

using UIStructure::UIFlag;
using UIStructure::UIMgr;

class CompoundLogicTest : public UIStructure::Testing::UICoreTest {
protected:
    void SetUp() override {
        UICoreTest::SetUp();
        m_logic = CompoundLogic::CreateLogic(m_observer);
        auto& player = Engine::GameObject::Create("MainPlayer_2").AddComponent<Player::MainPlayer>();
        m_attr = std::make_shared<Player::PlayerAttr>();
        // The unlock test places its recipe levels around this 5.
        m_attr->SetLevel(5);
        player.SetRoleAttr(m_attr);
        Player::PlayerLogic::SetMainPlayer(&player, 2);
        DeclareWnd(UIFlag::ui_itembag);
        DeclareWnd(UIFlag::ui_compound);
    }
    void TearDown() override {
        CompoundLogic::DestroyAllData();
        Player::PlayerLogic::SetMainPlayer(nullptr, 0);
        UICoreTest::TearDown();
    }
    void Open(std::int32_t bench) {
        // The request only starts the opening; the frames after it let the windows come up before
        // a test looks.
        CompoundLogic::RequestOpendWorkBench(bench);
        Frames(5);
    }

    Network::NetMsgObserver m_observer;
    std::unique_ptr<CompoundLogic> m_logic;
    std::shared_ptr<Player::PlayerAttr> m_attr;
};

TEST_F(CompoundLogicTest, ARecipeUnlocksAtItsLevel) {
    Data::Compound::CompoundInfo recipe;
    // The role's level has to reach the recipe's: at level 5, recipes for 4 and 5 are usable and
    // one for 6 is not.
    for (const auto& [unlock, usable] : {std::pair{4, true}, {5, true}, {6, false}}) {
        recipe.UnLockRoleLevel = unlock;
        EXPECT_EQ(CompoundLogic::CheckCompoundLockState(&recipe), usable) << unlock;
    }
    // A null recipe counts as unlocked, so true does not prove that there is a recipe.
    EXPECT_TRUE(CompoundLogic::CheckCompoundLockState(nullptr));
    Player::PlayerLogic::SetMainPlayer(nullptr, 0);
    recipe.UnLockRoleLevel = 99;
    EXPECT_TRUE(CompoundLogic::CheckCompoundLockState(&recipe)) << "with nobody to ask, nothing is locked";
}

TEST_F(CompoundLogicTest, OpeningGoesThroughTheBagWindowAndNotDuringAMiniGame) {
    m_attr->SetCurRoleGameStatus(Common::RoleGameStatus::MiniGame);
    Open(11);
    // The refused request leaves the bench at 0 too, not just the window closed.
    EXPECT_EQ(CompoundLogic::WorkBenchId(), 0);
    EXPECT_FALSE(UIMgr::Instance().IsUIShowing(UIFlag::ui_itembag));

    m_attr->SetCurRoleGameStatus(Common::RoleGameStatus::Normal);
    Open(11);
    EXPECT_EQ(CompoundLogic::WorkBenchId(), 11);
    EXPECT_TRUE(UIMgr::Instance().IsUIShowing(UIFlag::ui_itembag));
    EXPECT_FALSE(UIMgr::Instance().IsUIShowing(UIFlag::ui_compound)) << "the bag window opens crafting itself";

    Open(12);  // the bag window shows: crafting opens straight
    EXPECT_TRUE(UIMgr::Instance().IsUIShowing(UIFlag::ui_compound));
    Open(13);  // both show: only the bench changes
    EXPECT_EQ(CompoundLogic::WorkBenchId(), 13);
    // The bag and crafting windows once each: the third request opened no further window.
    EXPECT_EQ(UIMgr::Instance().ShownList().size(), 2u);
}

TEST_F(CompoundLogicTest, FieldUidsPackTheBench) {
    // The bench is multiplied by 1000 and the field added: 12 * 1000 + 3 = 12003. Dividing by 1000
    // drops the field and gives 12 again.
    EXPECT_EQ(CompoundLogic::GetCompoundUID(12, 3), 12003);
    EXPECT_EQ(CompoundLogic::GetWorkBenchIdByUId(12003), 12);
    EXPECT_EQ(CompoundLogic::GetCompoundUID(0, 255), 255);
    // Integer division drops the fraction, so -12.003 becomes -12; rounding down would give -13.
    EXPECT_EQ(CompoundLogic::GetWorkBenchIdByUId(-12003), -12) << "toward zero";
}

}  // namespace
}  // namespace Korvane::Qev::Logic::Compound
