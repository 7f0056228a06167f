/*
 * Checks the frame rate box: its text is worked out from a frame count and the elapsed time, and
 * touches slide it between a hidden and a shown position.
 */
#include "game/utilities/FPSDisplay.h"

#include "game/GameUiFixture.h"
#include "runtime/text/TextField.h"

#include <gtest/gtest.h>

namespace {

using game::FPSDisplay;

TEST(FPSDisplayFormat, truncates_to_one_decimal_without_a_trailing_zero) {
    EXPECT_EQ(FPSDisplay::format(60, 1.0), "fps: 60");
    // 60 / 1.01 is 59.405..., cut to 59.4. An elapsed time of zero gives 0.
    EXPECT_EQ(FPSDisplay::format(60, 1.01), "fps: 59.4");
    EXPECT_EQ(FPSDisplay::format(60, 2.0), "fps: 30");
    EXPECT_EQ(FPSDisplay::format(60, 0.0), "fps: 0");
}

class FPSDisplayTest : public gametest::GameUiFixture {};

TEST_F(FPSDisplayTest, shows_the_rate_every_sixtieth_frame_of_the_stage) {
    auto fps = FPSDisplay::create();
    stage->addChild(fps);
    EXPECT_EQ(fps->x(), FPSDisplay::kHiddenX);
    for (int i = 0; i < 59; ++i) display.animate(1.0 / 60);
    EXPECT_EQ(fps->fpsDisplay->text(), "");
    display.animate(1.0 / 60);
    EXPECT_EQ(fps->fpsDisplay->text(), "fps: 60");
    EXPECT_EQ(fps->frameCount, 0);
    // Sixty frames of 1/30 s take two seconds, hence 30.
    for (int i = 0; i < 60; ++i) display.animate(1.0 / 30);
    EXPECT_EQ(fps->fpsDisplay->text(), "fps: 30");
    fps->removeFromParent(true);
}

TEST_F(FPSDisplayTest, a_touch_slides_it_in_and_out) {
    auto fps = FPSDisplay::create();
    stage->addChild(fps);
    // Only the box's leftmost 10 units show at the right edge: touch there.
    tap(1020, 30);
    run(0.6);
    EXPECT_EQ(fps->x(), FPSDisplay::kShownX);
    tap(900, 30);
    run(0.2);
    EXPECT_GT(fps->x(), 0);
    // Adding x keeps the touch on the same point of the moving box.
    tap(900 + fps->x(), 30);  // during the slide: back in
    run(0.6);
    EXPECT_EQ(fps->x(), FPSDisplay::kShownX);
    fps->removeFromParent(true);
}

}  // namespace
