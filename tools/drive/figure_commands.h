// The driver's commands that stand in for the windows that show the role as a figure: they dress a figure object
// of a scene as the bag window, the lobby hub, the pop-ups or the role-creation screen would, and build it through
// the same figure operations, so that scripts can look at the figures.
#pragma once

namespace Korvane::Qev::Drive {

class ScriptDriver;

void AddFigureCommands(ScriptDriver& driver);

}  // namespace Korvane::Qev::Drive
