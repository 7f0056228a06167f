// The windows that end and interrupt a hidden-object play, in the real executable, headless:
// a story play of scene 0 ends in the result window, whose Accept pays and whose Map button
// leads to the level map; the quest failure window reverts and shows the map; the pause
// window's Map asks first; the hint purchase with enough coins and one short.
#include "runtime/core/Json.h"

#include "support/CastleRun.h"
#include "support/Roads.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::castle;
using testsupport::CastleRun;

// Runs the game executable on generated text scripts and checks the windows that close or
// interrupt a hidden-object play. Each test works in its own temporary directory, holding the
// script, the player's home and the state dumps. The script's expect lines check the game while it
// runs, and the tests then read the JSON dumps for values that have to be compared or computed. A
// test asserts the exit status before it opens a dump, because a script that stopped early may not
// have written it. Seeds are fixed, so a level comes out the same on every run.
class HOResultWindowsScenario : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name together keep tests that run in parallel out of each
        // other's directories. Process ids get reused, so leftovers under the same name are
        // removed first.
        dir = fs::temp_directory_path() / ("castle-howin-" + std::to_string(::getpid()) + "-" +
                                           testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // A profile, then a story play of scene 0 started as the level map starts one; then `rest`.
    CastleRun play(const std::string& setup, const std::string& rest, const std::string& start = "ho-start CP 0") {
        const fs::path f = dir / "script.txt";
        // The binary + binds tighter than <<, so the whole script is joined first and written in
        // one go. The temporary stream closes at the end of the statement, which puts the file on
        // disk before the game reads it. `setup` and `rest` must end in a newline when not empty,
        // while `start` must not, since the next literal begins with one.
        std::ofstream(f) << "until-ready 60\ntutorial off\n"
                            "expect-screen MainMenuScreen\n"
                            "profile-create Ann\n" +
                                setup + start +
                                "\nframes 300\n"
                                "tap 512 300\n"
                                "until-screen HiddenObjectScreen 20\n"
                                "wait 1\n" +
                                rest;
        // The home lies inside the test's directory, so no profile from another test or from the
        // developer's machine is found there.
        return castle("--seed 5 --platform mobile --services sim --home " + (dir / "home").string() + " --script " +
                      f.string());
    }
    static std::string read(const fs::path& f) {
        std::stringstream ss;
        ss << std::ifstream(f).rdbuf();
        return ss.str();
    }
    // A missing file reads as empty text. A parse failure is recorded without stopping the test,
    // and an empty value is returned so that the caller can go on.
    rt::Json json(const fs::path& f) {
        auto j = rt::Json::parse(read(f));
        EXPECT_TRUE(j) << read(f);
        return j ? *j : rt::Json();
    }
    // Follows a dotted path such as "TPlayerData.totalCoins". A missing or non-numeric field gives
    // -1, which cannot equal the non-negative amounts the tests expect.
    static double number(const rt::Json& j, const std::string& path) {
        const rt::Json* v = j.path(path);
        return v && v->isNumber() ? v->asNumber() : -1;
    }
    // A new profile from the title screen, the map, scene 0's window and its Play button.
    static std::string toTheLevel() {
        namespace roads = testsupport::roads;
        return roads::newPlayerOnMap() + roads::toLevel(0) + "wait 3\n";
    }
    // Names the script and the home after `name`, so two runs in one test both begin without a
    // profile. That fresh start, together with the shared seed, is what makes a second run repeat
    // the level of the first.
    CastleRun run(const std::string& name, const std::string& script) {
        const fs::path f = dir / (name + ".txt");
        std::ofstream(f) << script;
        return castle("--seed 7 --platform mobile --home " + (dir / name).string() + " --script " + f.string());
    }
    fs::path dir;
};

