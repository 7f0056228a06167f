/*
 * Checks how fonts get registered and how text fields draw with them. A fixture writes a tiny
 * glyph page and its descriptors into a temporary directory, each test registers fonts from there
 * in the shared FontRegistry, and teardown empties that registry again. The font tests then
 * compare measured widths and placed glyphs with sums worked out from the descriptor. The field
 * tests draw into a recording painter and inspect the quads it collected. Parts that need DejaVu
 * faces skip, return early or lower their expectation where these are not installed.
 */
#include "runtime/text/TextField.h"

#include "runtime/display/Container.h"
#include "runtime/display/DisplayHarness.h"
#include "runtime/render/Bitmap.h"
#include "runtime/text/FontRegistry.h"

#include "support/RecordingPainter.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

namespace rt {
namespace {
namespace fs = std::filesystem;

// A two-glyph bitmap font ("A" and "V", kerned) with a space, in both descriptor forms.
const char* kFnt =
    "info face=\"Test Face\" size=10 bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1\n"
    "common lineHeight=12 base=9 scaleW=32 scaleH=16 pages=1 packed=0\n"
    "page id=0 file=\"../elsewhere/glyphs.png\"\n"
    "chars count=3\n"
    "char id=65 x=0 y=0 width=8 height=10 xoffset=1 yoffset=2 xadvance=9 page=0 chnl=15\n"
    "char id=86 x=8 y=0 width=8 height=10 xoffset=0 yoffset=2 xadvance=8 page=0 chnl=15\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=4 page=0 chnl=15\n"
    "kernings count=1\n"
    "kerning first=65 second=86 amount=-2\n";
// Same metrics as the text form, so one set of expected numbers serves both. Only the page path
// differs: the text form names another directory, yet its registration must still succeed with
// glyphs.png lying beside the descriptor.
const char* kFntXml = R"(<font><info face="Test Face" size="10"/><common lineHeight="12" base="9"/>
<pages><page id="0" file="glyphs.png"/></pages>
<chars><char id="65" x="0" y="0" width="8" height="10" xoffset="1" yoffset="2" xadvance="9" page="0"/>
<char id="86" x="8" y="0" width="8" height="10" xoffset="0" yoffset="2" xadvance="8" page="0"/>
<char id="32" x="0" y="0" width="0" height="0" xoffset="0" yoffset="0" xadvance="4" page="0"/></chars>
<kernings><kerning first="65" second="86" amount="-2"/></kernings></font>)";

class text_Fonts : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // directory.
        dir = fs::temp_directory_path() / ("fonts_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        Bitmap page;
        page.width = 32;
        page.height = 16;
        // Four bytes per pixel, all 255, make the page opaque white. The glyph rectangles of the
        // descriptor lie inside its 32 by 16 pixels.
        page.rgba.assign(32 * 16 * 4, 255);
        ASSERT_TRUE(page.savePng(dir / "glyphs.png"));
        // The temporary stream closes at the end of the statement, so the descriptor is completely
        // written before a test reads it.
        std::ofstream(dir / "test.fnt") << kFnt;
        std::ofstream(dir / "test.xml") << kFntXml;
    }
    void TearDown() override {
        // The registry is shared by the whole process. Without the reset a name or default set by
        // one test would still be there in the next.
        FontRegistry::reset();
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(text_Fonts, bitmap_fonts_measure_with_kerning_in_both_descriptor_forms) {
    for (const char* file : {"test.fnt", "test.xml"}) {
        ASSERT_TRUE(FontRegistry::registerBitmapFont("test", dir / file)) << file;
        // Looked up afresh on each pass, because the second descriptor is registered under the
        // name the first one used.
        Font* f = FontRegistry::find("test");
        ASSERT_TRUE(f && f->isBitmap());
        // At the font's own size of 10 the scale is 1: A advances 9, the kerning pair takes 2 back
        // and V advances 8, which gives 15.
        EXPECT_FLOAT_EQ(f->measure("AV", 10, false, false), 9 - 2 + 8) << file;
        // Size 20 doubles everything: 9 + 4 + 8 = 21 becomes 42. The blank separates A from V, so
        // their kerning does not apply, and the unknown character adds no width.
        EXPECT_FLOAT_EQ(f->measure("A V?", 20, false, false), (9 + 4 + 8) * 2.0f) << file;  // "?" is not in the font
        EXPECT_FLOAT_EQ(f->lineHeight(20, false, false), 24.0f);
        std::vector<BitmapFont::Placed> placed;
        // The line starts at (100, 50) and the offsets scale too: A lands at y = 50 + 2 * 2 = 54,
        // and V at x = 100 + 7 * 2 = 114, since its own xoffset is 0.
        static_cast<BitmapFont*>(f)->layoutLine("AV", 20, 100, 50, placed);
        ASSERT_EQ(placed.size(), 2u);
        EXPECT_FLOAT_EQ(placed[0].x, 102);  // xoffset 1 at double size
        EXPECT_FLOAT_EQ(placed[0].y, 54);
        EXPECT_FLOAT_EQ(placed[0].width, 16);
        EXPECT_FLOAT_EQ(placed[1].x, 100 + (9 - 2) * 2.0f);
    }
    EXPECT_FALSE(FontRegistry::registerBitmapFont("broken", dir / "nothing.fnt"));
}

TEST_F(text_Fonts, unknown_names_fall_back_to_the_default_face) {
    Font* fallback = FontRegistry::defaultFont();
    if (!fallback) GTEST_SKIP() << "DejaVu Sans is not installed";
    EXPECT_EQ(FontRegistry::find("Verdana"), fallback);
    // A descriptor is not a vector font, so registering it fails and must leave the name unknown.
    // The lookup after it therefore still gives the default face.
    EXPECT_FALSE(FontRegistry::registerVectorFont("broken", dir / "test.fnt"));
    EXPECT_EQ(FontRegistry::find("broken"), fallback);
    // A registered vector face under a name of its own, and bold from its own file.
    const fs::path serif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
    // A plain return instead of a skip, so the checks already made above still count as a pass.
    if (!fs::exists(serif)) return;
    ASSERT_TRUE(FontRegistry::registerVectorFont("serif", serif));
    // The last argument files this face as the bold one under the same name. Measuring with bold
    // set must then give a wider word than the regular face does.
    ASSERT_TRUE(FontRegistry::registerVectorFont("serif", serif.parent_path() / "DejaVuSerif-Bold.ttf", true));
    Font* f = FontRegistry::find("serif");
    EXPECT_NE(f, fallback);
    EXPECT_NE(f->measure("Castle", 20, false, false), fallback->measure("Castle", 20, false, false));
    EXPECT_GT(f->measure("Castle", 20, true, false), f->measure("Castle", 20, false, false));
}

TEST_F(text_Fonts, a_font_list_registers_names_ignoring_case_and_sets_the_default) {
    // Only entries that have both a name and a loadable file count. Gone points at no file and the
    // last entry has no name, which leaves Pixel and, where it is installed, Serif. The relative
    // test.fnt is found beside the list.
    std::ofstream(dir / "fonts.xml") << "<fonts default='Pixel'>"
                                        "<font name='Pixel' kind='bitmap' file='test.fnt' size='10'/>"
                                        "<font name='Serif' kind='vector' "
                                        "file='/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf'/>"
                                        "<font name='Gone' kind='vector' file='nowhere.ttf'/>"
                                        "<font kind='vector' file='x.ttf'/></fonts>";
    const int expected = fs::exists("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf") ? 2 : 1;
    EXPECT_EQ(FontRegistry::registerFromFile(dir / "fonts.xml"), expected);
    Font* pixel = FontRegistry::find("pixel");
    ASSERT_TRUE(pixel);
    EXPECT_TRUE(pixel->isBitmap());
    EXPECT_EQ(FontRegistry::find("PIXEL"), pixel);
    // Where the serif file is not installed the count above was 1, and the name is allowed to be
    // absent.
    EXPECT_TRUE(FontRegistry::has("serif") || expected == 1);
    EXPECT_EQ(FontRegistry::find("Gone"), pixel);  // unknown names take the list's default
    EXPECT_EQ(FontRegistry::defaultFont(), pixel);
    EXPECT_EQ(FontRegistry::registerFromFile(dir / "none.xml"), 0);
}

TEST_F(text_Fonts, a_text_field_caches_its_drawing_until_text_or_style_changes) {
    if (!FontRegistry::defaultFont()) GTEST_SKIP() << "DejaVu Sans is not installed";
    auto field = TextField::create(200, 60, "Hello castle", "nosuchfont", 20, 0xFF0000);
    EXPECT_EQ(field->hAlign(), HAlign::Center);
    EXPECT_EQ(field->vAlign(), VAlign::Center);
    // The bounds are the box the field was created with, not the extent of its text; textBounds
    // gives the latter.
    EXPECT_EQ(field->getBounds(field.get()), (Rect{0, 0, 200, 60}));
    Rect tb = field->textBounds();
    EXPECT_GT(tb.x, 0);
    // Centred text has its middle at half the box, 100 across and 30 down. The tolerance of 1
    // leaves room for rounding to whole pixels.
    EXPECT_NEAR(tb.x + tb.width / 2, 100, 1);
    EXPECT_NEAR(tb.y + tb.height / 2, 30, 1);

    // A new painter for each call, so the result holds the quads of that one draw.
    auto drawOnce = [&] {
        test::RecordingPainter p;
        field->draw(p, {});
        return p.quads();
    };
    auto first = drawOnce();
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(test::RecordingPainter::rgbOf(first[0]), 0xFF0000u);
    field->setColor(0x00FF00);
    field->setAlpha(0.5f);
    auto second = drawOnce();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].texture, first[0].texture);  // a colour is only a tint
    EXPECT_EQ(test::RecordingPainter::rgbOf(second[0]), 0x00FF00u);
    EXPECT_NEAR(test::RecordingPainter::alphaOf(second[0]), 0.5f, 0.01f);
    // The drawn quad covers the text bounds (inside the box).
    EXPECT_LE(second[0].v[0].x, tb.x);
    EXPECT_GE(second[0].v[2].x, tb.x + tb.width);
    // New text draws anew.
    field->setText("Hi");
    auto third = drawOnce();
    ASSERT_EQ(third.size(), 1u);
    // The shorter text must have a narrower picture of its own; reusing the cached one would keep
    // the old width.
    EXPECT_LT(third[0].texture->regionWidth(), second[0].v[2].x - second[0].v[0].x);
    EXPECT_LT(field->textBounds().width, tb.width);

