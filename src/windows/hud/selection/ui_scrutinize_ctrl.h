// Turns drags and scroll-wheel moves on its object into turning, moving and zooming an inspected model seen by an
// orthographic camera: the left button moves within a range, the right button turns, the wheel zooms within a
// size range. It does nothing until given its targets.
#pragma once

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component_type.h"
#include "ui/core/ui_event_listener.h"

namespace Korvane::Qev::UIStructure {

class UI_Scrutinize_Ctrl : public Engine::Component {
public:
    /// Keeps the targets and records their starting rotations, the camera size and the move target's x and y.
    void InitScrutinize(Engine::Camera* cam, Engine::GameObject* rotTargetX, Engine::GameObject* rotTargetY,
                        Engine::Vec2 scaleRange, Engine::GameObject* moveTarget, Engine::Vec2 moveRange);
    /// One zoom step of m_ScaleSpeed x deltaY; a step that would leave the size range is dropped whole.
    void ZoomScrutinize(float deltaY);
    /// Back to the recorded rotations, size and position.
    void ResetScrutinize();

    void OnDrag(PointerEventData& data);
    void OnScroll(PointerEventData& data);

    static void DescribeFields(Engine::FieldList<UI_Scrutinize_Ctrl>& f);

    float m_RotSpeed = 25;   // degrees per pixel-second
    float m_ScaleSpeed = 1;  // size per wheel unit
    float m_MoveSpeed = 7;   // units per pixel-second

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::GameObject> m_RotTargetX;
    Engine::Ref<Engine::GameObject> m_RotTargetY;
    Engine::Quat m_OriRotTargetX{1, 0, 0, 0};
    Engine::Quat m_OriRotTargetY{1, 0, 0, 0};
    Engine::Ref<Engine::Camera> m_Camera;
    float m_OriCameraSize = 0;
    Engine::Vec2 m_ScaleSizeRange{0, 0};  // smallest and largest size
    Engine::Ref<Engine::GameObject> m_MoveTarget;
    Engine::Vec2 m_MoveRange{0, 0};  // bounds of |x| and |y|
    Engine::Vec2 m_OriMovePos{0, 0};
};

}  // namespace Korvane::Qev::UIStructure
