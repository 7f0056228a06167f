/*
 * Checks when a touch counts as a tap, which sound a find plays, and when a run of quick finds
 * meets its target. These are plain calls on tables, with no fixture.
 */
#include "game/hiddenobject/HOTapRules.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

TEST(HOTapRules, a_touch_that_moved_twenty_units_on_an_axis_is_no_tap) {
    struct Case {
        float dx, dy;
        bool tap;
    };
    // Each axis is judged alone and must stay below 20: 19.5 on both is about 27.6 in a straight
    // line, yet still a tap.
    for (const Case& c : {Case{0, 0, true}, Case{19, 0, true}, Case{-19, 19, true}, Case{20, 0, false},
                          Case{0, -20, false}, Case{19.5f, 19.5f, true}})
        EXPECT_EQ(HOTapRules::isTap(300, 200, 300 + c.dx, 200 + c.dy), c.tap) << c.dx << "," << c.dy;
}

TEST(HOTapRules, found_sounds_climb_with_the_combo_up_to_eight) {
    for (int combo = 0; combo < 10; ++combo)
        EXPECT_EQ(HOTapRules::foundSound(combo, false), "item_found_" + std::to_string(std::min(combo + 1, 8)));
    const std::string logo = HOTapRules::foundSound(3, true);
    EXPECT_TRUE(logo == "logo_found_1" || logo == "logo_found_2") << logo;
}

TEST(HOTapRules, quick_finds_sum_the_last_intervals_against_the_target_limit) {
    struct Case {
        int target;
        std::vector<double> intervals;
        bool met;
    };
    // A target of n sums the last n - 1 intervals, so the 5.0 in the first row drops out. The
    // limit itself counts as met: for target 2, 1.0 passes and 1.1 fails.
    const Case cases[] = {
        {4, {5.0, 0.6, 0.6, 0.7}, true},   // 1.9 s
        {4, {5.0, 0.7, 0.7, 0.7}, false},  // 2.1 s
        {2, {9.0, 1.0}, true},
        {2, {1.1}, false},
        {4, {1.5}, true},  // fewer than three: all of them
        {8, {0.1, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5}, false},
        {8, {9.0, 0.4, 0.4, 0.4, 0.4, 0.4, 0.4, 0.4}, true},
        {3, {0.1, 0.1}, false},  // not a target of this task
    };
    for (const Case& c : cases) EXPECT_EQ(HOTapRules::quickFindsMet(c.target, c.intervals), c.met) << c.target;
}

}  // namespace
}  // namespace game::test
