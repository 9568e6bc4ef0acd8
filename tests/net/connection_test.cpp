// The connection and the manager over real loopback sockets: against the stand-in server, and against a raw
// peer that sends chosen bytes in chosen pieces.
#include <gtest/gtest.h>

#include <asio.hpp>
#include <chrono>
#include <functional>
#include <thread>

#include "net/messages/message_catalogue.h"
#include "net/net_msg_map.h"
#include "net/network_mgr.h"
#include "stand_in_server.h"
#include "wire_helpers.h"

using namespace Korvane::Qev;
using namespace Korvane::Qev::Network;
using namespace Korvane::Qev::Network::Testing;
using namespace std::chrono_literals;

namespace {

// An upper limit, not a delay: a wait ends as soon as its condition holds.
constexpr auto TIMEOUT = 5s;

/// Waits, doing step each millisecond, until done() holds or the time is up.
bool Until(const std::function<bool()>& done, const std::function<void()>& step = {},
           std::chrono::milliseconds limit = TIMEOUT) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        // The step comes before the check, so a message it handles can end the wait in the same
        // round.
        if (step) step();
        if (done()) return true;
        std::this_thread::sleep_for(1ms);
    }
    // One last look, for a condition that came true during the final sleep.
    return done();
}

/// A listener that, for each connection, writes the given pieces with a pause between them.
class RawPeer {
public:
    // The socket listens before the thread starts, so Port() is valid and a client can connect as
    // soon as the constructor returns, even if Serve has not reached its accept.
    explicit RawPeer(std::vector<Bytes> pieces) : m_pieces(std::move(pieces)) {
        m_acceptor.open(asio::ip::tcp::v4());
        // Port 0 lets the system pick a free port, which Port() then reports.
        m_acceptor.bind({asio::ip::address_v4::loopback(), 0});
        m_acceptor.listen();
        m_thread = std::thread([this] { Serve(); });
    }
    // The flag ends the holding loop in Serve. The accepted socket is local to Serve, so it is
    // closed by the time join returns, and the client then sees the connection end.
    ~RawPeer() {
        m_bStop = true;
        asio::error_code ec;
        m_acceptor.close(ec);
        m_thread.join();
    }
    std::uint16_t Port() const { return m_acceptor.local_endpoint().port(); }

private:
    // Accepts a single connection, sends it the pieces and then holds it open. A test that needs
    // several connections makes a peer for each.
    void Serve() {
        asio::error_code ec;
        asio::ip::tcp::socket socket(m_io);
        m_acceptor.accept(socket, ec);
        if (ec) return;
        // Without this the system may hold a small piece back and join it to the next one, and the
        // chosen cuts would be lost. The short sleep after each write helps to keep them apart
        // too.
        socket.set_option(asio::ip::tcp::no_delay(true));
        for (const auto& piece : m_pieces) {
            asio::write(socket, asio::buffer(piece), ec);
            std::this_thread::sleep_for(2ms);
        }
        while (!m_bStop) std::this_thread::sleep_for(1ms);
    }

    std::vector<Bytes> m_pieces;
    asio::io_context m_io;
    // Built from m_io, so it must stay declared after it.
    asio::ip::tcp::acceptor m_acceptor{m_io};
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};

// Empties the queue until at least count messages have come. It may return more, if they were
// already waiting, or fewer once the time is up, so callers assert the size before they index.
std::vector<MessagePtr> Receive(ServerConnect& c, std::size_t count) {
    std::vector<MessagePtr> out;
    Until([&] {
        while (auto m = c.GetMessage()) out.push_back(std::move(m));
        return out.size() >= count;
    });
    return out;
}

/// A free loopback port that refuses connections.
std::uint16_t RefusingPort() {
    asio::io_context io;
    // The acceptor closes when the function returns; with nobody listening on the port any more, a
    // connect to it is refused.
    asio::ip::tcp::acceptor a(io, {asio::ip::address_v4::loopback(), 0});
    return a.local_endpoint().port();
}

}  // namespace

