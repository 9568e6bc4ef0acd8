/*
 * Checks the launch options, the frame clock and the driver that plays text scripts against a
 * running app shell. The driver tests mostly share one path: a script goes through Run, the driver
 * steps the engine frame by frame, and the test reads the exit code, the error text and the lines
 * printed to the output. Shell and driver are built anew for each test, but within a test they
 * stay the same, so a pace, a memory mark or a held asset carries over from one script to the
 * next. The target frame rate and the main player belong to the whole process, and tests that
 * change them put them back.
 */
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include <nlohmann/json.hpp>

#include <chrono>
#include <sstream>
#include <string>
#include <vector>

#include "combat_commands.h"
#include "desktop/app_shell.h"
#include "desktop/frame_clock.h"
#include "desktop/launch_options.h"
#include "engine/platform/log.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/image.h"
#include "engine/widgets/selectable.h"
#include "monkey_commands.h"
#include "pack_test_util.h"
#include "player/control/first_person_controller.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/loaders/asset_loader.h"
#include "script_driver.h"
#include "timing_commands.h"

namespace Korvane::Qev {
namespace {

// Both numbers must be positive, nothing may follow the second, and there is an upper limit, which
// 99999 passes.
TEST(LaunchOptions, SizeIsTwoPositiveNumbersAroundAnX) {
    const struct {
        const char* text;
        bool ok;
        int w, h;
    } cases[] = {{"1280x720", true, 1280, 720}, {"1x1", true, 1, 1},       {"0x720", false, 0, 0},
                 {"1280x", false, 0, 0},        {"1280*720", false, 0, 0}, {"99999x10", false, 0, 0},
                 {"12x10x3", false, 0, 0},      {"-5x10", false, 0, 0}};
    for (const auto& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(Desktop::ParseSize(c.text, w, h), c.ok) << c.text;
        // After a refusal the two outputs are not looked at, so callers should not read them
        // either.
        if (c.ok) {
            EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.w, c.h)) << c.text;
        }
    }
}

TEST(LaunchOptions, ABadArgumentStopsWithAnExitCode) {
    // A folder that really exists is needed here, since one of the bad arguments below is a
    // package folder that does not.
    Pack::Testing::ScratchDir package("package");
    // The arguments come in by value, so the char pointers point into strings that live until
    // ParseLaunch returns. The program name has to be inserted before the pointers are taken,
    // because inserting moves the strings.
    const auto parse = [&](std::vector<std::string> args, Desktop::LaunchOptions& options) {
        CLI::App app{"test", "qev"};
        Desktop::AddLaunchOptions(app, options);
        args.insert(args.begin(), "qev");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return Desktop::ParseLaunch(app, options, int(argv.size()), argv.data());
    };
    Desktop::LaunchOptions options;
    // No value means the program should go on; a value is the exit code to stop with.
    EXPECT_EQ(parse({"--app-dir", package.Path().string(), "--size", "640x480", "--seed", "9"}, options), std::nullopt);
    EXPECT_EQ(options.m_nWidth, 640);
    EXPECT_EQ(options.m_nSeed, 9u);
    EXPECT_FALSE(options.m_dataDir.empty()) << "the data folder has a default";
    // Only the first entry names its type, which is enough for the type of the whole list to be
    // deduced.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--size", "wide"}, {"--seed", "x"}, {"--app-dir", "/no/such/folder"}, {"--fly"}}) {
        // New options for each case, so nothing parsed earlier can hide a failure.
        Desktop::LaunchOptions o;
        const auto exit = parse(bad, o);
        ASSERT_TRUE(exit.has_value()) << bad[0];
        EXPECT_NE(*exit, 0) << bad[0];
    }
}

