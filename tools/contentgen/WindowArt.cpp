/*
 * Paints the pictures of one interface atlas as cairo vector drawings: buttons, ribbons, bars,
 * icons, shop cards and panels. The helpers draw inside a tile whose origin is its top left
 * corner, and buildWindowAtlas adds the pictures under their names, each with a size and a drawing
 * callback. That size stands both in the add call and in the callback's own numbers, so the two
 * must change together. Shapes are layered from back to front, and cairo's line width, line join
 * and source colour carry over from one stroke to the next within a picture.
 */
#include "WindowArt.h"

#include "ArtKit.h"
#include "Canvas.h"
#include "FontRegistry.h"

#include <cmath>
#include <string>

namespace contentgen {

using namespace palette;

namespace {

// The members go to art::glossyButton in this order; closeButton borrows the top and bottom of
// kRed for its own gradient.
struct ButtonColours {
    Rgba top, bottom, outline;
};
const ButtonColours kBlue{Rgba::hex(0x62bdf5), Rgba::hex(0x1f5fb8), Rgba::hex(0x0f2a52)};
const ButtonColours kRed{Rgba::hex(0xf47a62), Rgba::hex(0xb0261a), Rgba::hex(0x4a0d08)};
const ButtonColours kGreen{Rgba::hex(0x98e25e), Rgba::hex(0x3a9222), Rgba::hex(0x173f0c)};
const ButtonColours kPurple{Rgba::hex(0xc99aee), Rgba::hex(0x6a3496), Rgba::hex(0x2d1245)};
const ButtonColours kOrange{Rgba::hex(0xffcd62), Rgba::hex(0xd47b16), Rgba::hex(0x5a2c05)};

// The callback captures by value, so it holds its own copy of the colours and sizes and needs
// nothing from the caller later. The face is inset by one pixel on each side: a 180 by 60 tile
// gets a 178 by 58 button at (1, 1).
void button(Atlas& a, const std::string& name, double w, double h, const ButtonColours& c) {
    a.add(name, w, h, [=](cairo_t* cr) { art::glossyButton(cr, 1, 1, w - 2, h - 2, c.top, c.bottom, c.outline); });
}

void closeButton(cairo_t* cr, double s) {
    // The radius leaves room for the shadow, which sits 2 lower than the disc. With s = 58, c is
    // 29 and r is 26, so the shadow ends at y = 57, still inside the tile.
    const double c = s / 2, r = s / 2 - 3;
    cairo_arc(cr, c, c + 2, r, 0, 2 * M_PI);
    draw::setColor(cr, Rgba{0, 0, 0, 0.35});
    cairo_fill(cr);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    draw::setLinear(cr, 0, c - r, 0, c + r, {{0.0, kGoldLight}, {1.0, kGoldDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // A smaller disc over the gold one leaves a gold rim 4 wide. Its gradient still spans the full
    // radius r, so the disc shows only the inner part of the red range.
    cairo_arc(cr, c, c, r - 4, 0, 2 * M_PI);
    draw::setLinear(cr, 0, c - r, 0, c + r, {{0.0, kRed.top}, {1.0, kRed.bottom}});
    cairo_fill(cr);
    const double k = r * 0.42;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The cross is stroked twice, and its path is rebuilt because cairo_stroke clears it. With r =
    // 26 the dark pass is 10.92 wide and the white one 6.24, which leaves a dark border of 2.34 on
    // both sides.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_move_to(cr, c - k, c - k);
        cairo_line_to(cr, c + k, c + k);
        cairo_move_to(cr, c + k, c - k);
        cairo_line_to(cr, c - k, c + k);
        draw::setColor(cr, pass == 0 ? kInk : Rgba{1, 1, 1, 1});
        cairo_set_line_width(cr, pass == 0 ? r * 0.42 : r * 0.24);
        cairo_stroke(cr);
    }
    cairo_arc(cr, c - r * 0.35, c - r * 0.45, r * 0.22, 0, 2 * M_PI);
    draw::setColor(cr, Rgba{1, 1, 1, 0.35});
    cairo_fill(cr);
}

// Arrow pointing left; its tip is at the left edge's middle.
void arrow(cairo_t* cr, double w, double h) {
    const double m = h / 2;
    // Builds the outline moved down by dy, once for the shadow and once for the arrow itself,
    // since filling the shadow consumes the path. For 64 by 54 the tip is at (3, 27), the head
    // ends at x = 32 and the shaft runs from there to x = 61.
    auto path = [&](double dy) {
        cairo_move_to(cr, 3, m + dy);
        cairo_line_to(cr, w * 0.5, 3 + dy);
        cairo_line_to(cr, w * 0.5, m - h * 0.2 + dy);
        cairo_line_to(cr, w - 3, m - h * 0.2 + dy);
        cairo_line_to(cr, w - 3, m + h * 0.2 + dy);
        cairo_line_to(cr, w * 0.5, m + h * 0.2 + dy);
        cairo_line_to(cr, w * 0.5, h - 3 + dy);
        cairo_close_path(cr);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    path(2);
    draw::setColor(cr, Rgba{0, 0, 0, 0.35});
    cairo_fill(cr);
    path(0);
    draw::setLinear(cr, 0, 0, 0, h,
                    {{0.0, Rgba::hex(0xfff08a)}, {0.5, Rgba::hex(0xffc21c)}, {1.0, Rgba::hex(0xe07800)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void ribbon(cairo_t* cr, double w, double h) {
    // The band is raised by 4 to make room for the tails, which hang 14 lower. For 460 by 100,
    // bandH is 68 and bandY is 12, so the band ends at y = 80 and the tails at y = 94.
    const double bandH = h * 0.68, bandY = (h - bandH) / 2 - 4, tail = w * 0.13;
    // Folded tails behind the band.
    for (int side = 0; side < 2; ++side) {
        // Both tails share one set of formulas: dir turns the offsets towards the middle, so the
        // right tail mirrors the left one.
        const double x0 = side == 0 ? 2 : w - 2, dir = side == 0 ? 1 : -1;
        cairo_move_to(cr, x0, bandY + 14);
        cairo_line_to(cr, x0 + dir * tail * 1.6, bandY + 14);
        cairo_line_to(cr, x0 + dir * tail * 1.6, bandY + bandH + 14);
        cairo_line_to(cr, x0, bandY + bandH + 14);
        // This point lies inward of the tail's outer edge and cuts the swallow-tail notch. At w =
        // 460 the left edge is at x = 2 and the notch at about x = 35.
        cairo_line_to(cr, x0 + dir * tail * 0.55, bandY + 14 + bandH / 2);
        cairo_close_path(cr);
        draw::setLinear(cr, 0, bandY, 0, bandY + bandH + 14, {{0.0, Rgba::hex(0xa3202c)}, {1.0, Rgba::hex(0x5a0d16)}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // The fold's shadow.
        cairo_move_to(cr, x0 + dir * tail * 1.6, bandY + bandH);
        // The dark triangle starts at the tail's inner end and fills the 14 pixels between the
        // band's bottom line and the tail's, so the tail seems to fold behind the band.
        cairo_line_to(cr, x0 + dir * tail * 1.6, bandY + bandH + 14);
        cairo_line_to(cr, x0 + dir * tail * 2.1, bandY + bandH);
        cairo_close_path(cr);
        draw::setColor(cr, Rgba::hex(0x3a060c));
        cairo_fill(cr);
    }
    // Band.
    const double bx = tail * 1.6 - 8, bw = w - 2 * bx;
    // The band begins 8 before the tail length of 1.6 * tail, and the tails start 2 in from the
    // tile's edge, so they overlap by 10 pixels. At w = 460 the tail ends at x = 97.68 and the
    // band starts at x = 87.68, which hides the joint.
    cairo_move_to(cr, bx, bandY);
    // Control points 6 above the ends lift the middle of the curve by 4.5, three quarters of that.
    // The bottom edge and the gold lines use the same 6, which keeps them parallel.
    cairo_curve_to(cr, bx + bw * 0.3, bandY - 6, bx + bw * 0.7, bandY - 6, bx + bw, bandY);
    cairo_line_to(cr, bx + bw, bandY + bandH);
    cairo_curve_to(cr, bx + bw * 0.7, bandY + bandH - 6, bx + bw * 0.3, bandY + bandH - 6, bx, bandY + bandH);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, bandY, 0, bandY + bandH,
                    {{0.0, Rgba::hex(0xf25a5a)}, {0.45, Rgba::hex(0xc8283a)}, {1.0, Rgba::hex(0x7c1020)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Gold edges.
    for (double ey : {bandY + 5.0, bandY + bandH - 5.0}) {
        cairo_move_to(cr, bx + 4, ey);
        cairo_curve_to(cr, bx + bw * 0.3, ey - 6, bx + bw * 0.7, ey - 6, bx + bw - 4, ey);
        draw::setColor(cr, kGold);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

void scrollRod(cairo_t* cr, double w, double h) {
    // The rod starts and ends at the centres of the knobs. For 600 by 44 it runs from x = 22 to x
    // = 578, and knobs of radius 19.8 leave 2.2 pixels free at each side of the tile.
    const double r = h * 0.3, cy = h / 2;
    draw::roundedRect(cr, h * 0.5, cy - r, w - h, 2 * r, r);
    draw::setLinear(cr, 0, cy - r, 0, cy + r, {{0.0, kWoodLight.lighter(0.2)}, {0.45, kWood}, {1.0, kWoodDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The knobs come after the rod so that they cover its rounded ends. Their outline keeps the
    // line width of 2 set for the rod.
    for (double ex : {h * 0.5, w - h * 0.5}) {
        cairo_arc(cr, ex, cy, h * 0.45, 0, 2 * M_PI);
        draw::setRadial(cr, ex - 3, cy - 4, 0, h * 0.5, {{0.0, kGoldLight}, {0.6, kGold}, {1.0, kGoldDark}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_stroke(cr);
    }
}

void sword(cairo_t* cr, double w, double h) {
    // The parts are placed from guardX to the right. At w = 230 the guard starts at 151.8, the
    // grip runs from 160.8 to 211.4, and the pommel covers 207.2 to 228, so it overlaps the end of
    // the grip.
    const double cy = h / 2, guardX = w * 0.66;
    // Blade, tip at the left.
    cairo_move_to(cr, 4, cy);
    cairo_line_to(cr, 26, cy - h * 0.17);
    cairo_line_to(cr, guardX, cy - h * 0.17);
    cairo_line_to(cr, guardX, cy + h * 0.17);
    cairo_line_to(cr, 26, cy + h * 0.17);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, cy - h * 0.17, 0, cy + h * 0.17,
                    {{0.0, Rgba::hex(0xffffff)}, {0.5, Rgba::hex(0xb9c2cf)}, {1.0, Rgba::hex(0x6d7686)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, 26, cy);
    cairo_line_to(cr, guardX - 4, cy);
    draw::setColor(cr, Rgba::hex(0x8a93a3));
    // This width is not only for the line along the blade: the outlines of the guard, grip and
    // pommel below set none of their own and use it too.
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Guard, grip, pommel.
    draw::roundedRect(cr, guardX, cy - h * 0.45, 9, h * 0.9, 4);
    draw::setLinear(cr, 0, 0, 0, h, {{0.0, kGoldLight}, {1.0, kGoldDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_stroke(cr);
    draw::roundedRect(cr, guardX + 9, cy - h * 0.11, w * 0.22, h * 0.22, 3);
    draw::setLinear(cr, 0, cy - h * 0.11, 0, cy + h * 0.11, {{0.0, Rgba::hex(0x8a4a2a)}, {1.0, Rgba::hex(0x3e1c0c)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_stroke(cr);
    cairo_arc(cr, w - h * 0.2 - 2, cy, h * 0.2, 0, 2 * M_PI);
    draw::setRadial(cr, w - h * 0.25, cy - 3, 0, h * 0.22, {{0.0, kGoldLight}, {1.0, kGoldDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_stroke(cr);
}

void trumpet(cairo_t* cr, double w, double h) {
    // The tube's axis lies above the middle to leave room for the banner. The banner is drawn
    // first and starts 3 below the axis; at h = 76 the tube reaches 4.56 below it there and so
    // hides the banner's top edge.
    const double cy = h * 0.35;
    // Banner hanging from the tube.
    cairo_move_to(cr, w * 0.32, cy + 3);
    cairo_line_to(cr, w * 0.7, cy + 3);
    cairo_line_to(cr, w * 0.7, h - 4);
    // The middle of the lower edge ends 10 above its corners, which gives the banner its notch.
    cairo_line_to(cr, w * 0.51, h - 14);
    cairo_line_to(cr, w * 0.32, h - 4);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, cy, 0, h, {{0.0, Rgba::hex(0xd8324a)}, {1.0, Rgba::hex(0x7a1020)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    art::crown(cr, w * 0.51, cy + (h - cy) * 0.42, w * 0.14, kGoldLight, kGold);
    // Bell at the left, tube to the mouthpiece at the right.
    cairo_move_to(cr, 4, cy - h * 0.3);
    // The bell narrows in a curve from a half height of 0.3 * h at the left to 0.06 * h where the
    // tube begins. The second curve uses the same offsets below the axis in reverse order, so both
    // halves match.
    cairo_curve_to(cr, w * 0.12, cy - h * 0.12, w * 0.2, cy - h * 0.07, w * 0.3, cy - h * 0.06);
    cairo_line_to(cr, w - 12, cy - h * 0.05);
    cairo_line_to(cr, w - 12, cy + h * 0.05);
    cairo_line_to(cr, w * 0.3, cy + h * 0.06);
    cairo_curve_to(cr, w * 0.2, cy + h * 0.07, w * 0.12, cy + h * 0.12, 4, cy + h * 0.3);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, cy - h * 0.3, 0, cy + h * 0.3, {{0.0, kGoldLight}, {0.5, kGold}, {1.0, kGoldDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_stroke(cr);
    // The mouthpiece starts 2 pixels before the tube's end at w - 12, so no gap shows between
    // them.
    draw::roundedRect(cr, w - 14, cy - h * 0.09, 12, h * 0.18, 3);
    draw::setColor(cr, kGold);
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_stroke(cr);
}

void badge(cairo_t* cr, double s) {
    const double c = s / 2;
    draw::star(cr, c, c, s * 0.49, s * 0.4, 12);
    draw::setLinear(cr, 0, 0, 0, s, {{0.0, kGoldLight}, {1.0, kGoldDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, s * 0.33, 0, 2 * M_PI);
    // The gradient's centre is moved up and to the left of the disc's centre, which makes the disc
    // look like a lit ball rather than a flat one.
    draw::setRadial(cr, c - s * 0.1, c - s * 0.12, 0, s * 0.36,
                    {{0.0, Rgba::hex(0x7cc8ff)}, {0.7, Rgba::hex(0x2a6ad0)}, {1.0, Rgba::hex(0x173d86)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_stroke(cr);
    // Angles grow clockwise here because y points down. The arc runs from 198 to 315 degrees, from
    // the left over the top to the upper right, and reads as a reflection near the disc's edge.
    cairo_arc(cr, c, c, s * 0.29, M_PI * 1.1, M_PI * 1.75);
    draw::setColor(cr, Rgba{1, 1, 1, 0.45});
    cairo_set_line_width(cr, s * 0.04);
    cairo_stroke(cr);
}

void shareBadge(cairo_t* cr, double s) {
    draw::roundedRect(cr, 2, 2, s - 4, s - 4, s * 0.22);
    draw::setLinear(cr, 0, 0, 0, s, {{0.0, Rgba::hex(0x6a9cf0)}, {1.0, Rgba::hex(0x2850b0)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // The points are ordered so that the middle one is the left node; a single open line through
    // them then gives both links.
    const double pts[3][2] = {{s * 0.68, s * 0.28}, {s * 0.32, s * 0.5}, {s * 0.68, s * 0.72}};
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    cairo_line_to(cr, pts[1][0], pts[1][1]);
    cairo_line_to(cr, pts[2][0], pts[2][1]);
    draw::setColor(cr, Rgba{1, 1, 1, 1});
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
    // The dots reuse the white source set for the links. At s = 64 their radius is 7.04 against a
    // link width of 4.48, so they cover the line's ends and its bend.
    for (const auto& p : pts) {
        cairo_arc(cr, p[0], p[1], s * 0.11, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void barFill(cairo_t* cr, double w, double h, const Rgba& light, const Rgba& dark) {
    draw::roundedRect(cr, 0, 0, w, h, h / 2);
    draw::setLinear(cr, 0, 0, 0, h, {{0.0, light.lighter(0.3)}, {0.45, light}, {1.0, dark}});
    cairo_fill(cr);
    // The gloss strip keeps 0.4 * h away from both ends so that it stays within the rounded caps.
    // For 180 by 22 it is 162.4 wide and 7.04 high, with a radius of half its height.
    draw::roundedRect(cr, h * 0.4, 2, w - h * 0.8, h * 0.32, h * 0.16);
    draw::setColor(cr, Rgba{1, 1, 1, 0.45});
    cairo_fill(cr);
}

void glass(cairo_t* cr, double w, double h) {
    // The inset of 1.5 is half the widest stroke, so the outline touches the tile's edge without
    // being cut off.
    draw::roundedRect(cr, 1.5, 1.5, w - 3, h - 3, (h - 3) / 2);
    draw::setColor(cr, Rgba{0.05, 0.02, 0, 0.18});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    // The path is kept for a second, thinner stroke. Gold 1.2 wide over ink 3 wide leaves a dark
    // line of 0.9 on each side of the gold.
    cairo_stroke_preserve(cr);
    draw::setColor(cr, kGold);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    draw::roundedRect(cr, h * 0.5, 4.5, w - h, h * 0.25, h * 0.12);
    draw::setColor(cr, Rgba{1, 1, 1, 0.35});
    cairo_fill(cr);
}

void energyIndicator(cairo_t* cr, double s) {
    const double c = s / 2;
    cairo_arc(cr, c, c + 2, s / 2 - 3, 0, 2 * M_PI);
    draw::setColor(cr, Rgba{0, 0, 0, 0.35});
    cairo_fill(cr);
    cairo_arc(cr, c, c, s / 2 - 3, 0, 2 * M_PI);
    draw::setLinear(cr, 0, 0, 0, s, {{0.0, kGoldLight}, {1.0, kGoldDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The inner disc has a radius 5 smaller than the gold one, 24 against 29 at s = 64, and what
    // is left of the gold forms the rim.
    cairo_arc(cr, c, c, s / 2 - 8, 0, 2 * M_PI);
    draw::setRadial(cr, c, c - 4, 0, s / 2, {{0.0, Rgba::hex(0x3b8a2a)}, {1.0, Rgba::hex(0x15400e)}});
    cairo_fill(cr);
    art::bolt(cr, c, c, s * 0.58);
}

// Uses the same double stroke as glass, but with a solid gradient inside. The corner radius
// follows the height: 19.6 for a plate 56 high and 11.9 for one 34 high.
void plate(cairo_t* cr, double w, double h, const Rgba& top, const Rgba& bottom) {
    draw::roundedRect(cr, 1.5, 1.5, w - 3, h - 3, h * 0.35);
    draw::setLinear(cr, 0, 0, 0, h, {{0.0, top}, {1.0, bottom}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    draw::setColor(cr, kGold);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// The ornament above the speaker's name plate: a gold flourish with a crown.
void nameCrest(cairo_t* cr, double w, double h) {
    const double cx = w / 2, base = h - 8;
    // side is -1 and then 1, and it multiplies each horizontal offset from the centre, so the
    // wings are mirror images that meet at cx. At w = 290 their tips are at x = 8 and x = 282.
    for (int side = -1; side <= 1; side += 2) {
        cairo_move_to(cr, cx, base);
        cairo_curve_to(cr, cx + side * w * 0.18, base - 4, cx + side * w * 0.3, base - h * 0.5, cx + side * (w / 2 - 8),
                       base - h * 0.28);
        cairo_curve_to(cr, cx + side * w * 0.32, base - h * 0.12, cx + side * w * 0.2, base + 2, cx, base + 5);
        cairo_close_path(cr);
        draw::setLinear(cr, 0, base - h * 0.5, 0, base + 5, {{0.0, kGoldLight}, {1.0, kGoldDark}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // The red bead sits at the wing's tip and is drawn after the wing to cover the point where
        // the two curves meet.
        cairo_arc(cr, cx + side * (w / 2 - 10), base - h * 0.3, 5, 0, 2 * M_PI);
        draw::setColor(cr, Rgba::hex(0xd0283a));
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    art::crown(cr, cx, base - h * 0.42, h * 0.75, kGoldLight, kGold);
}

void packCard(cairo_t* cr, double w, double h, const Rgba& top, const Rgba& bottom) {
    draw::roundedRect(cr, 2, 4, w - 4, h - 4, 18);
    draw::setColor(cr, Rgba{0, 0, 0, 0.35});
    cairo_fill(cr);
    // The card ends 4 above its shadow: at h = 176 the shadow reaches y = 176 and the card y =
    // 172, so a dark strip shows below it.
    draw::roundedRect(cr, 2, 2, w - 4, h - 6, 18);
    draw::setLinear(cr, 0, 0, 0, h, {{0.0, top.lighter(0.25)}, {0.5, top}, {1.0, bottom}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    draw::roundedRect(cr, 9, 9, w - 18, h - 20, 12);
    draw::setColor(cr, Rgba{1, 1, 1, 0.55});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The glow fades to zero alpha at the same radius as the circle that is filled, so the circle
    // has no visible edge.
    draw::setRadial(cr, w / 2, h * 0.42, 0, w * 0.5, {{0.0, Rgba{1, 1, 1, 0.45}}, {1.0, Rgba{1, 1, 1, 0}}});
    cairo_arc(cr, w / 2, h * 0.42, w * 0.5, 0, 2 * M_PI);
    cairo_fill(cr);
}

void coinPile(cairo_t* cr, double w, double h, int size) {
    art::shadow(cr, w / 2, h - 10, w * 0.42, 9);
    // Integer division adds a stack at every second size: sizes 0 and 1 give one stack, 2 and 3
    // give two, 4 and 5 give three. The height grows by one coin per size.
    const int stacks = 1 + size / 2;
    const int perStack = 2 + size;
    const double r = 17;
    for (int s = 0; s < stacks; ++s) {
        // Spreads the stacks evenly around the middle; the 2.0 keeps the half step when their
        // number is even. At w = 112 two stacks stand at x = 38.5 and 73.5, and three at about
        // 32.7, 56 and 79.3.
        const double cx = w / 2 + (s - (stacks - 1) / 2.0) * (w - 2 * r - 8) / std::max(1, stacks);
        // Each second stack is one coin shorter so that the tops are uneven. Coins go from the
        // bottom up, and each covers part of the one below.
        for (int k = 0; k < perStack - (s % 2); ++k) {
            const double cy = h - 20 - k * 6.0;
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, 1, 0.42);
            cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
            // The scale must end before the stroke. The path keeps its flattened shape, but the
            // outline is then drawn with an even width instead of being squashed as well.
            cairo_restore(cr);
            draw::setLinear(cr, cx - r, 0, cx + r, 0, {{0.0, kGoldDark}, {0.4, kGoldLight}, {1.0, kGold}});
            cairo_fill_preserve(cr);
            draw::setColor(cr, kInk);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    }
    art::coin(cr, w / 2 + 14, h * 0.38, 15 + size);
}

void gemPile(cairo_t* cr, double w, double h, int size) {
    art::shadow(cr, w / 2, h - 10, w * 0.42, 9);
    const int count = 1 + size;
    const Rgba light = Rgba::hex(0x8ff4ff), dark = Rgba::hex(0x1258b8);
    // Gems are drawn from the last to the first, so the lower tier lies in front of the upper one.
    for (int i = count - 1; i >= 0; --i) {
        // row is the place across a tier and col the tier's number, counted upwards; i / 3 is an
        // integer division before it becomes a double. For i = 4, row is 1 and col is 1, so at 112
        // by 92 the gem is at (68, 50), half a step to the right of the one below.
        const double row = i % 3, col = i / 3;
        const double cx = w / 2 + (row - 1) * 24 + (col > 0 ? 12 : 0);
        const double cy = h - 24 - col * 18;
        art::gem(cr, cx, cy, 15, light, dark);
    }
    art::gem(cr, w / 2, h * 0.36, 20 + size, light, dark);
}

void pictureFrame(cairo_t* cr, double w, double h) {
    const double f = 14;
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_rectangle(cr, f, f, w - 2 * f, h - 2 * f);
    // With the even-odd rule the area inside both rectangles counts as outside, which leaves the
    // middle transparent. At 304 by 226 the opening is 276 by 198.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    draw::setLinear(cr, 0, 0, w, h, {{0.0, kGoldLight}, {0.35, kGold}, {0.7, kGoldDark}, {1.0, kGold}});
    cairo_fill(cr);
    // The fill rule stays in the context, so it goes back to cairo's default for whatever is
    // filled next.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_rectangle(cr, 1, 1, w - 2, h - 2);
    cairo_rectangle(cr, f - 1, f - 1, w - 2 * f + 2, h - 2 * f + 2);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, f * 0.5, f * 0.5, w - f, h - f);
    draw::setColor(cr, kGoldDark.withAlpha(0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// A light card: the scene window writes its score in black on it.
void infoPanel(cairo_t* cr, double w, double h) {
    draw::roundedRect(cr, 2, 4, w - 4, h - 5, 14);
    draw::setColor(cr, Rgba{0, 0, 0, 0.35});
    cairo_fill(cr);
    // The card ends 2 above its shadow: at h = 160 the card reaches y = 157 and the shadow y =
    // 159.
    draw::roundedRect(cr, 1, 1, w - 2, h - 4, 14);
    draw::setLinear(cr, 0, 0, 0, h, {{0.0, Rgba::hex(0xfff4d8)}, {1.0, Rgba::hex(0xe6c88e)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kGoldDark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    draw::roundedRect(cr, 6, 6, w - 12, h - 14, 10);
    draw::setColor(cr, kGold.withAlpha(0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void slotGrid(cairo_t* cr, double w, double h) {
    art::darkPanel(cr, 0, 0, w, h, 20, 0.85);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Cells of 92 by 80 stand 110 and 95 apart, with gaps of 18 and 15. At 370 by 300 the
            // centres are x = 75, 185, 295 and y = 50, 145, 240; the 5 taken off leaves more room
            // below the grid than above it.
            const double cx = w / 2 + (col - 1) * 110, cy = h / 2 - 5 + (row - 1) * 95;
            draw::roundedRect(cr, cx - 46, cy - 40, 92, 80, 14);
            draw::setLinear(cr, 0, cy - 40, 0, cy + 40,
                            {{0.0, Rgba{0, 0, 0, 0.45}}, {1.0, Rgba{0.25, 0.15, 0.08, 0.45}}});
            cairo_fill_preserve(cr);
            draw::setColor(cr, kGold.withAlpha(0.5));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
}

void speechBox(cairo_t* cr, double w, double h) {
    const double tail = 26, x = tail, bw = w - tail - 2;
    // Adds the box and its pointer as two closed shapes in one path. The pointer's base lies 2
    // inside the box, so the shapes overlap and no gap can show between them.
    auto outline = [&]() {
        draw::roundedRect(cr, x, 2, bw, h - 8, 26);
        cairo_move_to(cr, x + 2, h * 0.42);
        cairo_line_to(cr, 3, h * 0.52);
        cairo_line_to(cr, x + 2, h * 0.64);
        cairo_close_path(cr);
    };
    cairo_save(cr);
    // Only the shadow is moved; the restore puts the origin back before the outline is built again
    // for the box.
    cairo_translate(cr, 0, 4);
    outline();
    draw::setColor(cr, Rgba{0, 0, 0, 0.35});
    cairo_fill(cr);
    cairo_restore(cr);
    outline();
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 7);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The strokes come before the fill, so the nearly opaque fill covers their inner halves and
    // the lines where box and pointer cross. Outside, 3.5 pixels remain, of which the gold takes
    // the inner 1.75.
    cairo_stroke_preserve(cr);
    draw::setColor(cr, kGold);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke_preserve(cr);
    draw::setLinear(cr, 0, 0, 0, h, {{0.0, Rgba::hex(0x2c4378, 0.96)}, {1.0, Rgba::hex(0x141f40, 0.96)}});
    cairo_fill(cr);
    draw::roundedRect(cr, x + 12, 12, bw - 24, h * 0.3, 18);
    draw::setLinear(cr, 0, 12, 0, 12 + h * 0.3, {{0.0, Rgba{1, 1, 1, 0.14}}, {1.0, Rgba{1, 1, 1, 0}}});
    cairo_fill(cr);
}

void stamp(cairo_t* cr, double s) {
    const double c = s / 2;
    cairo_new_path(cr);
    for (int i = 0; i < 24; ++i) {
        // The 24 corners are 15 degrees apart and alternate between two radii, which gives a seal
        // with 12 points. At s = 84 the radii are 39.48 and 35.28.
        const double a = i * M_PI / 12, r = (i % 2 == 0) ? s * 0.47 : s * 0.42;
        if (i == 0)
            cairo_move_to(cr, c + r * std::cos(a), c + r * std::sin(a));
        else
            cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
    }
    cairo_close_path(cr);
    draw::setRadial(cr, c - s * 0.1, c - s * 0.1, 0, s * 0.5, {{0.0, Rgba::hex(0xe2454a)}, {1.0, Rgba::hex(0x7c1018)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, s * 0.33, 0, 2 * M_PI);
    draw::setColor(cr, Rgba{1, 0.85, 0.8, 0.6});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    art::crown(cr, c, c + 2, s * 0.36, Rgba::hex(0xffd0c8), Rgba::hex(0xd0606a));
}

}  // namespace

// The atlas is returned by value. The names are the keys of the textures, so a renamed entry also
// needs a change wherever that name is used.
Atlas buildWindowAtlas(const FontRegistry& fonts) {
    Atlas a("window");
    const auto captionFont = fonts.vectorFile("bradyttf");

    // Window layouts and the standard buttons.
    a.add("widget_BG", 520, 540,
          [](cairo_t* cr) { art::castlePanel(cr, 0, 0, 520, 540, 34, kPanelTop, kPanelBottom); });
    button(a, "blue_button", 180, 60, kBlue);
    button(a, "red_button", 180, 60, kRed);
    button(a, "button", 170, 62, kOrange);
    button(a, "green_button_small", 112, 50, kGreen);
    button(a, "purple_button_small", 112, 50, kPurple);
    a.add("close_button", 58, 58, [](cairo_t* cr) { closeButton(cr, 58); });
    a.add("arrow", 64, 54, [](cairo_t* cr) { arrow(cr, 64, 54); });
    // The font is captured by value, so the callback does not depend on this function's local
    // variable. The question mark is placed at y = 25.5, 1.5 above the middle of the 54 pixel
    // tile.
    a.add("help", 54, 54, [captionFont](cairo_t* cr) {
        art::glossyButton(cr, 1, 1, 52, 52, kBlue.top, kBlue.bottom, kBlue.outline);
        TextPainter::Style st;
        st.outline = kInk;
        st.outlineWidth = 2;
        TextPainter::centred(cr, captionFont, 34, "?", 27, 25.5, st);
    });
    a.add("item_info", 220, 122, [](cairo_t* cr) { art::darkPanel(cr, 0, 0, 220, 122, 12, 0.92); });
    a.add("title_widget", 460, 100, [](cairo_t* cr) { ribbon(cr, 460, 100); });
    a.add("scroll", 600, 44, [](cairo_t* cr) { scrollRod(cr, 600, 44); });
    a.add("left_sword", 230, 52, [](cairo_t* cr) { sword(cr, 230, 52); });
    a.add("trumpet_1", 176, 76, [](cairo_t* cr) { trumpet(cr, 176, 76); });
    a.add("expIndicator", 84, 84, [](cairo_t* cr) { badge(cr, 84); });
    a.add("fb_logo", 64, 64, [](cairo_t* cr) { shareBadge(cr, 64); });
    a.add("textbox", 540, 200, [](cairo_t* cr) { speechBox(cr, 540, 200); });
    a.add("char_name_bg", 290, 74, [](cairo_t* cr) { nameCrest(cr, 290, 74); });
    a.add("char_name", 250, 56, [](cairo_t* cr) { plate(cr, 250, 56, Rgba::hex(0x8a2030), Rgba::hex(0x4a0c18)); });

    // Energy and experience widgets.
    a.add("energyBar", 180, 22, [](cairo_t* cr) { barFill(cr, 180, 22, Rgba::hex(0x9be84a), Rgba::hex(0x2f8a1a)); });
    a.add("expBar", 180, 22, [](cairo_t* cr) { barFill(cr, 180, 22, Rgba::hex(0x6cd2ff), Rgba::hex(0x1c5ac0)); });
    // The tube is 6 wider and 8 higher than the 180 by 22 fills, so a centred fill has 3 pixels
    // free at the sides and 4 above and below.
    a.add("glass", 186, 30, [](cairo_t* cr) { glass(cr, 186, 30); });
    a.add("energyIndicator", 64, 64, [](cairo_t* cr) { energyIndicator(cr, 64); });
    a.add("playerNameWidget", 220, 34, [](cairo_t* cr) { plate(cr, 220, 34, kNightTop, kNightBottom); });

    // Reward and currency icons.
    a.add("energy", 56, 56, [](cairo_t* cr) { art::bolt(cr, 28, 28, 50); });
    a.add("exp", 56, 56, [](cairo_t* cr) { art::star(cr, 28, 29, 25, Rgba::hex(0x7fdcff), Rgba::hex(0x1a56b8)); });
    a.add("coins", 46, 46, [](cairo_t* cr) { art::coin(cr, 23, 22, 20); });
    a.add("gems", 46, 46, [](cairo_t* cr) { art::gem(cr, 23, 22, 20, Rgba::hex(0x8ff4ff), Rgba::hex(0x1258b8)); });
    a.add("gold_star", 40, 40,
          [](cairo_t* cr) { art::star(cr, 20, 21, 18, Rgba::hex(0xffd84a), Rgba::hex(0xc06a00)); });
    // The tile and the star's geometry equal those of gold_star, so one can replace the other
    // without a visible shift.
    a.add("gray_star", 40, 40,
          [](cairo_t* cr) { art::star(cr, 20, 21, 18, Rgba::hex(0xb8b8b8), Rgba::hex(0x555555)); });
    a.add("lumber", 64, 64, [](cairo_t* cr) {
        art::log(cr, 30, 42, 50, 9);
        art::log(cr, 36, 24, 50, 9);
        art::log(cr, 26, 33, 44, 8);
    });
    a.add("nails", 64, 64, [](cairo_t* cr) {
        art::nail(cr, 24, 32, 46, -0.35);
        art::nail(cr, 40, 32, 46, 0.35);
        art::nail(cr, 32, 34, 46, 0);
    });
    a.add("brick", 64, 64, [](cairo_t* cr) {
        art::brick(cr, 6, 36, 26, 18);
        art::brick(cr, 32, 36, 26, 18);
        // The upper brick is offset by 13, half a brick's width, so it sits over the joint of the
        // lower two at x = 32.
        art::brick(cr, 19, 16, 26, 18);
    });
    a.add("materials", 64, 64, [](cairo_t* cr) { art::materials(cr, 32, 32, 64); });
    a.add("magnifier", 64, 64, [](cairo_t* cr) { art::magnifier(cr, 32, 32, 60); });
    a.add("binocular", 64, 64, [](cairo_t* cr) { art::binoculars(cr, 32, 32, 60); });
    a.add("magnet", 64, 64, [](cairo_t* cr) { art::magnet(cr, 32, 34, 60); });

    // Shops.
    a.add("shop_blue_button", 156, 176,
          [](cairo_t* cr) { packCard(cr, 156, 176, Rgba::hex(0x5aaef0), Rgba::hex(0x1c4f9c)); });
    a.add("shop_yellow_button", 156, 176,
          [](cairo_t* cr) { packCard(cr, 156, 176, Rgba::hex(0xffd45a), Rgba::hex(0xc07a10)); });
    // The index is both the name's suffix and the pile's size, so a higher number shows a larger
    // pile. It is captured by value because i changes with each turn.
    for (int i = 0; i < 6; ++i) {
        a.add("shop_" + std::to_string(i), 112, 92, [i](cairo_t* cr) { coinPile(cr, 112, 92, i); });
        a.add("gems_" + std::to_string(i), 112, 92, [i](cairo_t* cr) { gemPile(cr, 112, 92, i); });
    }

    // Panels of the scene window, the inventory and the stamp card.
    a.add("scene_BG", 304, 226, [](cairo_t* cr) { pictureFrame(cr, 304, 226); });
    a.add("info_BG", 220, 160, [](cairo_t* cr) { infoPanel(cr, 220, 160); });
    a.add("found_BG", 500, 110, [](cairo_t* cr) { art::darkPanel(cr, 0, 0, 500, 110, 18, 0.85); });
    a.add("inventory_BG", 370, 300, [](cairo_t* cr) { slotGrid(cr, 370, 300); });
    a.add("stamp_widget", 480, 330,
          [](cairo_t* cr) { art::castlePanel(cr, 0, 0, 480, 330, 28, kNightTop, kNightBottom); });
    a.add("stamp", 84, 84, [](cairo_t* cr) { stamp(cr, 84); });

    // The hidden-object result window: the collection button and the energy potion.
    a.add("itemCollectionBtn", 84, 84, [](cairo_t* cr) {
        art::glossyButton(cr, 2, 2, 80, 80, kGreen.top, kGreen.bottom, kGreen.outline);
        art::gem(cr, 30, 36, 13, Rgba::hex(0xff8a9a), Rgba::hex(0x8a0a1a));
        art::gem(cr, 54, 36, 13, Rgba::hex(0x8ff4ff), Rgba::hex(0x1258b8));
        art::coin(cr, 42, 54, 13);
    });
    a.add("full_potion", 64, 80, [](cairo_t* cr) {
        // A round flask full of green potion, corked.
        cairo_rectangle(cr, 24, 6, 16, 10);
        draw::setColor(cr, kWoodLight);
        cairo_fill(cr);
        // Body and neck form one path, and the neck reaches down into the round body. The dark
        // stroke comes first, and the half-transparent glass then tints its inner half.
        cairo_arc(cr, 32, 52, 24, 0, 2 * M_PI);
        cairo_rectangle(cr, 25, 14, 14, 20);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        draw::setColor(cr, Rgba{0.85, 0.95, 1, 0.5});
        cairo_fill(cr);
        // The potion's disc is smaller and 2 lower than the body, which leaves 2 pixels of glass
        // below it and 6 above.
        cairo_arc(cr, 32, 54, 20, 0, 2 * M_PI);
        draw::setRadial(cr, 26, 48, 2, 22, {{0, Rgba::hex(0xb8ff7a)}, {1, Rgba::hex(0x2a9a1a)}});
        cairo_fill(cr);
        cairo_arc(cr, 24, 46, 5, 0, 2 * M_PI);
        draw::setColor(cr, Rgba{1, 1, 1, 0.6});
        cairo_fill(cr);
    });
    return a;
}

}  // namespace contentgen
