/*
 * Tests a single input field without an app: what typing lets through, what code may set, and what
 * the field paints. Typed text passes the restriction and the length limit and reports a change
 * only if something was added, while setText bypasses all of that. The painting test needs an
 * overlay as well, because a field gains focus in two steps: it asks, and the overlay grants it.
 */
#include "runtime/text/TextInput.h"

#include "runtime/text/FontRegistry.h"
#include "runtime/text/TextInputOverlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

TEST(text_TextInput, typing_keeps_the_allowed_characters_up_to_the_maximum_length) {
    struct Case {
        const char* restrict;
        int maxChars;
        std::vector<std::string> typed;
        std::string expected;
        int changes;
    };
    // Changes are counted per typeText call that altered the text, not per character. In the third
    // row ten letters go in, then only five of the next ten fit, which makes 15 characters and two
    // changes. A maximum of 0 means no limit.
    const Case cases[] = {
        // The name box: letters, digits and the blank, at most 15.
        {"a-zA-Z0-9 ", 15, {"Bob_the-3rd!"}, "Bobthe3rd", 1},
        {"a-zA-Z0-9 ", 15, {"Ab", "ÄÖ\n\t", "c d"}, "Abc d", 2},
        {"a-zA-Z0-9 ", 15, {"abcdefghij", "klmnopqrst"}, "abcdefghijklmno", 2},
        {"a-zA-Z0-9 ", 15, {"abcdefghijklmno", "p"}, "abcdefghijklmno", 1},
        // Lengths count characters, not bytes.
        {"", 3, {"éèêë"}, "éèê", 1},
        // No restriction still refuses line breaks and other controls.
        {"",
         0,
         {"a\nb\rc\x7f"
          "d"},
         "abcd",
         1},
        // A dash at the end, or escaped, stands for itself; ranges may be written backwards.
        {"a-c-", 0, {"abcd-"}, "abc-", 1},
        {"x\\-z", 0, {"xy-z"}, "x-z", 1},
        {"z-x", 0, {"wxyz"}, "xyz", 1},
        {"0-9", 0, {"no digits"}, "", 0},
    };
    for (const auto& c : cases) {
        auto input = TextInput::create();
        input->setRestrict(c.restrict);
        input->setMaxChars(c.maxChars);
        int changes = 0;
        auto conn = input->onChange([&] { ++changes; });
        for (const auto& t : c.typed) input->typeText(t);
        EXPECT_EQ(input->text(), c.expected) << c.restrict << " " << c.typed.front();
        EXPECT_EQ(changes, c.changes) << c.restrict << " " << c.typed.front();
    }
}

TEST(text_TextInput, code_sets_any_text_quietly_and_backspace_removes_whole_characters) {
    auto input = TextInput::create();
    input->setRestrict("a-z");
    input->setMaxChars(2);
    int changes = 0;
    auto conn = input->onChange([&] { ++changes; });
    input->setText("Zoë X");  // code is not the player: no filter, no change event
    EXPECT_EQ(input->text(), "Zoë X");
    EXPECT_EQ(changes, 0);
    // The text has five characters, but the ë takes two bytes in UTF-8. Three removals take X, the
    // blank and the whole ë, leaving "Zo".
    EXPECT_TRUE(input->backspace());
    EXPECT_TRUE(input->backspace());
    EXPECT_TRUE(input->backspace());
    EXPECT_EQ(input->text(), "Zo");
    EXPECT_TRUE(input->backspace());
    EXPECT_TRUE(input->backspace());
    // On an empty field backspace returns false and reports nothing, so the count stays at the
    // five removals that worked.
    EXPECT_FALSE(input->backspace());
    EXPECT_EQ(changes, 5);
}

TEST(text_TextInput, paints_border_text_and_a_caret_only_while_focused) {
    if (!FontRegistry::defaultFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    TextInputOverlay overlay;
    auto input = TextInput::create(362, 260, 300, 40);
    input->setBorderColor(0x000000);
    input->setColor(0x24FCFF);
    input->setFontSize(30);
    input->setHAlign(HAlign::Center);
    input->setText("Ann");
    overlay.add(input);

    // Counts the columns holding at least one pixel of the text colour: opaque, strong in blue,
    // weak in red. 0x24FCFF has red 36 and blue 255 and passes; the black border has no blue and
    // fails. The margin of 3 leaves out the edges, and the break counts a column once.
    auto colouredColumns = [](const Bitmap& b) {
        int n = 0;
        for (int x = 3; x < b.width - 3; ++x) {
            for (int y = 3; y < b.height - 3; ++y) {
                const std::uint8_t* p = b.pixel(x, y);
                if (p[3] > 200 && p[2] > 200 && p[0] < 80) {
                    ++n;
                    break;
                }
            }
        }
        return n;
    };
    Bitmap idle = input->paint(1, 1);
    ASSERT_EQ(idle.width, 300);
    ASSERT_EQ(idle.height, 40);
    const std::uint8_t* corner = idle.pixel(0, 0);
    EXPECT_EQ(corner[3], 255);
    EXPECT_EQ(corner[0] + corner[1] + corner[2], 0);
    EXPECT_EQ(idle.pixel(150, 1)[3], 0);  // inside the border the field is clear
    const int textColumns = colouredColumns(idle);
    EXPECT_GT(textColumns, 20);

    // Read before the focus changes, since the comparison below shows that focusing alone gives
    // the field a new revision.
    const std::uint64_t before = input->revision();
    input->assignFocus();
    // assignFocus only leaves a request; the field is focused once the overlay applies it.
    overlay.applyPendingFocus();
    ASSERT_TRUE(input->focused());
    EXPECT_NE(input->revision(), before);  // the caret needs a new picture
    // The text is unchanged, so additional coloured columns can only come from the caret.
    EXPECT_GT(colouredColumns(input->paint(1, 1)), textColumns);

    // Twice the window size: twice the pixels.
    Bitmap big = input->paint(2, 2);
    EXPECT_EQ(big.width, 600);
    EXPECT_EQ(big.height, 80);
}

}  // namespace
}  // namespace rt
