// The throne room's collection and crafting panel in the real executable, reached as a player
// reaches it: a new profile from the title screen, the map, the room and its item button.
#include "runtime/core/Json.h"

#include "support/CastleRun.h"
#include "support/StateFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using testsupport::CastleRun;
using testsupport::runCastle;
using testsupport::scenarioDir;

// Ids of the items of "Ritual Set" and the ingredients of "Pocket Watch".
constexpr int kRuby = 36, kPearl = 34, kMagicBook = 28, kHorn = 22, kBox = 3;
constexpr int kGlassBall = 15, kMagicPowder = 29, kCharcoal = 9, kSteel = 44, kDiamond = 12;

std::string repeat(const std::string& lines, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += lines;
    return out;
}

class ItemPanelScenario : public testing::Test, protected testsupport::StateFiles {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(CASTLE_DATA_DIR) / "graphic/hd/DecorScreen.xml"))
            GTEST_SKIP() << "the hub content is not generated";
        dir = scenarioDir(std::string("items-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(dir); }

    // A new profile at story level 4 holding `items`, in the throne room with its lessons off
    // (or on, the room's first lessons already seen); then `rest`.
    CastleRun play(const std::vector<int>& items, const std::string& rest, bool lessons = false) {
        std::string list = "[";
        for (std::size_t i = 0; i < items.size(); ++i) list += (i ? "," : "") + std::to_string(items[i]);
        list += "]";
        const fs::path f = dir / "script.txt";
        const std::string seen = lessons ? "[0,0,0,0,0,0,1,1,0,1,1]" : "[0,0,0,0,0,0,1]";
        std::ofstream(f) << "until-ready 60\nexpect-screen MainMenuScreen\nwait 5\ntap-name story\n"
                            "expect-window WCreatePlayer\nwait 1\ntype Ann\ntap-text OK\nwait 1\n"
                            "tap-text Select\nwait 1\ntap-name story\nuntil-screen LevelSelectScreen 20\n"
                            "set-field TPlayerData.currentLevelArcade 4\n"
                            "set-field TPlayerData.tutorialShowed " +
                                seen + "\nset-field TPlayerData.itemsCollected " + list +
                                "\nset-field TPlayerData.totalCoins 40\nsave\n" + (lessons ? "" : "tutorial off\n") +
                                "tap 512 400\nwait 6\nkey Escape\nuntil-screen DecorScreen 20\nwait 3\n" + rest;
        return runCastle(dir / "home", "--seed 5 --platform mobile --script " + f.string());
    }
    std::string save(const std::string& name) { return "dump-save " + (dir / (name + ".json")).string() + "\n"; }
    static int item(const rt::Json& save, int id) {
        return static_cast<int>(
            at(save, "profile.itemsCollected").asArray().at(static_cast<std::size_t>(id)).asNumber());
    }
};

TEST_F(ItemPanelScenario, a_set_is_claimed_and_an_amulet_crafted_through_the_panel) {
    std::vector<int> items(51, 0);
    for (int id : {kRuby, kPearl, kMagicBook, kHorn, kBox}) items[id] = 1;
    items[kGlassBall] = 2, items[kMagicPowder] = 2, items[kCharcoal] = 1, items[kSteel] = 3, items[kDiamond] = 2;
    const std::string craftFirst = "tap-name itemCollectionBtn\nwait 1.5\n" + dump("open") +
                                   // The amulet: a player pages down to "Pocket Watch" and crafts it.
                                   "tap-name craft_tab\nwait 1\n" + repeat("tap-name downBtn\nwait 0.8\n", 9) +
                                   dump("craft9") + "tap-name claim9\nwait 0.6\nexpect-window WItemCrafted\n" +
                                   dump("letter") + "wait 1\n" + dump("opened") +
                                   "tap-text OK\nwait 1\nexpect-window none\n" + save("crafted");
    const std::string thenClaim =
        // The set: back to the collections, three pages further down to "Ritual Set".
        "tap-name itemCollectionBtn\nwait 1.5\n" + dump("reopened") + "tap-name col_tab\nwait 1\n" +
        repeat("tap-name downBtn\nwait 0.8\n", 3) + dump("page12") + "tap-name claim12\nwait 0.3\n" + dump("claiming") +
        save("claimed") + "wait 1\n" + dump("closed");
    const CastleRun r = play(items, craftFirst + thenClaim);
    ASSERT_EQ(r.status, 0) << r.output;

    EXPECT_EQ(at(state("open"), "ItemManager.page").asNumber(), 0);
    EXPECT_FALSE(at(state("open"), "ItemManager.upArrow").asBool());
    const rt::Json craft = state("craft9");
    EXPECT_EQ(at(craft, "ItemManager.currentTab").asString(), "craft_tab");
    EXPECT_EQ(at(craft, "ItemManager.page").asNumber(), 9);
    EXPECT_FALSE(at(craft, "ItemManager.downArrow").asBool());  // the last page of the recipes
    const rt::Json& watch = at(craft, "ItemManager.rows").asArray().at(9);
    EXPECT_EQ(at(watch, "title").asString(), "Pocket Watch");
    EXPECT_EQ(at(watch, "counts").asArray().at(3).asString(), "3/3");
    EXPECT_TRUE(at(watch, "claimEnabled").asBool());

    const rt::Json letter = state("letter");
    EXPECT_EQ(at(letter, "WItemCrafted.amuletID").asNumber(), 9);
    EXPECT_FALSE(at(letter, "WItemCrafted.okPressable").asBool());
    EXPECT_EQ(at(letter, "WItemCrafted.title").asString(), "Congratulations");
    EXPECT_NE(at(letter, "WItemCrafted.body").asString().find("Pocket Watch\nReset cooldown of all minigames"),
              std::string::npos);
    EXPECT_TRUE(at(state("opened"), "WItemCrafted.okPressable").asBool());
    const rt::Json crafted = state("crafted");
    EXPECT_EQ(at(crafted, "profile.currentAmulet").asArray().at(9).asNumber(), 1);
    for (int id : {kGlassBall, kMagicPowder, kCharcoal, kSteel, kDiamond}) EXPECT_EQ(item(crafted, id), 0) << id;

    // The tab and the page survive closing.
    EXPECT_EQ(at(state("reopened"), "ItemManager.currentTab").asString(), "craft_tab");
    EXPECT_EQ(at(state("reopened"), "ItemManager.page").asNumber(), 9);
    const rt::Json page = state("page12");
    EXPECT_EQ(at(page, "ItemManager.page").asNumber(), 12);
    const rt::Json& ritual = at(page, "ItemManager.rows").asArray().at(12);
    EXPECT_EQ(at(ritual, "title").asString(), "Ritual Set");
    EXPECT_TRUE(at(ritual, "claimEnabled").asBool());
    EXPECT_EQ(at(ritual, "pictures").asArray().at(5).asString(), "wiccan_box");

    const rt::Json claiming = state("claiming");
    EXPECT_TRUE(at(claiming, "ItemManager.rewardTxt.visible").asBool());
    EXPECT_EQ(at(claiming, "ItemManager.rewardTxt.text").asString(), "300 $, 120 <");
    EXPECT_EQ(at(claiming, "ItemManager.page").asNumber(), 12);  // the refill keeps the page
    EXPECT_FALSE(at(at(claiming, "ItemManager.rows").asArray().at(12), "claimEnabled").asBool());
    const rt::Json claimed = state("claimed");
    for (int id : {kRuby, kPearl, kMagicBook, kHorn, kBox}) EXPECT_EQ(item(claimed, id), 0) << id;
    EXPECT_EQ(at(claimed, "profile.totalCoins").asNumber(), 340);
    EXPECT_EQ(at(claimed, "profile.accumulatedExp").asNumber(), 120);
    EXPECT_EQ(at(claimed, "profile.achievementCounter").asArray().at(7).asNumber(), 1);  // ANTIQUARY
    EXPECT_EQ(at(claimed, "profile.currentAmulet").asArray().at(9).asNumber(), 1);
    EXPECT_FALSE(at(state("closed"), "ItemManager.isShowing").asBool());
    EXPECT_FALSE(at(state("closed"), "DecorScreen.itemPanel").asBool());
}

// With the lessons on, a complete set in the room starts the item-collection lesson: it points
// at the room's button, scrolls the opened panel to the set and lets only a claim through.
TEST_F(ItemPanelScenario, the_lesson_scrolls_the_panel_to_the_complete_set_and_waits_for_its_claim) {
    std::vector<int> items(51, 0);
    for (int id : {kRuby, kPearl, kMagicBook, kHorn, kBox}) items[id] = 1;
    const CastleRun r =
        play(items,
             dump("lesson") + "tap-text Next\nwait 1\ntap-text Next\nwait 1\n" +
                 "tap-name itemCollectionBtn\nwait 1.5\n" + dump("scrolled") +
                 // Closing is not what the lesson asks for now.
                 "tap-name closeBtn\nwait 0.5\n" + dump("kept") + "tap-name claim12\nwait 1.5\n" + dump("claimed"),
             true);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(at(state("lesson"), "TutorialManager.currentDialogueID").asNumber(), 16);  // ITEM_COLLECTION
    const rt::Json scrolled = state("scrolled");
    EXPECT_EQ(at(scrolled, "TutorialManager.dialogueCounter").asNumber(), 3);
    EXPECT_EQ(at(scrolled, "ItemManager.page").asNumber(), 12);
    EXPECT_TRUE(at(state("kept"), "ItemManager.isShowing").asBool());
    const rt::Json claimed = state("claimed");
    EXPECT_EQ(at(claimed, "TutorialManager.dialogueCounter").asNumber(), 4);  // "reward_claimed" moved it on
    EXPECT_FALSE(at(claimed, "ItemManager.isShowing").asBool());
    EXPECT_EQ(at(claimed, "TPlayerData.totalCoins").asNumber(), 340);
}

}  // namespace
