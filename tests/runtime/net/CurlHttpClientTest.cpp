#include "runtime/net/CurlHttpClient.h"

#include "runtime/app/App.h"
#include "runtime/net/HttpDate.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace rt::net {
namespace {

constexpr const char* kDate = "Sun, 06 Nov 1994 08:49:37 GMT";
// How long a test waits for an answer before it calls the client hung.
constexpr auto kHangBound = std::chrono::seconds(120);

// cpp-httplib on 127.0.0.1 and a free port. It writes headers sorted by name, so its
// Date header always comes after Content-Length.
class LoopbackServer {
public:
    LoopbackServer() {
        m_server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Date", kDate);
            res.set_header("X-Zeta", "last");
            res.set_content("hello", "text/plain");
        });
        m_server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_header("Date", kDate);
            res.set_content("nope", "text/plain");
        });
        m_server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(100000, 'x'), "text/plain");
        });
        m_server.Get("/delayed", [](const httplib::Request&, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            res.set_content("at last", "text/plain");
        });
        m_server.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(m_mutex);
            m_wake.wait_for(lock, std::chrono::seconds(20), [this] { return m_closing; });
            res.set_content("late", "text/plain");
        });
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] {
            m_server.listen_after_bind();
            m_stopped = true;
        });
    }
    ~LoopbackServer() {
        {
            std::lock_guard lock(m_mutex);
            m_closing = true;
        }
        m_wake.notify_all();
        // stop() does nothing before the listening loop has begun, and on a busy machine the
        // thread may not have got there yet: ask again until the loop has ended.
        while (!m_stopped) {
            m_server.stop();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        m_thread.join();
    }
    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_closing = false;
    std::atomic<bool> m_stopped{false};
};

// A raw socket answering one connection with exactly the bytes given, then keeping it
// open until closed (a body that never comes).
class RawServer {
public:
    explicit RawServer(std::string reply) : m_reply(std::move(reply)) {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t len = sizeof a;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&a), &len);
        m_port = ntohs(a.sin_port);
        ::listen(m_socket, 1);
        // Every wait is short and checks for the end, so the server stops whatever the
        // client did (or never did) and however late its thread got to run.
        m_thread = std::thread([this] {
            int c = -1;
            while (!m_stop && c < 0)
                if (readable(m_socket)) c = ::accept(m_socket, nullptr, nullptr);
            if (c < 0) return;
            char buf[4096];
            std::string got;
            while (!m_stop && got.find("\r\n\r\n") == std::string::npos) {
                if (!readable(c)) continue;
                ssize_t n = ::recv(c, buf, sizeof buf, 0);
                if (n <= 0) break;
                got.append(buf, static_cast<std::size_t>(n));
            }
            (void)::send(c, m_reply.data(), m_reply.size(), MSG_NOSIGNAL);
            while (!m_stop)
                if (readable(c) && ::recv(c, buf, sizeof buf, 0) <= 0) break;
            ::close(c);
        });
    }
    ~RawServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_socket);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

private:
    static bool readable(int fd) {
        pollfd p{fd, POLLIN, 0};
        return ::poll(&p, 1, 20) > 0;
    }

    std::string m_reply;
    int m_socket = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

int refusedPort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);  // bound, never listened: nothing answers there
    return ntohs(a.sin_port);
}

class CurlHttpClientTest : public ::testing::Test {
protected:
    // Polls until the request is answered; the bound only guards against a hang, far past
    // any request's own time limit, so a loaded machine never reaches it.
    std::optional<HttpResponse> fetch(HttpRequest request) {
        std::optional<HttpResponse> got;
        m_client.get(std::move(request), [&](const HttpResponse& r) { got = r; });
        EXPECT_FALSE(got) << "answered inside get()";
        const auto end = std::chrono::steady_clock::now() + kHangBound;
        while (!got && std::chrono::steady_clock::now() < end) {
            m_client.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(got) << "no answer";
        return got;
    }
    std::optional<HttpResponse> fetch(std::string url) {
        HttpRequest r;
        r.url = std::move(url);
        return fetch(std::move(r));
    }

    LoopbackServer m_server;
    CurlHttpClient m_client;
};

TEST_F(CurlHttpClientTest, gives_status_headers_by_any_case_and_body) {
    auto r = fetch(m_server.url("/hello"));
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->ok()) << r->errorMessage;
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "hello");
    for (const char* name : {"Date", "date", "DATE"}) {
        ASSERT_NE(r->header(name), nullptr) << name;
        EXPECT_EQ(*r->header(name), kDate);
    }
    ASSERT_NE(r->header("x-zeta"), nullptr);
    EXPECT_EQ(*r->header("x-zeta"), "last");
    EXPECT_EQ(r->header("X-Missing"), nullptr);
    ASSERT_NE(r->firstHeader(), nullptr);
    EXPECT_EQ(r->firstHeader()->first, "Content-Length");
    EXPECT_EQ(parseHttpDate(*r->header("date")), 784111777000.0);
}

