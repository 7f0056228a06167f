/*
 * Checks the small HTML subset in three stages: parsing into styled runs, escaping of text that
 * must not act as markup, and a text field that wraps and draws the runs. The first two compare
 * plain data. The last renders a frame and counts coloured pixels, so it needs a window, a
 * renderer and an installed default font.
 */
#include "runtime/text/RichText.h"

#include "runtime/display/Container.h"
#include "runtime/platform/Window.h"
#include "runtime/render/Renderer.h"
#include "runtime/text/FontRegistry.h"
#include "runtime/text/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

// The style that each parse starts from; text outside any tag therefore appears below as
// chelsea|26|000000.
RichText::Style base() { return {"chelsea", 26, 0x000000, false, false}; }

// Runs as "text|size|color|b" lines, for readable comparisons.
std::vector<std::string> describe(const std::vector<RichText::Run>& runs) {
    std::vector<std::string> out;
    for (const auto& r : runs) {
        // Room for six hex digits and the terminator; the format pads with zeros, so black reads
        // 000000.
        char color[8];
        std::snprintf(color, sizeof color, "%06X", r.style.color);
        // The face stands between the text and the size, and a fraction of the size is cut off.
        out.push_back(r.text + "|" + r.style.face + "|" + std::to_string(static_cast<int>(r.style.size)) + "|" + color +
                      (r.style.bold ? "|b" : ""));
    }
    return out;
}

TEST(text_RichText, reads_the_subset_and_shows_everything_else_as_written) {
    struct Case {
        const char* html;
        std::vector<std::string> runs;
    };
    // A break forms a run of its own. A signed size is relative to the style around it, so "+4" on
    // 26 gives 30, while "10" is absolute, and a closing tag brings the outer style back. A closer
    // that doesn't match the innermost open tag stays as text: in the case with </b> inside an
    // open font, the y after it is still bold and green.
    const Case cases[] = {
        // The info panel's lines: blanks kept, a coloured figure, breaks.
        {"Best score <br>            <font color=\"#6F4E37\">1234</font>",
         {"Best score |chelsea|26|000000", "\n|chelsea|26|000000", "            |chelsea|26|000000",
          "1234|chelsea|26|6F4E37"}},
        {"<b>Bold</b> <FONT FACE='brady' SIZE=\"+4\">big <font size=\"10\" color=\"#FF0000\">red</font></FONT>\nend",
         {"Bold|chelsea|26|000000|b", " |chelsea|26|000000", "big |brady|30|000000", "red|brady|10|FF0000",
          "\n|chelsea|26|000000", "end|chelsea|26|000000"}},
        {"a<br/>b<BR />c",
         {"a|chelsea|26|000000", "\n|chelsea|26|000000", "b|chelsea|26|000000", "\n|chelsea|26|000000",
          "c|chelsea|26|000000"}},
        // Unknown tags, unknown attributes, bad values and stray closers are plain text.
        {"<u>x</u>", {"<u>x</u>|chelsea|26|000000"}},
        {"<script>alert(1)</script>", {"<script>alert(1)</script>|chelsea|26|000000"}},
        {"<font color=\"red\">x</font>", {"<font color=\"red\">x</font>|chelsea|26|000000"}},
        {"<font onclick=\"go()\">x</font>", {"<font onclick=\"go()\">x</font>|chelsea|26|000000"}},
        {"<font size=\"0\">x</font>", {"<font size=\"0\">x</font>|chelsea|26|000000"}},
        {"</b>x<b", {"</b>x<b|chelsea|26|000000"}},
        {"<b><font color=\"#00FF00\">x</b>y", {"x</b>y|chelsea|26|00FF00|b"}},
        {"a < b > c <<b>d</b>", {"a < b > c <|chelsea|26|000000", "d|chelsea|26|000000|b"}},
        // Entities: the five names and numbers; anything else stays.
        {"&lt;b&gt; &amp; &quot;&apos; &#65;&#x42; &nope; &#1; &", {"<b> & \"' AB &nope; &#1; &|chelsea|26|000000"}},
    };
    for (const auto& c : cases) EXPECT_EQ(describe(RichText::parse(c.html, base())), c.runs) << c.html;
}

