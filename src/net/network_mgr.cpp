/*
 * Forwards the client's network calls to whichever of two connections is current. In each call,
 * ProcessNetwork drains that connection's inbound queue into the NetMsgMap handlers and then lets
 * it send. s_bAccountCurrent alone decides the target, so calls made before and after a switch can
 * reach different connections.
 */
#include "net/network_mgr.h"

#include "core/log/debug_ex.h"
#include "net/msg_factory.h"
#include "net/net_msg_map.h"

namespace Korvane::Qev::Network {

using Common::DebugEx;

GameMsgBase* NetworkMgr::m_CurReadMsg = nullptr;
bool NetworkMgr::s_bAccountCurrent = true;

ServerConnect& NetworkMgr::AccountConnection() {
    static ServerConnect m_NetConn1;
    return m_NetConn1;
}

ServerConnect& NetworkMgr::GameConnection() {
    static ServerConnect m_NetConn2;
    return m_NetConn2;
}

ServerConnect& NetworkMgr::Current() { return s_bAccountCurrent ? AccountConnection() : GameConnection(); }

void NetworkMgr::InitNetwork() { MsgFactoryBuilder::BuilderFactory(); }

// Moves only the flag: the other connection keeps its socket and queues, but ProcessNetwork leaves
// them alone until it is current again.
void NetworkMgr::SwitchNetwork(bool bFirst) { s_bAccountCurrent = bFirst; }

void NetworkMgr::ConnectNetwork(const std::string& ip, std::int32_t port) {
    Current().InitServerConnect();
    Current().Connect(ip, port);
}

void NetworkMgr::SendMsg(MessagePtr msg) {
    if (!msg) return;
    if (s_bAccountCurrent && msg->GetMsgType() == GameMsgType::C2S_TIME_GETSERVERTIME) return;
    Current().SendMessage(std::move(msg));
}

void NetworkMgr::ProcessNetwork() {
    // Fixed for the whole call, so a handler that switches networks does not change which queue is
    // drained.
    ServerConnect& connection = Current();
    while (MessagePtr msg = connection.GetMessage()) {
        m_CurReadMsg = msg.get();
        // A handler that throws ends this frame's network step; the rest waits for the next frame.
        struct Clear {
            // Runs before msg is destroyed, so the pointer never dangles.
            ~Clear() { m_CurReadMsg = nullptr; }
        } clear;
        NetMsgMap::DispatchNetMsg(*msg);
    }
    connection.TrySendMsg();
}

void NetworkMgr::CloseNetwork() {
    Current().Dispose(true);
    DebugEx::Log(" Server close. ");
}

void NetworkMgr::DestroyNetwork() { CloseNetwork(); }

void NetworkMgr::Disconnect() { Current().Disconnect(); }

bool NetworkMgr::IsConnected() { return Current().IsConnected(); }

bool NetworkMgr::CanReset() { return Current().CanReset(); }

void NetworkMgr::ResetNetwork() { Current().Reset(); }

}  // namespace Korvane::Qev::Network
