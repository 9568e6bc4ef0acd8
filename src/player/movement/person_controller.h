// The movement controller of a character body: a component on the body's object, next to its rigid body and
// capsule, that turns the wanted movement (a direction in body space and the pose, move, direction, jump, climb,
// operate and motion statuses) into impulses on the rigid body, keeps those statuses and hands every change to
// the animation controller, and probes the terrain around the capsule for ground, walls, steps, edges, ceilings
// and open sky. Subclasses decide when a check runs: the main player's on input and every frame, a body seen from
// outside every physics step. The body (`Player`) holds it by handle and steps it.
#pragma once

#include <any>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>

#include "core/common/shared_enums.h"
#include "core/effects/camera_effects.h"
#include "engine/math/math.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/time.h"
#include "engine/scene/callback.h"
#include "engine/scene/component.h"
#include "engine/scene/component_type.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/task.h"
#include "player/common/player_enums.h"
#include "player/movement/movement_setting.h"
#include "resources/data/buff_data_mgr.h"
#include "world/terrain/chunk_base.h"

namespace Korvane::Engine {
class BoxCollider;
class CapsuleCollider;
}  // namespace Korvane::Engine

namespace Korvane::Qev::Logic::Player {
class PlayerItem;
namespace Ani {
class PlayerAniController;
enum class AniBodyPart : std::uint8_t;
}  // namespace Ani
}  // namespace Korvane::Qev::Logic::Player

namespace Korvane::Qev::Logic::Player::Movement {

class PersonController : public Engine::Component {
public:
    /// How a queued move gets to its target.
    enum class MoveAccType : std::uint8_t { Ignore = 0, Normal = 1, Direct = 2 };
    /// Where crouched feet stand against a terrain edge.
    enum class PlayerEdgeStatus : std::uint8_t { Normal = 0, InEdge = 1, OutOfEdge = 2 };

    using MoveCallback = Engine::Callback<void(PersonController*, std::any)>;

    /// One queued move of the body to a point.
    struct MoveAccInfo {
        Engine::Vec3 m_AccPos{0, 0, 0};
        /// Distance per physics step.
        float m_AccSpeed = 0;
        /// Called with the controller and m_Params when the move ends.
        MoveCallback m_Callback;
        std::any m_Params;
        MoveAccType m_AccType = MoveAccType::Ignore;
        std::int32_t m_MoveCount = 0;
        /// Physics steps in one second.
        std::int32_t m_MaxMoveCount = static_cast<std::int32_t>(1 / Engine::Time::FIXED_DELTA_TIME);
    };

    // The body's capsule, whatever the pose.
    static constexpr float kColliderRadius = 0.4f;
    static constexpr float kColliderHeight = 1.7f;
    /// Extra reach of the ground probe below the lower sphere.
    static constexpr float kGroundProbeSlack = 0.045f;
    /// Falling faster than this (per second) adds fall drag and force.
    static constexpr float kFallSpeed = -1.2f;
    /// How far a jump lifts the body before its impulse.
    static constexpr float kJumpLift = 0.2f;
    /// The air-wall push, along the body's forward.
    static constexpr float kSpringBackForce = -50;
    /// Seconds from a jump's start to its middle.
    static constexpr float kJumpBeginSeconds = 0.2f;
    /// The step probe starts this far beyond the capsule, in blocks.
    static constexpr float kStepProbeGap = 0.05f;
    /// The edge probes reach this far below the probe capsule.
    static constexpr float kEdgeProbeReach = 0.45f;
    /// The edge sphere and the guard sit this far above the feet.
    static constexpr float kEdgeFootLift = 0.05f;
    /// Sideways offset of the edge guard.
    static constexpr float kEdgeGuardSide = 0.25f;
    static constexpr float kEdgeGuardDepth = 0.03f;
    /// The sky probe looks this far into the block it hit.
    static constexpr float kSurfaceProbeInset = 0.01f;
    /// The ceiling kept over the head before a block may go into the own cell.
    static constexpr float kUnderCeilReach = 1;
    // Queued moves: shorter than the first is no move, up to the second is ignored, from the third on it jumps.
    static constexpr float kMoveIgnoreMin = 0.1f;
    static constexpr float kMoveIgnoreMax = 0.4f;
    static constexpr float kMoveDirectFrom = 10;
    static constexpr float kMoveStepExtra = 0.1f;
    static constexpr float kMoveStepMin = 0.12f;
    static constexpr float kMoveStepMax = 2;
    /// tan 75° and tan 15°: the stick's sectors.
    static constexpr float f75 = 3.7320504f;
    static constexpr float f15 = 0.2679492f;
    static constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

