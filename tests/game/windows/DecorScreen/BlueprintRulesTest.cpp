/*
 * Checks the arithmetic of building decor: which materials are missing, what buying them costs,
 * what a build spends and what a finished build records. The tests set the player's holdings
 * directly, call one rule, and read the same player state back. Buying covers only the shortage
 * and uses up the held materials in the same step, while spendForBuild pays from materials alone.
 * completeBuild then updates ownership, experience, achievement and quest counts.
 */
#include "game/windows/DecorScreen/BlueprintRules.h"

#include "game/Achievement.h"
#include "game/DecorIDs.h"
#include "game/PlayerProfiles.h"
#include "game/QuestID.h"
#include "game/SaveFixture.h"
#include "game/TGlobalClass.h"
#include "game/TutorialID.h"

#include <ostream>

namespace game {
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BlueprintRules; a failed comparison then prints the three amounts instead of raw bytes.
inline void PrintTo(const BlueprintRules::Materials& m, std::ostream* os) {
    *os << "{lumber " << m.lumber << ", nail " << m.nail << ", brick " << m.brick << "}";
}
}  // namespace game

namespace game::test {
namespace {

using M = BlueprintRules::Materials;

class BlueprintRulesTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        start();
        ASSERT_EQ(PlayerProfiles::create("Ann"), PlayerProfiles::CreateResult::Created);
    }
    // Overwrites all three materials and the coins, so nothing carries over from an earlier case.
    static void hold(const M& m, int coins) {
        auto& p = TPlayerData::state();
        p.totalLumber = m.lumber, p.totalNail = m.nail, p.totalBrick = m.brick, p.totalCoins = coins;
    }
};

TEST_F(BlueprintRulesTest, buying_the_missing_units_takes_what_is_held_up_to_the_need_and_charges_fifteen_a_unit) {
    // In the first case 12 lumber, 10 nails and no bricks are held: 3 + 0 + 5 = 8 units are
    // missing, which cost 8 * 15 = 120 and leave 80 of 200 coins.
    const M desk{15, 10, 5};
    struct Case {
        const char* what;
        M held;
        int coins;
        bool bought;
        M missing, left, taken;
        int price, coinsLeft;
    };
    const Case cases[] = {
        {"lumber and bricks short", {12, 10, 0}, 200, true, {3, 0, 5}, {0, 0, 0}, {12, 10, 0}, 120, 80},
        {"everything short", {0, 0, 0}, 450, true, {15, 10, 5}, {0, 0, 0}, {0, 0, 0}, 450, 0},
        {"more than enough of nails", {14, 30, 5}, 15, true, {1, 0, 0}, {0, 20, 0}, {14, 10, 5}, 15, 0},
        {"one coin short", {12, 10, 0}, 119, false, {3, 0, 5}, {12, 10, 0}, {0, 0, 0}, 120, 119},
        {"nothing short", {20, 10, 5}, 0, true, {0, 0, 0}, {5, 0, 0}, {15, 10, 5}, 0, 0},
    };
    for (const Case& c : cases) {
        hold(c.held, c.coins);
        auto& seen = TPlayerData::state().tutorialShowed;
        // Cleared for each case, since a successful purchase sets a flag in it that would
        // otherwise still be set in the next one.
        seen.assign(TPlayerData::kTutorials, false);
        const M missing = BlueprintRules::missing(desk);
        EXPECT_EQ(missing, c.missing) << c.what;
        EXPECT_EQ(BlueprintRules::price(missing), c.price) << c.what;
        M taken;
        EXPECT_EQ(BlueprintRules::buyMissing(desk, &taken), c.bought) << c.what;
        EXPECT_EQ(BlueprintRules::held(), c.left) << c.what;
        EXPECT_EQ(TPlayerData::state().totalCoins, c.coinsLeft) << c.what;
        // The hub stops offering the after-materials lesson once materials were bought.
        EXPECT_EQ(seen[TutorialID::AFTER_GOT_MATERIAL], c.bought) << c.what;
        // A refused purchase makes no promise about taken, so it is compared only after a
        // successful one.
        if (c.bought) {
            EXPECT_EQ(taken, c.taken) << c.what;
        }
    }
}

TEST_F(BlueprintRulesTest, a_build_spends_exactly_its_needs_and_nothing_when_short) {
    hold({20, 10, 7}, 0);
    // One nail short is enough to refuse, and the lumber and bricks that would have sufficed stay
    // untouched: the check comes before any deduction.
    EXPECT_FALSE(BlueprintRules::spendForBuild({15, 11, 5}));
    EXPECT_EQ(BlueprintRules::held(), (M{20, 10, 7}));
    EXPECT_TRUE(BlueprintRules::spendForBuild({15, 10, 5}));
    EXPECT_EQ(BlueprintRules::held(), (M{5, 0, 2}));
}

TEST_F(BlueprintRulesTest, a_build_puts_the_option_on_show_and_its_experience_counts_the_tier_it_reaches) {
    auto& p = TPlayerData::state();
    p.playerLevel = 10;
    p.accumulatedExp = 0;
    // Four options owned: this build is the fifth, which makes the tier 1 at once.
    p.decorItemBoughtTotal = 4;
    p.decorItemBought.assign(DecorIDs::TOTAL_DECOR_ITEM, 0);
    p.decorItemLevel.assign(DecorIDs::TOTAL_DECOR_ITEM, 0);
    // Option 1 is already owned, so the build of option 2 must add its bit without dropping the
    // first.
    p.decorItemBought[DecorIDs::DESK] = DecorIDs::optionBit(1);
    std::vector<std::pair<int, int>> counted;
    // The hook captures a local vector by reference, so it must be cleared before the test ends.
    // The checks in between are EXPECTs, which carry on after a failure and still reach that
    // reset.
    TGlobalClass::state().changeQuestCounter = [&counted](int id, int n, bool) { counted.emplace_back(id, n); };
    const int makeover = TGlobalClass::countAt(p.achievementCounter, Achievement::MAKEOVER);

    // The total goes from 4 to 5 before the experience is worked out, so this build already earns
    // 100 + 100 for tier 1; counting afterwards would pay less.
    EXPECT_EQ(BlueprintRules::completeBuild(DecorIDs::DESK, 2), 200);
    EXPECT_EQ(p.accumulatedExp, 200);
    EXPECT_EQ(p.decorItemBought[DecorIDs::DESK], DecorIDs::optionBit(1) | DecorIDs::optionBit(2));
    EXPECT_EQ(p.decorItemLevel[DecorIDs::DESK], 1);
    EXPECT_EQ(p.decorItemBoughtTotal, 5);
    EXPECT_EQ(TGlobalClass::countAt(p.achievementCounter, Achievement::MAKEOVER), makeover + 1);
    EXPECT_EQ(counted, (std::vector<std::pair<int, int>>{{QuestID::DECOR_OWN, 1}}));
    // The sixth stays in tier 1: 100 + 100.
    EXPECT_EQ(BlueprintRules::completeBuild(DecorIDs::KNIGHT, 1), 200);
    // Outside the catalogue nothing is built.
    EXPECT_EQ(BlueprintRules::completeBuild(DecorIDs::TOTAL_CATEGORIES, 1), 0);
    EXPECT_EQ(BlueprintRules::completeBuild(DecorIDs::DESK, 4), 0);
    // Two builds succeeded, 4 + 2 = 6; the two refused ones did not count.
    EXPECT_EQ(p.decorItemBoughtTotal, 6);
    TGlobalClass::state().changeQuestCounter = nullptr;
}

}  // namespace
}  // namespace game::test
