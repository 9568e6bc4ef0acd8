/*
 * Drives a monster's body in fixed steps: it turns, falls, probes the ground and walls, then
 * either moves or counts down an attack, and finally applies the animation. InitMonsterController
 * must come first, since speeds, probe lengths and the row come from the shared MonsterAttr and
 * the item. The monster walks straight at its target until a wall probe hits a solid block; it
 * then jumps if the block above is free, or stops and requests a path. Probes leave their result
 * in m_tempHitInfo, which has to be read before the next ray. Status setters store a value and
 * forward it to the animation controller.
 */
#include "combat/monster_body/monster_controller.h"

#include <algorithm>

#include <cmath>
#include <string>

#include "combat/monster/monster_ani_controller.h"
#include "combat/monster/monster_data.h"
#include "combat/monster_body/monster_item.h"
#include "combat/monster_body/monster_usable_object.h"
#include "combat/monster_effect/monster_effect.h"
#include "core/common/narrowing.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "core/log/debug_ex.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/time.h"
#include "world/bstar/b_star.h"
#include "world/common/block_data_mgr.h"
#include "world/scene_objects/scene_usable_object.h"
#include "world/terrain/chunk_logic.h"

namespace Korvane::Qev::Logic::Monster {
namespace {

using Engine::Vec3;
using Player::Ani::AniBodyPart;

/// The unit vector along v, or zero for a vector too short to have a direction.
Vec3 Unit(const Vec3& v) {
    const float length = glm::length(v);
    // The length test keeps a near-zero vector from being divided by almost nothing. For example
    // {3, 0, 4} has length 5 and gives {0.6, 0, 0.8}.
    return length > 1e-5f ? v / length : Vec3{0, 0, 0};
}

// A ray hit lies exactly on a block's face, which can truncate to the neighbouring cell. Moving
// the point this far into the block selects the right one: a top face at y = 5 becomes 4.9, which
// is cell 4.
constexpr float kProbeNudge = 0.1f;
// Handed to the path search; CheckJump likewise looks one unit above the block that was hit.
constexpr std::int32_t kPathJumpHeight = 1;
// Degrees around the vertical axis. Straight ahead must stay first, because it is the one used
// alone when the body has no width.
constexpr float kWallProbeAngles[] = {0.0f, 60.0f, -60.0f};

}  // namespace

// Defined here, where b_star.h is included, so that the BStar owned by m_Star is a complete type
// when it is destroyed.
MonsterController::~MonsterController() = default;

// m_transMove carries the ground probe points, m_transRotation the wall probe points that turn
// with the body, and m_layerMask limits what the probe rays can hit.
void MonsterController::DescribeFields(Engine::FieldList<MonsterController>& f) {
    f.Add("m_transMove", &MonsterController::m_transMove, Engine::Need::Required)
        .Add("m_transRotation", &MonsterController::m_transRotation, Engine::Need::Required)
        .Add("m_layerMask", &MonsterController::m_layerMask, Engine::Need::Required);
}

// Creation.

void MonsterController::Awake() {
    // Either component may be absent. The methods below test these handles before using them, so a
    // monster without animation or effects still moves.
    m_AniController = GetComponent<MonsterAniController>();
    m_MonsterEffectController = GetComponent<MonsterEffectController>();
}

MonsterAniController* MonsterController::AniCtrl() const { return m_AniController.Get(); }
MonsterEffectController* MonsterController::EffectCtrl() const { return m_MonsterEffectController.Get(); }
// Holds the result of the latest wall probe. CheckWall does not probe while IsMoving() is false,
// so the value can be older than the current step.
SceneUsableObject* MonsterController::ForwardHitUsable() const { return m_forwardHitUsable.Get(); }
SceneUsableObject* MonsterController::GroundHitUsable() const { return m_groundHitUsable.Get(); }

void MonsterController::InitMonsterController(std::shared_ptr<MonsterAttr> attr, MonsterItem* item) {
    m_MonsterAttr = std::move(attr);
    m_MonsterItem = item;
    const Data::Monster::MonsterInfo* info = m_MonsterAttr ? m_MonsterAttr->MonsterInfo() : nullptr;
    // The row is copied, so later steps do not depend on the record's pointer; without a row an
    // earlier copy is dropped rather than kept.
    if (info)
        m_CurMonsterInfo = *info;
    else
        m_CurMonsterInfo.reset();
    // The sign is turned because RunGravityFallDown adds the gravity term to the height: a
    // positive Gravity in the row therefore pulls down.
    m_nGravity = info ? -info->Gravity : 0;
    m_nJumpSpeed = info ? info->JumpSpeed : 0;
    ChangeMoveSpeed();
    const float width = item ? item->Size().x : 0;
    // These two lengths place the wall probe points, so both must be set before
    // CreateMoveColliderNode runs at the end.
    m_nWallColliderLength = width + 0.5f;
    m_nGroundColliderRadius = width;
    CreateMoveColliderNode();
}

// Creates empty child objects that mark the ends of the probe rays. As children they follow the
// body, so the casts only need to read their world positions.
void MonsterController::CreateMoveColliderNode() {
    Engine::GameObject* move = m_transMove.Get();
    Engine::GameObject* rotation = m_transRotation.Get();
    if (!move || !rotation) return;
    const float height = m_MonsterItem ? m_MonsterItem->Size().y : 0;
    m_listGroundCollider.clear();
    m_listWallCollider.clear();

    Engine::GameObject& groundTop = Engine::GameObject::Create("GroundTopPoint", move->GetTransform());
    // The ground ray runs from half the body's height down to the feet. It starts inside the
    // monster itself, which is why RayCastCheck has to skip the monster's own object.
    groundTop.GetTransform().SetLocalPosition({0, height * 0.5f, 0});
    Engine::GameObject& groundBottom = Engine::GameObject::Create("GroundBtmPoint", move->GetTransform());
    groundBottom.GetTransform().SetLocalPosition({0, 0, 0});
    m_listGroundCollider.emplace_back(&groundTop, &groundBottom);

    m_nTempIndex = 0;
    Engine::GameObject& wallTop =
        Engine::GameObject::Create("WallTopPoint_" + std::to_string(m_nTempIndex), rotation->GetTransform());
    wallTop.GetTransform().SetLocalPosition({0, height * 0.5f, 0});
    // With a radius of 0 the sine and cosine terms vanish and all angles would give the same
    // point, so one probe is enough.
    const int angles = m_nGroundColliderRadius == 0 ? 1 : 3;
    for (m_nTempIndex = 0; m_nTempIndex < angles; ++m_nTempIndex) {
        const float theta = glm::radians(kWallProbeAngles[m_nTempIndex]);
        Engine::GameObject& key =
            Engine::GameObject::Create("WallKeyPoint_" + std::to_string(m_nTempIndex), rotation->GetTransform());
        // With a width of 1 the radius is 1 and the wall length 1.5: the straight probe ends 2.5
        // ahead, the 60 degree ones 2.0 ahead and about 0.87 to the side. The feet rest one sink
        // length below the surface, so a height of two sink lengths keeps the ray's end just above
        // level ground.
        key.GetTransform().SetLocalPosition({m_nGroundColliderRadius * std::sin(theta), 2 * m_nGroundSinkInLength,
                                             m_nGroundColliderRadius * std::cos(theta) + m_nWallColliderLength});
        m_listWallCollider.emplace_back(&wallTop, &key);
    }
}

void MonsterController::CreateAniControllerSync() {
    MonsterAniController* ani = m_AniController.Get();
    if (!ani || !m_CurMonsterInfo) return;
    std::vector<Common::MonsterAniState> states;
    for (std::int32_t state : m_CurMonsterInfo->MonsterAniStateList)
        states.push_back(static_cast<Common::MonsterAniState>(state));
    // The current status fields are passed in, so statuses set before this call are not lost.
    ani->InitMonsterAniController(m_MonsterAttr, m_CurMonsterInfo->MonsterAniId,
                                  m_MonsterItem ? m_MonsterItem->MonsterBone() : nullptr, m_Motion,
                                  Common::MonsterEnvironment::Ground, m_PoseStatus, m_MoveStatus, m_JumpStatus,
                                  Common::MonsterDirection::Forward, m_OperateStatus, states);
    // Base and Addtive are the parts that ApplyAnimation plays, so both are loaded ahead.
    ani->PreLoadAni(AniBodyPart::Base);
    ani->PreLoadAni(AniBodyPart::Addtive);
}

Engine::Task<> MonsterController::CreateEffectControllerSync() {
    if (!m_CurMonsterInfo) co_return;
    // An id of 0 means no normal attack. A monster with neither that nor a skill gets no effects
    // at all.
    if (m_CurMonsterInfo->NormalAttackId == 0 && m_CurMonsterInfo->SkillList.empty()) co_return;
    const Data::Monster::MonsterSkillInfo* normal =
        Data::Monster::MonsterSkillDataMgr::GetMonsterSkillInfo(m_CurMonsterInfo->NormalAttackId);
    std::vector<const Data::Monster::MonsterSkillInfo*> skills;
    for (std::int32_t id : m_CurMonsterInfo->SkillList) {
        const Data::Monster::MonsterSkillInfo* row = Data::Monster::MonsterSkillDataMgr::GetMonsterSkillInfo(id);
        // A skill without a row is logged and left out, and the remaining skills are still loaded.
        if (!row) {
            Common::DebugEx::LogError("MonsterController CreateEffectControllerSync, skill is null,id= " +
                                      std::to_string(id));
            continue;
        }
        skills.push_back(row);
    }
    MonsterEffectController* effects = m_MonsterEffectController.Get();
    if (!effects) co_return;
    // The effect controller must know its item and skills before the preload, and this task
    // finishes only after the preload has.
    effects->InitMonsterFireEffectController(m_MonsterItem.Get(), normal, skills);
    co_await effects->PreLoadEffectSync();
}

void MonsterController::ReleaseMonsterController() {
    // Tasks stop first, so that a waiting jump task cannot set a status on the animation
    // controller after its release.
    StopAllTasks();
    if (MonsterEffectController* effects = m_MonsterEffectController.Get()) effects->ReleaseEffect();
    if (MonsterAniController* ani = m_AniController.Get()) ani->RelaseAniController();
}

// Statuses.

void MonsterController::SetMotion(Common::MonsterMotion value) {
    // The field is stored even without an animation controller. ApplyAnimation is a separate call,
    // so several statuses can change together before it.
    m_Motion = value;
    if (MonsterAniController* ani = m_AniController.Get()) ani->ChangeMotion(value);
}

void MonsterController::SetPoseStatus(Common::MonsterPoseStatus value) {
    // This compares with the old pose and so must run before the assignment below. Going from Jump
    // with status Middle to Stand leaves the jump status at Begin.
    if (value != Common::MonsterPoseStatus::Jump && m_PoseStatus == Common::MonsterPoseStatus::Jump)
        SetJumpStatus(Common::MonsterJumpStatus::Begin);
    m_PoseStatus = value;
    if (MonsterAniController* ani = m_AniController.Get()) ani->ChangePoseStatus(value);
}

void MonsterController::SetMoveStatus(Common::MonsterMoveStatus value) {
    m_MoveStatus = value;
    if (MonsterAniController* ani = m_AniController.Get()) ani->ChangeMoveStatus(value);
}

void MonsterController::SetJumpStatus(Common::MonsterJumpStatus value) {
    m_JumpStatus = value;
    if (MonsterAniController* ani = m_AniController.Get()) ani->ChangeJumpStatus(value);
}

void MonsterController::SetOperateStatus(Common::MonsterOperateStatus value) {
    m_OperateStatus = value;
    if (MonsterAniController* ani = m_AniController.Get()) ani->ChangeOperateStatus(value);
}

void MonsterController::SetAdditiveStatus(Common::MonsterAdditive value) {
    m_AdditiveStatus = value;
    if (MonsterAniController* ani = m_AniController.Get()) ani->ChangeAdditiveStatus(value);
}

// OnFixedUpdate calls this once at its end. PlayAttack, PlayStuned and PlayLookAround call it at
// once, because they then read the length of the clip that belongs to the new status.
void MonsterController::ApplyAnimation() {
    MonsterAniController* ani = m_AniController.Get();
    if (!ani) return;
    ani->ApplyAnimation(AniBodyPart::Base);
    ani->ApplyAnimation(AniBodyPart::Addtive);
}

void MonsterController::RefreshAniStatus() {
    // Reads the state from the shared record, so DEAD must be set there before this call. Other
    // states leave the motion as it is; nothing here brings a monster back from Dead.
    if (m_MonsterAttr && m_MonsterAttr->CurStatus() == Common::MonsterState::DEAD) {
        SetMotion(Common::MonsterMotion::Dead);
        SetOperateStatus(Common::MonsterOperateStatus::Idle);
    }
    ApplyAnimation();
}

// Driving.

bool MonsterController::IsBodyBuilt() const {
    const MonsterItem* item = m_MonsterItem.Get();
    return item && item->IsBodyCreated();
}

bool MonsterController::IsWalker() const {
    // A walker ignores height when it steers and when it tests for arrival, and only a walker
    // jumps or starts to fall when nothing is below it.
    return m_CurMonsterInfo && m_CurMonsterInfo->MoveType == Common::MonsterMoveType::Walk;
}

void MonsterController::OnFixedUpdate() {
    // Until the item's body exists nothing runs, so a monster that is still loading does not fall.
    if (!IsBodyBuilt()) return;
    RunRotation();
    // The order matters: the fall sets m_nFallStepLength, which the ground probe uses in the same
    // step, and the ground check then corrects the height before the walls are probed. A missing
    // row counts as unable to cross walls.
    if (!m_CurMonsterInfo || !m_CurMonsterInfo->CanCrossWall) {
        RunGravityFallDown();
        CheckGround();
        CheckWall();
    }
    // Movement runs only while no attack is playing. It follows the wall check, so SetMoveDir sees
    // what was found ahead in this step.
    if (m_OperateStatus == Common::MonsterOperateStatus::Idle) {
        SetMoveDir();
        RunMove();
        RunFindPathMove();
    } else if (m_OperateStatus == Common::MonsterOperateStatus::Attack ||
               m_OperateStatus == Common::MonsterOperateStatus::Skill) {
        UpdateAttack();
    }
    UpdateStuned();
    ApplyAnimation();
}

// The attribute is in tenths: 35 gives 3.5 units per second, and the cast before the division
// keeps the fraction. The result is stored, so this must be called again after MOVE_SPEED changes.
void MonsterController::ChangeMoveSpeed() {
    m_nMoveSpeed =
        m_MonsterAttr ? static_cast<float>(m_MonsterAttr->GetAttr(Common::PlayerAttribute::MOVE_SPEED)) / 10 : 0;
}

// Places the body on its ordered target at once, without probing and without changing the movement
// flags.
void MonsterController::ResetPosition() {
    if (m_MonsterAttr) GetTransform().SetPosition(m_MonsterAttr->MovePosTarget());
}

void MonsterController::StartMove() {
    if (!m_MonsterAttr) return;
    const Vec3 target = m_MonsterAttr->MovePosTarget();
    // Repeating the same order costs nothing and does not restart the walk. EndMove clears the
    // stored target, which lets the same destination be started again later.
    if (target == m_v3TargetMovePos) return;
    m_v3TargetMovePos = target;
    RefreshMoveDir();
    m_IsRotation = true;
    m_isMoving = true;
    if (m_MoveStatus != Common::MonsterMoveStatus::Walk) SetMoveStatus(Common::MonsterMoveStatus::Walk);
}

void MonsterController::EndMove() {
    if (m_isMoving) {
        // Clearing the stored target makes the comparison in StartMove see a difference, so the
        // next order is accepted even if it names the same place.
        m_v3TargetMovePos = {0, 0, 0};
        m_isMoving = false;
        m_IsRotation = false;
        SetMoveStatus(Common::MonsterMoveStatus::Idle);
    }
    // Stopping while a path is followed drops the path and then heads straight for the ordered
    // target again, so the monster is not necessarily at rest after this call.
    if (m_IsFindingPath) {
        m_IsFindingPath = false;
        m_FindPath.reset();
        StartMove();
    }
}

void MonsterController::RefreshMoveDir() {
    const Vec3 position = GetTransform().Position();
    Vec3 target = m_v3TargetMovePos;
    // Taking the monster's own height keeps a walker's direction level: from (0, 5, 0) to (3, 9,
    // 4) it is (0.6, 0, 0.8), at full speed despite the difference in height.
    if (IsWalker()) target.y = position.y;
    m_v3MoveDir = Unit(target - position);
}

void MonsterController::RunMove() {
    // While a path is followed RunFindPathMove makes the step; moving here too would advance the
    // monster twice.
    if (!m_isMoving || m_IsFindingPath) return;
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + m_v3MoveDir * Engine::Time::FixedDeltaTime() * m_nMoveSpeed);
    Vec3 position = transform.Position();
    Vec3 target = m_v3TargetMovePos;
    // Height is left out for walkers, otherwise one standing below or above its target would never
    // count as arrived.
    if (IsWalker()) position.y = target.y = 0;
    if (glm::distance(position, target) <= kArriveDistance) EndMove();
}

