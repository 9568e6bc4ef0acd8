/*
 * Tests MyFileLoader's download, upload and disk cache against a small HTTP server on the loopback
 * address. The server runs on its own thread and answers with what SetReply stored for the path,
 * so replies are set before the load or upload that needs them, and Requests shows what was sent.
 * A load reads the cached copy, sends its digest, takes the server's bytes if the RESULT header is
 * 1, and then calls back. Frames have to run for this, so the tests wait with RunUntil.
 */
#include "resources/loaders/my_file_loader.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "core/common/crypto.h"
#include "loader_fixture.h"

namespace Korvane::Qev::Loader::Testing {
namespace {

/// A loopback HTTP server that answers every request with the reply set for its path and records what came.
class ImageServer {
public:
    struct Reply {
        std::string m_result;  // the RESULT header; empty: none
        std::string m_body;
    };
    struct Seen {
        std::string m_target;  // path and query
        std::string m_body;
    };

    ImageServer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, so the system picks a free one at the bind; it is read back below
        // for Url().
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        socklen_t length = sizeof(address);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_nPort = ntohs(address.sin_port);
        ::listen(m_listener, 8);
        // Started last, when the socket already listens and the port is known.
        m_thread = std::thread([this] { Serve(); });
    }
    ~ImageServer() {
        // The flag is set before the shutdown that wakes a blocked accept, so Serve finds a reason
        // to stop either way.
        m_bStop = true;
        ::shutdown(m_listener, SHUT_RDWR);
        ::close(m_listener);
        // The thread uses the members, so it must be over before they are destroyed; destroying a
        // std::thread that was not joined would end the program.
        m_thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_nPort); }
    void SetReply(const std::string& path, Reply reply) {
        std::lock_guard lock(m_mutex);
        // Replaces an earlier reply for the path, which lets one test change the answer between
        // loads.
        m_replies[path] = std::move(reply);
    }
    std::vector<Seen> Requests() {
        std::lock_guard lock(m_mutex);
        // Returns a copy made under the lock, since the server thread may append at any moment.
        return m_seen;
    }

private:
    void Serve() {
        while (!m_bStop) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0) return;
            Handle(client);
            ::close(client);
        }
    }
    // Handles one request: collects it until the body is complete, records it, then sends the
    // stored reply.
    void Handle(int client) {
        std::string data;
        char buffer[4096];
        std::size_t headerEnd = std::string::npos;
        std::size_t total = 0;
        while (true) {
            const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) return;
            data.append(buffer, static_cast<std::size_t>(n));
            // Searches all the data received so far, because the blank line may be split between
            // two receives.
            if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
                std::size_t length = 0;
                const std::size_t at = data.find("Content-Length: ");
                // 16 is the length of "Content-Length: ". The position check ignores the same
                // words inside a body; without the header the length stays 0.
                if (at != std::string::npos && at < headerEnd) length = std::stoul(data.substr(at + 16));
                total = headerEnd + 4 + length;
                // A client that sends this header may hold its body back until it is told to go
                // on.
                if (data.find("Expect: 100-continue") != std::string::npos) {
                    const std::string go = "HTTP/1.1 100 Continue\r\n\r\n";
                    ::send(client, go.data(), go.size(), 0);
                }
            }
            if (headerEnd != std::string::npos && data.size() >= total) break;
        }
        const std::size_t space = data.find(' ');
        // Takes what stands between the first two spaces: "POST /image/upload?roleid=9 HTTP/1.1"
        // gives "/image/upload?roleid=9", and the path is that up to the question mark.
        const std::string target = data.substr(space + 1, data.find(' ', space + 1) - space - 1);
        const std::string path = target.substr(0, target.find('?'));
        Reply reply;
        {
            std::lock_guard lock(m_mutex);
            // Recorded before the answer goes out, so a test that has seen the reply also finds
            // the request.
            m_seen.push_back({target, data.substr(headerEnd + 4)});
            // A path without a stored reply yields an empty one: status 200, no RESULT header and
            // no body.
            reply = m_replies[path];
        }
        std::string answer =
            "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + std::to_string(reply.m_body.size()) + "\r\n";
        if (!reply.m_result.empty()) answer += "RESULT: " + reply.m_result + "\r\n";
        answer += "\r\n" + reply.m_body;
        ::send(client, answer.data(), answer.size(), 0);
    }

    int m_listener = -1;
    std::uint16_t m_nPort = 0;
    // Written by the test's thread and read by the server's, hence atomic.
    std::atomic<bool> m_bStop{false};
    // Guards m_replies and m_seen, which both threads use.
    std::mutex m_mutex;
    std::map<std::string, Reply> m_replies;
    std::vector<Seen> m_seen;
    std::thread m_thread;
};

