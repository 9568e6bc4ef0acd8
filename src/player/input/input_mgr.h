// The game's one way to ask for keys, buttons, axes and the pointer: a class-wide facade over a replaceable
// source. No build installs a source, so every query answers false or zero and all control is by touch. With the
// UI test on, a query answers nothing while the pointer is over the interface.
#pragma once

#include <memory>
#include <string_view>

#include "player/input/virtual_input.h"

namespace Korvane::Qev::Logic::CrossInput {

class InputMgr {
public:
    static VirtualInput* activeInput() { return s_ActiveInput.get(); }
    /// Installs a source (null removes it); the manager owns it.
    static void SetActiveInputMethod(std::unique_ptr<VirtualInput> input) { s_ActiveInput = std::move(input); }

    static float GetAxis(std::string_view name, bool isUIRaycast = false) { return GetAxis(name, false, isUIRaycast); }
    static float GetAxisRaw(std::string_view name, bool isUIRaycast = false) {
        return GetAxis(name, true, isUIRaycast);
    }
    static float GetAxis(std::string_view name, bool raw, bool isUIRaycast);
    static bool GetButton(std::string_view name, bool isUIRaycast = false);
    static bool GetButtonDown(std::string_view name, bool isUIRaycast = false);
    static bool GetButtonUp(std::string_view name, bool isUIRaycast = false);
    static bool GetKey(KeyCode key, bool isUIRaycast = false);
    /// A key that went down broadcasts "INPUT_KEY_DOWN" with its code.
    static bool GetKeyDown(KeyCode key, bool isUIRaycast = false);
    static bool GetKeyUp(KeyCode key, bool isUIRaycast = false);
    static bool GetMouseButton(int button, bool isUIRaycast = false);
    static bool GetMouseButtonDown(int button, bool isUIRaycast = false);
    static bool GetMouseButtonUp(int button, bool isUIRaycast = false);
    static bool AnyKeyDown();
    static Engine::Vec3 mousePosition();

    static void SetButtonDown(std::string_view name);
    static void SetButtonUp(std::string_view name);
    static void SetAxisPositive(std::string_view name);
    static void SetAxisNegative(std::string_view name);
    static void SetAxisZero(std::string_view name);
    static void SetAxis(std::string_view name, float value);

private:
    /// The source, unless the UI test is asked for and the pointer is over the interface.
    static VirtualInput* Source(bool isUIRaycast);

    inline static std::unique_ptr<VirtualInput> s_ActiveInput;
    inline static bool m_tempIsKeyDown = false;
};

}  // namespace Korvane::Qev::Logic::CrossInput