void MonsterController::SetMoveDir() {
    if (!m_isMoving) return;
    const SceneUsableObject* forward = m_forwardHitUsable.Get();
    if (forward && forward->CurUsableType() == UsableType::Monster) {
        // Another monster ahead is passed by veering: {d.z, 0, -d.x} is level and at right angles
        // to d, so a level d turns by 45 degrees. From {0, 0, 1} it becomes about {0.71, 0, 0.71}.
        // The early return keeps this from being overwritten by the direction to the target.
        Vec3& d = m_IsFindingPath ? m_v3PathMoveDir : m_v3MoveDir;
        d = Unit(d + Vec3{d.z, 0, -d.x});
        return;
    }
    if (m_IsFindingPath) {
        if (m_FindPath && !m_FindPath->empty()) ResetPathTgtNode(m_FindPath->front());
    } else {
        RefreshMoveDir();
    }
}

void MonsterController::RunRotation() {
    if (!m_IsRotation) return;
    Engine::Transform& transform = GetTransform();
    const Vec3 position = transform.Position();
    Vec3 look = m_IsFindingPath ? m_v3TargetPathMovePos : m_v3TargetMovePos;
    // Looking at a point on the monster's own height turns it around the vertical axis only,
    // without tilting it.
    look.y = position.y;
    const Vec3 direction = look - position;
    // Directly above or below the target there is no direction to look in, so the turn counts as
    // finished.
    if (glm::length(direction) <= 1e-5f) {
        m_IsRotation = false;
        return;
    }
    const Engine::Quat goal = Engine::Math::LookRotation(direction);
    // Each step covers a share of the angle that is left, so the turn slows towards its end. At
    // speed 3.5 and a step of 0.02 s the share is 0.07; a faster monster also turns faster.
    const Engine::Quat turned =
        Engine::Math::Slerp(transform.Rotation(), goal, m_nMoveSpeed * Engine::Time::FixedDeltaTime());
    transform.SetRotation(turned);
    if (Engine::Math::ApproximatelyEqual(turned, goal)) m_IsRotation = false;
}

