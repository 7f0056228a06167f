// The throne room's timed activities, observe view and snapshot in the real executable,
// headless, as a player reaches them: a profile made from the title screen, the story's
// Continue into the room, and the server clock answered by the script.
#include "runtime/core/Json.h"

#include "support/CastleRun.h"
#include "support/Roads.h"
#include "support/StateFiles.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using testsupport::CastleRun;

// 23:59:30 on 28 December 2026 in the zone the game runs in, epoch milliseconds.
long long lateEvening() {
    // The tm fields have their own origins: years count from 1900 and months from 0, so 11 is
    // December.
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 28;
    t.tm_hour = 23;
    t.tm_min = 59;
    t.tm_sec = 30;
    // A negative value leaves it to mktime to work out whether daylight saving applies on that
    // date; a fixed 0 or 1 could shift the result by an hour in some zones.
    t.tm_isdst = -1;
    // mktime reads the fields as local time and returns seconds. The cast comes before the
    // multiplication so that the milliseconds are computed in long long, whatever the width of
    // time_t.
    return static_cast<long long>(std::mktime(&t)) * 1000;
}

// The tests share one pattern: play() runs the whole script in a single process, dump(name) in
// that script writes the state at that point, and state(name) reads it back after the process has
// ended. Nothing can be checked between two script steps except by the script's own expect
// commands.
class HubActivitiesScenario : public testing::Test, protected testsupport::StateFiles {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp at once, so dir is not set and the test body does not run.
        if (!fs::exists(fs::path(CASTLE_DATA_DIR) / "graphic/hd/DecorScreen.xml"))
            GTEST_SKIP() << "the hub content is not generated";
        dir = testsupport::scenarioDir(std::string("hubact-") +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        // A failed test keeps its script, dumps and home for a look afterwards.
        if (!HasFailure()) fs::remove_all(dir);
    }

    // A new player at story level 55 who has seen every dialogue and been given quests 6, 13,
    // 15 and 36, with `seed` on top, enters the room by the story's Continue; then `rest`.
    CastleRun play(const std::string& seed, const std::string& rest, const std::string& options = "--platform mobile") {
        // The order matters: `seed` goes in before the save and before Continue, because entering
        // the room already starts the fetch of the server time, and a held or answered clock has
        // to be in place by then. In questState quest n sits at index n - 1, so quest 6 is the 1
        // at index 5. `rest` begins one second after the room has opened.
        const std::string script = "until-ready 60\nexpect-screen MainMenuScreen\nwait 5\n" +
                                   testsupport::roads::newPlayer() +
                                   "set-field TPlayerData.currentLevelArcade 55\n"
                                   "set-field TPlayerData.tutorialShowed [1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1]\n"
                                   "set-field TPlayerData.questState "
                                   "[0,0,0,0,0,1,0,0,0,0,0,0,1,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1]\n" +
                                   seed +
                                   "save\n"
                                   "tap-name story\nwait 1\nexpect-window WArcadeSaved\ntap-text Continue\n"
                                   "until-screen DecorScreen 20\nwait 1\n" +
                                   rest;
        const auto f = testsupport::writeFile(dir / "script.txt", script);
        return testsupport::runCastle(dir / "home", "--seed 5 " + options + " --script " + f.string());
    }
    // A label that is not shown gives "<hidden>" whatever text it still carries, so a stale text
    // cannot pass for a running countdown.
    static std::string countdown(const rt::Json& s, const char* field) {
        const rt::Json& c = at(s, std::string("DecorScreen.countdowns.") + field);
        return at(c, "shown").asBool() ? at(c, "text").asString() : "<hidden>";
    }
};

