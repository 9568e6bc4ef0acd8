/*
 * Reads the main player's state for scripts, either printed as JSON or checked against an
 * expectation that throws a StepError when it is not met. The commands share one piece of state,
 * the last seen position: `player` and expect-player-moved both set it, and the latter measures
 * from it, so one look at the player has to come before the first distance check. The clip list
 * printed by `player` is the same one expect-player-clip searches.
 */
#include "player_commands.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/common/enum_names.h"
#include "core/common/shared_enums.h"
#include "engine/animation/animation.h"
#include "engine/scene/game_object.h"
#include "player/attr/player_attr.h"
#include "player/control/first_person_controller.h"
#include "player/entity/main_player.h"
#include "player/item/player_item.h"
#include "player/logic/player_logic.h"
#include "script_driver.h"

namespace Korvane::Qev::Drive {
namespace {

using Logic::Player::FirstPersonController;
using Logic::Player::MainPlayer;
using Logic::Player::PlayerLogic;

/// The main player's position when a command last looked at it.
std::optional<Engine::Vec3> s_lastSeen;

// Throws instead of returning null, so callers use the reference unchecked. It is looked up for
// each command and not kept between them.
MainPlayer& Player() {
    MainPlayer* player = PlayerLogic::GetMainPlayer();
    if (!player) throw StepError("there is no main player");
    return *player;
}

Engine::Vec3 Where(const MainPlayer& player) { return player.GetGameObject().GetTransform().Position(); }

/// The clips playing on the body's skeletons, on every layer, in the order their states were added.
std::vector<std::string> PlayingClips(const MainPlayer& player) {
    // A state counts when it is enabled and weighs more than 0, so a clip faded out fully is left
    // out. Names are not made unique: two skeletons playing the same clip list it twice.
    std::vector<std::string> names;
    for (const Engine::Animation* animation : player.GetGameObject().GetComponentsInChildren<Engine::Animation>())
        for (std::size_t i = 0; i < animation->StateCount(); ++i) {
            const Engine::AnimationState& state = animation->StateAt(i);
            if (state.Enabled() && state.Weight() > 0) names.push_back(state.Name());
        }
    return names;
}

void PrintPlayer(ScriptDriver& d, std::string_view args) {
    if (!args.empty()) throw StepError("player takes no arguments");
    MainPlayer& player = Player();
    const Engine::Vec3 at = Where(player);
    // Printing moves the mark too, so a `player` line between two moves restarts the measuring.
    s_lastSeen = at;
    nlohmann::ordered_json state;
    // Two decimals, so 1.2345 becomes 1.23. The work is done in double because 1.23 held as a
    // float would print as 1.2300000190734863.
    const auto round = [](float v) { return std::round(static_cast<double>(v) * 100) / 100; };
    state["position"] = {round(at.x), round(at.y), round(at.z)};
    // The keys from "yaw" to "grounded" appear only under a first-person controller, and the two
    // angles only when their objects exist, so whoever parses the line must cope with their
    // absence.
    if (const auto* pc = dynamic_cast<const FirstPersonController*>(player.MoveCtrl().Get())) {
        const Engine::GameObject* yaw = pc->RotationBody().Get();
        const Engine::GameObject* pitch = pc->CameraDock();
        if (yaw) state["yaw"] = round(Engine::Math::ToEuler(yaw->GetTransform().Rotation()).y);
        if (pitch) state["pitch"] = round(Engine::Math::ToEuler(pitch->GetTransform().LocalRotation()).x);
        state["view"] = std::string(Common::EnumName(pc->ViewMode()));
        state["move"] = std::string(Common::EnumName(pc->MoveStatus()));
        state["pose"] = std::string(Common::EnumName(pc->PoseStatus()));
        state["grounded"] = pc->IsGrounded();
    }
    // 0 means that no item is in use, or that the player has no item part at all.
    const auto* held = player.RoleItem() ? player.RoleItem()->UsingItem() : nullptr;
    state["held"] = held ? held->m_ItemId : 0;
    if (player.RoleAttr()) state["hp"] = player.RoleAttr()->GetAttr(Common::PlayerAttribute::CUR_HP);
    state["dead"] = player.IsDeath();
    state["clips"] = PlayingClips(player);
    d.Out() << state.dump() << std::endl;
}

/// expect-player-moved MIN [MAX]: the distance along the ground since the player was last looked at.
void ExpectMoved(ScriptDriver&, std::string_view args) {
    const auto words = Words(args);
    if (words.empty() || words.size() > 2) throw StepError("expect-player-moved needs MIN [MAX] in blocks");
    // With MIN alone the second bound stays infinite, so there is no upper limit.
    float bounds[2] = {0, INFINITY};
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto [end, ec] = std::from_chars(words[i].data(), words[i].data() + words[i].size(), bounds[i]);
        if (ec != std::errc{} || end != words[i].data() + words[i].size())
            throw StepError("expect-player-moved: distances are numbers of blocks");
    }
    const Engine::Vec3 at = Where(Player());
    if (!s_lastSeen) throw StepError("expect-player-moved: look at the player first");
    // Height is left out, and the line is straight from look to look: (0, 5, 0) to (3, 9, 4)
    // counts as 5 blocks, a jump on the spot or a walk back to the start as 0.
    const float moved = std::hypot(at.x - s_lastSeen->x, at.z - s_lastSeen->z);
    // Moved before the bounds are tested, so the next check measures its own leg and not the sum
    // of both.
    s_lastSeen = at;
    // Both bounds are themselves allowed: with "2 5", a move of exactly 2 or 5 passes.
    if (moved < bounds[0] || moved > bounds[1])
        throw StepError("the player moved " + std::to_string(moved) + " blocks, not " + std::string(words[0]) +
                        (words.size() == 2 ? " to " + std::string(words[1]) : " or more"));
}

/// expect-player-clip TEXT: a clip whose name contains TEXT is playing on the body.
void ExpectClip(ScriptDriver&, std::string_view args) {
    if (args.empty()) throw StepError("expect-player-clip needs a part of a clip name");
    const std::vector<std::string> clips = PlayingClips(Player());
    // The whole argument is one text, inner spaces included, and upper and lower case differ.
    for (const std::string& clip : clips)
        if (clip.find(args) != std::string::npos) return;
    std::string playing;
    for (const std::string& clip : clips) playing += (playing.empty() ? "" : ", ") + clip;
    throw StepError("no clip with '" + std::string(args) + "' plays; playing: " + (playing.empty() ? "none" : playing));
}

}  // namespace

void AddPlayerCommands(ScriptDriver& driver) {
    driver.AddCommand("player", "player: one JSON line of the main player: position, yaw, pitch, view, motion, held",
                      PrintPlayer);
    driver.AddCommand("expect-player-moved",
                      "expect-player-moved MIN [MAX]: the main player went that far over the ground since last seen",
                      ExpectMoved);
    driver.AddCommand("expect-player-clip",
                      "expect-player-clip TEXT: a clip whose name contains TEXT plays on the body", ExpectClip);
}

}  // namespace Korvane::Qev::Drive
