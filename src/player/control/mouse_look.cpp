/*
 * Turns swipe deltas into yaw and pitch on two camera docks, then works out where the camera and
 * the first-person arms sit for the current view mode. LookRotation drives the rest: it picks an
 * offset, shortens it against walls outside first person, and hands it to PlaceCamera, which
 * either snaps or glides there. The setters only store what the next LookRotation call reads,
 * apart from SetCharacterTargetRot, which turns the yaw dock at once. The m_Smooth flag carries
 * over between calls, so a glide can span many of them.
 */
#include "player/control/mouse_look.h"

#include <algorithm>
#include <cmath>

#include "core/effects/camera_effects.h"
#include "engine/physics/physics.h"
#include "engine/platform/time.h"
#include "engine/render/camera.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"

namespace Korvane::Qev::Logic::Player {

using Common::PersonViewMode;
using Engine::Quat;
using Engine::Vec3;
namespace Math = Engine::Math;

void MouseLook::SetPlayer(MainPlayer* player) { m_MainPlayer = player; }

void MouseLook::SetCurMainCamera(Engine::Camera* camera) { m_MainCamera = camera; }

void MouseLook::SetDocks(Engine::GameObject* pitchDock, Engine::GameObject* yawDock, Engine::GameObject* boneDock) {
    m_CameraDockX = pitchDock;
    m_CameraDockY = yawDock;
    m_BoneDockY = boneDock;
}

void MouseLook::SetCameraDockPos(PersonViewMode mode, const Vec3& offset) {
    switch (mode) {
        case PersonViewMode::First:
            m_CameraDockPosFirst = offset;
            break;
        case PersonViewMode::ThirdNear:
            m_CameraDockPosThirdNear = offset;
            break;
        case PersonViewMode::ThirdFar:
            m_CameraDockPosThirdFar = offset;
            break;
        case PersonViewMode::ThirdMount:
            m_CameraDockPosMount = offset;
            break;
        case PersonViewMode::None:
            break;
    }
}

void MouseLook::SetRightTargetDockPos(const Vec3& first, const Vec3& third) {
    m_FirstCameraDockPosRightTarget = first;
    m_CameraDockPosRightTarget = third;
}

// LookRotation starts from the dock's own rotation and overwrites m_CharacterTargetRot, so a yaw
// written to the field alone would be lost at its next call.
void MouseLook::SetCharacterTargetRot(const Quat& rotation) {
    m_CharacterTargetRot = rotation;
    if (auto* yaw = m_CameraDockY.Get()) yaw->GetTransform().SetLocalRotation(rotation);
}

bool MouseLook::IsTelescopicView() const {
    const MainPlayer* player = m_MainPlayer.Get();
    return player && player->IsTelescopicViewMode();
}

// For a pure x rotation, x / w is the tangent of half the angle, so twice its arctangent is the
// pitch. At 60 degrees x / w is 0.577, which gives 60 back; with a maximum of 45, x becomes
// tan(22.5) = 0.414. Dividing by w also cancels any uniform scale left in q, since the result has
// w = 1 rather than unit length. w must not be 0, which a half turn would give.
Quat MouseLook::ClampRotationAroundXAxis(Quat q) const {
    q.x /= q.w;
    q.y /= q.w;
    q.z /= q.w;
    q.w = 1;
    const float angleX = std::clamp(2 * Math::RAD_TO_DEG * std::atan(q.x), m_MinimumX, m_MaximumX);
    q.x = std::tan(0.5f * Math::DEG_TO_RAD * angleX);
    return q;
}

void MouseLook::LookRotation(Engine::Transform* character, Engine::Transform* camera, const Vec3& dockOffset,
                             const Engine::Vec2& rotate) {
    Engine::GameObject* pitchDock = m_CameraDockX.Get();
    Engine::GameObject* yawDock = m_CameraDockY.Get();
    // Without both docks nothing changes, not even m_isRotate; AvoidWalls relies on this check
    // when it uses the pitch dock.
    if (!pitchDock || !yawDock) return;

    // Turn.
    m_nYRot = rotate.x * m_XSensitivity;
    m_nXRot = rotate.y * m_YSensitivity;
    m_isRotate = m_nYRot != 0 || m_nXRot != 0;
    m_CharacterTargetRot = yawDock->GetTransform().LocalRotation() * Math::Euler({0, m_nYRot, 0});
    m_CameraTargetRot =
        ClampRotationAroundXAxis(pitchDock->GetTransform().LocalRotation() * Math::Euler({-m_nXRot, 0, 0}));

    // Place.
    if (character) character->SetLocalPosition({0, 0, 0});
    // In first person the character carries the dock position, which is why ViewOffset answers
    // zero for that mode unless right-target mode is on.
    if (m_ViewMode == PersonViewMode::First && character)
        character->SetLocalPosition(m_CameraDockPosFirst + dockOffset);
    v3TempCameraOffset = ViewOffset();
    // Set anew on each call in this mode, and left as it was once the mode ends, so the way back
    // glides too.
    if (m_IsRightTargetMode) m_Smooth = !IsTelescopicView();
    if (m_ViewMode != PersonViewMode::First) v3TempCameraOffset = AvoidWalls(v3TempCameraOffset);
    v3TempPos = v3TempCameraOffset + dockOffset;
    // Shake goes into the camera's target only; the arms are placed from the offset without it.
    v3TempPos.z -= Common::CameraShake::CurShakeZ();
    if (camera) PlaceCamera(camera, v3TempCameraOffset, v3TempPos);

    pitchDock->GetTransform().SetLocalRotation(m_CameraTargetRot);
    yawDock->GetTransform().SetLocalRotation(m_CharacterTargetRot);
    if (!m_isLockBoneDock)
        if (auto* bone = m_BoneDockY.Get())
            bone->GetTransform().SetLocalRotation(yawDock->GetTransform().LocalRotation());
}

Vec3 MouseLook::ViewOffset() const {
    if (m_IsRightTargetMode)
        return m_ViewMode == PersonViewMode::First ? m_FirstCameraDockPosRightTarget : m_CameraDockPosRightTarget;
    switch (m_ViewMode) {
        case PersonViewMode::ThirdNear:
            return m_CameraDockPosThirdNear;
        case PersonViewMode::ThirdFar:
            return m_CameraDockPosThirdFar;
        case PersonViewMode::ThirdMount:
            return m_CameraDockPosMount;
        default:
            return {0, 0, 0};
    }
}

// Hit distances are measured in world space but stored in a dock-local offset, so the two agree
// only while the dock is unscaled.
Vec3 MouseLook::AvoidWalls(Vec3 offset) {
    const Engine::Transform& dock = m_CameraDockX->GetTransform();
    const auto world = [&dock](const Vec3& local) { return dock.TransformPoint(local); };
    const Engine::QueryFilter filter{.m_nLayerMask = m_RaycastMask, .m_triggers = Engine::TriggerInteraction::Ignore};
    const Vec3 origin = world({0, 0, 0});
    // The first of two lines that hits shortens the offset to its distance, less a gap.
    const auto shorten = [&](const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, float& value) {
        if (auto hit = Engine::Physics::Linecast(a, b, filter)) {
            value = glm::distance(a, hit->m_v3Point) - kWallGap;
        } else if (auto hit2 = Engine::Physics::Linecast(c, d, filter)) {
            value = glm::distance(c, hit2->m_v3Point) - kWallGap;
        }
    };
    // Height is settled before the sideways offset, because the lines for x start from or end at
    // the height already shortened here.
    shorten(world({offset.x, 0, 0}), world({offset.x, offset.y, 0}), origin, world({0, offset.y, 0}), offset.y);
    shorten(world({0, offset.y, 0}), world({offset.x, offset.y, 0}), origin, world({offset.x, 0, 0}), offset.x);

    m_isEnableBody = true;
    const Vec3 from = world({offset.x, offset.y, 0});
    const Vec3 toward = world({offset.x, offset.y, offset.z}) - from;
    if (auto hit = Engine::Physics::Raycast(from, toward, kDepthRayLength, filter)) {
        m_nTempFloat = hit->m_fDistance;
        if (m_nTempFloat < std::abs(offset.z)) {
            // The camera sits behind the dock at negative z: with z = -4 and a hit at 3, it moves
            // to kDepthGap - 3. The cap at 0 keeps a hit nearer than the gap from pushing it in
            // front.
            offset.z = std::min(0.0f, kDepthGap - m_nTempFloat);
            if (m_nTempFloat < kHideBodyDistance) m_isEnableBody = false;
        }
    }
    // The flag starts as true on every pass, so the body shows again once the wall behind is far
    // enough away.
    if (const MainPlayer* player = m_MainPlayer.Get(); player && player->RoleItem())
        player->RoleItem()->EnableBody(m_isEnableBody);
    return offset;
}

void MouseLook::PlaceCamera(Engine::Transform* camera, const Vec3& offset, const Vec3& target) {
    Engine::Camera* view = m_MainCamera.Get();
    Engine::GameObject* arms = m_FirstCameraTransform.Get();
    const bool firstWithArms = m_ViewMode == PersonViewMode::First && arms;
    const float dt = Engine::Time::DeltaTime();
    // The fraction is a rate times the frame time: a rate of 10 at 0.02 s covers 0.2 of the
    // remaining way. Steps shrink as the goal nears, so arrival is judged by a small distance.
    const auto glide = [](Engine::Transform& t, const Vec3& goal, float fraction) {
        t.SetLocalPosition(Math::Slerp(t.LocalPosition(), goal, fraction));
        return glm::distance(t.LocalPosition(), goal) < kGlideDone;
    };
    if (!m_Smooth) {
        camera->SetLocalPosition(target);
        if (arms) arms->GetTransform().SetLocalPosition(offset);
        // A telescopic view keeps the field of view it already has.
        if (view && !IsTelescopicView()) view->SetFieldOfView(kFieldOfView);
        return;
    }
    if (m_IsRightTargetMode) {
        if (firstWithArms) {
            // With arms in first person only the arms glide; the camera keeps its local position.
            glide(arms->GetTransform(), offset, m_SmoothTime * dt);
            if (view)
                view->SetFieldOfView(Math::Lerp(view->FieldOfView(), m_nFirstCameraFieldofView, m_SmoothTime * dt));
        } else {
            glide(*camera, target, m_SmoothTime * dt);
            if (view) view->SetFieldOfView(kFieldOfView);
        }
        // m_Smooth stays set here, so the glide back still has it when right-target mode ends.
        return;
    }
    bool reached = false;
    if (firstWithArms) {
        reached = glide(arms->GetTransform(), offset, m_BackSmoothTime * dt);
        if (view) view->SetFieldOfView(Math::Lerp(view->FieldOfView(), kFieldOfView, m_SmoothTime * dt));
    } else {
        reached = glide(*camera, target, m_BackSmoothTime * dt);
        if (view) view->SetFieldOfView(kFieldOfView);
    }
    // From the next call on, the position is set directly and follows the target without lag.
    if (reached) m_Smooth = false;
}

}  // namespace Korvane::Qev::Logic::Player
