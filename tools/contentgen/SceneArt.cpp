/*
 * Paints one of fifteen room or landscape backdrops with cairo, picked by number, on a fixed 824
 * by 600 picture. The entry point at the end seeds one generator, clips to the picture and calls a
 * scene painter, which puts the picture together from the small part painters above it. Nothing is
 * masked or sorted by depth, so the order of calls in a scene is its depth order, from the far
 * wall or sky to the darkened edges laid on last. The parts share the cairo context and expect an
 * empty current path, which their last fill or stroke leaves empty again. They also share the
 * generator, so a random draw added in one part changes what is painted after it.
 */
#include "SceneArt.h"

#include "ArtKit.h"
#include "Canvas.h"

#include "runtime/core/Random.h"

#include <algorithm>
#include <cmath>

namespace contentgen {

namespace {

// The scene painters place their parts with literal coordinates in this space, so changing the
// size alone would leave furniture and floors where they were.
constexpr double W = 824, H = 600;

using R = rt::Random;

// Scales one draw linearly onto the span from a to b: a draw of 0.25 between 40 and 56 gives 44.
// Each call moves the shared generator on by one step.
double rnd(R& r, double a, double b) { return a + (b - a) * r.nextDouble(); }

// Fills the current path and clears it, as cairo_fill does. Where an outline must follow, the
// callers use cairo_fill_preserve instead.
void fill(cairo_t* cr, const Rgba& c) {
    draw::setColor(cr, c);
    cairo_fill(cr);
}

// Strokes whatever path is current in dark brown and clears it. The colour and line width stay set
// in the context afterwards, so a caller that goes on stroking sets its own.
void strokeInk(cairo_t* cr, double width, double alpha = 0.7) {
    draw::setColor(cr, Rgba{0.1, 0.05, 0.02, alpha});
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Short translucent strokes of colours near `base`: the brushed look of a painted surface.
void brush(cairo_t* cr, double x, double y, double w, double h, const Rgba& base, int count, R& r, double len = 18,
           double alpha = 0.12) {
    // The clip keeps strokes that start near the edge from running out of the rectangle. It can be
    // undone only by the matching restore, which also brings back the old line cap.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        const double px = rnd(r, x, x + w), py = rnd(r, y, y + h);
        // Half a radian either way is about 29 degrees, so strokes stay close to horizontal. With
        // the default len of 18 they are 9 to 27 long.
        const double a = rnd(r, -0.5, 0.5), l = rnd(r, len * 0.5, len * 1.5);
        const double t = rnd(r, -0.18, 0.18);
        // The sign of t picks the direction and its size the amount, so neither function gets a
        // negative value: t = -0.1 becomes darker(0.1).
        const Rgba c = t > 0 ? base.lighter(t) : base.darker(-t);
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px + std::cos(a) * l, py + std::sin(a) * l);
        draw::setColor(cr, c.withAlpha(alpha));
        cairo_set_line_width(cr, rnd(r, 2, 6));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void vertical(cairo_t* cr, double x, double y, double w, double h, const Rgba& top, const Rgba& bottom) {
    cairo_rectangle(cr, x, y, w, h);
    // The gradient is set in absolute coordinates and not relative to the rectangle, so it must
    // start at y. The two x values are equal, which makes it purely vertical.
    draw::setLinear(cr, 0, y, 0, y + h, {{0, top}, {1, bottom}});
    cairo_fill(cr);
}

// ---- Room parts --------------------------------------------------------------------------

void stoneWall(cairo_t* cr, double x, double y, double w, double h, const Rgba& c, R& r) {
    // This ground stays visible between the stones, which are inset by 2 on each side, and so
    // serves as the mortar.
    vertical(cr, x, y, w, h, c.lighter(0.05), c.darker(0.15));
    const double rowH = 38;
    // The last row is not cut off at the bottom. A wall from 0 with height 430 gets twelve rows,
    // the last from 418 to 456, so whatever stands below, such as the floor at 430 in hallway, has
    // to be painted after it.
    for (double ry = y; ry < y + h; ry += rowH) {
        // Starting each row up to 50 to the left of the wall staggers the upright joints, which
        // would otherwise line up at the left edge.
        double bx = x - rnd(r, 0, 50);
        while (bx < x + w) {
            const double bw = rnd(r, 55, 95);
            // Drawn once for each stone and used by both gradient stops below, so a stone is
            // lighter or darker as a whole and keeps its shading from top to bottom.
            const double t = rnd(r, -0.12, 0.12);
            draw::roundedRect(cr, bx + 2, ry + 2, bw - 4, rowH - 4, 5);
            draw::setLinear(cr, 0, ry, 0, ry + rowH,
                            {{0, (t > 0 ? c.lighter(t) : c.darker(-t)).lighter(0.08)},
                             {1, (t > 0 ? c.lighter(t) : c.darker(-t)).darker(0.12)}});
            cairo_fill_preserve(cr);
            draw::setColor(cr, c.darker(0.5).withAlpha(0.5));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            bx += bw;
        }
    }
    // The number of strokes follows the area, which keeps the texture equally dense on small and
    // large walls: 824 by 430 gives 393 strokes.
    brush(cr, x, y, w, h, c, static_cast<int>(w * h / 900), r, 14, 0.1);
}

void wallpaper(cairo_t* cr, double x, double y, double w, double h, const Rgba& a, const Rgba& b, R& r) {
    vertical(cr, x, y, w, h, a.lighter(0.05), a.darker(0.1));
    // The pattern repeats every 44: a stripe of 18, then a gap of 26. The stars sit at 31, which
    // is 18 + 13, the middle of the gap.
    for (double sx = x; sx < x + w; sx += 44) {
        cairo_rectangle(cr, sx, y, 18, h);
        draw::setColor(cr, b.withAlpha(0.35));
        cairo_fill(cr);
        for (double sy = y + 20; sy < y + h; sy += 56) {
            draw::star(cr, sx + 31, sy, 7, 3, 4);
            draw::setColor(cr, b.lighter(0.3).withAlpha(0.45));
            cairo_fill(cr);
        }
    }
    // Brushing comes last so that the strokes run over stripes and stars alike and tie them into
    // one surface.
    brush(cr, x, y, w, h, a, static_cast<int>(w * h / 900), r, 20, 0.07);
}

void tileWall(cairo_t* cr, double x, double y, double w, double h, const Rgba& c, R& r) {
    vertical(cr, x, y, w, h, c, c.darker(0.1));
    // The pitch of the grid. Each tile is inset by 1.5 on every side, so it measures 31 and leaves
    // a joint of 3 in which the background gradient shows.
    const double s = 34;
    for (double ty = y; ty < y + h; ty += s)
        for (double tx = x; tx < x + w; tx += s) {
            const double t = rnd(r, -0.08, 0.08);
            cairo_rectangle(cr, tx + 1.5, ty + 1.5, s - 3, s - 3);
            draw::setColor(cr, (t > 0 ? c.lighter(t) : c.darker(-t)));
            cairo_fill(cr);
            // A faint white bar 20 wide and 4 high near the tile's upper left corner, which reads
            // as a glaze catching the light.
            cairo_rectangle(cr, tx + 4, ty + 4, s - 14, 4);
            draw::setColor(cr, Rgba{1, 1, 1, 0.18});
            cairo_fill(cr);
        }
    brush(cr, x, y, w, h, c, static_cast<int>(w * h / 1200), r, 14, 0.08);
}

void woodPanels(cairo_t* cr, double x, double y, double w, double h, const Rgba& c, R& r) {
    vertical(cr, x, y, w, h, c.lighter(0.05), c.darker(0.2));
    const double pw = 92;
    // Panels are 76 wide on a pitch of 92, leaving 16 between them. Stopping 20 before the right
    // edge avoids a sliver: at width 824 the ninth panel starts at 744 and ends at 820, and a
    // tenth at 836 is not begun.
    for (double px = x + 8; px < x + w - 20; px += pw) {
        draw::roundedRect(cr, px, y + 12, pw - 16, h - 24, 4);
        draw::setLinear(cr, px, 0, px + pw, 0, {{0, c.darker(0.18)}, {0.5, c.lighter(0.04)}, {1, c.darker(0.22)}});
        cairo_fill_preserve(cr);
        strokeInk(cr, 2, 0.4);
    }
    brush(cr, x, y, w, h, c, static_cast<int>(w * h / 700), r, 30, 0.09);
    // The top rail is painted after the brushing, so its edge stays sharp.
    cairo_rectangle(cr, x, y, w, 8);
    fill(cr, c.darker(0.35));
}

// A floor in perspective from y0 to the bottom: boards or flagstones running to a vanishing
// point above the picture's middle.
void floorBoards(cairo_t* cr, double y0, const Rgba& c, R& r, bool stone = false) {
    vertical(cr, 0, y0, W, H - y0, c.darker(0.2), c.lighter(0.05));
    // The lines between the boards meet at this point, 260 above the floor's far edge. A larger
    // distance would make the floor look seen from higher up.
    const double vx = W / 2, vy = y0 - 260;
    cairo_set_line_width(cr, 2);
    // bx runs along the bottom edge of the picture. It starts and ends 600 outside because the
    // lines draw together towards the far edge, where the corners would otherwise stay bare.
    for (double bx = -600; bx <= W + 600; bx += stone ? 90 : 60) {
        // How far the far edge lies on the way from the vanishing point to the bottom. For y0 =
        // 440 this is 260 / 420, about 0.62, so the line that ends at x = 0 on the bottom starts
        // at about x = 157 on the far edge.
        const double t0 = (y0 - vy) / (H - vy);
        cairo_move_to(cr, vx + (bx - vx) * t0, y0);
        cairo_line_to(cr, bx, H);
        draw::setColor(cr, c.darker(0.45).withAlpha(0.55));
        cairo_stroke(cr);
    }
    // Cross lines lie further apart as they come nearer, each gap 1.35 times the last. Boards from
    // 440 get lines at 440, 466, about 501 and about 548, and the next would fall below the
    // picture.
    double y = y0;
    double step = stone ? 18 : 26;
    while (y < H) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
        // Across boards these lines are only a hint of shading, while between flagstones they are
        // real joints and so more than twice as strong.
        draw::setColor(cr, c.darker(0.4).withAlpha(stone ? 0.5 : 0.2));
        cairo_stroke(cr);
        y += step;
        step *= 1.35;
    }
    brush(cr, 0, y0, W, H - y0, c, static_cast<int>(W * (H - y0) / 500), r, 30, 0.1);
    // Skirting.
    cairo_rectangle(cr, 0, y0 - 6, W, 10);
    // The strip reaches from 6 above the far edge to 4 below it and covers the seam where wall and
    // floor meet. That is why scenes paint the wall before the floor.
    draw::setLinear(cr, 0, y0 - 6, 0, y0 + 4, {{0, c.darker(0.2)}, {1, c.darker(0.5)}});
    cairo_fill(cr);
}

// The far edge is 0.76 of the near edge, which lays the rug flat on the floor: 560 wide in front
// gives about 426 at the back. cx and cy are the middle of the shape.
void rug(cairo_t* cr, double cx, double cy, double w, double h, const Rgba& c) {
    cairo_move_to(cr, cx - w * 0.38, cy - h / 2);
    cairo_line_to(cr, cx + w * 0.38, cy - h / 2);
    cairo_line_to(cr, cx + w / 2, cy + h / 2);
    cairo_line_to(cr, cx - w / 2, cy + h / 2);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, cy - h / 2, 0, cy + h / 2, {{0, c.darker(0.25)}, {1, c}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, palette::kGold.withAlpha(0.8));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    // Cairo transforms points as they are added to the path, so a unit circle under this scale
    // becomes an ellipse. The scale is dropped before the stroke, or the line would be stretched
    // along with it.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, w * 0.22, h * 0.28);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    draw::setColor(cr, palette::kGold.withAlpha(0.45));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// x, y, w and h describe the opening; frame and sill reach beyond it. The top is a half circle of
// radius w / 2 whose ends lie at y + w / 2, so h has to be at least half of w.
void windowArch(cairo_t* cr, double x, double y, double w, double h, const Rgba& sky, bool night = false) {
    // Stone frame, sky, mullions and a beam of light falling into the room.
    cairo_new_path(cr);
    cairo_move_to(cr, x - 12, y + h + 12);
    cairo_line_to(cr, x - 12, y + w / 2);
    // With y pointing down, the arc from pi to two pi passes over the top. Adding 12 to the same
    // centre's radius keeps the frame equally thick around the curve and down the sides.
    cairo_arc(cr, x + w / 2, y + w / 2, w / 2 + 12, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w + 12, y + h + 12);
    cairo_close_path(cr);
    fill(cr, Rgba::hex(0x8a8070));
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + w / 2);
    cairo_arc(cr, x + w / 2, y + w / 2, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    // By day the sky pales strongly towards the horizon, by night only a little, so that the pane
    // stays dark.
    draw::setLinear(cr, 0, y, 0, y + h, {{0, sky}, {1, night ? sky.lighter(0.2) : sky.lighter(0.55)}});
    cairo_fill_preserve(cr);
    strokeInk(cr, 3, 0.6);
    // strokeInk has left its own width and colour behind, so both are set again for the mullions.
    cairo_set_line_width(cr, 5);
    draw::setColor(cr, Rgba::hex(0x3a2a1a));
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + h * 0.55);
    cairo_line_to(cr, x + w, y + h * 0.55);
    cairo_stroke(cr);
    if (night) {
        // The disc sits left of the upright mullion and above the cross bar, so neither cuts it.
        // In a window 130 by 220 it is centred 39 across and 58.5 down with radius 13, while the
        // bars lie at 65 and 121.
        cairo_arc(cr, x + w * 0.3, y + w * 0.45, w * 0.1, 0, 2 * M_PI);
        fill(cr, Rgba::hex(0xfff6c8));
    }
    // Sill.
    cairo_rectangle(cr, x - 18, y + h + 8, w + 36, 12);
    fill(cr, Rgba::hex(0x9a9080));
}

// A slanted patch of light that starts at full alpha and fades to nothing at its lower end. dx
// moves the lower edge sideways, to the left when negative. Scenes call it after the floor so that
// the light falls across the boards.
void lightBeam(cairo_t* cr, double x, double y, double w, double h, double dx, double alpha) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x + w + dx, y + h);
    cairo_line_to(cr, x + dx, y + h);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, y, 0, y + h, {{0, Rgba{1, 0.96, 0.8, alpha}}, {1, Rgba{1, 0.96, 0.8, 0}}});
    cairo_fill(cr);
}

