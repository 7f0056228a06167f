#include "game/screens/MainMenuScreen.h"

#include <gtest/gtest.h>

namespace {

using game::MainMenuScreen;

// The wave's offset grows by 20 units a second and, once past the ribbon's height, drops by
// it instead of growing that frame.
TEST(MainMenuWave, grows_and_wraps_at_the_ribbon_height) {
    struct Case {
        double offset, height, seconds, expected;
    } cases[] = {
        {0, 50, 0.5, 10},     // grows
        {50, 50, 0.05, 51},   // at the height it still grows
        {51, 50, 0.05, 1},    // past it: drops, no growth
        {120, 50, 0.05, 70},  // one height per frame
        {0, 0, 0.1, 2},       // no height: grows once, then wraps every frame
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(MainMenuScreen::advanceWave(c.offset, c.height, c.seconds), c.expected)
            << c.offset << " " << c.height << " " << c.seconds;
}

}  // namespace
