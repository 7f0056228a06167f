/*
 * Follows the end of a level from money to mastery stars, the printed summary and the reward drop.
 * The star tests feed a stored mastery and the scene's thresholds through the rules and compare
 * the new record, while the fill tests use the same thresholds for the share of a star. Rewards
 * are plain indexes: a draw yields one, and the reward table turns it into a kind, an amount and
 * texts. Only the draw tests use the shared random source, and they reseed it first.
 */
#include "game/hiddenobject/LevelCompleteRules.h"

#include "runtime/core/Random.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using game::LevelCompleteRules;
using Mastery = LevelCompleteRules::Mastery;

TEST(LevelCompleteRules, one_star_at_most_and_the_score_held_on_the_threshold) {
    struct Case {
        const char* what;
        int scene;
        Mastery before;
        int money, totalScore;
        Mastery after;
        int startStars;
        bool starGained;
    };
    // For scene 0 the first two thresholds are 100 and 250. A play that crosses the next threshold
    // is held on it: in scene 1, 600 + 400 would be 1000, but the score stops at 725, so the
    // surplus cannot buy a further star. The best score is the larger of the old one and this
    // play's total, and it is not held back.
    const Case cases[] = {
        {"first play, below the first threshold", 0, {0, 0, 0, 0}, 60, 80, {60, 80, 0, 1}, 0, false},
        {"reaches the first exactly", 0, {40, 70, 0, 1}, 60, 60, {100, 70, 1, 0}, 0, true},
        {"huge money earns one star only", 0, {0, 0, 0, 2}, 5000, 5100, {100, 5100, 1, 0}, 0, true},
        {"passes the third, held on it", 1, {600, 300, 2, 4}, 400, 450, {725, 450, 3, 0}, 2, true},
        {"no money: no fill, the mode still advances", 0, {120, 90, 1, 2}, 0, 0, {120, 90, 1, 3}, 1, false},
        {"the mode wraps at its row's end (1 star: 5 entries)", 0, {120, 90, 1, 4}, 10, 10, {130, 90, 1, 0}, 1, false},
        {"five stars: the score keeps growing", 0, {2000, 400, 5, 12}, 300, 320, {2300, 400, 5, 0}, 5, false},
        {"a score on threshold 1 starts the fill of star 2", 0, {250, 100, 2, 0}, 50, 50, {300, 100, 2, 1}, 2, false},
        {"stored stars behind the score are set right", 0, {300, 100, 1, 0}, 0, 0, {300, 100, 2, 1}, 2, true},
    };
    // startStars is the count after any correction from the stored score, not simply the stored
    // count: a score of 300 with one stored star starts at 2. That row reports a gained star
    // without any money, and its mode moves on to 1, whereas a star earned by money puts the mode
    // back to 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto r = LevelCompleteRules::addStats(c.before, game::SceneModeRules::masteryThresholds(c.scene), c.money,
                                                    c.totalScore);
        EXPECT_EQ(r.after.score, c.after.score);
        EXPECT_EQ(r.after.best, c.after.best);
        EXPECT_EQ(r.after.stars, c.after.stars);
        EXPECT_EQ(r.after.lastPlayedMode, c.after.lastPlayedMode);
        EXPECT_EQ(r.startStars, c.startStars);
        EXPECT_EQ(r.starGained, c.starGained);
    }
}

TEST(LevelCompleteRules, star_fill_shares) {
    const auto t = game::SceneModeRules::masteryThresholds(0);
    // The share is measured between neighbouring thresholds, not from zero: 175 with one star is
    // (175 - 100) / (250 - 100), so one half.
    EXPECT_DOUBLE_EQ(LevelCompleteRules::fillBefore(50, 0, t), 0.5);
    EXPECT_DOUBLE_EQ(LevelCompleteRules::fillBefore(175, 1, t), 0.5);
    EXPECT_DOUBLE_EQ(LevelCompleteRules::fillAdded(50, 25, 0, t), 0.25);
    // Money past the threshold fills only up to it.
    EXPECT_DOUBLE_EQ(LevelCompleteRules::fillAdded(175, 900, 1, t), 0.5);
    // Five stars leave no next threshold to fill towards, so nothing is added however much money
    // comes in.
    EXPECT_DOUBLE_EQ(LevelCompleteRules::fillAdded(2000, 900, 5, t), 0.0);
}

TEST(LevelCompleteRules, summary_of_the_first_story_level) {
    const std::map<std::string, std::string> english{
        {"items_found", "Items Found: "},   {"coins_found", "Coins Found: "}, {"time_bonus", "Time Bonus"},
        {"coins_earned", "Coins Earned: "}, {"total_coins", "Total Coins: "}, {"dollar", "$"}};
    // The 150 passed below already contains the 20 from coins, so the items line shows 130. The
    // time bonus of 35 comes on top, giving 185 earned, while the total of 235 is printed as
    // passed in.
    const LevelCompleteRules::Summary d{10, 10, 2, 3, 20, 35};
    EXPECT_EQ(
        LevelCompleteRules::summaryText(d, 150, 235, [&](std::string_view k) { return english.at(std::string(k)); }),
        "Items Found: 10 / 10 = $ 130\n"
        "Coins Found: 2 / 3 = $ 20\n"
        "Time Bonus   = $ 35\n"
        "\t-------------------- \n"
        "Coins Earned: $ 185\n"
        "Total Coins: $ 235");
}