// Falling and jumping.

void MonsterController::StartFallDown(float startSpeed) {
    // Time and start height are recorded afresh because the height is computed from the start of
    // the fall, not added up step by step. A start speed above 0 makes it a jump, 0 a plain fall.
    m_nFallDownTime = 0;
    m_nFallDownLength = 0;
    m_nStartSpeed = startSpeed;
    m_nBeginFallDownYPos = GetTransform().Position().y;
    m_isInJump = startSpeed > 0;
    m_isInFallDown = !m_isInJump;
}

void MonsterController::RunGravityFallDown() {
    // Cleared before the early return, so a standing monster's ground ray is not lengthened by an
    // old fall.
    m_nFallStepLength = 0;
    if (!m_isInJump && !m_isInFallDown) return;
    m_nFallDownTime += Engine::Time::FixedDeltaTime();
    // The height relative to the start. With speed 5 and gravity -10 it is 0.8 after 0.2 s and
    // back to 0 after 1 s.
    m_nFallDownLength = m_nStartSpeed * m_nFallDownTime + m_nGravity * m_nFallDownTime * m_nFallDownTime * 0.5f;
    Engine::Transform& transform = GetTransform();
    Vec3 position = transform.Position();
    const float before = position.y;
    position.y = m_nBeginFallDownYPos + m_nFallDownLength;
    // Only downward travel counts; while the monster rises this is 0.
    m_nFallStepLength = std::max(before - position.y, 0.0f);
    transform.SetPosition(position);
    // A jump turns into a fall when it is back at its starting height, not at its highest point.
    // Until then m_isInJump also blocks another jump, unless the monster lands sooner.
    if (m_nFallDownLength <= 0) {
        m_isInJump = false;
        m_isInFallDown = true;
    }
}

