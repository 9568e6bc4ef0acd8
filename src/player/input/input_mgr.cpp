/*
 * Answers input queries by forwarding them to the installed source. The named and keyed queries
 * first pass through Source, which yields null both without a source and when the UI test blocks
 * the query, so each needs one check to fall back to false or zero. AnyKeyDown, mousePosition and
 * the setters go straight to the source and ignore the interface. GetKeyDown is the one query with
 * a side effect, a broadcast.
 */
#include "player/input/input_mgr.h"

#include "core/app/input_event_system.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"

namespace Korvane::Qev::Logic::CrossInput {

VirtualInput* InputMgr::Source(bool isUIRaycast) {
    if (!s_ActiveInput) return nullptr;
    // Tested anew on every call, and only when the caller asks, so the same key can answer one
    // caller and be withheld from another in the same frame.
    if (isUIRaycast && Common::InputEventSystem::IsUIRaycast()) return nullptr;
    return s_ActiveInput.get();
}

// Both public axis forms end here: GetAxis passes raw as false, GetAxisRaw as true.
float InputMgr::GetAxis(std::string_view name, bool raw, bool isUIRaycast) {
    VirtualInput* input = Source(isUIRaycast);
    return input ? input->GetAxis(name, raw) : 0.0f;
}

bool InputMgr::GetButton(std::string_view name, bool isUIRaycast) {
    VirtualInput* input = Source(isUIRaycast);
    return input && input->GetButton(name);
}
bool InputMgr::GetButtonDown(std::string_view name, bool isUIRaycast) {
    VirtualInput* input = Source(isUIRaycast);
    return input && input->GetButtonDown(name);
}
bool InputMgr::GetButtonUp(std::string_view name, bool isUIRaycast) {
    VirtualInput* input = Source(isUIRaycast);
    return input && input->GetButtonUp(name);
}

bool InputMgr::GetKey(KeyCode key, bool isUIRaycast) {
    VirtualInput* input = Source(isUIRaycast);
    return input && input->GetKey(key);
}

bool InputMgr::GetKeyDown(KeyCode key, bool isUIRaycast) {
    VirtualInput* input = Source(isUIRaycast);
    m_tempIsKeyDown = input && input->GetKeyDown(key);
    // Sent once per successful call, not once per press: if two callers poll the same key while
    // the source answers true, listeners hear it twice. A query blocked by the UI test sends
    // nothing.
    if (m_tempIsKeyDown)
        Common::Messenger<std::int32_t>::Broadcast(Common::MessengerEventDef::INPUT_KEY_DOWN,
                                                   static_cast<std::int32_t>(key),
                                                   Common::MessengerMode::DONT_REQUIRE_LISTENER);
    return m_tempIsKeyDown;
}

bool InputMgr::GetKeyUp(KeyCode key, bool isUIRaycast) {
    VirtualInput* input = Source(isUIRaycast);
    return input && input->GetKeyUp(key);
}

bool InputMgr::GetMouseButton(int button, bool isUIRaycast) {
    VirtualInput* input = Source(isUIRaycast);
    return input && input->GetMouseButton(button);
}
bool InputMgr::GetMouseButtonDown(int button, bool isUIRaycast) {
    VirtualInput* input = Source(isUIRaycast);
    return input && input->GetMouseButtonDown(button);
}
bool InputMgr::GetMouseButtonUp(int button, bool isUIRaycast) {
    VirtualInput* input = Source(isUIRaycast);
    return input && input->GetMouseButtonUp(button);
}

bool InputMgr::AnyKeyDown() { return s_ActiveInput && s_ActiveInput->AnyKeyDown(); }

Engine::Vec3 InputMgr::mousePosition() {
    return s_ActiveInput ? s_ActiveInput->MousePosition() : Engine::Vec3{0, 0, 0};
}

// This and the setters below write into the source. Without one the value is dropped, not kept for
// a source installed later.
void InputMgr::SetButtonDown(std::string_view name) {
    if (s_ActiveInput) s_ActiveInput->SetButtonDown(name);
}
void InputMgr::SetButtonUp(std::string_view name) {
    if (s_ActiveInput) s_ActiveInput->SetButtonUp(name);
}
void InputMgr::SetAxisPositive(std::string_view name) {
    if (s_ActiveInput) s_ActiveInput->SetAxisPositive(name);
}
void InputMgr::SetAxisNegative(std::string_view name) {
    if (s_ActiveInput) s_ActiveInput->SetAxisNegative(name);
}
void InputMgr::SetAxisZero(std::string_view name) {
    if (s_ActiveInput) s_ActiveInput->SetAxisZero(name);
}
void InputMgr::SetAxis(std::string_view name, float value) {
    if (s_ActiveInput) s_ActiveInput->SetAxis(name, value);
}

}  // namespace Korvane::Qev::Logic::CrossInput