std::string Read(const std::string& path) {
    const auto text = Engine::Files::ReadText(path);
    return text ? *text : "<none>";
}

class FileLoaderTest : public LoaderFixture {
protected:
    void SetUp() override {
        LoaderFixture::SetUp();
        m_loader.InitFileLoader("ImageLoader", Dir() + "Photo/", Dir() + "Photo/", m_server.Url());
    }
    Common::Callback<FileLoaderKeyPack> Recorder() {
        return Common::Callback<FileLoaderKeyPack>::Keyed(this, 1,
                                                          [this](FileLoaderKeyPack key) { m_done.push_back(key); });
    }

    // Declared before the loader, so it is destroyed after it and can still answer while the
    // loader exists.
    ImageServer m_server;
    MyFileLoader m_loader;
    std::vector<FileLoaderKeyPack> m_done;
};

TEST_F(FileLoaderTest, KeysNameTheirKindByNumberAndCacheByKind) {
    const FileLoaderKeyPack image(42, MyFileType::Image, "face", "", 0);
    EXPECT_EQ(image.FileFullName(), "42_1_face");
    EXPECT_EQ(*m_loader.LocalPath(image), Dir() + "Photo/42/1/42_1_face.jpg");
    const FileLoaderKeyPack building(42, MyFileType::BuildingFile, "house", "", 0);
    EXPECT_EQ(*m_loader.LocalPath(building), Dir() + "Photo/42/2/42_2_house.bytes");
    // The static function spells the kind as a word where the member gives its number, so the two
    // results do not match as keys.
    EXPECT_EQ(FileLoaderKeyPack::FileFullNmae(42, MyFileType::Image, "face"), "42_Image_face");
    // Names that are empty, contain a slash or are ".." get no path at all, which keeps cache
    // files inside their folder.
    for (const char* name : {"../../escape", "a/b", "..", ""})
        EXPECT_FALSE(m_loader.LocalPath(FileLoaderKeyPack(42, MyFileType::Image, name, "", 0))) << name;
}

TEST_F(FileLoaderTest, TwoLoadsMakeOneRequestAndBothCallbacksThenReleasesCountDown) {
    m_server.SetReply("/image/download", {"1", "JPEGDATA"});
    const FileLoaderKeyPack key(7, MyFileType::Image, "face", "", 0);
    m_loader.LoadFileAsync(key, Recorder());
    m_loader.LoadFileAsync(key, Recorder());
    ASSERT_TRUE(RunUntil([&] { return m_done.size() == 2; }));
    ASSERT_EQ(m_server.Requests().size(), 1u);
    EXPECT_EQ(m_server.Requests()[0].m_target, "/image/download");
    // The digest is empty because there is no cached copy yet.
    EXPECT_EQ(m_server.Requests()[0].m_body, "roleid=7&serverid=0&typeid=1&name=face&md5=");
    MyFileInfoPack* pack = m_loader.GetFileInfoPack(key);
    ASSERT_NE(pack, nullptr);
    EXPECT_TRUE(pack->m_isLoadFinish);
    EXPECT_EQ(pack->m_nAssetRefer, 2);
    EXPECT_EQ(std::string(pack->m_Bytes.begin(), pack->m_Bytes.end()), "JPEGDATA");
    EXPECT_EQ(Read(*m_loader.LocalPath(key)), "JPEGDATA");
    EXPECT_EQ(pack->m_Texture, nullptr) << "bytes that are no image give no texture";

    m_loader.LoadFileAsync(key, Recorder());
    EXPECT_EQ(m_done.size(), 3u) << "a finished entry calls back at once";
    // Two loads and the late one make three references, so the third release removes the entry.
    // The extra release afterwards finds nothing and must do no harm.
    for (int i = 0; i < 3; ++i) m_loader.ReleaseFile(key);
    EXPECT_EQ(m_loader.GetFileInfoPack(key), nullptr);
    m_loader.ReleaseFile(key);
}

