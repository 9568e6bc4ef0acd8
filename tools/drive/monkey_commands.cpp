/*
 * Plays random touches and key presses against the game through the script driver, drawing each
 * choice from one seeded generator. MonkeyCommand parses the seed and frame count and hands them
 * to a Monkey, whose Play loop picks one action after another; an action prints itself first and
 * then runs its frames through Run. The quit and stuck checks sit in Run, so a failure surfaces in
 * the middle of an action as a StepError. MonkeyTargets is asked afresh before an action and after
 * a run of frames, because the windows may have changed.
 */
#include "monkey_commands.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <ostream>
#include <string_view>

#include "desktop/app_shell.h"
#include "desktop/key_map.h"
#include "engine/input/key_input.h"
#include "engine/input/touch_input.h"
#include "engine/math/random.h"
#include "engine/platform/time.h"
#include "engine/platform/window.h"
#include "engine/scene/game_object.h"
#include "engine/widgets/canvas.h"
#include "engine/widgets/event_system.h"
#include "engine/widgets/rect_transform.h"
#include "engine/widgets/selectable.h"
#include "script_driver.h"

namespace Korvane::Qev::Drive {
namespace {

using namespace Korvane::Engine;

/// The monkey's fingers, apart from the keys' and a script's taps.
constexpr int TAP_FINGER = 7;
constexpr int DRAG_FINGER = 6;
/// Frames without a single control on screen after which the game counts as stuck: a minute of game time, longer
/// than any loading or switching screen lasts.
constexpr long STUCK_FRAMES = 3600;
constexpr long MAX_MONKEY_FRAMES = 10'000'000;
/// The keys of the desktop: the HUD buttons' and the stick's.
constexpr std::array<std::string_view, 4> STICK_KEYS{"W", "A", "S", "D"};

// One shared bit is enough to count as touchable: a handler of drags alone is a target, while one
// that lists none of these three is left out.
constexpr UIEventMask TOUCHED =
    MaskOf(UIEvent::PointerDown) | MaskOf(UIEvent::PointerClick) | MaskOf(UIEvent::BeginDrag);

// A component that is no Selectable needs only to be enabled and to handle a touch; a Selectable
// must be interactable as well.
bool Usable(const Component& c, const UIEventHandler& handler) {
    if (!c.Enabled() || (handler.HandledEvents() & TOUCHED) == 0) return false;
    const auto* selectable = dynamic_cast<const Selectable*>(&c);
    return !selectable || selectable->IsInteractable();
}

// What a seed stands for is the order of the draws: adding, dropping or swapping one in Act or
// AnyPoint changes the actions that follow it.
class Monkey {
public:
    Monkey(ScriptDriver& driver, std::uint64_t seed) : m_driver(driver), m_random(seed) {}

    /// Acts until `frames` have run; throws StepError when the game quits or is stuck.
    void Play(long frames) {
        // Tested only between actions, so the last one is played to its end and the run can pass
        // `frames`: with 5 frames left, a hold of 100 still runs its 103.
        while (m_nRun < frames) {
            ++m_nAction;
            Act();
        }
        m_driver.Out() << "# monkey: " << m_nAction << " actions over " << m_nRun << " frames" << std::endl;
    }

private:
    void Act() {
        // Held by value, so the target picked below stays valid even when the frames of the touch
        // destroy the control.
        const auto targets = MonkeyTargets();
        const int roll = m_random.Range(0, 100);
        // With the upper bound left out of the draw, as the index draws below need, 100 rolls
        // split into 35 taps, 10 holds, 15 bare touches, 15 swipes, 15 keys and 10 idle stretches.
        // Without a target the first 45 fall through to the bare touch, which then takes 60.
        if (!targets.empty() && roll < 45) {
            const MonkeyTarget& t = targets[static_cast<std::size_t>(m_random.Range(0, int(targets.size())))];
            if (roll < 35) {
                Log() << "tap " << t.m_strPath << std::endl;
                Touch(TAP_FINGER, t.m_v2At, t.m_v2At, 1);
            } else {
                const long held = m_random.Range(10, 150);
                Log() << "hold " << t.m_strPath << " " << held << std::endl;
                Touch(TAP_FINGER, t.m_v2At, t.m_v2At, held);
            }
        } else if (roll < 60) {
            const Vec2 at = AnyPoint();
            Log() << "touch " << at.x << " " << at.y << std::endl;
            Touch(TAP_FINGER, at, at, 1);
        } else if (roll < 75) {
            const Vec2 from = AnyPoint(), to = AnyPoint();
            const long steps = m_random.Range(3, 40);
            Log() << "swipe " << from.x << " " << from.y << " " << to.x << " " << to.y << " " << steps << std::endl;
            Touch(DRAG_FINGER, from, to, steps);
        } else if (roll < 90) {
            const auto& buttons = Desktop::KeyMapSystem::BUTTON_KEYS;
            const int pick = m_random.Range(0, int(buttons.size() + STICK_KEYS.size()));
            // One draw covers both tables laid end to end: were there 6 button keys, a pick of 7
            // would give index 1 of the stick keys, "A".
            const std::string_view key = pick < int(buttons.size()) ? buttons[std::size_t(pick)].m_strKey
                                                                    : STICK_KEYS[std::size_t(pick) - buttons.size()];
            const long held = m_random.Range(1, 90);
            Log() << "key " << key << " " << held << std::endl;
            KeyInput::PressKey(key);
            Run(held);
            KeyInput::ReleaseKey(key);
            Run(1);
        } else {
            const long idle = m_random.Range(5, 120);
            Log() << "frames " << idle << std::endl;
            Run(idle);
        }
    }