void book(cairo_t* cr, double x, double y, double w, double h, const Rgba& c) {
    cairo_rectangle(cr, x, y, w, h);
    // Dark at both sides with a light streak left of the middle, which makes the flat rectangle
    // look like a rounded spine.
    draw::setLinear(cr, x, 0, x + w, 0, {{0, c.darker(0.3)}, {0.4, c.lighter(0.12)}, {1, c.darker(0.35)}});
    cairo_fill_preserve(cr);
    strokeInk(cr, 1, 0.5);
    cairo_rectangle(cr, x + 1, y + h * 0.18, w - 2, 3);
    cairo_rectangle(cr, x + 1, y + h * 0.75, w - 2, 3);
    fill(cr, palette::kGold.withAlpha(0.7));
}

// bookRow picks from these with a number from 0 to 6, so its range has to change together with the
// length of this list.
const Rgba kBookColours[] = {Rgba::hex(0x8a1a1a), Rgba::hex(0x1a4a8a), Rgba::hex(0x1a6a3a), Rgba::hex(0x6a3a8a),
                             Rgba::hex(0x9a6a1a), Rgba::hex(0x3a2a1a), Rgba::hex(0xa04a2a)};

// y is the surface the books stand on, not their top. Heights differ from 40 to 56 and are
// measured upwards from it.
void bookRow(cairo_t* cr, double x, double y, double w, R& r) {
    double bx = x + 2;
    // A book may begin just before this limit and be up to 17 wide, so it can pass x + w by as
    // much as 7. In bookcase that still lies on the side of the frame, which is 12 wide.
    while (bx < x + w - 10) {
        const double bw = rnd(r, 9, 17), bh = rnd(r, 40, 56);
        // About one try in ten leaves a gap, though not within the last 30. The size of a book has
        // already been drawn by then and is dropped.
        if (r.nextDouble() < 0.1 && bx + 30 < x + w) {
            bx += rnd(r, 10, 26);  // a gap
            continue;
        }
        book(cr, bx, y - bh, bw, bh, kBookColours[r.range(0, 6)]);
        bx += bw + 0.5;
    }
}

// y is the upper surface, the same height that bookRow takes. The board is 10 thick, and the
// shadow below it adds another 8.
void shelfBoard(cairo_t* cr, double x, double y, double w, const Rgba& wood) {
    cairo_rectangle(cr, x, y, w, 10);
    draw::setLinear(cr, 0, y, 0, y + 10, {{0, wood.lighter(0.15)}, {1, wood.darker(0.3)}});
    cairo_fill_preserve(cr);
    strokeInk(cr, 1.5, 0.6);
    cairo_rectangle(cr, x, y + 10, w, 8);
    draw::setColor(cr, Rgba{0, 0, 0, 0.22});
    cairo_fill(cr);
}