TEST(ServerConnectLoopback, ManyFramesInOneReadAndAnUnknownType) {
    EnsureFactory();
    // The burst is written in one piece and yields 202 messages: CONNECTED, 200 time replies and
    // the bare frame. The unknown type yields none.
    Bytes burst = FrameOf(GameMsgType::CONNECTED, {});
    for (int i = 0; i < 200; ++i) {
        const Bytes f = FrameOf(GameMsgType::S2C_TIME_GETSERVERTIME_RESPONSE, ByteWriter().I64(i).Get());
        burst.insert(burst.end(), f.begin(), f.end());
    }
    const Bytes unknown = FrameOf(4321, ByteWriter().I32(1).Get());  // no class: its body is surplus
    const Bytes bare = FrameOf(60004, {});
    burst.insert(burst.end(), unknown.begin(), unknown.end());
    burst.insert(burst.end(), bare.begin(), bare.end());
    RawPeer peer({burst});
    ServerConnect c;
    c.Connect("127.0.0.1", peer.Port());
    const auto all = Receive(c, 202);
    ASSERT_EQ(all.size(), 202u);
    EXPECT_EQ(all[0]->GetMsgType(), GameMsgType::CONNECTED);
    // Index 0 is CONNECTED, so the reply numbered i stands at i + 1, and index 200 holds 199.
    EXPECT_EQ(all[200]->As<Time::GameMsg_S2C_Time_GetServerTime_Response>()->m_Time, 199);
    EXPECT_EQ(all[201]->GetMsgType(), 60004);
    // A frame of unknown type costs only itself: the frame after it arrived and the connection
    // still stands.
    EXPECT_TRUE(c.IsConnected());
}

TEST(ServerConnectLoopback, StreamCutAtEveryByteBoundary) {
    EnsureFactory();
    Item::GameMsg_S2C_Item_Change change;
    change.m_RoleId = 5;
    // A list of one default element, so that the cuts also fall inside a nested list.
    change.m_ItemList.emplace(1);
    const Bytes stream = Encode(change);
    // Neither piece is ever empty. Cuts 1 to 3 split the length field, 4 falls between length and
    // type, 5 splits the type, and later ones fall at or after the start of the body. Each cut
    // gets its own peer and connection, so nothing carries over.
    for (std::size_t cut = 1; cut < stream.size(); ++cut) {
        const auto at = stream.begin() + static_cast<std::ptrdiff_t>(cut);
        RawPeer peer({Bytes(stream.begin(), at), Bytes(at, stream.end())});
        ServerConnect c;
        c.Connect("localhost", peer.Port());  // a host name is looked up
        const auto all = Receive(c, 1);
        ASSERT_EQ(all.size(), 1u) << cut;
        EXPECT_EQ(all[0]->As<Item::GameMsg_S2C_Item_Change>()->m_RoleId, 5) << cut;
    }
}

TEST(ServerConnectLoopback, AClosedSocketReportsNotConnected) {
    EnsureFactory();
    // Held by pointer so that the peer can be destroyed in the middle of the test.
    auto peer = std::make_unique<RawPeer>(std::vector<Bytes>{FrameOf(GameMsgType::CONNECTED, {})});
    ServerConnect c;
    c.Connect("127.0.0.1", peer->Port());
    ASSERT_EQ(Receive(c, 1).size(), 1u);
    peer.reset();
    // The closing reaches the client with some delay, so it is waited for. No step is passed: the
    // connection notices the loss without being polled for messages.
    EXPECT_TRUE(Until([&] { return !c.IsConnected(); }));
    // No reconnection by itself.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(c.AttemptsMade(), 1u);
}

TEST(ServerConnectLoopback, ARefusingServerGetsTwentyAttemptsThenDisconnected) {
    EnsureFactory();
    ServerConnect c;
    // A short pause keeps the whole series quick: twenty pauses of 5 ms come to about 100 ms, far
    // below the limit of Until.
    c.SetTryWait(5ms);
    c.Connect("127.0.0.1", RefusingPort());
    const auto all = Receive(c, 1);
    // The failures are not reported one by one; the single message comes at the end of the series.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->GetMsgType(), GameMsgType::DISCONNECTED);
    EXPECT_EQ(c.AttemptsMade(), 20u);
    // Waited for, since the message may be in the queue a moment before the connecting state ends.
    EXPECT_TRUE(Until([&] { return !c.IsConnecting(); }));
    // The count of the running series goes back to zero, while AttemptsMade keeps its total.
    EXPECT_EQ(c.TryCount(), 0);
}

