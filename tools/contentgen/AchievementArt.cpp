/*
 * Paints the buttons, progress bar, stars and pictures of an achievements screen with cairo, and
 * writes them as one atlas plus a background image. The drawing functions share no state except
 * the cairo context they are handed, and they work from back to front, so a later shape covers an
 * earlier one. The usual step is to build a path, fill it with cairo_fill_preserve and pass it on
 * to outline(), which strokes it and uses it up. writeAchievementArt() ties this together: it
 * registers a name, a size and a drawing function per piece, then writes both outputs.
 */
#include "AchievementArt.h"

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

// The achievement pictures stand on a clear ground: the screen tints them black as a
// silhouette until the first tier is reached.
constexpr double kPic = 280;

// Strokes the current path, so the caller must still have one: fill with cairo_fill_preserve
// first, as a plain cairo_fill would leave nothing to stroke. The path is gone afterwards, while
// the ink colour, width and round joins stay set on the context.
void outline(cairo_t* cr, double width = 4) {
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Builds the pile from the bottom up, so a higher coin covers the back of the one below it. The
// step is 0.32 of the radius: with r = 44 that is 14.08, and the sixth coin of a pile standing at
// 240 has its centre at 169.6. With n = 0 nothing is drawn.
void coinStack(cairo_t* cr, double cx, double bottom, int n, double r) {
    for (int i = 0; i < n; ++i) {
        const double y = bottom - i * r * 0.32;
        cairo_save(cr);
        cairo_translate(cr, cx, y);
        cairo_scale(cr, 1, 0.38);
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        // The path keeps its squashed shape after the restore, while the gradient and the pen go
        // back to normal units. Stroking before the restore would give a line thinner at top and
        // bottom than at the sides.
        cairo_restore(cr);
        draw::setLinear(cr, cx - r, 0, cx + r, 0, {{0.0, kGoldDark}, {0.4, kGoldLight}, {1.0, kGoldDark}});
        cairo_fill_preserve(cr);
        outline(cr, 2);
    }
}

// The large coin goes last, because it overlaps the inner sides of both piles and has to stand in
// front of them.
void numismatist(cairo_t* cr) {
    art::shadow(cr, 140, 250, 110, 14);
    coinStack(cr, 80, 240, 6, 44);
    coinStack(cr, 200, 240, 4, 44);
    art::coin(cr, 140, 130, 82);
}

void observer(cairo_t* cr, const FontRegistry& fonts) {
    art::shadow(cr, 140, 250, 110, 14);
    cairo_save(cr);
    // From here the origin is the middle of the tilted page, so the slots and letters below are
    // placed around 0, 0 and turn with it.
    cairo_translate(cr, 140, 150);
    cairo_rotate(cr, -0.12);
    draw::roundedRect(cr, -115, -80, 230, 160, 14);
    draw::setLinear(cr, 0, -80, 0, 80, {{0.0, Rgba::hex(0xfff4d8)}, {1.0, Rgba::hex(0xe8c890)}});
    cairo_fill_preserve(cr);
    outline(cr);
    for (int i = 0; i < 6; ++i) {
        // Three columns and two rows: the remainder picks the column and the whole-number division
        // the row. For i = 4 this gives x = 0 and y = 32. The last slot, i = 5, gets a dull fill
        // and no letter, so it reads as empty.
        const double x = -75 + (i % 3) * 75, y = -32 + (i / 3) * 64;
        cairo_arc(cr, x, y, 26, 0, 2 * M_PI);
        draw::setColor(cr, i < 5 ? Rgba::hex(0x2a5ab0) : Rgba::hex(0xc8b090));
        cairo_fill_preserve(cr);
        outline(cr, 2);
        if (i < 5) {
            TextPainter::Style st;
            st.fill = Rgba::hex(0xffe9a0);
            TextPainter::centred(cr, fonts.vectorFile("chelsea"), 30, "Q", x, y, st);
        }
    }
    cairo_restore(cr);
}

void investor(cairo_t* cr, const FontRegistry& fonts) {
    art::shadow(cr, 140, 252, 100, 14);
    cairo_move_to(cr, 110, 70);
    // The two curves mirror each other about x = 140 (20 against 260, 110 against 170). Move a
    // point on one side and its partner has to move too, or the bag goes lopsided.
    cairo_curve_to(cr, 20, 110, 20, 250, 140, 250);
    cairo_curve_to(cr, 260, 250, 260, 110, 170, 70);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, 70, 0, 250, {{0.0, Rgba::hex(0xc8a064)}, {1.0, Rgba::hex(0x6a4a1e)}});
    cairo_fill_preserve(cr);
    outline(cr);
    cairo_move_to(cr, 90, 30);
    cairo_line_to(cr, 190, 30);
    cairo_line_to(cr, 170, 74);
    cairo_line_to(cr, 110, 74);
    cairo_close_path(cr);
    draw::setColor(cr, Rgba::hex(0xa8804a));
    cairo_fill_preserve(cr);
    outline(cr);
    // The band spans y 68 to 80 and so hides the seam where the bag's top edge at 70 meets the
    // neck's lower edge at 74. It has to be drawn after both.
    cairo_rectangle(cr, 104, 68, 72, 12);
    draw::setColor(cr, Rgba::hex(0xc0302a));
    cairo_fill_preserve(cr);
    outline(cr, 2);
    outlinedText(cr, fonts.vectorFile("chelsea"), 110, "$", 140, 172, kGoldLight, 4);
}

