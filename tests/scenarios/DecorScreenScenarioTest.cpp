// The throne room in the real executable, headless, reached as a player reaches it: a new
// profile from the title screen, the level map, and the map's Back once the story has come
// far enough; then the room's panel, keys and saved decor.
#include "runtime/core/Json.h"

#include "support/CastleRun.h"
#include "support/StateFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

using testsupport::CastleRun;
using testsupport::runCastle;
using testsupport::scenarioDir;

class DecorScreenScenario : public testing::Test, protected testsupport::StateFiles {
protected:
    void SetUp() override {
        if (!fs::exists(fs::path(CASTLE_DATA_DIR) / "graphic/hd/DecorScreen.xml"))
            GTEST_SKIP() << "the hub content is not generated";
        dir = scenarioDir(std::string("hub-") + testing::UnitTest::GetInstance()->current_test_info()->name());
    }
    void TearDown() override { fs::remove_all(dir); }

    // A new profile NAME at story level 4 on the map, `seed` given to its profile, then the
    // map's Back to the throne room; then `rest`.
    CastleRun play(const std::string& name, const std::string& seed, const std::string& rest) {
        const fs::path f = dir / "script.txt";
        std::ofstream(f) << "until-ready 60\n"
                            "expect-screen MainMenuScreen\n"
                            "wait 5\n"
                            "tap-name story\n"
                            "expect-window WCreatePlayer\n"
                            "wait 1\n"
                            "type " +
                                name +
                                "\n"
                                "tap-text OK\n"
                                "wait 1\n"
                                "tap-text Select\n"
                                "wait 1\n"
                                "tap-name story\n"
                                "until-screen LevelSelectScreen 20\n"
                                "set-field TPlayerData.currentLevelArcade 4\n" +
                                seed +
                                "tap 512 400\n"
                                "wait 6\n"
                                "key Escape\n"
                                "until-screen DecorScreen 20\n"
                                "wait 3\n" +
                                rest;
        return runCastle(dir / "home", "--seed 5 --platform mobile --script " + f.string());
    }
    rt::Json state(const std::string& name) {
        std::stringstream ss;
        ss << std::ifstream(dir / (name + ".json")).rdbuf();
        auto j = rt::Json::parse(ss.str());
        EXPECT_TRUE(j) << ss.str();
        return j ? *j : rt::Json();
    }
    // The decor picture of that layout key in a state dump (null when it is not shown).
    static const rt::Json* piece(const rt::Json& s, const std::string& key) {
        if (const rt::Json* list = s.path("DecorScreen.decor"); list && list->isArray())
            for (const auto& p : list->asArray())
                if (const rt::Json* k = p.find("key"); k && k->asString() == key) return &p;
        return nullptr;
    }
};

