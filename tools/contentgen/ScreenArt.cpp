/*
 * Draws shared interface artwork as vector shapes with cairo. Most painters take a caller's
 * context and sizes in its current units, layering a dark or shadow shape first and lighter ones
 * over it. They leave saving the context to the caller, except where a clip must be undone.
 * writePicture is the one that creates a canvas and writes a file, running a callback that may use
 * the others. There is no shared mutable state, so equal arguments give equal drawing.
 */
#include "ScreenArt.h"

#include "ArtKit.h"
#include "Atlas.h"
#include "FontRegistry.h"
#include "Output.h"

#include <cmath>

namespace contentgen::screenart {

using namespace palette;

// The radius leaves 2 units for the shadow, which is shifted down by 2: with s = 64, m is 32 and r
// is 30, so the shadow ends at 64. Call it with no open path, since cairo_arc would join a
// leftover current point with a line.
void roundButton(cairo_t* cr, double s, const Colours& c, const std::function<void(cairo_t*, double)>& icon) {
    const double m = s / 2, r = s / 2 - 2;
    cairo_arc(cr, m, m + 2, r, 0, 2 * M_PI);
    draw::setColor(cr, Rgba{0, 0, 0, 0.35});
    cairo_fill(cr);
    cairo_arc(cr, m, m, r, 0, 2 * M_PI);
    draw::setLinear(cr, 0, m - r, 0, m + r, {{0.0, kGoldLight}, {1.0, kGoldDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The rim is 8% of the box but at least 3 units: 5.12 for s = 64, 3 for s = 30.
    const double in = std::max(3.0, s * 0.08);
    cairo_arc(cr, m, m, r - in, 0, 2 * M_PI);
    draw::setLinear(cr, 0, m - r, 0, m + r, {{0.0, c.top}, {0.55, c.bottom}, {1.0, c.bottom.darker(0.2)}});
    cairo_fill(cr);
    cairo_save(cr);
    // The highlight circle rises to 1.3 r above the centre, so it is clipped to the face. The
    // restore must come before the icon, or the icon would be clipped too.
    cairo_arc(cr, m, m, r - in, 0, 2 * M_PI);
    cairo_clip(cr);
    cairo_arc(cr, m, m - r * 0.55, r * 0.75, 0, 2 * M_PI);
    draw::setColor(cr, Rgba{1, 1, 1, 0.18});
    cairo_fill(cr);
    cairo_restore(cr);
    if (icon) icon(cr, m);
}

void outlinedText(cairo_t* cr, const std::filesystem::path& font, double size, const std::string& text, double cx,
                  double cy, const Rgba& fill, double outline) {
    TextPainter::Style st;
    st.fill = fill;
    st.outline = kInk;
    st.outlineWidth = outline;
    st.shadow = Rgba{0, 0, 0, 0.45};
    // The shadow grows with the outline: the default 3 gives an offset of 2.4.
    st.shadowOffset = outline * 0.8;
    TextPainter::centred(cr, font, size, text, cx, cy, st);
}

bool writePicture(const std::filesystem::path& file, double w, double h, double scale,
                  const std::function<void(cairo_t*)>& paint, bool jpeg) {
    Canvas c(scaledPixels(w, scale), scaledPixels(h, scale));
    cairo_save(c.cr());
    // Scaling here lets paint work in logical units whatever the output size.
    cairo_scale(c.cr(), scale, scale);
    paint(c.cr());
    cairo_restore(c.cr());
    return jpeg ? Output::jpg(c, file, 88) : Output::png(c, file);
}

double hashNoise(unsigned seed, unsigned i) {
    // Unsigned arithmetic wraps by definition, so the mixing is repeatable.
    unsigned x = seed * 0x9E3779B1u ^ (i + 0x7F4A7C15u) * 0x85EBCA77u;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    // The low 24 bits divided by 2^24 keep the result below 1.
    return (x & 0xFFFFFF) / static_cast<double>(0x1000000);
}

// Needs the shape as the current path, which becomes the clip. The fill then consumes that path
// and cairo_restore does not bring it back, so a caller wanting an outline must build it again.
void parchment(cairo_t* cr, double x, double y, double w, double h, unsigned seed) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    draw::setLinear(cr, 0, y, 0, y + h,
                    {{0.0, Rgba::hex(0xf6e3b4)}, {0.5, Rgba::hex(0xefd49a)}, {1.0, Rgba::hex(0xe2c07e)}});
    cairo_fill(cr);
    // Stains.
    for (unsigned i = 0; i < 40; ++i) {
        // Each stain takes three successive noise indices, so stain 2 uses 6, 7 and 8 and none are
        // shared. Radii run from 20 to just under 90.
        const double sx = x + hashNoise(seed, i * 3) * w, sy = y + hashNoise(seed, i * 3 + 1) * h;
        const double r = 20 + hashNoise(seed, i * 3 + 2) * 70;
        draw::setRadial(cr, sx, sy, 0, r, {{0.0, Rgba::hex(0xb88a4a, 0.10)}, {1.0, Rgba::hex(0xb88a4a, 0.0)}});
        cairo_paint(cr);
    }
    // Darkened edges.
    const double e = std::min(w, h) * 0.12;
    // Sides are left, right, top, bottom. Each gradient fades from the edge inwards over e: a 400
    // by 300 sheet has e = 36, so the right one runs from x + 400 to x + 364. Corners get two
    // layers and turn darker.
    for (int side = 0; side < 4; ++side) {
        const bool vertical = side < 2;
        const double x0 = side == 0 ? x : side == 1 ? x + w : x, y0 = side == 2 ? y : side == 3 ? y + h : y;
        const double x1 = side == 0   ? x + e
                          : side == 1 ? x + w - e
                                      : x,
                     y1 = side == 2   ? y + e
                          : side == 3 ? y + h - e
                                      : y;
        cairo_pattern_t* p =
            vertical ? cairo_pattern_create_linear(x0, 0, x1, 0) : cairo_pattern_create_linear(0, y0, 0, y1);
        cairo_pattern_add_color_stop_rgba(p, 0, 0.55, 0.36, 0.14, 0.45);
        cairo_pattern_add_color_stop_rgba(p, 1, 0.55, 0.36, 0.14, 0.0);
        cairo_set_source(cr, p);
        cairo_paint(cr);
        // The context holds its own reference to the pattern, so this releases only ours.
        cairo_pattern_destroy(p);
    }
    cairo_restore(cr);
}

void trophy(cairo_t* cr, double cx, double cy, double s) {
    const Rgba hi = kGoldLight, lo = kGoldDark;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.32, cy - s * 0.4);
    cairo_line_to(cr, cx + s * 0.32, cy - s * 0.4);
    cairo_curve_to(cr, cx + s * 0.32, cy + s * 0.05, cx + s * 0.1, cy + s * 0.12, cx + s * 0.06, cy + s * 0.18);
    cairo_line_to(cr, cx + s * 0.06, cy + s * 0.28);
    cairo_line_to(cr, cx + s * 0.22, cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.22, cy + s * 0.4);
    cairo_line_to(cr, cx - s * 0.06, cy + s * 0.28);
    cairo_line_to(cr, cx - s * 0.06, cy + s * 0.18);
    cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.12, cx - s * 0.32, cy + s * 0.05, cx - s * 0.32, cy - s * 0.4);
    cairo_close_path(cr);
    draw::setLinear(cr, cx - s * 0.3, 0, cx + s * 0.3, 0, {{0.0, lo}, {0.35, hi}, {1.0, lo}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, std::max(1.2, s * 0.04));
    cairo_stroke(cr);
    // Each handle is one circle stroked twice, wide ink then narrower gold. At s = 100 the widths
    // are 6 and 3, leaving 1.5 of ink on both sides; the minimums keep small cups legible.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_arc(cr, cx + side * s * 0.34, cy - s * 0.22, s * 0.13, 0, 2 * M_PI);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, std::max(1.5, s * 0.06));
        cairo_stroke_preserve(cr);
        draw::setColor(cr, hi);
        cairo_set_line_width(cr, std::max(0.8, s * 0.03));
        cairo_stroke(cr);
    }
}

// The radius follows w alone, so h must be at least w for the disc to fit.
void exclamation(cairo_t* cr, double w, double h, const FontRegistry& fonts) {
    cairo_arc(cr, w / 2, h / 2, w / 2 - 1, 0, 2 * M_PI);
    draw::setRadial(cr, w * 0.4, h * 0.35, 0, w / 2, {{0.0, Rgba::hex(0xff8060)}, {1.0, Rgba::hex(0xb01010)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, Rgba{1, 1, 1, 1});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    outlinedText(cr, fonts.vectorFile("britannic"), h * 0.7, "!", w / 2, h / 2, {1, 1, 1, 1}, 1.5);
}

void gear(cairo_t* cr, double c, double r) {
    cairo_new_path(cr);
    for (int i = 0; i < 16; ++i) {
        // Sixteen steps of 22.5 degrees alternate tooth and gap, making eight teeth. Each step
        // ends at the angle where the next begins, so the flanks are radial.
        const double a = i * M_PI / 8, rr = (i % 2 == 0) ? r : r * 0.78;
        const double a0 = a - M_PI / 16, a1 = a + M_PI / 16;
        cairo_line_to(cr, c + std::cos(a0) * rr, c + std::sin(a0) * rr);
        cairo_line_to(cr, c + std::cos(a1) * rr, c + std::sin(a1) * rr);
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // Running against the outline's direction makes the winding rule leave this hole unfilled. The
    // new sub-path above prevents a line joining it to the teeth.
    cairo_arc_negative(cr, c, c, r * 0.35, 2 * M_PI, 0);
    draw::setColor(cr, Rgba{1, 1, 1, 1});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void eye(cairo_t* cr, double c, double r) {
    cairo_move_to(cr, c - r, c);
    // Control points at 0.8 r make the lid peak at 0.6 r, which leaves room for the 0.36 r iris.
    cairo_curve_to(cr, c - r * 0.4, c - r * 0.8, c + r * 0.4, c - r * 0.8, c + r, c);
    cairo_curve_to(cr, c + r * 0.4, c + r * 0.8, c - r * 0.4, c + r * 0.8, c - r, c);
    cairo_close_path(cr);
    draw::setColor(cr, Rgba{1, 1, 1, 1});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, r * 0.36, 0, 2 * M_PI);
    draw::setColor(cr, Rgba::hex(0x2a5ab0));
    cairo_fill(cr);
    cairo_arc(cr, c, c, r * 0.16, 0, 2 * M_PI);
    draw::setColor(cr, kInk);
    cairo_fill(cr);
}

void plateBg(cairo_t* cr, double w, double h) {
    // The corner radius is half the inset height, giving semicircular ends: h = 40 yields height
    // 38 and radius 19.
    draw::roundedRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    draw::setLinear(cr, 0, 0, 0, h, {{0.0, Rgba::hex(0x2a1a10, 0.85)}, {1.0, Rgba::hex(0x140a04, 0.85)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kGold.withAlpha(0.9));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void plusButton(cairo_t* cr, double s) {
    art::glossyButton(cr, 1, 1, s - 2, s - 2, kGreen.top, kGreen.bottom, kGreen.outline);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Stroking clears the path, so both passes rebuild the cross. For s = 40 the widths are 8 and
    // 4.4, leaving a 1.8 ink border. The round cap stays set on the context afterwards.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, s / 2, s * 0.26);
        cairo_line_to(cr, s / 2, s * 0.66);
        cairo_move_to(cr, s * 0.3, s * 0.46);
        cairo_line_to(cr, s * 0.7, s * 0.46);
        draw::setColor(cr, pass == 0 ? kInk : Rgba{1, 1, 1, 1});
        cairo_set_line_width(cr, pass == 0 ? s * 0.2 : s * 0.11);
        cairo_stroke(cr);
    }
}

}  // namespace contentgen::screenart
