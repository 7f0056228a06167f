/*
 * Checks the daily bonus prizes by scripting the shared random draws instead of relying on chance.
 * Each prize uses two draws, one that picks the entry and one that decides the doubling, and the
 * tests lay them out in that order before calling the rules. An empty script afterwards shows that
 * exactly the expected number of draws was taken.
 */
#include "game/minigames/DailyBonusRules.h"

#include "game/TGlobalClass.h"
#include "game/base/ResetAllState.h"

#include <gtest/gtest.h>

#include <numeric>

namespace game::test {
namespace {

using Rules = DailyBonusRules;
using Prize = Rules::Prize;

class DailyBonusRulesTest : public testing::Test {
protected:
    // The script lives in static state, so it is cleared on both sides of each test; a leftover
    // draw would otherwise feed the next one.
    void SetUp() override { resetAllState(); }
    void TearDown() override { resetAllState(); }
    static void lay(std::initializer_list<int> draws) {
        for (int v : draws) TGlobalClass::scriptedDraws.push_back({TGlobalClass::ScriptedDraw::Kind::Value, v});
    }
};

TEST_F(DailyBonusRulesTest, each_band_draws_from_its_table) {
    struct Case {
        int level;
        std::initializer_list<int> draws;  // the code's draw, then the doubling draw
        Prize prize;
    };
    // The cases sit on the edges of the bands (10 and 11, 20 and 21, 30 and 31) and of the
    // weights: at level 11 a draw of 40 still gives 150 coins and 41 already gives 300. A second
    // draw of 2 doubles the amount, so 55 at level 31 yields 3000 where the entry itself holds
    // 1500.
    const Case cases[] = {
        {1, {0, 1}, {"coins", 50}},    {10, {3, 2}, {"hint1", 2}},     {10, {2, 2}, {"materials", 40}},
        {10, {1, 1}, {"exp", 10}},     {11, {0, 1}, {"coins", 150}},   {11, {40, 1}, {"coins", 150}},
        {11, {41, 1}, {"coins", 300}}, {20, {200, 2}, {"hint2", 2}},   {21, {0, 1}, {"coins", 200}},
        {30, {200, 1}, {"hint3", 1}},  {31, {55, 2}, {"coins", 3000}}, {31, {54, 1}, {"coins", 600}},
        {50, {200, 1}, {"hint3", 1}},
    };
    for (const Case& c : cases) {
        lay(c.draws);
        EXPECT_EQ(Rules::getPrize(c.level), c.prize) << "level " << c.level << " draw " << *c.draws.begin();
        EXPECT_TRUE(TGlobalClass::scriptedDraws.empty());
    }
    // Each weighted list covers the 201 values of its draw.
    for (const auto* w : {&Rules::prizeChance1, &Rules::prizeChance2, &Rules::prizeChance3})
        EXPECT_EQ(std::accumulate(w->begin(), w->end(), 0), 200);
    EXPECT_TRUE(TGlobalClass::scriptedDrawError.empty());
}

TEST_F(DailyBonusRulesTest, boxes_one_and_two_are_drawn_again_while_a_prize_repeats) {
    // Box 0: 50 coins. Box 1: 50 coins again, then 100 coins (same kind, other amount: kept).
    // Box 2: 50 coins, 100 coins, then 10 experience.
    lay({0, 1, 0, 1, 0, 2, 0, 1, 0, 2, 1, 1});
    // The twelve values make six prizes for three boxes: one for box 0, two for box 1 and three
    // for box 2, which is compared with both earlier boxes.
    const auto boxes = Rules::drawBoxes(5);
    EXPECT_EQ(boxes[0], (Prize{"coins", 50}));
    EXPECT_EQ(boxes[1], (Prize{"coins", 100}));
    EXPECT_EQ(boxes[2], (Prize{"exp", 10}));
    EXPECT_TRUE(TGlobalClass::scriptedDraws.empty());
}

TEST_F(DailyBonusRulesTest, icons_grow_at_levels_10_and_20) {
    // Both sides of each step are listed, so a limit shifted by one level fails.
    const std::pair<int, int> cases[] = {{1, 4}, {9, 4}, {10, 5}, {19, 5}, {20, 6}, {50, 6}};
    for (const auto& [level, n] : cases) EXPECT_EQ(Rules::iconCount(level), n) << level;
}

}  // namespace
}  // namespace game::test
