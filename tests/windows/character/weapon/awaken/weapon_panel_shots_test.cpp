// Pictures of the awaken, bonds and decompose tabs at a 16:9, a 20:9 and a 4:3 screen, for looking at. Runs only
// when QEV_SHOT_DIR names the folder to save them in.
#include <string>

#include "windows/character/weapon/rising_star/weapon_panel_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using AwakeningShots = WeaponPanelTest;

TEST_F(AwakeningShots, AwakenBondsAndDecomposeAtThreeScreenShapes) {
    AtThreeSizes([this](const std::string& size) {
        Logic::Player::PlayerLogic::GetMainPlayer()->RoleAttr()->SetRoleSex(Common::PlayerSex::Girl);
        Own({{kLongbow, 1, 3},
             {521, 2, 2},
             {kScoutRifle, 3, 1},
             {kHuntingBow, 4},
             {532, 5},
             {551, 6, 4},
             {512, 7},
             {541, 8},
             {522, 9},
             {531, 10}},
            {{kCrystalShard, 4}});
        for (const std::int32_t recipe : {kHuntingBow, kLongbow, 521}) {
            WeaponMsg::GameMsg_S2C_Weapon_Unlock_Res unlocked;
            unlocked.m_nItemId = recipe;
            Network::NetMsgMap::DispatchNetMsg(unlocked);
        }
        auto& wnd = Open(WeaponCultivateTap::Awaken);
        Seconds(1.5f);
        CleanShot("weapon_awaken_" + size + ".png");
        SelectTab(wnd, WeaponCultivateTap::Fetters);
        Tap("ui_weapon/Fetters/Families/F3");
        Seconds(0.5f);
        CleanShot("weapon_fetters_" + size + ".png");
        SelectTab(wnd, WeaponCultivateTap::Decompose);
        Seconds(0.5f);
        CleanShot("weapon_decompose_" + size + ".png");
    });
}

}  // namespace
}  // namespace Korvane::Qev::Tests
