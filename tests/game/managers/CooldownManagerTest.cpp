/*
 * Checks the countdown texts, the slots that run on local time, the slots that need a server time,
 * and the connection check that fetches this time. CooldownManager keeps static state and also
 * uses the clocks in TGlobalClass and the start times in TPlayerData, so the fixture resets all
 * three around each test. Time stands still unless a test moves localTime or serverTime, both in
 * milliseconds, while cooldowns are given in seconds. A connection check takes two requests, and
 * its result arrives as the fake client is polled.
 */
#include "game/managers/CooldownManager.h"

#include "game/GameUiFixture.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "game/windows/DecorScreen/WSpinWheelNotReady.h"
#include "runtime/net/FakeHttpClient.h"
#include "runtime/text/TextField.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using game::CooldownManager;
using game::TGlobalClass;
using game::TPlayerData;
using rt::net::FakeHttpClient;

class CooldownManagerTest : public gametest::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        TGlobalClass::reset();
        TPlayerData::reset();
        CooldownManager::reset();
        CooldownManager::server = "https://clock.test/";
        TGlobalClass::state().localTime = kNow;
    }
    void TearDown() override {
        CooldownManager::reset();
        // The address is static too; left set, it would carry over into later tests.
        CooldownManager::server.clear();
        TGlobalClass::reset();
        TPlayerData::reset();
        GameUiFixture::TearDown();
    }
    // Two polls: the first request's answer, then the second's.
    void answerBoth() {
        http.poll();
        http.poll();
    }
    static constexpr double kNow = 1.7e12;
    FakeHttpClient http;
};

TEST_F(CooldownManagerTest, countdown_texts) {
    struct Case {
        double seconds;
        const char* text;
    };
    // From one hour on the text shows hours and minutes and drops the seconds: 7322 s is 2 h, 2
    // min and 2 s, shown as "2h:2m". Below that it shows minutes and seconds with fractions cut
    // off, so 3599.5 gives "59m:59s". Negative values and NaN read as zero.
    for (const Case& c :
         {Case{3600, "1h:0m"}, Case{3599.5, "59m:59s"}, Case{3540, "59m:0s"}, Case{61, "1m:1s"}, Case{59, "0m:59s"},
          Case{0, "0m:0s"}, Case{-1, "0m:0s"}, Case{NAN, "0m:0s"}, Case{7322, "2h:2m"}, Case{12 * 3600 - 1, "11h:59m"},
          Case{3601, "1h:0m"}, Case{65, "1m:5s"}, Case{0.4, "0m:0s"}, Case{-3700, "0m:0s"}})
        EXPECT_EQ(CooldownManager::cdText(c.seconds), c.text) << c.seconds;
}

TEST_F(CooldownManagerTest, a_local_slot_runs_its_half_hour_and_ends) {
    auto& t = *TGlobalClass::state().localTime;
    EXPECT_EQ(CooldownManager::getCooldown(CooldownManager::GOLD), 0);  // never started
    CooldownManager::resetCooldown(CooldownManager::GOLD);
    EXPECT_DOUBLE_EQ(CooldownManager::getCooldown(CooldownManager::GOLD), 1800);
    // Half a second in milliseconds; the text cuts the remaining 1799.5 s down to 29m:59s.
    t += 500;
    EXPECT_DOUBLE_EQ(CooldownManager::getCooldown(CooldownManager::GOLD), 1799.5);
    EXPECT_EQ(CooldownManager::getCdText(CooldownManager::GOLD), "29m:59s");
    // Now half a second past the end: the result stops at 0 and does not turn negative.
    t += 1800 * 1000;
    EXPECT_EQ(CooldownManager::getCooldown(CooldownManager::GOLD), 0);
    // Starts the slot again first, so that endCooldown() has a running slot to end.
    CooldownManager::resetCooldown(CooldownManager::GOLD);
    CooldownManager::endCooldown(CooldownManager::GOLD);
    EXPECT_EQ(CooldownManager::getCooldown(CooldownManager::GOLD), 0);
    // The list holds eight entries although GOLD is the one slot used here.
    EXPECT_EQ(TPlayerData::state().cooldowns.size(), 8u);
}