// fullness is the chance that a shelf holds books at all. It does not thin out a row: at 0.6 about
// four shelves in ten stay empty and the others are as full as ever.
void bookcase(cairo_t* cr, double x, double y, double w, double h, const Rgba& wood, R& r, double fullness = 0.8) {
    cairo_rectangle(cr, x, y, w, h);
    draw::setLinear(cr, x, 0, x + w, 0, {{0, wood.darker(0.3)}, {0.5, wood}, {1, wood.darker(0.35)}});
    cairo_fill_preserve(cr);
    strokeInk(cr, 3);
    cairo_rectangle(cr, x + 12, y + 14, w - 24, h - 24);
    fill(cr, wood.darker(0.6));
    // One shelf for about every 78 of inner height, but at least two. A height of 430 leaves 406
    // inside, which gives five shelves 81.2 apart, enough for the tallest book of 56 above the
    // board and shadow of 18.
    const int shelves = std::max(2, static_cast<int>((h - 24) / 78));
    const double sh = (h - 24) / shelves;
    for (int i = 1; i <= shelves; ++i) {
        const double sy = y + 14 + sh * i - 6;
        // Books go in before their board, so the board's edge covers the lower outline of the
        // spines.
        if (r.nextDouble() < fullness) bookRow(cr, x + 12, sy, w - 24, r);
        shelfBoard(cr, x + 10, sy, w - 20, wood);
    }
    brush(cr, x, y, w, h, wood, static_cast<int>(w * h / 1500), r, 14, 0.06);
}

// y is the far edge of the top and y + depth the near one. legH counts from the near edge, and the
// front edge hides the first 16 of it, so legs of 70 show 54.
void table(cairo_t* cr, double x, double y, double w, double depth, double legH, const Rgba& wood) {
    // Legs, then the top seen slightly from above, then its front edge.
    for (double lx : {x + 14, x + w - 30}) {
        cairo_rectangle(cr, lx, y + depth, 16, legH);
        draw::setLinear(cr, lx, 0, lx + 16, 0, {{0, wood.darker(0.2)}, {1, wood.darker(0.5)}});
        cairo_fill(cr);
    }
    // The far edge is drawn in by 22 on each side, which tilts the top towards the viewer.
    cairo_move_to(cr, x + 22, y);
    cairo_line_to(cr, x + w - 22, y);
    cairo_line_to(cr, x + w, y + depth);
    cairo_line_to(cr, x, y + depth);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, y, 0, y + depth, {{0, wood.darker(0.1)}, {1, wood.lighter(0.12)}});
    cairo_fill_preserve(cr);
    strokeInk(cr, 2, 0.5);
    cairo_rectangle(cr, x, y + depth, w, 16);
    draw::setLinear(cr, 0, y + depth, 0, y + depth + 16, {{0, wood.darker(0.15)}, {1, wood.darker(0.45)}});
    cairo_fill_preserve(cr);
    strokeInk(cr, 2, 0.5);
}

void desk(cairo_t* cr, double x, double y, double w, double depth, double h, const Rgba& wood) {
    // A leg height of zero makes the legs empty rectangles that paint nothing, so table supplies
    // only the top and its front edge. The body below starts 16 lower, right under that edge.
    table(cr, x, y, w, depth, 0, wood);
    cairo_rectangle(cr, x + 6, y + depth + 16, w - 12, h);
    draw::setLinear(cr, 0, y + depth, 0, y + depth + h, {{0, wood.darker(0.25)}, {1, wood.darker(0.5)}});
    cairo_fill_preserve(cr);
    strokeInk(cr, 2, 0.5);
    const int drawers = 3;
    for (int i = 0; i < drawers; ++i) {
        // Three equal drawers share the width less 20 on each side. At w = 460 each gets 140, and
        // its front is 132 wide after the inset of 4.
        const double dw = (w - 40) / drawers, dx = x + 20 + i * dw;
        draw::roundedRect(cr, dx + 4, y + depth + 28, dw - 8, h * 0.35, 4);
        draw::setColor(cr, wood.darker(0.1));
        cairo_fill_preserve(cr);
        strokeInk(cr, 1.5, 0.5);
        // 0.175 is half of the drawer's 0.35 of the height, which centres the knob.
        cairo_arc(cr, dx + dw / 2, y + depth + 28 + h * 0.175, 4, 0, 2 * M_PI);
        fill(cr, palette::kGold);
    }
}

// cx and cy mark the body of the flame, which reaches from s above to half of s below. A halo of
// three times s is painted first so that the flame stands out in front of it.
void candleFlame(cairo_t* cr, double cx, double cy, double s) {
    draw::setRadial(cr, cx, cy, 1, s * 3, {{0, Rgba{1, 0.85, 0.4, 0.55}}, {1, Rgba{1, 0.6, 0.1, 0}}});
    cairo_arc(cr, cx, cy, s * 3, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_move_to(cr, cx, cy - s);
    // Two curves that mirror each other about cx meet in a point at the top and a round base at
    // the bottom.
    cairo_curve_to(cr, cx + s * 0.6, cy - s * 0.2, cx + s * 0.5, cy + s * 0.5, cx, cy + s * 0.5);
    cairo_curve_to(cr, cx - s * 0.5, cy + s * 0.5, cx - s * 0.6, cy - s * 0.2, cx, cy - s);
    draw::setLinear(cr, 0, cy - s, 0, cy + s * 0.5, {{0, Rgba::hex(0xfff2a0)}, {1, Rgba::hex(0xff8a1a)}});
    cairo_fill(cr);
}

// Placed by its flame and not by its foot, so a scene can give the very point where an effect
// burns. The wax begins 8 lower and the foot lies at flameY + 8 + h: in queenDesk 312 + 8 + 40 =
// 360, on a desk top that spans 300 to 370.
void candle(cairo_t* cr, double cx, double flameY, double h) {
    cairo_rectangle(cr, cx - 6, flameY + 8, 12, h);
    draw::setLinear(cr, cx - 6, 0, cx + 6, 0,
                    {{0, Rgba::hex(0xe8dcc0)}, {0.4, Rgba::hex(0xfff8e8)}, {1, Rgba::hex(0xc8b890)}});
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, flameY + 8 + h);
    // The holder is a unit circle scaled to a flat ellipse, 32 wide and 10 high, and covers the
    // lower end of the wax.
    cairo_scale(cr, 16, 5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fill(cr, palette::kGoldDark);
    candleFlame(cr, cx, flameY, 8);
}

void torch(cairo_t* cr, double cx, double flameY) {
    // A wall sconce: iron bracket, a wooden shaft and its flame.
    cairo_move_to(cr, cx - 8, flameY + 8);
    cairo_line_to(cr, cx + 8, flameY + 8);
    cairo_line_to(cr, cx + 4, flameY + 60);
    cairo_line_to(cr, cx - 4, flameY + 60);
    cairo_close_path(cr);
    fill(cr, Rgba::hex(0x5a3a1a));
    cairo_rectangle(cr, cx - 12, flameY + 50, 24, 8);
    fill(cr, Rgba::hex(0x2a2a2a));
    cairo_rectangle(cr, cx - 3, flameY + 58, 6, 20);
    fill(cr, Rgba::hex(0x2a2a2a));
    // At size 14 the flame ends 7 below flameY, just above the shaft, which begins at 8.
    candleFlame(cr, cx, flameY, 14);
}

void fireplace(cairo_t* cr, double x, double y, double w, double h, R& r) {
    stoneWall(cr, x, y, w, h, Rgba::hex(0x9a8a78), r);
    // The mantel is wider than the chimney breast and is painted after it, so it covers the upper
    // edge of the first row of stones.
    cairo_rectangle(cr, x - 16, y - 8, w + 32, 22);
    fill(cr, Rgba::hex(0x6a4a2a));
    const double ox = x + w * 0.18, ow = w * 0.64, oy = y + h * 0.3;
    cairo_move_to(cr, ox, y + h);
    cairo_line_to(cr, ox, oy + ow * 0.3);
    // Both control points lie at oy, but a curve of this kind only gets three quarters of the way
    // up to them. The top of the opening is therefore 0.075 of ow below oy, about 13 when w is
    // 270.
    cairo_curve_to(cr, ox, oy, ox + ow, oy, ox + ow, oy + ow * 0.3);
    cairo_line_to(cr, ox + ow, y + h);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, oy, 0, y + h, {{0, Rgba::hex(0x0a0604)}, {1, Rgba::hex(0x3a1a08)}});
    cairo_fill(cr);
    // The ember light is painted through a plain rectangle that also covers the corners beside the
    // arch. It fades out before it gets there: at 270 by 320 it ends about 196 below y, while the
    // curve begins at about 148.
    draw::setRadial(cr, ox + ow / 2, y + h - 20, 4, ow * 0.6, {{0, Rgba{1, 0.7, 0.2, 0.8}}, {1, Rgba{1, 0.4, 0, 0}}});
    cairo_rectangle(cr, ox, oy, ow, y + h - oy);
    cairo_fill(cr);
    // Five flames stand from 0.25 to 0.73 of the opening's width. Every second one is 8 higher,
    // which breaks up the row.
    for (int i = 0; i < 5; ++i) candleFlame(cr, ox + ow * (0.25 + i * 0.12), y + h - 26 - (i % 2) * 8, 14);
}

