// The logic singleton that turns a logged code into a fading tip for the player: any part that wants a code
// shown broadcasts "DEBUG_LOG_FADETIPS" with a level and the code. It keeps no state; the logic manager owns it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/logic/base_logic.h"

namespace Korvane::Qev::Logic::FadeTips {

class FadeTipsLogic : public BaseLogic {
public:
    /// The system tip that heads the text; the code follows it.
    static constexpr std::string_view ERROR_DEBUGLOG_TIP = "Error_DebugLog";

    /// Adds the class-wide listener of "DEBUG_LOG_FADETIPS", then makes the logic with the shared observer.
    static std::unique_ptr<FadeTipsLogic> CreateLogic(Network::NetMsgObserver& netObserver);
    /// Shows the tip for the code; the level is not used.
    static void OnDeubgLogFadeTips(std::int32_t nLogLevel, std::int32_t nErrorCode);
    /// The tip's text: the "Error_DebugLog" system tip immediately followed by the code in decimal.
    static std::string TipText(std::int32_t nErrorCode);

private:
    explicit FadeTipsLogic(Network::NetMsgObserver& netObserver) : BaseLogic(netObserver) {}
};

}  // namespace Korvane::Qev::Logic::FadeTips
