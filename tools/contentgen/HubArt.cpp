#include "HubArt.h"

#include "ItemPanelArt.h"
#include "WheelArt.h"

#include "ArtKit.h"
#include "Atlas.h"
#include "Canvas.h"
#include "FontRegistry.h"
#include "Output.h"
#include "ScreenArt.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace contentgen {

using namespace palette;
using namespace screenart;

namespace {

// Where the room meets its floor: the back wall ends here and the dais stands in front of it.
constexpr double kWallBase = 465;

void ink(cairo_t* cr, double w = 2) {
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Fills the current path with a vertical gradient and outlines it.
void fillV(cairo_t* cr, double y0, double y1, const Rgba& top, const Rgba& bottom, double outline = 2) {
    draw::setLinear(cr, 0, y0, 0, y1, {{0.0, top}, {1.0, bottom}});
    cairo_fill_preserve(cr);
    ink(cr, outline);
}

// Fills with a horizontal gradient that reads as a rounded body lit from the left.
void fillRound(cairo_t* cr, double x0, double x1, const Rgba& base, double outline = 2) {
    draw::setLinear(cr, x0, 0, x1, 0,
                    {{0.0, base.darker(0.35)}, {0.3, base.lighter(0.35)}, {0.6, base}, {1.0, base.darker(0.45)}});
    cairo_fill_preserve(cr);
    ink(cr, outline);
}

// The metals and cloths of the three options: plain, fine and royal.
struct Style {
    Rgba metal, metalDark, cloth, clothDark, wood, trim;
};
const std::array<Style, 3> kStyles = {{
    {Rgba::hex(0x8a8f96), Rgba::hex(0x3c4046), Rgba::hex(0x7a2a22), Rgba::hex(0x3a100c), Rgba::hex(0x7a4a22),
     Rgba::hex(0xb08a50)},
    {Rgba::hex(0xc08a48), Rgba::hex(0x5a3812), Rgba::hex(0x2a4a8a), Rgba::hex(0x0f1f48), Rgba::hex(0x5a3418),
     Rgba::hex(0xd8b060)},
    {Rgba::hex(0xf0c850), Rgba::hex(0x8a5a10), Rgba::hex(0xa81830), Rgba::hex(0x4a0612), Rgba::hex(0x4a2410),
     Rgba::hex(0xffe28a)},
}};

// ---------------------------------------------------------------------------------------
// Decor pieces. Each draws into a w by h box whose centre is the piece's centre in the room.

void candle(cairo_t* cr, double x, double topY, double height, double r) {
    cairo_rectangle(cr, x - r, topY, 2 * r, height);
    fillRound(cr, x - r, x + r, Rgba::hex(0xf4ead0), 1.2);
    cairo_move_to(cr, x, topY);
    cairo_line_to(cr, x, topY - 3);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void pillar(cairo_t* cr, double w, double h, int opt) {
    const Style& s = kStyles[static_cast<std::size_t>(opt)];
    const Rgba stone = opt == 0 ? Rgba::hex(0xb8ac98) : opt == 1 ? Rgba::hex(0xd8ccb4) : Rgba::hex(0xeee4d4);
    const double capH = 34, baseH = 40, shaftW = w * 0.62, cx = w / 2;
    // Base and plinth.
    cairo_rectangle(cr, 2, h - baseH * 0.5, w - 4, baseH * 0.5 - 2);
    fillV(cr, h - baseH, h, stone, stone.darker(0.4));
    cairo_rectangle(cr, 6, h - baseH, w - 12, baseH * 0.5);
    fillV(cr, h - baseH, h, stone.lighter(0.1), stone.darker(0.3));
    // Shaft with flutes.
    cairo_rectangle(cr, cx - shaftW / 2, capH, shaftW, h - capH - baseH);
    fillRound(cr, cx - shaftW / 2, cx + shaftW / 2, stone);
    cairo_set_line_width(cr, 1.2);
    for (int i = 1; i < 5; ++i) {
        const double x = cx - shaftW / 2 + shaftW * i / 5;
        cairo_move_to(cr, x, capH + 4);
        cairo_line_to(cr, x, h - baseH - 4);
        draw::setColor(cr, stone.darker(0.3).withAlpha(0.7));
        cairo_stroke(cr);
    }
    // Capital.
    cairo_rectangle(cr, 2, 4, w - 4, capH * 0.45);
    fillV(cr, 4, capH, stone.lighter(0.15), stone.darker(0.25));
    cairo_move_to(cr, 6, 4 + capH * 0.45);
    cairo_curve_to(cr, 8, capH, cx - shaftW / 2, capH - 2, cx - shaftW / 2, capH);
    cairo_line_to(cr, cx + shaftW / 2, capH);
    cairo_curve_to(cr, cx + shaftW / 2, capH - 2, w - 8, capH, w - 6, 4 + capH * 0.45);
    cairo_close_path(cr);
    fillV(cr, 4, capH, stone, stone.darker(0.35));
    if (opt >= 1) {
        // Gilded rings.
        for (double y : {capH + 6.0, h - baseH - 10}) {
            cairo_rectangle(cr, cx - shaftW / 2 - 2, y, shaftW + 4, 7);
            fillRound(cr, cx - shaftW / 2, cx + shaftW / 2, s.metal, 1.2);
        }
    }
    if (opt == 2) {
        // A climbing garland of gold leaves.
        for (int i = 0; i < 9; ++i) {
            const double y = capH + 24 + i * (h - capH - baseH - 40) / 9.0;
            const double x = cx + std::sin(i * 1.3) * shaftW * 0.3;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, i % 2 ? 0.6 : -0.6);
            cairo_scale(cr, 1, 0.5);
            cairo_arc(cr, 0, 0, 6, 0, 2 * M_PI);
            cairo_restore(cr);
            fillV(cr, y - 4, y + 4, s.trim, s.metalDark, 1);
        }
    }
    // Contact shadow.
    art::shadow(cr, cx, h - 2, w * 0.5, 3, 0.25);
}

void pillarDefault(cairo_t* cr, double w, double h) {
    const Rgba stone = Rgba::hex(0x8e867a);
    const double cx = w / 2, shaftW = w * 0.6;
    cairo_rectangle(cr, 4, h - 26, w - 8, 24);
    fillV(cr, h - 26, h, stone, stone.darker(0.4));
    // A rough shaft of stacked drums, one chipped.
    const int drums = 7;
    const double top = 40, dh = (h - 26 - top) / drums;
    for (int i = 0; i < drums; ++i) {
        const double y = top + i * dh, inset = (i == 2) ? 3 : 0;
        cairo_move_to(cr, cx - shaftW / 2 + inset, y);
        cairo_line_to(cr, cx + shaftW / 2 - (i == 4 ? 5 : 0), y);
        cairo_line_to(cr, cx + shaftW / 2 - (i == 4 ? 2 : 0), y + dh);
        cairo_line_to(cr, cx - shaftW / 2, y + dh);
        cairo_close_path(cr);
        fillRound(cr, cx - shaftW / 2, cx + shaftW / 2, stone.mix(Rgba::hex(0x9a8e7c), hashNoise(12, i)), 1.5);
    }
    // A crack and moss.
    cairo_move_to(cr, cx - 6, top + dh * 3.2);
    cairo_line_to(cr, cx + 2, top + dh * 3.6);
    cairo_line_to(cr, cx - 3, top + dh * 4.1);
    cairo_line_to(cr, cx + 5, top + dh * 4.6);
    ink(cr, 1.2);
    for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, cx - shaftW / 2 + 4 + i * 5, h - 28 - hashNoise(7, i) * 6, 4, 0, 2 * M_PI);
        draw::setColor(cr, Rgba::hex(0x5a7a34, 0.8));
        cairo_fill(cr);
    }
    // Plain block capital.
    cairo_rectangle(cr, 4, top - 24, w - 8, 24);
    fillV(cr, top - 24, top, stone.lighter(0.1), stone.darker(0.3));
    art::shadow(cr, cx, h - 2, w * 0.5, 3, 0.25);
}

void rug(cairo_t* cr, double w, double h, int opt, bool plain) {
    // The left half of a rug seen in perspective; its right edge is the room's middle.
    const Style& s = kStyles[static_cast<std::size_t>(opt)];
    const Rgba field = plain ? Rgba::hex(0x7a5a40) : s.cloth;
    const Rgba border = plain ? Rgba::hex(0x5a3e2a) : s.trim;
    cairo_move_to(cr, w * 0.22, 4);
    cairo_line_to(cr, w + 1, 4);
    cairo_line_to(cr, w + 1, h - 2);
    cairo_line_to(cr, 2, h - 2);
    cairo_close_path(cr);
    fillV(cr, 0, h, field.lighter(0.1), field.darker(0.25), 2);
    // Border band.
    cairo_move_to(cr, w * 0.22 + 12, 14);
    cairo_line_to(cr, w + 1, 14);
    cairo_move_to(cr, w * 0.22 + 12, 14);
    cairo_line_to(cr, 16, h - 14);
    cairo_line_to(cr, w + 1, h - 14);
    draw::setColor(cr, border);
    cairo_set_line_width(cr, plain ? 5 : 8);
    cairo_stroke(cr);
    if (plain) {
        // Worn patches and a frayed corner.
        for (int i = 0; i < 5; ++i) {
            cairo_save(cr);
            cairo_translate(cr, w * (0.35 + 0.12 * i), h * (0.35 + 0.3 * hashNoise(3, i)));
            cairo_scale(cr, 2.2, 1);
            cairo_arc(cr, 0, 0, 10 + 6 * hashNoise(4, i), 0, 2 * M_PI);
            cairo_restore(cr);
            draw::setColor(cr, Rgba::hex(0xa08060, 0.35));
            cairo_fill(cr);
        }
        return;
    }
    // Pattern: diamonds running towards the middle, richer by option.
    const int n = 3 + opt;
    for (int i = 0; i < n; ++i) {
        const double cx = w * 0.35 + (w * 0.6) * i / n, cy = h * 0.52, r = h * (0.16 + 0.03 * opt);
        cairo_move_to(cr, cx, cy - r);
        cairo_line_to(cr, cx + r * 1.4, cy);
        cairo_line_to(cr, cx, cy + r);
        cairo_line_to(cr, cx - r * 1.4, cy);
        cairo_close_path(cr);
        draw::setColor(cr, s.trim.withAlpha(0.85));
        cairo_fill_preserve(cr);
        ink(cr, 1.2);
        cairo_arc(cr, cx, cy, r * 0.35, 0, 2 * M_PI);
        draw::setColor(cr, s.clothDark);
        cairo_fill(cr);
    }
    // Tassels along the near edge.
    cairo_set_line_width(cr, 2);
    for (double x = 8; x < w; x += 10) {
        cairo_move_to(cr, x, h - 3);
        cairo_line_to(cr, x, h);
    }
    draw::setColor(cr, s.trim);
    cairo_stroke(cr);
}

