// Match-3 games played in the real executable as a player reaches them: the developer
// profile's Tab keys from the first story level to level 4, which opens the drop game; its
// three Sound presses end it as out of moves with the customer paid; then a clean-aisle game
// on a laid board won in one swap. Each end is checked in the stored profile.
#include "runtime/core/Json.h"

#include "support/CastleRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

class Match3Scenario : public testing::Test {
protected:
    void SetUp() override {
        dir = testsupport::scenarioDir(testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string read(const fs::path& f) {
        std::stringstream ss;
        ss << std::ifstream(f).rdbuf();
        return ss.str();
    }
    rt::Json json(const fs::path& f) {
        auto j = rt::Json::parse(read(f));
        EXPECT_TRUE(j) << read(f);
        return j ? *j : rt::Json();
    }
    static double number(const rt::Json& j, const std::string& path) {
        const rt::Json* v = j.path(path);
        return v && v->isNumber() ? v->asNumber() : -1;
    }
    static std::string text(const rt::Json& j, const std::string& path) {
        const rt::Json* v = j.path(path);
        return v && v->isString() ? v->asString() : "";
    }
    std::string file(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
};

// Through a screen change with its tip: the gates wait for a tap.
std::string toScreen(const std::string& screen) {
    return "wait 5\ntap 512 300\nuntil-screen " + screen + " 20\nwait 2\n";
}

TEST_F(Match3Scenario, the_drop_game_by_tab_and_a_clean_aisle_won_in_one_swap) {
    std::string script =
        "until-ready 60\n"
        "expect-screen MainMenuScreen\n"
        "wait 5\n"
        "tap-name story\n"
        "expect-window WCreatePlayer\n"
        "wait 1\n"
        "type PaNtHeRkItEs\n"
        "tap-text OK\n"
        "wait 1\n"
        "tap-text Select\n"
        "wait 1\n"
        "tap-name story\n"
        "until-screen LevelSelectScreen 10\n"
        "tap 512 400\n"
        "wait 2\n"
        "tap-name dot_0\n"
        "wait 1\n"
        "expect-window WLevelInfo\n"
        "tap-name buttonLeft\n" +
        toScreen("HiddenObjectScreen") + "dump-state " + file("level1.json") + "\n";
    for (int i = 0; i < 2; ++i) script += "key tab\n" + toScreen("HiddenObjectScreen");
    script += "key tab\n" + toScreen("Match3Screen") + "dump-state " + file("drop.json") +
              "\n"
              "screenshot " +
              file("drop.png") +
              "\n"
              "tap-name Sound\nwait 0.3\ntap-name Sound\nwait 0.3\ntap-name Sound\n"
              "wait 2\n"
              "dump-state " +
              file("dropEnd.json") + "\n" + "wait 3\nexpect-window windows.Match3Screen::WLevelComplete\n" +
              "dump-state " + file("dropResult.json") + "\ntap-text Throne Room\n" + toScreen("DecorScreen") +
              "dump-save " + file("dropSave.json") +
              "\n"
              // The first clean-aisle game, on a board laid with one run of three under a web.
              "m3-start clean\n" +
              toScreen("Match3Screen") +
              "m3-lay 11345123 34112345 51234512 23451234 45123451 12345123 34512345 51234512\n"
              "m3-webs s....... ........ ........ ........ ........ ........ ........ ........\n"
              "m3-swap 2 1 2 0\n"
              "wait 2\n"
              "dump-state " +
              file("clean.json") +
              "\n"
              "wait 3\n"
              "expect-window windows.Match3Screen::WCleanAisleComplete\n"
              "tap-text Throne Room\n"
              "wait 5\n"
              "tap 512 300\n"
              "until-screen DecorScreen 30\n"
              "dump-save " +
              file("cleanSave.json") + "\n";
    std::ofstream(dir / "play.txt") << script;
    const auto r = testsupport::runCastle(dir / "home", "--seed 7 --platform mobile --script " + file("play.txt"));
    ASSERT_EQ(r.status, 0) << r.output;

    const rt::Json level1 = json(dir / "level1.json");
    const double coins = number(level1, "TPlayerData.totalCoins");
    const rt::Json drop = json(dir / "drop.json");
    EXPECT_EQ(text(drop, "Match3Screen.mode"), "drop");
    EXPECT_EQ(number(drop, "TPlayerData.currentLevelArcade"), 4);
    EXPECT_EQ(number(drop, "Match3Screen.moves"), 35);
    EXPECT_EQ(number(drop, "Match3Screen.board.tilesNeededForDrop"), 30);
    const rt::Json dropEnd = json(dir / "dropEnd.json");
    EXPECT_EQ(text(dropEnd, "Match3Screen.ended"), "outOfMoves");
    EXPECT_EQ(text(dropEnd, "Match3Screen.banner"), "OUT OF ENERGY!");
    const rt::Json dropResult = json(dir / "dropResult.json");
    EXPECT_EQ(text(dropResult, "screen.class"), "Match3Screen");
    const rt::Json dropSave = json(dir / "dropSave.json");
    EXPECT_EQ(number(dropSave, "profile.totalCoins"), coins + 250);
    EXPECT_EQ(number(dropSave, "profile.currentLevelArcade"), 5);
    EXPECT_EQ(number(dropSave, "profile.match3LevelDrop"), 1);

    const rt::Json clean = json(dir / "clean.json");
    EXPECT_EQ(text(clean, "Match3Screen.ended"), "success");
    EXPECT_EQ(number(clean, "Match3Screen.board.jd"), 1);
    const rt::Json cleanSave = json(dir / "cleanSave.json");
    EXPECT_EQ(number(cleanSave, "profile.match3LevelClean"), 1);
    const double level = number(cleanSave, "profile.playerLevel");
    // One web cleared: (2 x 1 + 0) x int(level / 2), paid out by the throne room.
    EXPECT_EQ(number(clean, "Match3Screen.experience"), 2 * static_cast<int>(level / 2));
    EXPECT_GE(number(cleanSave, "profile.lastPlayedCleanAisle"), 0);
    EXPECT_NE(number(cleanSave, "profile.lastPlayedCleanAisle"), number(dropSave, "profile.lastPlayedCleanAisle"));
}

}  // namespace
