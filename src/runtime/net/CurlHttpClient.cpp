/*
 * Runs GET transfers on one libcurl multi handle. start() sets up an easy handle and files its
 * Transfer under the request id; advance() lets libcurl move the data, during which the header and
 * body callbacks fill that Transfer's response. When a transfer ends, finish() turns the curl
 * result into an HttpResponse, frees the handle and passes the outcome to complete(). An added
 * easy handle must leave the multi handle before it is cleaned up, and its Transfer must outlive
 * it, since libcurl holds raw pointers into it.
 */
#include "runtime/net/CurlHttpClient.h"

#include "runtime/app/Options.h"
#include "runtime/core/Log.h"
#include "runtime/core/Strings.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <string_view>
#include <vector>

namespace rt::net {
namespace {

HttpError errorOf(CURLcode code) {
    switch (code) {
        case CURLE_OK: return HttpError::None;
        case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpError::Unreachable;
        case CURLE_FILESIZE_EXCEEDED: return HttpError::TooLarge;
        default: return HttpError::Failed;
    }
}

}  // namespace

// Lives on the heap behind a unique_ptr, so the addresses given to libcurl (this object and
// errorBuffer) stay valid when the pointer moves into the map.
struct CurlHttpClient::Transfer {
    CURL* easy = nullptr;
    HttpRequest request;
    HttpResponse response;
    bool headersDone = false;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    // One header line (CRLF included). A status line starts a new header block: only the
    // final response's headers are kept (after 100 Continue, say).
    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        std::string_view line(data, n);
        if (line.starts_with("HTTP/")) {
            t->response.headers.clear();
            t->response.status = 0;
            t->headersDone = false;
            auto sp = line.find(' ');
            // Reads the three characters after the first space: "HTTP/1.1 404 Not Found" gives 4,
            // 40, then 404. The reason phrase is ignored.
            if (sp != std::string_view::npos) {
                int status = 0;
                for (char c : line.substr(sp + 1, 3))
                    if (std::isdigit(static_cast<unsigned char>(c))) status = status * 10 + (c - '0');
                t->response.status = status;
            }
            return n;
        }
        std::string_view content = trim(line);
        if (content.empty()) {
            // The blank line after an interim 1xx block does not count as the end, because the
            // final response's headers are still to come.
            if (t->response.status >= 200) t->headersDone = true;
            return n;
        }
        if ((line.front() == ' ' || line.front() == '\t') && !t->response.headers.empty()) {
            // Obsolete folding: the line continues the previous header's value.
            auto& value = t->response.headers.back().second;
            value += ' ';
            value += content;
            return n;
        }
        // Cuts at the first colon only, so the colons in a value such as "08:49:37" survive. A
        // line without one is skipped, not treated as an error.
        auto colon = content.find(':');
        if (colon == std::string_view::npos) return n;
        t->response.headers.emplace_back(std::string(trim(content.substr(0, colon))),
                                         std::string(trim(content.substr(colon + 1))));
        return n;
    }

    // Returning anything but n makes libcurl end the transfer with a write error; finish() tells
    // the two deliberate stops apart by headersOnly and tooLarge.
    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        if (t->request.headersOnly) return 0;  // stop here; advance() delivers the headers
        // Checked before appending, so the body never grows past the cap. With a cap of 10 and 8
        // bytes held, a chunk of 2 fits and a chunk of 3 stops the transfer.
        if (t->response.body.size() + n > t->request.maxBodyBytes) {
            t->tooLarge = true;
            return 0;
        }
        t->response.body.append(data, n);
        return n;
    }
};

CurlHttpClient::CurlHttpClient() : CurlHttpClient(Options{}.productName) {}

CurlHttpClient::CurlHttpClient(std::string userAgent) : m_userAgent(std::move(userAgent)) {
    // libcurl's global setup is per process, so the first client does it and later ones skip it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_multi = curl_multi_init();
}