// Stacks the pieces by drawing order: logs at the back, bricks over them, nails in front. The
// negative angles lean the nail heads to the left.
void harvester(cairo_t* cr) {
    art::shadow(cr, 140, 252, 120, 14);
    art::log(cr, 110, 210, 170, 26);
    art::log(cr, 140, 160, 170, 26);
    art::brick(cr, 170, 190, 90, 52);
    art::brick(cr, 185, 138, 80, 48);
    art::nail(cr, 60, 110, 120, -0.4);
    art::nail(cr, 90, 100, 120, -0.15);
}

void itemHunter(cairo_t* cr) {
    art::shadow(cr, 140, 252, 100, 14);
    art::gem(cr, 100, 180, 44, Rgba::hex(0xff8aa0), Rgba::hex(0xa01040));
    art::coin(cr, 190, 210, 34);
    // At size 220 the lens has a radius of 66 around 132.4, 112.4, so it reaches over the top of
    // the gem, and the handle runs down across the coin. The glass is slightly see-through, which
    // is why the finds are painted first.
    art::magnifier(cr, 150, 130, 220);
}

void makeover(cairo_t* cr) {
    art::shadow(cr, 140, 255, 100, 14);
    // A throne: tall back, seat, legs.
    draw::roundedRect(cr, 70, 40, 140, 150, 40);
    draw::setLinear(cr, 0, 40, 0, 190, {{0.0, kGoldLight}, {1.0, kGoldDark}});
    cairo_fill_preserve(cr);
    outline(cr);
    draw::roundedRect(cr, 88, 62, 104, 120, 30);
    draw::setLinear(cr, 0, 60, 0, 190, {{0.0, Rgba::hex(0xd03a4a)}, {1.0, Rgba::hex(0x6a0e18)}});
    cairo_fill_preserve(cr);
    outline(cr, 2);
    // The seat starts at 170, above the back's lower end at 190, and covers that edge. The legs in
    // turn start at 208, two units inside the seat, so no gap shows between them.
    draw::roundedRect(cr, 50, 170, 180, 40, 12);
    draw::setLinear(cr, 0, 170, 0, 210, {{0.0, Rgba::hex(0xd03a4a)}, {1.0, Rgba::hex(0x6a0e18)}});
    cairo_fill_preserve(cr);
    outline(cr);
    for (double x : {62.0, 200.0}) {
        cairo_rectangle(cr, x, 208, 18, 44);
        draw::setColor(cr, kGoldDark);
        cairo_fill_preserve(cr);
        outline(cr, 2);
    }
    art::crown(cr, 140, 30, 70, kGoldLight, kGoldDark);
}