TEST_F(FileLoaderTest, DownloadedImagesBecomeTextures) {
    const auto png = Common::Crypto::Base64Decode(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==");
    ASSERT_TRUE(png);
    // Built from the byte range, so zero bytes inside the image do not cut it short.
    m_server.SetReply("/image/download", {"1", std::string(png->begin(), png->end())});
    const FileLoaderKeyPack key(7, MyFileType::Image, "dot", "", 0);
    m_loader.LoadFileAsync(key, Recorder());
    ASSERT_TRUE(RunUntil([&] { return !m_done.empty(); }));
    ASSERT_NE(m_loader.GetFileInfoPack(key)->m_Texture, nullptr);
    EXPECT_EQ(m_loader.GetFileInfoPack(key)->m_Texture->Width(), 1);
    m_loader.ReleaseFile(key);
}

TEST_F(FileLoaderTest, CachedCopySendsItsDigestAndIsReplacedOnlyOnResultOne) {
    const FileLoaderKeyPack key(7, MyFileType::BuildingFile, "house", "", 0);
    WriteFile("Photo/7/2/7_2_house.bytes", "OLD");
    const std::string oldDigest = Common::MD5Helper::GetMD5Bytes(Engine::Bytes{'O', 'L', 'D'});
    const struct {
        std::string result;
        std::string expected;
    } cases[] = {{"0", "OLD"}, {"", "OLD"}, {"x", "OLD"}, {"1", "NEW"}};
    for (const auto& c : cases) {
        // Gives the round the same cached copy, whatever the round before left on disk.
        WriteFile("Photo/7/2/7_2_house.bytes", "OLD");
        m_server.SetReply("/file/download", {c.result, "NEW"});
        m_done.clear();
        m_loader.LoadFileAsync(key, Recorder());
        ASSERT_TRUE(RunUntil([&] { return !m_done.empty(); }));
        // The key was built with an empty digest; the one handed to the callback carries that of
        // the cached copy.
        EXPECT_EQ(m_done[0].m_strMD5, oldDigest);
        EXPECT_TRUE(m_server.Requests().back().m_body.ends_with("&md5=" + oldDigest));
        const MyFileInfoPack* pack = m_loader.GetFileInfoPack(key);
        EXPECT_EQ(std::string(pack->m_Bytes.begin(), pack->m_Bytes.end()), c.expected) << c.result;
        EXPECT_EQ(Read(*m_loader.LocalPath(key)), c.expected) << c.result;
        // Without this the next load would find a finished entry and call back without asking the
        // server.
        m_loader.ReleaseFile(key);
    }
}

TEST_F(FileLoaderTest, UnreadableCacheDownloadsWithAnEmptyDigestAndAFailedDownloadStillCallsBack) {
    const FileLoaderKeyPack key(7, MyFileType::Image, "face", "", 0);
    fs::create_directories(m_dir / "Photo/7/1/7_1_face.jpg");  // a folder where the file should be
    m_server.SetReply("/image/download", {"0", ""});
    m_loader.LoadFileAsync(key, Recorder());
    ASSERT_TRUE(RunUntil([&] { return !m_done.empty(); }));
    EXPECT_EQ(CountText("MyFileLoader LoadLocalFileSync, Load local file failed."), 1);
    EXPECT_TRUE(m_server.Requests().back().m_body.ends_with("&md5="));
    m_loader.ReleaseFile(key);

    MyFileLoader offline;
    // Nothing is expected to listen on this port, so the download fails without an answer.
    offline.InitFileLoader("Offline", Dir(), Dir() + "Photo/", "http://127.0.0.1:1");
    m_done.clear();
    offline.LoadFileAsync(FileLoaderKeyPack(8, MyFileType::Image, "x", "", 0), Recorder());
    ASSERT_TRUE(RunUntil([&] { return !m_done.empty(); }));
    EXPECT_EQ(CountText("MyFileLoader DownloadFileSync,Download file failed."), 1);
    // With neither a cached copy nor an answer the entry still finishes, just with no bytes;
    // callers have to check for that.
    EXPECT_TRUE(offline.GetFileInfoPack(m_done[0])->m_Bytes.empty());
}

TEST_F(FileLoaderTest, UploadsCountOneAndTwoAsSuccessAndWriteTheCacheCopy) {
    auto& host = Engine::GameObject::Create("host").AddComponent<Common::SingleTaskHost>();
    std::vector<bool> results;
    const auto recorder = Common::Callback<FileLoaderKeyPack, bool>::Keyed(
        this, 2, [&](FileLoaderKeyPack, bool success) { results.push_back(success); });
    const struct {
        std::string result;
        bool success;
        // Result 3 fails and logs a record, while a missing RESULT header fails without one.
        int failures;
    } cases[] = {{"2", true, 0}, {"1", true, 0}, {"3", false, 1}, {"", false, 0}};
    for (const auto& c : cases) {
        const FileLoaderKeyPack key(9, MyFileType::Image, "pic " + c.result, "ab", 3);
        m_server.SetReply("/image/upload", {c.result, ""});
        const Engine::TaskId task =
            host.StartTask(m_loader.UploadImageSync(key, Engine::Bytes{'P', 'N', 'G', '!'}, recorder));
        ASSERT_TRUE(RunUntil([&] { return !host.IsTaskRunning(task); }));
        EXPECT_EQ(results.back(), c.success) << c.result;
        EXPECT_EQ(Read(*m_loader.LocalPath(key)), c.success ? "PNG" : "<none>") << "the first m_nFileLength bytes";
        EXPECT_EQ(CountText("Upload failed."), c.failures) << c.result;
        // Starts the next round with an empty log, so the failure count covers one upload.
        ClearLog();
    }
    const ImageServer::Seen seen = m_server.Requests().back();
    // The last round had an empty result, so its name is "pic " with the trailing space, sent as
    // %20.
    EXPECT_EQ(seen.m_target, "/image/upload?roleid=9&serverid=0&typeid=1&name=pic%20&md5=ab");
    EXPECT_NE(seen.m_body.find("name=\"imgbytes\""), std::string::npos);
    EXPECT_NE(seen.m_body.find("Content-Type: image/png"), std::string::npos);

    m_server.SetReply("/file/upload", {"1", ""});
    const FileLoaderKeyPack file(9, MyFileType::BuildingFile, "house", "cd", 0);
    const Engine::TaskId task = host.StartTask(m_loader.UploadBytesFileSync(file, Engine::Bytes{'B'}, recorder));
    ASSERT_TRUE(RunUntil([&] { return !host.IsTaskRunning(task); }));
    EXPECT_TRUE(results.back());
    EXPECT_EQ(m_server.Requests().back().m_target,
              "/file/upload?roleid=9&serverid=0&typeid=2&name=house&length=0&md5=cd");
    // The key's length is 0, yet the whole buffer is written: the cut seen with images does not
    // apply to this upload.
    EXPECT_EQ(Read(*m_loader.LocalPath(file)), "B");
    m_loader.DeleteLocalFile(file);
    EXPECT_FALSE(Engine::Files::Exists(*m_loader.LocalPath(file)));
}

}  // namespace
}  // namespace Korvane::Qev::Loader::Testing