void throne(cairo_t* cr, double w, double h, int opt) {
    const Style& s = kStyles[static_cast<std::size_t>(opt)];
    const Rgba frame = opt == 0 ? Rgba::hex(0x8a5a2a) : s.metal;
    const double seatY = h - (opt == 1 ? 80 : 90), legH = 30;
    art::shadow(cr, w / 2, h - 4, w * 0.5, 5, 0.35);
    // Back.
    const double bx = w * 0.14, bw = w * 0.72;
    cairo_move_to(cr, bx, seatY);
    cairo_line_to(cr, bx, 30);
    if (opt == 2) {
        cairo_line_to(cr, bx + bw * 0.2, 16);
        cairo_line_to(cr, bx + bw * 0.35, 26);
        cairo_line_to(cr, w / 2, 2);
        cairo_line_to(cr, bx + bw * 0.65, 26);
        cairo_line_to(cr, bx + bw * 0.8, 16);
    } else {
        cairo_curve_to(cr, bx, 4, bx + bw, 4, bx + bw, 30);
    }
    cairo_line_to(cr, bx + bw, seatY);
    cairo_close_path(cr);
    fillV(cr, 0, seatY, frame.lighter(0.25), frame.darker(0.3), 2.5);
    // Cushion of the back.
    const double pad = 10;
    cairo_move_to(cr, bx + pad, seatY - 6);
    cairo_line_to(cr, bx + pad, 42);
    cairo_curve_to(cr, bx + pad, 22, bx + bw - pad, 22, bx + bw - pad, 42);
    cairo_line_to(cr, bx + bw - pad, seatY - 6);
    cairo_close_path(cr);
    fillV(cr, 30, seatY, s.cloth.lighter(0.2), s.clothDark, 1.5);
    // Buttons on the cushion.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            cairo_arc(cr, bx + bw * (0.35 + 0.3 * c), 56 + r * (seatY - 80) / 3, 2.2, 0, 2 * M_PI);
            draw::setColor(cr, s.trim);
            cairo_fill(cr);
        }
    // Seat and arms.
    cairo_rectangle(cr, 4, seatY, w - 8, 22);
    fillV(cr, seatY, seatY + 22, s.cloth.lighter(0.3), s.clothDark, 2);
    for (double x : {2.0, w - 18}) {
        cairo_rectangle(cr, x, seatY - 26, 16, 30);
        fillRound(cr, x, x + 16, frame, 2);
        cairo_arc(cr, x + 8, seatY - 26, 8, M_PI, 2 * M_PI);
        fillRound(cr, x, x + 16, frame, 2);
    }
    // Front rail and legs.
    cairo_rectangle(cr, 6, seatY + 22, w - 12, h - seatY - 22 - legH);
    fillV(cr, seatY + 22, h - legH, frame, frame.darker(0.4), 2);
    for (double x : {8.0, w - 22}) {
        cairo_rectangle(cr, x, h - legH, 14, legH - 4);
        fillRound(cr, x, x + 14, frame.darker(0.1), 2);
    }
    if (opt >= 1) {
        // Jewel on the crest.
        art::gem(cr, w / 2, opt == 2 ? 14 : 16, 7, Rgba::hex(0xff8aa0), Rgba::hex(0xa01040));
    }
}

void roomDivider(cairo_t* cr, double w, double h, int opt) {
    const Style& s = kStyles[static_cast<std::size_t>(opt)];
    const int panels = 3;
    const double pw = w / panels;
    for (int i = 0; i < panels; ++i) {
        const double x = i * pw + 2, top = (i == 1) ? 2 : 14;
        cairo_move_to(cr, x, h - 10);
        cairo_line_to(cr, x, top + 18);
        cairo_curve_to(cr, x, top, x + pw - 4, top, x + pw - 4, top + 18);
        cairo_line_to(cr, x + pw - 4, h - 10);
        cairo_close_path(cr);
        fillV(cr, top, h, s.wood.lighter(0.2), s.wood.darker(0.35), 2);
        // Painted or cloth inset.
        cairo_move_to(cr, x + 8, h - 24);
        cairo_line_to(cr, x + 8, top + 24);
        cairo_curve_to(cr, x + 8, top + 10, x + pw - 12, top + 10, x + pw - 12, top + 24);
        cairo_line_to(cr, x + pw - 12, h - 24);
        cairo_close_path(cr);
        fillV(cr, top, h, s.cloth.lighter(0.25), s.clothDark, 1.2);
        // A crest or a tree on each panel.
        const double cx = x + pw / 2 - 2, cy = h * 0.42;
        if (opt == 0) {
            cairo_move_to(cr, cx, cy - 26);
            cairo_line_to(cr, cx + 16, cy + 18);
            cairo_line_to(cr, cx - 16, cy + 18);
            cairo_close_path(cr);
            draw::setColor(cr, Rgba::hex(0x3a5a2a, 0.8));
            cairo_fill(cr);
        } else {
            cairo_move_to(cr, cx - 16, cy - 20);
            cairo_line_to(cr, cx + 16, cy - 20);
            cairo_line_to(cr, cx + 16, cy + 4);
            cairo_curve_to(cr, cx + 16, cy + 18, cx, cy + 26, cx, cy + 26);
            cairo_curve_to(cr, cx, cy + 26, cx - 16, cy + 18, cx - 16, cy + 4);
            cairo_close_path(cr);
            fillV(cr, cy - 20, cy + 26, s.trim, s.metalDark, 1.2);
            if (opt == 2) art::crown(cr, cx, cy - 34, 22, kGoldLight, kGoldDark);
        }
        // Feet.
        cairo_rectangle(cr, x + 4, h - 10, 10, 8);
        cairo_rectangle(cr, x + pw - 18, h - 10, 10, 8);
        fillV(cr, h - 10, h, s.wood, s.wood.darker(0.5), 1);
    }
}

void flag(cairo_t* cr, double w, double h, int opt) {
    const Style& s = kStyles[static_cast<std::size_t>(opt)];
    // Rod with finials.
    cairo_rectangle(cr, 2, 6, w - 4, 7);
    fillV(cr, 6, 13, s.metal.lighter(0.3), s.metalDark, 1.5);
    for (double x : {5.0, w - 5}) {
        cairo_arc(cr, x, 9.5, 5, 0, 2 * M_PI);
        fillV(cr, 4, 15, s.trim, s.metalDark, 1.2);
    }
    // Banner with a swallow-tail or pointed end.
    const double bx = 10, bw = w - 20, bottom = h - 4;
    cairo_move_to(cr, bx, 13);
    cairo_line_to(cr, bx + bw, 13);
    cairo_line_to(cr, bx + bw, bottom - (opt == 1 ? 0 : 26));
    if (opt == 1) {
        cairo_line_to(cr, bx + bw / 2, bottom - 26);
        cairo_line_to(cr, bx, bottom);
    } else {
        cairo_line_to(cr, bx + bw / 2, bottom);
        cairo_line_to(cr, bx, bottom - 26);
    }
    cairo_close_path(cr);
    draw::setLinear(cr, bx, 0, bx + bw, 0,
                    {{0.0, s.cloth.darker(0.3)}, {0.35, s.cloth.lighter(0.15)}, {0.7, s.cloth}, {1.0, s.clothDark}});
    cairo_fill_preserve(cr);
    ink(cr, 2);
    // Border stripes and the emblem.
    cairo_rectangle(cr, bx + 5, 18, bw - 10, 6);
    draw::setColor(cr, s.trim);
    cairo_fill(cr);
    const double cx = w / 2, cy = h * 0.42;
    if (opt == 0) {
        cairo_arc(cr, cx, cy, bw * 0.26, 0, 2 * M_PI);
        draw::setColor(cr, s.trim.withAlpha(0.9));
        cairo_fill_preserve(cr);
        ink(cr, 1.2);
        draw::star(cr, cx, cy, bw * 0.18, bw * 0.08, 5, -M_PI / 2);
        draw::setColor(cr, s.clothDark);
        cairo_fill(cr);
    } else if (opt == 1) {
        // A lion rampant in outline: a shield with a chevron.
        cairo_move_to(cr, cx - bw * 0.3, cy - bw * 0.32);
        cairo_line_to(cr, cx + bw * 0.3, cy - bw * 0.32);
        cairo_line_to(cr, cx + bw * 0.3, cy + bw * 0.05);
        cairo_curve_to(cr, cx + bw * 0.3, cy + bw * 0.3, cx, cy + bw * 0.42, cx, cy + bw * 0.42);
        cairo_curve_to(cr, cx, cy + bw * 0.42, cx - bw * 0.3, cy + bw * 0.3, cx - bw * 0.3, cy + bw * 0.05);
        cairo_close_path(cr);
        fillV(cr, cy - bw * 0.32, cy + bw * 0.42, s.trim, s.metalDark, 1.5);
        cairo_move_to(cr, cx - bw * 0.26, cy + bw * 0.1);
        cairo_line_to(cr, cx, cy - bw * 0.15);
        cairo_line_to(cr, cx + bw * 0.26, cy + bw * 0.1);
        draw::setColor(cr, s.clothDark);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
    } else {
        art::crown(cr, cx, cy, bw * 0.6, kGoldLight, kGoldDark);
        for (int i = 0; i < 3; ++i) {
            draw::star(cr, cx - bw * 0.25 + i * bw * 0.25, cy + bw * 0.5, 6, 2.5, 5, -M_PI / 2);
            draw::setColor(cr, kGoldLight);
            cairo_fill(cr);
        }
    }
    // Fringe.
    if (opt == 2) {
        cairo_set_line_width(cr, 1.5);
        for (double y = 30; y < bottom - 30; y += 6) {
            cairo_move_to(cr, bx, y);
            cairo_line_to(cr, bx - 3, y + 3);
            cairo_move_to(cr, bx + bw, y);
            cairo_line_to(cr, bx + bw + 3, y + 3);
        }
        draw::setColor(cr, kGold);
        cairo_stroke(cr);
    }
}

// A wall torch: the mount on the outer side, the arm reaching to the cup under the flame at
// (cupX, cupY) (the flame's emitter sits just above the cup).
void torch(cairo_t* cr, double w, double h, int opt, double cupX, double cupY) {
    const Style& s = kStyles[static_cast<std::size_t>(opt)];
    const double mountX = 8, mountY = h * 0.62;
    // Wall plate.
    draw::roundedRect(cr, 2, mountY - 16, 14, 32, 4);
    fillV(cr, mountY - 16, mountY + 16, s.metal.lighter(0.2), s.metalDark, 1.5);
    // Arm.
    cairo_move_to(cr, mountX + 4, mountY);
    cairo_curve_to(cr, cupX - 10, mountY, cupX, cupY + 40, cupX, cupY + 22);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 7);
    cairo_stroke_preserve(cr);
    draw::setColor(cr, s.metal);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // Handle of wood wrapped in cloth.
    cairo_rectangle(cr, cupX - 4, cupY + 6, 8, 30);
    fillRound(cr, cupX - 4, cupX + 4, Rgba::hex(0x6a4020), 1.5);
    // Cup.
    cairo_move_to(cr, cupX - 11, cupY);
    cairo_line_to(cr, cupX + 11, cupY);
    cairo_line_to(cr, cupX + 6, cupY + 12);
    cairo_line_to(cr, cupX - 6, cupY + 12);
    cairo_close_path(cr);
    fillRound(cr, cupX - 11, cupX + 11, s.metal, 1.5);
    // Embers in the cup.
    cairo_save(cr);
    cairo_translate(cr, cupX, cupY + 1);
    cairo_scale(cr, 1, 0.35);
    cairo_arc(cr, 0, 0, 9, 0, 2 * M_PI);
    cairo_restore(cr);
    draw::setRadial(cr, cupX, cupY, 0, 10, {{0.0, Rgba::hex(0xffe070)}, {1.0, Rgba::hex(0xa02000)}});
    cairo_fill(cr);
    if (opt == 2) {
        cairo_arc(cr, mountX + 1, mountY, 4, 0, 2 * M_PI);
        draw::setColor(cr, kGoldLight);
        cairo_fill(cr);
    }
}

