// Plays the client from a script, one command a line, and fails at the first step that goes wrong or the first
// error the game logs that the script did not expect. Commands live in a table, so a new one is a name, a
// usage line and a function.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Korvane::Qev::Desktop {
class AppShell;
}

namespace Korvane::Qev::Drive {

/// The blank-separated words of a command's arguments.
std::vector<std::string_view> Words(std::string_view s);

/// Thrown by a command whose step failed; the driver adds the script line.
class StepError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ScriptDriver {
public:
    using Command = std::function<void(ScriptDriver& driver, std::string_view args)>;

    ScriptDriver(Desktop::AppShell& shell, std::ostream& out);
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    void AddCommand(std::string name, std::string usage, Command command);
    /// Runs every line; returns 0 when all steps pass. A failure is one line on err: "script:line: what".
    int Run(std::istream& script, std::string_view scriptName, std::ostream& err);

    Desktop::AppShell& Shell() const { return m_shell; }
    std::ostream& Out() const { return m_out; }
    /// Runs n game frames back to back, then draws the newest (or draws each, when every frame is drawn).
    void RunFrames(long n);
    /// Told the wall seconds of each game frame and of its drawing (0 when it is not drawn).
    using FrameObserver = std::function<void(double runSeconds, double drawSeconds)>;
    void SetFrameObserver(FrameObserver observer) { m_frameObserver = std::move(observer); }
    void SetDrawEveryFrame(bool on) { m_bDrawEveryFrame = on; }
    /// Paced, no game frame runs ahead of the wall clock (60 a second, as the game runs them), so game-time waits
    /// take their real time; unpaced, frames run back to back.
    void SetPaced(bool on);
    /// An error containing text may be logged once without failing the script; it must be logged before the end.
    void ExpectError(std::string text);
    /// Runs the lines of a script that lies beside the running one, as if they stood here.
    void Include(std::string_view file);

private:
    struct Expectation {
        std::string m_strText;
        int m_nLine = 0;
    };
    void CheckLog();
    void RunLines(std::istream& script);

    Desktop::AppShell& m_shell;
    std::ostream& m_out;
    std::map<std::string, std::pair<std::string, Command>, std::less<>> m_commands;
    std::vector<std::string> m_logged;  // errors logged since the last check
    std::vector<Expectation> m_expected;
    int m_nLine = 0;
    int m_nIncludeDepth = 0;
    FrameObserver m_frameObserver;
    bool m_bDrawEveryFrame = false;
    bool m_bPaced = false;
    double m_dPaceStart = 0;  // wall seconds at which the paced frame count began
    long m_nPacedFrames = 0;
    std::filesystem::path m_scriptDir;
};

}  // namespace Korvane::Qev::Drive
