#include "runtime/text/TextInputOverlay.h"

#include "runtime/app/App.h"
#include "runtime/display/DisplaySystem.h"
#include "runtime/harness/Harness.h"
#include "runtime/render/Renderer.h"
#include "runtime/text/FontRegistry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

using harness::parseScript;

// A headless App with the overlay and a game-side handler that records what reaches the game.
class text_TextInputOverlay : public ::testing::Test {
protected:
    text_TextInputOverlay() : app(headless()), h(app) {
        overlay.connect(app);
        overlay.installHarness(h);
        game = app.addInputHandler([this](const InputEvent& e) {
            if (e.type == InputEvent::Type::Text) gameSaw.push_back("text:" + e.text);
            if (e.type == InputEvent::Type::KeyDown) gameSaw.push_back("key:" + std::to_string(e.keyCode));
            if (e.type == InputEvent::Type::TouchBegan) gameSaw.push_back("touch");
        });
        input = TextInput::create(362, 260, 300, 40);
        input->setName("inputName");
        input->setRestrict("a-zA-Z0-9 ");
        input->setMaxChars(15);
        conns.push_back(input->onFocusIn([this] { events.push_back("in"); }));
        conns.push_back(input->onFocusOut([this] { events.push_back("out"); }));
        conns.push_back(input->onChange([this] { events.push_back("change:" + input->text()); }));
        conns.push_back(input->onKeyDown([this](int k) { events.push_back("down:" + std::to_string(k)); }));
        conns.push_back(input->onKeyUp([this](int k) { events.push_back("up:" + std::to_string(k)); }));
    }
    static Options headless() {
        Options o;
        o.headless = true;
        return o;
    }
    void run(const char* script) { ASSERT_EQ(h.runCommands(parseScript(script), "test"), 0) << script; }

    App app;
    harness::Harness h;
    TextInputOverlay overlay;
    Connection game;
    std::vector<std::string> gameSaw, events;
    TextInputPtr input;
    std::vector<Connection> conns;
};

TEST_F(text_TextInputOverlay, a_focused_field_takes_the_harness_keys_and_text_from_the_game) {
    overlay.add(input);
    input->assignFocus();
    EXPECT_TRUE(input->focusPending());
    EXPECT_FALSE(input->focused());
    run("type early\n");  // the focus arrives at the start of the next frame, before its keys
    EXPECT_TRUE(input->focused());
    run("type Bob_1!\nkey backspace\nkey enter\nkey escape\nexpect-field TextInputs.inputName.text earlyBob\n");
    const std::vector<std::string> expected = {
        "in", "change:early", "change:earlyBob1", "down:8", "change:earlyBob", "up:8", "down:13", "up:13"};
    // The first typing went to the field too (it had the focus by then).
    EXPECT_EQ(events, expected);
    EXPECT_EQ(input->text(), "earlyBob");
    // Escape is not the field's: the game closes what holds it.
    EXPECT_EQ(gameSaw, (std::vector<std::string>{"key:27"}));

    input->blur();
    run("type x\nkey enter\n");
    EXPECT_EQ(events.back(), "out");
    EXPECT_EQ(input->text(), "earlyBob");
    EXPECT_EQ(gameSaw, (std::vector<std::string>{"key:27", "text:x", "key:13"}));
}

TEST_F(text_TextInputOverlay, removal_is_safe_with_a_focus_pending_focused_or_from_its_own_handler) {
    // Pending: the focus never arrives and the game keeps its keys.
    overlay.add(input);
    input->assignFocus();
    overlay.remove(*input);
    EXPECT_FALSE(input->focusPending());
    run("type abc\n");
    EXPECT_FALSE(input->focused());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(gameSaw, (std::vector<std::string>{"text:abc"}));
    // Asking off the overlay (a delayed call after the window went) does nothing.
    input->assignFocus();
    input->blur();
    run("frames 2\n");
    EXPECT_FALSE(input->focused());
    EXPECT_TRUE(overlay.inputs().empty());

    // Focused: the focus goes quietly.
    overlay.add(input);
    input->assignFocus();
    run("frames 1\n");
    ASSERT_TRUE(input->focused());
    overlay.remove(*input);
    EXPECT_EQ(overlay.focused(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"in"}));
    overlay.remove(*input);  // twice is harmless
    input->removeFromOverlay();

    // From the field's own Enter handler, dropping the last owner.
    overlay.add(input);
    std::weak_ptr<TextInput> weak = input;
    TextInput* raw = input.get();
    Connection remover = input->onKeyDown([this, raw](int k) {
        if (k == Key::Enter) overlay.remove(*raw);
    });
    input->assignFocus();
    run("frames 1\n");
    conns.clear();
    input.reset();
    run("key enter\nkey backspace\ntype z\n");
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(gameSaw.back(), "text:z");
}

