// monkey SEED FRAMES: a careless player, seeded so a run can be played again. It taps, drags and holds at random
// over the controls of the shown windows and over the bare screen, and now and then presses the desktop keys, for
// that many frames. Each action is printed with the frame it began on, so a failing run can be replayed and cut
// short. It fails when the game quits, or when no control the player could touch has been shown for a long while:
// a state a player could not leave.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/math.h"

namespace Korvane::Qev::Drive {

class ScriptDriver;

/// A control a finger could use now: its path and where a finger lands on it.
struct MonkeyTarget {
    std::string m_strPath;
    Engine::Vec2 m_v2At{0, 0};
};

/// Every shown, usable control under the shown root canvases, ordered by path so a seed picks the same one each
/// run: buttons, toggles, sliders, and the objects that take touches through an event listener.
std::vector<MonkeyTarget> MonkeyTargets();

void AddMonkeyCommands(ScriptDriver& driver);

}  // namespace Korvane::Qev::Drive
