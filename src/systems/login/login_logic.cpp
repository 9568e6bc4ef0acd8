#include "systems/login/login_logic.h"

namespace Korvane::Qev::Logic::Login {

std::unique_ptr<LoginLogic> LoginLogic::CreateLogic(Network::NetMsgObserver& netObserver) {
    return std::make_unique<LoginLogic>(netObserver);
}

}  // namespace Korvane::Qev::Logic::Login
