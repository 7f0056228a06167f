// A new player's first minutes with the tutorial, from the title screen: the map's opening
// dialogue leads to the first scene and its Play only, and the first story play gates each
// tap until its dialogue has shown the item list, the barrel and the magnifier.
#include "runtime/core/Json.h"

#include "support/CastleRun.h"
#include "support/Roads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Returns the whole file as text, or an empty string when it cannot be opened, so a missing dump
// shows up as a parse result for the caller to check.
std::string read(const fs::path& f) {
    std::stringstream ss;
    ss << std::ifstream(f).rdbuf();
    return ss.str();
}

// Looks up a dotted path such as TutorialManager.arrow.y. A missing path gives -1 instead of a
// null dereference, so a comparison with an expected value of 0 or more fails as an ordinary test
// failure.
double number(const rt::Json& j, const std::string& path) {
    const rt::Json* v = j.path(path);
    return v ? v->asNumber() : -1;
}

// A missing path and a value that is not a string both give an empty string, so neither can match
// a non-empty expected text.
std::string text(const rt::Json& j, const std::string& path) {
    const rt::Json* v = j.path(path);
    return v && v->isString() ? v->asString() : std::string();
}

// Replaces every occurrence, working on its own copy of s. what must not be empty: an empty search
// text is found at each position and the loop would not end.
std::string replaced(std::string s, const std::string& what, const std::string& with) {
    // The search goes on behind the inserted text, not at its start. A replacement that contains
    // the search text, such as a path with STATE_END in it, is therefore not replaced again.
    for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

}  // namespace

