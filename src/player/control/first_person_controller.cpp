/*
 * Turns stick, swipe and key input into the main player's pose, movement, camera turn and block
 * selection. New stick and swipe values are stored and run CheckAll at once, and the frame update
 * runs it again, so one frame can hold several checks. A check tests the ground first, then, if
 * movement is allowed, handles ladder, input, move and animation, and turns the camera last. The
 * look in m_MouseLook holds the lock, view mode and aim mode that the other methods consult. Until
 * Attach supplies a camera, the camera steps return without effect.
 */
#include "player/control/first_person_controller.h"

#include <algorithm>
#include <cmath>

#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "engine/physics/physics.h"
#include "engine/platform/time.h"
#include "engine/render/camera.h"
#include "player/control/color_correction_effect.h"
#include "player/entity/main_player.h"
#include "player/fire/player_fire_controller.h"
#include "player/input/input_mgr.h"
#include "player/item/player_item.h"
#include "player/select/player_selector_controller.h"
#include "resources/data/item_data_mgr.h"
#include "resources/data/static_data.h"
#include "systems/guide/guide_logic.h"
#include "world/common/block_data_mgr.h"
#include "world/scene_objects/scene_usable_object.h"
#include "world/terrain/chunk_logic.h"
#include "world/terrain/terrain_chunk.h"

