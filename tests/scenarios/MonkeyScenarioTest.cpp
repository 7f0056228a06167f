// Random player input on every screen a player can reach, in the real executable: the run
// stays alive, the game still answers, and the saves it leaves load in a fresh start.
#include "runtime/core/Json.h"

#include "support/CastleRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::CastleRun;

// Enough to wander through a screen's buttons and windows many times; small enough for the
// sanitizer build in CI.
constexpr int kEvents = 1500;
// A window is left at the first Back, so its rows need fewer.
constexpr int kWindowEvents = 800;

struct Screen {
    const char* name;    // the row: a screen's class, or a window's
    const char* screen;  // the screen the run begins on
    int seed;
    int events;
    // From the title screen, as a player gets there; it ends on the screen (and window) named.
    std::string reach;
    const char* platform = "mobile";
};

// The title screen with the profiles made, its opening played.
const std::string kTitle = "wait 5\n";
// On to the level map, its opening skipped.
const std::string kMap = kTitle + "tap-name story\nuntil-screen LevelSelectScreen 10\ntap 512 400\nwait 2\n";
// The throne room is where a player returns once its tutorial has been seen.
const std::string kTutorialsSeen =
    "set-field TPlayerData.tutorialShowed [true,true,true,true,true,true,true,true,true,true,"
    "true,true,true,true,true,true,true,true,true,true]\n";

const Screen kScreens[] = {
    {"MainMenuScreen", "MainMenuScreen", 101, kEvents, "expect-screen MainMenuScreen\n" + kTitle},
    {"LevelSelectScreen", "LevelSelectScreen", 202, kEvents,
     kTitle + "tap-name story\nuntil-screen LevelSelectScreen 10\n"},
    // The achievements button shows once its quest has begun.
    {"AchievementScreen", "AchievementScreen", 303, kWindowEvents,
     "set-field TPlayerData.questState [0,0,0,0,0,0,0,0,0,0,0,0,0,0,1]\n" + kMap +
         "tap-name achievementBtn\nuntil-screen AchievementScreen 10\nwait 1.5\n"},
    {"HiddenObjectScreen", "HiddenObjectScreen", 404, kEvents,
     kMap + "tap-name dot_0\nwait 1\nexpect-window WLevelInfo\ntap-name buttonLeft\nwait 5\ntap 512 300\n"
            "until-screen HiddenObjectScreen 20\nwait 2\n"},
    {"DecorScreen", "DecorScreen", 505, kWindowEvents,
     kTutorialsSeen + kTitle +
         "tap-name story\nwait 1\nexpect-window WArcadeSaved\ntap-text Continue\n"
         "until-screen DecorScreen 10\nwait 2\n"},
    {"WLevelInfo", "LevelSelectScreen", 606, kWindowEvents,
     kMap + "tap-name dot_0\nwait 1\nexpect-window WLevelInfo\n"},
    {"WSettings", "LevelSelectScreen", 707, kWindowEvents,
     kMap + "tap-name settingBtn\nwait 1\nexpect-window WSettings\n"},
    {"WBuyCoins", "LevelSelectScreen", 808, kWindowEvents,
     kMap + "tap-name buyCoin\nwait 1\nexpect-window WBuyCoins\n"},
    {"WBuyGems", "LevelSelectScreen", 909, kWindowEvents, kMap + "tap-name buyGem\nwait 1\nexpect-window WBuyGems\n"},
    {"WInventory", "LevelSelectScreen", 1010, kWindowEvents,
     kMap + "tap-name inventoryBtn\nwait 1\nexpect-window WInventory\n"},
    // An amulet none of which is owned, with nothing to pay: gems on a phone, coins on a desktop.
    {"WNotEnoughGems", "LevelSelectScreen", 1111, kWindowEvents,
     kMap + "tap-name inventoryBtn\nwait 1\ntap-name useBtn_3\nwait 1\nexpect-window WNotEnoughGems\n"},
    {"WNotEnoughCoins", "LevelSelectScreen", 1212, kWindowEvents,
     kMap + "tap-name inventoryBtn\nwait 1\ntap-name useBtn_3\nwait 1\nexpect-window WNotEnoughCoins\n", "desktop"},
    // The trader's letter: a player of level 5 with a trade to offer.
    {"WTradeItem", "LevelSelectScreen", 1313, kWindowEvents,
     "set-field TPlayerData.playerLevel 5\nset-field TPlayerData.lastNPCEvent 2\n" + kMap +
         "tap-name NPC\nwait 1.5\nexpect-window WTradeItem\n"},
    // The market with coins for most offers, so presses buy and open its notices.
    {"WShop", "DecorScreen", 1414, kWindowEvents,
     kTutorialsSeen + "set-field TPlayerData.totalCoins 6000\nset-field TPlayerData.energy 60\n" + kTitle +
         "tap-name story\nwait 1\nexpect-window WArcadeSaved\ntap-text Continue\n"
         "until-screen DecorScreen 10\nwait 2\ntap-name marketBtn\nwait 1\nexpect-window WShop\n"},
};