void curtain(cairo_t* cr, double w, double h, int opt) {
    const Style& s = kStyles[static_cast<std::size_t>(opt)];
    // Rod across the top.
    cairo_rectangle(cr, 0, 4, w, 8);
    fillV(cr, 4, 12, s.metal.lighter(0.3), s.metalDark, 1.5);
    // The drape is gathered to the outer (left) side by a tie-back at two thirds of its
    // height, so the pillar behind shows through the open side.
    const double tieY = h * 0.6, tieX = w * 0.2;
    cairo_move_to(cr, 2, 12);
    cairo_line_to(cr, w - 2, 12);
    cairo_curve_to(cr, w - 8, h * 0.25, tieX + 26, tieY - 30, tieX + 8, tieY);
    cairo_curve_to(cr, tieX + 30, tieY + 40, tieX + 34, h - 30, tieX + 40, h - 4);
    cairo_line_to(cr, 2, h - 4);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, 0, w, 0,
                    {{0.0, s.clothDark},
                     {0.15, s.cloth.lighter(0.2)},
                     {0.3, s.cloth.darker(0.2)},
                     {0.45, s.cloth.lighter(0.15)},
                     {0.65, s.cloth},
                     {1.0, s.clothDark}});
    cairo_fill_preserve(cr);
    ink(cr, 2);
    // Folds.
    cairo_set_line_width(cr, 1.2);
    for (int i = 1; i < 4; ++i) {
        const double x = w * 0.22 * i;
        cairo_move_to(cr, x, 14);
        cairo_curve_to(cr, x, h * 0.3, tieX + i * 3, tieY - 20, tieX + i * 4, tieY);
        cairo_move_to(cr, tieX + i * 4, tieY + 6);
        cairo_curve_to(cr, tieX + i * 6, tieY + 60, i * 10.0, h - 40, i * 11.0, h - 6);
    }
    draw::setColor(cr, s.clothDark.withAlpha(0.6));
    cairo_stroke(cr);
    // Valance.
    cairo_move_to(cr, 0, 12);
    for (int i = 0; i < 4; ++i) cairo_curve_to(cr, w * (i + 0.25) / 4, 44, w * (i + 0.75) / 4, 44, w * (i + 1) / 4, 12);
    cairo_close_path(cr);
    fillV(cr, 12, 44, s.cloth.lighter(0.1), s.clothDark, 1.5);
    if (opt >= 1) {
        cairo_move_to(cr, 0, 12);
        for (int i = 0; i < 4; ++i)
            cairo_curve_to(cr, w * (i + 0.25) / 4, 44, w * (i + 0.75) / 4, 44, w * (i + 1) / 4, 12);
        draw::setColor(cr, s.trim);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Tie-back with tassel.
    cairo_arc(cr, tieX + 10, tieY, 7, 0, 2 * M_PI);
    fillV(cr, tieY - 7, tieY + 7, s.trim, s.metalDark, 1.5);
    cairo_move_to(cr, tieX + 6, tieY + 6);
    cairo_line_to(cr, tieX + 14, tieY + 6);
    cairo_line_to(cr, tieX + 16, tieY + 26);
    cairo_line_to(cr, tieX + 4, tieY + 26);
    cairo_close_path(cr);
    fillV(cr, tieY, tieY + 26, s.trim, s.metalDark, 1.2);
}

// A chandelier whose candle tips stand where its flame pictures burn: tips in the box's units.
void chandelier(cairo_t* cr, double w, double h, int opt, const std::vector<std::pair<double, double>>& tips) {
    const Style& s = kStyles[static_cast<std::size_t>(opt)];
    const double cx = w / 2;
    // Chain from the ceiling.
    cairo_set_line_width(cr, 2);
    for (double y = 0; y < 22; y += 6) {
        cairo_save(cr);
        cairo_translate(cr, cx, y + 3);
        cairo_scale(cr, 0.6, 1);
        cairo_arc(cr, 0, 0, 3, 0, 2 * M_PI);
        cairo_restore(cr);
        draw::setColor(cr, s.metalDark);
        cairo_stroke(cr);
    }
    // The ring or rings the arms hang from.
    double lowest = 0;
    for (const auto& [x, y] : tips) lowest = std::max(lowest, y);
    const double hubY = std::min(h - 22, lowest + 14);
    cairo_save(cr);
    cairo_translate(cr, cx, hubY);
    cairo_scale(cr, 1, 0.28);
    cairo_arc(cr, 0, 0, w * 0.44, 0, 2 * M_PI);
    cairo_restore(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 5);
    cairo_stroke_preserve(cr);
    draw::setColor(cr, s.metal);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Central stem and its drop.
    cairo_move_to(cr, cx - 6, 22);
    cairo_line_to(cr, cx + 6, 22);
    cairo_line_to(cr, cx + 9, hubY + 8);
    cairo_line_to(cr, cx - 9, hubY + 8);
    cairo_close_path(cr);
    fillRound(cr, cx - 9, cx + 9, s.metal, 1.5);
    cairo_arc(cr, cx, hubY + 14, 9, 0, 2 * M_PI);
    fillRound(cr, cx - 9, cx + 9, s.metal, 1.5);
    // Arms to each candle, a cup, the candle.
    for (const auto& [x, y] : tips) {
        const double cupY = y + 14;
        cairo_move_to(cr, cx, hubY);
        cairo_curve_to(cr, (cx + x) / 2, hubY + 6, x, cupY + 14, x, cupY + 4);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 5);
        cairo_stroke_preserve(cr);
        draw::setColor(cr, s.metal);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, x, cupY + 2);
        cairo_scale(cr, 1, 0.4);
        cairo_arc(cr, 0, 0, 8, 0, 2 * M_PI);
        cairo_restore(cr);
        fillRound(cr, x - 8, x + 8, s.metal, 1.2);
        candle(cr, x, y, cupY - y, 3.2);
    }
    if (opt >= 1) {
        // Hanging crystals.
        for (int i = 0; i < 9; ++i) {
            const double x = cx - w * 0.4 + i * w * 0.1, y = hubY + 8 + (i % 2) * 4;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 3, y + 7);
            cairo_line_to(cr, x, y + 13);
            cairo_line_to(cr, x - 3, y + 7);
            cairo_close_path(cr);
            draw::setColor(cr, opt == 2 ? Rgba::hex(0xe8f4ff, 0.9) : Rgba::hex(0xc8e0ff, 0.8));
            cairo_fill_preserve(cr);
            ink(cr, 0.8);
        }
    }
}

// A standing candle holder: candles whose wicks stand at the given points (box units).
void candleHolder(cairo_t* cr, double w, double h, int opt, const std::vector<std::pair<double, double>>& wicks) {
    const Style& s = kStyles[static_cast<std::size_t>(opt)];
    const double cx = w / 2;
    art::shadow(cr, cx, h - 3, w * 0.45, 4, 0.3);
    // Foot and stem.
    cairo_move_to(cr, cx - w * 0.38, h - 3);
    cairo_curve_to(cr, cx - w * 0.3, h - 18, cx - 6, h - 20, cx - 5, h - 30);
    cairo_line_to(cr, cx + 5, h - 30);
    cairo_curve_to(cr, cx + 6, h - 20, cx + w * 0.3, h - 18, cx + w * 0.38, h - 3);
    cairo_close_path(cr);
    fillRound(cr, cx - w * 0.38, cx + w * 0.38, s.metal, 1.5);
    double top = h;
    for (const auto& [x, y] : wicks) top = std::min(top, y);
    const double dishY = top + (wicks.size() > 2 ? 40 : 36);
    cairo_rectangle(cr, cx - 4, dishY, 8, h - 30 - dishY);
    fillRound(cr, cx - 4, cx + 4, s.metal, 1.5);
    // Knops on the stem.
    for (int i = 0; i < 3; ++i) {
        const double y = dishY + (h - 30 - dishY) * (0.25 + 0.3 * i);
        cairo_save(cr);
        cairo_translate(cr, cx, y);
        cairo_scale(cr, 1, 0.6);
        cairo_arc(cr, 0, 0, 8, 0, 2 * M_PI);
        cairo_restore(cr);
        fillRound(cr, cx - 8, cx + 8, s.metal, 1.2);
    }
    // Arms for several candles.
    if (wicks.size() > 2) {
        for (const auto& [x, y] : wicks) {
            cairo_move_to(cr, cx, dishY + 10);
            cairo_curve_to(cr, x, dishY + 12, x, dishY, x, y + 30);
            draw::setColor(cr, kInk);
            cairo_set_line_width(cr, 4.5);
            cairo_stroke_preserve(cr);
            draw::setColor(cr, s.metal);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
        }
    }
    for (const auto& [x, y] : wicks) {
        const double len = (wicks.size() > 2 ? 26 : 32) + (y - top) * 0.0;
        cairo_save(cr);
        cairo_translate(cr, x, y + len + 2);
        cairo_scale(cr, 1, 0.35);
        cairo_arc(cr, 0, 0, wicks.size() > 2 ? 6 : 11, 0, 2 * M_PI);
        cairo_restore(cr);
        fillRound(cr, x - 11, x + 11, s.metal, 1.2);
        candle(cr, x, y, len, wicks.size() > 2 ? 2.6 : (opt == 2 ? 4.5 : 5.5));
        // Wax drips.
        cairo_arc(cr, x + 2, y + 6, 1.6, 0, 2 * M_PI);
        draw::setColor(cr, Rgba::hex(0xfff8e8));
        cairo_fill(cr);
    }
}

void stoneFence(cairo_t* cr, double w, double h, int opt) {
    const Style& s = kStyles[static_cast<std::size_t>(opt)];
    const Rgba stone = opt == 0 ? Rgba::hex(0x9a8e7c) : opt == 1 ? Rgba::hex(0xc8bca4) : Rgba::hex(0xe6dcc8);
    art::shadow(cr, w / 2, h - 3, w * 0.5, 4, 0.3);
    // Coping on top.
    cairo_rectangle(cr, 2, 6, w - 4, 14);
    fillV(cr, 6, 20, stone.lighter(0.2), stone.darker(0.3), 2);
    if (opt == 0) {
        // A low wall of blocks.
        const int rows = 4;
        const double rh = (h - 26) / rows;
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < 5; ++c) {
                const double bw = (w - 8) / 4.5, x = 4 + c * bw - (r % 2) * bw / 2, y = 20 + r * rh;
                const double x0 = std::max(4.0, x), x1 = std::min(w - 4, x + bw);
                if (x1 <= x0) continue;
                cairo_rectangle(cr, x0, y, x1 - x0, rh);
                fillV(cr, y, y + rh, stone.mix(Rgba::hex(0xaa9a84), hashNoise(r, c)), stone.darker(0.25), 1.5);
            }
        return;
    }
    // A balustrade: posts at the ends, balusters between.
    cairo_rectangle(cr, 2, h - 20, w - 4, 16);
    fillV(cr, h - 20, h - 4, stone, stone.darker(0.35), 2);
    const int n = opt == 1 ? 6 : 7;
    for (int i = 0; i < n; ++i) {
        const double x = 26 + i * (w - 52) / (n - 1.0);
        cairo_move_to(cr, x - 5, 20);
        cairo_curve_to(cr, x - 12, 40, x - 12, h - 40, x - 5, h - 20);
        cairo_line_to(cr, x + 5, h - 20);
        cairo_curve_to(cr, x + 12, h - 40, x + 12, 40, x + 5, 20);
        cairo_close_path(cr);
        fillRound(cr, x - 12, x + 12, stone, 1.5);
    }
    for (double x : {4.0, w - 22}) {
        cairo_rectangle(cr, x, 2, 18, h - 6);
        fillRound(cr, x, x + 18, stone.lighter(0.05), 2);
    }
    if (opt == 2) {
        cairo_rectangle(cr, 2, 18, w - 4, 4);
        draw::setColor(cr, s.trim);
        cairo_fill(cr);
        for (double x : {13.0, w - 13}) {
            cairo_arc(cr, x, 0 + 6, 6, 0, 2 * M_PI);
            fillV(cr, 0, 12, kGoldLight, kGoldDark, 1.2);
        }
    }
}

