// One TCP client connection to one server: resolving, connecting and retrying, sending one frame at a time,
// receiving and cutting bytes into messages, and handing them to the main thread through a queue. The network
// manager owns two, one for the account server and one for the game server.
//
// All socket work runs on the connection's own worker thread: the main thread queues requests, takes decoded
// messages and posts its socket operations there. Every completion belongs to the socket it was started on and
// is ignored once that socket has been replaced or disposed.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "net/game_msg_base.h"
#include "net/memory_buffer.h"

namespace Korvane::Qev::Network {

class ServerConnect {
public:
    static constexpr std::int32_t s_nReadBufferSize = 1048576;
    static constexpr std::int32_t s_nWriteBufferSize = 1048576;
    /// The highest attempt number; the attempt after it is not made.
    static constexpr std::int32_t m_MaxTryCnt = 19;
    /// Seconds between attempts.
    static constexpr std::int32_t m_TryWaittime = 1;

    /// While set, no connection attempt is made. Only the login flow touches it, to clear it.
    static std::atomic<bool> Blocked;
    /// Set while the application is in the background: no attempts, and the connection closes once its
    /// outbound list has been sent.
    static std::atomic<bool> FocusBlocked;
    /// The game login is complete. Cleared by every new socket; before it only login traffic is sent.
    static std::atomic<bool> Logined;

    ServerConnect();
    ~ServerConnect();
    ServerConnect(const ServerConnect&) = delete;
    ServerConnect& operator=(const ServerConnect&) = delete;

    // Main thread.
    /// Clears both buffers, the inbound queue and the outbound list.
    void InitServerConnect();
    /// Starts a series of attempts on host and port; ignored while an attempt is under way.
    void Connect(std::string server, std::int32_t port);
    /// Queues a request; a request made while disconnected starts a series of attempts.
    void SendMessage(MessagePtr Msg);
    /// Sends at most one queued request: the newest, or before login the newest login request.
    void TrySendMsg();
    /// The oldest decoded inbound message, or none.
    MessagePtr GetMessage();
    /// Starts a new series of attempts from attempt 0.
    void Reset();
    /// Shuts the socket down gracefully.
    void Disconnect();
    /// Closes the socket, cancels a pending retry and forgets the target; host, port and queues stay.
    void Dispose() { Dispose(true); }
    void Dispose(bool disposing);

    bool IsConnected() const { return m_bConnected; }
    bool CanReset() const;
    std::size_t WriteMsgQueueCount() const;
    /// A request is being written to the socket.
    bool IsSending() const { return m_bSending; }
    std::int32_t PingTime() const { return m_PingTime; }
    std::int32_t TryCount() const { return m_TryCnt; }
    bool IsConnecting() const { return m_bConnecting || m_bRetryPending; }
    /// Connects started on this connection since it was made.
    std::uint32_t AttemptsMade() const { return m_nAttempts; }

    /// One attempt, or giving up after the last; runs on the worker thread whoever asks.
    void ReConnect();

    /// The wait between attempts; tests shorten it.
    void SetTryWait(std::chrono::milliseconds wait) { m_nTryWaitMs = static_cast<std::int32_t>(wait.count()); }

private:
    struct Impl;
    struct Socket;

    // Worker thread.
    void DoReConnect();
    bool CheckIPAddress();
    void ReinitSocket();
    void PostDisconnectMsg();
    void FailAttempt();
    void OnConnected(const std::shared_ptr<Socket>& socket, bool ok, const std::string& error);
    void BeginRecv(const std::shared_ptr<Socket>& socket);
    void OnReceived(const std::shared_ptr<Socket>& socket, bool ok, bool closed, std::size_t n,
                    const std::string& error);
    void DoSend(const std::shared_ptr<Socket>& socket, MessagePtr msg);
    void OnSent(const std::shared_ptr<Socket>& socket, const std::string& error);
    void DoDispose(bool disposing);
    bool IsCurrent(const std::shared_ptr<Socket>& socket) const;
    void Enqueue(MessagePtr msg);

    std::unique_ptr<Impl> m_impl;

    std::atomic<bool> m_bConnecting{false};
    std::atomic<bool> m_bRetryPending{false};
    std::atomic<bool> m_bSending{false};
    std::atomic<bool> m_bConnected{false};
    std::atomic<std::int32_t> m_TryCnt{0};
    std::atomic<std::uint32_t> m_nAttempts{0};
    std::atomic<std::int32_t> m_nTryWaitMs{m_TryWaittime * 1000};
    std::int32_t m_PingTime = 0;  // nothing measures it

    NetReadBuffer m_Readbuffer{s_nReadBufferSize};     // worker thread
    NetWriteBuffer m_Writebuffer{s_nWriteBufferSize};  // worker thread

    mutable std::mutex m_ReadLock;
    std::deque<MessagePtr> m_ReadMsgQueue;
    mutable std::mutex WriteLock;
    std::vector<MessagePtr> m_WriteMsgQueue;

    mutable std::mutex m_TargetLock;
    std::string strServer;
    std::int32_t nPort = 0;
};

}  // namespace Korvane::Qev::Network
