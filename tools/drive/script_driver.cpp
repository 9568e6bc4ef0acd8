/*
 * Runs a script by looking up the first word of each line in the command table, calling that
 * command with the rest, and then judging the errors the game logged meanwhile. A failing step
 * throws; Include and Repeat each put their place in front of the message, and Run turns it into
 * one line on err and the return value 1. Commands that let game time pass do so through RunFrames
 * or RunFramesUntil, which also handle pacing and drawing. The log hook set in the constructor
 * feeds m_logged, which CheckLog empties after each command.
 */
#include "script_driver.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <thread>

#include "combat_commands.h"
#include "desktop/app_shell.h"
#include "engine/platform/log.h"
#include "engine/platform/time.h"
#include "monkey_commands.h"
#include "player_commands.h"
#include "timing_commands.h"
#include "ui_commands.h"

namespace Korvane::Qev::Drive {
namespace {

constexpr long MAX_FRAMES_PER_STEP = 1'000'000;

// The casts are needed because isspace is undefined for negative values, which a plain char can
// hold in non-ASCII text.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

/// Drops a comment: '#' at the start of the line or after a space, so a '#' inside a word stays.
std::string_view StripComment(std::string_view line) {
    // "shot a#1.png # first" keeps "shot a#1.png " for Trim to finish.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return line.substr(0, i);
    return line;
}

bool IsError(Engine::LogType type) {
    return type == Engine::LogType::Error || type == Engine::LogType::Assert || type == Engine::LogType::Exception;
}

void Frames(ScriptDriver& d, std::string_view args) {
    long n = 0;
    const auto [ptr, ec] = std::from_chars(args.data(), args.data() + args.size(), n);
    // The pointer test rejects trailing text such as "10x". A count of 0 is valid and neither runs
    // nor draws a frame.
    if (args.empty() || ec != std::errc{} || ptr != args.data() + args.size() || n < 0 || n > MAX_FRAMES_PER_STEP)
        throw StepError("frames needs a count from 0 to 1000000");
    d.RunFrames(n);
}

void Shot(ScriptDriver& d, std::string_view args) {
    if (args.empty()) throw StepError("shot needs a file name");
    std::string error;
    // The name goes to SaveShot as written; unlike the files of `include`, it is not joined to the
    // script's folder.
    if (!d.Shell().SaveShot(std::string(args), error)) throw StepError(error);
}

void State(ScriptDriver& d, std::string_view args) {
    if (!args.empty()) throw StepError("state takes no arguments");
    d.Out() << d.Shell().StateJson() << std::endl;
}

/// repeat N FILE [until PATH]: a script beside this one run N times over, each round announced, so a failure names
/// its round; with `until`, no further round starts once that object shows.
void Repeat(ScriptDriver& d, std::string_view args) {
    constexpr int MAX_ROUNDS = 10'000;
    auto words = Words(args);
    std::optional<std::string_view> until;
    // Any other four-word form keeps its size, misses the two-word branch below and ends in the
    // usage error with rounds still 0.
    if (words.size() == 4 && words[2] == "until") {
        until = words[3];
        words.resize(2);
    }
    int rounds = 0;
    if (words.size() == 2) {
        const auto [ptr, ec] = std::from_chars(words[0].data(), words[0].data() + words[0].size(), rounds);
        // from_chars has already stored 5 for "5x", so the value is put back to 0 for the range
        // check to refuse.
        if (ec != std::errc{} || ptr != words[0].data() + words[0].size()) rounds = 0;
    }
    if (rounds < 1 || rounds > MAX_ROUNDS)
        throw StepError("repeat needs a count from 1 to 10000 and a file name, then optionally: until PATH");
    for (int round = 1; round <= rounds; ++round) {
        // Tested before the first round too, so an object already on screen gives "shown after 0
        // rounds". When the rounds run out without it, the command still passes.
        if (until && IsShown(*until)) {
            d.Out() << "# " << *until << " shown after " << round - 1 << " rounds" << std::endl;
            return;
        }
        d.Out() << "# round " << round << " of " << rounds << std::endl;
        try {
            // The words are views into the line being run. They outlast the rounds because the
            // nested RunLines reads into a buffer of its own.
            d.Include(words[1]);
        } catch (const std::exception& e) {
            throw StepError("round " + std::to_string(round) + ": " + e.what());
        }
    }
}

void ExpectErrorCommand(ScriptDriver& d, std::string_view args) {
    if (args.empty()) throw StepError("expect-error needs the text of the error");
    d.ExpectError(std::string(args));
}

}  // namespace

// Splits at the space character alone, and runs of spaces give no empty words. The results are
// views into `s`, whose text must outlive them.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && s[i] == ' ') ++i;
        const std::size_t start = i;
        while (i < s.size() && s[i] != ' ') ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

ScriptDriver::ScriptDriver(Desktop::AppShell& shell, std::ostream& out) : m_shell(shell), m_out(out) {
    AddCommand("frames", "frames N: run N game frames", Frames);
    AddCommand("shot", "shot FILE.png: save the newest drawn frame", Shot);
    AddCommand("state", "state: print one JSON line of the game's state", State);
    AddCommand("expect-error", "expect-error TEXT: allow one logged error containing TEXT", ExpectErrorCommand);
    AddCommand("allow-errors",
               "allow-errors TEXT: from here on, allow logged errors containing TEXT, any number or none",
               [](ScriptDriver& d, std::string_view args) {
                   if (args.empty()) throw StepError("allow-errors needs the text of the errors");
                   d.AllowErrors(std::string(args));
               });
    AddUICommands(*this);
    AddPlayerCommands(*this);
    AddTimingCommands(*this);
    AddCombatCommands(*this);
    AddMonkeyCommands(*this);
    AddCommand("include", "include FILE: run another script's lines here (beside this script)",
               [](ScriptDriver& d, std::string_view args) {
                   if (args.empty()) throw StepError("include needs a file name");
                   d.Include(args);
               });
    AddCommand("repeat",
               "repeat N FILE [until PATH]: run another script's lines here N times over (beside this script), "
               "starting no further round once PATH shows",
               Repeat);
    Engine::Log::SetEcho(true);
    // The hook holds `this`, which is why the driver cannot be copied and why the destructor takes
    // the hook away. It only collects: throwing is left to CheckLog, between commands.
    Engine::Log::SetHook([this](const Engine::LogRecord& record) {
        if (IsError(record.m_type)) m_logged.push_back(record.m_strText);
    });
}

ScriptDriver::~ScriptDriver() {
    Engine::Log::SetHook({});
    Engine::Log::SetEcho(false);
}

void ScriptDriver::AddCommand(std::string name, std::string usage, Command command) {
    // Assigns, so a name registered again replaces the earlier command.
    m_commands[std::move(name)] = {std::move(usage), std::move(command)};
}

// Turning pacing on starts a new count from now. With the old start kept, the due times after an
// unpaced stretch would lie in the past and the frames would rush to catch up.
void ScriptDriver::SetPaced(bool on) {
    m_bPaced = on;
    m_dPaceStart = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    m_nPacedFrames = 0;
}

// No condition and no time limit, so only a quit request ends it before n frames.
void ScriptDriver::RunFrames(long n) { RunFramesUntil({}, n, INFINITY); }

// The condition is tested before the first frame, so one that already holds runs nothing and
// returns true. It is asked again at the end, after any final draw, so `done` must bear repeated
// calls; that last answer is the result, whether the loop ended by quit, frame count or time. An
// empty `done` gives false.
bool ScriptDriver::RunFramesUntil(const std::function<bool()>& done, long maxFrames, double maxSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    const auto finished = [&] { return done && done(); };
    long ran = 0;
    for (; ran < maxFrames && !finished() && !m_shell.QuitRequested() &&
           std::chrono::duration<double>(Clock::now() - begin).count() < maxSeconds;
         ++ran) {
        if (m_bPaced) {
            // Due times come from the count, not from the previous frame, so delays do not add up:
            // at 60 a second, frame 30 is due 0.5 seconds after the start. A late frame does not
            // sleep, which lets the run catch up.
            const double due = m_dPaceStart + static_cast<double>(m_nPacedFrames++) / Engine::Time::TargetFrameRate();
            std::this_thread::sleep_until(
                Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(due))));
        }
        // Taken after the sleep, so the observer is not told the pacing wait as run time.
        const auto start = Clock::now();
        m_shell.RunFrame();
        const auto after = Clock::now();
        if (m_bDrawEveryFrame) m_shell.Draw();
        if (m_frameObserver)
            m_frameObserver(std::chrono::duration<double>(after - start).count(),
                            m_bDrawEveryFrame ? std::chrono::duration<double>(Clock::now() - after).count() : 0.0);
    }
    // One draw for the whole stretch, so that a following `shot` has its last frame to save.
    if (ran > 0 && !m_bDrawEveryFrame) m_shell.Draw();
    return finished();
}