namespace Korvane::Qev::Logic::Player {

using Common::DebugEx;
using Common::MessengerEventDef;
using Common::MessengerMode;
using Common::PersonViewMode;
using Common::PlayerClimbStatus;
using Common::PlayerMotion;
using Common::PlayerMoveStatus;
using Common::PlayerPoseStatus;
using Common::PlayerSelectorState;
using CrossInput::InputMgr;
using CrossInput::KeyCode;
using Engine::Vec3;
namespace Math = Engine::Math;

namespace {

/// Equipment rows the speed factor comes from: the empty hand, and every held item that is no weapon.
constexpr std::int32_t kHandEquipId = 106980001;
constexpr std::int32_t kOtherItemEquipId = 106990001;

// ProcessInput sends one state on each run, changed or not, so listeners must cope with repeats.
void BroadcastSelectorState(PlayerSelectorState state) {
    Common::Messenger<PlayerSelectorState>::Broadcast(MessengerEventDef::UI_FIGHT_SELECTOR_CHANGE, state,
                                                      MessengerMode::DONT_REQUIRE_LISTENER);
}

}  // namespace

void FirstPersonController::DescribeFields(Engine::FieldList<FirstPersonController>& f) {
    using F = FirstPersonController;
    // The setters below write straight into m_MouseLook, because those settings belong to the look
    // and not to this component.
    DescribePersonFields(f);
    f.Add("m_RootBody", &F::m_RootBody)
        .Add("m_CameraDockX", &F::m_CameraDockX)
        .Add("m_CameraDockY", &F::m_CameraDockY)
        .Add("m_BoneDockY", &F::m_BoneDockY)
        .AddSetter("m_CameraRaycastMask", &F::SetLookField<&MouseLook::m_RaycastMask, std::uint32_t>)
        .AddSetter("m_CameraDockPosFirst", &F::SetLookField<&MouseLook::m_CameraDockPosFirst, Vec3>)
        .AddSetter("m_CameraDockPosThirdNear", &F::SetLookField<&MouseLook::m_CameraDockPosThirdNear, Vec3>)
        .AddSetter("m_CameraDockPosThirdFar", &F::SetLookField<&MouseLook::m_CameraDockPosThirdFar, Vec3>)
        .AddSetter("m_CameraDockPosMount", &F::SetLookField<&MouseLook::m_CameraDockPosMount, Vec3>)
        .AddSetter("m_CameraDockPosRightTarget", &F::SetLookField<&MouseLook::m_CameraDockPosRightTarget, Vec3>)
        .AddSetter("m_FirstCameraDockPosRightTarget",
                   &F::SetLookField<&MouseLook::m_FirstCameraDockPosRightTarget, Vec3>);
}

// Life cycle.

void FirstPersonController::Awake() {
    m_Selector = GetComponent<PlayerSelectorController>();
    Common::Messenger<bool>::AddListener(
        MessengerEventDef::PLAYER_LOCK_KEYBOARD,
        Common::Callback<bool>::Bind(this, &FirstPersonController::OnMessengerLockKeyBoard));
    PersonController::Awake();
    if (PlayerSelectorController* selector = m_Selector.Get()) selector->SetCtrl(this);
    // The docks are fields of this component, unlike the look's own settings, so both helpers have
    // to be given them here. Look and recoil share the X and Y docks.
    m_MouseLook.SetDocks(m_CameraDockX.Get(), m_CameraDockY.Get(), m_BoneDockY.Get());
    m_RecoilForceCtrl.SetDocks(m_CameraDockX.Get(), m_CameraDockY.Get());
}

void FirstPersonController::OnDestroy() {
    // A controller of an earlier login must not hear the bus again.
    Common::Messenger<bool>::RemoveListener(
        MessengerEventDef::PLAYER_LOCK_KEYBOARD,
        Common::Callback<bool>::Bind(this, &FirstPersonController::OnMessengerLockKeyBoard));
    // Does nothing if InitPersonController never ran, since the listening flag is then still off.
    RemoveListeners();
    PersonController::OnDestroy();
}

void FirstPersonController::InitPersonController() { AddListeners(); }

// The flag lets InitPersonController run repeatedly without adding a listener twice.
// RemoveListeners clears it, so a later call can register again.
void FirstPersonController::AddListeners() {
    if (m_bListening) return;
    m_bListening = true;
    Common::Messenger<Vec3>::AddListener(
        MessengerEventDef::QUEST_NAVIGATE_ARROW_SHOW,
        Common::Callback<Vec3>::Bind(this, &FirstPersonController::OnNavigateArrowShow));
    Common::Messenger<>::AddListener(MessengerEventDef::GUIDE_NOTIFY_UIEND,
                                     Common::Callback<>::Bind(this, &FirstPersonController::OnGuideEnd));
}

void FirstPersonController::RemoveListeners() {
    if (!m_bListening) return;
    m_bListening = false;
    Common::Messenger<Vec3>::RemoveListener(
        MessengerEventDef::QUEST_NAVIGATE_ARROW_SHOW,
        Common::Callback<Vec3>::Bind(this, &FirstPersonController::OnNavigateArrowShow));
    Common::Messenger<>::RemoveListener(MessengerEventDef::GUIDE_NOTIFY_UIEND,
                                        Common::Callback<>::Bind(this, &FirstPersonController::OnGuideEnd));
}

// Touch input.

void FirstPersonController::Swipe(float x, float y) {
    // Both axes must be nearly unchanged for the call to be dropped; a change on one axis is
    // enough to run a check. The stored value is also what later checks pass to the look.
    if (std::abs(x - oldx) < kSwipeEpsilon && std::abs(y - oldy) < kSwipeEpsilon) return;
    oldx = x;
    oldy = y;
    m_nRotate = {x, y};
    CheckAll();
}

void FirstPersonController::Joystick(float x, float y) {
    if (x == 0 && y == 0) {
        // Only the first zero after a push counts as a release. Further zeros return here and run
        // no check.
        if (!m_bJoystickStart) return;
        m_bJoystickStart = false;
        m_IsMove = false;
        m_InputDir.x = 0;
        m_InputDir.z = 0;
        CheckAll();
        return;
    }
    if (!m_bJoystickStart) {
        m_bJoystickStart = true;
        m_IsMove = true;
    }
    m_InputDir.x = x;
    m_InputDir.z = y;
    CheckAll();
}

// The frame and the check.

void FirstPersonController::OnUpdate() {
    // The guide's camera lock keeps the aim angle as it is.
    if (m_CameraWork && !Logic::Guide::GuideLogic::IsLockMouseLook()) SetAOEAngle(CameraRotation());
    m_RecoilForceCtrl.SetIsRotate(m_MouseLook.IsRotate());
    m_RecoilForceCtrl.OnUpdate();
    CheckAll();
}

void FirstPersonController::CheckAll() {
    // Runs even while movement is locked, because the edge test reached from the camera turn also
    // reads m_IsGrounded.
    GroundCheck();
    // The stick test that ends a meal runs while the look is locked, or a meal could never be interrupted.
    if (m_MouseLook.IsLockBoneDock()) CheckReInputWhileLocked();
    const bool guideLocksMove = Logic::Guide::GuideLogic::IsLockMove();
    if (!m_MouseLook.IsLockBoneDock() && CanMove() && Motion() != PlayerMotion::Dead && !guideLocksMove) {
        // The order matters: ProcessInput picks the climb pose from the ladder flags set here, and
        // the move then works with the pose and direction that ProcessInput leaves.
        LadderClimbCheck();
        ProcessInput();
        CalculateMove();
        Move();
        CheckTargetRange();
        PersonController::ApplyAnimation();
    } else if (Motion() == PlayerMotion::Dead || Motion() == PlayerMotion::Eat) {
        // The dead and eating clips start here; movement stays still.
        PersonController::ApplyAnimation();
    }
    // Acts only when the guide's lock changes. ProcessInput does not run under that lock, so
    // without this step the move status would stay at its last value, for example Run.
    if (guideLocksMove != m_isLockMoveByGuide) {
        m_isLockMoveByGuide = guideLocksMove;
        if (guideLocksMove) SetMoveStatus(PlayerMoveStatus::Idle);
    }
    RotateMainCamera();
}

// Ends a look lock once the stick has been let go and pushed again. With the stick held when the
// lock starts, the checks wait; the first check after the release sets the flag, and the next push
// unlocks, shows the hand item and announces the new input.
void FirstPersonController::CheckReInputWhileLocked() {
    if (!m_MouseLook.IsLockBoneDock()) return;
    if (!m_hasReleaseKeyBoard) {
        // A stick still held from before the lock is not a new input.
        if (!m_IsMove) m_hasReleaseKeyBoard = true;
        return;
    }
    if (!m_IsMove) return;
    m_MouseLook.SetIsLockBoneDock(false);
    if (MainPlayer* player = m_Player.Get()) player->ShowHandEquip();
    Common::Messenger<>::Broadcast(MessengerEventDef::PLAYER_REINPUT_SOMETHING, MessengerMode::DONT_REQUIRE_LISTENER);
}

void FirstPersonController::GetInput() {
    if (!m_IsMove) {
        m_InputDir.x = 0;
        m_InputDir.z = 0;
    }
    CheckReInputWhileLocked();
    m_bFlyUpButton = InputMgr::GetKey(KeyCode(m_FlyUpKey), true);
    m_bFlyDownButton = InputMgr::GetKey(KeyCode(m_FlyDownKey), true);
    m_bClimbFreezeButton = InputMgr::GetKey(KeyCode(m_FreezeYClimbKey), true);
    const PersonOperateCtrl* buttons = m_PersonOperateCtrl.get();
    // The jump press is latched: it stays set until ProcessInput uses or drops it, so a press made
    // in the air is not lost. Crouch is read afresh each time instead.
    if (!m_bJumpButton) m_bJumpButton = buttons && buttons->JumpButton();
    m_bCrouchButton = buttons && buttons->CrouchButton();

    // A key press is one press however many checks its frame runs.
    const std::uint64_t frame = Engine::Time::FrameCount();
    if (frame != m_nFlyKeyFrame && InputMgr::GetKeyDown(KeyCode(m_FlyKey), true)) {
        m_nFlyKeyFrame = frame;
        const auto now = static_cast<float>(Engine::Time::Now());
        const MainPlayer* player = m_Player.Get();
        const bool isAdmin = player && player->RoleAttr() && player->RoleAttr()->IsAdmin();
        // Flying is toggled by two presses within the interval, and only for an admin; a missing
        // player or role attribute counts as no admin. With an interval of 0.3, presses at 5.0 and
        // 5.2 seconds would set the flag.
        if (now - m_FirstFlyButtonTime <= m_DoubleClickInterval && isAdmin) m_bFlyButton = true;
        m_FirstFlyButtonTime = now;
    }
}

// Exactly one branch of the chain below runs per check, in the order ladder, crouch, fly, float,
// ground, leftover climb. A fly toggle made while crouch is on therefore stays set until the
// crouch branch no longer takes the check.
void FirstPersonController::ProcessInput() {
    GetInput();
    const PlayerPoseStatus pose = PoseStatus();
    if (m_IsLadder) {
        // Being at a ladder is not enough for the climb pose: LadderClimbCheck must also have
        // found a surface close by in the direction of the push.
        SetPoseStatus(m_IsLadderClimb ? PlayerPoseStatus::Climb : PlayerPoseStatus::Stand);
        if (m_bClimbFreezeButton) {
            SetClimbStatus(PlayerClimbStatus::Idle);
            SetMoveStatus(PlayerMoveStatus::Idle);
        } else {
            // Only the starting value: with any input, the status becomes Walk further down, so
            // DropDown remains just for a body on a ladder without input.
            SetClimbStatus(PlayerClimbStatus::DropDown);
        }
    } else if (m_bCrouchButton) {
        if (pose == PlayerPoseStatus::Stand) {
            SetPoseStatus(PlayerPoseStatus::Crouch);
            if (MoveStatus() == PlayerMoveStatus::Run) SetMoveStatus(PlayerMoveStatus::Walk);
        } else if (pose == PlayerPoseStatus::Crouch && m_bJumpButton) {
            SetPoseStatus(PlayerPoseStatus::Stand);
            // Without clearing the button the next check would crouch again. The jump press stays
            // latched, so pressing jump while crouched first stands the body up, and a following
            // check on the ground can start the jump.
            if (m_PersonOperateCtrl) m_PersonOperateCtrl->SetCrouchButton(false);
        } else if (pose == PlayerPoseStatus::Climb) {
            SetPoseStatus(PlayerPoseStatus::Stand);
        }
        if (ClimbStatus() == PlayerClimbStatus::Idle) SetClimbStatus(PlayerClimbStatus::DropDown);
    } else if (m_bFlyButton) {
        SetPoseStatus(pose == PlayerPoseStatus::Fly ? PlayerPoseStatus::Stand : PlayerPoseStatus::Fly);
        m_bFlyButton = false;
    } else if (m_bFloatButton) {
        SetPoseStatus(pose == PlayerPoseStatus::Float ? PlayerPoseStatus::Stand : PlayerPoseStatus::Float);
        m_bFloatButton = false;
    } else if (m_IsGrounded) {
        if (!m_bJumpButton) {
            // A body still in the Jump pose is left alone here, since standing it up is the
            // landing check's task.
            if (pose != PlayerPoseStatus::Jump) SetPoseStatus(PlayerPoseStatus::Stand);
        } else if (pose == PlayerPoseStatus::Jump) {
            // A press that finds the body on the ground but still in the Jump pose is dropped, so
            // it cannot turn into a second jump.
            m_bJumpButton = false;
        } else if (m_PreviouslyGrounded) {
            m_bJumpButton = false;
            BeginJump();
        }
        // A jump pressed in the air waits out the landing check, whose landing stands the body up again; the next
        // check on the ground starts it.
    } else if (pose == PlayerPoseStatus::Climb) {
        // Reached off the ground and away from any ladder, where a climb pose has nothing left to
        // hold on to.
        SetPoseStatus(PlayerPoseStatus::Stand);
    }

    // Read again because the chain above may have changed the pose.
    const PlayerPoseStatus now = PoseStatus();
    const bool airPose =
        now == PlayerPoseStatus::Fly || now == PlayerPoseStatus::Float || now == PlayerPoseStatus::Mount;
    // Vertical input exists only in the Fly, Float and Mount poses, and up wins when both keys are
    // held. It counts in InputNonZero, so rising without touching the stick is still movement.
    m_InputDir.y = !airPose ? 0.0f : m_bFlyUpButton ? 1.0f : m_bFlyDownButton ? -1.0f : 0.0f;
    SwitchCurDirection();

    if (InputNonZero()) {
        if (m_IsLadder) SetClimbStatus(PlayerClimbStatus::Walk);
        PlayerSelectorState state = PlayerSelectorState::Run;
        if (!m_bRunButton || m_bCrouchButton) {
            SetMoveStatus(PlayerMoveStatus::Walk);
            state = now == PlayerPoseStatus::Jump     ? PlayerSelectorState::Jump
                    : now == PlayerPoseStatus::Crouch ? PlayerSelectorState::CrouchWalk
                                                      : PlayerSelectorState::Walk;
        } else {
            SetMoveStatus(PlayerMoveStatus::Run);
        }
        BroadcastSelectorState(state);
        const PersonOperateCtrl* buttons = m_PersonOperateCtrl.get();
        const bool firingOrAiming =
            IsRightTargetMode() || (buttons && (buttons->FireButton() || buttons->IsRightTargetMode()));
        // Firing or aiming rules out running, whether the aim mode comes from the look or from the
        // buttons.
        if (firingOrAiming && MoveStatus() == PlayerMoveStatus::Run) SetMoveStatus(PlayerMoveStatus::Walk);
        if (m_Selector) {
            // Moving shifts the spot in front of the feet, so the edge data is rebuilt before the
            // selection is passed to the player. Standing still, this happens only while the look
            // turns.
            SetCloseToEdageData();
            NotifySelect();
        }
    } else {
        if (!m_IsLadder)
            SetClimbStatus(PlayerClimbStatus::None);
        else if (ClimbStatus() == PlayerClimbStatus::Walk)
            SetClimbStatus(PlayerClimbStatus::DropDown);
        SetMoveStatus(PlayerMoveStatus::Idle);
        if (now == PlayerPoseStatus::FallDown) {
            BroadcastSelectorState(PlayerSelectorState::Normal);
            Common::Messenger<std::int32_t>::Broadcast(MessengerEventDef::TELESCOPIC_VIEW_CTRL, 0,
                                                       MessengerMode::DONT_REQUIRE_LISTENER);
            m_isStartFallDown = true;
        } else {
            BroadcastSelectorState(now == PlayerPoseStatus::Jump     ? PlayerSelectorState::Jump
                                   : now == PlayerPoseStatus::Crouch ? PlayerSelectorState::Crouch
                                                                     : PlayerSelectorState::Normal);
        }
    }
    if (PoseStatus() != PlayerPoseStatus::FallDown) m_isStartFallDown = false;
    ChangeBodyRotByMoveStatu();
    StopSetVelocity();
}

bool FirstPersonController::InputNonZero() const { return m_InputDir.x != 0 || m_InputDir.y != 0 || m_InputDir.z != 0; }

void FirstPersonController::ChangeBodyRotByMoveStatu() {
    if (ViewMode() != PersonViewMode::ThirdNear) return;
    Engine::GameObject* bone = m_BoneRoot.Get();
    if (!bone) return;
    if (MoveStatus() == PlayerMoveStatus::Run) {
        // The skeleton leans into the stick's side; the stick never reports more than a full push.
        const float yaw = std::asin(std::clamp(m_InputDir.x, -1.0f, 1.0f)) * kRadToDeg;
        bone->GetTransform().SetLocalEulerAngles({0, yaw, 0});
    } else {
        bone->GetTransform().SetLocalRotation(Engine::Quat{1, 0, 0, 0});
    }
}

// Sets two separate flags: m_IsLadder when the block at the feet can be climbed, and
// m_IsLadderClimb when, in addition, a sweep along the push direction hits something within
// touching distance.
void FirstPersonController::LadderClimbCheck() {
    m_IsLadderClimb = false;
    m_FootBlock = Chunk::ChunkLogic::GetBlockByWorldPos(PlayerFootPos());
    const Common::BlockBase* block = m_FootBlock ? m_FootBlock->MainBlock() : nullptr;
    if (!block || !block->CanClimb()) {
        m_IsLadder = false;
        return;
    }
    m_IsLadder = true;
    const Engine::GameObject* rotation = m_RotationBody.Get();
    if (!rotation) return;
    const Engine::Transform& t = rotation->GetTransform();
    m_tempLadderMoveDir = t.Forward() * m_InputDir.z + t.Right() * m_InputDir.x;
    const Engine::QueryFilter filter = ProbeFilter();
    auto hit =
        Engine::Physics::SphereCast(PlayerFootPos(), m_CapsuleRadius, m_tempLadderMoveDir, m_CapsuleRadius, filter);
    // The feet may sweep past a surface that the body would touch, so a miss is tried again from
    // the body's position.
    if (!hit)
        hit = Engine::Physics::SphereCast(Position(), m_CapsuleRadius, m_tempLadderMoveDir, m_CapsuleRadius, filter);
    if (!hit) return;
    m_hitInfo = *hit;
    if (hit->m_fDistance > kLadderTouchDistance) return;
    m_IsLadderClimb = true;
    if (const PlayerSelectorController* selector = m_Selector.Get())
        m_IsFaceBlock = glm::dot(selector->CurRay().m_v3Direction, hit->m_v3Normal) < 0;
}

void FirstPersonController::CheckTargetRange() {
    // The zero vector stands for having no target.
    if (m_TargetWorldPos == Vec3{0, 0, 0}) return;
    // The fraction is cut off, so the guide receives 3 for a distance of 3.9.
    const auto distance = static_cast<std::int32_t>(glm::distance(m_TargetWorldPos, Position()));
    Logic::Guide::GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::WithinRang, distance);
}