void corridor(cairo_t* cr, double w, double h, int opt) {
    const Style& s = kStyles[static_cast<std::size_t>(opt)];
    const Rgba stone = opt == 0 ? Rgba::hex(0x8a8070) : opt == 1 ? Rgba::hex(0xbcae94) : Rgba::hex(0xdcd0b8);
    const double pw = 30, archTop = 10, springY = w * 0.45;
    // The dark passage beyond, with a glimpse of a lit hall.
    cairo_move_to(cr, pw, h);
    cairo_line_to(cr, pw, springY);
    cairo_arc(cr, w / 2, springY, w / 2 - pw, M_PI, 2 * M_PI);
    cairo_line_to(cr, w - pw, h);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, archTop, 0, h,
                    {{0.0, Rgba::hex(0x1a120c)}, {0.7, Rgba::hex(0x3a2a1c)}, {1.0, Rgba::hex(0x6a5036)}});
    cairo_fill(cr);
    cairo_move_to(cr, w * 0.38, h);
    cairo_line_to(cr, w * 0.45, h * 0.55);
    cairo_line_to(cr, w * 0.55, h * 0.55);
    cairo_line_to(cr, w * 0.62, h);
    cairo_close_path(cr);
    draw::setColor(cr, Rgba::hex(0xc89a50, 0.25));
    cairo_fill(cr);
    // Jambs and the arch of voussoirs.
    for (double x : {0.0, w - pw}) {
        cairo_rectangle(cr, x + 1, springY, pw - 2, h - springY - 1);
        fillRound(cr, x, x + pw, stone, 2);
        for (double y = springY + 30; y < h - 10; y += 34) {
            cairo_move_to(cr, x + 2, y);
            cairo_line_to(cr, x + pw - 2, y);
        }
        draw::setColor(cr, stone.darker(0.4));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    const int stones = 9;
    for (int i = 0; i < stones; ++i) {
        const double a0 = M_PI + M_PI * i / stones, a1 = M_PI + M_PI * (i + 1) / stones;
        const double r0 = w / 2 - pw, r1 = w / 2 - 1;
        cairo_new_path(cr);
        cairo_arc(cr, w / 2, springY, r1, a0, a1);
        cairo_arc_negative(cr, w / 2, springY, r0, a1, a0);
        cairo_close_path(cr);
        const Rgba c = (i == stones / 2 && opt >= 1) ? s.trim : stone.mix(Rgba::hex(0xa09080), hashNoise(20, i) * 0.5);
        fillV(cr, 0, springY, c.lighter(0.15), c.darker(0.2), 1.5);
    }
    if (opt == 2) {
        // A gilded crest on the keystone and a wooden door left open.
        art::crown(cr, w / 2, archTop + 6, 22, kGoldLight, kGoldDark);
    }
    if (opt >= 1) {
        cairo_move_to(cr, pw + 2, h - 2);
        cairo_line_to(cr, pw + 2, springY + 10);
        cairo_line_to(cr, pw + 26, springY + 30);
        cairo_line_to(cr, pw + 26, h - 12);
        cairo_close_path(cr);
        fillV(cr, springY, h, s.wood.lighter(0.15), s.wood.darker(0.35), 1.5);
    }
}

void knight(cairo_t* cr, double w, double h, int opt) {
    const Style& s = kStyles[static_cast<std::size_t>(opt)];
    const Rgba steel = opt == 2 ? Rgba::hex(0xd8c070) : opt == 1 ? Rgba::hex(0xb8c4d0) : Rgba::hex(0x8a9098);
    const double cx = w / 2;
    art::shadow(cr, cx, h - 4, w * 0.45, 5, 0.35);
    // Plinth.
    cairo_rectangle(cr, cx - w * 0.38, h - 20, w * 0.76, 18);
    fillV(cr, h - 20, h - 2, s.wood.lighter(0.15), s.wood.darker(0.4), 2);
    // Legs.
    const double hip = h * 0.58, footY = h - 22;
    for (double dx : {-12.0, 4.0}) {
        cairo_rectangle(cr, cx + dx, hip, 10, footY - hip);
        fillRound(cr, cx + dx, cx + dx + 10, steel, 1.5);
        cairo_rectangle(cr, cx + dx - 3, footY - 10, 16, 10);
        fillRound(cr, cx + dx - 3, cx + dx + 13, steel.darker(0.1), 1.5);
    }
    // Torso and tasset.
    const double shoulder = h * 0.26;
    cairo_move_to(cr, cx - 22, shoulder);
    cairo_line_to(cr, cx + 22, shoulder);
    cairo_line_to(cr, cx + 17, hip);
    cairo_line_to(cr, cx - 17, hip);
    cairo_close_path(cr);
    fillRound(cr, cx - 22, cx + 22, steel, 2);
    cairo_move_to(cr, cx - 19, hip - 6);
    cairo_line_to(cr, cx + 19, hip - 6);
    cairo_line_to(cr, cx + 22, hip + 14);
    cairo_line_to(cr, cx - 22, hip + 14);
    cairo_close_path(cr);
    fillRound(cr, cx - 22, cx + 22, steel.darker(0.1), 1.5);
    if (opt >= 1) {
        // Tabard.
        cairo_move_to(cr, cx - 12, shoulder + 8);
        cairo_line_to(cr, cx + 12, shoulder + 8);
        cairo_line_to(cr, cx + 10, hip + 26);
        cairo_line_to(cr, cx - 10, hip + 26);
        cairo_close_path(cr);
        fillV(cr, shoulder, hip + 26, s.cloth.lighter(0.2), s.clothDark, 1.2);
        draw::star(cr, cx, shoulder + 34, 7, 3, 5, -M_PI / 2);
        draw::setColor(cr, s.trim);
        cairo_fill(cr);
    }
    // Arms and pauldrons; one hand on the sword, the other on the shield.
    for (int side : {-1, 1}) {
        const double ax = cx + side * 26;
        cairo_arc(cr, ax, shoulder + 6, 11, 0, 2 * M_PI);
        fillRound(cr, ax - 11, ax + 11, steel, 1.5);
        cairo_rectangle(cr, ax - 5, shoulder + 10, 10, hip - shoulder - 10);
        fillRound(cr, ax - 5, ax + 5, steel.darker(0.05), 1.5);
    }
    // Sword held upright before the body.
    cairo_rectangle(cr, cx - 2, shoulder + 24, 4, footY - shoulder - 30);
    fillRound(cr, cx - 2, cx + 2, Rgba::hex(0xe0e6ee), 1);
    cairo_rectangle(cr, cx - 12, shoulder + 20, 24, 5);
    fillV(cr, shoulder + 20, shoulder + 25, s.trim, s.metalDark, 1.2);
    // Shield on the outer side.
    const double sx = cx + w * 0.3, sy = hip - 10;
    cairo_move_to(cr, sx - 16, sy - 24);
    cairo_line_to(cr, sx + 16, sy - 24);
    cairo_line_to(cr, sx + 16, sy);
    cairo_curve_to(cr, sx + 16, sy + 18, sx, sy + 28, sx, sy + 28);
    cairo_curve_to(cr, sx, sy + 28, sx - 16, sy + 18, sx - 16, sy);
    cairo_close_path(cr);
    fillV(cr, sy - 24, sy + 28, s.cloth.lighter(0.2), s.clothDark, 2);
    cairo_move_to(cr, sx, sy - 20);
    cairo_line_to(cr, sx, sy + 22);
    cairo_move_to(cr, sx - 12, sy - 4);
    cairo_line_to(cr, sx + 12, sy - 4);
    draw::setColor(cr, s.trim);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Helmet with visor and plume.
    const double hy = shoulder - 18;
    cairo_arc(cr, cx, hy, 15, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + 15, hy + 14);
    cairo_line_to(cr, cx - 15, hy + 14);
    cairo_close_path(cr);
    fillRound(cr, cx - 15, cx + 15, steel, 2);
    cairo_move_to(cr, cx - 12, hy + 2);
    cairo_line_to(cr, cx + 12, hy + 2);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, hy - 14);
    cairo_curve_to(cr, cx + 4, hy - 34, cx + 24, hy - 36, cx + 30, hy - 22);
    cairo_curve_to(cr, cx + 18, hy - 26, cx + 8, hy - 20, cx + 4, hy - 12);
    cairo_close_path(cr);
    fillV(cr, hy - 36, hy - 12, opt == 0 ? Rgba::hex(0xe8e0d0) : s.cloth.lighter(0.3), s.clothDark, 1.2);
}

