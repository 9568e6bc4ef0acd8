/*
 * Connects the debug tip event to the overlay: a broadcast runs the static handler, which builds
 * the text with TipText and hands it to OverlayBridge on the broadcaster's thread.
 */
#include "core/log/fade_tips_logic.h"

#include "core/common/overlay_bridge.h"
#include "core/events/messenger.h"
#include "core/events/messenger_event_def.h"
#include "resources/data/system_tips.h"

namespace Korvane::Qev::Logic::FadeTips {

using Common::Callback;
using Common::Messenger;
using Common::MessengerEventDef;

std::unique_ptr<FadeTipsLogic> FadeTipsLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    // The handler is static, so the listener holds no pointer to the logic instance.
    Messenger<std::int32_t, std::int32_t>::AddListener(
        MessengerEventDef::DEBUG_LOG_FADETIPS,
        Callback<std::int32_t, std::int32_t>::Of(&FadeTipsLogic::OnDeubgLogFadeTips));
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<FadeTipsLogic>(new FadeTipsLogic(netObserver));
}

void FadeTipsLogic::OnDeubgLogFadeTips([[maybe_unused]] std::int32_t nLogLevel, std::int32_t nErrorCode) {
    Common::OverlayBridge::FadeTip(TipText(nErrorCode));
}

std::string FadeTipsLogic::TipText(std::int32_t nErrorCode) {
    // No separator is inserted, so any space must come from the tip itself: "Code " with 42 gives
    // "Code 42".
    return Data::Tips::SystemTips::GetTipsContent(ERROR_DEBUGLOG_TIP) + std::to_string(nErrorCode);
}

}  // namespace Korvane::Qev::Logic::FadeTips
