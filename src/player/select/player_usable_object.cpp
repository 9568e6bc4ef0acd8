/*
 * Handles the talk action on a player's body by opening the social window for that player. The
 * body's player must be set through SetPlayerObj first; without one the action logs an error and
 * stops.
 */
#include "player/select/player_usable_object.h"

#include "core/log/debug_ex.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "windows/input/ui_input_listener.h"

namespace Korvane::Qev::Logic::Player {

Player* PlayerUsableObject::PlayerObj() const { return m_Player.Get(); }

void PlayerUsableObject::SetPlayerObj(Player* player) { m_Player = player; }

void PlayerUsableObject::OnExcuteDelayTalk(const Engine::RaycastHit&, Engine::Transform*) {
    const Player* player = PlayerObj();
    if (!player) {
        Common::DebugEx::LogError("PlayerUsableObject OnExcuteDelayTalk player is null");
        return;
    }
    const MainPlayer* main = PlayerLogic::GetMainPlayer();
    // Both roles' attributes are needed for the checks below, so a missing one ends the action
    // quietly.
    if (!main || !main->RoleAttr() || !player->RoleAttr()) return;
    // Equal role ids mean the main player's own body, which opens no window.
    if (player->RoleAttr()->RoleId() == main->RoleAttr()->RoleId()) return;
    if (main->RoleAttr()->RoleLocation() == Common::PlayerLocation::SurviveBattle) return;
    UIStructure::UIInputListener::OpenSociality(*player);
}

QEV_REGISTER_COMPONENT(PlayerUsableObject)

}  // namespace Korvane::Qev::Logic::Player