TEST(ServerConnectLoopback, AnUnresolvableHostEndsTheSeriesToo) {
    EnsureFactory();
    ServerConnect c;
    c.SetTryWait(1ms);
    // The .invalid domain is reserved and never resolves, so the series fails at the lookup.
    c.Connect("qev-test.invalid", 80);
    const auto all = Receive(c, 1);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->GetMsgType(), GameMsgType::DISCONNECTED);
    EXPECT_EQ(c.AttemptsMade(), 0u);  // no socket was ever pointed anywhere
}

TEST(ServerConnectLoopback, DisposeCancelsTheRetryAndShutdownDuringAConnectIsClean) {
    EnsureFactory();
    {
        ServerConnect c;
        c.SetTryWait(30ms);
        c.Connect("127.0.0.1", RefusingPort());
        ASSERT_TRUE(Until([&] { return c.AttemptsMade() >= 1; }));
        c.Dispose();
        // Read after Dispose, so an attempt that was still under way before it is not held against
        // it.
        const auto made = c.AttemptsMade();
        // Five times the retry pause: a retry that had not been cancelled would show up in the
        // count.
        std::this_thread::sleep_for(150ms);
        EXPECT_EQ(c.AttemptsMade(), made);
        // A cancelled series ends silently, unlike one that has used up its attempts.
        EXPECT_EQ(c.GetMessage(), nullptr);
        EXPECT_TRUE(c.CanReset());
    }
    {
        // A target that never answers: the destructor does not wait for it.
        ServerConnect c;
        c.Connect("10.255.255.1", 9);
        const auto start = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(5ms);
        c.Dispose();
        // The measured time includes the 5 ms sleep, so nearly all of the second is left for
        // Dispose.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    }
    // Never disposed by hand: the destructor alone has to end a connect that is still under way.
    ServerConnect destroyedWhileConnecting;
    destroyedWhileConnecting.Connect("10.255.255.1", 9);
}

TEST(ServerConnectLoopback, BeforeLoginOnlyLoginTrafficLeavesNewestFirst) {
    EnsureFactory();
    // The server's side of this test: echo nothing, only record what arrives.
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::address_v4::loopback(), 0});
    ServerConnect c;
    // A static flag, shared by every connection. The test sets it here and puts it back at its
    // end, so that the next test does not start as logged in.
    ServerConnect::Logined = false;
    c.Connect("127.0.0.1", acceptor.local_endpoint().port());
    asio::ip::tcp::socket socket(io);
    acceptor.accept(socket);
    ASSERT_TRUE(Until([&] { return c.IsConnected(); }));

    auto request = [](auto msg) { return std::make_unique<decltype(msg)>(std::move(msg)); };
    c.SendMessage(request(Item::GameMsg_C2S_Item_Remove{}));
    c.SendMessage(request(Login::GameMsg_C2S_Acct_Login{}));
    c.SendMessage(request(Item::GameMsg_C2S_Item_Add{}));
    c.SendMessage(request(Time::GameMsg_C2S_Time_GetServerTime{}));  // dropped: not logged in
    // Four were handed over. The time request is gone for good, while the two item requests wait
    // in the queue for the login.
    EXPECT_EQ(c.WriteMsgQueueCount(), 3u);

    std::vector<std::uint16_t> types;
    NetReadBuffer in(FrameDecoder::BUFFER_STEP);
    // Sends and receives by turns on this thread. The count is the total in types, not the number
    // of further frames, so a later call passes a larger one.
    auto readFrames = [&](std::size_t count) {
        while (types.size() < count) {
            c.TrySendMsg();
            std::uint8_t chunk[256];
            // A blocking read would stop the loop before its next TrySendMsg, and nothing more
            // would be sent.
            socket.non_blocking(true);
            asio::error_code ec;
            const auto n = socket.read_some(asio::buffer(chunk), ec);
            if (!ec) {
                // The bytes of an unfinished frame stay in the buffer and are completed by a later
                // read.
                in.Append({chunk, n});
                FrameDecoder::DecodeMsgCumulative(in, [&](MessagePtr m) { types.push_back(m->GetMsgType()); });
            }
            std::this_thread::sleep_for(1ms);
        }
    };
    // The login was queued second, yet it is the one that leaves; the item requests on either side
    // of it stay.
    readFrames(1);
    EXPECT_EQ(c.WriteMsgQueueCount(), 2u);
    ServerConnect::Logined = true;
    readFrames(3);
    // After the login, Add goes before Remove although it was queued later: the newest message
    // leaves first.
    EXPECT_EQ(types, (std::vector<std::uint16_t>{GameMsgType::C2S_ACCT_LOGIN, GameMsgType::C2S_ITEM_ADD,
                                                 GameMsgType::C2S_ITEM_REMOVE}));
    ServerConnect::Logined = false;
}