// y is about the level of the mattress: the head end rises 90 above it, and h runs down to the
// foot. The parts overlap from back to front: posts, headboard, pillows, cover.
void bed(cairo_t* cr, double x, double y, double w, double h, const Rgba& cloth, const Rgba& wood) {
    cairo_rectangle(cr, x, y - 90, 22, h + 90);
    cairo_rectangle(cr, x + w - 22, y - 90, 22, h + 90);
    fill(cr, wood.darker(0.2));
    draw::roundedRect(cr, x + 10, y - 70, w - 20, 90, 30);
    draw::setLinear(cr, 0, y - 70, 0, y + 20, {{0, wood.lighter(0.1)}, {1, wood.darker(0.3)}});
    cairo_fill_preserve(cr);
    strokeInk(cr, 2.5);
    for (int i = 0; i < 2; ++i) {
        // Two pillows with 30 between them. At w = 400 they are 140 wide and start 40 and 210 from
        // the left side.
        draw::roundedRect(cr, x + 40 + i * (w / 2 - 30), y - 10, w / 2 - 60, 44, 20);
        draw::setLinear(cr, 0, y - 10, 0, y + 34, {{0, Rgba::hex(0xffffff)}, {1, Rgba::hex(0xd8d0c8)}});
        cairo_fill_preserve(cr);
        strokeInk(cr, 1.5, 0.4);
    }
    // The upper hem waves around y + 36, close to where the pillows end at y + 34, and is painted
    // over them so that they seem tucked in.
    cairo_move_to(cr, x + 14, y + 36);
    cairo_curve_to(cr, x + w * 0.3, y + 26, x + w * 0.7, y + 46, x + w - 14, y + 36);
    cairo_line_to(cr, x + w - 6, y + h);
    cairo_line_to(cr, x + 6, y + h);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, y + 30, 0, y + h, {{0, cloth.lighter(0.15)}, {1, cloth.darker(0.35)}});
    cairo_fill_preserve(cr);
    strokeInk(cr, 2, 0.5);
    cairo_set_line_width(cr, 3);
    // One darker fold every 70, each a slightly bent line, so the cover does not look like a flat
    // board.
    for (double fx = x + 60; fx < x + w - 40; fx += 70) {
        cairo_move_to(cr, fx, y + 50);
        cairo_curve_to(cr, fx + 10, y + h * 0.5, fx - 8, y + h * 0.7, fx + 6, y + h - 4);
        draw::setColor(cr, cloth.darker(0.4).withAlpha(0.4));
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, x + 6, y + h * 0.5, w - 12, 10);
    fill(cr, palette::kGold.withAlpha(0.7));
}

// The curtain hangs from the top edge of the picture, so h is also the y of its hem. It is painted
// after the window it frames.
void curtain(cairo_t* cr, double x, double w, double h, const Rgba& c, bool left) {
    cairo_move_to(cr, x, 0);
    cairo_line_to(cr, x + w, 0);
    if (left)
        cairo_curve_to(cr, x + w * 0.6, h * 0.45, x + w * 0.15, h * 0.6, x + w * 0.35, h);
    else
        cairo_curve_to(cr, x + w * 0.4, h * 0.45, x + w * 0.85, h * 0.6, x + w * 0.65, h);
    cairo_line_to(cr, left ? x : x + w, h);
    cairo_close_path(cr);
    // Dark and light stops take turns across the width and give the look of folds without any
    // lines being drawn.
    draw::setLinear(cr, x, 0, x + w, 0,
                    {{0, c.darker(0.3)},
                     {0.2, c.lighter(0.1)},
                     {0.4, c.darker(0.25)},
                     {0.6, c.lighter(0.05)},
                     {0.8, c.darker(0.3)},
                     {1, c}});
    cairo_fill(cr);
}

// Built like windowArch, with a frame of 16 around a dark opening, and needs h to be at least half
// of w for the same reason. y + h should meet the line where the floor begins.
void arch(cairo_t* cr, double x, double y, double w, double h, const Rgba& stone) {
    cairo_move_to(cr, x - 16, y + h);
    cairo_line_to(cr, x - 16, y + w / 2);
    cairo_arc(cr, x + w / 2, y + w / 2, w / 2 + 16, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w + 16, y + h);
    cairo_close_path(cr);
    fill(cr, stone.lighter(0.15));
    cairo_move_to(cr, x, y + h);
    cairo_line_to(cr, x, y + w / 2);
    cairo_arc(cr, x + w / 2, y + w / 2, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + w, y + h);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, y, 0, y + h, {{0, Rgba::hex(0x120c08)}, {1, Rgba::hex(0x3a2a1c)}});
    cairo_fill(cr);
}

void banner(cairo_t* cr, double x, double y, double w, double h, const Rgba& c) {
    cairo_rectangle(cr, x - 8, y - 6, w + 16, 8);
    fill(cr, palette::kGoldDark);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x + w, y);
    cairo_line_to(cr, x + w, y + h);
    // The middle of the lower edge is pulled up by 0.4 of the width and leaves two points. At 60
    // by 140 the notch reaches up to 116 below the top.
    cairo_line_to(cr, x + w / 2, y + h - w * 0.4);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
    draw::setLinear(cr, x, 0, x + w, 0, {{0, c.darker(0.3)}, {0.5, c.lighter(0.1)}, {1, c.darker(0.3)}});
    cairo_fill_preserve(cr);
    strokeInk(cr, 2, 0.5);
    art::crown(cr, x + w / 2, y + h * 0.35, w * 0.5, palette::kGoldLight, palette::kGoldDark);
}

void spearRack(cairo_t* cr, double x, double y, double w, double h) {
    // One spear every 34, starting 18 in. A rack 230 wide holds six, at 18 to 188.
    for (double sx = x + 18; sx < x + w - 10; sx += 34) {
        cairo_move_to(cr, sx, y + 30);
        cairo_line_to(cr, sx, y + h);
        cairo_set_line_width(cr, 6);
        draw::setColor(cr, Rgba::hex(0x6a4020));
        cairo_stroke(cr);
        // The head is 32 tall and the shaft begins at 30, so the two overlap by 2 and no gap shows
        // between them.
        cairo_move_to(cr, sx, y);
        cairo_line_to(cr, sx + 9, y + 32);
        cairo_line_to(cr, sx - 9, y + 32);
        cairo_close_path(cr);
        draw::setLinear(cr, sx - 9, 0, sx + 9, 0, {{0, Rgba::hex(0xe8eef2)}, {1, Rgba::hex(0x6a747c)}});
        cairo_fill(cr);
    }
    // The rail is painted last and crosses in front of the shafts, as if it held them to the wall.
    cairo_rectangle(cr, x, y + h * 0.55, w, 14);
    fill(cr, Rgba::hex(0x4a2a12));
}

void crate(cairo_t* cr, double x, double y, double w, double h, const Rgba& wood) {
    cairo_rectangle(cr, x, y, w, h);
    draw::setLinear(cr, 0, y, 0, y + h, {{0, wood.lighter(0.1)}, {1, wood.darker(0.3)}});
    cairo_fill_preserve(cr);
    strokeInk(cr, 2.5);
    cairo_set_line_width(cr, 8);
    draw::setColor(cr, wood.darker(0.25));
    // The stroke is 8 wide and centred on a path inset by 5, so the frame covers 1 to 9 inside the
    // edge and leaves the dark outline visible.
    cairo_rectangle(cr, x + 5, y + 5, w - 10, h - 10);
    cairo_stroke(cr);
    cairo_move_to(cr, x + 8, y + 8);
    cairo_line_to(cr, x + w - 8, y + h - 8);
    cairo_stroke(cr);
}