TEST(text_RichText, an_escaped_player_text_shows_exactly_as_typed) {
    for (const std::string name :
         {"Ann", "<b>Eve</b>", "Tom & \"Jerry\" 'n' co", "<font color=\"#FF0000\">x", "&amp;"}) {
        // The name sits between real tags, so markup in it that escaped its escaping would change
        // the number of runs, their text or their colour.
        const std::string html = "Hello <font color=\"#6F4E37\">" + RichText::escape(name) + "</font>!";
        const auto runs = RichText::parse(html, base());
        EXPECT_EQ(RichText::plainText(runs), "Hello " + name + "!") << name;
        // The greeting, the coloured name and the exclamation mark, whatever the name contains.
        ASSERT_EQ(runs.size(), 3u) << name;
        EXPECT_EQ(runs[1].text, name);
        EXPECT_EQ(runs[1].style.color, 0x6F4E37u);
    }
}

TEST(text_RichText, a_text_field_lays_out_and_draws_the_runs_in_their_colours) {
    if (!FontRegistry::defaultFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    auto field =
        TextField::create(400, 200, "<font color=\"#FF0000\">Red</font> <u>x</u><br><b>next</b>", "", 30, 0x0000FF);
    field->setHAlign(HAlign::Left);
    field->setVAlign(VAlign::Top);
    EXPECT_EQ(field->displayText(), field->text());  // off: markup is text
    field->setHtmlText(true);
    // The known tags vanish and the break becomes a newline, while the unknown u tag stays visible
    // as text.
    EXPECT_EQ(field->displayText(), "Red <u>x</u>\nnext");
    ASSERT_EQ(field->lines().size(), 2u);
    EXPECT_EQ(field->lines()[0].text, "Red <u>x</u>");
    EXPECT_EQ(field->lines()[1].text, "next");
    EXPECT_GT(field->lines()[1].y, field->lines()[0].y);
    EXPECT_EQ(field->textBounds().y, 0);

    // Wrapping crosses runs; the break drops one blank.
    auto narrow = TextField::create(90, 200, "<b>aaa</b> <font color=\"#00FF00\">bbb</font> ccc", "", 20);
    narrow->setHtmlText(true);
    narrow->setHAlign(HAlign::Left);
    ASSERT_GE(narrow->lines().size(), 2u);
    // Wrapping affects lines() only; the display text keeps its blanks and gets no newline.
    EXPECT_EQ(narrow->displayText(), "aaa bbb ccc");

    auto window = Window::create("rich", 1024, 600, true);
    ASSERT_TRUE(window);
    auto renderer = Renderer::create();
    ASSERT_TRUE(renderer);
    auto root = Container::create();
    root->addChild(field);
    renderer->renderFrame([&](Painter& p) { root->draw(p, {}); }, Viewport{1024, 600}, 0xFFFFFF);
    Bitmap s = renderer->readStage();
    // Count strong red and strong blue pixels in the first line's left part (the "Red").
    int red = 0, blue = 0;
    // Measured at the field's own size of 30, this gives the x where the red word ends.
    const float redEnd = FontRegistry::defaultFont()->measure("Red", 30, false, false);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 400; ++x) {
            const std::uint8_t* p = s.pixel(x, y);
            // The limits leave out the white background, where all three channels are high, and
            // pale edge pixels blended with it.
            const bool isRed = p[0] > 200 && p[1] < 60 && p[2] < 60;
            const bool isBlue = p[2] > 200 && p[0] < 60 && p[1] < 60;
            // One red pixel to the right of the word adds 1000, which alone breaks the upper limit
            // checked below. Blue counts the same on both sides.
            if (x < redEnd)
                red += isRed, blue += isBlue;
            else
                blue += isBlue, red += isRed ? 1000 : 0;
        }
    }
    EXPECT_GT(red, 50);
    EXPECT_LT(red, 1000);  // no red after the red word
    EXPECT_GT(blue, 50);   // the rest in the field's own colour
}

}  // namespace
}  // namespace rt
