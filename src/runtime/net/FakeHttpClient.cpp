/*
 * Answers requests from a script instead of a network: start() only records them, and advance()
 * completes each with a matching scripted response or the fallback.
 */
#include "runtime/net/FakeHttpClient.h"

#include <algorithm>

namespace rt::net {

void FakeHttpClient::respond(std::string url, HttpResponse response) {
    m_script.emplace_back(std::move(url), std::move(response));
}

HttpResponse FakeHttpClient::answer(int status, std::vector<HttpResponse::Header> headers, std::string body) {
    HttpResponse r;
    r.status = status;
    r.headers = std::move(headers);
    r.body = std::move(body);
    return r;
}

void FakeHttpClient::start(RequestId id, const HttpRequest& request) {
    m_requests.push_back(request);
    m_open.push_back({id, request.url});
}

void FakeHttpClient::abort(RequestId id) {
    std::erase_if(m_open, [&](const Open& o) { return o.id == id; });
}

void FakeHttpClient::advance() {
    if (m_held) return;
    std::vector<Open> open;
    open.swap(m_open);
    for (const Open& o : open) {
        // The earliest match wins, so an any-URL entry queued first is used before a later exact
        // one.
        auto it = std::find_if(m_script.begin(), m_script.end(),
                               [&](const auto& s) { return s.first.empty() || s.first == o.url; });
        if (it == m_script.end()) {
            complete(o.id, m_fallback);
        } else {
            // A scripted response serves one request and is then removed; the fallback is copied
            // and can be reused.
            complete(o.id, std::move(it->second));
            m_script.erase(it);
        }
    }
}

}  // namespace rt::net
