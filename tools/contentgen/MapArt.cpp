/*
 * Draws the artwork of the level map screen with cairo: the castle map, its markers, buttons, mode
 * badges and trader portraits go into one atlas, and the table behind them becomes a separate JPG.
 * The small functions in the unnamed namespace each paint one piece inside a box of given size,
 * layering from back to front, so the order of their steps decides what covers what.
 * writeLevelMapArt registers them with the atlas as callbacks under their names and sizes, then
 * writes both outputs. Coordinates are in unscaled units; the scale is applied only through the
 * two write calls.
 */
#include "MapArt.h"

#include "ArtKit.h"
#include "Atlas.h"
#include "Canvas.h"
#include "FontRegistry.h"
#include "ScreenArt.h"

#include <cmath>
#include <string>

namespace contentgen {

using namespace palette;
using namespace screenart;

namespace {

// Ink of the dashed route and of the rings round its stops, redder than kMapInk so the trail
// stands out from the outlines of walls, towers and trees.
const Rgba kPathInk = Rgba::hex(0x8a2e12);
const Rgba kMapInk = Rgba::hex(0x5a3a1a);

// ---------------------------------------------------------------------------------------
// The map picture

void tree(cairo_t* cr, double x, double y, double r) {
    // The point (x, y) is the top of the trunk, not its foot. The trunk runs down to y + 0.8r and
    // the crown reaches up to y - 0.8r, so a tree of r = 16 is 25.6 high and centred on y. The
    // trunk goes first because the crown, which ends at y + 0.6r, has to hide its upper part.
    art::shadow(cr, x + 2, y + r * 0.9, r * 0.8, r * 0.3, 0.25);
    cairo_rectangle(cr, x - r * 0.12, y, r * 0.24, r * 0.8);
    draw::setColor(cr, kWood);
    cairo_fill(cr);
    cairo_arc(cr, x, y - r * 0.1, r * 0.7, 0, 2 * M_PI);
    // The gradient starts up and to the left of the crown's centre, which puts the light on that
    // side. The towers use the same offset, so the map looks lit from one direction.
    draw::setRadial(cr, x - r * 0.25, y - r * 0.4, 0, r, {{0.0, Rgba::hex(0x8cc050)}, {1.0, Rgba::hex(0x3f7a24)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kMapInk.withAlpha(0.8));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// A round tower from above, centred on (x, y). r is the radius of the wall; the roof takes 0.7r,
// so r = 20 leaves a ring of 6 units of masonry round a roof of 14. The shadow falls outside this
// circle to the lower right.
void tower(cairo_t* cr, double x, double y, double r) {
    art::shadow(cr, x + 3, y + r * 0.5, r * 1.1, r * 0.45, 0.3);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    draw::setRadial(cr, x - r * 0.3, y - r * 0.3, 0, r * 1.2, {{0.0, Rgba::hex(0xe9dcc0)}, {1.0, Rgba::hex(0xa8946e)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kMapInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Conical roof seen from above: a red disc with ribs.
    cairo_arc(cr, x, y, r * 0.7, 0, 2 * M_PI);
    draw::setRadial(cr, x - r * 0.2, y - r * 0.2, 0, r * 0.7, {{0.0, Rgba::hex(0xe0604a)}, {1.0, Rgba::hex(0x8a2418)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kMapInk);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The eight ribs are gathered into one path and stroked once. Stroking them one by one would
    // pile up the half-clear ink where they meet and leave a dark blot in the middle of the roof.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + std::cos(a) * r * 0.7, y + std::sin(a) * r * 0.7);
    }
    draw::setColor(cr, Rgba::hex(0x5a140c, 0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// An eight-pointed star over a ring. Each point is built from two triangles that share its long
// axis, one dark and one pale, which gives the folded look. The points at even i reach 1.25r,
// beyond the ring, and the odd ones 0.75r: with r = 34 that is 42.5 and 25.5.
void compassRose(cairo_t* cr, double x, double y, double r) {
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    draw::setColor(cr, kMapInk.withAlpha(0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int i = 0; i < 8; ++i) {
        // Subtracting a quarter turn makes i = 0 point up, because y grows downwards in cairo.
        // That is the point painted red as north; i = 2 then points right.
        const double a = i * M_PI / 4 - M_PI / 2, len = (i % 2 == 0) ? r * 1.25 : r * 0.75;
        cairo_move_to(cr, x + std::cos(a) * len, y + std::sin(a) * len);
        cairo_line_to(cr, x + std::cos(a + 0.35) * r * 0.22, y + std::sin(a + 0.35) * r * 0.22);
        cairo_line_to(cr, x, y);
        cairo_close_path(cr);
        draw::setColor(cr, i == 0 ? Rgba::hex(0xb02a18) : kMapInk.withAlpha(0.85));
        cairo_fill(cr);
        cairo_move_to(cr, x + std::cos(a) * len, y + std::sin(a) * len);
        // The same tip with the shoulder on the other side of the axis (a - 0.35 instead of a +
        // 0.35). Only this pale half gets an outline, since the dark half is already in ink.
        cairo_line_to(cr, x + std::cos(a - 0.35) * r * 0.22, y + std::sin(a - 0.35) * r * 0.22);
        cairo_line_to(cr, x, y);
        cairo_close_path(cr);
        draw::setColor(cr, Rgba::hex(0xf3dfae));
        cairo_fill_preserve(cr);
        draw::setColor(cr, kMapInk.withAlpha(0.85));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
}

// Paints the whole map from back to front: paper, land, road, castle, route, lettering and the
// paper's edge. The paper runs 12 units past the roller positions on either side, so there is
// paper behind them and no gap shows, and it stays 16 units clear of the top and bottom. Positions
// come from mapgeo or are fixed numbers in the same units, so moving the castle means moving the
// road, halls and gazebo too.
void mapPicture(cairo_t* cr, const FontRegistry& fonts) {
    using namespace mapgeo;
    // The paper between the rollers; outside them the picture is clear so the table shows.
    const double px = kRollerLeft - 12, pw = kRollerRight - kRollerLeft + 24, py = 16, ph = kMapHeight - 32;
    cairo_rectangle(cr, px, py, pw, ph);
    parchment(cr, px, py, pw, ph, 7);
    // Everything up to the matching restore is clipped to the paper. Without the clip the round
    // end of the road, which starts right on the lower edge, would stick out over the clear
    // border.
    cairo_save(cr);
    cairo_rectangle(cr, px, py, pw, ph);
    cairo_clip(cr);

    // Meadows, a lake and the woods round the castle.
    cairo_move_to(cr, px, 430);
    cairo_curve_to(cr, 300, 400, 420, 560, px + pw, 470);
    cairo_line_to(cr, px + pw, py + ph);
    cairo_line_to(cr, px, py + ph);
    cairo_close_path(cr);
    draw::setColor(cr, Rgba::hex(0x8fb35a, 0.35));
    cairo_fill(cr);
    // The lake is a circle of radius 62 squashed to 0.62, so 38.44 high from its centre. The
    // transform is undone before the stroke, otherwise the pen would be squashed too and the shore
    // line would be thinner at top and bottom than at the sides. The other ellipses here are made
    // the same way.
    cairo_save(cr);
    cairo_translate(cr, 245, 330);
    cairo_scale(cr, 1.0, 0.62);
    cairo_arc(cr, 0, 0, 62, 0, 2 * M_PI);
    cairo_restore(cr);
    draw::setColor(cr, Rgba::hex(0x5aa0c8, 0.55));
    cairo_fill_preserve(cr);
    draw::setColor(cr, kMapInk.withAlpha(0.6));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Garden green inside the north-east corner.
    draw::roundedRect(cr, 596, 96, 110, 62, 16);
    draw::setColor(cr, Rgba::hex(0x7fb04a, 0.55));
    cairo_fill(cr);
    // Each row is x, y and size for tree(). The two smallest, at (620, 140) and (665, 112), stand
    // within the castle walls; the others are outside.
    const double trees[][3] = {{200, 140, 16}, {228, 112, 13}, {180, 200, 15}, {790, 140, 16}, {820, 190, 13},
                               {770, 250, 15}, {800, 330, 14}, {230, 450, 15}, {190, 520, 13}, {760, 520, 16},
                               {820, 470, 12}, {280, 250, 12}, {620, 140, 9},  {665, 112, 8},  {600, 500, 12}};
    for (const auto& t : trees) tree(cr, t[0], t[1], t[2]);

    // The road from the south edge to the gate.
    cairo_move_to(cr, 520, py + ph);
    // Two curves joined at (492, 470), with control points on nearly the same line through the
    // joint so the bend shows no corner. The road ends at (485, 372), the middle of the gatehouse
    // and the line of the south wall.
    cairo_curve_to(cr, 540, 540, 470, 510, 492, 470);
    cairo_curve_to(cr, 505, 440, 480, 410, 485, 372);
    draw::setColor(cr, Rgba::hex(0xb98e55, 0.9));
    cairo_set_line_width(cr, 22);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The path is kept for a second, narrower stroke. Brown at 22 under sand at 14 leaves a verge
    // of 4 units on either side.
    cairo_stroke_preserve(cr);
    draw::setColor(cr, Rgba::hex(0xd8b47a, 0.9));
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);

    // Castle curtain wall, seen from above, with its courtyard.
    const double wx = 312, wy = 96, ww = 404, wh = 276;
    // Drawn over the land, with a fill that is 0.85 opaque, so the garden and the two small trees
    // inside the walls show through only faintly.
    draw::roundedRect(cr, wx, wy, ww, wh, 10);
    draw::setColor(cr, Rgba::hex(0xd9c9a3, 0.85));
    cairo_fill_preserve(cr);
    draw::setColor(cr, kMapInk);
    cairo_set_line_width(cr, 9);
    // The same double stroke as the road: ink at 9 and stone at 5 leave dark edges 2 units wide on
    // both faces of the wall.
    cairo_stroke_preserve(cr);
    draw::setColor(cr, Rgba::hex(0xc7b48a));
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // Inner walls: the keep's halls.
    cairo_set_line_width(cr, 2);
    draw::setColor(cr, kMapInk.withAlpha(0.45));
    const double halls[][4] = {{330, 150, 120, 150}, {460, 140, 70, 120}, {540, 150, 160, 100}, {360, 110, 90, 36}};
    for (const auto& h : halls) {
        draw::roundedRect(cr, h[0], h[1], h[2], h[3], 4);
        cairo_stroke(cr);
    }
    // Battlements: small teeth along the wall.
    draw::setColor(cr, kMapInk);
    // With a step of 16 this gives teeth from x = 326 to x = 694, 24 along the north and south
    // walls each. The stop 10 units before the corner keeps the 7-unit tooth from running past it.
    // The wall's outer edge lies 4.5 from its centre line and the teeth reach 7, so they stand out
    // by 2.5.
    for (double x = wx + 14; x < wx + ww - 10; x += 16) {
        cairo_rectangle(cr, x, wy - 7, 7, 5);
        cairo_rectangle(cr, x, wy + wh + 2, 7, 5);
    }
    for (double y = wy + 14; y < wy + wh - 10; y += 16) {
        cairo_rectangle(cr, wx - 7, y, 5, 7);
        cairo_rectangle(cr, wx + ww + 2, y, 5, 7);
    }
    // One fill for the teeth of all four walls, as the loops above only add rectangles to the
    // path.
    cairo_fill(cr);
    // Gatehouse on the south wall.
    draw::roundedRect(cr, 462, wy + wh - 14, 46, 28, 4);
    // The gatehouse comes after road and wall because it hides the place where they meet. It is 46
    // wide from x = 462, so its centre is 485, where the road ends.
    draw::setColor(cr, Rgba::hex(0x8a6a42));
    cairo_fill_preserve(cr);
    draw::setColor(cr, kMapInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Corner towers and the south-east tower out on the rock.
    tower(cr, wx, wy, 20);
    // Towers cover the rounded corners of the wall, so they have to follow it. The south-east
    // corner gets none here; a spur of wall leaves it for the larger tower on the rock instead.
    tower(cr, wx + ww, wy, 20);
    tower(cr, wx, wy + wh, 20);
    cairo_move_to(cr, wx + ww, wy + wh);
    cairo_line_to(cr, 685, 420);
    draw::setColor(cr, kMapInk);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    // Painted after the spur, whose end at the tower's centre disappears under it.
    tower(cr, 685, 420, 30);
    // Gazebo in the north court: a round pavilion.
    cairo_arc(cr, 490, 118, 20, 0, 2 * M_PI);
    draw::setColor(cr, Rgba::hex(0xf1e6c8));
    cairo_fill_preserve(cr);
    draw::setColor(cr, kMapInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);

    // The path that joins the scenes in their order, dashed like a traveller's route.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Seven units on and seven off along the path. Round caps add half the line width at both ends
    // of a dash, so at width 3.5 the eye sees dashes of 10.5 with gaps of 3.5. A wider line with
    // the same pattern would close the gaps.
    const double dash[] = {7, 7};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, kDotX[0], kDotY[0]);
    for (int s = 1; s < kScenes; ++s) {
        const double x0 = kDotX[s - 1], y0 = kDotY[s - 1], x1 = kDotX[s], y1 = kDotY[s];
        // The middle of the straight leg between two scenes. Both control points of the curve are
        // put on one spot beside it, which gives an even bow.
        const double mx = (x0 + x1) / 2, my = (y0 + y1) / 2;
        // Bend each leg a little to one side, alternating, so the route reads as a trail.
        const double nx = -(y1 - y0), ny = x1 - x0, len = std::hypot(nx, ny), bend = (s % 2 ? 0.18 : -0.18) * len;
        cairo_curve_to(cr, mx + nx / len * bend, my + ny / len * bend, mx + nx / len * bend, my + ny / len * bend, x1,
                       y1);
    }
    draw::setColor(cr, kPathInk.withAlpha(0.85));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    // The dash pattern belongs to the cairo state and would otherwise break up the rings drawn
    // next.
    cairo_set_dash(cr, nullptr, 0, 0);
    // A marked spot under every dot.
    for (int s = 0; s < kScenes; ++s) {
        // The shadow disc is 2 units larger than the ring and sits 4 lower, so it shows mainly
        // along the bottom.
        cairo_arc(cr, kDotX[s], kDotY[s] + 4, 19, 0, 2 * M_PI);
        draw::setColor(cr, Rgba::hex(0x3a1d08, 0.25));
        cairo_fill(cr);
        cairo_arc(cr, kDotX[s], kDotY[s], 17, 0, 2 * M_PI);
        draw::setColor(cr, kPathInk.withAlpha(0.7));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }

    compassRose(cr, 232, 520, 34);
    TextPainter::Style st;
    st.fill = Rgba::hex(0x5a2a0e);
    TextPainter::centred(cr, fonts.vectorFile("chelsea"), 34, "Castle Vallor", 512, 44, st);
    st.fill = Rgba::hex(0x7a4a22);
    TextPainter::centred(cr, fonts.vectorFile("Pristina"), 22, "and its grounds", 512, 72, st);
    // Ends the clip before the edge is drawn. Inside it the outer half of the 2-unit line would be
    // cut away. The round line cap set for the road is dropped here as well.
    cairo_restore(cr);
    // Paper edge.
    cairo_rectangle(cr, px, py, pw, ph);
    draw::setColor(cr, Rgba::hex(0x8a6030, 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// A vertical roller: the rolled paper with turned wooden ends.
void roller(cairo_t* cr, double w, double h) {
    // The rolled paper takes 0.68 of the width, 43.5 units of 64, and leaves 22 units at top and
    // bottom for the wooden ends. A gradient across the width, brightest at 0.3, makes the flat
    // rectangle look round.
    const double cx = w / 2, r = w * 0.34;
    draw::roundedRect(cr, cx - r, 22, 2 * r, h - 44, 8);
    draw::setLinear(cr, cx - r, 0, cx + r, 0,
                    {{0.0, Rgba::hex(0xc9a566)},
                     {0.3, Rgba::hex(0xfff0c8)},
                     {0.55, Rgba::hex(0xf0d69c)},
                     {1.0, Rgba::hex(0xa07a40)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk.withAlpha(0.7));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (double y0 : {0.0, h - 22}) {
        draw::roundedRect(cr, cx - r * 0.45, y0, r * 0.9, 22, 4);
        draw::setLinear(cr, cx - r, 0, cx + r, 0, {{0.0, kWoodDark}, {0.4, kWoodLight}, {1.0, kWoodDark}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_stroke(cr);
        // The gold knob is centred 6 units in from whichever end is being drawn. The comparison
        // with 0 is exact because y0 comes straight from the list above.
        const double ky = y0 == 0 ? 6 : h - 6;
        cairo_arc(cr, cx, ky, r * 0.75, 0, 2 * M_PI);
        draw::setRadial(cr, cx - 3, ky - 3, 0, r, {{0.0, kGoldLight}, {0.6, kGold}, {1.0, kGoldDark}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_stroke(cr);
    }
}

// ---------------------------------------------------------------------------------------
// Markers

void dot(cairo_t* cr, double s) {
    // The red and gold button that marks a scene, built from discs of shrinking radius: for s = 52
    // the gold rim has 23.4 and the red centre 16.1. The small white spot comes last so that it
    // lies over the star like a reflection on glass.
    const double c = s / 2;
    art::shadow(cr, c, s - 6, s * 0.36, s * 0.1, 0.35);
    cairo_arc(cr, c, c, s * 0.45, 0, 2 * M_PI);
    draw::setLinear(cr, 0, 0, 0, s, {{0.0, kGoldLight}, {1.0, kGoldDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, c, c, s * 0.31, 0, 2 * M_PI);
    draw::setRadial(cr, c - s * 0.08, c - s * 0.1, 0, s * 0.33,
                    {{0.0, Rgba::hex(0xff8a7a)}, {0.6, Rgba::hex(0xd0202a)}, {1.0, Rgba::hex(0x7a0a12)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk.withAlpha(0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    art::star(cr, c, c + 1, s * 0.17, Rgba::hex(0xfff3c0), Rgba::hex(0xe0aa3e));
    cairo_arc(cr, c - s * 0.12, c - s * 0.14, s * 0.07, 0, 2 * M_PI);
    draw::setColor(cr, Rgba{1, 1, 1, 0.7});
    cairo_fill(cr);
}

// Both states share the body and differ only in the shackle, so swapping one picture for the other
// does not move the lock. The shackle is drawn first, because the body has to hide the ends of its
// legs.
void padlock(cairo_t* cr, double w, double h, bool open) {
    const double c = w / 2, bodyY = h * 0.45, bodyH = h * 0.5;
    // Shackle.
    cairo_save(cr);
    // Turns the shackle by half a radian anticlockwise about a point above it; the move to that
    // point and back is what sets the pivot. At 48 by 58 the right leg's end swings out to about
    // (48, 24.7), just above the body's top at 26.1, while the left leg stays behind the body.
    if (open) {
        cairo_translate(cr, c + w * 0.16, h * 0.08);
        cairo_rotate(cr, -0.5);
        cairo_translate(cr, -c - w * 0.16, -h * 0.08);
    }
    cairo_new_path(cr);
    // With y growing downwards, the angles from half a turn to a full turn trace the upper half of
    // the circle. The right leg continues from the arc and the left one is a piece of its own;
    // both run 4 units into the body.
    cairo_arc(cr, c, bodyY, w * 0.26, M_PI, 2 * M_PI);
    cairo_line_to(cr, c + w * 0.26, bodyY + 4);
    cairo_move_to(cr, c - w * 0.26, bodyY + 4);
    cairo_line_to(cr, c - w * 0.26, bodyY);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, w * 0.17);
    // Ink at 0.17w under steel at 0.1w leaves an outline of 0.035w on each side, about 1.7 units
    // at w = 48.
    cairo_stroke_preserve(cr);
    draw::setLinear(cr, 0, 0, 0, bodyY, {{0.0, Rgba::hex(0xf2f2f2)}, {1.0, Rgba::hex(0x8a8f9a)}});
    cairo_set_line_width(cr, w * 0.1);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Body.
    draw::roundedRect(cr, w * 0.12, bodyY, w * 0.76, bodyH, w * 0.12);
    draw::setLinear(cr, 0, bodyY, 0, bodyY + bodyH, {{0.0, kGoldLight}, {0.5, kGold}, {1.0, kGoldDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_arc(cr, c, bodyY + bodyH * 0.4, w * 0.08, 0, 2 * M_PI);
    draw::setColor(cr, kInk);
    cairo_fill(cr);
    cairo_rectangle(cr, c - w * 0.03, bodyY + bodyH * 0.4, w * 0.06, bodyH * 0.35);
    cairo_fill(cr);
}

void pennant(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, w * 0.18, h * 0.06, 3.5, h * 0.9);
    draw::setColor(cr, kWoodDark);
    cairo_fill(cr);
    cairo_arc(cr, w * 0.18 + 1.75, h * 0.06, 3.5, 0, 2 * M_PI);
    draw::setColor(cr, kGold);
    cairo_fill(cr);
    cairo_move_to(cr, w * 0.18 + 3, h * 0.1);
    cairo_curve_to(cr, w * 0.5, h * 0.02, w * 0.7, h * 0.2, w * 0.96, h * 0.12);
    cairo_line_to(cr, w * 0.75, h * 0.32);
    cairo_line_to(cr, w * 0.96, h * 0.52);
    cairo_curve_to(cr, w * 0.7, h * 0.58, w * 0.5, h * 0.44, w * 0.18 + 3, h * 0.52);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, 0, 0, h * 0.6, {{0.0, Rgba::hex(0x5ad06a)}, {1.0, Rgba::hex(0x1e7a2c)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    art::star(cr, w * 0.48, h * 0.3, w * 0.14, Rgba::hex(0xffe27a), Rgba::hex(0xc08010));
}

// Drifting fog over a locked part of the map (the game draws it at half opacity).
void fog(cairo_t* cr, double w, double h, unsigned seed) {
    // Nine soft puffs that overlap into a cloud. Position uses noise indices 0 to 17 and radius 50
    // to 58, so no number is used twice within a tile. The last colour stop is fully clear, which
    // lets a puff fade out instead of ending in a visible circle.
    for (unsigned i = 0; i < 9; ++i) {
        const double x = w * (0.2 + 0.6 * hashNoise(seed, i * 2)), y = h * (0.3 + 0.4 * hashNoise(seed, i * 2 + 1));
        const double r = h * (0.25 + 0.15 * hashNoise(seed, i + 50));
        draw::setRadial(
            cr, x, y, 0, r,
            {{0.0, Rgba::hex(0xf4f0ff, 0.95)}, {0.6, Rgba::hex(0xd8d4e8, 0.8)}, {1.0, Rgba::hex(0xd8d4e8, 0.0)}});
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

// ---------------------------------------------------------------------------------------
// HUD and window pieces

void bag(cairo_t* cr, double s) {
    // Both sides of the bag use the same offsets from the centre line c, so it stays symmetrical
    // when a number changes on both. The neck and its gold tie are painted after the body to cover
    // the open top.
    const double c = s / 2;
    art::shadow(cr, c, s * 0.9, s * 0.34, s * 0.08);
    cairo_move_to(cr, c - s * 0.12, s * 0.22);
    cairo_curve_to(cr, c - s * 0.42, s * 0.35, c - s * 0.42, s * 0.88, c, s * 0.88);
    cairo_curve_to(cr, c + s * 0.42, s * 0.88, c + s * 0.42, s * 0.35, c + s * 0.12, s * 0.22);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, s * 0.2, 0, s * 0.9, {{0.0, Rgba::hex(0xb07a46)}, {1.0, Rgba::hex(0x5a3412)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Tied neck.
    cairo_move_to(cr, c - s * 0.2, s * 0.1);
    cairo_line_to(cr, c + s * 0.2, s * 0.1);
    cairo_line_to(cr, c + s * 0.1, s * 0.24);
    cairo_line_to(cr, c - s * 0.1, s * 0.24);
    cairo_close_path(cr);
    draw::setColor(cr, Rgba::hex(0x8a5a2a));
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_stroke(cr);
    cairo_rectangle(cr, c - s * 0.14, s * 0.22, s * 0.28, s * 0.05);
    draw::setColor(cr, kGold);
    cairo_fill(cr);
    art::gem(cr, c, s * 0.58, s * 0.14, Rgba::hex(0x8ff4ff), Rgba::hex(0x1258b8));
}

void backArrow(cairo_t* cr, double w, double h) {
    const double cy = h / 2;
    cairo_move_to(cr, 4, cy);
    cairo_line_to(cr, w * 0.42, 4);
    cairo_line_to(cr, w * 0.42, h * 0.3);
    cairo_line_to(cr, w - 4, h * 0.3);
    cairo_line_to(cr, w - 4, h * 0.7);
    cairo_line_to(cr, w * 0.42, h * 0.7);
    cairo_line_to(cr, w * 0.42, h - 4);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, 0, 0, h, {{0.0, kGoldLight}, {0.5, kGold}, {1.0, kGoldDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// An empty caption gives a bare button. The button is inset by 1 unit on each side, and the
// caption is centred 2 units above the middle.
void textButton(cairo_t* cr, double w, double h, const Colours& c, const std::filesystem::path& font,
                const std::string& caption, double size) {
    art::glossyButton(cr, 1, 1, w - 2, h - 2, c.top, c.bottom, c.outline);
    if (!caption.empty()) outlinedText(cr, font, size, caption, w / 2, h / 2 - 2, {1, 1, 1, 1}, 2.5);
}

// Fills the width with overlapping links. For 240 by 40 a link is 36 long and the step 25.2, so
// neighbours overlap by 10.8 and nine fit, the last centred at 219.6. The height must be above
// zero: a step of 0 would never end the loop.
void chain(cairo_t* cr, double w, double h) {
    const double link = h * 0.9, step = link * 0.7;
    for (int i = 0; i * step < w - link * 0.5; ++i) {
        const double x = link * 0.5 + i * step, y = h / 2;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        // Every second link is flattened more, as if turned on its edge. The scale is undone
        // before stroking so that both kinds keep the same wire thickness.
        if (i % 2)
            cairo_scale(cr, 1, 0.38);
        else
            cairo_scale(cr, 1, 0.7);
        cairo_arc(cr, 0, 0, link * 0.5, 0, 2 * M_PI);
        cairo_restore(cr);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, h * 0.22);
        cairo_stroke_preserve(cr);
        draw::setLinear(cr, 0, 0, 0, h, {{0.0, Rgba::hex(0xe4e8ee)}, {1.0, Rgba::hex(0x6a707c)}});
        cairo_set_line_width(cr, h * 0.12);
        cairo_stroke(cr);
    }
}

// Ring, hole, shaft and two teeth form one path, so a single fill and outline treat them as one
// piece of metal.
void key(cairo_t* cr, double w, double h) {
    const double cy = h / 2, r = h * 0.42;
    cairo_new_path(cr);
    cairo_arc(cr, r + 2, cy, r, 0, 2 * M_PI);
    cairo_new_sub_path(cr);
    // The hole is traced the opposite way round to the ring, which makes the two cancel under the
    // winding rule. The shaft and teeth run the same way as the ring, so where they overlap it the
    // metal stays solid; an even-odd rule would cut holes there. The new sub-path before it
    // prevents a line from the ring to the hole.
    cairo_arc_negative(cr, r + 2, cy, r * 0.45, 2 * M_PI, 0);
    cairo_rectangle(cr, r * 1.8, cy - h * 0.1, w - r * 1.8 - 3, h * 0.2);
    cairo_rectangle(cr, w - h * 0.5, cy, h * 0.12, h * 0.34);
    cairo_rectangle(cr, w - h * 0.8, cy, h * 0.12, h * 0.26);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    draw::setLinear(cr, 0, 0, 0, h, {{0.0, kGoldLight}, {0.5, kGold}, {1.0, kGoldDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// ---------------------------------------------------------------------------------------
// Mode badges: a coloured disc with the mode's sign.

void card(cairo_t* cr, double x, double y, double w, double h, double angle, const Rgba& back) {
    // Here (x, y) is the centre of the card, which is also the point it turns about. The rotation
    // ends with this call, so whatever is drawn on the card afterwards stays upright unless turned
    // separately.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    draw::roundedRect(cr, -w / 2, -h / 2, w, h, 3);
    draw::setColor(cr, back);
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Adds one 64 by 64 picture: shadow, shaded disc of radius 30 about (32, 32), then the sign on
// top. The colour and the sign are copied into the callback, so it does not depend on the caller's
// variables when the atlas runs it. A sign starts with an empty path but inherits the ink colour
// and a line width of 2.
void badge(Atlas& a, const std::string& name, const Rgba& disc, std::function<void(cairo_t*)> sign) {
    a.add(name, 64, 64, [disc, sign](cairo_t* cr) {
        cairo_arc(cr, 32, 33, 30, 0, 2 * M_PI);
        draw::setColor(cr, Rgba{0, 0, 0, 0.3});
        cairo_fill(cr);
        cairo_arc(cr, 32, 32, 30, 0, 2 * M_PI);
        draw::setRadial(cr, 26, 24, 0, 34, {{0.0, disc.lighter(0.35)}, {1.0, disc.darker(0.25)}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        sign(cr);
    });
}

void addBadges(Atlas& a, const FontRegistry& fonts) {
    const auto font = fonts.vectorFile("britannic");
    // Makes a sign out of a short text. The returned callback holds its own copies of font, text
    // and size, as the arguments are gone by the time it is run.
    auto letters = [font](const std::string& t, double size) {
        return [font, t, size](cairo_t* cr) { outlinedText(cr, font, size, t, 32, 31, {1, 1, 1, 1}, 2); };
    };
    badge(a, "picture_mode", Rgba::hex(0x3a8ad8), [](cairo_t* cr) {
        draw::roundedRect(cr, 14, 18, 36, 28, 2);
        draw::setColor(cr, kGold);
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_rectangle(cr, 18, 22, 28, 20);
        draw::setColor(cr, Rgba::hex(0x9ad4ff));
        cairo_fill(cr);
        cairo_move_to(cr, 18, 42);
        cairo_line_to(cr, 28, 29);
        cairo_line_to(cr, 35, 37);
        cairo_line_to(cr, 40, 32);
        cairo_line_to(cr, 46, 42);
        cairo_close_path(cr);
        draw::setColor(cr, Rgba::hex(0x3f8a2a));
        cairo_fill(cr);
    });
    badge(a, "silhoutte_mode", Rgba::hex(0xd0d0d0), [](cairo_t* cr) {
        // A narrow neck over a round belly, each point on the right having its mirror image about
        // x = 32 on the left.
        cairo_move_to(cr, 26, 14);
        cairo_line_to(cr, 38, 14);
        cairo_curve_to(cr, 38, 22, 48, 26, 46, 38);
        cairo_curve_to(cr, 45, 48, 38, 50, 32, 50);
        cairo_curve_to(cr, 26, 50, 19, 48, 18, 38);
        cairo_curve_to(cr, 16, 26, 26, 22, 26, 14);
        cairo_close_path(cr);
        draw::setColor(cr, Rgba::hex(0x111111));
        cairo_fill(cr);
    });
    badge(a, "word_mode", Rgba::hex(0x8a5ad0), letters("Abc", 24));
    badge(a, "anagram_mode", Rgba::hex(0xd08a2a), [font](cairo_t* cr) {
        const char* l[] = {"T", "A", "R"};
        // Three cards fanned out: centres (17, 35), (32, 27) and (47, 35), tilted by -0.25, 0 and
        // 0.25. The letters repeat the position formula but not the tilt, so a change to the
        // card's place has to be made in both calls.
        for (int i = 0; i < 3; ++i) {
            card(cr, 17 + i * 15, 32 + (i == 1 ? -5 : 3), 14, 18, (i - 1) * 0.25, Rgba::hex(0xfff0c8));
            TextPainter::Style st;
            st.fill = kInk;
            TextPainter::centred(cr, font, 13, l[i], 17 + i * 15, 32 + (i == 1 ? -5 : 3), st);
        }
    });
    badge(a, "night_mode", Rgba::hex(0x1a2a6a), [](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_arc(cr, 30, 32, 15, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 37, 27, 13, 2 * M_PI, 0);
        draw::setColor(cr, Rgba::hex(0xffe890));
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
        // The fill rule stays in force until changed, so it goes back to cairo's default before
        // the stars and whatever follows.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        art::star(cr, 44, 42, 5, Rgba::hex(0xffffff), Rgba::hex(0xffd84a));
        art::star(cr, 46, 20, 3.5, Rgba::hex(0xffffff), Rgba::hex(0xffd84a));
    });
    badge(a, "mirror_mode", Rgba::hex(0x48b8b0), [](cairo_t* cr) {
        cairo_rectangle(cr, 29, 38, 6, 16);
        draw::setColor(cr, kWood);
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        // Frame and glass are the same ellipse at radius 12 and 9, which leaves a rim of 3 units
        // at the sides and 3.6 at top and bottom. The frame reaches down to y = 40.4 and so covers
        // the top of the handle, which starts at 38.
        cairo_save(cr);
        cairo_translate(cr, 32, 26);
        cairo_scale(cr, 1, 1.2);
        cairo_arc(cr, 0, 0, 12, 0, 2 * M_PI);
        cairo_restore(cr);
        draw::setColor(cr, kGold);
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, 32, 26);
        cairo_scale(cr, 1, 1.2);
        cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
        cairo_restore(cr);
        draw::setLinear(cr, 24, 16, 40, 36,
                        {{0.0, Rgba::hex(0xffffff)}, {0.5, Rgba::hex(0xa8d8f0)}, {1.0, Rgba::hex(0x5a8ab0)}});
        cairo_fill(cr);
    });
    badge(a, "negative_mode", Rgba::hex(0x606060), [](cairo_t* cr) {
        // From a quarter turn to three quarters the arc runs from the bottom over the left side to
        // the top, so this is the left half in white. The next arc is the right half in black, and
        // the full circle then covers the seam's ends with one outline.
        cairo_arc(cr, 32, 32, 17, M_PI / 2, 3 * M_PI / 2);
        cairo_close_path(cr);
        draw::setColor(cr, Rgba{1, 1, 1, 1});
        cairo_fill(cr);
        cairo_arc(cr, 32, 32, 17, -M_PI / 2, M_PI / 2);
        cairo_close_path(cr);
        draw::setColor(cr, Rgba::hex(0x111111));
        cairo_fill(cr);
        cairo_arc(cr, 32, 32, 17, 0, 2 * M_PI);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
    badge(a, "lens_mode", Rgba::hex(0x2a9a4a), [](cairo_t* cr) { art::magnifier(cr, 32, 32, 40); });
    badge(a, "half_info", Rgba::hex(0xc86a3a), [](cairo_t* cr) {
        cairo_arc(cr, 32, 32, 16, 0, 2 * M_PI);
        draw::setColor(cr, Rgba::hex(0xf3d9a0));
        cairo_fill(cr);
        // Only the right half is darkened; the left keeps the pale disc painted before it.
        cairo_arc(cr, 32, 32, 16, -M_PI / 2, M_PI / 2);
        cairo_close_path(cr);
        draw::setColor(cr, Rgba::hex(0xa86a2a));
        cairo_fill(cr);
        cairo_arc(cr, 32, 32, 16, 0, 2 * M_PI);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
    badge(a, "mystery_mode", Rgba::hex(0x7a2a9a), letters("?", 40));
    badge(a, "memory_picture", Rgba::hex(0x2a7ad0), [](cairo_t* cr) {
        card(cr, 25, 32, 20, 28, -0.2, Rgba::hex(0x4a6ac8));
        card(cr, 39, 32, 20, 28, 0.2, Rgba::hex(0xfff0c8));
        art::star(cr, 39, 32, 7, Rgba::hex(0xffe27a), Rgba::hex(0xc08010));
    });
    badge(a, "memory_word", Rgba::hex(0x6a4ad0), [font](cairo_t* cr) {
        card(cr, 25, 32, 20, 28, -0.2, Rgba::hex(0x4a6ac8));
        card(cr, 39, 32, 20, 28, 0.2, Rgba::hex(0xfff0c8));
        TextPainter::Style st;
        st.fill = kInk;
        TextPainter::centred(cr, font, 16, "W", 39, 32, st);
    });
    badge(a, "memory_flash", Rgba::hex(0xd0a020), [](cairo_t* cr) {
        card(cr, 32, 32, 24, 32, 0.1, Rgba::hex(0xfff0c8));
        art::bolt(cr, 32, 32, 24);
    });
    badge(a, "clue_search", Rgba::hex(0x3a6a8a), [](cairo_t* cr) {
        card(cr, 28, 30, 24, 30, -0.15, Rgba::hex(0xfff0c8));
        // Three lines of writing that rise 2 units over 14, close to the slope of the card tilted
        // by -0.15, so they look written on it.
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, 20, 22 + i * 7);
            cairo_line_to(cr, 34, 20 + i * 7);
        }
        draw::setColor(cr, kInk.withAlpha(0.6));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        art::magnifier(cr, 38, 38, 26);
    });
    badge(a, "bonus_mode", Rgba::hex(0xd05a2a), [font](cairo_t* cr) {
        art::coin(cr, 28, 33, 14);
        outlinedText(cr, font, 22, "+", 46, 20, Rgba::hex(0xfff070), 2);
    });
    badge(a, "express_mode", Rgba::hex(0xc02a3a), [](cairo_t* cr) {
        cairo_arc(cr, 32, 35, 15, 0, 2 * M_PI);
        draw::setColor(cr, Rgba{1, 1, 1, 1});
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        // The winding knob is 6 units high and ends at y = 20, exactly where the dial of radius 15
        // about (32, 35) begins. It is filled with the ink colour left over from the outline.
        cairo_rectangle(cr, 29, 14, 6, 6);
        cairo_fill(cr);
        cairo_move_to(cr, 32, 35);
        cairo_line_to(cr, 32, 25);
        cairo_move_to(cr, 32, 35);
        cairo_line_to(cr, 39, 38);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    badge(a, "item_hunt", Rgba::hex(0x2a8a6a), [](cairo_t* cr) {
        const Rgba rings[] = {Rgba::hex(0xffffff), Rgba::hex(0xd02a2a), Rgba::hex(0xffffff), Rgba::hex(0xd02a2a)};
        // Largest disc first, with radii 18, 13.5, 9 and 4.5, so each one leaves a band of 4.5
        // units of the one before it. In the opposite order only the first colour would be seen.
        for (int i = 0; i < 4; ++i) {
            cairo_arc(cr, 32, 32, 18 - i * 4.5, 0, 2 * M_PI);
            draw::setColor(cr, rings[i]);
            cairo_fill(cr);
        }
        cairo_arc(cr, 32, 32, 18, 0, 2 * M_PI);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
}

// ---------------------------------------------------------------------------------------
// The trader's portraits: a bust anchored at its bottom centre.

struct Person {
    // personFor fills these fields by position, so their order must not change: swapped colours
    // would still compile. trim paints the collar and also the top hat's band, the feathered cap
    // and the headband; hair also paints the beard, so it matters for bald figures too.
    Rgba skin, hair, coat, trim;
    int hair_style;  // 0 short, 1 long, 2 bun, 3 bald
    int hat;         // 0 none, 1 top hat, 2 crown, 3 feathered cap, 4 scholar's cap, 5 headband
    bool beard;
};

// Builds the portrait from the back forwards: coat, long hair, neck, head, face, beard, top hair
// and hat. Measures of the head are multiples of its radius hr: at 84 by 92 that is about 20, with
// the centre at (42, 38.6). The shoulders run to the bottom edge so the bust can stand on it.
void bust(cairo_t* cr, double w, double h, const Person& p) {
    const double cx = w / 2, headY = h * 0.42, hr = w * 0.24;
    // Shoulders and coat.
    cairo_move_to(cr, cx - w * 0.46, h);
    cairo_curve_to(cr, cx - w * 0.46, h * 0.74, cx - w * 0.2, h * 0.66, cx, h * 0.66);
    cairo_curve_to(cr, cx + w * 0.2, h * 0.66, cx + w * 0.46, h * 0.74, cx + w * 0.46, h);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, h * 0.66, 0, h, {{0.0, p.coat.lighter(0.15)}, {1.0, p.coat.darker(0.25)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // Collar.
    cairo_move_to(cr, cx - w * 0.14, h * 0.67);
    cairo_line_to(cr, cx, h * 0.82);
    cairo_line_to(cr, cx + w * 0.14, h * 0.67);
    draw::setColor(cr, p.trim);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Long hair behind the head.
    if (p.hair_style == 1) {
        // Long hair goes in before neck and head, so only the parts at the sides remain visible.
        // It hangs down to 1.5hr below the head's centre and lies over the coat.
        draw::roundedRect(cr, cx - hr * 1.15, headY - hr * 0.6, hr * 2.3, hr * 2.1, hr * 0.8);
        draw::setColor(cr, p.hair);
        cairo_fill(cr);
    }
    // Neck and head.
    cairo_rectangle(cr, cx - hr * 0.35, headY + hr * 0.6, hr * 0.7, hr * 0.7);
    draw::setColor(cr, p.skin.darker(0.1));
    cairo_fill(cr);
    // The head is a circle stretched to 1.12 of its height. The stretch is taken back before
    // colouring, so the gradient below uses ordinary coordinates and the outline keeps one width.
    cairo_save(cr);
    cairo_translate(cr, cx, headY);
    cairo_scale(cr, 1, 1.12);
    cairo_arc(cr, 0, 0, hr, 0, 2 * M_PI);
    cairo_restore(cr);
    draw::setRadial(cr, cx - hr * 0.3, headY - hr * 0.3, 0, hr * 1.3,
                    {{0.0, p.skin.lighter(0.15)}, {1.0, p.skin.darker(0.12)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    // Face.
    for (int side = -1; side <= 1; side += 2) {
        // side takes the values -1 and 1 only, which mirrors the eye and the blush about the
        // middle of the face.
        cairo_arc(cr, cx + side * hr * 0.38, headY - hr * 0.05, hr * 0.11, 0, 2 * M_PI);
        draw::setColor(cr, kInk);
        cairo_fill(cr);
        cairo_arc(cr, cx + side * hr * 0.55, headY + hr * 0.3, hr * 0.14, 0, 2 * M_PI);
        draw::setColor(cr, Rgba::hex(0xff7a7a, 0.35));
        cairo_fill(cr);
    }
    // The angles pass through the bottom of the circle, so the mouth curves into a smile.
    cairo_arc(cr, cx, headY + hr * 0.3, hr * 0.36, 0.2 * M_PI, 0.8 * M_PI);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    if (p.beard) {
        // Two curves between the same points on the cheeks. In the middle the beard runs from
        // 0.6hr to about 1.16hr below the head's centre, just past the chin at 1.12hr.
        cairo_move_to(cr, cx - hr * 0.85, headY + hr * 0.15);
        cairo_curve_to(cr, cx - hr * 0.8, headY + hr * 1.5, cx + hr * 0.8, headY + hr * 1.5, cx + hr * 0.85,
                       headY + hr * 0.15);
        cairo_curve_to(cr, cx + hr * 0.5, headY + hr * 0.75, cx - hr * 0.5, headY + hr * 0.75, cx - hr * 0.85,
                       headY + hr * 0.15);
        draw::setColor(cr, p.hair);
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // Hair on top.
    if (p.hair_style != 3) {
        cairo_new_path(cr);
        // The arc is a little wider than the head and rises to 1.15hr above its centre, enough to
        // cover the skull's outline at 1.12hr. The curve back forms the fringe, which lies about
        // 0.44hr above the centre in the middle and leaves the forehead bare.
        cairo_arc(cr, cx, headY - hr * 0.1, hr * 1.05, M_PI * 1.02, M_PI * 1.98);
        cairo_curve_to(cr, cx + hr * 0.6, headY - hr * 0.55, cx - hr * 0.6, headY - hr * 0.55, cx - hr * 1.05,
                       headY - hr * 0.1);
        draw::setColor(cr, p.hair);
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    if (p.hair_style == 2) {
        // The bun is added on top of the normal hair, not instead of it, since style 2 also passes
        // the test above.
        cairo_arc(cr, cx, headY - hr * 1.2, hr * 0.42, 0, 2 * M_PI);
        draw::setColor(cr, p.hair);
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_stroke(cr);
    }
    // Hats.
    const double top = headY - hr * 1.0;
    // Hats are placed from a line one head radius above the centre, slightly below the top of the
    // skull, so that they sit on the head. They are painted last and may cover hair; a value
    // without a case here gives a bare head.
    switch (p.hat) {
        case 1:
            cairo_rectangle(cr, cx - hr * 1.2, top - 2, hr * 2.4, 5);
            cairo_rectangle(cr, cx - hr * 0.75, top - hr * 1.1, hr * 1.5, hr * 1.1);
            draw::setColor(cr, Rgba::hex(0x22222a));
            cairo_fill_preserve(cr);
            draw::setColor(cr, kInk);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            cairo_rectangle(cr, cx - hr * 0.75, top - hr * 0.35, hr * 1.5, hr * 0.2);
            draw::setColor(cr, p.trim);
            cairo_fill(cr);
            break;
        case 2: art::crown(cr, cx, top - hr * 0.25, hr * 1.5, kGoldLight, kGoldDark); break;
        case 3:
            // The cap is the upper half of a flattened circle, 2.5hr wide and 0.55hr high. Only
            // the shape is scaled; the feather after it is drawn in ordinary coordinates.
            cairo_save(cr);
            cairo_translate(cr, cx, top + 2);
            cairo_scale(cr, 1.25, 0.55);
            cairo_arc(cr, 0, 0, hr, M_PI, 2 * M_PI);
            cairo_restore(cr);
            draw::setColor(cr, p.trim);
            cairo_fill(cr);
            cairo_move_to(cr, cx + hr * 0.4, top - 2);
            cairo_curve_to(cr, cx + hr * 1.2, top - hr * 1.4, cx + hr * 1.6, top - hr * 0.9, cx + hr * 1.7,
                           top - hr * 1.5);
            draw::setColor(cr, Rgba::hex(0xf0f0f0));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        case 4:
            // A flat board seen at an angle, with a gold tassel hanging down from near its right
            // corner.
            cairo_move_to(cr, cx - hr * 1.3, top - hr * 0.2);
            cairo_line_to(cr, cx, top - hr * 0.7);
            cairo_line_to(cr, cx + hr * 1.3, top - hr * 0.2);
            cairo_line_to(cr, cx, top + hr * 0.25);
            cairo_close_path(cr);
            draw::setColor(cr, Rgba::hex(0x22223a));
            cairo_fill(cr);
            cairo_move_to(cr, cx + hr * 1.0, top - hr * 0.25);
            cairo_line_to(cr, cx + hr * 1.1, top + hr * 0.6);
            draw::setColor(cr, kGold);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            break;
        case 5:
            cairo_rectangle(cr, cx - hr * 1.0, top + hr * 0.35, hr * 2.0, hr * 0.22);
            draw::setColor(cr, p.trim);
            cairo_fill(cr);
            break;
        default: break;
    }
}

// Looks for a portrait are listed as skin, hair, coat, trim, hair style, hat and beard. An id
// without a case gets a plain figure in a grey coat, so adding an id to the list of portraits
// never fails here, it only lacks a look of its own.
Person personFor(int id) {
    const Rgba light = Rgba::hex(0xf6d2b0), tan = Rgba::hex(0xd8a478), dark = Rgba::hex(0x9a6a48);
    switch (id) {
        case 1: return {light, Rgba::hex(0xc07a2a), Rgba::hex(0x3a8a5a), Rgba::hex(0xffffff), 0, 0, false};  // boy
        case 2: return {tan, Rgba::hex(0x2a1a0a), Rgba::hex(0x5a6ab0), Rgba::hex(0xffe27a), 0, 0, false};  // young man
        case 5: return {light, Rgba::hex(0xe8e8e8), Rgba::hex(0x8a4a8a), Rgba::hex(0xfff0c8), 2, 0, false};  // grandma
        case 7:
            return {light, Rgba::hex(0xf0c040), Rgba::hex(0xe06a8a), Rgba::hex(0xffffff), 1, 0, false};  // young girl
        case 10: return {light, Rgba::hex(0xb8b8b8), Rgba::hex(0x4a3a2a), Rgba::hex(0xffd84a), 3, 1, true};  // old man
        case 11: return {tan, Rgba::hex(0x1a1a1a), Rgba::hex(0xf0f0f0), Rgba::hex(0xd0303a), 2, 0, false};   // nurse
        case 17: return {light, Rgba::hex(0x6a4a2a), Rgba::hex(0x1a3a7a), Rgba::hex(0xffd84a), 0, 2, true};  // Edward
        case 18:
            return {light, Rgba::hex(0x1a1a1a), Rgba::hex(0x3a1a3a), Rgba::hex(0x8ad04a), 0, 1, false};  // E. Ville
        case 21: return {light, Rgba::hex(0xe8c060), Rgba::hex(0xd02a6a), Rgba::hex(0xffffff), 1, 0, false};  // model
        case 23: return {tan, Rgba::hex(0x5a3a1a), Rgba::hex(0x6a5a3a), Rgba::hex(0xffffff), 0, 4, false};  // novelist
        case 3:
            return {light, Rgba::hex(0x6a3a1a), Rgba::hex(0x3a5aa8), Rgba::hex(0xffffff), 2, 0,
                    false};  // business woman
        case 4:
            return {tan, Rgba::hex(0x2a2a2a), Rgba::hex(0x2a2a3a), Rgba::hex(0xd0303a), 0, 1, false};  // business man
        case 6: return {light, Rgba::hex(0xd8d8d8), Rgba::hex(0xf0f0f0), Rgba::hex(0x3a8ad0), 3, 0, true};  // scientist
        case 8: return {tan, Rgba::hex(0x8a3a1a), Rgba::hex(0x8a2a6a), Rgba::hex(0xffd84a), 0, 3, false};   // actor
        case 9:
            return {light, Rgba::hex(0xe8c060), Rgba::hex(0xa0206a), Rgba::hex(0xffe27a), 1, 0, false};  // rich woman
        case 12: return {dark, Rgba::hex(0x1a1a1a), Rgba::hex(0xd0402a), Rgba::hex(0xffffff), 0, 5, false};   // athlete
        case 13: return {light, Rgba::hex(0xc0502a), Rgba::hex(0x4a8a3a), Rgba::hex(0xfff0c8), 1, 0, false};  // Tilda
        case 14: return {tan, Rgba::hex(0x3a2010), Rgba::hex(0xd07aa0), Rgba::hex(0xffffff), 2, 0, false};    // Emma
        case 15: return {tan, Rgba::hex(0x7a4a1a), Rgba::hex(0x6a7a3a), Rgba::hex(0xc8a060), 0, 0, true};     // Bram
        case 16: return {light, Rgba::hex(0xa0602a), Rgba::hex(0x2a5a9a), Rgba::hex(0xffd84a), 0, 3, false};  // Willy
        case 20: return {light, Rgba::hex(0x9a9a9a), Rgba::hex(0x22222a), Rgba::hex(0xffffff), 0, 4, false};  // lawyer
        case 22: return {tan, Rgba::hex(0x5a3a2a), Rgba::hex(0x7a1a2a), Rgba::hex(0xffd84a), 3, 1, true};     // mayor
        case 24: return {light, Rgba::hex(0xe8c060), Rgba::hex(0x3a4ab0), Rgba::hex(0xffd84a), 0, 2, false};  // prince
        default: return {light, Rgba::hex(0x5a3a1a), Rgba::hex(0x6a6a6a), Rgba::hex(0xffffff), 0, 0, false};
    }
}

// Covers the full 1024 by 768 first, as nothing in this picture should stay clear: it is stored as
// a JPG, which has no transparency.
void background(cairo_t* cr) {
    // A dark oak table under the scroll, lit from above.
    cairo_rectangle(cr, 0, 0, 1024, 768);
    draw::setLinear(cr, 0, 0, 0, 768, {{0.0, Rgba::hex(0x5a3418)}, {1.0, Rgba::hex(0x2e180a)}});
    cairo_fill(cr);
    cairo_set_line_width(cr, 1.4);
    // Sixty strands of grain, 13 units apart, so the last starts at 767 or near it and the whole
    // height is covered. The noise is taken from seeds 3 to 6, one for each use, so offset, bend
    // and darkness do not follow each other.
    for (int i = 0; i < 60; ++i) {
        const double y = i * 13.0 + hashNoise(3, i) * 6;
        cairo_move_to(cr, 0, y);
        cairo_curve_to(cr, 300, y + 8 * hashNoise(4, i) - 4, 700, y - 8 * hashNoise(5, i) + 4, 1024, y + 2);
        draw::setColor(cr, Rgba{0, 0, 0, 0.12 + 0.1 * hashNoise(6, i)});
        cairo_stroke(cr);
    }
    // Three dark seams at 192, 384 and 576 divide the table into four boards of equal height.
    for (int b = 1; b < 4; ++b) {
        cairo_move_to(cr, 0, b * 192.0);
        cairo_line_to(cr, 1024, b * 192.0);
        draw::setColor(cr, Rgba{0, 0, 0, 0.35});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // A warm glow in the middle that turns into shade towards the edges. The outer radius of 720
    // is more than the 680 units to the farthest corner, so the darkening is still growing when it
    // reaches the corners.
    draw::setRadial(cr, 512, 320, 80, 720, {{0.0, Rgba::hex(0xffd890, 0.22)}, {1.0, Rgba::hex(0x000000, 0.35)}});
    cairo_rectangle(cr, 0, 0, 1024, 768);
    cairo_fill(cr);
    // The scroll's shadow on the table.
    draw::roundedRect(cr, 120, 28, 784, 590, 30);
    draw::setColor(cr, Rgba{0, 0, 0, 0.3});
    cairo_fill(cr);
    // An inkwell and a quill below the map.
    cairo_arc(cr, 860, 690, 34, 0, 2 * M_PI);
    draw::setRadial(cr, 850, 680, 0, 36, {{0.0, Rgba::hex(0x4a5a7a)}, {1.0, Rgba::hex(0x10141e)}});
    cairo_fill(cr);
    // The quill's two edges share both ends, and the upper one bows out further, which leaves a
    // slender blade between them. It comes after the inkwell because its tip at (870, 680) lies
    // over it.
    cairo_move_to(cr, 870, 680);
    cairo_curve_to(cr, 800, 620, 700, 640, 640, 700);
    cairo_curve_to(cr, 720, 660, 800, 660, 870, 680);
    draw::setColor(cr, Rgba::hex(0xf0ece0));
    cairo_fill(cr);
    art::coin(cr, 170, 690, 20);
    art::coin(cr, 200, 705, 20);
    art::gem(cr, 240, 690, 16, Rgba::hex(0x8ff4ff), Rgba::hex(0x1258b8));
}

}  // namespace

// Called once per output size, with scale 1.0 for hd and 0.8 for sd, while the sizes given here
// stay the same. Each entry states its size twice, for the atlas box and for the drawing function;
// the two must agree or the picture is cut off or leaves an empty margin.
bool writeLevelMapArt(const std::filesystem::path& dir, double scale, const FontRegistry& fonts) {
    const auto britannic = fonts.vectorFile("britannic");
    Atlas a("LevelSelectScreen");
    // The fonts are captured by reference here. This holds because the atlas is a local object and
    // is written before the function returns.
    a.add("map", mapgeo::kMapWidth, mapgeo::kMapHeight, [&fonts](cairo_t* cr) { mapPicture(cr, fonts); });
    a.add("scroll", 64, 600, [](cairo_t* cr) { roller(cr, 64, 600); });
    a.add("dot", 52, 52, [](cairo_t* cr) { dot(cr, 52); });
    a.add("locked", 48, 58, [](cairo_t* cr) { padlock(cr, 48, 58, false); });
    a.add("unlocked", 48, 58, [](cairo_t* cr) { padlock(cr, 48, 58, true); });
    a.add("flag", 44, 56, [](cairo_t* cr) { pennant(cr, 44, 56); });
    a.add("exclamation_mark", 26, 26, [&fonts](cairo_t* cr) { exclamation(cr, 26, 26, fonts); });
    a.add("gold_star", 36, 36,
          [](cairo_t* cr) { art::star(cr, 18, 19, 16.5, Rgba::hex(0xffd84a), Rgba::hex(0xc06a00)); });
    // One fog tile fewer than there are scenes, numbered from 1. The number serves as the seed
    // too, so a tile comes out the same on every run and in both sizes.
    for (int k = 1; k <= mapgeo::kScenes - 1; ++k)
        a.add("quad_" + std::to_string(k), 96, 64, [k](cairo_t* cr) { fog(cr, 96, 64, static_cast<unsigned>(k)); });

    // Interface of the map.
    a.add("settingsBtn", 46, 46,
          [](cairo_t* cr) { roundButton(cr, 46, kBlue, [](cairo_t* c, double m) { gear(c, m, 13); }); });
    a.add("fullScreenBtn", 46, 46,
          [](cairo_t* cr) { roundButton(cr, 46, kGreen, [](cairo_t* c, double m) { eye(c, m, 13); }); });
    a.add("achievementBtn", 46, 46,
          [](cairo_t* cr) { roundButton(cr, 46, kPurple, [](cairo_t* c, double m) { trophy(c, m, m + 1, 26); }); });
    a.add("inventoryBtn", 72, 72, [](cairo_t* cr) { bag(cr, 72); });
    a.add("backBtn", 84, 60, [](cairo_t* cr) { backArrow(cr, 84, 60); });
    a.add("coin_material_bg", 110, 30, [](cairo_t* cr) { plateBg(cr, 110, 30); });
    a.add("buyCoinGemBtn", 26, 26, [](cairo_t* cr) { plusButton(cr, 26); });
    a.add("coins", 30, 30, [](cairo_t* cr) { art::coin(cr, 15, 14.5, 13); });
    a.add("gems", 30, 30, [](cairo_t* cr) { art::gem(cr, 15, 14.5, 13, Rgba::hex(0x8ff4ff), Rgba::hex(0x1258b8)); });

    // Scene window and inventory pieces.
    a.add("playBtn", 190, 70, [britannic](cairo_t* cr) { textButton(cr, 190, 70, kGreen, britannic, "PLAY", 40); });
    a.add("mode_bg", 84, 84, [](cairo_t* cr) {
        // The backing is 84 units across and the badges 64, so a badge centred on it leaves 10
        // units of gold all round.
        draw::star(cr, 42, 42, 41, 35, 16);
        draw::setLinear(cr, 0, 0, 0, 84, {{0.0, kGoldLight}, {1.0, kGoldDark}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    a.add("chain", 240, 40, [](cairo_t* cr) { chain(cr, 240, 40); });
    a.add("key", 72, 34, [](cairo_t* cr) { key(cr, 72, 34); });
    addBadges(a, fonts);
    a.add("infoBtn", 28, 28, [britannic](cairo_t* cr) {
        roundButton(cr, 28, kBlue, [britannic](cairo_t* c, double m) {
            outlinedText(c, britannic, 18, "i", m, m, {1, 1, 1, 1}, 1.5);
        });
    });
    a.add("useBtn", 72, 30,
          [](cairo_t* cr) { art::glossyButton(cr, 1, 1, 70, 28, kGreen.top, kGreen.bottom, kGreen.outline); });

    // The trader.
    a.add("charPointer", 30, 22, [](cairo_t* cr) {
        cairo_move_to(cr, 2, 2);
        cairo_line_to(cr, 28, 2);
        cairo_line_to(cr, 15, 20);
        cairo_close_path(cr);
        draw::setLinear(cr, 0, 0, 0, 22, {{0.0, kGoldLight}, {1.0, kGoldDark}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    a.add("charBG", 88, 88, [](cairo_t* cr) {
        // The disc has a radius of 42 and the opening of char_frame one of 40. Laid on the same
        // centre, the disc runs 2 units under the frame and no gap can show.
        cairo_arc(cr, 44, 44, 42, 0, 2 * M_PI);
        draw::setRadial(cr, 38, 34, 0, 46, {{0.0, Rgba::hex(0xfff4d0)}, {1.0, Rgba::hex(0xd0a060)}});
        cairo_fill(cr);
    });
    a.add("char_frame", 96, 96, [](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_arc(cr, 48, 48, 46, 0, 2 * M_PI);
        cairo_new_sub_path(cr);
        // As with the key's ring, the inner circle runs backwards so that the fill leaves a hole
        // for the portrait.
        cairo_arc_negative(cr, 48, 48, 40, 2 * M_PI, 0);
        draw::setLinear(cr, 0, 0, 0, 96, {{0.0, kGoldLight}, {0.5, kGold}, {1.0, kGoldDark}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    // The name ribbon under a quest portrait: red while the quest runs, green when its reward waits.
    auto ribbon = [](cairo_t* cr, Rgba top, Rgba bottom) {
        // The ends at x = 2 and x = 102 are notched 10 units deep, to 12 and 92. The shape keeps
        // to y 6 to 24 of a box 28 high, leaving room for the outline. Both ribbons use this one
        // outline, so they can replace each other in place.
        cairo_move_to(cr, 2, 6);
        cairo_line_to(cr, 102, 6);
        cairo_line_to(cr, 92, 14);
        cairo_line_to(cr, 102, 24);
        cairo_line_to(cr, 2, 24);
        cairo_line_to(cr, 12, 14);
        cairo_close_path(cr);
        draw::setLinear(cr, 0, 6, 0, 24, {{0.0, top}, {1.0, bottom}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    };
    a.add("frame_edit", 104, 28, [ribbon](cairo_t* cr) { ribbon(cr, Rgba::hex(0xd0303a), Rgba::hex(0x7a0a18)); });
    a.add("green_frame", 104, 28, [ribbon](cairo_t* cr) { ribbon(cr, Rgba::hex(0x5ad04a), Rgba::hex(0x1a7a18)); });
    // This list decides which portraits exist: a case in personFor alone makes no picture. The id
    // is copied into the callback, since the loop variable changes with each round.
    for (int id : mapgeo::kPortraits)
        a.add("char_" + std::to_string(id), 84, 92, [id](cairo_t* cr) { bust(cr, 84, 92, personFor(id)); });

    // The third argument is the atlas width, here 2048.
    bool ok = a.write(dir, scale, 2048);
    // The call stands before && so that the background is still written when the atlas has failed;
    // the result is true only if both succeeded.
    ok = writePicture(dir / "LevelSelectScreen_BG.jpg", 1024, 768, scale, background, true) && ok;
    return ok;
}

}  // namespace contentgen