// The clock reads its time from a variable, so the test decides how much time has passed and never
// sleeps. The checks are EXPECTs, which let a failing test reach the line that restores the frame
// rate.
TEST(FrameClock, RunsTheFramesDueCatchesUpWithinABoundAndDrawsOnlyTheNewest) {
    double now = 0;
    int frames = 0, draws = 0;
    Engine::Time::SetTargetFrameRate(50);  // 0.02 s a frame: exact in binary steps of the test
    Desktop::FrameClock clock([&] { ++frames; }, [&] { ++draws; }, [&] { return now; });
    EXPECT_EQ(clock.Tick(), 0);
    EXPECT_EQ(draws, 0) << "nothing new to draw";
    now = 0.02;
    EXPECT_EQ(clock.Tick(), 1);
    now = 0.07;  // two and a half frames later
    // Frames last 0.02 s and the last one was due at 0.02, so 0.05 s have passed: two whole
    // frames, due at 0.04 and 0.06. The next is due at 0.08, which leaves 0.01 s to wait.
    EXPECT_EQ(clock.Tick(), 2);
    // One draw for each Tick that ran frames, however many it ran: the first ran one and the
    // second two.
    EXPECT_EQ(draws, 2);
    EXPECT_NEAR(clock.UntilNextFrame(), 0.01, 1e-9);
    now = 10;  // a long stall: only the bound is caught up, the rest is dropped
    EXPECT_EQ(clock.Tick(), Desktop::FrameClock::MAX_CATCH_UP_FRAMES);
    EXPECT_EQ(draws, 3);
    now = 10.02;
    // Shows that the backlog was really dropped. Had it been kept, this Tick would have run up to
    // the bound again.
    EXPECT_EQ(clock.Tick(), 1);
    Engine::Time::SetTargetFrameRate(Engine::Time::DEFAULT_FPS);
}

class ScriptDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The package holds nothing but this startup file, and the scene it names has no content.
        // The shell has to start all the same, and the tests build the objects they need by hand.
        m_package.Write("Config/startup.json", R"({"scene": "nowhere"})");
        Desktop::LaunchOptions options;
        options.m_appDir = m_package.Path();
        options.m_dataDir = m_data.Path();
        m_shell = std::make_unique<Desktop::AppShell>(options);
        m_driver = std::make_unique<Drive::ScriptDriver>(*m_shell, m_out);
        std::string error;
        ASSERT_TRUE(m_shell->Start(true, error)) << error;
        // A command of the test's own, through the same table as the built-in ones.
        m_driver->AddCommand("log-error", "log-error TEXT", [](Drive::ScriptDriver&, std::string_view text) {
            Engine::Log::Error(std::string(text));
        });
    }
    // The error text is emptied before each script, but the output keeps growing through the test.
    // Tests that read the output either run a single script, clear it themselves or look for the
    // last entry.
    int Run(const std::string& script) {
        std::istringstream in(script);
        m_err.str("");
        return m_driver->Run(in, "t.play", m_err);
    }

    Pack::Testing::ScratchDir m_package{"package"};
    Pack::Testing::ScratchDir m_data{"data"};
    std::ostringstream m_out, m_err;
    // The driver refers to the shell and to the output stream. Members are destroyed in reverse
    // order, so the driver goes first, then the shell, then the streams and folders.
    std::unique_ptr<Desktop::AppShell> m_shell;
    std::unique_ptr<Drive::ScriptDriver> m_driver;
};

TEST_F(ScriptDriverTest, RunsFramesAndPrintsStateAsOneJsonLine) {
    EXPECT_EQ(m_shell->StartScene(), "nowhere");
    // Comment lines, blank lines and a comment behind a step are all passed over. Only state
    // prints anything, so the whole output parses as one JSON object.
    EXPECT_EQ(Run("# warm up\n\nframes 3   # three frames\nstate\n"), 0) << m_err.str();
    const auto state = nlohmann::json::parse(m_out.str());
    EXPECT_EQ(state["frame"], 3);
    EXPECT_TRUE(state["scenes"].is_array());
    EXPECT_EQ(state["objects"], 0);
}

