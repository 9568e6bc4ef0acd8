/*
 * Drives a first-person body through physics: statuses and an input vector go in, and impulses,
 * drag, gravity and position constraints on the rigid body come out. A check starts with
 * GroundCheck, whose result and hit CalculateMove turns into speed, landing and fall damage; Move
 * then plays queued moves or applies input, edge and gravity steps. That order matters because the
 * wall and ceiling probes reuse m_hitInfo and would overwrite the ground hit that CalculateMove
 * reads. Status setters keep the value first and then pass it to the animation controller if one
 * is alive, so movement works without animation.
 */
#include "player/movement/person_controller.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/common/game_func.h"
#include "core/common/game_value.h"
#include "core/effects/camera_effects.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/scene/transform.h"
#include "player/anim/player_ani_controller.h"
#include "resources/data/static_data.h"
#include "world/common/block_base.h"
#include "world/terrain/chunk_logic.h"

namespace Korvane::Qev::Logic::Player::Movement {

using Common::PlayerClimbStatus;
using Common::PlayerDirection;
using Common::PlayerJumpStatus;
using Common::PlayerMotion;
using Common::PlayerMoveStatus;
using Common::PlayerOperateStatus;
using Common::PlayerPoseStatus;
using Engine::ForceMode;
using Engine::RigidbodyConstraints;
using Engine::Vec3;

namespace {

constexpr Vec3 kUp{0, 1, 0};
constexpr Vec3 kDown{0, -1, 0};
constexpr Vec3 kLeft{-1, 0, 0};
constexpr const char* kEdgeGuardName = "EdgeGuard";
constexpr const char* kTaskJumpMiddle = "WaittingChangeToJumpMiddle";

// Looks the object up by its id at the time of the call, because a Ref held in a field can outlast
// the object it names. Callers test this before they dereference.
template <class T>
bool Alive(const Engine::Ref<T>& ref) {
    return Engine::Object::Find(ref.Id()) != nullptr;
}

enum class DirectionClass : std::uint8_t { Forward, Back, Cross, None };

// Reduces the directions to the three speed columns of the role table. A forward diagonal counts
// as forward and a back diagonal as back; other values, such as Up and Down, fall to None and so
// to speed 0.
DirectionClass ClassOf(PlayerDirection direction) {
    switch (direction) {
        case PlayerDirection::Forward:
        case PlayerDirection::LeftForward:
        case PlayerDirection::RightForward:
            return DirectionClass::Forward;
        case PlayerDirection::Back:
        case PlayerDirection::LeftBack:
        case PlayerDirection::RightBack:
            return DirectionClass::Back;
        case PlayerDirection::Left:
        case PlayerDirection::Right:
            return DirectionClass::Cross;
        default:
            return DirectionClass::None;
    }
}

float OfClass(DirectionClass c, float forward, float back, float cross) {
    switch (c) {
        case DirectionClass::Forward:
            return forward;
        case DirectionClass::Back:
            return back;
        case DirectionClass::Cross:
            return cross;
        case DirectionClass::None:
            break;
    }
    return 0;
}

// The poses in which vertical input moves the body and gravity is switched off. Jump and FallDown
// are not among them, since those depend on gravity.
bool IsAirPose(PlayerPoseStatus pose) {
    return pose == PlayerPoseStatus::Fly || pose == PlayerPoseStatus::Float || pose == PlayerPoseStatus::Mount;
}

// Ignores y on purpose: a pure up or down input must not start the horizontal push or the edge
// handling.
bool HasHorizontal(const Vec3& v) {
    return std::fabs(v.x) > PersonController::kEpsilon || std::fabs(v.z) > PersonController::kEpsilon;
}

/// The unit vector of v, or nothing for a zero or undefined one.
std::optional<Vec3> Unit(const Vec3& v) {
    const float len = glm::length(v);
    // The negated comparison also catches a NaN length, which a plain test for len <= 0 would let
    // through into the division.
    if (!(len > 0) || !std::isfinite(len)) return std::nullopt;
    return v / len;
}

}  // namespace

PersonController::PersonController() = default;

PersonController::~PersonController() = default;

void PersonController::DescribeFields(Engine::FieldList<PersonController>& f) { DescribePersonFields(f); }

// Creation.

void PersonController::Awake() {
    m_OwnTrans = &GetGameObject();
    m_Capsule = GetComponent<Engine::CapsuleCollider>();
    m_Rigidbody = GetComponent<Engine::Rigidbody>();
    // Must run before the guard is built, because the box centre below is computed from
    // m_CapsuleHalfHeight, which this call sets.
    SwitchColliderSize(false);

    Engine::GameObject& guard = Engine::GameObject::Create(kEdgeGuardName, GetTransform());
    Common::GameFunc::SetLayer(guard, Common::GameLayer::PlayerFPS, false);
    guard.GetTransform().SetLocalPosition({0, 0, 0});
    Engine::BoxCollider& box = guard.AddComponent<Engine::BoxCollider>();
    // The box sits kEdgeFootLift above the bottom of the probe capsule and is shifted along its
    // local x axis, so turning the guard about the body in ProcessEdge swings it round to the side
    // where the edge is.
    box.SetCenter(kUp * (kEdgeFootLift - m_CapsuleHalfHeight) + Vec3{1, 0, 0} * kEdgeGuardSide);
    // The smallest positive float as height makes the box a flat plate without giving it a zero
    // size.
    box.SetSize({m_MomentSettings.m_TerrainEdgeOffset * (1 + m_MomentSettings.m_ShellOffset),
                 std::numeric_limits<float>::denorm_min(), kEdgeGuardDepth});
    // Stays inactive until ApplyEdgeHandling finds the crouching body at an edge; an active guard
    // would hold the body up elsewhere too.
    guard.SetActive(false);
    m_EdgeGuardObject = &guard;
    m_EdgeBoxCollider = &box;

    if (const Data::Buff::RoleAttributeInfo* row = Data::StaticData::RoleAttributeMgr().GetRoleAttributeInfo())
        m_RoleAttrInfo = *row;
}

void PersonController::SwitchColliderSize(bool /*isMount*/) {
    // Every pose uses the same capsule; the probes use one shrunk by the shell.
    if (Alive(m_Capsule)) {
        m_Capsule->SetRadius(kColliderRadius);
        m_Capsule->SetHeight(kColliderHeight);
    }
    // Radius and half height lose the same amount, so the centres of the end spheres stay where
    // the real capsule has them. With a radius of 0.4, a height of 1.8 and a shell of 0.1, the
    // probe gets 0.36 and 0.86, and 0.86 - 0.36 is 0.5, the same as 0.9 - 0.4.
    m_CapsuleRadius = kColliderRadius * (1 - m_MomentSettings.m_ShellOffset);
    m_CapsuleHalfHeight = kColliderHeight * 0.5f - kColliderRadius * m_MomentSettings.m_ShellOffset;
}

// Animation.

void PersonController::ApplyAnimation() {
    if (!Alive(m_AniCtrl)) return;
    m_AniCtrl->ApplyAnimation(Ani::AniBodyPart::Base);
    m_AniCtrl->ApplyAnimation(Ani::AniBodyPart::Addtive);
}

float PersonController::AOEAngle() const {
    if (!Alive(m_AniCtrl)) return 0;
    return m_AniCtrl->GetAOEAngle();
}

void PersonController::SetAOEAngle(float angle) {
    if (!Alive(m_AniCtrl)) return;
    m_AniCtrl->ChangeAOEAngle(angle);
}

void PersonController::SetAniLength(Ani::AniBodyPart abp, float length) {
    if (!Alive(m_AniCtrl)) return;
    m_AniCtrl->SetAniLength(abp, length);
}

// Statuses.

void PersonController::SetMotion(PlayerMotion motion) {
    m_Motion = motion;
    if (!Alive(m_AniCtrl)) return;
    m_AniCtrl->ChangeMotion(motion);
}

void PersonController::SetPoseStatus(PlayerPoseStatus pose) {
    m_PoseStatus = pose;
    if (!Alive(m_AniCtrl)) return;
    // The animation has no climbing pose; a climber stands.
    m_AniCtrl->ChangePoseStatus(pose == PlayerPoseStatus::Climb ? PlayerPoseStatus::Stand : pose);
}

void PersonController::SetMoveStatus(PlayerMoveStatus move) {
    m_MoveStatus = move;
    if (!Alive(m_AniCtrl)) return;
    m_AniCtrl->ChangeMoveStatus(move);
}

void PersonController::SetDirection(PlayerDirection direction) {
    m_Direction = direction;
    if (!Alive(m_AniCtrl)) return;
    m_AniCtrl->ChangeDirection(direction);
}

void PersonController::SetJumpStatus(PlayerJumpStatus jump) {
    m_JumpStatus = jump;
    if (!Alive(m_AniCtrl)) return;
    m_AniCtrl->ChangeJumpStatus(jump);
}

void PersonController::SetOperateStatus(PlayerOperateStatus operate) {
    m_OperateStatus = operate;
    if (!Alive(m_AniCtrl)) return;
    // Before the animation controller has finished its setup the status is kept in the field but
    // not passed on; the speed calculation sees it either way.
    if (m_AniCtrl->IsFinishInit())
        m_AniCtrl->ChangeAniStatus(Ani::AniBodyPart::Addtive, Ani::PlayerAniController::kAddOperate,
                                   static_cast<std::uint8_t>(operate));
}

// Drives the animation's move status directly and leaves m_MoveStatus alone, so the climbing
// animation does not change the speed that SwitchSpeed picks.
void PersonController::SetClimbStatus(PlayerClimbStatus climb) {
    m_ClimbStatus = climb;
    if (!Alive(m_AniCtrl)) return;
    // A climber walks the ladder unless it holds still.
    m_AniCtrl->ChangeMoveStatus(climb == PlayerClimbStatus::Idle ? PlayerMoveStatus::Idle : PlayerMoveStatus::Walk);
}

// Place and movement switches.

Vec3 PersonController::Position() const { return GetTransform().Position(); }

// Drops queued moves first; otherwise the next check would carry the body from its new place
// towards an old target. The place is also remembered for RelocatePosition.
void PersonController::SetPosition(const Vec3& position) {
    ClearMoveQueue();
    m_transPos = position;
    GetTransform().SetPosition(position);
}

// A placement, unlike a plain SetPosition, also forgets the height a fall is measured from. With
// m_IsArriving set, CalculateMove measures no fall until the ground has been found once, so a drop
// right after arriving does no damage.
void PersonController::PlaceAt(const Vec3& position) {
    SetPosition(position);
    m_LastStandPos = -1;
    m_IsArriving = true;
}

// Returns to the last place given to SetPosition. Steps made by the move queue or by physics do
// not update m_transPos, so they are undone.
void PersonController::RelocatePosition() { SetPosition(m_transPos); }

Vec3 PersonController::PlayerFootPos() const { return Position() - kUp * m_CapsuleHalfHeight; }

// Stopping switches gravity off, forgets the height of a running fall and returns to the standing
// pose, so that a body held in the air is not hurt for the part of the fall before the stop.
// Allowing movement again just restores gravity.
void PersonController::SetCanMove(bool canMove) {
    m_CanMove = canMove;
    if (Alive(m_Rigidbody)) m_Rigidbody->SetUseGravity(canMove);
    if (canMove) return;
    m_LastStandPos = -1;
    SetPoseStatus(PlayerPoseStatus::Stand);
}

void PersonController::SetIsRightTargetMode(bool on) {
    // The factor is applied on a change of mode and not on a repeated call, or the speed would
    // shrink or grow with each call. With a speed of 4 and a factor of 0.5, switching on gives 2
    // and switching off gives 4 again.
    if (on != m_IsRightTargetMode) {
        if (on)
            m_MoveSpeed *= m_RightTargetSpeedPct;
        else
            m_MoveSpeed /= m_RightTargetSpeedPct;
    }
    m_IsRightTargetMode = on;
}

// Speeds.

void PersonController::ResetSpeed(std::int32_t baseSpeed) {
    m_nBaseSpeed = baseSpeed;
    ResetSpeed();
}

// Scales the factors of the role table by the base speed, then picks the current speed for the
// statuses CalculateMove last adopted, since CalculateMove itself recomputes only when one of them
// changes. Without a table row the single speeds keep their values.
void PersonController::ResetSpeed() {
    if (m_RoleAttrInfo) {
        const Data::Buff::RoleAttributeInfo& r = *m_RoleAttrInfo;
        const auto base = static_cast<float>(m_nBaseSpeed);
        m_CrouchForwardSpeed = r.CrouchForward * base;
        m_CrouchBackSpeed = r.CrouchBack * base;
        m_CrouchCrossSpeed = r.CrouchCross * base;
        m_RunForwardSpeed = r.RunForward * base;
        m_RunBackSpeed = r.RunBack * base;
        m_RunCrossSpeed = r.RunCross * base;
        m_WalkForwardSpeed = r.WalkForward * base;
        m_WalkBackSpeed = r.WalkBack * base;
        m_WalkCrossSpeed = r.WalkCross * base;
        m_FlyRunForwardSpeed = r.FlyRunForward * base;
        m_FlyRunBackSpeed = r.FlyRunBack * base;
        m_FlyRunCrossSpeed = r.FlyRunCross * base;
        // Floating runs at the flying run's factors.
        m_FloatRunForwardSpeed = r.FlyRunForward * base;
        m_FloatRunBackSpeed = r.FlyRunBack * base;
        m_FloatRunCrossSpeed = r.FlyRunCross * base;
        m_FlyWalkForwardSpeed = r.FlyForward * base;
        m_FlyWalkBackSpeed = r.FlyBack * base;
        m_FlyWalkCrossSpeed = r.FlyCross * base;
        m_FlyUpSpeed = r.FlyUp * base;
        m_FlyDownSpeed = r.FlyDown * base;
    }
    m_MoveSpeed = SwitchSpeed(m_tempPoseStatus, m_tempMoveStatus, m_tempDirection, m_tempOperateStatus);
}

void PersonController::RefreshJumpSpeed(float pct) { m_JumpSpeed = (pct + 1) * m_JumpSpeedBase; }

float PersonController::GetFlyMoveSpeed(PlayerPoseStatus pose, PlayerMoveStatus move, PlayerDirection direction) const {
    // Values from Max upwards are not directions and give no speed.
    if (static_cast<std::uint8_t>(direction) >= static_cast<std::uint8_t>(PlayerDirection::Max)) return 0;
    const bool fly = pose == PlayerPoseStatus::Fly;
    // Vertical directions have their own speeds, the same for walking and running, and must be
    // handled before ClassOf, which has no class for them.
    if (direction == PlayerDirection::Up && move != PlayerMoveStatus::Idle) return m_FlyUpSpeed;
    if (direction == PlayerDirection::Down && move != PlayerMoveStatus::Idle) return m_FlyDownSpeed;
    const DirectionClass c = ClassOf(direction);
    switch (move) {
        case PlayerMoveStatus::Run:
            return fly ? OfClass(c, m_FlyRunForwardSpeed, m_FlyRunBackSpeed, m_FlyRunCrossSpeed)
                       : OfClass(c, m_FloatRunForwardSpeed, m_FloatRunBackSpeed, m_FloatRunCrossSpeed);
        case PlayerMoveStatus::Walk:
            return OfClass(c, m_FlyWalkForwardSpeed, m_FlyWalkBackSpeed, m_FlyWalkCrossSpeed);
        default:
            return 0;
    }
}

// Combinations without a speed give 0: idling, running while crouched, and poses that are not
// listed, such as FallDown. With 0 the horizontal push of ApplyInputForces turns into a brake,
// because it then cancels the present velocity.
float PersonController::SwitchSpeed(PlayerPoseStatus pose, PlayerMoveStatus move, PlayerDirection direction,
                                    PlayerOperateStatus operate) const {
    const DirectionClass c = ClassOf(direction);
    float speed = 0;
    switch (pose) {
        case PlayerPoseStatus::Stand:
        case PlayerPoseStatus::Jump:
        case PlayerPoseStatus::Climb:
        case PlayerPoseStatus::Mount:
            if (move == PlayerMoveStatus::Run)
                speed = OfClass(c, m_RunForwardSpeed, m_RunBackSpeed, m_RunCrossSpeed);
            else if (move == PlayerMoveStatus::Walk)
                speed = OfClass(c, m_WalkForwardSpeed, m_WalkBackSpeed, m_WalkCrossSpeed);
            break;
        case PlayerPoseStatus::Fly:
        case PlayerPoseStatus::Float:
            speed = GetFlyMoveSpeed(pose, move, direction);
            break;
        case PlayerPoseStatus::Crouch:
            if (move == PlayerMoveStatus::Walk)
                speed = OfClass(c, m_CrouchForwardSpeed, m_CrouchBackSpeed, m_CrouchCrossSpeed);
            break;
        default:
            break;
    }
    // Having the weapon operation ready or on standby scales whatever speed was chosen, in the air
    // as well as on the ground.
    if (operate == PlayerOperateStatus::Ready || operate == PlayerOperateStatus::StandBy)
        speed *= m_nOperatePrepareSpeedPct;
    return speed;
}

// Input vector and direction.

void PersonController::SwitchCurDirection() {
    Vec3& in = m_InputDir;
    const PlayerDirection vertical =
        in.y > 0 ? PlayerDirection::Up : (in.y < 0 ? PlayerDirection::Down : PlayerDirection::Forward);
    // Handled apart, since the slope would divide by zero. Up and Down can result only here, when
    // x is 0 and z is not negative; no input at all counts as Forward.
    if (in.x == 0) {
        SetDirection(in.z < 0 ? PlayerDirection::Back : vertical);
        return;
    }
    const float k = in.z / in.x;
    m_nTempK = k;
    if (k < -f75) {
        SetDirection(in.z <= 0 ? PlayerDirection::Back : PlayerDirection::Forward);
        in.x = 0;
    } else if (k < -f15) {
        SetDirection(in.z > 0 ? PlayerDirection::LeftForward : PlayerDirection::RightBack);
    } else if (k < f15) {
        SetDirection(in.x > 0 ? PlayerDirection::Right : PlayerDirection::Left);
        in.z = 0;
    } else if (k < f75) {
        // The slope alone cannot tell opposite sectors apart: (1, 1) and (-1, -1) both give 1. The
        // sign of x decides, giving RightForward for the first and LeftBack for the second.
        SetDirection(in.x > 0 ? PlayerDirection::RightForward : PlayerDirection::LeftBack);
    } else {
        SetDirection(in.x <= 0 ? PlayerDirection::Back : PlayerDirection::Forward);
        in.x = 0;
    }
}

// The reverse of SwitchCurDirection, for a direction set without an input vector. Diagonals have
// length 1.41 here; ApplyInputForces normalizes them to about 0.71 per axis, so they are not
// faster.
void PersonController::SwitchInputVector() {
    switch (m_Direction) {
        case PlayerDirection::Forward:
            m_InputDir = {0, 0, 1};
            break;
        case PlayerDirection::Back:
            m_InputDir = {0, 0, -1};
            break;
        case PlayerDirection::Left:
            m_InputDir = {-1, 0, 0};
            break;
        case PlayerDirection::Right:
            m_InputDir = {1, 0, 0};
            break;
        case PlayerDirection::LeftForward:
            m_InputDir = {-1, 0, 1};
            break;
        case PlayerDirection::RightForward:
            m_InputDir = {1, 0, 1};
            break;
        case PlayerDirection::LeftBack:
            m_InputDir = {-1, 0, -1};
            break;
        case PlayerDirection::RightBack:
            m_InputDir = {1, 0, -1};
            break;
        case PlayerDirection::Up:
            m_InputDir = {0, 1, 0};
            break;
        case PlayerDirection::Down:
            m_InputDir = {0, -1, 0};
            break;
        default:
            m_InputDir = {0, 0, 0};
            break;
    }
}

// One movement check.

void PersonController::GroundCheck() {
    // Keeps the previous result before the probe replaces it; CalculateMove recognises a landing
    // by the change from false to true.
    m_PreviouslyGrounded = m_IsGrounded;
    // The sphere starts at the body's centre and travels until its lowest point is
    // kGroundProbeSlack below the probe capsule's feet. The hit stays in m_hitInfo for the landing
    // height in CalculateMove.
    m_IsGrounded = SphereProbe(Position(), m_CapsuleRadius, kDown,
                               m_CapsuleHalfHeight - m_CapsuleRadius + kGroundProbeSlack, m_hitInfo);
    // Crouching past an edge, the probe under the centre loses the ground well before the hold across the edge
    // applies; while the guard still rests on the edge the body stands on it, and is held there.
    if (!m_IsGrounded && m_PoseStatus == PlayerPoseStatus::Crouch && IsHeldByEdgeGuard()) m_IsGrounded = true;
}

void PersonController::CalculateMove() {
    if (m_PoseStatus != m_tempPoseStatus || m_MoveStatus != m_tempMoveStatus || m_Direction != m_tempDirection ||
        m_OperateStatus != m_tempOperateStatus) {
        m_tempPoseStatus = m_PoseStatus;
        m_tempMoveStatus = m_MoveStatus;
        m_tempDirection = m_Direction;
        m_tempOperateStatus = m_OperateStatus;
        // The statuses are copied before the speed is picked, and the right-target factor is
        // applied to the fresh value, since SwitchSpeed knows nothing of that mode.
        m_MoveSpeed = SwitchSpeed(m_tempPoseStatus, m_tempMoveStatus, m_tempDirection, m_tempOperateStatus);
        if (m_IsRightTargetMode) m_MoveSpeed *= m_RightTargetSpeedPct;
    }
    // Needs the change from air to ground. A jump that has just begun is grounded in this check
    // and the one before, so its pose survives until Move has pushed the body off.
    if (!m_PreviouslyGrounded && m_IsGrounded && m_PoseStatus == PlayerPoseStatus::Jump)
        SetPoseStatus(PlayerPoseStatus::Stand);
    // Resets the motion on each check, so the FallDown motion set by a hard landing below lasts
    // until the next check. A mounted body keeps its motion.
    if (m_Motion != PlayerMotion::Mount) SetMotion(PlayerMotion::Normal);
    if (m_IsLadder) {
        // On a ladder no fall is tracked, and stepping off starts a new measurement from that
        // height. The value -1 stands for no fall being measured.
        m_LastStandPos = -1;
        return;
    }
    const float y = Position().y;
    if (!m_IsGrounded && m_IsArriving) return;
    m_IsArriving = false;
    if (!m_IsGrounded) {
        // The fall is measured from the first check in the air, not from the top of a jump.
        if (m_LastStandPos == -1 || m_PoseStatus == PlayerPoseStatus::Float ||
            m_PoseStatus == PlayerPoseStatus::Mount) {
            // Floating and mounted bodies move the starting height along with them, so a later
            // fall counts from where that pose ended.
            m_LastStandPos = y;
        } else if (m_LastStandPos - y > Common::GameValue::PLAYER_FALL_DOWN_MAX_HEIGHT) {
            SetPoseStatus(PlayerPoseStatus::FallDown);
            SetJumpStatus(PlayerJumpStatus::Middle);
        }
        return;
    }
    preHight = 0;
    if (m_LastStandPos == -1) return;
    // A fast landing is seen while the body is still pressed into the ground; the drop ends where it will stand.
    const float drop = m_LastStandPos - std::max(y, m_hitInfo.m_v3Point.y + kColliderHeight * 0.5f);
    if (drop > Common::GameValue::PLAYER_FALL_DOWN_MAX_HEIGHT) {
        SetMotion(PlayerMotion::FallDown);
        // Rounds the excess up, so a landing just over the limit already costs 1, and 2.3 blocks
        // beyond it cost 3. A drop exactly at the limit costs nothing.
        const auto hurt = static_cast<std::int32_t>(std::ceil(drop - Common::GameValue::PLAYER_FALL_DOWN_MAX_HEIGHT));
        Common::Messenger<std::int32_t>::Broadcast(Common::MessengerEventDef::PLAYER_DROP_HURT, hurt,
                                                   Common::MessengerMode::DONT_REQUIRE_LISTENER);
    }
    // Any tracked landing ends in the standing pose, also a short one without damage, and clears
    // the height so the next check on the ground does not land again.
    SetPoseStatus(PlayerPoseStatus::Stand);
    m_LastStandPos = -1;
}

// The spring push replaces everything else in the check, and a queued move still under way skips
// the input, edge and gravity steps so that forces do not work against it. Edge handling follows
// the input step because it probes along the m_MoveDir written there.
void PersonController::Move() {
    if (!Alive(m_Rigidbody)) return;
    if (m_isAddSpringForce) {
        m_Rigidbody->AddForce(RotationForward() * kSpringBackForce, ForceMode::Impulse);
        return;
    }
    if (m_IsGrounded || IsAirPose(m_PoseStatus)) m_bStartFallingDown = false;
    if (ProcessMoveQueue()) return;
    ApplyInputForces();
    ApplyEdgeHandling();
    ApplyGravityAndDrag();
}

void PersonController::ApplyInputForces() {
    // Without horizontal input no impulse is given and the last m_MoveDir stays; the drag brings
    // the body to rest.
    if (!HasHorizontal(m_InputDir)) return;
    // Shortens inputs longer than 1 but leaves shorter ones as they are. The length includes y, so
    // rising while moving also reduces the vertical part used in ApplyGravityAndDrag.
    if (glm::dot(m_InputDir, m_InputDir) > 1) m_InputDir = glm::normalize(m_InputDir);
    // Probes along the push of the previous check, because the new one is not known yet. It must
    // come before the step test below, which needs m_WallRayPoint and the wall hit.
    m_IsColliedWall = WallCheck(m_MoveDir);
    Engine::Rigidbody& body = *m_Rigidbody;
    const Vec3 forward = RotationForward(), right = RotationRight(), up = RotationUp();
    Vec3 force{0, 0, 0};

    // Gives the difference between the wanted and the present horizontal velocity, so repeated
    // checks settle at m_MoveSpeed instead of speeding up without end. At a wanted speed of 4 and
    // a present speed of 1 in the same direction the impulse is 3. The vertical part is cleared to
    // leave jumps and falls alone.
    auto horizontal = [&] {
        Vec3 dir = forward * m_InputDir.z + right * m_InputDir.x;
        dir.y = 0;
        const auto unit = Unit(dir);
        if (!unit) return Vec3{0, 0, 0};
        Vec3 impulse = *unit * m_MoveSpeed - body.Velocity();
        impulse.y = 0;
        return impulse;
    };

    if (m_PoseStatus == PlayerPoseStatus::Climb) {
        // Which input leaves the ladder depends on the way the body faces: backwards when it faces
        // the block, forwards when it has its back to it. That input moves it horizontally; the
        // others climb.
        const bool awayFromLadder = m_IsFaceBlock ? m_InputDir.z < 0 : m_InputDir.z > 0;
        if (awayFromLadder) {
            force = horizontal();
            body.AddForce(force, ForceMode::Impulse);
        } else if (const auto dir = Unit(up * m_InputDir.z + right * m_InputDir.x)) {
            // Climbing always goes up; letting go lets gravity take the body down.
            const Vec3 target{dir->x * m_MoveSpeed, std::fabs(dir->y) * m_MoveSpeed, dir->z * m_MoveSpeed};
            force = target - body.Velocity();
            if (body.Velocity().y < kEpsilon) body.SetVelocity({0, 0, 0});
            body.AddForce(force, ForceMode::Impulse);
        }
    } else {
        // A jumping body touching a wall gets no horizontal push, so it is not pressed against the
        // wall; in other poses the push goes on.
        if (!(m_PoseStatus == PlayerPoseStatus::Jump && m_IsColliedWall)) {
            force = horizontal();
            body.AddForce(force, ForceMode::Impulse);
        }
        // A wall low enough to be a step adds an upward push on top of the horizontal one, which
        // together carry the body over its rim.
        if (m_IsColliedWall && StepCheck(m_MoveDir, m_WallRayPoint, m_hitInfo.m_v3Point))
            body.AddForce(up * m_MomentSettings.m_StepForce, ForceMode::Impulse);
    }
    m_MoveDir = force;
}

void PersonController::ApplyEdgeHandling() {
    // Edge protection belongs to crouching on the ground. Leaving that state must release both the
    // guard and the constraints, or the body would stay pinned to an axis.
    if (m_PoseStatus != PlayerPoseStatus::Crouch || !m_IsGrounded) {
        SetEdgeGuardActive(false);
        SetConstraintsIfChanged(RigidbodyConstraints::FreezeRotation);
        return;
    }
    if (!HasHorizontal(m_InputDir)) {
        // Crouching still holds the body where it is.
        SetConstraintsIfChanged(RigidbodyConstraints::FreezeAll);
        return;
    }
    m_EdgeStatus = EdgeCheck(m_MoveDir);
    switch (m_EdgeStatus) {
        // The feet still overlap the ground beside them: the edge direction is measured afresh and
        // the guard turned to it, while the body may move on.
        case PlayerEdgeStatus::InEdge:
            ProcessEdge();
            SetEdgeGuardActive(true);
            SetConstraintsIfChanged(RigidbodyConstraints::FreezeRotation);
            break;
        // Nothing is left under the feet or just ahead, so the guard carries the body and the axis
        // stored by the last ProcessEdge is frozen. Movement along the edge remains possible,
        // movement across it does not.
        case PlayerEdgeStatus::OutOfEdge:
            SetEdgeGuardActive(true);
            SetConstraintsIfChanged(m_LimitDiraction);
            break;
        case PlayerEdgeStatus::Normal:
            SetEdgeGuardActive(false);
            SetConstraintsIfChanged(RigidbodyConstraints::FreezeRotation);
            break;
    }
}

void PersonController::ApplyGravityAndDrag() {
    Engine::Rigidbody& body = *m_Rigidbody;
    const MovementSetting& s = m_MomentSettings;
    if (IsAirPose(m_PoseStatus)) {
        // Returns before the falling force below, so a flier sinking fast is not pulled down
        // further. The drag changes only with a vertical input and otherwise keeps its earlier
        // value.
        body.SetUseGravity(false);
        if (m_InputDir.y != 0) {
            body.SetDrag(s.m_AirFriction);
            body.AddForce(kUp * m_InputDir.y * s.m_AirUpDownForce, ForceMode::Impulse);
        }
        return;
    }
    // Holding still on a ladder needs gravity off; returning here also keeps the ground drag and
    // the falling force away from the hanging body.
    if (m_ClimbStatus == PlayerClimbStatus::Idle) {
        body.SetUseGravity(false);
        return;
    }
    body.SetUseGravity(true);
    if (m_PoseStatus == PlayerPoseStatus::Jump) {
        body.SetDrag(s.m_JumpFriction);
        // A head that meets a ceiling ends the jump at once, before the grounded case, so a body
        // in a low space is not pushed upwards again.
        if (CeilCheck()) {
            SetPoseStatus(PlayerPoseStatus::Stand);
            m_bStartFallingDown = true;
        } else if (m_IsGrounded) {
            // Lifts the body clear of the ground before the impulse.
            body.SetPosition(body.Position() + kUp * kJumpLift);
            // A body that has just landed may still carry its fall until the contact takes it; a jump from the
            // ground starts from rest, or a jump held through a landing would be a hop.
            if (const Vec3 v = body.Velocity(); v.y < 0) body.SetVelocity({v.x, 0, v.z});
            body.AddForce(kUp * m_JumpSpeedBase, ForceMode::Impulse);
        }
    } else {
        body.SetDrag(s.m_GroundFriction);
    }
    // A falling body is pulled down harder than gravity alone, against the drag that slows everything else. Only
    // where gravity pulls: a flier sinking on its own input is not falling.
    if (body.Velocity().y < kFallSpeed) {
        body.SetDrag(s.m_JumpFriction);
        body.AddForce(kDown * s.m_FallDownForce, ForceMode::Impulse);
    }
}

// Compares first, so the body's constraints are written on a change and not at each check.
void PersonController::SetConstraintsIfChanged(RigidbodyConstraints constraints) {
    if (Alive(m_Rigidbody) && m_Rigidbody->Constraints() != constraints) m_Rigidbody->SetConstraints(constraints);
}

void PersonController::SetEdgeGuardActive(bool active) {
    if (Alive(m_EdgeGuardObject) && m_EdgeGuardObject->ActiveSelf() != active) m_EdgeGuardObject->SetActive(active);
}

// Stops leftover drift when nothing else would: without drag a body at rest by status and input
// would keep sliding.
void PersonController::StopSetVelocity() {
    if (!Alive(m_Rigidbody)) return;
    if (m_Rigidbody->Drag() == 0 && m_MoveStatus == PlayerMoveStatus::Idle && m_InputDir == Vec3{0, 0, 0})
        m_Rigidbody->SetVelocity({0, 0, 0});
}

// Jumps.

void PersonController::BeginJump() {
    SetPoseStatus(PlayerPoseStatus::Jump);
    SetJumpStatus(PlayerJumpStatus::Begin);
    StartTask(WaittingChangeToJumpMiddle(), kTaskJumpMiddle);
}

Engine::Task<> PersonController::WaittingChangeToJumpMiddle() {
    co_await Engine::Seconds{kJumpBeginSeconds};
    SetJumpStatus(PlayerJumpStatus::Middle);
    // Runs the movement check once per frame during the jump. The loop ends when the pose changes,
    // for instance to Stand on landing in CalculateMove or at a ceiling in ApplyGravityAndDrag.
    while (m_PoseStatus == PlayerPoseStatus::Jump) {
        CheckAll();
        co_await Engine::NextFrame{};
    }
}

// Probes.

Engine::QueryFilter PersonController::ProbeFilter() const {
    Engine::QueryFilter filter;
    filter.m_nLayerMask = m_RaycastMask;
    // Water and other trigger cells are not ground, walls or ceilings; the body's own shapes never are.
    filter.m_triggers = Engine::TriggerInteraction::Ignore;
    filter.m_ignoreBody = m_Rigidbody.Get();
    return filter;
}

bool PersonController::SphereProbe(const Vec3& origin, float radius, const Vec3& dir, float distance,
                                   Engine::RaycastHit& hit) const {
    const auto found = Engine::Physics::SphereCast(origin, radius, dir, distance, ProbeFilter());
    // A miss writes an empty hit, so callers that share m_hitInfo cannot read the result of an
    // earlier probe as their own.
    hit = found.value_or(Engine::RaycastHit{});
    return found.has_value();
}

bool PersonController::RayProbe(const Vec3& origin, const Vec3& dir, float distance, Engine::RaycastHit& hit) const {
    const auto found = Engine::Physics::Raycast(origin, dir, distance, ProbeFilter());
    hit = found.value_or(Engine::RaycastHit{});
    return found.has_value();
}

// Directions come from the separate rotation body while it exists, so input follows where that one
// faces; otherwise the controller's own transform is used.
Vec3 PersonController::RotationForward() const {
    return Alive(m_RotationBody) ? m_RotationBody->GetTransform().Forward() : GetTransform().Forward();
}

Vec3 PersonController::RotationRight() const {
    return Alive(m_RotationBody) ? m_RotationBody->GetTransform().Right() : GetTransform().Right();
}

Vec3 PersonController::RotationUp() const {
    return Alive(m_RotationBody) ? m_RotationBody->GetTransform().Up() : GetTransform().Up();
}

bool PersonController::WallCheck(const Vec3& dir) {
    // The centre of the capsule's lower end sphere, so low obstacles are met as well. The sphere
    // travels one radius from there. The point is kept because StepCheck measures rises from it.
    m_WallRayPoint = Position() - kUp * (m_CapsuleHalfHeight - m_CapsuleRadius);
    return SphereProbe(m_WallRayPoint, m_CapsuleRadius, dir, m_CapsuleRadius, m_hitInfo);
}

// Decides in two stages: the wall hit must lie above the feet, then a ray from just beyond the
// capsule finds the top of the obstacle. With the feet at 10, a top at 10.5 is a rise of 0.5 and
// is climbed under the default limits; a top at 10.6 is not.
bool PersonController::StepCheck(const Vec3& dir, const Vec3& rayPoint, const Vec3& hitPoint) {
    // Rises count from the bottom of the probe sphere.
    const float feet = rayPoint.y - m_CapsuleRadius;
    m_StepOffset = hitPoint.y - feet;
    if (m_StepOffset <= m_MomentSettings.m_MinStepOffset) return false;
    Vec3 flat = Unit(dir).value_or(Vec3{0, 0, 0});
    flat.y = 0;
    // The ray starts at the height of the body's centre, so a top above that height cannot be
    // found and the obstacle counts as a wall.
    const Vec3 origin = Position() + flat * (m_CapsuleRadius + kStepProbeGap);
    // A wall whose top the probe cannot find (it starts inside the block) is no step: without this the lift
    // would carry the body up any wall it is pushed against.
    if (!RayProbe(origin, kDown, m_CapsuleHalfHeight, m_HitStepInfo)) return false;
    m_StepOffset = m_HitStepInfo.m_v3Point.y - feet;
    return m_StepOffset > m_MomentSettings.m_MinStepOffset && m_StepOffset <= m_MomentSettings.m_MaxStepOffset;
}

// Tries three probes in turn: a thin ray under the centre, a wider sphere around it, and a ray one
// edge radius ahead in the direction of movement. The last one gives Normal, so a body hanging
// over an edge is released when it moves back towards ground.
PersonController::PlayerEdgeStatus PersonController::EdgeCheck(const Vec3& dir) {
    const Vec3 p = Position();
    const float reach = m_CapsuleHalfHeight + kEdgeProbeReach;
    Engine::RaycastHit hit;
    if (RayProbe(p, kDown, reach, hit)) return PlayerEdgeStatus::Normal;
    const float edgeRadius = m_MomentSettings.m_TerrainEdgeOffset;
    // The hit is kept in m_HitEdgeInfo, from which ProcessEdge takes the edge point.
    if (SphereProbe(p, edgeRadius, kDown, m_CapsuleHalfHeight - kEdgeFootLift, m_HitEdgeInfo))
        return PlayerEdgeStatus::InEdge;
    Vec3 flat = dir;
    flat.y = 0;
    const Vec3 ahead = p + Unit(flat).value_or(Vec3{0, 0, 0}) * edgeRadius;
    return RayProbe(ahead, kDown, reach, hit) ? PlayerEdgeStatus::Normal : PlayerEdgeStatus::OutOfEdge;
}

bool PersonController::IsHeldByEdgeGuard() const {
    if (!Alive(m_EdgeGuardObject) || !Alive(m_EdgeBoxCollider) || !m_EdgeGuardObject->ActiveSelf()) return false;
    // The guard's end farther from the direction of the feet lies over the edge's ground.
    const Engine::Transform& guard = m_EdgeGuardObject->GetTransform();
    const Vec3 half{m_EdgeBoxCollider->Size().x * 0.5f, 0, 0};
    const Vec3 a = guard.TransformPoint(m_EdgeBoxCollider->Center() + half);
    const Vec3 b = guard.TransformPoint(m_EdgeBoxCollider->Center() - half);
    // Picks the end of the plate that points against m_EdgeDirection. ProcessEdge sets that
    // direction from the edge point towards the feet, so the opposite end is the one over solid
    // ground.
    const Vec3 end = glm::dot(a - b, m_EdgeDirection) < 0 ? a : b;
    // The guard rides this far above the feet; the ray starts a little above it, and has the ground probe's slack.
    const float reach = kColliderHeight * 0.5f - m_CapsuleHalfHeight + 2 * kEdgeFootLift + kGroundProbeSlack;
    Engine::RaycastHit hit;
    return RayProbe(end + kUp * kEdgeFootLift, kDown, reach, hit);
}

void PersonController::ProcessEdge() {
    Vec3 fromEdge = (Position() - kUp * (m_CapsuleHalfHeight - kEdgeFootLift)) - m_HitEdgeInfo.m_v3Point;
    fromEdge.y = 0;
    // Feet straight over the edge point give no direction; the last one stays.
    const auto unit = Unit(fromEdge);
    if (!unit) return;
    m_EdgeDirection = *unit;
    // Freezes the axis that crosses the edge more directly. For a direction of (0.9, 0, 0.3) that
    // is X, which leaves Z free for moving along the edge.
    m_LimitDiraction = std::fabs(m_EdgeDirection.x) > std::fabs(m_EdgeDirection.z)
                           ? RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionX
                           : RigidbodyConstraints::FreezeRotation | RigidbodyConstraints::FreezePositionZ;
    m_ReviseDirection = glm::cross(kLeft, m_EdgeDirection);
    const float cosine = std::clamp(glm::dot(kLeft, m_EdgeDirection), -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(cosine));
    // The arc cosine gives 0 to 180 degrees without a side; the sign of the cross product's y adds
    // it. A direction of (0, 0, 1) gives y = 1 and a yaw of 90, while (0, 0, -1) gives y = -1 and
    // 360 - 90 = 270.
    m_EdgeColliderRot = {0, m_ReviseDirection.y > 0 ? angle : 360 - angle, 0};
    if (Alive(m_EdgeGuardObject)) m_EdgeGuardObject->GetTransform().SetEulerAngles(m_EdgeColliderRot);
}

// Tests for a ceiling within reach of the head during a jump. It overwrites m_hitInfo, so the
// ground hit must have been used before.
bool PersonController::CeilCheck() {
    return SphereProbe(Position(), m_CapsuleRadius, kUp, m_CapsuleHalfHeight, m_hitInfo);
}

// Looks kUnderCeilReach further up than CeilCheck, so it reports a low ceiling before the head
// touches it. It overwrites m_hitInfo as well.
bool PersonController::IsUnderCeil() {
    return SphereProbe(Position(), m_CapsuleRadius, kUp, m_CapsuleHalfHeight + kUnderCeilReach, m_hitInfo);
}

// True when no light-blocking block is found straight above the body. Hits at or above the air
// wall height, empty cells and blocks that let light through do not count, and without a hit or a
// loaded chunk the place counts as surface.
bool PersonController::IsTerrainSurface() const {
    const Vec3 p = Position();
    const auto hits = Engine::Physics::RaycastAll(p, kUp, Engine::Physics::INFINITE_DISTANCE, DefaultRaycastLayers());
    if (hits.empty()) return true;
    const Vec3 first = hits.front().m_v3Point;
    // The ray is vertical, so x and z stay the same along it and the chunk of one hit serves for
    // the rest.
    const Terrain::TerrainChunk* chunk = Chunk::ChunkLogic::FindChunk({std::floor(first.x), 0, std::floor(first.z)});
    if (!chunk) return true;
    const Vec3 start = chunk->StartPosition();
    for (const Engine::RaycastHit& hit : hits) {
        if (!(hit.m_v3Point.y < static_cast<float>(Common::GameValue::AIRWALL_TOPNORMAL_HEIGHT))) continue;
        // A hit lies exactly on a face between two cells, so the point is moved against the normal
        // into the block that was hit. For an underside at height 70 with normal (0, -1, 0) the
        // point moves slightly above 70 and floors to cell 70.
        const Vec3 cell = glm::floor(hit.m_v3Point - hit.m_v3Normal * kSurfaceProbeInset - start);
        const auto block =
            chunk->GetBlockInfoByPos(static_cast<int>(cell.x), static_cast<int>(cell.y), static_cast<int>(cell.z));
        if (!block || block->BlockId() == 0) continue;
        const Common::BlockBase* def = block->MainBlock();
        if (def && def->IsBlockingLight()) return false;
    }
    return true;
}

std::uint32_t PersonController::DefaultRaycastLayers() {
    // Every layer but the one that rays are told to pass.
    return Engine::Layers::ALL & ~(1u << static_cast<unsigned>(Common::GameLayer::IgnoreRaycast));
}

Terrain::ChunkType PersonController::GetPosChunkType() const { return Terrain::ChunkType::Terrain; }

// Queued moves.

void PersonController::HandleMoveDelay(const Vec3& destPos, MoveCallback callback, std::any param) {
    MoveAccInfo info;
    info.m_AccPos = destPos;
    info.m_Callback = std::move(callback);
    info.m_Params = std::move(param);
    // Limits a walked move to about one second of fixed steps: a step of 0.02 seconds gives 50.
    info.m_MaxMoveCount = static_cast<std::int32_t>(1 / Engine::Time::FixedDeltaTime());
    const std::lock_guard lock(m_MoveAccListLock);
    // Measures from the last queued target, since the body will be there when this move begins,
    // and not from where it stands now.
    const Vec3 from = m_MoveAccList.empty() ? Position() : m_MoveAccList.back().m_AccPos;
    const float distance = glm::distance(from, destPos);
    if (distance > kMoveIgnoreMin && distance <= kMoveIgnoreMax) {
        info.m_AccType = MoveAccType::Ignore;
    } else if (distance > kMoveIgnoreMax && distance < kMoveDirectFrom) {
        info.m_AccType = MoveAccType::Normal;
        // The length of one step, not a speed per second. A distance of 2 at a fixed step of 0.02
        // gives 0.04 plus the extra, held between the two step limits.
        info.m_AccSpeed =
            std::clamp(distance * Engine::Time::FixedDeltaTime() + kMoveStepExtra, kMoveStepMin, kMoveStepMax);
    } else {
        info.m_AccType = MoveAccType::Direct;
    }
    m_MoveAccList.push_back(std::move(info));
}

// Returns true while a walked move is still under way, which makes Move skip its forces. Finishing
// a move returns false, so the same check goes on with normal movement and the next entry waits
// for the following check.
bool PersonController::ProcessMoveQueue() {
    if (!m_CurMoveAccInfo) {
        const std::lock_guard lock(m_MoveAccListLock);
        if (m_MoveAccList.empty()) return false;
        // Works on a copy while the entry stays at the front of the list; until the move is
        // finished it still counts in QueuedMoveCount and serves HandleMoveDelay as a starting
        // point.
        m_CurMoveAccInfo = m_MoveAccList.front();
    }
    MoveAccInfo& move = *m_CurMoveAccInfo;
    Engine::Transform& own = GetTransform();
    switch (move.m_AccType) {
        case MoveAccType::Normal: {
            const Vec3 toTarget = move.m_AccPos - own.Position();
            // Ends when the rest is no longer than one step or the step count is used up; either
            // way the body is then set exactly on the target, so a move cannot hang or overshoot.
            if (glm::length(toTarget) > move.m_AccSpeed && move.m_MoveCount < move.m_MaxMoveCount + 1) {
                own.SetPosition(own.Position() + glm::normalize(toTarget) * move.m_AccSpeed);
                ++move.m_MoveCount;
                return true;
            }
            own.SetPosition(move.m_AccPos);
            break;
        }
        case MoveAccType::Direct:
            own.SetPosition(move.m_AccPos);
            break;
        // The body is not moved, but the callback below still runs, so whoever queued the move
        // learns that it is done.
        case MoveAccType::Ignore:
            break;
    }
    // The callback may queue or place the body anew, so it works on its own copy of the move.
    const MoveAccInfo done = move;
    // Runs without the list's lock held, because the callback may call HandleMoveDelay or
    // SetPosition, which take that lock themselves.
    if (done.m_Callback.IsAlive()) done.m_Callback(this, done.m_Params);
    m_CurMoveAccInfo.reset();
    const std::lock_guard lock(m_MoveAccListLock);
    // The callback may have emptied the list through SetPosition, hence the test before removing
    // the entry.
    if (!m_MoveAccList.empty()) m_MoveAccList.pop_front();
    return false;
}

// Drops waiting moves together with the one under way. Their callbacks are not run.
void PersonController::ClearMoveQueue() {
    const std::lock_guard lock(m_MoveAccListLock);
    m_MoveAccList.clear();
    m_CurMoveAccInfo.reset();
}

std::size_t PersonController::QueuedMoveCount() {
    const std::lock_guard lock(m_MoveAccListLock);
    return m_MoveAccList.size();
}

QEV_REGISTER_COMPONENT(PersonController)

}  // namespace Korvane::Qev::Logic::Player::Movement
