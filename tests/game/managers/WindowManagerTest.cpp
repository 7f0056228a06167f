/*
 * Drives the window manager through opening, stacking, fading and closing windows, and checks what
 * the player would see and touch. The test windows are structs of static functions that write
 * their calls to one shared log, so most tests compare that log with an expected order. Time moves
 * only through the fixture's run calls, which lets a test stop in the middle of an animation. A
 * second group of tests checks the positions of the two standard layouts, the return of widgets to
 * their pools, and the way taps and the back key reach the top window.
 */
#include "game/managers/WindowManager.h"

#include "game/ButtonID.h"
#include "game/GameUiFixture.h"
#include "game/base/cImage.h"
#include "game/base/cTextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::WindowData;

// What the test windows did, in order.
std::vector<std::string> g_log;

// Lays out with the labels it is given in its data ("left", "right", "middle", "big").
template <int N>
struct WTest {
    static inline std::shared_ptr<rt::Container> container;
    static inline game::ObjectsDictionary objectsDictionary;
    static void show(const WindowData* data) {
        g_log.push_back(name() + ".show");
        auto& w = *game::Global::getInstance().windowManager;
        // The defaults apply both when no data is given and when the data lacks the key, so a
        // plain show gets a Yes and a No button.
        const std::string left = data ? data->getString("left", "Yes") : "Yes";
        const std::string right = data ? data->getString("right", "No") : "No";
        if (data && data->getBool("big"))
            w.showBigWindow("Title", "Body", left, right, data->getString("middle"));
        else
            w.showSmallWindow("Title", "Body", left, right);
    }
    static void handleButton(const std::string& id) {
        g_log.push_back(name() + ".button " + id);
        // A layout button sends its caption as its id, so the caption is accepted here besides the
        // constant.
        if (id == game::ButtonID::YES_BUTTON || id == "Yes")
            game::Global::getInstance().windowManager->hideCurrentActiveWindow();
    }
    static void kill() { g_log.push_back(name() + ".kill"); }
    static std::string name() { return "W" + std::to_string(N); }
};
struct W1 : WTest<1> {
    static constexpr std::string_view qualifiedName = "windows.AllScreen::W1";
};
struct W2 : WTest<2> {
    static constexpr std::string_view qualifiedName = "windows.AllScreen::W2";
};
struct W3 : WTest<3> {
    static constexpr std::string_view qualifiedName = "windows.MainMenuScreen::W3";
};

// No dictionary, no kill.
struct WBare {
    static constexpr std::string_view qualifiedName = "windows.AllScreen::WBare";
    static inline std::shared_ptr<rt::Container> container;
    static void show(const WindowData*) { game::Global::getInstance().windowManager->showSmallWindow("Bare"); }
    static void handleButton(const std::string&) {}
};

class WindowManagerTest : public gametest::GameUiFixture {
protected:
    void SetUp() override {
        GameUiFixture::SetUp();
        g_log.clear();
    }
    void TearDown() override {
        // The containers and dictionaries are static and outlive the fixture. Closing the windows
        // while the manager still exists keeps one test's widgets from showing up in the next.
        wm->hideAllWindow();
        GameUiFixture::TearDown();
    }
    // The quad belongs directly beneath the top window, so the tests expect this index to be one
    // less than that of the window's container.
    int quadIndex() const { return wm->getChildIndex(wm->blackQuad().get()); }
    int indexOf(const std::shared_ptr<rt::Container>& c) const { return wm->getChildIndex(c.get()); }
    // Looks a widget up in the top window's dictionary. The result is null when there is no
    // dictionary, the key is absent or the widget is not a button, so a null alone does not tell
    // which. The pointer does not own the widget; it is a pooled one that the next window may
    // reuse.
    game::cButton* button(const char* key) const {
        auto* d = wm->currentActiveWindowDictionary();
        if (!d || !d->count(key)) return nullptr;
        return dynamic_cast<game::cButton*>(d->at(key).get());
    }
};

