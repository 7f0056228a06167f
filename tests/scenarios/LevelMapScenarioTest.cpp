/*
 * Each test builds a text script of driver commands, runs the game on it with castle(), and passes
 * only if the run ends with status 0, so most checks sit inside the script as expect lines. The
 * shared road scripts come first and bring a new player to the map, and the steps after them rely
 * on the position they leave. Every test keeps its script and its game home in its own temporary
 * directory. The first test also reads back a state dump the game wrote and looks for a few fields
 * in its text.
 */
#include "support/CastleRun.h"
#include "support/Roads.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The level map played through the game binary: reached from the main menu, its opening
// skipped by a touch, panned to both edges, and a scene dot opening the scene window.

namespace {

namespace fs = std::filesystem;

using testsupport::castle;
using testsupport::CastleRun;

TEST(scenarios_LevelMap, from_the_menu_skip_the_opening_pan_both_edges_and_open_a_scene) {
    // The process id keeps test processes running side by side apart, and remove_all clears what
    // an earlier process with the same id left, so the game starts on an empty home.
    const fs::path dir = fs::temp_directory_path() / ("castle-levelmap-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "script.txt", state = dir / "state.json", shot = dir / "map.png";
    // The temporary stream closes at the end of this statement, so the whole script is on disk
    // before castle() starts. Both drags cover 600 units, yet zoomX goes from -150 to 0 and then
    // from 0 to -350: the values checked are the limits of the pan, not the distance dragged. The
    // state is dumped before the first Escape, while WLevelInfo is still open.
    std::ofstream(script) << testsupport::roads::toMenu() + testsupport::roads::newPlayer() +
                                 testsupport::roads::toMapOpening() +
                                 "expect-field LevelSelectScreen.opening waiting\n"
                                 "tap 512 400\n"
                                 "expect-field LevelSelectScreen.opening final\n"
                                 "expect-field LevelSelectScreen.zoomX -150\n"
                                 "wait 1.5\n"
                                 "expect-field LevelSelectScreen.starTxt 0 / 75\n"
                                 "drag 300 400 900 400 60\n"
                                 "expect-field LevelSelectScreen.zoomX 0\n"
                                 "drag 900 400 300 400 60\n"
                                 "expect-field LevelSelectScreen.zoomX -350\n"
                                 "expect-field LevelSelectScreen.zoomY -250\n"
                                 "expect-text Road to Castle\n"
                                 "screenshot " +
                                 shot.string() +
                                 "\n"
                                 "tap-name dot_0\n"
                                 "wait 1\n"
                                 "expect-window WLevelInfo\n"
                                 "dump-state " +
                                 state.string() +
                                 "\n"
                                 "key Escape\n"
                                 "wait 1\n"
                                 "expect-window none\n"
                                 "key Escape\n"
                                 "until-screen MainMenuScreen 10\n";
    const CastleRun r = castle("--platform mobile --home " + (dir / "home").string() + " --script " + script.string());
    ASSERT_EQ(r.status, 0) << r.output;
    std::stringstream ss;
    // A dump that was not written leaves the string empty, and the searches below then fail.
    ss << std::ifstream(state).rdbuf();
    const std::string json = ss.str();
    EXPECT_NE(json.find("\"LevelSelectScreen\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"coinTxt\""), std::string::npos) << json;
    // The dump is searched as plain text, so this match depends on the single space after the
    // colon.
    EXPECT_NE(json.find("\"bolehKlik\": false"), std::string::npos) << json;
    fs::remove_all(dir);
}

// The tap that ends observe mode, on a scene's dot, opens nothing (the observe button shows from the
// sixth quest on).
TEST(scenarios_LevelMap, the_tap_ending_observe_mode_does_nothing_else) {
    const fs::path dir = fs::temp_directory_path() / ("castle-observe-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "script.txt";
    // The quest state is set before toMap(), so the map is entered with the sixth entry already 1.
    // The same dot is tapped twice: the first tap only ends observing, and the second opens
    // WLevelInfo, which shows that the first one did land on a working dot.
    std::ofstream(script) << testsupport::roads::toMenu() + testsupport::roads::newPlayer() +
                                 "set-field TPlayerData.questState [0,0,0,0,0,1]\n" + testsupport::roads::toMap() +
                                 "wait 1\n" +
                                 "tap-name fullScreenBtn\nwait 1\nexpect-field LevelSelectScreen.observing true\n"
                                 "tap-name dot_0\nwait 1\nexpect-window none\n"
                                 "expect-field LevelSelectScreen.observing false\n"
                                 "tap-name dot_0\nwait 1\nexpect-window WLevelInfo\n";
    const CastleRun r = castle("--platform mobile --home " + (dir / "home").string() + " --script " + script.string());
    ASSERT_EQ(r.status, 0) << r.output;
    fs::remove_all(dir);
}

// A tier reached and not claimed: the achievements button's "!" shows (and wiggles).
TEST(scenarios_LevelMap, an_unclaimed_achievement_tier_marks_its_button) {
    const fs::path dir = fs::temp_directory_path() / ("castle-achmark-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = dir / "script.txt";
    // Fifteen entries, with only the last one set.
    const std::string quest15 = "set-field TPlayerData.questState [0,0,0,0,0,0,0,0,0,0,0,0,0,0,1]\n";
    // The mark is first checked as false, to have a baseline. The counter then changes while the
    // map is open, and the script goes back to the menu and in again, so the second check reads a
    // map entered with the counter at 10.
    std::ofstream(script) << testsupport::roads::toMenu() + testsupport::roads::newPlayer() + quest15 +
                                 testsupport::roads::toMap() +
                                 "wait 1\nexpect-field LevelSelectScreen.achievementMark false\n"
                                 // Ten cards traded reach the first tier of the card trader.
                                 "set-field TPlayerData.achievementCounter [0,10]\n"
                                 "tap-name backBtn\nuntil-screen MainMenuScreen 10\nwait 2\n"
                                 "tap-name story\nuntil-screen LevelSelectScreen 10\nwait 3\n"
                                 "expect-field LevelSelectScreen.achievementMark true\n";
    const CastleRun r = castle("--platform mobile --home " + (dir / "home").string() + " --script " + script.string());
    ASSERT_EQ(r.status, 0) << r.output;
    fs::remove_all(dir);
}

}  // namespace
