// A 3D model shown inside a 2D panel. UIModelCamera fits the model camera's viewport to the panel between two
// corner anchors and refits it when the screen size changes; UIModelScuntraizeCtrl lets the player turn and shift
// the model with a one-finger drag on the panel and zoom the orthographic preview camera with a pinch. Windows own
// both through their templates and call InitScrutinize and ResetScrutinize around their model views.
#pragma once

#include "engine/math/math.h"
#include "engine/render/camera.h"
#include "engine/scene/component_type.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/event_system.h"

namespace Korvane::Qev::UIStructure {

class UIModelCamera : public Engine::Component {
public:
    /// Fits the model camera's viewport to the panel as the UI camera sees it now.
    void AspectScrern();
    Engine::Rect ViewportRect() const { return m_tempRect; }

    static void DescribeFields(Engine::FieldList<UIModelCamera>& f);

    Engine::Ref<Engine::Camera> m_ModelCamera;
    Engine::Ref<Engine::GameObject> m_BgUpLeftAchor;
    Engine::Ref<Engine::GameObject> m_BgDownRightAchor;
    Engine::Ref<Engine::Canvas> m_TargetCanvas;

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Rect m_tempRect{0, 0, 1, 1};
    Engine::Ref<Engine::Camera> m_UICamera;
    Engine::Vec3 m_PosUpLeft{0, 0, 0}, m_PosDownRight{0, 0, 0};
    Engine::Vec2 m_StartPos{0, 0}, m_Size{0, 0};
    Engine::Vec2 m_nWpH{0, 0}, m_nOldWpH{0, 0};
};

class UIModelScuntraizeCtrl : public Engine::Component {
public:
    void InitScrutinize();
    void ResetScrutinize();
    /// Whether the second pair of points lies further apart than the first.
    static bool IsEnlarge(Engine::Vec2 oP1, Engine::Vec2 oP2, Engine::Vec2 nP1, Engine::Vec2 nP2);
    void OnDragEvent(Engine::PointerEventData& data);

    static void DescribeFields(Engine::FieldList<UIModelScuntraizeCtrl>& f);

    Engine::Ref<Engine::Camera> m_ScrutinizeCamera;
    Engine::Ref<Engine::GameObject> m_ScrutinizeXTran;
    Engine::Ref<Engine::GameObject> m_ScrutinizeYTran;
    Engine::Ref<Engine::GameObject> m_ScrutinzieMoveTran;
    /// Least and greatest orthographic size; (0, 0) forbids every zoom step.
    Engine::Vec2 m_ScaleRange{0, 0};
    /// Greatest absolute local x and y of the move target; (0, 0) forbids every move.
    Engine::Vec2 m_MoveRange{0, 0};
    float m_CameraDefultSize = 2;
    float m_CameraNearPlane = -5;
    float m_CameraFarPlane = 5;
    /// Degrees per screen pixel per physics step length.
    float m_RotSpeed = 25;
    float m_ScaleSpeed = 0.5f;
    float m_MoveSpeed = 0.5f;
    Engine::Vec2 m_OriMovePos{0, 0};
    bool m_isLockMove = false;
    bool m_isLockScale = false;

protected:
    void Start() override;
    void Update() override;

private:
    void PutCamera();

    Engine::Quat m_OriRotTargetX{1, 0, 0, 0};
    Engine::Quat m_OriRotTargetY{1, 0, 0, 0};
    Engine::Vec2 m_v2OldPosition1{0, 0};
    Engine::Vec2 m_v2OldPosition2{0, 0};
};

}  // namespace Korvane::Qev::UIStructure
