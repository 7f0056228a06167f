/*
 * Sets the play options for each game and search mode and compares them with tables of expected
 * values. The options and the game state are global: a test writes the modes into the state, calls
 * setOptionsByMode, then reads the options together with the item count, time and pay that
 * TGlobalClass derives from the same state. Because nothing is passed back directly, the order of
 * write, call and read matters, and the fixture resets the state around each test.
 */
#include "game/hiddenobject/HOOptions.h"

#include "game/ConstClass.h"
#include "game/ExtrasID.h"
#include "game/SaveFixture.h"
#include "game/TGlobalClass.h"
#include "game/TPlayerData.h"
#include "runtime/core/Random.h"

#include <gtest/gtest.h>

namespace game::test {
namespace {

// The options that are on, one letter each, so a table row reads at a glance.
std::string flags(const HOOptions& o) {
    // Letters are added in a fixed order, so an expected string has to follow it: "TANH" matches,
    // "ATNH" does not.
    std::string s;
    if (o.useText) s += 'T';
    if (o.randomSearchMode) s += 'R';
    if (o.allItemsTo1Customer) s += 'A';
    // Inverted on purpose: this option is on by default, so its letter marks it as off and a
    // default set gives an empty string.
    if (!o.tweenItemToCustomer) s += 'N';
    if (o.hideAllNormalItems) s += 'H';
    if (o.magicLensMode) s += 'L';
    if (o.mirrorObjects) s += 'M';
    // Lower case, because the capital is taken by the tween option above.
    if (o.nightMode) s += 'n';
    if (o.differenceMode) s += 'D';
    if (o.clueSearchMode) s += 'C';
    if (o.bonusMode) s += 'B';
    if (o.showLogos) s += 'G';
    if (o.cannotFailLevel) s += 'F';
    return s;
}

// Fixture that isolates the global options and state and fixes the random seed, so the drawn coin
// count is the same on each run.
class HOOptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetGameState();
        rt::Random::shared().reseed(3);
    }
    void TearDown() override {
        // The options are reached through static calls and outlive the test, so they are put back
        // along with the game state.
        HOOptions::resetOptions();
        resetGameState();
    }
};

