/*
 * Registers script commands that time game frames, read the process clock and compare what the
 * game holds at two moments. State that must last from one command to the next lives in shared
 * objects captured by the command closures: one for frame samples and the last clock reading,
 * another for the memory mark. A frame observer fills the samples while frames run, and the report
 * turns them into figures, so start comes before report and report before stop. In the same way
 * memory-mark must run before expect-memory. Wrong arguments and failed expectations are thrown as
 * StepError.
 */
#include "timing_commands.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <memory>
#include <numeric>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/assets/asset_bundle.h"
#include "resources/loaders/asset_loader.h"
#include "script_driver.h"

namespace Korvane::Qev::Drive {
namespace {

/// A frame longer than this misses a 120 Hz display.
constexpr double kLongFrame = 1.0 / 120;

/// Under the address and thread sanitizers freed memory waits in a quarantine, or shadows of it stay, so resident
/// memory grows with everything the game ever freed and says nothing about what it keeps.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kResidentKeepsFreedMemory = true;
#else
constexpr bool kResidentKeepsFreedMemory = false;
#endif

/// Seconds since the process started, read from the kernel so that start-up before main counts too.
double SecondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command name in field 2 may hold spaces; the fields after its closing parenthesis are plain.
    const auto close = text.rfind(')');
    // Without a readable record the age is given as 0, and the clock command then counts from its
    // own first use.
    if (close == std::string::npos) return 0;
    // Skipping two characters passes the parenthesis and the space after it, so the first word
    // read is field 3.
    std::istringstream rest(text.substr(close + 2));
    // Each extraction overwrites this, so after the loop it holds field 22 alone.
    std::string field;
    // Field 22 (start time in clock ticks since boot) is the 20th after the name.
    for (int i = 3; i <= 22 && rest >> field; ++i) {
    }
    std::ifstream uptime("/proc/uptime");
    double up = 0;
    uptime >> up;
    const double ticks = static_cast<double>(sysconf(_SC_CLK_TCK));
    // Both values count from boot, one in seconds and one in ticks. With an uptime of 5000 s, a
    // start at tick 499000 and 100 ticks a second, the process is 5000 - 4990 = 10 s old.
    return up - std::stod(field) / ticks;
}

// The steady clock's epoch is arbitrary, so a single reading means nothing by itself; the clock
// command adds an offset that ties it to the process start.
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The kernel counts in pages here, and the second number is the resident part. With 4096-byte
// pages, 25600 resident pages give 100 MB, a megabyte being 1024 * 1024 bytes.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The 0.0 seed keeps the sum in double; an integer 0 would cut off the fraction at every addition,
// and frame times are well below one second.
double Mean(const std::vector<double>& v) {
    return v.empty() ? 0 : std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

// Seconds to milliseconds, rounded to two decimals: 0.0123456 s becomes 1234.56, rounds to 1235
// and gives 12.35.
double Ms(double seconds) { return std::round(seconds * 1e5) / 100; }

// The samples are null before the first start and again after stop, which the report takes as
// nothing timed.
struct Timing {
    std::shared_ptr<FrameTimes> m_times;
    // Negative means no clock command has run yet, so the first one prints no interval.
    double m_lastClock = -1;
};

/// What the game holds at one moment: its loaded bundles by path, the packs its loaders hold, resident memory.
struct Holdings {
    std::vector<std::string> m_bundles;  // sorted
    Loader::LiveReferences m_references;
    double m_dResidentMb = 0;
};

Holdings TakeHoldings() {
    Holdings h;
    for (const Engine::AssetBundle* bundle : Engine::AssetBundle::Loaded()) h.m_bundles.push_back(bundle->Path());
    // Differences runs std::set_difference over these paths, which needs both ranges sorted the
    // same way.
    std::sort(h.m_bundles.begin(), h.m_bundles.end());
    h.m_references = Loader::AssetLoader::AllLiveReferences();
    h.m_dResidentMb = ResidentMegabytes();
    return h;
}

std::string Describe(const Loader::LiveReference& held) {
    return held.m_bResident ? "resident" : std::to_string(held.m_nCount);
}

/// One line per bundle or pack that differs between the mark and now, in name order.
std::vector<std::string> Differences(const Holdings& mark, const Holdings& now) {
    std::vector<std::string> out;
    std::vector<std::string> gone, added;
    // Repeated paths count by number: a path listed twice in the mark and once now is reported as
    // unloaded once.
    std::set_difference(mark.m_bundles.begin(), mark.m_bundles.end(), now.m_bundles.begin(), now.m_bundles.end(),
                        std::back_inserter(gone));
    std::set_difference(now.m_bundles.begin(), now.m_bundles.end(), mark.m_bundles.begin(), mark.m_bundles.end(),
                        std::back_inserter(added));
    for (const auto& path : added) out.push_back("bundle loaded since: " + path);
    for (const auto& path : gone) out.push_back("bundle unloaded since: " + path);
    for (const auto& [name, held] : now.m_references) {
        const auto was = mark.m_references.find(name);
        if (was == mark.m_references.end())
            out.push_back("held since: " + name + " (" + Describe(held) + ")");
        else if (!(was->second == held))
            out.push_back("held otherwise: " + name + " (" + Describe(was->second) + ", now " + Describe(held) + ")");
    }
    // Names present on both sides were compared in the loop above, so only those missing now are
    // left to find.
    for (const auto& [name, held] : mark.m_references)
        if (!now.m_references.contains(name)) out.push_back("let go since: " + name + " (" + Describe(held) + ")");
    return out;
}

void ExpectMemory(std::string_view args, const std::optional<Holdings>& mark) {
    const auto words = Words(args);
    // -1 stands for no usable bound. A missing word, an extra one, a negative number or trailing
    // characters as in "50MB" all end in the same error below.
    double bound = -1;
    if (words.size() == 1) {
        const auto [ptr, ec] = std::from_chars(words[0].data(), words[0].data() + words[0].size(), bound);
        if (ec != std::errc{} || ptr != words[0].data() + words[0].size()) bound = -1;
    }
    if (bound < 0) throw StepError("expect-memory needs the megabytes resident memory may rise above the mark");
    if (!mark) throw StepError("expect-memory needs a memory-mark before it");
    const Holdings now = TakeHoldings();
    // Holdings are compared first, and any difference ends the step, so the memory bound is tested
    // only when bundles and references match the mark.
    const auto differences = Differences(*mark, now);
    if (!differences.empty()) {
        // The message gives the full count but lists at most this many: 20 differences are
        // announced as 20, with the first 12 shown.
        constexpr std::size_t MAX_LISTED = 12;
        std::string what = std::to_string(differences.size()) + " live asset references differ from the mark:";
        for (std::size_t i = 0; i < std::min(differences.size(), MAX_LISTED); ++i) what += "\n  " + differences[i];
        throw StepError(what);
    }
    const double rise = now.m_dResidentMb - mark->m_dResidentMb;
    // A rise equal to the bound passes, and so does a fall. From 400 MB at the mark to 460.5 MB
    // now is a rise of 60.5, which fails a bound of 50. Under the sanitizers this test alone is
    // skipped; the holdings above are still compared.
    if (rise > bound && !kResidentKeepsFreedMemory) {
        std::ostringstream what;
        what << std::fixed << std::setprecision(1) << "resident memory " << now.m_dResidentMb << " MB is " << rise
             << " MB above the mark, more than " << words[0] << " MB";
        throw StepError(what.str());
    }
}

void TimingCommand(ScriptDriver& d, std::string_view args, Timing& timing) {
    const auto words = Words(args);
    if (words.empty()) throw StepError("timing takes start [draw], report NAME or stop");
    if (words[0] == "start") {
        const bool draw = words.size() > 1 && words[1] == "draw";
        // A new start drops earlier samples, so a report covers the frames since the latest start.
        timing.m_times = std::make_shared<FrameTimes>();
        auto times = timing.m_times;
        d.SetDrawEveryFrame(draw);
        // The observer shares ownership of the samples and does not refer to the Timing object.
        // Without draw it ignores the drawing time, and the empty m_draw later tells the report to
        // leave out the drawing figures.
        d.SetFrameObserver([times, draw](double run, double drawn) {
            times->m_run.push_back(run);
            if (draw) times->m_draw.push_back(drawn);
        });
        return;
    }
    if (words[0] == "stop") {
        // Stop also discards the samples, so a report has to be taken before it. A report changes
        // nothing: timing goes on, and a later report includes the same frames again.
        d.SetFrameObserver({});
        d.SetDrawEveryFrame(false);
        timing.m_times.reset();
        return;
    }
    if (words[0] != "report" || words.size() != 2) throw StepError("timing takes start [draw], report NAME or stop");
    // The non-empty check is also what allows the result of max_element to be dereferenced below.
    if (!timing.m_times || timing.m_times->m_run.empty()) throw StepError("timing report: no frames were timed");
    const FrameTimes& t = *timing.m_times;
    // The ordered variant prints the keys in the order they are set here.
    nlohmann::ordered_json line;
    line["timing"] = std::string(words[1]);
    line["frames"] = t.m_run.size();
    line["mean_ms"] = Ms(Mean(t.m_run));
    line["p50_ms"] = Ms(Percentile(t.m_run, 0.5));
    line["p99_ms"] = Ms(Percentile(t.m_run, 0.99));
    line["max_ms"] = Ms(*std::max_element(t.m_run.begin(), t.m_run.end()));
    line["over_8_3_ms"] = std::count_if(t.m_run.begin(), t.m_run.end(), [](double s) { return s > kLongFrame; });
    if (!t.m_draw.empty()) {
        line["draw_mean_ms"] = Ms(Mean(t.m_draw));
        const double total = std::accumulate(t.m_run.begin(), t.m_run.end(), 0.0) +
                             std::accumulate(t.m_draw.begin(), t.m_draw.end(), 0.0);
        // Frames over the time spent running and drawing them, to one decimal: 100 frames with 1.2
        // s of running and 0.4 s of drawing give 62.5.
        line["drawn_fps"] = std::round(static_cast<double>(t.m_run.size()) / total * 10) / 10;
    }
    d.Out() << line.dump() << std::endl;
}

}  // namespace

// Takes a copy because it sorts; the caller's samples stay in frame order.
double Percentile(std::vector<double> samples, double q) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(samples.size())));
    // The rank counts from 1. For 10 samples, q 0.5 gives rank 5 and index 4, while q 0.99 gives
    // ceil(9.9) = 10 and index 9, the largest. The clamp turns rank 0, from q 0, into the smallest
    // sample instead of an index below the start.
    return samples[std::clamp<std::size_t>(rank, 1, samples.size()) - 1];
}

