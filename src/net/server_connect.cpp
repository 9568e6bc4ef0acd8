/*
 * Runs one TCP connection as a state machine on a worker thread, fed by calls from the main
 * thread. Public calls set atomic flags and post tasks; DoReConnect resolves, opens and connects,
 * OnConnected starts a chain of reads, and OnReceived decodes each read into the inbound queue.
 * Failed attempts go through a timed retry back to DoReConnect. Sending takes one request at a
 * time from the outbound list, encodes it into the single write buffer and frees the slot in
 * OnSent. Queues and target are shared under mutexes; buffers, socket and timer belong to the
 * worker.
 */
#include "net/server_connect.h"

#include <optional>
#include <thread>

#include <fmt/format.h>
#include <asio.hpp>

#include "core/common/overlay_bridge.h"
#include "core/log/debug_ex.h"
#include "engine/platform/log.h"
#include "net/frame_decoder.h"
#include "net/game_msg_type.h"
#include "net/messages/login_messages.h"

namespace Korvane::Qev::Network {

using asio::ip::tcp;
using Common::DebugEx;

std::atomic<bool> ServerConnect::Blocked{false};
std::atomic<bool> ServerConnect::FocusBlocked{false};
std::atomic<bool> ServerConnect::Logined{false};

/// One socket; completions hold it, so they can tell whether it is still the connection's.
struct ServerConnect::Socket {
    explicit Socket(asio::io_context& io) : m_socket(io) {}
    tcp::socket m_socket;
};

// m_io comes first because the guard, the timer and the sockets are built on it. m_work keeps
// run() from returning while there is nothing to do.
struct ServerConnect::Impl {
    asio::io_context m_io;
    asio::executor_work_guard<asio::io_context::executor_type> m_work = asio::make_work_guard(m_io);
    asio::steady_timer m_retry{m_io};
    std::shared_ptr<Socket> m_CliSocket;
    std::optional<tcp::endpoint> m_IpEndPoint;
    // Bumped by Dispose: a retry scheduled before it belongs to a series that is over.
    std::uint64_t m_nSeries = 0;
    std::thread m_worker;
};

namespace {
bool IsLoginTraffic(std::uint16_t type) {
    return type == GameMsgType::C2S_AUTH_SESSION || type == GameMsgType::C2S_ACCT_LOGIN ||
           type == GameMsgType::C2S_ACCT_SEND_CREATE_ROLE || type == GameMsgType::C2S_TIME_GETSERVERTIME;
}
}  // namespace

ServerConnect::ServerConnect() : m_impl(std::make_unique<Impl>()) {
    // A single thread runs the loop, so posted tasks and completions never overlap and the
    // worker's own state needs no lock.
    m_impl->m_worker = std::thread([this] { m_impl->m_io.run(); });
}

ServerConnect::~ServerConnect() {
    // DoDispose is queued ahead of the stop, so the socket is closed before the loop ends. The
    // join must come before m_impl goes, since the thread runs on its m_io.
    Dispose(true);
    m_impl->m_work.reset();
    asio::post(m_impl->m_io, [this] { m_impl->m_io.stop(); });
    m_impl->m_worker.join();
}

void ServerConnect::InitServerConnect() {
    // Posted, because the buffers belong to the worker; a Connect that follows queues its attempt
    // behind this clearing.
    asio::post(m_impl->m_io, [this] {
        m_Readbuffer.Clear();
        m_Writebuffer.Clear();
    });
    {
        std::lock_guard lock(m_ReadLock);
        m_ReadMsgQueue.clear();
    }
    std::lock_guard lock(WriteLock);
    m_WriteMsgQueue.clear();
}

void ServerConnect::Connect(std::string server, std::int32_t port) {
    // Also ignored during the wait between attempts; host and port then stay as they were.
    if (IsConnecting()) return;
    {
        std::lock_guard lock(m_TargetLock);
        strServer = std::move(server);
        nPort = port;
    }
    // Set before the post, so a second call in the same frame already sees an attempt under way.
    m_bConnecting = true;
    m_TryCnt = 0;
    asio::post(m_impl->m_io, [this] { DoReConnect(); });
}

// Does not ask IsConnecting: DoReConnect cancels a pending wait and replaces the socket, which
// makes the completion of an earlier attempt stale.
void ServerConnect::Reset() {
    m_TryCnt = 0;
    ReConnect();
}

void ServerConnect::ReConnect() {
    m_bConnecting = true;
    asio::post(m_impl->m_io, [this] { DoReConnect(); });
}

bool ServerConnect::CanReset() const {
    std::lock_guard lock(m_TargetLock);
    return !strServer.empty() && nPort > 0;
}

std::size_t ServerConnect::WriteMsgQueueCount() const {
    std::lock_guard lock(WriteLock);
    return m_WriteMsgQueue.size();
}

void ServerConnect::SendMessage(MessagePtr Msg) {
    if (!Msg) return;
    const bool isTimeRequest = Msg->GetMsgType() == GameMsgType::C2S_TIME_GETSERVERTIME;
    // Offline, an ordinary request starts a series and still joins the list below, so it can go
    // out after connecting; a time request is dropped instead.
    if (!m_bConnected && !IsConnecting()) {
        if (isTimeRequest) return;
        DebugEx::Log("SendMessage 网络失效...重新链接。。。");
        m_TryCnt = 0;
        ReConnect();
    }
    if (isTimeRequest && !Logined) return;
    std::lock_guard lock(WriteLock);
    m_WriteMsgQueue.push_back(std::move(Msg));
}

void ServerConnect::TrySendMsg() {
    if (!m_bConnected || m_bSending) return;
    MessagePtr taken;
    {
        std::lock_guard lock(WriteLock);
        const bool logined = Logined;
        // Newest first: the scan runs from the last entry.
        for (auto it = m_WriteMsgQueue.rbegin(); it != m_WriteMsgQueue.rend(); ++it) {
            if (logined || IsLoginTraffic((*it)->GetMsgType())) {
                taken = std::move(*it);
                // A reverse iterator's base() points one past its element, so next(it).base() is
                // the element itself: with A, B, C queued and it on C, C is erased.
                m_WriteMsgQueue.erase(std::next(it).base());
                break;
            }
        }
    }
    if (!taken) return;
    // Claims the write buffer until DoSend gives up or OnSent runs; calls in between return at the
    // top.
    m_bSending = true;
    asio::post(m_impl->m_io, [this, msg = std::move(taken)]() mutable { DoSend(m_impl->m_CliSocket, std::move(msg)); });
}

MessagePtr ServerConnect::GetMessage() {
    std::lock_guard lock(m_ReadLock);
    if (m_ReadMsgQueue.empty()) return nullptr;
    MessagePtr msg = std::move(m_ReadMsgQueue.front());
    m_ReadMsgQueue.pop_front();
    return msg;
}

void ServerConnect::Disconnect() {
    asio::post(m_impl->m_io, [this] {
        if (!m_impl->m_CliSocket || !m_bConnected) return;
        asio::error_code ec;
        m_impl->m_CliSocket->m_socket.shutdown(tcp::socket::shutdown_both, ec);
    });
}

void ServerConnect::Dispose(bool disposing) {
    // Cleared here so the caller sees the new state at once, and again in DoDispose because a
    // worker task may set them in between.
    m_bConnected = false;
    m_bConnecting = false;
    m_bRetryPending = false;
    m_bSending = false;
    asio::post(m_impl->m_io, [this, disposing] { DoDispose(disposing); });
}

void ServerConnect::DoDispose(bool disposing) {
    // cancel() cannot recall a wait whose completion is already queued with success; the changed
    // number makes FailAttempt's handler ignore it.
    ++m_impl->m_nSeries;
    m_impl->m_retry.cancel();
    if (m_impl->m_CliSocket && disposing) {
        asio::error_code ec;
        m_impl->m_CliSocket->m_socket.close(ec);
    }
    m_impl->m_CliSocket.reset();
    m_impl->m_IpEndPoint.reset();
    m_bConnected = false;
    m_bConnecting = false;
    m_bRetryPending = false;
    m_bSending = false;
}

bool ServerConnect::IsCurrent(const std::shared_ptr<Socket>& socket) const {
    return socket && socket == m_impl->m_CliSocket;
}

void ServerConnect::Enqueue(MessagePtr msg) {
    std::lock_guard lock(m_ReadLock);
    m_ReadMsgQueue.push_back(std::move(msg));
}

// Travels through the inbound queue, so handlers get it on the main thread after the messages
// decoded earlier.
void ServerConnect::PostDisconnectMsg() {
    Enqueue(std::make_unique<Login::MsgDisconnected>());
    Engine::Log::Warning("Disconnect");
}

bool ServerConnect::CheckIPAddress() {
    // Emptied first, so a failed lookup leaves no old address; DoReConnect ignores the result and
    // tests this field.
    m_impl->m_IpEndPoint.reset();
    std::string host;
    std::int32_t port = 0;
    {
        std::lock_guard lock(m_TargetLock);
        host = strServer;
        port = nPort;
    }
    asio::error_code ec;
    const auto address = asio::ip::make_address(host, ec);
    if (!ec) {
        m_impl->m_IpEndPoint.emplace(address, static_cast<std::uint16_t>(port));
        return true;
    }
    // Not a numeric address: a host name.
    tcp::resolver resolver(m_impl->m_io);
    // Blocks the worker until the lookup ends, during which no other completion of this connection
    // runs.
    const auto results = resolver.resolve(host, std::to_string(port), ec);
    if (ec) {
        DebugEx::LogError("Connect:" + ec.message());
        return false;
    }
    if (results.empty()) return false;
    m_impl->m_IpEndPoint = results.begin()->endpoint();
    return true;
}

// Closing the old socket makes its pending operations complete with an error, which IsCurrent then
// filters out because m_CliSocket has moved on.
void ServerConnect::ReinitSocket() {
    Logined = false;
    DebugEx::Log("Reinit socket.");
    if (m_impl->m_CliSocket) {
        asio::error_code ec;
        m_impl->m_CliSocket->m_socket.close(ec);
        m_impl->m_CliSocket.reset();
    }
    m_bConnected = false;
    if (m_impl->m_IpEndPoint) {
        auto socket = std::make_shared<Socket>(m_impl->m_io);
        asio::error_code ec;
        socket->m_socket.open(m_impl->m_IpEndPoint->protocol(), ec);
        if (ec)
            DebugEx::LogError("ReinitSocket:" + ec.message());
        else
            m_impl->m_CliSocket = std::move(socket);
    } else {
        DebugEx::LogError("ServerConnect.ReinitSocket m_IpEndPoint can not be empty");
    }
    // A send in flight belonged to the old socket, and so did the bytes in both buffers.
    m_bSending = false;
    m_Readbuffer.Clear();
    m_Writebuffer.Clear();
}

void ServerConnect::DoReConnect() {
    // A reset during the wait between attempts starts over: the old wait must not fire into the new attempt.
    m_impl->m_retry.cancel();
    m_bConnecting = true;
    m_bRetryPending = false;
    if (FocusBlocked || Blocked) {
        // No retry is scheduled; a later Connect, request or reset has to start the next series.
        m_bConnecting = false;
        return;
    }
    Common::OverlayBridge::SetWaitPanelActive(true);
    // Attempts are numbered 0 to 19, so a full series makes 20; number 20 lands here, resets the
    // count and reports the loss.
    if (m_TryCnt > m_MaxTryCnt) {
        m_TryCnt = 0;
        PostDisconnectMsg();
        Common::OverlayBridge::SetWaitPanelActive(false);
        m_bConnecting = false;
        return;
    }
    DebugEx::Log(fmt::format("try connect {0}", m_TryCnt.load()));
    try {
        CheckIPAddress();
        ReinitSocket();
        if (!m_impl->m_IpEndPoint || !m_impl->m_CliSocket) {
            m_bConnecting = false;
            DebugEx::LogError("ServerConnect.ReConnect m_IpEndPoint can not be null");
            FailAttempt();
            return;
        }
        const tcp::endpoint target = *m_impl->m_IpEndPoint;
        DebugEx::Log(fmt::format("Begin to connect server ip:{} port:{}", target.address().to_string(), target.port()));
        auto socket = m_impl->m_CliSocket;
        ++m_nAttempts;
        // The handler holds its own reference, so the socket outlives a replacement until the
        // completion has run.
        socket->m_socket.async_connect(target, [this, socket](const asio::error_code& ec) {
            OnConnected(socket, !ec, ec ? ec.message() : std::string{});
        });
    } catch (const std::exception& e) {
        m_bConnecting = false;
        DebugEx::LogError(std::string("ReConnect::::") + e.what());
        FailAttempt();
    }
}

void ServerConnect::FailAttempt() {
    m_bRetryPending = true;
    const std::uint64_t series = m_impl->m_nSeries;
    m_impl->m_retry.expires_after(std::chrono::milliseconds(m_nTryWaitMs.load()));
    m_impl->m_retry.async_wait([this, series](const asio::error_code& ec) {
        // The count grows only after the wait, so a failed attempt 0 leads to attempt 1 a second
        // later by default.
        if (ec || series != m_impl->m_nSeries) return;
        ++m_TryCnt;
        DoReConnect();
    });
}

void ServerConnect::OnConnected(const std::shared_ptr<Socket>& socket, bool ok, const std::string& error) {
    if (!IsCurrent(socket)) return;
    m_bConnecting = false;
    if (ok) {
        m_TryCnt = 0;
        Common::OverlayBridge::SetWaitPanelActive(false);
        if (socket->m_socket.is_open()) {
            m_bConnected = true;
            DebugEx::Log(" Server connect suc");
            BeginRecv(socket);
        } else {
            DebugEx::Log(" Server connect fail");
        }
        return;
    }
    Engine::Log::Warning("ServerConnect connect failed: " + error);
    FailAttempt();
}

void ServerConnect::BeginRecv(const std::shared_ptr<Socket>& socket) {
    // Reads behind the bytes still held, so a frame may arrive over several reads.
    const auto room = static_cast<std::size_t>(m_Readbuffer.GetCapacity() - m_Readbuffer.GetBufferPos());
    socket->m_socket.async_read_some(asio::buffer(m_Readbuffer.Data() + m_Readbuffer.GetBufferPos(), room),
                                     [this, socket](const asio::error_code& ec, std::size_t n) {
                                         OnReceived(socket, !ec, ec == asio::error::eof, n,
                                                    ec ? ec.message() : std::string{});
                                     });
}

void ServerConnect::OnReceived(const std::shared_ptr<Socket>& socket, bool ok, bool closed, std::size_t n,
                               const std::string& error) {
    if (!IsCurrent(socket)) return;
    if (closed || (ok && n == 0)) {
        // The server closed the connection. No reconnection now; the next request starts one.
        m_bConnected = false;
        return;
    }
    if (ok) {
        m_Readbuffer.SetBufferPos(m_Readbuffer.GetBufferPos() + static_cast<std::int32_t>(n));
        if (FrameDecoder::DecodeMsgCumulative(m_Readbuffer, [this](MessagePtr msg) { Enqueue(std::move(msg)); })) {
            // The next read starts only after decoding, so the buffer is never filled and parsed
            // at the same time.
            BeginRecv(socket);
            return;
        }
    }
    Engine::Log::Warning("ServerConnect receive failed: " + (ok ? std::string("bad frame length") : error));
    m_TryCnt = 0;
    DoReConnect();
}

void ServerConnect::DoSend(const std::shared_ptr<Socket>& socket, MessagePtr msg) {
    if (!IsCurrent(socket) || !m_bConnected) {
        // The socket went while the request waited for the worker: keep it for the next connection.
        {
            std::lock_guard lock(WriteLock);
            // Goes to the end of the list, so at this moment it counts as the newest request for
            // TrySendMsg.
            m_WriteMsgQueue.push_back(std::move(msg));
        }
        m_bSending = false;
        return;
    }
    m_Writebuffer.Clear();
    if (!msg->EncodeMessage(m_Writebuffer) || m_Writebuffer.GetBufferPos() <= 0) {
        DebugEx::LogError(fmt::format("TrySendMsg error,message {} does not fit into {} bytes", msg->GetMsgType(),
                                      s_nWriteBufferSize));
        m_Writebuffer.Clear();
        m_bSending = false;
        return;
    }
    asio::async_write(
        socket->m_socket, asio::buffer(m_Writebuffer.Data(), m_Writebuffer.GetBufferPos()),
        [this, socket](const asio::error_code& ec, std::size_t) { OnSent(socket, ec ? ec.message() : std::string{}); });
}

void ServerConnect::OnSent(const std::shared_ptr<Socket>& socket, const std::string& error) {
    // Replacing the socket has already released the slot, and the buffer may hold a request for
    // the new one.
    if (!IsCurrent(socket)) return;
    m_Writebuffer.Clear();
    if (!error.empty()) DebugEx::LogError("Send message error." + error);
    m_bSending = false;
    if (FocusBlocked && WriteMsgQueueCount() == 0) DoDispose(true);
}

}  // namespace Korvane::Qev::Network