CurlHttpClient::~CurlHttpClient() {
    // Requests still open are dropped without a complete(). The easy handles go first, the multi
    // handle last.
    for (auto& [id, t] : m_transfers) {
        curl_multi_remove_handle(static_cast<CURLM*>(m_multi), t->easy);
        curl_easy_cleanup(t->easy);
    }
    m_transfers.clear();
    curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

void CurlHttpClient::start(RequestId id, const HttpRequest& request) {
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->easy = curl_easy_init();
    if (!t->easy || !m_multi) {
        if (t->easy) curl_easy_cleanup(t->easy);
        // Completing from inside start() works because get() has already filed the pending entry;
        // the callback still waits for poll().
        complete(id, HttpResponse::failure(HttpError::Failed, "the HTTP library did not start"));
        return;
    }
    CURL* e = t->easy;
    // Seconds to milliseconds, from 1 ms to one day: 5 gives 5000. The lower bound matters because
    // libcurl reads 0 as "use the default", which for the total timeout means no limit.
    auto ms = [](double s) { return static_cast<long>(std::clamp(s, 0.001, 86400.0) * 1000.0); };
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, ms(request.connectTimeoutSeconds));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, ms(request.timeoutSeconds));
    // Lets libcurl refuse a body whose announced length is over the cap; onBody() counts the bytes
    // that arrive without one.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBodyBytes));
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_USERAGENT, m_userAgent.c_str());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    if (curl_multi_add_handle(static_cast<CURLM*>(m_multi), e) != CURLM_OK) {
        curl_easy_cleanup(e);
        complete(id, HttpResponse::failure(HttpError::Failed, "the request could not start"));
        return;
    }
    m_transfers.emplace(id, std::move(t));
}

void CurlHttpClient::abort(RequestId id) {
    auto it = m_transfers.find(id);
    if (it == m_transfers.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(m_multi), it->second->easy);
    curl_easy_cleanup(it->second->easy);
    m_transfers.erase(it);
}

void CurlHttpClient::finish(RequestId id, int curlCode) {
    auto it = m_transfers.find(id);
    if (it == m_transfers.end()) return;
    Transfer& t = *it->second;
    const auto code = static_cast<CURLcode>(curlCode);
    HttpResponse r = std::move(t.response);
    // The order of these cases matters: both deliberate stops can arrive as a curl write error,
    // which the general branch would report as Failed.
    if (t.request.headersOnly && t.headersDone) {
        r.error = HttpError::None;  // the stop after the headers was ours
    } else if (t.tooLarge) {
        r = HttpResponse::failure(HttpError::TooLarge,
                                  "the body passed " + std::to_string(t.request.maxBodyBytes) + " bytes");
    } else if (code != CURLE_OK) {
        // libcurl does not fill the buffer for every error, so an empty one falls back to the
        // generic text for the code.
        const std::string detail = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
        r = HttpResponse::failure(errorOf(code), detail);
    } else {
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        if (status > 0) r.status = static_cast<int>(status);
    }
    if (!r.ok()) Log::debug("http: " + t.request.url + ": " + r.errorMessage);
    curl_multi_remove_handle(static_cast<CURLM*>(m_multi), t.easy);
    curl_easy_cleanup(t.easy);
    // This destroys the Transfer that t refers to, so the response was moved out and the log line
    // written beforehand.
    m_transfers.erase(it);
    complete(id, std::move(r));
}

bool CurlHttpClient::waitForActivity(double maxSeconds) {
    if (m_transfers.empty() || !m_multi) return false;
    // Waits between 1 ms and 1 s whatever is asked: 0.1 gives 100 ms, 0 gives 1.
    const int ms = static_cast<int>(std::clamp(maxSeconds, 0.0, 1.0) * 1000.0);
    return curl_multi_poll(static_cast<CURLM*>(m_multi), nullptr, 0, std::max(ms, 1), nullptr) == CURLM_OK;
}

void CurlHttpClient::advance() {
    if (m_transfers.empty()) return;
    int running = 0;
    curl_multi_perform(static_cast<CURLM*>(m_multi), &running);

    // Collected first and finished after the loops, because finish() erases from m_transfers while
    // these loops walk it.
    std::vector<std::pair<RequestId, int>> ended;
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(m_multi), &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (const auto& [id, t] : m_transfers)
            if (t->easy == msg->easy_handle) ended.emplace_back(id, static_cast<int>(msg->data.result));
    }
    // A headers-only request whose headers are in need not wait for the body.
    for (const auto& [transferId, t] : m_transfers) {
        const RequestId id = transferId;  // a structured binding cannot be captured everywhere
        // Skips an id already collected above, so a transfer that ended by itself in this round
        // keeps its own result code.
        if (t->request.headersOnly && t->headersDone &&
            std::none_of(ended.begin(), ended.end(), [&](const auto& e) { return e.first == id; }))
            ended.emplace_back(id, static_cast<int>(CURLE_OK));
    }
    for (auto [id, code] : ended) finish(id, code);
}

}  // namespace rt::net
