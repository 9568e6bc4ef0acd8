/*
 * Turns a monster's statuses into clip names and wrap modes and plays them on two layers, a
 * full-body base and a stun overlay. The Change methods write one byte each into a layer's status
 * vector; applying a layer runs its callback, which reads the applied bytes back, builds a name
 * and hands it to the blend player. Variant numbers are drawn at random within the counts from the
 * monster's data row. Initialisation must come first, since it supplies those counts, the name
 * prefix and the callbacks.
 */
#include "combat/monster/monster_ani_controller.h"

#include "core/common/lower_name.h"
#include "core/log/debug_ex.h"
#include "engine/scene/runtime.h"

namespace Korvane::Qev::Logic::Monster {

using Common::DebugEx;
using Common::LowerName;
using Common::MonsterAdditive;
using Common::MonsterAniNum;
using Common::MonsterDirection;
using Common::MonsterEnvironment;
using Common::MonsterJumpStatus;
using Common::MonsterMotion;
using Common::MonsterMoveStatus;
using Common::MonsterOperateStatus;
using Common::MonsterPoseStatus;
using Engine::WrapMode;

namespace {

// Status slots hold single bytes, so an enumerator used here must fit in 0 to 255.
template <class E>
std::uint8_t Byte(E value) {
    return static_cast<std::uint8_t>(value);
}

std::string OutOfRange(std::string_view operation, std::int32_t arrayIdx) {
    return "MonsterAniController " + std::string(operation) +
           " info.AnimationNumList.Count <= arrayIdx,out of range , arrayIdx = " + std::to_string(arrayIdx);
}

// The slot is an index, so the list needs at least one entry more than its value: slot 2 needs
// three counts.
bool HasSlot(const std::vector<std::uint8_t>& counts, MonsterAniNum slot) {
    return counts.size() > static_cast<std::size_t>(slot);
}

}  // namespace

// Set-up.

void MonsterAniController::InitMonsterAniController(std::shared_ptr<MonsterAttr> monsterAttr, std::int32_t monsterAniId,
                                                    Player::PlayerBone* roleBone, MonsterMotion eMotion,
                                                    MonsterEnvironment eEnvironment, MonsterPoseStatus ePosStatus,
                                                    MonsterMoveStatus eMoveStatus, MonsterJumpStatus eJumpStatus,
                                                    MonsterDirection eDirection, MonsterOperateStatus eOperateStatus,
                                                    const std::vector<Common::MonsterAniState>& /*listState*/) {
    m_MonsterAttr = std::move(monsterAttr);
    const Data::Monster::MonsterInfo* row = m_MonsterAttr ? m_MonsterAttr->MonsterInfo() : nullptr;
    // Copied, so later draws do not go back to the row. Without a monster or a row the list is
    // empty, and every clip that needs a variant number is then refused with a log entry.
    m_listAniNum = row ? row->AnimationNumList : std::vector<std::uint8_t>{};
    m_MonsterAniId = monsterAniId;
    // The capacities size the status vectors, so a new slot in the enum needs a larger capacity
    // here before anything writes to it.
    InitAniController(roleBone, true, {{AniBodyPart::Base, kBaseCapacity}, {AniBodyPart::Addtive, kAddtiveCapacity}});
    const auto bundle = FunFilterAnimation::Bind(this, &MonsterAniController::FilterAnimation);
    SetFliterAni(AniBodyPart::Base, bundle);
    SetFliterAni(AniBodyPart::Addtive, bundle);
    SetApplyAni(AniBodyPart::Base, FunApplyAnimation::Bind(this, &MonsterAniController::ApplyAnimationBase));
    SetApplyAni(AniBodyPart::Addtive, FunApplyAnimation::Bind(this, &MonsterAniController::ApplyAnimationAddtive));
    // All first statuses are written before either layer is applied, so the first clip is chosen
    // from the complete set and not from a half-filled one.
    ChangeAdditiveStatus(MonsterAdditive::Normal);
    ChangeOperateStatus(eOperateStatus);
    ChangeMotion(eMotion);
    ChangeEnvironment(eEnvironment);
    ChangePoseStatus(ePosStatus);
    ChangeMoveStatus(eMoveStatus);
    ChangeDirection(eDirection);
    ChangeJumpStatus(eJumpStatus);
    // Base goes first, then the overlay. With the additive status just set to normal, the second
    // call finds no overlay name and starts nothing.
    ApplyAnimation(AniBodyPart::Base);
    ApplyAnimation(AniBodyPart::Addtive);
}

// Statuses.

void MonsterAniController::ChangeAdditiveStatus(MonsterAdditive value) {
    // Additive is the one status kept on the overlay layer; the other writers all address Base, so
    // changing it does not touch the body's clip.
    ChangeAniStatus(AniBodyPart::Addtive, kAddAdditive, Byte(value));
}
void MonsterAniController::ChangeOperateStatus(MonsterOperateStatus value) {
    ChangeAniStatus(AniBodyPart::Base, kBaseOperate, Byte(value));
}
void MonsterAniController::ChangeMotion(MonsterMotion value) {
    ChangeAniStatus(AniBodyPart::Base, kBaseMotion, Byte(value));
}
void MonsterAniController::ChangeEnvironment(MonsterEnvironment value) {
    ChangeAniStatus(AniBodyPart::Base, kBaseEnvironment, Byte(value));
}
void MonsterAniController::ChangePoseStatus(MonsterPoseStatus value) {
    ChangeAniStatus(AniBodyPart::Base, kBasePose, Byte(value));
}
void MonsterAniController::ChangeMoveStatus(MonsterMoveStatus value) {
    ChangeAniStatus(AniBodyPart::Base, kBaseMove, Byte(value));
}
void MonsterAniController::ChangeDirection(MonsterDirection value) {
    ChangeAniStatus(AniBodyPart::Base, kBaseDirection, Byte(value));
}
void MonsterAniController::ChangeJumpStatus(MonsterJumpStatus value) {
    ChangeAniStatus(AniBodyPart::Base, kBaseJump, Byte(value));
}

// The getters undo the cast made by the writers, so each must name the same layer and slot as its
// Change method. A value just written is not seen here until the layer has been applied.
MonsterAdditive MonsterAniController::AdditiveStatus() const {
    return static_cast<MonsterAdditive>(GetUsingAniStatus(AniBodyPart::Addtive, kAddAdditive));
}
MonsterOperateStatus MonsterAniController::OperateStatus() const {
    return static_cast<MonsterOperateStatus>(GetUsingAniStatus(AniBodyPart::Base, kBaseOperate));
}
MonsterMotion MonsterAniController::Motion() const {
    return static_cast<MonsterMotion>(GetUsingAniStatus(AniBodyPart::Base, kBaseMotion));
}
MonsterEnvironment MonsterAniController::Environment() const {
    return static_cast<MonsterEnvironment>(GetUsingAniStatus(AniBodyPart::Base, kBaseEnvironment));
}
MonsterPoseStatus MonsterAniController::PosStatus() const {
    return static_cast<MonsterPoseStatus>(GetUsingAniStatus(AniBodyPart::Base, kBasePose));
}
MonsterMoveStatus MonsterAniController::MoveStatus() const {
    return static_cast<MonsterMoveStatus>(GetUsingAniStatus(AniBodyPart::Base, kBaseMove));
}
MonsterDirection MonsterAniController::Direction() const {
    return static_cast<MonsterDirection>(GetUsingAniStatus(AniBodyPart::Base, kBaseDirection));
}
MonsterJumpStatus MonsterAniController::JumpStatus() const {
    return static_cast<MonsterJumpStatus>(GetUsingAniStatus(AniBodyPart::Base, kBaseJump));
}

// The node is checked before the clip state is asked for, so a layer that was never set up gives 0
// as well.
float MonsterAniController::GetCurAniLength(AniBodyPart abp) const {
    const Engine::AnimationState* state = InfoNode(abp) ? GetCurAniState(abp) : nullptr;
    return state ? state->Length() : 0.0f;
}

// Names.

std::string MonsterAniController::Prefix() const { return kBundleTitle + std::to_string(m_MonsterAniId); }

std::string MonsterAniController::FilterAnimation() { return Prefix(); }

std::int32_t MonsterAniController::GetAniNum(MonsterAniNum slot) const {
    const std::int32_t count = HasSlot(m_listAniNum, slot) ? m_listAniNum[static_cast<std::size_t>(slot)] : 0;
    // The upper bound is exclusive: a count of 3 calls Range(1, 4) and yields 1, 2 or 3. A missing
    // slot counts as 0 and yields 1, so callers that must not play a clip that is not there check
    // the slot first.
    return Engine::Runtime::Current().Rng().Range(1, count + 1);
}

// Decides by priority: attack, then skill, then any motion other than normal, and only then the
// environment, pose and move. Because a variant may be drawn, two calls with the same statuses can
// return different names; call once per clip and keep the result.
std::string MonsterAniController::SwitchBaseAniName() const {
    const std::string prefix = Prefix();
    const MonsterOperateStatus operate = OperateStatus();
    if (operate == MonsterOperateStatus::Attack) {
        // Checked here because GetAniNum would quietly answer 1 for a missing count and so name a
        // clip the row does not list.
        if (!HasSlot(m_listAniNum, MonsterAniNum::Attack)) {
            DebugEx::LogError(OutOfRange("SwitchBaseAniName", static_cast<std::int32_t>(MonsterAniNum::Attack)),
                              kCodeNoAttackNum);
            return {};
        }
        // Attack and skill clips carry the fight marker whatever state the monster is in.
        return prefix + "_f_" + LowerName(operate) + std::to_string(GetAniNum(MonsterAniNum::Attack));
    }
    if (operate == MonsterOperateStatus::Skill) return prefix + "_f_" + LowerName(operate);
    const MonsterMotion motion = Motion();
    // Such a clip has neither a fight or peace marker nor a pose, so it is the same in and out of
    // combat.
    if (motion != MonsterMotion::Normal) return prefix + "_" + LowerName(motion);

    // Jumps always use the peace clips.
    const MonsterPoseStatus pose = PosStatus();
    // Without an attribute record the monster counts as peaceful. In combat, set 1001 walking
    // upright on the ground gives a_mst_1001_f_ground_stand_walk; out of combat the same statuses
    // give a_mst_1001_p_ground_stand_walk.
    const bool fight = m_MonsterAttr && m_MonsterAttr->IsMonsterInFight() && pose != MonsterPoseStatus::Jump;
    std::string name = prefix + (fight ? "_f_" : "_p_") + LowerName(Environment()) + "_" + LowerName(pose) + "_";
    // Returns before the move status is read, so a jump looks the same whether the monster was
    // standing or walking.
    if (pose == MonsterPoseStatus::Jump) return name + LowerName(JumpStatus());
    const MonsterMoveStatus move = MoveStatus();
    name += LowerName(move);
    // Look-around is the one move with numbered variants; the other moves end at the status name.
    if (move == MonsterMoveStatus::LookAround) {
        if (!HasSlot(m_listAniNum, MonsterAniNum::LookAround)) {
            DebugEx::LogError(OutOfRange("SwitchBaseAniName", static_cast<std::int32_t>(MonsterAniNum::LookAround)),
                              kCodeNoLookAroundNum);
            return {};
        }
        name += std::to_string(GetAniNum(MonsterAniNum::LookAround));
    }
    return name;
}

// Worked out from the statuses on its own, not from the chosen name, so a new kind of clip has to
// be added both here and in SwitchBaseAniName.
WrapMode MonsterAniController::SwitchBaseAniWrapMode() const {
    switch (Motion()) {
        case MonsterMotion::Normal: {
            const MonsterOperateStatus operate = OperateStatus();
            // These clips show a single action and stop at their end; everything else under normal
            // motion, such as standing or walking, repeats until a status changes.
            const bool once = PosStatus() == MonsterPoseStatus::Jump || MoveStatus() == MonsterMoveStatus::LookAround ||
                              operate == MonsterOperateStatus::Attack || operate == MonsterOperateStatus::Skill;
            return once ? WrapMode::Once : WrapMode::Loop;
        }
        case MonsterMotion::Dead:
            return WrapMode::Once;
        case MonsterMotion::None:
            return WrapMode::Loop;
        default:
            return WrapMode::Default;
    }
}

void MonsterAniController::ApplyAnimationBase() {
    const std::string name = SwitchBaseAniName();
    // The name is built, and a variant drawn, before the set-up flag is looked at; until that flag
    // is set nothing is played.
    if (!name.empty() && m_IsFinishInit) PlayBlendAni(AniBodyPart::Base, name, SwitchBaseAniWrapMode(), 0, false);
}

std::string MonsterAniController::SwitchAddtiveAniName() const {
    const MonsterAdditive additive = AdditiveStatus();
    // An additive status other than stunned is a normal case and returns empty without a log
    // entry; only a missing count is reported.
    if (additive != MonsterAdditive::Stuned) return {};
    if (m_listAniNum.size() <= static_cast<std::size_t>(MonsterAniNum::Stuned)) {
        DebugEx::LogError(OutOfRange("SwitchAddtiveAniName", static_cast<std::int32_t>(MonsterAniNum::Stuned)),
                          kCodeNoStunNum);
        return {};
    }
    // No fight or peace marker here: the overlay is the same in both, as it lies over whatever the
    // base layer plays.
    return Prefix() + "_" + LowerName(additive) + std::to_string(GetAniNum(MonsterAniNum::Stuned));
}

// Playing once is what lets the overlay finish without a stop call.
WrapMode MonsterAniController::SwitchAddtiveAniWrapMode() const { return WrapMode::Once; }

void MonsterAniController::ApplyAnimationAddtive() {
    // Without a name the last stun clip stays until it ends by itself.
    const std::string name = SwitchAddtiveAniName();
    if (!name.empty()) PlayBlendAni(AniBodyPart::Addtive, name, SwitchAddtiveAniWrapMode(), 0, false);
}

QEV_REGISTER_COMPONENT(MonsterAniController)

}  // namespace Korvane::Qev::Logic::Monster
