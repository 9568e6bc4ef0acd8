/*
 * Drives a staged fight through MonsterLogic and the main player's controls. Start launches the
 * Spawn coroutine, which waits for the player, adds the listed monsters and then lets them all
 * loose together; the fire button's events go separately through HoldFire.
 */
#include "combat/showcase/fight_showcase.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <sstream>

#include "combat/monster/monster_data.h"
#include "combat/monster_logic/monster.h"
#include "combat/monster_logic/monster_logic.h"
#include "core/log/debug_ex.h"
#include "engine/scene/game_object.h"
#include "player/attr/player_attr.h"
#include "player/control/first_person_controller.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"

namespace Korvane::Qev::Logic::Monster {
namespace {

// Does nothing when there is no player, when its movement controller is of another type, or when
// the operate control is missing, so it may be called at any time.
void HoldFire(bool on) {
    Player::MainPlayer* player = Player::PlayerLogic::GetMainPlayer();
    auto* pc = player ? dynamic_cast<Player::FirstPersonController*>(player->MoveCtrl().Get()) : nullptr;
    if (pc && pc->OperateCtrl()) pc->OperateCtrl()->SetFireButton(on);
}

}  // namespace

std::vector<std::int32_t> FightShowcase::MonsterIds() const {
    std::vector<std::int32_t> ids;
    std::istringstream words(m_strMonsters);
    for (std::string word; words >> word;) {
        std::int32_t id = 0;
        // The end check rejects words that merely begin with digits: "1001 10a 1002" yields 1001
        // and 1002.
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), id);
        if (ec != std::errc{} || end != word.data() + word.size()) {
            Common::DebugEx::LogError(std::string(GetGameObject().Name()) + ": not a monster id: " + word);
            continue;
        }
        ids.push_back(id);
    }
    return ids;
}

void FightShowcase::Start() { StartTask(Spawn()); }

Engine::Task<> FightShowcase::Spawn() {
    // The monsters fight the main player, which comes once the scene's world has loaded.
    while (!Player::PlayerLogic::GetMainPlayer()) co_await Engine::NextFrame{};
    if (m_nPlayerAttack > 0)
        if (Player::MainPlayer* player = Player::PlayerLogic::GetMainPlayer(); player->RoleAttr())
            player->RoleAttr()->ChangeBaseAttr({{Common::PlayerAttribute::ATTACK_PHY, m_nPlayerAttack}});
    const std::vector<std::int32_t> ids = MonsterIds();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // The angle runs from +Z towards +X. With four ids and radius 6, the first stands at (0,
        // 0, 6) from the centre and the second at (6, 0, 0). The divisor is the full id count, so
        // a refused monster leaves a gap.
        const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(ids.size());
        const Engine::Vec3 at = m_v3Centre + Engine::Vec3{std::sin(angle), 0, std::cos(angle)} * m_fRadius;
        const MonsterData data(ids[i], at, Common::MonsterCreateType::None);
        Monster* monster = MonsterLogic::AddMonster(&data);
        if (!monster) {
            Common::DebugEx::LogError(std::string(GetGameObject().Name()) + ": monster " + std::to_string(ids[i]) +
                                      " was refused");
            continue;
        }
        // The registry names a monster by its clock-made id; the page's own name lets a script find its bar.
        monster->GetGameObject().SetName("Mst_" + std::to_string(ids[i]));
    }
    // As the first mission's start does: the held-back monsters enter the world.
    MonsterLogic::ResetMonsterArray();
}

// HandledEvents asks for pointer down and up alone, so anything but a press is a release.
void FightFireButton::OnUIEvent(Engine::UIEvent kind, Engine::PointerEventData&) {
    HoldFire(kind == Engine::UIEvent::PointerDown);
}

// Lets go of the trigger if the button is disabled while held, when the pointer-up may not arrive.
void FightFireButton::OnDisable() { HoldFire(false); }

QEV_REGISTER_COMPONENT(FightShowcase)
QEV_REGISTER_COMPONENT(FightFireButton)

}  // namespace Korvane::Qev::Logic::Monster
