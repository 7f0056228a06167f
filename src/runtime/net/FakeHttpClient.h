#pragma once

#include "runtime/net/HttpClient.h"

#include <deque>
#include <string>
#include <vector>

namespace rt::net {

// A scripted HttpClient for tests: every request is recorded, and answered at the next
// poll with the first scripted response for its URL (or for any URL), else the fallback
// (unreachable unless set). hold() keeps the answers back, to test the waiting states.
class FakeHttpClient final : public HttpClient {
public:
    // The next request for `url` gets `response`; an empty url matches any request.
    void respond(std::string url, HttpResponse response);
    void setFallback(HttpResponse response) { m_fallback = std::move(response); }
    void hold(bool held) { m_held = held; }

    const std::vector<HttpRequest>& requests() const { return m_requests; }

    // A server's answer with the given headers, in this order.
    static HttpResponse answer(int status, std::vector<HttpResponse::Header> headers = {}, std::string body = {});

protected:
    void start(RequestId id, const HttpRequest& request) override;
    void abort(RequestId id) override;
    void advance() override;

private:
    struct Open {
        RequestId id;
        std::string url;
    };
    std::vector<HttpRequest> m_requests;
    std::vector<Open> m_open;
    std::deque<std::pair<std::string, HttpResponse>> m_script;
    HttpResponse m_fallback = HttpResponse::failure(HttpError::Unreachable, "no scripted response");
    bool m_held = false;
};

}  // namespace rt::net
