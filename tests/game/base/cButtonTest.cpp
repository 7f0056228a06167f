/*
 * Exercises the button through simulated touches, pointer moves and time, and checks its state,
 * events, click sound, scales, caption, textures and shimmer. The fixture's makeButton places a
 * button on the stage and counts its Triggered events in fired. A parameterised test replays the
 * rows of a table of touch sequences, while the remaining tests cover behaviour that needs its own
 * setup, such as a scrolling list or a handler that disposes the button. Press feedback scales the
 * inner contents and hover growth scales the button itself, so the two are checked separately.
 */
#include "game/base/cButton.h"

#include "game/GameUiFixture.h"
#include "runtime/input/Cursor.h"
#include "runtime/text/TextField.h"
#include "runtime/ui/ScrollList.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using gametest::blankTexture;

// A 200 by 100 button whose top-left corner is at (100, 100).
class cButtonTest : public gametest::GameUiFixture {
protected:
    // Sets the desktop override before creating the button, and sets it on each call, so a test
    // does not inherit the choice of an earlier one. The listener's connection is kept in links
    // for the life of the fixture.
    game::cButtonPtr makeButton(bool desktop = false) {
        game::cButton::setDesktopOSOverride(desktop);
        auto b = game::cButton::create(blankTexture(200, 100), "Play", "brady", 25, 0xFFFFFF);
        b->setPosition(100, 100);
        stage->addChild(b);
        links.push_back(b->addEventListener(rt::EventType::Triggered, [this](rt::Event&) { ++fired; }));
        return b;
    }
    int fired = 0;
    std::vector<rt::Connection> links;
};

struct Step {
    enum Kind { Down, Move, Up, Hover } kind;
    float x, y;
};

// One row: the touches to replay, the conditions they run under, and what must hold after the last
// step. The rows are filled by position, so a new field in the middle shifts the values of every
// row.
struct PressCase {
    const char* name;
    std::vector<Step> steps;
    bool desktop = false;
    bool gatesOpen = true;
    bool enabled = true;
    // The resting scale that hover growth multiplies: 0.9 grows to 0.9 * 1.1 = 0.99, and -1 grows
    // to -1.1, keeping the mirroring.
    float baseScale = 1.0f;
    std::string state;
    int fired;
    // Counted apart from fired because a tap behind shut gates plays the click without triggering
    // the button.
    int clicks;
    float scale;          // the button's own scale (hover growth)
    float contentsScale;  // the inner contents' scale (press shrink)
};