void MonsterController::CheckGround() {
    if (CastGround()) {
        Engine::Transform& transform = GetTransform();
        Vec3 position = transform.Position();
        // The feet go slightly below the surface, so the next ray, which ends at the feet, still
        // crosses it.
        position.y = m_tempHitInfo.m_v3Point.y - m_nGroundSinkInLength;
        transform.SetPosition(position);
        m_isInJump = false;
        m_isInFallDown = false;
        // Without this a jump that lands early would still be switched to Middle by the waiting
        // task.
        StopTask(kWaitJumpBeginTime);
        SetPoseStatus(Common::MonsterPoseStatus::Stand);
    } else if (!m_isInFallDown && !m_isInJump && IsWalker()) {
        // A rising jump is already under gravity; only a monster standing on nothing starts to fall.
        StartFallDown(0);
    }
}

void MonsterController::StartJump() {
    if (!IsWalker() || m_isInJump) return;
    Engine::Transform& transform = GetTransform();
    // Standing feet are one sink length under the surface. Lifting them by two puts them one above
    // it, so the ground probe does not end the jump at once. The lift comes before StartFallDown,
    // which records the start height.
    transform.SetPosition(transform.Position() + Vec3{0, 2 * m_nGroundSinkInLength, 0});
    StartFallDown(m_nJumpSpeed);
    StartTask(WaitJumpBeginTime(), kWaitJumpBeginTime);
    SetPoseStatus(Common::MonsterPoseStatus::Jump);
    SetJumpStatus(Common::MonsterJumpStatus::Begin);
}