    PersonController();
    ~PersonController() override;

    static void DescribeFields(Engine::FieldList<PersonController>& f);

    // The steps the body and the subclasses drive.
    virtual void ApplyAnimation();
    virtual void InitPersonController() {}
    virtual void CheckAll() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    /// Classifies the input vector into Direction, snapping it to an axis within 15° of one.
    virtual void SwitchCurDirection();
    /// The input vector of the current Direction.
    virtual void SwitchInputVector();

    // Facing and place.
    virtual float CharacterRotation() const { return m_CharacterRotation; }
    virtual void SetCharacterRotation(float yaw) { m_CharacterRotation = yaw; }
    virtual float CameraRotation() const { return m_CameraRotation; }
    virtual void SetCameraRotation(float pitch) { m_CameraRotation = pitch; }
    virtual Engine::Vec3 Forward() const { return m_Forward; }
    virtual void SetForward(const Engine::Vec3& forward) { m_Forward = forward; }
    virtual Engine::Vec3 Position() const;
    /// Drops every queued move and puts the body there.
    virtual void SetPosition(const Engine::Vec3& position);
    /// Puts the body at a birth or return point, which may lie above the ground: the way down to the first ground
    /// it stands on is an arrival, not a fall, and hurts nothing.
    void PlaceAt(const Engine::Vec3& position);
    /// Placed by PlaceAt and not yet on the ground.
    bool IsArriving() const { return m_IsArriving; }
    virtual bool IsRightTargetMode() const { return m_IsRightTargetMode; }
    /// A change scales the current speed by the aiming factor (on) or back (off).
    virtual void SetIsRightTargetMode(bool on);
    virtual Common::PersonViewMode ViewMode() const { return m_ViewMode; }
    virtual void SetViewMode(Common::PersonViewMode mode) { m_ViewMode = mode; }
    /// Puts the body back where Position last put it.
    void RelocatePosition();

    // Statuses; each set is handed to the animation controller when there is one.
    Common::PlayerMotion Motion() const { return m_Motion; }
    void SetMotion(Common::PlayerMotion motion);
    Common::PlayerPoseStatus PoseStatus() const { return m_PoseStatus; }
    void SetPoseStatus(Common::PlayerPoseStatus pose);
    Common::PlayerMoveStatus MoveStatus() const { return m_MoveStatus; }
    void SetMoveStatus(Common::PlayerMoveStatus move);
    Common::PlayerDirection Direction() const { return m_Direction; }
    void SetDirection(Common::PlayerDirection direction);
    Common::PlayerJumpStatus JumpStatus() const { return m_JumpStatus; }
    void SetJumpStatus(Common::PlayerJumpStatus jump);
    Common::PlayerOperateStatus OperateStatus() const { return m_OperateStatus; }
    void SetOperateStatus(Common::PlayerOperateStatus operate);
    Common::PlayerClimbStatus ClimbStatus() const { return m_ClimbStatus; }
    void SetClimbStatus(Common::PlayerClimbStatus climb);

    // Animation.
    void SetAniCtrl(Engine::Ref<Ani::PlayerAniController> ctrl) { m_AniCtrl = ctrl; }
    Engine::Ref<Ani::PlayerAniController> PlayerAniCtrl() const { return m_AniCtrl; }
    /// The animation controller's aim angle; 0 without one.
    float AOEAngle() const;
    void SetAOEAngle(float angle);
    void SetAniLength(Ani::AniBodyPart abp, float length);

