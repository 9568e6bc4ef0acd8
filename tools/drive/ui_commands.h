// The driver's commands that work the UI as a player would: touches at points or at an object's centre (through
// real hit testing, so a covered button is not pressed), typing, reading labels and listing what is on screen.
#pragma once

#include <string_view>

#include "engine/math/math.h"

namespace Korvane::Qev::Drive {

class ScriptDriver;

void AddUICommands(ScriptDriver& driver);
/// The centre of a shown UI object, where a finger would press it, in pixels from the bottom left; a missing or
/// hidden object is a failed step.
Engine::Vec2 PressPoint(std::string_view path);
/// Whether a UI object is there and shown, active down from its scene's root.
bool IsShown(std::string_view path);

}  // namespace Korvane::Qev::Drive
