// Turns a frame's message type into a fresh, empty message of the right class. Filled once at start-up, before
// any connection exists, and only read afterwards (from the receive threads), so it takes no lock.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "core/events/callback.h"
#include "net/game_msg_base.h"

namespace Korvane::Qev::Network {

class MsgFactory {
public:
    using Creator = Common::RCallback<MessagePtr>;

    /// Registers cm for nType; a repeated type logs an error and the later creator wins.
    static void AddProductLine(Creator cm, std::uint16_t nType);
    /// A new message of nType; for an unknown type an error is logged and a bare GameMsgBase is returned.
    static MessagePtr CreateMsgByType(std::uint16_t nType);
    static bool Empty() { return s_MsgObjMap.empty(); }
    /// Empties the table; tests rebuild it.
    static void Clear();

private:
    static std::unordered_map<std::uint16_t, Creator> s_MsgObjMap;
};

/// Fills the factory with one creator for every concrete message class.
class MsgFactoryBuilder {
public:
    static void BuilderFactory();
};

}  // namespace Korvane::Qev::Network
