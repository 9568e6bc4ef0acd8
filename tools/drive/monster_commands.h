// The driver's command that stands in for a monster's movement controller on a scene object holding a monster's
// body model: it makes the monster's record from its table row and drives the monster's animation with the
// statuses the controller would write, so that scripts can look at the monsters standing and walking.
#pragma once

namespace Korvane::Qev::Drive {

class ScriptDriver;

void AddMonsterCommands(ScriptDriver& driver);

}  // namespace Korvane::Qev::Drive