Engine::Task<> MonsterController::WaitJumpBeginTime() {
    const MonsterAniController* ani = m_AniController.Get();
    // The wait lasts as long as the base clip that is current when the task runs; without an
    // animation controller it is 0 seconds.
    co_await Engine::Seconds{ani ? ani->GetCurAniLength(AniBodyPart::Base) : 0};
    SetJumpStatus(Common::MonsterJumpStatus::Middle);
}

Engine::Task<> MonsterController::WaitJumpEndTime() {
    const MonsterAniController* ani = m_AniController.Get();
    co_await Engine::Seconds{ani ? ani->GetCurAniLength(AniBodyPart::Base) : 0};
    SetPoseStatus(Common::MonsterPoseStatus::Stand);
}

// Probes.

bool MonsterController::RayCastCheck(const Vec3& start, const Vec3& end) {
    const Vec3 span = end - start;
    const float distance = glm::length(span);
    // Equal points have no direction, and the division below would be by zero.
    if (distance <= 0) return false;
    const SceneUsableObject* own = m_MonsterItem ? m_MonsterItem->UsableObject() : nullptr;
    for (const Engine::RaycastHit& hit : Engine::Physics::RaycastAll(start, span / distance, distance, m_layerMask)) {
        const Engine::Collider* collider = hit.m_collider.Get();
        if (!collider) continue;
        const SceneUsableObject* usable = collider->GetGameObject().GetComponentInParent<SceneUsableObject>();
        // Only colliders that belong to a SceneUsableObject count, and the monster's own is passed
        // over because the rays start inside its body.
        if (!usable || usable == own) continue;
        // Written only on success: after a false result this still holds an earlier hit, so
        // callers use it only after true.
        m_tempHitInfo = hit;
        return true;
    }
    return false;
}

