#include "engine/input/key_input.h"

#include "engine/platform/window.h"

namespace Korvane::Engine {

void KeyInput::PressKey(std::string_view name) { s_pending.push_back({Pending::Kind::KeyDown, std::string(name), 0}); }
void KeyInput::ReleaseKey(std::string_view name) { s_pending.push_back({Pending::Kind::KeyUp, std::string(name), 0}); }
void KeyInput::PressMouse(int button) { s_pending.push_back({Pending::Kind::MouseDown, {}, button}); }
void KeyInput::ReleaseMouse(int button) { s_pending.push_back({Pending::Kind::MouseUp, {}, button}); }
void KeyInput::MoveMouse(Vec2 position) { s_v2PendingMouse = position; }

void KeyInput::FeedWindowEvent(const WindowEvent& event) {
    switch (event.m_type) {
        case WindowEventType::KeyDown:
            if (!event.m_bRepeat && !event.m_strKeyName.empty()) PressKey(event.m_strKeyName);
            break;
        case WindowEventType::KeyUp:
            if (!event.m_strKeyName.empty()) ReleaseKey(event.m_strKeyName);
            break;
        case WindowEventType::MouseDown:
            MoveMouse({float(event.m_nX), float(event.m_nY)});
            PressMouse(event.m_nButton);
            break;
        case WindowEventType::MouseUp:
            MoveMouse({float(event.m_nX), float(event.m_nY)});
            ReleaseMouse(event.m_nButton);
            break;
        case WindowEventType::MouseMove:
            MoveMouse({float(event.m_nX), float(event.m_nY)});
            break;
        case WindowEventType::FocusLost:
            // Keys let go while the window was away are never reported.
            for (const auto& key : s_held) ReleaseKey(key);
            for (int button = 1; button <= MOUSE_BUTTON_COUNT; ++button)
                if (IsMouseHeld(button)) ReleaseMouse(button);
            break;
        default:
            break;
    }
}

void KeyInput::BeginFrame() {
    s_down.clear();
    s_up.clear();
    s_nMouseDown = s_nMouseUp = 0;
    for (const Pending& p : s_pending) {
        const unsigned bit = p.m_nButton >= 1 && p.m_nButton <= MOUSE_BUTTON_COUNT ? 1u << p.m_nButton : 0u;
        switch (p.m_kind) {
            case Pending::Kind::KeyDown:
                if (s_held.insert(p.m_strKey).second) s_down.insert(p.m_strKey);
                break;
            case Pending::Kind::KeyUp:
                if (s_held.erase(p.m_strKey) != 0) s_up.insert(p.m_strKey);
                break;
            case Pending::Kind::MouseDown:
                if ((s_nMouseHeld & bit) == 0) s_nMouseDown |= bit;
                s_nMouseHeld |= bit;
                break;
            case Pending::Kind::MouseUp:
                if ((s_nMouseHeld & bit) != 0) s_nMouseUp |= bit;
                s_nMouseHeld &= ~bit;
                break;
        }
    }
    s_pending.clear();
    s_v2MouseDelta = s_v2PendingMouse - s_v2Mouse;
    s_v2Mouse = s_v2PendingMouse;
}

void KeyInput::Reset() {
    s_pending.clear();
    s_held.clear();
    s_down.clear();
    s_up.clear();
    s_nMouseHeld = s_nMouseDown = s_nMouseUp = 0;
    s_v2PendingMouse = s_v2Mouse = s_v2MouseDelta = Vec2{0, 0};
}

}  // namespace Korvane::Engine
