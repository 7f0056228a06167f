/*
 * Builds scenes from the small fixture pack and checks how layers are sorted and placed, which are
 * visible, and which items are wanted. A test changes the shared setup, calls build, and reads the
 * returned scene. Each build draws afresh from the shared random source, so tests about chance
 * build many scenes and check limits or what turned up. Clue scenes take another path, through
 * buildClues, which needs the setup but no pack.
 */
#include "game/hiddenobject/HOScene.h"

#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/SaveFixture.h"
#include "game/hiddenobject/HOObjectType.h"
#include "game/hiddenobject/HOSceneFixture.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <set>

namespace game::test {
namespace {

// Holds the pack, the setup and the captured log for one test. SetUp gives a classic picture play
// with ten wanted items, and tests override only what they are about.
class HOSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sink captures this, so it must be replaced in TearDown before the fixture is gone.
        // It collects the messages that two tests search for.
        m_sink = rt::Log::setSink([this](rt::LogLevel, std::string_view m) { log += std::string(m) + "\n"; });
        resetGameState();
        // Fixes the sequence of draws, so the tests that depend on chance give the same result on
        // each run.
        rt::Random::shared().reseed(11);
        setup.gameMode = ConstClass::CLASSIC_MODE;
        setup.searchMode = ConstClass::PICTURE_MODE;
        setup.listedCount = 10;
        setup.pack = "Fixture A";
    }
    void TearDown() override {
        resetGameState();
        rt::Log::setSink(m_sink);
    }
    HOScene build() { return HOScene::build(pack.layers, pack.sizes, setup); }
    // Finds a layer by its full name with the tags, such as "cup,sh", as the base name alone would
    // not tell an item from its shadow. The reference points into the scene passed in, so that
    // scene must stay alive while it is used.
    const HOScene::Placed& layer(const HOScene& s, const std::string& name) {
        auto it = std::find_if(s.layers.begin(), s.layers.end(), [&](const auto& p) { return p.layer.name == name; });
        EXPECT_NE(it, s.layers.end()) << name;
        return *it;
    }
    static int visibleOfType(const HOScene& s, int type) {
        return static_cast<int>(std::count_if(s.layers.begin(), s.layers.end(),
                                              [&](const auto& p) { return p.type == type && p.visible; }));
    }

    HOFixturePack pack = HOFixturePack::make();
    HOScene::Setup setup;
    std::string log;
    rt::Log::Sink m_sink;
};

TEST_F(HOSceneTest, layers_are_sorted_into_items_shadows_overlays_and_blockers) {
    const HOScene s = build();
    struct Case {
        const char* name;
        int type;
        bool touchable, pixelHit, tapHandler, visible;
        float x, y, paddingX, paddingY;
    };
    // Positions are centres, while the pack gives top left corners: the vase at (300, 200), 80 by
    // 60 in size, ends at (340, 230). Only wanted kinds carry an item type and a tap handler. The
    // blocker takes touches but tests them by pixel. The pin, 20 wide and 30 high, gets padding
    // across its narrow side only.
    const Case cases[] = {
        {"lighting,shade", 0, false, false, false, true, 350, 100, 0, 0},
        {"cup,sh", 0, false, false, false, true, 618, 120, 0, 0},
        {"curtain,bg2", 0, false, false, false, true, 950, 300, 0, 0},
        {"table,bg", 0, true, true, false, true, 600, 450, 0, 0},
        {"vase,nm", HOObjectType::NORMAL, true, false, true, true, 340, 230, 0, 0},
        {"pin,nm", HOObjectType::NORMAL, true, false, true, true, 690, 55, 10, 0},
        {"key_2,nm,mul", HOObjectType::NORMAL, true, false, true, true, 720, 340, 0, 0},
    };
    for (const Case& c : cases) {
        const HOScene::Placed& p = layer(s, c.name);
        EXPECT_EQ(p.type, c.type) << c.name;
        EXPECT_EQ(p.touchable, c.touchable) << c.name;
        EXPECT_EQ(p.pixelHit, c.pixelHit) << c.name;
        EXPECT_EQ(p.tapHandler, c.tapHandler) << c.name;
        EXPECT_EQ(p.visible, c.visible) << c.name;
        EXPECT_FLOAT_EQ(p.x, c.x) << c.name;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.name;
        EXPECT_FLOAT_EQ(p.paddingX, c.paddingX) << c.name;
        EXPECT_FLOAT_EQ(p.paddingY, c.paddingY) << c.name;
    }
    // The three key layers share one record and one entry in the item list, and their number is
    // kept as instances.
    EXPECT_EQ(s.instances("key"), 3);
    EXPECT_EQ(std::count(s.itemNormal.begin(), s.itemNormal.end(), "key"), 1);
    EXPECT_EQ(s.itemNormal.size(), 23u);  // cup, key, vase, lamp, jar, book, pin and 16 items
    EXPECT_EQ(s.itemCoins.size(), 10u);
    EXPECT_EQ(s.itemLogo.size(), 3u);
    EXPECT_EQ(s.shadows.count("lighting"), 1u);
    EXPECT_EQ(s.record("lighting"), nullptr);  // a shade with no item of its name
    EXPECT_EQ(s.shadows.count("cup"), 1u);
}