// Follows two windows through a whole life: W1 opens with its animation, W2 covers it, W2 fades
// out and uncovers it, and then W1 is closed halfway through its own fade.
TEST_F(WindowManagerTest, a_window_over_another_hides_it_and_closing_shows_it_again) {
    EXPECT_EQ(wm->currentActiveWindow(), "");
    EXPECT_FALSE(wm->blackQuad()->visible());

    wm->showWindow<W1>();
    auto first = W1::container;
    ASSERT_TRUE(first);
    EXPECT_TRUE(wm->blackQuad()->visible());
    EXPECT_EQ(quadIndex(), indexOf(first) - 1);
    EXPECT_FLOAT_EQ(first->scaleX(), 0.0f);  // the opening has not started yet
    run(0.25);
    // The value comes from the usual back curve with overshoot 1.70158: at half time it is 1 +
    // 0.25 * (1.70158 - 0.5 * 2.70158) = 1.0877.
    EXPECT_NEAR(first->scaleY(), 1.0877f, 1e-3);  // half way through 0.5 s of back ease-out: overshooting
    EXPECT_NEAR(first->alpha(), 1.0f, 1e-3);      // alpha follows the same curve, clamped at opaque
    run(0.25);
    EXPECT_FLOAT_EQ(first->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(first->alpha(), 1.0f);

    // Passing false skips the opening animation, so the window has its full size at once and can
    // be measured or tapped without running time first.
    wm->showWindow<W2>(std::nullopt, false);
    auto second = W2::container;
    EXPECT_FALSE(first->visible());
    EXPECT_EQ(quadIndex(), indexOf(second) - 1);
    EXPECT_EQ(wm->currentActiveWindow(), "W2");
    EXPECT_EQ(wm->currentActiveWindowDefinitionName(), "windows.AllScreen::W2");
    EXPECT_EQ(wm->currentActiveWindowContainer(), second);
    EXPECT_EQ(wm->currentActiveWindowDictionary(), &W2::objectsDictionary);
    EXPECT_EQ(wm->windowStacks(), (std::vector<std::string>{"windows.AllScreen::W1", "windows.AllScreen::W2"}));

    wm->hideCurrentActiveWindow();
    EXPECT_TRUE(first->visible());  // at once, still under the quad
    EXPECT_TRUE(wm->hidingWindow());
    EXPECT_EQ(quadIndex(), indexOf(second) - 1);
    // A fading window stays the current one until its fade ends; only then do its kill, the
    // emptying of its dictionary and the move of the quad take effect.
    EXPECT_EQ(wm->currentActiveWindow(), "W2");
    run(0.4);
    EXPECT_FALSE(wm->hidingWindow());
    EXPECT_EQ(W2::container, nullptr);
    EXPECT_TRUE(W2::objectsDictionary.empty());
    EXPECT_EQ(wm->currentActiveWindow(), "W1");
    EXPECT_EQ(wm->currentActiveWindowDictionary(), &W1::objectsDictionary);
    EXPECT_EQ(quadIndex(), indexOf(first) - 1);
    EXPECT_TRUE(wm->blackQuad()->visible());

    // The close: 0.4 s of exponential ease-out, flattening towards the centre line.
    wm->hideCurrentActiveWindow(true);
    run(0.2);
    // Halfway through an exponential ease-out, 2 to the power of -5 is left, which is 0.03125.
    // Alpha and the vertical scale share that value while the horizontal scale stays at 1.
    EXPECT_NEAR(first->alpha(), 0.03125f, 1e-3);
    EXPECT_NEAR(first->scaleY(), 0.03125f, 1e-3);
    EXPECT_FLOAT_EQ(first->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(first->pivotY(), 300.0f);  // about the screen centre
    EXPECT_FLOAT_EQ(first->y(), 300.0f);
    // An immediate close during the fade finishes the job at once. The log below holds a single
    // W1.kill, so the interrupted fade does not kill the window a second time.
    wm->hideCurrentActiveWindow(false);
    EXPECT_EQ(wm->currentActiveWindow(), "");
    EXPECT_FALSE(wm->blackQuad()->visible());
    // With nothing open the dictionary is an empty one and not null. Null is what a window without
    // a dictionary gives, as WBare shows further down.
    ASSERT_NE(wm->currentActiveWindowDictionary(), nullptr);
    EXPECT_TRUE(wm->currentActiveWindowDictionary()->empty());
    EXPECT_EQ(g_log, (std::vector<std::string>{"W1.show", "W2.show", "W2.kill", "W1.kill"}));
}

TEST_F(WindowManagerTest, a_show_during_a_close_waits_and_only_the_last_one_opens) {
    wm->showWindow<W1>(std::nullopt, false);
    wm->hideCurrentActiveWindow(true, [] { g_log.push_back("done"); });
    // Both shows arrive while W1 is fading. The second replaces the first, so W2 never runs its
    // show function and leaves no trace in the log.
    wm->showWindow<W2>();
    wm->showWindow<W3>(WindowData{{"left", "OK"}});
    EXPECT_EQ(wm->openWindows(), (std::vector<std::string>{"W1"}));
    run(0.4);
    EXPECT_EQ(g_log, (std::vector<std::string>{"W1.show", "W1.kill", "done", "W3.show"}));
    EXPECT_EQ(wm->openWindows(), (std::vector<std::string>{"W3"}));
    EXPECT_EQ(button("buttonLeft")->idx, "OK");    // the later request's data
    EXPECT_EQ(sound->count("window_appears"), 4);  // W1, both requests, and W3 opening
}

TEST_F(WindowManagerTest, a_second_close_restarts_the_fade_and_only_its_callback_runs) {
    wm->showWindow<W1>(std::nullopt, false);
    wm->hideCurrentActiveWindow(true, [] { g_log.push_back("first"); });
    // The first fade would end at 0.4 s. The second close comes at 0.2 s and starts a new fade, so
    // W1 is still open at 0.5 s and gone by 0.6 s, before the last check at 0.7 s.
    run(0.2);
    wm->hideCurrentActiveWindow(true, [] { g_log.push_back("second"); });
    run(0.3);
    EXPECT_EQ(wm->currentActiveWindow(), "W1");  // the fade started over
    run(0.2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"W1.show", "W1.kill", "second"}));
}

