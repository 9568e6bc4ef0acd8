// Clip sets: one small set of keyframed motions that a naming scheme expands into many clips. A clip entry names
// its clips with {variables}, each filled from a list (given inline or by "@list"), from every combination of its
// lists, or from the variables that the bundle entry passes in ("vars"). The motions are the set's own or those of
// a shared motion file it names, so several sets draw on one motion library.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "json_source.h"

namespace Korvane::Qev::Pack {

/// Variables and their values, in the order they are filled in.
using ClipVars = std::vector<std::pair<std::string, std::string>>;

/// One clip a set expands into.
struct ClipSetClip {
    std::string m_strName;
    JsonNode m_motion;  // the motion it plays
    JsonNode m_entry;   // the clip entry it came from (for its "wrap")
};

/// Every clip of a clip set, in entry order and then list order, each playing one of motions; a name left with a
/// variable unfilled, a name given twice and an unknown motion fail on the entry.
std::vector<ClipSetClip> ExpandClipSet(const JsonNode& set, const JsonNode& motions, const ClipVars& given);

}  // namespace Korvane::Qev::Pack
