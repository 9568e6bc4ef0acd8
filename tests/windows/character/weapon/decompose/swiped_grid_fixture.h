// The weapon window's panels whose grids turn pages by a fast vertical swipe, swiped by a finger on the screen.
#pragma once

#include <string_view>

#include "engine/input/touch_input.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "windows/character/weapon/rising_star/weapon_upgrade_fixture.h"

namespace Korvane::Qev::Tests::WeaponUpgrade {

class SwipedGridTest : public WeaponUpgradePanelTest {
protected:
    /// A fast finger stroke over an object, up (dy > 0) or down, then frames until the list has come to rest.
    void Swipe(std::string_view path, float dy) { Stroke(path, dy, 4); }
    /// A slow finger stroke, well within the page-turning speed, then frames until the list has come to rest.
    void SlowDrag(std::string_view path, float dy) { Stroke(path, dy, 40); }
    /// The role is of that sex.
    static void BecomeSex(Common::PlayerSex sex) {
        Logic::Player::PlayerLogic::GetMainPlayer()->RoleAttr()->SetRoleSex(sex);
    }

private:
    /// A stroke of dy over that many frames.
    void Stroke(std::string_view path, float dy, int steps) {
        const auto& rect = *At(path).GetComponent<Engine::RectTransform>();
        const Engine::Vec2 from =
            Engine::RectUtility::WorldToScreenPoint(rect.FindCanvas()->EventCamera(), rect.WorldCenter());
        Engine::TouchInput::Press(0, from);
        Frames();
        for (int i = 1; i <= steps; ++i) {
            Engine::TouchInput::Move(0, from + Engine::Vec2{0, dy * float(i) / steps});
            Frames();
        }
        Engine::TouchInput::Release(0, from + Engine::Vec2{0, dy});
        Frames(90);
    }
};

}  // namespace Korvane::Qev::Tests::WeaponUpgrade