namespace {

SceneUsableObject* UsableOf(const Engine::RaycastHit& hit) {
    const Engine::Collider* collider = hit.m_collider.Get();
    // The search goes up through the parents, so a collider on a child object still leads to its
    // usable object.
    return collider ? collider->GetGameObject().GetComponentInParent<SceneUsableObject>() : nullptr;
}

}  // namespace

bool MonsterController::CastGround() {
    for (const auto& [top, bottom] : m_listGroundCollider) {
        if (!top || !bottom) continue;
        // Raising the start by the last fall step covers floors the body has already passed. With
        // a height of 1 and a step of 0.8, a floor 0.7 above the feet lies over the usual start at
        // 0.5 but under the raised one at 1.3.
        const Vec3 start = top->GetTransform().Position() + Vec3{0, m_nFallStepLength, 0};
        if (!RayCastCheck(start, bottom->GetTransform().Position())) continue;
        SceneUsableObject* usable = UsableOf(m_tempHitInfo);
        m_groundHitUsable = usable;
        // Another monster carries this one without a block test, since there is no terrain block
        // to find at that point.
        if (usable && usable->CurUsableType() == UsableType::Monster) return true;
        Vec3 point = m_tempHitInfo.m_v3Point;
        // A hit on an upward face is moved down into the block; otherwise the empty cell above
        // would be tested.
        if (m_tempHitInfo.m_v3Normal.y > 0) point.y -= kProbeNudge;
        return CheckBlockCollider(point);
    }
    m_groundHitUsable.Reset();
    return false;
}

Vec3 MonsterController::WallProbePoint() const {
    Vec3 point = m_tempHitInfo.m_v3Point;
    // Only faces towards positive x or z need the shift. The face at x = 5 belongs to cell 4 and
    // becomes 4.9, whereas the opposite face at x = 4 already truncates to 4.
    if (m_tempHitInfo.m_v3Normal.x > 0) point.x -= kProbeNudge;
    if (m_tempHitInfo.m_v3Normal.z > 0) point.z -= kProbeNudge;
    return point;
}

bool MonsterController::CastWall() {
    if (m_CurMonsterInfo && m_CurMonsterInfo->CanCrossWall) return false;
    for (const auto& [top, key] : m_listWallCollider) {
        if (!top || !key) continue;
        if (!RayCastCheck(top->GetTransform().Position(), key->GetTransform().Position())) {
            m_forwardHitUsable.Reset();
            continue;
        }
        SceneUsableObject* usable = UsableOf(m_tempHitInfo);
        m_forwardHitUsable = usable;
        // A monster is not a wall, so it causes neither a jump nor a path search; SetMoveDir
        // steers around it using m_forwardHitUsable.
        if (usable && usable->CurUsableType() == UsableType::Monster) return false;
        // The first probe that hits decides the result, and the remaining angles are not tried.
        return CheckBlockCollider(WallProbePoint());
    }
    return false;
}

// Uses the hit that CastWall has just left behind, so it must follow a successful cast. For a hit
// at y = 3.2 it tests 4.2, and the jump is possible when no solid block is found there.
bool MonsterController::CheckJump() { return !CheckBlockCollider(WallProbePoint() + Vec3{0, 1, 0}); }

void MonsterController::CheckWall() {
    if (!IsMoving()) return;
    if (!CastWall()) return;
    if (CheckJump()) {
        StartJump();
    } else {
        // EndMove goes first because it clears m_IsFindingPath; StartFindingPath refuses to start
        // while that is set.
        EndMove();
        StartFindingPath();
    }
}

const Common::BlockBase* MonsterController::BlockAt(const Vec3& p) {
    const Terrain::ChunkBase* chunk = Chunk::ChunkLogic::FindChunk(p);
    if (!chunk) return nullptr;
    // Converts to the chunk's own cells: with a chunk start of (32, 0, 0), the point (35.7, 4.9,
    // 2.1) gives cell (3, 4, 2).
    const Vec3 local = p - chunk->StartPosition();
    const std::uint16_t id = chunk->GetBlockIDByLocalPosition(
        Common::TruncateWrap<int>(local.x), Common::TruncateWrap<int>(local.y), Common::TruncateWrap<int>(local.z));
    // Id 0 is an empty cell. Together with a missing chunk or block table it gives null, which
    // CheckBlockCollider treats as not solid.
    if (id == 0) return nullptr;
    const Common::BlockDataMgr* blocks = Common::Blocks();
    return blocks ? blocks->GetBlock(id, 0) : nullptr;
}

bool MonsterController::CheckBlockCollider(const Vec3& p) {
    const Common::BlockBase* block = BlockAt(p);
    return block && block->HasColider();
}

// Path following.

