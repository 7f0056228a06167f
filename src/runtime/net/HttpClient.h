#pragma once

#include "runtime/core/Signal.h"
#include "runtime/net/HttpRequest.h"
#include "runtime/net/HttpResponse.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace rt {
class App;
}

namespace rt::net {

// Asynchronous GET requests, polled once a frame on the main thread. A request's callback
// runs from a later poll(), never inside get(); a request started from a callback is
// delivered at the earliest in the next poll. No call blocks.
//
// Under an App's virtual clock, poll() waits for the requests in flight (each at most for
// its time limit), as a frame waits for a file read: an answer lands on the same frame in
// every run, however long the network really takes.
//
// The latest client made is current() (tests make a FakeHttpClient over the real one).
class HttpClient {
public:
    using RequestId = std::uint64_t;
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    virtual ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    static HttpClient* find();
    static HttpClient& current();

    RequestId get(HttpRequest request, Callback done);
    RequestId get(std::string url, Callback done);
    // The callback of a cancelled request never runs. Unknown or finished ids are ignored.
    void cancel(RequestId id);
    // Advances the transfers and runs the callbacks of those that ended.
    void poll();
    std::size_t pending() const { return m_pending.size(); }

    // Polls in the App's AsyncResults phase while this client lives (and waits for what is
    // in flight when the App runs on the virtual clock).
    void attach(App& app);

protected:
    // A new request (never with an empty address); report the outcome with complete(),
    // at the earliest from the next advance().
    virtual void start(RequestId id, const HttpRequest& request) = 0;
    virtual void abort(RequestId id) = 0;
    // Moves the transfers on; called at the start of poll().
    virtual void advance() = 0;
    // Blocks until a transfer may have moved on, for at most maxSeconds; false when this
    // client has nothing to wait on (its answers come from advance() alone).
    virtual bool waitForActivity(double maxSeconds) { return false; }
    void complete(RequestId id, HttpResponse response);

private:
    struct Pending {
        Callback done;
        std::optional<HttpResponse> result;
        double deadline = 0;  // steady seconds after which nobody waits for it
    };
    void waitInFlight();
    bool m_waitInFlight = false;
    std::map<RequestId, Pending> m_pending;
    RequestId m_nextId = 1;
    Connection m_phase;
};

}  // namespace rt::net