TEST_F(HOSceneTest, coins_show_exactly_the_asked_number_and_none_without_it) {
    // 12 asks for more coins than the pack has, and the count must stop at its ten.
    for (int shown : {0, 3, 4, 5, 12}) {
        // Starts each round from default options, so only the coin number differs.
        setup.options = HOOptions{};
        setup.options.numberOfCoinsShowed = shown;
        const HOScene s = build();
        EXPECT_EQ(visibleOfType(s, HOObjectType::COIN), std::min(shown, 10)) << shown;
        // The handler depends on whether the play has coins at all, not on the single coin: with 3
        // shown, the seven hidden ones have a handler too.
        const bool handlers = std::all_of(s.layers.begin(), s.layers.end(), [&](const auto& p) {
            return p.type != HOObjectType::COIN || p.tapHandler == (shown > 0);
        });
        EXPECT_TRUE(handlers) << shown;
    }
}

TEST_F(HOSceneTest, a_logo_shows_always_on_level_7_never_before_and_sometimes_after) {
    setup.options.showLogos = true;
    struct Case {
        int level;
        int gameMode;
        int minPlays, maxPlays;  // of 40 plays
    };
    // Level 8 draws by chance, so its limits of 8 and 32 out of 40 are wide; they only rule out
    // nearly never and nearly always. The last row shows that special mode suppresses the logo
    // even on level 7.
    const Case cases[] = {{6, ConstClass::CLASSIC_MODE, 0, 0},
                          {7, ConstClass::CLASSIC_MODE, 40, 40},
                          {8, ConstClass::CLASSIC_MODE, 8, 32},
                          {7, ConstClass::SPECIAL_MODE, 0, 0}};
    for (const Case& c : cases) {
        setup.mapLevel = c.level;
        setup.gameMode = c.gameMode;
        int plays = 0;
        for (int k = 0; k < 40; ++k) {
            const HOScene s = build();
            const int logos = visibleOfType(s, HOObjectType::LOGO);
            ASSERT_LE(logos, 1) << c.level;
            if (logos == 1) {
                ++plays;
                // logoShown holds the base name with its number, so the tags are added to get the
                // full layer name.
                EXPECT_TRUE(layer(s, s.logoShown + ",nm,logo").visible);
            }
        }
        EXPECT_GE(plays, c.minPlays) << "level " << c.level << " mode " << c.gameMode;
        EXPECT_LE(plays, c.maxPlays) << "level " << c.level << " mode " << c.gameMode;
    }
}