void desk(cairo_t* cr, double w, double h, int opt) {
    const Style& s = kStyles[static_cast<std::size_t>(opt)];
    const double topY = h - (opt == 0 ? 80 : 92);
    art::shadow(cr, w / 2, h - 4, w * 0.48, 5, 0.35);
    // Legs and body.
    cairo_rectangle(cr, 8, topY + 10, w - 16, h - topY - 14);
    fillV(cr, topY, h, s.wood.lighter(0.1), s.wood.darker(0.45), 2);
    // Drawers.
    for (int i = 0; i < 2; ++i) {
        const double x = 18 + i * (w - 36) / 2 + 4, y = topY + 20;
        cairo_rectangle(cr, x, y, (w - 36) / 2 - 8, 26);
        fillV(cr, y, y + 26, s.wood.lighter(0.25), s.wood.darker(0.2), 1.5);
        cairo_arc(cr, x + ((w - 36) / 2 - 8) / 2, y + 13, 3, 0, 2 * M_PI);
        draw::setColor(cr, s.trim);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 18, topY + 52, w - 36, h - topY - 58);
    draw::setColor(cr, Rgba{0, 0, 0, 0.25});
    cairo_fill(cr);
    // Top board.
    cairo_rectangle(cr, 2, topY, w - 4, 12);
    fillV(cr, topY, topY + 12, s.wood.lighter(0.35), s.wood.darker(0.2), 2);
    // What stands on it: a hutch with shelves on the finer desks, books and a quill.
    if (opt >= 1) {
        const double hutTop = 6;
        cairo_rectangle(cr, 14, hutTop, w - 28, topY - hutTop);
        fillV(cr, hutTop, topY, s.wood.lighter(0.15), s.wood.darker(0.35), 2);
        for (int shelf = 0; shelf < 2; ++shelf) {
            const double y = hutTop + 12 + shelf * (topY - hutTop - 12) / 2;
            cairo_rectangle(cr, 22, y, w - 44, (topY - hutTop - 12) / 2 - 6);
            draw::setColor(cr, s.wood.darker(0.55));
            cairo_fill(cr);
            for (int b = 0; b < 6; ++b) {
                const double bx = 26 + b * (w - 56) / 6.0, bh = (topY - hutTop - 12) / 2 - 10 - (b % 3) * 3;
                cairo_rectangle(cr, bx, y + (topY - hutTop - 12) / 2 - 6 - bh, (w - 56) / 6.0 - 3, bh);
                const Rgba book =
                    std::array<Rgba, 3>{Rgba::hex(0x8a2a22), Rgba::hex(0x2a4a7a), Rgba::hex(0x3a6a2a)}[b % 3];
                fillV(cr, y, y + bh, book.lighter(0.2), book.darker(0.3), 1);
            }
        }
        if (opt == 2) art::crown(cr, w / 2, hutTop - 2, 30, kGoldLight, kGoldDark);
    } else {
        // Books and a candle stub on a plain desk.
        for (int b = 0; b < 3; ++b) {
            cairo_rectangle(cr, 20, topY - 8 - b * 8, 46 - b * 4, 8);
            fillV(cr, topY - 30, topY, Rgba::hex(0x8a2a22).mix(Rgba::hex(0x2a4a7a), b * 0.5), Rgba::hex(0x3a1010), 1);
        }
        candle(cr, w - 30, topY - 24, 22, 4);
    }
    // Quill in its pot.
    cairo_rectangle(cr, w - 56, topY - 12, 12, 12);
    fillV(cr, topY - 12, topY, s.metal, s.metalDark, 1);
    cairo_move_to(cr, w - 50, topY - 10);
    cairo_curve_to(cr, w - 46, topY - 30, w - 36, topY - 40, w - 30, topY - 46);
    draw::setColor(cr, Rgba::hex(0xf4f0e8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void flower(cairo_t* cr, double w, double h, int opt) {
    const Style& s = kStyles[static_cast<std::size_t>(opt)];
    const double potH = h * 0.42, potTop = h - potH, cx = w / 2;
    art::shadow(cr, cx, h - 3, w * 0.4, 4, 0.3);
    // Leaves and blooms above the pot.
    const std::array<Rgba, 3> blooms = {Rgba::hex(0xf0f0ff), Rgba::hex(0xff8ab0), Rgba::hex(0xffd040)};
    for (int i = 0; i < 9; ++i) {
        const double a = -M_PI / 2 + (i - 4) * 0.3, len = potTop * (0.55 + 0.4 * hashNoise(30 + opt, i));
        const double x = cx + std::cos(a) * len * 0.7, y = potTop - std::sin(-a) * len;
        cairo_move_to(cr, cx, potTop + 4);
        cairo_curve_to(cr, cx, potTop - len * 0.3, x, y + len * 0.3, x, y);
        draw::setColor(cr, Rgba::hex(0x2a6a22));
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, (cx + x) / 2, (potTop + y) / 2 + 6);
        cairo_rotate(cr, a + M_PI / 2 + (i % 2 ? 0.6 : -0.6));
        cairo_scale(cr, 1, 0.4);
        cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
        cairo_restore(cr);
        fillV(cr, y, potTop, Rgba::hex(0x6ac04a), Rgba::hex(0x1e5a18), 1);
        for (int p = 0; p < 5; ++p) {
            const double pa = p * 2 * M_PI / 5;
            cairo_arc(cr, x + std::cos(pa) * 4.5, y + std::sin(pa) * 4.5, 4, 0, 2 * M_PI);
            draw::setColor(cr, blooms[static_cast<std::size_t>((i + opt) % 3)]);
            cairo_fill(cr);
        }
        cairo_arc(cr, x, y, 2.5, 0, 2 * M_PI);
        draw::setColor(cr, Rgba::hex(0xffc020));
        cairo_fill(cr);
    }
    // Pot.
    cairo_move_to(cr, cx - w * 0.34, potTop);
    cairo_line_to(cr, cx + w * 0.34, potTop);
    cairo_curve_to(cr, cx + w * 0.36, potTop + potH * 0.6, cx + w * 0.22, h - 8, cx + w * 0.18, h - 4);
    cairo_line_to(cr, cx - w * 0.18, h - 4);
    cairo_curve_to(cr, cx - w * 0.22, h - 8, cx - w * 0.36, potTop + potH * 0.6, cx - w * 0.34, potTop);
    cairo_close_path(cr);
    const Rgba potC = opt == 0 ? Rgba::hex(0xb0603a) : opt == 1 ? Rgba::hex(0x3a6ab0) : Rgba::hex(0xf0ece0);
    fillRound(cr, cx - w * 0.36, cx + w * 0.36, potC, 2);
    cairo_rectangle(cr, cx - w * 0.37, potTop - 4, w * 0.74, 9);
    fillRound(cr, cx - w * 0.37, cx + w * 0.37, potC.lighter(0.1), 1.5);
    if (opt >= 1) {
        cairo_move_to(cr, cx - w * 0.33, potTop + potH * 0.35);
        cairo_curve_to(cr, cx - w * 0.1, potTop + potH * 0.45, cx + w * 0.1, potTop + potH * 0.45, cx + w * 0.33,
                       potTop + potH * 0.35);
        draw::setColor(cr, s.trim);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// ---------------------------------------------------------------------------------------
// The wallpapers

void stoneBlocks(cairo_t* cr, double y0, double y1, const Rgba& base, unsigned seed, double rowH = 34) {
    int r = 0;
    for (double y = y0; y < y1; y += rowH, ++r) {
        const double bw = 72, off = (r % 2) * bw / 2;
        for (double x = -off; x < 1024; x += bw) {
            const double n = hashNoise(seed + static_cast<unsigned>(r), static_cast<unsigned>(x + 200));
            cairo_rectangle(cr, x + 1.5, y + 1.5, bw - 3, rowH - 3);
            draw::setLinear(cr, 0, y, 0, y + rowH,
                            {{0.0, base.lighter(0.08 + 0.08 * n)}, {1.0, base.darker(0.12 + 0.1 * n)}});
            cairo_fill(cr);
        }
    }
    // Mortar shadow lines.
    draw::setColor(cr, base.darker(0.55).withAlpha(0.6));
    cairo_set_line_width(cr, 1.5);
    r = 0;
    for (double y = y0; y < y1; y += rowH, ++r) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 1024, y);
    }
    cairo_stroke(cr);
}

void lancetWindow(cairo_t* cr, double cx, double top, double w, double h, const Rgba& glass) {
    cairo_move_to(cr, cx - w / 2, top + h);
    cairo_line_to(cr, cx - w / 2, top + w * 0.6);
    cairo_curve_to(cr, cx - w / 2, top + w * 0.1, cx, top, cx, top);
    cairo_curve_to(cr, cx, top, cx + w / 2, top + w * 0.1, cx + w / 2, top + w * 0.6);
    cairo_line_to(cr, cx + w / 2, top + h);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, top, 0, top + h, {{0.0, glass.lighter(0.5)}, {1.0, glass}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, Rgba::hex(0x2a1e14));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, top + 6);
    cairo_line_to(cr, cx, top + h);
    for (double y = top + w * 0.8; y < top + h; y += 30) {
        cairo_move_to(cr, cx - w / 2, y);
        cairo_line_to(cr, cx + w / 2, y);
    }
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// The room's walls, beams, windows, floor and dais; the option decides their finish.
void wallpaper(cairo_t* cr, int option) {
    const double W = 1024, H = 600;
    // Back wall.
    if (option == 0) {
        stoneBlocks(cr, 0, kWallBase, Rgba::hex(0x6e6a64), 3);
    } else if (option == 1) {
        stoneBlocks(cr, 0, kWallBase, Rgba::hex(0xb89a70), 5, 30);
        cairo_rectangle(cr, 0, 318, W, 22);
        draw::setLinear(cr, 0, 318, 0, 340, {{0.0, Rgba::hex(0xa03a28)}, {1.0, Rgba::hex(0x5a1a10)}});
        cairo_fill(cr);
    } else {
        const Rgba paper = option == 2 ? Rgba::hex(0x2e5a6a) : Rgba::hex(0x8a1a28);
        const Rgba motif = option == 2 ? Rgba::hex(0x5a9aa8) : Rgba::hex(0xd8a040);
        cairo_rectangle(cr, 0, 0, W, 330);
        draw::setLinear(cr, 0, 0, 0, 330, {{0.0, paper.darker(0.3)}, {1.0, paper}});
        cairo_fill(cr);
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 22; ++c) {
                const double x = c * 48 + (r % 2) * 24, y = 56 + r * 44;
                if (option == 2) {
                    // Damask: a diamond of leaves.
                    cairo_move_to(cr, x, y - 14);
                    cairo_curve_to(cr, x + 12, y - 6, x + 12, y + 6, x, y + 14);
                    cairo_curve_to(cr, x - 12, y + 6, x - 12, y - 6, x, y - 14);
                    draw::setColor(cr, motif.withAlpha(0.55));
                    cairo_fill(cr);
                } else {
                    // Fleurs in gold.
                    cairo_move_to(cr, x, y - 12);
                    cairo_curve_to(cr, x + 6, y - 4, x + 3, y + 2, x, y + 4);
                    cairo_curve_to(cr, x - 3, y + 2, x - 6, y - 4, x, y - 12);
                    cairo_move_to(cr, x - 10, y - 2);
                    cairo_curve_to(cr, x - 4, y - 2, x - 2, y + 4, x - 2, y + 8);
                    cairo_move_to(cr, x + 10, y - 2);
                    cairo_curve_to(cr, x + 4, y - 2, x + 2, y + 4, x + 2, y + 8);
                    draw::setColor(cr, motif.withAlpha(0.7));
                    cairo_set_line_width(cr, 1.5);
                    cairo_stroke_preserve(cr);
                    cairo_fill(cr);
                }
            }
        // Wood wainscot below.
        cairo_rectangle(cr, 0, 330, W, kWallBase - 330);
        draw::setLinear(cr, 0, 330, 0, kWallBase, {{0.0, Rgba::hex(0x6a3e1c)}, {1.0, Rgba::hex(0x3a200c)}});
        cairo_fill(cr);
        for (double x = 10; x < W; x += 86) {
            draw::roundedRect(cr, x, 348, 70, kWallBase - 362, 4);
            draw::setColor(cr, Rgba::hex(0x2a1608, 0.55));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
        cairo_rectangle(cr, 0, 326, W, 8);
        draw::setColor(cr, option == 3 ? kGold : Rgba::hex(0x8a6a3a));
        cairo_fill(cr);
    }
    // Lancet windows between the banners and the curtains.
    const Rgba glass = option == 0 ? Rgba::hex(0x4a6a8a) : Rgba::hex(0x7ab0e0);
    for (double cx : {286.0, 738.0}) lancetWindow(cr, cx, 96, 44, 190, glass);
    // Ceiling beams.
    cairo_rectangle(cr, 0, 0, W, 34);
    draw::setLinear(cr, 0, 0, 0, 34, {{0.0, Rgba::hex(0x2a180a)}, {1.0, Rgba::hex(0x5a3818)}});
    cairo_fill(cr);
    for (double x = 40; x < W; x += 120) {
        cairo_rectangle(cr, x, 0, 18, 44);
        draw::setLinear(cr, x, 0, x + 18, 0,
                        {{0.0, Rgba::hex(0x3a2210)}, {0.5, Rgba::hex(0x6a4420)}, {1.0, Rgba::hex(0x2a1608)}});
        cairo_fill(cr);
    }
    // Skirting.
    cairo_rectangle(cr, 0, kWallBase - 10, W, 10);
    draw::setColor(cr, option == 0 ? Rgba::hex(0x4a4440) : Rgba::hex(0x3a2414));
    cairo_fill(cr);
    // Floor of flagstones in perspective.
    cairo_rectangle(cr, 0, kWallBase, W, H - kWallBase);
    const Rgba floor = option == 0 ? Rgba::hex(0x5a544c) : option == 3 ? Rgba::hex(0x9a8a74) : Rgba::hex(0x7a6e5e);
    draw::setLinear(cr, 0, kWallBase, 0, H, {{0.0, floor.darker(0.25)}, {1.0, floor.lighter(0.1)}});
    cairo_fill(cr);
    draw::setColor(cr, floor.darker(0.5).withAlpha(0.7));
    cairo_set_line_width(cr, 1.5);
    for (int i = -12; i <= 12; ++i) {
        cairo_move_to(cr, 512 + i * 60, kWallBase);
        cairo_line_to(cr, 512 + i * 150, H);
    }
    for (double y = kWallBase + 18, step = 18; y < H; step *= 1.25, y += step) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, W, y);
    }
    cairo_stroke(cr);
    if (option == 3) {
        // A checker of light and dark marble.
        for (int i = -12; i < 12; ++i)
            for (int r = 0; r < 6; ++r) {
                if ((i + r) % 2) continue;
                const double y0 = kWallBase + 18 * (std::pow(1.25, r) - 1) / 0.25;
                const double y1 = kWallBase + 18 * (std::pow(1.25, r + 1) - 1) / 0.25;
                const double t0 = (y0 - kWallBase) / (H - kWallBase), t1 = (y1 - kWallBase) / (H - kWallBase);
                auto xAt = [](int k, double t) { return 512 + k * (60 + 90 * t); };
                cairo_move_to(cr, xAt(i, t0), y0);
                cairo_line_to(cr, xAt(i + 1, t0), y0);
                cairo_line_to(cr, xAt(i + 1, t1), y1);
                cairo_line_to(cr, xAt(i, t1), y1);
                cairo_close_path(cr);
                draw::setColor(cr, Rgba::hex(0x3a2e24, 0.35));
                cairo_fill(cr);
            }
    }
    // The dais of the thrones: two steps in the middle.
    const Rgba step = option == 0 ? Rgba::hex(0x7a746a) : Rgba::hex(0xb0a48c);
    for (int s = 0; s < 2; ++s) {
        const double x0 = 340 - s * 24, x1 = 684 + s * 24, top = 430 + s * 22, front = top + 14;
        cairo_rectangle(cr, x0, top, x1 - x0, front - top);
        draw::setLinear(cr, 0, top, 0, front, {{0.0, step.lighter(0.2)}, {1.0, step}});
        cairo_fill(cr);
        cairo_rectangle(cr, x0, front, x1 - x0, 8);
        draw::setColor(cr, step.darker(0.35));
        cairo_fill(cr);
    }
    // Light: warm glow from the middle, darker corners and ceiling.
    draw::setRadial(cr, 512, 260, 60, 620,
                    {{0.0, Rgba::hex(0xffd890, option == 0 ? 0.12 : 0.22)},
                     {0.6, Rgba::hex(0x000000, 0.0)},
                     {1.0, Rgba::hex(0x000000, 0.45)}});
    cairo_paint(cr);
    if (option == 0) {
        // Cobwebs in the upper corners of a room nobody has looked after.
        for (double x : {0.0, W}) {
            const double sx = x == 0 ? 1 : -1;
            cairo_set_line_width(cr, 1);
            draw::setColor(cr, Rgba{1, 1, 1, 0.25});
            for (int i = 0; i < 6; ++i) {
                const double a = i * M_PI / 10;
                cairo_move_to(cr, x, 34);
                cairo_line_to(cr, x + sx * std::cos(a) * 90, 34 + std::sin(a) * 90);
            }
            for (double r = 20; r < 90; r += 18) {
                cairo_move_to(cr, x + sx * r, 34);
                for (int i = 1; i < 6; ++i) {
                    const double a = i * M_PI / 10;
                    cairo_line_to(cr, x + sx * std::cos(a) * r * 0.92, 34 + std::sin(a) * r * 0.92);
                }
            }
            cairo_stroke(cr);
        }
    }
}