void cryptographer(cairo_t* cr, const FontRegistry& fonts) {
    art::shadow(cr, 140, 250, 110, 14);
    cairo_rectangle(cr, 50, 50, 180, 180);
    parchment(cr, 50, 50, 180, 180, 21);
    // outline() needs a current path, so the sheet's edge is laid down again right before the
    // stroke.
    cairo_rectangle(cr, 50, 50, 180, 180);
    outline(cr, 3);
    // The rolls are painted after the sheet and cover its ends at 50 and 230. They run from x = 34
    // to 246, which is 16 units past the sheet on both sides.
    for (double y : {40.0, 240.0}) {
        draw::roundedRect(cr, 34, y - 14, 212, 28, 14);
        draw::setLinear(cr, 0, y - 14, 0, y + 14, {{0.0, Rgba::hex(0xf6e3b4)}, {1.0, Rgba::hex(0xb08a4a)}});
        cairo_fill_preserve(cr);
        outline(cr, 3);
    }
    TextPainter::Style st;
    st.fill = Rgba::hex(0x5a2a0e);
    const auto font = fonts.vectorFile("chelsea");
    TextPainter::centred(cr, font, 44, "A  R  T", 140, 110, st);
    // The style is reused with another fill, so the second word, the same three letters in a new
    // order, stands out from the first.
    st.fill = Rgba::hex(0xa0301a);
    TextPainter::centred(cr, font, 44, "T  A  R", 140, 175, st);
}

void antiquary(cairo_t* cr) {
    art::shadow(cr, 140, 255, 80, 12);
    // One closed outline, clockwise from the left of the lip and symmetric about x = 140. The
    // control points come in mirrored pairs, such as 250 with 30 and 240 with 40.
    cairo_move_to(cr, 110, 30);
    cairo_line_to(cr, 170, 30);
    cairo_curve_to(cr, 170, 70, 150, 70, 160, 90);
    cairo_curve_to(cr, 250, 120, 240, 230, 180, 252);
    cairo_line_to(cr, 100, 252);
    cairo_curve_to(cr, 40, 230, 30, 120, 120, 90);
    cairo_curve_to(cr, 130, 70, 110, 70, 110, 30);
    cairo_close_path(cr);
    draw::setLinear(cr, 60, 0, 230, 0,
                    {{0.0, Rgba::hex(0x6a2a14)}, {0.4, Rgba::hex(0xd0703a)}, {1.0, Rgba::hex(0x5a2210)}});
    cairo_fill_preserve(cr);
    outline(cr);
    for (double y : {140.0, 200.0}) {
        // The move starts a new piece of the same path, so both bands wait for the single stroke
        // after the loop, where their colour and width are set.
        cairo_move_to(cr, 58, y);
        cairo_curve_to(cr, 100, y + 10, 180, y + 10, 222, y);
    }
    draw::setColor(cr, Rgba::hex(0x2a1008));
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) art::star(cr, 82 + i * 29, 170, 9, Rgba::hex(0xffe9a0), Rgba::hex(0xc08a2a));
}

