#include "ui_commands.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <ostream>
#include <sstream>

#include "desktop/app_shell.h"
#include "engine/assets/asset_bundle.h"
#include "engine/input/key_input.h"
#include "engine/input/touch_input.h"
#include "engine/platform/time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/scroll_rect.h"
#include "engine/widgets/selectable.h"
#include "engine/widgets/text.h"
#include "script_driver.h"
#include "ui/core/ui_flag.h"
#include "ui/core/ui_mgr.h"
#include "ui/core/ui_wnd.h"

namespace Korvane::Qev::Drive {
namespace {

using namespace Korvane::Engine;

/// The finger a tap uses, apart from those a script presses with touch.
constexpr int TAP_FINGER = 9;
/// The finger press keeps down while other commands run.
constexpr int PRESS_FINGER = 5;
constexpr int MAX_FINGER = 9;
constexpr long SCENE_LOAD_FRAMES = 600;
constexpr long MAX_WAIT_WINDOW_FRAMES = 1'000'000;
constexpr float MAX_WAIT_SECONDS = 600;
/// A label that waits on the server's reply: a loaded machine running every scenario at once has taken over ten
/// seconds for one.
constexpr auto WAIT_TEXT_LIMIT = std::chrono::seconds(30);
constexpr float MAX_FRAMES_HELD = 10'000;

float Number(std::string_view word, const char* what) {
    float value = 0;
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || ptr != word.data() + word.size()) throw StepError(std::string(what) + " must be a number");
    return value;
}

/// An object by its path from a root of any loaded scene, inactive objects below the root included.
GameObject* FindObjectOrNull(std::string_view path) {
    const std::size_t slash = path.find('/');
    GameObject* root = GameObject::Find(path.substr(0, slash));
    if (root && slash != std::string_view::npos) {
        Transform* t = root->GetTransform().Find(path.substr(slash + 1));
        root = t ? &t->Owner() : nullptr;
    }
    return root;
}

GameObject& FindObject(std::string_view path) {
    GameObject* go = FindObjectOrNull(path);
    if (!go) throw StepError("no object at '" + std::string(path) + "'");
    return *go;
}

/// The centre of a UI object on the screen, in pixels from the bottom left.
Vec2 ScreenCentre(const RectTransform& rect) {
    Canvas* canvas = rect.FindCanvas();
    return RectUtility::WorldToScreenPoint(canvas ? canvas->EventCamera() : nullptr, rect.WorldCenter());
}

void Tap(ScriptDriver& d, std::string_view args) {
    if (args.empty()) throw StepError("tap needs an object path");
    const Vec2 at = PressPoint(args);
    TouchInput::Press(TAP_FINGER, at);
    d.RunFrames(1);
    TouchInput::Release(TAP_FINGER, at);
    d.RunFrames(2);
}

/// press PATH: a finger put on a control and left there, as a bow is drawn while the other thumb aims; release
/// lifts it where it went down. One press at a time.
std::optional<Vec2> s_pressedAt;

void PressCommand(ScriptDriver& d, std::string_view args) {
    if (args.empty()) throw StepError("press needs an object path");
    if (s_pressedAt) throw StepError("press: a finger is already down; release it first");
    s_pressedAt = PressPoint(args);
    TouchInput::Press(PRESS_FINGER, *s_pressedAt);
    d.RunFrames(1);
}

void ReleaseCommand(ScriptDriver& d, std::string_view args) {
    if (!args.empty()) throw StepError("release takes no arguments");
    if (!s_pressedAt) throw StepError("release: no finger is down");
    TouchInput::Release(PRESS_FINGER, *s_pressedAt);
    s_pressedAt.reset();
    d.RunFrames(1);
}

/// A finger kept on a control for that many frames, as a charged shot is drawn, then lifted.
void Hold(ScriptDriver& d, std::string_view args) {
    const auto space = args.rfind(' ');
    if (args.empty() || space == std::string_view::npos) throw StepError("hold needs: PATH FRAMES");
    const float frames = Number(args.substr(space + 1), "FRAMES");
    if (frames < 1 || frames > MAX_FRAMES_HELD || frames != std::floor(frames))
        throw StepError("a hold lasts 1 to 10000 frames");
    const Vec2 at = PressPoint(args.substr(0, space));
    TouchInput::Press(TAP_FINGER, at);
    d.RunFrames(static_cast<long>(frames));
    TouchInput::Release(TAP_FINGER, at);
    d.RunFrames(2);
}

void TouchCommand(ScriptDriver& d, std::string_view args) {
    const auto words = Words(args);
    if (words.size() != 4) throw StepError("touch needs: FINGER down|move|up X Y");
    const float finger = Number(words[0], "the finger");
    if (finger < 0 || finger > MAX_FINGER || finger != std::floor(finger)) throw StepError("fingers are 0 to 9");
    const Vec2 at{Number(words[2], "x"), Number(words[3], "y")};
    const int id = static_cast<int>(finger);
    if (words[1] == "down")
        TouchInput::Press(id, at);
    else if (words[1] == "move")
        TouchInput::Move(id, at);
    else if (words[1] == "up")
        TouchInput::Release(id, at);
    else
        throw StepError("touch phases are down, move and up");
    d.RunFrames(1);
}

/// A finger drawn in a straight line: down at the first point, moved evenly to the second over that many frames,
/// and lifted there, as a thumb swipes the look pad.
void Swipe(ScriptDriver& d, std::string_view args) {
    constexpr float MAX_SWIPE_FRAMES = 10'000;
    const auto words = Words(args);
    if (words.size() != 6) throw StepError("swipe needs: FINGER X1 Y1 X2 Y2 FRAMES");
    const float finger = Number(words[0], "the finger");
    if (finger < 0 || finger > MAX_FINGER || finger != std::floor(finger)) throw StepError("fingers are 0 to 9");
    const Vec2 from{Number(words[1], "x1"), Number(words[2], "y1")};
    const Vec2 to{Number(words[3], "x2"), Number(words[4], "y2")};
    const float frames = Number(words[5], "FRAMES");
    if (frames < 1 || frames > MAX_SWIPE_FRAMES || frames != std::floor(frames))
        throw StepError("a swipe takes 1 to 10000 frames");
    const int id = static_cast<int>(finger);
    const int steps = static_cast<int>(frames);
    TouchInput::Press(id, from);
    d.RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
        TouchInput::Move(id, from + (to - from) * (static_cast<float>(i) / frames));
        d.RunFrames(1);
    }
    TouchInput::Release(id, to);
    d.RunFrames(1);
}

