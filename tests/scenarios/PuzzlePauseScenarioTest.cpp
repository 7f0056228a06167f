// The puzzle screens' pause windows in the real executable, headless, from the title screen: a
// profile is made as a player makes it, the play starts through its screen's launcher (the
// harness's puzzle-start, as the throne room's buttons start one), then the pause window opens
// by Escape, Back or focus loss and is left by Resume or through the quit confirmation.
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

// Drives the pause windows by scripts that carry their own checks, so a test passes when the game
// exits with 0. play writes a fixed opening, from the title screen to the running puzzle, in front
// of the steps a test hands in, and runs the whole in one go. One test follows the way out of the
// match-3 screen through No and then Yes; the other puts the same pause and resume steps to two
// more screens.
class PuzzlePauseScenario : public testing::Test {
protected:
    void SetUp() override {
        // The test's name keeps the folders apart, so one test's clean-up can't remove another's
        // files.
        dir = scenarioDir(std::string("puzzle-pause-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    // Removes the folder after a failure too, screenshot included; what is left to go by is the
    // output printed with the failed check.
    void TearDown() override { fs::remove_all(dir); }

    // A new profile "Ann", the play of `start` on its screen, then `rest`.
    CastleRun play(const std::string& start, const std::string& screen, const std::string& rest) {
        // Script and home are named after the screen, so two plays in one test stay apart as long
        // as their screens differ. The opening expects WCreatePlayer, which needs a home without a
        // profile.
        const fs::path f = dir / (screen + ".txt");
        // The + operators join the whole text before << writes it, and the stream closes at the
        // semicolon, ahead of runCastle. start comes without a newline, as one is added after it;
        // rest has to end its own lines.
        std::ofstream(f) << "until-ready 60\ntutorial off\n"
                            "expect-screen MainMenuScreen\n"
                            "wait 5\n"
                            "tap-name story\n"
                            "expect-window WCreatePlayer\n"
                            "wait 1\n"
                            "type Ann\n"
                            "tap-text OK\n"
                            "wait 1\n"
                            "tap-text Select\n"
                            "wait 1\n" +
                                start +
                                "\n"
                                "frames 300\n"
                                "tap 512 300\n"
                                "until-screen " +
                                screen +
                                " 20\n"
                                "wait 3\n" +
                                rest;
        return runCastle(dir / ("home-" + screen), "--seed 5 --platform desktop --script " + f.string());
    }
    fs::path dir;
};

TEST_F(PuzzlePauseScenario, the_match3_pause_leaves_for_the_throne_room_only_after_yes) {
    // No must lead back to the pause window, because the second tap on Throne Room needs its
    // button again. The window's name carries its screen, since the other puzzle screens have a
    // WPauseGame of their own.
    const CastleRun r = play("puzzle-start match3 clean", "Match3Screen",
                             "key escape\n"
                             "wait 1\n"
                             "expect-window windows.Match3Screen::WPauseGame\n"
                             "key escape\n"  // nothing over an open window
                             "wait 1\n"
                             "expect-window windows.Match3Screen::WPauseGame\n"
                             "screenshot " +
                                 (dir / "pause.png").string() +
                                 "\n"
                                 "tap-text Throne Room\n"
                                 "wait 1\n"
                                 "expect-window WConfirmToDecor\n"
                                 "tap-text No\n"
                                 "wait 1\n"
                                 "expect-window windows.Match3Screen::WPauseGame\n"
                                 "tap-text Throne Room\n"
                                 "wait 1\n"
                                 "tap-text Yes\n"
                                 "until-screen DecorScreen 20\n");
    EXPECT_EQ(r.status, 0) << r.output;
}

TEST_F(PuzzlePauseScenario, honey_and_fireworks_pause_on_back_and_focus_loss_and_resume_by_resume) {
    // The window is listed apart from the screen because it can't be built from it: the honey
    // screen is Match3HexScreen, but its window's name has Macth3HexScreen. The first entry spells
    // out the tuple type, which the compiler needs to accept the plain braces of the second.
    for (const auto& [start, screen, window] :
         {std::tuple<std::string, std::string, std::string>{"puzzle-start honey", "Match3HexScreen",
                                                            "windows.Macth3HexScreen::WPauseGame"},
          {"puzzle-start fireworks", "PlumberScreen", "windows.PlumberScreen::WPauseGame"}}) {
        SCOPED_TRACE(screen);
        // The "expect-window none" between the two rounds proves that the second window was opened
        // by the focus loss and isn't left over from Back. Focus is regained before the check, so
        // the pause has to outlast its return.
        const CastleRun r = play(start, screen,
                                 "key back\n"
                                 "wait 1\n"
                                 "expect-window " +
                                     window +
                                     "\n"
                                     "tap-text Resume\n"
                                     "wait 1\n"
                                     "expect-window none\n"
                                     "focus lost\n"
                                     "focus gained\n"
                                     "wait 1\n"
                                     "expect-window " +
                                     window +
                                     "\n"
                                     "tap-text Resume\n"
                                     "wait 1\n"
                                     "expect-window none\n");
        // Not fatal, so a failure on the honey screen still lets fireworks run; the trace tells
        // which one failed.
        EXPECT_EQ(r.status, 0) << r.output;
    }
}

}  // namespace