TEST_F(CurlHttpClientTest, server_errors_are_answers_not_failures) {
    for (int status : {404, 500}) {
        auto r = fetch(m_server.url("/status/" + std::to_string(status)));
        ASSERT_TRUE(r);
        EXPECT_TRUE(r->ok()) << r->errorMessage;
        EXPECT_FALSE(r->success());
        EXPECT_EQ(r->status, status);
        EXPECT_EQ(r->body, "nope");
        ASSERT_NE(r->header("Date"), nullptr);
    }
}

TEST_F(CurlHttpClientTest, transport_failures_carry_their_kind) {
    struct Case {
        const char* what;
        HttpRequest request;
        HttpError error;
    };
    HttpRequest slow{m_server.url("/slow")};
    slow.timeoutSeconds = 0.3;
    HttpRequest big{m_server.url("/big")};
    big.maxBodyBytes = 1000;
    const Case cases[] = {
        {"timeout", slow, HttpError::Timeout},
        {"refused", HttpRequest{"http://127.0.0.1:" + std::to_string(refusedPort()) + "/"}, HttpError::Unreachable},
        {"no address", HttpRequest{""}, HttpError::Unreachable},
        {"body cap", big, HttpError::TooLarge},
        {"not http", HttpRequest{"file:///etc/hostname"}, HttpError::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = fetch(c.request);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->error, c.error) << httpErrorName(r->error) << ": " << r->errorMessage;
        EXPECT_EQ(r->status, 0);
        EXPECT_FALSE(r->errorMessage.empty());
    }
}

TEST_F(CurlHttpClientTest, date_as_first_header_and_headers_only_without_the_body) {
    RawServer raw(std::string("HTTP/1.1 200 OK\r\nDate: ") + kDate +
                  "\r\nContent-Type: text/plain\r\nContent-Length: 100000\r\n\r\nthe body never ends");
    HttpRequest request{raw.url()};
    request.headersOnly = true;
    auto r = fetch(request);
    ASSERT_TRUE(r);
    ASSERT_TRUE(r->ok()) << r->errorMessage;
    EXPECT_EQ(r->status, 200);
    ASSERT_NE(r->firstHeader(), nullptr);
    EXPECT_EQ(r->firstHeader()->first, "Date");
    EXPECT_EQ(r->firstHeader()->second, kDate);
    EXPECT_EQ(r->headers.size(), 3u);
    EXPECT_TRUE(r->body.empty());
}

TEST_F(CurlHttpClientTest, cancel_and_app_polling) {
    Options o;
    o.headless = true;
    App app(o);
    m_client.attach(app);
    int cancelled = 0, answered = 0;
    auto id = m_client.get(m_server.url("/slow"), [&](const HttpResponse&) { ++cancelled; });
    m_client.get(m_server.url("/hello"), [&](const HttpResponse& r) {
        ++answered;
        EXPECT_EQ(r.body, "hello");
        // Started from a callback: answered at a later poll, never in this one.
        m_client.get("", [&](const HttpResponse&) { ++answered; });
        EXPECT_EQ(answered, 1);
    });
    m_client.cancel(id);
    m_client.cancel(id);
    const auto end = std::chrono::steady_clock::now() + kHangBound;
    while (answered < 2 && std::chrono::steady_clock::now() < end) {
        app.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(answered, 2);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(m_client.pending(), 0u);
}

// Under the virtual clock the frame waits for what is in flight, as it does for file reads:
// the answer lands in the first frame whatever the network's real speed, and a server that
// never answers holds the frame only for the request's own time limit.
TEST_F(CurlHttpClientTest, the_virtual_clock_waits_for_requests_in_flight) {
    Options o;
    o.headless = true;
    App app(o);
    ASSERT_TRUE(app.virtualClock());
    m_client.attach(app);
    std::optional<HttpResponse> delayed, slow;
    m_client.get(m_server.url("/delayed"), [&](const HttpResponse& r) { delayed = r; });
    HttpRequest late{m_server.url("/slow")};
    late.timeoutSeconds = 0.5;
    m_client.get(late, [&](const HttpResponse& r) { slow = r; });
    app.step();
    ASSERT_TRUE(delayed);
    EXPECT_EQ(delayed->body, "at last");
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->error, HttpError::Timeout) << slow->errorMessage;
    EXPECT_EQ(m_client.pending(), 0u);
}

}  // namespace
}  // namespace rt::net
