/*
 * Draws the reusable objects of the art: buttons, panels, coins, gems, tools and the like,
 * straight onto a cairo context. Sizes inside an object are mostly fractions of the one size
 * passed in, so it scales as a whole, and many line widths have a lower limit that keeps small
 * copies readable. Objects are layered from back to front, typically a fill, then an ink outline
 * on the same path, then highlights. The functions keep no data between calls, but colour, line
 * width, cap and join may stay changed on the context, so a caller should set its own before
 * drawing on.
 */
#include "ArtKit.h"

#include <algorithm>
#include <cmath>

namespace contentgen::art {

using namespace palette;

// Paints shadow, ring, body, highlight and rim on top of one another within the box x, y, w, h.
// The ring and body give up the last 3 units of height, which is where the shadow shows.
void glossyButton(cairo_t* cr, double x, double y, double w, double h, const Rgba& top, const Rgba& bottom,
                  const Rgba& outline) {
    const double r = h * 0.42;
    // Drop shadow.
    draw::roundedRect(cr, x + 1, y + 3, w - 2, h - 3, r);
    draw::setColor(cr, Rgba{0, 0, 0, 0.35});
    cairo_fill(cr);
    // Outline ring.
    draw::roundedRect(cr, x, y, w, h - 3, r);
    draw::setColor(cr, outline);
    cairo_fill(cr);
    // Body.
    const double in = std::max(2.5, h * 0.05);
    // The corner radius shrinks by the same amount as the box, so the ring keeps an even width
    // around the corners. For h = 68 the inset is 3.4 and the body 58.2 high; below h = 50 the
    // limit of 2.5 applies.
    draw::roundedRect(cr, x + in, y + in, w - 2 * in, h - 3 - 2 * in, r - in);
    // The stops at 0.5 and 0.52 nearly touch, which makes a sharp gloss line across the middle
    // instead of a soft blend.
    draw::setLinear(cr, 0, y + in, 0, y + h - 3 - in,
                    {{0.0, top.lighter(0.15)}, {0.5, top}, {0.52, bottom.lighter(0.08)}, {1.0, bottom}});
    cairo_fill(cr);
    // Highlight on the upper half.
    const double hy = y + in + 2, hh = (h - 3 - 2 * in) * 0.45;
    // Half the height as radius gives the highlight round ends. It is drawn in further from the
    // sides than the body, so that it stays clear of the body's round corners.
    draw::roundedRect(cr, x + in + r * 0.45, hy, w - 2 * in - r * 0.9, hh, hh / 2);
    draw::setLinear(cr, 0, hy, 0, hy + hh, {{0.0, Rgba{1, 1, 1, 0.55}}, {1.0, Rgba{1, 1, 1, 0.06}}});
    cairo_fill(cr);
    // Lower rim shade.
    draw::roundedRect(cr, x + in, y + in, w - 2 * in, h - 3 - 2 * in, r - in);
    cairo_set_line_width(cr, 1.5);
    // One gradient colours the whole stroke: light along the top, clear at 0.6 of the height and
    // dark at the bottom.
    draw::setLinear(cr, 0, y, 0, y + h,
                    {{0.0, Rgba{1, 1, 1, 0.35}}, {0.6, Rgba{1, 1, 1, 0.0}}, {1.0, Rgba{0, 0, 0, 0.3}}});
    cairo_stroke(cr);
}

// Nests wood, gold, field and hairline by growing insets from the same box, with the bottom 4
// units left to the shadow. The corner radius drops by 0.6 of the inset at every level, so radius
// has to exceed 0.6 of the hairline's inset. For a panel of 352 by 360 with radius 28 that inset
// is 19.86 and about 16 remains.
void castlePanel(cairo_t* cr, double x, double y, double w, double h, double radius, const Rgba& fieldTop,
                 const Rgba& fieldBottom) {
    // Outer shadow and wooden frame.
    draw::roundedRect(cr, x + 2, y + 5, w - 4, h - 5, radius);
    draw::setColor(cr, Rgba{0, 0, 0, 0.4});
    cairo_fill(cr);
    draw::roundedRect(cr, x, y, w, h - 4, radius);
    draw::setLinear(cr, 0, y, 0, y + h,
                    {{0.0, kWoodLight}, {0.15, kWood}, {0.85, kWood.darker(0.15)}, {1.0, kWoodDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Wood grain: faint horizontal streaks on the frame.
    cairo_save(cr);
    // The frame's stroke used up its path, so it is built again as a clip that keeps the streaks
    // inside the round corners. The surrounding save and restore are needed because a clip can
    // otherwise only be narrowed.
    draw::roundedRect(cr, x, y, w, h - 4, radius);
    cairo_clip(cr);
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 14; ++i) {
        // Dividing by 13 puts the first of the 14 streaks at y + 6 and the last at y + h - 6. They
        // cross the full width, and the gold and the field painted later hide the middle part.
        const double gy = y + 6 + i * (h - 12) / 13.0;
        cairo_move_to(cr, x, gy);
        cairo_curve_to(cr, x + w * 0.3, gy + 3, x + w * 0.7, gy - 3, x + w, gy + 1);
        draw::setColor(cr, Rgba{0, 0, 0, 0.08});
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    // Gold trim.
    const double t = std::max(8.0, std::min(w, h) * 0.028);
    // The gold is filled as a solid shape. The field covers it except for a rim 4 units wide,
    // which is what remains as trim. The inset t is 9.86 for a shorter side of 352 and stays at 8
    // below about 286.
    draw::roundedRect(cr, x + t, y + t, w - 2 * t, h - 4 - 2 * t, radius - t * 0.6);
    draw::setLinear(cr, 0, y + t, 0, y + h - t, {{0.0, kGoldLight}, {0.5, kGold}, {1.0, kGoldDark}});
    cairo_fill(cr);
    // Field.
    const double f = t + 4;
    draw::roundedRect(cr, x + f, y + f, w - 2 * f, h - 4 - 2 * f, radius - f * 0.6);
    draw::setLinear(cr, 0, y + f, 0, y + h - f, {{0.0, fieldTop}, {1.0, fieldBottom}});
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // The field's kept path becomes the clip, so the paint below floods the field alone with a
    // glow from its top middle. Without the restore the hairline and studs would be clipped as
    // well.
    cairo_clip(cr);
    draw::setRadial(cr, x + w / 2, y + f, 0, w * 0.6, {{0.0, Rgba{1, 0.9, 0.7, 0.18}}, {1.0, Rgba{1, 0.9, 0.7, 0.0}}});
    cairo_paint(cr);
    cairo_restore(cr);
    // Inner hairline.
    const double l = f + 6;
    draw::roundedRect(cr, x + l, y + l, w - 2 * l, h - 4 - 2 * l, radius - l * 0.6);
    draw::setColor(cr, kGold.withAlpha(0.45));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Corner studs.
    const double sx[2] = {x + t + 2, x + w - t - 2};
    // The lower studs take off the extra 4 units that the frame leaves to the shadow, so they sit
    // as far from the frame's edge as the upper ones.
    const double sy[2] = {y + t + 2, y + h - 4 - t - 2};
    for (double cx : sx)
        for (double cy : sy) {
            cairo_arc(cr, cx, cy, t * 0.75, 0, 2 * M_PI);
            draw::setRadial(cr, cx - 1.5, cy - 1.5, 0, t * 0.8, {{0.0, kGoldLight}, {0.6, kGold}, {1.0, kGoldDark}});
            cairo_fill_preserve(cr);
            draw::setColor(cr, kInk.withAlpha(0.8));
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
}

void darkPanel(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha) {
    draw::roundedRect(cr, x + 1, y + 1, w - 2, h - 2, radius);
    draw::setLinear(cr, 0, y, 0, y + h, {{0.0, Rgba::hex(0x3a2414, alpha)}, {1.0, Rgba::hex(0x1e1009, alpha)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kGold.withAlpha(0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The darker disc underneath is moved down by 0.08 r and shows as the coin's thickness, so the
// drawing reaches lower than cy + r. The off-centre gradient and the white spot both place the
// light at the upper left.
void coin(cairo_t* cr, double cx, double cy, double r) {
    cairo_arc(cr, cx, cy + r * 0.08, r, 0, 2 * M_PI);
    draw::setColor(cr, kGoldDark);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    draw::setRadial(cr, cx - r * 0.35, cy - r * 0.35, 0, r * 1.3, {{0.0, kGoldLight}, {0.55, kGold}, {1.0, kGoldDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    // The limit takes over below r = 12, where a tenth of the radius would make the line too
    // faint.
    cairo_set_line_width(cr, std::max(1.2, r * 0.1));
    cairo_stroke(cr);
    cairo_arc(cr, cx, cy, r * 0.72, 0, 2 * M_PI);
    draw::setColor(cr, kGoldDark.withAlpha(0.7));
    cairo_set_line_width(cr, std::max(1.0, r * 0.08));
    cairo_stroke(cr);
    draw::star(cr, cx, cy, r * 0.45, r * 0.2, 5);
    draw::setColor(cr, kGoldDark.withAlpha(0.8));
    cairo_fill(cr);
    cairo_arc(cr, cx - r * 0.35, cy - r * 0.4, r * 0.18, 0, 2 * M_PI);
    draw::setColor(cr, Rgba{1, 1, 1, 0.7});
    cairo_fill(cr);
}

void gem(cairo_t* cr, double cx, double cy, double r, const Rgba& light, const Rgba& dark) {
    // A brilliant-cut gem seen from the side: table on top, pavilion below.
    const double topY = cy - r * 0.55, girdle = cy - r * 0.12, bottom = cy + r * 0.9;
    const double tw = r * 0.55, gw = r;
    cairo_move_to(cr, cx - tw, topY);
    cairo_line_to(cr, cx + tw, topY);
    cairo_line_to(cr, cx + gw, girdle);
    cairo_line_to(cr, cx, bottom);
    cairo_line_to(cr, cx - gw, girdle);
    cairo_close_path(cr);
    draw::setLinear(cr, cx - gw, topY, cx + gw, bottom, {{0.0, light}, {0.5, light.mix(dark, 0.45)}, {1.0, dark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, std::max(1.2, r * 0.09));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Facets.
    cairo_set_line_width(cr, std::max(0.8, r * 0.05));
    draw::setColor(cr, Rgba{1, 1, 1, 0.55});
    // The widest line and the inner facets are two pieces of one path, so a single stroke draws
    // both, and the white does not add up where they cross.
    cairo_move_to(cr, cx - gw, girdle);
    cairo_line_to(cr, cx + gw, girdle);
    cairo_move_to(cr, cx - tw * 0.4, topY);
    cairo_line_to(cr, cx - gw * 0.35, girdle);
    cairo_line_to(cr, cx, bottom);
    cairo_line_to(cr, cx + gw * 0.35, girdle);
    cairo_line_to(cr, cx + tw * 0.4, topY);
    cairo_stroke(cr);
    // The upper left facet is filled lighter, on the side where the body's gradient is lightest.
    cairo_move_to(cr, cx - tw, topY);
    cairo_line_to(cr, cx - tw * 0.4, topY);
    cairo_line_to(cr, cx - gw * 0.35, girdle);
    cairo_line_to(cr, cx - gw, girdle);
    cairo_close_path(cr);
    draw::setColor(cr, Rgba{1, 1, 1, 0.45});
    cairo_fill(cr);
}

// Paints a finished star, whereas draw::star just supplies the path. The darker copy moved down by
// 0.06 r gives it an edge, and the small pale star, shifted up and left, serves as the shine.
void star(cairo_t* cr, double cx, double cy, double r, const Rgba& light, const Rgba& dark) {
    draw::star(cr, cx, cy + r * 0.06, r, r * 0.48, 5);
    draw::setColor(cr, dark.darker(0.3));
    cairo_fill(cr);
    draw::star(cr, cx, cy, r, r * 0.48, 5);
    draw::setRadial(cr, cx - r * 0.2, cy - r * 0.3, 0, r * 1.2, {{0.0, light.lighter(0.4)}, {0.5, light}, {1.0, dark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, std::max(1.2, r * 0.09));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    draw::star(cr, cx - r * 0.05, cy - r * 0.08, r * 0.45, r * 0.2, 5);
    draw::setColor(cr, Rgba{1, 1, 1, 0.35});
    cairo_fill(cr);
}

void bolt(cairo_t* cr, double cx, double cy, double h) {
    const double w = h * 0.62;
    // Adds the six-cornered outline, moved down by dy. The shape is needed twice: first shifted by
    // 0.05 h in brown as the thick edge, then in place for the bright face. It is h tall and 0.9 w
    // wide.
    auto path = [&](double dy) {
        cairo_move_to(cr, cx + w * 0.12, cy - h / 2 + dy);
        cairo_line_to(cr, cx - w * 0.45, cy + h * 0.08 + dy);
        cairo_line_to(cr, cx - w * 0.02, cy + h * 0.08 + dy);
        cairo_line_to(cr, cx - w * 0.18, cy + h / 2 + dy);
        cairo_line_to(cr, cx + w * 0.45, cy - h * 0.1 + dy);
        cairo_line_to(cr, cx + w * 0.04, cy - h * 0.1 + dy);
        cairo_close_path(cr);
    };
    path(h * 0.05);
    draw::setColor(cr, Rgba::hex(0x8a3c00));
    cairo_fill(cr);
    path(0);
    draw::setLinear(cr, 0, cy - h / 2, 0, cy + h / 2,
                    {{0.0, Rgba::hex(0xfff6a0)}, {0.5, Rgba::hex(0xffcc1f)}, {1.0, Rgba::hex(0xf07a00)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, std::max(1.2, h * 0.06));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The handle is painted before the lens so that the ring covers its upper end. The lens centre
// lies 0.08 s up and left of cx, cy: for s = 220 that is 17.6, with a lens radius of 66.
void magnifier(cairo_t* cr, double cx, double cy, double s) {
    const double r = s * 0.3, gx = cx - s * 0.08, gy = cy - s * 0.08;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // 0.8 r along both axes is about 1.13 r from the lens centre, just outside the circle. The
    // ring's ink reaches to about 1.22 r, so handle and ring join without a gap.
    cairo_move_to(cr, gx + r * 0.8, gy + r * 0.8);
    cairo_line_to(cr, cx + s * 0.4, cy + s * 0.4);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, s * 0.2);
    cairo_stroke(cr);
    cairo_move_to(cr, gx + r * 0.85, gy + r * 0.85);
    cairo_line_to(cr, cx + s * 0.38, cy + s * 0.38);
    draw::setColor(cr, kWoodLight);
    // The wood line is narrower than the ink line beneath it, 0.12 s against 0.2 s, which leaves
    // an ink border of 0.04 s on both sides.
    cairo_set_line_width(cr, s * 0.12);
    cairo_stroke(cr);
    cairo_arc(cr, gx, gy, r, 0, 2 * M_PI);
    draw::setRadial(cr, gx - r * 0.3, gy - r * 0.3, 0, r,
                    {{0.0, Rgba{0.9, 0.97, 1, 0.95}}, {1.0, Rgba{0.45, 0.7, 0.95, 0.9}}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, s * 0.13);
    // The circle is stroked twice, so the path has to survive the first stroke. The gold line is
    // thinner and leaves 0.03 s of ink visible inside and outside the ring.
    cairo_stroke_preserve(cr);
    draw::setColor(cr, kGold);
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
    cairo_arc(cr, gx - r * 0.3, gy - r * 0.3, r * 0.22, 0, 2 * M_PI);
    draw::setColor(cr, Rgba{1, 1, 1, 0.8});
    cairo_fill(cr);
}

void binoculars(cairo_t* cr, double cx, double cy, double s) {
    const double r = s * 0.2;
    // Stepping by 2 visits -1 and 1, which mirrors one barrel to the left and right of cx.
    for (int side = -1; side <= 1; side += 2) {
        const double bx = cx + side * s * 0.22;
        draw::roundedRect(cr, bx - r * 0.8, cy - s * 0.32, r * 1.6, s * 0.4, r * 0.4);
        draw::setLinear(cr, bx - r, 0, bx + r, 0,
                        {{0.0, Rgba::hex(0x555a66)}, {0.5, Rgba::hex(0x9aa3b5)}, {1.0, Rgba::hex(0x3a3e48)}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, s * 0.05);
        cairo_stroke(cr);
        cairo_arc(cr, bx, cy + s * 0.12, r, 0, 2 * M_PI);
        draw::setColor(cr, Rgba::hex(0x2d3038));
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_stroke(cr);
        cairo_arc(cr, bx, cy + s * 0.12, r * 0.68, 0, 2 * M_PI);
        draw::setRadial(cr, bx - r * 0.2, cy + s * 0.08, 0, r * 0.7,
                        {{0.0, Rgba{0.85, 0.95, 1, 1}}, {1.0, Rgba::hex(0x3c78c8)}});
        cairo_fill(cr);
    }
    // The bridge comes after both barrels because it overlaps them: it reaches 0.1 s from the
    // middle, while the barrels begin at 0.06 s.
    draw::roundedRect(cr, cx - s * 0.1, cy - s * 0.18, s * 0.2, s * 0.16, s * 0.04);
    draw::setColor(cr, kGold);
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, s * 0.04);
    cairo_stroke(cr);
}

void magnet(cairo_t* cr, double cx, double cy, double s) {
    const double outer = s * 0.4, inner = s * 0.18, top = cy - s * 0.05;
    // A U shape: arc below, straight legs up to the tips.
    auto shape = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, cx - outer, cy - s * 0.42);
        cairo_line_to(cr, cx - outer, top);
        // Going backwards from pi to 0 passes pi / 2, which points down on the screen, so the bend
        // lies at the bottom. cairo_arc with these angles would run over the top instead. The
        // inner arc goes forwards from 0 to pi and passes the same low point on the way back.
        cairo_arc_negative(cr, cx, top, outer, M_PI, 0);
        cairo_line_to(cr, cx + outer, cy - s * 0.42);
        cairo_line_to(cr, cx + inner, cy - s * 0.42);
        cairo_line_to(cr, cx + inner, top);
        cairo_arc(cr, cx, top, inner, 0, M_PI);
        cairo_line_to(cr, cx - inner, cy - s * 0.42);
        cairo_close_path(cr);
    };
    shape();
    draw::setLinear(cr, cx - outer, 0, cx + outer, 0,
                    {{0.0, Rgba::hex(0xb0201a)}, {0.4, Rgba::hex(0xff5a4a)}, {1.0, Rgba::hex(0x8a140e)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, s * 0.05);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    for (int side = -1; side <= 1; side += 2) {
        // The left tip starts at the outer edge and the right one at the inner edge, since a
        // rectangle grows to the right. For s = 100 they cover -40 to -18 and 18 to 40 relative to
        // cx.
        const double x0 = side < 0 ? cx - outer : cx + inner;
        cairo_rectangle(cr, x0, cy - s * 0.42, outer - inner, s * 0.14);
        draw::setLinear(cr, x0, 0, x0 + outer - inner, 0,
                        {{0.0, Rgba::hex(0xd8dde6)}, {0.5, Rgba::hex(0xffffff)}, {1.0, Rgba::hex(0x9097a3)}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, s * 0.04);
        cairo_stroke(cr);
    }
}

void log(cairo_t* cr, double cx, double cy, double length, double r) {
    draw::roundedRect(cr, cx - length / 2, cy - r, length, 2 * r, r * 0.3);
    draw::setLinear(cr, 0, cy - r, 0, cy + r, {{0.0, kWoodLight}, {0.5, kWood}, {1.0, kWoodDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, std::max(1.0, r * 0.14));
    cairo_stroke(cr);
    cairo_save(cr);
    // The cut face is a circle narrowed to 0.55 and centred 0.3 r inside the right end, so it
    // sticks out 0.25 r past the given length: 6.5 units for r = 26. The scale is undone before
    // the stroke to keep the outline even.
    cairo_translate(cr, cx + length / 2 - r * 0.3, cy);
    cairo_scale(cr, 0.55, 1);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_restore(cr);
    draw::setRadial(cr, cx + length / 2 - r * 0.3, cy, 0, r,
                    {{0.0, Rgba::hex(0xf2d29a)}, {0.5, Rgba::hex(0xd9a766)}, {1.0, Rgba::hex(0x9a6430)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_stroke(cr);
}

// Here x and y are the top left corner, unlike the many objects that are placed by their centre.
void brick(cairo_t* cr, double x, double y, double w, double h) {
    draw::roundedRect(cr, x, y, w, h, h * 0.15);
    draw::setLinear(cr, 0, y, 0, y + h, {{0.0, Rgba::hex(0xe07a4a)}, {1.0, Rgba::hex(0x9a3a1c)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, std::max(1.0, h * 0.09));
    cairo_stroke(cr);
    cairo_rectangle(cr, x + w * 0.12, y + h * 0.18, w * 0.5, h * 0.14);
    draw::setColor(cr, Rgba{1, 1, 1, 0.3});
    cairo_fill(cr);
}

// Draws the nail upright around its middle, with the point towards positive y, and lets the
// rotation lean it. A positive angle turns clockwise on the screen and moves the head to the
// right. For a length of 120 the shank is 14.4 wide and the taper takes the last 21.6.
void nail(cairo_t* cr, double cx, double cy, double length, double angle) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    const double w = length * 0.12;
    cairo_move_to(cr, -w / 2, -length / 2 + w * 0.6);
    cairo_line_to(cr, w / 2, -length / 2 + w * 0.6);
    cairo_line_to(cr, w / 2, length / 2 - w * 1.5);
    cairo_line_to(cr, 0, length / 2);
    cairo_line_to(cr, -w / 2, length / 2 - w * 1.5);
    cairo_close_path(cr);
    draw::setLinear(cr, -w / 2, 0, w / 2, 0,
                    {{0.0, Rgba::hex(0x7d8591)}, {0.5, Rgba::hex(0xe6ebf2)}, {1.0, Rgba::hex(0x59606b)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, std::max(0.8, w * 0.25));
    cairo_stroke(cr);
    // The head ends 0.8 w below the top while the shank begins at 0.6 w, so the head, drawn
    // second, hides the join.
    draw::roundedRect(cr, -w * 1.4, -length / 2, w * 2.8, w * 0.8, w * 0.3);
    draw::setLinear(cr, -w, 0, w, 0,
                    {{0.0, Rgba::hex(0x7d8591)}, {0.5, Rgba::hex(0xf2f5f8)}, {1.0, Rgba::hex(0x59606b)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The measures fit together: the bricks end at cy + 0.08 s, exactly where the top of the log
// begins. The second brick laps 0.02 s over the first, and the nail lies in front.
void materials(cairo_t* cr, double cx, double cy, double s) {
    log(cr, cx - s * 0.05, cy + s * 0.2, s * 0.7, s * 0.12);
    brick(cr, cx - s * 0.42, cy - s * 0.12, s * 0.42, s * 0.2);
    brick(cr, cx - s * 0.02, cy - s * 0.12, s * 0.42, s * 0.2);
    nail(cr, cx + s * 0.2, cy - s * 0.2, s * 0.48, 0.5);
}

void potion(cairo_t* cr, double cx, double cy, double s) {
    const double r = s * 0.34, by = cy + s * 0.14;
    const double neckW = s * 0.2, neckTop = cy - s * 0.4;
    shadow(cr, cx, cy + s * 0.47, r * 0.9, s * 0.05);
    // Glass: the belly and the neck in one outline.
    cairo_new_path(cr);
    // The arc goes almost all the way round and leaves 0.32 radians open on either side of the top
    // for the neck. For s = 100 its ends lie about 10.7 from the middle and the neck is 10 to a
    // side, so the lines up to the neck run nearly straight.
    cairo_arc(cr, cx, by, r, -M_PI / 2 + 0.32, 1.5 * M_PI - 0.32);
    cairo_line_to(cr, cx - neckW / 2, neckTop);
    cairo_line_to(cr, cx + neckW / 2, neckTop);
    cairo_close_path(cr);
    draw::setColor(cr, Rgba{0.85, 0.95, 1, 0.55});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, std::max(1.5, s * 0.05));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // The draught, to the brim.
    cairo_arc(cr, cx, by, r * 0.82, 0, 2 * M_PI);
    // The liquid has 0.82 of the belly's radius, which leaves a band of clear glass around it. Its
    // gradient starts up and left, towards the shine added at the end.
    draw::setRadial(cr, cx - r * 0.3, by - r * 0.3, r * 0.1, r,
                    {{0, Rgba::hex(0xb8f4ff)}, {0.6, Rgba::hex(0x2a9ad8)}, {1, Rgba::hex(0x12407a)}});
    cairo_fill(cr);
    bolt(cr, cx, by, r * 1.1);
    // Cork and shine.
    draw::roundedRect(cr, cx - neckW * 0.6, neckTop - s * 0.1, neckW * 1.2, s * 0.13, s * 0.03);
    // The cork begins 0.1 s above the neck and reaches 0.03 s into it. It is wider than the neck
    // and so covers the glass outline across the opening.
    draw::setColor(cr, kWoodLight);
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, std::max(1.0, s * 0.03));
    cairo_stroke(cr);
    cairo_arc(cr, cx - r * 0.5, by - r * 0.45, r * 0.16, 0, 2 * M_PI);
    draw::setColor(cr, Rgba{1, 1, 1, 0.65});
    cairo_fill(cr);
}

// Traces the base, two outer points and a taller middle one. For w = 100 the height is 62, the
// outer points are 15.5 below the middle one and the notches 34.1 below it.
void crown(cairo_t* cr, double cx, double cy, double w, const Rgba& light, const Rgba& dark) {
    const double h = w * 0.62, b = cy + h / 2, t = cy - h / 2;
    cairo_move_to(cr, cx - w / 2, b);
    cairo_line_to(cr, cx - w / 2, t + h * 0.25);
    cairo_line_to(cr, cx - w * 0.25, t + h * 0.55);
    cairo_line_to(cr, cx, t);
    cairo_line_to(cr, cx + w * 0.25, t + h * 0.55);
    cairo_line_to(cr, cx + w / 2, t + h * 0.25);
    cairo_line_to(cr, cx + w / 2, b);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, t, 0, b, {{0.0, light}, {1.0, dark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, std::max(1.0, w * 0.05));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    for (double px : {cx - w / 2, cx, cx + w / 2}) {
        // The comparison with cx is exact on purpose: the list holds cx itself, so the middle
        // jewel is recognised and set on the taller point.
        cairo_arc(cr, px, px == cx ? t : t + h * 0.25, w * 0.07, 0, 2 * M_PI);
        draw::setColor(cr, Rgba::hex(0xe8384a));
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, std::max(0.8, w * 0.03));
        cairo_stroke(cr);
    }
}

// Scales a unit circle into an ellipse, then restores so that the gradient is measured in the
// caller's units. It is a round gradient of radius rx, so a flat shadow fades mainly towards its
// left and right ends. Neither radius may be zero, because cairo goes into an error state on a
// zero scale.
void shadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    draw::setRadial(cr, cx, cy, 0, rx, {{0.0, Rgba{0, 0, 0, alpha}}, {1.0, Rgba{0, 0, 0, 0}}});
    cairo_fill(cr);
}

}  // namespace contentgen::art
