/*
 * Checks which pictures, mirrored halves and flame positions a saved decor state produces, using
 * the position table from the game's data folder. The state is two lists indexed by category:
 * bought holds a bit mask of owned options, and level the option on show, counted from 0. atEntry
 * turns them into an ordered list of pieces, wallpaper answers with a number of its own, and
 * placed gives the pieces of one option.
 */
#include "game/screens/DecorRoom.h"

#include "game/DecorIDs.h"
#include "runtime/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game::DecorIDs;
using game::DecorRoom;
using Piece = DecorRoom::Piece;
namespace fs = std::filesystem;

// Read once, on first use, and shared by the tests. A file that does not parse gives empty tables,
// which the size checks in the first test then report.
const DecorRoom::Positions& shippedPositions() {
    static const DecorRoom::Positions p = [] {
        std::stringstream ss;
        ss << std::ifstream(fs::path(CASTLE_DATA_DIR) / "DecorPos.xml").rdbuf();
        auto doc = rt::XmlDocument::parse(ss.str());
        return doc ? DecorRoom::Positions::parse(*doc) : DecorRoom::Positions{};
    }();
    return p;
}

// Slots not named stay 0. The index is not checked, so a category has to be below
// TOTAL_DECOR_ITEM.
std::vector<int> slots(std::initializer_list<std::pair<int, int>> set) {
    std::vector<int> v(DecorIDs::TOTAL_DECOR_ITEM, 0);
    for (auto [c, value] : set) v[static_cast<std::size_t>(c)] = value;
    return v;
}

// Used for failure messages only. scaleY is left out, so a difference there does not show in the
// text.
std::string describe(const std::vector<Piece>& pieces) {
    std::string s;
    for (const Piece& p : pieces)
        s += p.key + "=" + p.texture + "@(" + std::to_string(p.x) + "," + std::to_string(p.y) + ") sx " +
             std::to_string(p.scaleX) + "\n";
    return s;
}

// What the room shows at entry for a saved decor state: every picture, its centre and mirror.
TEST(DecorRoom, pictures_at_entry_follow_the_saved_decor) {
    const auto& pos = shippedPositions();
    // Three options for each of the fifteen categories. Stopping here keeps a table that failed to
    // load from looking like wrong pictures.
    ASSERT_EQ(pos.items.size(), 45u);
    ASSERT_EQ(pos.secondPair.size(), 24u);
    const Piece pillarDefault1{"pillarPair1", "pillar_default", 385, 260, 1, 1},
        pillarDefault2{"pillarPair2", "pillar_default", 651, 260, -1, 1},
        rugDefault1{"rugPair1", "rug_default", 348, 532, 1, 1}, rugDefault2{"rugPair2", "rug_default", 680, 532, -1, 1};
    struct Case {
        const char* what;
        std::vector<int> bought, level;
        std::vector<Piece> pieces;
        // 0 when none hangs, else the option counted from 1, so level 2 gives 3.
        int wallpaper;
    };
    // Whole lists are compared, so order matters: the desk comes before the rug, the rug before
    // the pillars and the throne after them. A bought pillar takes the place of both default
    // halves.
    const std::vector<Case> cases = {
        {"a new profile: the default pillars and rug only",
         slots({}),
         slots({}),
         {rugDefault1, rugDefault2, pillarDefault1, pillarDefault2},
         0},
        {"pillar option 2 replaces the default, its second half mirrored at 657.5",
         slots({{DecorIDs::PILLAR, 2}}),
         slots({{DecorIDs::PILLAR, 1}}),
         {rugDefault1,
          rugDefault2,
          {"pillarPair1", "pillar_2", 385.5, 260, 1, 1},
          {"pillarPair2", "pillar_2", 657.5, 260, -1, 1}},
         0},
        {"a single piece stands on its option's centre",
         slots({{DecorIDs::DESK, 7}}),
         slots({{DecorIDs::DESK, 2}}),
         {{"desk", "desk_3", 925, 403.5, 1, 1}, rugDefault1, rugDefault2, pillarDefault1, pillarDefault2},
         0},
        {"the wallpaper hangs as the background, not as a piece",
         slots({{DecorIDs::WALLPAPER, 1}}),
         slots({{DecorIDs::WALLPAPER, 2}}),
         {rugDefault1, rugDefault2, pillarDefault1, pillarDefault2},
         3},
        {"a saved option outside 0 to 2 shows option 1",
         slots({{DecorIDs::THRONE, 4}}),
         slots({{DecorIDs::THRONE, 9}}),
         {rugDefault1,
          rugDefault2,
          pillarDefault1,
          pillarDefault2,
          {"thronePair1", "throne_1", 448.5, 335, 1, 1},
          {"thronePair2", "throne_1", 587.5, 334.5, -1, 1}},
         0},
        {"slots beyond the fifteen categories draw nothing",
         slots({{17, 7}}),
         slots({{17, 1}}),
         {rugDefault1, rugDefault2, pillarDefault1, pillarDefault2},
         0},
        {"short saved lists count as nothing owned",
         {},
         {},
         {rugDefault1, rugDefault2, pillarDefault1, pillarDefault2},
         0},
    };
    for (const Case& c : cases) {
        const auto got = DecorRoom::atEntry(c.bought, c.level, pos);
        EXPECT_EQ(got, c.pieces) << c.what << "\n" << describe(got);
        EXPECT_EQ(DecorRoom::wallpaper(c.bought, c.level), c.wallpaper) << c.what;
    }
}

