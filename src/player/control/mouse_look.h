// The main player's camera rig and look: the swipe turns a yaw dock and the pitch dock below it, the camera is
// placed for the current view, a third-person camera is kept out of walls (hiding the body when it comes too
// close), and aiming glides the camera and its field of view. A plain object owned by the first-person controller;
// the docks, offsets and layer mask come from the main player's object template through the controller.
#pragma once

#include <cstdint>

#include "core/common/shared_enums.h"
#include "engine/math/math.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object.h"

namespace Korvane::Engine {
class Camera;
}

namespace Korvane::Qev::Logic::Player {

class MainPlayer;
class FirstPersonController;

class MouseLook {
public:
    static constexpr float kSensitivity = 0.7f;
    static constexpr float kMinimumX = -90;
    static constexpr float kMaximumX = 90;
    static constexpr float kSmoothTime = 15;      // glide rate towards the aim, per second
    static constexpr float kBackSmoothTime = 17;  // glide rate back, per second
    static constexpr float kFirstAimFieldOfView = 30;
    static constexpr float kFieldOfView = 60;
    /// Gap kept between a third-person camera and what it would pass through.
    static constexpr float kWallGap = 0.4f;
    static constexpr float kDepthGap = 0.6f;
    static constexpr float kDepthRayLength = 10;
    /// Closer than this behind the dock, the camera would sit inside the body, so the body is hidden.
    static constexpr float kHideBodyDistance = 2;
    static constexpr float kGlideDone = 0.00001f;

    /// One look step: turns the docks by the swipe (x yaw, y pitch), places character and camera for the view.
    void LookRotation(Engine::Transform* character, Engine::Transform* camera, const Engine::Vec3& dockOffset,
                      const Engine::Vec2& rotate);
    /// Clamps the rotation's angle about the x axis to the pitch limits (the quaternion is left unnormalised).
    Engine::Quat ClampRotationAroundXAxis(Engine::Quat q) const;

    bool IsLockBoneDock() const { return m_isLockBoneDock; }
    void SetIsLockBoneDock(bool lock) { m_isLockBoneDock = lock; }
    bool IsRotate() const { return m_isRotate; }
    const Engine::Quat& CharacterTargetRot() const { return m_CharacterTargetRot; }
    /// Also writes the yaw dock's local rotation at once.
    void SetCharacterTargetRot(const Engine::Quat& rotation);
    const Engine::Quat& CameraTargetRot() const { return m_CameraTargetRot; }
    bool IsRightTargetMode() const { return m_IsRightTargetMode; }
    void SetIsRightTargetMode(bool on) { m_IsRightTargetMode = on; }
    float RaySceneLength() const { return m_nRaySceneLength; }
    void SetRaySceneLength(float length) { m_nRaySceneLength = length; }
    Common::PersonViewMode ViewMode() const { return m_ViewMode; }
    void SetViewMode(Common::PersonViewMode mode) { m_ViewMode = mode; }
    bool IsSmooth() const { return m_Smooth; }
    /// Whether the last step left the body visible.
    bool IsEnableBody() const { return m_isEnableBody; }
    float YRot() const { return m_nYRot; }
    float XRot() const { return m_nXRot; }

    void SetPlayer(MainPlayer* player);
    void SetFirstCamera(Engine::GameObject* arms) { m_FirstCameraTransform = arms; }
    void SetCurMainCamera(Engine::Camera* camera);
    void SetDocks(Engine::GameObject* pitchDock, Engine::GameObject* yawDock, Engine::GameObject* boneDock);
    void SetBoneDock(Engine::GameObject* boneDock) { m_BoneDockY = boneDock; }
    Engine::GameObject* CameraDockX() const { return m_CameraDockX.Get(); }
    Engine::GameObject* CameraDockY() const { return m_CameraDockY.Get(); }

private:
    friend class FirstPersonController;  // binds the template's values into the fields below

    /// The camera offset for the view and the aim, before the collision step.
    Engine::Vec3 ViewOffset() const;
    /// Pulls a third-person offset in front of walls; sets whether the body stays visible.
    Engine::Vec3 AvoidWalls(Engine::Vec3 offset);
    void PlaceCamera(Engine::Transform* camera, const Engine::Vec3& offset, const Engine::Vec3& target);
    bool IsTelescopicView() const;

    std::uint32_t m_RaycastMask = 0xffffffffu;
    Common::PersonViewMode m_ViewMode = Common::PersonViewMode::First;
    Engine::Ref<Engine::GameObject> m_CameraDockX;
    Engine::Ref<Engine::GameObject> m_CameraDockY;
    Engine::Ref<Engine::GameObject> m_BoneDockY;
    Engine::Vec3 m_CameraDockPosFirst{0, 0, 0};
    Engine::Vec3 m_CameraDockPosThirdNear{0, 0, 0};
    Engine::Vec3 m_CameraDockPosThirdFar{0, 0, 0};
    Engine::Vec3 m_CameraDockPosMount{0, 0, 0};
    Engine::Vec3 m_CameraDockPosRightTarget{0, 0, 0};
    Engine::Vec3 m_FirstCameraDockPosRightTarget{0, 0, 0};
    float m_nFirstCameraFieldofView = kFirstAimFieldOfView;
    float m_XSensitivity = kSensitivity;
    float m_YSensitivity = kSensitivity;
    float m_MinimumX = kMinimumX;
    float m_MaximumX = kMaximumX;
    bool m_Smooth = false;
    float m_SmoothTime = kSmoothTime;
    float m_BackSmoothTime = kBackSmoothTime;
    Engine::Quat m_CharacterTargetRot{1, 0, 0, 0};
    Engine::Quat m_CameraTargetRot{1, 0, 0, 0};
    float m_nRaySceneLength = 0;
    bool m_isLockBoneDock = false;
    bool m_isRotate = false;
    bool m_isEnableBody = true;
    bool m_IsRightTargetMode = false;
    Engine::Vec3 v3TempCameraOffset{0, 0, 0};
    Engine::Vec3 v3TempPos{0, 0, 0};
    float m_nTempFloat = 0;  // last collision distance
    float m_nYRot = 0;
    float m_nXRot = 0;
    Engine::Ref<MainPlayer> m_MainPlayer;
    Engine::Ref<Engine::GameObject> m_FirstCameraTransform;
    Engine::Ref<Engine::Camera> m_MainCamera;
};

}  // namespace Korvane::Qev::Logic::Player
