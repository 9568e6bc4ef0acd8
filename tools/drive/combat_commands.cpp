#include "combat_commands.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/monster/monster_enums.h"
#include "combat/monster_body/monster_item.h"
#include "combat/monster_body/monster_usable_object.h"
#include "combat/monster_logic/monster.h"
#include "combat/monster_logic/monster_logic.h"
#include "core/common/enum_names.h"
#include "core/common/shared_enums.h"
#include "engine/input/touch_input.h"
#include "engine/platform/window.h"
#include "engine/scene/game_object.h"
#include "player/control/first_person_controller.h"
#include "player/entity/main_player.h"
#include "player/input/pvl_joystick.h"
#include "player/logic/player_logic.h"
#include "script_driver.h"
#include "ui_commands.h"

namespace Korvane::Qev::Drive {
namespace {

using Logic::Monster::Monster;
using Logic::Monster::MonsterLogic;
using Logic::Player::FirstPersonController;
using Logic::Player::PlayerLogic;

constexpr float DEGREES_PER_RADIAN = 57.29578f;

/// The finger that turns the view, apart from the stick keys' and the buttons' fingers and the one taps use.
constexpr int LOOK_FINGER = 7;
/// Where the thumb goes down on the look pad, as a share of the screen from the bottom left: clear of the buttons.
constexpr Engine::Vec2 LOOK_PAD_SPOT{0.6f, 0.55f};
/// Degrees a pixel of drag turns the view, before the first drag has measured it.
constexpr float FIRST_GAIN = 0.2f;
constexpr float MIN_GAIN = 0.02f, MAX_GAIN = 2.0f;
/// A drag this short measures nothing worth keeping.
constexpr float MIN_MEASURED_PIXELS = 8;
constexpr float MAX_DRAG_PIXELS = 300;
constexpr int DRAG_FRAMES = 8;
/// The view eases after the finger lifts; it is read once it has come to rest.
constexpr int SETTLE_FRAMES = 10;
constexpr int MAX_DRAGS = 16;
constexpr float POINT_TOLERANCE = 1.0f;
/// The finger on the stick, and how far it pushes from the stick's centre: past its travel, short of the run tag.
constexpr int STICK_FINGER = 6;
constexpr float STICK_PUSH = 100;
/// Walking needs the view only roughly on its way, and not tipped at all.
constexpr float WALK_YAW_TOLERANCE = 5.0f, WALK_PITCH_TOLERANCE = 90.0f;
constexpr float DEFAULT_WALK_WITHIN = 2.5f;
/// A walking player covers about a block in this many frames; pushes are kept between these lengths.
constexpr float FRAMES_PER_BLOCK = 25;
constexpr int MIN_WALK_FRAMES = 6, MAX_WALK_FRAMES = 120;
/// A push that covers less than this share of its due way was stopped by a ledge.
constexpr float BLOCKED_SHARE = 0.5f;
/// The thumb that taps the jump button while the other one holds the stick.
constexpr int JUMP_FINGER = 4;
constexpr std::string_view JUMP_BUTTON = "ui_shortcut/Operate/JumpBtn";
constexpr int MAX_WALK_STEPS = 40;
/// Arrows loosed at a monster closer than this pass it or leave the view behind it: a fight is taken from here.
constexpr float DEFAULT_BACK_TO = 3.5f;
/// Backing off gains ground only on a slower monster; one as fast keeps up, and the player fights where it stands.
constexpr int MAX_BACK_PUSHES = 3;
constexpr float MAX_ROUNDS = 100;
/// A walking monster is aimed at once the view is on the middle half of its body, within these bounds.
constexpr float MIN_MONSTER_TOLERANCE = 0.5f, MAX_MONSTER_TOLERANCE = 8.0f;

float Number(std::string_view word, const char* what) {
    float value = 0;
    const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (ec != std::errc{} || ptr != word.data() + word.size()) throw StepError(std::string(what) + " must be a number");
    return value;
}

float WrapDegrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0) degrees += 360.0f;
    return degrees - 180.0f;
}

Logic::Player::MainPlayer& Player() {
    auto* player = PlayerLogic::GetMainPlayer();
    if (!player) throw StepError("there is no main player");
    return *player;
}

