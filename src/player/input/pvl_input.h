// The on-screen touch controls: a joystick that moves the body and a swipe pad that turns the view. Each control
// carries an identifier ("Joystick", "Touchpad") and answers two axes; PVLInput finds a control by identifier
// among the enabled ones. The controls sit on a canvas drawn by their own camera (GuiCamera).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/event_system.h"

namespace Korvane::Engine {
class Camera;
class RectTransform;
}  // namespace Korvane::Engine

namespace Korvane::Qev::Pivella {

/// Base of a touch control: registered under its identifier while enabled.
class PVLControl : public Engine::Component, public Engine::UIEventHandler {
public:
    const std::string& Identifier() const { return m_strIdentifier; }
    void SetIdentifier(std::string identifier) { m_strIdentifier = std::move(identifier); }
    float Sensitivity() const { return m_fSensitivity; }
    void SetSensitivity(float sensitivity) { m_fSensitivity = sensitivity; }
    /// The control's two axes as of now; a report may consume what it answers (the swipe pad's motion).
    virtual Engine::Vec2 ReportAxes() = 0;
    /// A finger's press, drag and release.
    Engine::UIEventMask HandledEvents() const override;

    template <class T>
    static void DescribeControlFields(Engine::FieldList<T>& f) {
        f.Add("m_Identifier", static_cast<std::string T::*>(&T::m_strIdentifier))
            .Add("m_Sensitivity", static_cast<float T::*>(&T::m_fSensitivity));
    }

    std::string m_strIdentifier;
    float m_fSensitivity = 1;

protected:
    void OnEnable() override;
    void OnDisable() override;
    /// The camera the control's canvas is seen through; null for an overlay canvas.
    Engine::Camera* EventCamera() const;
    /// A screen point in the local space of rect; none when it cannot be mapped.
    std::optional<Engine::Vec2> ToLocal(const Engine::RectTransform& rect, Engine::Vec2 screen) const;
};

class PVLInput {
public:
    /// The two axes of the enabled control with that identifier; (0, 0), with an engine error, when none has it.
    static Engine::Vec2 GetAxis(std::string_view name);
    static PVLControl* Find(std::string_view name);

    static void Register(PVLControl* control);
    static void Unregister(PVLControl* control);

private:
    inline static std::vector<PVLControl*> s_controls;  // enabled, in order of enabling
};

}  // namespace Korvane::Qev::Pivella