void FirstPersonController::RotateMainCamera() {
    Engine::GameObject* camera = m_MainCamera.Get();
    if (!camera) return;
    const Vec3 dockOffset = PoseStatus() == PlayerPoseStatus::Crouch ? m_CrouchOffset : Vec3{0, 0, 0};
    Engine::GameObject* root = m_RootBody.Get();
    m_MouseLook.LookRotation(root ? &root->GetTransform() : nullptr, &camera->GetTransform(), dockOffset, m_nRotate);
    // The selection is refreshed here only while the look is turning; the camera itself has been
    // placed by then in either case.
    if (!m_MouseLook.IsRotate() || !m_Selector) return;
    Vec3 forward = camera->GetTransform().Forward();
    forward.y = 0;
    // Straight up or down there is no horizontal direction.
    const float length = glm::length(forward);
    // Restoring unit length matters before the rounding below: on a steep downward look the flat
    // part may be only 0.3 long and would round to zero.
    forward = length > Math::EPSILON ? forward / length : Vec3{0, 0, 0};
    // Rounding gives a step to a neighbouring block, diagonals included: (0.34, 0, 0.94) becomes
    // (0, 0, 1), and (0.71, 0, 0.71) becomes (1, 0, 1).
    m_PlayerForward = {Math::RoundHalfEven(forward.x), Math::RoundHalfEven(forward.y), Math::RoundHalfEven(forward.z)};
    SetCloseToEdageData();
    NotifySelect();
}