TEST_F(CooldownManagerTest, server_slots_wait_for_a_valid_server_time) {
    CooldownManager::resetCooldown(CooldownManager::MINIGAME_HONEY);
    // Without a server time the start is not stored; a list too short for the slot counts as 0 as
    // well.
    EXPECT_EQ(TPlayerData::state().cooldowns.size() > 7 ? TPlayerData::state().cooldowns[7] : 0.0, 0.0);
    // -1 means that the time is unknown, which callers can tell from the 0 of an ended slot. The
    // text is the same for both.
    EXPECT_EQ(CooldownManager::getCooldown(CooldownManager::MINIGAME_HONEY), -1);
    EXPECT_EQ(CooldownManager::getCdText(CooldownManager::MINIGAME_HONEY), "0m:0s");
    // NaN is what the connection check stores when an answer has no readable date. It passes
    // through getCooldown(), and since NaN > 0 is false, the slot does not look like a running
    // one.
    TGlobalClass::state().serverTime = NAN;
    EXPECT_TRUE(std::isnan(CooldownManager::getCooldown(CooldownManager::MINIGAME_HONEY)));
    CooldownManager::resetCooldown(CooldownManager::MINIGAME_HONEY);
    EXPECT_FALSE(CooldownManager::getCooldown(CooldownManager::MINIGAME_HONEY) > 0);
    // With a real server time the same call starts the slot, which runs for an hour.
    TGlobalClass::state().serverTime = 5e11;
    CooldownManager::resetCooldown(CooldownManager::MINIGAME_HONEY);
    EXPECT_DOUBLE_EQ(CooldownManager::getCooldown(CooldownManager::MINIGAME_HONEY), 3600);
}

// The date is read from the header named Date, wherever it stands.
TEST_F(CooldownManagerTest, the_server_date_comes_from_the_date_header) {
    struct Case {
        const char* name;
        std::vector<rt::net::HttpResponse::Header> headers;
        std::optional<double> time;  // nullopt: invalid
        const char* status;
    };
    const double t = 784111777000;  // Sun, 06 Nov 1994 08:49:37 GMT
    // The three date forms name the same moment. The header name matches in lower case too, the
    // two-digit year 94 is read as 1994, and the form without a zone is taken as GMT.
    const std::vector<Case> cases = {
        {"Date first", {{"Date", "Sun, 06 Nov 1994 08:49:37 GMT"}, {"Server", "x"}}, t, "connected"},
        {"Date third",
         {{"Server", "x"}, {"Content-Type", "text/html"}, {"date", "Sunday, 06-Nov-94 08:49:37 GMT"}},
         t,
         "connected"},
        {"asctime form", {{"Date", "Sun Nov  6 08:49:37 1994"}}, t, "connected"},
        {"no Date", {{"Server", "x"}}, std::nullopt, "error"},
        {"garbage", {{"Date", "yesterday at noon"}}, std::nullopt, "error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CooldownManager::reset();
        TGlobalClass::state().serverTime.reset();
        // The first answer is dated one day later, 86,400,000 ms more, so the test fails if the
        // time is taken from it and not from the second answer.
        http.respond("", FakeHttpClient::answer(200, {{"Date", "Mon, 07 Nov 1994 08:49:37 GMT"}}));
        http.respond("", FakeHttpClient::answer(200, c.headers));
        CooldownManager::checkConnection();
        EXPECT_EQ(CooldownManager::status, "connecting");
        answerBoth();
        EXPECT_EQ(CooldownManager::status, c.status);
        // An unreadable date still sets serverTime, to NaN; a failed request leaves it unset.
        ASSERT_TRUE(TGlobalClass::state().serverTime.has_value());
        if (c.time)
            EXPECT_DOUBLE_EQ(*TGlobalClass::state().serverTime, *c.time);
        else
            EXPECT_TRUE(std::isnan(*TGlobalClass::state().serverTime));
    }
}

TEST_F(CooldownManagerTest, a_failed_request_is_no_connection_and_tells_the_wait_window) {
    wm->showWindow<game::windows::DecorScreen::WSpinWheelNotReady>(
        game::WindowData{{"info", std::string("Connecting to Server")}}, false);
    // Gives the window time to open before the check reports to it.
    run(0.5);
    CooldownManager::checkConnection();  // the fallback answer: unreachable
    answerBoth();
    EXPECT_EQ(CooldownManager::status, "no connection");
    EXPECT_FALSE(TGlobalClass::state().serverTime.has_value());
    auto* d = wm->currentActiveWindowDictionary();
    ASSERT_TRUE(d && d->count("widgetNotifMenu"));
    // The cast to a reference throws if the widget is no text field, so a wrong type cannot pass
    // unnoticed.
    EXPECT_EQ(dynamic_cast<rt::TextField&>(*d->at("widgetNotifMenu")).text(), "No Connection");

    CooldownManager::server.clear();
    CooldownManager::checkConnection();  // no address: no request, no connection
    EXPECT_EQ(CooldownManager::status, "no connection");

    // A plain http address is never asked: its answer could be anyone's.
    const std::size_t asked = http.requests().size();
    for (const char* address : {"http://clock.test/", "HTTP://clock.test/", "ftp://clock.test/", "https://"}) {
        CooldownManager::server = address;
        CooldownManager::checkConnection();
        // Had a request gone out after all, these polls would deliver its answer, and the checks
        // on the request count and serverTime would show it.
        answerBoth();
        EXPECT_EQ(CooldownManager::status, "no connection") << address;
        EXPECT_EQ(http.requests().size(), asked) << address;
        EXPECT_FALSE(TGlobalClass::state().serverTime.has_value()) << address;
    }
}

}  // namespace
