/*
 * Fills the two widgets once at start, giving the name plate the main camera before its texts; a
 * widget whose object reference or component is absent is skipped without a message.
 */
#include "player/show/player_show_showcase.h"

#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace Korvane::Qev::Logic::Player {

void PlayerShowShowcase::Start() {
    if (m_NamePlate)
        if (auto* plate = m_NamePlate->GetComponent<PlayerNameShow>()) {
            plate->InitPersonName(Engine::Camera::Main());
            plate->RefreshPersonName(m_strName, m_nStarVaultLv, false, true, true, true);
        }
    if (m_Bubble)
        if (auto* bubble = m_Bubble->GetComponent<PlayerChatBubble>()) bubble->RefreshBubble(m_strLine);
}

QEV_REGISTER_COMPONENT(PlayerShowShowcase)

}  // namespace Korvane::Qev::Logic::Player
