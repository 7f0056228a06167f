// Building a bought blueprint in the real executable, headless, as a player does it: the
// desk's blueprint from the decor shop with its lesson, the build window's needs, the offer of
// the missing units and the material game it leads to; a later visit with the materials in
// builds the desk from the pending-blueprint button. Then the missing units bought for coins.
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

// Colours are doubles because they are compared with JSON numbers read through asNumber().
constexpr double kRed = 0xFF0000, kGreen = 0x00FF00;

// Each test plays scripts in the executable, which dump named states on the way, and checks those
// states once the run has ended. Runs within a test share one home folder, so a later run
// continues the earlier profile unless the test removes that folder.
class BlueprintBuildScenario : public testing::Test, protected testsupport::StateFiles {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(CASTLE_DATA_DIR) / "graphic/hd/DecorScreen.xml"))
            GTEST_SKIP() << "the hub content is not generated";
        // Named after the test, so tests running at the same time do not share a home or a script.
        dir = testsupport::scenarioDir(std::string("build-") +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        // After a failure the folder stays, with the script and the home, so the run can be looked
        // into.
        if (!HasFailure()) fs::remove_all(dir);
    }

    CastleRun run(const std::string& script) {
        // The script file is overwritten by each run while the home is kept. The fixed seed makes
        // runs repeatable.
        return testsupport::runCastle(dir / "home", "--seed 5 --platform mobile --script " +
                                                        testsupport::writeFile(dir / "script.txt", script).string());
    }
    // A new player at story level 10 with the dialogues `seen`, `seed` given to the profile,
    // the story's Continue into the throne room.
    static std::string toRoom(const std::string& menu, const std::string& seen, const std::string& seed) {
        // Order matters: the player is created first, then the fields are set, and the story is
        // tapped last, so the room is entered with the seeded values in place.
        return menu + roads::newPlayer() +
               "set-field TPlayerData.currentLevelArcade 10\n"
               "set-field TPlayerData.tutorialShowed " +
               seen + "\n" + seed + continueToRoom();
    }
    static std::string continueToRoom() {
        // Kept apart from toRoom() because a second visit takes this path with a saved profile and
        // must not create a player.
        return "tap-name story\nwait 1\nexpect-window WArcadeSaved\ntap-text Continue\n"
               "until-screen DecorScreen 20\nwait 3\n";
    }
    // The shown decor piece of that layout key, null when none.
    static const rt::Json* piece(const rt::Json& s, const std::string& key) {
        // The result points into `s`, so the caller must keep that state in a named variable while
        // using the piece. A missing or non-array list counts as no piece.
        if (const rt::Json* list = s.path("DecorScreen.decor"); list && list->isArray())
            for (const auto& p : list->asArray())
                if (const rt::Json* k = p.find("key"); k && k->asString() == key) return &p;
        return nullptr;
    }
    // One line of the build window: the text is held/needed, and the colour tells whether the need
    // is met.
    struct Need {
        const char* text;
        double color;
    };
    // The needs come in the order lumber, nails, bricks. A failed ASSERT here leaves this helper
    // but not the calling test, which goes on with its own checks.
    static void expectNeeds(const rt::Json& s, const Need (&want)[3], const std::string& what) {
        const auto& needs = at(s, "WBuildDecor.needs").asArray();
        ASSERT_EQ(needs.size(), 3u) << what;
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(at(needs[i], "text").asString(), want[i].text) << what << " " << i;
            EXPECT_EQ(at(needs[i], "color").asNumber(), want[i].color) << what << " " << i;
        }
    }
};