// Finds out whether the player, standing on the ground with a block in use, faces a drop: it looks
// one step ahead at the level just below the feet. With a usable object selected it returns at
// once and leaves the earlier result as it is.
void FirstPersonController::SetCloseToEdageData() {
    if (const PlayerSelectorController* selector = m_Selector.Get(); selector && selector->CurUsable()) return;
    m_IsSelectEdage = false;
    m_v3CheckPos = {0, 0, 0};
    const PlayerItem* item = m_RoleItem.get();
    if (!item || !item->UsingBlock() || !item->UsingItem()) return;
    m_EdageChunk = nullptr;
    if (!m_IsGrounded) return;
    const Vec3 below = PlayerFootPos() - Vec3{0, kEdgeDepth, 0};
    Terrain::TerrainChunk* chunk = Chunk::ChunkLogic::FindChunk(below);
    m_EdageChunk = chunk;
    if (!chunk) return;
    m_tempPos = below + m_PlayerForward;
    if (const Terrain::TerrainChunk* ahead = Chunk::ChunkLogic::FindChunk(m_tempPos)) {
        // Blocks are addressed relative to the chunk's start: x 11.5 in a chunk starting at 8
        // gives 3.5, which is cell 3.
        m_tempBlockPos = m_tempPos - ahead->StartPosition();
        const auto block = ahead->GetBlockInfoByPos(
            static_cast<int>(m_tempBlockPos.x), static_cast<int>(m_tempBlockPos.y), static_cast<int>(m_tempBlockPos.z));
        // Water counts as empty, so a shore is an edge too. If no chunk is found ahead, no edge is
        // reported.
        if (!block || block->BlockId() == kWaterBlockId) m_IsSelectEdage = true;
    }
    m_v3CheckPos = {static_cast<float>(static_cast<int>(m_tempPos.x)),
                    static_cast<float>(static_cast<int>(m_tempPos.y)),
                    static_cast<float>(static_cast<int>(m_tempPos.z))};
}

