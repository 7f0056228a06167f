/*
 * Rasterises vector fonts into bitmap fonts, each a page picture with a text descriptor.
 * writeBitmapFonts matches each bitmap font of the mapping to a Recipe by name and hands both to
 * writeFont, which draws the characters of charset or their icons, trims them with trimBox and
 * crop, packs them and writes the files. Offsets and advances are worked out while drawing,
 * because trimming discards the margins they depend on.
 */
#include "BitmapFont.h"

#include "ArtKit.h"
#include "Canvas.h"
#include "FontRegistry.h"
#include "Output.h"
#include "Packer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

namespace contentgen {

using namespace palette;

namespace {

enum class Icon { Coin, Gem, Magnifier, Binoculars, Magnet, Materials, Exp, Energy };

struct Recipe {
    const char* name;
    double outline;  // pixels at the drawn size
    double shadow;   // pixels down and right; 0 for none
    std::map<char32_t, Icon> icons;
};

const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> r = {
        {"brady", 2.5, 0, {{U'$', Icon::Coin}, {U'~', Icon::Gem}}},
        {"bradyedit",
         3.5,
         2.5,
         {{U'$', Icon::Coin},
          {U'~', Icon::Gem},
          {U'@', Icon::Magnifier},
          {U'#', Icon::Binoculars},
          {U'>', Icon::Magnet},
          {U'%', Icon::Magnet},
          {U'^', Icon::Materials},
          {U'<', Icon::Exp},
          {U'&', Icon::Energy}}},
    };
    return r;
}

std::vector<char32_t> charset() {
    std::vector<char32_t> cs;
    for (char32_t c = 32; c < 127; ++c) cs.push_back(c);
    for (char32_t c = 160; c < 256; ++c) cs.push_back(c);
    for (char32_t c :
         {U'\u2013', U'\u2014', U'\u2018', U'\u2019', U'\u201C', U'\u201D', U'\u2022', U'\u2026', U'\u20AC', U'\u2122'})
        cs.push_back(c);
    return cs;
}

// Encodes a code point in one to three bytes, enough for codes up to U+FFFF and so for all of
// charset. The euro sign U+20AC takes the last branch and becomes E2 82 AC.
std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

void drawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s) {
    switch (icon) {
        case Icon::Coin: art::coin(cr, cx, cy, s * 0.46); break;
        case Icon::Gem: art::gem(cr, cx, cy, s * 0.5, Rgba::hex(0x8ff4ff), Rgba::hex(0x1258b8)); break;
        case Icon::Magnifier: art::magnifier(cr, cx, cy, s); break;
        case Icon::Binoculars: art::binoculars(cr, cx, cy, s); break;
        case Icon::Magnet: art::magnet(cr, cx, cy, s); break;
        case Icon::Materials: art::materials(cr, cx, cy, s); break;
        case Icon::Exp: art::star(cr, cx, cy, s * 0.48, Rgba::hex(0x7fdcff), Rgba::hex(0x1a56b8)); break;
        case Icon::Energy: art::bolt(cr, cx, cy, s * 0.95); break;
    }
}

// One entry of the descriptor. The picture stays null for a character without ink, which still
// gets its char line so that its advance counts; x and y stay 0 until the packer has placed the
// picture.
struct Glyph {
    char32_t id;
    std::unique_ptr<Canvas> picture;  // trimmed
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int x = 0, y = 0;
};

// Bounding box of the non-transparent pixels; false when the picture is empty.
bool trimBox(const Canvas& c, int& x0, int& y0, int& x1, int& y1) {
    cairo_surface_flush(c.surface());
    const unsigned char* d = cairo_image_surface_get_data(c.surface());
    const int stride = cairo_image_surface_get_stride(c.surface());
    // The box starts inside out, so the first inked pixel sets all four edges and an empty picture
    // leaves x1 at -1, below x0.
    x0 = c.width();
    y0 = c.height();
    x1 = -1;
    y1 = -1;
    for (int y = 0; y < c.height(); ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(d + y * stride);
        // Alpha of 2 or less counts as empty, so the faintest antialiasing fringes do not widen
        // the box.
        for (int x = 0; x < c.width(); ++x)
            if ((row[x] >> 24) > 2) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    }
    return x1 >= x0;
}

