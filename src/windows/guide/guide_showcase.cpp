/*
 * Polls each frame until a main player exists, then reports entering the training map once; a flag
 * turns later frames into no-ops.
 */
#include "windows/guide/guide_showcase.h"

#include "player/logic/player_logic.h"
#include "systems/guide/guide_logic.h"

namespace Korvane::Qev::UIStructure {

void GuideShowcase::Update() {
    if (m_bStarted || !Logic::Player::PlayerLogic::GetMainPlayer()) return;
    m_bStarted = true;
    Logic::Guide::GuideLogic::CheckAndBeginGuide(Common::GuideBeginEvent::EnterTrainingMap, 0);
}

QEV_REGISTER_COMPONENT(GuideShowcase)

}  // namespace Korvane::Qev::UIStructure
