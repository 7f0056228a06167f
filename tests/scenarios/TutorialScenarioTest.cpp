// A new player's first minutes with the tutorial, from the title screen: the map's opening
// dialogue leads to the first scene and its Play only, and the first story play gates each
// tap until its dialogue has shown the item list, the barrel and the magnifier.
#include "runtime/core/Json.h"

#include "support/CastleRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& f) {
    std::stringstream ss;
    ss << std::ifstream(f).rdbuf();
    return ss.str();
}

double number(const rt::Json& j, const std::string& path) {
    const rt::Json* v = j.path(path);
    return v ? v->asNumber() : -1;
}

std::string replaced(std::string s, const std::string& what, const std::string& with) {
    for (auto at = s.find(what); at != std::string::npos; at = s.find(what, at + with.size()))
        s.replace(at, what.size(), with);
    return s;
}

}  // namespace

TEST(TutorialScenario, the_opening_and_the_first_level_gate_a_new_player_through_their_steps) {
    const fs::path dir = testsupport::scenarioDir("tutorial-first-steps");
    const fs::path arrowState = dir / "arrow.json", endState = dir / "end.json";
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
    script = replaced(script, "STATE_ARROW", arrowState.string());
    script = replaced(script, "STATE_END", endState.string());
    const fs::path file = testsupport::writeFile(dir / "script.txt", script);
    const testsupport::CastleRun r =
        testsupport::runCastle(dir / "home", "--seed 7 --platform mobile --script " + file.string());
    ASSERT_EQ(r.status, 0) << r.output;

    // On the barrel step the arrow points at the barrel's first image, the box out of its way.
    const auto arrow = rt::Json::parse(read(arrowState));
    ASSERT_TRUE(arrow);
    EXPECT_NEAR(number(*arrow, "TutorialManager.arrow.y"), 318, 30);
    EXPECT_GT(number(*arrow, "TutorialManager.arrow.x"), 320);
    EXPECT_LT(number(*arrow, "TutorialManager.arrow.x"), 430);
    EXPECT_EQ(number(*arrow, "TutorialManager.arrow.rotation"), 0);

    const auto end = rt::Json::parse(read(endState));
    ASSERT_TRUE(end);
    EXPECT_EQ(number(*end, "HiddenObjectScreen.itemsFound"), 10);
    EXPECT_EQ(number(*end, "HiddenObjectScreen.missClicks"), 0);
    fs::remove_all(dir);
}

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
    script = replaced(script, "STATE_HINT", hintState.string());
    const fs::path file = testsupport::writeFile(dir / "script.txt", script);
    const testsupport::CastleRun r =
        testsupport::runCastle(dir / "home", "--seed 7 --platform mobile --script " + file.string());
    ASSERT_EQ(r.status, 0) << r.output;

    // The box moves out of the revealed item's way: below it when the item is high, else above.
    const auto hint = rt::Json::parse(read(hintState));
    ASSERT_TRUE(hint);
    const double itemY = number(*hint, "TutorialManager.arrow.y");
    EXPECT_EQ(number(*hint, "TutorialManager.box.y"), itemY < 300 ? 450 : 150);
    fs::remove_all(dir);
}