/// A key of the keyboard, named as the window names it ("W", "Left Shift"); multi-word names are allowed.
void KeyCommand(ScriptDriver& d, std::string_view args) {
    const auto space = args.rfind(' ');
    if (space == std::string_view::npos) throw StepError("key needs: NAME down|up");
    const std::string_view name = args.substr(0, space), phase = args.substr(space + 1);
    if (phase == "down")
        KeyInput::PressKey(name);
    else if (phase == "up")
        KeyInput::ReleaseKey(name);
    else
        throw StepError("key phases are down and up");
    d.RunFrames(1);
}

void Type(ScriptDriver& d, std::string_view args) {
    TouchInput::TypeText(args);
    d.RunFrames(1);
}

const Text* FindText(const GameObject& go) { return go.GetComponentInChildren<Text>(); }

void ExpectText(ScriptDriver& /*d*/, std::string_view args) {
    const std::size_t space = args.find(' ');
    if (args.empty()) throw StepError("expect-text needs an object path and the text");
    const std::string_view path = args.substr(0, space);
    const std::string_view expected = space == std::string_view::npos ? "" : args.substr(space + 1);
    const Text* text = FindText(FindObject(path));
    if (!text) throw StepError("'" + std::string(path) + "' shows no text");
    if (text->GetText() != expected)
        throw StepError("'" + std::string(path) + "' shows '" + text->GetText() + "', not '" + std::string(expected) +
                        "'");
}