// The player is told even when nothing is selected; the flag is then false and the object null.
void FirstPersonController::NotifySelect() {
    MainPlayer* player = m_Player.Get();
    const PlayerSelectorController* selector = m_Selector.Get();
    if (!player || !selector) return;
    SceneUsableObject* usable = selector->CurUsable();
    player->OnMessengerPlayerSelect(usable != nullptr, usable, selector->CurHit());
}

Terrain::TerrainChunk* FirstPersonController::EdageChunk() const { return m_EdageChunk.Get(); }

// Camera.

void FirstPersonController::Attach(Engine::Camera* camera) {
    if (!camera) return;
    Engine::Transform& t = camera->GetTransform();
    // The local pose is reset only after this, because it is relative to the dock.
    if (Engine::GameObject* dock = m_MouseLook.CameraDockX()) t.SetParent(&dock->GetTransform(), false);
    t.SetLocalRotation(Math::Euler({kCameraPitch, 0, 0}));
    t.SetLocalPosition({0, 0, 0});
    t.SetLocalScale({1, 1, 1});
    camera->SetNearClipPlane(kCameraNear);
    camera->SetFarClipPlane(kCameraFar);
    camera->SetFieldOfView(kCameraFieldOfView);
    // The arms and the held item hang below the eye; seen by the world camera too they would show twice, the
    // second time large and in the middle of the view when looking down.
    camera->SetCullingMask(camera->CullingMask() & ~MainPlayer::FirstViewLayerMask());
    // From here on RotateMainCamera and ResetDeathCamera have a camera to work on.
    m_MainCamera = &camera->GetGameObject();
    m_MouseLook.SetCurMainCamera(camera);
}