TEST_F(BlueprintBuildScenario, the_desk_lesson_leads_to_the_material_game_and_a_later_visit_builds_the_desk) {
    // Every dialogue seen but the first blueprint's and the one after the materials.
    const std::string seen =
        "[true,true,true,true,true,true,true,true,true,true,false,true,false,true,true,true,true,true,true,true]";
    // Visits the shop, the build window, the offer and the material game in one run, with a dump
    // at each stop. The closing save matters: the second run starts from this profile.
    const CastleRun first =
        run(toRoom(roads::toMenu() + "tutorial on\n", seen,
                   "set-field TPlayerData.decorItemBought [0,4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]\n"
                   "set-field TPlayerData.totalCoins 1000\n") +
            "tap-name shopBtn\nwait 1\ntap-name tabsAr_2\nwait 0.5\n"
            "tap-text Buy Blueprint\nwait 1\n" +
            dump("bought") +
            // The lesson: two Next, then the shop's Build opens the build window.
            "tap-text Next\nwait 1\ntap-text Next\nwait 1\ntap-text Build\nwait 1\n" + dump("build") +
            "tap-text Next\nwait 1\ntap-name buildButton\nwait 1\n" + dump("offer") +
            "tap-name closeButtonPool\nwait 1\nexpect-window WBuildDecor\n"
            "tap-name getMaterialButton\nwait 5\n" +
            dump("game") + "save\n");
    // Checked before any state is read, as a run that stopped early may not have written its
    // dumps. The output goes into the message to show where it stopped.
    ASSERT_EQ(first.status, 0) << first.output;
    const rt::Json bought = state("bought");
    // The blueprint cost 400 of the 1000 coins.
    EXPECT_EQ(at(bought, "TPlayerData.totalCoins").asNumber(), 600);
    // Entries 10 and 12 of the seen list are the two left false. Buying the blueprint starts the
    // first of them, and the next visit starts the other.
    EXPECT_EQ(at(bought, "TutorialManager.currentDialogueID").asNumber(), 10);
    const rt::Json build = state("build");
    EXPECT_EQ(at(build, "WBuildDecor.title").asString(), "Desk");
    expectNeeds(build, {{"0/15", kRed}, {"0/10", kRed}, {"0/5", kRed}}, "nothing held");
    // The button reads this way while units are missing, yet it can still be tapped: the script
    // uses it to open the offer checked below.
    EXPECT_EQ(at(build, "WBuildDecor.buildId").asString(), "Can't Afford");
    // No server time: a blue Get Materials without a countdown.
    EXPECT_EQ(at(build, "WBuildDecor.getMaterials.texture").asString(), "blue_button");
    EXPECT_EQ(at(build, "WBuildDecor.getMaterials.countdown").asString(), "--:--");
    const rt::Json offer = state("offer");
    EXPECT_EQ(at(offer, "WBuyMaterial.caption").asString(), "450 $");
    // All 30 units are missing, 15 + 10 + 5. At 15 coins each that makes 450, the same rate as the
    // 120 for 8 units in the other test.
    EXPECT_EQ(at(offer, "WBuyMaterial.price").asNumber(), 450);
    EXPECT_EQ(at(offer, "WBuyMaterial.row").asArray().size(), 3u);
    const rt::Json game = state("game");
    EXPECT_EQ(at(game, "screen.class").asString(), "Match3Screen");
    EXPECT_EQ(at(game, "TGlobalClass.M3GameMode").asNumber(), 102);
    EXPECT_TRUE(at(game, "Match3Screen.firstTimePlayMaterial").asBool());
    // Still 600: neither closing the offer nor going to the material game costs coins.
    EXPECT_EQ(at(game, "TPlayerData.totalCoins").asNumber(), 600);

    // The next visit, with the desk's materials gathered and the stamp card's quest given.
    const CastleRun second =
        run("until-ready 60\nexpect-screen MainMenuScreen\nwait 5\n"
            "set-field TPlayerData.totalLumber 15\nset-field TPlayerData.totalNail 10\n"
            "set-field TPlayerData.totalBrick 5\nset-field TPlayerData.playerLevel 2\n"
            "set-field TPlayerData.questState [1,1,1,1,1,1,1,1,1,1,1,1,1]\n"
            "set-field TPlayerData.currentCardLogoCollected 5\n" +
            continueToRoom() + dump("entry") + "tap-text Next\nwait 1\n" + dump("pointed") +
            "tap-name blueprintImage_0\nwait 1\n" + dump("ready") + "tap-name buildButton\nwait 3\n" + dump("built") +
            // The lesson's last word; the build's experience lands as a pickup.
            "tap-text OK\nwait 8\nexpect-window none\n" + dump("room") +
            "tap-name stampRewardBtn\nwait 1\ntap-name btn\nwait 3\n" + dump("stamped"));
    // This script creates no player and relies on the profile saved by the first run, which is why
    // the first run's status had to be asserted before.
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(at(state("entry"), "TutorialManager.currentDialogueID").asNumber(), 12);
    // The lesson points at the first pending blueprint where it stands on the stage.
    const rt::Json pointed = state("pointed");
    EXPECT_TRUE(at(pointed, "TutorialManager.arrow.shown").asBool());
    EXPECT_EQ(at(pointed, "TutorialManager.arrow.y").asNumber(), 120);
    EXPECT_GE(at(pointed, "TutorialManager.arrow.x").asNumber(), 50);
    EXPECT_LE(at(pointed, "TutorialManager.arrow.x").asNumber(), 90);
    const rt::Json ready = state("ready");
    // Holding exactly the needed number is enough, so 15 of 15 is already green.
    expectNeeds(ready, {{"15/15", kGreen}, {"10/10", kGreen}, {"5/5", kGreen}}, "all held");
    EXPECT_EQ(at(ready, "WBuildDecor.buildId").asString(), "Build");
    const rt::Json built = state("built");
    const rt::Json* desk = piece(built, "desk");
    // The piece is dereferenced below, so a missing desk must end the test here.
    ASSERT_TRUE(desk);
    EXPECT_EQ(at(*desk, "texture").asString(), "desk_1");
    EXPECT_EQ(at(*desk, "x").asNumber(), 925);
    EXPECT_EQ(at(*desk, "y").asNumber(), 437.5);
    // The build takes the full need of each material: 15, 10 and 5 were held, and nothing is left.
    for (const char* m : {"TPlayerData.totalLumber", "TPlayerData.totalNail", "TPlayerData.totalBrick"})
        EXPECT_EQ(at(built, m).asNumber(), 0) << m;
    // The desk's slot is index 2. Its value moves here from the pending blueprints, whose list in
    // the room is then empty.
    EXPECT_EQ(at(built, "TPlayerData.decorItemBought").asArray()[2].asNumber(), 4);
    EXPECT_TRUE(at(built, "DecorScreen.blueprints").asArray().empty());
    EXPECT_FALSE(at(built, "ShopManager.open").asBool());
    EXPECT_TRUE(at(built, "windows").asArray().empty());
    // Compared as a difference, so whatever coins the player had on reaching the stamp card do not
    // affect the check of its reward.
    const double before = at(state("room"), "TPlayerData.totalCoins").asNumber();
    EXPECT_EQ(at(state("stamped"), "TPlayerData.totalCoins").asNumber(), before + 100);
}

