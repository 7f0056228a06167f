/*
 * Checks the rules of one honey game without any screen: what each level asks for, and how
 * landings, time-outs and the rescue decide the result and the pay. The second test plays short
 * scripts of one-letter steps against a fresh rules object and records every win, time-out answer
 * and rescue answer in order. Pay is read at the moment the game is decided, so honey landing
 * afterwards must not alter it.
 */
#include "game/match3hex/HoneyGameRules.h"

#include <gtest/gtest.h>
#include <vector>

namespace game::test {
namespace {

using match3hex::HoneyGameRules;
using TimeOut = HoneyGameRules::TimeOut;

TEST(HoneyGameRules, level_rules_by_honey_level) {
    struct Level {
        int level, goal, seconds;
        bool overlays;
    };
    // The goal is 30 plus 5 per level, capped at 70 from level 8. The time is 100 seconds plus 5
    // for every third level, capped at 150 from level 30: level 29 gives 100 + 9 * 5 = 145.
    // Overlays begin at level 5. The largest int is listed because multiplying it before capping
    // would overflow.
    for (const Level& l :
         {Level{0, 30, 100, false}, Level{1, 35, 100, false}, Level{2, 40, 100, false}, Level{3, 45, 105, false},
          Level{4, 50, 105, false}, Level{5, 55, 105, true}, Level{6, 60, 110, true}, Level{8, 70, 110, true},
          Level{9, 70, 115, true}, Level{29, 70, 145, true}, Level{30, 70, 150, true}, Level{500, 70, 150, true},
          Level{-3, 30, 100, false}, Level{2147483647, 70, 150, true}}) {
        HoneyGameRules g;
        g.start(l.level);
        EXPECT_EQ(g.goal, l.goal) << l.level;
        EXPECT_EQ(g.seconds, l.seconds) << l.level;
        EXPECT_EQ(HoneyGameRules::overlaysFor(g.level), l.overlays) << l.level;
        EXPECT_GE(g.level, 0) << "a saved level below 0 counts as 0";
    }
}

TEST(HoneyGameRules, win_overshoot_time_out_and_rescue) {
    // Steps: 'h' a honey lands, 'd' / 'm' the time runs out on desktop / mobile, 'r' the rescue is granted.
    struct Game {
        const char* what;
        int level;
        std::string steps;
        std::vector<int> winsAt;  // step indices whose landing won
        std::vector<TimeOut> timeOuts;
        std::vector<bool> refills;
        int coins, bonus;
    };
    const std::string goal30(30, 'h');
    // Each honey is worth 2 coins and the win bonus is half the coins, so 30 honeys give 60 and
    // 30. In "hmrhm" the first time-out brings the offer, the grant restarts the time, and the
    // second time-out ends the game with two honeys, or 4 coins. In "hmm" no grant comes between,
    // so the second call stands for the refusal.
    const Game games[] = {
        {"level 0 won: 60 + 30", 0, goal30, {29}, {}, {}, 60, 30},
        {"five more from one chain: won once, paid for the goal",
         0,
         std::string(28, 'h') + "hhhhh",
         {29},
         {},
         {},
         60,
         30},
        {"desktop time-out: at once, no offer", 0, "hhhd", {}, {TimeOut::End}, {}, 6, 0},
        {"mobile: one offer, then the end", 0, "hmrhm", {}, {TimeOut::Offer, TimeOut::End}, {true}, 4, 0},
        {"mobile: the offer refused ends the game", 0, "hmm", {}, {TimeOut::Offer, TimeOut::End}, {}, 2, 0},
        {"won while the answer is awaited: a late grant changes nothing",
         1,
         "m" + std::string(35, 'h') + "r",
         {35},
         {TimeOut::Offer},
         {false},
         70,
         35},
        {"a late time-out after a win does nothing",
         0,
         goal30 + "dm",
         {29},
         {TimeOut::Nothing, TimeOut::Nothing},
         {},
         60,
         30},
        {"honey after the time-out counts, never wins", 0, "d" + goal30, {}, {TimeOut::End}, {}, 0, 0},
    };
    for (const Game& g : games) {
        HoneyGameRules rules;
        rules.start(g.level);
        std::vector<int> wins;
        std::vector<TimeOut> timeOuts;
        std::vector<bool> refills;
        // The -1 stays only if the game was neither won nor ended, so a script that decides
        // nothing cannot pass as one that paid 0.
        int paid = -1, bonus = 0;
        for (std::size_t i = 0; i < g.steps.size(); ++i) {
            switch (g.steps[i]) {
                case 'h':
                    // Only the landing that reaches the goal returns true. With 33 honeys that is
                    // index 29, where the pay is already 60, and the last three must not add a
                    // second win.
                    if (rules.land()) {
                        wins.push_back(static_cast<int>(i));
                        paid = rules.coins();
                        bonus = HoneyGameRules::bonusFor(paid);
                    }
                    break;
                case 'd':
                case 'm': {
                    const TimeOut t = rules.timesUp(g.steps[i] == 'd');
                    timeOuts.push_back(t);
                    // An end by time-out pays the coins gathered so far but no bonus, so bonus
                    // keeps its 0.
                    if (t == TimeOut::End) paid = rules.coins();
                    break;
                }
                case 'r': refills.push_back(rules.refillTimer()); break;
            }
        }
        EXPECT_EQ(wins, g.winsAt) << g.what;
        EXPECT_EQ(timeOuts, g.timeOuts) << g.what;
        EXPECT_EQ(refills, g.refills) << g.what;
        EXPECT_EQ(paid, g.coins) << g.what;
        EXPECT_EQ(bonus, g.bonus) << g.what;
        // A script whose last step is the late grant is let past this check; the others must leave
        // the game closed.
        EXPECT_TRUE(rules.levelComplete || g.steps.back() == 'r') << g.what;
    }
}

}  // namespace
}  // namespace game::test