void MonsterController::StartFindingPath() {
    // One search at a time: a running one must finish before another can be requested.
    if (m_IsFindingPath || m_Star) return;
    const Vec3 position = GetTransform().Position();
    // A monster that has not moved since its last request does not search again, so one that is
    // stuck does not repeat the search at every step.
    if (position == m_LastStarPos) return;
    m_LastStarPos = position;
    // The stop before the request cleared the move target; the search heads for the goal the monster was sent to.
    const Vec3 goal = m_MonsterAttr ? m_MonsterAttr->MovePosTarget() : m_v3TargetMovePos;
    m_Star = std::make_unique<BStar::BStar>(position, goal, m_MonsterItem ? m_MonsterItem->Size() : Vec3{0, 0, 0},
                                            kPathJumpHeight);
}

void MonsterController::RunFindPathMove() {
    // The search is asked once per fixed step until it reports that it has finished; only then is
    // its path read.
    if (m_Star && m_Star->FindPath()) {
        m_FindPath = m_Star->GetPath();
        // Following starts only with at least one node, so front() is valid. An empty result ends
        // the move instead.
        if (m_FindPath && !m_FindPath->empty()) {
            m_IsFindingPath = true;
            ResetPathTgtNode(m_FindPath->front());
            SetMoveStatus(Common::MonsterMoveStatus::Walk);
        } else {
            m_FindPath.reset();
            EndMove();
        }
        m_Star.reset();
    }
    if (!m_IsFindingPath) return;
    Engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + m_v3PathMoveDir * Engine::Time::FixedDeltaTime() * m_nMoveSpeed);
    Vec3 position = transform.Position();
    Vec3 node = m_v3TargetPathMovePos;
    if (IsWalker()) position.y = node.y = 0;
    if (glm::distance(position, node) <= kArriveDistance && m_FindPath && !m_FindPath->empty()) {
        // Reached nodes leave from the front, at most one per step, so front() is the node being
        // approached.
        m_FindPath->erase(m_FindPath->begin());
        // After the last node StartMove takes over with a straight walk. The return skips the
        // check below, which concerns a path that no longer exists.
        if (m_FindPath->empty()) {
            m_IsFindingPath = false;
            m_FindPath.reset();
            StartMove();
            return;
        }
        ResetPathTgtNode(m_FindPath->front());
    }
    CheckEndFindingPath();
}

void MonsterController::ResetPathTgtNode(const Vec3& p) {
    m_v3TargetPathMovePos = p;
    const Vec3 position = GetTransform().Position();
    Vec3 node = p;
    // As with the straight walk, a walker steers level, while the stored node keeps its real
    // height.
    if (IsWalker()) node.y = position.y;
    m_v3PathMoveDir = Unit(node - position);
    m_IsRotation = true;
}

void MonsterController::CheckEndFindingPath() {
    const Vec3 start = GetTransform().Position() + Vec3{0, 1, 0};
    const Vec3 end{m_v3TargetMovePos.x, start.y, m_v3TargetMovePos.z};
    if (!RayCastCheck(start, end)) EndFindingPath();
}

void MonsterController::EndFindingPath() {
    // The flag must be cleared as well as the nodes, because RunMove stays idle while it is set.
    m_IsFindingPath = false;
    m_FindPath.reset();
    StartMove();
}

// Stun and look-around.

// Attacking.

MonsterEffect* MonsterController::GetMonsterSkillById(std::int32_t skillId) const {
    const MonsterEffectController* effects = m_MonsterEffectController.Get();
    return effects ? effects->GetSkillEffectById(skillId) : nullptr;
}

void MonsterController::PlayAttack(std::int32_t skillId) {
    // Any earlier attack ends first, and its end is broadcast before the new skill is looked up.
    // An unknown skill id therefore still leaves the monster Idle.
    StopAttack();
    // Cancels a rising jump; the monster falls from its present height until CheckGround catches
    // it.
    StartFallDown(0);
    const Data::Monster::MonsterSkillInfo* skill = Data::Monster::MonsterSkillDataMgr::GetMonsterSkillInfo(skillId);
    if (!skill) {
        Common::DebugEx::LogError(
            "MonsterController PlayAttack, MonsterSkillInfo can not be null. nSkillID : " + std::to_string(skillId),
            kCodeNoSkillRow);
        return;
    }
    m_nCurSkillId = skillId;
    m_isAttacking = true;
    m_hasFire = false;
    const bool normal = m_CurMonsterInfo && m_CurMonsterInfo->NormalAttackId == skillId;
    SetOperateStatus(normal ? Common::MonsterOperateStatus::Attack : Common::MonsterOperateStatus::Skill);
    // Applied now so that the length read below belongs to the attack clip and not to the one
    // before it.
    ApplyAnimation();
    m_nFireDelayTime = skill->AttackDelay;
    if (const MonsterAniController* ani = m_AniController.Get()) {
        if (const Engine::AnimationState* clip = ani->GetCurAniState(AniBodyPart::Base)) {
            m_nAttackAniTimeLength = clip->Length();
            // The length counts down, so the delay is turned into time remaining. A 1.5 s clip
            // with a delay of 0.4 gives 1.1, and the shot comes when 1.1 s are left. A delay
            // longer than the clip can let the attack end without firing.
            m_nFireDelayTime = m_nAttackAniTimeLength - skill->AttackDelay;
        }
    }
    if (MonsterEffectController* effects = m_MonsterEffectController.Get()) {
        // These two effects begin with the attack; the fire effect waits for UpdateAttack.
        effects->PlayBoomEffect(skillId);
        effects->PlayStorageEffect(skillId);
    }
}

