#include "runtime/net/HttpClient.h"

#include "runtime/app/App.h"

#include <algorithm>
#include <cassert>
#include <vector>

namespace rt::net {
namespace {

std::vector<HttpClient*>& clients() {
    static std::vector<HttpClient*> s;
    return s;
}

}  // namespace

HttpClient::HttpClient() { clients().push_back(this); }

HttpClient::~HttpClient() { std::erase(clients(), this); }

HttpClient* HttpClient::find() { return clients().empty() ? nullptr : clients().back(); }

HttpClient& HttpClient::current() {
    assert(find() && "no HTTP client");
    return *find();
}

HttpClient::RequestId HttpClient::get(HttpRequest request, Callback done) {
    const RequestId id = m_nextId++;
    m_pending[id] = Pending{std::move(done), std::nullopt};
    if (request.url.empty()) {
        complete(id, HttpResponse::failure(HttpError::Unreachable, "no address configured"));
    } else {
        start(id, request);
    }
    return id;
}

HttpClient::RequestId HttpClient::get(std::string url, Callback done) {
    HttpRequest r;
    r.url = std::move(url);
    return get(std::move(r), std::move(done));
}

void HttpClient::cancel(RequestId id) {
    auto it = m_pending.find(id);
    if (it == m_pending.end()) return;
    const bool running = !it->second.result;
    m_pending.erase(it);
    if (running) abort(id);
}

void HttpClient::complete(RequestId id, HttpResponse response) {
    auto it = m_pending.find(id);
    if (it != m_pending.end() && !it->second.result) it->second.result = std::move(response);
}

void HttpClient::poll() {
    advance();
    // Only what has ended by now; whatever a callback starts waits for the next poll.
    std::vector<RequestId> ready;
    for (const auto& [id, p] : m_pending)
        if (p.result) ready.push_back(id);
    for (RequestId id : ready) {
        auto it = m_pending.find(id);
        if (it == m_pending.end()) continue;  // cancelled by an earlier callback
        Pending p = std::move(it->second);
        m_pending.erase(it);
        if (p.done) p.done(*p.result);
    }
}

void HttpClient::attach(App& app) {
    m_phase = app.addPhaseHandler(FramePhase::AsyncResults, [this](double) { poll(); });
}

}  // namespace rt::net