// ---------------------------------------------------------------------------------------
// The hub's buttons

void roundIcon(Atlas& a, const std::string& name, double s, const Colours& c,
               std::function<void(cairo_t*, double m)> icon, bool gray = false) {
    auto drawIt = [s, c, icon](cairo_t* cr) { roundButton(cr, s, c, icon); };
    if (!gray) {
        a.add(name, s, s, drawIt);
        return;
    }
    a.add(name, s, s, [drawIt](cairo_t* cr) {
        cairo_push_group(cr);
        drawIt(cr);
        cairo_pattern_t* shape = cairo_pop_group(cr);
        cairo_set_source(cr, shape);
        cairo_paint(cr);
        // Take the colour out, keep the shape.
        cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_mask(cr, shape);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_source_rgba(cr, 0.1, 0.1, 0.1, 0.25);
        cairo_mask(cr, shape);
        cairo_pattern_destroy(shape);
    });
}

void camera(cairo_t* cr, double c) {
    draw::roundedRect(cr, c - 13, c - 8, 26, 18, 3);
    draw::setColor(cr, Rgba{1, 1, 1, 1});
    cairo_fill_preserve(cr);
    ink(cr, 1.5);
    cairo_arc(cr, c, c + 1, 6, 0, 2 * M_PI);
    draw::setColor(cr, Rgba::hex(0x2a5ab0));
    cairo_fill_preserve(cr);
    ink(cr, 1.2);
    cairo_rectangle(cr, c - 5, c - 12, 10, 5);
    draw::setColor(cr, Rgba{1, 1, 1, 1});
    cairo_fill_preserve(cr);
    ink(cr, 1.2);
}

void hammer(cairo_t* cr, double c, double s) {
    cairo_save(cr);
    cairo_translate(cr, c, c);
    cairo_rotate(cr, -0.6);
    cairo_rectangle(cr, -s * 0.06, -s * 0.3, s * 0.12, s * 0.62);
    fillRound(cr, -s * 0.06, s * 0.06, Rgba::hex(0xa8703a), 1.5);
    cairo_rectangle(cr, -s * 0.2, -s * 0.38, s * 0.4, s * 0.16);
    fillRound(cr, -s * 0.2, s * 0.2, Rgba::hex(0x9aa4b0), 1.5);
    cairo_restore(cr);
}

