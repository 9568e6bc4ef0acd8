/*
 * Routes a received message to the handlers registered for its type. Observers keep their own list
 * of handlers and enter it into the shared, locked table while enabled; NetBehaviour ties that to
 * its enable, disable and destroy calls. Stored handler sets are never changed in place, so a
 * dispatch can go on using the one it fetched.
 */
#include "net/net_msg_map.h"

#include <fmt/format.h>

#include "core/log/debug_ex.h"

namespace Korvane::Qev::Network {

using Common::DebugEx;

std::mutex NetMsgMap::s_Lock;
std::unordered_map<std::uint16_t, std::shared_ptr<const MsgHandler>> NetMsgMap::s_MsgMap;

void NetMsgMap::RegistMsgProcessor(std::uint16_t msgType, const MsgHandler& msgProcessor) {
    std::lock_guard lock(s_Lock);
    auto& entry = s_MsgMap[msgType];
    // Builds a new set instead of extending the old one, which a running dispatch may still hold.
    entry = std::make_shared<const MsgHandler>(entry ? *entry + msgProcessor : msgProcessor);
}

void NetMsgMap::UnRegistMsgProcessor(std::uint16_t nMsgType, const MsgHandler& msgProcessor) {
    std::lock_guard lock(s_Lock);
    const auto it = s_MsgMap.find(nMsgType);
    if (it == s_MsgMap.end()) return;
    auto rest = *it->second - msgProcessor;
    // Dropping the empty entry keeps Has truthful.
    if (rest.Empty())
        s_MsgMap.erase(it);
    else
        it->second = std::make_shared<const MsgHandler>(std::move(rest));
}

bool NetMsgMap::Has(std::uint16_t msgType) {
    std::lock_guard lock(s_Lock);
    return s_MsgMap.contains(msgType);
}

void NetMsgMap::DispatchNetMsg(GameMsgBase& Msg) {
    std::shared_ptr<const MsgHandler> handlers;
    {
        std::lock_guard lock(s_Lock);
        const auto it = s_MsgMap.find(Msg.GetMsgType());
        if (it == s_MsgMap.end()) return;
        // Copying the pointer lets the handlers run after the lock is released, so they may
        // register or unregister without deadlock. A handler removed meanwhile can still get this
        // message.
        handlers = it->second;
    }
    if (!handlers || handlers->Empty()) {
        DebugEx::LogError(fmt::format("MsgEntry is null ,ID:{}", Msg.GetMsgType()));
        return;
    }
    (*handlers)(Msg);
}

void NetMsgObserver::AddNetMsgProcessor(std::uint16_t msgType, MsgHandler processor) {
    // Remembered even while disabled, so that a later Enable registers it.
    m_ProcessorList.emplace_back(msgType, processor);
    if (m_bEnable) NetMsgMap::RegistMsgProcessor(msgType, processor);
}

void NetMsgObserver::Enable() {
    m_bEnable = true;
    EnableProcessor();
}

void NetMsgObserver::Disable() {
    DisableProcessor();
    m_bEnable = false;
}

void NetMsgObserver::EnableProcessor() {
    for (const auto& pair : m_ProcessorList) NetMsgMap::RegistMsgProcessor(pair.GetMsgType(), pair.GetProcessor());
}

void NetMsgObserver::DisableProcessor() {
    for (const auto& pair : m_ProcessorList) NetMsgMap::UnRegistMsgProcessor(pair.GetMsgType(), pair.GetProcessor());
}

void NetMsgObserver::ClearNetMsgProcessor() {
    // Must come before the clear, as unregistering walks this list.
    DisableProcessor();
    m_ProcessorList.clear();
}

void NetBehaviour::OnEnable() {
    if (m_NetObserver) m_NetObserver->Enable();
}
void NetBehaviour::OnDisable() {
    if (m_NetObserver) m_NetObserver->Disable();
}
void NetBehaviour::OnDestroy() {
    if (!m_NetObserver) return;
    m_NetObserver->ClearNetMsgProcessor();
    m_NetObserver.reset();
}

}  // namespace Korvane::Qev::Network
