// Decides when a held weapon's upper-body animation is layered over the legs: only for some weapon sub-types,
// in some operate states, while standing and not running in third person. A fixed class-wide table.
#pragma once

#include <cstdint>

#include "core/common/shared_enums.h"

namespace Korvane::Qev::Common {

enum class PlayerOperateStatus : std::uint8_t {
    Idle = 0,
    TakeOut = 1,
    ReLoad = 2,
    ReLoad_Start = 3,
    ReLoad_Middle = 4,
    Reload_End = 5,
    Ready = 6,
    StandBy = 7,
    Attack = 8,
    Max = 9
};
enum class PlayerPoseStatus : std::uint8_t {
    Stand = 0,
    Crouch = 1,
    Jump = 2,
    FallDown = 3,
    Fly = 4,
    Climb = 5,
    Float = 6,
    Mount = 7,
    Max = 8
};
enum class PlayerMoveStatus : std::uint8_t { Idle = 0, Walk = 1, Run = 2, Max = 3 };

class OperateAOEStatusHelper {
public:
    /// Checked in this order: standing, third person, a weapon, not running, a sub-type with layered states.
    static bool CheckEquipNeedAOE(ItemType itemType, std::uint16_t subType, bool isThirdPerson,
                                  PlayerOperateStatus operate, PlayerPoseStatus pose, PlayerMoveStatus move);
};

}  // namespace Korvane::Qev::Common
