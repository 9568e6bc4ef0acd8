/*
 * Checks the login report: the form it builds, the task host it posts on and what is logged when a
 * post fails. The switch, the address and the user names are static settings that a test sets
 * before it creates the logic or sends, and tear-down resets them. A post advances only as frames
 * run, so the tests pump frames until the log or a small loopback server shows the outcome.
 */
#include "systems/compass/compass_logic.h"

#include <gtest/gtest.h>

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "core/app/task_host.h"
#include "core/app_fixture.h"
#include "net/net_msg_map.h"
#include "resources/data/settings.h"
#include "systems/login/login_logic.h"

namespace Korvane::Qev::Logic::Compass {
namespace {

using Data::Setting::ServerSetting;
using Login::LoginLogic;

class CompassLogicTest : public Testing::AppFixture {
protected:
    void TearDown() override {
        // These statics outlive the test; a switch left on would make the next CreateLogic build a
        // host.
        ServerSetting::SetIsCompassOpen(false);
        ServerSetting::SetCompassUrl("");
        LoginLogic::s_UserName.clear();
        LoginLogic::s_PUID.clear();
        AppFixture::TearDown();
    }
    Network::NetMsgObserver m_observer;
};

TEST_F(CompassLogicTest, ReportOffMakesNoHostAndPostsNothing) {
    ServerSetting::SetIsCompassOpen(false);
    const auto logic = CompassLogic::CreateLogic(m_observer);
    // With the switch off, creation builds neither the host nor a scene object of its name.
    EXPECT_EQ(CompassLogic::TaskHost(), nullptr);
    EXPECT_EQ(Engine::GameObject::Find(std::string(CompassLogic::s_CompassTaskHostName)), nullptr);
    CompassLogic::SendGameLogin(static_cast<int>(GameLoginType::Setup), static_cast<int>(OperateStatusType::Suc), "");
    // A post would need frames to get anywhere, so a few pass before the log is read.
    Frames(3);
    EXPECT_FALSE(Logged("Compass errror")) << "the report is off, so nothing is attempted";
}

TEST_F(CompassLogicTest, FormHoldsTheFieldsInOrderAndLeavesOutAnEmptyError) {
    LoginLogic::s_UserName = "device-7";
    LoginLogic::s_PUID = "GUEST";
    const auto form = CompassLogic::BuildForm(4, 1, "");
    const Engine::HttpFields expected{
        {"pid", "0"},      {"spid", "0"},      {"puid", "GUEST"}, {"username", "device-7"},
        {"serverid", "0"}, {"operateid", "4"}, {"status", "1"}};
    // The comparison covers order as well as content, since the fields are a sequence of pairs.
    EXPECT_EQ(form, expected);
    const auto failed = CompassLogic::BuildForm(3, 0, "no network");
    // An error text adds exactly one field, at the end; an empty one adds none.
    ASSERT_EQ(failed.size(), expected.size() + 1);
    EXPECT_EQ(failed.back(), (std::pair<std::string, std::string>{"errormsg", "no network"}));
}

TEST_F(CompassLogicTest, ReportOnPostsOnItsHostAndLogsAFailedPost) {
    // Must be on before CreateLogic, which is where the host is made.
    ServerSetting::SetIsCompassOpen(true);
    // Nothing listens on port 1 of the loopback, so the post fails at once.
    ServerSetting::SetCompassUrl("http://127.0.0.1:1/");
    const auto logic = CompassLogic::CreateLogic(m_observer);
    Common::SingleTaskHost* host = CompassLogic::TaskHost();
    ASSERT_NE(host, nullptr);
    const auto again = CompassLogic::CreateLogic(m_observer);
    EXPECT_EQ(CompassLogic::TaskHost(), host) << "a second creation keeps the one host";
    CompassLogic::SendGameLogin(static_cast<int>(GameLoginType::ClickLoginButton),
                                static_cast<int>(OperateStatusType::Fail), "timeout");
    // At most 500 passes of 5 ms, so a lost post fails the check below after a few seconds instead
    // of hanging.
    for (int i = 0; i < 500 && !Logged("asset load error"); ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // "gamelogin" is appended straight to the address, so the address has to end in a slash. The
    // system's own error text would follow the dot and is not compared.
    EXPECT_TRUE(Logged("asset load error: http://127.0.0.1:1/gamelogin."));
}

/// Takes one HTTP request on a loopback port, answers it with the status given and keeps the request as it came.
class OneFormServer {
public:
    explicit OneFormServer(std::string status = "200 OK") {
        // The acceptor is already listening when the thread starts, so a client may connect before
        // accept is reached.
        m_thread = std::thread([this, status] {
            asio::ip::tcp::socket socket(m_io);
            asio::error_code ec;
            m_acceptor.accept(socket, ec);
            if (ec) return;
            std::string data;
            // May read past the blank line, so data can already hold part of the body; headEnd
            // counts only the headers.
            const std::size_t headEnd = asio::read_until(socket, asio::dynamic_buffer(data), "\r\n\r\n", ec);
            if (ec) return;
            // The 16 skips the header name, its colon and the space. With 120 header bytes and a
            // length of 80, want is 200; if 150 have arrived, 50 more are read. Without the header
            // the body counts as empty.
            const auto at = data.find("Content-Length: ");
            const std::size_t want = headEnd + (at == std::string::npos ? 0 : std::stoul(data.substr(at + 16)));
            if (data.size() < want) {
                const std::size_t have = data.size();
                data.resize(want);
                asio::read(socket, asio::buffer(data.data() + have, want - have), ec);
            }
            // A plain string without a lock: Seen() reads it only after joining this thread.
            m_strSeen = data;
            // The zero length tells the client that the reply is complete without waiting for the
            // connection to close.
            asio::write(socket, asio::buffer("HTTP/1.1 " + status + "\r\nContent-Length: 0\r\n\r\n"), ec);
            m_bAnswered = true;
        });
    }
    // Destroying a thread that is still joinable would terminate the program.
    ~OneFormServer() { Finish(); }
    std::string Url() const {
        return "http://127.0.0.1:" + std::to_string(m_acceptor.local_endpoint().port()) + "/funnel/";
    }
    bool Answered() const { return m_bAnswered; }
    /// The request as it came; empty when none came.
    std::string Seen() {
        Finish();
        return m_strSeen;
    }

private:
    /// Ends the server's thread; a request that never came is stood in for by an empty connection.
    void Finish() {
        // Seen() may have joined already, in which case the destructor has nothing left to do.
        if (!m_thread.joinable()) return;
        // The thread may be blocked in accept. This connection wakes it, and closing it at once
        // makes the header read fail, so the thread returns with m_strSeen still empty.
        if (!m_bAnswered) {
            asio::error_code ec;
            asio::ip::tcp::socket poke(m_io);
            poke.connect(m_acceptor.local_endpoint(), ec);
            poke.close(ec);
        }
        m_thread.join();
    }

    asio::io_context m_io;
    // Port 0 lets the system pick a free port, which Url() then reads back.
    asio::ip::tcp::acceptor m_acceptor{m_io, {asio::ip::address_v4::loopback(), 0}};
    std::string m_strSeen;
    // Atomic because the test polls it while the server's thread sets it.
    std::atomic<bool> m_bAnswered{false};
    std::thread m_thread;
};

TEST_F(CompassLogicTest, ReportOnPostsTheFormToTheReportAddressAndARefusalIsAFailure) {
    ServerSetting::SetIsCompassOpen(true);
    LoginLogic::s_UserName = "device 7";
    LoginLogic::s_PUID = "GUEST";
    const auto logic = CompassLogic::CreateLogic(m_observer);
    ASSERT_NE(CompassLogic::TaskHost(), nullptr);
    // Pumps frames until the condition holds or 500 passes are over, then runs the extra passes
    // regardless.
    const auto frames = [this](const std::function<bool()>& until, int extra) {
        for (int i = 0; i < 500 && !until(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (int i = 0; i < extra; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    {
        OneFormServer server;
        ServerSetting::SetCompassUrl(server.Url());
        CompassLogic::SendGameLogin(static_cast<int>(GameLoginType::ClickLoginButton),
                                    static_cast<int>(OperateStatusType::Suc), "");
        // The post runs on the host and is polled once a frame; some frames more let it see the answer.
        frames([&] { return server.Answered(); }, 20);
        const std::string seen = server.Seen();
        EXPECT_TRUE(seen.starts_with("POST /funnel/gamelogin HTTP/1.1\r\n")) << seen;
        // The space in "device 7" is sent as %20, and with an empty error the body ends at status.
        EXPECT_TRUE(
            seen.ends_with("\r\n\r\npid=0&spid=0&puid=GUEST&username=device%207&serverid=0&operateid=2&status=1"))
            << seen;
        // Checked before the refusing server is used, because the second half waits for this same
        // text to appear.
        EXPECT_FALSE(Logged("asset load error")) << "an answered post is no failure";
    }
    OneFormServer refusing("404 Not Found");
    ServerSetting::SetCompassUrl(refusing.Url());
    CompassLogic::SendGameLogin(static_cast<int>(GameLoginType::EnterMainCity),
                                static_cast<int>(OperateStatusType::Suc), "");
    // No extra frames are needed: the awaited log line is itself the result.
    frames([this] { return Logged("asset load error"); }, 0);
    EXPECT_TRUE(Logged("asset load error: " + refusing.Url() + "gamelogin.HTTP 404"));
}

}  // namespace
}  // namespace Korvane::Qev::Logic::Compass
