// The honey game in the real executable, headless, on a phone with the simulated services: the
// first game (the tutorial board) times out, its rescue is dismissed and the earned coins are
// paid with the wait started; a second game on a laid board of honey is won.
#include "runtime/core/Json.h"

#include "support/CastleRun.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using testsupport::castle;
using testsupport::CastleRun;

// Each test gets its own directory for the script, the game's home and the dumps. A test writes
// one script, runs the executable once with it and afterwards reads the JSON files the script had
// it dump, so the values checked are those of the moment of each dump command.
class HoneyGameScenario : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart, and the test name keeps
        // the tests within one process apart. The remove_all below clears a leftover directory
        // should the system hand out the same id again.
        dir = fs::temp_directory_path() / ("castle-honey-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // The directory goes even after a failure, so the checks have to print what is needed to
    // understand one, such as r.output.
    void TearDown() override { fs::remove_all(dir); }
    CastleRun run(const std::string& script) {
        const fs::path f = dir / "script.txt";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the script before the game is started to read it.
        std::ofstream(f) << script;
        return castle("--seed 5 --platform mobile --services sim --publisher ACME --home " + (dir / "home").string() +
                      " --script " + f.string());
    }
    rt::Json json(const fs::path& f) {
        std::stringstream ss;
        ss << std::ifstream(f).rdbuf();
        auto j = rt::Json::parse(ss.str());
        // A non-fatal check: a dump that does not parse is reported with its text, and the default
        // Json returned below lets the test go on to its remaining checks.
        EXPECT_TRUE(j) << ss.str();
        return j ? *j : rt::Json();
    }
    // Gives -1 for a path that is absent or does not hold a number. The values the equality checks
    // expect are zero or more, so a missing field cannot pass for one of them.
    static double number(const rt::Json& j, const std::string& path) {
        const rt::Json* v = j.path(path);
        return v && v->isNumber() ? v->asNumber() : -1;
    }
    // The honey wait is entry 7 of the cooldown list, so the list needs at least eight entries; a
    // shorter one gives -1, which is below the server time it is compared with.
    static double honeyWait(const rt::Json& save) {
        const rt::Json* cds = save.path("profile.cooldowns");
        return cds && cds->isArray() && cds->asArray().size() > 7 ? cds->asArray()[7].asNumber() : -1;
    }
    fs::path dir;
};

TEST_F(HoneyGameScenario, a_timed_out_tutorial_game_pays_after_the_rescue_is_dismissed_and_a_laid_game_is_won) {
    // Thirty coordinate pairs, 8 + 8 + 8 + 6, as many as the goal of 30 in the first game's dump.
    // Each pair differs from the one before by one step in one number, so the chain turns back at
    // the ends without a jump.
    const std::string snake =
        "0 0 0 1 0 2 0 3 0 4 0 5 0 6 0 7 1 7 1 6 1 5 1 4 1 3 1 2 1 1 1 0 "
        "2 0 2 1 2 2 2 3 2 4 2 5 2 6 2 7 3 7 3 6 3 5 3 4 3 3 3 2";
    // The server clock is set while the first game still runs, so that the restarted wait can be
    // stamped with it. After the long wait no window is open yet; the result window is expected
    // only once the advertisement has been dismissed.
    const CastleRun r =
        run("until-ready 60\ntutorial off\n"
            "expect-screen MainMenuScreen\n"
            "profile-create Ann\n"
            "set-field TPlayerData.totalCoins 100\n"
            "set-field TPlayerData.currentLevelArcade 6\n"
            "save\n"
            // As the throne room's honey button starts it.
            "hex-start\n"
            "until-screen Match3HexScreen 30\n"
            "wait 4\n"
            "dump-state " +
            (dir / "tutorial.json").string() +
            "\n"
            // The tutorial board's honey group of four.
            "hex-chain 3 3 3 2 3 1 4 1\n"
            "wait 3\n"
            "server-clock 1798000000000\n"
            "ad ready helper\n"
            "wait 100\n"
            "expect-window none\n"
            "ad dismissed helper\n"
            "wait 1\n"
            "expect-window WLevelComplete\n"
            "expect-text Times up!\n"
            "dump-save " +
            (dir / "first.json").string() +
            "\n"
            "tap-text Throne Room\n"
            "until-screen DecorScreen 30\n"
            "hex-start\n"
            "until-screen Match3HexScreen 30\n"
            "wait 4\n"
            "hex-lay 0000000000 0000000000 0000000000 0000000000 0000000000 0000000000 "
            "0000000000 0000000000\n"
            "hex-chain " +
            snake +
            "\n"
            "wait 4\n"
            "expect-window WLevelComplete\n"
            "expect-text Level Complete\n"
            "expect-field TPlayerData.honeyLevel 1\n"
            "dump-save " +
            (dir / "second.json").string() + "\n");
    ASSERT_EQ(r.status, 0) << r.output;

    const rt::Json tutorial = json(dir / "tutorial.json");
    const rt::Json* rows = tutorial.path("Match3HexScreen.rows");
    // Asserted, since row 1 is indexed next.
    ASSERT_TRUE(rows && rows->isArray() && rows->asArray().size() == 8) << tutorial.dump();
    EXPECT_EQ(rows->asArray()[1].asString().substr(0, 8), "51600136") << "the tutorial board";
    EXPECT_EQ(number(tutorial, "Match3HexScreen.goal"), 30);
    EXPECT_EQ(number(tutorial, "Match3HexScreen.count"), 0);

    const rt::Json first = json(dir / "first.json");
    EXPECT_EQ(number(first, "profile.totalCoins"), 108) << "four honey, 2 coins each, no bonus";
    // The lost game leaves the level at 0; the won one below raises it to 1.
    EXPECT_EQ(number(first, "profile.honeyLevel"), 0);
    EXPECT_GE(honeyWait(first), 1798000000000.0) << "the wait restarted on the server clock";

    const rt::Json second = json(dir / "second.json");
    // The chain of 30 pays 30 x 2 = 60 and the win adds 30, so the total goes from 108 to 198.
    EXPECT_EQ(number(second, "profile.totalCoins"), 108 + 90) << "60 for the honey, 30 bonus";
    EXPECT_EQ(number(second, "profile.honeyLevel"), 1);
}

