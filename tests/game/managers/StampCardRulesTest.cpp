/*
 * Checks the stamp card rules in two ways: prize and stamp numbers as plain functions of the card
 * level, and redemption as a change to the shared player state. The fixture creates one profile
 * for each test on top of the save fixture. The redemption tests write coins, level and logo count
 * straight into TPlayerData::state(), call redeem() and read the same state back.
 */
#include "game/managers/StampCardRules.h"

#include "game/Achievement.h"
#include "game/PlayerProfiles.h"
#include "game/QuestID.h"
#include "game/SaveFixture.h"
#include "game/TGlobalClass.h"

namespace game::test {
namespace {

class StampCardRulesTest : public SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        start();
        ASSERT_EQ(PlayerProfiles::create("Ann"), PlayerProfiles::CreateResult::Created);
    }
};

TEST_F(StampCardRulesTest, the_prize_grows_every_five_cards_and_numbers_run_on_across_cards) {
    struct Case {
        int cardLevel, prize, firstNumber;
    };
    // The prize is 100 plus 50 for each full five levels, so level 49 gives 100 + 9 x 50 = 550.
    // Numbers start at 5 x level + 1: level 49 runs from 246 to 250.
    const Case cases[] = {{0, 100, 1}, {4, 100, 21}, {5, 150, 26}, {10, 200, 51}, {49, 550, 246}};
    for (const Case& c : cases) {
        EXPECT_EQ(StampCardRules::prize(c.cardLevel), c.prize) << c.cardLevel;
        EXPECT_EQ(StampCardRules::stampNumber(c.cardLevel, 0), c.firstNumber) << c.cardLevel;
        EXPECT_EQ(StampCardRules::stampNumber(c.cardLevel, 4), c.firstNumber + 4) << c.cardLevel;
    }
    // The count is held to the range 0 to 5.
    EXPECT_EQ(StampCardRules::stampsShown(7), 5);
    EXPECT_EQ(StampCardRules::stampsShown(3), 3);
    EXPECT_EQ(StampCardRules::stampsShown(-2), 0);
}

TEST_F(StampCardRulesTest, a_redemption_pays_counts_and_stores_an_empty_next_card) {
    auto& p = TPlayerData::state();
    p.totalCoins = 40;
    p.stampCardLevel = 5;
    p.currentCardLogoCollected = 7;
    std::vector<std::pair<int, int>> counted;
    TGlobalClass::state().changeQuestCounter = [&counted](int id, int n, bool) { counted.emplace_back(id, n); };
    const int before = TGlobalClass::countAt(p.achievementCounter, Achievement::CARD_TRADER);

    EXPECT_EQ(StampCardRules::redeem(), 150);
    EXPECT_EQ(counted, (std::vector<std::pair<int, int>>{{QuestID::MONEY_EARNED, 150}}));
    EXPECT_EQ(TGlobalClass::countAt(p.achievementCounter, Achievement::CARD_TRADER), before + 1);
    // Stored at once: a reload keeps the coins, the card count and the emptied card (not 2).
    TPlayerData::revertSaves();
    EXPECT_EQ(TPlayerData::state().totalCoins, 190);
    EXPECT_EQ(TPlayerData::state().stampCardLevel, 6);
    EXPECT_EQ(TPlayerData::state().currentCardLogoCollected, 0);
    // The callback refers to the local vector, so it must not outlive this test.
    TGlobalClass::state().changeQuestCounter = nullptr;
}

TEST_F(StampCardRulesTest, a_card_short_of_five_or_past_the_fiftieth_pays_nothing) {
    auto& p = TPlayerData::state();
    struct Case {
        int cardLevel, logos;
    };
    // The first card is one stamp short; the second is full, but level 50 lies past the last card.
    for (const Case c : {Case{0, 4}, Case{50, 5}}) {
        p.totalCoins = 10;
        p.stampCardLevel = c.cardLevel;
        p.currentCardLogoCollected = c.logos;
        EXPECT_EQ(StampCardRules::redeem(), 0) << c.cardLevel;
        EXPECT_EQ(p.totalCoins, 10) << c.cardLevel;
        EXPECT_EQ(p.stampCardLevel, c.cardLevel);
        EXPECT_EQ(p.currentCardLogoCollected, c.logos);
    }
    // Levels count from 0, so 49 is the fiftieth card, and redeeming it brings the level to 50.
    p.stampCardLevel = 49;
    EXPECT_FALSE(StampCardRules::allCollected());
    p.currentCardLogoCollected = 5;
    EXPECT_EQ(StampCardRules::redeem(), 550);
    EXPECT_TRUE(StampCardRules::allCollected());
}

}  // namespace
}  // namespace game::test
