/*
 * Draws the prize wheel, its lights and signs and the mystery box pictures with cairo. Each draw
 * function works in the coordinates of the width and height registered for it with Atlas::add, so
 * a size and its drawing must change together. writeWheelArt() fills an atlas of its own and
 * writes it at the requested scale, while addMysteryBoxArt() only adds pictures to the caller's
 * atlas and leaves writing to the caller.
 */
#include "WheelArt.h"

#include "ArtKit.h"
#include "Atlas.h"
#include "FontRegistry.h"
#include "ScreenArt.h"

#include <cmath>
#include <numbers>
#include <string>

namespace contentgen {

namespace {

constexpr double kPi = std::numbers::pi;
// The centre is half the size, and the rim's radius of 178 leaves a margin of 6 at the sides and 4
// at top and bottom. A larger rim needs a larger picture.
constexpr double kWheelW = 368, kWheelH = 364;
constexpr double kCx = 184, kCy = 182;  // stage (354, 312) once placed at (170, 130)
constexpr double kRim = 178, kRing = 143, kIcons = 100;

// One slot's prize picture, centred on (x, y).
void slotIcon(cairo_t* cr, int slot, double x, double y) {
    // Indexed directly by slot, so `slot` must be 0 to 17. "Z" has no branch of its own and falls
    // through to the grey cross at the end.
    static const char* const kCodes[18] = {"C",   "H", "W", "S", "N", "Exp", "H", "En", "Z",
                                           "Exp", "C", "W", "H", "S", "N",   "H", "En", "Z"};
    // Held as a std::string so that == compares the text and not the pointers.
    const std::string code = kCodes[slot];
    if (code == "C") {
        // Slot 0 gets larger coins than the other coin slot, 10.
        art::coin(cr, x - 6, y + 4, slot == 0 ? 15 : 12);
        art::coin(cr, x + 6, y - 4, slot == 0 ? 15 : 12);
    } else if (code == "H") {
        art::magnifier(cr, x, y, 30);
    } else if (code == "W") {
        art::log(cr, x, y + 5, 30, 6);
        art::log(cr, x, y - 5, 28, 6);
    } else if (code == "S") {
        art::brick(cr, x - 14, y, 28, 12);
        art::brick(cr, x - 10, y - 12, 20, 11);
    } else if (code == "N") {
        art::nail(cr, x - 5, y, 28, -0.3);
        art::nail(cr, x + 5, y, 28, 0.3);
    } else if (code == "Exp") {
        art::star(cr, x, y, 15, Rgba::hex(0xfff38a), Rgba::hex(0xd88a10));
    } else if (code == "En") {
        art::bolt(cr, x, y, 30);
    } else {
        // Nothing: a grey cross.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 7);
        draw::setColor(cr, Rgba::hex(0x3a3a3a));
        cairo_move_to(cr, x - 10, y - 10);
        cairo_line_to(cr, x + 10, y + 10);
        cairo_move_to(cr, x + 10, y - 10);
        cairo_line_to(cr, x - 10, y + 10);
        cairo_stroke(cr);
    }
}

// Painted from back to front: the gold disc, the wedges that leave its outer 22 units visible as
// the rim, a socket and a picture on each wedge, and last the hub, which hides the point where the
// wedges meet.
void wheel(cairo_t* cr) {
    // Rim and studs.
    cairo_arc(cr, kCx, kCy, kRim, 0, 2 * kPi);
    draw::setRadial(cr, kCx, kCy, kRim - 30, kRim,
                    {{0.0, palette::kGoldDark}, {0.5, palette::kGold}, {1.0, palette::kGoldDark}});
    cairo_fill(cr);
    const Rgba wedgeA = Rgba::hex(0xc0392b), wedgeB = Rgba::hex(0xf3e2b3), jackpot = Rgba::hex(0xffd54a);
    for (int i = 0; i < 18; ++i) {
        // Eighteen slots of 20 degrees. Cairo measures angles clockwise from the right, so -90
        // centres slot 0 at the top, spanning -100 to -80 degrees, and slot 9 at the bottom.
        const double mid = (i * 20.0 - 90) * kPi / 180;
        const double a0 = mid - 10 * kPi / 180, a1 = mid + 10 * kPi / 180;
        cairo_move_to(cr, kCx, kCy);
        cairo_arc(cr, kCx, kCy, kRim - 22, a0, a1);
        cairo_close_path(cr);
        // With an even number of slots the alternation closes cleanly: slots 17 and 1 are both
        // cream, on either side of the gold slot 0.
        draw::setColor(cr, i == 0 ? jackpot : i % 2 ? wedgeB : wedgeA);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        draw::setColor(cr, palette::kGoldDark);
        cairo_stroke(cr);
        // The socket under the ring's light of this slot.
        cairo_arc(cr, kCx + kRing * std::cos(mid), kCy + kRing * std::sin(mid), 9, 0, 2 * kPi);
        draw::setColor(cr, Rgba::hex(0x5a3a10, 0.8));
        cairo_fill(cr);
        // Pictures stay upright instead of turning with their wedge. At radius 100 a wedge is
        // about 35 wide (2 * 100 * sin 10°), which limits their size, because the next wedge is
        // painted after this picture.
        slotIcon(cr, i, kCx + kIcons * std::cos(mid), kCy + kIcons * std::sin(mid));
    }
    // The hub.
    cairo_arc(cr, kCx, kCy, 34, 0, 2 * kPi);
    draw::setRadial(cr, kCx - 8, kCy - 8, 4, 34, {{0.0, palette::kGoldLight}, {1.0, palette::kGoldDark}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 3);
    draw::setColor(cr, palette::kInk);
    cairo_stroke(cr);
    art::crown(cr, kCx, kCy - 2, 40, palette::kGoldLight, palette::kGoldDark);
}

void siren(cairo_t* cr) {
    draw::roundedRect(cr, 6, 38, 48, 12, 3);
    draw::setColor(cr, Rgba::hex(0x444444));
    cairo_fill(cr);
    // The dome closes at y 40, two units below the top of the base, so no gap shows between them.
    cairo_move_to(cr, 10, 40);
    cairo_curve_to(cr, 10, 4, 50, 4, 50, 40);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, 6, 0, 40, {{0.0, Rgba::hex(0xff8a7a)}, {1.0, Rgba::hex(0xa8160c)}});
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 2);
    draw::setColor(cr, palette::kInk);
    cairo_stroke(cr);
    cairo_arc(cr, 22, 20, 5, 0, 2 * kPi);
    draw::setColor(cr, Rgba{1, 1, 1, 0.7});
    cairo_fill(cr);
}

void sirenLight(cairo_t* cr) {
    cairo_arc(cr, 80, 70, 70, 0, 2 * kPi);
    // The last stop is fully transparent, so the glow fades out before the circle's edge, which
    // touches the top and bottom of the picture.
    draw::setRadial(cr, 80, 70, 5, 70,
                    {{0.0, Rgba::hex(0xffe0a0, 0.95)}, {0.4, Rgba::hex(0xff4020, 0.5)}, {1.0, Rgba::hex(0xff2000, 0)}});
    cairo_fill(cr);
}

void dots(cairo_t* cr) {
    static const std::uint32_t kColours[10] = {0xffd54a, 0xfff38a, 0x7ec8ff, 0xa8703a, 0x9a9a9a,
                                               0xd0503a, 0x8ff47a, 0xe0aa3e, 0xfff38a, 0x6a6a6a};
    // Centres run from y 13 to 13 + 31 * 9 = 292, so the lowest dot ends near 300 in a picture 310
    // high.
    for (int k = 0; k < 10; ++k) {
        const double y = 13 + 31 * k;
        cairo_arc(cr, 12, y, 8, 0, 2 * kPi);
        draw::setRadial(cr, 9, y - 3, 1, 8,
                        {{0.0, Rgba::hex(kColours[k]).lighter(0.5)}, {1.0, Rgba::hex(kColours[k])}});
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.5);
        draw::setColor(cr, palette::kInk);
        cairo_stroke(cr);
    }
}

