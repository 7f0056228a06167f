#include "game/hiddenobject/HOMissRules.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

TEST(HOMissRules, a_coin_pays_a_fifth_of_modifier_and_tier_rounded_up) {
    struct Case {
        int modifier, tier, pay;
    };
    // Modifier + tier 5, 6, 9 and 13; the tier is already inside the modifier and counts twice.
    for (const Case& c : {Case{5, 0, 1}, Case{5, 1, 2}, Case{7, 2, 2}, Case{10, 3, 3}, Case{0, 0, 0}})
        EXPECT_EQ(HOMissRules::coinPay(c.modifier, c.tier), c.pay) << c.modifier << "+" << c.tier;
}

TEST(HOMissRules, a_coin_swings_away_from_the_screen_edges_and_else_as_drawn) {
    EXPECT_EQ(HOMissRules::coinSwing(501, 1), -100);
    EXPECT_EQ(HOMissRules::coinSwing(99, 2), 100);
    EXPECT_EQ(HOMissRules::coinSwing(300, 1), 100);
    EXPECT_EQ(HOMissRules::coinSwing(300, 2), -100);
    EXPECT_EQ(HOMissRules::coinSwing(500, 2), -100);  // 500 is not "over 500": as drawn
    EXPECT_EQ(HOMissRules::coinSwing(100, 1), 100);
    EXPECT_EQ(HOMissRules::coinTextTargetY(35), 85);
    EXPECT_EQ(HOMissRules::coinTextTargetY(300), 250);
}

TEST(HOMissRules, the_fifth_miss_in_a_row_shows_the_penalty_unless_a_dialogue_box_shows) {
    EXPECT_FALSE(HOMissRules::showsPenalty(4, false));
    EXPECT_TRUE(HOMissRules::showsPenalty(5, false));
    EXPECT_FALSE(HOMissRules::showsPenalty(5, true));
    EXPECT_TRUE(HOMissRules::showsPenalty(6, false));  // the first miss after the box closed
}

}  // namespace
}  // namespace game::test