/// A fallen player turns and walks no more: a fight step says so rather than drag on at a still view.
void ExpectStanding() {
    if (Player().IsDeath()) throw StepError("the player has fallen");
}

/// The camera the player sees through: where shots and the cross-hair start from.
const Engine::Transform& ViewCamera() {
    const auto* pc = dynamic_cast<const FirstPersonController*>(Player().MoveCtrl().Get());
    const Engine::GameObject* camera = pc ? pc->CameraTrans() : nullptr;
    if (!camera) throw StepError("the player has no camera");
    return camera->GetTransform();
}

bool IsAlive(const Monster& monster) {
    const auto& attr = monster.GetMonsterAttr();
    return monster.IsMonsterActive() && !monster.IsDeathing() && attr &&
           attr->GetAttr(Common::PlayerAttribute::CUR_HP) > 0;
}

/// The middle of what a shot can strike of a monster, where it stands now: a flier's body hovers above its feet and
/// a tall one's hit zones start above its legs, so the feet and the body's size alone would aim below it. A body
/// without colliders is aimed at its feet.
Engine::Vec3 BodyCentre(const Monster& monster) {
    const auto* item = monster.GetMonsterItem();
    const auto* usable = item ? item->UsableObject() : nullptr;
    if (const auto bounds = usable ? usable->CurrentBounds() : std::nullopt) return bounds->m_v3Center;
    return monster.GetGameObject().GetTransform().Position();
}

std::vector<const Monster*> LiveMonsters() {
    std::vector<const Monster*> out;
    for (const std::int64_t uid : MonsterLogic::ActiveList())
        if (const Monster* monster = MonsterLogic::GetMonster(uid); monster && IsAlive(*monster))
            out.push_back(monster);
    return out;
}

void PrintMonsters(ScriptDriver& d, std::string_view args) {
    if (!args.empty()) throw StepError("monsters takes no arguments");
    const Engine::Vec3 eye = ViewCamera().Position();
    const auto round = [](float v) { return std::round(static_cast<double>(v) * 100) / 100; };
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Monster* monster : LiveMonsters()) {
        const auto& attr = *monster->GetMonsterAttr();
        const Engine::Vec3 at = monster->GetGameObject().GetTransform().Position();
        const Engine::Vec3 centre = BodyCentre(*monster);
        const ViewAngles angles = AnglesOf(centre - eye);
        nlohmann::ordered_json entry;
        entry["id"] = attr.GUID();
        entry["name"] = attr.MonsterName();
        entry["position"] = {round(at.x), round(at.y), round(at.z)};
        entry["hp"] = attr.GetAttr(Common::PlayerAttribute::CUR_HP);
        entry["state"] = std::string(Common::EnumName(attr.CurStatus()));
        entry["distance"] = round(glm::length(centre - eye));
        entry["yaw"] = round(angles.m_fYaw < 0 ? angles.m_fYaw + 360.0f : angles.m_fYaw);
        entry["pitch"] = round(angles.m_fPitch);
        list.push_back(std::move(entry));
    }
    d.Out() << list.dump() << std::endl;
}

/// What a command turns or walks to: the nearest live monster, one monster by id, or a point.
struct Target {
    std::optional<std::int64_t> m_nMonster;
    bool m_bNearest = false;
    Engine::Vec3 m_v3Point{0, 0, 0};
};

/// How near the view must come to the target, in degrees each way.
struct Tolerance {
    float m_fYaw;
    float m_fPitch;
};

/// Takes a trailing "KEYWORD N" off the words, if there is one: N a number above 0.
std::optional<float> TakeOption(std::vector<std::string_view>& words, std::string_view keyword, const char* command) {
    if (words.size() < 2 || words[words.size() - 2] != keyword) return std::nullopt;
    const std::string what = "the number after '" + std::string(keyword) + "'";
    const float value = Number(words.back(), what.c_str());
    if (value <= 0) throw StepError(std::string(command) + ": '" + std::string(keyword) + "' takes a number above 0");
    words.resize(words.size() - 2);
    return value;
}

