/*
 * Checks the body text of the fireworks result window, built by a static function from a
 * WindowData record without opening the window.
 */
#include "game/managers/WindowData.h"
#include "game/windows/HiddenObjectScreen/HOWindowFixture.h"
#include "game/windows/PlumberScreen/WLevelComplete.h"

#include <gtest/gtest.h>

namespace gametest {
namespace {

using game::WindowData;
using game::windows::PlumberScreen::WLevelComplete;

class FireworksResultTest : public HOWindowFixture {};

TEST_F(FireworksResultTest, the_three_lines_with_the_bonus_only_on_success) {
    struct Case {
        const char* what;
        WindowData data;
        std::string expected;
    };
    // The bonus part hangs on the record: with bonusCoins the last line reads $75 + $37 (complete
    // bonus), without it only the coins earned are shown. Fields that are missing count as 0, so
    // an empty record still gives all three lines.
    const Case cases[] = {
        {"success",
         WindowData{
             {"rocketsLaunched", 25}, {"target", 25}, {"longestCombo", 3}, {"coinsEarned", 75}, {"bonusCoins", 37}},
         "Rockets Launched: 25 / 25\nLongest Combo: 3\nCoins Earned: $75 + $37 (complete bonus)"},
        {"time out, nothing earned",
         WindowData{{"rocketsLaunched", 4}, {"target", 20}, {"longestCombo", 1}, {"coinsEarned", 0}},
         "Rockets Launched: 4 / 20\nLongest Combo: 1\nCoins Earned: $0"},
        {"an empty record", WindowData{}, "Rockets Launched: 0 / 0\nLongest Combo: 0\nCoins Earned: $0"},
    };
    for (const Case& c : cases) EXPECT_EQ(WLevelComplete::bodyText(c.data), c.expected) << c.what;
}

}  // namespace
}  // namespace gametest