// A barrel seen from its end. Here r is the radius and not the generator; nothing in this part is
// random.
void cask(cairo_t* cr, double cx, double cy, double r, const Rgba& wood) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    draw::setRadial(cr, cx - r * 0.2, cy - r * 0.2, 2, r, {{0, wood.lighter(0.15)}, {1, wood.darker(0.35)}});
    cairo_fill_preserve(cr);
    strokeInk(cr, 3);
    cairo_arc(cr, cx, cy, r * 0.82, 0, 2 * M_PI);
    cairo_set_line_width(cr, 5);
    draw::setColor(cr, Rgba::hex(0x3a3a40));
    cairo_stroke(cr);
    // Each pass adds a whole diameter, so half a turn is enough: 0, 45, 90 and 135 degrees give
    // the eight spokes. They are gathered in one path and stroked together below.
    for (double a = 0; a < M_PI; a += M_PI / 4) {
        cairo_move_to(cr, cx + std::cos(a) * r * 0.8, cy + std::sin(a) * r * 0.8);
        cairo_line_to(cr, cx - std::cos(a) * r * 0.8, cy - std::sin(a) * r * 0.8);
    }
    cairo_set_line_width(cr, 1.5);
    draw::setColor(cr, wood.darker(0.5).withAlpha(0.5));
    cairo_stroke(cr);
}

// ---- Outdoor parts -----------------------------------------------------------------------

void sky(cairo_t* cr, double h, const Rgba& top, const Rgba& bottom, R& r) {
    // The gradient covers only the upper h of the picture. What is painted next has to start above
    // that line everywhere, or an unpainted strip is left.
    vertical(cr, 0, 0, W, h, top, bottom);
    for (int i = 0; i < 5; ++i) {
        const double cx = rnd(r, 40, W - 40), cy = rnd(r, 30, h * 0.6);
        // A cloud is five flat ellipses scattered around one centre. They are translucent, so it
        // grows denser where they overlap and stays thin at its rim.
        for (int k = 0; k < 5; ++k) {
            cairo_save(cr);
            cairo_translate(cr, cx + rnd(r, -50, 50), cy + rnd(r, -8, 8));
            cairo_scale(cr, rnd(r, 30, 55), rnd(r, 12, 20));
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            draw::setColor(cr, Rgba{1, 1, 1, 0.35});
            cairo_fill(cr);
        }
    }
}

// Fills everything from the ridge down to the bottom of the picture, so farther hills have to be
// painted before nearer ones. y is the mean height of the ridge.
void hills(cairo_t* cr, double y, double amp, const Rgba& c, R& r) {
    // Random phases slide the two waves along, which gives each range its own outline. Together
    // they stray from y by at most 1.35 times amp: about 30 for an amp of 22.
    const double p1 = rnd(r, 0, 6), p2 = rnd(r, 0, 6);
    cairo_move_to(cr, 0, H);
    // 824 divides evenly by 8, so the last point falls exactly on the right edge and the line down
    // to the corner is upright.
    for (double x = 0; x <= W; x += 8)
        cairo_line_to(cr, x, y + std::sin(x / 140 + p1) * amp + std::sin(x / 57 + p2) * amp * 0.35);
    cairo_line_to(cr, W, H);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, y - amp, 0, y + 200, {{0, c.lighter(0.1)}, {1, c.darker(0.25)}});
    cairo_fill(cr);
}

// base is the y of the foot and s scales every measure, so one drawing serves any distance. The
// long wall is filled first and the three towers stand in front of it.
void castle(cairo_t* cr, double x, double base, double s, const Rgba& c) {
    auto tower = [&](double tx, double tw, double th) {
        cairo_rectangle(cr, tx, base - th, tw, th);
        // Four battlements, each half as wide as its spacing, join the path of the tower and are
        // filled with it. The margin of 2 keeps rounding from adding a fifth past the right edge.
        for (double mx = tx; mx < tx + tw - 2; mx += tw / 4) cairo_rectangle(cr, mx, base - th - 8 * s, tw / 8, 8 * s);
        fill(cr, c);
        cairo_move_to(cr, tx - 4 * s, base - th - 8 * s);
        cairo_line_to(cr, tx + tw / 2, base - th - 50 * s);
        cairo_line_to(cr, tx + tw + 4 * s, base - th - 8 * s);
        cairo_close_path(cr);
        // Blending the roof with the wall colour makes it look as distant as the rest of the
        // castle.
        fill(cr, Rgba::hex(0x6a3a4a).mix(c, 0.4));
        cairo_rectangle(cr, tx + tw / 2 - 3 * s, base - th * 0.7, 6 * s, 12 * s);
        fill(cr, Rgba::hex(0xffe8a0).withAlpha(0.8));
    };
    cairo_rectangle(cr, x, base - 70 * s, 220 * s, 70 * s);
    fill(cr, c.darker(0.05));
    tower(x - 20 * s, 44 * s, 120 * s);
    tower(x + 70 * s, 60 * s, 170 * s);
    tower(x + 190 * s, 44 * s, 110 * s);
}

void tree(cairo_t* cr, double x, double base, double s, const Rgba& leaf, R& r) {
    cairo_move_to(cr, x - 10 * s, base);
    cairo_line_to(cr, x - 5 * s, base - 90 * s);
    cairo_line_to(cr, x + 5 * s, base - 90 * s);
    cairo_line_to(cr, x + 10 * s, base);
    cairo_close_path(cr);
    fill(cr, Rgba::hex(0x4a2e16));
    // Nine leaf discs are centred 80 to 160 times s above the foot. They are painted after the
    // trunk, which is 90 times s tall, so they can cover its upper end.
    for (int i = 0; i < 9; ++i) {
        const double bx = x + rnd(r, -50, 50) * s, by = base - 110 * s + rnd(r, -50, 30) * s;
        const double br = rnd(r, 28, 44) * s;
        cairo_arc(cr, bx, by, br, 0, 2 * M_PI);
        // The light centre is moved up and to the left, so each disc looks lit from that side.
        draw::setRadial(cr, bx - br * 0.3, by - br * 0.4, 2, br * 1.2, {{0, leaf.lighter(0.2)}, {1, leaf.darker(0.3)}});
        cairo_fill(cr);
    }
}

// x is the left side, y the middle height, and all sizes follow w. Discs may reach 0.2 of w beyond
// either side and 0.42 of w above or below y, which is 40 and 84 for a bush of 200.
void bush(cairo_t* cr, double x, double y, double w, const Rgba& leaf, R& r) {
    for (int i = 0; i < 7; ++i) {
        const double bx = x + rnd(r, 0.1, 0.9) * w, by = y + rnd(r, -0.12, 0.12) * w;
        const double br = rnd(r, 0.18, 0.3) * w;
        cairo_arc(cr, bx, by, br, 0, 2 * M_PI);
        draw::setRadial(cr, bx - br * 0.3, by - br * 0.4, 2, br * 1.2,
                        {{0, leaf.lighter(0.2)}, {1, leaf.darker(0.35)}});
        cairo_fill(cr);
    }
}

void grass(cairo_t* cr, double y0, const Rgba& c, R& r) {
    vertical(cr, 0, y0, W, H - y0, c.lighter(0.05), c.darker(0.2));
    // Shorter, stronger and much denser strokes than on walls read as blades of grass. From y0 =
    // 320 down, this comes to 922 of them.
    brush(cr, 0, y0, W, H - y0, c, static_cast<int>(W * (H - y0) / 250), r, 10, 0.2);
}

// The road leaves the horizon topW wide and broadens in uneven curves to run from 0.12 to 0.95 of
// the picture's width at the bottom.
void road(cairo_t* cr, double y0, double topW, const Rgba& c, R& r) {
    cairo_move_to(cr, W / 2 - topW / 2, y0);
    cairo_line_to(cr, W / 2 + topW / 2, y0);
    cairo_curve_to(cr, W * 0.62, y0 + 120, W * 0.9, H - 120, W * 0.95, H);
    cairo_line_to(cr, W * 0.12, H);
    cairo_curve_to(cr, W * 0.2, H - 120, W * 0.42, y0 + 120, W / 2 - topW / 2, y0);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, y0, 0, H, {{0, c.darker(0.1)}, {1, c.lighter(0.1)}});
    cairo_fill(cr);
    for (int i = 0; i < 200; ++i) {
        const double t = r.nextDouble();
        // Squaring t crowds the pebbles towards the far end, while their size grows with t itself.
        // With y0 = 300 and topW = 40, a t of 0.5 gives a pebble at y = 375, within about 88 of
        // the middle and with radii of 6 and 3.
        const double py = y0 + (H - y0) * t * t;
        const double spread = topW / 2 + (W * 0.4 - topW / 2) * t * t;
        const double px = W / 2 + rnd(r, -1, 1) * spread * 0.9;
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_scale(cr, (2 + 8 * t), (1 + 4 * t));
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        draw::setColor(cr, c.darker(rnd(r, 0.1, 0.4)).withAlpha(0.6));
        cairo_fill(cr);
    }
}

