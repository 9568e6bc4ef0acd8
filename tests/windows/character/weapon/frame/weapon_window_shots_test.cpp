// Pictures of the weapon workshop at a 16:9, a 20:9 and a 4:3 screen, for looking at: every tab of a role
// without weapons, and the help of the rising-star tab. Runs only when QEV_SHOT_DIR names
// the folder to save them in (QEV_SHOT_SIZE such as 2400x1080 takes one size alone).
#include <cstdlib>
#include <string>

#include "ui/core/ui_mgr.h"
#include "windows/character/weapon/frame/ui_weapon_clutivate_wnd.h"
#include "windows/window_scene_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

using UIStructure::UIFlag;
using Tap = Logic::WeaponCultivate::WeaponCultivateTap;

class WeaponWindowShots : public ShotsOf<WindowSceneTest> {
protected:
    void TakeAll(int width, int height) {
        if (!OpenShotScreen(width, height)) return;
        MakeMainPlayer(12, 102);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        Show(UIFlag::ui_weapon);
        auto* wnd = Wnd<UIStructure::UI_WeaponClutivate_Wnd>(UIFlag::ui_weapon);
        ASSERT_NE(wnd, nullptr);
        for (const auto& tab : wnd->TapCtrl()->Taps()) {
            WindowSceneTest::Tap(*tab);
            Seconds(1);
            Shot("ui_weapon_" + std::to_string(static_cast<int>(tab->TapType())) + "_" + size + ".png");
        }
        wnd->TapCtrl()->InitSelect(Tap::RisingStar);
        wnd->OnTipsBtnClick();
        Frames(3);
        Shot("ui_weapon_help_" + size + ".png");
        UIStructure::UIMgr::Instance().HideUI(UIFlag::ui_weapon);
        Frames(2);
        WindowSceneTest::TearDown();
    }
};

TEST_F(WeaponWindowShots, AtThreeScreenShapes) {
    for (const auto& [w, h] : ShotSizes()) TakeAll(w, h);
    OpenScreen(1280, 720);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