TEST(DecorRoom, every_pair_has_a_mirrored_second_half_on_its_own_table) {
    const auto& pos = shippedPositions();
    // Starts at 1 because each category in the loop must place at least one piece, and the
    // wallpaper places none.
    for (int c = 1; c < DecorIDs::TOTAL_CATEGORIES; ++c)
        for (int k = 0; k < 3; ++k) {
            const auto pieces = DecorRoom::placed(c, k, pos);
            const std::string& stem = DecorIDs::decorNames[static_cast<std::size_t>(c)];
            // An ASSERT, since the lines below index into pieces.
            ASSERT_EQ(pieces.size(), DecorIDs::hasPairDecorItem(stem) ? 2u : 1u) << stem;
            EXPECT_EQ(pieces[0].texture, stem + "_" + std::to_string(k + 1));
            EXPECT_GT(pieces[0].scaleX, 0);
            if (pieces.size() == 2) {
                EXPECT_EQ(pieces[1].key, stem + "Pair2");
                EXPECT_LT(pieces[1].scaleX, 0) << stem;
                // Second halves stand on the right of the room.
                EXPECT_GT(pieces[1].x, 512) << stem;
            }
        }
    // The desk has no second half and gets 0, but so does the flag, so 0 alone does not tell
    // whether a pair exists.
    EXPECT_EQ(DecorRoom::getIDforSecondPair("flag"), 0);
    EXPECT_EQ(DecorRoom::getIDforSecondPair("throne"), 7);
    EXPECT_EQ(DecorRoom::getIDforSecondPair("desk"), 0);
    EXPECT_TRUE(DecorRoom::placed(DecorIDs::WALLPAPER, 0, pos).empty());
    // An option past 2 places nothing here, whereas atEntry falls back to option 1.
    EXPECT_TRUE(DecorRoom::placed(DecorIDs::PILLAR, 3, pos).empty());
}

TEST(DecorRoom, flames_by_the_option_on_show) {
    struct Case {
        int option;
        int start, count;
        float size, spread;
    };
    // Each option has its own run in the shared position array: 0 to 1, 2 to 9 and 10 to 11. A
    // changed count therefore moves the start of the runs after it.
    for (const Case& c : {Case{0, 0, 2, 25, 12}, Case{1, 2, 8, 8.39f, 0}, Case{2, 10, 2, 20, 2}}) {
        const auto set = DecorRoom::candles(c.option);
        EXPECT_EQ(set.start, c.start) << c.option;
        EXPECT_EQ(set.count, c.count) << c.option;
        EXPECT_FLOAT_EQ(set.size, c.size) << c.option;
        EXPECT_FLOAT_EQ(set.spreadX, c.spread) << c.option;
        EXPECT_LE(set.start + set.count, static_cast<int>(DecorRoom::CANDLE_PARTICLE_POSX.size()));
    }
    struct Chandelier {
        const char* what;
        std::vector<int> bought, level;
        int start, count;
    };
    // The mask only says what is owned; level picks the run to light. With nothing owned the count
    // is 0, although level 0 would otherwise mean option 1.
    for (const Chandelier& c :
         {Chandelier{"none owned", slots({}), slots({}), 0, 0},
          Chandelier{"option 1", slots({{DecorIDs::CHANDELIER, 4}}), slots({}), 0, 7},
          Chandelier{"option 2", slots({{DecorIDs::CHANDELIER, 6}}), slots({{DecorIDs::CHANDELIER, 1}}), 7, 6},
          Chandelier{"option 3", slots({{DecorIDs::CHANDELIER, 7}}), slots({{DecorIDs::CHANDELIER, 2}}), 13, 6}}) {
        const auto set = DecorRoom::chandelier(c.bought, c.level);
        EXPECT_EQ(set.start, c.start) << c.what;
        EXPECT_EQ(set.count, c.count) << c.what;
    }
}

TEST(DecorIDs, names_stems_and_defaults) {
    EXPECT_EQ(DecorIDs::getDecorNameByID(DecorIDs::FLAG), "Banner");
    EXPECT_EQ(DecorIDs::getDecorNameByID(DecorIDs::DOORWAY_FRAME), "Archway");
    // One past the last category and one below the first both give a word instead of an
    // out-of-range read.
    EXPECT_EQ(DecorIDs::getDecorNameByID(15), "Invalid");
    EXPECT_EQ(DecorIDs::getDecorNameByID(-1), "Invalid");
    EXPECT_EQ(DecorIDs::decorNames[DecorIDs::FENCE], "stoneFence");
    EXPECT_TRUE(DecorIDs::hasPairDecorItem("candleHolder"));
    EXPECT_FALSE(DecorIDs::hasPairDecorItem("desk"));
    EXPECT_TRUE(DecorIDs::hasDefault(DecorIDs::ROYAL_RUG));
    EXPECT_FALSE(DecorIDs::hasDefault(DecorIDs::THRONE));
    // The bits run backwards: a saved 4 means that option 1 is owned, and a saved 1 means option
    // 3.
    EXPECT_EQ(DecorIDs::optionBit(1), 4);
    EXPECT_EQ(DecorIDs::optionBit(3), 1);
}

}  // namespace