namespace {

/// The login steps as the login flow takes them, enough to drive the stand-in server through the manager.
struct LoginDriver {
    NetMsgObserver m_observer;
    // Outgoing types are noted when handed over, not when they reach the wire, so a request made
    // while disconnected stands before the login that lets it out.
    std::vector<std::uint16_t> m_types;  // sent and received, in order
    std::string m_token, m_key, m_host;
    std::int32_t m_port = 0;
    // Tells OnConnected which server has answered: false for the account server, true once the
    // game server is the target. It stays true, so a reconnect goes straight to the session login.
    bool m_bOnGame = false;
    // Null until a login has succeeded. Tests reset it to wait for the next one.
    std::unique_ptr<Login::GameMsg_S2C_Login_Suc> m_lastLogin;
    std::vector<Item::ItemMsgInfo> m_changes;

    void Send(MessagePtr msg) {
        // The type has to be read first, because the message is moved away on the next line.
        m_types.push_back(msg->GetMsgType());
        NetworkMgr::SendMsg(std::move(msg));
    }
    // Runs for the account server, for the game server and again after each reconnect. The stored
    // token and key then log the role in without a new account login.
    void OnConnected(Login::MsgConnected&) {
        m_types.push_back(GameMsgType::CONNECTED);
        if (!m_bOnGame) {
            auto login = std::make_unique<Login::GameMsg_C2S_Acct_Login>();
            login->m_Account = "tester";
            Send(std::move(login));
        } else {
            auto login = std::make_unique<Login::GameMsg_C2S_Login>();
            login->m_AccToken = m_token;
            login->m_Sessionkey = m_key;
            Send(std::move(login));
        }
    }
    // Moves from the account server to the game server: keep what the reply gives, close the old
    // connection, switch sides, then connect to the new target.
    void OnAcctLogin(Login::GameMsg_S2C_Acct_Login& msg) {
        m_types.push_back(msg.GetMsgType());
        m_token = msg.m_AccToken;
        m_key = msg.m_Sessionkey;
        m_host = msg.m_Host;
        m_port = msg.m_Port;
        NetworkMgr::CloseNetwork();
        NetworkMgr::SwitchNetwork(false);
        // Set before the connect, so that the next CONNECTED is answered with the session login
        // and not with a second account login.
        m_bOnGame = true;
        NetworkMgr::ConnectNetwork(m_host, m_port);
    }
    void OnCreateRole(Login::GameMsg_S2C_Acct_Create_Role& msg) {
        m_types.push_back(msg.GetMsgType());
        auto create = std::make_unique<Login::GameMsg_C2S_Acct_Create_Role>();
        create->m_strNickname = "Tess";
        create->m_Gender = Common::PlayerSex::Girl;
        Send(std::move(create));
    }
    void OnLoginSuc(Login::GameMsg_S2C_Login_Suc& msg) {
        m_types.push_back(msg.GetMsgType());
        // Opens the way for ordinary traffic. Without it item requests would stay queued and time
        // requests would be dropped.
        ServerConnect::Logined = true;
        // A copy, so that tests can read the reply after this handler has returned.
        m_lastLogin = std::make_unique<Login::GameMsg_S2C_Login_Suc>(msg);
    }
    void OnItemChange(Item::GameMsg_S2C_Item_Change& msg) {
        m_types.push_back(msg.GetMsgType());
        // The list may be absent from the message; then only its type is noted.
        if (msg.m_ItemList) m_changes.insert(m_changes.end(), msg.m_ItemList->begin(), msg.m_ItemList->end());
    }

