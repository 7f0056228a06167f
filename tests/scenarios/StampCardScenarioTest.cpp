// The throne room's stamp card in the real executable, reached as a player reaches it: a new
// profile from the title screen, the map, the map's Back to the room, then the stamp button.
#include "runtime/core/Json.h"

#include "support/CastleRun.h"
#include "support/Roads.h"
#include "support/StateFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace roads = testsupport::roads;

using testsupport::CastleRun;
using testsupport::runCastle;
using testsupport::scenarioDir;

// Plays the stamp card through scripts and checks the game's state at named moments. play() sets
// the profile's card level and logo count on the map, goes back to the throne room and then runs
// the test's own commands. Each dump(name) in a script writes a snapshot that state(name) reads
// once the run has ended, so the names must match and the exit status is asserted before a
// snapshot is opened. Together the tests cover a first card, the last one and a button still
// hidden.
class StampCardScenario : public testing::Test, protected testsupport::StateFiles {
protected:
    void SetUp() override {
        // The skip returns before dir is assigned and the test body does not run, though TearDown
        // still does.
        if (!fs::exists(fs::path(CASTLE_DATA_DIR) / "graphic/hd/DecorScreen.xml"))
            GTEST_SKIP() << "the hub content is not generated";
        dir = scenarioDir(std::string("stamp-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(dir); }

    // A new player with quest 13 given, `cards` redeemed and `logos` found, in the throne room.
    CastleRun play(int cards, int logos, const std::string& rest) {
        // The fields are set while the map is showing, before Escape leads to the room, so the
        // room opens with them in place. The wait of 3 lets it settle before the commands in rest
        // begin.
        const std::string script = roads::newPlayerOnMap() +
                                   "set-field TPlayerData.currentLevelArcade 4\n"
                                   "set-field TPlayerData.questState [1,1,1,1,1,1,1,1,1,1,1,1,1]\n"
                                   "set-field TPlayerData.stampCardLevel " +
                                   std::to_string(cards) +
                                   "\n"
                                   "set-field TPlayerData.currentCardLogoCollected " +
                                   std::to_string(logos) +
                                   "\n"
                                   "key Escape\n"
                                   "until-screen DecorScreen 20\n"
                                   "wait 3\n" +
                                   rest;
        // The script file is written while this argument is being built, so it exists before the
        // run starts. The fixed seed keeps runs alike.
        return runCastle(dir / "home", "--seed 5 --platform mobile --script " +
                                           testsupport::writeFile(dir / "script.txt", script).string());
    }
};

// Doubles, because they are compared with asNumber(); both values are whole numbers that a double
// holds exactly.
constexpr double kGreen = 0x00FF00, kWhite = 0xFFFFFF;

TEST_F(StampCardScenario, seven_logos_fill_the_first_card_which_pays_once_and_starts_the_next) {
    // Snapshots bracket each press: "paying" is taken 0.3 after the first tap, while the reward
    // still shows, and "closed" 2 after the second tap. The card is then opened again in the same
    // visit to see what follows it.
    const CastleRun r = play(0, 7,
                             "tap-name stampRewardBtn\n"
                             // A tap beside the card while it grows leaves it opening.
                             "wait 0.15\ntap 150 400\nwait 0.5\n" +
                                 dump("open") + "tap-name btn\nwait 0.3\n" + dump("paying") +
                                 // The button took one tap: the second pays nothing.
                                 "tap-name btn\nwait 2\n" + dump("closed") + "tap-name stampRewardBtn\nwait 1\n" +
                                 dump("next") + "tap-name btn\nwait 1\n" + dump("closedAgain"));
    ASSERT_EQ(r.status, 0) << r.output;

    const rt::Json open = state("open");
    EXPECT_TRUE(at(open, "StampManager.open").asBool());
    EXPECT_EQ(at(open, "StampManager.x").asNumber(), 450);
    EXPECT_EQ(at(open, "StampManager.y").asNumber(), 290);
    EXPECT_EQ(at(open, "StampManager.scale").asNumber(), 1);
    // Seven logos were found but a card has five slots, so five stamps is the most it shows.
    EXPECT_EQ(at(open, "StampManager.stampsShown").asNumber(), 5);
    const auto& numbers = at(open, "StampManager.numbers").asArray();
    // Asserted before the loop, since an empty array would otherwise pass with nothing checked.
    ASSERT_EQ(numbers.size(), 5u);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(at(numbers[i], "text").asString(), std::to_string(i + 1)) << i;
        // Green marks a filled slot; the empty slots of the next card are white.
        EXPECT_EQ(at(numbers[i], "color").asNumber(), kGreen) << i;
    }
    EXPECT_EQ(at(open, "StampManager.buttonCaption").asString(), "Redeem");
    EXPECT_TRUE(at(open, "StampManager.buttonEnabled").asBool());

    const rt::Json paying = state("paying");
    EXPECT_EQ(at(paying, "StampManager.rewardText").asString(), "Coins + 100");
    EXPECT_FALSE(at(paying, "StampManager.buttonEnabled").asBool());
    // Coins, card level and logo count have already changed while the card is still open, so the
    // payment does not wait for it to close.
    EXPECT_EQ(at(paying, "TPlayerData.totalCoins").asNumber(), 100);
    EXPECT_EQ(at(paying, "TPlayerData.stampCardLevel").asNumber(), 1);
    // The count drops from 7 to 0: the two logos beyond the five needed are not carried over to
    // the next card.
    EXPECT_EQ(at(paying, "TPlayerData.currentCardLogoCollected").asNumber(), 0);
    EXPECT_EQ(at(paying, "sounds.played.logo_collect").asNumber(), 1);

    const rt::Json closed = state("closed");
    // The card closes by itself after paying; the script never taps a Close button here.
    EXPECT_FALSE(at(closed, "StampManager.open").asBool());
    EXPECT_EQ(at(closed, "StampManager.scale").asNumber(), 0);
    EXPECT_EQ(at(closed, "TPlayerData.totalCoins").asNumber(), 100);
    EXPECT_EQ(at(closed, "DecorScreen.counters.coinTxt").asString(), "100");

    // The same visit: five empty slots numbered for the second card, and a Close button.
    const rt::Json next = state("next");
    EXPECT_EQ(at(next, "StampManager.stampsShown").asNumber(), 0);
    const auto& second = at(next, "StampManager.numbers").asArray();
    ASSERT_EQ(second.size(), 5u);
    for (std::size_t i = 0; i < second.size(); ++i) {
        // Numbering runs on from card to card: with one card redeemed, i = 0 gives 6 and i = 4
        // gives 10.
        EXPECT_EQ(at(second[i], "text").asString(), std::to_string(i + 6)) << i;
        EXPECT_EQ(at(second[i], "color").asNumber(), kWhite) << i;
    }
    EXPECT_EQ(at(next, "StampManager.buttonCaption").asString(), "Close");
    EXPECT_FALSE(at(state("closedAgain"), "StampManager.open").asBool());
    // The same button only closes a card that is not full, so the total stays at 100.
    EXPECT_EQ(at(state("closedAgain"), "TPlayerData.totalCoins").asNumber(), 100);
}

TEST_F(StampCardScenario, the_fiftieth_card_greys_the_button_and_the_next_press_says_all_are_collected) {
    // Level 49 with exactly five logos makes the next redemption the fiftieth. "entry" is dumped
    // before any tap, to show the normal button first.
    const CastleRun r =
        play(49, 5,
             dump("entry") + "tap-name stampRewardBtn\nwait 1\ntap-name btn\nwait 3\n" + dump("redeemed") +
                 "tap-name stampRewardBtn\nwait 1\nexpect-window WStampNotAvailable\n" + dump("notice") +
                 "tap-text OK\nwait 1\nexpect-window none\n");
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(at(state("entry"), "StampManager.stampButton").asString(), "stampRewardBtn");
    EXPECT_TRUE(at(state("entry"), "StampManager.stampButtonShown").asBool());
    const rt::Json redeemed = state("redeemed");
    // The profile starts without coins, as the first card's total of 100 shows, so all 550 come
    // from this card.
    EXPECT_EQ(at(redeemed, "TPlayerData.totalCoins").asNumber(), 550);
    EXPECT_EQ(at(redeemed, "TPlayerData.stampCardLevel").asNumber(), 50);
    EXPECT_EQ(at(redeemed, "StampManager.stampButton").asString(), "stampRewardBtn_gray");
    const rt::Json notice = state("notice");
    // With all cards redeemed the press opens the notice window instead of the card, and nothing
    // more is paid.
    EXPECT_FALSE(at(notice, "StampManager.open").asBool());
    EXPECT_EQ(at(notice, "TPlayerData.totalCoins").asNumber(), 550);
}

TEST_F(StampCardScenario, the_stamp_button_waits_for_its_quest) {
    // Written out instead of calling play(), which would fill questState. Here the quests stay as
    // a new profile has them while the arcade level is the same 4, so the level alone must not
    // bring up the button.
    const std::string script = roads::newPlayerOnMap() +
                               "set-field TPlayerData.currentLevelArcade 4\n"
                               "key Escape\nuntil-screen DecorScreen 20\nwait 3\n" +
                               dump("room");
    const CastleRun r = runCastle(dir / "home", "--seed 5 --platform mobile --script " +
                                                    testsupport::writeFile(dir / "script.txt", script).string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(at(state("room"), "StampManager.stampButtonShown").asBool());
}

}  // namespace