TEST(LevelCompleteRules, reward_table_and_fixed_early_rewards) {
    struct Row {
        int index;
        LevelCompleteRules::RewardKind kind;
        int amount;
        const char *count, *words, *picture;
    };
    using K = LevelCompleteRules::RewardKind;
    // The item row has no words or picture of its own, since the index alone does not say which
    // item drops. The other kinds carry their amount in both texts.
    const Row rows[] = {{0, K::Item, 1, "x1", "", ""},
                        {6, K::Coins, 50, "x50", "+50 money", "coins"},
                        {9, K::Coins, 500, "x500", "+500 money", "coins"},
                        {11, K::Gems, 2, "x2", "+2 gem", "gems"},
                        {13, K::Energy, 5, "x5", "+5 energy", "full_potion"},
                        {15, K::Energy, 20, "x20", "+20 energy", "full_potion"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        const auto w = LevelCompleteRules::reward(r.index);
        EXPECT_EQ(w.kind, r.kind);
        EXPECT_EQ(w.amount, r.amount);
        EXPECT_EQ(w.countText, r.count);
        EXPECT_EQ(w.words, r.words);
        EXPECT_EQ(w.picture, r.picture);
    }
    // Inputs 2, 3 and 4 override the drawn reward with 50 coins, 5 energy and an item. For 1 and 5
    // the drawn index, here 11, passes through unchanged.
    EXPECT_EQ(LevelCompleteRules::fixedReward(2, 11), 6);
    EXPECT_EQ(LevelCompleteRules::fixedReward(3, 11), 13);
    EXPECT_EQ(LevelCompleteRules::fixedReward(4, 11), 0);
    EXPECT_EQ(LevelCompleteRules::fixedReward(5, 11), 11);
    EXPECT_EQ(LevelCompleteRules::fixedReward(1, 11), 11);
}

TEST(LevelCompleteRules, drop_names_and_pictures) {
    const std::string row0 = "Ruby,Amethyst,Knife,Pearl,Glass Ball,Herb";
    const char* names[] = {"Ruby", "Amethyst", "Knife", "Pearl", "Glass Ball", "Herb"};
    // The row is split at commas only, so "Glass Ball" stays one name. An index past the last name
    // yields an empty name instead of failing.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(LevelCompleteRules::dropName(row0, k), names[k]);
    EXPECT_EQ(LevelCompleteRules::dropName(row0, 6), "");
    EXPECT_EQ(LevelCompleteRules::dropName("", 0), "");
    EXPECT_EQ(LevelCompleteRules::pictureName("Glass Ball"), "glass_ball");
    EXPECT_EQ(LevelCompleteRules::pictureName("Ruby"), "ruby");
}

TEST(LevelCompleteRules, draws_on_the_seeded_source) {
    // No star: only the two items, 50 coins or 5 energy.
    rt::Random::shared().reseed(7);
    std::set<int> noStar;
    for (int i = 0; i < 400; ++i) noStar.insert(LevelCompleteRules::randomDropItem(0, false));
    // Comparing whole sets checks both directions: no other index may turn up, and each of the
    // four must appear within the 400 draws.
    EXPECT_EQ(noStar, (std::set<int>{0, 4, 6, 13}));

    // Three stars and more: every reward can come; the clover raises the item share.
    rt::Random::shared().reseed(7);
    std::set<int> all;
    int items = 0, cloverItems = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const int r = LevelCompleteRules::randomDropItem(3, false);
        all.insert(r);
        items += r <= 5;
    }
    // Indexes 0 to 5 are the items. This loop carries on from the same random sequence, so an
    // extra draw in the first loop also shifts these results.
    for (int i = 0; i < n; ++i) cloverItems += LevelCompleteRules::randomDropItem(3, true) <= 5;
    EXPECT_EQ(all.size(), 16u);
    // With 20000 draws the share has a standard deviation of about 0.0035, so a tolerance of 0.02
    // leaves room for chance but still separates 41/101 from 51/101.
    EXPECT_NEAR(items / double(n), 41 / 101.0, 0.02);
    EXPECT_NEAR(cloverItems / double(n), 51 / 101.0, 0.02);

    // The same seed gives the same draws.
    auto sequence = [] {
        rt::Random::shared().reseed(42);
        std::vector<int> v;
        for (int i = 0; i < 12; ++i) v.push_back(LevelCompleteRules::randomDropItem(2, false));
        return v;
    };
    EXPECT_EQ(sequence(), sequence());
}

}  // namespace
