/*
 * Checks how a counter and the number of tiers already claimed turn into stars, a claimable flag
 * and a progress bar. Stars follow the counter alone, claimable needs a reached tier beyond the
 * claimed ones, and the bar depends on both.
 */
#include "game/screens/AchievementTiers.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

TEST(AchievementTiers, tier_evaluation_and_claims_follow_the_counter_in_order) {
    const std::vector<int> three{1000, 2500, 5000};
    const std::vector<int> trophy{11};
    struct Case {
        const char* what;
        int counter, claimed;
        const std::vector<int>* targets;
        // The array has three places whatever the number of targets; a trophy with one tier leaves
        // the last two false.
        std::array<bool, 3> stars;
        bool claimable;
        double share;
        int count, target, holders;
    };
    // The bar's count is capped at its target and the share is count / target: 1000 / 2500 is 0.4.
    // Claims can move the target as well: at 9000 it is 5000 with none claimed but 2500 with two.
    const Case cases[] = {
        {"nothing yet", 0, 0, &three, {false, false, false}, false, 0.0, 0, 1000, 3},
        {"first tier pending", 1000, 0, &three, {true, false, false}, true, 0.4, 1000, 2500, 3},
        {"first claimed, halfway on", 1250, 1, &three, {true, false, false}, false, 0.5, 1250, 2500, 3},
        {"past all, none claimed", 9000, 0, &three, {true, true, true}, true, 1.0, 5000, 5000, 3},
        {"past all, two claimed", 9000, 2, &three, {true, true, true}, true, 1.0, 2500, 2500, 3},
        {"all claimed", 9000, 3, &three, {true, true, true}, false, 1.0, 5000, 5000, 3},
        {"claimed tier but counter below next", 2499, 1, &three, {true, false, false}, false, 0.9996, 2499, 2500, 3},
        {"trophy short", 10, 0, &trophy, {false, false, false}, false, 10.0 / 11, 10, 11, 1},
        {"trophy pending", 11, 0, &trophy, {true, false, false}, true, 1.0, 11, 11, 1},
        {"trophy claimed", 11, 1, &trophy, {true, false, false}, false, 1.0, 11, 11, 1},
    };
    for (const Case& c : cases) {
        const auto v = AchievementTiers::evaluate(c.counter, c.claimed, *c.targets);
        EXPECT_EQ(v.stars, c.stars) << c.what;
        EXPECT_EQ(v.claimable, c.claimable) << c.what;
        EXPECT_NEAR(v.barShare, c.share, 1e-3) << c.what;
        EXPECT_EQ(v.barCount, c.count) << c.what;
        EXPECT_EQ(v.barTarget, c.target) << c.what;
        EXPECT_EQ(v.holders, c.holders) << c.what;
    }
}

}  // namespace
}  // namespace game::test