void MonsterController::UpdateAttack() {
    if (!m_isAttacking) return;
    m_nAttackAniTimeLength -= Engine::Time::FixedDeltaTime();
    // m_hasFire limits this to one shot per attack. The test stands before the end test, so a shot
    // due in the last step is still fired.
    if (!m_hasFire && m_nAttackAniTimeLength <= m_nFireDelayTime) {
        if (MonsterEffectController* effects = m_MonsterEffectController.Get()) effects->PlayFireEffect(m_nCurSkillId);
        m_hasFire = true;
        Common::Messenger<std::int64_t>::Broadcast(Common::MessengerEventDef::MONSTER_START_ATTACK,
                                                   m_MonsterAttr ? m_MonsterAttr->GUID() : 0,
                                                   Common::MessengerMode::DONT_REQUIRE_LISTENER);
    }
    if (m_nAttackAniTimeLength <= 0) StopAttack();
}

void MonsterController::StopAttack() {
    SetOperateStatus(Common::MonsterOperateStatus::Idle);
    m_isAttacking = false;
    // Sent on every call, including the one PlayAttack makes when no attack was running, so
    // listeners must accept an end without a start. The id is 0 without a record.
    Common::Messenger<std::int64_t>::Broadcast(Common::MessengerEventDef::MONSTER_END_ATTACK,
                                               m_MonsterAttr ? m_MonsterAttr->GUID() : 0,
                                               Common::MessengerMode::DONT_REQUIRE_LISTENER);
}

void MonsterController::PlayStuned() {
    // A stun starts only with Normal motion, outside an attack and when none is showing, so
    // repeated hits do not restart the clip.
    if (m_AdditiveStatus == Common::MonsterAdditive::Stuned || m_Motion != Common::MonsterMotion::Normal ||
        m_OperateStatus != Common::MonsterOperateStatus::Idle)
        return;
    SetAdditiveStatus(Common::MonsterAdditive::Stuned);
    ApplyAnimation();
    const MonsterAniController* ani = m_AniController.Get();
    m_nStunedAniTimeLength = ani ? ani->GetCurAniLength(AniBodyPart::Addtive) : 0;
    m_isPlayingStuned = true;
}

void MonsterController::UpdateStuned() {
    if (!m_isPlayingStuned) return;
    m_nStunedAniTimeLength -= Engine::Time::FixedDeltaTime();
    // Movement goes on during the stun, as only the additive clip is timed here. A clip length of
    // 0 ends it at the next update.
    if (m_nStunedAniTimeLength > 0) return;
    m_isPlayingStuned = false;
    SetAdditiveStatus(Common::MonsterAdditive::Normal);
}

void MonsterController::PlayLookAround() {
    SetMoveStatus(Common::MonsterMoveStatus::LookAround);
    ApplyAnimation();
    const MonsterAniController* ani = m_AniController.Get();
    m_nLookAroundAniTimeLength = ani ? ani->GetCurAniLength(AniBodyPart::Base) : 0;
    m_isPlayingLookAround = true;
}

void MonsterController::UpdateLookAround() {
    // Uses the frame time rather than the fixed step, so the caller should run this once per
    // frame.
    const float dt = Engine::Time::DeltaTime();
    if (m_isPlayingLookAround) {
        m_nLookAroundAniTimeLength -= dt;
        if (m_nLookAroundAniTimeLength > 0) return;
        m_isPlayingLookAround = false;
        SetMoveStatus(Common::MonsterMoveStatus::Idle);
        m_nLookAroundAniTimeLength = 0;
        // The pause is counted from the end of the clip. Despite its name the value counts up
        // until it reaches s_LookAroundDelayTime.
        m_nLookAroundCountDown = 0;
        return;
    }
    m_nLookAroundCountDown += dt;
    if (m_nLookAroundCountDown >= s_LookAroundDelayTime) PlayLookAround();
}

void MonsterController::RunLookAround() {
    if (m_MoveStatus != Common::MonsterMoveStatus::Idle && !m_isPlayingLookAround) return;
    if (m_MonsterAttr) {
        const Common::MonsterState state = m_MonsterAttr->CurStatus();
        // While chasing, attacking or going home the timer is held, not reset, so it continues
        // from the same value afterwards.
        if (state == Common::MonsterState::CLOSETOTARGET || state == Common::MonsterState::ATTACK ||
            state == Common::MonsterState::GOHOME)
            return;
    }
    UpdateLookAround();
}

QEV_REGISTER_COMPONENT(MonsterController)

}  // namespace Korvane::Qev::Logic::Monster
