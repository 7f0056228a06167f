// The windows that end and interrupt a hidden-object play, in the real executable, headless:
// a story play of scene 0 ends in the result window, whose Accept pays and whose Map button
// leads to the level map; the quest failure window reverts and shows the map; the pause
// window's Map asks first; the hint purchase with enough coins and one short.
#include "support/CastleRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

using testsupport::CastleRun;
using testsupport::castle;

class HOResultWindowsScenario : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("castle-howin-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // A profile, then a story play of scene 0 started as the level map starts one; then `rest`.
    CastleRun play(const std::string& setup, const std::string& rest) {
        const fs::path f = dir / "script.txt";
        std::ofstream(f) << "until-ready 60\n"
                            "expect-screen MainMenuScreen\n"
                            "profile-create Ann\n" +
                                setup +
                                "ho-start CP 0\n"
                                "frames 300\n"
                                "tap 512 300\n"
                                "until-screen HiddenObjectScreen 20\n"
                                "wait 1\n" +
                                rest;
        return castle("--seed 5 --platform mobile --services sim --home " + (dir / "home").string() + " --script " +
                      f.string());
    }
    fs::path dir;
};

TEST_F(HOResultWindowsScenario, story_result_pays_its_reward_and_leads_to_the_map) {
    CastleRun r = play("set-field TPlayerData.currentLevelArcade 2\n"
                       "set-field TPlayerData.totalCoins 100\n"
                       "save\n",
                       "open-window WLevelComplete itemsFound=10 totalItems=10 coinsFound=2 totalCoinsScattered=3 "
                       "coinsFromItem=20 timeBonus=35 specialOffer=0\n"
                       "wait 4.6\n"
                       "expect-window WLevelComplete\n"
                       "expect-text Level Complete\n"
                       "expect-text Coins Found: 2 / 3 = $ 20\n"
                       "expect-text Time Bonus   = $ 35\n"
                       "expect-text Total Coins: $ 100\n"
                       "expect-text x50\n"
                       "tap-text Accept\n"
                       "wait 1.5\n"
                       "expect-field TPlayerData.totalCoins 150\n"
                       "expect-text Total Coins: $ 150\n"
                       "tap-text Map\n"
                       "until-screen LevelSelectScreen 20\n"
                       "expect-window none\n"
                       "expect-field TPlayerData.totalCoins 150\n");
    ASSERT_EQ(r.status, 0) << r.output;
}

TEST_F(HOResultWindowsScenario, quest_failure_reverts_and_shows_the_map) {
    CastleRun r = play("set-field TPlayerData.totalCoins 70\n"
                       "save\n",
                       "set-field TPlayerData.totalCoins 75\n"  // given to the store at once: kept
                       "open-window WLevelFailed custServed=3\n"
                       "wait 2.5\n"
                       "expect-window WLevelFailed\n"
                       "expect-text Level Failed\n"
                       "expect-text Customers Served: 3\n"
                       "tap-text Throne Room\n"
                       "until-screen LevelSelectScreen 20\n"
                       "expect-field TPlayerData.totalCoins 75\n");
    ASSERT_EQ(r.status, 0) << r.output;
}

TEST_F(HOResultWindowsScenario, pause_map_asks_first_and_leaves) {
    CastleRun r = play("",
                       "focus lost\n"
                       "focus gained\n"
                       "wait 0.6\n"
                       "expect-window WPauseGame\n"
                       "expect-text PAUSED\n"
                       "expect-text Music:\n"
                       "tap-text Map\n"
                       "wait 0.6\n"
                       "expect-window WConfirmToMap\n"
                       "tap-text No\n"
                       "wait 0.6\n"
                       "expect-window WPauseGame\n"
                       "tap-text Map\n"
                       "wait 0.6\n"
                       "tap-text Yes\n"
                       "until-screen LevelSelectScreen 20\n"
                       "expect-window none\n");
    ASSERT_EQ(r.status, 0) << r.output;
}

TEST_F(HOResultWindowsScenario, hint_purchase_with_enough_coins_and_one_short) {
    CastleRun r = play("set-field TPlayerData.totalCoins 600\n"
                       "save\n",
                       "expect-field TPlayerData.currentAmulet.2 10\n"  // a new profile's magnifiers
                       "open-window WBuyHint type=1\n"
                       "wait 0.6\n"
                       "expect-text Current Coins: 600 money.\n"
                       "tap-text Yes\n"
                       "wait 0.6\n"
                       "expect-window none\n"
                       "expect-field TPlayerData.totalCoins 0\n"
                       "expect-field TPlayerData.currentAmulet.2 20\n"
                       "set-field TPlayerData.totalCoins 599\n"
                       "open-window WBuyHint type=1\n"
                       "wait 0.6\n"
                       "tap-text Yes\n"
                       "wait 0.6\n"
                       "expect-window WNotEnoughCoins\n"
                       "expect-field TPlayerData.totalCoins 599\n"
                       "expect-field TPlayerData.currentAmulet.2 20\n");
    ASSERT_EQ(r.status, 0) << r.output;
}

}  // namespace
