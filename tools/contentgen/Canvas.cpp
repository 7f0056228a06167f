/*
 * Holds the drawing surface and the helpers that paint colours, gradients, shapes and vector text
 * on a cairo context. A Canvas owns a premultiplied ARGB surface with its context and converts the
 * pixels to SDL's layouts when saving. Text goes through SDL_ttf: paintText picks the pixel size
 * from the context's scale, renderMask turns the glyphs into an alpha mask and paintMask lays
 * colour through it. Opened fonts are shared in one cache, which has to be emptied with
 * TextPainter::closeAll before SDL_ttf shuts down.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace contentgen {

Rgba Rgba::hex(std::uint32_t rgb, double alpha) {
    // Red sits in the highest of the three bytes: 0xe0aa3e gives about 0.878, 0.667 and 0.243.
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

Rgba Rgba::mix(const Rgba& o, double t) const {
    // A t of 0 gives this colour and 1 gives o; values outside that range are not clamped and
    // overshoot.
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

// Sizes below 1 are raised to 1. The surface is made from the clamped members and the context from
// the surface, so the class has to declare them in that order.
Canvas::Canvas(int width, int height)
    : m_width(std::max(1, width)),
      m_height(std::max(1, height)),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, m_width, m_height)),
      m_cr(cairo_create(m_surface)) {
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

// The caller frees the returned surface; null means SDL could not create it.
SDL_Surface* Canvas::toSdl() const {
    cairo_surface_flush(m_surface);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    const unsigned char* src = cairo_image_surface_get_data(m_surface);
    const int srcStride = cairo_image_surface_get_stride(m_surface);
    for (int y = 0; y < m_height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(src + y * srcStride);
        auto* dst = static_cast<unsigned char*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < m_width; ++x) {
            const std::uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            // Cairo stores colours multiplied by alpha, while PNG wants them straight. Adding a /
            // 2 rounds the division: a stored 64 at alpha 128 becomes 16384 / 128 = 128. Opaque
            // pixels need no change, and fully transparent ones cannot be divided, so they become
            // black.
            if (a > 0 && a < 255) {
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            } else if (a == 0) {
                r = g = b = 0;
            }
            dst[x * 4 + 0] = static_cast<unsigned char>(r);
            dst[x * 4 + 1] = static_cast<unsigned char>(g);
            dst[x * 4 + 2] = static_cast<unsigned char>(b);
            dst[x * 4 + 3] = static_cast<unsigned char>(a);
        }
    }
    return out;
}

bool Canvas::savePng(const std::filesystem::path& file) const {
    SDL_Surface* s = toSdl();
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool Canvas::saveJpg(const std::filesystem::path& file, int quality) const {
    // JPEG has no alpha: the picture is laid on black first.
    cairo_surface_flush(m_surface);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 24, SDL_PIXELFORMAT_RGB24);
    if (!s) return false;
    const unsigned char* src = cairo_image_surface_get_data(m_surface);
    const int srcStride = cairo_image_surface_get_stride(m_surface);
    for (int y = 0; y < m_height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(src + y * srcStride);
        // Rows of 3-byte pixels can be padded, so each row is found by pitch and not by width.
        auto* dst = static_cast<unsigned char*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < m_width; ++x) {
            const std::uint32_t p = row[x];  // premultiplied, so this is already "over black"
            dst[x * 3 + 0] = static_cast<unsigned char>((p >> 16) & 0xFF);
            dst[x * 3 + 1] = static_cast<unsigned char>((p >> 8) & 0xFF);
            dst[x * 3 + 2] = static_cast<unsigned char>(p & 0xFF);
        }
    }
    const bool ok = IMG_SaveJPG(s, file.string().c_str(), quality) == 0;
    SDL_FreeSurface(s);
    return ok;
}

void Canvas::blit(const Canvas& other, double x, double y, double alpha) {
    cairo_surface_flush(other.m_surface);
    cairo_save(m_cr);
    // Makes x and y pixels of this canvas, whatever transform its context carries.
    cairo_identity_matrix(m_cr);
    cairo_set_source_surface(m_cr, other.m_surface, x, y);
    cairo_paint_with_alpha(m_cr, alpha);
    cairo_restore(m_cr);
}

namespace draw {

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A radius above half the shorter side would make the corners overlap: a 20 by 10 box asked
    // for 8 gets 5.
    r = std::min({r, w / 2, h / 2});
    // Keeps cairo from joining the previous point to the first arc. The straight edges come from
    // cairo_arc itself, which draws a line to where each arc starts.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void setColor(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

static void addStops(cairo_pattern_t* p, Stops stops) {
    for (const auto& [offset, c] : stops) cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}

void setLinear(cairo_t* cr, double x0, double y0, double x1, double y1, Stops stops) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStops(p, stops);
    cairo_set_source(cr, p);
    // The context holds its own reference to the pattern, so this one can go at once.
    cairo_pattern_destroy(p);
}

void setRadial(cairo_t* cr, double cx, double cy, double r0, double r1, Stops stops) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
    addStops(p, stops);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the two radii, starting straight up when rotation is 0. With 5
        // points there are 10 corners, 36 degrees apart.
        const double a = rotation - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// Paints the current path and uses it up. The gradient runs from y to y + h, so these have to
// match the shape's own extent for the full colour range to show.
void fillVertical(cairo_t* cr, double y, double h, const Rgba& top, const Rgba& bottom, const Rgba& outline,
                  double outlineWidth) {
    setLinear(cr, 0, y, 0, y + h, {{0.0, top}, {1.0, bottom}});
    if (outlineWidth > 0) {
        cairo_fill_preserve(cr);
        setColor(cr, outline);
        cairo_set_line_width(cr, outlineWidth);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

}  // namespace draw

namespace {

// The outline belongs in the key because it is a setting of the TTF_Font itself: plain and
// outlined text need separate handles.
std::map<std::tuple<std::string, int, int>, TTF_Font*>& fontCache() {
    static std::map<std::tuple<std::string, int, int>, TTF_Font*> cache;
    return cache;
}

double deviceScale(cairo_t* cr) {
    // Measures the length of a transformed unit step, so a rotation does not change the result.
    double dx = 1, dy = 0;
    cairo_user_to_device_distance(cr, &dx, &dy);
    return std::hypot(dx, dy);
}

// Renders in white because only the alpha is kept; the colour is applied when the mask is painted.
// The caller destroys the mask, and w and h are set only once the text has been rendered.
cairo_surface_t* renderMask(TTF_Font* font, const std::string& text, int& w, int& h) {
    if (!font || text.empty()) return nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return nullptr;
    w = argb->w;
    h = argb->h;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_surface_flush(mask);
    unsigned char* dst = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    for (int y = 0; y < h; ++y) {
        const auto* row =
            reinterpret_cast<const std::uint32_t*>(static_cast<unsigned char*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < w; ++x) dst[y * stride + x] = static_cast<unsigned char>(row[x] >> 24);
    }
    cairo_surface_mark_dirty(mask);
    SDL_FreeSurface(argb);
    return mask;
}

void paintMask(cairo_t* cr, cairo_surface_t* mask, double x, double y, const Rgba& color) {
    if (!mask || color.a <= 0) return;
    cairo_save(cr);
    // The mask is already in device pixels; drawing it unscaled at a whole-pixel position keeps it
    // from being resampled and blurred.
    cairo_identity_matrix(cr);
    draw::setColor(cr, color);
    cairo_mask_surface(cr, mask, std::round(x), std::round(y));
    cairo_restore(cr);
}

void paintText(cairo_t* cr, const std::filesystem::path& file, double size, const std::string& text, double x,
               double cy, bool centre, const TextPainter::Style& style) {
    const double s = deviceScale(cr);
    // Glyphs are rasterised at their final size instead of being scaled afterwards: size 24 at
    // scale 1.5 gives 36 pixels.
    const int px = std::max(4, static_cast<int>(std::lround(size * s)));
    double dx = x, dy = cy;
    cairo_user_to_device(cr, &dx, &dy);
    int w = 0, h = 0;
    cairo_surface_t* fill = renderMask(TextPainter::font(file, px), text, w, h);
    if (!fill) return;
    const double left = centre ? dx - w / 2.0 : dx;
    const double top = dy - h / 2.0;
    if (style.outlineWidth > 0 || style.shadow.a > 0) {
        const int opx = style.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(style.outlineWidth * s))) : 0;
        int ow = 0, oh = 0;
        cairo_surface_t* outline = opx > 0 ? renderMask(TextPainter::font(file, px, opx), text, ow, oh) : nullptr;
        const double shadowPx = style.shadowOffset * s;
        // The shadow goes first, under outline and fill, and takes the outlined shape when there
        // is one so that it matches the whole silhouette.
        if (style.shadow.a > 0) {
            if (outline)
                paintMask(cr, outline, left - opx + shadowPx, top - opx + shadowPx, style.shadow);
            else
                paintMask(cr, fill, left + shadowPx, top + shadowPx, style.shadow);
        }
        if (outline) paintMask(cr, outline, left - opx, top - opx, style.outline);
        if (outline) cairo_surface_destroy(outline);
    }
    paintMask(cr, fill, left, top, style.fill);
    cairo_surface_destroy(fill);
}

}  // namespace

cairo_surface_t* TextPainter::coverage(TTF_Font* font, const std::string& text, int& width, int& height) {
    return renderMask(font, text, width, height);
}

TTF_Font* TextPainter::font(const std::filesystem::path& file, int pixelSize, int outline) {
    auto key = std::make_tuple(file.string(), pixelSize, outline);
    auto& cache = fontCache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.string().c_str(), pixelSize);
    if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
    } else {
        SDL_Log("contentgen: cannot open font %s: %s", file.string().c_str(), TTF_GetError());
    }
    // A failure is cached as null too, so it is logged once for each key until closeAll.
    cache[key] = f;
    return f;
}

// Pointers handed out by font are dead after this; a later request opens the file anew.
void TextPainter::closeAll() {
    for (auto& [key, f] : fontCache())
        if (f) TTF_CloseFont(f);
    fontCache().clear();
}

void TextPainter::centred(cairo_t* cr, const std::filesystem::path& file, double size, const std::string& text,
                          double cx, double cy, const Style& style) {
    paintText(cr, file, size, text, cx, cy, true, style);
}

void TextPainter::left(cairo_t* cr, const std::filesystem::path& file, double size, const std::string& text, double x,
                       double cy, const Style& style) {
    paintText(cr, file, size, text, x, cy, false, style);
}

double TextPainter::measure(cairo_t* cr, const std::filesystem::path& file, double size, const std::string& text) {
    const double s = deviceScale(cr);
    // The same pixel size as in paintText, so the width fits the drawn fill; an outline is not
    // counted.
    const int px = std::max(4, static_cast<int>(std::lround(size * s)));
    int w = 0, h = 0;
    TTF_Font* f = font(file, px);
    if (!f || text.empty() || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return w / s;
}

}  // namespace contentgen