// The jackpot sign; lit 0 is dark, 1 and 2 light alternate bulbs.
void jackpotSign(cairo_t* cr, const std::filesystem::path& font, int lit) {
    art::castlePanel(cr, 4, 4, 202, 58, 10, palette::kPanelTop, palette::kPanelBottom);
    for (int k = 0; k < 12; ++k) {
        const double x = 14 + k * 16.5;
        for (double y : {8.0, 58.0}) {
            // lit 1 turns on the even bulbs and lit 2 the odd ones, the same in both rows, so
            // switching between the two pictures makes the lights appear to run.
            const bool on = lit != 0 && (k % 2 == lit - 1);
            cairo_arc(cr, x, y, 3.5, 0, 2 * kPi);
            draw::setColor(cr, on ? Rgba::hex(0xfff6b0) : Rgba::hex(0x7a5a20));
            cairo_fill(cr);
        }
    }
    screenart::outlinedText(cr, font, 30, "JACKPOT", 105, 33, lit ? Rgba::hex(0xffe14a) : Rgba::hex(0xc8a040));
}

void smallLight(cairo_t* cr) {
    cairo_arc(cr, 16, 16, 15, 0, 2 * kPi);
    draw::setRadial(cr, 16, 16, 2, 15,
                    {{0.0, Rgba::hex(0xffffff)}, {0.35, Rgba::hex(0xfff27a)}, {1.0, Rgba::hex(0xffb000, 0)}});
    cairo_fill(cr);
}

