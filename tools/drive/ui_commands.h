// The driver's commands that work the UI as a player would: touches at points or at an object's centre (through
// real hit testing, so a covered button is not pressed), typing, reading labels and listing what is on screen.
#pragma once

namespace Korvane::Qev::Drive {

class ScriptDriver;

void AddUICommands(ScriptDriver& driver);

}  // namespace Korvane::Qev::Drive