// A completion that starts the next window's fade keeps the manager closing: the waiting
// show opens only after that fade, over nothing.
TEST_F(WindowManagerTest, a_fade_started_by_a_completion_keeps_a_waiting_show_waiting) {
    wm->showWindow<W1>(std::nullopt, false);
    wm->showWindow<W2>(std::nullopt, false);
    // Two fades run one after the other: W2 until 0.4 s, then W1, started by the completion, until
    // 0.8 s. The request for W3 has to outlast both, or it would open over a window that is about
    // to go.
    wm->hideCurrentActiveWindow(true, [this] { wm->hideCurrentActiveWindow(); });
    wm->showWindow<W3>();
    run(0.4);
    EXPECT_TRUE(wm->hidingWindow());  // W1 is fading now
    EXPECT_EQ(wm->openWindows(), (std::vector<std::string>{"W1"}));
    run(0.4);
    EXPECT_FALSE(wm->hidingWindow());
    EXPECT_EQ(g_log, (std::vector<std::string>{"W1.show", "W2.show", "W2.kill", "W1.kill", "W3.show"}));
    EXPECT_EQ(wm->openWindows(), (std::vector<std::string>{"W3"}));
    EXPECT_EQ(quadIndex(), indexOf(W3::container) - 1);
    wm->hideCurrentActiveWindow(false);
    EXPECT_TRUE(wm->openWindows().empty());
    EXPECT_FALSE(wm->blackQuad()->visible());
}

TEST_F(WindowManagerTest, hide_all_closes_top_first_and_stops_a_running_close) {
    wm->showWindow<W1>(std::nullopt, false);
    wm->showWindow<W2>(std::nullopt, false);
    wm->showWindow<W3>(std::nullopt, false);
    // Starts a fade whose completion must not run, since closing everything cuts it short. W3 is
    // killed once, by the call that follows.
    wm->hideCurrentActiveWindow(true, [] { g_log.push_back("lost"); });
    wm->hideAllWindow();
    EXPECT_EQ(g_log, (std::vector<std::string>{"W1.show", "W2.show", "W3.show", "W3.kill", "W2.kill", "W1.kill"}));
    EXPECT_FALSE(wm->blackQuad()->visible());
    EXPECT_EQ(wm->currentActiveWindow(), "");
    run(1);
    EXPECT_EQ(g_log.back(), "W1.kill");  // the stopped fade never completes
    wm->hideCurrentActiveWindow();       // nothing open: nothing happens
    EXPECT_FALSE(wm->hidingWindow());
}

TEST_F(WindowManagerTest, a_show_pending_during_hide_all_opens_and_closes_again) {
    wm->showWindow<W1>(std::nullopt, false);
    wm->hideCurrentActiveWindow(true);
    // This request is still waiting when everything is closed. It is not dropped: W2 gets its show
    // and then its kill, so a window's two calls stay paired and nothing is left open.
    wm->showWindow<W2>();
    wm->hideAllWindow();
    EXPECT_EQ(g_log, (std::vector<std::string>{"W1.show", "W1.kill", "W2.show", "W2.kill"}));
    EXPECT_TRUE(wm->openWindows().empty());
}