/// nearest | monster ID | a point of as many numbers as pointWords (x y z, or x z on the ground at eye height).
std::optional<Target> ParseTarget(const std::vector<std::string_view>& words, std::size_t pointWords) {
    Target target;
    if (words.size() == 1 && words[0] == "nearest") {
        target.m_bNearest = true;
    } else if (words.size() == 2 && words[0] == "monster") {
        std::int64_t id = 0;
        const auto [ptr, ec] = std::from_chars(words[1].data(), words[1].data() + words[1].size(), id);
        if (ec != std::errc{} || ptr != words[1].data() + words[1].size())
            throw StepError("a monster is named by the id that monsters prints");
        target.m_nMonster = id;
    } else if (words.size() == pointWords) {
        const float x = Number(words[0], "x");
        const float z = Number(words.back(), "z");
        target.m_v3Point = {x, pointWords == 3 ? Number(words[1], "y") : ViewCamera().Position().y, z};
    } else {
        return std::nullopt;
    }
    return target;
}

/// The live monster a target names, or null for a point; a monster target with none alive is a failed step.
const Monster* TargetMonster(const Target& target, const Engine::Vec3& eye) {
    if (!target.m_bNearest && !target.m_nMonster) return nullptr;
    const Monster* best = nullptr;
    float bestDistance = INFINITY;
    for (const Monster* monster : LiveMonsters()) {
        if (target.m_nMonster && monster->GetMonsterAttr()->GUID() == *target.m_nMonster) return monster;
        const float distance = glm::length(BodyCentre(*monster) - eye);
        if (distance < bestDistance) best = monster, bestDistance = distance;
    }
    // The nearest one, when none was chosen or the one chosen has died meanwhile.
    if (target.m_bNearest && best) return best;
    throw StepError(target.m_nMonster && !target.m_bNearest ? "no live monster " + std::to_string(*target.m_nMonster)
                                                            : std::string("no live monster"));
}

/// A command after the nearest monster has nothing left to do once every monster is down.
bool NothingLeft(const Target& target) { return target.m_bNearest && LiveMonsters().empty(); }

/// The nearest monster is chosen once, when a command starts: two slimes at about the same distance would otherwise
/// trade places while the view turns between them. Should it die on the way, the nearest one left takes its place.
Target Settled(Target target) {
    const Engine::Vec3 eye = ViewCamera().Position();
    // The last one may fall while the bow is drawn: then there is none to choose.
    if (target.m_bNearest && !NothingLeft(target))
        target.m_nMonster = TargetMonster(target, eye)->GetMonsterAttr()->GUID();
    return target;
}

/// Where the target is now: a monster walks while the view turns.
Engine::Vec3 TargetPoint(const Target& target, const Engine::Vec3& eye) {
    const Monster* monster = TargetMonster(target, eye);
    return monster ? BodyCentre(*monster) : target.m_v3Point;
}

/// A point is aimed at within a degree; a walking monster once the view is on the middle half of its body.
float DefaultTolerance(const Target& target, const Engine::Vec3& eye) {
    const Monster* monster = TargetMonster(target, eye);
    if (!monster) return POINT_TOLERANCE;
    const float size = monster->GetMonsterItem() ? monster->GetMonsterItem()->Size().x : 0;
    const float quarter = std::atan2(size * 0.25f, glm::length(BodyCentre(*monster) - eye)) * DEGREES_PER_RADIAN;
    return std::clamp(quarter, MIN_MONSTER_TOLERANCE, MAX_MONSTER_TOLERANCE);
}

/// One thumb drag on the look pad: down, drawn evenly over a few frames, up; then the view settles.
void Drag(ScriptDriver& d, Engine::Vec2 pixels) {
    const Engine::Vec2 from{static_cast<float>(Engine::Screen::Width()) * LOOK_PAD_SPOT.x,
                            static_cast<float>(Engine::Screen::Height()) * LOOK_PAD_SPOT.y};
    Engine::TouchInput::Press(LOOK_FINGER, from);
    d.RunFrames(1);
    for (int i = 1; i <= DRAG_FRAMES; ++i) {
        Engine::TouchInput::Move(LOOK_FINGER, from + pixels * (static_cast<float>(i) / DRAG_FRAMES));
        d.RunFrames(1);
    }
    Engine::TouchInput::Release(LOOK_FINGER, from + pixels);
    d.RunFrames(SETTLE_FRAMES);
}