TEST_F(ScriptDriverTest, FailsWithTheLineOfTheBadStep) {
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 1\nfly away\n", "t.play:2: unknown command 'fly'\n"},
        {"frames -1\n", "t.play:1: frames needs a count from 0 to 1000000\n"},
        {"frames 1\n\nlog-error disk on fire\nframes 1\n", "t.play:3: the game logged an error: disk on fire\n"},
        {"frames 1\nexpect-error boom\nframes 2\n",
         "t.play:2: expected an error containing 'boom', and none was logged\n"},
        {"shot /proc/qev-no-folder/out.png\n", nullptr},
        {"wait-shown ui/late\n", "t.play:1: wait-shown needs an object path and SECONDS\n"},
        {"wait-shown ui/late 601\n", "t.play:1: wait-shown waits more than 0 and up to 600 seconds\n"},
        {"wait-window ui_ownlogin 0\n", "t.play:1: wait-window: FRAMES is a count from 1 to 1000000\n"},
        {"wait-window ui_ownlogin 3\n", "t.play:1: window ui_ownlogin did not show within 3 frames\n"},
    };
    // All cases run on the same driver, so a failed script must leave it able to run the next one.
    for (const auto& c : cases) {
        EXPECT_NE(Run(c.script), 0) << c.script;
        if (c.message) {
            EXPECT_EQ(m_err.str(), c.message);
        } else {
            // For the picture that cannot be written, only the line and the path are checked, as
            // the rest of the wording is left open.
            EXPECT_NE(m_err.str().find("t.play:1: "), std::string::npos) << m_err.str();
            EXPECT_NE(m_err.str().find("/proc/qev-no-folder/out.png"), std::string::npos) << m_err.str();
        }
    }
}

TEST(FrameTiming, PercentilesAreNearestRank) {
    EXPECT_EQ(Drive::Percentile({}, 0.99), 0);
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i);
    EXPECT_EQ(Drive::Percentile(hundred, 0.5), 50);
    EXPECT_EQ(Drive::Percentile(hundred, 0.99), 99);
    EXPECT_EQ(Drive::Percentile(hundred, 1.0), 100);
    EXPECT_EQ(Drive::Percentile({7}, 0.99), 7);
}

TEST_F(ScriptDriverTest, TimingCountsEveryFrameAndDrawsEachWhenAsked) {
    // Frames add up over steps, 5 and 3 making 8, and a new start begins again from zero, so the
    // second report says 4 and not 12. Only a measure started with draw has a drawing rate to
    // report.
    ASSERT_EQ(Run("timing start\nframes 5\nframes 3\ntiming report plain\n"
                  "timing start draw\nframes 4\ntiming report drawn\ntiming stop\n"
                  "clock started\nmemory here\n"),
              0)
        << m_err.str();
    std::istringstream lines(m_out.str());
    std::string line;
    std::vector<nlohmann::json> out;
    while (std::getline(lines, line)) out.push_back(nlohmann::json::parse(line));
    // One line each from the two reports, the clock and the memory step, in script order.
    ASSERT_EQ(out.size(), 4u) << m_out.str();
    EXPECT_EQ(out[0]["timing"], "plain");
    EXPECT_EQ(out[0]["frames"], 8);
    EXPECT_FALSE(out[0].contains("drawn_fps"));
    EXPECT_GE(out[0]["max_ms"].get<double>(), out[0]["p50_ms"].get<double>());
    EXPECT_EQ(out[1]["frames"], 4);
    EXPECT_GT(out[1]["drawn_fps"].get<double>(), 0);
    EXPECT_GT(out[2]["since_start_s"].get<double>(), 0);
    EXPECT_GT(out[3]["resident_mb"].get<double>(), 1);
    // A report needs timed frames; stopping ends the measure.
    EXPECT_NE(Run("timing report none\n"), 0);
    // Here the measure is running but has timed no frame yet, which is refused just like a report
    // without a measure.
    EXPECT_NE(Run("timing start\ntiming report none\n"), 0);
    EXPECT_NE(Run("timing sideways\n"), 0);
}