// Button spans x 100..300, y 100..200.
const PressCase kPressCases[] = {
    {"tap_fires_and_clicks", {{Step::Down, 150, 150}, {Step::Up, 150, 150}}, false, true, true, 1, "up", 1, 1, 1, 1},
    {"pressed_contents_shrink_on_touch_devices", {{Step::Down, 150, 150}}, false, true, true, 1, "down", 0, 0, 1, 0.9f},
    {"pressed_contents_keep_their_size_on_desktop", {{Step::Down, 150, 150}}, true, true, true, 1, "down", 0, 0, 1, 1},
    {"gates_shut_clicks_without_firing",
     {{Step::Down, 150, 150}, {Step::Up, 150, 150}},
     false,
     false,
     true,
     1,
     "up",
     0,
     1,
     1,
     1},
    // While pressed on a touch device the contents shrink, and the limit with them (x 290 + 50).
    {"ending_outside_within_the_limit_still_fires",
     {{Step::Down, 150, 150}, {Step::Move, 340, 150}, {Step::Up, 340, 150}},
     false,
     true,
     true,
     1,
     "up",
     1,
     1,
     1,
     1},
    {"dragging_51_units_away_cancels_silently",
     {{Step::Down, 150, 150}, {Step::Move, 341, 150}, {Step::Up, 341, 150}},
     false,
     true,
     true,
     1,
     "up",
     0,
     0,
     1,
     1},
    {"desktop_limit_is_50_units_past_the_full_bounds",
     {{Step::Down, 150, 150}, {Step::Move, 350, 150}, {Step::Up, 350, 150}},
     true,
     true,
     true,
     1,
     "up",
     1,
     1,
     1,
     1},
    {"desktop_drag_of_51_units_cancels",
     {{Step::Down, 150, 150}, {Step::Move, 351, 150}, {Step::Up, 351, 150}},
     true,
     true,
     true,
     1,
     "up",
     0,
     0,
     1,
     1},
    {"dragging_above_cancels", {{Step::Down, 150, 150}, {Step::Move, 150, 49}}, false, true, true, 1, "up", 0, 0, 1, 1},
    {"coming_back_inside_does_not_press_again",
     {{Step::Down, 150, 150}, {Step::Move, 150, 260}, {Step::Move, 150, 150}, {Step::Up, 150, 150}},
     false,
     true,
     true,
     1,
     "up",
     0,
     0,
     1,
     1},
    {"disabled_ignores_touches",
     {{Step::Down, 150, 150}, {Step::Up, 150, 150}},
     false,
     true,
     false,
     1,
     "disabled",
     0,
     0,
     1,
     1},
    {"hover_grows_on_desktop", {{Step::Hover, 150, 150}}, true, true, true, 1, "over", 0, 0, 1.1f, 1},
    {"hover_does_not_grow_on_touch_devices", {{Step::Hover, 150, 150}}, false, true, true, 1, "over", 0, 0, 1, 1},
    {"hover_growth_is_relative_to_the_resting_scale",
     {{Step::Hover, 150, 150}},
     true,
     true,
     true,
     0.9f,
     "over",
     0,
     0,
     0.99f,
     1},
    {"a_mirrored_button_grows_mirrored", {{Step::Hover, 150, 150}}, true, true, true, -1, "over", 0, 0, -1.1f, 1},
    {"leaving_returns_to_up_and_the_resting_scale",
     {{Step::Hover, 150, 150}, {Step::Hover, 600, 400}},
     true,
     true,
     true,
     0.9f,
     "up",
     0,
     0,
     0.9f,
     1},
    {"a_disabled_button_still_grows_under_the_pointer",
     {{Step::Hover, 150, 150}},
     true,
     true,
     false,
     1,
     "disabled",
     0,
     0,
     1.1f,
     1},
    {"a_press_shows_the_resting_scale",
     {{Step::Hover, 150, 150}, {Step::Down, 150, 150}},
     true,
     true,
     true,
     1,
     "down",
     0,
     0,
     1,
     1},
};

class cButtonPress : public cButtonTest, public testing::WithParamInterface<PressCase> {};

TEST_P(cButtonPress, follows_the_touches) {
    const PressCase& c = GetParam();
    auto b = makeButton(c.desktop);
    b->setEnabled(c.enabled);
    if (c.baseScale != 1.0f) {
        // Keep the button's top-left corner where the table expects it.
        b->setPivot(100, 50);
        // The pivot is the button's centre, so placing it at (200, 150) leaves the unscaled area
        // unchanged. At scale 0.9 the button spans x 110..290 and y 105..195, and at -1 it mirrors
        // onto the same area, so the table's points at (150, 150) stay inside.
        b->setPosition(200, 150);
        b->setBaseScale(c.baseScale);
    }
    setGatesOpen(c.gatesOpen);
    for (const Step& s : c.steps) {
        switch (s.kind) {
            case Step::Down: down(s.x, s.y); break;
            case Step::Move: move(s.x, s.y); break;
            case Step::Up: up(s.x, s.y); break;
            case Step::Hover: hover(s.x, s.y); break;
        }
    }
    EXPECT_EQ(b->state(), c.state);
    EXPECT_EQ(fired, c.fired);
    EXPECT_EQ(sound->count("button_click"), c.clicks);
    EXPECT_FLOAT_EQ(b->scaleX(), c.scale);
    EXPECT_FLOAT_EQ(b->mContents->scaleX(), c.contentsScale);
}

// The row names become part of the test names, so they must be unique and hold just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(cButton, cButtonPress, testing::ValuesIn(kPressCases),
                         [](const testing::TestParamInfo<PressCase>& i) { return std::string(i.param.name); });

TEST_F(cButtonTest, pressed_contents_stay_centred) {
    auto b = makeButton(false);
    down(150, 150);
    EXPECT_FLOAT_EQ(b->mContents->x(), 10.0f);  // (1 - 0.9) / 2 * 200
    // The same sum with the height: (1 - 0.9) / 2 * 100.
    EXPECT_FLOAT_EQ(b->mContents->y(), 5.0f);
    up(150, 150);
    EXPECT_FLOAT_EQ(b->mContents->x(), 0.0f);
}

TEST_F(cButtonTest, the_hand_cursor_shows_only_over_an_enabled_button) {
    auto b = makeButton(true);
    hover(150, 150);
    EXPECT_TRUE(rt::Cursor::isHand());
    b->setEnabled(false);
    // The pointer moves by one unit so that the disabled button receives a new hover, and the
    // cursor is checked after that move.
    hover(151, 150);
    EXPECT_FALSE(rt::Cursor::isHand());
}

