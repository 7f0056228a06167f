/*
 * Checks the end-of-level rules one call at a time: pay, winning, the window shown, the tasks
 * counted and the counters kept. Each rule gets its input as arguments, so the tests need no
 * fixture and can run in any order. Most expected numbers sit on a boundary or on a rounding step,
 * which is where a rewritten formula would first differ.
 */
#include "game/hiddenobject/HOLevelEndRules.h"

#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/QuestID.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

using R = HOLevelEndRules;

TEST(HOLevelEndRules, experience_is_modifier_times_half_the_level_and_half_again_under_the_amulet) {
    EXPECT_EQ(R::experience(7, 5, false), 17);  // 7 x 2.5, truncated
    // Truncation happens before the half is added: 17.5 x 1.5 would end at 26, while 17 + 8 gives
    // 25.
    EXPECT_EQ(R::experience(7, 5, true), 25);   // 17 + 17 / 2, truncated
    EXPECT_EQ(R::experience(5, 1, false), 2);   // a first-level player earns 2.5, truncated
    EXPECT_EQ(R::experience(5, 3, true), 10);   // 7 + 7 / 2, truncated
}

TEST(HOLevelEndRules, the_time_bonus_scales_the_shown_money_by_the_time_left_and_is_never_negative) {
    EXPECT_EQ(R::timeBonus(100, 30, 60), 50);
    // 20 / 60 in whole numbers would be 0, so the share of time has to keep its fraction until the
    // end.
    EXPECT_EQ(R::timeBonus(99, 20, 60), 33);
    // The large sum matters: 5000 x -0.02 / 60 is about -1.67, which truncation alone would leave
    // at -1, so only a floor at zero gives 0.
    EXPECT_EQ(R::timeBonus(5000, -0.02, 60), 0);  // a time-up one frame below zero
    EXPECT_EQ(R::timeBonus(100, 60, 60), 100);
    EXPECT_EQ(R::timeBonus(100, 10, 0), 0);  // no time at all: nothing, no division
}

TEST(HOLevelEndRules, a_level_is_won_by_kind_of_play) {
    struct Case {
        bool challengeFailed, cannotFail, listedEmpty, timesUp, won;
    };
    const Case cases[] = {
        {false, true, false, true, true},     // story: always won, time up or not
        {false, false, true, false, true},    // every item listed out in time
        {false, false, true, true, false},    // the time ran out first
        {false, false, false, false, false},  // items left
        {true, true, true, false, false},     // the prince challenge failed it
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::won(c.challengeFailed, c.cannotFail, c.listedEmpty, c.timesUp), c.won)
            << c.challengeFailed << c.cannotFail << c.listedEmpty << c.timesUp;
    // A failure needs both flags, express mode and a count below 15. Each later line breaks one of
    // these conditions, and 15 itself already passes.
    EXPECT_TRUE(R::challengeFailed(true, true, ConstClass::EXPRESS_MODE, 14));
    EXPECT_FALSE(R::challengeFailed(true, true, ConstClass::EXPRESS_MODE, 15));
    EXPECT_FALSE(R::challengeFailed(true, false, ConstClass::EXPRESS_MODE, 0));
    EXPECT_FALSE(R::challengeFailed(true, true, ConstClass::CLASSIC_MODE, 0));
    EXPECT_FALSE(R::challengeFailed(false, true, ConstClass::EXPRESS_MODE, 0));
}

TEST(HOLevelEndRules, the_result_window_follows_the_kind_of_play) {
    EXPECT_EQ(R::resultWindow(true, false, false, 3), R::ResultWindow::Complete);
    EXPECT_EQ(R::resultWindow(true, true, false, 3), R::ResultWindow::CompleteQuest);
    EXPECT_EQ(R::resultWindow(true, false, true, 13), R::ResultWindow::CompleteExtras);
    // The last argument picks between the two extras windows at 14. It counts only for a won play,
    // as the next line passes 14 and still gets the failure window.
    EXPECT_EQ(R::resultWindow(true, false, true, 14), R::ResultWindow::CompleteExtrasAll);
    EXPECT_EQ(R::resultWindow(false, false, true, 14), R::ResultWindow::ExtrasFailed);
    EXPECT_EQ(R::resultWindow(false, true, false, 0), R::ResultWindow::Failed);
}

TEST(HOLevelEndRules, won_plays_count_the_tasks_of_their_modes) {
    using V = std::vector<int>;
    EXPECT_EQ(R::modeTasks(ConstClass::CLASSIC_MODE, ExtrasID::NEGATIVE_MODE, true, "Negative"),
              V{QuestID::GAME_NEGATIVE});
    EXPECT_EQ(R::modeTasks(ExtrasID::MEMORYFLASH_MODE, 30, true, ""), V{QuestID::GAME_MFLASH});
    EXPECT_EQ(R::modeTasks(ConstClass::EXPRESS_MODE, 30, false, ""), V{QuestID::GAME_EXPRESS});
    // The night mode stands in both mode arguments here, yet its task must be counted once.
    EXPECT_EQ(R::modeTasks(ExtrasID::NIGHT_MODE, ExtrasID::NIGHT_MODE, false, ""), V{QuestID::GAME_NIGHT});
    EXPECT_EQ(R::modeTasks(ConstClass::CLASSIC_MODE, 31, true, "The Prince II"), V{QuestID::CHALLENGE_LEVEL});
    EXPECT_EQ(R::modeTasks(ConstClass::CLASSIC_MODE, 31, false, "The Prince II"), V{});  // only quest plays
    EXPECT_EQ(R::modeTasks(ConstClass::CLASSIC_MODE, 30, true, ""), V{});
}

TEST(HOLevelEndRules, counters_of_the_end_accuracy_failed_count_extras_run_and_trader) {
    EXPECT_EQ(R::accuracy(0, 0), 0);
    // 2 of 3 is 66.67 percent, truncated. The line before it covers a play without any tap, where
    // the sum to divide by is 0.
    EXPECT_EQ(R::accuracy(2, 1), 66);
    EXPECT_EQ(R::accuracy(10, 0), 100);
    EXPECT_EQ(R::failedServed(ExtrasID::MEMORYFLASH_MODE, 4, 0), 4);
    EXPECT_EQ(R::failedServed(ConstClass::SPECIAL_MODE, 7, 0), 7);
    // Memory mode takes the last argument, where the two modes above take the middle one.
    EXPECT_EQ(R::failedServed(ExtrasID::MEMORY_MODE, 4, 1), 1);
    EXPECT_EQ(R::extrasLevelAfter(3, true, 2), 4);
    // A win normally adds one, but from 15 it starts again at 0, the same value a loss gives.
    EXPECT_EQ(R::extrasLevelAfter(15, true, 14), 0);
    EXPECT_EQ(R::extrasLevelAfter(3, false, 2), 0);
    for (int n : {5, 10, 15}) EXPECT_TRUE(R::traderTurn(n)) << n;
    // 0 is a multiple of five as well, so the rule has to exclude it explicitly.
    for (int n : {0, 1, 4, 6, 14}) EXPECT_FALSE(R::traderTurn(n)) << n;
}

}  // namespace
}  // namespace game::test
