// The class-wide front of the network layer: two server connections (account and game), one of them current,
// and what the rest of the client does with them: connect, send, the per-frame processing, reset, shutdown.
// Main thread only; handlers run inside ProcessNetwork.
#pragma once

#include <cstdint>
#include <string>

#include "net/game_msg_base.h"
#include "net/server_connect.h"

namespace Korvane::Qev::Network {

class NetworkMgr {
public:
    /// Fills the message factory; once, before any connection is opened.
    static void InitNetwork();
    /// true makes the account connection current, false the game connection.
    static void SwitchNetwork(bool bFirst);
    /// Clears the current connection's buffers and queues and connects it.
    static void ConnectNetwork(const std::string& ip, std::int32_t port);
    /// Queues msg on the current connection; a server-time request is dropped while the account one is current.
    static void SendMsg(MessagePtr msg);
    /// Dispatches every decoded inbound message of the current connection, then sends at most one request.
    static void ProcessNetwork();
    static void CloseNetwork();
    static void DestroyNetwork();
    static void Disconnect();
    static bool IsConnected();
    static bool CanReset();
    static void ResetNetwork();

    static ServerConnect& AccountConnection();
    static ServerConnect& GameConnection();
    static ServerConnect& Current();
    /// The message being dispatched, or null.
    static GameMsgBase* CurrentReadMsg() { return m_CurReadMsg; }

private:
    static GameMsgBase* m_CurReadMsg;
    static bool s_bAccountCurrent;
};

}  // namespace Korvane::Qev::Network