TEST_F(ScriptDriverTest, AMemoryMarkCatchesWhatIsHeldSinceAndResidentGrowth) {
    // A loader of the test's own, holding and letting go by name; its bundles do not exist, so each read fails.
    Loader::AssetLoader loader;
    // The folder below the package is never created. The failed loads still count as held, which
    // is what this test measures.
    loader.InitLoader("TestLoader", (m_package.Path() / "Effects").string() + "/");
    std::vector<char> ballast;
    // The commands refer to variables of this test body, so they may only run while it lasts.
    m_driver->AddCommand("hold", "hold NAME", [&](Drive::ScriptDriver&, std::string_view name) {
        loader.LoadAsset(std::string(name), "template", {}, false, {});
    });
    m_driver->AddCommand("let-go", "let-go NAME",
                         [&](Drive::ScriptDriver&, std::string_view name) { loader.ReleaseAsset(name); });
    m_driver->AddCommand("ballast", "ballast MB", [&](Drive::ScriptDriver&, std::string_view mb) {
        // The number is in units of 2 to the power of 20 bytes. Every byte is written, because
        // memory that is merely reserved need not become resident and would not show in the
        // measure.
        ballast.assign(std::size_t(std::stoi(std::string(mb))) << 20, '\1');
        // Assigning fewer bytes keeps the old capacity, so "ballast 0" needs this step to give the
        // memory back.
        ballast.shrink_to_fit();
    });
    // The failing read logs an error, which would end the script if it were not allowed first. The
    // mark is then taken with one reference to fx held.
    ASSERT_EQ(Run("allow-errors cannot be opened\nhold fx\nframes 2\nmemory-mark\nexpect-memory 1\n"), 0)
        << m_err.str();
    const auto differs = [&](const std::string& script, const std::string& what) {
        EXPECT_NE(Run(script), 0) << script;
        EXPECT_NE(m_err.str().find(what), std::string::npos) << script << m_err.str();
    };
    // A second hold on the same asset raises its count from 1 to 2, and the message names both
    // numbers. Letting go once brings the level back to the mark.
    differs("hold fx\nexpect-memory 16\n", "held otherwise: ");
    EXPECT_NE(m_err.str().find("Effects/fx.template (1, now 2)"), std::string::npos) << m_err.str();
    ASSERT_EQ(Run("let-go fx\nexpect-memory 16\n"), 0) << m_err.str();
    // An asset that was not held at the mark is reported as held since. Releasing it together with
    // fx then turns the difference round: fx is missing, and the report says let go.
    differs("hold smoke\nframes 2\nexpect-memory 16\n", "held since: ");
    differs("let-go smoke\nlet-go fx\nexpect-memory 16\n", "let go since: ");
    // Holding fx again satisfies the mark. What counts is the number of references, not whether
    // they are the same ones as before.
    ASSERT_EQ(Run("hold fx\nframes 2\nexpect-memory 16\n"), 0) << m_err.str();
    // Memory the game keeps past the bound fails; given back, the level holds again. A sanitizer's quarantine
    // keeps what was freed, so there resident memory is not looked at.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    differs("ballast 64\nexpect-memory 16\n", "MB above the mark, more than 16 MB");
#endif
    EXPECT_EQ(Run("ballast 0\nexpect-memory 16\nmemory level\n"), 0) << m_err.str();
    // The output still holds the lines of earlier scripts, so the last opening brace marks the
    // newest object. This works as long as that object contains no further object.
    const auto line = nlohmann::json::parse(m_out.str().substr(m_out.str().rfind('{')));
    EXPECT_EQ(line["packs"].get<int>(), int(Loader::AssetLoader::AllLiveReferences().size()));
    EXPECT_GE(line["references"].get<int>(), 1);
    // Live references are listed for all loaders together, so the last one held here is given
    // back.
    loader.ReleaseAsset("fx");
}

/// Shows another object once it has seen a number of frames, as a reply arriving later would.
class ShowAfterFrames : public Engine::Component {
public:
    // A count of 1 shows the target in the first Update. The component sits on a different object
    // than the one it shows, and the target has to outlive it.
    ShowAfterFrames(Engine::GameObject& target, int frames) : m_target(target), m_nLeft(frames) {}

protected:
    void Update() override {
        // The count passes zero only once and goes on below it, so the target is shown a single
        // time and can be hidden again later. A starting count of zero or less never shows it.
        if (--m_nLeft == 0) m_target.SetActive(true);
    }

private:
    Engine::GameObject& m_target;
    int m_nLeft;
};