void ScriptDriver::ExpectError(std::string text) { m_expected.push_back({std::move(text), m_nLine}); }

void ScriptDriver::AllowErrors(std::string text) { m_allowed.push_back(std::move(text)); }

void ScriptDriver::CheckLog() {
    // Comes before the swap, so that whatever it passes to the hook is judged with this step.
    Engine::Log::Pump();
    std::vector<std::string> logged;
    logged.swap(m_logged);
    for (const auto& text : logged) {
        // Expectations go before allowances, and each is used up by one error: after a single
        // expect-error, a second matching error fails unless allow-errors covers it.
        const auto it = std::find_if(m_expected.begin(), m_expected.end(),
                                     [&](const Expectation& e) { return text.find(e.m_strText) != std::string::npos; });
        if (it != m_expected.end()) {
            m_expected.erase(it);
            continue;
        }
        if (std::none_of(m_allowed.begin(), m_allowed.end(),
                         [&](const std::string& allowed) { return text.find(allowed) != std::string::npos; }))
            throw StepError("the game logged an error: " + text);
    }
}

void ScriptDriver::RunLines(std::istream& script) {
    std::string raw;
    while (std::getline(script, raw)) {
        // Blank and comment lines count as well, so that the reported number matches the file.
        ++m_nLine;
        const std::string_view line = Trim(StripComment(raw));
        if (line.empty()) continue;
        const auto space = line.find_first_of(" \t");
        const std::string_view name = line.substr(0, space);
        const std::string_view args = space == std::string_view::npos ? "" : Trim(line.substr(space));
        const auto command = m_commands.find(name);
        if (command == m_commands.end()) throw StepError("unknown command '" + std::string(name) + "'");
        command->second.second(*this, args);
        // Checked after each command, so an error is reported at the line that was running when it
        // came in.
        CheckLog();
    }
}

