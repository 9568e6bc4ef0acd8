// A monster's clip animation: the layered controller with the monster's two status vectors (Base: motion,
// environment, pose, move, direction, jump and operate status; Addtive: the stun overlay). It names the monster's
// bundle ("a_mst_" and the animation set id) and clips ("a_mst_1001_f_ground_stand_walk" while chasing,
// "a_mst_1001_p_ground_jump_begin", "a_mst_1001_f_attack2", "a_mst_1001_stuned1", "a_mst_1001_dead"), draws a
// variant where the monster's row lists several clips, and picks wrap modes. Always third person. A component of
// the monster's object; the monster's movement controller creates, initialises, drives and releases it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "combat/monster/monster_data.h"
#include "combat/monster/monster_enums.h"
#include "player/anim/ani_controller.h"

namespace Korvane::Qev::Logic::Monster {

class MonsterAniController : public Player::Ani::AniController {
public:
    using AniBodyPart = Player::Ani::AniBodyPart;

    /// Slots of the Base vector; the Addtive vector has one slot, the additive status.
    enum BaseSlot : std::int32_t {
        kBaseMotion = 0,
        kBaseEnvironment,
        kBasePose,
        kBaseMove,
        kBaseDirection,
        kBaseJump,
        kBaseOperate
    };
    static constexpr std::int32_t kAddAdditive = 0;
    static constexpr std::int32_t kBaseCapacity = 7;
    static constexpr std::int32_t kAddtiveCapacity = 1;
    static constexpr const char* kBundleTitle = "a_mst_";

    // Log codes of a variant list too short for the slot asked for.
    static constexpr std::int32_t kCodeNoAttackNum = 3025719;
    static constexpr std::int32_t kCodeNoLookAroundNum = 3025720;
    static constexpr std::int32_t kCodeNoStunNum = 3025715;

    static void DescribeFields(Engine::FieldList<MonsterAniController>&) {}

    /// Binds the controller to the monster: the variant counts and set id of its row, both body parts with their
    /// bundle and play callbacks, the first statuses (additive normal); then applies Base and Addtive. The state
    /// list is not used.
    void InitMonsterAniController(std::shared_ptr<MonsterAttr> monsterAttr, std::int32_t monsterAniId,
                                  Player::PlayerBone* roleBone, Common::MonsterMotion eMotion,
                                  Common::MonsterEnvironment eEnvironment, Common::MonsterPoseStatus ePosStatus,
                                  Common::MonsterMoveStatus eMoveStatus, Common::MonsterJumpStatus eJumpStatus,
                                  Common::MonsterDirection eDirection, Common::MonsterOperateStatus eOperateStatus,
                                  const std::vector<Common::MonsterAniState>& listState);

    // Status writers; each takes effect at the body part's next apply.
    void ChangeAdditiveStatus(Common::MonsterAdditive value);
    void ChangeOperateStatus(Common::MonsterOperateStatus value);
    void ChangeMotion(Common::MonsterMotion value);
    void ChangeEnvironment(Common::MonsterEnvironment value);
    void ChangePoseStatus(Common::MonsterPoseStatus value);
    void ChangeMoveStatus(Common::MonsterMoveStatus value);
    void ChangeDirection(Common::MonsterDirection value);
    void ChangeJumpStatus(Common::MonsterJumpStatus value);

    // The applied values.
    Common::MonsterAdditive AdditiveStatus() const;
    Common::MonsterOperateStatus OperateStatus() const;
    Common::MonsterMotion Motion() const;
    Common::MonsterEnvironment Environment() const;
    Common::MonsterPoseStatus PosStatus() const;
    Common::MonsterMoveStatus MoveStatus() const;
    Common::MonsterDirection Direction() const;
    Common::MonsterJumpStatus JumpStatus() const;

    /// Seconds of the clip now playing on the body part; 0 without node, clip or clip state.
    float GetCurAniLength(AniBodyPart abp) const;

    // The body part callbacks and the clip grammar.
    /// "a_mst_" and the set id, for both body parts.
    std::string FilterAnimation();
    void ApplyAnimationBase();
    void ApplyAnimationAddtive();
    /// Empty: nothing to play (the body keeps its clip). Draws a variant for attacks and look-arounds.
    std::string SwitchBaseAniName() const;
    Engine::WrapMode SwitchBaseAniWrapMode() const;
    /// Empty: nothing to play or stop. Draws a stun variant.
    std::string SwitchAddtiveAniName() const;
    Engine::WrapMode SwitchAddtiveAniWrapMode() const;
    /// A whole number from 1 to the count at the slot, each equally likely (a count of 0 gives 1).
    std::int32_t GetAniNum(Common::MonsterAniNum slot) const;

    std::int32_t MonsterAniId() const { return m_MonsterAniId; }
    const std::vector<std::uint8_t>& AniNumList() const { return m_listAniNum; }
    const std::shared_ptr<MonsterAttr>& Attr() const { return m_MonsterAttr; }

private:
    /// "a_mst_1001".
    std::string Prefix() const;

    std::int32_t m_MonsterAniId = 0;
    std::vector<std::uint8_t> m_listAniNum;  // variants of look-around, stun, attack (MonsterAniNum)
    std::shared_ptr<MonsterAttr> m_MonsterAttr;
};

}  // namespace Korvane::Qev::Logic::Monster
