// The decor shop in the real executable, headless, opened from the throne room's shop button
// as a player opens it: its first option, a purchase that puts the wallpaper on show and pays
// more coins a find from then on, the controls that slide away and back, the build window and
// the blueprint limit, and the backdrop and close button.
#include "runtime/core/Json.h"

#include "support/CastleRun.h"
#include "support/Roads.h"
#include "support/StateFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace roads = testsupport::roads;
using testsupport::CastleRun;

constexpr const char* kAllSeen =
    "[true,true,true,true,true,true,true,true,true,true,true,true,true,true,true,true,true,true,true,true]";

class DecorShopScenario : public testing::Test, protected testsupport::StateFiles {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(CASTLE_DATA_DIR) / "graphic/hd/DecorScreen.xml"))
            GTEST_SKIP() << "the hub content is not generated";
        dir = testsupport::scenarioDir(std::string("shop-") +
                                       testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }

    // A new player at story level 10 with every dialogue seen, `seed` given to the profile,
    // the story's Continue into the throne room; then `rest`.
    CastleRun play(const std::string& seed, const std::string& rest) {
        const fs::path f = dir / "script.txt";
        std::ofstream(f) << roads::toMenu() + roads::newPlayer() +
                                "set-field TPlayerData.currentLevelArcade 10\n"
                                "set-field TPlayerData.tutorialShowed " +
                                kAllSeen + "\n" + seed +
                                "tap-name story\nwait 1\nexpect-window WArcadeSaved\ntap-text Continue\n"
                                "until-screen DecorScreen 20\nwait 3\n" +
                                rest;
        return testsupport::runCastle(dir / "home", "--seed 5 --platform mobile --script " + f.string());
    }
    // The bounds of the first object of that name in a display tree.
    static const rt::Json* named(const rt::Json& node, const std::string& name) {
        if (const rt::Json* n = node.find("name"); n && n->isString() && n->asString() == name)
            return node.find("bounds");
        if (const rt::Json* kids = node.find("children"); kids && kids->isArray())
            for (const auto& k : kids->asArray())
                if (const rt::Json* b = named(k, name)) return b;
        return nullptr;
    }
    static double coord(const rt::Json& t, const std::string& name, const char* axis) {
        const rt::Json* b = named(t, name);
        EXPECT_TRUE(b) << name;
        return b ? at(*b, axis).asNumber() : -1;
    }
};

TEST_F(DecorShopScenario, the_first_wallpaper_is_bought_put_on_show_and_lifts_the_pay_of_a_find) {
    const std::string toScene = "ho-start CP 0\nframes 300\ntap 512 300\nuntil-screen HiddenObjectScreen 20\nwait 3\n";
    const CastleRun r = play(
        "set-field TPlayerData.totalCoins 1000\nset-field TPlayerData.playerLevel 3\n"
        "set-field TPlayerData.decorItemBoughtTotal 4\n",
        tree("room") + "tap-name shopBtn\nwait 1\n" + dump("open") + tree("openTree") +
            "expect-text Wallpaper 1\nexpect-text 200\ntap-text Buy\nwait 0.1\n" + tree("closing") + "wait 3\n" +
            dump("bought") + tree("back") + toScene + "ho-find 1\n" + dump("find"));
    ASSERT_EQ(r.status, 0) << r.output;

    const rt::Json open = state("open");
    EXPECT_TRUE(at(open, "ShopManager.open").asBool());
    EXPECT_EQ(at(open, "ShopManager.title").asString(), "Wallpaper 1");
    EXPECT_EQ(at(open, "ShopManager.price.text").asString(), "200");
    EXPECT_EQ(at(open, "ShopManager.action.caption").asString(), "Buy");
    EXPECT_EQ(at(open, "ShopManager.preview.texture").asString(), "wallpaper_1");
    EXPECT_EQ(at(open, "ShopManager.tabs.0.label").asString(), "Wallpaper");

    const rt::Json bought = state("bought");
    EXPECT_EQ(at(bought, "TPlayerData.totalCoins").asNumber(), 850);
    EXPECT_EQ(at(bought, "TPlayerData.decorItemBoughtTotal").asNumber(), 5);
    // 5 x level 3 x (1 + tier 1), waiting in its pickup.
    EXPECT_EQ(at(bought, "TPlayerData.accumulatedExp").asNumber(),
              at(open, "TPlayerData.accumulatedExp").asNumber() + 30);
    EXPECT_EQ(at(bought, "DecorScreen.background").asString(), "wallpaper_1");
    EXPECT_FALSE(at(bought, "ShopManager.open").asBool());
    EXPECT_EQ(at(bought, "DecorScreen.counters.coinTxt").asString(), "850");
    // Tier 1 from the fifth option on: 6 coins a find.
    EXPECT_EQ(at(state("find"), "HiddenObjectScreen.money").asNumber(), 6);

    // The controls slide off while the shop is open, the coins and gems stay; all come back.
    const rt::Json room = state("room"), openTree = state("openTree"), back = state("back");
    EXPECT_EQ(coord(openTree, "shopBtn", "x"), coord(room, "shopBtn", "x") - 265);
    EXPECT_LT(coord(openTree, "settingBtn", "y"), 0);
    EXPECT_GT(coord(openTree, "playBtn", "y"), 600);
    EXPECT_EQ(coord(openTree, "coinGemContainer", "x"), coord(room, "coinGemContainer", "x"));
    for (const char* key : {"shopBtn", "settingBtn", "playBtn", "coinGemContainer"}) {
        EXPECT_EQ(coord(back, key, "x"), coord(room, key, "x")) << key;
        EXPECT_EQ(coord(back, key, "y"), coord(room, key, "y")) << key;
    }
}