/// For labels that carry a part the script cannot know (a countdown, an outcome drawn by the server).
void ExpectTextPart(ScriptDriver& /*d*/, std::string_view args) {
    const std::size_t space = args.find(' ');
    if (space == std::string_view::npos)
        throw StepError("expect-text-part needs an object path and a part of the text");
    const std::string_view path = args.substr(0, space);
    const std::string_view part = args.substr(space + 1);
    const Text* text = FindText(FindObject(path));
    if (!text) throw StepError("'" + std::string(path) + "' shows no text");
    if (text->GetText().find(part) == std::string::npos)
        throw StepError("'" + std::string(path) + "' shows '" + text->GetText() + "', without '" + std::string(part) +
                        "'");
}

/// wait-text PATH TEXT: frames run until the label shows TEXT, as a reply from the server comes in; it fails after
/// a few seconds of wall-clock time, since the server answers in real time however fast the frames go.
void WaitText(ScriptDriver& d, std::string_view args) {
    const std::size_t space = args.find(' ');
    if (args.empty() || space == std::string_view::npos) throw StepError("wait-text needs an object path and the text");
    const std::string_view path = args.substr(0, space);
    const std::string_view expected = args.substr(space + 1);
    const auto shown = [&] {
        const Text* text = FindText(FindObject(path));
        return text && text->GetText() == expected;
    };
    const auto end = std::chrono::steady_clock::now() + WAIT_TEXT_LIMIT;
    while (!shown()) {
        if (std::chrono::steady_clock::now() > end)
            throw StepError("'" + std::string(path) + "' did not show '" + std::string(expected) + "' in time");
        d.RunFrames(1);
    }
}

/// Whether an object is shown: active down from its scene's root.
void ExpectShown(bool shown, std::string_view args) {
    if (args.empty())
        throw StepError(shown ? "expect-shown needs an object path" : "expect-hidden needs an object path");
    if (FindObject(args).ActiveInHierarchy() != shown)
        throw StepError("'" + std::string(args) + "' is " + (shown ? "hidden" : "shown"));
}

/// A control's value as a script writes it: a toggle's "on" or "off", a slider's number.
void ExpectValue(ScriptDriver& /*d*/, std::string_view args) {
    const std::size_t space = args.find(' ');
    if (args.empty() || space == std::string_view::npos)
        throw StepError("expect-value needs an object path and a value");
    const std::string_view path = args.substr(0, space);
    const std::string_view expected = args.substr(space + 1);
    GameObject& go = FindObject(path);
    std::string actual;
    if (const auto* toggle = go.GetComponent<Toggle>()) {
        actual = toggle->IsOn() ? "on" : "off";
    } else if (const auto* slider = go.GetComponent<Slider>()) {
        std::ostringstream text;
        text << slider->Value();
        actual = text.str();
    } else if (const auto* scroll = go.GetComponent<ScrollRect>()) {
        // 1 at the top of the list, 0 at its bottom, to two places.
        std::ostringstream text;
        text << std::lround(scroll->VerticalNormalizedPosition() * 100) / 100.0;
        actual = text.str();
    } else {
        throw StepError("'" + std::string(path) + "' is not a toggle, a slider or a scroll view");
    }
    if (actual != expected)
        throw StepError("'" + std::string(path) + "' is " + actual + ", not " + std::string(expected));
}

void Tree(ScriptDriver& d, std::string_view args) {
    if (!args.empty()) throw StepError("tree takes no arguments");
    std::ostream& out = d.Out();
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRoot()) continue;
        Camera* camera = canvas->EventCamera();
        out << "# canvas " << canvas->GetGameObject().Name() << ": " << canvas->Stats().m_nGraphics << " graphics in "
            << canvas->Stats().m_nBatches << " draw calls\n";
        canvas->GetGameObject().VisitDepthFirst(false, [&](const GameObject& go) {
            const auto* rect = go.GetComponent<RectTransform>();
            if (!rect) return true;
            // A switched-off graphic (an unticked check mark) shows nothing; its children may still show.
            if (const auto* graphic = go.GetComponent<Graphic>(); graphic && !graphic->Enabled()) return true;
            Vec3 corners[4];
            rect->WorldCorners(corners);
            const Vec2 a = RectUtility::WorldToScreenPoint(camera, corners[0]);
            const Vec2 b = RectUtility::WorldToScreenPoint(camera, corners[2]);
            out << go.GetTransform().Path() << " [" << std::lround(std::min(a.x, b.x)) << " "
                << std::lround(std::min(a.y, b.y)) << " " << std::lround(std::abs(b.x - a.x)) << " "
                << std::lround(std::abs(b.y - a.y)) << "]";
            if (const auto* text = go.GetComponent<Text>(); text && text->Enabled())
                out << " \"" << text->GetText() << "\"";
            out << "\n";
            return true;
        });
    }
    out.flush();
}

