/*
 * Carries each request from get() to its callback. get() files a Pending entry and calls start(),
 * complete() stores the outcome there, and poll() removes finished entries and runs their
 * callbacks. Because outcomes are only stored until then, a subclass may complete a request at any
 * point after it is filed.
 */
#include "runtime/net/HttpClient.h"

#include "runtime/app/App.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <vector>

namespace rt::net {
namespace {

double steadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Past the transfer's own limit, which the client enforces itself.
constexpr double kDeadlineGrace = 1.0;

std::vector<HttpClient*>& clients() {
    static std::vector<HttpClient*> s;
    return s;
}

}  // namespace

HttpClient::HttpClient() { clients().push_back(this); }

// Removes by value, so clients may die in any order and find() falls back to the latest one left.
HttpClient::~HttpClient() { std::erase(clients(), this); }

HttpClient* HttpClient::find() { return clients().empty() ? nullptr : clients().back(); }

HttpClient& HttpClient::current() {
    assert(find() && "no HTTP client");
    return *find();
}

HttpClient::RequestId HttpClient::get(HttpRequest request, Callback done) {
    const RequestId id = m_nextId++;
    // Filed before start(), which may call complete() at once. With limits of 15 s and 5 s the
    // deadline is 16 s from now.
    m_pending[id] =
        Pending{std::move(done), std::nullopt,
                steadySeconds() + std::max(request.timeoutSeconds, request.connectTimeoutSeconds) + kDeadlineGrace};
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
    // An entry that already has its result has no transfer left to abort.
    const bool running = !it->second.result;
    m_pending.erase(it);
    if (running) abort(id);
}

void HttpClient::complete(RequestId id, HttpResponse response) {
    auto it = m_pending.find(id);
    // The first outcome stands; a later one, or one for a cancelled id, is dropped.
    if (it != m_pending.end() && !it->second.result) it->second.result = std::move(response);
}

void HttpClient::waitInFlight() {
    for (;;) {
        double deadline = 0;
        // The latest deadline among unanswered requests bounds the whole wait.
        for (const auto& [id, p] : m_pending)
            if (!p.result) deadline = std::max(deadline, p.deadline);
        const double left = deadline - steadySeconds();
        if (left <= 0) return;
        if (!waitForActivity(std::min(left, 0.1))) return;
        advance();
    }
}

void HttpClient::poll() {
    advance();
    if (m_waitInFlight) waitInFlight();
    // Only what has ended by now; whatever a callback starts waits for the next poll.
    std::vector<RequestId> ready;
    for (const auto& [id, p] : m_pending)
        if (p.result) ready.push_back(id);
    for (RequestId id : ready) {
        auto it = m_pending.find(id);
        if (it == m_pending.end()) continue;  // cancelled by an earlier callback
        // Taken out of the map before the callback runs, so the callback may freely call get() or
        // cancel().
        Pending p = std::move(it->second);
        m_pending.erase(it);
        if (p.done) p.done(*p.result);
    }
}

void HttpClient::attach(App& app) {
    m_waitInFlight = app.virtualClock() != nullptr;
    m_phase = app.addPhaseHandler(FramePhase::AsyncResults, [this](double) { poll(); });
}

}  // namespace rt::net
