// The driver's measuring commands: the wall time of game frames (and of their drawing, when every frame is
// drawn), the time since the program started, and the memory, bundles and asset references held. They print one
// JSON line each, so a script that measures is also the record of how a figure was taken; a mark of what is held
// lets a later step fail when the game holds otherwise.
#pragma once

#include <cstddef>
#include <vector>

namespace Korvane::Qev::Drive {

class ScriptDriver;

/// Frame times gathered between `timing start` and `timing report`, in seconds.
struct FrameTimes {
    std::vector<double> m_run;   // each game frame, drawing aside
    std::vector<double> m_draw;  // each frame's drawing, when every frame is drawn
};

/// The value below which the share q (0 to 1) of the samples lie: the nearest-rank percentile. 0 for none.
double Percentile(std::vector<double> samples, double q);

void AddTimingCommands(ScriptDriver& driver);

}  // namespace Korvane::Qev::Drive