/// The pixels of drag that turn the view by this many degrees at this gain, at most a thumb's reach.
float DragFor(float degrees, float gain) { return std::clamp(degrees / gain, -MAX_DRAG_PIXELS, MAX_DRAG_PIXELS); }

/// A new gain from what a drag did, kept only when the drag was long enough to tell.
float Measured(float gain, float pixels, float turned) {
    if (std::abs(pixels) < MIN_MEASURED_PIXELS || turned * pixels <= 0) return gain;
    return std::clamp(turned / pixels, MIN_GAIN, MAX_GAIN);
}

/// Drags the look pad until the view points at the target; returns the drags it took.
int TurnTo(ScriptDriver& d, const Target& target, Tolerance tolerance) {
    // Dragging right turns the view right; dragging up (screen y grows upward) tips it up.
    float yawGain = FIRST_GAIN, pitchGain = FIRST_GAIN;
    std::optional<Engine::Vec3> before;  // where the target was at the previous drag
    for (int drag = 0;; ++drag) {
        if (NothingLeft(target)) return drag;
        ExpectStanding();
        const Engine::Transform& camera = ViewCamera();
        const Engine::Vec3 eye = camera.Position();
        const Engine::Vec3 at = TargetPoint(target, eye);
        const ViewAngles now = AnglesOf(camera.Forward());
        const ViewAngles turn = TurnBetween(now, AnglesOf(at - eye));
        if (std::abs(turn.m_fYaw) <= tolerance.m_fYaw && std::abs(turn.m_fPitch) <= tolerance.m_fPitch) return drag;
        if (drag == MAX_DRAGS)
            throw StepError("the view is still " + std::to_string(turn.m_fYaw) + " degrees off in yaw and " +
                            std::to_string(turn.m_fPitch) + " in pitch after " + std::to_string(MAX_DRAGS) + " drags");
        // A walking target goes on as far during this drag as during the one before: the drag leads it. Both ways
        // at once, since it moves off the axis that was right while the other one is set.
        const Engine::Vec3 ahead = before ? at + (at - *before) : at;
        before = at;
        const ViewAngles lead = TurnBetween(now, AnglesOf(ahead - eye));
        const Engine::Vec2 pixels{DragFor(lead.m_fYaw, yawGain), -DragFor(lead.m_fPitch, pitchGain)};
        Drag(d, pixels);
        const ViewAngles turned = TurnBetween(now, AnglesOf(ViewCamera().Forward()));
        yawGain = Measured(yawGain, pixels.x, turned.m_fYaw);
        pitchGain = Measured(pitchGain, -pixels.y, turned.m_fPitch);
    }
}

void AimAt(ScriptDriver& d, std::string_view args) {
    auto words = Words(args);
    const std::optional<float> within = TakeOption(words, "within", "aim-at");
    const std::optional<Target> parsed = ParseTarget(words, 3);
    if (!parsed) throw StepError("aim-at needs: nearest | monster ID | X Y Z, then optionally: within DEGREES");
    const std::optional<Target> target = Settled(*parsed);
    const float tolerance =
        NothingLeft(*target) ? POINT_TOLERANCE : within.value_or(DefaultTolerance(*target, ViewCamera().Position()));
    const int drags = TurnTo(d, *target, {tolerance, tolerance});
    if (NothingLeft(*target)) {
        d.Out() << "# every monster is down" << std::endl;
        return;
    }
    const Engine::Transform& camera = ViewCamera();
    const ViewAngles off =
        TurnBetween(AnglesOf(camera.Forward()), AnglesOf(TargetPoint(*target, camera.Position()) - camera.Position()));
    d.Out() << "# aimed after " << drags << " drags, " << std::lround(off.m_fYaw * 10) / 10.0 << " and "
            << std::lround(off.m_fPitch * 10) / 10.0 << " degrees off" << std::endl;
}

