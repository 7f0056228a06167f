/*
 * Checks the texts that the match-3 result windows build from a WindowData record, and what
 * skipping the drop game does to the profile. The text functions need no open window: they take
 * the record, and for the drop game the coin total, and return the finished lines. The skip test
 * opens its window through the manager and then calls the button handler directly.
 */
#include "game/windows/Match3Screen/Match3Results.h"

#include "game/ButtonID.h"
#include "game/TPlayerData.h"
#include "game/base/Screens.h"
#include "game/managers/WindowData.h"
#include "game/screens/Match3Screen.h"
#include "game/windows/HiddenObjectScreen/HOWindowFixture.h"
#include "game/windows/Match3Screen/WConfirmSkip.h"

#include <gtest/gtest.h>

namespace gametest {
namespace {

using game::WindowData;
using game::windows::Match3Screen::Match3Results;

class Match3ResultsTest : public HOWindowFixture {};

TEST_F(Match3ResultsTest, result_texts_line_by_line_with_missing_fields_as_zero) {
    struct Case {
        const char* what;
        std::string text, expected;
    };
    const WindowData clean{{"itemsMatched", 57}, {"match5", 2}, {"websCleared", 12}, {"totalWebs", 15}};
    const WindowData material{{"itemsMatched", 40}, {"match5", 1}, {"lumber", 9}, {"nail", 4}, {"stone", 7}};
    // A record with bonusCoins gets the extra bonus line. The lost game's record has none, so that
    // line disappears instead of showing $0.
    const WindowData won{
        {"itemsMatched", 80}, {"match5", 2}, {"antiqueCoins", 2}, {"reward", 252}, {"bonusCoins", 100}};
    const WindowData lost{{"itemsMatched", 31}, {"antiqueCoins", 0}, {"reward", 3}};
    // Record keys and printed words differ: lumber prints as Wood and stone as Brick. The coin
    // total is a separate argument, printed with thousands separators, so 12345 becomes $12,345.
    const Case cases[] = {
        {"clean aisle", Match3Results::cleanAisleText(clean),
         "Items Matched: 57\nMatch 5: 2 times\nWebs Cleared: 12 / 15"},
        {"material", Match3Results::materialText(material),
         "Items Matched: 40\nMatch 5: 1 times\nWood Collected: 9\nNail Collected: 4\nBrick Collected: 7"},
        {"drop won with a bonus", Match3Results::dropText(won, 12345),
         "Items Matched: 80\nMatch 5: 2 times\nVintage Tea Cup Collected: 2 / 1\nYour Reward: $252\nBonus Coins: "
         "$100\n________________________\nYour Coins: $12,345"},
        {"drop lost, match5 missing", Match3Results::dropText(lost, 900),
         "Items Matched: 31\nMatch 5: 0 times\nVintage Tea Cup Collected: 0 / 1\nYour Reward: "
         "$3\n________________________\nYour Coins: $900"},
        {"an empty record", Match3Results::cleanAisleText(WindowData{}),
         "Items Matched: 0\nMatch 5: 0 times\nWebs Cleared: 0 / 0"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.text, c.expected) << c.what;
}

TEST_F(Match3ResultsTest, skipping_the_drop_game_moves_both_levels_on_once_and_pays_nothing) {
    using game::windows::Match3Screen::WConfirmSkip;
    auto& p = game::TPlayerData::state();
    p.currentLevelArcade = 4;
    p.totalCoins = 500;
    auto& screen = game::Screens::getInstance().get<game::Match3Screen>();
    screen.match3Level = 3;
    // Opened the way the dialogue's Skip opens it: through the window manager.
    wm->showWindow<WConfirmSkip>(std::nullopt, false);
    // Yes is pressed twice to show that the step is taken once: the story level goes from 4 to 5,
    // where a repeat would give 6. The drop level ends at 4, one above the match3Level set on the
    // screen.
    WConfirmSkip::handleButton(game::ButtonID::YES_BUTTON);
    WConfirmSkip::handleButton(game::ButtonID::YES_BUTTON);
    EXPECT_EQ(p.currentLevelArcade, 5);
    EXPECT_EQ(p.match3LevelDrop, 4);
    EXPECT_EQ(p.totalCoins, 500);
}

}  // namespace
}  // namespace gametest