void fence(cairo_t* cr, double x, double y, double w, double h, const Rgba& wood) {
    // Pickets 14 wide stand every 28, each with a point 8 high. The two rails are painted after
    // them and so run across their front.
    for (double px = x; px < x + w; px += 28) {
        cairo_move_to(cr, px, y + 8);
        cairo_line_to(cr, px + 7, y);
        cairo_line_to(cr, px + 14, y + 8);
        cairo_line_to(cr, px + 14, y + h);
        cairo_line_to(cr, px, y + h);
        cairo_close_path(cr);
        draw::setColor(cr, wood);
        cairo_fill_preserve(cr);
        strokeInk(cr, 1.5, 0.5);
    }
    cairo_rectangle(cr, x - 4, y + h * 0.3, w + 4, 8);
    cairo_rectangle(cr, x - 4, y + h * 0.7, w + 4, 8);
    fill(cr, wood.darker(0.2));
}

// h is the height of the posts alone, and the roof adds 120 above them. The posts come after the
// roof so that they cover its lower outline.
void gazebo(cairo_t* cr, double cx, double base, double w, double h) {
    const Rgba white = Rgba::hex(0xf0ece0);
    cairo_move_to(cr, cx - w / 2 - 30, base - h);
    cairo_line_to(cr, cx, base - h - 120);
    cairo_line_to(cr, cx + w / 2 + 30, base - h);
    cairo_close_path(cr);
    draw::setLinear(cr, cx - w / 2, 0, cx + w / 2, 0,
                    {{0, Rgba::hex(0x7a3a2a)}, {0.5, Rgba::hex(0xb85a3a)}, {1, Rgba::hex(0x6a2a1a)}});
    cairo_fill_preserve(cr);
    strokeInk(cr, 3);
    for (int i = 0; i < 4; ++i) {
        // Dividing by three puts the outer two posts on the edges and leaves three equal bays. The
        // middle bay is centred on cx, where gazeboScene hangs its lantern.
        const double px = cx - w / 2 + i * w / 3;
        cairo_rectangle(cr, px - 7, base - h, 14, h);
        draw::setLinear(cr, px - 7, 0, px + 7, 0, {{0, white.darker(0.2)}, {0.5, white}, {1, white.darker(0.3)}});
        cairo_fill(cr);
    }
    cairo_rectangle(cr, cx - w / 2 - 20, base - 10, w + 40, 16);
    fill(cr, white.darker(0.15));
    cairo_rectangle(cr, cx - w / 2, base - h * 0.35, w, 6);
    fill(cr, white.darker(0.1));
}

// base is the middle of the basin, not its lower rim. The parts are stacked from bottom to top:
// rim, water, column, upper bowl and jets.
void fountain(cairo_t* cr, double cx, double base, double w) {
    const Rgba stone = Rgba::hex(0xb8b0a0);
    cairo_save(cr);
    cairo_translate(cr, cx, base);
    cairo_scale(cr, w / 2, w / 9);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fill(cr, stone.darker(0.2));
    cairo_save(cr);
    // The water is a slightly smaller ellipse raised by 6, which leaves more of the rim showing in
    // front than behind.
    cairo_translate(cr, cx, base - 6);
    cairo_scale(cr, w / 2 - 10, w / 10);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fill(cr, Rgba::hex(0x5a9ac8));
    cairo_rectangle(cr, cx - 10, base - 90, 20, 84);
    fill(cr, stone);
    cairo_save(cr);
    cairo_translate(cr, cx, base - 90);
    cairo_scale(cr, 50, 12);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    fill(cr, stone.lighter(0.1));
    cairo_set_line_width(cr, 3);
    // Each jet leaves from 20 above the bowl and falls in an arc to 1.2 times dx from the middle,
    // at most 48. The basin has to be wider than that to catch it.
    for (double dx : {-40.0, -20.0, 20.0, 40.0}) {
        cairo_move_to(cr, cx, base - 110);
        cairo_curve_to(cr, cx + dx * 0.5, base - 130, cx + dx, base - 100, cx + dx * 1.2, base - 20);
        draw::setColor(cr, Rgba{0.8, 0.92, 1, 0.7});
        cairo_stroke(cr);
    }
}

void castleWall(cairo_t* cr, double y, double h, R& r) {
    stoneWall(cr, 0, y, W, h, Rgba::hex(0x9a9284), r);
    // Battlements 36 wide with 24 between them. They are 32 high but start only 30 above the wall,
    // so they overlap it by 2 and no seam shows.
    for (double mx = 0; mx < W; mx += 60) {
        cairo_rectangle(cr, mx, y - 30, 36, 32);
        fill(cr, Rgba::hex(0x8a8274));
    }
}

// base is the threshold and h the full height up to the top of the arch, whose radius is w / 2. h
// must therefore be at least half of w.
void gate(cairo_t* cr, double cx, double base, double w, double h) {
    cairo_move_to(cr, cx - w / 2 - 24, base);
    cairo_line_to(cr, cx - w / 2 - 24, base - h + w / 2);
    cairo_arc(cr, cx, base - h + w / 2, w / 2 + 24, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + w / 2 + 24, base);
    cairo_close_path(cr);
    fill(cr, Rgba::hex(0x6a6256));
    cairo_move_to(cr, cx - w / 2, base);
    cairo_line_to(cr, cx - w / 2, base - h + w / 2);
    cairo_arc(cr, cx, base - h + w / 2, w / 2, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + w / 2, base);
    cairo_close_path(cr);
    cairo_save(cr);
    // The clip confines the planks and iron bands to the arched outline, although they are drawn
    // as plain lines and rectangles. The preserve form keeps the path, which the fill below still
    // needs.
    cairo_clip_preserve(cr);
    draw::setLinear(cr, cx - w / 2, 0, cx + w / 2, 0,
                    {{0, palette::kWoodDark}, {0.5, palette::kWood}, {1, palette::kWoodDark}});
    cairo_fill(cr);
    for (double px = cx - w / 2; px < cx + w / 2; px += w / 6) {
        cairo_move_to(cr, px, base - h);
        cairo_line_to(cr, px, base);
        strokeInk(cr, 2, 0.6);
    }
    for (double by : {base - h * 0.7, base - h * 0.3}) {
        cairo_rectangle(cr, cx - w / 2, by, w, 10);
        fill(cr, Rgba::hex(0x2a2a2e));
    }
    cairo_restore(cr);
}

// ---- Light and shade ---------------------------------------------------------------------

void glow(cairo_t* cr, double cx, double cy, double r, const Rgba& c) {
    // The colour keeps its own alpha in the middle and reaches zero at r, so the circle's edge
    // cannot be seen. Painted over finished parts, it tints them like light.
    draw::setRadial(cr, cx, cy, 0, r, {{0, c}, {1, c.withAlpha(0)}});
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
}

// Darkens the whole picture towards its edges, so each scene calls it last. A radius of 210 around
// the middle stays clear, and full strength would come only at about 593. The lower corners are
// 528 away and get about 0.83 of it.
void vignette(cairo_t* cr, double strength) {
    draw::setRadial(cr, W / 2, H * 0.45, H * 0.35, W * 0.72,
                    {{0, Rgba{0, 0, 0, 0}}, {1, Rgba{0.05, 0.02, 0, strength}}});
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_fill(cr);
}

// ---- Scenes --------------------------------------------------------------------------------

void roadToCastle(cairo_t* cr, R& r) {
    // The sky reaches down to 330 because the first ridge may dip to about 280. From there on the
    // order is distance: far hills, castle, near hills, grass, road, then trees and fence.
    sky(cr, 330, Rgba::hex(0x6aa8e0), Rgba::hex(0xf4e2c0), r);
    hills(cr, 250, 22, Rgba::hex(0x8aa878), r);
    castle(cr, 470, 250, 0.9, Rgba::hex(0xb8aca0));
    hills(cr, 300, 16, Rgba::hex(0x6a9a4a), r);
    grass(cr, 320, Rgba::hex(0x6a9a3e), r);
    road(cr, 300, 40, Rgba::hex(0xc8aa78), r);
    tree(cr, 80, 380, 1.5, Rgba::hex(0x3a7a2a), r);
    tree(cr, 760, 360, 1.3, Rgba::hex(0x4a8a32), r);
    bush(cr, 150, 420, 140, Rgba::hex(0x4a8a2a), r);
    bush(cr, 640, 400, 120, Rgba::hex(0x3a7a2a), r);
    fence(cr, 560, 430, 240, 60, Rgba::hex(0x9a7a4a));
    glow(cr, 600, 120, 260, Rgba{1, 0.95, 0.75, 0.35});
    vignette(cr, 0.45);
}