/// Blocks along the ground from the player to the target.
float GroundDistance(const Target& target) {
    const Engine::Vec3 at = Player().GetGameObject().GetTransform().Position();
    const Engine::Vec3 to = TargetPoint(target, ViewCamera().Position());
    return std::hypot(to.x - at.x, to.z - at.z);
}

/// Which way a push of the stick goes: up walks the way the view faces, down backs away from it.
enum class Push : std::int8_t { Forward = 1, Back = -1 };

/// One push of the stick straight up or down; with `jump` the other thumb taps the jump button as the push starts,
/// to climb a ledge in the way.
void Walk(ScriptDriver& d, int frames, bool jump, Push push = Push::Forward) {
    const auto* stick = Pivella::PVLJoystick::Instance();
    if (!stick || !stick->IsActiveAndEnabled()) throw StepError("the stick is not on the screen");
    const Engine::Vec2 centre = stick->BaseScreenCentre();
    Engine::TouchInput::Press(STICK_FINGER, centre);
    d.RunFrames(1);
    const Engine::Vec2 held = centre + Engine::Vec2{0, STICK_PUSH * static_cast<float>(push)};
    Engine::TouchInput::Move(STICK_FINGER, held);
    if (jump) {
        const Engine::Vec2 button = PressPoint(JUMP_BUTTON);
        Engine::TouchInput::Press(JUMP_FINGER, button);
        d.RunFrames(1);
        Engine::TouchInput::Release(JUMP_FINGER, button);
    }
    d.RunFrames(frames);
    Engine::TouchInput::Release(STICK_FINGER, held);
    d.RunFrames(1);
}

/// walk-to TARGET [within BLOCKS] [pushes N]: with a number of pushes, the player that has not got there after them
/// stops where it stands, as one does who finds no way through; without, that is a failed step.
void WalkTo(ScriptDriver& d, std::string_view args) {
    auto words = Words(args);
    const std::optional<float> budget = TakeOption(words, "pushes", "walk-to");
    const float within = TakeOption(words, "within", "walk-to").value_or(DEFAULT_WALK_WITHIN);
    const std::optional<Target> parsed = ParseTarget(words, 2);
    if (!parsed)
        throw StepError(
            "walk-to needs: nearest | monster ID | X Z, then optionally: within BLOCKS, then optionally: pushes N");
    const int most = budget ? static_cast<int>(std::min(*budget, static_cast<float>(MAX_WALK_STEPS))) : MAX_WALK_STEPS;
    const std::optional<Target> target = Settled(*parsed);
    bool blocked = false;
    for (int step = 0;; ++step) {
        if (NothingLeft(*target)) {
            d.Out() << "# every monster is down" << std::endl;
            return;
        }
        ExpectStanding();
        const float distance = GroundDistance(*target);
        if (distance <= within) {
            d.Out() << "# walked " << step << " steps, " << std::lround(distance * 10) / 10.0 << " blocks away"
                    << std::endl;
            return;
        }
        if (step == most && budget) {
            d.Out() << "# walked " << step << " steps, stopped " << std::lround(distance * 10) / 10.0 << " blocks away"
                    << std::endl;
            return;
        }
        if (step == most)
            throw StepError("walk-to: still " + std::to_string(distance) + " blocks away after " +
                            std::to_string(MAX_WALK_STEPS) + " pushes of the stick");
        TurnTo(d, *target, {WALK_YAW_TOLERANCE, WALK_PITCH_TOLERANCE});
        // Short pushes near the end, so the player stops short of the target rather than on it.
        const float left = distance - within;
        const int frames = std::clamp(static_cast<int>(left * FRAMES_PER_BLOCK), MIN_WALK_FRAMES, MAX_WALK_FRAMES);
        const Engine::Vec3 from = Player().GetGameObject().GetTransform().Position();
        Walk(d, frames, blocked);
        // A push that got the player less than half as far as it should have ran into a ledge: the next one jumps.
        const Engine::Vec3 to = Player().GetGameObject().GetTransform().Position();
        blocked =
            std::hypot(to.x - from.x, to.z - from.z) < BLOCKED_SHARE * static_cast<float>(frames) / FRAMES_PER_BLOCK;
    }
}