TEST_F(HOOptionsTest, every_game_mode_sets_its_slots_flags_count_time_and_pay) {
    struct Case {
        int gameMode;
        int searchMode;
        bool story;
        int mapLevel;
        int slots;
        const char* flags;
        int gameModeAfter;
        int items;
        int seconds;
        int modifier;  // no decor bonus
    };
    // Text and lens letters can come from either mode. The lens row shows both at once: its search
    // mode 33 brings the T, as in the second row, and the game mode brings the L.
    const Case cases[] = {
        {ConstClass::CLASSIC_MODE, 30, true, 1, 4, "GF", 41, 10, 100, 5},
        {ConstClass::CLASSIC_MODE, 33, true, 20, 4, "TGF", 41, 12, 130, 7},
        {ConstClass::CLASSIC_BONUS_MODE, 30, true, 20, 1, "BGF", 0, 15, 120, 6},
        {ConstClass::CLASSIC_BONUS_MODE, 30, false, 20, 1, "B", 0, 5, 100, 6},
        {ConstClass::EXPRESS_MODE, 30, true, 5, 1, "RGF", 46, 12, 6, 6},
        {ConstClass::SPECIAL_MODE, 30, true, 5, 1, "TGF", 47, 20, 150, 5},
        {ExtrasID::CLASSIC_MODE, 30, false, 0, 4, "", 0, 12, 120, 5},
        {ExtrasID::MEMORY_MODE, 30, false, 0, 1, "TA", 1, 7, 70, 10},
        {ExtrasID::MEMORYFLASH_MODE, 2, false, 0, 1, "TANH", 2, 12, 120, 5},
        {ExtrasID::SURVIVAL_MODE, 34, false, 0, 4, "", 3, 12, 300, 0},
        {ExtrasID::NEGATIVE_MODE, 4, false, 0, 4, "", 4, 12, 120, 6},
        {ExtrasID::NIGHT_MODE, 30, false, 0, 4, "n", 5, 12, 120, 5},
        {ExtrasID::MIRRORED_MODE, 31, false, 0, 4, "M", 6, 12, 120, 6},
        {ExtrasID::ANAGRAM_MODE, 7, false, 0, 4, "T", 7, 12, 140, 8},
        {ExtrasID::MYSTERY_MODE, 8, false, 0, 4, "T", 8, 12, 130, 8},
        {ExtrasID::LENS_MODE, 33, false, 0, 4, "TL", 9, 12, 130, 7},
        {ExtrasID::HALFBAKED_MODE, 10, false, 0, 4, "", 10, 12, 130, 8},
        {ExtrasID::CLUE_SEARCH_MODE, 11, false, 0, 4, "C", 11, 12, 120, 7},
        {ExtrasID::CLUE_SEARCH_MODE, 30, true, 40, 4, "CF", 11, 15, 120, 7},
        {ExtrasID::DIFFERENCE_MODE, 30, false, 0, 1, "TAD", 12, 10, 100, 6},
    };
    // Nothing is reset between rows, so each call must also clear what the row before switched on:
    // "TANH" from memory flash may not linger in the survival row, which expects no letter.
    for (const Case& c : cases) {
        const std::string what = "game mode " + std::to_string(c.gameMode) + " search " + std::to_string(c.searchMode) +
                                 (c.story ? " story" : "");
        TGlobalClass::State& g = TGlobalClass::state();
        g.arcadeMode = c.story;
        g.HOGameMode = c.gameMode;
        g.HOSearchMode = c.searchMode;
        // The map level must be in place before the call and the reads below, since they take the
        // play from the global state and not from arguments.
        TPlayerData::state().currentLevelArcade = c.mapLevel;
        HOOptions::setOptionsByMode(c.gameMode, c.searchMode);
        const HOOptions& o = HOOptions::current();
        EXPECT_EQ(o.customerCount, c.slots) << what;
        EXPECT_EQ(flags(o), c.flags) << what;
        EXPECT_EQ(g.HOGameMode, c.gameModeAfter) << what;
        EXPECT_EQ(TGlobalClass::getMaxItems(), c.items) << what;
        // The time is asked for the item count just checked, so a wrong count can make this line
        // fail too.
        EXPECT_EQ(TGlobalClass::getTimeLeft(TGlobalClass::getMaxItems()), c.seconds) << what;
        EXPECT_EQ(TGlobalClass::getMoneyModifier(), c.modifier) << what;
        // Clue search shows no coins even in a story play, while the other story rows draw 3 to 5,
        // hence a range and not one number.
        const bool noCoins = c.gameMode == ExtrasID::CLUE_SEARCH_MODE || !c.story;
        if (noCoins)
            EXPECT_EQ(o.numberOfCoinsShowed, 0) << what;
        else
            EXPECT_TRUE(o.numberOfCoinsShowed >= 3 && o.numberOfCoinsShowed <= 5) << what;
    }
}

TEST_F(HOOptionsTest, search_modes_add_their_scene_and_text_options) {
    struct Case {
        int searchMode;
        const char* flags;
    };
    const Case cases[] = {{30, ""}, {31, ""}, {32, ""}, {33, "T"}, {34, ""}, {35, ""}, {36, ""},
                          {4, ""},  {5, "n"}, {6, "M"}, {7, "T"},  {8, "T"}, {9, "L"}, {10, ""}};
    // The game mode stays the same throughout, so a letter can only come from the search mode, and
    // it must vanish again on the next row: 33 gives "T", 34 gives nothing.
    for (const Case& c : cases) {
        HOOptions::setOptionsByMode(ExtrasID::CLASSIC_MODE, c.searchMode);
        EXPECT_EQ(flags(HOOptions::current()), c.flags) << "search " << c.searchMode;
    }
}

TEST_F(HOOptionsTest, reset_restores_every_option_and_ends_the_bonus_play) {
    TGlobalClass::state().HOGameMode = ConstClass::CLASSIC_BONUS_MODE;
    HOOptions::setOptionsByMode(ConstClass::CLASSIC_BONUS_MODE, 30);
    EXPECT_TRUE(TGlobalClass::isBonusPlay());
    HOOptions::resetOptions();
    // Resetting the options reaches beyond the options themselves: the bonus play reported by
    // TGlobalClass has to end as well.
    EXPECT_FALSE(TGlobalClass::isBonusPlay());
    const HOOptions& o = HOOptions::current();
    EXPECT_EQ(o.customerCount, 4);
    EXPECT_TRUE(o.tweenItemToCustomer);
    EXPECT_EQ(flags(o), "");
}

}  // namespace
}  // namespace game::test
