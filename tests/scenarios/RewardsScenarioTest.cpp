// The throne room's rewards as a new mobile player meets them, headless with the simulated
// services: the level-up letter paying its row the moment the experience pickup fills the
// bar, the lucky wheel spun and stopped on the server clock, and the mystery box granted by
// its advertisement, picked and claimed, and once closed before a pick.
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

constexpr const char* kServerMs = "1700000000000";

class RewardsScenario : public testing::Test, protected testsupport::StateFiles {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(CASTLE_DATA_DIR) / "graphic/hd/spinthewheel.xml"))
            GTEST_SKIP() << "the hub content is not generated";
        dir = testsupport::scenarioDir("rewards");
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    std::string save(const std::string& name) { return "dump-save " + (dir / (name + ".json")).string() + "\n"; }
};

TEST_F(RewardsScenario, level_up_wheel_and_mystery_box_from_the_title_screen) {
    const std::string script =
        roads::newPlayerOnMap() +
        // Far enough in the story for the wheel and the box, with a level's worth of experience waiting.
        "set-field TPlayerData.currentLevelArcade 45\nset-field TPlayerData.accumulatedExp 50\n" + dump("start") +
        roads::toThroneRoom() +
        "wait 1\ntap 512 300\nwait 5\n"
        "expect-window WLevelUp\n" +
        dump("levelUp") + "wait 6\n" + dump("levelUpLater") +
        "tap-text OK\nwait 1\nexpect-window none\n"
        // The level's energy refill drops as its pickup; a tap sends it to the bar.
        "wait 1\ntap 512 300\nwait 4\n"
        // The wheel once the server clock is known.
        "server-clock " +
        kServerMs + "\nwait 1\ntap-name spinWheelBtn\nwait 1\nexpect-window WSpinningWheel\n" + dump("wheelReady") +
        "key Escape\nwait 1\nexpect-window none\n"
        "tap-name spinWheelBtn\nwait 1\nexpect-window WSpinningWheel\n"
        "tap-text Spin\nframes 10\n" +
        dump("wheelRunning") +
        "key Escape\nwait 1\nexpect-window WSpinningWheel\n"
        "frames 300\ntap-text Stop\nwait 12\n" +
        dump("wheelStopped") + save("wheelSave") +
        "tap-name closeButtonPool\nwait 1\nexpect-window none\n"
        "tap-name spinWheelBtn\nwait 1\nexpect-window WSpinWheelNotReady\nkey Escape\nwait 1\nexpect-window none\n"
        // The mystery box: granted, closed before a pick; granted again, picked and claimed.
        "ad ready neutral\nwait 1\ntap-name mysteryBoxBtn\nwait 1\nad granted neutral\nwait 1\n"
        "expect-window WDailyBonus\n" +
        dump("boxBefore") + "tap-name closeButtonPool\nwait 1\nexpect-window none\n" + dump("boxClosed") +
        "ad ready neutral\nwait 1\ntap-name mysteryBoxBtn\nwait 1\nad granted neutral\nwait 1\n"
        "expect-window WDailyBonus\n"
        // Level 2: box 0 draws 10 experience, box 1 twice 50 coins, box 2 20 materials.
        "random-script 1 1 0 2 2 1\ntap-name box_1\nwait 1\n" +
        dump("boxPicked") + "tap-name collectReward\nwait 2\nexpect-window none\n" + dump("boxClaimed");
    const fs::path f = testsupport::writeFile(dir / "script.txt", script);
    const testsupport::CastleRun r = testsupport::runCastle(
        dir / "home", "--seed 5 --platform mobile --services sim --publisher ACME --script " + f.string());
    ASSERT_EQ(r.status, 0) << r.output;

    // The pickup fills the bar: level 2's row (50 coins, 2 magnifiers) is paid as the letter opens.
    const rt::Json start = state("start");
    const rt::Json up = state("levelUp");
    EXPECT_EQ(number(up, "WLevelUp.level"), 2);
    EXPECT_EQ(number(up, "TPlayerData.playerLevel"), 2);
    EXPECT_EQ(number(up, "TPlayerData.totalCoins") - number(start, "TPlayerData.totalCoins"), 50);
    EXPECT_EQ(number(up, "TPlayerData.currentAmulet.2") - number(start, "TPlayerData.currentAmulet.2"), 2);
    EXPECT_EQ(at(up, "WLevelUp.badge").asString(), "1");
    const rt::Json later = state("levelUpLater");
    EXPECT_EQ(at(later, "WLevelUp.badge").asString(), "2");
    EXPECT_EQ(at(later, "WLevelUp.title").asString(), "Level Up!");
    EXPECT_TRUE(at(later, "WLevelUp.adAsked").asBool());
    EXPECT_EQ(number(later, "TPlayerData.totalCoins"), number(up, "TPlayerData.totalCoins"));

    // The wheel: closable while ready, locked while the light runs, credited where it stops.
    EXPECT_EQ(at(state("wheelReady"), "WSpinningWheel.state").asString(), "ready");
    const rt::Json running = state("wheelRunning");
    EXPECT_EQ(at(running, "WSpinningWheel.state").asString(), "accelerating");
    EXPECT_FALSE(at(running, "WSpinningWheel.closeEnabled").asBool());
    const rt::Json stopped = state("wheelStopped");
    EXPECT_EQ(at(stopped, "WSpinningWheel.state").asString(), "finished");
    EXPECT_TRUE(at(stopped, "WSpinningWheel.closeEnabled").asBool());
    EXPECT_FALSE(at(stopped, "WSpinningWheel.result").asString().empty());
    const double now = number(stopped, "TGlobalClass.serverTime");
    const double played = number(stopped, "TPlayerData.lastPlayedWheel");
    EXPECT_GE(played, std::stod(kServerMs));
    EXPECT_LE(played, now);
    // The written profile holds the prize and the spin's time together.
    const std::string saved = [this] {
        std::stringstream ss;
        ss << std::ifstream(dir / "wheelSave.json").rdbuf();
        return ss.str();
    }();
    EXPECT_NE(saved.find(std::to_string(static_cast<long long>(played))), std::string::npos) << saved;
    for (const char* field : {"totalCoins", "totalLumber", "totalBrick", "totalNail", "accumulatedExp"}) {
        const long long v = static_cast<long long>(number(stopped, std::string("TPlayerData.") + field));
        EXPECT_NE(saved.find("\"" + std::string(field) + "\": " + std::to_string(v)), std::string::npos) << field;
    }

    // The box: a close before a pick credits nothing; the pick is credited at CLAIM.
    const double coins = number(state("boxBefore"), "TPlayerData.totalCoins");
    EXPECT_EQ(number(state("boxClosed"), "TPlayerData.totalCoins"), coins);
    const rt::Json picked = state("boxPicked");
    EXPECT_EQ(number(picked, "WDailyBonus.pick"), 1);
    EXPECT_TRUE(at(picked, "WDailyBonus.claim").asBool());
    EXPECT_EQ(at(picked, "WDailyBonus.prize.kind").asString(), "coins");
    EXPECT_EQ(number(picked, "WDailyBonus.prize.coinPrize"), 100);
    EXPECT_EQ(at(picked, "WDailyBonus.boxes.0.text").asString(), "10 Experience");
    EXPECT_EQ(at(picked, "WDailyBonus.boxes.2.text").asString(), "20 materials");
    EXPECT_EQ(number(picked, "TPlayerData.totalCoins"), coins);
    EXPECT_EQ(number(state("boxClaimed"), "TPlayerData.totalCoins"), coins + 100);
}

}  // namespace
