/*
 * Keeps the list of enabled touch controls and answers axis requests from it by identifier.
 * Controls enter the list in OnEnable and leave it in OnDisable. The list holds plain pointers and
 * owns nothing, so a subclass overriding either method must call the base one.
 */
#include "player/input/pvl_input.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/rect_transform.h"

namespace Korvane::Qev::Pivella {

Engine::UIEventMask PVLControl::HandledEvents() const {
    using Engine::UIEvent;
    return Engine::MaskOf(UIEvent::PointerDown) | Engine::MaskOf(UIEvent::PointerUp) |
           Engine::MaskOf(UIEvent::InitializePotentialDrag) | Engine::MaskOf(UIEvent::BeginDrag) |
           Engine::MaskOf(UIEvent::Drag) | Engine::MaskOf(UIEvent::EndDrag);
}

void PVLControl::OnEnable() { PVLInput::Register(this); }
void PVLControl::OnDisable() { PVLInput::Unregister(this); }

Engine::Camera* PVLControl::EventCamera() const {
    const auto* rect = GetComponent<Engine::RectTransform>();
    Engine::Canvas* canvas = rect ? rect->FindCanvas() : nullptr;
    return canvas ? canvas->EventCamera() : nullptr;
}

std::optional<Engine::Vec2> PVLControl::ToLocal(const Engine::RectTransform& rect, Engine::Vec2 screen) const {
    return Engine::RectUtility::ScreenPointToLocalPoint(rect, screen, EventCamera());
}

Engine::Vec2 PVLInput::GetAxis(std::string_view name) {
    // The report may use up motion, so a second read in the same frame can differ.
    if (PVLControl* control = Find(name)) return control->ReportAxes();
    Engine::Log::Error("Controller: " + std::string(name) + " not found!");
    return {0, 0};
}

PVLControl* PVLInput::Find(std::string_view name) {
    // With duplicate identifiers the control enabled first wins. Names are compared at lookup, so
    // renaming an enabled control takes effect at once.
    for (PVLControl* control : s_controls)
        if (control->Identifier() == name) return control;
    return nullptr;
}

void PVLInput::Register(PVLControl* control) {
    // Registering twice keeps a single entry and its place.
    if (std::find(s_controls.begin(), s_controls.end(), control) == s_controls.end()) s_controls.push_back(control);
}

void PVLInput::Unregister(PVLControl* control) { std::erase(s_controls, control); }

}  // namespace Korvane::Qev::Pivella