TEST_F(HubActivitiesScenario, countdowns_a_paid_reset_the_observe_view_and_a_snapshot) {
    const long long now = lateEvening();
    // The lastPlayed fields are set as an object holding the milliseconds under "date", while the
    // cooldowns list takes the bare number; honey is its entry 7.
    auto date = [](long long ms) { return "{\"date\":" + std::to_string(ms) + "}"; };
    const std::string seed =
        // Spun at noon, material gathered half an hour ago, the aisle cleaned an hour ago, honey
        // collected ten minutes ago.
        "set-field TPlayerData.lastPlayedWheel " + date(now - 12 * 3600 * 1000LL) +
        "\n"
        "set-field TPlayerData.lastPlayedGetMaterial " +
        date(now - 1800 * 1000LL) +
        "\n"
        "set-field TPlayerData.lastPlayedCleanAisle " +
        date(now - 3600 * 1000LL) +
        "\n"
        "set-field TPlayerData.cooldowns [0,0,0,0,0,0,0," +
        std::to_string(now - 600 * 1000LL) +
        "]\n"
        "set-field TPlayerData.totalGems 5\n"
        "server-clock hold\n";
    // The clock is held at first so that the room can be dumped without a server time, then
    // answered with the same `now` the seeded times were counted back from. The gems cover exactly
    // one reset. Going out to the menu and choosing the profile again shows what was really
    // stored, not just what the room held in memory.
    const CastleRun r = play(seed, dump("waiting") + "server-clock " + std::to_string(now) + "\n" + dump("clock") +
                                       "tap-name getMaterialBtn\nwait 1\nexpect-window WSpinWheelNotReady\n" +
                                       dump("notice") + "tap-text Reset 5 ~\nwait 1\nexpect-window none\n" +
                                       dump("reset") + "tap-name fullScreenBtn\nwait 1\n" + dump("observe") +
                                       "tap 300 300\nwait 1\n" + dump("back") + "tap-name snapBtn\nwait 2\n" +
                                       "expect-window WScreenshotSaved\n" + dump("saved") + "tap-text OK\nwait 1\n" +
                                       "key Escape\nuntil-screen MainMenuScreen 20\n"
                                       // The profile read again from its store.
                                       "profile-choose 0\nwait 1\n" +
                                       dump("reloaded"));
    ASSERT_EQ(r.status, 0) << r.output;

    const rt::Json waiting = state("waiting");
    // The request is out but unanswered: one fetch has been counted, the label shows a placeholder
    // and the wheel button is not greyed, because without a server time no wait is known.
    EXPECT_EQ(at(waiting, "CooldownManager.status").asString(), "connecting");
    EXPECT_EQ(at(waiting, "CooldownManager.fetches").asNumber(), 1);
    EXPECT_EQ(countdown(waiting, "wheelTimerText"), "--:--");
    EXPECT_FALSE(at(waiting, "DecorScreen.buttons.spinWheelBtn.grey").asBool());

    const rt::Json clock = state("clock");
    // The wheel waits for midnight rather than for a fixed span: at 23:59:30, half a day after the
    // spin, 30 seconds remain, and one has begun to run off.
    EXPECT_EQ(countdown(clock, "wheelTimerText"), "0m:29s");
    // Half an hour of a one-hour wait has passed, so just under 30 minutes are left.
    EXPECT_EQ(countdown(clock, "materialTimerText"), "29m:59s");
    // One hour of a twelve-hour wait is over; just under 11 hours are left, and from an hour
    // upwards the text drops the seconds.
    EXPECT_EQ(countdown(clock, "cleanTimerText"), "10h:59m");
    // Ten minutes of an hour have gone. This text still reads a full 50 minutes, while the
    // material's is already a second below its half hour, so the two expectations do not follow
    // one pattern.
    EXPECT_EQ(countdown(clock, "honeyTimerText"), "50m:0s");
    EXPECT_EQ(countdown(clock, "fireworkTimerText"), "<hidden>") << "no fireworks wait";
    // These are the four activities seeded with a running wait; the rocket button has none and
    // stays lit.
    for (const char* b : {"spinWheelBtn", "getMaterialBtn", "cleanAisleBtn", "collectHoneyBtn"})
        EXPECT_TRUE(at(clock, std::string("DecorScreen.buttons.") + b + ".grey").asBool()) << b;
    EXPECT_FALSE(at(clock, "DecorScreen.buttons.rocketBtn.grey").asBool());
    // The same wait in seconds: 29 x 60 + 59 = 1799.
    EXPECT_EQ(at(clock, "DecorScreen.materialTimeLeft").asNumber(), 1799);

    const rt::Json notice = state("notice");
    EXPECT_EQ(at(notice, "WSpinWheelNotReady.title").asString(), "Please wait");
    EXPECT_EQ(at(notice, "WSpinWheelNotReady.info").asString(),
              "There are no materials available to collect now. Come back after 29m:59s");
    const rt::Json& buttons = at(notice, "WSpinWheelNotReady.buttons");
    // Asserted, since the second button is indexed next.
    ASSERT_EQ(buttons.asArray().size(), 2u);
    EXPECT_EQ(at(buttons.asArray()[1], "caption").asString(), "Reset 5 ~");

    const rt::Json reset = state("reset");
    // The reset costs 5 of the 5 seeded gems.
    EXPECT_EQ(at(reset, "TPlayerData.totalGems").asNumber(), 0);
    EXPECT_FALSE(at(reset, "DecorScreen.buttons.getMaterialBtn.grey").asBool());
    EXPECT_EQ(countdown(reset, "materialTimerText"), "<hidden>");
    EXPECT_TRUE(at(reset, "DecorScreen.buttons.cleanAisleBtn.grey").asBool()) << "the other waits run on";
    EXPECT_EQ(at(reset, "DecorScreen.counters.gemsTxt").asString(), "0");
    const rt::Json reloaded = state("reloaded");
    EXPECT_EQ(at(reloaded, "TPlayerData.totalGems").asNumber(), 0) << "the price stays paid";
    EXPECT_EQ(at(reloaded, "TPlayerData.lastPlayedGetMaterial").asNumber(),
              at(reset, "TPlayerData.lastPlayedGetMaterial").asNumber())
        << "the wait stays cleared";
    // The stored time lies more than the one-hour wait before `now`, so the wait cannot come back
    // when the profile is loaded.
    EXPECT_LT(at(reloaded, "TPlayerData.lastPlayedGetMaterial").asNumber(), now - 3600 * 1000LL);

    const rt::Json observe = state("observe");
    EXPECT_TRUE(at(observe, "DecorScreen.observe").asBool());
    EXPECT_TRUE(at(observe, "DecorScreen.infoTextShown").asBool());
    // The controls are moved off the picture rather than hidden: this one above the top edge, the
    // next past the right edge of a stage whose centre is at x 512. The tap brings both back to
    // their places at 24.5 and 965.
    EXPECT_EQ(at(observe, "DecorScreen.buttons.settingBtn.y").asNumber(), -100);
    EXPECT_EQ(at(observe, "DecorScreen.buttons.getMaterialBtn.x").asNumber(), 1100);
    const rt::Json back = state("back");
    EXPECT_FALSE(at(back, "DecorScreen.observe").asBool());
    EXPECT_FALSE(at(back, "DecorScreen.infoTextShown").asBool());
    EXPECT_EQ(at(back, "DecorScreen.buttons.settingBtn.y").asNumber(), 24.5);
    EXPECT_EQ(at(back, "DecorScreen.buttons.getMaterialBtn.x").asNumber(), 965);

    // The profile has taken no picture before, so the first one gets number 1, in the file name
    // and in the saved index alike.
    EXPECT_TRUE(fs::exists(dir / "home/documents/gallery/scrshot_1.jpg"));
    const rt::Json shot = state("saved");
    EXPECT_EQ(at(shot, "TSaveData.screenshotIdx").asNumber(), 1);
    EXPECT_NE(at(shot, "WScreenshotSaved.info").asString().find("/documents/gallery"), std::string::npos);
    // This run has no platform services, so OK stands alone; with them a Share button joins it.
    EXPECT_EQ(at(shot, "WScreenshotSaved.buttons").asArray().size(), 1u) << "no share sheet here";
}