TEST_F(HoneyGameScenario, a_bad_laid_row_fails_naming_it_and_leaves_the_board) {
    const CastleRun r =
        run("until-ready 60\ntutorial off\n"
            "profile-create Ann\n"
            "hex-start\n"
            "until-screen Match3HexScreen 30\n"
            "wait 4\n"
            "dump-state " +
            (dir / "before.json").string() +
            "\n"
            "hex-lay 0000000000 0000000000 00000x0000 0000000000 0000000000 0000000000 "
            "0000000000 0000000000\n");
    EXPECT_NE(r.status, 0);
    // Rows count from 0, so the third one, with the x in it, is reported as row 2.
    EXPECT_NE(r.output.find("hex-lay: row 2"), std::string::npos) << r.output;
    // The dump command stands before the failing hex-lay, so the file is written although the run
    // ends with an error.
    const rt::Json before = json(dir / "before.json");
    const rt::Json* rows = before.path("Match3HexScreen.rows");
    ASSERT_TRUE(rows && rows->isArray());
    EXPECT_NE(rows->asArray()[0].asString(), "0000000000");
}

}  // namespace

namespace {

TEST_F(HoneyGameScenario, hud_pause_stops_the_time_and_music_and_sound_switch_and_are_saved) {
    const fs::path state = dir / "paused.json", after = dir / "after.json";
    const CastleRun r =
        run("until-ready 60\ntutorial off\n"
            "profile-create Ann\n"
            "hex-start\n"
            "until-screen Match3HexScreen 30\n"
            "wait 4\n"
            "tap-name Pause\n"
            "wait 1\n"
            "expect-window windows.Macth3HexScreen::WPauseGame\n"
            "expect-field Match3HexScreen.paused true\n"
            "dump-state " +
            state.string() +
            "\n"
            "wait 5\n"
            // Back while the window is open does nothing.
            "key back\n"
            "wait 1\n"
            "expect-window windows.Macth3HexScreen::WPauseGame\n"
            "tap-text Resume\n"
            "wait 1\n"
            "expect-window none\n"
            "expect-field Match3HexScreen.paused false\n"
            "tap-name Music\n"
            "tap-name Sound\n"
            "wait 1\n"
            "expect-field TSaveData.muteMusic true\n"
            "expect-field TSaveData.muteSound true\n"
            "dump-state " +
            after.string() + "\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const double pausedAt = number(json(state), "Match3HexScreen.timeLeft");
    const double resumed = number(json(after), "Match3HexScreen.timeLeft");
    // number() gives -1 for a missing field, so this also catches a dump without timeLeft.
    EXPECT_GT(pausedAt, 0);
    // The six seconds under the window cost nothing: only the two after Resume counted.
    EXPECT_GT(pausedAt - resumed, 1.5);
    // Had the time run on under the window, the difference would be about 8 seconds, 6 under it
    // and 2 after it.
    EXPECT_LT(pausedAt - resumed, 3.5);
}

}  // namespace
