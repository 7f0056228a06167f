// The fireworks game in the real executable, headless, from the title screen: a new player,
// the play through its launcher, a laid board and a turn that closes a path (the burn, the
// rocket counted, 2 points), then a second play whose time runs out with a path pending: a tap
// that breaks the path brings "Times up!" within a frame, pays the score and keeps the level.
#include "support/CastleRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using testsupport::CastleRun;
using testsupport::runCastle;
using testsupport::scenarioDir;

const char* kStart =
    "puzzle-start fireworks\n"
    "frames 300\n"
    "tap 512 300\n"
    "until-screen PlumberScreen 20\n";

TEST(FireworksScenario, a_turn_closes_a_path_then_a_time_out_waits_for_the_pending_path) {
    const fs::path dir = scenarioDir("fireworks");
    const fs::path script = dir / "fireworks.txt";
    std::ofstream(script) << std::string(
                                 "until-ready 60\n"
                                 "tutorial off\n"
                                 "expect-screen MainMenuScreen\n"
                                 "wait 5\n"
                                 "tap-name story\n"
                                 "expect-window WCreatePlayer\n"
                                 "wait 1\n"
                                 "type Ann\n"
                                 "tap-text OK\n"
                                 "wait 1\n"
                                 "tap-text Select\n"
                                 "wait 1\n") +
                                 kStart +
                                 "wait 3\n"
                                 "expect-field PlumberScreen.target 20\n"
                                 // Column 4 straight up but its bottom piece lies across.
                                 "rope-lay S1S0S0S0S1S0S0S0S0 S1S0S0S0S1S0S0S0S0 S0S0S0S0S1S0S0S0S0 "
                                 "S0S0S0S0S1S0S0S0S0 S0S0S0S0S1S0S0S0S0 S0S0S0S0S0S0S0S0S0\n"
                                 "expect-field PlumberScreen.matched false\n"
                                 "rope-rotate 4 5\n"
                                 "expect-field PlumberScreen.matched true\n"
                                 "wait 2.5\n"
                                 "expect-field PlumberScreen.flying 1\n"
                                 "wait 1.5\n"
                                 "expect-field PlumberScreen.launched 1\n"
                                 "expect-field PlumberScreen.score 2\n"
                                 "expect-text 1 / 20\n"
                                 "key escape\n"
                                 "wait 1\n"
                                 "expect-window windows.PlumberScreen::WPauseGame\n"
                                 "tap-text Throne Room\n"
                                 "wait 1\n"
                                 "tap-text Yes\n"
                                 "until-screen DecorScreen 20\n"
                                 "expect-field TPlayerData.totalCoins 0\n"
                                 "wait 2\n" +
                                 kStart +
                                 "wait 1\n"
                                 // A whole column: it burns at once for 2 points.
                                 "rope-lay S1S0S0S0S1S0S0S0S0 S1S0S0S0S1S0S0S0S0 S0S0S0S0S1S0S0S0S0 "
                                 "S0S0S0S0S1S0S0S0S0 S0S0S0S0S1S0S0S0S0 S0S0S0S0S1S0S0S0S0\n"
                                 "wait 4\n"
                                 "expect-field PlumberScreen.score 2\n"
                                 // Half a second of time left, then a path that waits 1.1 s to be lit.
                                 "wait 91.2\n"
                                 "expect-field PlumberScreen.timedOut false\n"
                                 "rope-lay S1S0S0S0S0S0S0S0S0 S1S0S0S0S0S0S0S0S0 S1S0S0S0S0S0S0S0S0 "
                                 "S1S0S0S0S0S0S0S0S0 S1S0S0S0S0S0S0S0S0 S1S0S0S0S0S0S0S0S0\n"
                                 "wait 1\n"
                                 "expect-field PlumberScreen.timedOut true\n"
                                 "expect-field PlumberScreen.matched true\n"
                                 "expect-window none\n"
                                 "rope-rotate 0 2\n"
                                 "frames 1\n"
                                 "expect-window windows.PlumberScreen::WLevelComplete\n"
                                 "wait 3\n"
                                 "expect-text Times up!\n"
                                 "expect-field PlumberScreen.ended timesUp\n"
                                 "expect-field TPlayerData.totalCoins 2\n"
                                 "expect-field TPlayerData.fireworkLevel 0\n"
                                 "screenshot " +
                                 (dir / "times-up.png").string() +
                                 "\n"
                                 "tap-text Throne Room\n"
                                 "until-screen DecorScreen 20\n";
    const CastleRun r = runCastle(dir / "home", "--seed 5 --platform desktop --script " + script.string());
    EXPECT_EQ(r.status, 0) << r.output;
    fs::remove_all(dir);
}

}  // namespace
