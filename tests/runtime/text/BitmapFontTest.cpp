/*
 * Feeds small text descriptors to the bitmap font reader and checks which lines it accepts. Glyphs
 * are looked up directly, kerning shows through the measured width of a text, and pages through
 * the returned list of files.
 */
#include "runtime/text/BitmapFont.h"

#include "runtime/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace rt {
namespace {

// Numbers of a damaged descriptor are checked before any conversion: a bad id or page
// drops its glyph, a bad kerning id drops its line, and the good lines around still count.
TEST(text_BitmapFont, out_of_range_numbers_skip_their_glyph_or_kerning_line) {
    // Some numbers are chosen to look valid after wrapping: 4294967362 is 2^32 + 66 and would turn
    // into id 66 in 32 bits, and 18446744073709551617 is 2^64 + 1 and would turn into page 1 in 64
    // bits.
    struct Case {
        const char* line;
        bool glyphKept;  // char 66 (or the kerning of 65 and 66) survives
    } cases[] = {
        {"char id=66 x=0 y=0 width=4 height=4 xadvance=5 page=0", true},
        {"char id=66 xadvance=5", true},  // no page: page 0
        {"char id=-66 x=0 y=0 width=4 height=4 xadvance=5 page=0", false},
        {"char id=4294967362 x=0 y=0 width=4 height=4 xadvance=5 page=0", false},
        {"char id=1e30 xadvance=5 page=0", false},
        {"char id=nan xadvance=5 page=0", false},
        {"char id=inf xadvance=5 page=0", false},
        {"char id=66.5 xadvance=5 page=0", false},
        {"char id=66 x=0 y=0 width=4 height=4 xadvance=5 page=-1", false},
        {"char id=66 x=0 y=0 width=4 height=4 xadvance=5 page=nan", false},
        {"char id=66 x=0 y=0 width=4 height=4 xadvance=5 page=1e20", false},
        {"char id=66 x=0 y=0 width=4 height=4 xadvance=5 page=18446744073709551617", false},
    };
    const Log::Sink old = Log::setSink([](LogLevel, std::string_view) {});
    for (const auto& c : cases) {
        const std::string fnt = std::string("info size=10\ncommon lineHeight=12 base=9\npage id=0 file=\"p.png\"\n") +
                                "char id=65 x=0 y=0 width=4 height=4 xadvance=6 page=0\n" + c.line + "\n";
        auto font = BitmapFont::create("f", fnt, {Texture::fromPixels(8, 8, nullptr)});
        ASSERT_TRUE(font) << c.line;
        // Glyph 65 is sound in each case, so a bad line must not make the whole font fail.
        EXPECT_TRUE(font->glyph(65)) << c.line;
        EXPECT_EQ(font->glyph(66) != nullptr, c.glyphKept) << c.line;
    }
    // The advances are 6 and 5, so "AB" measures 11 without kerning and 9 when the amount of -2
    // applies.
    struct Kerning {
        const char* line;
        float width;  // of "AB" at the native size
    } kernings[] = {
        {"kerning first=65 second=66 amount=-2", 6 + 5 - 2},     {"kerning first=-65 second=66 amount=-2", 6 + 5},
        {"kerning first=65 second=4294967362 amount=-2", 6 + 5}, {"kerning first=nan second=66 amount=-2", 6 + 5},
        {"kerning first=65 second=66 amount=nan", 6 + 5},        {"kerning first=65 second=66 amount=1e40", 6 + 5},
    };
    for (const auto& k : kernings) {
        const std::string fnt = std::string("info size=10\npage id=0 file=\"p.png\"\n") +
                                "char id=65 xadvance=6\nchar id=66 xadvance=5\n" + k.line + "\n";
        // Measuring works from the advances alone, so the font is created without any page
        // texture.
        auto font = BitmapFont::create("f", fnt, {});
        ASSERT_TRUE(font) << k.line;
        // Size 10 equals the size in the info line, so the advances count unscaled.
        EXPECT_FLOAT_EQ(font->measure("AB", 10, false, false), k.width) << k.line;
    }
    Log::setSink(old);
}

TEST(text_BitmapFont, page_list_skips_pages_with_bad_ids) {
    const char* fnt =
        "page id=1 file=\"b.png\"\npage id=-1 file=\"neg.png\"\npage id=nan file=\"nan.png\"\n"
        "page id=99999999999 file=\"huge.png\"\npage id=0 file=\"a.png\"\n";
    // The list follows the page ids, not the order of the lines: page 0 comes last in the text but
    // first in the result.
    EXPECT_EQ(BitmapFont::pageFiles(fnt), (std::vector<std::string>{"a.png", "b.png"}));
}

}  // namespace
}  // namespace rt