void FirstPersonController::Dettach() {
    Engine::GameObject* camera = m_MainCamera.Get();
    if (!camera) return;
    Engine::GameObject::Destroy(*camera);
    camera->GetTransform().SetParent(nullptr);
    // Both references are cleared, so later checks skip the camera until Attach is called again.
    m_MainCamera = nullptr;
    m_MouseLook.SetCurMainCamera(nullptr);
}

// The effect is created once, on the first call, and afterwards only switched on or off. A first
// call with false also creates it and leaves it disabled.
void FirstPersonController::ResetDeathCamera(bool isDeath) {
    Engine::GameObject* camera = m_MainCamera.Get();
    if (!camera) return;
    ColorCorrectionEffect* effect = camera->GetComponent<ColorCorrectionEffect>();
    // A camera already being destroyed gets no new component; the missing effect is then logged
    // below.
    if (!effect && !camera->IsDestroying()) {
        effect = &camera->AddComponent<ColorCorrectionEffect>();
        effect->SetSaturation(0);
    }
    m_CameraEffectDeath = effect;
    if (!effect) {
        DebugEx::LogError(kDeathCameraEffectMissing, kCodeDeathCameraEffect);
        return;
    }
    effect->SetEnabled(isDeath);
}

// Weapons and locks.

void FirstPersonController::OnMessengerChangeWeapon() {
    std::int32_t id = kHandEquipId;
    const Network::Item::ItemMsgInfo* held = m_RoleItem ? m_RoleItem->UsingItem() : nullptr;
    if (held && held->m_ItemId != 0) {
        const auto* row = Data::StaticData::ItemMgr().GetItemById(held->m_ItemId);
        // Items that are no weapon, or have no item row, share one equipment row, so changing
        // between two tools stops at the comparison below and leaves the speed alone.
        id = row && row->TypeId == Common::ItemType::Weapon ? held->m_ItemId : kOtherItemEquipId;
    }
    if (id == m_nItemID) return;
    // Cleared before the lookup, so a missing row leaves 0 and not the previous item's value. The
    // id is stored as well, which keeps repeated calls from logging the same miss again.
    m_nOperatePrepareSpeedPct = 0;
    m_nItemID = id;
    if (const auto* equip = Data::StaticData::EquipmentMgr().GetEquipmentByItemId(id))
        m_nOperatePrepareSpeedPct = equip->PrepareSpeedPct;
    else
        DebugEx::LogError(kChangeWeaponRowMissing + std::to_string(id));
    ResetSpeed();
}