TEST_F(HOSceneTest, a_mirrored_scene_flips_every_layer_about_the_play_area_middle) {
    setup.options.mirrorObjects = true;
    const HOScene s = build();
    // The flip runs about x = 612, so old and new centre add up to 1224: 340 becomes 884, and the
    // curtain's 950 becomes 274.
    EXPECT_FLOAT_EQ(layer(s, "vase,nm").x, 884);
    EXPECT_FLOAT_EQ(layer(s, "vase,nm").scaleX, -1);
    EXPECT_FLOAT_EQ(layer(s, "curtain,bg2").x, 274);
}

TEST_F(HOSceneTest, the_wanted_draw_lists_single_items_unless_the_mode_allows_every_item) {
    struct Case {
        int gameMode, searchMode, count;
        bool keyMayBeWanted;
        int wanted;
    };
    // The key, with its three instances, is the only item that is not single, so it shows which
    // rule applied. The two classic modes differ here: with word search one admits the key and the
    // other does not. Special mode asks for 20 but lists one name.
    const Case cases[] = {{ConstClass::CLASSIC_MODE, ConstClass::PICTURE_MODE, 18, false, 18},
                          {ConstClass::CLASSIC_MODE, ConstClass::WORD_MODE, 19, true, 19},
                          {ExtrasID::CLASSIC_MODE, ConstClass::WORD_MODE, 18, false, 18},
                          {ConstClass::SPECIAL_MODE, ConstClass::PICTURE_MODE, 20, true, 1}};
    for (const Case& c : cases) {
        setup.gameMode = c.gameMode;
        setup.searchMode = c.searchMode;
        setup.listedCount = c.count;
        bool keySeen = false;
        for (int k = 0; k < 20; ++k) {
            const HOScene s = build();
            ASSERT_EQ(static_cast<int>(s.listedItems.size()), c.wanted);
            const std::set<std::string> distinct(s.listedItems.begin(), s.listedItems.end());
            EXPECT_EQ(distinct.size(), s.listedItems.size());
            keySeen = keySeen || distinct.count("key");
            int listed = 0;
            // The total counts layers to find, not names: a list of 19 names with the key among
            // them makes 21.
            for (const std::string& name : s.listedItems) listed += s.instances(name);
            EXPECT_EQ(s.totalListedItems, listed);
        }
        // One sighting in 20 builds is enough where the key is allowed, and none may occur
        // elsewhere. Special mode lists a single name per build, so its sighting depends on the
        // seeded draws.
        EXPECT_EQ(keySeen, c.keyMayBeWanted) << c.gameMode << "/" << c.searchMode;
    }
}

TEST_F(HOSceneTest, a_pack_with_too_few_candidates_lists_what_there_is_and_names_the_pack) {
    setup.listedCount = 30;
    const HOScene s = build();
    // The pack has 23 normal items, and the key is left out in this mode, which leaves 22 of the
    // 30 asked for. The shortfall is logged and the scene is still built.
    EXPECT_EQ(s.listedItems.size(), 22u);  // every single item
    EXPECT_NE(log.find("Fixture A"), std::string::npos) << log;
}

TEST_F(HOSceneTest, memory_flash_shows_five_distinct_decoys_that_are_never_wanted) {
    setup.gameMode = ExtrasID::MEMORYFLASH_MODE;
    setup.options.hideAllNormalItems = true;
    setup.listedCount = 12;
    const HOScene s = build();
    ASSERT_EQ(s.decoys.size(), 5u);
    const std::set<std::string> decoys(s.decoys.begin(), s.decoys.end());
    EXPECT_EQ(decoys.size(), 5u);
    for (const std::string& name : s.listedItems) EXPECT_EQ(decoys.count(name), 0u) << name;
    // The count covers the whole scene: the twelve wanted items are hidden as well, and only the
    // decoys can be seen.
    EXPECT_EQ(visibleOfType(s, HOObjectType::NORMAL), 5);
    EXPECT_FALSE(layer(s, "cup,sh").visible);  // a hidden item hides its shadow
}

