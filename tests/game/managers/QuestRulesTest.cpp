/*
 * These tests pin down how a quest report becomes a count, when a quest is done, when it unlocks
 * and what its reward pays. Counting goes through three calls in order: counts() asks whether the
 * id takes a report now, stored() whether it keeps a counter, and apply() writes it. Completion
 * then reads those counters, or other profile fields, through taskDone() and doneMask(). Counters
 * are plain vectors indexed by quest id, so the tests size them to TOTAL_QUEST_ID first. Most
 * tests work on local data, while the reward test uses the shared player profile and clears it
 * again.
 */
#include "game/managers/QuestRules.h"

#include "game/Achievement.h"
#include "game/QuestID.h"
#include "game/TGlobalClass.h"
#include "game/managers/QuestTable.h"
#include "runtime/xml/XmlDocument.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace game {
namespace {

using R = QuestRules;

// changeCounter's policies: every id of a policy, active or not, added to or set.
struct CountCase {
    int id;
    // Turned into a target of 3 or 0 for counts(), where 0 means that no running quest holds the
    // id.
    bool active;
    // True replaces the counter with the amount, false adds to it: 9 and 4 give 4 when set, while
    // 2 and 1 give 3 when added.
    bool set;
    int before, amount, after;
};

class QuestRulesCount : public testing::TestWithParam<CountCase> {};

// Runs the three steps as one report would. The counter starts at the case's value, and a refused
// report must leave it untouched, which is why the refused cases expect after to equal before.
TEST_P(QuestRulesCount, a_report_counts_under_the_policy_of_its_id) {
    const CountCase c = GetParam();
    std::vector<int> counters(QuestID::TOTAL_QUEST_ID, 0);
    counters[static_cast<std::size_t>(c.id)] = c.before;
    // Both questions come before the write because apply() takes neither the active target nor the
    // policy. DECOR_BUY shows why stored() is asked too: its counter stays 0 even while the quest
    // is active.
    if (R::counts(c.id, c.active ? 3 : 0) && R::stored(c.id)) R::apply(counters, c.id, c.amount, c.set);
    EXPECT_EQ(counters[static_cast<std::size_t>(c.id)], c.after) << QuestID::nameOf(c.id);
}

// Each policy has cases that should count, and those that depend on an active quest also have one
// that should not. Adding stops at the int limit: INT_MAX - 5 plus 100 gives INT_MAX instead of
// wrapping to a negative count. A timed id is set even to a worse time, as 50 becoming 90 shows.
INSTANTIATE_TEST_SUITE_P(
    Policies, QuestRulesCount,
    testing::Values(
        // 1: always
        CountCase{QuestID::DECOR_OWN, false, false, 2, 1, 3}, CountCase{QuestID::HO_STARS, false, true, 9, 4, 4},
        CountCase{QuestID::HO_MULTIPLE, true, true, 0, 6, 6},
        // DECOR_BUY is judged on the decor, never stored
        CountCase{QuestID::DECOR_BUY, true, false, 0, 1, 0}, CountCase{QuestID::DECOR_BUY, false, true, 0, 5, 0},
        // 2: only while active, set to the time
        CountCase{QuestID::HO_TIMED, false, true, INT_MAX, 80, INT_MAX},
        CountCase{QuestID::HO_TIMED, true, true, INT_MAX, 80, 80},
        CountCase{QuestID::ANAGRAM_TIMED, true, true, 50, 90, 90},
        // 3: only while active
        CountCase{QuestID::ZOOM_IN, false, false, 0, 1, 0}, CountCase{QuestID::ZOOM_IN, true, false, 0, 1, 1},
        CountCase{QuestID::KEEP_COINS, false, false, 0, 1, 0},
        // 4: always
        CountCase{QuestID::ACHIEVEMENT_SCREEN, false, false, 0, 1, 1},
        CountCase{QuestID::LUCKY_SPIN, true, false, 4, 1, 5}, CountCase{QuestID::HO_ACCURACY, false, true, 10, 95, 95},
        // 5: only while active
        CountCase{QuestID::HO_LOCATION, false, false, 0, 1, 0}, CountCase{QuestID::HO_LOCATION, true, false, 0, 1, 1},
        CountCase{QuestID::MONEY_EARNED, true, false, INT_MAX - 5, 100, INT_MAX},
        CountCase{QuestID::MATERIALS_GATHER, true, true, 40, 12, 12},
        CountCase{QuestID::M3_MATCHFIVE, false, true, 0, 3, 0}));

// Both edges are tried, -1 and the first id past the end, with an active target of 5 so that only
// the range can refuse them. The vector is empty on purpose: apply() must neither index into it
// nor grow it.
TEST(QuestRules, ids_outside_the_table_count_nowhere) {
    std::vector<int> counters;
    EXPECT_FALSE(R::counts(-1, 5));
    EXPECT_FALSE(R::counts(QuestID::TOTAL_QUEST_ID, 5));
    R::apply(counters, QuestID::TOTAL_QUEST_ID, 1, false);
    EXPECT_TRUE(counters.empty());
}

TEST(QuestRules, shared_counters_and_the_first_active_target) {
    // Two quests hold HO_FOUND; a zero target makes nothing active.
    const R::ActiveTasks active{
        {QuestID::HO_LOCATION, 1}, {QuestID::COIN_FIND, 0, QuestID::HO_FOUND, 20}, {QuestID::HO_FOUND, 50}};
    // The scan goes through the quests in order and returns the first non-zero target, so the 20
    // of the second quest wins over the 50 of the third.
    EXPECT_EQ(R::questIdIsActive(active, QuestID::HO_FOUND), 20);
    EXPECT_EQ(R::questActiveIdx(active, QuestID::HO_FOUND), 1);
    EXPECT_EQ(R::questIdIsActive(active, QuestID::COIN_FIND), 0);
    // The index is found although the target is 0, so a quest can hold an id while
    // questIdIsActive() reports 0 for it. Callers can't use one answer in place of the other.
    EXPECT_EQ(R::questActiveIdx(active, QuestID::COIN_FIND), 1);
    EXPECT_EQ(R::questActiveIdx(active, QuestID::ZOOM_IN), -1);

    TPlayerData::State p;
    // Counters must have their full size before a quest id is used as an index below.
    p.questCount.assign(QuestID::TOTAL_QUEST_ID, 0);
    p.questCount[QuestID::HO_FOUND] = 30;
    // Bit 0 is the first task and bit 1 the second. COIN_FIND has 0 of 0 and HO_FOUND 30 of 20, so
    // both bits are set.
    EXPECT_EQ(R::doneMask(active[1], false, p), 0b11);  // a target of 0 is met at once
    // The same shared counter of 30 falls short of this quest's 50.
    EXPECT_EQ(R::doneMask(active[2], false, p), 0);
    EXPECT_TRUE(R::allDone(active[1], 0b11));
    EXPECT_TRUE(R::allDone({}, 0));  // a quest with no task is complete at its first check
    // The second argument marks the tasks done whatever the counters say: 30 of 50 gave 0 just
    // above and now gives 1.
    EXPECT_EQ(R::doneMask(active[2], true, p), 1);
}

// For the decor ids the target is a category and not an amount, and the level, coin and
// achievement ids read their own profile fields. The timed ids turn the comparison round: the
// stored time must be at most the target.
TEST(QuestRules, tasks_judged_on_the_profile_and_the_timed_ones_at_most) {
    TPlayerData::State p;
    p.questCount.assign(QuestID::TOTAL_QUEST_ID, 0);
    p.decorItemBought.assign(20, 0);
    // A bit mask of owned options. One bit is enough for DECOR_BUY, while DECOR_SET needs the full
    // 7 given to category 3.
    p.decorItemBought[2] = 4;
    p.decorItemBought[3] = 7;
    p.playerLevel = 8;
    // One coin short of the 2000 asked for below, to test the edge of the comparison.
    p.totalCoins = 1999;
    p.achievementStarsEarned = 3;
    p.currentLevelArcade = 32;
    p.achievementCounter.assign(12, 0);
    p.achievementCounter[Achievement::GRAND_CUP] = 1;
    p.questCount[QuestID::HO_TIMED] = 180;
    // INT_MAX stands for no time yet. It is larger than a real target, so an unplayed timed task
    // is not done, where a 0 would pass at once.
    p.questCount[QuestID::ANAGRAM_TIMED] = INT_MAX;
    struct {
        int id, target;
        // Pairs on either side of a limit matter most here: a time of 180 meets 180 but not 179,
        // and level 8 meets 8 but not 9. A target of 0 is met at once for HO_FOUND but not for
        // DECOR_BUY, where it names category 0, which owns nothing. Category 99 lies past the 20
        // entries and must give false without being read.
        bool done;
    } cases[] = {{QuestID::DECOR_BUY, 2, true},        {QuestID::DECOR_BUY, 0, false},
                 {QuestID::DECOR_SET, 2, false},       {QuestID::DECOR_SET, 3, true},
                 {QuestID::DECOR_BUY, 99, false},      {QuestID::PLAYER_LEVEL, 8, true},
                 {QuestID::PLAYER_LEVEL, 9, false},    {QuestID::KEEP_COINS, 2000, false},
                 {QuestID::ACHIEVEMENT_STAR, 3, true}, {QuestID::ACHIEVEMENT_TROPHY, 1, true},
                 {QuestID::GAME_LEVEL, 33, false},     {QuestID::HO_TIMED, 180, true},
                 {QuestID::HO_TIMED, 179, false},      {QuestID::ANAGRAM_TIMED, 200, false},
                 {QuestID::HO_FOUND, 1, false},        {QuestID::HO_FOUND, 0, true}};
    for (const auto& c : cases)
        EXPECT_EQ(R::taskDone(c.id, c.target, p), c.done) << QuestID::nameOf(c.id) << " " << c.target;
}

// Every counter starts at 7, a value no reset writes, so a kept counter can be told from a cleared
// one.
TEST(QuestRules, collecting_resets_task_one_by_its_policy_only) {
    std::vector<int> counters(QuestID::TOTAL_QUEST_ID, 7);
    R::resetOnCollect(counters, QuestID::HO_TIMED);
    R::resetOnCollect(counters, QuestID::HO_LOCATION);
    R::resetOnCollect(counters, QuestID::LUCKY_SPIN);
    R::resetOnCollect(counters, QuestID::ZOOM_IN);    // policy 3 keeps
    R::resetOnCollect(counters, QuestID::DECOR_OWN);  // policy 1 keeps
    // A timed counter goes back to INT_MAX, since 0 would count as a perfect time for the next
    // quest.
    EXPECT_EQ(counters[QuestID::HO_TIMED], INT_MAX);
    EXPECT_EQ(counters[QuestID::HO_LOCATION], 0);
    EXPECT_EQ(counters[QuestID::LUCKY_SPIN], 0);
    EXPECT_EQ(counters[QuestID::ZOOM_IN], 7);
    EXPECT_EQ(counters[QuestID::DECOR_OWN], 7);
}

// The unlock rules: one quest row per case against one context.
struct UnlockCase {
    const char* what;
    // Quest numbers here start at 1: number n is judged by entry n - 1 of the states, so "1, 2"
    // reads the first two.
    const char* reqQuest;
    // Either a story level, or the word Special for a quest that waits for the blueprint to be
    // shown.
    const char* reqLevel;
    const char* name;
    const char* task1;
    // Position in the table, counted from 0. The debug profile opens certain positions, so it is
    // part of the input.
    int position;
    bool desktop;
    const char* platform;
    bool debug;
    bool blueprint;
    bool unlocks;
};

class QuestRulesUnlock : public testing::TestWithParam<UnlockCase> {};

// Builds a whole quest file around the one row of the case, since unlocks() takes a table and a
// position. The context holds the rest of what it needs.
TEST_P(QuestRulesUnlock, the_ordered_rules_decide) {
    const UnlockCase c = GetParam();
    // Quests 1 and 2 collected, 3 active; the row under test stands at the case's position.
    std::string xml = "<xml>";
    // The 72 rows make room for the highest position tested, 69. The filler rows have no
    // requirements, so they don't affect the answer.
    for (int i = 0; i < 72; ++i) {
        const bool mine = i == c.position;
        xml += "<Quest><Quest_Name>" + std::string(mine ? c.name : "Q") + "</Quest_Name><Req_Quest>" +
               (mine ? c.reqQuest : "") + "</Req_Quest><Req_Level>" + (mine ? c.reqLevel : "") +
               "</Req_Level><Task_1_Label>" + (mine ? c.task1 : "HO_LOCATION") + "</Task_1_Label></Quest>";
    }
    xml += "</xml>";
    auto doc = rt::XmlDocument::parse(xml);
    ASSERT_TRUE(doc);
    const QuestTable table(doc->root());
    // 3 is collected and 1 is active. There are fewer states than rows, so the row under test has
    // no state of its own.
    const std::vector<int> states{3, 3, 1};
    R::UnlockContext ctx;
    // The context keeps a pointer, so the vector must outlive the call to unlocks().
    ctx.states = &states;
    ctx.storyLevel = 5;
    ctx.desktop = c.desktop;
    ctx.platform = c.platform;
    ctx.debugProfile = c.debug;
    ctx.blueprintShown = c.blueprint;
    EXPECT_EQ(R::unlocks(table, c.position, ctx), c.unlocks) << c.what;
}

// Several cases set rules against each other to fix their order. A dash wins over level 60,
// desktop and Amazon together. A debug pick wins over an uncollected quest and over Special, but
// only at its own positions: 17 opens and 18 does not. Once the blueprint is shown, Special passes
// even with quest 3 uncollected and a rating task on desktop. A requirement that can't be read or
// found keeps the quest locked.
INSTANTIATE_TEST_SUITE_P(
    Rules, QuestRulesUnlock,
    testing::Values(
        UnlockCase{"no rule", "", "", "A", "HO_LOCATION", 5, false, "", false, false, true},
        UnlockCase{"both collected", "1, 2", "", "A", "HO_LOCATION", 5, false, "", false, false, true},
        UnlockCase{"one only active", "1,3", "", "A", "HO_LOCATION", 5, false, "", false, false, false},
        UnlockCase{"no such quest", "99", "", "A", "HO_LOCATION", 5, false, "", false, false, false},
        UnlockCase{"not a number", "x", "", "A", "HO_LOCATION", 5, false, "", false, false, false},
        UnlockCase{"level reached", "", "5", "A", "HO_LOCATION", 5, false, "", false, false, true},
        UnlockCase{"level ahead", "", "6", "A", "HO_LOCATION", 5, false, "", false, false, false},
        UnlockCase{"dash beats all", "-", "60", "A", "RATE_GAME", 5, true, "Amazon", false, false, true},
        UnlockCase{"desktop rate", "", "", "A", "RATE_GAME", 5, true, "", false, false, false},
        UnlockCase{"desktop share", "", "", "A", "FB_SHARE", 5, true, "", false, false, false},
        UnlockCase{"desktop login", "", "", "A", "FB_CONNECT", 5, true, "", false, false, false},
        UnlockCase{"phone share", "", "", "A", "FB_SHARE", 5, false, "", false, false, true},
        UnlockCase{"amazon rate", "", "", "A", "RATE_GAME", 5, false, "Amazon", false, false, false},
        UnlockCase{"amazon share", "", "", "A", "FB_SHARE", 5, false, "Amazon", false, false, true},
        UnlockCase{"special waits", "", "Special", "A", "HO_LOCATION", 5, false, "", false, false, false},
        UnlockCase{"special shown", "3", "Special", "A", "RATE_GAME", 5, true, "", false, true, true},
        UnlockCase{"debug prince", "3", "60", "The Prince's Test", "HO_LOCATION", 5, false, "", true, false, true},
        UnlockCase{"prince for others", "3", "", "The Prince's Test", "HO_LOCATION", 5, false, "", false, false, false},
        UnlockCase{"debug picks", "3", "60", "A", "HO_LOCATION", 17, false, "", true, false, true},
        UnlockCase{"debug picks special", "", "Special", "A", "HO_LOCATION", 69, false, "", true, false, true},
        UnlockCase{"debug elsewhere", "3", "", "A", "HO_LOCATION", 18, false, "", true, false, false}));

TEST(QuestRules, rewards_pay_their_kind_and_nothing_else) {
    TGlobalClass::reset();
    // A reference to the shared profile, so assigning a new State through it clears what other
    // tests would see.
    TPlayerData::State& p = TPlayerData::state();
    p = TPlayerData::State();
    // The reward kinds are given in mixed case because payReward() must match them regardless of
    // case.
    EXPECT_TRUE(R::payReward("MONEY", 10, p));
    EXPECT_TRUE(R::payReward("Gem", 2, p));
    EXPECT_TRUE(R::payReward("magnifier", 1, p));
    EXPECT_TRUE(R::payReward("MAGNET", 2, p));
    EXPECT_TRUE(R::payReward("materials", 5, p));
    // An unknown kind returns false, and the totals checked below show that its 5 went nowhere.
    EXPECT_FALSE(R::payReward("SHARE", 5, p));
    EXPECT_EQ(p.totalCoins, 10);
    EXPECT_EQ(p.totalGems, 2);
    EXPECT_EQ(TGlobalClass::countAt(p.currentAmulet, TGlobalClass::amuletId("MAGNIFIER_HINT")), 1);
    EXPECT_EQ(TGlobalClass::countAt(p.currentAmulet, TGlobalClass::amuletId("MAGNET_HINT")), 2);
    // One materials reward pays lumber, nails and bricks alike, so an amount of 5 adds 15 in
    // total.
    EXPECT_EQ(p.totalLumber + p.totalNail + p.totalBrick, 15);
    // Leaves room for 1 more, so paying 5 must stop at INT_MAX instead of overflowing.
    p.totalLumber = INT_MAX - 1;
    R::payReward("MATERIALS", 5, p);
    EXPECT_EQ(p.totalLumber, INT_MAX);
    p = TPlayerData::State();
}

}  // namespace
}  // namespace game
