// Pictures of the awaken, bonds and decompose tabs at a 16:9, a 20:9 and a 4:3 screen, for looking at. Runs only
// when QEV_SHOT_DIR names the folder to save them in.
#include <cstdlib>
#include <string>

#include "windows/character/weapon/awaken/weapon_panel_fixture.h"

namespace Korvane::Qev::Tests {
namespace {

class WeaponPanelShots : public WeaponRecordedPanelTest {
protected:
    static void SetUpTestSuite() {}
    void SetUp() override {
        const char* dir = std::getenv("QEV_SHOT_DIR");
        if (!dir || !*dir) GTEST_SKIP() << "QEV_SHOT_DIR is not set";
    }
    void TearDown() override {}

    void TakeAll(int width, int height) {
        OpenScreen(width, height);
        WeaponRecordedPanelTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        MakeMainPlayer(12, 102).SetRoleSex(Common::PlayerSex::Girl);
        std::vector<ItemMsgInfo> stacks{Weapon(1, 502, 1),   Weapon(2, 521, 2),      Weapon(3, 511, 3),
                                        Weapon(4, 501, 4),   Weapon(5, 532, 5),      Weapon(6, 551, 6),
                                        Weapon(7, 512, 7),   Weapon(8, 541, 8),      Weapon(9, 522, 9),
                                        Weapon(10, 531, 10), Material(20, 206, 4, 0)};
        Login(stacks, {Record(1, 3), Record(2, 2), Record(3, 1), Record(6, 4)}, {501, 502, 521});
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        auto& wnd = Open(WeaponCultivateTap::Awaken);
        Seconds(1.5f);
        Shot("weapon_awaken_" + size + ".png");
        SelectTab(wnd, WeaponCultivateTap::Fetters);
        Tap("ui_weapon/Fetters/Families/F3");
        Seconds(0.5f);
        Shot("weapon_fetters_" + size + ".png");
        SelectTab(wnd, WeaponCultivateTap::Decompose);
        Seconds(0.5f);
        Shot("weapon_decompose_" + size + ".png");
        WeaponRecordedPanelTest::TearDown();
    }
};

TEST_F(WeaponPanelShots, AtThreeScreenShapes) {
    TakeAll(1280, 720);
    TakeAll(2400, 1080);
    TakeAll(1024, 768);
    OpenScreen(1280, 720);
}

}  // namespace
}  // namespace Korvane::Qev::Tests