    // Plain accessors.
    void SetRoleItem(std::shared_ptr<PlayerItem> item) { m_RoleItem = std::move(item); }
    const std::shared_ptr<PlayerItem>& RoleItem() const { return m_RoleItem; }
    float CapsuleRadius() const { return m_CapsuleRadius; }
    float CapsuleHalfHeight() const { return m_CapsuleHalfHeight; }
    /// The last force vector; terrain streaming looks ahead along it.
    const Engine::Vec3& MoveDir() const { return m_MoveDir; }
    bool IsGrounded() const { return m_IsGrounded; }
    bool IsLadder() const { return m_IsLadder; }
    void SetIsLadder(bool ladder) { m_IsLadder = ladder; }
    bool IsFaceBlock() const { return m_IsFaceBlock; }
    void SetIsFaceBlock(bool facing) { m_IsFaceBlock = facing; }
    Engine::Vec3 PlayerFootPos() const;
    const Engine::Vec3& CrouchOffset() const { return m_CrouchOffset; }
    /// The last ground, wall or ceiling hit.
    const Engine::RaycastHit& HitRay() const { return m_hitInfo; }
    bool IsThirdView() const { return ViewMode() != Common::PersonViewMode::First; }
    bool CanMove() const { return m_CanMove; }
    /// Also switches gravity; switching movement off ends any fall and stands the body up.
    void SetCanMove(bool canMove);
    const Engine::Vec3& InputDir() const { return m_InputDir; }
    void SetInputDir(const Engine::Vec3& dir) { m_InputDir = dir; }
    float MoveSpeed() const { return m_MoveSpeed; }
    float JumpSpeed() const { return m_JumpSpeed; }
    float JumpSpeedBase() const { return m_JumpSpeedBase; }
    float LastStandPos() const { return m_LastStandPos; }
    float StepOffset() const { return m_StepOffset; }
    bool IsColliedWall() const { return m_IsColliedWall; }
    PlayerEdgeStatus EdgeStatus() const { return m_EdgeStatus; }
    Engine::RigidbodyConstraints LimitDirection() const { return m_LimitDiraction; }
    const Engine::Vec3& ReviseDirection() const { return m_ReviseDirection; }
    Engine::Ref<Engine::GameObject> EdgeGuardObject() const { return m_EdgeGuardObject; }
    Engine::Ref<Engine::Rigidbody> Body() const { return m_Rigidbody; }
    Engine::Ref<Engine::GameObject> RotationBody() const { return m_RotationBody; }
    Engine::Ref<Engine::GameObject> BoneRoot() const { return m_BoneRoot; }
    std::uint32_t RaycastMask() const { return m_RaycastMask; }
    void SetRaycastMask(std::uint32_t mask) { m_RaycastMask = mask; }
    const MovementSetting& MomentSettings() const { return m_MomentSettings; }
    float OperatePrepareSpeedPct() const { return m_nOperatePrepareSpeedPct; }
    void SetOperatePrepareSpeedPct(float pct) { m_nOperatePrepareSpeedPct = pct; }
    std::size_t QueuedMoveCount();

    // Speeds.
    /// Stores the base speed (the role's move-speed attribute) and rebuilds the speed table.
    void ResetSpeed(std::int32_t baseSpeed);
    /// Rebuilds the speed table with the stored base.
    void ResetSpeed();
    void RefreshJumpSpeed(float pct);
    /// The speed of a pose, move status, direction and hand action, from the table.
    float SwitchSpeed(Common::PlayerPoseStatus pose, Common::PlayerMoveStatus move, Common::PlayerDirection direction,
                      Common::PlayerOperateStatus operate) const;

    // One movement check, in this order.
    void GroundCheck();
    void CalculateMove();
    void Move();

    /// Pose Jump, jump status Begin, and the task that carries the jump on.
    void BeginJump();
    /// Waits out the jump's start, then checks once a frame while the pose stays Jump.
    Engine::Task<> WaittingChangeToJumpMiddle();

    // Probes.
    bool WallCheck(const Engine::Vec3& dir);
    bool StepCheck(const Engine::Vec3& dir, const Engine::Vec3& rayPoint, const Engine::Vec3& hitPoint);
    PlayerEdgeStatus EdgeCheck(const Engine::Vec3& dir);
    void ProcessEdge();
    /// Whether the raised edge guard has ground under its end on the edge's side: a crouching body that hangs
    /// on it past an edge still stands.
    bool IsHeldByEdgeGuard() const;
    bool CeilCheck();
    bool IsUnderCeil();
    /// Whether the body stands under the open sky: nothing above lets no light through.
    bool IsTerrainSurface() const;
    bool IsSurface() const { return IsTerrainSurface(); }
    Logic::Terrain::ChunkType GetPosChunkType() const;