TEST_F(ScriptDriverTest, ARepeatRunsItsFileOverAndNamesTheRoundThatFailed) {
    // Fails in its first round, as no memory mark has been set. That gives the nested error
    // message something to report.
    m_data.Write("trip.play", "frames 2\nexpect-memory 1000000\n");
    m_data.Write("count.play", "frames 2\n");
    // Unlike Run, this names the script by a full path inside the data folder, where the files it
    // repeats are found by their bare names.
    const auto run = [&](const std::string& script) {
        std::istringstream in(script);
        m_err.str("");
        return m_driver->Run(in, (m_data.Path() / "t.play").string(), m_err);
    };
    const auto before = Engine::Time::FrameCount();
    ASSERT_EQ(run("repeat 3 count.play\n"), 0) << m_err.str();
    // Three rounds of two frames each.
    EXPECT_EQ(Engine::Time::FrameCount() - before, 6);
    EXPECT_NE(m_out.str().find("# round 3 of 3"), std::string::npos) << m_out.str();
    EXPECT_NE(run("repeat 2 trip.play\n"), 0);
    // The message leads from the outside in: the line of the repeat, the round, then the file and
    // line that failed. The text before it is a temporary path, so only the rest is searched for.
    EXPECT_NE(m_err.str().find(":1: round 1: trip.play:2: expect-memory needs a memory-mark before it"),
              std::string::npos)
        << m_err.str();
    for (const char* bad :
         {"repeat count.play\n", "repeat 0 count.play\n", "repeat 2x count.play\n", "repeat 2 missing.play\n",
          "repeat 2 count.play till ui\n", "memory-mark\nexpect-memory lots\n"})
        EXPECT_NE(run(bad), 0) << bad;

    // With `until`, the rounds stop before the one that would start with the object shown, and never fail for it.
    auto& root = Engine::GameObject::Create("ui");
    auto& done = Engine::GameObject::Create("done", root.GetTransform());
    done.SetActive(false);
    // The object shows on the fifth frame. Rounds of two frames end after 2, 4 and 6, so it
    // appears in the middle of round three. That round still runs to its end, and the check before
    // round four stops the repeat.
    root.AddComponent<ShowAfterFrames>(done, 5);
    const auto from = Engine::Time::FrameCount();
    ASSERT_EQ(run("repeat 10 count.play until ui/done\n"), 0) << m_err.str();
    EXPECT_EQ(Engine::Time::FrameCount() - from, 6) << "three rounds: the object showed during the third";
    EXPECT_NE(m_out.str().find("# ui/done shown after 3 rounds"), std::string::npos) << m_out.str();
    // When the object never shows, all the rounds are run and the step still succeeds.
    ASSERT_EQ(run("repeat 2 count.play until ui/nothing\n"), 0) << m_err.str();
}

// Only lower limits are checked, since a busy machine may take longer. Twelve waits of a sixtieth
// make 200 ms, and the limit of 195 leaves a little room for the timer.
TEST_F(ScriptDriverTest, PacedFramesKeepToTheWallClock) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Run("pace on\nframes 13\npace off\nframes 100\n"), 0) << m_err.str();
    // Twelve frames wait a sixtieth of a second each after the first; the unpaced hundred do not wait.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(195));
    EXPECT_NE(Run("pace sideways\n"), 0);
    // The pace is the game's own frame rate, whatever the game asked for.
    Engine::Time::SetTargetFrameRate(30);
    const auto slower = std::chrono::steady_clock::now();
    ASSERT_EQ(Run("pace on\nframes 7\npace off\n"), 0) << m_err.str();
    EXPECT_GE(std::chrono::steady_clock::now() - slower, std::chrono::milliseconds(195));
    // The frame rate belongs to the whole process, so it is put back for the tests that follow.
    Engine::Time::SetTargetFrameRate(Engine::Time::DEFAULT_FPS);
}

TEST_F(ScriptDriverTest, AnExpectedErrorIsAllowedOnce) {
    EXPECT_EQ(Run("expect-error on fire\nlog-error disk on fire\nframes 1\n"), 0) << m_err.str();
    // The first error uses up the expectation, so the second one fails the script although it
    // contains the same words.
    EXPECT_NE(Run("expect-error on fire\nlog-error disk on fire\nlog-error disk on fire again\n"), 0);
    // Allowed errors may come any number of times, or never; others still fail the script.
    EXPECT_EQ(Run("allow-errors smoke\nframes 1\nlog-error smoke a\nlog-error smoke b\n"), 0) << m_err.str();
    EXPECT_NE(Run("log-error fire\n"), 0);
}