TEST_F(DecorScreenScenario, a_new_room_shows_its_defaults_the_item_panel_and_back_to_the_main_menu) {
    // The item panel's button shows once the third level's result lesson was given.
    const CastleRun r = play("Ann", "set-field TPlayerData.tutorialShowed [0,0,0,0,0,0,1]\n",
                             dump("entry") +
                                 // L opens nothing for a player's profile.
                                 "key L\nwait 1\nexpect-window none\n"
                                 "tap-name itemCollectionBtn\nwait 1\n" +
                                 dump("panel") + "key Escape\nwait 1\n" + dump("closed") +
                                 "key Escape\nuntil-screen MainMenuScreen 20\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const rt::Json entry = state("entry");
    EXPECT_TRUE(at(entry, "DecorScreen.ready").asBool());
    EXPECT_EQ(at(entry, "DecorScreen.background").asString(), "wallpaper_default");
    struct Want {
        const char* key;
        const char* texture;
        double x, y, scaleX;
    };
    for (const Want& w :
         {Want{"pillarPair1", "pillar_default", 385, 260, 1}, Want{"pillarPair2", "pillar_default", 651, 260, -1},
          Want{"rugPair1", "rug_default", 348, 532, 1}, Want{"rugPair2", "rug_default", 680, 532, -1}}) {
        const rt::Json* p = piece(entry, w.key);
        ASSERT_TRUE(p) << w.key;
        EXPECT_EQ(at(*p, "texture").asString(), w.texture) << w.key;
        EXPECT_EQ(at(*p, "x").asNumber(), w.x) << w.key;
        EXPECT_EQ(at(*p, "y").asNumber(), w.y) << w.key;
        EXPECT_EQ(at(*p, "scaleX").asNumber(), w.scaleX) << w.key;
    }
    EXPECT_EQ(at(entry, "DecorScreen.decor").asArray().size(), 4u);
    // Flames of categories not owned are built but stay dark.
    for (const char* list : {"DecorScreen.torchFlames", "DecorScreen.candleFlames"})
        for (const auto& f : at(entry, list).asArray()) EXPECT_FALSE(at(f, "shown").asBool()) << list;
    EXPECT_TRUE(at(entry, "DecorScreen.chandelierFlames").asArray().empty());
    EXPECT_EQ(at(entry, "DecorScreen.counters.coinTxt").asString(), "0");
    EXPECT_TRUE(at(state("panel"), "DecorScreen.itemPanel").asBool());
    EXPECT_FALSE(at(state("closed"), "DecorScreen.itemPanel").asBool());
    EXPECT_EQ(at(state("closed"), "screen.class").asString(), "DecorScreen");
}

// The level-up window pays its reward each time it opens: the L key opens it for the debug
// profile only (a player's L opens nothing, above).
TEST_F(DecorScreenScenario, the_debug_profile_opens_the_level_up_window_with_l) {
    const CastleRun r = play("GrAbEvErY", "", "wait 8\nkey L\nwait 1\nexpect-window WLevelUp\n");
    ASSERT_EQ(r.status, 0) << r.output;
}

TEST_F(DecorScreenScenario, pending_blueprints_are_labelled_and_marked_when_their_materials_are_in) {
    // Desk options 1 and 2 and the knight's option 1 are pending; the lumber, nails and bricks
    // exactly meet desk 1 (15, 10, 5) and fall short of desk 2 (20, 15, 10).
    const CastleRun r =
        play("Cai",
             "set-field TPlayerData.decorItemBlueprintBought [0,0,6,0,0,0,0,0,0,0,0,0,0,0,4,0,0,7,0,0]\n"
             "set-field TPlayerData.totalLumber 15\n"
             "set-field TPlayerData.totalNail 10\n"
             "set-field TPlayerData.totalBrick 5\n",
             dump("room"));
    ASSERT_EQ(r.status, 0) << r.output;
    const rt::Json s = state("room");
    // Saved bits beyond the fifteen categories give no pending blueprint.
    const auto& list = at(s, "DecorScreen.blueprints").asArray();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asString(), "2_1");
    EXPECT_EQ(list[1].asString(), "2_2");
    EXPECT_EQ(list[2].asString(), "14_1");
    const auto& buttons = at(s, "DecorScreen.blueprintButtons").asArray();
    ASSERT_EQ(buttons.size(), 3u);
    struct Want {
        const char* label;
        bool mark;
    };
    const Want want[] = {{"Desk 1", true}, {"Desk 2", false}, {"Knight", false}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(at(buttons[i], "visible").asBool()) << i;
        EXPECT_EQ(at(buttons[i], "label").asString(), want[i].label) << i;
        EXPECT_EQ(at(buttons[i], "mark").asBool(), want[i].mark) << i;
    }
    EXPECT_EQ(at(s, "DecorScreen.counters.lumberTxt").asString(), "15");
}

TEST_F(DecorScreenScenario, saved_pillar_and_chandelier_stand_where_the_tables_say_with_seven_flames) {
    const CastleRun r = play("Bea",
                             "set-field TPlayerData.decorItemBought [0,0,0,0,0,0,0,0,0,0,4,0,2,0,0,0,0,0,0,0]\n"
                             "set-field TPlayerData.decorItemLevel [0,0,0,0,0,0,0,0,0,0,0,0,1,0,0,0,0,0,0,0]\n"
                             "set-field TPlayerData.totalCoins 1500\n",
                             "wait 1\n" + dump("room") + "screenshot " + (dir / "room.png").string() + "\n");
    ASSERT_EQ(r.status, 0) << r.output;
    const rt::Json s = state("room");
    const rt::Json* p1 = piece(s, "pillarPair1");
    const rt::Json* p2 = piece(s, "pillarPair2");
    const rt::Json* ch = piece(s, "chandelier");
    ASSERT_TRUE(p1 && p2 && ch);
    EXPECT_EQ(at(*p1, "texture").asString(), "pillar_2");
    EXPECT_EQ(at(*p1, "x").asNumber(), 385.5);
    EXPECT_EQ(at(*p2, "x").asNumber(), 657.5);
    EXPECT_EQ(at(*p2, "scaleX").asNumber(), -1);
    EXPECT_EQ(at(*ch, "texture").asString(), "chandelier_1");
    EXPECT_EQ(at(*ch, "x").asNumber(), 524.5);
    EXPECT_EQ(at(*ch, "y").asNumber(), 76);
    const auto& flames = at(s, "DecorScreen.chandelierFlames").asArray();
    ASSERT_EQ(flames.size(), 7u);
    const double wantX[] = {411, 421, 458, 520, 579, 622, 633}, wantY[] = {50, 32, 26, 26, 32, 35, 44};
    for (std::size_t i = 0; i < flames.size(); ++i) {
        EXPECT_TRUE(at(flames[i], "shown").asBool()) << i;
        EXPECT_EQ(at(flames[i], "x").asNumber(), wantX[i]) << i;
        EXPECT_EQ(at(flames[i], "y").asNumber(), wantY[i]) << i;
    }
    EXPECT_EQ(at(s, "DecorScreen.counters.coinTxt").asString(), "1,500");
}

}  // namespace
