/*
 * Checks the match-3 rules first as plain calls: how a game is set up from mode, level and moves
 * card, which outcome the settle check picks, and the strings and sums behind the HUD. The
 * remaining tests settle finished games through payEnd against a saved profile. There the fixture
 * creates a player with known figures, payEnd changes the profile, and stored() restarts and loads
 * it again, so the assertions see what was written and not what was left in memory.
 */
#include "game/match3/Match3Rules.h"

#include "game/Achievement.h"
#include "game/ConstClass.h"
#include "game/PlayerProfiles.h"
#include "game/SaveFixture.h"
#include "game/TPlayerData.h"
#include "game/match3/Match3Game.h"

#include <gtest/gtest.h>

namespace game::match3 {
namespace {

using Settle = Match3Rules::Settle;
constexpr int kDrop = ConstClass::DROP_MODE;
constexpr int kMaterial = ConstClass::MATERIAL_MODE;
constexpr int kClean = ConstClass::CLEAR_MODE;

TEST(Match3Rules, set_up_by_mode_level_and_moves_card) {
    // Inputs run down to lastDraw, expected values follow. Both stored levels are given so a row
    // can show which one counts: a clean game with levelDrop 9 still starts at level 0, and so
    // does a drop game with levelClean 9.
    struct Case {
        int mode, levelClean, levelDrop;
        bool card;
        int lastDraw;  // what each "one of" draw answers: its low or its high end
        std::vector<int> kinds;
        int boardMode, level, moves, webs, bigPercent, minTarget;
    };
    // Moves stop growing with the level: 35 at level 0, 40 at 5, 45 at both 10 and 40. The card
    // adds a tenth, rounded down, so 35 becomes 38 and 45 becomes 49. A negative level counts as
    // 0, and a material game gets level 1 whatever the stored levels are.
    const Case cases[] = {
        {kClean, 0, 9, false, 0, {1, 2, 3, 4, 5}, Match3Game::CLEAR_MODE, 0, 35, 10, 0, 0},
        {kClean, 10, 0, false, 1, {1, 2, 3, 4, 6}, Match3Game::CLEAR_MODE, 10, 45, 20, 25, 0},
        {kClean, 40, 0, false, 0, {1, 2, 3, 4, 5}, Match3Game::CLEAR_MODE, 40, 45, 25, 80, 0},
        {kClean, 5, 0, false, 0, {1, 2, 3, 4, 5}, Match3Game::CLEAR_MODE, 5, 40, 15, 10, 0},
        {kClean, 0, 0, true, 0, {1, 2, 3, 4, 5}, Match3Game::CLEAR_MODE, 0, 38, 10, 0, 0},
        {kClean, 12, 0, true, 0, {1, 2, 3, 4, 5}, Match3Game::CLEAR_MODE, 12, 49, 22, 30, 0},
        {kClean, -4, 0, false, 0, {1, 2, 3, 4, 5}, Match3Game::CLEAR_MODE, 0, 35, 10, 0, 0},
        {kMaterial, 30, 30, false, 1, {13, 14, 15, 2, 4, 6}, Match3Game::TARGET_MODE, 1, 35, 0, 0, 0},
        {kMaterial, 0, 0, true, 0, {13, 14, 15, 1, 3, 5}, Match3Game::TARGET_MODE, 1, 38, 0, 0, 0},
        {kDrop, 9, 0, false, 0, {1, 2, 3, 4, 5}, Match3Game::DROP_MODE, 0, 35, 0, 0, 30},
        {kDrop, 0, 10, false, 0, {1, 2, 3, 4, 5}, Match3Game::DROP_MODE, 10, 45, 0, 0, 110},
        {kDrop, 0, 55, true, 1, {1, 2, 3, 4, 6}, Match3Game::DROP_MODE, 55, 49, 0, 0, 200},
        {kDrop, 0, 7, true, 0, {1, 2, 3, 4, 5}, Match3Game::DROP_MODE, 7, 44, 0, 0, 104},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> draws;
        // Replaces the random source: it logs the range asked for and answers with one end of it.
        // The material rows show three draws, giving 1, 3, 5 at the low end and 2, 4, 6 at the
        // high end.
        const auto s = Match3Rules::setUp(c.mode, c.levelClean, c.levelDrop, c.card, [&](int a, int b) {
            draws.emplace_back(a, b);
            return c.lastDraw ? b : a;
        });
        // Labels a failure by mode and expected level; rows that share both, such as the clean
        // ones at level 0, get the same label.
        const std::string at = std::to_string(c.mode) + " L" + std::to_string(c.level);
        EXPECT_EQ(s.kinds, c.kinds) << at;
        EXPECT_EQ(s.boardMode, c.boardMode) << at;
        EXPECT_EQ(s.level, c.level) << at;
        EXPECT_EQ(s.moves, c.moves) << at;
        EXPECT_EQ(s.webs, c.webs) << at;
        EXPECT_EQ(s.bigPercent, c.bigPercent) << at;
        EXPECT_EQ(s.minTarget, c.minTarget) << at;
        for (const auto& [a, b] : draws) EXPECT_EQ(b, a + 1) << at << ": every kind draw is a two-way choice";
        EXPECT_EQ(s.targets, c.mode == kMaterial ? (std::array<int, 3>{13, 14, 15}) : (std::array<int, 3>{})) << at;
        EXPECT_EQ(s.rescueAd, c.mode == kMaterial ? "HELPER_MATERIALS_ENERGY" : "HELPER_MATCH3_ENERGY") << at;
    }
    EXPECT_TRUE(Match3Rules::knownMode(kDrop) && Match3Rules::knownMode(kMaterial) && Match3Rules::knownMode(kClean));
    for (const int other : {0, 101, 104, -1}) EXPECT_FALSE(Match3Rules::knownMode(other)) << other;
}

TEST(Match3Rules, the_settle_check_in_order) {
    struct Case {
        const char* what;
        // Filled by position below: mode, copies in flight, success, moves left, rescue already
        // used, desktop, a move exists. The neighbouring bools would swap meaning unnoticed if the
        // struct were reordered.
        Match3Rules::SettleState s;
        Settle expected;
    };
    // Early rows also meet later conditions, which is what fixes the order. The first has success
    // set, no moves left and no possible move, yet must answer Wait. A negative move count, -1
    // here, is out of moves just like 0.
    const Case cases[] = {
        {"copies in flight wait", {kMaterial, 2, true, 0, false, false, false}, Settle::Wait},
        {"success before moves", {kClean, 0, true, 0, false, false, true}, Settle::Success},
        {"first time out, mobile, clean", {kClean, 0, false, 0, false, false, true}, Settle::RescueOffer},
        {"first time out, mobile, material", {kMaterial, 0, false, -1, false, false, true}, Settle::RescueOffer},
        {"first time out, mobile, drop", {kDrop, 0, false, 0, false, false, true}, Settle::EndGame},
        {"out on the desktop", {kClean, 0, false, 0, false, true, true}, Settle::EndGame},
        {"out again after a rescue", {kClean, 0, false, 0, true, false, true}, Settle::EndGame},
        {"no move left", {kClean, 0, false, 4, false, false, false}, Settle::NoMoves},
        {"play on", {kClean, 0, false, 1, false, false, true}, Settle::Play},
    };
    for (const Case& c : cases) EXPECT_EQ(Match3Rules::settleCheck(c.s), c.expected) << c.what;
    // With three moves left, a request to end counts only if the goal is reached; with none left
    // it ends as out of moves.
    EXPECT_EQ(Match3Rules::endAsked(3, false), Match3Rules::EndAsked::Ignore);
    EXPECT_EQ(Match3Rules::endAsked(3, true), Match3Rules::EndAsked::Success);
    EXPECT_EQ(Match3Rules::endAsked(0, false), Match3Rules::EndAsked::OutOfMoves);
}

TEST(Match3Rules, texts_and_figures_of_the_hud) {
    EXPECT_EQ(Match3Rules::movesColour(5), 0xFF0000u);
    EXPECT_EQ(Match3Rules::movesColour(6), 0xFFFFFFu);
    EXPECT_EQ(Match3Rules::webCounter(3, 12), "3 / 12");
    EXPECT_EQ(Match3Rules::materialCounter(4, true, 20), "4");
    // The bracketed figure is the sum of the first and last arguments, 4 + 20.
    EXPECT_EQ(Match3Rules::materialCounter(4, false, 20), "4\n(24)");
    EXPECT_EQ(Match3Rules::customerText(Match3Rules::customerValue(0)), "$ 250");
    // Matches 250 plus 10 for each of the 8.
    EXPECT_EQ(Match3Rules::customerValue(8), 330);
    EXPECT_EQ(Match3Rules::requestText("Vintage Tea Cup", 1), "Vintage Tea Cup");
    EXPECT_EQ(Match3Rules::requestText("Vintage Tea Cup", 2), "Vintage Tea Cup\nx2");
    EXPECT_EQ(Match3Rules::foundText("Vintage Tea Cup", "Found"), "Vintage Tea Cup Found!");
    EXPECT_DOUBLE_EQ(Match3Rules::barMaskY(0, 30), 368);
    // The mask moves from 368 to 0 as the bar fills: half way it is 368 * (1 - 15 / 30) = 184.
    // Past the goal, at 31 of 30, it stays at 0 instead of going negative.
    EXPECT_DOUBLE_EQ(Match3Rules::barMaskY(15, 30), 184);
    EXPECT_DOUBLE_EQ(Match3Rules::barMaskY(31, 30), 0);
    EXPECT_EQ(Match3Rules::cleanExperience(10, 4, 1), 0);
    // (2 * 10 + 4) * 2 = 48, while the same counts with a last argument of 1 earn nothing.
    EXPECT_EQ(Match3Rules::cleanExperience(10, 4, 5), 48);
    EXPECT_EQ(Match3Rules::dropExperience(5, 3), 7);
}

class Match3RulesPay : public test::SaveFixture {
protected:
    void SetUp() override {
        test::SaveFixture::SetUp();
        start();
        ASSERT_EQ(PlayerProfiles::create("Ann"), PlayerProfiles::CreateResult::Created);
        // A reference to the live state, so the figures must be saved below to survive the restart
        // in stored(). Starting lumber above zero lets a test tell adding from overwriting: 3 plus
        // 5 must give 8.
        TPlayerData::State& p = TPlayerData::state();
        p.playerLevel = 5;
        p.totalCoins = 100;
        p.totalLumber = 3;
        p.currentLevelArcade = 4;
        p.match3LevelClean = 2;
        p.match3LevelDrop = 0;
        TPlayerData::save();
    }
    // What a new process reads back.
    TPlayerData::State stored() {
        restart();
        // EXPECT, because a fatal gtest assertion cannot be used in a function that returns a
        // value. The loaded profile is also the current state from here on, so a later payEnd adds
        // to it.
        EXPECT_TRUE(TPlayerData::load(TSaveData::currentSlot()));
        return TPlayerData::state();
    }
};

TEST_F(Match3RulesPay, a_clean_aisle_win_raises_the_level_and_writes_the_profile) {
    const auto paid = Match3Rules::payEnd({.m3GameMode = kClean,
                                           .success = true,
                                           .level = 2,
                                           .jellyDestroyed = 12,
                                           .doubleJellyDestroyed = 2,
                                           .totalJelly = 12,
                                           .serverTime = 1767225600000.0});
    // The same 52 must turn up in accumulatedExp below. A clean game pays no coins, so the 100
    // from SetUp stay as they were.
    EXPECT_EQ(paid.experience, (2 * 12 + 2) * 2);
    EXPECT_EQ(paid.coins, 0);
    const auto p = stored();
    EXPECT_EQ(p.match3LevelClean, 3);
    EXPECT_EQ(p.accumulatedExp, 52);
    EXPECT_DOUBLE_EQ(p.lastPlayedCleanAisle, 1767225600000.0);
    EXPECT_EQ(p.totalCoins, 100);
}

TEST_F(Match3RulesPay, a_clean_aisle_loss_keeps_the_level_and_stamps_time_zero_without_a_clock) {
    // Success and serverTime are left out, which means a lost game and no clock. Experience is
    // still paid for what was destroyed: (2 * 3 + 1) * 2 = 14.
    Match3Rules::payEnd({.m3GameMode = kClean, .level = 2, .jellyDestroyed = 3, .doubleJellyDestroyed = 1});
    const auto p = stored();
    EXPECT_EQ(p.match3LevelClean, 2);
    EXPECT_EQ(p.accumulatedExp, 14);
    EXPECT_DOUBLE_EQ(p.lastPlayedCleanAisle, 0);
}

TEST_F(Match3RulesPay, material_credits_the_stock_and_stamps_except_the_first_game) {
    // Read before paying, because the first-game flag must leave exactly this value in place
    // although a server time of 5000 is passed.
    const double stamp = TPlayerData::state().lastPlayedGetMaterial;
    Match3Rules::payEnd({.m3GameMode = kMaterial,
                         .level = 1,
                         .targetCurrent = {5, 2, 7},
                         .firstTimePlayMaterial = true,
                         .serverTime = 5000.0});
    auto p = stored();
    EXPECT_EQ(p.totalLumber, 8);
    EXPECT_EQ(p.totalNail, 2);
    EXPECT_EQ(p.totalBrick, 7);
    EXPECT_DOUBLE_EQ(p.lastPlayedGetMaterial, stamp);
    // Runs on the profile that stored() loaded, so lumber goes from 8 to 9. Without the first-game
    // flag the server time is now written.
    Match3Rules::payEnd({.m3GameMode = kMaterial, .level = 1, .targetCurrent = {1, 0, 0}, .serverTime = 5000.0});
    p = stored();
    EXPECT_EQ(p.totalLumber, 9);
    EXPECT_DOUBLE_EQ(p.lastPlayedGetMaterial, 5000.0);
}

TEST_F(Match3RulesPay, drop_ends_pay_the_customer_and_move_both_levels_on) {
    struct Case {
        bool success;
        int score, value, cups;
        int coins, bonus, scoreAfter;
    };
    // A won game after two matches of five at tier 0: 252; a lost one without a cup: the matches.
    for (const Case& c :
         {Case{true, 2, 250, 1, 252, 0, 252}, Case{false, 3, 250, 0, 3, 0, 3}, Case{false, 0, 330, 1, 330, 0, 330}}) {
        // Read afresh each round, since the rounds build on one another: the coins go 100, 352,
        // 355, 685.
        const int coinsBefore = TPlayerData::state().totalCoins;
        const int arcadeBefore = TPlayerData::state().currentLevelArcade;
        const int dropBefore = TPlayerData::state().match3LevelDrop;
        const auto paid = Match3Rules::payEnd({.m3GameMode = kDrop,
                                               .success = c.success,
                                               .level = dropBefore,
                                               .score = c.score,
                                               .customerValue = c.value,
                                               .cupsDelivered = c.cups,
                                               .moneyModifier = 5});
        // A delivered cup earns the customer's value even in a lost game: 0 + 330 = 330 in the
        // third round. The second round has no cup and gets just its score of 3.
        EXPECT_EQ(paid.coins, c.coins);
        EXPECT_EQ(paid.bonusCoins, c.bonus);
        EXPECT_EQ(paid.score, c.scoreAfter);
        EXPECT_EQ(paid.experience, 12);
        const auto p = stored();
        EXPECT_EQ(p.totalCoins, coinsBefore + c.coins);
        // Both levels rise by one in the lost rounds too.
        EXPECT_EQ(p.currentLevelArcade, arcadeBefore + 1);
        EXPECT_EQ(p.match3LevelDrop, dropBefore + 1);
    }
}

}  // namespace
}  // namespace game::match3
