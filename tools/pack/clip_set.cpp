/*
 * Expands each clip entry into the combinations of its lists and checks the results against the
 * motions. Lists are resolved first, with the passed-in variables alone; then each combination
 * fills the name and motion patterns. Clip names must be unique over the whole set, not just
 * within an entry.
 */
#include "clip_set.h"

#include <fmt/format.h>

#include <set>

namespace Korvane::Qev::Pack {
namespace {

// Variables are filled in order, so a value may itself hold the mark of a later variable.
std::string Fill(std::string text, const ClipVars& vars) {
    for (const auto& [key, value] : vars) {
        const std::string mark = "{" + key + "}";
        for (std::size_t at; (at = text.find(mark)) != std::string::npos;) text.replace(at, mark.size(), value);
    }
    return text;
}

std::vector<std::string> Strings(const JsonNode& values) {
    std::vector<std::string> out;
    for (const JsonNode& v : values.Items()) out.push_back(v.Str());
    return out;
}

/// An entry's list: an array of values, or "@name" for one of the set's shared lists; the name may hold the
/// given variables ("@poses_{view}").
std::vector<std::string> ListOf(const JsonNode& set, const JsonNode& values, const ClipVars& given) {
    if (!values.Value().is_string()) return Strings(values);
    const std::string ref = Fill(values.Str(), given);
    if (ref.size() < 2 || ref[0] != '@') values.Fail("gives an array of values or names a list as \"@name\"");
    const std::string name = ref.substr(1);
    if (!set.Has("lists") || !set["lists"].Has(name)) values.Fail(fmt::format("no list named '{}'", name));
    return Strings(set["lists"][name]);
}

}  // namespace

std::vector<ClipSetClip> ExpandClipSet(const JsonNode& set, const JsonNode& motions, const ClipVars& given) {
    std::vector<ClipSetClip> out;
    std::set<std::string> names;
    for (const JsonNode& entry : set["clips"].Items()) {
        std::vector<std::pair<std::string, std::vector<std::string>>> axes;
        if (entry.Has("each"))
            for (const auto& [key, values] : entry["each"].Members())
                axes.emplace_back(key, ListOf(set, values, given));
        // One empty list means no combinations, so the entry gives no clips. An entry without
        // lists still gives exactly one.
        bool any = true;
        for (const auto& axis : axes) any = any && !axis.second.empty();
        // An odometer over the lists: the last list turns fastest.
        std::vector<std::size_t> at(axes.size(), 0);
        for (bool more = any; more;) {
            ClipVars vars;
            for (std::size_t i = 0; i < axes.size(); ++i) vars.emplace_back(axes[i].first, axes[i].second[at[i]]);
            // The passed-in variables come last: on a shared key the entry's own value wins, and
            // their marks inside list values still get filled.
            vars.insert(vars.end(), given.begin(), given.end());
            const std::string name = Fill(entry["name"].Str(), vars);
            const std::string motion = Fill(entry["motion"].Str(), vars);
            if (name.find('{') != std::string::npos)
                entry["name"].Fail(fmt::format("'{}' leaves a variable unfilled", name));
            if (!names.insert(name).second) entry["name"].Fail(fmt::format("clip '{}' is named twice", name));
            if (!motions.Has(motion)) entry["motion"].Fail(fmt::format("no motion named '{}'", motion));
            out.push_back({name, motions[motion], entry});
            more = false;
            // With lists of 2 and 3 values the positions run 0,0 then 0,1 then 0,2 then 1,0 and so
            // on, six in all. A list that runs out returns to 0 and passes the step to the one
            // before it; when the first runs out, more stays false and the loop ends.
            for (std::size_t i = axes.size(); i-- > 0;) {
                if (++at[i] < axes[i].second.size()) {
                    more = true;
                    break;
                }
                at[i] = 0;
            }
        }
    }
    return out;
}

}  // namespace Korvane::Qev::Pack