void explorer(cairo_t* cr) {
    art::shadow(cr, 140, 255, 100, 14);
    cairo_arc(cr, 140, 145, 105, 0, 2 * M_PI);
    draw::setLinear(cr, 0, 40, 0, 250, {{0.0, kGoldLight}, {1.0, kGoldDark}});
    cairo_fill_preserve(cr);
    outline(cr);
    cairo_arc(cr, 140, 145, 88, 0, 2 * M_PI);
    draw::setRadial(cr, 130, 130, 0, 95, {{0.0, Rgba::hex(0xfff8e8)}, {1.0, Rgba::hex(0xe0c890)}});
    cairo_fill_preserve(cr);
    outline(cr, 2);
    for (int i = 0; i < 4; ++i) {
        // The y axis points down, so i = 3 (an angle of 270 degrees) has its tip at 140, 65,
        // straight up, and is the needle painted red. The two base corners lie 0.6 radians to
        // either side at radius 14, and the star drawn afterwards covers the centre where the
        // needles meet.
        const double a = i * M_PI / 2;
        cairo_move_to(cr, 140 + std::cos(a) * 80, 145 + std::sin(a) * 80);
        cairo_line_to(cr, 140 + std::cos(a + 0.6) * 14, 145 + std::sin(a + 0.6) * 14);
        cairo_line_to(cr, 140 + std::cos(a - 0.6) * 14, 145 + std::sin(a - 0.6) * 14);
        cairo_close_path(cr);
        draw::setColor(cr, i == 3 ? Rgba::hex(0xc0302a) : Rgba::hex(0x3a2a1a));
        cairo_fill(cr);
    }
    art::star(cr, 140, 145, 22, Rgba::hex(0xffe27a), Rgba::hex(0xc08010));
}