TEST_F(DecorShopScenario, the_fifth_find_pays_five_coins_before_the_fifth_option) {
    const CastleRun r = play("set-field TPlayerData.decorItemBoughtTotal 4\n",
                             "ho-start CP 0\nframes 300\ntap 512 300\nuntil-screen HiddenObjectScreen 20\nwait 3\n"
                             "ho-find 1\n" +
                                 dump("find"));
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(at(state("find"), "HiddenObjectScreen.money").asNumber(), 5);
}

TEST_F(DecorShopScenario, a_fourth_blueprint_is_refused_and_the_backdrop_and_close_button_close_the_shop) {
    // Desk options 1 and 2 and the knight's first are pending; desk 3 is open at level 5.
    const CastleRun r = play(
        "set-field TPlayerData.totalCoins 5000\nset-field TPlayerData.playerLevel 5\n"
        "set-field TPlayerData.decorItemBought [4,4,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0]\n"
        "set-field TPlayerData.decorItemBlueprintBought [0,0,6,0,0,0,0,0,0,0,0,0,0,0,4,0,0,0,0,0]\n",
        "tap-name shopBtn\nwait 1\ntap-name tabsAr_2\nwait 0.5\n" + dump("desk1") +
            // Build opens the build window over the shop on the selected option.
            "tap-text Build\nwait 1\nexpect-window WBuildDecor\n" + dump("build") +
            "key Escape\nwait 1\nexpect-window none\n" +
            "tap-name nextPreview\nwait 0.5\ntap-name nextPreview\nwait 0.5\n" + dump("desk3") +
            "tap-text Buy Blueprint\nwait 1\nexpect-window WBlueprintFull\n"
            "expect-text Blueprint Not Available\ntap-text OK\nwait 1\nexpect-window none\n" +
            dump("refused") + "tap 950 400\nwait 1\n" + dump("backdrop") +
            "tap-name shopBtn\nwait 1\ntap-name closeBtn\nwait 1\n" + dump("closed"));
    ASSERT_EQ(r.status, 0) << r.output;
    const rt::Json desk1 = state("desk1");
    EXPECT_EQ(at(desk1, "ShopManager.action.caption").asString(), "Build");
    EXPECT_TRUE(at(desk1, "ShopManager.blueprintMark").asBool());
    const rt::Json build = state("build");
    EXPECT_EQ(at(build, "WBuildDecor.category").asNumber(), 2);
    EXPECT_EQ(at(build, "WBuildDecor.option").asNumber(), 1);
    EXPECT_TRUE(at(build, "ShopManager.open").asBool());
    const rt::Json desk3 = state("desk3");
    EXPECT_EQ(at(desk3, "ShopManager.currentPreviewItem").asNumber(), 3);
    EXPECT_EQ(at(desk3, "ShopManager.action.caption").asString(), "Buy Blueprint");
    EXPECT_FALSE(at(desk3, "ShopManager.arrows.nextPreview").asBool());
    const rt::Json refused = state("refused");
    EXPECT_EQ(at(refused, "TPlayerData.totalCoins").asNumber(), 5000);
    EXPECT_TRUE(at(refused, "ShopManager.open").asBool());
    EXPECT_FALSE(at(state("backdrop"), "ShopManager.open").asBool());
    // Opened again within the visit, the shop is where it was left.
    const rt::Json closed = state("closed");
    EXPECT_FALSE(at(closed, "ShopManager.open").asBool());
    EXPECT_EQ(at(closed, "ShopManager.currentDecorItem").asNumber(), 2);
    EXPECT_EQ(at(closed, "ShopManager.currentPreviewItem").asNumber(), 3);
}

// The throne room's second dialogue walks the player through the shop: its backdrop holds while
// the dialogue waits for a purchase, only the option arrows and Buy answer, and the close after
// the purchase moves the dialogue on.
TEST_F(DecorShopScenario, the_shop_dialogue_holds_the_backdrop_until_the_first_purchase) {
    const std::string seen =
        "[true,true,true,true,true,true,true,true,true,false,false,false,false,false,false,false,true,false,false,"
        "false]";
    const CastleRun r = play(
        "set-field TPlayerData.currentLevelArcade 5\nset-field TPlayerData.totalCoins 600\n"
        "set-field TPlayerData.tutorialShowed " +
            seen + "\ntutorial on\n",
        "tap-text Next\nwait 1\ntap-name shopBtn\nwait 1.5\ntap-text Next\nwait 1\n"
        "tap 100 300\nwait 1\ntap-name tabsAr_1\nwait 1\n" +
            dump("held") + "tap-text Buy\nwait 2\n" + dump("bought"));
    ASSERT_EQ(r.status, 0) << r.output;
    const rt::Json held = state("held");
    EXPECT_EQ(at(held, "TutorialManager.currentDialogueID").asNumber(), 9);
    EXPECT_TRUE(at(held, "ShopManager.open").asBool());
    EXPECT_TRUE(at(held, "ShopManager.touchQuadDisable").asBool());
    EXPECT_EQ(at(held, "ShopManager.currentDecorItem").asNumber(), 0);
    const rt::Json bought = state("bought");
    EXPECT_EQ(at(bought, "TPlayerData.totalCoins").asNumber(), 450);
    EXPECT_FALSE(at(bought, "ShopManager.open").asBool());
    EXPECT_FALSE(at(bought, "ShopManager.touchQuadDisable").asBool());
    EXPECT_GT(at(bought, "TutorialManager.dialogueCounter").asNumber(),
              at(held, "TutorialManager.dialogueCounter").asNumber());
}

}  // namespace
