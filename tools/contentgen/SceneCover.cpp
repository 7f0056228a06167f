/*
 * Builds a drawing callback that paints one seeded foreground piece into a w by h box whose origin
 * is the top left corner, y growing downward. The callback keeps its own copies of the size,
 * colour and seed, then picks a painter by kind when it runs. All painters take their variation
 * from one generator passed by reference, so the order of the random draws is part of the picture:
 * adding, dropping or moving one changes what is drawn after it.
 */
#include "SceneCover.h"

#include "runtime/core/Random.h"

#include <cmath>

namespace contentgen {

namespace {

using R = rt::Random;
double rnd(R& r, double a, double b) { return a + (b - a) * r.nextDouble(); }
// The sign of t picks the direction, so one random range can cover both: 0.15 lightens by 0.15,
// -0.25 darkens by 0.25.
Rgba vary(const Rgba& c, double t) { return t > 0 ? c.lighter(t) : c.darker(-t); }

void leaves(cairo_t* cr, double w, double h, const Rgba& base, R& r) {
    // Pointed leaves fanning up from a dense base.
    const int count = static_cast<int>(6 + w / 9);
    // The count grows with the width: a box 90 wide gets 16 leaves.
    for (int i = 0; i < count; ++i) {
        const double bx = rnd(r, 0.05, 0.95) * w, by = h * rnd(r, 0.55, 1.02);
        const double len = h * rnd(r, 0.45, 0.8), wide = len * rnd(r, 0.28, 0.4);
        // The leaf is drawn along +x, so a quarter turn back points it up, with up to 0.9 radians
        // of lean either way.
        const double ang = rnd(r, -0.9, 0.9) - M_PI / 2;
        cairo_save(cr);
        cairo_translate(cr, bx, by);
        cairo_rotate(cr, ang);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, len * 0.3, -wide, len * 0.75, -wide * 0.8, len, 0);
        cairo_curve_to(cr, len * 0.75, wide * 0.8, len * 0.3, wide, 0, 0);
        const Rgba c = vary(base, rnd(r, -0.25, 0.15));
        draw::setLinear(cr, 0, -wide, 0, wide, {{0, c.lighter(0.12)}, {1, c.darker(0.2)}});
        cairo_fill(cr);
        cairo_move_to(cr, 2, 0);
        cairo_line_to(cr, len * 0.85, 0);
        draw::setColor(cr, c.darker(0.35).withAlpha(0.5));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void grass(cairo_t* cr, double w, double h, const Rgba& base, R& r) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const int count = static_cast<int>(w / 2.2);
    for (int i = 0; i < count; ++i) {
        // A tuft: tallest in the middle, low at its ends.
        const double x = rnd(r, 2, w - 2), lean = rnd(r, -0.3, 0.3) * h;
        // The sine is 1 at the middle and near 0 at the ends, so a blade there keeps about 0.35 of
        // its random height.
        const double hh = h * rnd(r, 0.4, 0.98) * (0.35 + 0.65 * std::sin(M_PI * x / w));
        cairo_move_to(cr, x, h);
        cairo_curve_to(cr, x, h - hh * 0.5, x + lean * 0.5, h - hh * 0.8, x + lean, h - hh);
        draw::setColor(cr, vary(base, rnd(r, -0.3, 0.2)));
        cairo_set_line_width(cr, rnd(r, 2.5, 4.5));
        cairo_stroke(cr);
    }
}

void bars(cairo_t* cr, double w, double h, const Rgba& base, R& r) {
    // Two upright wooden bars crossing the box, as a rack's or a railing's.
    for (int i = 0; i < 2; ++i) {
        // The ranges keep the bars apart: the first ends by 0.375 w at most and the second starts
        // at 0.525 w or later.
        const double bw = w * rnd(r, 0.11, 0.15), x = w * (i == 0 ? rnd(r, 0.15, 0.3) : rnd(r, 0.6, 0.75));
        cairo_rectangle(cr, x - bw / 2, 0, bw, h);
        draw::setLinear(cr, x - bw / 2, 0, x + bw / 2, 0,
                        {{0, base.darker(0.35)}, {0.4, base.lighter(0.1)}, {1, base.darker(0.45)}});
        cairo_fill(cr);
    }
}

void papers(cairo_t* cr, double w, double h, const Rgba& base, R& r) {
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, w * rnd(r, 0.35, 0.65), h * rnd(r, 0.6, 0.85));
        cairo_rotate(cr, rnd(r, -0.35, 0.35));
        const double pw = w * rnd(r, 0.6, 0.8), ph = h * rnd(r, 0.7, 0.9);
        cairo_rectangle(cr, -pw / 2, -ph / 2, pw, ph);
        const Rgba c = vary(base, rnd(r, -0.1, 0.1));
        draw::setLinear(cr, 0, -ph / 2, 0, ph / 2, {{0, c.lighter(0.06)}, {1, c.darker(0.12)}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, c.darker(0.35).withAlpha(0.6));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        for (double y = -ph / 2 + 8; y < ph / 2 - 6; y += 6) {
            cairo_move_to(cr, -pw / 2 + 6, y);
            cairo_line_to(cr, -pw / 2 + 6 + (pw - 12) * rnd(r, 0.5, 1), y);
        }
        draw::setColor(cr, c.darker(0.5).withAlpha(0.35));
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void book(cairo_t* cr, double w, double h, const Rgba& base, R& r) {
    // One or two books lying flat, seen from the front: cover, pages, spine bands.
    double y = h;
    // y is the bottom of the next book. With h 100, a first book 30 high moves it to 70, where the
    // second one rests.
    for (int i = 0; i < 2 && y > h * 0.3; ++i) {
        const double bh = h * rnd(r, 0.28, 0.38), bw = w * rnd(r, 0.8, 0.98), bx = (w - bw) * rnd(r, 0, 1);
        const Rgba c = vary(base, rnd(r, -0.2, 0.1));
        cairo_rectangle(cr, bx, y - bh, bw, bh);
        draw::setLinear(cr, 0, y - bh, 0, y, {{0, c.lighter(0.1)}, {1, c.darker(0.25)}});
        cairo_fill(cr);
        cairo_rectangle(cr, bx + 4, y - bh * 0.7, bw - 8, bh * 0.4);
        draw::setColor(cr, Rgba::hex(0xe8dcc0).mix(c, 0.5));
        cairo_fill(cr);
        y -= bh;
    }
}

}  // namespace

Atlas::DrawFn coverPicture(CoverKind kind, double w, double h, const Rgba& base, std::uint64_t seed) {
    return [=](cairo_t* cr) {
        // Seeding inside the callback makes every run paint the same picture.
        R r(seed);
        switch (kind) {
            case CoverKind::Leaves: leaves(cr, w, h, base, r); break;
            case CoverKind::Grass:
            case CoverKind::Straw: grass(cr, w, h, base, r); break;
            case CoverKind::Papers: papers(cr, w, h, base, r); break;
            case CoverKind::Book: book(cr, w, h, base, r); break;
            case CoverKind::Bars: bars(cr, w, h, base, r); break;
            // Draws nothing, since the caller supplies this picture.
            case CoverKind::Clutter: break;
        }
    };
}

}  // namespace contentgen
