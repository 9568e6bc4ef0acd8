#include "systems/extra/game_settings_logic.h"

#include "core/log/debug_ex.h"
#include "player/entity/main_player.h"
#include "player/logic/player_logic.h"
#include "resources/data/settings.h"

namespace Korvane::Qev::Logic::GameSetting {

using Data::Setting::GameConfigSetting;

bool GameSettingsLogic::IsThirdView() { return GameConfigSetting::IsThirdView(); }

void GameSettingsLogic::SetIsThirdView(bool value) {
    Player::MainPlayer* player = Player::PlayerLogic::GetMainPlayer();
    if (!player) {
        Common::DebugEx::LogError("GameSettingLogic IsThirdView, MainPlayer can not be null.");
        return;
    }
    // Riding or looking from afar keeps its own view; the choice waits until the player is back on foot.
    const auto mode = player->ViewMode();
    if (mode == Common::PersonViewMode::ThirdFar || mode == Common::PersonViewMode::ThirdMount) return;
    GameConfigSetting::SetIsThirdView(value);
    player->SetPersonView();
}

}  // namespace Korvane::Qev::Logic::GameSetting