TEST_F(HOResultWindowsScenario, the_first_story_level_ends_in_its_result_accept_pays_and_map_leads_back) {
    if (!fs::exists(fs::path(CASTLE_DATA_DIR) / "graphic/hd/ho/Road To Castle_data_A.xml"))
        GTEST_SKIP() << "the scene content is not generated";
    // The same seed gives the same level: the first run reads the order of the wanted items.
    const fs::path start = dir / "start.json";
    // This run only reaches the level and dumps it. Nothing is tapped there, so the dump holds the
    // complete list of wanted items.
    CastleRun r = run("first", toTheLevel() + "dump-state " + start.string() + "\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const rt::Json s = json(start);
    std::vector<std::string> order;
    // The item each slot asks for comes first, then the listed names in their order. The second
    // run taps them in this same sequence.
    for (const rt::Json& slot : s.path("HiddenObjectScreen.slots")->asArray())
        order.push_back(slot.find("itemsWanted")->asArray().at(0).asString());
    for (const rt::Json& name : s.path("HiddenObjectScreen.listedItems")->asArray()) order.push_back(name.asString());
    // The script below expects "10 / 10" in the result window, so any other count would make the
    // second run pointless.
    ASSERT_EQ(order.size(), 10u);

    std::string play = toTheLevel();
    // Four seconds between taps let one find finish before the next begins, so finds are not in
    // flight together.
    for (const std::string& name : order) play += "tap-name " + name + "\nwait 4\n";
    const fs::path shown = dir / "shown.json", paid = dir / "paid.json", map = dir / "map.json";
    // Three dumps mark the stages: the result before Accept, the same window after the reward is
    // paid, and the level map after leaving. Comparing them shows at which step the coins change.
    play +=
        "wait 2\n"
        "expect-window WLevelComplete\n"
        "wait 4.5\n"
        "expect-text Level Complete\n"
        "expect-text Items Found: 10 / 10\n"
        "expect-text x50\n"  // the first story result's 50 coins
        "dump-state " +
        shown.string() +
        "\n"
        "tap-text Accept\n"
        "wait 1.5\n"
        "dump-state " +
        paid.string() +
        "\n"
        "tap-text Map\n"
        "until-screen LevelSelectScreen 20\n"
        "expect-window none\n"
        "dump-state " +
        map.string() + "\n";
    r = run("second", play);
    ASSERT_EQ(r.status, 0) << r.output;

    const rt::Json a = json(shown), b = json(paid), c = json(map);
    // The window's money already includes the coins picked up in the scene, but not the time
    // bonus. With money 60, 20 of it from coins, and a bonus of 35, the summary shows 40 for
    // items, 20 for coins, 35 for time and 95 earned.
    const int money = static_cast<int>(number(a, "WLevelComplete.money"));
    const int bonus = static_cast<int>(number(a, "WLevelComplete.data.timeBonus"));
    const int fromCoins = static_cast<int>(number(a, "WLevelComplete.data.coinsFromItem"));
    const int coins = static_cast<int>(number(a, "TPlayerData.totalCoins"));
    EXPECT_EQ(money, static_cast<int>(number(a, "HiddenObjectScreen.money")));
    EXPECT_EQ(number(a, "WLevelComplete.rewardIndex"), 6);
    auto n = [](int v) { return std::to_string(v); };
    const std::string summary = "Items Found: 10 / 10 = $ " + n(money - fromCoins) + "\n" +
                                "Coins Found: " + n(static_cast<int>(number(a, "WLevelComplete.data.coinsFound"))) +
                                " / " + n(static_cast<int>(number(a, "WLevelComplete.data.totalCoinsScattered"))) +
                                " = $ " + n(fromCoins) + "\n" + "Time Bonus   = $ " + n(bonus) + "\n" +
                                "\t-------------------- \n" + "Coins Earned: $ " + n(money + bonus) + "\n" +
                                "Total Coins: $ " + n(coins);
    EXPECT_EQ(a.path("WLevelComplete.summary")->asString(), summary);
    // Accept adds only the 50 of the reward. The total shown before it stays the base, and going
    // to the map adds nothing more.
    EXPECT_EQ(number(b, "TPlayerData.totalCoins"), coins + 50);
    EXPECT_EQ(number(c, "TPlayerData.totalCoins"), coins + 50);
    EXPECT_EQ(number(c, "TPlayerData.currentLevelArcade"), 2);
}

TEST_F(HOResultWindowsScenario, story_result_pays_its_reward_and_leads_to_the_map) {
    // The window is opened directly with chosen figures, so its texts can be checked literally.
    // The total starts at 100 and stays there although a time bonus of 35 is displayed; Accept
    // then brings it to 150. The save is dumped before Map is tapped, so it shows what was stored
    // while the window was still open.
    CastleRun r = play(
        "set-field TPlayerData.currentLevelArcade 2\n"
        "set-field TPlayerData.totalCoins 100\n"
        "save\n",
        "open-window windows.HiddenObjectScreen::WLevelComplete itemsFound=10 totalItems=10 coinsFound=2 "
        "totalCoinsScattered=3 "
        "coinsFromItem=20 timeBonus=35 specialOffer=0\n"
        // Accept looks disabled while the opening takes no presses.
        "wait 1\n"
        "expect-field WLevelComplete.acceptEnabled false\n"
        "wait 3.6\n"
        "expect-field WLevelComplete.acceptEnabled true\n"
        "expect-window WLevelComplete\n"
        "expect-text Level Complete\n"
        "expect-text Coins Found: 2 / 3 = $ 20\n"
        "expect-text Time Bonus   = $ 35\n"
        "expect-text Total Coins: $ 100\n"
        "expect-text x50\n"
        "tap-text Accept\n"
        "wait 1.5\n"
        "expect-field TPlayerData.totalCoins 150\n"
        "dump-save " +
            (dir / "paid.json").string() +
            "\n"
            "expect-text Total Coins: $ 150\n"
            "tap-text Map\n"
            "until-screen LevelSelectScreen 20\n"
            "expect-window none\n"
            "expect-field TPlayerData.totalCoins 150\n");
    ASSERT_EQ(r.status, 0) << r.output;
    // What was shown paid is on disk: a kill on the way to the map loses nothing.
    EXPECT_EQ(number(json(dir / "paid.json"), "profile.totalCoins"), 150);
}

TEST_F(HOResultWindowsScenario, quest_failure_reverts_and_shows_the_map) {
    // The coins are saved as 70 and set to 75 during the play. Finding 75 on the map shows that
    // leaving through the failure window does not bring back the 70. The last argument replaces
    // the story start with a quest.
    CastleRun r = play(
        "set-field TPlayerData.totalCoins 70\n"
        "save\n",
        "set-field TPlayerData.totalCoins 75\n"  // given to the store at once: kept
        "open-window WLevelFailed custServed=3\n"
        "wait 2.5\n"
        "expect-window WLevelFailed\n"
        "expect-text Level Failed\n"
        "expect-text Customers Served: 3\n"
        "tap-text Throne Room\n"
        "until-screen LevelSelectScreen 20\n"
        "expect-field TPlayerData.totalCoins 75\n",
        "ho-quest CP 0 Help the Baker");
    ASSERT_EQ(r.status, 0) << r.output;
}

// The script never opens the failure window itself. It checks that no window is open, then waits
// 125 seconds, so the window seen afterwards comes from the play's own clock running out.
TEST_F(HOResultWindowsScenario, a_quest_play_whose_time_runs_out_fails_and_its_button_shows_the_map) {
    // Under "NONE" the phone's one rescue advertisement falls back at once, so the time-up fails.
    CastleRun r = play(
        "set-field TPlayerData.totalCoins 70\n"
        "save\n",
        "set-field TPlayerData.totalCoins 75\n"
        "expect-window none\n"
        "wait 125\n"
        "expect-window WLevelFailed\n"
        "expect-text Level Failed\n"
        "tap-text Throne Room\n"
        "until-screen LevelSelectScreen 20\n"
        "expect-window none\n"
        "expect-field TPlayerData.totalCoins 75\n",
        "ho-quest CP 0 Help the Baker");
    ASSERT_EQ(r.status, 0) << r.output;
}

TEST_F(HOResultWindowsScenario, a_prince_challenge_play_lists_twenty_items) {
    // The empty setup leaves the new profile as created, so the count of 20 comes from the quest
    // named in the start command.
    CastleRun r = play("", "expect-field HiddenObjectScreen.listedCount 20\n", "ho-quest CP 0 The Prince's Challenge");
    ASSERT_EQ(r.status, 0) << r.output;
}

TEST_F(HOResultWindowsScenario, pause_map_asks_first_and_leaves) {
    // Losing focus is what opens the pause window. Answering No must return to that window with
    // the play still there, and only the second round, answered Yes, leaves for the map. The 0.6
    // second waits let one window give way to the next before it is checked or tapped.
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
    // Tests both sides of the price of 600. With exactly 600 the purchase leaves 0 coins and
    // raises the magnifiers from 10 to 20. With 599 the same answer opens the not-enough-coins
    // window, and both coins and magnifiers stay as they were.
    CastleRun r = play(
        "set-field TPlayerData.totalCoins 600\n"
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

TEST_F(HOResultWindowsScenario, double_money_under_a_publisher_and_nothing_without_one) {
    struct Case {
        const char* publisher;
        const char* coins;  // after the grant
        const char* offer;  // the line the grant adds
    };
    // Both cases send the same advertisement events, so the publisher is the only difference.
    // Under ACME the offer of 120 raises 100 coins to 220; under NONE the total stays 100 and the
    // offer line must be absent.
    for (const Case& c : {Case{"ACME", "220", "expect-text Special Offer! +$120\n"},
                          Case{"NONE", "100", "expect-no-text Special Offer!\n"}}) {
        SCOPED_TRACE(c.publisher);
        // Script and home carry the publisher's name, so the second case does not start from the
        // profile and coins of the first.
        const fs::path f = dir / (std::string(c.publisher) + ".txt");
        std::ofstream(f)
            << "until-ready 60\ntutorial off\n"
               "profile-create Ann\n"
               "set-field TPlayerData.currentLevelArcade 6\n"
               "set-field TPlayerData.totalCoins 100\n"
               "ho-start CP 0\n"
               "frames 300\n"
               "tap 512 300\n"
               "until-screen HiddenObjectScreen 20\n"
               "wait 1\n"
               "load-ad SUCCESS_LEVEL_COMPLETE\n"
               "ad ready success\n"
               "open-window windows.HiddenObjectScreen::WLevelComplete itemsFound=10 totalItems=10 specialOffer=120\n"
               "wait 1\n"
               "ad granted success\n"
               "wait 4\n"
               "expect-window WLevelComplete\n"
               "expect-field TPlayerData.totalCoins "
            << c.coins << "\n"
            << c.offer;
        // The game is started here rather than through `play`, which has no way to pass a
        // publisher.
        const CastleRun r = castle("--seed 5 --platform mobile --services sim --publisher " + std::string(c.publisher) +
                                   " --home " + (dir / c.publisher).string() + " --script " + f.string());
        ASSERT_EQ(r.status, 0) << r.output;
    }
}

}  // namespace
