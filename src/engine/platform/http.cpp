#include "engine/platform/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace Korvane::Engine {
namespace {

void InitCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct MimeDeleter {
    void operator()(curl_mime* m) const { curl_mime_free(m); }
};

}  // namespace

enum class HttpMethod : std::uint8_t { Get, Form, Multipart };

struct HttpRequest::Plan {
    HttpMethod m_method = HttpMethod::Get;
    HttpFields m_fields;
    std::vector<HttpFilePart> m_files;
};

HttpRequest::~HttpRequest() {
    m_bCancel.store(true);
    // m_worker joins here; the progress callback sees the cancel flag and ends the transfer.
}

float HttpRequest::UploadProgress() const { return IsDone() ? 1.0f : m_fUpload.load(); }
float HttpRequest::DownloadProgress() const { return IsDone() ? 1.0f : m_fDownload.load(); }

int HttpRequest::StatusCode() const {
    std::lock_guard lock(m_mutex);
    return m_nStatus;
}

std::map<std::string, std::string> HttpRequest::Headers() const {
    std::lock_guard lock(m_mutex);
    return m_headers;
}

Bytes HttpRequest::Body() const {
    if (!IsDone()) return {};
    std::lock_guard lock(m_mutex);
    return m_body;
}

std::string HttpRequest::Text() const {
    const Bytes body = Body();
    return std::string(body.begin(), body.end());
}

std::string HttpRequest::Error() const {
    std::lock_guard lock(m_mutex);
    return m_strError;
}

std::size_t HttpRequest::OnHeader(char* data, std::size_t size, std::size_t count, void* self) {
    auto& request = *static_cast<HttpRequest*>(self);
    const std::string_view line(data, size * count);
    std::lock_guard lock(request.m_mutex);
    if (line.starts_with("HTTP/")) {
        // A new status line (after a redirect or a 100 Continue) starts a new set of headers.
        request.m_headers.clear();
    } else if (const auto colon = line.find(':'); colon != std::string_view::npos) {
        request.m_headers[Lower(Trim(line.substr(0, colon)))] = std::string(Trim(line.substr(colon + 1)));
    }
    return size * count;
}

std::size_t HttpRequest::OnBody(char* data, std::size_t size, std::size_t count, void* self) {
    auto& request = *static_cast<HttpRequest*>(self);
    std::lock_guard lock(request.m_mutex);
    request.m_body.insert(request.m_body.end(), data, data + size * count);
    return size * count;
}

int HttpRequest::OnProgress(void* self, std::int64_t downTotal, std::int64_t downNow, std::int64_t upTotal,
                            std::int64_t upNow) {
    auto& request = *static_cast<HttpRequest*>(self);
    if (upTotal > 0) request.m_fUpload.store(float(double(upNow) / double(upTotal)));
    if (downTotal > 0) request.m_fDownload.store(float(double(downNow) / double(downTotal)));
    return request.m_bCancel.load() ? 1 : 0;
}

void HttpRequest::Run(std::unique_ptr<Plan> plan) {
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    std::unique_ptr<curl_mime, MimeDeleter> mime;
    std::string form;
    char curlError[CURL_ERROR_SIZE]{};
    auto fail = [&](std::string text) {
        std::lock_guard lock(m_mutex);
        m_strError = std::move(text);
    };
    if (!curl) {
        fail("cannot start a request to " + m_strUrl);
        m_bDone.store(true, std::memory_order_release);
        return;
    }
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, m_strUrl.c_str());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, Http::TIMEOUT_SECONDS);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &HttpRequest::OnHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &HttpRequest::OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &HttpRequest::OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
    switch (plan->m_method) {
        case HttpMethod::Get:
            break;
        case HttpMethod::Form:
            for (const auto& [name, value] : plan->m_fields) {
                char* n = curl_easy_escape(c, name.data(), int(name.size()));
                char* v = curl_easy_escape(c, value.data(), int(value.size()));
                if (!form.empty()) form += '&';
                form += std::string(n ? n : "") + "=" + (v ? v : "");
                curl_free(n);
                curl_free(v);
            }
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(form.size()));
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, form.c_str());
            break;
        case HttpMethod::Multipart:
            mime.reset(curl_mime_init(c));
            for (const auto& [name, value] : plan->m_fields) {
                curl_mimepart* part = curl_mime_addpart(mime.get());
                curl_mime_name(part, name.c_str());
                curl_mime_data(part, value.data(), value.size());
            }
            for (const auto& file : plan->m_files) {
                curl_mimepart* part = curl_mime_addpart(mime.get());
                curl_mime_name(part, file.m_strField.c_str());
                curl_mime_filename(part, file.m_strFileName.c_str());
                curl_mime_type(part, file.m_strContentType.c_str());
                curl_mime_data(part, reinterpret_cast<const char*>(file.m_data.data()), file.m_data.size());
            }
            curl_easy_setopt(c, CURLOPT_MIMEPOST, mime.get());
            break;
    }
    const CURLcode result = curl_easy_perform(c);
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    {
        std::lock_guard lock(m_mutex);
        m_nStatus = int(status);
        if (result != CURLE_OK) {
            const std::string why = m_bCancel.load() ? std::string("cancelled")
                                    : curlError[0]   ? std::string(curlError)
                                                     : std::string(curl_easy_strerror(result));
            m_strError = "request to " + m_strUrl + " failed: " + why;
        }
    }
    m_bDone.store(true, std::memory_order_release);
}

std::shared_ptr<HttpRequest> HttpRequest::Launch(std::string url, std::unique_ptr<Plan> plan) {
    InitCurlOnce();
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(url)));
    // The request owns its worker and joins it when dropped, so the worker may use it freely until then.
    HttpRequest* target = request.get();
    request->m_worker = std::jthread([target, p = std::move(plan)]() mutable { target->Run(std::move(p)); });
    return request;
}

std::shared_ptr<HttpRequest> Http::PostForm(std::string url, HttpFields fields) {
    auto plan = std::make_unique<HttpRequest::Plan>();
    plan->m_method = HttpMethod::Form;
    plan->m_fields = std::move(fields);
    return HttpRequest::Launch(std::move(url), std::move(plan));
}

std::shared_ptr<HttpRequest> Http::PostMultipart(std::string url, HttpFields fields, std::vector<HttpFilePart> files) {
    auto plan = std::make_unique<HttpRequest::Plan>();
    plan->m_method = HttpMethod::Multipart;
    plan->m_fields = std::move(fields);
    plan->m_files = std::move(files);
    return HttpRequest::Launch(std::move(url), std::move(plan));
}

std::shared_ptr<HttpRequest> Http::Get(std::string url) {
    return HttpRequest::Launch(std::move(url), std::make_unique<HttpRequest::Plan>());
}

}  // namespace Korvane::Engine
