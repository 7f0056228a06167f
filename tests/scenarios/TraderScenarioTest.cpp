/*
 * Drives the game binary with short command scripts and judges each run by its exit status,
 * printing the output on failure. A script starts by making a fresh profile, sets player fields
 * directly instead of earning them, goes to the level map, then taps controls and checks fields
 * and windows in step. The fixture keeps the script, the game's home and state dumps in a
 * directory per test, so no saved profile passes from one test to the next. One test also parses a
 * dumped state afterwards, to compare positions with each other.
 */
#include "runtime/core/Json.h"

#include "support/CastleRun.h"
#include "support/Roads.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

// The map's side screens played through the game binary: the trader's letter and its
// exchange, and the achievements screen with a claim.

namespace {

namespace fs = std::filesystem;

using testsupport::castle;
using testsupport::CastleRun;

// From the title screen to a new profile Ann, chosen, still on the title screen.
const std::string kNewProfile = testsupport::roads::toMenu() + testsupport::roads::newPlayer();

// Owns one temporary directory per test, from SetUp to TearDown. Tests call run with only the part
// of the script that follows profile creation.
class SideScreens : public ::testing::Test {
protected:
    // The process id keeps parallel runs of the test program apart, and the test name keeps tests
    // within one process apart.
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("castle-side-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so a directory left by an earlier run is cleared
        // first; an old home there would bring its saved profile along.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    // Puts the profile steps before the body, writes both to script.txt and starts the game on it.
    // The body therefore begins on the title screen with profile Ann chosen.
    CastleRun run(const std::string& body) {
        const fs::path script = m_dir / "script.txt";
        // The stream is a temporary that closes at the end of this statement, so the whole script
        // is on disk before the game is started on the next line.
        std::ofstream(script) << kNewProfile << body;
        return castle("--platform mobile --home " + (m_dir / "home").string() + " --script " + script.string());
    }
    fs::path m_dir;
};

// Level 5 is the lowest level here at which the trader appears. The trade moves totalGems from 3
// to 2 and itemsCollected.47 to 1, matching the letter's ownedItem 3 and ownedReward 0 before it.
// The letter's state has to be dumped before Trade is tapped, because the tap closes the window.
TEST_F(SideScreens, the_trader_takes_a_gem_for_a_vase_and_leaves_the_map_until_the_next_visit) {
    const CastleRun r =
        run("set-field TPlayerData.playerLevel 5\n"
            "set-field TPlayerData.totalGems 3\n"
            "set-field TPlayerData.lastNPCEvent 2\n"
            "tap-name story\n"
            "until-screen LevelSelectScreen 10\n"
            "tap 512 400\n"
            "wait 2\n"
            "expect-field NPC.present true\n"
            "expect-field NPC.evtIdx 2\n"
            "expect-field NPC.avaIdx 24\n"
            "tap-name NPC\n"
            "wait 1.5\n"
            "expect-window WTradeItem\n"
            "expect-field WTradeItem.Char Prince\n"
            "expect-field WTradeItem.ownedItem 3\n"
            "expect-field WTradeItem.ownedReward 0\n"
            "expect-field WTradeItem.tradeEnabled true\n"
            "dump-state " +
            (m_dir / "letter.json").string() +
            "\n"
            "tap-text Trade\n"
            "wait 1\n"
            "expect-window none\n"
            "expect-field TPlayerData.totalGems 2\n"
            "expect-field TPlayerData.itemsCollected.47 1\n"
            "expect-field NPC.visible false\n"
            "expect-field TPlayerData.lastNPCEvent 2\n"
            // The saved profile holds the exchange.
            "profile-choose 0\n"
            "expect-field TPlayerData.totalGems 2\n"
            "expect-field TPlayerData.itemsCollected.47 1\n");
    // A failed script may have stopped before dump-state, so the test ends here rather than go on
    // to read letter.json.
    ASSERT_EQ(r.status, 0) << r.output;
    // The trader's face and name stand below the letter's top rod, not under it.
    std::stringstream ss;
    // A file that cannot be opened adds nothing to the stream, so the parser then gets an empty
    // text.
    ss << std::ifstream(m_dir / "letter.json").rdbuf();
    const auto letter = rt::Json::parse(ss.str());
    ASSERT_TRUE(letter);
    const double rod = letter->path("WTradeItem.rodBottom")->asNumber();
    EXPECT_GE(letter->path("WTradeItem.portraitTop")->asNumber(), rod);
    EXPECT_GE(letter->path("WTradeItem.nameTop")->asNumber(), rod);
}

// With no gems the letter still opens, but a tap on Trade must leave it open. Close then ends it
// with the trader still visible and itemsCollected.47 at 0, the opposite of the outcome after a
// trade.
TEST_F(SideScreens, without_gems_the_trade_stays_disabled_and_close_leaves_everything) {
    const CastleRun r =
        run("set-field TPlayerData.playerLevel 6\n"
            "set-field TPlayerData.totalGems 0\n"
            "set-field TPlayerData.lastNPCEvent 2\n"
            "tap-name story\n"
            "until-screen LevelSelectScreen 10\n"
            "tap 512 400\n"
            "wait 2\n"
            "tap-name NPC\n"
            "wait 1.5\n"
            "expect-field WTradeItem.tradeEnabled false\n"
            "tap-text Trade\n"
            "wait 1\n"
            "expect-window WTradeItem\n"
            "tap-text Close\n"
            "wait 1\n"
            "expect-window none\n"
            "expect-field NPC.visible true\n"
            "expect-field TPlayerData.itemsCollected.47 0\n");
    ASSERT_EQ(r.status, 0) << r.output;
}

// Level 4 is the edge just below the level 5 used for the successful trade. lastNPCEvent is not
// set here, so the expected -1 is what a new profile holds after the map has opened.
TEST_F(SideScreens, below_level_five_no_trader_stands_on_the_map) {
    const CastleRun r =
        run("set-field TPlayerData.playerLevel 4\n"
            "tap-name story\n"
            "until-screen LevelSelectScreen 10\n"
            "tap 512 400\n"
            "wait 2\n"
            "expect-field NPC.present false\n"
            "expect-field TPlayerData.lastNPCEvent -1\n");
    ASSERT_EQ(r.status, 0) << r.output;
}

// A counter of 1000 earns the first star while the text already shows the next goal, 1000/2500.
// The claim raises the coins from 100 to 350, a reward of 250, and takes the claim button away.
// Escape must lead back to the map, and the coins are checked again after the profile is chosen
// anew.
TEST_F(SideScreens, an_achievement_is_claimed_from_the_map_and_back_returns_there) {
    const CastleRun r =
        run("set-field TPlayerData.totalCoins 100\n"
            "set-field TPlayerData.achievementCounter [1000,0,0,0,0,0,0,0,0,0,0,0]\n"
            "set-field TPlayerData.questState [0,0,0,0,0,0,0,0,0,0,0,0,0,0,1]\n"
            "tap-name story\n"
            "until-screen LevelSelectScreen 10\n"
            "tap 512 400\n"
            "wait 2\n"
            "tap-name achievementBtn\n"
            "until-screen AchievementScreen 10\n"
            "wait 1.5\n"
            "expect-field AchievementScreen.currentPreview 0\n"
            "expect-field AchievementScreen.claimButton true\n"
            "expect-field AchievementScreen.percentTxt 1000/2500\n"
            "expect-field AchievementScreen.stars.0 true\n"
            "expect-field AchievementScreen.stars.1 false\n"
            "tap-name claimButton\n"
            "wait 0.5\n"
            "expect-field TPlayerData.totalCoins 350\n"
            "expect-field TPlayerData.achievementState.0 1\n"
            "expect-field TPlayerData.achievementStarsEarned 1\n"
            "expect-field AchievementScreen.claimButton false\n"
            "expect-field AchievementScreen.coinTxt x350\n"
            "tap-name nextBtn\n"
            "expect-field AchievementScreen.currentPreview 1\n"
            "expect-field AchievementScreen.achievementName Quillfen Fan\n"
            "expect-field AchievementScreen.percentTxt 0/10\n"
            "key Escape\n"
            "until-screen LevelSelectScreen 10\n"
            "profile-choose 0\n"
            "expect-field TPlayerData.totalCoins 350\n");
    ASSERT_EQ(r.status, 0) << r.output;
}

// Ten gems would cover several purchases, so a second one would show. The Use tap that follows
// Escape comes while the first purchase is still pending and must open no new confirmation. The
// end value of 8 gems with one amulet proves that a single price of 2 was taken.
TEST_F(SideScreens, a_purchase_pending_blocks_use_so_one_price_buys_one_amulet_then_use_starts_it) {
    const CastleRun r =
        run("set-field TPlayerData.totalGems 10\n"
            "tap-name story\n"
            "until-screen LevelSelectScreen 10\n"
            "tap 512 400\n"
            "wait 2\n"
            "tap-name inventoryBtn\n"
            "wait 1\n"
            "expect-window WInventory\n"
            "expect-field WInventory.useBtn.3 2 ~\n"
            "expect-field WInventory.itemTxt.3 x0\n"
            // Lucky Drop, none owned: the purchase, Back within the wait, Use again.
            "tap-name useBtn_3\n"
            "wait 1\n"
            "expect-window WConfirmBuyAmulet\n"
            "tap-text Yes\n"
            "wait 0.3\n"
            "key Escape\n"
            "wait 0.5\n"
            "expect-window WInventory\n"
            "tap-name useBtn_3\n"
            "wait 0.2\n"
            "expect-window WInventory\n"
            "wait 1.5\n"
            "expect-field TPlayerData.totalGems 8\n"
            "expect-field TPlayerData.currentAmulet.6 1\n"
            "expect-window none\n"
            // Open again and use it: the countdown replaces the button.
            "tap-name inventoryBtn\n"
            "wait 1\n"
            "expect-field WInventory.useBtn.3 USE\n"
            "tap-name useBtn_3\n"
            "wait 0.1\n"
            "expect-field TPlayerData.currentAmulet.6 0\n"
            "expect-field WInventory.cdTxt.3 30m:0s\n"
            "expect-field WInventory.useBtn.3 hidden\n"
            "wait 1.5\n"
            "expect-field WInventory.itemTxt.3 x0\n"
            "profile-choose 0\n"
            "expect-field TPlayerData.totalGems 8\n"
            "expect-field TPlayerData.currentAmulet.6 0\n");
    ASSERT_EQ(r.status, 0) << r.output;
}

}  // namespace
