/*
 * Replays queued key presses and releases against the set of held keys once per frame, recording
 * which keys changed. Callers and window events share one queue, so their order of arrival decides
 * the outcome.
 */
#include "engine/input/key_input.h"

#include "engine/platform/window.h"

namespace Korvane::Engine {

void KeyInput::PressKey(std::string_view name) { s_pending.push_back({true, std::string(name)}); }
void KeyInput::ReleaseKey(std::string_view name) { s_pending.push_back({false, std::string(name)}); }

void KeyInput::FeedWindowEvent(const WindowEvent& event) {
    switch (event.m_type) {
        case WindowEventType::KeyDown:
            if (!event.m_bRepeat && !event.m_strKeyName.empty()) PressKey(event.m_strKeyName);
            break;
        case WindowEventType::KeyUp:
            if (!event.m_strKeyName.empty()) ReleaseKey(event.m_strKeyName);
            break;
        case WindowEventType::FocusLost:
            // Keys let go while the window was away are never reported.
            for (const auto& key : s_held) ReleaseKey(key);
            break;
        default:
            break;
    }
}

void KeyInput::BeginFrame() {
    s_down.clear();
    s_up.clear();
    // A key tapped within one frame enters both s_down and s_up but ends unheld: its insert
    // succeeds, then its erase returns 1. Pressing a held key or releasing an unheld one changes
    // nothing.
    for (const Pending& p : s_pending) {
        if (p.m_bDown) {
            if (s_held.insert(p.m_strKey).second) s_down.insert(p.m_strKey);
        } else if (s_held.erase(p.m_strKey) != 0) {
            s_up.insert(p.m_strKey);
        }
    }
    s_pending.clear();
}

void KeyInput::Reset() {
    s_pending.clear();
    s_held.clear();
    s_down.clear();
    s_up.clear();
}

}  // namespace Korvane::Engine