TEST_F(cButtonTest, a_handler_that_disposes_the_button_still_gets_the_click_played) {
    auto b = makeButton(false);
    // The handler holds its own copy of the pointer, so the button object outlives its removal and
    // can still be asked whether it was disposed. The counting listener from makeButton runs for
    // the same tap.
    auto link = b->addEventListener(rt::EventType::Triggered, [b](rt::Event&) { b->removeFromParent(true); });
    tap(150, 150);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(b->disposed());
    EXPECT_EQ(sound->count("button_click"), 1);
}

TEST_F(cButtonTest, a_list_that_starts_scrolling_takes_the_press_away) {
    auto list = rt::ScrollList::create(300, 300);
    stage->addChild(list);
    auto b = makeButton(false);
    list->addObject(b);  // at (50, 0) in the list: stage x 50..250, y 0..100
    // Six items of 100 units overfill the 300 unit list, which gives it something to scroll.
    for (int i = 0; i < 5; ++i) list->addObject(rt::Quad::create(200, 100));
    down(150, 50);
    move(150, 30);
    // The touch ends at y 20, still within the button's starting area, so the button's own drag
    // limit cannot be what cancels the press. It is the list that takes it.
    move(150, 20);
    EXPECT_EQ(b->state(), "up");
    up(150, 20);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(sound->count("button_click"), 0);
}

TEST_F(cButtonTest, caption_keeps_its_settings_while_hidden) {
    auto b = makeButton(false);
    ASSERT_TRUE(b->mTextField);
    EXPECT_TRUE(b->mTextField->autoScale());  // long captions shrink to fit
    EXPECT_FALSE(b->mTextField->touchable());
    EXPECT_EQ(b->text(), "Play");
    EXPECT_EQ(b->mTextField->parent(), b->mContents.get());
    // An empty caption takes the text field out of the contents but keeps the object, which is why
    // a font size set while it is detached shows up once text returns.
    b->setText("");
    EXPECT_EQ(b->text(), "");
    EXPECT_EQ(b->mTextField->parent(), nullptr);
    b->setFontSize(40);
    b->setText("Again");
    EXPECT_EQ(b->mTextField->parent(), b->mContents.get());
    EXPECT_EQ(b->fontName(), "brady");
    EXPECT_FLOAT_EQ(b->fontSize(), 40.0f);
    EXPECT_EQ(b->fontColor(), 0xFFFFFFu);

    b->setText("A caption far too long for its button");
    // Shrinking affects the rendered size, while fontSize keeps the requested 40 as the upper
    // limit.
    EXPECT_LT(b->mTextField->renderedFontSize(), 40.0f);  // shrunk to fit
    EXPECT_LE(b->mTextField->textBounds().width, 200.0f);
    b->setText("Again");

    b->setTextBounds({10, 20, 100, 30});
    EXPECT_FLOAT_EQ(b->mTextField->x(), 10.0f);
    EXPECT_FLOAT_EQ(b->mTextField->y(), 20.0f);
    EXPECT_FLOAT_EQ(b->mTextField->width(), 100.0f);
    EXPECT_EQ(b->textBounds(), (rt::Rect{10, 20, 100, 30}));
}

TEST_F(cButtonTest, textures_and_states) {
    auto b = makeButton(false);
    EXPECT_THROW(game::cButton::create(nullptr), std::invalid_argument);
    try {
        b->setState("pressed");
        // Reached when setState accepts the unknown name, since otherwise the catch below takes
        // over.
        ADD_FAILURE();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid button state: pressed");
    }

    auto other = blankTexture(50, 20);
    auto disabled = b->disabledState();
    // Passing false swaps the texture without refitting the background, so the width stays at 200.
    // The later call without the argument refits it to 50.
    b->setTexture(other, false);
    EXPECT_EQ(b->mBackground->texture(), other);
    EXPECT_FLOAT_EQ(b->mBackground->width(), 200.0f);  // the old size stays
    EXPECT_EQ(b->disabledState(), disabled);
    b->setTexture(other);
    EXPECT_FLOAT_EQ(b->mBackground->width(), 50.0f);

    auto down = blankTexture(50, 20);
    // The button must already be in the down state for the new down texture to become visible at
    // once.
    b->setState(game::cButton::DOWN);
    b->setDownState(down);
    EXPECT_EQ(b->mBackground->texture(), down);  // shown at once

    b->setEnabled(false);
    EXPECT_FLOAT_EQ(b->mContents->alpha(), 0.5f);
    EXPECT_EQ(b->state(), "disabled");
    b->setEnabled(true);
    EXPECT_FLOAT_EQ(b->mContents->alpha(), 1.0f);
    // The button was in the down state before it was disabled. Enabling it goes to up and does not
    // bring the old state back.
    EXPECT_EQ(b->state(), "up");
}

