/*
 * Turns one script line into a monster animation: it finds the named object and the bone map below
 * it, builds an attribute record for the given ID, and hands both to an animation controller on
 * the bone's object. The words, the object, the bone map and the table row are checked before that
 * controller is touched, so a line that fails one of these checks leaves it as it was.
 */
#include "monster_commands.h"

#include <charconv>
#include <memory>
#include <string>

#include "combat/monster/monster_ani_controller.h"
#include "engine/scene/game_object.h"
#include "player/entity/player_bone.h"
#include "script_driver.h"

namespace Korvane::Qev::Drive {
namespace {

using Common::MonsterMoveStatus;
using Common::MonsterState;
using Logic::Monster::MonsterAniController;

/// monster NAME ID idle|walk [fight]: the body below NAME animates as monster ID, patrolling or (fight) chasing.
void AnimateMonster(ScriptDriver&, std::string_view args) {
    const auto words = Words(args);
    // A fourth word can only be "fight", so further down the word count alone tells chasing from
    // patrolling. The words are split at spaces, so NAME cannot contain one.
    if (words.size() < 3 || words.size() > 4 || (words[2] != "idle" && words[2] != "walk") ||
        (words.size() == 4 && words[3] != "fight"))
        throw StepError("monster needs NAME ID idle|walk [fight]");
    Engine::GameObject* object = Engine::GameObject::Find(words[0]);
    if (!object) throw StepError("no object named '" + std::string(words[0]) + "'");
    std::int32_t id = 0;
    const auto [end, ec] = std::from_chars(words[1].data(), words[1].data() + words[1].size(), id);
    if (ec != std::errc{} || end != words[1].data() + words[1].size()) throw StepError("ID must be a number");
    auto* bone = object->GetComponentInChildren<Logic::Player::PlayerBone>();
    if (!bone) throw StepError("'" + std::string(words[0]) + "' holds no body with a bone map");

    auto attr = std::make_shared<Logic::Monster::MonsterAttr>();
    attr->InitAttrData(
        Logic::Monster::MonsterData(id, object->GetTransform().Position(), Common::MonsterCreateType::None));
    // An ID without a row shows only here, as a null MonsterInfo, and must be caught before the
    // animation ID is read from it.
    if (!attr->MonsterInfo()) throw StepError("no monster row " + std::to_string(id));
    attr->SetCurStatus(words.size() == 4 ? MonsterState::CLOSETOTARGET : MonsterState::PATROL);
    // A body that already has a controller keeps it and has it initialised anew, so "walk" after
    // "idle" does not stack a second one.
    auto* ani = bone->GetComponent<MonsterAniController>();
    if (!ani) ani = &bone->GetGameObject().AddComponent<MonsterAniController>();
    ani->InitMonsterAniController(attr, attr->MonsterInfo()->MonsterAniId, bone, Common::MonsterMotion::Normal,
                                  Common::MonsterEnvironment::Ground, Common::MonsterPoseStatus::Stand,
                                  words[2] == "walk" ? MonsterMoveStatus::Walk : MonsterMoveStatus::Idle,
                                  Common::MonsterJumpStatus::Begin, Common::MonsterDirection::Forward,
                                  Common::MonsterOperateStatus::Idle, {});
    ani->PreLoadAni();
}

}  // namespace

void AddMonsterCommands(ScriptDriver& driver) {
    driver.AddCommand("monster", "monster NAME ID idle|walk [fight]: the monster body below NAME stands or walks",
                      AnimateMonster);
}

}  // namespace Korvane::Qev::Drive