void box(cairo_t* cr, bool open) {
    const Rgba wood = Rgba::hex(0x8a4a1e), woodDark = Rgba::hex(0x4a2208);
    // Body.
    draw::roundedRect(cr, 14, 52, 112, 70, 6);
    draw::setLinear(cr, 0, 52, 0, 122, {{0.0, wood.lighter(0.15)}, {1.0, woodDark}});
    cairo_fill_preserve(cr);
    // This width also serves the lid outlines below, as neither branch sets its own.
    cairo_set_line_width(cr, 3);
    draw::setColor(cr, palette::kInk);
    cairo_stroke(cr);
    cairo_rectangle(cr, 62, 52, 16, 70);
    draw::setColor(cr, palette::kGold);
    cairo_fill(cr);
    if (open) {
        // The inside glows; the lid stands up behind.
        draw::roundedRect(cr, 18, 8, 104, 30, 6);
        draw::setLinear(cr, 0, 8, 0, 38, {{0.0, wood.lighter(0.2)}, {1.0, woodDark}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, palette::kInk);
        cairo_stroke(cr);
        cairo_save(cr);
        // The glow reaches down to y 54, two units over the body's top edge, so light and box join
        // without a gap.
        cairo_rectangle(cr, 18, 40, 104, 14);
        draw::setLinear(cr, 0, 40, 0, 54, {{0.0, Rgba::hex(0xfff6b0)}, {1.0, Rgba::hex(0xffb020)}});
        cairo_fill(cr);
        cairo_restore(cr);
    } else {
        // The closed lid is wider than the body (8 to 132 against 14 to 126) and covers its top 8
        // units, so it has to be drawn after it.
        draw::roundedRect(cr, 8, 32, 124, 28, 8);
        draw::setLinear(cr, 0, 32, 0, 60, {{0.0, wood.lighter(0.3)}, {1.0, wood}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, palette::kInk);
        cairo_stroke(cr);
        cairo_rectangle(cr, 60, 32, 20, 28);
        draw::setColor(cr, palette::kGold);
        cairo_fill(cr);
        art::star(cr, 70, 74, 9, palette::kGoldLight, palette::kGoldDark);
    }
}

}  // namespace

bool writeWheelArt(const std::filesystem::path& dir, double scale, const FontRegistry& fonts) {
    const std::filesystem::path font = fonts.vectorFile("brady");
    Atlas a("spinthewheel");
    a.add("wheel", kWheelW, kWheelH, wheel);
    a.add("sirene", 60, 50, siren);
    a.add("sirene_light", 160, 140, sirenLight);
    a.add("prize_dots", 24, 310, dots);
    // Yields "jackpot", "jackpot_1" and "jackpot_2". Each lambda holds its own copy of `font` and
    // `lit`, so it does not depend on the loop variable.
    for (int lit = 0; lit <= 2; ++lit)
        a.add(lit == 0 ? std::string("jackpot") : "jackpot_" + std::to_string(lit), 210, 66,
              [font, lit](cairo_t* cr) { jackpotSign(cr, font, lit); });
    a.add("small_light", 32, 32, smallLight);
    return a.write(dir, scale, 1024);
}

// The tool pictures share a 56 square and are drawn at size 44 around its centre, which leaves a
// margin of 6. Both box states have the same size, so one can replace the other in place.
void addMysteryBoxArt(Atlas& a) {
    a.add("item_bg", 70, 70, [](cairo_t* cr) { art::darkPanel(cr, 3, 3, 64, 64, 10, 0.85); });
    a.add("close_box", 140, 130, [](cairo_t* cr) { box(cr, false); });
    a.add("open_box", 140, 130, [](cairo_t* cr) { box(cr, true); });
    a.add("magnifier", 56, 56, [](cairo_t* cr) { art::magnifier(cr, 28, 28, 44); });
    a.add("binocular", 56, 56, [](cairo_t* cr) { art::binoculars(cr, 28, 28, 44); });
    a.add("magnet", 56, 56, [](cairo_t* cr) { art::magnet(cr, 28, 28, 44); });
}

}  // namespace contentgen
