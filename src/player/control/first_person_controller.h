// The main player's movement controller. It turns the touch input (swipe pad, joystick, action buttons) into the
// statuses and input vector of the movement physics, runs one movement check whenever input arrives and once a
// frame, handles ladders, flight, crouch and jump, keeps the camera rig turning with the view, feeds the held
// weapon's recoil, and finds where a held block would go at a cliff edge. A component of the main player's object
// template, next to the rigid body, the capsule, the selection and the fire controllers; it owns its camera rig
// (MouseLook), its recoil and the action-button state.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "engine/physics/raycast_hit.h"
#include "player/control/mouse_look.h"
#include "player/control/person_operate_ctrl.h"
#include "player/control/recoil_force_ctrl.h"
#include "player/movement/person_controller.h"
#include "world/common/block_info.h"

namespace Korvane::Engine {
class Camera;
}
namespace Korvane::Qev::Logic::Terrain {
class TerrainChunk;
}

namespace Korvane::Qev::Logic::Player {

class MainPlayer;
class PlayerSelectorController;
class ColorCorrectionEffect;

class FirstPersonController : public PersonController {
public:
    // Key codes of the flight and climbing keys, as an input source would answer them.
    static constexpr std::int32_t kKeySpace = 32;
    static constexpr std::int32_t kKeyLeftShift = 304;
    static constexpr std::int32_t kKeyLeftControl = 306;
    static constexpr float kDoubleClickInterval = 0.5f;  // seconds
    /// A swipe value closer than this to the last one is no new swipe.
    static constexpr float kSwipeEpsilon = 0.0001f;
    /// The world camera under the pitch dock.
    static constexpr float kCameraPitch = 3.51f;
    static constexpr float kCameraNear = 0.01f;
    static constexpr float kCameraFar = 1000;
    static constexpr float kCameraFieldOfView = 60;
    /// Farthest a climbable surface may be from the body for the body to hold on to it.
    static constexpr float kLadderTouchDistance = 0.1f;
    /// Edge building looks at the cell half a block below the feet, one step ahead.
    static constexpr float kEdgeDepth = 0.5f;
    static constexpr std::uint16_t kWaterBlockId = 33000;
    static constexpr float kRadToDeg = 57.29578f;

    static void DescribeFields(Engine::FieldList<FirstPersonController>& f);

    // Touch input, fed every frame by the HUD's touch glue.
    void Swipe(float x, float y);
    void FastRun(bool on) { m_bRunButton = on; }
    void Joystick(float x, float y);

    // Camera.
    void Attach(Engine::Camera* camera);
    void Dettach();
    void ResetDeathCamera(bool isDeath);
    void ResetCameraPos() { m_MouseLook.SetRaySceneLength(0); }

    // Weapons.
    void OnMessengerChangeWeapon();
    void ResetRecoilForceInfos(const Data::Equipment::EquipmentInfo* row) {
        m_RecoilForceCtrl.ResetRecoilForceInfos(row);
    }
    void PlayRecoilForce() { m_RecoilForceCtrl.Play(); }

    void OnMessengerLockKeyBoard(bool lock);

    // Overridden steps and properties of the movement physics.
    void ApplyAnimation() override {}
    void InitPersonController() override;
    void CheckAll() override;
    void OnUpdate() override;
    float CharacterRotation() const override;
    void SetCharacterRotation(float yaw) override;
    float CameraRotation() const override;
    Engine::Vec3 Forward() const override;
    bool IsRightTargetMode() const override;
    void SetIsRightTargetMode(bool on) override;
    Common::PersonViewMode ViewMode() const override;
    void SetViewMode(Common::PersonViewMode mode) override;

    // Properties.
    Engine::GameObject* CameraTrans() const { return m_MainCamera.Get(); }
    Engine::GameObject* CameraDock() const { return m_MouseLook.CameraDockX(); }
    void SetIsLockBoneDock(bool lock) { m_MouseLook.SetIsLockBoneDock(lock); }
    void SetFirstCameraTransform(Engine::GameObject* arms) { m_MouseLook.SetFirstCamera(arms); }
    bool CameraWork() const { return m_CameraWork; }
    void SetCameraWork(bool work) { m_CameraWork = work; }
    const std::shared_ptr<PersonOperateCtrl>& OperateCtrl() const { return m_PersonOperateCtrl; }
    void SetOperateCtrl(std::shared_ptr<PersonOperateCtrl> ctrl) { m_PersonOperateCtrl = std::move(ctrl); }
    MainPlayer* Player() const;
    void SetPlayer(MainPlayer* player);
    const Engine::Vec3& PlayerForwardDir() const { return m_PlayerForward; }
    const Engine::Vec3& PlayerForwardPos() const { return m_v3CheckPos; }
    bool IsSelectedEdage() const { return m_IsSelectEdage; }
    Terrain::TerrainChunk* EdageChunk() const;
    const MouseLook& GetMouseLook() const { return m_MouseLook; }
    MouseLook& GetMouseLook() { return m_MouseLook; }
    const RecoilForceCtrl& GetRecoilForceCtrl() const { return m_RecoilForceCtrl; }
    bool IsLadderClimb() const { return m_IsLadderClimb; }
    const Engine::Vec3& TargetWorldPos() const { return m_TargetWorldPos; }
    bool IsStartFallDown() const { return m_isStartFallDown; }
    bool IsFlyButton() const { return m_bFlyButton; }
    bool IsJumpButton() const { return m_bJumpButton; }
    bool IsMove() const { return m_IsMove; }
    const Engine::Vec2& LastSwipe() const { return m_nRotate; }