TEST_F(ScriptDriverTest, TapsGoThroughHitTestingAndValuesReadBack) {
    // A toggle half covered by a panel, on an overlay canvas of the whole window.
    using namespace Engine;
    GameObject::Create("camera").AddComponent<Camera>();
    auto& canvas = GameObject::Create("ui");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    // Builds a child of the canvas with an image for taps to hit. Later children lie on top of
    // earlier ones, so the order of the calls decides what a tap reaches.
    const auto make = [&](const char* name, Vec2 at, Vec2 size) -> GameObject& {
        auto& go = GameObject::Create(name, canvas.GetTransform());
        auto& rect = go.AddComponent<RectTransform>();
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(at);
        go.AddComponent<Image>();
        return go;
    };
    auto& toggle = make("toggle", {-100, 0}, {80, 80}).AddComponent<Toggle>();
    make("covered", {100, 0}, {80, 80}).AddComponent<Toggle>();
    // Same centre as the toggle before it and larger, 100 by 100 over 80 by 80, so a tap on the
    // middle of that toggle lands on the panel and leaves it off.
    make("cover", {100, 0}, {100, 100});
    EXPECT_EQ(Run("frames 1\ntap ui/toggle\nexpect-value ui/toggle on\ntap ui/covered\nexpect-value ui/covered off\n"),
              0)
        << m_err.str();
    EXPECT_TRUE(toggle.IsOn());
    // Emptied so that the search below sees only what the tree step prints.
    m_out.str("");
    EXPECT_EQ(Run("tree\n"), 0) << m_err.str();
    EXPECT_NE(m_out.str().find("ui/covered ["), std::string::npos) << m_out.str();
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"tap ui/nothing\n", "t.play:1: no object at 'ui/nothing'\n"},
        {"expect-value ui/toggle off\n", "t.play:1: 'ui/toggle' is on, not off\n"},
        {"touch 1 hover 3 4\n", "t.play:1: touch phases are down, move and up\n"},
        {"touch 12 down 3 4\n", "t.play:1: fingers are 0 to 9\n"},
        {"include no-such.play\n", nullptr},
        {"hold ui/toggle\n", "t.play:1: hold needs: PATH FRAMES\n"},
        {"wait-text ui/toggle\n", "t.play:1: wait-text needs an object path and the text\n"},
        {"hold ui/toggle 0\n", "t.play:1: a hold lasts 1 to 10000 frames\n"},
        {"aim-at sideways\n",
         "t.play:1: aim-at needs: nearest | monster ID | X Y Z, then optionally: within DEGREES\n"},
        {"aim-at nearest\n", "t.play:1: there is no main player\n"},
        {"monsters\n", "t.play:1: there is no main player\n"},
    };
    // None of these scripts changes the toggle, which the long press afterwards relies on: it
    // finds the toggle on, switches it off, and the press and release switch it on again.
    for (const auto& c : cases) {
        EXPECT_NE(Run(c.script), 0) << c.script;
        if (c.message) {
            EXPECT_EQ(m_err.str(), c.message);
        }
    }
    // A long press is a tap all the same once the finger lifts where it went down.
    EXPECT_EQ(Run("hold ui/toggle 30\nexpect-value ui/toggle off\npress ui/toggle\nframes 20\nrelease\n"
                  "expect-value ui/toggle on\n"),
              0)
        << m_err.str();
    // Nothing is pressed any more, so there is nothing to release.
    EXPECT_NE(Run("release\n"), 0);
}

TEST_F(ScriptDriverTest, AFightStepAfterTheLastMonsterFellHasNothingLeftToDo) {
    // A main player looking through its camera, in a dungeon where no monster is left: the last one may fall to an
    // arrow while the next one's bow is still being drawn.
    using namespace Engine;
    auto& body = GameObject::Create("MainPlayer");
    auto& main = body.AddComponent<Logic::Player::MainPlayer>();
    auto& move = body.AddComponent<Logic::Player::FirstPersonController>();
    main.SetMoveCtrl(&move);
    move.Attach(&GameObject::Create("camera").AddComponent<Camera>());
    Logic::Player::PlayerLogic::SetMainPlayer(&main, 1);
    // All five steps aim at the nearest monster or walk to it, and with none left each must
    // succeed and say so. That makes five notes, one per step.
    EXPECT_EQ(Run("walk-to nearest\naim-at nearest within 3\naim-at nearest\nstep-back nearest to 4\nwalk-to nearest "
                  "within 3 pushes 2\n"),
              0)
        << m_err.str();
    const std::string out = m_out.str();
    std::size_t downs = 0;
    // Each search starts one character past the last match, so a note is never counted twice.
    for (std::size_t at = out.find("# every monster is down"); at != std::string::npos;
         at = out.find("# every monster is down", at + 1))
        ++downs;
    EXPECT_EQ(downs, 5u) << out;
    // Arguments are checked even though there is no monster to act on: a missing target, a
    // distance of zero and zero pushes are refused.
    for (const char* bad : {"step-back\n", "step-back 3 4\n", "step-back nearest to 0\n", "walk-to nearest pushes 0\n"})
        EXPECT_NE(Run(bad), 0) << bad;
    // A monster asked for by its id is a mistake all the same.
    EXPECT_NE(Run("aim-at monster 7\n"), 0);
    EXPECT_EQ(m_err.str(), "t.play:1: no live monster 7\n");
    // The player belongs to this test's scene, while the pointer to it is shared by the whole
    // process.
    Logic::Player::PlayerLogic::SetMainPlayer(nullptr, 0);
}

