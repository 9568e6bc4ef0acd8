/*
 * Runs a table of weapon, view, operation, pose and movement combinations through one static check
 * and compares each result with the expected answer.
 */
#include "core/app/operate_aoe_status_helper.h"

#include <gtest/gtest.h>

namespace Korvane::Qev::Common {
namespace {
using Op = PlayerOperateStatus;
using Pose = PlayerPoseStatus;
using Move = PlayerMoveStatus;

TEST(OperateAOEStatusHelper, LayersOnlyListedStatesOfAStandingThirdPersonWeaponNotRunning) {
    // Rows two to five each change one input of the first: attacking stays layered, while running,
    // crouching or leaving third person turns it off. The later rows show that the accepted
    // operations depend on the sub-type: 1001 is refused when Idle but accepted when Ready.
    const struct {
        ItemType m_type;
        std::uint16_t m_nSubType;
        bool m_bThirdPerson;
        Op m_op;
        Pose m_pose;
        Move m_move;
        bool m_bLayered;
    } cases[] = {
        {ItemType::Weapon, 2001, true, Op::Idle, Pose::Stand, Move::Walk, true},
        {ItemType::Weapon, 2001, true, Op::Attack, Pose::Stand, Move::Walk, true},
        {ItemType::Weapon, 2001, true, Op::Idle, Pose::Stand, Move::Run, false},
        {ItemType::Weapon, 2001, true, Op::Idle, Pose::Crouch, Move::Walk, false},
        {ItemType::Weapon, 2001, false, Op::Idle, Pose::Stand, Move::Walk, false},
        {ItemType::Weapon, 1001, true, Op::Idle, Pose::Stand, Move::Idle, false},
        {ItemType::Weapon, 1001, true, Op::Ready, Pose::Stand, Move::Idle, true},
        {ItemType::Weapon, 1002, true, Op::StandBy, Pose::Stand, Move::Idle, true},
        {ItemType::Weapon, 61001, true, Op::Attack, Pose::Stand, Move::Idle, true},
        {ItemType::Weapon, 4005, true, Op::ReLoad, Pose::Stand, Move::Idle, false},
        {ItemType::Weapon, 5001, true, Op::Attack, Pose::Stand, Move::Idle, false},
        {ItemType::MeleeWeapon, 2001, true, Op::Attack, Pose::Stand, Move::Idle, false},
    };
    // The message omits item type and view, so rows one and five print the same values and differ
    // only in the expected result.
    for (const auto& c : cases)
        EXPECT_EQ(OperateAOEStatusHelper::CheckEquipNeedAOE(c.m_type, c.m_nSubType, c.m_bThirdPerson, c.m_op, c.m_pose,
                                                            c.m_move),
                  c.m_bLayered)
            << c.m_nSubType << " op " << int(c.m_op) << " pose " << int(c.m_pose) << " move " << int(c.m_move);
}

}  // namespace
}  // namespace Korvane::Qev::Common
