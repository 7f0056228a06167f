/*
 * Paints the title screen in vector form with cairo: one small drawing function per sprite, each
 * working in the sprite's own coordinates with the origin at its top left. The entry point at the
 * end queues those functions in an Atlas under the names and sizes the sprites are stored with,
 * writes the atlas, then writes the full-screen backdrop as a separate picture. Drawing code uses
 * unscaled units, and the scale is only handed on to the two writers. Shapes are layered by
 * painting order, so later strokes and fills hide the joints of earlier ones, and moving a block
 * changes what covers what.
 */
#include "MenuArt.h"

#include "ArtKit.h"
#include "Atlas.h"
#include "Canvas.h"
#include "FontRegistry.h"
#include "ScreenArt.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace contentgen {

using namespace palette;
using namespace screenart;

namespace {

// Builds the name from three passes of the same text at the same size, which must keep the same
// centre to stay aligned: a dark one 4 units lower as a drop edge, the gold one, and a pale one
// limited to a strip.
void title(cairo_t* cr, double w, double h, const FontRegistry& fonts) {
    const auto font = fonts.vectorFile("chelsea");
    art::crown(cr, w / 2, 30, 86, kGoldLight, kGoldDark);
    // The name in gold, its letters outlined twice so it reads over any background.
    TextPainter::Style st;
    // Fill and outline share one colour here, so this pass is a solid silhouette. With its width
    // of 7 against 3 for the gold pass, it still shows around the gold letters.
    st.fill = Rgba::hex(0x3a1206);
    st.outline = Rgba::hex(0x3a1206);
    st.outlineWidth = 7;
    TextPainter::centred(cr, font, 92, "Brindlewick", w / 2, h * 0.47 + 4, st);
    st.fill = kGoldLight;
    st.outline = kGoldDark;
    st.outlineWidth = 3;
    TextPainter::centred(cr, font, 92, "Brindlewick", w / 2, h * 0.47, st);
    // A lighter upper half on the letters.
    cairo_save(cr);
    // The strip runs from 40 to 6 units above the text centre. For h = 220 the centre is 103.4, so
    // only y 63.4 to 97.4 is lightened.
    cairo_rectangle(cr, 0, h * 0.47 - 40, w, 34);
    cairo_clip(cr);
    st.fill = Rgba::hex(0xfffbe8);
    // Without an outline the pale fill stays inside the gold rim drawn before it.
    st.outline = Rgba{0, 0, 0, 0};
    st.outlineWidth = 0;
    TextPainter::centred(cr, font, 92, "Brindlewick", w / 2, h * 0.47, st);
    cairo_restore(cr);
}

// The ribbon band under the title; `phase` moves its wave so the frames loop.
void ribbonBand(cairo_t* cr, double w, double h, double phase, const FontRegistry& fonts) {
    const double bandH = h * 0.62, top = (h - bandH) / 2;
    // One and a half waves across the width, 4 units up and down. Adding 2 pi to the phase gives
    // the same curve again, which is what lets the frame sequence close. Both edges, the seams and
    // the caption use this one function, so they move together.
    auto wave = [&](double x) { return std::sin(x / w * 2 * M_PI * 1.5 + phase) * 4.0; };
    cairo_new_path(cr);
    // The outline is sampled at 41 points. With h = 100 the band is 62 high and starts at y = 19,
    // so the wave keeps its edges between 15 and 85, inside the sprite.
    for (int i = 0; i <= 40; ++i) {
        const double x = 4 + (w - 8) * i / 40.0;
        cairo_line_to(cr, x, top + wave(x));
    }
    // The lower edge is walked from right to left, so that the path goes round the band; in the
    // other direction the sides would cross.
    for (int i = 40; i >= 0; --i) {
        const double x = 4 + (w - 8) * i / 40.0;
        cairo_line_to(cr, x, top + bandH + wave(x));
    }
    cairo_close_path(cr);
    draw::setLinear(cr, 0, top, 0, top + bandH,
                    {{0.0, Rgba::hex(0xd83a3a)}, {0.5, Rgba::hex(0xa8202a)}, {1.0, Rgba::hex(0x6a0c16)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Gold seams.
    for (double off : {6.0, bandH - 6}) {
        cairo_new_path(cr);
        for (int i = 0; i <= 40; ++i) {
            const double x = 10 + (w - 20) * i / 40.0;
            cairo_line_to(cr, x, top + off + wave(x));
        }
        draw::setColor(cr, kGold.withAlpha(0.9));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // The caption stays straight and only rises and falls by the wave's value at the middle. In
    // phase 0 that is sin(1.5 pi) * 4 = -4, so it sits 4 units above the centre.
    outlinedText(cr, fonts.vectorFile("britannic"), 34, "THE CASTLE JOB", w / 2, h / 2 + wave(w / 2), kGoldLight, 2.5);
}

// The ribbon's back: its folded tail, which shows at the left of the band.
void ribbonBack(cairo_t* cr, double w, double h) {
    // The same height as the front band but 10 units lower, so the tail shows as lying behind it.
    const double bandH = h * 0.62, top = (h - bandH) / 2 + 10;
    cairo_move_to(cr, 4, top);
    cairo_line_to(cr, w * 0.42, top);
    cairo_line_to(cr, w * 0.42, top + bandH);
    cairo_line_to(cr, 4, top + bandH);
    // This point lies right of the two left corners and cuts the swallowtail notch: at w = 480 it
    // is at x = 38.4, against 4 for the corners.
    cairo_line_to(cr, w * 0.08, top + bandH / 2);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, top, 0, top + bandH, {{0.0, Rgba::hex(0x9a1e28)}, {1.0, Rgba::hex(0x4a060e)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // A dark triangle under the tail's right end suggests the shaded fold where the ribbon turns.
    cairo_move_to(cr, w * 0.42, top + bandH);
    cairo_line_to(cr, w * 0.42, top + bandH + 12);
    cairo_line_to(cr, w * 0.5, top + bandH);
    cairo_close_path(cr);
    draw::setColor(cr, Rgba::hex(0x2a0408));
    cairo_fill(cr);
}

// Draws two nested shields, a gold rim and a field, then a gold cross and a crown where its arms
// meet.
void shield(cairo_t* cr, double w, double h) {
    // Traces the shield moved in by the given distance at the top, sides and tip, starting from an
    // empty path. Inset 4 is the rim and inset 20 the field, so the gold left between them is
    // about 16 wide.
    auto outline = [&](double in) {
        cairo_new_path(cr);
        cairo_move_to(cr, w / 2, in);
        cairo_curve_to(cr, w * 0.7, in + 14, w - in - 10, in + 6, w - in, in + 18);
        cairo_curve_to(cr, w - in, h * 0.55, w * 0.75, h * 0.8, w / 2, h - in);
        cairo_curve_to(cr, w * 0.25, h * 0.8, in, h * 0.55, in, in + 18);
        cairo_curve_to(cr, in + 10, in + 6, w * 0.3, in + 14, w / 2, in);
        cairo_close_path(cr);
    };
    outline(4);
    draw::setLinear(cr, 0, 0, w, 0, {{0.0, kGoldDark}, {0.4, kGoldLight}, {1.0, kGoldDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    outline(20);
    draw::setLinear(cr, 0, 0, 0, h, {{0.0, Rgba::hex(0x3a6ad8)}, {1.0, Rgba::hex(0x142a6a)}});
    cairo_fill_preserve(cr);
    // The clip keeps the quarters and the cross inside the field, which is why plain rectangles
    // and lines running to the sprite's edges are enough. Clipping also uses up the current path.
    cairo_save(cr);
    cairo_clip(cr);
    // Quartered field: the lower-left and upper-right quarters red.
    cairo_rectangle(cr, w / 2, 0, w / 2, h * 0.45);
    cairo_rectangle(cr, 0, h * 0.45, w / 2, h);
    draw::setLinear(cr, 0, 0, 0, h, {{0.0, Rgba::hex(0xd03a3a)}, {1.0, Rgba::hex(0x6a0e14)}});
    cairo_fill(cr);
    cairo_move_to(cr, w / 2, 0);
    cairo_line_to(cr, w / 2, h);
    cairo_move_to(cr, 0, h * 0.45);
    cairo_line_to(cr, w, h * 0.45);
    draw::setColor(cr, kGold);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The field's path has to be traced again, because the clip consumed it and cairo_restore does
    // not bring paths back. Stroking it after the cross also covers the ends of the gold bars.
    outline(20);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    art::crown(cr, w / 2, h * 0.45, 70, kGoldLight, kGoldDark);
}

// A sword lying on the diagonal, pommel at the bottom left and tip at the top right, so the
// mirrored copy crosses it.
void sword(cairo_t* cr, double s) {
    // The length is kept below the square's diagonal of about 1.414 * s. For s = 430 the sword is
    // 567.6 long and the diagonal 608, which leaves some 20 units at each end.
    const double len = s * 1.32, bw = s * 0.075;
    cairo_save(cr);
    // These three transforms put x = 0 at the pommel end and x = len at the tip, with y = 0 along
    // the middle of the blade. Everything below is laid out as if the sword were horizontal. The
    // angle is negative because y grows downwards, so the tip turns up to the right.
    cairo_translate(cr, s / 2, s / 2);
    cairo_rotate(cr, -M_PI / 4);
    cairo_translate(cr, -len / 2, 0);
    // The blade starts here, 27 percent along the length; the hilt parts are measured back from
    // this point.
    const double guard = len * 0.27;
    cairo_move_to(cr, guard, -bw / 2);
    cairo_line_to(cr, len - bw * 1.6, -bw / 2);
    cairo_line_to(cr, len - 2, 0);
    cairo_line_to(cr, len - bw * 1.6, bw / 2);
    cairo_line_to(cr, guard, bw / 2);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, -bw / 2, 0, bw / 2,
                    {{0.0, Rgba::hex(0xffffff)}, {0.5, Rgba::hex(0xb9c2cf)}, {1.0, Rgba::hex(0x5d6676)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, guard + 6, 0);
    cairo_line_to(cr, len - bw * 2, 0);
    draw::setColor(cr, Rgba::hex(0x8a93a3));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The crossguard is painted after the blade so that it hides the blade's square end.
    draw::roundedRect(cr, guard - 14, -bw * 2.3, 14, bw * 4.6, 6);
    draw::setLinear(cr, 0, -bw * 2.3, 0, bw * 2.3, {{0.0, kGoldLight}, {1.0, kGoldDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_stroke(cr);
    draw::roundedRect(cr, guard * 0.2, -bw * 0.45, guard * 0.66, bw * 0.9, 4);
    draw::setLinear(cr, 0, -bw, 0, bw, {{0.0, Rgba::hex(0x8a4a2a)}, {1.0, Rgba::hex(0x3e1c0c)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_stroke(cr);
    cairo_arc(cr, guard * 0.16, 0, bw * 0.8, 0, 2 * M_PI);
    draw::setRadial(cr, guard * 0.13, -3, 0, bw, {{0.0, kGoldLight}, {1.0, kGoldDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// A banner on a short pole with gold tassels under it; its cloth (where the caption sits) is
// right of the pole and above the tassels.
void flagButton(cairo_t* cr, double w, double h) {
    // The cloth spans y = top to bottom, and the 30 units kept free below it hold the tassels. For
    // h = 106 that means a cloth from 8 to 76 and tassel tips at 100.
    const double pole = 26, top = 8, bottom = h - 30;
    art::shadow(cr, w / 2 + 8, h - 6, w * 0.42, 6, 0.3);
    // The tassels come before the cloth, so its lower edge covers the tops of their cords. For w =
    // 250 the seven hang from x = 48 to 212, evenly spaced by 164 / 6.
    for (int i = 0; i < 7; ++i) {
        const double x = pole + 22 + i * (w - pole - 60) / 6.0;
        cairo_move_to(cr, x, bottom - 2);
        cairo_line_to(cr, x, bottom + 14);
        draw::setColor(cr, kGoldDark);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_move_to(cr, x - 5, bottom + 24);
        cairo_line_to(cr, x, bottom + 12);
        cairo_line_to(cr, x + 5, bottom + 24);
        cairo_close_path(cr);
        draw::setLinear(cr, 0, bottom + 12, 0, bottom + 24, {{0.0, kGoldLight}, {1.0, kGoldDark}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, pole, top);
    cairo_curve_to(cr, w * 0.45, top - 6, w * 0.7, top + 6, w - 4, top);
    // Pulls the middle of the right edge in by 22 units, giving the banner its forked end.
    cairo_line_to(cr, w - 26, (top + bottom) / 2);
    cairo_line_to(cr, w - 4, bottom);
    // Runs back to the pole with the same rise and dip at the same x as the upper edge, so the
    // cloth keeps its height while it waves. The two gold seams repeat these offsets and have to
    // change with them.
    cairo_curve_to(cr, w * 0.7, bottom + 6, w * 0.45, bottom - 6, pole, bottom);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, top, 0, bottom,
                    {{0.0, Rgba::hex(0xc83a3a)}, {0.5, Rgba::hex(0x98202a)}, {1.0, Rgba::hex(0x5a0c14)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, pole + 8, top + 7);
    cairo_curve_to(cr, w * 0.45, top + 1, w * 0.7, top + 13, w - 20, top + 7);
    cairo_move_to(cr, pole + 8, bottom - 7);
    cairo_curve_to(cr, w * 0.45, bottom - 13, w * 0.7, bottom - 1, w - 20, bottom - 7);
    draw::setColor(cr, kGold);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The pole and its knob.
    draw::roundedRect(cr, pole - 12, 2, 12, h - 6, 5);
    draw::setLinear(cr, pole - 12, 0, pole, 0, {{0.0, kWoodDark}, {0.5, kWoodLight}, {1.0, kWoodDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // One knob at each end of the pole, painted last to cap the pole's rounded ends.
    for (double ky : {6.0, h - 8}) {
        cairo_arc(cr, pole - 6, ky, 8, 0, 2 * M_PI);
        draw::setRadial(cr, pole - 8, ky - 2, 0, 9, {{0.0, kGoldLight}, {1.0, kGoldDark}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, kInk);
        cairo_stroke(cr);
    }
}

// Draws a white pair of joined notes around the point (c, c), for use as a button's icon.
void note(cairo_t* cr, double c) {
    cairo_new_path(cr);
    cairo_arc(cr, c - 6, c + 8, 5, 0, 2 * M_PI);
    // Without a new sub-path cairo would join the two note heads with a straight line.
    cairo_new_sub_path(cr);
    cairo_arc(cr, c + 8, c + 5, 5, 0, 2 * M_PI);
    draw::setColor(cr, Rgba{1, 1, 1, 1});
    cairo_fill(cr);
    // One open line makes the left stem, the beam and the right stem. Each stem stands just inside
    // the right edge of its head, for example c - 1.5 against c - 1, so no gap shows.
    cairo_move_to(cr, c - 1.5, c + 8);
    cairo_line_to(cr, c - 1.5, c - 11);
    cairo_line_to(cr, c + 12.5, c - 14);
    cairo_line_to(cr, c + 12.5, c + 5);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Draws a white loudspeaker around (c, c), with two sound waves opening to the right.
void speaker(cairo_t* cr, double c) {
    cairo_move_to(cr, c - 12, c - 5);
    cairo_line_to(cr, c - 6, c - 5);
    cairo_line_to(cr, c + 2, c - 12);
    cairo_line_to(cr, c + 2, c + 12);
    cairo_line_to(cr, c - 6, c + 5);
    cairo_line_to(cr, c - 12, c + 5);
    cairo_close_path(cr);
    draw::setColor(cr, Rgba{1, 1, 1, 1});
    cairo_fill(cr);
    for (double r : {7.0, 12.0}) {
        // From -0.8 to 0.8 radians is about 46 degrees to each side of the x axis. Both arcs share
        // the centre (c + 2, c) on the cone's mouth.
        cairo_arc(cr, c + 2, c, r, -0.8, 0.8);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        cairo_new_path(cr);
    }
}

// The mark for a switch that is off. It has to be drawn after the icon to lie across it.
void slash(cairo_t* cr, double c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, c - 15, c - 15);
    cairo_line_to(cr, c + 15, c + 15);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 8);
    // The path is kept so the narrower red line follows the dark one exactly, leaving a dark
    // border of 1.75 on each side.
    cairo_stroke_preserve(cr);
    draw::setColor(cr, Rgba::hex(0xff3a3a));
    cairo_set_line_width(cr, 4.5);
    cairo_stroke(cr);
}

// Lays out a round seal with two lines of text to its right. All positions derive from the height:
// the seal is a circle in the left h by h square, and the text starts at h + 8.
void makerLogo(cairo_t* cr, double w, double h, const FontRegistry& fonts) {
    cairo_arc(cr, h / 2, h / 2, h / 2 - 3, 0, 2 * M_PI);
    draw::setRadial(cr, h / 2 - 6, h / 2 - 6, 0, h / 2, {{0.0, Rgba::hex(0x5a7ad0)}, {1.0, Rgba::hex(0x1a2758)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kGold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A quill across the seal.
    cairo_move_to(cr, h * 0.25, h * 0.8);
    cairo_curve_to(cr, h * 0.4, h * 0.4, h * 0.6, h * 0.25, h * 0.82, h * 0.16);
    cairo_curve_to(cr, h * 0.7, h * 0.45, h * 0.5, h * 0.62, h * 0.25, h * 0.8);
    draw::setColor(cr, Rgba::hex(0xf6f0e0));
    cairo_fill(cr);
    TextPainter::Style st;
    st.fill = Rgba::hex(0xf6e3b4);
    st.outline = kInk;
    st.outlineWidth = 2;
    TextPainter::left(cr, fonts.vectorFile("chelsea"), 38, "Quillfen", h + 8, h * 0.42, st);
    st.fill = kGoldLight;
    // Only the fill and the outline width change for the second line; the ink outline colour
    // carries over.
    st.outlineWidth = 1;
    TextPainter::left(cr, fonts.vectorFile("Pristina"), 18, "games", h + 12, h * 0.8, st);
    (void)w;
}

// Paints the backdrop from far to near on a fixed 1024 by 600 stage: sky, stars, moon, far hills,
// castle, nearer hills and a glow. Each layer hides part of those before it, so the order matters.
void background(cairo_t* cr) {
    // Dusk over the castle hill.
    cairo_rectangle(cr, 0, 0, 1024, 600);
    draw::setLinear(cr, 0, 0, 0, 600,
                    {{0.0, Rgba::hex(0x1a2450)},
                     {0.45, Rgba::hex(0x6a4a8a)},
                     {0.75, Rgba::hex(0xe0906a)},
                     {1.0, Rgba::hex(0xf0c07a)}});
    cairo_fill(cr);
    for (unsigned i = 0; i < 90; ++i) {
        // Each property of a star uses its own first argument (11 to 14) with the star's index as
        // the second, so position, size and opacity are drawn separately.
        const double x = hashNoise(11, i) * 1024, y = hashNoise(12, i) * 260, r = 0.6 + hashNoise(13, i) * 1.6;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        draw::setColor(cr, Rgba{1, 1, 0.9, 0.4 + 0.5 * hashNoise(14, i)});
        cairo_fill(cr);
    }
    // The halo reaches radius 46 and the moon's disc of radius 34 is painted over it, so just the
    // ring between them remains visible.
    cairo_arc(cr, 840, 110, 46, 0, 2 * M_PI);
    draw::setRadial(cr, 840, 110, 20, 120, {{0.0, Rgba::hex(0xfff8d8, 0.35)}, {1.0, Rgba::hex(0xfff8d8, 0.0)}});
    cairo_fill(cr);
    cairo_arc(cr, 840, 110, 34, 0, 2 * M_PI);
    draw::setColor(cr, Rgba::hex(0xfff4d0));
    cairo_fill(cr);
    // Far hills, the castle on its hill, near hills.
    auto hills = [&](double base, double amp, double freq, double phase, const Rgba& top, const Rgba& bottom) {
        cairo_move_to(cr, 0, 600);
        // 1024 is a multiple of 16, so the last sample falls on the right edge.
        for (int x = 0; x <= 1024; x += 16)
            cairo_line_to(
                cr, x, base - amp * (0.6 * std::sin(x * freq + phase) + 0.4 * std::sin(x * freq * 2.3 + phase * 1.7)));
        cairo_line_to(cr, 1024, 600);
        cairo_close_path(cr);
        draw::setLinear(cr, 0, base - amp, 0, 600, {{0.0, top}, {1.0, bottom}});
        cairo_fill(cr);
    };
    hills(430, 40, 0.006, 0.5, Rgba::hex(0x5a4a7a), Rgba::hex(0x3a2a5a));
    // Castle silhouette.
    const Rgba castle = Rgba::hex(0x2a1e3e);
    // This colour stays the source for the walls, roofs and battlements, until the windows set
    // their own.
    draw::setColor(cr, castle);
    cairo_rectangle(cr, 150, 300, 200, 130);
    cairo_rectangle(cr, 130, 250, 44, 180);
    cairo_rectangle(cr, 326, 240, 44, 190);
    cairo_rectangle(cr, 220, 210, 60, 220);
    cairo_fill(cr);
    for (double tx : {130.0, 326.0, 220.0}) {
        // Width and top repeat the tower rectangles above, so a tower that is moved or resized
        // must be changed in both places. The roof overhangs by 6 on each side: the tower at 130
        // gets one from 124 to 180 with its peak at (152, 190).
        const double tw = tx == 220 ? 60 : 44, ty = tx == 220 ? 210 : (tx == 130 ? 250 : 240);
        cairo_move_to(cr, tx - 6, ty);
        cairo_line_to(cr, tx + tw / 2, ty - 60);
        cairo_line_to(cr, tx + tw + 6, ty);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    // Thirteen battlements, 9 wide and 16 apart, reach one unit into the wall's top at y = 300 so
    // that no seam shows.
    for (double x = 150; x < 350; x += 16) cairo_rectangle(cr, x, 292, 9, 9);
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        // Odd windows sit 34 lower, which gives two staggered rows at y = 330 and 364.
        const double wx = 160 + i * 27, wy = 330 + (i % 2) * 34;
        draw::roundedRect(cr, wx, wy, 9, 14, 4);
        draw::setColor(cr, Rgba::hex(0xffd070, 0.85));
        cairo_fill(cr);
    }
    hills(500, 50, 0.004, 2.0, Rgba::hex(0x3a3a5a), Rgba::hex(0x1a1a2e));
    hills(570, 30, 0.009, 1.0, Rgba::hex(0x221e30), Rgba::hex(0x0e0c16));
    // A soft light behind the title.
    draw::setRadial(cr, 500, 300, 40, 380, {{0.0, Rgba::hex(0xffe0a0, 0.28)}, {1.0, Rgba::hex(0xffe0a0, 0.0)}});
    cairo_rectangle(cr, 0, 0, 1024, 600);
    cairo_fill(cr);
}

}  // namespace

// Each size is given twice, once to the atlas and once to the drawing function, and the two must
// agree or the art will not fill its sprite. Returns true only if both the atlas and the backdrop
// were written.
bool writeMainMenuArt(const std::filesystem::path& dir, double scale, const FontRegistry& fonts) {
    Atlas a("MainMenuScreen");
    a.add("title", 500, 220, [&fonts](cairo_t* cr) { title(cr, 500, 220, fonts); });
    a.add("shield", 300, 360, [](cairo_t* cr) { shield(cr, 300, 360); });
    a.add("sword", 430, 430, [](cairo_t* cr) { sword(cr, 430); });
    a.add("ribbon_belakang", 480, 100, [](cairo_t* cr) { ribbonBack(cr, 480, 100); });
    for (int f = 0; f < kRibbonFrames; ++f) {
        char name[16];
        std::snprintf(name, sizeof name, "pita_%02d", f);
        // The frames split one full turn evenly: with 8 frames they are pi / 4 apart and the last
        // has phase 7 pi / 4, so the step back to frame 0 is as large as the others.
        const double phase = 2 * M_PI * f / kRibbonFrames;
        // The phase is captured by value because it belongs to one pass of the loop, while the
        // fonts outlive the atlas and can be held by reference.
        a.add(name, 440, 100, [phase, &fonts](cairo_t* cr) { ribbonBand(cr, 440, 100, phase, fonts); });
    }
    a.add("flag_button", 250, 106, [](cairo_t* cr) { flagButton(cr, 250, 106); });
    a.add("music_on", 56, 56,
          [](cairo_t* cr) { roundButton(cr, 56, kBlue, [](cairo_t* c, double m) { note(c, m); }); });
    a.add("music_off", 56, 56, [](cairo_t* cr) {
        roundButton(cr, 56, kBlue, [](cairo_t* c, double m) {
            note(c, m);
            slash(c, m);
        });
    });
    a.add("sound_on", 56, 56,
          [](cairo_t* cr) { roundButton(cr, 56, kBlue, [](cairo_t* c, double m) { speaker(c, m); }); });
    a.add("sound_off", 56, 56, [](cairo_t* cr) {
        roundButton(cr, 56, kBlue, [](cairo_t* c, double m) {
            speaker(c, m);
            slash(c, m);
        });
    });
    a.add("quillfenlogo", 230, 80, [&fonts](cairo_t* cr) { makerLogo(cr, 230, 80, fonts); });
    bool ok = a.write(dir, scale, 1024);
    // The picture is written before ok is tested, so a failed atlas does not keep the backdrop
    // from being attempted.
    ok = writePicture(dir / "MainMenuScreen_BG.jpg", 1024, 600, scale, background, true) && ok;
    return ok;
}

}  // namespace contentgen
