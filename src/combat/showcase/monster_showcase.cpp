/*
 * One task does the whole set-up: Start launches it, and on the following frame it finds the body
 * under its own object, fills a set of monster attributes from the configured row and hands both
 * to an animation controller. A missing body or row logs an error and ends the task before the
 * controller is touched. The attributes get their status first, the controller is then initialised
 * with them, and its animations are preloaded last.
 */
#include "combat/showcase/monster_showcase.h"

#include <memory>
#include <string>

#include "combat/monster/monster_ani_controller.h"
#include "core/log/debug_ex.h"
#include "engine/scene/game_object.h"
#include "player/entity/player_bone.h"

namespace Korvane::Qev::Logic::Monster {

void MonsterShowcase::Start() { StartTask(Animate()); }

Engine::Task<> MonsterShowcase::Animate() {
    co_await Engine::NextFrame{};
    Engine::GameObject& object = GetGameObject();
    auto* bone = object.GetComponentInChildren<Player::PlayerBone>();
    if (!bone) {
        Common::DebugEx::LogError(std::string(object.Name()) + " holds no body with a bone map");
        co_return;
    }
    auto attr = std::make_shared<MonsterAttr>();
    attr->InitAttrData(MonsterData(m_nMonsterId, object.GetTransform().Position(), Common::MonsterCreateType::None));
    // A null record is how an id without a table row shows; the animation id below is read through
    // it.
    if (!attr->MonsterInfo()) {
        Common::DebugEx::LogError(std::string(object.Name()) + ": no monster row " + std::to_string(m_nMonsterId));
        co_return;
    }
    attr->SetCurStatus(m_bFight ? Common::MonsterState::CLOSETOTARGET : Common::MonsterState::PATROL);
    auto* ani = bone->GetComponent<MonsterAniController>();
    // A controller already on the bone's object is reused, so that two of them do not drive the
    // same body.
    if (!ani) ani = &bone->GetGameObject().AddComponent<MonsterAniController>();
    ani->InitMonsterAniController(attr, attr->MonsterInfo()->MonsterAniId, bone, Common::MonsterMotion::Normal,
                                  Common::MonsterEnvironment::Ground, Common::MonsterPoseStatus::Stand,
                                  m_bWalk ? Common::MonsterMoveStatus::Walk : Common::MonsterMoveStatus::Idle,
                                  Common::MonsterJumpStatus::Begin, Common::MonsterDirection::Forward,
                                  Common::MonsterOperateStatus::Idle, {});
    ani->PreLoadAni();
}

QEV_REGISTER_COMPONENT(MonsterShowcase)

}  // namespace Korvane::Qev::Logic::Monster