void apiarist(cairo_t* cr) {
    art::shadow(cr, 140, 255, 110, 14);
    const double bands[] = {60, 100, 140, 180, 220};
    // Runs from the wide bottom band to the narrow top one. Bands are 48 high but 40 apart, so a
    // band laps 8 units over the one below; counting upwards would reverse that overlap. For i = 4
    // the width is 178, for i = 0 it is 90.
    for (int i = 4; i >= 0; --i) {
        const double w = 90 + i * 22;
        draw::roundedRect(cr, 140 - w / 2, bands[i] - 8, w, 48, 22);
        draw::setLinear(cr, 0, bands[i], 0, bands[i] + 40, {{0.0, Rgba::hex(0xffd060)}, {1.0, Rgba::hex(0xc07a10)}});
        cairo_fill_preserve(cr);
        outline(cr, 3);
    }
    // With y pointing down, the sweep from pi to 2 pi is the upper half of the circle, and closing
    // the path gives the doorway its flat sill.
    cairo_arc(cr, 140, 218, 16, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    draw::setColor(cr, Rgba::hex(0x3a1a08));
    cairo_fill(cr);
    // A bee.
    cairo_save(cr);
    cairo_translate(cr, 218, 70);
    cairo_scale(cr, 1.3, 1);
    cairo_arc(cr, 0, 0, 18, 0, 2 * M_PI);
    cairo_restore(cr);
    draw::setColor(cr, Rgba::hex(0xffd020));
    cairo_fill_preserve(cr);
    outline(cr, 2);
    for (double x : {210.0, 224.0}) {
        cairo_rectangle(cr, x, 54, 6, 32);
        draw::setColor(cr, kInk);
        cairo_fill(cr);
    }
    // The wing comes last and is partly transparent, so the body and the end of a stripe show
    // through it faintly.
    cairo_arc(cr, 212, 46, 12, 0, 2 * M_PI);
    draw::setColor(cr, Rgba{1, 1, 1, 0.8});
    cairo_fill_preserve(cr);
    outline(cr, 1.5);
}

void pyrotechnician(cairo_t* cr) {
    // A burst above a rocket.
    for (int i = 0; i < 16; ++i) {
        // Sixteen rays, 22.5 degrees apart, run from radius 24 to 80 and leave the middle of the
        // burst open. The remainder of i by 3 picks the colour.
        const double a = i * M_PI / 8;
        cairo_move_to(cr, 150 + std::cos(a) * 24, 100 + std::sin(a) * 24);
        cairo_line_to(cr, 150 + std::cos(a) * 80, 100 + std::sin(a) * 80);
        const Rgba c = i % 3 == 0 ? Rgba::hex(0xff5a5a) : i % 3 == 1 ? Rgba::hex(0xffe05a) : Rgba::hex(0x6ae0ff);
        draw::setColor(cr, c);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 8);
        cairo_stroke(cr);
    }
    cairo_save(cr);
    // The rocket is drawn upright around its own middle, with the nose towards negative y. The
    // turn of 0.6 radians leans it right: the nose tip at 0, -86 lands near 139, 129, just below
    // the centre of the burst at 150, 100.
    cairo_translate(cr, 90, 200);
    cairo_rotate(cr, 0.6);
    draw::roundedRect(cr, -18, -50, 36, 100, 6);
    draw::setLinear(cr, -18, 0, 18, 0,
                    {{0.0, Rgba::hex(0x8a1020)}, {0.5, Rgba::hex(0xe84050)}, {1.0, Rgba::hex(0x8a1020)}});
    cairo_fill_preserve(cr);
    outline(cr, 3);
    cairo_move_to(cr, -22, -50);
    cairo_line_to(cr, 0, -86);
    cairo_line_to(cr, 22, -50);
    cairo_close_path(cr);
    draw::setColor(cr, kGold);
    cairo_fill_preserve(cr);
    outline(cr, 3);
    cairo_move_to(cr, 0, 50);
    cairo_line_to(cr, 0, 84);
    draw::setColor(cr, kWood);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void grandCup(cairo_t* cr) {
    art::shadow(cr, 140, 258, 100, 14);
    trophy(cr, 140, 145, 230);
    art::star(cr, 140, 110, 30, Rgba::hex(0xfff8d0), Rgba::hex(0xe0a020));
}

void barGlass(cairo_t* cr, double w, double h) {
    // The radius is half the inset height, so the ends are half circles: for h = 34 the shape is
    // 32 high with a radius of 16. The ink stroke keeps the path so that the sheen can fill the
    // same shape.
    draw::roundedRect(cr, 1, 1, w - 2, h - 2, h / 2 - 1);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    draw::setLinear(cr, 0, 0, 0, h,
                    {{0.0, Rgba{1, 1, 1, 0.4}}, {0.45, Rgba{1, 1, 1, 0.05}}, {1.0, Rgba{0, 0, 0, 0.15}}});
    cairo_fill(cr);
    draw::roundedRect(cr, 2.5, 2.5, w - 5, h - 5, h / 2 - 2.5);
    draw::setColor(cr, kGold);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void barFill(cairo_t* cr, double w, double h) {
    draw::roundedRect(cr, 0, 0, w, h, h / 2);
    draw::setLinear(cr, 0, 0, 0, h,
                    {{0.0, Rgba::hex(0xa8f060)}, {0.5, Rgba::hex(0x4ab022)}, {1.0, Rgba::hex(0x2a7a12)}});
    cairo_fill(cr);
}

void background(cairo_t* cr) {
    // The trophy hall: a red wall with gold trim, two framed panels for the picture and the text.
    cairo_rectangle(cr, 0, 0, 1024, 600);
    draw::setLinear(cr, 0, 0, 0, 600, {{0.0, Rgba::hex(0x5a1420)}, {1.0, Rgba::hex(0x2a0810)}});
    cairo_fill(cr);
    // Adds 16 pale stripes, 32 wide with gaps of 32, so faint that the wall's gradient still shows
    // through.
    for (int x = 0; x < 1024; x += 64) {
        cairo_rectangle(cr, x, 0, 32, 600);
        draw::setColor(cr, Rgba{1, 1, 1, 0.03});
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, 520, 1024, 80);
    draw::setLinear(cr, 0, 520, 0, 600, {{0.0, Rgba::hex(0x4a2a14)}, {1.0, Rgba::hex(0x1e0e06)}});
    cairo_fill(cr);
    // The trim covers 516 to 524 and so straddles the edge between wall and floor at 520; it must
    // follow both.
    cairo_rectangle(cr, 0, 516, 1024, 8);
    draw::setColor(cr, kGold);
    cairo_fill(cr);
    art::castlePanel(cr, 86, 100, 352, 360, 28, Rgba::hex(0xf6e3b4), Rgba::hex(0xd8b47a));
    art::castlePanel(cr, 588, 100, 352, 380, 28, kNightTop, kNightBottom);
    // A warm glow in the middle turns to shade at the edges. It is laid over the finished scene so
    // that the panels are lit along with the wall. The lower corners are about 604 units from the
    // centre, so they get the full shade.
    draw::setRadial(cr, 512, 280, 60, 600, {{0.0, Rgba::hex(0xffe0a0, 0.12)}, {1.0, Rgba::hex(0x000000, 0.3)}});
    cairo_rectangle(cr, 0, 0, 1024, 600);
    cairo_fill(cr);
}

}  // namespace

// Returns true when both the atlas and the background were written. The lambdas hold fonts by
// reference, which works because the atlas is local and written before this function returns.
bool writeAchievementArt(const std::filesystem::path& dir, double scale, const FontRegistry& fonts) {
    Atlas a("AchievementScreen");
    a.add("back_button", 180, 70,
          [](cairo_t* cr) { art::glossyButton(cr, 1, 1, 178, 68, kRed.top, kRed.bottom, kRed.outline); });
    a.add("claim_button", 240, 66,
          [](cairo_t* cr) { art::glossyButton(cr, 1, 1, 238, 64, kGreen.top, kGreen.bottom, kGreen.outline); });
    a.add("complete_glass", 256, 34, [](cairo_t* cr) { barGlass(cr, 256, 34); });
    // The fill is 8 units smaller than the glass in both directions, which leaves a margin of 4
    // all round when it is centred in it.
    a.add("complete_fill", 248, 26, [](cairo_t* cr) { barFill(cr, 248, 26); });
    a.add("coins", 40, 40, [](cairo_t* cr) { art::coin(cr, 20, 19.5, 17.5); });
    a.add("star_holder", 62, 62, [](cairo_t* cr) {
        cairo_arc(cr, 31, 31, 29, 0, 2 * M_PI);
        draw::setColor(cr, Rgba{0, 0, 0, 0.45});
        cairo_fill_preserve(cr);
        draw::setColor(cr, kGold.withAlpha(0.8));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // This grey star and the lit one below both sit one unit under the middle of their tile.
        // The lit one has radius 24 against 22, so it covers the grey one when the tiles are
        // centred on each other.
        art::star(cr, 31, 32, 22, Rgba::hex(0x6a6a6a), Rgba::hex(0x2a2a2a));
    });
    a.add("star", 56, 56, [](cairo_t* cr) { art::star(cr, 28, 29, 24, Rgba::hex(0xffe24a), Rgba::hex(0xc06a00)); });
    a.add("numismatist", kPic, kPic, numismatist);
    a.add("observer", kPic, kPic, [&fonts](cairo_t* cr) { observer(cr, fonts); });
    a.add("investor", kPic, kPic, [&fonts](cairo_t* cr) { investor(cr, fonts); });
    a.add("harvester", kPic, kPic, harvester);
    a.add("item_hunter", kPic, kPic, itemHunter);
    a.add("makeover", kPic, kPic, makeover);
    a.add("cryptographer", kPic, kPic, [&fonts](cairo_t* cr) { cryptographer(cr, fonts); });
    a.add("antiquary", kPic, kPic, antiquary);
    a.add("explorer", kPic, kPic, explorer);
    a.add("apiarist", kPic, kPic, apiarist);
    a.add("pyrotechnician", kPic, kPic, pyrotechnician);
    a.add("grand_cup", kPic, kPic, grandCup);
    bool ok = a.write(dir, scale, 1024);
    // The call stands to the left of && so that the background is written even if the atlas
    // failed. The other way round, a failure would skip it.
    ok = writePicture(dir / "AchievementScreen_BG.jpg", 1024, 600, scale, background, true) && ok;
    return ok;
}

}  // namespace contentgen