// One row of the layout table. The length of xs is also the number of buttons expected, and the
// keys beyond it must be missing from the dictionary.
struct LayoutCase {
    const char* name;
    bool big;
    const char* left;
    const char* right;
    const char* middle;
    std::vector<float> xs;  // expected button centres, in label order
    float y;
};

// The pooled button is 200 wide: two buttons stand 115 from the centre, three 215.
const LayoutCase kLayouts[] = {
    {"big_one", true, "OK", "", "", {512}, 540},
    {"big_two", true, "Yes", "No", "", {397, 627}, 540},
    {"big_three", true, "Yes", "No", "Later", {297, 727, 512}, 540},
    {"small_one", false, "OK", "", "", {497}, 450},
    {"small_two", false, "Yes", "No", "", {397, 627}, 450},
    {"small_right_label_only", false, "", "No", "", {497}, 450},
};

class WindowLayout : public WindowManagerTest, public testing::WithParamInterface<LayoutCase> {};

TEST_P(WindowLayout, places_the_buttons) {
    const LayoutCase& c = GetParam();
    // Giving all the labels keeps the window's own Yes and No defaults out of the result.
    wm->showWindow<W1>(WindowData{{"left", c.left}, {"right", c.right}, {"middle", c.middle}, {"big", c.big}}, false);
    const char* keys[] = {"buttonLeft", "buttonRight", "buttonMiddle"};
    for (std::size_t k = 0; k < 3; ++k) {
        game::cButton* b = button(keys[k]);
        // The first keys are the ones in use, so an index past the expected positions must find no
        // button.
        if (k >= c.xs.size()) {
            EXPECT_EQ(b, nullptr) << keys[k];
            continue;
        }
        ASSERT_NE(b, nullptr) << keys[k];
        const rt::Point centre = centreOf(*b);
        EXPECT_FLOAT_EQ(centre.x, c.xs[k]) << keys[k];
        EXPECT_FLOAT_EQ(centre.y, c.y) << keys[k];
        const std::string label = k == 0 ? c.left : k == 1 ? c.right : c.middle;
        EXPECT_EQ(b->idx, label);  // a layout button's id is its caption
        EXPECT_EQ(b->text(), label);
        EXPECT_EQ(b->name(), "buttonPool");
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManager, WindowLayout, testing::ValuesIn(kLayouts),
                         [](const testing::TestParamInfo<LayoutCase>& i) { return std::string(i.param.name); });

// Measures both standard layouts on the same window class, the big one first. The second show
// fills the dictionary afresh, which is why the widgets are looked up again after it.
TEST_F(WindowManagerTest, big_and_small_layout_geometry) {
    wm->showWindow<W1>(WindowData{{"big", true}}, false);
    auto* d = wm->currentActiveWindowDictionary();
    auto bg = d->at("widgetBG");
    EXPECT_EQ(centreOf(*bg).x, 512);
    EXPECT_EQ(centreOf(*bg).y, 270);
    auto title = std::dynamic_pointer_cast<game::cTextField>(d->at("widgetNotifMenu"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "Title");
    EXPECT_EQ(centreOf(*title).x, 512);
    EXPECT_EQ(centreOf(*title).y, 90);
    EXPECT_FLOAT_EQ(title->fontSize(), 40);
    EXPECT_EQ(title->color(), 0xFFFF00u);
    EXPECT_FALSE(title->touchable());
    auto body = std::dynamic_pointer_cast<game::cTextField>(d->at("widgetNotifInfo"));
    ASSERT_TRUE(body);
    const rt::Rect bb = body->getBounds(nullptr);
    // The background is 700 wide, so the text gets 600 and, centred on 512, begins at 512 - 300 =
    // 212.
    EXPECT_FLOAT_EQ(bb.width, 600);  // background width less 100
    EXPECT_FLOAT_EQ(bb.x, 212);
    EXPECT_FLOAT_EQ(bb.y, 170);
    EXPECT_EQ(body->vAlign(), rt::VAlign::Top);
    EXPECT_EQ(centreOf(*d->at("closeButton")).x, 760);
    EXPECT_EQ(centreOf(*d->at("closeButton")).y, 45);
    EXPECT_EQ(button("closeButton")->idx, game::ButtonID::CLOSE_BUTTON);
    wm->hideCurrentActiveWindow(false);

    wm->showWindow<W1>(std::nullopt, false);
    d = wm->currentActiveWindowDictionary();
    bg = d->at("widgetBG");
    EXPECT_FLOAT_EQ(bg->width(), 490);  // 0.7 of 700
    EXPECT_EQ(centreOf(*bg).y, 250);
    EXPECT_EQ(centreOf(*d->at("widgetNotifMenu")).y, 140);
    body = std::dynamic_pointer_cast<game::cTextField>(d->at("widgetNotifInfo"));
    // The small layout scales the background first: 700 * 0.7 = 490, and 490 - 75 leaves 415 for
    // the text.
    EXPECT_FLOAT_EQ(body->getBounds(nullptr).width, 415);  // scaled background less 75
    EXPECT_EQ(centreOf(*body).x, 512);
    EXPECT_EQ(centreOf(*body).y, 250);
    EXPECT_EQ(body->vAlign(), rt::VAlign::Center);
    EXPECT_EQ(centreOf(*d->at("closeButton")).x, 680);
    EXPECT_EQ(centreOf(*d->at("closeButton")).y, 120);
}

// A closing window must return its pooled widgets in a neutral state and dispose of its own ones.
// The test spoils several widgets, closes the window, and checks the loan counts and then the
// widgets the next window gets.
TEST_F(WindowManagerTest, widgets_go_back_to_their_pools_and_a_screen_change_empties_them) {
    wm->showWindow<W1>(std::nullopt, false);
    // A window's own widgets: one pooled, one of its own.
    auto extra = wm->imagePool->borrowObject();
    W1::container->addChild(extra);
    // This quad comes from no pool, so the close has to dispose of it; the pooled image beside it
    // only loses its parent and its changed alpha.
    auto own = rt::Quad::create(10, 10);
    W1::container->addChild(own);
    // A small button restyled by its window (the market's purple ones).
    auto small = wm->blueButtonPool->borrowObject();
    W1::container->addChild(small);
    small->setTexture(wm->windowAtlas->getTexture("red_button"), true);
    EXPECT_EQ(wm->buttonPool->onLoan(), 2);
    EXPECT_EQ(wm->textPool->onLoan(), 2);

    extra->setAlpha(0.0f);
    button("closeButton")->setEnabled(false);  // a busy window
    button("closeButton")->setVisible(false);
    wm->hideCurrentActiveWindow(false);
    EXPECT_EQ(wm->buttonPool->onLoan(), 0);
    EXPECT_EQ(wm->closeButtonPool->onLoan(), 0);
    EXPECT_EQ(wm->textPool->onLoan(), 0);
    EXPECT_EQ(wm->widgetBGPool->onLoan(), 0);
    EXPECT_EQ(wm->spritePool->onLoan(), 0);
    EXPECT_EQ(wm->imagePool->onLoan(), 0);
    EXPECT_FLOAT_EQ(extra->alpha(), 1.0f);  // reset on return
    EXPECT_EQ(extra->parent(), nullptr);
    EXPECT_TRUE(own->disposed());
    EXPECT_EQ(wm->blueButtonPool->onLoan(), 0);
    EXPECT_EQ(wm->blueButtonPool->borrowObject()->mBackground->width(), 150);  // green again, at its size

    // The next window borrows the same widgets.
    wm->showWindow<W2>(std::nullopt, false);
    // The sizes are those of one window's needs, so the second window has reused the widgets and
    // made no new ones.
    EXPECT_EQ(wm->buttonPool->size(), 2);
    EXPECT_EQ(wm->closeButtonPool->size(), 1);
    EXPECT_TRUE(button("closeButton")->enabled());  // Back works in the next window
    EXPECT_TRUE(button("closeButton")->visible());
    wm->hideAllWindow();
    // Called once no window is open. It empties the pools, and the image the test still holds is
    // disposed with them.
    wm->killWindow();
    EXPECT_EQ(wm->buttonPool->size(), 0);
    EXPECT_EQ(wm->spritePool->size(), 0);
    EXPECT_TRUE(extra->disposed());
    wm->showWindow<W1>(std::nullopt, false);
    EXPECT_EQ(wm->buttonPool->size(), 2);  // made anew
}

TEST_F(WindowManagerTest, buttons_reach_the_top_window_and_a_closing_window_takes_no_more_presses) {
    wm->showWindow<W1>(std::nullopt, false);
    game::cButton* yes = button("buttonLeft");
    ASSERT_NE(yes, nullptr);
    const rt::Point p = centreOf(*yes);
    tap(p.x, p.y);
    EXPECT_TRUE(wm->hidingWindow());
    // The click sound plays for both taps, but the handler runs for the first alone, as the single
    // button entry in the log shows.
    tap(p.x, p.y);  // the same button during the close animation
    run(0.4);
    EXPECT_EQ(g_log, (std::vector<std::string>{"W1.show", "W1.button Yes", "W1.kill"}));
    EXPECT_EQ(sound->count("button_click"), 2);
}

TEST_F(WindowManagerTest, presses_while_the_gates_move_click_but_do_not_reach_the_window) {
    wm->showWindow<W1>(std::nullopt, false);
    const rt::Point p = centreOf(*button("buttonRight"));
    // While the gates are closed a tap still clicks, yet its id is dropped and not kept for later:
    // after they open, the log holds one press from two taps.
    setGatesOpen(false);
    tap(p.x, p.y);
    setGatesOpen(true);
    tap(p.x, p.y);
    EXPECT_EQ(g_log, (std::vector<std::string>{"W1.show", "W1.button No"}));
    EXPECT_EQ(sound->count("button_click"), 2);
}

TEST_F(WindowManagerTest, the_quad_takes_every_touch_that_misses_the_top_window) {
    // A 100 by 100 button placed at the bottom, under the window layer. The tap at (50, 50) hits
    // it but misses the window, so the quad alone decides whether it fires.
    auto below = game::cButton::create(gametest::blankTexture(100, 100));
    root->addChildAt(below, 0);
    int fired = 0;
    auto link = below->addEventListener(rt::EventType::Triggered, [&](rt::Event&) { ++fired; });
    wm->showWindow<W1>(std::nullopt, false);
    tap(50, 50);
    EXPECT_EQ(fired, 0);
    wm->hideCurrentActiveWindow(false);
    tap(50, 50);
    EXPECT_EQ(fired, 1);
}

TEST_F(WindowManagerTest, the_back_key_closes_unless_the_close_button_is_disabled) {
    EXPECT_FALSE(wm->closeByBackKey());  // nothing open
    wm->showWindow<W1>(std::nullopt, false);
    button("closeButton")->setEnabled(false);
    // The result tells whether a window was there to take the key, not whether it closed. A
    // disabled close button keeps the window open and the key still counts as handled.
    EXPECT_TRUE(wm->closeByBackKey());
    EXPECT_FALSE(wm->hidingWindow());
    button("closeButton")->setEnabled(true);
    EXPECT_TRUE(wm->closeByBackKey());
    EXPECT_TRUE(wm->hidingWindow());
    run(0.4);
    EXPECT_EQ(wm->currentActiveWindow(), "");

    // Back during a chained close does not restart it and lose the next window.
    wm->showWindow<W1>(std::nullopt, false);
    wm->hideCurrentActiveWindow(true, [this] { wm->showWindow<W2>(); });
    run(0.2);
    // The fade started at 0 s and must still end at 0.4 s. A restart would put its end at 0.6 s
    // and replace the completion that opens W2.
    EXPECT_TRUE(wm->closeByBackKey());
    run(0.2);
    EXPECT_EQ(wm->currentActiveWindow(), "W2");
    wm->hideCurrentActiveWindow(false);

    wm->showWindow<WBare>(std::nullopt, false);  // no dictionary: Back always closes it
    EXPECT_EQ(wm->currentActiveWindowDictionary(), nullptr);
    EXPECT_TRUE(wm->closeByBackKey());
    run(0.4);
    EXPECT_EQ(wm->currentActiveWindow(), "");
    // handleButton never ran
    EXPECT_EQ(g_log, (std::vector<std::string>{"W1.show", "W1.kill", "W1.show", "W1.kill", "W2.show", "W2.kill"}));
}

TEST_F(WindowManagerTest, a_window_can_send_its_own_buttons_through_the_gate) {
    wm->showWindow<W1>(std::nullopt, false);
    auto own = game::cButton::create(gametest::blankTexture(50, 50));
    own->idx = "own";
    own->setPosition(900, 500);
    W1::container->addChild(own);
    // Adding the button to the container only displays it. This call connects it to the manager,
    // which passes its id to the handler of the top window.
    wm->attachButton(own);
    const rt::Point p = centreOf(*own);
    tap(p.x, p.y);
    EXPECT_EQ(g_log.back(), "W1.button own");
}

}  // namespace
