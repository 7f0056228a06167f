/*
 * Exercises the scripted HTTP client: answers are set up first, requests queue up, and callbacks
 * run when the test calls poll(). No server or thread takes part, so the order of calls in each
 * test alone decides what arrives when.
 */
#include "runtime/net/FakeHttpClient.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt::net {
namespace {

TEST(FakeHttpClient, answers_by_script_at_the_next_poll) {
    FakeHttpClient http;
    EXPECT_EQ(&HttpClient::current(), &http);
    http.respond("http://clock/", FakeHttpClient::answer(200, {{"Date", "Sun, 06 Nov 1994 08:49:37 GMT"}}));
    http.respond("", FakeHttpClient::answer(404, {}, "gone"));

    std::vector<std::string> got;
    // Reduces a response to a label. A 404 is still ok(), so it reads "404"; a transport error
    // gives its name instead.
    auto record = [&](const HttpResponse& r) {
        got.push_back(r.ok() ? std::to_string(r.status) + (r.firstHeader() ? " " + r.firstHeader()->first : "")
                             : std::string(httpErrorName(r.error)));
    };
    http.get("http://settings/", record);
    http.get("http://clock/", record);
    http.get("http://clock/", record);  // the clock's answer is used up: the fallback
    http.get("", record);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(http.pending(), 4u);
    http.poll();
    // The single scripted 200 went to the first clock request, so the second reads "unreachable".
    EXPECT_EQ(got, (std::vector<std::string>{"404", "200 Date", "unreachable", "unreachable"}));
    ASSERT_EQ(http.requests().size(), 3u);  // the empty address never goes out
    EXPECT_EQ(http.requests()[1].url, "http://clock/");
}

TEST(FakeHttpClient, held_answers_wait_and_cancelled_ones_never_come) {
    FakeHttpClient http;
    http.setFallback(FakeHttpClient::answer(200));
    http.hold(true);
    int a = 0, b = 0, c = 0;
    http.get("http://a/", [&](const HttpResponse&) { ++a; });
    auto idB = http.get("http://b/", [&](const HttpResponse&) { ++b; });
    for (int i = 0; i < 5; ++i) http.poll();
    EXPECT_EQ(a + b, 0);
    // Cancelled while its answer is held, so releasing the hold must not bring it back.
    http.cancel(idB);
    http.hold(false);
    // A callback that starts a request and cancels nothing of its own batch.
    http.get("http://c/", [&](const HttpResponse&) {
        ++c;
        // Queued during a poll, this waits for the next one: c is 1, then 2.
        http.get("http://d/", [&](const HttpResponse&) { ++c; });
    });
    http.poll();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(c, 1);
    http.poll();
    EXPECT_EQ(c, 2);
    EXPECT_EQ(http.pending(), 0u);
}

}  // namespace
}  // namespace rt::net