    /// A finger down at one point, moved evenly to the other over `frames`, and lifted there.
    void Touch(int finger, Vec2 from, Vec2 to, long frames) {
        // The press gets a frame before the first move and the release two after it, so a touch
        // takes `frames` + 3. The fraction ends at exactly 1: over 4 frames, a swipe from x 0 to x
        // 100 moves to 25, 50, 75 and 100. With equal ends no move is sent, which makes it a tap
        // or a hold.
        TouchInput::Press(finger, from);
        Run(1);
        for (long i = 1; i <= frames; ++i) {
            if (from != to) TouchInput::Move(finger, from + (to - from) * (float(i) / float(frames)));
            Run(1);
        }
        TouchInput::Release(finger, to);
        Run(2);
    }

    Vec2 AnyPoint() {
        // Whole pixels keep the printed point equal to the touched one. The max keeps the range
        // from being empty or reversed on a screen 0 or 1 pixels wide, and the braces fix the
        // order of the draws, x before y.
        return {std::floor(m_random.Range(0.f, float(std::max(1, Screen::Width() - 1)))),
                std::floor(m_random.Range(0.f, float(std::max(1, Screen::Height() - 1))))};
    }

    std::ostream& Log() {
        return m_driver.Out() << "# monkey " << m_nAction << " at frame " << Time::FrameCount() << ": ";
    }

    /// Runs frames, then looks for a game that quit or has shown nothing to touch for too long.
    void Run(long frames) {
        m_driver.RunFrames(frames);
        m_nRun += frames;
        if (m_driver.Shell().QuitRequested())
            throw StepError("monkey: the game quit at frame " + std::to_string(Time::FrameCount()));
        // Looked at only once these frames are over. One target resets the count; otherwise the
        // whole stretch is added: 3590 bare frames and an idle of 10 make 3600 and still pass, an
        // idle of 11 fails.
        if (!MonkeyTargets().empty()) {
            m_nBare = 0;
        } else if ((m_nBare += frames) > STUCK_FRAMES) {
            throw StepError("monkey: nothing to touch for " + std::to_string(m_nBare) + " frames, at frame " +
                            std::to_string(Time::FrameCount()));
        }
    }

    ScriptDriver& m_driver;
    Random m_random;
    long m_nAction = 0;
    long m_nRun = 0;   // frames run so far
    long m_nBare = 0;  // frames in a row with no control shown
};

void MonkeyCommand(ScriptDriver& d, std::string_view args) {
    const auto words = Words(args);
    if (words.size() != 2) throw StepError("monkey needs: SEED FRAMES");
    std::uint64_t seed = 0;
    long frames = 0;
    const auto number = [](std::string_view w, auto& value) {
        // from_chars stops at the first character it cannot use, so the end test is what turns
        // away "12x".
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), value);
        return ec == std::errc{} && end == w.data() + w.size();
    };
    if (!number(words[0], seed)) throw StepError("monkey: SEED is a whole number");
    if (!number(words[1], frames) || frames < 1 || frames > MAX_MONKEY_FRAMES)
        throw StepError("monkey: FRAMES is a count from 1 to 10000000");
    d.Out() << "# monkey seed " << seed << " for " << frames << " frames from frame " << Time::FrameCount()
            << std::endl;
    Monkey(d, seed).Play(frames);
}

}  // namespace

std::vector<MonkeyTarget> MonkeyTargets() {
    std::vector<MonkeyTarget> out;
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRoot()) continue;
        Camera* camera = canvas->EventCamera();
        canvas->GetGameObject().VisitDepthFirst(false, [&](const GameObject& go) {
            const auto* rect = go.GetComponent<RectTransform>();
            if (!rect) return true;
            for (const UIEventHandler* handler : go.GetComponents<UIEventHandler>()) {
                const auto* component = dynamic_cast<const Component*>(handler);
                if (!component || !Usable(*component, *handler)) continue;
                const Vec2 at = RectUtility::WorldToScreenPoint(camera, rect->WorldCenter());
                // The handlers of an object share its centre, so once that is off the screen the
                // others need no look.
                if (at.x < 0 || at.y < 0 || at.x >= float(Screen::Width()) || at.y >= float(Screen::Height())) break;
                out.push_back({go.GetTransform().Path(), at});
                // One entry per object, however many handlers it has; a second would double its
                // chance of being picked.
                break;
            }
            return true;
        });
    }
    std::sort(out.begin(), out.end(),
              [](const MonkeyTarget& a, const MonkeyTarget& b) { return a.m_strPath < b.m_strPath; });
    return out;
}

void AddMonkeyCommands(ScriptDriver& driver) {
    driver.AddCommand("monkey",
                      "monkey SEED FRAMES: random taps, holds, drags and desktop keys over the shown windows and the "
                      "screen for that many frames, each printed; fails if the game quits or leaves nothing to touch",
                      MonkeyCommand);
}

}  // namespace Korvane::Qev::Drive