    /// Switches the push back from an air wall.
    void AddSpringBackForce(bool on) { m_isAddSpringForce = on; }
    bool IsAddSpringForce() const { return m_isAddSpringForce; }
    /// Queues a move of the body to destPos; the callback hears when it ends.
    void HandleMoveDelay(const Engine::Vec3& destPos, MoveCallback callback, std::any param);
    /// Stops a body without drag that has nothing to do.
    void StopSetVelocity();

protected:
    /// The creation step: caches transform, capsule and body, sizes the capsule, makes the edge guard and takes
    /// the speed factor row.
    void Awake() override;

    /// The fields every movement controller takes from its template.
    template <class T>
    static void DescribePersonFields(Engine::FieldList<T>& f) {
        using GameObjectField = Engine::Ref<Engine::GameObject> T::*;
        f.Add("m_BoneRoot", static_cast<GameObjectField>(&PersonController::m_BoneRoot))
            .Add("m_RotationBody", static_cast<GameObjectField>(&PersonController::m_RotationBody))
            .Add("m_TweenRotationBody",
                 static_cast<Engine::Ref<Common::TweenRotateTo> T::*>(&PersonController::m_TweenRotationBody))
            .Add("m_RaycastMask", static_cast<std::uint32_t T::*>(&PersonController::m_RaycastMask),
                 Engine::Need::Required)
            .Add("m_CrouchOffset", static_cast<Engine::Vec3 T::*>(&PersonController::m_CrouchOffset))
            .Add("m_RightTargetSpeedPct", static_cast<float T::*>(&PersonController::m_RightTargetSpeedPct))
            .Add("m_JumpSpeedBase", static_cast<float T::*>(&PersonController::m_JumpSpeedBase));
    }

    void SwitchColliderSize(bool isMount);
    Engine::QueryFilter ProbeFilter() const;
    bool SphereProbe(const Engine::Vec3& origin, float radius, const Engine::Vec3& dir, float distance,
                     Engine::RaycastHit& hit) const;
    bool RayProbe(const Engine::Vec3& origin, const Engine::Vec3& dir, float distance, Engine::RaycastHit& hit) const;
    /// The movement plane's axes: the rotation body's, or the own ones without it.
    Engine::Vec3 RotationForward() const;
    Engine::Vec3 RotationRight() const;
    Engine::Vec3 RotationUp() const;
    static std::uint32_t DefaultRaycastLayers();
    float GetFlyMoveSpeed(Common::PlayerPoseStatus pose, Common::PlayerMoveStatus move,
                          Common::PlayerDirection direction) const;
    /// Carries the current queued move on; true when it moved the body a step and the check ends there.
    bool ProcessMoveQueue();
    void ApplyInputForces();
    void ApplyEdgeHandling();
    void ApplyGravityAndDrag();
    void SetConstraintsIfChanged(Engine::RigidbodyConstraints constraints);
    void SetEdgeGuardActive(bool active);
    void ClearMoveQueue();