void LoadBundle(ScriptDriver&, std::string_view args) {
    if (args.empty()) throw StepError("load-bundle needs a package path");
    std::string error;
    if (!AssetBundle::Load(args, &error))
        throw StepError(error.empty() ? "bundle '" + std::string(args) + "' cannot be loaded" : error);
}

void LoadScene(ScriptDriver& d, std::string_view args) {
    if (args.empty()) throw StepError("load-scene needs a scene name");
    auto& scenes = d.Shell().Runtime().Scenes();
    if (!scenes.HasSource(args)) throw StepError("no scene named '" + std::string(args) + "'");
    const auto load = scenes.LoadAsync(args, LoadSceneMode::Single);
    for (long i = 0; i < SCENE_LOAD_FRAMES && !load->IsDone(); ++i) d.RunFrames(1);
    if (!load->IsDone()) throw StepError("scene '" + std::string(args) + "' did not finish loading");
    if (load->Failed()) throw StepError(load->Error());
    d.RunFrames(1);
}

void WaitWindow(ScriptDriver& d, std::string_view args) {
    using namespace Korvane::Qev::UIStructure;
    const auto words = Words(args);
    if (words.empty() || words.size() > 2) throw StepError("wait-window needs a window id and, if wanted, FRAMES");
    const auto id = UIFlagFromName(words[0]);
    if (!id || *id == UIFlag::ui_none) throw StepError("wait-window needs a window id such as ui_ownlogin");
    long limit = SCENE_LOAD_FRAMES;
    if (words.size() == 2) {
        const auto [end, ec] = std::from_chars(words[1].data(), words[1].data() + words[1].size(), limit);
        if (ec != std::errc{} || end != words[1].data() + words[1].size() || limit < 1 ||
            limit > MAX_WAIT_WINDOW_FRAMES)
            throw StepError("wait-window: FRAMES is a count from 1 to 1000000");
    }
    const auto ready = [&] {
        const UIWnd* wnd = UIMgr::Instance().GetUIWnd(*id);
        return UIMgr::Instance().IsUIShowing(*id) && wnd && wnd->ReadyShow();
    };
    // Waiting on the server, frames are drawn as they run, so a wait of the default frames also lasts as long on
    // the wall clock as it always has; a wait of many frames for the game's own time runs them undrawn.
    if (words.size() == 1)
        for (long i = 0; i < limit && !ready(); ++i) d.RunFrames(1);
    else
        d.RunFramesUntil(ready, limit, INFINITY);
    if (!ready())
        throw StepError("window " + std::string(words[0]) + " did not show within " + std::to_string(limit) +
                        " frames");
    d.Out() << "# window " << words[0] << " shown at frame " << Time::FrameCount() << std::endl;
}

/// wait-shown / wait-hidden PATH SECONDS: runs frames until the object is shown, or hidden (or gone), for at most
/// SECONDS of the wall clock. After pace on the frames keep to the wall clock as a player's screen does: for what
/// waits on real time rather than on game frames, such as a server's answer or a reconnection.
void WaitShownOrHidden(ScriptDriver& d, std::string_view args, bool shown) {
    const char* command = shown ? "wait-shown" : "wait-hidden";
    const auto words = Words(args);
    if (words.size() != 2) throw StepError(std::string(command) + " needs an object path and SECONDS");
    const float seconds = Number(words[1], "SECONDS");
    if (seconds <= 0 || seconds > MAX_WAIT_SECONDS)
        throw StepError(std::string(command) + " waits more than 0 and up to 600 seconds");
    const auto done = [&] { return IsShown(words[0]) == shown; };
    const char* state = shown ? "shown" : "hidden";
    const auto start = std::chrono::steady_clock::now();
    if (!d.RunFramesUntil(done, std::numeric_limits<long>::max(), seconds))
        throw StepError("'" + std::string(words[0]) + "' was not " + state + " within " + std::string(words[1]) +
                        " seconds");
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    d.Out() << "# " << words[0] << " " << state << " after " << std::lround(waited) << " s, at frame "
            << Time::FrameCount() << std::endl;
}

}  // namespace

