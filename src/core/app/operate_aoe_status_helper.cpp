/*
 * Answers from a table that maps a weapon sub-type to the operate states in which its animation is
 * layered. The cheap conditions on pose, view, item and movement are tested first, so the table is
 * consulted just for a weapon that could qualify.
 */
#include "core/app/operate_aoe_status_helper.h"

#include <algorithm>
#include <map>
#include <vector>

namespace Korvane::Qev::Common {

namespace {
using Op = PlayerOperateStatus;

// The table is built on the first call and shared by later ones. Rows group the sub-types that
// have the same states and are then spread out to one entry per sub-type, so 1001 and 1002 each
// get their own copy of Ready, StandBy and Attack.
const std::map<std::uint16_t, std::vector<Op>>& WeaponAOEAniList() {
    static const std::map<std::uint16_t, std::vector<Op>> m_dicWeaponAOEAniList = [] {
        std::map<std::uint16_t, std::vector<Op>> table;
        const struct {
            std::vector<std::uint16_t> m_subTypes;
            std::vector<Op> m_states;
        } rows[] = {
            {{1001, 1002}, {Op::Ready, Op::StandBy, Op::Attack}},
            {{2001, 2002, 2003}, {Op::Idle, Op::Attack}},
            {{3001, 3002}, {Op::Attack}},
            {{4001, 4002, 4003, 4004, 4005}, {Op::Idle, Op::Attack}},
            {{63001, 61001}, {Op::Attack}},
        };
        // Assignment replaces, so a sub-type listed in two rows would keep the states of the later
        // row.
        for (const auto& row : rows)
            for (auto subType : row.m_subTypes) table[subType] = row.m_states;
        return table;
    }();
    return m_dicWeaponAOEAniList;
}
}  // namespace

bool OperateAOEStatusHelper::CheckEquipNeedAOE(ItemType itemType, std::uint16_t subType, bool isThirdPerson,
                                               PlayerOperateStatus operate, PlayerPoseStatus pose,
                                               PlayerMoveStatus move) {
    if (pose != PlayerPoseStatus::Stand || !isThirdPerson || itemType != ItemType::Weapon ||
        move == PlayerMoveStatus::Run)
        return false;
    const auto& table = WeaponAOEAniList();
    const auto it = table.find(subType);
    // A sub-type missing from the table is simply not layered. For instance, 2001 passes in Idle
    // and Attack but fails in Ready, and 3001 passes in Attack alone.
    return it != table.end() && std::ranges::find(it->second, operate) != it->second.end();
}

}  // namespace Korvane::Qev::Common