TEST_F(HOSceneTest, difference_views_show_one_half_with_every_wanted_item_in_one_view) {
    setup.options.differenceMode = true;
    for (bool left : {true, false}) {
        setup.differenceLeftSide = left;
        const HOScene s = build();
        for (const HOScene::Placed& p : s.layers) {
            // Both halves are brought into one range that ends at the middle, 612. The 60 units
            // below 200 leave room for layers whose centre lies a little outside the left edge.
            EXPECT_TRUE(p.x >= 200 - 60 && p.x <= 612) << p.layer.name << " at " << p.x;
            if (p.layer.kind == HOLayerKind::Shadow) {
                EXPECT_FALSE(p.visible);
            }
            const bool collectible = p.type == HOObjectType::COIN || p.type == HOObjectType::LOGO;
            const bool copied = p.rightView == HOScene::RightView::Copy;
            // A copy appears in the right view exactly for visible layers that are neither wanted
            // nor collectible. A wanted item therefore stays in one view, and that is the
            // difference the player looks for.
            EXPECT_EQ(copied, !p.listed && p.visible && !collectible) << p.layer.name;
        }
        // key_2 is centred at x 720: only the right half keeps it, drawn 412 further left.
        auto key2 = std::find_if(s.layers.begin(), s.layers.end(),
                                 [](const auto& p) { return p.layer.name == "key_2,nm,mul"; });
        EXPECT_EQ(key2 != s.layers.end(), !left);
        if (!left) {
            EXPECT_FLOAT_EQ(key2->x, 308);
        } else {
            // The vase lies in the left half, so it keeps its place, while layers of the right
            // half move by 412.
            EXPECT_FLOAT_EQ(layer(s, "vase,nm").x, 340);
        }
    }
}

TEST_F(HOSceneTest, clue_pieces_do_not_overlap_and_are_all_wanted) {
    setup.gameMode = ExtrasID::CLUE_SEARCH_MODE;
    setup.listedCount = 10;
    const HOScene s = HOScene::buildClues(setup);
    ASSERT_EQ(s.layers.size(), 10u);
    for (std::size_t i = 0; i < s.cluePieces.size(); ++i) {
        const HOScene::Rect& r = s.cluePieces[i];
        // Pieces are 85 by 60 and measured from the play area's own corner, so these limits keep
        // them inside 824 by 600: 739 + 85 and 540 + 60.
        EXPECT_TRUE(r.x >= 0 && r.x <= 739 && r.y >= 0 && r.y <= 540);
        for (std::size_t j = 0; j < i; ++j) EXPECT_FALSE(r.overlaps(s.cluePieces[j])) << i << " and " << j;
        const HOScene::Placed& p = s.layers[i];
        EXPECT_EQ(p.layer.baseName, "clue" + std::to_string(i));
        // The base name counts from 0 and the layer name from 1, so the first piece is "clue0" and
        // is named "1".
        EXPECT_EQ(p.layer.name, std::to_string(i + 1));
        // Turns the corner into a centre on the stage: 200 for the left edge of the play area plus
        // half of 85. A piece at x = 0 is centred at 242.5.
        EXPECT_FLOAT_EQ(p.x, r.x + 242.5f);
        EXPECT_FLOAT_EQ(p.y, r.y + 30);
        EXPECT_TRUE(p.listed);
    }
    EXPECT_EQ(std::set<std::string>(s.listedItems.begin(), s.listedItems.end()).size(), 10u);
}

TEST_F(HOSceneTest, clue_placement_stops_when_the_scene_is_full) {
    const auto pieces = HOScene::placeCluePieces(200);  // at most 9 x 10 fit
    EXPECT_LT(pieces.size(), 200u);
    // Pieces placed at random leave gaps too small for another, so a full scene holds fewer than
    // the 90 of a perfect grid; 40 is a lower limit for a usable result.
    EXPECT_GE(pieces.size(), 40u);
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (std::size_t j = 0; j < i; ++j) ASSERT_FALSE(pieces[i].overlaps(pieces[j]));
    EXPECT_NE(log.find("room for"), std::string::npos);
}

}  // namespace
}  // namespace game::test