class MonkeyScenario : public testing::TestWithParam<Screen> {
protected:
    void SetUp() override { dir = testsupport::scenarioDir(std::string("monkey-") + GetParam().name); }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    CastleRun run(const std::string& name, const std::string& text) {
        const fs::path f = dir / (name + ".txt");
        std::ofstream(f) << text;
        return testsupport::runCastle(dir / "home",
                                      std::string("--platform ") + GetParam().platform + " --script " + f.string());
    }
    rt::Json json(const fs::path& f) {
        std::stringstream ss;
        ss << std::ifstream(f).rdbuf();
        std::string error;
        auto j = rt::Json::parse(ss.str(), &error);
        EXPECT_TRUE(j) << f << ": " << error;
        return j ? *j : rt::Json();
    }
    static std::vector<std::string> names(const rt::Json& state) {
        std::vector<std::string> out;
        for (int i = 0;; ++i) {
            const rt::Json* n = state.path("TSaveData.playerNames." + std::to_string(i));
            if (!n) break;
            out.push_back(n->asString());
        }
        return out;
    }
    fs::path dir;
};

TEST_P(MonkeyScenario, random_input_leaves_a_live_game_and_saves_that_load) {
    const Screen& screen = GetParam();
    const fs::path state = dir / "state.json", save = dir / "save.json";
    // Two profiles, so the saves have something to keep.
    const CastleRun played =
        run("monkey",
            "profile-create Ada\n"
            "profile-create Bea\n"
            "until-ready 60\ntutorial off\n" +
                screen.reach + "monkey " + std::to_string(screen.events) + " " + std::to_string(screen.seed) +
                "\n"
                "frames 30\n"
                "dump-state " +
                state.string() +
                "\n"
                "dump-save " +
                save.string() + "\n");
    ASSERT_EQ(played.status, 0) << played.output;
    EXPECT_NE(played.output.find("monkey: " + std::to_string(screen.events) + " events, seed " +
                                 std::to_string(screen.seed) + ": "),
              std::string::npos)
        << played.output;

    const rt::Json after = json(state);
    ASSERT_TRUE(after.path("monkey.events"));
    EXPECT_EQ(after.path("monkey.events")->scalarText(), std::to_string(screen.events));
    // The run began on the screen it was meant for.
    const rt::Json* first = after.path(std::string("monkey.screens.") + screen.screen);
    ASSERT_TRUE(first) << played.output;
    EXPECT_GT(std::stoi(first->scalarText()), 0);
    ASSERT_TRUE(json(save).path("universal"));
    // The monkey may have deleted or made profiles, as a player may.
    const std::vector<std::string> listed = names(after);

    // A fresh start reads the same profiles, and each of them loads.
    std::string check = "frames 2\ndump-state " + (dir / "fresh.json").string() + "\n";
    for (std::size_t i = 0; i < listed.size(); ++i)
        check += "profile-choose " + std::to_string(i) + "\ndump-state " +
                 (dir / ("profile" + std::to_string(i) + ".json")).string() + "\n";
    const CastleRun fresh = run("fresh", check);
    ASSERT_EQ(fresh.status, 0) << fresh.output;
    EXPECT_EQ(names(json(dir / "fresh.json")), listed);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const rt::Json p = json(dir / ("profile" + std::to_string(i) + ".json"));
        ASSERT_TRUE(p.path("TPlayerData.playerName")) << i;
        EXPECT_EQ(p.path("TPlayerData.playerName")->asString(), listed[i]) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, MonkeyScenario, testing::ValuesIn(kScreens),
                         [](const testing::TestParamInfo<Screen>& row) { return std::string(row.param.name); });

}  // namespace