TEST_F(ScriptDriverTest, TheMonkeyTouchesOnlyUsableControlsRepeatsBySeedAndFailsWhenNothingIsLeft) {
    using namespace Engine;
    GameObject::Create("camera").AddComponent<Camera>();
    auto& canvas = GameObject::Create("ui");
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<Canvas>();
    const auto make = [&](const char* name, Vec2 at) -> Toggle& {
        auto& go = GameObject::Create(name, canvas.GetTransform());
        auto& rect = go.AddComponent<RectTransform>();
        rect.SetSizeDelta({80, 80});
        rect.SetAnchoredPosition(at);
        go.AddComponent<Image>();
        return go.AddComponent<Toggle>();
    };
    // The list must not depend on the order of creation: b is made first, yet a is expected first.
    // The three after them each fail in one way, by not being interactable, by being inactive or
    // by lying outside the window.
    make("b", {100, 0});
    make("a", {-100, 0});
    make("locked", {0, 100}).SetInteractable(false);
    make("hidden", {0, -100}).GetGameObject().SetActive(false);
    make("offscreen", {5000, 0});
    ASSERT_EQ(Run("frames 1\n"), 0) << m_err.str();
    std::vector<std::string> paths;
    for (const auto& t : Drive::MonkeyTargets()) paths.push_back(t.m_strPath);
    EXPECT_EQ(paths, (std::vector<std::string>{"ui/a", "ui/b"}));

    // The same seed plays the same actions, whatever frame it starts on.
    const auto actions = [&](const char* script) {
        // Keeps only the monkey's action lines and cuts each one at its first ": ", which removes
        // the frame number. Runs that begin at different frames can then be compared as plain
        // text.
        m_out.str("");
        EXPECT_EQ(Run(script), 0) << m_err.str();
        std::istringstream lines(m_out.str());
        std::string line, all;
        while (std::getline(lines, line))
            if (line.starts_with("# monkey ") && line.find(" at frame ") != std::string::npos)
                all += line.substr(line.find(": ")) + "\n";
        return all;
    };
    const std::string first = actions("monkey 7 600\n");
    EXPECT_NE(first.find(": tap ui/"), std::string::npos) << first;
    // Thirteen frames later, and with toggles the first run may have left in another state, the
    // same seed must still choose the same actions.
    EXPECT_EQ(actions("frames 13\nmonkey 7 600\n"), first);
    EXPECT_NE(actions("monkey 8 600\n"), first);

    EXPECT_NE(Run("monkey 7\n"), 0);
    EXPECT_EQ(m_err.str(), "t.play:1: monkey needs: SEED FRAMES\n");
    // With every control gone there is nothing a player could do: the monkey says so rather than play on.
    canvas.SetActive(false);
    // The frame count is large so that the monkey gives up because it finds no control, not
    // because its frames run out.
    EXPECT_NE(Run("monkey 7 10000\n"), 0);
    EXPECT_NE(m_err.str().find("monkey: nothing to touch for"), std::string::npos) << m_err.str();
}

