// The login: the account server first, then the game server, then the role's state rebuilt from the login
// reply. Its state is class-wide; the logic manager owns the instance. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/logic/base_logic.h"

namespace Korvane::Qev::Logic::Login {

class LoginLogic : public BaseLogic {
public:
    static std::unique_ptr<LoginLogic> CreateLogic(Network::NetMsgObserver& netObserver);
    explicit LoginLogic(Network::NetMsgObserver& netObserver) : BaseLogic(netObserver) {}

    /// Account name sent at account login (device id, platform account id or a typed name).
    inline static std::string s_UserName;
    /// Sub-platform id; reported by the login-funnel report; nothing sets it.
    inline static std::uint8_t s_Spid = 0;
    /// Platform tag sent at account login: "GUEST", "Tessel" or the developer tag.
    inline static std::string s_PUID;
    /// Server id; read by the login-funnel report and the image-server exchange; nothing sets it.
    inline static std::int32_t s_ServerId = 0;
};

}  // namespace Korvane::Qev::Logic::Login
