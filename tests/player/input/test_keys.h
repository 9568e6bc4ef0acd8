// A key source for tests: the keys held and the keys pressed this frame, set by the test.
#pragma once

#include <set>
#include <string_view>

#include "engine/math/math.h"
#include "player/input/virtual_input.h"

namespace Korvane::Qev::Tests {

/// Keys held and pressed this frame, for the key queries of the player and the HUD.
class TestKeys : public Logic::CrossInput::VirtualInput {
public:
    using KeyCode = Logic::CrossInput::KeyCode;
    std::set<KeyCode> m_held, m_down;

    float GetAxis(std::string_view, bool) override { return 0; }
    bool GetButton(std::string_view) override { return false; }
    bool GetButtonDown(std::string_view) override { return false; }
    bool GetButtonUp(std::string_view) override { return false; }
    void SetButtonDown(std::string_view) override {}
    void SetButtonUp(std::string_view) override {}
    void SetAxisPositive(std::string_view) override {}
    void SetAxisNegative(std::string_view) override {}
    void SetAxisZero(std::string_view) override {}
    void SetAxis(std::string_view, float) override {}
    bool GetKey(KeyCode key) override { return m_held.contains(key); }
    bool GetKeyDown(KeyCode key) override { return m_down.contains(key); }
    bool GetKeyUp(KeyCode) override { return false; }
    bool GetMouseButton(int) override { return false; }
    bool GetMouseButtonDown(int) override { return false; }
    bool GetMouseButtonUp(int) override { return false; }
    bool AnyKeyDown() override { return !m_down.empty(); }
    Engine::Vec3 MousePosition() override { return {0, 0, 0}; }
};

}  // namespace Korvane::Qev::Tests