TEST_F(HubActivitiesScenario, one_fetch_per_attempt_and_the_connection_notices) {
    // The fetch count is the thread through this script. It stays at 1 while the first request is
    // held, however many buttons are pressed, goes to 2 with the press after the refusal, and
    // stays at 2 once the garbled answer has come.
    const CastleRun r =
        play("server-clock hold\n", dump("entry") +
                                        // No server time: the notice and no second fetch while the first runs.
                                        "tap-name spinWheelBtn\nwait 1\nexpect-window WSpinWheelNotReady\n" +
                                        dump("connecting") + "tap-text OK\nwait 1\ntap-name collectHoneyBtn\nwait 1\n" +
                                        dump("again") +
                                        // The fetch fails: the open notice says so; the next press tries again.
                                        "server-clock refused\nwait 1\n" + dump("refused") +
                                        "tap-text OK\nwait 1\ntap-name rocketBtn\nwait 1\n" + dump("retry") +
                                        // An unparsable date: the clock is broken for this run.
                                        "server-clock garbled\nwait 1\n" + dump("garbled") + "tap-text OK\nwait 1\n" +
                                        "tap-name cleanAisleBtn\nwait 1\n" + dump("error") + "tap-text OK\nwait 1\n" +
                                        "tap-name mysteryBoxBtn\nwait 1\n" + dump("box"));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(at(state("entry"), "CooldownManager.fetches").asNumber(), 1);

    const rt::Json connecting = state("connecting");
    EXPECT_EQ(at(connecting, "CooldownManager.fetches").asNumber(), 1);
    EXPECT_EQ(at(connecting, "WSpinWheelNotReady.title").asString(), "Please wait");
    // rfind with position 0 matches only at the start of the text, so any number of further dots
    // may follow.
    EXPECT_EQ(at(connecting, "WSpinWheelNotReady.info").asString().rfind("Connecting to the castle server.", 0), 0u)
        << "the dots run";
    EXPECT_EQ(at(connecting, "WSpinWheelNotReady.buttons").asArray().size(), 1u);
    EXPECT_EQ(at(state("again"), "CooldownManager.fetches").asNumber(), 1);

    const rt::Json refused = state("refused");
    EXPECT_EQ(at(refused, "CooldownManager.status").asString(), "no connection");
    EXPECT_EQ(at(refused, "WSpinWheelNotReady.title").asString(), "No Connection");
    EXPECT_EQ(at(refused, "WSpinWheelNotReady.info").asString(), "Please make sure you have an internet connection.");
    // A refused connection may be tried again, so the rocket press starts the second fetch.
    EXPECT_EQ(at(state("retry"), "CooldownManager.fetches").asNumber(), 2);

    const rt::Json garbled = state("garbled");
    EXPECT_EQ(at(garbled, "CooldownManager.status").asString(), "error");
    EXPECT_EQ(at(garbled, "WSpinWheelNotReady.title").asString(), "Connection Error");
    for (const char* name : {"error", "box"}) {
        const rt::Json s = state(name);
        EXPECT_EQ(at(s, "WSpinWheelNotReady.title").asString(), "Connection Error") << name;
        EXPECT_EQ(at(s, "WSpinWheelNotReady.info").asString(), "Check your internet connection.") << name;
        // Unlike the refusal, an unreadable date is final for the run: neither the aisle nor the
        // mystery box button starts a third fetch, and the countdown keeps its placeholder.
        EXPECT_EQ(at(s, "CooldownManager.fetches").asNumber(), 2) << name;
        EXPECT_EQ(countdown(s, "cleanTimerText"), "--:--") << name;
    }
}

