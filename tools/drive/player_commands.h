// The driver's commands that read the main player: where it stands and faces, how it moves and what it holds.
// They only look; the player is moved by touches alone.
#pragma once

namespace Korvane::Qev::Drive {

class ScriptDriver;

void AddPlayerCommands(ScriptDriver& driver);

}  // namespace Korvane::Qev::Drive