TEST_F(cButtonTest, reset_and_reset_to_blue_leave_the_tag_and_id) {
    auto b = makeButton(false);
    b->setName("buttonPool");
    // From here on, every property that the reset must restore gets a value other than its
    // default, and the name and idx get values that must survive.
    b->idx = "Yes";
    b->setBaseScale(0.7f);
    b->setRotation(1);
    b->setAlpha(0.2f);
    b->setTouchable(false);
    b->setVisible(false);
    b->setEnabled(false);
    b->setColor(0xFF0000);
    b->setFontName("other");
    b->setTexture(blankTexture(240, 80));
    b->initShimmer();
    b->playShimmer(2, 0);
    // The reset clears _shimmer, so this copy is needed to ask afterwards whether the strip's
    // tween was removed as well.
    auto strip = b->_shimmer;
    ASSERT_TRUE(engine.isTweening(strip.get()));

    b->resetToBlue();
    EXPECT_EQ(b->text(), "");
    EXPECT_FLOAT_EQ(b->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(b->baseScaleY(), 1.0f);
    EXPECT_FLOAT_EQ(b->rotation(), 0.0f);
    EXPECT_FLOAT_EQ(b->alpha(), 1.0f);
    EXPECT_TRUE(b->touchable() && b->visible() && b->enabled());
    EXPECT_EQ(b->state(), "up");
    EXPECT_EQ(b->color(), 0xFFFFFFu);
    EXPECT_EQ(b->_shimmer, nullptr);
    EXPECT_EQ(b->_pixelMask, nullptr);
    EXPECT_FALSE(engine.isTweening(strip.get()));
    EXPECT_EQ(b->name(), "buttonPool");
    EXPECT_EQ(b->idx, "Yes");
    EXPECT_EQ(b->fontName(), "bradyedit");
    EXPECT_EQ(b->upState(), wm->windowAtlas->getTexture("blue_button"));
    // The width comes from the 240 unit texture set above. The reset swaps in the blue texture but
    // keeps that size.
    EXPECT_FLOAT_EQ(b->mBackground->width(), 240.0f);  // not refitted
}

TEST_F(cButtonTest, shimmer_sweeps_again_and_again) {
    auto b = makeButton(false);
    b->initShimmer();
    b->initShimmer();  // once only
    ASSERT_TRUE(b->_shimmer);
    // A second strip would show up here as another child of the mask.
    EXPECT_EQ(b->_pixelMask->numChildren(), 1);
    EXPECT_FLOAT_EQ(b->_shimmer->alpha(), 0.4f);
    b->playShimmer(1, 0.5);
    // The strip starts one button width to the left, at -200, and ends at 400, so it enters and
    // leaves the 200 unit button completely.
    EXPECT_FLOAT_EQ(b->_shimmer->x(), -200.0f);
    run(0.5);
    EXPECT_NEAR(b->_shimmer->x(), -200.0f, 1.0f);  // still waiting out the delay
    // Half of the one second sweep has now passed. At an even pace the strip would be at -200 +
    // 0.5 * 600 = 100, and the wide range below leaves room for easing.
    run(0.5);
    EXPECT_GT(b->_shimmer->x(), 0.0f);  // on its way to 400
    EXPECT_LT(b->_shimmer->x(), 400.0f);
    // The total is now 1.6 seconds, past the 0.5 delay plus the 1 second sweep, so the strip is
    // back at its start and waiting for the next round.
    run(0.6);
    EXPECT_FLOAT_EQ(b->_shimmer->x(), -200.0f);  // arrived, and waits to start over
    EXPECT_TRUE(engine.isTweening(b->_shimmer.get()));
    auto strip = b->_shimmer;
    // The sweep repeats without end, so disposing the button has to remove its tween. The strip is
    // copied first to keep it available for the check.
    b->dispose();
    EXPECT_FALSE(engine.isTweening(strip.get()));
}

}  // namespace
