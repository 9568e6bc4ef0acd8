// HTTP requests the game makes to its account and payment servers: form posts, multipart posts with a file, and
// plain gets. Each request runs on its own worker thread; the game polls it once a frame. Dropping a request
// cancels it. Decoding a response (an image, JSON) is the caller's business.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/files.h"

namespace Korvane::Engine {

/// Form fields in the order they are sent.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

/// A file sent as one part of a multipart form.
struct HttpFilePart {
    std::string m_strField;
    std::string m_strFileName;
    std::string m_strContentType = "application/octet-stream";
    Bytes m_data;
};

class HttpRequest {
public:
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool IsDone() const { return m_bDone.load(std::memory_order_acquire); }
    /// Share of the request body sent, 0 to 1; 1 once done.
    float UploadProgress() const;
    /// Share of the response body received, 0 to 1 when its length is known.
    float DownloadProgress() const;
    /// The response status (0 until done, and when no response came).
    int StatusCode() const;
    /// Response header fields, names in lower case; a repeated field keeps its last value.
    std::map<std::string, std::string> Headers() const;
    Bytes Body() const;
    std::string Text() const;
    /// Empty unless the request failed to reach the server or get an answer; a 404 is an answer.
    std::string Error() const;
    const std::string& Url() const { return m_strUrl; }
    /// Stops the transfer; the request ends with an error.
    void Cancel() { m_bCancel.store(true); }

private:
    friend class Http;
    struct Plan;
    explicit HttpRequest(std::string url) : m_strUrl(std::move(url)) {}
    static std::shared_ptr<HttpRequest> Launch(std::string url, std::unique_ptr<Plan> plan);
    void Run(std::unique_ptr<Plan> plan);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* self);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* self);
    static int OnProgress(void* self, std::int64_t downTotal, std::int64_t downNow, std::int64_t upTotal,
                          std::int64_t upNow);

    std::string m_strUrl;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_headers;
    Bytes m_body;
    std::string m_strError;
    int m_nStatus = 0;
    std::atomic<float> m_fUpload{0};
    std::atomic<float> m_fDownload{0};
    std::atomic<bool> m_bCancel{false};
    std::atomic<bool> m_bDone{false};
    std::jthread m_worker;
};

class Http {
public:
    /// Seconds a request may take in all before it fails.
    static constexpr long TIMEOUT_SECONDS = 30;

    /// An application/x-www-form-urlencoded post.
    static std::shared_ptr<HttpRequest> PostForm(std::string url, HttpFields fields);
    /// A multipart/form-data post of fields and files.
    static std::shared_ptr<HttpRequest> PostMultipart(std::string url, HttpFields fields,
                                                      std::vector<HttpFilePart> files);
    static std::shared_ptr<HttpRequest> Get(std::string url);
};

}  // namespace Korvane::Engine
