/*
 * Maps a message type to a function that builds the message. BuilderFactory walks the message
 * classes and passes AddProductLine one Make instance for each; CreateMsgByType then finds the
 * creator and calls it. The table has to be filled first, since until then each lookup ends in the
 * error path.
 */
#include "net/msg_factory.h"

#include <fmt/format.h>

#include "core/log/debug_ex.h"
#include "net/messages/message_catalogue.h"

namespace Korvane::Qev::Network {

using Common::DebugEx;

std::unordered_map<std::uint16_t, MsgFactory::Creator> MsgFactory::s_MsgObjMap;

void MsgFactory::AddProductLine(Creator cm, std::uint16_t nType) {
    if (s_MsgObjMap.contains(nType))
        DebugEx::LogError(fmt::format("register repeat message create func, msg type: {}", nType));
    s_MsgObjMap.insert_or_assign(nType, std::move(cm));
}

MessagePtr MsgFactory::CreateMsgByType(std::uint16_t nType) {
    const auto it = s_MsgObjMap.find(nType);
    if (it != s_MsgObjMap.end()) return it->second();
    DebugEx::LogError(fmt::format("register none message create func, msg type: {}", nType));
    return std::make_unique<GameMsgBase>(nType);
}

void MsgFactory::Clear() { s_MsgObjMap.clear(); }

namespace {
template <class M>
MessagePtr Make() {
    return std::make_unique<M>();
}
}  // namespace

void MsgFactoryBuilder::BuilderFactory() {
    // Make<M> turns each class into a plain function of the same signature.
    ForEachMessageClass([]<class M>() { MsgFactory::AddProductLine(MsgFactory::Creator::Of(&Make<M>), M::MSG_TYPE); });
}

}  // namespace Korvane::Qev::Network