bool IsShown(std::string_view path) {
    const GameObject* go = FindObjectOrNull(path);
    return go && go->ActiveInHierarchy();
}

Vec2 PressPoint(std::string_view path) {
    GameObject& go = FindObject(path);
    if (!go.ActiveInHierarchy()) throw StepError("'" + std::string(path) + "' is not shown");
    const auto* rect = go.GetComponent<RectTransform>();
    if (!rect) throw StepError("'" + std::string(path) + "' is not a UI object");
    return ScreenCentre(*rect);
}

void AddUICommands(ScriptDriver& driver) {
    driver.AddCommand("tap", "tap PATH: a finger down and up at the centre of a UI object", Tap);
    driver.AddCommand(
        "hold", "hold PATH FRAMES: a finger kept on a UI object's centre for that many frames, then lifted", Hold);
    driver.AddCommand("press", "press PATH: a finger put on a UI object's centre and kept there until release",
                      PressCommand);
    driver.AddCommand("release", "release: lift the finger that press put down", ReleaseCommand);
    driver.AddCommand("touch", "touch FINGER down|move|up X Y: one finger, in pixels from the bottom left",
                      TouchCommand);
    driver.AddCommand("swipe", "swipe FINGER X1 Y1 X2 Y2 FRAMES: a finger drawn from one point to the other and lifted",
                      Swipe);
    driver.AddCommand("key", "key NAME down|up: press or let go of a key, as the window names it", KeyCommand);
    driver.AddCommand("type", "type TEXT: type into the focused field", Type);
    driver.AddCommand("expect-text", "expect-text PATH TEXT: the label at or under PATH shows TEXT", ExpectText);
    driver.AddCommand("expect-text-part",
                      "expect-text-part PATH TEXT: the label at or under PATH shows TEXT within its text",
                      ExpectTextPart);
    driver.AddCommand("wait-text", "wait-text PATH TEXT: run frames until the label at or under PATH shows TEXT",
                      WaitText);
    driver.AddCommand(
        "expect-value",
        "expect-value PATH VALUE: a toggle is on or off; a slider, or a scroll view from 1 at the top, has VALUE",
        ExpectValue);
    driver.AddCommand("expect-shown", "expect-shown PATH: the object and every parent are active",
                      [](ScriptDriver&, std::string_view args) { ExpectShown(true, args); });
    driver.AddCommand("expect-hidden", "expect-hidden PATH: the object or a parent is inactive",
                      [](ScriptDriver&, std::string_view args) { ExpectShown(false, args); });
    driver.AddCommand("tree", "tree: every shown UI object: path, [x y w h] on screen, text", Tree);
    driver.AddCommand("load-bundle", "load-bundle PATH: load a package bundle, such as a scene's assets, at once",
                      LoadBundle);
    driver.AddCommand("load-scene", "load-scene NAME: load a package scene in place of the current ones", LoadScene);
    driver.AddCommand(
        "wait-window",
        "wait-window ID [FRAMES]: run frames until that window shows; fails after 600 frames, each drawn, or "
        "after FRAMES undrawn",
        WaitWindow);
    driver.AddCommand("wait-shown",
                      "wait-shown PATH SECONDS: run frames (paced, after pace on) until the object shows; fails "
                      "after SECONDS of the wall clock",
                      [](ScriptDriver& d, std::string_view args) { WaitShownOrHidden(d, args, true); });
    driver.AddCommand("wait-hidden",
                      "wait-hidden PATH SECONDS: run frames (paced, after pace on) until the object is hidden or "
                      "gone; fails after SECONDS of the wall clock",
                      [](ScriptDriver& d, std::string_view args) { WaitShownOrHidden(d, args, false); });
}

}  // namespace Korvane::Qev::Drive