void castleGate(cairo_t* cr, R& r) {
    sky(cr, 200, Rgba::hex(0x3a5a9a), Rgba::hex(0xd8b890), r);
    // The wall starts at 140 and its battlements at 110, while the sky goes down to 200, so sky
    // shows through every gap.
    castleWall(cr, 140, 300, r);
    gate(cr, 460, 440, 200, 260);
    // The sconces and the brazier that the scene's fire effects sit on.
    torch(cr, 350, 275);
    torch(cr, 607, 294);
    cairo_rectangle(cr, 100, 300, 56, 40);
    fill(cr, Rgba::hex(0x2a2a2e));
    cairo_rectangle(cr, 118, 340, 20, 100);
    fill(cr, Rgba::hex(0x2a2a2e));
    // Only the light is painted here, 30 above the bowl, and no flame of its own, unlike at the
    // torches.
    glow(cr, 128, 270, 90, Rgba{1, 0.6, 0.2, 0.5});
    // The floor follows the wall, the gate and the brazier, whose feet all end at 440, and its
    // skirting covers the line they share.
    floorBoards(cr, 440, Rgba::hex(0x8a8070), r, true);
    banner(cr, 230, 170, 60, 140, Rgba::hex(0x7a1a2a));
    banner(cr, 680, 170, 60, 140, Rgba::hex(0x1a3a7a));
    bush(cr, 720, 440, 110, Rgba::hex(0x3a6a2a), r);
    vignette(cr, 0.5);
}

void hallway(cairo_t* cr, R& r) {
    stoneWall(cr, 0, 0, W, 430, Rgba::hex(0x9a8e7e), r);
    // Each arch ends at 90 + 340 = 430, exactly where the floor begins. The torches hang about
    // midway between neighbouring arches.
    for (double ax : {60.0, 340.0, 620.0}) arch(cr, ax, 90, 150, 340, Rgba::hex(0x9a8e7e));
    for (double tx : {270.0, 550.0}) torch(cr, tx, 160);
    glow(cr, 270, 170, 120, Rgba{1, 0.7, 0.3, 0.35});
    glow(cr, 550, 170, 120, Rgba{1, 0.7, 0.3, 0.35});
    floorBoards(cr, 430, Rgba::hex(0x7a7062), r, true);
    rug(cr, W / 2, 520, 560, 150, Rgba::hex(0x8a1a2a));
    vignette(cr, 0.55);
}

void bookShelves(cairo_t* cr, R& r) {
    woodPanels(cr, 0, 0, W, 460, Rgba::hex(0x6a4022), r);
    // Three cases of 250 with 17 between them fill the width and leave 20 free at either side.
    bookcase(cr, 20, 20, 250, 430, Rgba::hex(0x7a4a22), r);
    bookcase(cr, 287, 20, 250, 430, Rgba::hex(0x7a4a22), r);
    bookcase(cr, 554, 20, 250, 430, Rgba::hex(0x7a4a22), r);
    floorBoards(cr, 460, Rgba::hex(0x8a5a2e), r);
    table(cr, 260, 480, 300, 40, 70, Rgba::hex(0x6a3a1a));
    glow(cr, 412, 150, 320, Rgba{1, 0.9, 0.6, 0.2});
    vignette(cr, 0.55);
}

void queenDesk(cairo_t* cr, R& r) {
    wallpaper(cr, 0, 0, W, 440, Rgba::hex(0xc88a9a), Rgba::hex(0xf8e0e8), r);
    windowArch(cr, 560, 60, 170, 240, Rgba::hex(0x7ab0e8));
    // The curtains are painted after the window and overlap both sides of its frame, which spans
    // 548 to 742.
    curtain(cr, 520, 80, 420, Rgba::hex(0x8a1a4a), true);
    curtain(cr, 700, 80, 420, Rgba::hex(0x8a1a4a), false);
    floorBoards(cr, 440, Rgba::hex(0x9a6a3a), r);
    lightBeam(cr, 570, 300, 150, 300, -120, 0.25);
    desk(cr, 0, 300, 460, 70, 170, Rgba::hex(0x7a3a1a));
    candle(cr, 20, 312, 40);  // the scene's candle fire burns at its wick
    glow(cr, 20, 312, 120, Rgba{1, 0.8, 0.4, 0.3});
    shelfBoard(cr, 120, 150, 300, Rgba::hex(0x7a3a1a));
    vignette(cr, 0.45);
}

void weaponRoom(cairo_t* cr, R& r) {
    stoneWall(cr, 0, 0, W, 450, Rgba::hex(0x7e7a76), r);
    spearRack(cr, 40, 120, 230, 300);
    spearRack(cr, 560, 120, 230, 300);
    banner(cr, 370, 40, 90, 200, Rgba::hex(0x8a1a1a));
    floorBoards(cr, 450, Rgba::hex(0x6e665c), r, true);
    table(cr, 280, 350, 270, 40, 70, Rgba::hex(0x5a3a1a));
    torch(cr, 320, 90);
    torch(cr, 510, 90);
    // One glow between the two torches stands for the light of both, centred on the banner.
    glow(cr, 415, 110, 200, Rgba{1, 0.7, 0.3, 0.3});
    vignette(cr, 0.55);
}

void wizardDesk(cairo_t* cr, R& r) {
    stoneWall(cr, 0, 0, W, 430, Rgba::hex(0x5a5270), r);
    bookcase(cr, 560, 10, 240, 420, Rgba::hex(0x4a2a3a), r, 0.7);
    shelfBoard(cr, 200, 190, 180, Rgba::hex(0x5a3a2a));
    // Candles whose flames the scene's fire effects light (stage x minus 200).
    candle(cr, 276, 166, 16);
    candle(cr, 318, 200, 30);
    candle(cr, 260, 227, 40);
    // These pairs repeat the positions of the three candles above and have to be moved together
    // with them.
    for (const auto& [x, y] : {std::pair{276.0, 166.0}, {318.0, 200.0}, {260.0, 227.0}})
        glow(cr, x, y, 90, Rgba{1, 0.75, 0.35, 0.3});
    floorBoards(cr, 430, Rgba::hex(0x5a4a3a), r, true);
    desk(cr, 60, 270, 460, 70, 190, Rgba::hex(0x4a2a1a));
    glow(cr, 300, 250, 240, Rgba{0.8, 0.6, 1, 0.15});
    vignette(cr, 0.6);
}

void royalKitchen(cairo_t* cr, R& r) {
    tileWall(cr, 0, 0, W, 430, Rgba::hex(0xd8ccb0), r);
    // The hearth stands on the floor line at 430. The table reaches 60 into its width and is
    // therefore painted after it.
    fireplace(cr, 520, 110, 270, 320, r);
    shelfBoard(cr, 40, 120, 400, Rgba::hex(0x7a4a22));
    shelfBoard(cr, 40, 250, 400, Rgba::hex(0x7a4a22));
    floorBoards(cr, 430, Rgba::hex(0x9a8a70), r, true);
    table(cr, 60, 430, 520, 60, 80, Rgba::hex(0x8a5a2a));
    glow(cr, 655, 380, 260, Rgba{1, 0.6, 0.2, 0.3});
    vignette(cr, 0.45);
}