// Follows dialogue 0 on the map and dialogue 1 in the scene. Each gate is tried first with a tap
// that must do nothing, then with the tap the step wants: dot_0 is dead until two Next taps have
// brought the counter to 2, and the barrel is dead until Next has brought the scene's counter to
// 1. The wrong taps must also leave missClicks and penaltyCounter at 0.
TEST(TutorialScenario, the_opening_and_the_first_level_gate_a_new_player_through_their_steps) {
    const fs::path dir = testsupport::scenarioDir("tutorial-first-steps");
    // The two dumps catch different moments of one run: the barrel step while its arrow is
    // showing, and the finished level.
    const fs::path arrowState = dir / "arrow.json", endState = dir / "end.json";
    // The waits between taps matter, since the windows and dialogue steps need game time to change
    // before the next check. STATE_ARROW and STATE_END are placeholders that keep the script one
    // plain literal.
    std::string script =
        "until-ready 60\n"
        "tap-name story\n"
        "expect-window WCreatePlayer\n"
        "wait 1\n"
        "type Ann\n"
        "tap-text OK\n"
        "wait 1\n"
        "tap-text Select\n"
        "wait 1\n"
        "tap-name story\n"
        "until-screen LevelSelectScreen 10\n"
        "wait 3\n"
        "expect-field TutorialManager.currentDialogueID 0\n"
        "expect-field TutorialManager.blockerVisible true\n"
        "tap-name dot_0\n"
        "wait 1\n"
        "expect-window none\n"
        "tap-text Next\n"
        "wait 1\n"
        "expect-field TutorialManager.dialogueCounter 1\n"
        "tap-text Next\n"
        "wait 1\n"
        "expect-field TutorialManager.dialogueCounter 2\n"
        "expect-field TutorialManager.buttonVisible false\n"
        "expect-field TutorialManager.arrow.shown true\n"
        "tap-name backBtn\n"
        "wait 1\n"
        "expect-screen LevelSelectScreen\n"
        "tap-name dot_1\n"
        "wait 1\n"
        "expect-window none\n"
        "tap-name dot_0\n"
        "wait 1\n"
        "expect-window WLevelInfo\n"
        "expect-field TutorialManager.dialogueCounter 3\n"
        "expect-field TutorialManager.layerIndex 3\n"
        "tap-name buttonLeft\n"
        "wait 5\n"
        "tap 512 300\n"
        "until-screen HiddenObjectScreen 20\n"
        "wait 1\n"
        "expect-field TutorialManager.currentDialogueID 1\n"
        "expect-field TutorialManager.dialogueCounter 0\n"
        "expect-field HiddenObjectScreen.timer.disabled true\n"
        "tap-name barrel\n"
        "wait 1\n"
        "expect-field HiddenObjectScreen.itemsFound 0\n"
        "tap-text Next\n"
        "wait 1\n"
        "expect-field TutorialManager.dialogueCounter 1\n"
        "expect-field TutorialManager.box.x 500\n"
        "expect-field TutorialManager.box.y 150\n"
        "dump-state STATE_ARROW\n"
        "tap-name barrel\n"
        "wait 2\n"
        "expect-field HiddenObjectScreen.itemsFound 1\n"
        "expect-field TutorialManager.dialogueCounter 2\n"
        "tap-name turtle\n"
        "wait 1\n"
        "expect-field HiddenObjectScreen.itemsFound 1\n"
        "tap 700 100\n"
        "wait 1\n"
        "expect-field HiddenObjectScreen.missClicks 0\n"
        "expect-field HiddenObjectScreen.penaltyCounter 0\n"
        "tap-name Hint\n"
        "wait 1\n"
        "expect-field TutorialManager.dialogueCounter 3\n"
        "expect-field TutorialManager.buttonVisible true\n"
        "wait 3\n"
        "tap-text OK\n"
        "wait 1\n"
        "expect-field TutorialManager.currentDialogueID -1\n"
        "expect-field TutorialManager.textBoxVisible false\n"
        "expect-field HiddenObjectScreen.timer.disabled true\n"
        "ho-find 9\n"
        "wait 5\n"
        "expect-window WLevelComplete\n"
        "dump-state STATE_END\n";
    // Both placeholders have to be filled in before the script is written, as the game would
    // otherwise take the bare words as file names.
    script = replaced(script, "STATE_ARROW", arrowState.string());
    script = replaced(script, "STATE_END", endState.string());
    const fs::path file = testsupport::writeFile(dir / "script.txt", script);
    // The fixed seed is there for the checks below that depend on where things lie, such as the
    // arrow's position at the barrel.
    const testsupport::CastleRun r =
        testsupport::runCastle(dir / "home", "--seed 7 --platform mobile --script " + file.string());
    // The script's own expectations are reported through the status. Only after a full run are
    // both dumps sure to have been reached.
    ASSERT_EQ(r.status, 0) << r.output;

    // On the barrel step the arrow points at the barrel's first image, the box out of its way.
    const auto arrow = rt::Json::parse(read(arrowState));
    ASSERT_TRUE(arrow);
    // Accepts 288 to 348 for y, while x must lie strictly between 320 and 430. These are ranges
    // around the barrel, not exact positions.
    EXPECT_NEAR(number(*arrow, "TutorialManager.arrow.y"), 318, 30);
    EXPECT_GT(number(*arrow, "TutorialManager.arrow.x"), 320);
    EXPECT_LT(number(*arrow, "TutorialManager.arrow.x"), 430);
    EXPECT_EQ(number(*arrow, "TutorialManager.arrow.rotation"), 0);

    const auto end = rt::Json::parse(read(endState));
    ASSERT_TRUE(end);
    // The barrel tapped by hand and the nine items of ho-find 9 make ten. The turtle tapped during
    // the lesson is not counted at that time.
    EXPECT_EQ(number(*end, "HiddenObjectScreen.itemsFound"), 10);
    EXPECT_EQ(number(*end, "HiddenObjectScreen.missClicks"), 0);
    // Reached only when no ASSERT has returned early, so a failed run leaves its script and dumps
    // in place to look at.
    fs::remove_all(dir);
}