TEST_F(BlueprintBuildScenario, missing_units_are_bought_only_with_the_coins_for_them) {
    const std::string allSeen =
        "[true,true,true,true,true,true,true,true,true,true,true,true,true,true,true,true,true,true,true,true]";
    // The desk's blueprint pending with 12 lumber, 10 nails and no bricks: 3 lumber and 5
    // bricks are missing, 120 coins.
    auto seed = [](int coins) {
        // Setting the pending blueprint directly skips the shop and its lesson. Just the coins
        // differ between the two runs: 119 is one short of the price, 500 is plenty.
        return "set-field TPlayerData.decorItemBought [0,4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]\n"
               "set-field TPlayerData.decorItemBlueprintBought [0,0,4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]\n"
               "set-field TPlayerData.totalLumber 12\nset-field TPlayerData.totalNail 10\n"
               "set-field TPlayerData.totalBrick 0\nset-field TPlayerData.totalCoins " +
               std::to_string(coins) + "\n";
    };
    // With units missing, the build button opens the purchase offer on top of the build window, so
    // both are open when the next dump is taken.
    const std::string open = "tap-name blueprintImage_0\nwait 1\ntap-name buildButton\nwait 1\n";
    // The material game was played ten minutes before the server's time: its wait runs.
    constexpr long long kNow = 1'800'000'000'000;
    // Times are in milliseconds, so 600'000 is ten minutes. This goes before the windows are
    // opened, so that the countdown has a server time to work from.
    const std::string clock = "set-field TPlayerData.lastPlayedGetMaterial " + std::to_string(kNow - 600'000) +
                              "\nserver-clock " + std::to_string(kNow) + "\nwait 1\n";
    // "poor" and "later" are dumped with a two-second wait between them, so that a running
    // countdown shows two different texts.
    const CastleRun poor =
        run(toRoom(roads::toMenu(), allSeen, seed(119)) + clock + open + dump("poor") + "wait 2\n" + dump("later") +
            "tap-text 120 $\nwait 1\nexpect-window WNotEnoughCoins\n" + dump("refused"));
    ASSERT_EQ(poor.status, 0) << poor.output;
    // The next script creates a player again, so the poor player's profile has to go first.
    fs::remove_all(dir / "home");
    const CastleRun rich = run(toRoom(roads::toMenu(), allSeen, seed(500)) + open + dump("rich") +
                               "tap-text 120 $\nwait 3\n" + dump("bought"));
    ASSERT_EQ(rich.status, 0) << rich.output;

    const rt::Json poorState = state("poor");
    EXPECT_EQ(at(poorState, "WBuildDecor.getMaterials.texture").asString(), "red_button");
    EXPECT_TRUE(at(poorState, "WBuildDecor.getMaterials.countdownShown").asBool());
    // The exact text depends on how long the run has taken, so it is compared with the idle
    // placeholder and with the later dump instead of a fixed value.
    const std::string shown = at(poorState, "WBuildDecor.getMaterials.countdown").asString();
    EXPECT_NE(shown, "--:--");
    EXPECT_NE(at(state("later"), "WBuildDecor.getMaterials.countdown").asString(), shown);
    // Each need is coloured on its own: the full nails are green while the other two are red.
    expectNeeds(poorState, {{"12/15", kRed}, {"10/10", kGreen}, {"0/5", kRed}}, "partly held");
    // A reference into poorState, which has to outlive it.
    const auto& row = at(poorState, "WBuyMaterial.row").asArray();
    // Nails are complete and get no entry. The others list what is missing: 15 - 12 = 3 lumber and
    // 5 - 0 = 5 bricks.
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(at(row[0], "material").asString(), "lumber");
    EXPECT_EQ(at(row[0], "amount").asNumber(), 3);
    EXPECT_EQ(at(row[1], "material").asString(), "brick");
    EXPECT_EQ(at(row[1], "amount").asNumber(), 5);
    EXPECT_EQ(at(poorState, "WBuyMaterial.rowX").asNumber(), 512);
    EXPECT_EQ(at(poorState, "WBuyMaterial.caption").asString(), "120 $");
    EXPECT_EQ(at(poorState, "WBuyMaterial.buttonId").asString(), "Can't Afford");
    // Nothing is spent by a refused purchase, and the build waits below.
    const rt::Json refused = state("refused");
    EXPECT_EQ(at(refused, "TPlayerData.totalCoins").asNumber(), 119);
    EXPECT_EQ(at(refused, "TPlayerData.totalLumber").asNumber(), 12);
    EXPECT_EQ(at(refused, "TPlayerData.totalNail").asNumber(), 10);
    // The build window, the offer and the not-enough-coins window are stacked, so the player can
    // go back to either of the first two.
    EXPECT_EQ(at(refused, "windows").asArray().size(), 3u);

    EXPECT_EQ(at(state("rich"), "WBuyMaterial.buttonId").asString(), "Buy");
    const rt::Json bought = state("bought");
    // 500 - 120.
    EXPECT_EQ(at(bought, "TPlayerData.totalCoins").asNumber(), 380);
    // The purchase goes straight on to the build with no second tap. The bought units are used up
    // with the held ones: 12 + 3 - 15 lumber, 10 - 10 nails, 0 + 5 - 5 bricks.
    for (const char* m : {"TPlayerData.totalLumber", "TPlayerData.totalNail", "TPlayerData.totalBrick"})
        EXPECT_EQ(at(bought, m).asNumber(), 0) << m;
    EXPECT_EQ(at(bought, "TPlayerData.decorItemBought").asArray()[2].asNumber(), 4);
    EXPECT_TRUE(at(bought, "windows").asArray().empty());
    EXPECT_TRUE(at(bought, "TPlayerData.tutorialShowed").asArray()[12].asBool());
    // Buying the units and building the desk together play this sound once, not once for each
    // step.
    EXPECT_EQ(at(bought, "sounds.played.decor_purchase").asNumber(), 1);
    ASSERT_TRUE(piece(bought, "desk"));
}

}  // namespace
