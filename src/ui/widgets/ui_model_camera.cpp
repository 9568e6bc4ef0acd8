/*
 * Fits a 3D model view into a 2D panel and lets the player handle it. UIModelCamera watches the
 * screen size and turns two anchor positions into a viewport rectangle for the model camera.
 * UIModelScuntraizeCtrl records the starting rotations in InitScrutinize, changes the transforms
 * from drag events and the camera size from touches, and goes back to the recorded state in
 * ResetScrutinize. InitScrutinize therefore has to run before ResetScrutinize.
 */
#include "ui/widgets/ui_model_camera.h"

#include <cmath>

#include "engine/input/touch_input.h"
#include "engine/platform/time.h"
#include "engine/platform/window.h"
#include "ui/core/ui_event_listener.h"

namespace Korvane::Qev::UIStructure {

using Engine::Vec2;
using Engine::Vec3;

void UIModelCamera::DescribeFields(Engine::FieldList<UIModelCamera>& f) {
    f.Add("m_ModelCamera", &UIModelCamera::m_ModelCamera)
        .Add("m_BgUpLeftAchor", &UIModelCamera::m_BgUpLeftAchor)
        .Add("m_BgDownRightAchor", &UIModelCamera::m_BgDownRightAchor)
        .Add("m_TargetCanvas", &UIModelCamera::m_TargetCanvas);
}

void UIModelCamera::Start() {
    if (m_TargetCanvas) m_UICamera = m_TargetCanvas->WorldCamera();
    if (m_BgUpLeftAchor) m_PosUpLeft = m_BgUpLeftAchor->GetTransform().Position();
    if (m_BgDownRightAchor) m_PosDownRight = m_BgDownRightAchor->GetTransform().Position();
}

void UIModelCamera::Update() {
    m_nWpH = {static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
    // The old size starts at (0, 0), so the first Update with a real screen size also does the
    // first fit.
    if (m_nWpH == m_nOldWpH) return;
    AspectScrern();
    m_nOldWpH = m_nWpH;
}

void UIModelCamera::AspectScrern() {
    // m_UICamera is taken from the canvas in Start, so a call before that returns without fitting
    // anything.
    if (!m_UICamera || !m_ModelCamera || !m_BgUpLeftAchor || !m_BgDownRightAchor) return;
    // The window's layout must be current before its anchors are read.
    Engine::Canvas::RefreshAll();
    m_UICamera->Render();
    m_PosUpLeft = m_BgUpLeftAchor->GetTransform().Position();
    m_PosDownRight = m_BgDownRightAchor->GetTransform().Position();
    const Vec3 ul = m_UICamera->WorldToViewportPoint(m_PosUpLeft);
    const Vec3 dr = m_UICamera->WorldToViewportPoint(m_PosDownRight);
    // Viewport y grows upwards, so the height is upper minus lower, and the rectangle starts at
    // the lower left corner. With corners (0.2, 0.9) and (0.6, 0.3) the size is (0.4, 0.6) and the
    // start (0.2, 0.3).
    m_Size = {dr.x - ul.x, ul.y - dr.y};
    m_StartPos = {ul.x, ul.y - m_Size.y};
    m_tempRect = {m_StartPos.x, m_StartPos.y, m_Size.x, m_Size.y};
    m_ModelCamera->SetViewportRect(m_tempRect);
}

void UIModelScuntraizeCtrl::DescribeFields(Engine::FieldList<UIModelScuntraizeCtrl>& f) {
    f.Add("m_ScrutinizeCamera", &UIModelScuntraizeCtrl::m_ScrutinizeCamera)
        .Add("m_ScrutinizeXTran", &UIModelScuntraizeCtrl::m_ScrutinizeXTran)
        .Add("m_ScrutinizeYTran", &UIModelScuntraizeCtrl::m_ScrutinizeYTran)
        .Add("m_ScrutinzieMoveTran", &UIModelScuntraizeCtrl::m_ScrutinzieMoveTran)
        .Add("m_ScaleRange", &UIModelScuntraizeCtrl::m_ScaleRange)
        .Add("m_MoveRange", &UIModelScuntraizeCtrl::m_MoveRange)
        .Add("m_CameraDefultSize", &UIModelScuntraizeCtrl::m_CameraDefultSize)
        .Add("m_CameraNearPlane", &UIModelScuntraizeCtrl::m_CameraNearPlane)
        .Add("m_CameraFarPlane", &UIModelScuntraizeCtrl::m_CameraFarPlane)
        .Add("m_RotSpeed", &UIModelScuntraizeCtrl::m_RotSpeed)
        .Add("m_ScaleSpeed", &UIModelScuntraizeCtrl::m_ScaleSpeed)
        .Add("m_MoveSpeed", &UIModelScuntraizeCtrl::m_MoveSpeed)
        .Add("m_OriMovePos", &UIModelScuntraizeCtrl::m_OriMovePos)
        .Add("m_isLockMove", &UIModelScuntraizeCtrl::m_isLockMove)
        .Add("m_isLockScale", &UIModelScuntraizeCtrl::m_isLockScale);
}

void UIModelScuntraizeCtrl::Start() {
    UIEventListener::Get(GetGameObject()).onDrag += PointerCallback::Bind(this, &UIModelScuntraizeCtrl::OnDragEvent);
}

// Shared by InitScrutinize and ResetScrutinize, so both give the same view. It uses the camera
// unchecked; callers test it first.
void UIModelScuntraizeCtrl::PutCamera() {
    m_ScrutinizeCamera->SetOrthographicSize(m_CameraDefultSize);
    m_ScrutinizeCamera->SetNearClipPlane(m_CameraNearPlane);
    m_ScrutinizeCamera->SetFarClipPlane(m_CameraFarPlane);
}

void UIModelScuntraizeCtrl::InitScrutinize() {
    // The rotations found now become the ones ResetScrutinize returns to. Calling this again after
    // the player has turned the model makes the turned pose the new starting point.
    if (m_ScrutinizeXTran) m_OriRotTargetX = m_ScrutinizeXTran->GetTransform().LocalRotation();
    if (m_ScrutinizeYTran) m_OriRotTargetY = m_ScrutinizeYTran->GetTransform().LocalRotation();
    if (m_ScrutinizeCamera) {
        PutCamera();
        m_ScrutinizeCamera->SetEnabled(true);
        m_ScrutinizeCamera->GetGameObject().SetActive(true);
    }
    if (m_ScrutinzieMoveTran)
        m_ScrutinzieMoveTran->GetTransform().SetLocalPosition({m_OriMovePos.x, m_OriMovePos.y, 0});
}

void UIModelScuntraizeCtrl::ResetScrutinize() {
    if (m_ScrutinizeXTran) m_ScrutinizeXTran->GetTransform().SetLocalRotation(m_OriRotTargetX);
    if (m_ScrutinizeYTran) m_ScrutinizeYTran->GetTransform().SetLocalRotation(m_OriRotTargetY);
    if (m_ScrutinizeCamera) PutCamera();
    if (m_ScrutinzieMoveTran)
        m_ScrutinzieMoveTran->GetTransform().SetLocalPosition({m_OriMovePos.x, m_OriMovePos.y, 0});
}

// Compares distances alone, so where the fingers are doesn't matter: 100 pixels apart before and
// 120 now is true. An unchanged distance is false, which Update treats as zooming out.
bool UIModelScuntraizeCtrl::IsEnlarge(Vec2 oP1, Vec2 oP2, Vec2 nP1, Vec2 nP2) {
    return glm::length(nP1 - nP2) > glm::length(oP1 - oP2);
}

void UIModelScuntraizeCtrl::OnDragEvent(Engine::PointerEventData& data) {
    constexpr int LEFT = 1, RIGHT = 3;
    if (data.m_nClickCount != 1 || (data.m_nButton != LEFT && data.m_nButton != RIGHT)) return;
    const Vec2 d = data.m_v2Delta;
    // The fixed step is used as a constant factor, so the turn depends on the pixels dragged and
    // not on the frame rate. With a step of 0.02 and a speed of 25, a drag of 10 pixels turns the
    // model by 5 degrees.
    const float t = Engine::Time::FixedDeltaTime();
    if (m_ScrutinizeYTran)
        m_ScrutinizeYTran->GetTransform().Rotate({0, -(d.x * t * m_RotSpeed), 0}, Engine::Space::Self);
    // Checked after the turn, so locking the move still lets the model rotate.
    if (m_isLockMove || !m_ScrutinzieMoveTran) return;
    Vec3 p = m_ScrutinzieMoveTran->GetTransform().LocalPosition();
    const float x = p.x + d.x * t * m_MoveSpeed;
    const float y = p.y + d.y * t * m_MoveSpeed;
    // Each axis is tested on its own, so a model stopped at its side limit can still move up and
    // down. A step that reaches the limit is dropped, not cut short: with a range of 1, going from
    // 0.95 by 0.1 leaves x at 0.95.
    if (std::fabs(x) < m_MoveRange.x) p.x = x;
    if (std::fabs(y) < m_MoveRange.y) p.y = y;
    m_ScrutinzieMoveTran->GetTransform().SetLocalPosition(p);
}

void UIModelScuntraizeCtrl::Update() {
    if (!m_ScrutinizeCamera || m_isLockScale) return;
    const auto& touches = Engine::TouchInput::Touches();
    if (touches.size() < 2) return;
    // One moving finger is enough; with both at rest the size must not change.
    if (touches[0].m_phase != Engine::TouchPhase::Moved && touches[1].m_phase != Engine::TouchPhase::Moved) return;
    const Vec2 p1 = touches[0].m_v2Position, p2 = touches[1].m_v2Position;
    const float current = m_ScrutinizeCamera->OrthographicSize();
    // A smaller orthographic size shows the model larger, so spreading the fingers subtracts. From
    // size 2 with a step of 0.5, spreading gives 1.5 and pinching 2.5. The step is the same
    // however far the fingers moved.
    const float size =
        IsEnlarge(m_v2OldPosition1, m_v2OldPosition2, p1, p2) ? current - m_ScaleSpeed : current + m_ScaleSpeed;
    // Both limits are allowed values. A step past one is refused whole: with a range of 1 to 3, a
    // camera at 2.75 stays there instead of going to 3.25.
    if (size >= m_ScaleRange.x && size <= m_ScaleRange.y) m_ScrutinizeCamera->SetOrthographicSize(size);
    // Stored even when the step was refused, so the next comparison is with the fingers' latest
    // distance.
    m_v2OldPosition1 = p1;
    m_v2OldPosition2 = p2;
}

QEV_REGISTER_COMPONENT(UIModelCamera)
QEV_REGISTER_COMPONENT(UIModelScuntraizeCtrl)

}  // namespace Korvane::Qev::UIStructure
