// Story plays of scene 0 in the real executable, headless, from the title screen: a profile is
// made as a player makes it, then the level starts as the scene window starts it (the harness's
// ho-start: energy cost, mode code, scene, story flag, screen change).
#include "runtime/core/Json.h"

#include "support/CastleRun.h"
#include "support/Roads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::CastleRun;
using testsupport::runCastle;
using testsupport::scenarioDir;

class HiddenObjectPlayScenario : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(CASTLE_DATA_DIR) / "graphic/hd/ho/Road To Castle_data_A.xml"))
            GTEST_SKIP() << "the scene content is not generated";
        dir = scenarioDir(std::string("ho-play-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(dir); }

    // A new profile "Ann", then `beforeStart`, the level of scene 0, the tip tapped away; then `rest`.
    CastleRun play(const std::string& beforeStart, const std::string& rest) {
        const fs::path f = dir / "script.txt";
        std::ofstream(f) << testsupport::roads::toMenu() + testsupport::roads::newPlayer() + beforeStart +
                                "ho-start CP 0\n"
                                "frames 300\n"
                                "tap 512 300\n"
                                "until-screen HiddenObjectScreen 20\n"
                                "wait 3\n" +
                                rest;
        return runCastle(dir / "home", "--seed 5 --platform mobile --script " + f.string());
    }
    std::string dump(const std::string& name) { return "dump-state " + (dir / (name + ".json")).string() + "\n"; }
    rt::Json screen(const std::string& name) {
        std::stringstream ss;
        ss << std::ifstream(dir / (name + ".json")).rdbuf();
        auto j = rt::Json::parse(ss.str());
        EXPECT_TRUE(j) << ss.str();
        const rt::Json* ho = j ? j->find("HiddenObjectScreen") : nullptr;
        EXPECT_TRUE(ho) << name;
        return ho ? *ho : rt::Json();
    }
    static const rt::Json& at(const rt::Json& j, const char* key) {
        static const rt::Json none;
        const rt::Json* v = j.find(key);
        EXPECT_TRUE(v) << key;
        return v ? *v : none;
    }

    fs::path dir;
};

TEST_F(HiddenObjectPlayScenario, the_first_story_level_asks_for_the_barrel_first_and_has_no_time_limit) {
    const CastleRun r = play("", dump("first") + "wait 20\n" + dump("later"));
    ASSERT_EQ(r.status, 0) << r.output;
    const rt::Json s = screen("first");
    EXPECT_EQ(at(s, "kind").asString(), "story");
    EXPECT_EQ(at(s, "currentSceneIdx").asNumber(), 0);
    EXPECT_EQ(at(s, "currentScenePack").asString(), "A");
    EXPECT_EQ(at(s, "HOGameMode").asNumber(), 41);
    EXPECT_EQ(at(s, "missClicks").asNumber(), 0);
    EXPECT_EQ(at(s, "money").asNumber(), 0);
    ASSERT_FALSE(at(s, "slots").asArray().empty());
    EXPECT_EQ(at(at(s, "slots").asArray().front(), "itemsWanted").asArray().at(0).asString(), "barrel");
    // A profile of level 1 has the magnifier only.
    ASSERT_EQ(at(s, "hintButtons").asArray().size(), 1u);
    EXPECT_EQ(at(s, "hintButtons").asArray()[0].asString(), "Hint");
    EXPECT_TRUE(at(at(s, "timer"), "disabled").asBool());
    EXPECT_EQ(at(at(screen("later"), "timer"), "timeLeft").asNumber(), 100);
}

TEST_F(HiddenObjectPlayScenario, a_story_level_pauses_with_back_and_on_focus_loss_and_winds_down_when_the_time_is_up) {
    const CastleRun r = play("set-field TPlayerData.currentLevelArcade 2\n",
                             dump("running") +
                                 // Back opens the pause window; the timer stands while it is open.
                                 "key Escape\nexpect-window WPauseGame\nwait 5\n" + dump("back") +
                                 "tap-text Resume\nwait 1\nexpect-window none\n" +
                                 // Focus loss pauses the level under the pause window; only Resume resumes.
                                 "focus lost\nexpect-window WPauseGame\nwait 2\nfocus gained\nwait 2\n" +
                                 dump("focus") + "tap-text Resume\nwait 1\nexpect-window none\n" + dump("resumed") +
                                 "wait 110\n" + dump("timeUp") + "expect-window none\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const rt::Json running = screen("running"), back = screen("back"), focus = screen("focus"),
                   resumed = screen("resumed"), up = screen("timeUp");
    const double left = at(at(running, "timer"), "timeLeft").asNumber();
    EXPECT_LT(left, 100);
    EXPECT_FALSE(at(back, "paused").asBool());
    EXPECT_NEAR(at(at(back, "timer"), "timeLeft").asNumber(), left, 0.1);
    EXPECT_TRUE(at(focus, "paused").asBool());
    EXPECT_FALSE(at(resumed, "paused").asBool());
    EXPECT_NEAR(at(at(resumed, "timer"), "timeLeft").asNumber(), left, 1.5);
    // A story level cannot fail: the slots stay to be found and no result window opens.
    EXPECT_TRUE(at(at(up, "timer"), "timesUp").asBool());
    EXPECT_FALSE(at(up, "gameOver").asBool());
    EXPECT_EQ(at(up, "slots").asArray().size(), 4u);
}

// Five misses show the penalty for 3.0 s of running time; time paused under the pause window
// does not count.
TEST_F(HiddenObjectPlayScenario, the_five_miss_penalty_lasts_three_running_seconds) {
    std::string taps;
    for (int i = 0; i < 5; ++i) taps += "tap 1010 590\n";
    const CastleRun r = play("set-field TPlayerData.currentLevelArcade 2\n",
                             taps + dump("shown") + "focus lost\nwait 5\nfocus gained\n" + dump("paused") +
                                 "tap-text Resume\nwait 2\n" + dump("two") + "wait 1.5\n" + dump("after"));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(at(screen("shown"), "missClicks").asNumber(), 5);
    EXPECT_TRUE(at(screen("shown"), "penaltyShowing").asBool());
    EXPECT_TRUE(at(screen("paused"), "paused").asBool());
    EXPECT_TRUE(at(screen("paused"), "penaltyShowing").asBool());
    EXPECT_TRUE(at(screen("two"), "penaltyShowing").asBool());
    EXPECT_FALSE(at(screen("after"), "penaltyShowing").asBool());
}

// A hint spends one magnifier; with none left the phone asks for the free-hints advertisement,
// whose fallback (no services here) opens the purchase window.
TEST_F(HiddenObjectPlayScenario, a_hint_spends_one_and_with_none_left_offers_the_purchase) {
    const CastleRun r = play("", "tap-name Hint\nwait 1\n" + dump("hint") +
                                     "set-field TPlayerData.currentAmulet [0,0,0,0,0,0,0,0,0,0,0,0]\nwait 8\n"
                                     "tap-name Hint\nwait 1\nexpect-window WBuyHint\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(at(screen("hint"), "usedHint").asBool());
}

}  // namespace