    Engine::Ref<Engine::GameObject> m_BoneRoot;
    MovementSetting m_MomentSettings;
    Engine::Vec3 m_CrouchOffset{0, -0.2f, 0};
    Engine::Ref<Engine::GameObject> m_RotationBody;
    Engine::Ref<Common::TweenRotateTo> m_TweenRotationBody;
    std::uint32_t m_RaycastMask = 0;
    float m_RightTargetSpeedPct = 0.8f;
    float m_JumpSpeedBase = 90;
    float m_JumpSpeed = 0;
    // The speed table, per second.
    float m_CrouchForwardSpeed = 0, m_CrouchBackSpeed = 0, m_CrouchCrossSpeed = 0;
    float m_RunForwardSpeed = 0, m_RunBackSpeed = 0, m_RunCrossSpeed = 0;
    float m_WalkForwardSpeed = 0, m_WalkBackSpeed = 0, m_WalkCrossSpeed = 0;
    float m_FlyRunForwardSpeed = 0, m_FlyRunBackSpeed = 0, m_FlyRunCrossSpeed = 0;
    float m_FloatRunForwardSpeed = 0, m_FloatRunBackSpeed = 0, m_FloatRunCrossSpeed = 0;
    float m_FlyWalkForwardSpeed = 0, m_FlyWalkBackSpeed = 0, m_FlyWalkCrossSpeed = 0;
    float m_FlyUpSpeed = 0, m_FlyDownSpeed = 0;
    Engine::Ref<Ani::PlayerAniController> m_AniCtrl;
    std::shared_ptr<PlayerItem> m_RoleItem;
    Engine::Ref<Engine::CapsuleCollider> m_Capsule;
    Engine::Ref<Engine::Rigidbody> m_Rigidbody;
    Engine::Vec3 m_transPos{0, 0, 0};
    std::int32_t m_nBaseSpeed = 0;
    float m_nOperatePrepareSpeedPct = 0;
    std::int32_t m_nItemID = 0;
    Common::PersonViewMode m_ViewMode = Common::PersonViewMode::None;
    bool m_IsRightTargetMode = false;
    /// Body space: x right, y up, z forward.
    Engine::Vec3 m_InputDir{0, 0, 0};
    Common::PlayerMotion m_Motion = Common::PlayerMotion::Normal;
    Common::PlayerPoseStatus m_PoseStatus = Common::PlayerPoseStatus::Stand;
    Common::PlayerMoveStatus m_MoveStatus = Common::PlayerMoveStatus::Idle;
    Common::PlayerDirection m_Direction = Common::PlayerDirection::Forward;
    Common::PlayerJumpStatus m_JumpStatus = Common::PlayerJumpStatus::None;
    Common::PlayerOperateStatus m_OperateStatus = Common::PlayerOperateStatus::Idle;
    Common::PlayerClimbStatus m_ClimbStatus = Common::PlayerClimbStatus::None;
    float m_MoveSpeed = 0;
    bool m_CanMove = true;
    std::deque<MoveAccInfo> m_MoveAccList;
    std::mutex m_MoveAccListLock;
    std::optional<MoveAccInfo> m_CurMoveAccInfo;
    Engine::Ref<Engine::GameObject> m_OwnTrans;
    bool m_IsGrounded = false;
    bool m_PreviouslyGrounded = false;
    bool m_IsColliedWall = false;
    Engine::Vec3 m_WallRayPoint{0, 0, 0};
    float m_StepOffset = 0;
    Engine::RaycastHit m_HitStepInfo;
    Engine::RaycastHit m_HitEdgeInfo;
    Engine::RaycastHit m_hitInfo;
    Engine::Vec3 m_MoveDir{0, 0, 0};
    Engine::RigidbodyConstraints m_LimitDiraction = Engine::RigidbodyConstraints::FreezeRotation;
    Engine::Ref<Engine::GameObject> m_EdgeGuardObject;
    Engine::Ref<Engine::BoxCollider> m_EdgeBoxCollider;
    Engine::Vec3 m_EdgeColliderRot{0, 0, 0};
    Engine::Vec3 m_ReviseDirection{0, 0, 0};
    Engine::Vec3 m_EdgeDirection{0, 0, 0};
    PlayerEdgeStatus m_EdgeStatus = PlayerEdgeStatus::Normal;
    float m_CapsuleRadius = 0;
    float m_CapsuleHalfHeight = 0;
    /// Height where the current fall began; -1 while not falling.
    float m_LastStandPos = -1;
    /// Set by PlaceAt until the body first stands on the ground.
    bool m_IsArriving = false;
    bool m_isAddSpringForce = false;
    bool m_bStartFallingDown = false;
    Common::PlayerPoseStatus m_tempPoseStatus = Common::PlayerPoseStatus::Stand;
    Common::PlayerMoveStatus m_tempMoveStatus = Common::PlayerMoveStatus::Idle;
    Common::PlayerDirection m_tempDirection = Common::PlayerDirection::Forward;
    Common::PlayerOperateStatus m_tempOperateStatus = Common::PlayerOperateStatus::Idle;
    bool m_IsLadder = false;
    bool m_IsFaceBlock = false;
    float m_nTempK = 0;
    /// The speed factor row, copied at creation.
    std::optional<Data::Buff::RoleAttributeInfo> m_RoleAttrInfo;
    float preHight = 0;
    float m_CharacterRotation = 0;
    float m_CameraRotation = 0;
    Engine::Vec3 m_Forward{0, 0, 0};
};

}  // namespace Korvane::Qev::Logic::Player::Movement

namespace Korvane::Qev::Logic::Player {
using Movement::PersonController;
}
