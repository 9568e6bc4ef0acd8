// Asio fences its handlers with atomic_thread_fence, which the thread sanitizer build reports; the test server
// is not what that build examines.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic ignored "-Wtsan"
#endif

#include <gtest/gtest.h>

#include <asio.hpp>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/http.h"

namespace Korvane::Engine {
namespace {

using asio::ip::tcp;

/// Answers every request on a loopback port with 201, an extra header and a short body, and keeps what it was
/// sent so a test can look at the request as the server saw it.
class LoopbackServer {
public:
    // Port 0 lets the system pick a free port. The acceptor is already listening before the thread
    // starts, so a client may connect as soon as the constructor returns.
    LoopbackServer() : m_acceptor(m_io, tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
        m_thread = std::thread([this] { Serve(); });
    }
    // The flag must be set before the poke: the accept that the poke wakes then sees it and ends
    // the thread. Joining here keeps the socket, mutex and string alive for as long as Serve uses
    // them.
    ~LoopbackServer() {
        m_bStop = true;
        // Wake the blocking accept.
        asio::error_code ec;
        tcp::socket poke(m_io);
        poke.connect(m_acceptor.local_endpoint(), ec);
        m_thread.join();
    }
    std::string Url(std::string_view path) const {
        return "http://127.0.0.1:" + std::to_string(m_acceptor.local_endpoint().port()) + std::string(path);
    }
    // Returns a copy taken under the lock, since the server thread overwrites the string on the
    // next request.
    std::string LastRequest() {
        std::lock_guard lock(m_mutex);
        return m_strLast;
    }

private:
    // Header names may come in any case, so the search runs on a lower-case copy. The 15 is the
    // length of "content-length:"; stoul skips the space after it and stops at the line end.
    // Without the header the body counts as empty.
    static std::size_t ContentLength(const std::string& head) {
        std::string lower = head;
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        const auto at = lower.find("content-length:");
        return at == std::string::npos ? 0 : std::stoul(lower.substr(at + 15));
    }
    // Serves one connection at a time on the server thread until the flag is set or accept fails.
    // A connection that breaks before its head is complete is dropped and the loop goes on.
    void Serve() {
        while (!m_bStop) {
            tcp::socket socket(m_io);
            asio::error_code ec;
            m_acceptor.accept(socket, ec);
            if (ec || m_bStop) return;
            std::string data;
            // read_until may take in part of the body along with the head; it returns the length
            // up to and including the blank line, so headEnd and data.size() can differ.
            const std::size_t headEnd = asio::read_until(socket, asio::dynamic_buffer(data), "\r\n\r\n", ec);
            if (ec) continue;
            const std::string head = data.substr(0, headEnd);
            // A client that asks for 100-continue holds its body back until it hears this, so the
            // answer must go out before the body is read.
            if (head.find("100-continue") != std::string::npos)
                asio::write(socket, asio::buffer(std::string_view("HTTP/1.1 100 Continue\r\n\r\n")), ec);
            // With a head of 150 bytes and a length of 27, want is 177; if 160 bytes have already
            // arrived, only the last 17 are read, straight in behind them.
            const std::size_t want = headEnd + ContentLength(head);
            if (data.size() < want) {
                const std::size_t have = data.size();
                data.resize(want);
                asio::read(socket, asio::buffer(data.data() + have, want - have), ec);
            }
            {
                // Stored before the reply is sent, so once a client has its answer, LastRequest
                // already returns that request.
                std::lock_guard lock(m_mutex);
                m_strLast = data;
            }
            const std::string body = "ok";
            const std::string reply =
                "HTTP/1.1 201 Created\r\nContent-Type: text/plain\r\nX-Reply: yes\r\nContent-Length: " +
                std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
            asio::write(socket, asio::buffer(reply), ec);
            socket.shutdown(tcp::socket::shutdown_both, ec);
        }
    }

    asio::io_context m_io;
    tcp::acceptor m_acceptor;
    std::thread m_thread;
    std::atomic<bool> m_bStop{false};
    std::mutex m_mutex;
    std::string m_strLast;
};

/// Polls as a frame loop would.
void WaitDone(const HttpRequest& request) {
    // Gives up after 5000 turns of at least 1 ms, so a request that hangs becomes a failure.
    for (int i = 0; i < 5000 && !request.IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(request.IsDone());
}

TEST(Http, FormPostSendsEscapedFieldsAndReturnsStatusHeadersAndBody) {
    LoopbackServer server;
    const auto request = Http::PostForm(server.Url("/login"), {{"user", "ann lee"}, {"pw", "a&b=c"}});
    WaitDone(*request);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->StatusCode(), 201);
    const auto headers = request->Headers();
    // The server wrote "X-Reply"; the lookup succeeds only because the client lowers header names.
    ASSERT_TRUE(headers.contains("x-reply")) << "names are lower case";
    EXPECT_EQ(headers.at("x-reply"), "yes");
    EXPECT_EQ(headers.at("content-type"), "text/plain");
    EXPECT_EQ(request->Text(), "ok");
    EXPECT_EQ(request->UploadProgress(), 1.0f);

    const std::string seen = server.LastRequest();
    EXPECT_TRUE(seen.starts_with("POST /login HTTP/1.1\r\n")) << seen;
    EXPECT_NE(seen.find("application/x-www-form-urlencoded"), std::string::npos) << seen;
    // The space, & and = inside the values become %20, %26 and %3D, while the & and = between
    // fields stay plain. Matching the end of the request also shows the field order and that
    // nothing follows the body.
    EXPECT_TRUE(seen.ends_with("\r\n\r\nuser=ann%20lee&pw=a%26b%3Dc")) << seen;
}

TEST(Http, MultipartPostCarriesFieldsAndAFilePart) {
    LoopbackServer server;
    // The zero byte after "PNG" would cut the data short wherever it was handled as a C string.
    const Bytes png{0x89, 'P', 'N', 'G', 0, 1, 2};
    const auto request =
        Http::PostMultipart(server.Url("/upload"), {{"note", "hi"}}, {{"shot", "shot.png", "image/png", png}});
    WaitDone(*request);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->StatusCode(), 201);

    const std::string seen = server.LastRequest();
    EXPECT_NE(seen.find("Content-Type: multipart/form-data; boundary="), std::string::npos) << seen;
    // The blank line ends the part's headers, and the line break after the value belongs to the
    // boundary that follows, not to the value.
    EXPECT_NE(seen.find("name=\"note\"\r\n\r\nhi\r\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("name=\"shot\"; filename=\"shot.png\"\r\nContent-Type: image/png"), std::string::npos) << seen;
    EXPECT_NE(seen.find(std::string(png.begin(), png.end())), std::string::npos) << "the file's bytes, zero included";
}

TEST(Http, UnreachableServerIsAnErrorNamingTheUrl) {
    std::uint16_t port = 0;
    {
        asio::io_context io;
        // Borrows a free port from the system and closes it at the end of the block, so that
        // nothing is listening there when the request is made.
        tcp::acceptor closed(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
        port = closed.local_endpoint().port();
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/x";
    const auto request = Http::PostForm(url, {{"a", "1"}});
    WaitDone(*request);
    EXPECT_NE(request->Error().find(url), std::string::npos) << request->Error();
    // No response arrived, so there is no status to report and it stays 0.
    EXPECT_EQ(request->StatusCode(), 0);
}

}  // namespace
}  // namespace Korvane::Engine
