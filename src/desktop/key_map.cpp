#include "desktop/key_map.h"

#include "engine/input/key_input.h"
#include "engine/input/touch_input.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"
#include "player/input/gui_camera.h"
#include "player/input/pvl_joystick.h"
#include "ui/core/ui_flag.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_wnd.h"

namespace Korvane::Qev::Desktop {

namespace {
using Engine::KeyInput;

float Held(std::initializer_list<std::string_view> keys) {
    for (std::string_view k : keys)
        if (KeyInput::IsHeld(k)) return 1;
    return 0;
}
}  // namespace

std::optional<Engine::Vec2> KeyMapSystem::Target() {
    const Engine::Vec2 push{Held({"D", "Right"}) - Held({"A", "Left"}), Held({"W", "Up"}) - Held({"S", "Down"})};
    if (push == Engine::Vec2{0, 0}) return std::nullopt;
    Pivella::PVLJoystick* stick = Pivella::PVLJoystick::Instance();
    const Engine::Camera* camera = Pivella::GuiCamera::getCamera();
    if (!stick || !stick->IsActiveAndEnabled() || (camera && !camera->IsActiveAndEnabled())) return std::nullopt;
    const Engine::Vec2 centre = stick->BaseScreenCentre();
    if (KeyInput::IsHeld("Left Shift") && push.y > 0 && push.x == 0) {
        const Engine::Rect& tag = stick->RunTagRect();
        if (tag.w > 0) return Engine::Vec2{tag.x + tag.w * 0.5f, tag.y + tag.h * 0.5f};
    }
    return centre + glm::normalize(push) * STICK_PUSH;
}

std::optional<Engine::Vec2> KeyMapSystem::ButtonCentre(std::string_view button) {
    UIStructure::UIMgr& windows = UIStructure::UIMgr::Instance();
    if (!windows.IsUIShowing(UIStructure::UIFlag::ui_shortcut)) return std::nullopt;
    const UIStructure::UIWnd* hud = windows.GetUIWnd(UIStructure::UIFlag::ui_shortcut);
    const Engine::Transform* found = hud ? hud->GetTransform().FindRecursive(button) : nullptr;
    if (!found || !found->Owner().ActiveInHierarchy()) return std::nullopt;
    const auto* rect = found->Owner().GetComponent<Engine::RectTransform>();
    if (!rect) return std::nullopt;
    Engine::Canvas* canvas = rect->FindCanvas();
    return Engine::RectUtility::WorldToScreenPoint(canvas ? canvas->EventCamera() : nullptr, rect->WorldCenter());
}

void KeyMapSystem::PressButtons() {
    for (std::size_t i = 0; i < BUTTON_KEYS.size(); ++i) {
        std::optional<Engine::Vec2>& finger = m_buttonFingers[i];
        const int id = BUTTON_FINGER + static_cast<int>(i);
        if (finger && !KeyInput::IsHeld(BUTTON_KEYS[i].m_strKey)) {
            // Lifted where it went down: a press and release on a button is a tap on it.
            Engine::TouchInput::Release(id, *finger);
            finger.reset();
        } else if (!finger && KeyInput::WentDown(BUTTON_KEYS[i].m_strKey) && !Engine::TouchInput::TextEntry()) {
            finger = ButtonCentre(BUTTON_KEYS[i].m_strButton);
            if (finger) Engine::TouchInput::Press(id, *finger);
        }
    }
}

void KeyMapSystem::OnInput() {
    PressButtons();
    const std::optional<Engine::Vec2> target = Target();
    switch (m_stage) {
        case Stage::Up:
            if (!target) return;
            // The finger lands on the stick's centre first; it is pushed from the next frame on, as a thumb is.
            m_v2Finger = Pivella::PVLJoystick::Instance()->BaseScreenCentre();
            Engine::TouchInput::Press(STICK_FINGER, m_v2Finger);
            m_stage = Stage::Pressed;
            return;
        case Stage::Pressed:
        case Stage::Pushing:
            if (!target) {
                Engine::TouchInput::Release(STICK_FINGER, m_v2Finger);
                m_stage = Stage::Up;
                return;
            }
            if (m_stage == Stage::Pushing && *target == m_v2Finger) return;
            m_v2Finger = *target;
            Engine::TouchInput::Move(STICK_FINGER, m_v2Finger);
            m_stage = Stage::Pushing;
            return;
    }
}

}  // namespace Korvane::Qev::Desktop
