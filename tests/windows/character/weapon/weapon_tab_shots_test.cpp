// Pictures of the weapon window's crafting, mastery and manual tabs at a 16:9, a 20:9 and a 4:3 screen, for
// looking at. Runs only when QEV_SHOT_DIR names the folder to save them in.
#include <cstdlib>

#include "core/common/game_value.h"
#include "ui/core/ui_scene_mgrs.h"
#include "windows/character/weapon/compound/ui_weapon_clutivate_commpound.h"
#include "windows/character/weapon/weapon_tab_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

class WeaponTabShots : public ShotsOf<WeaponTabTest> {
protected:
    /// One size: a role with two bows (one learnt), a rifle, shards, materials and mastery scrolls.
    void TakeAll(int width, int height) {
        if (!OpenShotScreen(width, height)) return;
        GiveProp(0, 109091502, 6);
        GiveProp(1, Common::GameValue::PAYITEM_MASTERY, 12);
        GiveItem(0, 208, 4);
        GiveItem(1, 203, 2);
        GiveWeapon(2, 501, 5001, 3, 120);
        GiveWeapon(3, 521, 5002, 1, 40);
        Login({501});
        UIStructure::EmergingMgr::ReleaseAll();  // the item-gain pop-ups of the stacks above
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        Open();
        Seconds(1);
        Shot("weapon_compound_" + size + ".png");
        Tap(*PanelAt<UIStructure::UI_WeaponClutivate_Commpound>("Compound").ItemList()[1]);
        Seconds(1);
        Shot("weapon_compound_locked_" + size + ".png");
        SelectTab("Mastery");
        for (int i = 0; i < 3; ++i) Tap("ui_weapon/Mastery/Right/Detail/NotMax/Food/Add");
        Seconds(1);
        Shot("weapon_mastery_" + size + ".png");
        SelectTab("Manual");
        Seconds(1);
        Shot("weapon_manual_" + size + ".png");
        WeaponTabTest::TearDown();
    }
};

TEST_F(WeaponTabShots, AtThreeScreenShapes) {
    TakeAll(1280, 720);
    TakeAll(2400, 1080);
    TakeAll(1024, 768);
    OpenScreen(1280, 720);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
