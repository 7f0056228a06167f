/*
 * Tests how text is broken into lines, placed in a box and shrunk to fit. Each test computes a
 * layout from a font, a string, a box and a style, then checks the lines against widths the same
 * font measures. This way the expectations follow from the font's own metrics, apart from the one
 * wrapped sentence whose breaks are written out.
 */
#include "runtime/text/TextLayout.h"

#include "runtime/text/FontRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace rt {
namespace {

// Every test lays out against DejaVu Sans (the default face), so the numbers are exact.
class text_TextLayout : public ::testing::Test {
protected:
    // A skip raised here also keeps the test body from running, so the tests can use the font
    // without checking it for null.
    void SetUp() override {
        font = FontRegistry::defaultFont();
        if (!font) GTEST_SKIP() << "DejaVu Sans is not installed";
    }
    // Writes the lines as one string with a bar between them, so an empty line in the middle shows
    // as two bars in a row.
    static std::string joined(const TextLayout& l) {
        std::string s;
        for (const auto& line : l.lines()) s += (s.empty() ? "" : "|") + line.text;
        return s;
    }
    Font* font = nullptr;
};

TEST_F(text_TextLayout, wraps_greedily_at_blanks_and_keeps_line_breaks) {
    const std::string text = "The quick brown fox jumps over the lazy dog";
    TextStyle st;
    st.size = 20;
    TextLayout l = TextLayout::compute(*font, text, 150, 200, st);
    EXPECT_EQ(joined(l), "The quick|brown fox|jumps over|the lazy dog");
    for (std::size_t i = 0; i < l.lines().size(); ++i) {
        const auto& line = l.lines()[i];
        EXPECT_LE(line.width, 150.0f);
        // Exact equality is intended: the stored width has to be what the font measures for the
        // line's text, without the blank the line was broken at.
        EXPECT_EQ(line.width, font->measure(line.text, 20, false, false));
        // Greedy: the next line's first word would not have fitted.
        if (i + 1 < l.lines().size()) {
            // For a line of one word find returns npos, and substr then takes the whole line.
            std::string next = l.lines()[i + 1].text.substr(0, l.lines()[i + 1].text.find(' '));
            EXPECT_GT(font->measure(line.text + " " + next, 20, false, false), 150.0f);
        }
    }
    EXPECT_EQ(l.lineHeight(), font->lineHeight(20, false, false));

    // A carriage return with its line feed is one break, and the empty line between two breaks is
    // kept.
    EXPECT_EQ(joined(TextLayout::compute(*font, "one\ntwo\r\n\nthree four", 400, 200, st)), "one|two||three four");
    // A word longer than the box is cut between characters.
    TextLayout cut = TextLayout::compute(*font, "Supercalifragilistic", 60, 200, st);
    EXPECT_GT(cut.lines().size(), 2u);
    std::string whole;
    for (const auto& line : cut.lines()) {
        EXPECT_LE(line.width, 60.0f) << line.text;
        whole += line.text;
    }
    // Joining the pieces gives the word back, so cutting neither drops a character nor adds a
    // hyphen.
    EXPECT_EQ(whole, "Supercalifragilistic");
    // Without wrap only explicit breaks make lines.
    st.wordWrap = false;
    // The first line is far wider than the box of 150 and still stays whole.
    EXPECT_EQ(joined(TextLayout::compute(*font, text + "\nend", 150, 200, st)), text + "|end");
}

TEST_F(text_TextLayout, aligns_each_line_and_the_block) {
    struct Case {
        HAlign h;
        VAlign v;
    };
    const Case cases[] = {{HAlign::Left, VAlign::Top},     {HAlign::Center, VAlign::Center},
                          {HAlign::Right, VAlign::Bottom}, {HAlign::Left, VAlign::Bottom},
                          {HAlign::Right, VAlign::Top},    {HAlign::Center, VAlign::Bottom}};
    for (const auto& c : cases) {
        TextStyle st;
        st.size = 16;
        st.hAlign = c.h;
        st.vAlign = c.v;
        TextLayout l = TextLayout::compute(*font, "wide first line\nshort", 200, 100, st);
        ASSERT_EQ(l.lines().size(), 2u);
        const float lh = l.lineHeight();
        // Only the centred block is rounded down to a whole pixel: with a line height of 18.5 the
        // space above is (100 - 37) / 2 = 31.5, which becomes 31. The bottom position is used
        // unrounded.
        const float top = c.v == VAlign::Top      ? 0
                          : c.v == VAlign::Center ? std::floor((100 - 2 * lh) / 2)
                                                  : 100 - 2 * lh;
        for (std::size_t i = 0; i < 2; ++i) {
            const auto& line = l.lines()[i];
            const float x = c.h == HAlign::Left     ? 0
                            : c.h == HAlign::Center ? std::floor((200 - line.width) / 2)
                                                    : std::floor(200 - line.width);
            EXPECT_EQ(line.x, x) << static_cast<int>(c.h) << " line " << i;
            EXPECT_EQ(line.y, top + lh * static_cast<float>(i)) << static_cast<int>(c.v);
        }
        const Rect& b = l.bounds();
        EXPECT_EQ(b.y, top);
        EXPECT_EQ(b.height, 2 * lh);
        EXPECT_EQ(b.width, l.lines()[0].width);  // the wider line sets the width
        // The widest line also reaches furthest to the left in every alignment, so its x is the
        // block's x.
        EXPECT_EQ(b.x, l.lines()[0].x);
    }
    TextStyle st;
    // Without text there is nothing to enclose, and the bounds are an empty rectangle at the
    // origin.
    EXPECT_EQ(TextLayout::compute(*font, "", 100, 100, st).bounds(), Rect{});
}

TEST_F(text_TextLayout, auto_scale_shrinks_to_the_largest_size_that_fits) {
    const std::string text = "Collect all the golden keys";
    TextStyle st;
    st.size = 30;
    st.autoScale = true;
    TextLayout l = TextLayout::compute(*font, text, 120, 40, st);
    EXPECT_LT(l.size(), 30.0f);
    float widest = 0;
    for (const auto& line : l.lines()) widest = std::max(widest, line.width);
    EXPECT_LE(widest, 120.0f);
    // Both limits must hold at once: the widest line within 120, and all lines together within 40.
    EXPECT_LE(l.lineHeight() * static_cast<float>(l.lines().size()), 40.0f);
    // One size up does not fit.
    st.autoScale = false;
    // Scaling is switched off first, so that this size is laid out as given instead of being
    // shrunk again.
    st.size = l.size() + 1;
    TextLayout bigger = TextLayout::compute(*font, text, 120, 40, st);
    float bigWidest = 0;
    for (const auto& line : bigger.lines()) bigWidest = std::max(bigWidest, line.width);
    // Exceeding one limit is enough. A larger size may wrap into more lines and break the height
    // while each line still fits the width.
    EXPECT_TRUE(bigWidest > 120.0f || bigger.lineHeight() * static_cast<float>(bigger.lines().size()) > 40.0f);
    // Text that fits keeps its size; without auto scale nothing shrinks.
    st.size = 30;
    st.autoScale = true;
    EXPECT_EQ(TextLayout::compute(*font, "OK", 120, 40, st).size(), 30.0f);
    st.autoScale = false;
    EXPECT_EQ(TextLayout::compute(*font, text, 120, 40, st).size(), 30.0f);
}

}  // namespace
}  // namespace rt