std::unique_ptr<Canvas> crop(const Canvas& src, int x0, int y0, int x1, int y1) {
    // The corners are inclusive, hence the added 1: columns 3 to 10 give a width of 8.
    auto out = std::make_unique<Canvas>(x1 - x0 + 1, y1 - y0 + 1);
    out->blit(src, -x0, -y0);
    return out;
}

bool writeFont(const Recipe& recipe, const FontRegistry::Font& def, const std::filesystem::path& dataDir) {
    const int size = def.size > 0 ? def.size : 48;
    TTF_Font* fill = TextPainter::font(def.source, size);
    const int opx = static_cast<int>(std::lround(recipe.outline));
    // The outlined face is a separate handle because the outline is a setting of the whole SDL_ttf
    // font, and the fill needs one without it.
    TTF_Font* outline = opx > 0 ? TextPainter::font(def.source, size, opx) : nullptr;
    if (!fill || (opx > 0 && !outline)) {
        Output::fail(std::string("bitmap font ") + recipe.name + ": cannot open " + def.source.string());
        return false;
    }
    const int ascent = TTF_FontAscent(fill);
    const int lineSkip = TTF_FontLineSkip(fill);
    const int shadow = static_cast<int>(std::lround(recipe.shadow));
    std::vector<Glyph> glyphs;
    for (char32_t ch : charset()) {
        const auto icon = recipe.icons.find(ch);
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        // Icon characters need no glyph in the font; any other character the font lacks is left
        // out of the descriptor.
        if (icon == recipe.icons.end()) {
            if (!TTF_GlyphIsProvided32(fill, ch)) continue;
            TTF_GlyphMetrics32(fill, ch, &minx, &maxx, &miny, &maxy, &advance);
        }
        Glyph g;
        g.id = ch;
        if (icon != recipe.icons.end()) {
            // Icons stand on the baseline and reach about cap height.
            const double s = ascent * 0.95;
            // Leaves about 3 spare pixels on each side for ink that reaches past s; the y0 - 3
            // below takes them off again.
            const int box = static_cast<int>(std::ceil(s)) + 6;
            Canvas c(box, box);
            drawIcon(c.cr(), icon->second, box / 2.0, box / 2.0, s);
            int x0, y0, x1, y1;
            trimBox(c, x0, y0, x1, y1);
            g.picture = crop(c, x0, y0, x1, y1);
            g.xoffset = 1;
            // Puts the square of side s 92% above the baseline and 8% below it, then adds the
            // empty rows trimmed from its top. With an ascent of 40, s is 38 and the square starts
            // 5 pixels below the line top.
            g.yoffset = static_cast<int>(std::lround(ascent - s * 0.92 + (y0 - 3)));
            // The picture is x1 - x0 + 1 wide and starts 1 pixel in, which leaves 2 pixels before
            // the next character.
            g.xadvance = x1 - x0 + 4;
        } else if (ch == U' ' || ch == U'\u00A0') {
            g.picture = nullptr;
            g.xadvance = advance;
        } else {
            int fw = 0, fh = 0, ow = 0, oh = 0;
            cairo_surface_t* f = TextPainter::coverage(fill, utf8(ch), fw, fh);
            cairo_surface_t* o = outline ? TextPainter::coverage(outline, utf8(ch), ow, oh) : nullptr;
            if (!f) {
                if (o) cairo_surface_destroy(o);
                continue;
            }
            // Room on every side for the outline, the shadow and 2 spare pixels: an outline of 4
            // and a shadow of 3 give 9.
            const int pad = opx + shadow + 2;
            Canvas c(fw + 2 * pad, fh + 2 * pad);
            cairo_t* cr = c.cr();
            // Painted back to front: shadow, outline, white fill. The outlined mask is opx larger
            // on each side than the fill, so starting it opx earlier lines the two up.
            if (o && shadow > 0) {
                draw::setColor(cr, Rgba{0, 0, 0, 0.55});
                cairo_mask_surface(cr, o, pad - opx + shadow, pad - opx + shadow);
            }
            if (o) {
                draw::setColor(cr, kInk);
                cairo_mask_surface(cr, o, pad - opx, pad - opx);
            }
            draw::setColor(cr, Rgba{1, 1, 1, 1});
            cairo_mask_surface(cr, f, pad, pad);
            cairo_surface_destroy(f);
            if (o) cairo_surface_destroy(o);
            int x0, y0, x1, y1;
            if (!trimBox(c, x0, y0, x1, y1)) {
                g.xadvance = advance;
            } else {
                g.picture = crop(c, x0, y0, x1, y1);
                // Measured from where the fill mask began, so an outline that reaches left of it
                // gives a negative offset.
                g.xoffset = x0 - pad;
                g.yoffset = y0 - pad;
                g.xadvance = advance;
            }
        }
        glyphs.push_back(std::move(g));
    }

    const int pageWidth = 512;
    Packer packer(pageWidth, 2);
    // These pointers into glyphs stay valid because the vector no longer grows from here on.
    std::vector<Glyph*> order;
    for (Glyph& g : glyphs)
        if (g.picture) order.push_back(&g);
    // Tallest first, and by code among equals, so the same font gives the same order on each run.
    std::stable_sort(order.begin(), order.end(), [](const Glyph* a, const Glyph* b) {
        if (a->picture->height() != b->picture->height()) return a->picture->height() > b->picture->height();
        return a->id < b->id;
    });
    for (Glyph* g : order) {
        auto place = packer.insert(g->picture->width(), g->picture->height());
        if (!place) return false;
        g->x = place->x;
        g->y = place->y;
    }
    // Rounds the height up to a multiple of 4: 301 becomes 304.
    const int pageHeight = (packer.height() + 3) / 4 * 4;
    Canvas page(pageWidth, pageHeight);
    for (Glyph* g : order) page.blit(*g->picture, g->x, g->y);

    const auto fntFile = def.file;
    const std::string pageName = fntFile.stem().string() + ".png";
    std::ostringstream out;
    out << "info face=\"" << recipe.name << "\" size=" << size
        << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=2,2 outline="
        << opx << "\n";
    out << "common lineHeight=" << lineSkip << " base=" << ascent << " scaleW=" << pageWidth << " scaleH=" << pageHeight
        << " pages=1 packed=0\n";
    out << "page id=0 file=\"" << pageName << "\"\n";
    out << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        const int w = g.picture ? g.picture->width() : 0, h = g.picture ? g.picture->height() : 0;
        out << "char id=" << static_cast<std::uint32_t>(g.id) << " x=" << (g.picture ? g.x : 0)
            << " y=" << (g.picture ? g.y : 0) << " width=" << w << " height=" << h << " xoffset=" << g.xoffset
            << " yoffset=" << g.yoffset << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    }
    // Kerning pairs of the plain letters (the icon characters take none).
    std::vector<std::string> kerns;
    for (char32_t a = 33; a < 127; ++a)
        for (char32_t b = 33; b < 127; ++b) {
            if (recipe.icons.count(a) || recipe.icons.count(b)) continue;
            const int k = TTF_GetFontKerningSizeGlyphs32(fill, a, b);
            if (k != 0)
                kerns.push_back("kerning first=" + std::to_string(a) + " second=" + std::to_string(b) +
                                " amount=" + std::to_string(k));
        }
    out << "kernings count=" << kerns.size() << "\n";
    for (const auto& k : kerns) out << k << "\n";

    // The descriptor is written only after its page was saved.
    return Output::png(page, fntFile.parent_path() / pageName) && Output::text(fntFile, out.str());
}

}  // namespace

bool writeBitmapFonts(const std::filesystem::path& dataDir, const FontRegistry& fonts) {
    bool ok = true;
    for (const auto& def : fonts.fonts()) {
        if (def.kind != "bitmap") continue;
        const auto it =
            std::find_if(recipes().begin(), recipes().end(), [&](const Recipe& r) { return r.name == def.name; });
        if (it == recipes().end()) {
            Output::fail("fonts.xml: no recipe draws the bitmap font " + def.name);
            ok = false;
            continue;
        }
        // writeFont stands on the left of && so that it still runs after an earlier font has
        // failed.
        ok = writeFont(*it, def, dataDir) && ok;
    }
    return ok;
}

}  // namespace contentgen
