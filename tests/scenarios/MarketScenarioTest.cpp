// The throne room's market in the real executable, headless, from the title screen: a potion
// bought through the confirmation and its receipt, the purple buttons and their notices, and
// the coin prompt with its pack window over the market, with the simulated store.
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
namespace roads = testsupport::roads;

using testsupport::CastleRun;
using testsupport::runCastle;
using testsupport::scenarioDir;

// Used twice, as the game's clock in run() and as lastEnergyRefill in toMarket(). The two have to
// agree: with time already passed since the last refill, energy could rise above the 100 that the
// scripts count on.
constexpr long long kStart = 1700000000000;  // the device time: the energy refill step begins now

// The price buttons' centres: offers 0 to 2 above the hints heading, 3 to 5 below it.
std::string tapOffer(int n) {
    // The column is n % 3 and the row is chosen by n < 3, so n must be 0 to 5. Offer 5, for
    // example, takes x[2] and the lower row, which gives "tap 672 442".
    static const char* const x[3] = {"352", "512", "672"};
    return std::string("tap ") + x[n % 3] + (n < 3 ? " 254" : " 442") + "\nwait 1\n";
}

// A new player with 1200 coins, energy 100 of 110 and level 15 who has seen the room's first
// blueprint, in the throne room; then the market open.
std::string toMarket(const std::string& fields = "") {
    // The extra fields come after the defaults and before the map is entered, so a caller can add
    // to the defaults or override them, and the rooms open with the final values. The energy check
    // on arrival confirms that nothing was refilled or spent on the way.
    return roads::toMenu() + roads::newPlayer() +
           "set-field TPlayerData.tutorialShowed [0,0,0,0,0,0,0,1,0,0,1]\n"
           "set-field TPlayerData.totalCoins 1200\n"
           "set-field TPlayerData.maxEnergy 110\n"
           "set-field TPlayerData.energy 100\n"
           "set-field TPlayerData.lastEnergyRefill " +
           std::to_string(kStart) + "\nset-field TPlayerData.playerLevel 15\n" + fields + roads::toMap() +
           roads::toThroneRoom() +
           "expect-field TPlayerData.energy 100\n"
           // The room's market button.
           "tap-name marketBtn\n"
           "wait 1\n"
           "expect-window WShop\n";
}