// Setting tutorialShowed to [1,1,1] marks dialogues 0 to 2 as seen, so the level opens with
// dialogue 3. Four Next taps bring its counter to 4. OK then hides the text box and lets the timer
// run but leaves the counter at 4: the lesson is waiting, not over, and the Hint tap brings its
// arrow up.
TEST(TutorialScenario, the_second_level_waits_hidden_and_its_arrow_follows_the_magnifier) {
    const fs::path dir = testsupport::scenarioDir("tutorial-second-level");
    const fs::path hintState = dir / "hint.json";
    std::string script =
        "until-ready 60\n"
        "expect-screen MainMenuScreen\n"
        "wait 5\n"
        "tap-name story\n"
        "expect-window WCreatePlayer\n"
        "wait 1\n"
        "type Ann\n"
        "tap-text OK\n"
        "wait 1\n"
        "tap-text Select\n"
        "wait 1\n"
        "set-field TPlayerData.currentLevelArcade 2\n"
        "set-field TPlayerData.tutorialShowed [1,1,1]\n"
        "ho-start CP 0\n"
        "frames 300\n"
        "tap 512 300\n"
        "until-screen HiddenObjectScreen 20\n"
        "wait 2\n"
        "expect-field TutorialManager.currentDialogueID 3\n"
        "expect-field TutorialManager.box.y 200\n"
        "expect-field HiddenObjectScreen.timer.disabled true\n"
        "tap-text Next\n"
        "wait 1\n"
        "tap-text Next\n"
        "wait 1\n"
        "tap-text Next\n"
        "wait 1\n"
        "tap-text Next\n"
        "wait 1\n"
        "expect-field TutorialManager.dialogueCounter 4\n"
        "tap-text OK\n"
        "wait 1\n"
        "expect-field TutorialManager.textBoxVisible false\n"
        "expect-field TutorialManager.dialogueCounter 4\n"
        "expect-field HiddenObjectScreen.timer.disabled false\n"
        "tap-name Hint\n"
        "wait 1\n"
        "expect-field TutorialManager.arrow.shown true\n"
        "dump-state STATE_HINT\n";
    // The dump is taken after the Hint tap, when the arrow marks the revealed item.
    script = replaced(script, "STATE_HINT", hintState.string());
    const fs::path file = testsupport::writeFile(dir / "script.txt", script);
    const testsupport::CastleRun r =
        testsupport::runCastle(dir / "home", "--seed 7 --platform mobile --script " + file.string());
    ASSERT_EQ(r.status, 0) << r.output;

    // The box moves out of the revealed item's way: below it when the item is high, else above.
    const auto hint = rt::Json::parse(read(hintState));
    ASSERT_TRUE(hint);
    // The arrow's y stands in for the item's height, because the item is not fixed in advance. An
    // arrow at y 200 calls for the box at 450; one at exactly 300 counts as low and calls for 150.
    const double itemY = number(*hint, "TutorialManager.arrow.y");
    EXPECT_EQ(number(*hint, "TutorialManager.box.y"), itemY < 300 ? 450 : 150);
    fs::remove_all(dir);
}

