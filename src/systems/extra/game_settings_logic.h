// The stored choice between first-person and third-person view, kept in the game settings file; the HUD's view
// button changes it and the main player reads it. No state of its own. Main thread only.
#pragma once

#include <cstdint>

namespace Korvane::Qev::Logic::GameSetting {

class GameSettingsLogic {
public:
    static bool IsThirdView();
    /// Stores the choice and re-applies the main player's view; nothing while it rides or looks from afar.
    static void SetIsThirdView(bool value);
};

}  // namespace Korvane::Qev::Logic::GameSetting