TEST_F(HubActivitiesScenario, a_snapshot_never_replaces_a_kept_picture_and_brings_the_controls_back) {
    // The gallery is made before the game first runs, so that number 2 is already taken when the
    // snapshot looks for a free one.
    fs::create_directories(dir / "home/documents/gallery");
    std::ofstream(dir / "home/documents/gallery/scrshot_2.jpg") << "kept";
    // The waits follow the snapshot's steps: after 1 s the banner is up, 0.5 s later the picture
    // is done and the notice open, and another 1.6 s covers the second the controls still stay
    // away.
    const CastleRun r =
        play("set-field TSaveData.screenshotIdx 1\n", "tap-name snapBtn\nwait 1\n" + dump("banner") + "wait 0.5\n" +
                                                          dump("picture") + "expect-window WScreenshotSaved\n" +
                                                          "wait 1.6\n" + dump("after") + "tap-text OK\nwait 1\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const rt::Json banner = state("banner");
    EXPECT_TRUE(at(banner, "DecorScreen.snapshotShown").asBool());
    EXPECT_EQ(at(banner, "DecorScreen.buttons.snapBtn.y").asNumber(), -100);
    // The index goes from 1 past the occupied 2 to 3, and does so while the banner is still
    // showing.
    EXPECT_EQ(at(banner, "TSaveData.screenshotIdx").asNumber(), 3) << "2 is taken";
    const rt::Json picture = state("picture");
    EXPECT_FALSE(at(picture, "DecorScreen.snapshotShown").asBool());
    EXPECT_EQ(at(picture, "DecorScreen.buttons.snapBtn.y").asNumber(), -100) << "still out of the picture";
    EXPECT_TRUE(fs::exists(dir / "home/documents/gallery/scrshot_3.jpg"));
    std::stringstream kept;
    kept << std::ifstream(dir / "home/documents/gallery/scrshot_2.jpg").rdbuf();
    // The content is compared too, since the file existing would not show that it was left alone.
    EXPECT_EQ(kept.str(), "kept");
    EXPECT_EQ(at(state("after"), "DecorScreen.buttons.snapBtn.y").asNumber(), 24.5) << "back 1 s after the picture";
}

// With the platform services on: the mystery box lights up when its advertisement is ready
// and opens the daily box once the advertisement is granted; the snapshot notice offers Share.
TEST_F(HubActivitiesScenario,
       the_mystery_box_by_its_advertisement_the_wheel_the_market_and_share_offering_the_picture) {
    // The clock is answered before the room opens, so the box button's grey state here depends on
    // the advertisement and not on a missing server time.
    const CastleRun r = play("server-clock " + std::to_string(lateEvening()) + "\n",
                             dump("grey") + "ad ready neutral\nwait 1\n" + dump("lit") +
                                 "tap-name mysteryBoxBtn\nwait 1\n" + "ad granted neutral\nwait 2\n" + dump("granted") +
                                 "key Escape\nwait 1\n" + "tap-name snapBtn\nwait 2\nexpect-window WScreenshotSaved\n" +
                                 dump("notice") + "tap-text Share\nwait 1\n" + dump("shared"),
                             "--platform mobile --services sim --publisher ACME");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(at(state("grey"), "DecorScreen.buttons.mysteryBoxBtn.grey").asBool());
    EXPECT_FALSE(at(state("lit"), "DecorScreen.buttons.mysteryBoxBtn.grey").asBool());
    const rt::Json granted = state("granted");
    // Exactly one window, so the daily box is not stacked on a notice.
    EXPECT_EQ(at(granted, "windows").asArray().size(), 1u);
    EXPECT_EQ(at(granted, "windows").asArray()[0].asString(), "WDailyBonus");
    EXPECT_TRUE(at(granted, "DecorScreen.buttons.mysteryBoxBtn.grey").asBool()) << "used up";
    const rt::Json notice = state("notice");
    const rt::Json& buttons = at(notice, "WScreenshotSaved.buttons");
    // Asserted, since both buttons are indexed next.
    ASSERT_EQ(buttons.asArray().size(), 2u);
    const double ok = at(buttons.asArray()[0], "x").asNumber(), share = at(buttons.asArray()[1], "x").asNumber();
    EXPECT_LT(ok, 512);
    // Equal distances from the centre at 512: a button at 412, for example, would need its partner
    // at 612.
    EXPECT_EQ(share - 512, 512 - ok) << "the pair sits around the centre";
    const rt::Json shared = state("shared");
    EXPECT_EQ(at(shared, "windows").asArray().size(), 1u) << "the notice stays open";
    // The simulated services record the request, so the share sheet is looked for in their dumped
    // state and not on the screen.
    EXPECT_NE(at(shared, "services").dump().find("shareSheet"), std::string::npos);
}

TEST_F(HubActivitiesScenario, a_clock_arriving_under_the_build_window_counts_its_material_wait_too) {
    const long long now = lateEvening();
    // The build window opens while the clock is held and must pick up the time when it arrives,
    // without being reopened. The second dump follows the answer directly, so both countdowns are
    // read at the same moment.
    const CastleRun r =
        play("set-field TPlayerData.lastPlayedGetMaterial {\"date\":" + std::to_string(now - 1800 * 1000LL) +
                 "}\nserver-clock hold\n",
             "open-window WBuildDecor category=2 option=1\nwait 1\n" + dump("before") + "server-clock " +
                 std::to_string(now) + "\n" + dump("after"));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(at(state("before"), "WBuildDecor.getMaterials.countdown").asString(), "--:--");
    const rt::Json after = state("after");
    EXPECT_EQ(at(after, "WBuildDecor.getMaterials.countdown").asString(), "29m:59s");
    // The room behind the window counts the same wait, 30 minutes of an hour gone, and has to show
    // the same text.
    EXPECT_EQ(countdown(after, "materialTimerText"), "29m:59s");
}

}  // namespace