void addButtons(Atlas& a, const FontRegistry& fonts) {
    const auto britannic = fonts.vectorFile("britannic");
    a.add("settingsBtn", 46, 46,
          [](cairo_t* cr) { roundButton(cr, 46, kBlue, [](cairo_t* c, double m) { gear(c, m, 13); }); });
    a.add("fullScreenBtn", 46, 46,
          [](cairo_t* cr) { roundButton(cr, 46, kGreen, [](cairo_t* c, double m) { eye(c, m, 13); }); });
    a.add("achievementBtn", 46, 46,
          [](cairo_t* cr) { roundButton(cr, 46, kPurple, [](cairo_t* c, double m) { trophy(c, m, m + 1, 26); }); });
    a.add("snapBtn", 46, 46,
          [](cairo_t* cr) { roundButton(cr, 46, kRed, [](cairo_t* c, double m) { camera(c, m); }); });

    // The decor shop: a striped awning over a hammer and a chair.
    roundIcon(a, "shopBtn", 96, kGoldBtn, [](cairo_t* cr, double m) {
        cairo_rectangle(cr, m - 28, m - 22, 56, 40);
        draw::setColor(cr, Rgba::hex(0xfff4d8));
        cairo_fill_preserve(cr);
        ink(cr, 2);
        for (int i = 0; i < 5; ++i) {
            cairo_move_to(cr, m - 32 + i * 13, m - 30);
            cairo_line_to(cr, m - 19 + i * 13, m - 30);
            cairo_line_to(cr, m - 19 + i * 13, m - 14);
            cairo_curve_to(cr, m - 22 + i * 13, m - 9, m - 29 + i * 13, m - 9, m - 32 + i * 13, m - 14);
            cairo_close_path(cr);
            draw::setColor(cr, i % 2 ? Rgba{1, 1, 1, 1} : Rgba::hex(0xd02a2a));
            cairo_fill_preserve(cr);
            ink(cr, 1.5);
        }
        art::crown(cr, m, m + 4, 30, kGoldLight, kGoldDark);
    });
    roundIcon(a, "marketBtn", 92, kGreen, [](cairo_t* cr, double m) {
        art::coin(cr, m - 12, m + 8, 14);
        art::gem(cr, m + 14, m + 6, 12, Rgba::hex(0x8ff4ff), Rgba::hex(0x1258b8));
        art::coin(cr, m + 2, m - 10, 13);
    });
    // Right column: materials, honey, fireworks, clean aisle; each with a grey face.
    const std::function<void(cairo_t*, double)> material = [](cairo_t* cr, double m) {
        art::log(cr, m - 4, m + 10, 40, 8);
        art::brick(cr, m + 2, m - 6, 22, 13);
        hammer(cr, m - 8, 40);
    };
    const std::function<void(cairo_t*, double)> honey = [](cairo_t* cr, double m) {
        cairo_move_to(cr, m - 16, m - 8);
        cairo_curve_to(cr, m - 22, m + 20, m + 22, m + 20, m + 16, m - 8);
        cairo_close_path(cr);
        fillV(cr, m - 10, m + 18, Rgba::hex(0xffd060), Rgba::hex(0xb06a00));
        cairo_rectangle(cr, m - 14, m - 16, 28, 9);
        fillV(cr, m - 16, m - 7, Rgba::hex(0xf4e8d0), Rgba::hex(0xa08a60), 1.5);
        cairo_move_to(cr, m - 6, m - 7);
        cairo_curve_to(cr, m - 6, m + 2, m - 2, m + 4, m - 2, m);
        draw::setColor(cr, Rgba::hex(0xffb020));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    };
    const std::function<void(cairo_t*, double)> rocket = [](cairo_t* cr, double m) {
        cairo_save(cr);
        cairo_translate(cr, m, m);
        cairo_rotate(cr, 0.5);
        cairo_move_to(cr, 0, -22);
        cairo_curve_to(cr, 9, -14, 8, 6, 7, 12);
        cairo_line_to(cr, -7, 12);
        cairo_curve_to(cr, -8, 6, -9, -14, 0, -22);
        cairo_close_path(cr);
        fillRound(cr, -9, 9, Rgba::hex(0xe04040), 1.5);
        cairo_move_to(cr, -4, 12);
        cairo_line_to(cr, 0, 24);
        cairo_line_to(cr, 4, 12);
        draw::setColor(cr, Rgba::hex(0xffc030));
        cairo_fill(cr);
        cairo_restore(cr);
        for (int i = 0; i < 5; ++i) {
            draw::star(cr, m - 16 + i * 3, m - 16 + (i % 2) * 6, 4, 1.5, 4);
            draw::setColor(cr, Rgba::hex(0xfff080));
            cairo_fill(cr);
        }
    };
    const std::function<void(cairo_t*, double)> broom = [](cairo_t* cr, double m) {
        cairo_save(cr);
        cairo_translate(cr, m, m);
        cairo_rotate(cr, 0.6);
        cairo_rectangle(cr, -2.5, -24, 5, 30);
        fillRound(cr, -2.5, 2.5, Rgba::hex(0xa8703a), 1.2);
        cairo_move_to(cr, -8, 6);
        cairo_line_to(cr, 8, 6);
        cairo_line_to(cr, 13, 24);
        cairo_line_to(cr, -13, 24);
        cairo_close_path(cr);
        fillV(cr, 6, 24, Rgba::hex(0xf0d080), Rgba::hex(0xa07a30), 1.5);
        cairo_restore(cr);
        for (int i = 0; i < 3; ++i) {
            draw::star(cr, m + 14 - i * 6, m + 14 + (i % 2) * 4, 4, 1.5, 4);
            draw::setColor(cr, Rgba{1, 1, 1, 0.9});
            cairo_fill(cr);
        }
    };
    for (bool gray : {false, true}) {
        const std::string g = gray ? "_gray" : "";
        roundIcon(a, "getMaterialBtn" + g, 80, kBlue, material, gray);
        roundIcon(a, "collectHoneyBtn" + g, 80, kGoldBtn, honey, gray);
        roundIcon(a, "rocketBtn" + g, 80, kPurple, rocket, gray);
        roundIcon(a, "cleanAisleBtn" + g, 80, kGreen, broom, gray);
    }
    // Bottom row: items, stamp card, wheel, extras, mystery box.
    const std::function<void(cairo_t*, double)> chest = [](cairo_t* cr, double m) {
        cairo_rectangle(cr, m - 20, m - 4, 40, 22);
        fillV(cr, m - 4, m + 18, kWoodLight, kWoodDark);
        cairo_move_to(cr, m - 20, m - 4);
        cairo_curve_to(cr, m - 20, m - 22, m + 20, m - 22, m + 20, m - 4);
        cairo_close_path(cr);
        fillV(cr, m - 18, m - 4, kWoodLight.lighter(0.2), kWood);
        cairo_rectangle(cr, m - 4, m - 8, 8, 10);
        fillV(cr, m - 8, m + 2, kGoldLight, kGoldDark, 1.2);
        art::gem(cr, m + 12, m - 16, 6, Rgba::hex(0xff8aa0), Rgba::hex(0xa01040));
    };
    const std::function<void(cairo_t*, double)> stamp = [](cairo_t* cr, double m) {
        draw::roundedRect(cr, m - 20, m - 14, 40, 28, 3);
        draw::setColor(cr, Rgba::hex(0xfff4d8));
        cairo_fill_preserve(cr);
        ink(cr, 1.5);
        for (int i = 0; i < 5; ++i) {
            cairo_arc(cr, m - 14 + (i % 3) * 14, m - 6 + (i / 3) * 12, 4.5, 0, 2 * M_PI);
            draw::setColor(cr, i < 3 ? Rgba::hex(0xc02020) : Rgba::hex(0xc8b090));
            cairo_fill(cr);
        }
    };
    const std::function<void(cairo_t*, double)> wheel = [](cairo_t* cr, double m) {
        const std::array<Rgba, 4> seg = {Rgba::hex(0xe04040), Rgba::hex(0xffd040), Rgba::hex(0x40a0e0),
                                         Rgba::hex(0x50c050)};
        for (int i = 0; i < 8; ++i) {
            cairo_move_to(cr, m, m);
            cairo_arc(cr, m, m, 20, i * M_PI / 4, (i + 1) * M_PI / 4);
            cairo_close_path(cr);
            draw::setColor(cr, seg[static_cast<std::size_t>(i % 4)]);
            cairo_fill(cr);
        }
        cairo_arc(cr, m, m, 20, 0, 2 * M_PI);
        ink(cr, 2);
        cairo_arc(cr, m, m, 5, 0, 2 * M_PI);
        fillV(cr, m - 5, m + 5, kGoldLight, kGoldDark, 1.2);
        cairo_move_to(cr, m - 5, m - 26);
        cairo_line_to(cr, m + 5, m - 26);
        cairo_line_to(cr, m, m - 16);
        cairo_close_path(cr);
        fillV(cr, m - 26, m - 16, kGoldLight, kGoldDark, 1.2);
    };
    const std::function<void(cairo_t*, double)> extras = [](cairo_t* cr, double m) {
        art::star(cr, m, m, 22, Rgba::hex(0xffe27a), Rgba::hex(0xc08010));
        art::magnifier(cr, m + 8, m + 8, 26);
    };
    const std::function<void(cairo_t*, double)> box = [britannic](cairo_t* cr, double m) {
        cairo_rectangle(cr, m - 18, m - 8, 36, 26);
        fillV(cr, m - 8, m + 18, Rgba::hex(0xb070e0), Rgba::hex(0x4a1a80));
        cairo_rectangle(cr, m - 21, m - 15, 42, 9);
        fillV(cr, m - 15, m - 6, Rgba::hex(0xc890f0), Rgba::hex(0x6a2aa0));
        cairo_rectangle(cr, m - 3, m - 15, 6, 33);
        draw::setColor(cr, kGold);
        cairo_fill(cr);
        outlinedText(cr, britannic, 18, "?", m + 11, m + 6, kGoldLight, 1.5);
    };
    for (bool gray : {false, true}) {
        const std::string g = gray ? "_gray" : "";
        roundIcon(a, "stampRewardBtn" + g, 84, kRed, stamp, gray);
        roundIcon(a, "spinWheelBtn" + g, 84, kBlue, wheel, gray);
        roundIcon(a, "mysteryBoxBtn" + g, 84, kPurple, box, gray);
    }
    roundIcon(a, "itemCollectionBtn", 84, kGoldBtn, chest);
    roundIcon(a, "extrasBtn", 84, kGreen, extras);
    // The way to the level map: a rolled map on a large green button.
    a.add("levelSelectBtn", 150, 86, [britannic](cairo_t* cr) {
        art::glossyButton(cr, 2, 6, 146, 78, kGreen.top, kGreen.bottom, kGreen.outline);
        screenart::parchment(cr, 14, 14, 44, 34, 9);
        cairo_rectangle(cr, 14, 14, 44, 34);
        ink(cr, 1.5);
        cairo_move_to(cr, 20, 40);
        cairo_curve_to(cr, 30, 22, 40, 40, 52, 22);
        draw::setColor(cr, Rgba::hex(0x8a2e12));
        cairo_set_line_width(cr, 2);
        cairo_set_dash(cr, std::array<double, 2>{3, 2}.data(), 2, 0);
        cairo_stroke(cr);
        cairo_set_dash(cr, nullptr, 0, 0);
        outlinedText(cr, britannic, 30, "PLAY", 100, 44, {1, 1, 1, 1}, 2.5);
    });
}

// ---------------------------------------------------------------------------------------
// The dust of a placed piece

constexpr const char* kDust = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- Generated by tools/contentgen; do not edit. The puff of dust where a decor piece lands. -->
<particleEmitter type="gravity" maxParticles="80" duration="-1" blend="normal" texture="dust">
  <lifespan value="1.1" variance="0.3"/>
  <source varianceX="40" varianceY="40"/>
  <angle value="270" variance="180"/>
  <speed value="40" variance="20"/>
  <gravity x="0" y="-15"/>
  <size start="34" startVariance="10" end="60" endVariance="12"/>
  <rotation start="0" startVariance="180" end="90" endVariance="60"/>
  <startColor r="0.92" g="0.86" b="0.74" a="0.75"/>
  <startColorVariance r="0.05" g="0.05" b="0.05" a="0.1"/>
  <endColor r="0.85" g="0.8" b="0.7" a="0"/>
</particleEmitter>
)";

// The centres of data/DecorPos.xml the pieces are drawn for (first halves and single
// pieces): the flames' positions are drawn against them.
struct Centre {
    double x, y;
};
constexpr Centre kCandleCentre[3] = {{297.5, 352}, {303, 365}, {305.5, 361}};
constexpr Centre kChandelierCentre[3] = {{524.5, 76}, {523.5, 79.5}, {523, 80.5}};
constexpr Centre kTorchCentre[3] = {{89, 176.5}, {79, 177.5}, {92, 195}};
constexpr double kCandleFlameX[12] = {302, 726, 276, 293, 300, 320, 715, 735, 741, 758, 305, 730};
constexpr double kCandleFlameY[12] = {230, 230, 265, 265, 250, 265, 265, 250, 265, 265, 250, 250};
constexpr double kChandelierX[19] = {411, 421, 458, 520, 579, 622, 633, 414, 461, 581,
                                     628, 472, 573, 408, 459, 469, 579, 632, 570};
constexpr double kChandelierY[19] = {50, 32, 26, 26, 32, 35, 44, 79, 53, 59, 78, 103, 107, 66, 42, 90, 48, 65, 94};
constexpr double kTorchFlameX[6] = {105, 916, 96, 920, 107, 900};
constexpr double kTorchFlameY[6] = {90, 90, 120, 120, 150, 150};
// The flame picture of the chandelier: its top-left corner is the table's point.
constexpr double kFlameW = 16, kFlameH = 26;

void flamePicture(cairo_t* cr) {
    const double w = kFlameW, h = kFlameH;
    cairo_move_to(cr, w / 2, 0);
    cairo_curve_to(cr, w * 0.95, h * 0.45, w, h * 0.85, w / 2, h);
    cairo_curve_to(cr, 0, h * 0.85, w * 0.05, h * 0.45, w / 2, 0);
    cairo_close_path(cr);
    draw::setRadial(cr, w / 2, h * 0.72, 1, h * 0.7,
                    {{0.0, Rgba::hex(0xffffe0)},
                     {0.35, Rgba::hex(0xffd040)},
                     {0.8, Rgba::hex(0xff7010, 0.8)},
                     {1.0, Rgba::hex(0xc02000, 0.0)}});
    cairo_fill(cr);
}

void lightEffect(cairo_t* cr) {
    const double s = 400, c = s / 2;
    for (int i = 0; i < 16; ++i) {
        const double a0 = i * M_PI / 8, a1 = a0 + M_PI / 18;
        cairo_move_to(cr, c, c);
        cairo_arc(cr, c, c, c, a0, a1);
        cairo_close_path(cr);
        draw::setRadial(cr, c, c, 0, c, {{0.0, Rgba{1, 1, 0.85, 0.8}}, {1.0, Rgba{1, 1, 0.85, 0}}});
        cairo_fill(cr);
    }
    draw::setRadial(cr, c, c, 0, c * 0.6, {{0.0, Rgba{1, 1, 0.9, 0.9}}, {1.0, Rgba{1, 1, 0.9, 0}}});
    cairo_paint(cr);
}