TEST_F(text_TextInputOverlay, a_touch_on_the_field_focuses_it_and_one_elsewhere_takes_the_focus_away) {
    overlay.add(input);
    run("tap 400 280\n");
    EXPECT_TRUE(input->focused());
    EXPECT_TRUE(gameSaw.empty());  // the whole touch stayed with the overlay
    run("tap 10 10\n");
    EXPECT_FALSE(input->focused());
    EXPECT_EQ(gameSaw, (std::vector<std::string>{"touch"}));
    EXPECT_EQ(events, (std::vector<std::string>{"in", "out"}));

    // A hidden field takes no touch and no focus; hiding a focused one blurs it.
    input->setVisible(false);
    run("tap 400 280\n");
    input->assignFocus();
    run("frames 1\n");
    EXPECT_FALSE(input->focused());
    input->setVisible(true);
    input->assignFocus();
    run("frames 1\n");
    ASSERT_TRUE(input->focused());
    input->setVisible(false);
    EXPECT_FALSE(input->focused());
    EXPECT_EQ(events, (std::vector<std::string>{"in", "out", "in", "out"}));
}

TEST_F(text_TextInputOverlay, focus_moves_between_fields_and_an_overlay_going_first_leaves_fields_inert) {
    auto other = TextInput::create(0, 0, 100, 30);
    overlay.add(input);
    overlay.add(other);
    input->assignFocus();
    run("frames 1\n");
    other->assignFocus();
    run("type Q\n");
    EXPECT_TRUE(other->focused());
    EXPECT_EQ(other->text(), "Q");
    EXPECT_EQ(events, (std::vector<std::string>{"in", "out"}));
    {
        TextInputOverlay second;  // the newest overlay is the current one
        EXPECT_EQ(&TextInputOverlay::current(), &second);
        second.add(other);  // moves it, focus and all
        EXPECT_FALSE(other->focused());
        EXPECT_EQ(overlay.inputs().size(), 1u);
        other->assignFocus();
    }
    EXPECT_EQ(&TextInputOverlay::current(), &overlay);
    EXPECT_FALSE(other->onOverlay());
    other->assignFocus();
    other->setVisible(false);
    run("type w\n");
    EXPECT_EQ(gameSaw, (std::vector<std::string>{"text:w"}));
}

TEST(text_TextInputOverlayDrawing, a_field_draws_above_the_stage_scaled_with_the_window_and_goes_with_removal) {
    if (!FontRegistry::defaultFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    Options o;
    o.headless = true;
    o.windowWidth = 2048;
    o.windowHeight = 1200;
    App app(o);
    ASSERT_TRUE(app.openWindow());
    DisplaySystem display;
    display.connect(app);
    display.stage().setColor(0x808080);
    auto renderer = Renderer::create();
    ASSERT_TRUE(renderer);
    Connection drawing = renderer->attach(app, display);
    TextInputOverlay overlay;
    overlay.connect(app);

    auto input = TextInput::create(362, 260, 300, 40);
    input->setBorderColor(0x000000);
    input->setBackgroundColor(0xFFFFFF);
    input->setColor(0x0000FF);
    input->setFontSize(30);
    overlay.add(input);
    input->assignFocus();
    InputEvent t;
    t.type = InputEvent::Type::Text;
    t.text = "WWW";
    app.injectInput(t);
    app.step();
    ASSERT_EQ(input->text(), "WWW");

    auto at = [](const Bitmap& b, int x, int y) {
        const std::uint8_t* p = b.pixel(x, y);
        return (std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2];
    };
    // Window pixels are twice the stage units here.
    Bitmap shot = renderer->readWindow(app.viewport());
    EXPECT_EQ(at(shot, 724, 520), 0x000000u);             // the border's corner
    EXPECT_EQ(at(shot, 722, 518), 0x808080u);             // the stage beside it
    EXPECT_EQ(at(shot, 724 + 590, 520 + 70), 0xFFFFFFu);  // the background, past the text
    int blue = 0;
    for (int x = 730; x < 1000; ++x)
        for (int y = 530; y < 590; ++y)
            if (at(shot, x, y) == 0x0000FFu) ++blue;
    EXPECT_GT(blue, 100);

    overlay.remove(*input);
    app.step();
    EXPECT_EQ(at(renderer->readWindow(app.viewport()), 724, 520), 0x808080u);
}

}  // namespace
}  // namespace rt
