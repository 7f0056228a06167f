/*
 * Pays reward texts such as "80 Money, 50 Exp" into a known profile and compares six stored totals
 * afterwards. put() writes the starting stock and the energy cap, RewardTerms::pay() changes the
 * profile, and stock() reads it back as one comparable value. The second test looks at the parsed
 * terms alone and leaves the profile out. The profile is shared static state, so the paying test
 * resets it before and after its cases.
 */
#include "game/items/RewardTerms.h"

#include "game/Achievement.h"
#include "game/QuestID.h"
#include "game/SaveFixture.h"
#include "game/TPlayerData.h"

#include <gtest/gtest.h>

#include <climits>

namespace game::test {
namespace {

struct Stock {
    int coins = 0, exp = 0, energy = 0, bricks = 0, lumber = 0, nails = 0;
    bool operator==(const Stock&) const = default;
};

// Lets a failed EXPECT_EQ print the totals by name. It has to stay in the namespace of Stock,
// where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const Stock& s) {
    return os << "{coins " << s.coins << ", exp " << s.exp << ", energy " << s.energy << ", bricks " << s.bricks
              << ", lumber " << s.lumber << ", nails " << s.nails << "}";
}

// Fills Stock by position, so the order here must follow the order of its members.
Stock stock() {
    const auto& p = TPlayerData::state();
    return {p.totalCoins, p.accumulatedExp, p.accumulatedEnergy, p.totalBrick, p.totalLumber, p.totalNail};
}

// The cap is what percent rewards are taken from: 50% of a cap of 100 adds 50 to the 1 already
// there and gives 51.
void put(const Stock& s, int cap) {
    auto& p = TPlayerData::state();
    p.totalCoins = s.coins;
    p.accumulatedExp = s.exp;
    p.accumulatedEnergy = s.energy;
    p.totalBrick = s.bricks;
    p.totalLumber = s.lumber;
    p.totalNail = s.nails;
    p.maxEnergy = cap;
}

TEST(RewardTerms, each_reward_pays_its_terms_into_the_profile) {
    resetGameState();
    struct Case {
        const char* reward;
        int cap;
        Stock before, after;
    };
    const Stock s{10, 5, 1, 2, 3, 4};
    // Energy is not limited by the cap: 1 + 110 gives 111 under a cap of 110. Near INT_MAX the
    // totals differ: coins that would overflow are refused whole and stay at INT_MAX - 5, while
    // experience stops at INT_MAX.
    const Case cases[] = {
        {"100 Money", 100, s, {110, 5, 1, 2, 3, 4}},
        {"80 Money, 50 Exp", 100, s, {90, 55, 1, 2, 3, 4}},
        {"50% Refill Energy", 100, s, {10, 5, 51, 2, 3, 4}},
        {"75% Refill Energy", 110, s, {10, 5, 83, 2, 3, 4}},  // 82.5 cut to 82
        {"100% Refill Energy", 110, s, {10, 5, 111, 2, 3, 4}},
        {"30 Materials", 100, s, {10, 5, 1, 32, 33, 34}},
        {"120 Money, 80 Exp", 100, s, {130, 85, 1, 2, 3, 4}},
        {"50 Money Exp", 100, s, {60, 5, 1, 2, 3, 4}},        // the first matching kind pays
        {"50 Exp Money", 100, s, s},                          // Money is tested first, and "50 Exp" is no number
        {"lots Money, 5 Exp", 100, s, {10, 10, 1, 2, 3, 4}},  // no number: 0 coins
        {"50 Refill Energy", 100, s, {10, 5, 1, 2, 3, 4}},    // no "%": no number
        {"-5 Money", 100, s, s},                              // no sign: never takes coins
        {"3 Gems", 100, s, s},                                // no kind pays nothing
        {"", 100, s, s},
        {"99999999999 Money", 100, s, s},                                               // past an int: 0
        {"10 Money", 100, {INT_MAX - 5, 0, 0, 0, 0, 0}, {INT_MAX - 5, 0, 0, 0, 0, 0}},  // refused
        {"10 Exp", 100, {0, INT_MAX - 5, 0, 0, 0, 0}, {0, INT_MAX, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        put(c.before, c.cap);
        RewardTerms::pay(c.reward);
        EXPECT_EQ(stock(), c.after) << c.reward;
    }
    // Coins of a reward count toward no achievement and no quest.
    const auto& p = TPlayerData::state();
    // A counter list may be shorter than the index asked for; a missing entry counts as 0.
    auto at = [](const std::vector<int>& v, int i) { return static_cast<std::size_t>(i) < v.size() ? v[i] : 0; };
    EXPECT_EQ(at(p.achievementCounter, Achievement::BANKER), 0);
    EXPECT_EQ(at(p.questCount, QuestID::MONEY_EARNED), 0);
    resetGameState();
}

TEST(RewardTerms, terms_are_read_by_their_first_kind) {
    using K = RewardTerms::Kind;
    EXPECT_EQ(RewardTerms::readAll("80 Money, 50 Exp"),
              (std::vector<RewardTerms::Term>{{K::Money, 80, true}, {K::Exp, 50, true}}));
    EXPECT_EQ(RewardTerms::read("75% Refill Energy"), (RewardTerms::Term{K::Energy, 75, true}));
    EXPECT_EQ(RewardTerms::read(" 40 Materials"), (RewardTerms::Term{K::Materials, 40, true}));
    // The last field tells whether a number was read, so this 0 differs from a written 0.
    EXPECT_EQ(RewardTerms::read("x Exp"), (RewardTerms::Term{K::Exp, 0, false}));
    EXPECT_EQ(RewardTerms::read("7 Stars"), RewardTerms::Term{});
}

}  // namespace
}  // namespace game::test
