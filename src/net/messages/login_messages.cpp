/*
 * Renders login values as text: kick reasons as member names for display or logs, and channel
 * parameters as JSON built from the Members() list of the concrete class.
 */
#include "net/messages/login_messages.h"

#include <nlohmann/json.hpp>

namespace Korvane::Qev::Network::Login {

std::string KickTypeName(KickType type) {
    switch (type) {
        case KickType::emNone:
            return "emNone";
        case KickType::emOtherPlaceLogin:
            return "emOtherPlaceLogin";
        case KickType::emHaveLock:
            return "emHaveLock";
        case KickType::emGmKick:
            return "emGmKick";
        case KickType::emServerKick:
            return "emServerKick";
        case KickType::emOtherErr:
            return "emOtherErr";
    }
    // Reached by values outside the enum: 9 gives "9".
    return std::to_string(static_cast<int>(type));
}

std::string PlatformMsgParam::ToString() const {
    // The ordered variant keeps the order of Members(); the default json type would sort the keys.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& member : Members()) object[std::string(member.m_key)] = *member.m_value;
    // Invalid UTF-8 is replaced rather than thrown on.
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Korvane::Qev::Network::Login