// The puzzle screens' first games: the material board's dialogue points at the move its hint
// marks and the match moves it on; the fireworks dialogue holds the time until its last OK; a
// skipped clean-aisle lesson leaves the story where it was.
TEST(TutorialScenario, the_first_puzzle_games_teach_their_boards_and_hold_their_time) {
    // One run plays three puzzles in a row on the same profile, so each puzzle-start takes over
    // from wherever the last one stopped. The dumps are named after their puzzle and step: m for
    // material, f for fireworks, c for clean aisle.
    const fs::path dir = testsupport::scenarioDir("tutorial-puzzles");
    // Returns a string rather than a path because the names are joined into the script text. It
    // holds dir by reference and is used only inside this test.
    const auto file = [&dir](const char* name) { return (dir / name).string(); };
    // Shared by all three games: it waits after puzzle-start, then taps the screen so that play
    // can begin before until-screen looks for the puzzle screen.
    const std::string intoPlay = "wait 5\ntap 512 300\n";
    std::string script = testsupport::roads::newPlayerOnMap() +
                         // At story level 4 the first step's OK leads on instead of ending the lesson.
                         "tutorial on\nset-field TPlayerData.currentLevelArcade 4\n"
                         "puzzle-start match3 material\n" +
                         intoPlay + "until-screen Match3Screen 20\nwait 2\ndump-state " + file("m0.json") +
                         "\ntap-text OK\nwait 1\ntap-text Next\nwait 1\ndump-state " + file("m2.json") +
                         // The marked lumber at row 5, column 6 down into the row of two more.
                         "\nm3-swap 6 5 6 6\nwait 2\ndump-state " + file("m3.json") + "\npuzzle-start fireworks\n" +
                         intoPlay +
                         "until-screen PlumberScreen 20\nwait 2\n"
                         // While the dialogue waits for its button no way opens the pause window.
                         "key escape\nwait 1\nkey back\nwait 1\nfocus lost\nfocus gained\nwait 1\n"
                         "expect-window none\nexpect-field PlumberScreen.paused false\n";
    // Five Next taps bring the fireworks dialogue to counter 5, the value checked in f5.json. The
    // pause in each round lets one step settle before the next tap.
    for (int i = 0; i < 5; ++i) script += "tap-text Next\nwait 1\n";
    // From counter 5 the two board taps lead to 7, where the launch is already counted but the
    // dialogue still waits for OK. Dumping both before and after that OK shows that it ends the
    // lesson and starts the time.
    script += "dump-state " + file("f5.json") +
              "\n"
              // The two pieces the arrows show, then the launch; the last OK starts the time.
              "tap 610 320\nwait 1\ntap 560 320\nwait 4\ndump-state " +
              file("f7.json") + "\ntap-text OK\nwait 1\ndump-state " + file("f8.json") +
              "\n"
              // Skip on the clean-aisle lesson ends the lesson and skips no story level.
              "set-field TPlayerData.currentLevelArcade 5\npuzzle-start match3 clean\n" +
              intoPlay +
              "until-screen Match3Screen 20\nwait 2\ntap-text Skip\nwait 1\nexpect-window none\ndump-state " +
              file("c1.json") + "\n";
    // The temporary stream closes with this statement, so the script is complete before runCastle
    // starts the game.
    std::ofstream(dir / "play.txt") << script;
    const auto r = testsupport::runCastle(dir / "home", "--seed 7 --script " + file("play.txt"));
    ASSERT_EQ(r.status, 0) << r.output;

    // Gives back a copy of the parsed dump, or an empty Json when parsing fails, so the checks
    // below can share one form for all seven dumps.
    const auto state = [&file](const char* name) {
        auto j = rt::Json::parse(read(file(name)));
        return j ? *j : rt::Json();
    };
    const rt::Json m0 = state("m0.json"), m2 = state("m2.json"), m3 = state("m3.json");
    EXPECT_EQ(number(m0, "TutorialManager.currentDialogueID"), 11);
    EXPECT_EQ(number(m0, "TutorialManager.dialogueCounter"), 0);
    // The arrow stands left of the marked lumber, the hint pulsing on the board.
    EXPECT_EQ(number(m2, "TutorialManager.dialogueCounter"), 2);
    // The y value may be off by 1 only, while x may lie anywhere from 773 to 803.
    EXPECT_NEAR(number(m2, "TutorialManager.arrow.y"), 402, 1);
    EXPECT_NEAR(number(m2, "TutorialManager.arrow.x"), 788, 15);
    // Testing the path first makes a missing field an ordinary failure instead of a null
    // dereference.
    EXPECT_TRUE(m2.path("Match3Screen.board.hint") && m2.path("Match3Screen.board.hint")->asBool());
    // The swap of row 5, column 6 with the cell below it moved the counter from 2 to 3 without any
    // button.
    EXPECT_EQ(number(m3, "TutorialManager.dialogueCounter"), 3);

    const rt::Json f5 = state("f5.json"), f7 = state("f7.json"), f8 = state("f8.json");
    EXPECT_EQ(number(f5, "TutorialManager.currentDialogueID"), 15);
    EXPECT_EQ(number(f5, "TutorialManager.dialogueCounter"), 5);
    EXPECT_TRUE(f5.path("PlumberScreen.timerOff") && f5.path("PlumberScreen.timerOff")->asBool());
    EXPECT_EQ(number(f7, "TutorialManager.dialogueCounter"), 7);
    EXPECT_EQ(number(f7, "PlumberScreen.launched"), 1);
    // -1 is the value currentDialogueID holds when no dialogue is running, as after the last OK in
    // the opening test.
    EXPECT_EQ(number(f8, "TutorialManager.currentDialogueID"), -1);
    // The field must be present and false; a missing timerOff does not pass as a running timer.
    EXPECT_TRUE(f8.path("PlumberScreen.timerOff") && !f8.path("PlumberScreen.timerOff")->asBool());

    const rt::Json c1 = state("c1.json");
    EXPECT_EQ(text(c1, "Match3Screen.mode"), "clean");
    EXPECT_TRUE(c1.path("TutorialManager.textBoxVisible") && !c1.path("TutorialManager.textBoxVisible")->asBool());
    // The level was set to 5 just before this puzzle, so a Skip that also passed the story level
    // would show a different number.
    EXPECT_EQ(number(c1, "TPlayerData.currentLevelArcade"), 5);
}