    // The tree dump shows the text.
    EXPECT_EQ(dumpDisplayTree(*field).dump().find("\"Hi\"") != std::string::npos, true);
    // Nothing to show: no quad.
    field->setText("");
    EXPECT_TRUE(drawOnce().empty());
    // Text is put back before disposing, so that the empty result below comes from the disposal
    // and not from an empty string.
    field->setText("Hi");
    field->dispose();
    EXPECT_TRUE(drawOnce().empty());
}

TEST_F(text_Fonts, bitmap_text_draws_one_quad_per_glyph_from_the_page) {
    ASSERT_TRUE(FontRegistry::registerBitmapFont("test", dir / "test.fnt"));
    auto field = TextField::create(100, 40, "AV A", "test", 10, 0xFFFFFF);
    field->setHAlign(HAlign::Left);
    field->setVAlign(VAlign::Top);
    test::RecordingPainter p;
    field->draw(p, {});
    auto quads = p.quads();
    ASSERT_EQ(quads.size(), 3u);  // the blank has no picture
    // Glyphs are regions of one page, so their textures differ but share the same root.
    for (const auto& q : quads) EXPECT_EQ(&q.texture->root(), &quads[0].texture->root());
    EXPECT_FLOAT_EQ(quads[0].v[0].x, 1);
    EXPECT_FLOAT_EQ(quads[0].v[0].y, 2);
    EXPECT_FLOAT_EQ(quads[1].v[0].x, 7);
    // The third quad is the second A: the pen has moved 9 - 2 + 8 + 4 = 19, and its xoffset of 1
    // makes 20.
    EXPECT_FLOAT_EQ(quads[2].v[0].x, 9 - 2 + 8 + 4 + 1);
    // Bounds follow the advances and the line height rather than the visible pixels: 19 plus the
    // last advance of 9 is 28 wide, and 12 high.
    EXPECT_EQ(field->textBounds(), (Rect{0, 0, 9 - 2 + 8 + 4 + 9, 12}));
}

}  // namespace
}  // namespace rt