void FirstPersonController::OnMessengerLockKeyBoard(bool lock) {
    // Locking clears the release flag, so CheckReInputWhileLocked waits for the stick to be let go
    // before it accepts a new push.
    m_hasReleaseKeyBoard = !lock;
    m_MouseLook.SetIsLockBoneDock(lock);
    MainPlayer* player = m_Player.Get();
    if (!player) return;
    if (lock)
        player->HideHandEquip();
    else
        player->ShowHandEquip();
}

// Properties.

MainPlayer* FirstPersonController::Player() const { return m_Player.Get(); }

void FirstPersonController::SetPlayer(MainPlayer* player) {
    m_Player = player;
    m_MouseLook.SetPlayer(player);
}

float FirstPersonController::CharacterRotation() const { return Math::ToEuler(m_MouseLook.CharacterTargetRot()).y; }

// Replaces only the yaw of the look's target rotation; the other two angles are read back and
// kept.
void FirstPersonController::SetCharacterRotation(float yaw) {
    Vec3 euler = Math::ToEuler(m_MouseLook.CharacterTargetRot());
    euler.y = yaw;
    m_MouseLook.SetCharacterTargetRot(Math::Euler(euler));
}

float FirstPersonController::CameraRotation() const { return Math::ToEuler(m_MouseLook.CameraTargetRot()).x; }

// Without a dock the result is the zero vector, so callers cannot count on unit length.
Vec3 FirstPersonController::Forward() const {
    const Engine::GameObject* dock = m_MouseLook.CameraDockX();
    return dock ? dock->GetTransform().Forward() : Vec3{0, 0, 0};
}

bool FirstPersonController::IsRightTargetMode() const { return m_MouseLook.IsRightTargetMode(); }

// The base class and the look each keep the mode, and the getter reads the look's, so both must be
// set together.
void FirstPersonController::SetIsRightTargetMode(bool on) {
    PersonController::SetIsRightTargetMode(on);
    m_MouseLook.SetIsRightTargetMode(on);
}

PersonViewMode FirstPersonController::ViewMode() const { return m_MouseLook.ViewMode(); }

void FirstPersonController::SetViewMode(PersonViewMode mode) {
    PersonController::SetViewMode(mode);
    if (mode == m_MouseLook.ViewMode()) return;
    m_MouseLook.SetViewMode(mode);
    // Places the camera for the new mode at once instead of waiting for the next check.
    RotateMainCamera();
}

QEV_REGISTER_COMPONENT(FirstPersonController)

}  // namespace Korvane::Qev::Logic::Player
