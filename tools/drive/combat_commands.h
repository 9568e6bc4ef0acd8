// The driver's commands for fighting: where the live monsters are as seen from the player's camera, a turn of the
// view onto one of them (or onto any point) made by drags on the look pad, a walk there by pushes of the stick, as
// thumbs would do it, and a part of a script repeated while monsters are left. They read the game; only touches
// act on it.
#pragma once

#include "engine/math/math.h"

namespace Korvane::Qev::Drive {

class ScriptDriver;

/// Where a camera looks, in degrees: yaw 0 faces +Z and grows toward +X; pitch grows as the view tips down.
struct ViewAngles {
    float m_fYaw = 0;
    float m_fPitch = 0;
};

/// The angles of a direction; a straight-up or straight-down direction keeps yaw 0.
ViewAngles AnglesOf(Engine::Vec3 direction);
/// The turn from one view to another, yaw taken the short way round (-180 to 180).
ViewAngles TurnBetween(ViewAngles from, ViewAngles to);

void AddCombatCommands(ScriptDriver& driver);

}  // namespace Korvane::Qev::Drive
