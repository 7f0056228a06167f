/*
 * Pins how far a cImage's paddings stretch hitTest beyond a 40 by 20 texture, and which properties
 * reset() restores or leaves alone.
 */
#include "game/base/cImage.h"

#include "game/GameUiFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(cImage, padding_widens_the_touch_area_and_reset_keeps_it) {
    auto image = game::cImage::create(gametest::blankTexture(40, 20));
    // Padding 10 moves the left edge from 0 to -10, so -10 hits and -10.5 misses, while 49 stays
    // inside on the right. No y padding is set yet, so y = -0.5 already misses.
    image->setPaddingX(10);
    struct Case {
        float x, y;
        bool hit;
    } cases[] = {{-10, 5, true}, {-10.5f, 5, false}, {49, 19, true}, {20, -0.5f, false}, {20, 10, true}};
    for (const auto& c : cases) EXPECT_EQ(image->hitTest({c.x, c.y}) != nullptr, c.hit) << c.x << "," << c.y;
    image->setPaddingY(800);
    EXPECT_TRUE(image->hitTest({20, -700}));

    image->setVisible(false);
    EXPECT_FALSE(image->hitTest({20, 10}));  // never hit while invisible
    image->setScale(2);
    image->setRotation(1);
    image->setColor(0x123456);
    image->setAlpha(0);
    image->setTouchable(false);
    image->reset();
    EXPECT_TRUE(image->visible());
    EXPECT_FLOAT_EQ(image->alpha(), 1);
    EXPECT_FLOAT_EQ(image->scaleY(), 1);
    EXPECT_FLOAT_EQ(image->rotation(), 0);
    EXPECT_EQ(image->color(), 0xFFFFFFu);
    EXPECT_FALSE(image->touchable());  // touchability and paddings stay
    EXPECT_FLOAT_EQ(image->paddingX(), 10);
}

}  // namespace