void ScriptDriver::Include(std::string_view file) {
    constexpr int MAX_DEPTH = 8;
    // Eight nested files are accepted and a ninth is refused, which also stops a script that
    // includes itself.
    if (m_nIncludeDepth >= MAX_DEPTH) throw StepError("include goes deeper than 8 files");
    // m_scriptDir is set in Run alone, so a nested include is also looked up beside the outermost
    // script, not beside the file that names it.
    const std::filesystem::path path = m_scriptDir / std::string(file);
    std::ifstream in(path);
    if (!in) throw StepError("include: " + path.string() + " cannot be read");
    const int outerLine = m_nLine;
    m_nLine = 0;
    ++m_nIncludeDepth;
    try {
        RunLines(in);
    } catch (const std::exception& e) {
        --m_nIncludeDepth;
        const std::string where = std::string(file) + ":" + std::to_string(m_nLine) + ": ";
        // Put back before the throw, since the enclosing level reads m_nLine for its own prefix. A
        // failure two files down reads "main.txt:9: a.txt:4: b.txt:2: unknown command 'x'".
        m_nLine = outerLine;
        throw StepError(where + e.what());
    }
    --m_nIncludeDepth;
    m_nLine = outerLine;
}

int ScriptDriver::Run(std::istream& script, std::string_view scriptName, std::ostream& err) {
    m_nLine = 0;
    m_scriptDir = std::filesystem::path(std::string(scriptName)).parent_path();
    try {
        RunLines(script);
        // Catches errors that arrive after the last command's own check.
        CheckLog();
    } catch (const std::exception& e) {
        err << scriptName << ":" << m_nLine << ": " << e.what() << std::endl;
        return 1;
    }
    // An expectation left over fails the script at the line that set it; allowed errors need not
    // occur.
    if (!m_expected.empty()) {
        err << scriptName << ":" << m_expected.front().m_nLine << ": expected an error containing '"
            << m_expected.front().m_strText << "', and none was logged" << std::endl;
        return 1;
    }
    return 0;
}

}  // namespace Korvane::Qev::Drive
