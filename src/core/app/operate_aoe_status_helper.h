// Decides when a held weapon's upper-body animation is layered over the legs: only for some weapon sub-types,
// in some operate states, while standing and not running in third person. A fixed class-wide table.
#pragma once

#include <cstdint>

#include "core/common/shared_enums.h"

namespace Korvane::Qev::Common {

class OperateAOEStatusHelper {
public:
    /// Checked in this order: standing, third person, a weapon, not running, a sub-type with layered states.
    static bool CheckEquipNeedAOE(ItemType itemType, std::uint16_t subType, bool isThirdPerson,
                                  PlayerOperateStatus operate, PlayerPoseStatus pose, PlayerMoveStatus move);
};

}  // namespace Korvane::Qev::Common