void AddTimingCommands(ScriptDriver& driver) {
    // The timing and clock closures hold this pointer by value, which keeps the state alive after
    // this function returns.
    auto timing = std::make_shared<Timing>();
    driver.AddCommand("timing",
                      "timing start [draw] | report NAME | stop: time each game frame (and draw every frame), then "
                      "print the mean, median, 99th percentile, longest and the frames over 8.3 ms",
                      [timing](ScriptDriver& d, std::string_view args) { TimingCommand(d, args, *timing); });
    driver.AddCommand("pace", "pace on|off: run no game frame ahead of the wall clock, or run them back to back",
                      [](ScriptDriver& d, std::string_view args) {
                          if (args != "on" && args != "off") throw StepError("pace takes on or off");
                          d.SetPaced(args == "on");
                      });
    driver.AddCommand("clock", "clock NAME: print the seconds since the program started and since the last clock",
                      [timing](ScriptDriver& d, std::string_view args) {
                          if (args.empty()) throw StepError("clock needs a name");
                          // The kernel's start time is read once; the steady clock times everything after it.
                          static const double offset = SecondsSinceProcessStart() - SteadySeconds();
                          // If the process was 12.5 s old when the steady clock read 900, the
                          // offset is -887.5, and a later reading of 903 gives 15.5 s.
                          const double now = SteadySeconds() + offset;
                          nlohmann::ordered_json line;
                          line["clock"] = std::string(args);
                          line["since_start_s"] = std::round(now * 100) / 100;
                          if (timing->m_lastClock >= 0)
                              line["since_last_s"] = std::round((now - timing->m_lastClock) * 100) / 100;
                          // The unrounded time is kept, so rounding in the printed figures does
                          // not build up from one interval to the next.
                          timing->m_lastClock = now;
                          d.Out() << line.dump() << std::endl;
                      });
    driver.AddCommand("memory",
                      "memory NAME: print the resident memory, the number of loaded bundles, of the packs the loaders "
                      "hold and of their references",
                      [](ScriptDriver& d, std::string_view args) {
                          if (args.empty()) throw StepError("memory needs a name");
                          nlohmann::ordered_json line;
                          line["memory"] = std::string(args);
                          line["resident_mb"] = std::round(ResidentMegabytes() * 10) / 10;
                          line["bundles"] = Engine::AssetBundle::Loaded().size();
                          const auto references = Loader::AssetLoader::AllLiveReferences();
                          line["packs"] = references.size();
                          std::int64_t held = 0;
                          // Packs marked resident add their count here too, although Describe
                          // shows them by that word and not by a number.
                          for (const auto& [name, reference] : references) held += reference.m_nCount;
                          line["references"] = held;
                          d.Out() << line.dump() << std::endl;
                      });
    // Empty until memory-mark runs, which is how expect-memory knows that no mark was set. A later
    // memory-mark replaces the earlier one, while expect-memory leaves it in place, so several
    // checks can use the same mark.
    auto mark = std::make_shared<std::optional<Holdings>>();
    driver.AddCommand("memory-mark",
                      "memory-mark: note the loaded bundles, the packs the loaders hold with their reference counts, "
                      "and the resident memory, for expect-memory",
                      [mark](ScriptDriver&, std::string_view args) {
                          if (!args.empty()) throw StepError("memory-mark takes nothing");
                          *mark = TakeHoldings();
                      });
    driver.AddCommand("expect-memory",
                      "expect-memory MB: the same bundles and packs are held, with the same reference counts, as at "
                      "memory-mark, and resident memory is at most MB above it (not looked at under a sanitizer)",
                      [mark](ScriptDriver&, std::string_view args) { ExpectMemory(args, *mark); });
}

}  // namespace Korvane::Qev::Drive