// Runs scripts against a fixed clock and reads back the JSON files they dump. Scripts, homes and
// dumps are all named after a run and lie in one directory per test.
class MarketScenario : public testing::Test {
protected:
    void SetUp() override {
        dir = scenarioDir(std::string("market-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(dir); }

    // The name picks both the script file and the home, so runs with different names start from
    // separate homes without any cleaning in between. Reusing a name would continue on the saved
    // profile of the earlier run.
    CastleRun run(const std::string& name, const std::string& script, const std::string& options) {
        const fs::path f = dir / (name + ".txt");
        std::ofstream(f) << script;
        return runCastle(dir / ("home-" + name),
                         "--clock " + std::to_string(kStart) + " " + options + " --script " + f.string());
    }
    // dumpTo() and json() both go through here, so a dump is read back by the name it was written
    // under.
    fs::path file(const std::string& name) const { return dir / (name + ".json"); }
    std::string dumpTo(const std::string& name) const { return "dump-state " + file(name).string() + "\n"; }
    rt::Json json(const std::string& name) const {
        std::stringstream ss;
        ss << std::ifstream(file(name)).rdbuf();
        auto j = rt::Json::parse(ss.str());
        EXPECT_TRUE(j) << name << ": " << ss.str();
        // A missing or broken file is recorded as a failure, but the test goes on with a default
        // value instead of reading through an empty result.
        return j ? *j : rt::Json();
    }
    static double number(const rt::Json& j, const std::string& path) {
        const rt::Json* v = j.path(path);
        EXPECT_TRUE(v && v->isNumber()) << path;
        // The path is reported as failed and -1 is returned, a value that none of the callers
        // expects.
        return v && v->isNumber() ? v->asNumber() : -1;
    }
    // The purchase requests the simulated store was sent.
    static int purchases(const rt::Json& state) {
        int n = 0;
        // A state without a list of calls counts as no purchases. Calls of other kinds are in the
        // same list and are skipped.
        if (const rt::Json* calls = state.path("services.billing.calls"); calls && calls->isArray())
            for (const auto& c : calls->asArray())
                if (const rt::Json* call = c.find("call"); call && call->asString() == "purchase") ++n;
        return n;
    }

    fs::path dir;
};

TEST_F(MarketScenario, the_half_potion_then_coins_through_the_prompt_over_the_market) {
    // The numbers follow one player. Energy goes from 100 to its limit of 110 and the coins from
    // 1200 to 700, which makes offer 1 full and offer 2, at 4500, too dear. The pack of 4000 then
    // brings the coins to 4700. Each notice has to be closed back to WShop before the next
    // tapOffer(), since that taps fixed positions. In the windows list index 0 is the lowest, so
    // WBuyCoins at index 1 lies over the market, while the receipt at index 0 means the market has
    // closed.
    const CastleRun r = run("play",
                            toMarket() +
                                // Bought: the confirmation, then the receipt alone over the room.
                                "expect-field WShop.offers.0.id shop0\n" + tapOffer(0) +
                                "expect-window WConfirmBuyShop\n"
                                "expect-text Do you want to buy Energy for $500 ?\n"
                                "expect-text Current Energy : 100\n"
                                "tap-text Yes\n"
                                "wait 1\n"
                                "expect-field windows.0 WShopPurchaseSuccess\n"
                                "expect-text Energy Bought\n"
                                "expect-text Your Energy was 100\n"
                                "expect-text You bought: 10\n"
                                "expect-text ________________________\n"
                                "expect-text Your Energy now 110\n"
                                "expect-field TPlayerData.energy 110\n"
                                "expect-field TPlayerData.totalCoins 700\n"
                                "expect-field DecorScreen.counters.coinTxt 700\n"
                                "expect-field sounds.played.decor_purchase 1\n"
                                "tap-text OK\n"
                                "wait 1\n"
                                "expect-window none\n"
                                // Reopened: full energy, the magnet locked, the materials too dear.
                                "tap-name marketBtn\n"
                                "wait 1\n"
                                "expect-field WShop.offers.0.id \"Energy Full\"\n"
                                "expect-field WShop.offers.1.caption \"Energy Full\"\n"
                                "expect-field WShop.offers.5.id Locked\n"
                                "expect-field WShop.offers.2.id \"Not Enough Coins\"\n"
                                "expect-field WShop.offers.2.caption \"4500 $\"\n"
                                "expect-field WShop.offers.3.texture green_button_small\n" +
                                dumpTo("market") + tapOffer(1) +
                                "expect-window WEnergyFull\n"
                                "tap-text OK\n"
                                "wait 1\n"
                                "expect-window WShop\n" +
                                tapOffer(5) +
                                "expect-window WLocked\n"
                                "tap-text OK\n"
                                "wait 1\n"
                                "expect-window WShop\n" +
                                tapOffer(2) +
                                "expect-window WNotEnoughCoins\n"
                                "tap-text Yes\n"
                                "wait 1\n"
                                "expect-field windows.0 WShop\n"
                                "expect-field windows.1 WBuyCoins\n"
                                "expect-text Current Coins: 700 money\n"
                                "expect-text 100,000\n"
                                "tap-text $ 4.99\n"
                                "billing success coins4000\n"
                                "frames 3\n"
                                "expect-field TPlayerData.totalCoins 4700\n"
                                "tap-name closeButtonPool\n"
                                "wait 1\n"
                                "expect-window WShop\n"
                                "dump-save " +
                                file("save").string() + "\n",
                            "--platform mobile --services sim --publisher ACME");
    // Checked first, because the save is written at the very end of the script and a run that
    // stopped early would not have it.
    ASSERT_EQ(r.status, 0) << r.output;
    // The script checked the live profile; these two read the saved one, where the purchased coins
    // and the energy must have arrived as well.
    EXPECT_EQ(number(json("save"), "profile.totalCoins"), 4700);
    EXPECT_EQ(number(json("save"), "profile.energy"), 110);
}

// Where the coin prompt offers the packs and where it only explains; the window below it
// comes back after No or OK.
TEST_F(MarketScenario, the_coin_prompt_offers_packs_only_on_mobile_and_not_from_the_hint_window) {
    struct Case {
        // Also names the run, so it must be unique in the table to give each case its own home.
        const char* name;
        const char* platform;
        std::string opener;  // from the title screen to the prompt
        const char* below;   // the window under the prompt
        bool offer;
    };
    // The hint window is opened directly by a command on the first level. With only 100 coins, its
    // Yes leads to the coin prompt instead of a purchase.
    const std::string hintWindow = roads::toMenu() + roads::newPlayer() + "set-field TPlayerData.totalCoins 100\n" +
                                   roads::toMap() + roads::toLevel(0) +
                                   // The hint button with no magnifiers left.
                                   "open-window WBuyHint type=1\n"
                                   "wait 1\n"
                                   "tap-text Yes\n"
                                   "wait 1\n";
    // The first two rows differ only in the platform, and the third keeps mobile but comes from
    // another window, so each condition for the offer is tested alone.
    const Case cases[] = {
        {"mobile", "mobile", toMarket() + tapOffer(2), "WShop", true},
        {"desktop", "desktop", toMarket() + tapOffer(2), "WShop", false},
        {"hint", "mobile", hintWindow, "WBuyHint", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The prompt has a No button only when it offers packs; otherwise OK is the one that
        // closes it.
        const std::string answer = c.offer ? "No" : "OK";
        // After the answer the window below is checked twice, as the current window and as
        // windows.0. Together they show that the prompt has gone and nothing else is left under or
        // over it.
        const CastleRun r = run(c.name,
                                c.opener + "expect-window WNotEnoughCoins\nexpect-text " +
                                    (c.offer ? "You do not have enough coins. Would you like to get more?\n"
                                             : "You do not have enough coins. Play more levels to earn them!\n") +
                                    (c.offer ? "expect-text Yes\n" : "expect-no-text Yes\n") + "tap-text " + answer +
                                    "\nwait 1\nexpect-window " + c.below + "\nexpect-field windows.0 " + c.below + "\n",
                                std::string("--platform ") + c.platform + " --services sim --publisher ACME");
        EXPECT_EQ(r.status, 0) << r.output;
    }
}

// The pack windows over the simulated store: each press asks once, the credit waits for the
// consume report, and without a publisher nothing is asked.
TEST_F(MarketScenario, pack_presses_each_ask_the_store_and_credit_only_once_consumed) {
    struct Case {
        const char* publisher;
        // Both the number of purchase calls expected and the switch for the billing lines below:
        // with 0 the store was never asked, so it has nothing to report.
        int requests;
        const char* coinsAfter;
    };
    // With a publisher, two presses make two requests of 1000 coins each, so 1200 becomes 3200.
    // With NONE the same presses leave the coins at 1200.
    for (const Case& c : {Case{"ACME", 2, "3200"}, Case{"NONE", 0, "1200"}}) {
        SCOPED_TRACE(c.publisher);
        const std::string name = c.publisher;
        // Automatic consuming is turned off so that the two store reports can be told apart. After
        // the first success the coins must still be 1200; only the consumed report adds 1000, and
        // the second pair adds the rest. The state is dumped before the windows close. Two presses
        // on the close button are needed then, one for the pack window and one for the market
        // under it.
        const CastleRun r =
            run(name,
                toMarket("set-field TPlayerData.totalGems 1234\n") + tapOffer(2) +
                    "tap-text Yes\n"
                    "wait 1\n"
                    "expect-window WBuyCoins\n"
                    "billing auto-consume off\n"
                    "tap-text $ 1.99\n"
                    "tap-text $ 1.99\n"
                    "frames 2\n"
                    "expect-window WBuyCoins\n" +
                    (c.requests ? "billing success coins1000\nframes 2\nexpect-field TPlayerData.totalCoins 1200\n"
                                  "billing consumed coins1000\nbilling success coins1000\nbilling consumed coins1000\n"
                                  "frames 2\n"
                                : "") +
                    "expect-field TPlayerData.totalCoins " + c.coinsAfter + "\n" + dumpTo(name) +
                    "tap-name closeButtonPool\n"
                    "wait 1\n"
                    "tap-name closeButtonPool\n"
                    "wait 1\n"
                    "expect-window none\n"
                    // The room's gem button: the gem packs with their amounts and prices.
                    "tap-name buyGems\n"
                    "wait 1\n"
                    "expect-window WBuyGems\n"
                    "expect-text Current Gems: 1,234 gems\n"
                    "expect-text $ 10.99\n"
                    "expect-text 500\n",
                "--platform mobile --services sim --publisher " + name);
        // Ends the test on failure, since the next line reads a dump that only a run that got that
        // far has written.
        ASSERT_EQ(r.status, 0) << r.output;
        // Counts the requests themselves, so a press that was swallowed or sent twice shows up
        // even if the coins happen to be right.
        EXPECT_EQ(purchases(json(name)), c.requests);
    }
}

}  // namespace