    // The steps of one check, in the order CheckAll runs them.
    void LadderClimbCheck();
    void GetInput();
    void ProcessInput();
    void CheckTargetRange();
    void RotateMainCamera();
    void SetCloseToEdageData();
    void ChangeBodyRotByMoveStatu();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    template <auto Member, class V>
    void SetLookField(V value) {
        m_MouseLook.*Member = value;
    }
    void OnNavigateArrowShow(Engine::Vec3 target) { m_TargetWorldPos = target; }
    void OnGuideEnd() { m_TargetWorldPos = {0, 0, 0}; }
    void AddListeners();
    void RemoveListeners();
    /// The stick test that ends a meal: runs while the look is locked, before any movement step.
    void CheckReInputWhileLocked();
    /// The selection handler of the main player, with what the selection controller holds.
    void NotifySelect();
    bool InputNonZero() const;

    // Template-set parts of the rig, handed to the mouse look and the recoil at creation.
    Engine::Ref<Engine::GameObject> m_CameraDockX;
    Engine::Ref<Engine::GameObject> m_CameraDockY;
    Engine::Ref<Engine::GameObject> m_BoneDockY;

    Engine::Ref<Engine::GameObject> m_RootBody;
    bool m_CameraWork = true;
    MouseLook m_MouseLook;
    RecoilForceCtrl m_RecoilForceCtrl;
    std::int32_t m_RunKey = kKeyLeftControl;
    std::int32_t m_FlyKey = kKeySpace;
    std::int32_t m_FlyUpKey = kKeySpace;
    std::int32_t m_FlyDownKey = kKeyLeftShift;
    std::int32_t m_FreezeYClimbKey = kKeyLeftShift;
    std::shared_ptr<PersonOperateCtrl> m_PersonOperateCtrl;
    Engine::Ref<Engine::GameObject> m_MainCamera;
    bool m_bJumpButton = false;
    bool m_bRunButton = false;
    bool m_bFlyTempButton = false;
    bool m_bFlyButton = false;
    bool m_bFlyUpButton = false;
    bool m_bFlyDownButton = false;
    bool m_bFloatButton = false;
    // Far in the past, so the first press of a run is never the second of a double press.
    float m_FirstFlyButtonTime = -std::numeric_limits<float>::max();
    std::uint64_t m_nFlyKeyFrame = std::numeric_limits<std::uint64_t>::max();  // of the last counted fly-key press
    float m_DoubleClickInterval = kDoubleClickInterval;
    bool m_bCrouchButton = false;
    bool m_bClimbFreezeButton = false;
    bool m_hasReleaseKeyBoard = false;
    Engine::Ref<ColorCorrectionEffect> m_CameraEffectDeath;
    Engine::Vec3 m_PlayerForward{0, 0, 0};
    Engine::Ref<PlayerSelectorController> m_Selector;
    Engine::Vec3 m_v3CheckPos{0, 0, 0};
    Engine::Ref<Terrain::TerrainChunk> m_EdageChunk;
    Engine::Ref<MainPlayer> m_Player;
    bool m_IsSelectEdage = false;
    Engine::Vec3 m_tempPos{0, 0, 0};
    Engine::Vec3 m_tempBlockPos{0, 0, 0};
    std::optional<Common::BlockInfo> m_FootBlock;
    bool m_IsLadderClimb = false;
    Engine::RaycastHit m_hitInfo;
    Engine::Vec3 m_tempLadderMoveDir{0, 0, 0};
    Engine::Vec3 m_TargetWorldPos{0, 0, 0};
    bool m_isLockMoveByGuide = false;
    bool m_isStartFallDown = true;
    Engine::Vec2 m_nRotate{0, 0};
    std::int32_t m_MoveIndex = 0;
    bool m_IsMove = false;
    float oldx = std::numeric_limits<float>::denorm_min();
    float oldy = std::numeric_limits<float>::denorm_min();
    bool m_bJoystickStart = false;
    bool m_bListening = false;
};

/// Log codes and texts of the controller.
inline constexpr std::int32_t kCodeDeathCameraEffect = 3029501;
inline constexpr const char* kDeathCameraEffectMissing =
    "FirstPersonController ResetDeathCamera, m_CameraEffectDeath can not be null.";
inline constexpr const char* kChangeWeaponRowMissing =
    "PersonController OnChangeWeapon, tempEquip can not be null, m_nItemID = ";

}  // namespace Korvane::Qev::Logic::Player
