// The decor catalogue against what the shop charges and shows: the price a row shows is the
// price the shop charges (past the wallpapers, which show more than they cost), the first rows
// read as the catalogue was first written, and only the rules that count acquired options
// say "decor items" (the shop follows those with a progress count).
#include "game/DecorIDs.h"
#include "game/screens/DecorScreen.h"
#include "runtime/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using game::DecorIDs;

// The whole file is read into memory before it is parsed. A file that cannot be opened adds
// nothing to the stream, so the parser then gets an empty text; each test asserts the result
// before it dereferences it.
std::optional<rt::XmlDocument> catalogue() {
    std::stringstream ss;
    ss << std::ifstream(std::filesystem::path(CASTLE_DATA_DIR) / "Vallor_Decor.xml").rdbuf();
    return rt::XmlDocument::parse(ss.str());
}

TEST(DecorCatalogue, shown_prices_are_the_charged_ones_past_the_wallpapers) {
    const auto doc = catalogue();
    ASSERT_TRUE(doc);
    // Asserted before the loop because the rows are addressed as 15 categories of three options
    // each.
    ASSERT_EQ(doc->root().children("Decor").size(), 45u);
    for (int i = 0; i < 45; ++i) {
        // Categories count from 0 and options from 1, so i = 7 gives category 2, option 2, which
        // is the row of "Desk 2".
        const int c = i / 3, o = i % 3 + 1;
        std::string why;
        const auto row = DecorIDs::readRow(*doc, c, o, &why);
        // This has to be fatal, since the row is dereferenced right below; the reason the reader
        // gave is printed with it.
        ASSERT_TRUE(row) << why;
        const int charged = game::DecorScreen::decorPrices[static_cast<std::size_t>(i)];
        // The three options of category 0 must show strictly more than they cost; an equal price
        // fails here, while every later row must match exactly.
        if (i < 3) {
            EXPECT_GT(row->price, charged) << row->title;
        } else {
            EXPECT_EQ(row->price, charged) << row->title << ": shown and charged prices differ";
        }
    }
}

TEST(DecorCatalogue, first_rows_and_counted_rules_read_as_the_shop_expects) {
    const auto doc = catalogue();
    ASSERT_TRUE(doc);
    struct Want {
        const char* title;
        int price, wood, nail, stone;
        const char* requirements;
    };
    // The entries stand in the order the loop derives from i, three options to a category; moving
    // one compares it with another row.
    const Want first[] = {
        {"Wallpaper 1", 200, 0, 0, 0, "None"},
        {"Wallpaper 2", 350, 0, 0, 0, "None"},
        {"Wallpaper 3", 450, 0, 0, 0, "None"},
        {"Flower Pot 1", 250, 0, 0, 0, "Own a Wallpaper to unlock"},
        {"Flower Pot 2", 500, 0, 0, 0, "Own a Wallpaper to unlock"},
        {"Flower Pot 3", 800, 0, 0, 0, "Own Wallpaper #3 to unlock"},
        {"Desk 1", 400, 15, 10, 5, "Own a Flower Pot to unlock"},
        {"Desk 2", 650, 20, 15, 10, "Own a Flower Pot to unlock"},
        {"Desk 3", 1000, 30, 20, 15, "Player Level 5 to unlock"},
    };
    for (int i = 0; i < 9; ++i) {
        const auto row = DecorIDs::readRow(*doc, i / 3, i % 3 + 1);
        ASSERT_TRUE(row);
        const Want& w = first[i];
        EXPECT_EQ(row->title, w.title);
        EXPECT_EQ(row->price, w.price) << w.title;
        EXPECT_EQ(row->wood, w.wood) << w.title;
        EXPECT_EQ(row->nail, w.nail) << w.title;
        EXPECT_EQ(row->stone, w.stone) << w.title;
        EXPECT_EQ(row->requirements, w.requirements) << w.title;
        EXPECT_EQ(row->effect, "None") << w.title;
    }
    const auto banner = DecorIDs::readRow(*doc, DecorIDs::FLAG, 1);
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->title, "Banner 1");
    EXPECT_EQ(banner->price, 600);
    EXPECT_EQ(banner->wood, 0);

    // Exactly the options whose rule counts acquired options.
    const std::pair<int, int> counted[] = {{DecorIDs::FENCE, 1},      {DecorIDs::FENCE, 2},
                                           {DecorIDs::WALL_TORCH, 1}, {DecorIDs::WALL_TORCH, 2},
                                           {DecorIDs::ROYAL_RUG, 2},  {DecorIDs::KNIGHT, 2}};
    // Every option is visited, not just the listed ones, so a rule that says "decor items" without
    // being in the list fails as well as a listed one that doesn't say it.
    for (int c = 0; c < DecorIDs::TOTAL_CATEGORIES; ++c)
        for (int o = 1; o <= 3; ++o) {
            const auto row = DecorIDs::readRow(*doc, c, o);
            ASSERT_TRUE(row);
            const bool says = row->requirements.find("decor items") != std::string::npos;
            const bool counts = std::find(std::begin(counted), std::end(counted), std::pair{c, o}) != std::end(counted);
            EXPECT_EQ(says, counts) << row->title << ": " << row->requirements;
            if (counts) {
                // The target is looked up by category alone, so both listed options of FENCE must
                // name the same number in their text.
                EXPECT_NE(row->requirements.find(std::to_string(DecorIDs::getRequirement(c))), std::string::npos)
                    << row->title << " names another target than " << DecorIDs::getRequirement(c);
            }
        }
}

}  // namespace