    LoginDriver() {
        m_observer.AddNetMsgProcessor(GameMsgType::CONNECTED, this, &LoginDriver::OnConnected);
        m_observer.AddNetMsgProcessor(GameMsgType::S2C_ACCT_LOGIN_RESP, this, &LoginDriver::OnAcctLogin);
        m_observer.AddNetMsgProcessor(GameMsgType::S2C_ACCT_CREATE_ROLE, this, &LoginDriver::OnCreateRole);
        m_observer.AddNetMsgProcessor(GameMsgType::S2C_AUTH_RESPONSE, this, &LoginDriver::OnLoginSuc);
        m_observer.AddNetMsgProcessor(GameMsgType::S2C_ITEM_CHANGE, this, &LoginDriver::OnItemChange);
        // Enabled last, when all five handlers are in place.
        m_observer.Enable();
    }
    // The handlers point to this object, so they go first. The rest undoes state that outlives the
    // driver: the open connection, the chosen side and the login flag, which the next test expects
    // at their starting values.
    ~LoginDriver() {
        m_observer.ClearNetMsgProcessor();
        NetworkMgr::CloseNetwork();
        NetworkMgr::SwitchNetwork(true);
        ServerConnect::Logined = false;
    }
};

}  // namespace

/// A stand-in server and the login steps, taken through the manager as far as a logged-in new role.
class LoginRoad : public ::testing::Test {
protected:
    void SetUp() override {
        NetworkMgr::InitNetwork();
        std::string error;
        ASSERT_TRUE(server.Start(error)) << error;
        NetworkMgr::SwitchNetwork(true);
        NetworkMgr::ConnectNetwork("127.0.0.1", server.AccountPort());
        // The handlers do their work while ProcessNetwork runs, so passing it as the step is what
        // carries the login forward. The wait covers both connections and the creation of the
        // role.
        ASSERT_TRUE(Until([&] { return driver.m_lastLogin != nullptr; }, NetworkMgr::ProcessNetwork));
    }
    // Declared before the driver and so destroyed after it: the driver closes the network while
    // the server still exists.
    Server::StandInServer server{{}};
    LoginDriver driver;
};

