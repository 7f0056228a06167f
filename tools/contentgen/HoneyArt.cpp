/*
 * Draws the pictures of a hexagonal board with cairo and packs them into one atlas, then writes a
 * leaf texture and its particle settings as separate files. writeHoneyArt registers each picture
 * with a name, a size in unscaled units and a drawing function; the scale only sets the pixel
 * resolution. The drawing functions keep no state and layer their shapes from back to front, so
 * the order of fills matters. Inner and edge cells share combCell, which keeps their wax identical
 * where they meet on the board.
 */
#include "HoneyArt.h"

#include "ArtKit.h"
#include "Atlas.h"
#include "Canvas.h"
#include "Output.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace contentgen {

using namespace palette;

namespace {

const Rgba kWax = Rgba::hex(0xe8b04a);
const Rgba kWaxDark = Rgba::hex(0xa8681c);
const Rgba kComb = Rgba::hex(0x6a3e12);

// A flat-topped hexagon centred at (cx, cy), w wide and h high.
void hexPath(cairo_t* cr, double cx, double cy, double w, double h) {
    // The flat top and bottom are half the width: w = 44, h = 28 at (32, 42) gives corners at x =
    // 10, 21, 43 and 54, with y from 28 to 56. The path is only built here; the caller fills or
    // strokes it, and must have used up any earlier path first.
    const double q = w / 4;
    cairo_move_to(cr, cx - w / 2, cy);
    cairo_line_to(cr, cx - q, cy - h / 2);
    cairo_line_to(cr, cx + q, cy - h / 2);
    cairo_line_to(cr, cx + w / 2, cy);
    cairo_line_to(cr, cx + q, cy + h / 2);
    cairo_line_to(cr, cx - q, cy + h / 2);
    cairo_close_path(cr);
}

// One honeycomb cell of the board's ground: a waxen rim around a deep amber well. `shade`
// varies the three inner textures a little, as old comb does.
void combCell(cairo_t* cr, double cx, double cy, double shade) {
    // Three nested hexagons, each covering the middle of the one before. The base reaches 0.3 past
    // the cell on each side, so its dark colour runs right up to the cell's edge.
    hexPath(cr, cx, cy, kHexWidth + 0.6, kHexHeight + 0.6);
    draw::setColor(cr, kComb);
    cairo_fill(cr);
    hexPath(cr, cx, cy, kHexWidth - 3, kHexHeight - 3);
    draw::setLinear(cr, 0, cy - kHexHeight / 2, 0, cy + kHexHeight / 2,
                    {{0, kWax.lighter(0.25 + shade)}, {0.5, kWax}, {1, kWaxDark}});
    cairo_fill(cr);
    // The well sits 1 unit low, which leaves 5.5 units of wax above it and 3.5 below; the glint
    // needs that wider upper rim.
    hexPath(cr, cx, cy + 1, kHexWidth - 13, kHexHeight - 12);
    draw::setRadial(cr, cx - 6, cy - 8, 2, kHexWidth * 0.45,
                    {{0, Rgba::hex(0xc9781a).lighter(shade)}, {0.7, Rgba::hex(0x8a4a10)}, {1, Rgba::hex(0x5a2c08)}});
    cairo_fill(cr);
    // A glint of wax on the upper rim.
    cairo_move_to(cr, cx - kHexWidth / 4 + 3, cy - kHexHeight / 2 + 4);
    cairo_line_to(cr, cx + kHexWidth / 4 - 3, cy - kHexHeight / 2 + 4);
    draw::setColor(cr, Rgba{1, 0.96, 0.8, 0.55});
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// An edge piece: the board's wooden rim, a hexagon a little larger than the cell following its
// outline, shown only in the rectangle (x0, y0)..(x1, y1) of the picture that lies off the
// grid, under the cell centred at (cx, cy).
Atlas::DrawFn edge(double cx, double cy, double x0, double y0, double x1, double y1) {
    // Captures by value, because the function runs after edge has returned and its parameters are
    // gone.
    return [=](cairo_t* cr) {
        cairo_save(cr);
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        cairo_clip(cr);
        // The frame's outline lies 7 units outside the cell at the sides; half of the 2-unit ink
        // line makes that 8, the left margin of the pictures.
        hexPath(cr, cx, cy, kHexWidth + 14, kHexHeight + 10);
        draw::setLinear(cr, 0, cy - kHexHeight / 2 - 5, 0, cy + kHexHeight / 2 + 5,
                        {{0, kWoodLight.lighter(0.1)}, {0.5, kWood}, {1, kWoodDark}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // A few nail heads along the rim.
        for (double t : {-0.3, 0.3}) {
            cairo_arc(cr, cx + t * kHexWidth * 0.5, cy - kHexHeight / 2 - 2.5, 1.3, 0, 2 * M_PI);
            cairo_arc(cr, cx + t * kHexWidth * 0.5, cy + kHexHeight / 2 + 2.5, 1.3, 0, 2 * M_PI);
        }
        cairo_arc(cr, cx - kHexWidth / 2 - 3, cy, 1.3, 0, 2 * M_PI);
        draw::setColor(cr, Rgba::hex(0xd8c090));
        cairo_fill(cr);
        // Lifts the clip before the cell is drawn. The cell is then painted whole, over the inner
        // part of the frame, and only the rim outside it stays visible.
        cairo_restore(cr);
        combCell(cr, cx, cy, 0.05);
    };
}

void honey(cairo_t* cr) {
    // A glossy drop of honey in a little comb cup.
    art::shadow(cr, 32, 56, 20, 5, 0.35);
    // The cup goes first so that the drop stands in front of it: the cup spans y = 28 to 56 and
    // the drop's lowest point is y = 49.
    hexPath(cr, 32, 42, 44, 28);
    draw::setLinear(cr, 0, 28, 0, 56, {{0, kWax.lighter(0.3)}, {1, kWaxDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kComb);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 32, 4);
    cairo_curve_to(cr, 40, 18, 52, 28, 50, 40);
    cairo_curve_to(cr, 48, 52, 16, 52, 14, 40);
    cairo_curve_to(cr, 12, 28, 24, 18, 32, 4);
    draw::setRadial(cr, 26, 28, 2, 30,
                    {{0, Rgba::hex(0xfff0a0)}, {0.35, Rgba::hex(0xffb820)}, {1, Rgba::hex(0xb05a00)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, Rgba::hex(0x7a3a00));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_save(cr);
    // The highlight is a unit circle stretched to an ellipse 4 by 8 in radius. The finished path
    // keeps its shape when the transform is restored, so the fill can follow afterwards.
    cairo_translate(cr, 25, 30);
    cairo_rotate(cr, -0.5);
    cairo_scale(cr, 4, 8);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    draw::setColor(cr, Rgba{1, 1, 1, 0.75});
    cairo_fill(cr);
}

// A flower of n petals, light and dark colours, with a golden heart.
void flower(cairo_t* cr, int petals, const Rgba& light, const Rgba& dark, double petalLength) {
    const double cx = 32, cy = 32;
    art::shadow(cr, cx, cy + 26, 20, 4, 0.3);
    // Two leaves under the flower.
    for (int s : {-1, 1}) {
        cairo_save(cr);
        cairo_translate(cr, cx + s * 12, cy + 16);
        cairo_rotate(cr, s * 0.6);
        cairo_scale(cr, 12, 5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // Restoring before the stroke matters: under the 12 by 5 scale the pen would be stretched
        // too, and the outline would be thick and uneven. The petals do the same.
        cairo_restore(cr);
        draw::setColor(cr, Rgba::hex(0x3e8a2a));
        cairo_fill_preserve(cr);
        draw::setColor(cr, Rgba::hex(0x1e4a12));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    for (int i = 0; i < petals; ++i) {
        // The quarter turn back puts the first petal straight up, as y grows downwards. Five
        // petals stand at -90, -18, 54, 126 and 198 degrees.
        const double a = 2 * M_PI * i / petals - M_PI / 2;
        cairo_save(cr);
        // A petal's centre lies 0.55 of its length out and its half-length is 0.6, so it just
        // crosses the flower's middle. For length 22 it reaches 25.3 units from the centre, which
        // fits the 64-unit picture with its outline.
        cairo_translate(cr, cx + std::cos(a) * petalLength * 0.55, cy + std::sin(a) * petalLength * 0.55);
        cairo_rotate(cr, a);
        cairo_scale(cr, petalLength * 0.6, petalLength * 0.38);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        // Set after the restore, so the gradient is centred on the flower rather than on the
        // petal, and every petal darkens towards its tip alike.
        draw::setRadial(cr, cx, cy, 2, petalLength * 1.2, {{0, light.lighter(0.35)}, {0.6, light}, {1, dark}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, dark.darker(0.45));
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    // The heart comes last to hide the petals' overlapping inner ends.
    cairo_arc(cr, cx, cy, 7, 0, 2 * M_PI);
    draw::setRadial(cr, cx - 2, cy - 2, 1, 8, {{0, Rgba::hex(0xfff3a0)}, {1, Rgba::hex(0xc07a10)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, Rgba::hex(0x6a3a08));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void select(cairo_t* cr) {
    // The picture is 4 units larger than the cell. The 4-unit outline extends 1 unit past the
    // cell's flat edges and needs this margin.
    const double cx = (kHexWidth + 4) / 2, cy = (kHexHeight + 4) / 2;
    hexPath(cr, cx, cy, kHexWidth - 2, kHexHeight - 2);
    draw::setColor(cr, Rgba{1, 0.95, 0.55, 0.22});
    cairo_fill_preserve(cr);
    draw::setColor(cr, Rgba{1, 0.97, 0.7, 0.95});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    hexPath(cr, cx, cy, kHexWidth - 9, kHexHeight - 9);
    draw::setColor(cr, Rgba{1, 0.75, 0.2, 0.8});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void wood(cairo_t* cr) {
    // Two boards nailed across the tile.
    for (int i = 0; i < 2; ++i) {
        // The boards cover y = 8 to 28 and 32 to 52 before they are tilted. Each is drawn about
        // its own centre, so grain and nails tilt with it.
        const double y = 8 + i * 24;
        cairo_save(cr);
        cairo_translate(cr, 32, y + 10);
        cairo_rotate(cr, i == 0 ? -0.12 : 0.1);
        draw::roundedRect(cr, -29, -10, 58, 20, 3);
        draw::setLinear(cr, 0, -10, 0, 10, {{0, kWoodLight.lighter(0.15)}, {0.5, kWoodLight}, {1, kWood}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, kWoodDark);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 0.8);
        for (int g = 0; g < 3; ++g) {
            cairo_move_to(cr, -25, -5 + g * 5);
            cairo_curve_to(cr, -8, -7 + g * 5, 8, -3 + g * 5, 25, -5 + g * 5);
        }
        draw::setColor(cr, Rgba{0.25, 0.12, 0.03, 0.45});
        cairo_stroke(cr);
        for (int s : {-1, 1}) {
            cairo_arc(cr, s * 22, 0, 2.2, 0, 2 * M_PI);
            draw::setColor(cr, Rgba::hex(0x5a5a60));
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
}

void arrow(cairo_t* cr) {
    // Points right (rotation 0); the board turns it.
    cairo_move_to(cr, 1, 5);
    cairo_line_to(cr, 16, 5);
    cairo_line_to(cr, 16, 1);
    cairo_line_to(cr, 27, 8);
    cairo_line_to(cr, 16, 15);
    cairo_line_to(cr, 16, 11);
    cairo_line_to(cr, 1, 11);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, 1, 0, 15, {{0, Rgba::hex(0xfff6c0)}, {1, Rgba::hex(0xf0a020)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, Rgba::hex(0x6a3000));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// Frame i of the clear burst: a ring of golden sparks opening and fading.
void burst(cairo_t* cr, int i) {
    // t runs from 1 / kMatchEffectFrames to exactly 1, so the first frame is already open and the
    // last has faded to nothing. Halfway, at t = 0.5, the ring has radius 27 and width 3.5, and
    // alpha is 0.75.
    const double t = (i + 1.0) / kMatchEffectFrames, cx = 48, cy = 48;
    const double alpha = 1 - t * t;
    cairo_arc(cr, cx, cy, 10 + 34 * t, 0, 2 * M_PI);
    draw::setColor(cr, Rgba{1, 0.9, 0.5, 0.5 * alpha});
    cairo_set_line_width(cr, 5 * (1 - t) + 1);
    cairo_stroke(cr);
    for (int k = 0; k < 8; ++k) {
        // The eight sparks turn by up to 0.6 radians as they fly out; at 44 units plus their own
        // 2.8 they still fit the 48-unit half-width.
        const double a = 2 * M_PI * k / 8 + t * 0.6;
        const double r = 8 + 36 * t;
        draw::star(cr, cx + std::cos(a) * r, cy + std::sin(a) * r, 7 * (1 - t * 0.6), 2.5, 4, a);
        draw::setColor(cr, Rgba{1, 0.97, 0.75, alpha});
        cairo_fill(cr);
    }
    cairo_arc(cr, cx, cy, 16 * (1 - t), 0, 2 * M_PI);
    // The added 0.1 keeps the gradient's radius above zero in the last frame, where the core has
    // shrunk to nothing.
    draw::setRadial(cr, cx, cy, 0, 16 * (1 - t) + 0.1, {{0, Rgba{1, 1, 0.9, alpha}}, {1, Rgba{1, 0.8, 0.3, 0}}});
    cairo_fill(cr);
}

void leaf(cairo_t* cr, double s) {
    cairo_save(cr);
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, -0.7);
    // Control points at 0.3 s make each side bulge 0.225 s: for s = 24 the blade is about 20 long
    // and 11 across.
    cairo_move_to(cr, -s * 0.42, 0);
    cairo_curve_to(cr, -s * 0.2, -s * 0.3, s * 0.2, -s * 0.3, s * 0.42, 0);
    cairo_curve_to(cr, s * 0.2, s * 0.3, -s * 0.2, s * 0.3, -s * 0.42, 0);
    draw::setColor(cr, Rgba{0.85, 1, 0.8, 1});
    cairo_fill(cr);
    cairo_move_to(cr, -s * 0.4, 0);
    cairo_line_to(cr, s * 0.4, 0);
    draw::setColor(cr, Rgba{0.55, 0.7, 0.5, 1});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The texture attribute repeats the file stem of the leaf picture written below; change both
// together. Leaves burst in every direction and gravity then pulls them down: one thrown straight
// up at 90 turns back after about 0.56 s, within its 0.8 s life.
const char* kLeafEmitter = R"(<particleEmitter type="gravity" maxParticles="24" blend="normal" texture="leaf_ps_tex">
  <lifespan value="0.8" variance="0.3"/>
  <source varianceX="14" varianceY="12"/>
  <angle value="270" variance="180"/>
  <speed value="90" variance="40"/>
  <gravity x="0" y="160"/>
  <size start="18" startVariance="6" end="10" endVariance="4"/>
  <rotation start="0" startVariance="180" end="360" endVariance="180"/>
  <startColor r="0.45" g="0.8" b="0.3" a="1"/>
  <endColor r="0.6" g="0.45" b="0.2" a="0"/>
</particleEmitter>
)";

}  // namespace

bool writeHoneyArt(const std::filesystem::path& graphicDir, double scale) {
    Atlas a("Match3HexScreen");
    a.add("honey", 64, 64, honey);
    struct Flower {
        const char* name;
        int petals;
        std::uint32_t light, dark;
        double length;
    };
    for (const Flower& f :
         {Flower{"blue_flower", 5, 0x6ab0ff, 0x1a4aa8, 22}, Flower{"green_flower", 6, 0x9ae070, 0x2a7a1a, 20},
          Flower{"pink_flower", 8, 0xffa8d0, 0xc03a7a, 21}, Flower{"purple_flower", 5, 0xc890ff, 0x5a1a9a, 23},
          Flower{"red_flower", 6, 0xff6a5a, 0x9a1010, 22}, Flower{"yellow_flower", 7, 0xfff070, 0xc89a10, 21}}) {
        // The list lives only as long as the loop, while the drawing function may run as late as
        // the write below, so it holds its own copy.
        const Flower copy = f;
        a.add(f.name, 64, 64, [copy](cairo_t* cr) {
            flower(cr, copy.petals, Rgba::hex(copy.light), Rgba::hex(copy.dark), copy.length);
        });
    }
    a.add("tile_select", kHexWidth + 4, kHexHeight + 4, select);
    a.add("wood", 64, 52, wood);
    a.add("arrow", 28, 16, arrow);
    // Inner cells: the picture is the hexagon's box; the board centres it on the cell.
    const double w = kHexWidth, h = kHexHeight;
    for (int i = 0; i < 3; ++i) {
        const double shade = 0.04 * i;
        // The names are "tile", "tile2" and "tile3", with shades 0, 0.04 and 0.08; there is no
        // "tile1".
        a.add(i == 0 ? "tile" : "tile" + std::to_string(i + 1), w, h,
              [w, h, shade](cairo_t* cr) { combCell(cr, w / 2, h / 2, shade); });
    }
    // Edge pieces: the frame adds 8 units on the left, 4 on top or bottom, so their centres sit
    // where the board's offsets put them.
    // Column 0 and row 0 of the odd columns are the outer edge: the frame fills the corners
    // there; an even column's upper corners belong to its raised neighbours.
    a.add("tile_topleft", w + 8, h + 2, edge(w / 2 + 8, h / 2 + 2, 0, 0, w / 2 + 8, h + 2));
    a.add("tile_bottomleft", w + 8, h + 4, edge(w / 2 + 8, h / 2, 0, 0, w / 2 + 8, h + 4));
    // The cell is pushed down by 4 to make room for the frame, which is clipped at the cell's
    // middle so that it also follows the upper corners.
    a.add("tile_top", w, h + 4, edge(w / 2, h / 2 + 4, 0, 0, w, h / 2 + 4));
    // Here the clip ends at y = 6, only 2 units below the cell's top edge, so the frame is a strip
    // along the top.
    a.add("tile_top2", w, h + 4, edge(w / 2, h / 2 + 4, 0, 0, w, 6));
    a.add("tile_left", w + 8, h, edge(w / 2 + 8, h / 2, 0, 0, w / 2 + 8, h));
    for (int i = 0; i < kMatchEffectFrames; ++i) {
        char name[32];
        // Frames count from 0000, and the zero padding makes name order match frame order.
        std::snprintf(name, sizeof name, "match_effect/%04d", i);
        a.add(name, 96, 96, [i](cairo_t* cr) { burst(cr, i); });
    }
    bool ok = a.write(graphicDir, scale, 1024);

    const auto particles = graphicDir / "particle";
    Canvas c(scaledPixels(24, scale), scaledPixels(24, scale));
    cairo_scale(c.cr(), scale, scale);
    leaf(c.cr(), 24);
    // The call stands left of && so that it still runs after an earlier failure; the result is
    // true only if every write succeeded.
    ok = Output::png(c, particles / "leaf_ps_tex.png") && ok;
    ok = Output::text(particles / "ice_ps.xml",
                      std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Generated by tools/contentgen; do "
                                  "not edit. -->\n") +
                          kLeafEmitter) &&
         ok;
    return ok;
}

}  // namespace contentgen
