/*
 * Checks how achievement counters turn into claimable tiers and what the claims pay. A test raises
 * a counter with addValue(), and each successful claim() then takes one tier, the lowest unclaimed
 * first, and changes the coins, tiers and stars held in TPlayerData. That state and the target
 * table are shared, so the fixture starts the game and creates a profile before each test body.
 */
#include "game/Achievement.h"

#include "game/PlayerProfiles.h"
#include "game/SaveFixture.h"

namespace game::test {
namespace {

class AchievementTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        start();
        ASSERT_EQ(PlayerProfiles::create("Ann"), PlayerProfiles::CreateResult::Created);
    }
    static int coins() { return TPlayerData::state().totalCoins; }
    static int tiers(int id) { return TPlayerData::state().achievementState[static_cast<std::size_t>(id)]; }
};

TEST_F(AchievementTest, counter_passing_two_targets_gives_two_claims_in_order) {
    // 30 reaches 15 and 25 but not 45, so two claims pay 250 and then 500, and the third is
    // refused.
    Achievement::addValue(Achievement::MAKEOVER, 30);  // targets 15, 25, 45
    EXPECT_TRUE(Achievement::rewardAvailable());
    EXPECT_TRUE(Achievement::claim(Achievement::MAKEOVER));
    EXPECT_EQ(coins(), 250);
    EXPECT_TRUE(Achievement::claim(Achievement::MAKEOVER));
    EXPECT_EQ(coins(), 750);
    EXPECT_FALSE(Achievement::claim(Achievement::MAKEOVER));
    EXPECT_FALSE(Achievement::rewardAvailable());

    Achievement::addValue(Achievement::MAKEOVER, 100);  // counters grow past the last target
    EXPECT_TRUE(Achievement::claim(Achievement::MAKEOVER));
    EXPECT_EQ(coins(), 1750);
    EXPECT_EQ(tiers(Achievement::MAKEOVER), 3);
    EXPECT_FALSE(Achievement::claim(Achievement::MAKEOVER));
    EXPECT_EQ(TPlayerData::state().achievementCounter[Achievement::MAKEOVER], 130);
    // The two additions sum to 4294966000, which an int cannot hold. The counter is held at
    // 2147483647 instead of wrapping, and can still be lowered from there.
    Achievement::addValue(Achievement::BANKER, 2147483000);
    Achievement::addValue(Achievement::BANKER, 2147483000);  // stops at the int maximum
    EXPECT_EQ(TPlayerData::state().achievementCounter[Achievement::BANKER], 2147483647);
    Achievement::addValue(Achievement::BANKER, -100);
    EXPECT_EQ(TPlayerData::state().achievementCounter[Achievement::BANKER], 2147483547);
    // MAKEOVER alone has its third tier claimed, so the cup's counter is 1, while its three
    // claimed tiers gave one star each.
    EXPECT_EQ(TPlayerData::state().achievementCounter[Achievement::GRAND_CUP], 1);
    EXPECT_EQ(TPlayerData::state().achievementStarsEarned, 3);

    restart();  // a claim saves the profile
    EXPECT_EQ(coins(), 1750);
    EXPECT_EQ(tiers(Achievement::MAKEOVER), 3);
}

TEST_F(AchievementTest, grand_cup_pays_once_after_eleven_third_tiers) {
    for (int id = 0; id < Achievement::GRAND_CUP; ++id) {
        Achievement::addValue(id, 100000);
        for (int t = 0; t < 3; ++t) ASSERT_TRUE(Achievement::claim(id)) << id;
        // After ids 0 to 9 at most ten third tiers are claimed, so the cup must refuse. Id 10
        // completes the eleventh, and the cup's claim is left for after the loop.
        if (id < 10) {
            EXPECT_FALSE(Achievement::claim(Achievement::GRAND_CUP));
        }
    }
    int before = coins();
    EXPECT_TRUE(Achievement::claim(Achievement::GRAND_CUP));
    EXPECT_EQ(coins(), before + 5000);
    EXPECT_FALSE(Achievement::claim(Achievement::GRAND_CUP));
    EXPECT_FALSE(Achievement::rewardAvailable());
    // 11 achievements with 3 stars each, plus 1 for the cup, make 34.
    EXPECT_EQ(TPlayerData::state().achievementStarsEarned, 34);
}

TEST_F(AchievementTest, cheat_targets_make_every_started_achievement_claimable_three_times) {
    Achievement::useCheatTargets(true);
    // One call with the default amount reaches all three cheat targets, where the normal first
    // target is 250.
    Achievement::addValue(Achievement::APIARIST);
    for (int t = 0; t < 3; ++t) EXPECT_TRUE(Achievement::claim(Achievement::APIARIST));
    EXPECT_FALSE(Achievement::claim(Achievement::APIARIST));
    EXPECT_FALSE(Achievement::claim(Achievement::BANKER));  // counter still 0
    Achievement::useCheatTargets(false);
    EXPECT_EQ(Achievement::state().ALL_TARGET[Achievement::APIARIST], (std::vector<int>{250, 1000, 5000}));
}

TEST_F(AchievementTest, targets_from_the_file_replace_the_shipped_table) {
    Achievement::Targets file(12, std::vector<int>{2, 4, 6});
    file[Achievement::GRAND_CUP] = {11};
    Achievement::setAchievements(file, std::vector<std::string>(12, "t"), std::vector<std::string>(12, "i"));
    // 2 meets the first target of the row {2, 4, 6} and falls short of 4, so exactly one claim
    // succeeds.
    Achievement::addValue(Achievement::NUMISMATIST, 2);
    EXPECT_TRUE(Achievement::claim(Achievement::NUMISMATIST));
    EXPECT_FALSE(Achievement::claim(Achievement::NUMISMATIST));
    Achievement::addValue(99);  // not an id: ignored
    EXPECT_FALSE(Achievement::claim(-1));
}

}  // namespace
}  // namespace game::test