/// step-back nearest | monster ID [to BLOCKS]: backs away from a monster that stands too near to shoot.
void StepBack(ScriptDriver& d, std::string_view args) {
    auto words = Words(args);
    const float to = TakeOption(words, "to", "step-back").value_or(DEFAULT_BACK_TO);
    const std::optional<Target> parsed = words.empty() ? std::nullopt : ParseTarget(words, 0);
    if (!parsed) throw StepError("step-back needs: nearest | monster ID, then optionally: to BLOCKS");
    const Target target = Settled(*parsed);
    for (int push = 0;; ++push) {
        if (NothingLeft(target)) {
            d.Out() << "# every monster is down" << std::endl;
            return;
        }
        ExpectStanding();
        const float distance = GroundDistance(target);
        if (distance >= to || push == MAX_BACK_PUSHES) {
            d.Out() << "# stepped back " << push << " pushes, " << std::lround(distance * 10) / 10.0 << " blocks away"
                    << std::endl;
            return;
        }
        // Facing it, so the stick pulled down takes the player straight away from it.
        TurnTo(d, target, {WALK_YAW_TOLERANCE, WALK_PITCH_TOLERANCE});
        const int frames =
            std::clamp(static_cast<int>((to - distance) * FRAMES_PER_BLOCK), MIN_WALK_FRAMES, MAX_WALK_FRAMES);
        Walk(d, frames, false, Push::Back);
    }
}

/// while-monsters MAX FILE: FILE's lines, run again while a live monster is left, at most MAX times.
void WhileMonsters(ScriptDriver& d, std::string_view args) {
    const auto words = Words(args);
    if (words.size() != 2) throw StepError("while-monsters needs: MAX FILE");
    const float most = Number(words[0], "MAX");
    if (most < 1 || most > MAX_ROUNDS || most != std::floor(most))
        throw StepError("while-monsters runs 1 to 100 times");
    for (int round = 0; !LiveMonsters().empty(); ++round) {
        if (round == static_cast<int>(most))
            throw StepError(std::to_string(LiveMonsters().size()) + " monsters are still alive after " +
                            std::string(words[0]) + " rounds of " + std::string(words[1]));
        d.Include(words[1]);
    }
}

}  // namespace

ViewAngles AnglesOf(Engine::Vec3 direction) {
    const float flat = std::hypot(direction.x, direction.z);
    if (flat <= 0 && direction.y == 0) return {};
    return {flat > 0 ? std::atan2(direction.x, direction.z) * DEGREES_PER_RADIAN : 0,
            std::atan2(-direction.y, flat) * DEGREES_PER_RADIAN};
}

ViewAngles TurnBetween(ViewAngles from, ViewAngles to) {
    return {WrapDegrees(to.m_fYaw - from.m_fYaw), to.m_fPitch - from.m_fPitch};
}

void AddCombatCommands(ScriptDriver& driver) {
    driver.AddCommand("monsters",
                      "monsters: one JSON line of the live monsters: id, place, hp, state, and the distance, yaw and "
                      "pitch from the player's camera to each body's middle",
                      PrintMonsters);
    driver.AddCommand(
        "walk-to",
        "walk-to nearest | monster ID | X Z [within BLOCKS] [pushes N]: turn by the look pad and push the "
        "stick until the player stands that near (2.5 blocks by default), jumping where a ledge stops "
        "it; with pushes, stop where it stands after N of them rather than fail",
        WalkTo);
    driver.AddCommand("step-back",
                      "step-back nearest | monster ID [to BLOCKS]: face the monster and pull the stick down until it "
                      "stands that far (3.5 blocks by default) or a few pushes have not shaken it off",
                      StepBack);
    driver.AddCommand("while-monsters",
                      "while-monsters MAX FILE: run FILE's lines (beside this script) again while a live monster is "
                      "left, at most MAX times",
                      WhileMonsters);
    driver.AddCommand("aim-at",
                      "aim-at nearest | monster ID | X Y Z [within DEGREES]: drag the look pad until the view points "
                      "there (a point within 1 degree, a monster on the middle half of its body)",
                      AimAt);
}

}  // namespace Korvane::Qev::Drive
