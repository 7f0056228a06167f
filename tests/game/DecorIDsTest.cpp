/*
 * Checks the unlock rules of the decoration options and the reader of the decoration catalogue.
 * The rule tests write a player's figures straight into TPlayerData and then ask
 * DecorIDs::metRequirement(), which reads that shared state, so it is reset around each test and
 * again by every apply(). The catalogue test needs no player: it parses a small XML text built in
 * place and reads rows by category and option, checking either the values or the reason for a
 * refusal.
 */
#include "game/DecorIDs.h"

#include "game/SaveFixture.h"
#include "runtime/xml/XmlDocument.h"

namespace game::test {
namespace {

// One figure of the profile the rule of an option looks at.
struct Profile {
    // -1 stands for no category bought. In the mask, 4 is option 1 and 1 is option 3, as
    // optionBit() gives them, so 5 means options 1 and 3, and 7 all three.
    int category = -1, mask = 0;  // a category's bought mask
    int total = 0, level = 1, stars = 0;
};

class DecorIDsTest : public ::testing::Test {
protected:
    void SetUp() override { resetGameState(); }
    void TearDown() override { resetGameState(); }

    // Resets first, so a figure from the previous case cannot satisfy the next one. The total is
    // set apart from the masks and need not agree with them, which lets a case test one figure
    // alone.
    static void apply(const Profile& s) {
        TPlayerData::reset();
        auto& p = TPlayerData::state();
        p.decorItemBought.assign(DecorIDs::TOTAL_DECOR_ITEM, 0);
        if (s.category >= 0) p.decorItemBought[static_cast<std::size_t>(s.category)] = s.mask;
        p.decorItemBoughtTotal = s.total;
        p.playerLevel = s.level;
        p.achievementStarsEarned = s.stars;
    }
};

// Every option's rule, just short of it and just met (a category whose rule always holds has
// no short side).
TEST_F(DecorIDsTest, every_unlock_rule_holds_exactly_from_its_threshold) {
    using D = DecorIDs;
    struct Case {
        int id, option;
        std::optional<Profile> shortOf;
        Profile met;
    };
    // DESK option 1 is refused with mask 7 of WALLPAPER because its rule looks at FLOWER_POT.
    // FLOWER_POT option 3 is refused with mask 6 because bit 1 is absent, and THRONE option 1
    // needs 5 in PILLAR, so mask 1 lacks the bit of option 1. Level, star and total rules are
    // tried at the threshold and one below it, such as 5 and 4 for DESK option 3.
    const Case cases[] = {
        {D::WALLPAPER, 1, std::nullopt, {}},
        {D::WALLPAPER, 2, std::nullopt, {}},
        {D::WALLPAPER, 3, std::nullopt, {}},
        {D::FLOWER_POT, 1, Profile{}, {D::WALLPAPER, 4}},
        {D::FLOWER_POT, 2, Profile{}, {D::WALLPAPER, 1}},
        {D::FLOWER_POT, 3, Profile{D::WALLPAPER, 6}, {D::WALLPAPER, 1}},
        {D::DESK, 1, Profile{D::WALLPAPER, 7}, {D::FLOWER_POT, 2}},
        {D::DESK, 2, Profile{}, {D::FLOWER_POT, 1}},
        {D::DESK, 3, Profile{.level = 4}, {.level = 5}},
        {D::FLAG, 1, Profile{D::FLOWER_POT, 7}, {D::DESK, 4}},
        {D::FLAG, 2, Profile{}, {D::DESK, 1}},
        {D::FLAG, 3, Profile{.stars = 1}, {.stars = 2}},
        {D::FENCE, 1, Profile{.total = 5}, {.total = 6}},
        {D::FENCE, 2, Profile{.total = 5}, {.total = 6}},
        {D::FENCE, 3, Profile{.level = 9}, {.level = 10}},
        {D::ROOM_DIVIDER, 1, Profile{}, {D::FENCE, 2}},
        {D::ROOM_DIVIDER, 2, Profile{}, {D::FENCE, 4}},
        {D::ROOM_DIVIDER, 3, Profile{D::FENCE, 6}, {D::FENCE, 5}},
        {D::STANDING_CANDLE, 1, Profile{}, {D::ROOM_DIVIDER, 4}},
        {D::STANDING_CANDLE, 2, Profile{}, {D::ROOM_DIVIDER, 1}},
        {D::STANDING_CANDLE, 3, Profile{.level = 14}, {.level = 15}},
        {D::WALL_TORCH, 1, Profile{.total = 11}, {.total = 12}},
        {D::WALL_TORCH, 2, Profile{.total = 11}, {.total = 12}},
        {D::WALL_TORCH, 3, Profile{D::STANDING_CANDLE, 6}, {D::STANDING_CANDLE, 3}},
        {D::DOORWAY_FRAME, 1, Profile{}, {D::WALL_TORCH, 1}},
        {D::DOORWAY_FRAME, 2, Profile{D::STANDING_CANDLE, 4}, {D::STANDING_CANDLE, 5}},
        {D::DOORWAY_FRAME, 3, Profile{.level = 19}, {.level = 20}},
        {D::CURTAIN, 1, Profile{}, {D::DOORWAY_FRAME, 2}},
        {D::CURTAIN, 2, Profile{.stars = 5}, {.stars = 6}},
        {D::CURTAIN, 3, Profile{D::DOORWAY_FRAME, 4}, {D::DOORWAY_FRAME, 1}},
        {D::CHANDELIER, 1, Profile{}, {D::CURTAIN, 4}},
        {D::CHANDELIER, 2, Profile{D::DOORWAY_FRAME, 1}, {D::DOORWAY_FRAME, 6}},
        {D::CHANDELIER, 3, Profile{.level = 24}, {.level = 25}},
        {D::ROYAL_RUG, 1, Profile{}, {D::CHANDELIER, 1}},
        {D::ROYAL_RUG, 2, Profile{.total = 19}, {.total = 20}},
        {D::ROYAL_RUG, 3, Profile{D::CHANDELIER, 6}, {D::CHANDELIER, 7}},
        {D::PILLAR, 1, Profile{D::ROYAL_RUG, 2}, {D::ROYAL_RUG, 3}},
        {D::PILLAR, 2, Profile{D::CHANDELIER, 6}, {D::CHANDELIER, 7}},
        {D::PILLAR, 3, Profile{.level = 29}, {.level = 30}},
        {D::THRONE, 1, Profile{D::PILLAR, 1}, {D::PILLAR, 5}},
        {D::THRONE, 2, Profile{.stars = 11}, {.stars = 12}},
        {D::THRONE, 3, Profile{.level = 39}, {.level = 40}},
        {D::KNIGHT, 1, Profile{D::PILLAR, 6}, {D::PILLAR, 7}},
        {D::KNIGHT, 2, Profile{.total = 29}, {.total = 30}},
        {D::KNIGHT, 3, Profile{.level = 49}, {.level = 50}},
    };
    // 15 categories with 3 options each; a row dropped from the table fails here instead of
    // leaving a rule untested.
    ASSERT_EQ(std::size(cases), 45u);
    for (const Case& c : cases) {
        SCOPED_TRACE(DecorIDs::getDecorNameByID(c.id) + " " + std::to_string(c.option));
        if (c.shortOf) {
            apply(*c.shortOf);
            EXPECT_FALSE(DecorIDs::metRequirement(c.id, c.option)) << "short of the rule";
        }
        apply(c.met);
        EXPECT_TRUE(DecorIDs::metRequirement(c.id, c.option)) << "rule met";
    }
}

TEST_F(DecorIDsTest, the_first_debug_profile_meets_every_rule_and_unknown_ids_none) {
    // With nothing bought at level 1, the rules past WALLPAPER can hold only through the player
    // name set next.
    apply({});
    TPlayerData::state().playerName = "GrAbEvErY";
    for (int id = 0; id < DecorIDs::TOTAL_CATEGORIES; ++id)
        for (int o = 1; o <= 3; ++o) EXPECT_TRUE(DecorIDs::metRequirement(id, o)) << id << " " << o;
    // The second debug name shortens nothing here.
    TPlayerData::state().playerName = "PaNtHeRkItEs";
    EXPECT_FALSE(DecorIDs::metRequirement(DecorIDs::FLOWER_POT, 1));

    // A profile that meets every rule of the fifteen still unlocks nothing past them.
    apply({.total = 45, .level = 99, .stars = 36});
    auto& p = TPlayerData::state();
    // Every mask is 7 on top of the high figures, so a refusal below comes from the id or option
    // and not from a figure that is too low. WALLPAPER's options 1 to 3 hold even for a new
    // player, which makes 0 and 4 pure range checks.
    p.decorItemBought.assign(DecorIDs::TOTAL_DECOR_ITEM, 7);
    for (int id = 15; id < DecorIDs::TOTAL_DECOR_ITEM; ++id)
        for (int o = 1; o <= 3; ++o) EXPECT_FALSE(DecorIDs::metRequirement(id, o)) << id;
    EXPECT_FALSE(DecorIDs::metRequirement(-1, 1));
    EXPECT_FALSE(DecorIDs::metRequirement(DecorIDs::WALLPAPER, 0));
    EXPECT_FALSE(DecorIDs::metRequirement(DecorIDs::WALLPAPER, 4));

    EXPECT_EQ(DecorIDs::getDecorNameByID(15), "Invalid");
    EXPECT_EQ(DecorIDs::getDecorNameByID(-1), "Invalid");
    EXPECT_EQ(DecorIDs::getDecorNameByID(DecorIDs::DOORWAY_FRAME), "Archway");
    // For categories with a rule on the total, getRequirement() gives the same 6, 12, 20 and 30 as
    // the table of rules above; the other categories tried here and the unknown id 15 give 0.
    const std::pair<int, int> counted[] = {
        {DecorIDs::FENCE, 6},     {DecorIDs::WALL_TORCH, 12}, {DecorIDs::ROYAL_RUG, 20}, {DecorIDs::KNIGHT, 30},
        {DecorIDs::WALLPAPER, 0}, {DecorIDs::CURTAIN, 0},     {DecorIDs::THRONE, 0},     {15, 0}};
    for (auto [id, target] : counted) EXPECT_EQ(DecorIDs::getRequirement(id), target) << id;
}

TEST_F(DecorIDsTest, constants_are_reachable_by_name_and_coin_categories_are_the_eight) {
    int coins = 0;
    for (int id = 0; id < DecorIDs::TOTAL_CATEGORIES; ++id) coins += DecorIDs::toPurchase(id) ? 1 : 0;
    EXPECT_EQ(coins, 8);
    EXPECT_FALSE(DecorIDs::toPurchase(DecorIDs::DESK));
    EXPECT_TRUE(DecorIDs::toPurchase(DecorIDs::ROYAL_RUG));
    EXPECT_FALSE(DecorIDs::toPurchase(15));
    EXPECT_EQ(DecorIDs::byName("KNIGHT"), DecorIDs::KNIGHT);
    EXPECT_EQ(DecorIDs::byName("Knight"), std::nullopt);
    EXPECT_EQ(DecorIDs::optionBit(1), 4);
    EXPECT_EQ(DecorIDs::optionBit(3), 1);
}

// The catalogue reader refuses what it cannot charge or build from, and says why.
TEST_F(DecorIDsTest, catalogue_reader_refuses_missing_rows_and_numbers_that_are_not_whole) {
    // The rows share one number and one category text, so the reader can tell them apart only by
    // position.
    auto row = [](const char* price, const char* wood) {
        return std::string("<Decor><No>1</No><Category>Wallpaper 1</Category><Price>") + price +
               "</Price><Material_Wood>" + wood +
               "</Material_Wood><Material_Nail>0</Material_Nail><Material_Stone>0</Material_Stone><Text>A "
               "wall</Text><Requirements>None</Requirements><Effect>None</Effect></Decor>";
    };
    // A fraction, letters, a negative amount and an empty cell each refuse their row, while the
    // blanks around 40 are ignored.
    const std::string text = "<xml>" + row("200", "0") + row("12.5", "0") + row("abc", "0") + row("300", "-3") +
                             row("", "0") + row(" 40 ", "7") + "</xml>";
    auto doc = rt::XmlDocument::parse(text);
    ASSERT_TRUE(doc);
    struct Case {
        int option_row;  // 0-based position
        bool ok;
        int price, wood;
    };
    const Case cases[] = {{0, true, 200, 0}, {1, false, 0, 0}, {2, false, 0, 0},
                          {3, false, 0, 0},  {4, false, 0, 0}, {5, true, 40, 7}};
    for (const Case& c : cases) {
        std::string why;
        // Three consecutive rows belong to one category: position 4 gives 4 / 3 = 1 and 4 % 3 + 1
        // = 2, the second option of category 1.
        const auto r = DecorIDs::readRow(*doc, c.option_row / 3, c.option_row % 3 + 1, &why);
        ASSERT_EQ(r.has_value(), c.ok) << "row " << c.option_row << ": " << why;
        if (!r) {
            // The reason counts rows from 1, so position 1 must be reported as row 2.
            EXPECT_NE(why.find("row " + std::to_string(c.option_row + 1)), std::string::npos) << why;
            continue;
        }
        EXPECT_EQ(r->price, c.price);
        EXPECT_EQ(r->wood, c.wood);
        EXPECT_EQ(r->title, "Wallpaper 1");
        EXPECT_EQ(r->effect, "None");
    }
    std::string why;
    EXPECT_FALSE(DecorIDs::readRow(*doc, DecorIDs::FLOWER_POT, 1 + 3, &why));
    // The document ends after six rows, enough for two categories, so DESK has no row to read.
    EXPECT_FALSE(DecorIDs::readRow(*doc, DecorIDs::DESK, 1, &why));
    EXPECT_NE(why.find("missing"), std::string::npos) << why;
}

}  // namespace
}  // namespace game::test