// Angles are in degrees. Looking along +z is yaw 0 and along +x is yaw 90, and a positive pitch
// looks down. Directions need not have unit length: (0, -1, 1) gives a pitch of 45. Straight up
// has no heading of its own, and yaw 0 is expected there.
TEST(AimAngles, YawGrowsTowardXPitchGrowsDownAndTurnsTakeTheShortWay) {
    const struct {
        Engine::Vec3 direction;
        float yaw, pitch;
    } cases[] = {{{0, 0, 1}, 0, 0}, {{1, 0, 0}, 90, 0}, {{-1, 0, 0}, -90, 0}, {{0, -1, 1}, 0, 45}, {{0, 2, 0}, 0, -90}};
    for (const auto& c : cases) {
        const Drive::ViewAngles angles = Drive::AnglesOf(c.direction);
        EXPECT_NEAR(angles.m_fYaw, c.yaw, 1e-3) << c.direction.x << " " << c.direction.y << " " << c.direction.z;
        EXPECT_NEAR(angles.m_fPitch, c.pitch, 1e-3) << c.direction.x << " " << c.direction.y << " " << c.direction.z;
    }
    // From facing 170 to facing -170 is 20 degrees to the right, not 340 to the left.
    EXPECT_NEAR(Drive::TurnBetween({170, 10}, {-170, -5}).m_fYaw, 20, 1e-3);
    // The same turn the other way round must come out negative.
    EXPECT_NEAR(Drive::TurnBetween({-170, 10}, {170, -5}).m_fYaw, -20, 1e-3);
    // Pitch does not wrap and is a plain difference: -5 - 10 = -15.
    EXPECT_NEAR(Drive::TurnBetween({170, 10}, {-170, -5}).m_fPitch, -15, 1e-3);
}

TEST_F(ScriptDriverTest, AWaitForAnObjectEndsWhenItShowsOrAfterItsWallClockSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::time_point since) {
        return std::chrono::duration<double>(Clock::now() - since).count();
    };
    auto& root = Engine::GameObject::Create("ui");
    auto& late = Engine::GameObject::Create("late", root.GetTransform());
    late.SetActive(false);
    Engine::GameObject::Create("never", root.GetTransform()).SetActive(false);
    root.AddComponent<ShowAfterFrames>(late, 6);
    ASSERT_EQ(Run("frames 1\n"), 0) << m_err.str();

    // Shown after six frames: the wait ends there.
    const auto first = Engine::Time::FrameCount();
    EXPECT_EQ(Run("wait-shown ui/late 5\n"), 0) << m_err.str();
    // The single frame run above may already have used up one of the six, hence the tolerance of
    // one.
    EXPECT_NEAR(static_cast<double>(Engine::Time::FrameCount() - first), 6, 1);

    // Never shown: paced, the step fails once its seconds have passed on the wall clock, a frame a sixtieth.
    const auto start = Clock::now();
    const auto before = Engine::Time::FrameCount();
    EXPECT_NE(Run("pace on\nwait-shown ui/never 0.25\n"), 0);
    EXPECT_EQ(m_err.str(), "t.play:2: 'ui/never' was not shown within 0.25 seconds\n");
    EXPECT_GE(seconds(start), 0.25);
    // At the paced 60 frames a second, 0.25 seconds allow 15 frames, plus two for the edges.
    // Without a wait between frames the step would run through far more of them.
    EXPECT_LE(static_cast<double>(Engine::Time::FrameCount() - before), 0.25 * 60 + 2);
    // The failed script ended before it could switch the pace off, and the pace outlives a script.
    ASSERT_EQ(Run("pace off\n"), 0);

    // Waiting for it to hide: a hidden or missing object ends the wait at once, a shown one fails it in time.
    m_err.str("");
    const auto hiddenAt = Engine::Time::FrameCount();
    EXPECT_EQ(Run("wait-hidden ui/never 5\nwait-hidden ui/gone 5\n"), 0) << m_err.str();
    // Two waits together may use one frame at most. One object is hidden and the other was never
    // created, and both count as hidden from the start.
    EXPECT_LE(Engine::Time::FrameCount() - hiddenAt, 1);
    // This object has been showing since the first wait of the test, so the wait for it to hide
    // must run out.
    EXPECT_NE(Run("wait-hidden ui/late 0.25\n"), 0);
    EXPECT_EQ(m_err.str(), "t.play:1: 'ui/late' was not hidden within 0.25 seconds\n");
}

}  // namespace
}  // namespace Korvane::Qev
