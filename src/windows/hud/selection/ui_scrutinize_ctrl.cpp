/*
 * Routes the drag and scroll events of its object to the targets handed over in InitScrutinize.
 * Awake subscribes the two handlers; InitScrutinize stores the targets with a snapshot of their
 * starting state, and the handlers then write straight to the targets' transforms and the camera
 * size. ResetScrutinize writes the snapshot back, so it has something to restore only after
 * InitScrutinize. A null target is skipped while the others keep working.
 */
#include "windows/hud/selection/ui_scrutinize_ctrl.h"

#include <cmath>

#include "engine/platform/time.h"

namespace Korvane::Qev::UIStructure {

using Engine::Vec2;
using Engine::Vec3;

namespace {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 3;

}  // namespace

void UI_Scrutinize_Ctrl::DescribeFields(Engine::FieldList<UI_Scrutinize_Ctrl>& f) {
    f.Add("m_RotSpeed", &UI_Scrutinize_Ctrl::m_RotSpeed)
        .Add("m_ScaleSpeed", &UI_Scrutinize_Ctrl::m_ScaleSpeed)
        .Add("m_MoveSpeed", &UI_Scrutinize_Ctrl::m_MoveSpeed);
}

void UI_Scrutinize_Ctrl::Awake() {
    UIEventListener& listener = UIEventListener::Get(GetGameObject());
    listener.onDrag += PointerCallback::Bind(this, &UI_Scrutinize_Ctrl::OnDrag);
    listener.onScroll += PointerCallback::Bind(this, &UI_Scrutinize_Ctrl::OnScroll);
}

void UI_Scrutinize_Ctrl::InitScrutinize(Engine::Camera* cam, Engine::GameObject* rotTargetX,
                                        Engine::GameObject* rotTargetY, Vec2 scaleRange, Engine::GameObject* moveTarget,
                                        Vec2 moveRange) {
    m_Camera = cam;
    m_RotTargetX = rotTargetX;
    m_RotTargetY = rotTargetY;
    m_ScaleSizeRange = scaleRange;
    m_MoveTarget = moveTarget;
    m_MoveRange = moveRange;
    // The snapshot is taken as the targets stand at this call. Calling again with a model already
    // turned makes that turned pose the new start, so call ResetScrutinize first to keep the old
    // one.
    if (rotTargetX) m_OriRotTargetX = rotTargetX->GetTransform().LocalRotation();
    if (rotTargetY) m_OriRotTargetY = rotTargetY->GetTransform().LocalRotation();
    if (cam) m_OriCameraSize = cam->OrthographicSize();
    if (moveTarget) {
        const Vec3& p = moveTarget->GetTransform().LocalPosition();
        m_OriMovePos = {p.x, p.y};
    }
}

void UI_Scrutinize_Ctrl::OnDrag(PointerEventData& data) {
    if (data.m_nClickCount != 1) return;
    const Vec2 d = data.m_v2Delta;
    const float t = Engine::Time::DeltaTime();
    if (data.m_nButton == kLeftButton) {
        Engine::GameObject* target = m_MoveTarget.Get();
        if (!target) return;
        Engine::Transform& tr = target->GetTransform();
        Vec3 p = tr.LocalPosition();
        // Each axis moves only while it stays inside its bound; the other still moves.
        const float x = p.x + d.x * t * m_MoveSpeed;
        const float y = p.y + d.y * t * m_MoveSpeed;
        // The bounds are strict and count from the local origin, not from the recorded start. With
        // a range of 2, a step from 1.9 to 2.1 is dropped and x stays at 1.9; a range of 0 blocks
        // the axis.
        if (std::fabs(x) < m_MoveRange.x) p.x = x;
        if (std::fabs(y) < m_MoveRange.y) p.y = y;
        tr.SetLocalPosition(p);
    } else if (data.m_nButton == kRightButton) {
        if (Engine::GameObject* x = m_RotTargetX.Get()) {
            Engine::Transform& tr = x->GetTransform();
            // Multiplying on the right turns the target about its own X axis, adding to the
            // present rotation. A 10 pixel drag in a 0.02 s frame at speed 25 turns it 10 * 0.02 *
            // 25 = 5 degrees.
            tr.SetLocalRotation(tr.LocalRotation() * Engine::Math::AngleAxis(d.y * t * m_RotSpeed, {1, 0, 0}));
        }
        if (Engine::GameObject* y = m_RotTargetY.Get()) {
            Engine::Transform& tr = y->GetTransform();
            tr.SetLocalRotation(tr.LocalRotation() * Engine::Math::AngleAxis(-(d.x * t * m_RotSpeed), {0, 1, 0}));
        }
    }
}

// The sign is flipped so that a positive wheel delta shrinks the orthographic size, which enlarges
// the model.
void UI_Scrutinize_Ctrl::OnScroll(PointerEventData& data) { ZoomScrutinize(-data.m_v2ScrollDelta.y); }

void UI_Scrutinize_Ctrl::ZoomScrutinize(float deltaY) {
    Engine::Camera* cam = m_Camera.Get();
    if (!cam) return;
    const float size = cam->OrthographicSize() + m_ScaleSpeed * deltaY;
    // Both ends are allowed. With a range of 1 to 5, a step from 4.5 to 5.5 leaves the size at 4.5
    // rather than clamping it to 5.
    if (size >= m_ScaleSizeRange.x && size <= m_ScaleSizeRange.y) cam->SetOrthographicSize(size);
}

void UI_Scrutinize_Ctrl::ResetScrutinize() {
    if (Engine::GameObject* x = m_RotTargetX.Get()) x->GetTransform().SetLocalRotation(m_OriRotTargetX);
    if (Engine::GameObject* y = m_RotTargetY.Get()) y->GetTransform().SetLocalRotation(m_OriRotTargetY);
    if (Engine::Camera* cam = m_Camera.Get()) cam->SetOrthographicSize(m_OriCameraSize);
    if (Engine::GameObject* target = m_MoveTarget.Get())
        target->GetTransform().SetLocalPosition({m_OriMovePos.x, m_OriMovePos.y, 0});
}

QEV_REGISTER_COMPONENT(UI_Scrutinize_Ctrl)

}  // namespace Korvane::Qev::UIStructure
