/*
 * Checks that cTextField turns the escaped line breaks and quote marks in its texts into real
 * characters, and that reset() restores the default look but leaves the field's place and width.
 */
#include "game/base/cTextField.h"

#include <gtest/gtest.h>

namespace {

TEST(cTextField, converts_line_breaks_and_quotes_in_every_text) {
    // In a C++ literal the doubled backslash is one character, so the input holds a backslash and
    // an n, which become one line feed. The last case pins that a capital N, or a backslash before
    // a space, is left as it is.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Unlimited Time!\\nEarn 1x Score", "Unlimited Time!\nEarn 1x Score"},
        {"Merlin_QUOTE_s Hat", "Merlin's Hat"},
        {"\\n\\n_QUOTE__QUOTE_", "\n\n''"},
        {"a\\ b \\N", "a\\ b \\N"},
    };
    for (const auto& c : cases) EXPECT_EQ(game::cTextField::convert(c.in), c.out);

    auto field = game::cTextField::create(200, 40, "Sailor_QUOTE_s Knot");
    EXPECT_EQ(field->text(), "Sailor's Knot");  // the constructor's text too
    field->setText("one\\ntwo");
    EXPECT_EQ(field->text(), "one\ntwo");
}

TEST(cTextField, reset_restores_the_pool_look_and_keeps_the_box) {
    // The look properties checked below first get values other than their defaults, so one that
    // reset() left out would show.
    auto field = game::cTextField::create(200, 40, "x", "Verdana", 12, 0x000000, true);
    field->setPosition(30, 40);
    field->setAlpha(0);
    field->setVisible(false);
    field->setScale(3);
    field->setHAlign(rt::HAlign::Left);
    field->setVAlign(rt::VAlign::Top);
    field->useHandCursor = true;
    auto link = field->addEventListener("touch", [](rt::Event&) {});
    field->reset();
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(field->fontName(), "brady");
    EXPECT_FLOAT_EQ(field->fontSize(), 25);
    EXPECT_EQ(field->color(), 0xFFFFFFu);
    EXPECT_EQ(field->hAlign(), rt::HAlign::Center);
    EXPECT_EQ(field->vAlign(), rt::VAlign::Center);
    EXPECT_FLOAT_EQ(field->alpha(), 1);
    EXPECT_TRUE(field->visible());
    EXPECT_FLOAT_EQ(field->scaleX(), 1);
    EXPECT_FALSE(field->useHandCursor);
    EXPECT_FALSE(field->hasEventListener("touch"));
    EXPECT_FLOAT_EQ(field->x(), 30);
    EXPECT_FLOAT_EQ(field->width(), 200);
}

}  // namespace
