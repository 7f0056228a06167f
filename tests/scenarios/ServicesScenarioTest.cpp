// The platform services in the real executable, headless, from the title screen to the map:
// a rewarded advertisement, a coin pack bought through the not-enough prompt, a screenshot
// into the gallery and the music switch saved. With the simulated services the ads grant and
// the store credits; with the publisher "NONE" the same script sees the fallbacks.
#include "support/CastleRun.h"
#include "support/Roads.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using testsupport::castle;
using testsupport::CastleRun;

struct Expected {
    const char* gems;             // after the bonus-gem advertisement
    const char* windowAfterHelp;  // after the energy advertisement was asked for
    const char* coins;            // after the coin pack was bought
};

std::string script(const Expected& e, const fs::path& save, const fs::path& state) {
    namespace roads = testsupport::roads;
    return roads::toMenu() + roads::newPlayer() + roads::toMapOpening() +
           "set-field TPlayerData.currentLevelArcade 3\n"
           "set-field TPlayerData.totalGems 0\n"
           "set-field TPlayerData.totalCoins 500\n"
           // The level-up window's bonus gem.
           "load-ad SUCCESS_LEVEL_UP\n"
           "ad ready success\n"
           "show-ad SUCCESS_LEVEL_UP\n"
           "ad granted success\n"
           "expect-field TPlayerData.totalGems " +
           e.gems +
           "\n"
           // The scene window's energy refill: granted, or the not-enough prompt at once.
           "load-ad HELPER_PLAYER_ENERGY\n"
           "ad ready helper\n"
           "show-ad HELPER_PLAYER_ENERGY\n"
           "ad granted helper\n"
           "wait 1\n"
           "expect-window " +
           e.windowAfterHelp + "\n" + (std::string(e.windowAfterHelp) == "none" ? "" : "tap-text OK\nwait 1\n") +
           "expect-window none\n"
           "expect-screen LevelSelectScreen\n"
           // A price too high, then the coin shop.
           "open-window WNotEnoughCoins\n"
           "wait 1\n"
           "expect-text You do not have enough coins. Would you like to get more?\n"
           "tap-text Yes\n"
           "wait 1\n"
           "expect-window WBuyCoins\n"
           "expect-text Current Coins: 500 money\n"
           "tap-text $ 4.99\n"
           "billing success coins4000\n"
           "frames 3\n"
           "expect-field TPlayerData.totalCoins " +
           e.coins +
           "\n"
           "expect-window WBuyCoins\n"
           "tap-name closeButtonPool\n"
           "wait 1\n"
           "expect-window none\n"
           // The throne room's camera, then the map's social button and a level-up share.
           "take-screenshot 1\n"
           "wait 1.5\n"
           "social-login\n"
           "share logged-in\n"
           "social-login\n"
           "share-dialog FB_SHARE_LEVEL_UP\n"
           "share finished\n"
           "share-dialog NATIVE_SHARE_IMAGE\n"
           // Music off, saved at once.
           "open-window WSettings\n"
           "wait 1\n"
           "expect-field TSaveData.muteMusic false\n"
           "tap-text ON\n"
           "tap-text ON\n"
           "expect-field TSaveData.muteMusic true\n"
           "expect-screen LevelSelectScreen\n"
           "dump-save " +
           save.string() +
           "\n"
           "dump-state " +
           state.string() + "\n";
}

std::string read(const fs::path& f) {
    std::stringstream s;
    s << std::ifstream(f).rdbuf();
    return s.str();
}

TEST(ServicesScenario, ads_purchase_screenshot_and_settings_with_and_without_services) {
    struct Case {
        const char* publisher;
        Expected expected;
        bool bought;
    };
    const Case cases[] = {
        {"ACME", {"1", "none", "4500"}, true},
        {"NONE", {"0", "WNotEnoughEnergy", "500"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.publisher);
        const fs::path dir = testsupport::scenarioDir(std::string("services-") + c.publisher);
        const fs::path f = dir / "script.txt", save = dir / "save.json", state = dir / "state.json";
        std::ofstream(f) << script(c.expected, save, state);
        const CastleRun r = castle("--platform mobile --services sim --publisher " + std::string(c.publisher) +
                                   " --home " + (dir / "home").string() + " --script " + f.string());
        ASSERT_EQ(r.status, 0) << r.output;

        EXPECT_TRUE(fs::is_regular_file(dir / "home" / "documents" / "gallery" / "scrshot_1.jpg"));
        EXPECT_FALSE(fs::exists(dir / "home" / "documents" / "gallery" / "scrshot_1.jpg.part"));
        const std::string saved = read(save);
        EXPECT_NE(saved.find("\"muteMusic\": true"), std::string::npos) << saved;

        // The store was asked to buy and consume the pack only with the services on.
        const std::string dumped = read(state);
        EXPECT_EQ(dumped.find("\"purchase\"") != std::string::npos, c.bought) << dumped;
        EXPECT_EQ(dumped.find("\"consume\"") != std::string::npos, c.bought) << dumped;
        // Likewise the social network: logged in, its page opened, a share dialog and the
        // share sheet with the screenshot.
        for (const char* call : {"\"login\"", "\"openPage\"", "\"Level Up!\"", "scrshot_1.jpg\""})
            EXPECT_EQ(dumped.find(call) != std::string::npos, c.bought) << call << "\n" << dumped;
        fs::remove_all(dir);
    }
}

}  // namespace
