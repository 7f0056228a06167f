/*
 * Turns emoji sequences into cropped bitmaps held in memory and paints them through cairo. load()
 * rasterises each sequence not seen before with SDL_ttf and stores the result in one shared map.
 * glyph() only looks up that map, so load() has to run first, with SDL_ttf already initialised.
 * box() and draw() scale by the same rule, so a box computed for layout matches the size painted.
 */
#include "Emoji.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace contentgen {

const char* Emoji::fontFile() { return "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"; }

std::map<std::string, Emoji::Glyph>& Emoji::cache() {
    static std::map<std::string, Glyph> glyphs;
    return glyphs;
}

namespace {

// The first code point of a UTF-8 sequence.
std::uint32_t firstCodePoint(const std::string& s) {
    if (s.empty()) return 0;
    const auto c = static_cast<unsigned char>(s[0]);
    // n counts the continuation bytes, and the lead byte keeps its low 0x3F >> n bits. For F0 9F
    // 98 80, n is 3, the lead gives 0, and the loop builds 0x1F600.
    const int n = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : 3;
    std::uint32_t cp = n == 0 ? c : c & (0x3F >> n);
    for (int i = 1; i <= n && i < static_cast<int>(s.size()); ++i)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
    return cp;
}

Emoji::Glyph render(TTF_Font* font, const std::string& text) {
    Emoji::Glyph g;
    // A sequence the font lacks would come out as a box.
    if (!TTF_GlyphIsProvided32(font, firstCodePoint(text))) return g;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return g;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return g;
    // Rows are stepped by pitch, in bytes, because SDL may pad them beyond w * 4.
    auto at = [&](int x, int y) {
        return reinterpret_cast<const std::uint32_t*>(static_cast<const unsigned char*>(argb->pixels) +
                                                      y * argb->pitch)[x];
    };
    // Starts as an inverted box, so if no pixel has alpha above 8, x1 stays below x0 and the glyph
    // stays empty.
    int x0 = argb->w, y0 = argb->h, x1 = -1, y1 = -1;
    for (int y = 0; y < argb->h; ++y)
        for (int x = 0; x < argb->w; ++x)
            if ((at(x, y) >> 24) > 8) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 >= x0) {
        g.width = x1 - x0 + 1;
        g.height = y1 - y0 + 1;
        g.pixels.resize(static_cast<std::size_t>(g.width) * g.height);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x) {
                const std::uint32_t p = at(x0 + x, y0 + y);
                const unsigned a = p >> 24, r = (p >> 16) & 0xFF, gr = (p >> 8) & 0xFF, b = p & 0xFF;
                // SDL delivers straight alpha while cairo expects premultiplied: red 200 at alpha
                // 128 is stored as 100.
                g.pixels[static_cast<std::size_t>(y) * g.width + x] =
                    (a << 24) | ((r * a / 255) << 16) | ((gr * a / 255) << 8) | (b * a / 255);
            }
    }
    SDL_FreeSurface(argb);
    return g;
}

}  // namespace

bool Emoji::load(const std::vector<std::string>& sequences) {
    TTF_Font* font = TTF_OpenFont(fontFile(), 109);  // the font's one bitmap strike
    if (!font) {
        SDL_Log("contentgen: cannot open %s: %s", fontFile(), TTF_GetError());
        return false;
    }
    for (const std::string& s : sequences)
        if (!cache().count(s)) cache()[s] = render(font, s);
    TTF_CloseFont(font);
    return true;
}

const Emoji::Glyph& Emoji::glyph(const std::string& sequence) {
    static const Glyph none;
    auto it = cache().find(sequence);
    return it == cache().end() ? none : it->second;
}

void Emoji::box(const Glyph& g, double size, double degrees, double& w, double& h) {
    // The inner max keeps an empty glyph from dividing by zero; its box is 0 by 0.
    const double k = size / std::max(1, std::max(g.width, g.height));
    const double gw = g.width * k, gh = g.height * k;
    const double a = degrees * M_PI / 180;
    // Extents of the rotated rectangle: a 100x50 glyph at size 40 is 40x20, and turned by 90
    // degrees 20x40.
    w = std::abs(gw * std::cos(a)) + std::abs(gh * std::sin(a));
    h = std::abs(gw * std::sin(a)) + std::abs(gh * std::cos(a));
}

void Emoji::draw(cairo_t* cr, const Glyph& g, double cx, double cy, double size, double degrees, const Rgba& tint) {
    if (g.empty()) return;
    // The surface borrows the glyph's pixels without copying, so g must outlive it. The rows are
    // tightly packed, hence the stride of width * 4.
    cairo_surface_t* src = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(g.pixels.data())), CAIRO_FORMAT_ARGB32, g.width,
        g.height, g.width * 4);
    const double k = size / std::max(g.width, g.height);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, degrees * M_PI / 180);
    cairo_scale(cr, k, k);
    // Applied to the picture first: its middle moves to the origin, so scaling and turning happen
    // about the centre.
    cairo_translate(cr, -g.width / 2.0, -g.height / 2.0);
    // Tinted glyphs are recoloured on their own, so the tint never reaches what lies below.
    if (tint.a > 0) cairo_push_group(cr);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    if (tint.a > 0) {
        cairo_set_operator(cr, CAIRO_OPERATOR_HSL_COLOR);
        cairo_set_source_rgba(cr, tint.r, tint.g, tint.b, tint.a);
        // Masking with the glyph's own alpha keeps the tint off the transparent pixels around it.
        cairo_mask_surface(cr, src, 0, 0);
        cairo_pop_group_to_source(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_paint(cr);
    }
    cairo_restore(cr);
    cairo_surface_destroy(src);
}

}  // namespace contentgen