void wizardRoom(cairo_t* cr, R& r) {
    stoneWall(cr, 0, 0, W, 440, Rgba::hex(0x4a4266), r);
    windowArch(cr, 80, 70, 130, 220, Rgba::hex(0x1a2a5a), true);
    windowArch(cr, 620, 70, 130, 220, Rgba::hex(0x1a2a5a), true);
    bookcase(cr, 260, 30, 170, 400, Rgba::hex(0x3a2a4a), r, 0.6);
    floorBoards(cr, 440, Rgba::hex(0x4a4256), r, true);
    // A magic circle on the floor under the scene's pulsing light.
    cairo_save(cr);
    cairo_translate(cr, 297.5, 470);
    // Squashing the height to 0.32 lays the circle on the floor: the outer ring is 150 wide to
    // each side but only 48 deep. The strokes are made under this scale on purpose to the eye, as
    // lines across the depth come out thinner than those along it.
    cairo_scale(cr, 1, 0.32);
    for (double rr : {150.0, 120.0}) {
        cairo_arc(cr, 0, 0, rr, 0, 2 * M_PI);
        draw::setColor(cr, Rgba{0.8, 0.7, 1, 0.5});
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    draw::star(cr, 0, 0, 118, 48, 5);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
    glow(cr, 297.5, 362.5, 170, Rgba{0.7, 0.55, 1, 0.35});
    table(cr, 500, 330, 250, 40, 80, Rgba::hex(0x4a2a1a));
    vignette(cr, 0.6);
}

void readingRoom(cairo_t* cr, R& r) {
    wallpaper(cr, 0, 0, W, 440, Rgba::hex(0x4a6a4a), Rgba::hex(0xc8d8a0), r);
    bookcase(cr, 20, 40, 220, 400, Rgba::hex(0x6a3a1a), r);
    windowArch(cr, 330, 60, 170, 240, Rgba::hex(0x8ac0f0));
    bookcase(cr, 590, 40, 220, 400, Rgba::hex(0x6a3a1a), r);
    floorBoards(cr, 440, Rgba::hex(0x8a5a2e), r);
    lightBeam(cr, 340, 300, 150, 300, 60, 0.22);
    rug(cr, 412, 530, 520, 120, Rgba::hex(0x2a4a7a));
    // An armchair.
    draw::roundedRect(cr, 280, 360, 130, 150, 24);
    fill(cr, Rgba::hex(0x8a2a2a));
    // The seat is wider than the back and is painted over its lower half, which gives the chair
    // its depth.
    draw::roundedRect(cr, 266, 420, 158, 70, 20);
    fill(cr, Rgba::hex(0x9a3a32));
    vignette(cr, 0.5);
}

void gazeboScene(cairo_t* cr, R& r) {
    sky(cr, 300, Rgba::hex(0x7ab8e8), Rgba::hex(0xf0f0d0), r);
    hills(cr, 260, 18, Rgba::hex(0x7aa85a), r);
    tree(cr, 60, 330, 1.6, Rgba::hex(0x3a7a2a), r);
    gazebo(cr, 634, 380, 220, 200);  // its lantern is the scene's pulsing light
    // The grass begins at 360, above the gazebo's foot at 380, and is painted after it, so the
    // posts seem to stand in it.
    grass(cr, 360, Rgba::hex(0x5a9a3a), r);
    cairo_save(cr);
    cairo_translate(cr, 634, 225);
    candleFlame(cr, 0, 0, 12);
    cairo_restore(cr);
    glow(cr, 634, 225, 130, Rgba{1, 0.9, 0.6, 0.35});
    bush(cr, 200, 390, 200, Rgba::hex(0x4a8a2a), r);
    // Flowers in two alternating colours are scattered below 420 only, in front of the bush and
    // the gazebo.
    for (int i = 0; i < 40; ++i) {
        const double fx = rnd(r, 0, W), fy = rnd(r, 420, H);
        cairo_arc(cr, fx, fy, rnd(r, 2, 4), 0, 2 * M_PI);
        fill(cr, (i % 2 ? Rgba::hex(0xf8e060) : Rgba::hex(0xf8a0c0)).withAlpha(0.8));
    }
    vignette(cr, 0.4);
}

void towerScene(cairo_t* cr, R& r) {
    stoneWall(cr, 0, 0, W, 450, Rgba::hex(0x8a847a), r);
    windowArch(cr, 340, 50, 140, 250, Rgba::hex(0x9ac8f0));
    lightBeam(cr, 350, 300, 120, 300, 80, 0.25);
    // Stairs winding up on the left.
    for (int i = 0; i < 8; ++i) {
        // Each step is 45 higher and 12 shorter than the one below: the first lies at 420 and is
        // 200 wide, the eighth at 105 and is 116 wide. They also lighten slightly on the way up.
        cairo_rectangle(cr, 0, 420 - i * 45, 200 - i * 12, 20);
        fill(cr, Rgba::hex(0x6a6458).lighter(i * 0.02));
    }
    floorBoards(cr, 450, Rgba::hex(0x7a6a58), r);
    crate(cr, 640, 330, 130, 110, Rgba::hex(0x8a5a2a));
    table(cr, 300, 380, 260, 40, 60, Rgba::hex(0x6a3a1a));
    vignette(cr, 0.55);
}

void secretGarden(cairo_t* cr, R& r) {
    sky(cr, 330, Rgba::hex(0x8ac0e0), Rgba::hex(0xf8f0d0), r);
    hills(cr, 280, 14, Rgba::hex(0x7aa85a), r);
    tree(cr, 90, 300, 1.7, Rgba::hex(0x2a6a2a), r);
    tree(cr, 720, 290, 1.8, Rgba::hex(0x2a6a22), r);
    stoneWall(cr, 150, 150, 520, 170, Rgba::hex(0xa09478), r);
    bush(cr, 150, 300, 200, Rgba::hex(0x3a7a2a), r);
    bush(cr, 470, 300, 200, Rgba::hex(0x3a7a2a), r);
    // Grass comes after wall and bushes because the wall's last row of stones hangs down to about
    // 340, and from 320 on it is covered here.
    grass(cr, 320, Rgba::hex(0x5a8a34), r);
    fountain(cr, 412, 470, 260);
    glow(cr, 503, 123.5, 170, Rgba{1, 0.97, 0.8, 0.45});  // the sun through the leaves
    vignette(cr, 0.45);
}

void storageRoom(cairo_t* cr, R& r) {
    woodPanels(cr, 0, 0, W, 440, Rgba::hex(0x5a3a20), r);
    // The hanging lamp whose flame the scene's fire effect lights.
    cairo_move_to(cr, 270, 0);
    cairo_line_to(cr, 270, 90);
    strokeInk(cr, 3);
    draw::roundedRect(cr, 250, 90, 40, 44, 8);
    fill(cr, Rgba{0.9, 0.8, 0.5, 0.5});
    candleFlame(cr, 270, 110, 10);
    glow(cr, 270, 110, 200, Rgba{1, 0.75, 0.35, 0.3});
    shelfBoard(cr, 420, 120, 380, Rgba::hex(0x6a4222));
    shelfBoard(cr, 420, 250, 380, Rgba::hex(0x6a4222));
    floorBoards(cr, 440, Rgba::hex(0x7a5a38), r);
    crate(cr, 30, 330, 150, 130, Rgba::hex(0x9a6a32));
    // The upper crate ends at 230 + 100 = 330, the top of the lower one. Moving either means
    // moving both.
    crate(cr, 60, 230, 110, 100, Rgba::hex(0x8a5a2a));
    cask(cr, 640, 450, 70, Rgba::hex(0x8a5226));
    cask(cr, 760, 470, 60, Rgba::hex(0x7a4a22));
    vignette(cr, 0.6);
}

void royalBedroom(cairo_t* cr, R& r) {
    wallpaper(cr, 0, 0, W, 440, Rgba::hex(0x3a4a8a), Rgba::hex(0xd8c890), r);
    windowArch(cr, 60, 60, 150, 230, Rgba::hex(0x8ab8e8));
    curtain(cr, 20, 70, 400, Rgba::hex(0x8a1a2a), true);
    curtain(cr, 180, 70, 400, Rgba::hex(0x8a1a2a), false);
    floorBoards(cr, 440, Rgba::hex(0x8a5a2e), r);
    bed(cr, 360, 300, 400, 170, Rgba::hex(0x8a1a3a), Rgba::hex(0x6a3a1a));
    rug(cr, 300, 540, 360, 90, Rgba::hex(0x6a1a4a));
    // Comes after floor, bed and rug, so the light from the window lies on top of the rug it
    // crosses.
    lightBeam(cr, 70, 290, 130, 310, 120, 0.22);
    vignette(cr, 0.5);
}

}  // namespace

// Paints in the units of the context's current transform, so a caller that wants another size
// scales cr first. Its current path should be empty, since the clip rectangle is added to it.
void paintSceneBackground(cairo_t* cr, int scene, std::uint64_t seed) {
    // Mixes seed and scene into one number, so each scene draws its own sequence from a shared
    // seed: seed 1 and scene 2 give 977 + 15838 + 13 = 16828. The arithmetic is unsigned and may
    // wrap without harm.
    R r(seed * 977 + static_cast<std::uint64_t>(scene) * 7919 + 13);
    using Painter = void (*)(cairo_t*, R&);
    // The position in this table is the scene number, so reordering it changes which picture a
    // number gives.
    static const Painter painters[] = {roadToCastle, castleGate, hallway,      bookShelves, queenDesk,
                                       weaponRoom,   wizardDesk, royalKitchen, wizardRoom,  readingRoom,
                                       gazeboScene,  towerScene, secretGarden, storageRoom, royalBedroom};
    // Parts stray over the edges, such as stones, bushes and floor lines. The clip cuts them off,
    // and the restore gives the caller back its own clip and drawing state.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_clip(cr);
    // Numbers out of range give the first or last scene instead of reading past the table. The
    // bound of 14 must grow with the table. The seed above uses the number as passed, so scene 20
    // shows the bedroom with other random details than scene 14.
    painters[std::clamp(scene, 0, 14)](cr, r);
    cairo_restore(cr);
}

}  // namespace contentgen