TEST_F(LoginRoad, NewAccountThenSilentReloginAfterACut) {
    using GT = GameMsgType;
    // The first CONNECTED comes from the account server, the second from the game server, whose
    // session login is answered with the request to create a role.
    EXPECT_EQ(driver.m_types, (std::vector<std::uint16_t>{GT::CONNECTED, GT::C2S_ACCT_LOGIN, GT::S2C_ACCT_LOGIN_RESP,
                                                          GT::CONNECTED, GT::C2S_AUTH_SESSION, GT::S2C_ACCT_CREATE_ROLE,
                                                          GT::C2S_ACCT_SEND_CREATE_ROLE, GT::S2C_AUTH_RESPONSE}));
    EXPECT_FALSE(driver.m_lastLogin->m_bSilence);
    EXPECT_EQ(driver.m_lastLogin->m_RoleInfo.m_RoleName, "Tess");
    EXPECT_EQ(driver.m_lastLogin->m_RoleInfo.m_nCurCopySchedule, 0);

    // Cut the game socket, then make a request: reconnect, resend the login, a silent reply, then the request.
    server.DropConnections();
    // The manager has to notice the cut first; otherwise the request below might go to a
    // connection that still looks alive.
    ASSERT_TRUE(Until([] { return !NetworkMgr::IsConnected(); }, NetworkMgr::ProcessNetwork));
    driver.m_types.clear();
    // The old reply would satisfy the check further down even if no second login took place.
    driver.m_lastLogin.reset();
    auto drop = std::make_unique<Item::GameMsg_C2S_Item_Add>();
    drop->m_nItemID = 1001;
    drop->m_nItemCnt = 3;
    drop->m_nType = 1;
    // Nothing here asks for a reconnect: sending on the dead connection is what starts it.
    driver.Send(std::move(drop));
    ASSERT_TRUE(Until([&] { return !driver.m_changes.empty(); }, NetworkMgr::ProcessNetwork));
    // The request stands first because Send notes it at once. No account login and no role
    // creation appear, as the driver still holds its token and key.
    EXPECT_EQ(driver.m_types, (std::vector<std::uint16_t>{GT::C2S_ITEM_ADD, GT::CONNECTED, GT::C2S_AUTH_SESSION,
                                                          GT::S2C_AUTH_RESPONSE, GT::S2C_ITEM_CHANGE}));
    ASSERT_TRUE(driver.m_lastLogin);
    EXPECT_TRUE(driver.m_lastLogin->m_bSilence);
    EXPECT_EQ(driver.m_changes[0].m_ItemId, 1001);
    EXPECT_EQ(driver.m_changes[0].m_nCount, 3);

    // Server time answers in Unix seconds.
    bool gotTime = false;
    // The driver has no handler for this reply, so the test listens with an observer of its own.
    NetMsgObserver timeObserver;
    timeObserver.AddNetMsgProcessor(GT::S2C_TIME_GETSERVERTIME_RESPONSE,
                                    MsgHandler::Keyed(&gotTime, 1, [&](GameMsgBase& m) {
                                        const auto t = m.As<Time::GameMsg_S2C_Time_GetServerTime_Response>()->m_Time;
                                        // 1.6 billion seconds is more than fifty years after the
                                        // Unix epoch, so a clock that counts from the start of the
                                        // server would fail here.
                                        gotTime = t > 1'600'000'000;
                                    }));
    timeObserver.Enable();
    NetworkMgr::SendMsg(std::make_unique<Time::GameMsg_C2S_Time_GetServerTime>());
    EXPECT_TRUE(Until([&] { return gotTime; }, NetworkMgr::ProcessNetwork));
    // The handler refers to a local variable of this test, so it is removed before that variable
    // goes away.
    timeObserver.ClearNetMsgProcessor();
}

TEST_F(LoginRoad, InTheBackgroundTheConnectionSendsWhatIsQueuedClosesAndComesBackSilently) {
    // Losing the focus: the time request is queued first, then the flag set; it leaves and the socket closes.
    NetworkMgr::SendMsg(std::make_unique<Time::GameMsg_C2S_Time_GetServerTime>());
    ServerConnect::FocusBlocked = true;
    EXPECT_TRUE(Until([] { return !NetworkMgr::IsConnected(); }, NetworkMgr::ProcessNetwork));
    EXPECT_TRUE(NetworkMgr::CanReset()) << "the target is kept for the way back";

    // Regaining it: the start-up component resets a dead connection, and the login comes back silently.
    driver.m_types.clear();
    driver.m_lastLogin.reset();
    // Cleared before the reset, so that the new connection is not treated as one in the background
    // and closed again.
    ServerConnect::FocusBlocked = false;
    // Clearing the flag has not reconnected anything by itself; ResetNetwork does that, using the
    // target that was kept.
    ASSERT_FALSE(NetworkMgr::IsConnected());
    NetworkMgr::ResetNetwork();
    ASSERT_TRUE(Until([&] { return driver.m_lastLogin != nullptr; }, NetworkMgr::ProcessNetwork));
    using GT = GameMsgType;
    // The time request is missing from the list because it went straight to the manager and not
    // through the driver's Send.
    EXPECT_EQ(driver.m_types, (std::vector<std::uint16_t>{GT::CONNECTED, GT::C2S_AUTH_SESSION, GT::S2C_AUTH_RESPONSE}));
    EXPECT_TRUE(driver.m_lastLogin->m_bSilence);
}