void dustPuff(cairo_t* cr) {
    const double s = 32, c = s / 2;
    for (int i = 0; i < 5; ++i) {
        const double x = c + (hashNoise(40, i) - 0.5) * 10, y = c + (hashNoise(41, i) - 0.5) * 10;
        draw::setRadial(cr, x, y, 0, 9, {{0.0, Rgba{1, 1, 1, 0.55}}, {1.0, Rgba{1, 1, 1, 0}}});
        cairo_arc(cr, x, y, 9, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void letterPicture(cairo_t* cr) {
    const double w = 657, h = 417;
    // The paper fills the path it is given.
    cairo_rectangle(cr, 6, 6, w - 12, h - 12);
    screenart::parchment(cr, 6, 6, w - 12, h - 12, 17);
    cairo_rectangle(cr, 6, 6, w - 12, h - 12);
    ink(cr, 4);
    cairo_set_line_width(cr, 1.5);
    draw::setColor(cr, Rgba::hex(0x8a6a44, 0.35));
    for (double y = 100; y < h - 50; y += 34) {
        cairo_move_to(cr, 50, y);
        cairo_line_to(cr, w - 50, y);
    }
    cairo_stroke(cr);
    cairo_arc(cr, w - 70, h - 60, 26, 0, 2 * M_PI);
    draw::setRadial(cr, w - 76, h - 66, 2, 28, {{0.0, Rgba::hex(0xe04040)}, {1.0, Rgba::hex(0x801010)}});
    cairo_fill_preserve(cr);
    ink(cr, 1.5);
}

}  // namespace

bool writeHubArt(const std::filesystem::path& dir, double scale, const FontRegistry& fonts) {
    Atlas a("DecorScreen");
    using Tips = std::vector<std::pair<double, double>>;
    // Piece sizes: floor pieces reach the floor at their bottom, hanging pieces the ceiling
    // or their hook at their top, so each stands right on its centre.
    for (int o = 0; o < 3; ++o) {
        const std::string n = std::to_string(o + 1);
        const double pillarW[3] = {84, 92, 92};
        a.add("pillar_" + n, pillarW[o], 424, [o, w = pillarW[o]](cairo_t* cr) { pillar(cr, w, 424, o); });
        a.add("rug_" + n, 336, 136, [o](cairo_t* cr) { rug(cr, 336, 136, o, false); });
        const double throneH[3] = {214, 175, 275}, throneW[3] = {130, 130, 120};
        a.add("throne_" + n, throneW[o], throneH[o],
              [o, w = throneW[o], h = throneH[o]](cairo_t* cr) { throne(cr, w, h, o); });
        const double dividerH[3] = {266, 261, 274}, dividerW[3] = {184, 180, 188};
        a.add("roomDivider_" + n, dividerW[o], dividerH[o],
              [o, w = dividerW[o], h = dividerH[o]](cairo_t* cr) { roomDivider(cr, w, h, o); });
        const double flagH[3] = {236, 239, 245}, flagW[3] = {90, 96, 100};
        a.add("flag_" + n, flagW[o], flagH[o], [o, w = flagW[o], h = flagH[o]](cairo_t* cr) { flag(cr, w, h, o); });
        // Torches: the cup just under the flame's emitter, on the room's side of the mount.
        const double torchW[3] = {60, 60, 56}, torchH[3] = {180, 125, 100};
        {
            const double w = torchW[o], h = torchH[o];
            const double cupX = w / 2 + (kTorchFlameX[o * 2] - kTorchCentre[o].x);
            const double cupY = h / 2 + (kTorchFlameY[o * 2] - kTorchCentre[o].y) + 4;
            a.add("torch_" + n, w, h, [o, w, h, cupX, cupY](cairo_t* cr) { torch(cr, w, h, o, cupX, cupY); });
        }
        const double curtainH[3] = {347, 363, 381}, curtainW[3] = {120, 130, 140};
        a.add("curtain_" + n, curtainW[o], curtainH[o],
              [o, w = curtainW[o], h = curtainH[o]](cairo_t* cr) { curtain(cr, w, h, o); });
        {
            const double w = 270, h = 2 * (kChandelierCentre[o].y - 2);
            const int start = o == 0 ? 0 : o == 1 ? 7 : 13, count = o == 0 ? 7 : 6;
            Tips tips;
            for (int i = start; i < start + count; ++i)
                tips.emplace_back(w / 2 + kChandelierX[i] + kFlameW / 2 - kChandelierCentre[o].x,
                                  h / 2 + kChandelierY[i] + kFlameH - 2 - kChandelierCentre[o].y);
            a.add("chandelier_" + n, w, h, [o, w, h, tips](cairo_t* cr) { chandelier(cr, w, h, o, tips); });
        }
        {
            const double candleW[3] = {70, 90, 64}, candleH[3] = {246, 234, 228};
            const double w = candleW[o], h = candleH[o];
            const int start = o == 0 ? 0 : o == 1 ? 2 : 10, count = o == 1 ? 4 : 1;
            Tips wicks;
            for (int i = start; i < start + count; ++i)
                wicks.emplace_back(w / 2 + kCandleFlameX[i] - kCandleCentre[o].x,
                                   h / 2 + kCandleFlameY[i] + 3 - kCandleCentre[o].y);
            a.add("candleHolder_" + n, w, h, [o, w, h, wicks](cairo_t* cr) { candleHolder(cr, w, h, o, wicks); });
        }
        const double fenceW[3] = {160, 150, 150}, fenceH[3] = {115, 105, 105};
        a.add("stoneFence_" + n, fenceW[o], fenceH[o],
              [o, w = fenceW[o], h = fenceH[o]](cairo_t* cr) { stoneFence(cr, w, h, o); });
        const double corridorW[3] = {180, 190, 200}, corridorH[3] = {271, 257, 221};
        a.add("corridor_" + n, corridorW[o], corridorH[o],
              [o, w = corridorW[o], h = corridorH[o]](cairo_t* cr) { corridor(cr, w, h, o); });
        const double knightW[3] = {110, 120, 130}, knightH[3] = {273, 255, 236};
        a.add("knight_" + n, knightW[o], knightH[o],
              [o, w = knightW[o], h = knightH[o]](cairo_t* cr) { knight(cr, w, h, o); });
        const double deskW[3] = {150, 150, 160}, deskH[3] = {125, 180, 193};
        a.add("desk_" + n, deskW[o], deskH[o], [o, w = deskW[o], h = deskH[o]](cairo_t* cr) { desk(cr, w, h, o); });
        // The shop's swatch of a wallpaper: the whole room in small, framed.
        a.add("wallpaper_" + n, 280, 164, [o](cairo_t* cr) {
            cairo_save(cr);
            cairo_scale(cr, 280.0 / 1024, 164.0 / 600);
            wallpaper(cr, o + 1);
            cairo_restore(cr);
            cairo_rectangle(cr, 1.5, 1.5, 277, 161);
            draw::setColor(cr, Rgba::hex(0xc8a050));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        });
        const double flowerW[3] = {90, 100, 110}, flowerH[3] = {136, 151, 172};
        a.add("flower_" + n, flowerW[o], flowerH[o],
              [o, w = flowerW[o], h = flowerH[o]](cairo_t* cr) { flower(cr, w, h, o); });
    }
    a.add("pillar_default", 84, 424, [](cairo_t* cr) { pillarDefault(cr, 84, 424); });
    a.add("rug_default", 332, 130, [](cairo_t* cr) { rug(cr, 332, 130, 0, true); });
    a.add("api", kFlameW, kFlameH, flamePicture);

    // Marks and counters.
    a.add("exclamation_mark", 26, 26, [&fonts](cairo_t* cr) { exclamation(cr, 26, 26, fonts); });
    a.add("blueprint", 70, 60, [](cairo_t* cr) {
        cairo_save(cr);
        cairo_translate(cr, 35, 30);
        cairo_rotate(cr, -0.15);
        cairo_rectangle(cr, -28, -20, 56, 40);
        draw::setLinear(cr, 0, -20, 0, 20, {{0.0, Rgba::hex(0x3a7ad0)}, {1.0, Rgba::hex(0x1a3a80)}});
        cairo_fill_preserve(cr);
        ink(cr, 2);
        cairo_set_line_width(cr, 1);
        draw::setColor(cr, Rgba{1, 1, 1, 0.35});
        for (int i = -20; i <= 20; i += 8) {
            cairo_move_to(cr, -28, i);
            cairo_line_to(cr, 28, i);
        }
        cairo_stroke(cr);
        cairo_rectangle(cr, -16, -10, 22, 16);
        cairo_move_to(cr, -16, -10);
        cairo_line_to(cr, -5, -18);
        cairo_line_to(cr, 6, -10);
        draw::setColor(cr, Rgba{1, 1, 1, 0.9});
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        // The rolled edge.
        cairo_rectangle(cr, 24, -22, 8, 44);
        fillRound(cr, 24, 32, Rgba::hex(0x5a9ae8), 1.5);
        cairo_restore(cr);
    });
    a.add("coin_material_bg", 110, 30, [](cairo_t* cr) { plateBg(cr, 110, 30); });
    a.add("buyCoinGemBtn", 26, 26, [](cairo_t* cr) { plusButton(cr, 26); });
    a.add("coins", 30, 30, [](cairo_t* cr) { art::coin(cr, 15, 14.5, 13); });
    a.add("gems", 30, 30, [](cairo_t* cr) { art::gem(cr, 15, 14.5, 13, Rgba::hex(0x8ff4ff), Rgba::hex(0x1258b8)); });
    a.add("lumber", 30, 30, [](cairo_t* cr) {
        art::log(cr, 15, 19, 26, 5.5);
        art::log(cr, 15, 10, 24, 5.5);
    });
    a.add("nails", 30, 30, [](cairo_t* cr) {
        art::nail(cr, 11, 15, 24, -0.3);
        art::nail(cr, 19, 15, 24, 0.25);
    });
    a.add("brick", 30, 30, [](cairo_t* cr) {
        art::brick(cr, 3, 15, 24, 11);
        art::brick(cr, 7, 5, 18, 10);
    });
    // The market's goods (the half potion is the window atlas's energy; the hints are the
    // mystery box's pictures).
    a.add("full_potion", 64, 80, [](cairo_t* cr) { art::potion(cr, 32, 40, 76); });
    a.add("materials", 64, 64, [](cairo_t* cr) { art::materials(cr, 32, 32, 64); });
    addButtons(a, fonts);
    addItemPanelArt(a);
    addMysteryBoxArt(a);

    bool ok = a.write(dir, scale, 2048);
    for (int o = 0; o <= 3; ++o) {
        const std::string name = o == 0 ? "wallpaper_default" : "wallpaper_" + std::to_string(o);
        ok = writePicture(
                 dir / "decor_bg" / (name + ".jpg"), 1024, 600, scale, [o](cairo_t* cr) { wallpaper(cr, o); }, true) &&
             ok;
    }
    ok = writePicture(dir / "decor" / "light_effect.png", 400, 400, scale, lightEffect, false) && ok;
    ok = writePicture(dir / "decor" / "letter.png", 657, 417, scale, letterPicture, false) && ok;
    ok = writePicture(dir / "particle" / "dust.png", 32, 32, scale, dustPuff, false) && ok;
    ok = Output::text(dir / "particle" / "dust.xml", kDust) && ok;
    return ok;
}

}  // namespace contentgen
