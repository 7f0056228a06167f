/*
 * Paints single pictures with cairo and saves them as JPEG or PNG: the gate, the shimmer, the
 * logo, the letter and two splash screens. The painters work in fixed design units, while
 * writePicture sizes the canvas, applies the scale, runs the painter and picks the encoder. Layers
 * go down back to front, so the order of the drawing calls decides what stays visible. Random
 * details come from generators seeded with constants, one sequence per painter, so an added or
 * moved draw changes the details that follow it. The write functions report success as a bool.
 */
#include "Pictures.h"

#include "ArtKit.h"
#include "Atlas.h"
#include "Canvas.h"
#include "FontRegistry.h"
#include "Output.h"

#include "runtime/core/Random.h"

#include <cmath>
#include <functional>

namespace contentgen {

using namespace palette;

namespace {

// The right-hand gate: its left edge is the seam in the middle of the stage (the left gate
// shows the same picture mirrored).
void gate(cairo_t* cr) {
    const double w = 512, h = 600;
    rt::Random rnd(512600);
    // Planks.
    const int planks = 5;
    // The jamb takes the last 34 units, which leaves (512 - 34) / 5 = 95.6 for one plank; the
    // fifth ends at 478, exactly where the jamb begins.
    const double pw = (w - 34) / planks;
    for (int i = 0; i < planks; ++i) {
        const double x = i * pw;
        // One signed tint feeds both calls below, and the side it doesn't belong to gets 0. A draw
        // of 0.2 gives (0.2 - 0.5) * 0.12 = -0.036, so lighter receives 0 and darker 0.036.
        const double tint = (rnd.nextDouble() - 0.5) * 0.12;
        const Rgba base = kWood.lighter(tint > 0 ? tint : 0).darker(tint < 0 ? -tint : 0);
        cairo_rectangle(cr, x, 0, pw, h);
        draw::setLinear(cr, x, 0, x + pw, 0,
                        {{0.0, base.darker(0.25)}, {0.15, base.lighter(0.1)}, {0.85, base}, {1.0, base.darker(0.35)}});
        cairo_fill(cr);
        // Grain.
        cairo_set_line_width(cr, 1.3);
        for (int g = 0; g < 7; ++g) {
            const double gx = x + 8 + rnd.nextDouble() * (pw - 16);
            cairo_move_to(cr, gx, 0);
            // The sway is at most 3 units while gx keeps 8 from the plank's edges, so a grain line
            // can't wander onto its neighbour. Adding g shifts the phase, which keeps the seven
            // lines from running parallel.
            for (double y = 0; y <= h; y += 60) cairo_line_to(cr, gx + std::sin(y / 90.0 + g) * 3, y);
            draw::setColor(cr, Rgba{0.15, 0.07, 0.02, 0.18 + rnd.nextDouble() * 0.12});
            cairo_stroke(cr);
        }
        // Knots.
        for (int k = 0; k < 2; ++k) {
            const double kx = x + 15 + rnd.nextDouble() * (pw - 30), ky = 40 + rnd.nextDouble() * (h - 80);
            // The circle is laid down under the stretched scale and filled after the restore.
            // Cairo keeps the path as already transformed, so the knot comes out 10 wide and 22
            // high.
            cairo_save(cr);
            cairo_translate(cr, kx, ky);
            cairo_scale(cr, 1, 2.2);
            cairo_arc(cr, 0, 0, 5, 0, 2 * M_PI);
            cairo_restore(cr);
            draw::setColor(cr, Rgba{0.2, 0.09, 0.02, 0.45});
            cairo_fill(cr);
        }
        // Half of this 3 unit line falls on the next plank, whose fill then covers it; at the last
        // plank the jamb does the same. About 1.5 units of dark gap remain.
        cairo_move_to(cr, x + pw, 0);
        cairo_line_to(cr, x + pw, h);
        draw::setColor(cr, Rgba{0.1, 0.04, 0, 0.8});
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    // Stone jamb on the outer edge.
    const double jx = w - 34;
    // Twelve courses of 50 fill the height of 600 exactly; a change to either number needs the
    // other to follow.
    for (int r = 0; r < 12; ++r) {
        const double y = r * 50, off = (r % 2) * 6;
        cairo_rectangle(cr, jx + off * 0, y, 34, 50);
        const double t = rnd.nextDouble() * 0.15;
        draw::setLinear(cr, jx, y, jx + 34, y + 50,
                        {{0.0, Rgba::hex(0x9a9486).lighter(t)}, {1.0, Rgba::hex(0x5e5a52)}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, Rgba::hex(0x2e2b26));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // Iron bands with rivets.
    for (double by : {70.0, 300.0, 530.0}) {
        cairo_rectangle(cr, 0, by - 20, jx, 40);
        draw::setLinear(cr, 0, by - 20, 0, by + 20,
                        {{0.0, Rgba::hex(0x6b7079)}, {0.35, Rgba::hex(0x3d4148)}, {1.0, Rgba::hex(0x1d1f23)}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, Rgba::hex(0x0e0f11));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // Rivets start at 150 to stay clear of the crest, whose shadow reaches 118 from the seam.
        // The steps give 150, 212, 274, 336, 398 and 460, and 522 is past the limit of 468.
        for (double rx = 150; rx < jx - 10; rx += 62) {
            cairo_arc(cr, rx, by, 6.5, 0, 2 * M_PI);
            draw::setRadial(cr, rx - 2, by - 2, 0, 7, {{0.0, Rgba::hex(0xc8ccd4)}, {1.0, Rgba::hex(0x2a2d33)}});
            cairo_fill(cr);
        }
    }
    // Ring handle.
    cairo_arc(cr, 175, 360, 34, 0, 2 * M_PI);
    draw::setColor(cr, Rgba::hex(0x101114));
    cairo_set_line_width(cr, 13);
    cairo_stroke(cr);
    cairo_arc(cr, 175, 358, 34, 0, 2 * M_PI);
    draw::setLinear(cr, 0, 320, 0, 400, {{0.0, Rgba::hex(0xb9bec8)}, {1.0, Rgba::hex(0x3a3e45)}});
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    cairo_arc(cr, 175, 322, 11, 0, 2 * M_PI);
    draw::setColor(cr, Rgba::hex(0x2a2d33));
    cairo_fill(cr);
    // Half of the royal crest on the seam.
    cairo_save(cr);
    // The crest is built around x = 0, so only its right half lies inside the picture. The clip
    // cuts off the rest, and the mirrored gate supplies the other half.
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_clip(cr);
    // From -90 to 90 degrees the arc gives the right half of a disc, and closing it draws the
    // straight edge on the seam. This shadow is larger and 2 units lower than the gold disc: it
    // ends at 418, the gold at 410.
    cairo_arc(cr, 0, 300, 118, -M_PI / 2, M_PI / 2);
    cairo_close_path(cr);
    draw::setColor(cr, Rgba{0, 0, 0, 0.45});
    cairo_fill(cr);
    cairo_arc(cr, 0, 298, 112, -M_PI / 2, M_PI / 2);
    draw::setLinear(cr, 0, 186, 0, 410, {{0.0, kGoldLight}, {0.5, kGold}, {1.0, kGoldDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // A radius of 92 inside the gold's 112 leaves a rim 20 units wide.
    cairo_arc(cr, 0, 298, 92, -M_PI / 2, M_PI / 2);
    draw::setRadial(cr, 0, 280, 0, 95, {{0.0, Rgba::hex(0xc0283a)}, {1.0, Rgba::hex(0x5c0a18)}});
    cairo_fill(cr);
    art::crown(cr, 0, 290, 104, kGoldLight, kGold);
    cairo_move_to(cr, 0, 186);
    cairo_line_to(cr, 0, 410);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
    // Seam shadow and top/bottom shade.
    cairo_rectangle(cr, 0, 0, 18, h);
    draw::setLinear(cr, 0, 0, 18, 0, {{0.0, Rgba{0, 0, 0, 0.55}}, {1.0, Rgba{0, 0, 0, 0}}});
    cairo_fill(cr);
    // Only the top and bottom fifths darken, 0 to 120 and 480 to 600. It is painted last so that
    // planks, iron and crest are shaded alike.
    cairo_rectangle(cr, 0, 0, w, h);
    draw::setLinear(
        cr, 0, 0, 0, h,
        {{0.0, Rgba{0, 0, 0, 0.25}}, {0.2, Rgba{0, 0, 0, 0}}, {0.8, Rgba{0, 0, 0, 0}}, {1.0, Rgba{0, 0, 0, 0.35}}});
    cairo_fill(cr);
}

// Fills the area with a white diagonal streak: the gradient runs from the bottom left to the top
// right corner, and alpha is above zero only between 0.38 and 0.62 of that way. On 128 by 128 the
// diagonal is about 181 long, so the streak is some 43 wide.
void shimmer(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    draw::setLinear(cr, 0, h, w, 0,
                    {{0.0, Rgba{1, 1, 1, 0}},
                     {0.38, Rgba{1, 1, 1, 0}},
                     {0.5, Rgba{1, 1, 1, 1}},
                     {0.62, Rgba{1, 1, 1, 0}},
                     {1.0, Rgba{1, 1, 1, 0}}});
    cairo_fill(cr);
}

// Quill feather emblem centred on (cx, cy).
void quill(cairo_t* cr, double cx, double cy, double size) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // With y pointing down, a negative angle turns anticlockwise, so the feather's top leans left.
    // Everything below is drawn upright in the turned space.
    cairo_rotate(cr, -0.55);
    const double l = size, wdt = size * 0.22;
    cairo_move_to(cr, 0, l / 2);
    cairo_curve_to(cr, -wdt, l * 0.2, -wdt * 1.1, -l * 0.25, 0, -l / 2);
    cairo_curve_to(cr, wdt * 0.9, -l * 0.2, wdt * 0.8, l * 0.2, 0, l / 2);
    cairo_close_path(cr);
    draw::setLinear(cr, -wdt, 0, wdt, 0,
                    {{0.0, Rgba::hex(0xf4f0ff)}, {0.5, Rgba::hex(0xc9d8ff)}, {1.0, Rgba::hex(0x7c8fd8)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, size * 0.02);
    cairo_stroke(cr);
    cairo_set_line_width(cr, size * 0.012);
    // The barbs gather in one path and are stroked once, so the translucent colour doesn't build
    // up where pairs meet at the shaft. They start from -0.38 to 0.30 of the length.
    for (int i = 0; i < 9; ++i) {
        const double y = -l * 0.38 + i * l * 0.085;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, -wdt * 0.8, y + l * 0.06);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, wdt * 0.7, y + l * 0.06);
    }
    draw::setColor(cr, Rgba{0.3, 0.35, 0.6, 0.5});
    cairo_stroke(cr);
    // The shaft goes over the barbs' inner ends and runs to 0.62 of the length, past the vane's
    // end at 0.5. For size 190 that leaves a bare tip of 22.8 units.
    cairo_move_to(cr, 0, -l * 0.45);
    cairo_line_to(cr, 0, l * 0.62);
    draw::setColor(cr, kGold);
    cairo_set_line_width(cr, size * 0.025);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void nightSky(cairo_t* cr, double w, double h, unsigned seed) {
    cairo_rectangle(cr, 0, 0, w, h);
    draw::setLinear(cr, 0, 0, 0, h,
                    {{0.0, Rgba::hex(0x0e1530)}, {0.6, Rgba::hex(0x2a2250)}, {1.0, Rgba::hex(0x5a2a48)}});
    cairo_fill(cr);
    rt::Random rnd(seed);
    for (int i = 0; i < 90; ++i) {
        // Stars keep to the upper 70 percent of the sky, 420 of 600 units. The three values are
        // drawn in this order and the alpha follows, so swapping them gives another sky for the
        // same seed.
        const double x = rnd.nextDouble() * w, y = rnd.nextDouble() * h * 0.7, r = 0.6 + rnd.nextDouble() * 1.6;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        draw::setColor(cr, Rgba{1, 1, 0.9, 0.35 + rnd.nextDouble() * 0.6});
        cairo_fill(cr);
    }
}

void castleSilhouette(cairo_t* cr, double w, double h) {
    const double base = h * 0.86;
    cairo_move_to(cr, 0, h);
    cairo_line_to(cr, 0, base);
    struct Tower {
        double x, width, top;
    };
    // Listed from left to right because the outline below visits them in this order as one closed
    // path. Positions follow the picture's size, but widths are fixed units.
    const Tower towers[] = {{w * 0.18, 70, h * 0.5},
                            {w * 0.34, 90, h * 0.38},
                            {w * 0.5, 120, h * 0.26},
                            {w * 0.66, 90, h * 0.4},
                            {w * 0.82, 70, h * 0.52}};
    double x = 0;
    for (const Tower& t : towers) {
        cairo_line_to(cr, t.x - t.width / 2, base - (t.x - x) * 0.0);
        cairo_line_to(cr, t.x - t.width / 2, t.top);
        cairo_line_to(cr, t.x, t.top - t.width * 0.8);
        cairo_line_to(cr, t.x + t.width / 2, t.top);
        // The right side stops 40 above the base while the next tower starts at the base, so the
        // wall between slopes down. At height 600 it falls from 476 to 516.
        cairo_line_to(cr, t.x + t.width / 2, base - 40);
        x = t.x + t.width / 2;
    }
    cairo_line_to(cr, w, base);
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    draw::setColor(cr, Rgba::hex(0x0b0a18));
    cairo_fill(cr);
    rt::Random rnd(77);
    for (const Tower& t : towers)
        for (int k = 0; k < 3; ++k) {
            // A window's outer edge is at most 13 from the tower's axis, well within the narrowest
            // half width of 35.
            const double wx = t.x - 8 + rnd.nextDouble() * 16, wy = t.top + 20 + k * 40;
            draw::roundedRect(cr, wx - 5, wy, 10, 16, 5);
            draw::setColor(cr, Rgba::hex(0xffc85a, 0.85));
            cairo_fill(cr);
        }
}

// Paint works in units of w by h; the scale turns them into canvas pixels. The jpeg flag alone
// picks the encoder, so it must agree with the extension in the file name.
[[nodiscard]] bool writePicture(const std::filesystem::path& file, double w, double h, double scale,
                                const std::function<void(cairo_t*)>& paint, bool jpeg) {
    Canvas c(scaledPixels(w, scale), scaledPixels(h, scale));
    cairo_save(c.cr());
    cairo_scale(c.cr(), scale, scale);
    paint(c.cr());
    cairo_restore(c.cr());
    return jpeg ? Output::jpg(c, file, 88) : Output::png(c, file);
}

}  // namespace

// The size passed here repeats the constants inside gate, and the two must change together.
bool writeGate(const std::filesystem::path& dir, double scale) {
    // Always .jpg, whatever the image extensions are.
    return writePicture(dir / "gate_BG.jpg", 512, 600, scale, gate, true);
}

// Written as PNG because the streak lives in the alpha channel, which JPEG can't hold.
bool writeShimmer(const std::filesystem::path& dir, double scale) {
    return writePicture(
        dir / "title" / "shimmer.png", 128, 128, scale, [](cairo_t* cr) { shimmer(cr, 128, 128); }, false);
}

bool writeLogo(const std::filesystem::path& dir, double scale, const FontRegistry& fonts) {
    const auto title = fonts.vectorFile("chelsea");
    return writePicture(
        dir / "logo.png", 1024, 600, scale,
        [&](cairo_t* cr) {
            cairo_rectangle(cr, 0, 0, 1024, 600);
            // The outer radius of 620 reaches past the farthest corners, about 604 from this
            // centre, so the gradient's end colour is never quite reached.
            draw::setRadial(cr, 512, 280, 30, 620, {{0.0, Rgba::hex(0xfff6e0)}, {1.0, Rgba::hex(0xe9c98e)}});
            cairo_fill(cr);
            cairo_arc(cr, 512, 250, 120, 0, 2 * M_PI);
            draw::setRadial(cr, 512, 230, 10, 125, {{0.0, Rgba::hex(0x3d5aa8)}, {1.0, Rgba::hex(0x1a2758)}});
            cairo_fill_preserve(cr);
            draw::setColor(cr, kGold);
            cairo_set_line_width(cr, 8);
            cairo_stroke(cr);
            quill(cr, 512, 250, 190);
            TextPainter::Style st;
            st.fill = Rgba::hex(0x3a1d08);
            TextPainter::centred(cr, title, 64, "Quillfen", 512, 445, st);
            st.fill = Rgba::hex(0x7a4a22);
            TextPainter::centred(cr, fonts.vectorFile("Pristina"), 34, "games with a feather touch", 512, 505, st);
        },
        false);
}

bool writeLetter(const std::filesystem::path& dir, double scale) {
    return writePicture(
        dir / "letter.png", 657, 417, scale,
        [](cairo_t* cr) {
            const double w = 657, h = 417, r = 18;
            cairo_new_path(cr);
            // Cairo joins the end of one arc to the start of the next, so four corner arcs and the
            // close make the whole outline. The inset of 4 keeps the 5 wide border inside the
            // picture.
            cairo_arc(cr, w - r - 4, r + 4, r, -M_PI / 2, 0);
            cairo_arc(cr, w - r - 4, h - r - 4, r, 0, M_PI / 2);
            cairo_arc(cr, r + 4, h - r - 4, r, M_PI / 2, M_PI);
            cairo_arc(cr, r + 4, r + 4, r, M_PI, 3 * M_PI / 2);
            cairo_close_path(cr);
            draw::setRadial(cr, w / 2, h / 2, 40, w * 0.62, {{0.0, Rgba::hex(0x8a6a44)}, {1.0, Rgba::hex(0x4a3420)}});
            cairo_fill_preserve(cr);
            draw::setColor(cr, Rgba::hex(0x2a1a0c));
            cairo_set_line_width(cr, 5);
            cairo_stroke(cr);
            // Faint ruled lines for the writing.
            cairo_set_line_width(cr, 1.5);
            draw::setColor(cr, Rgba{0.9, 0.8, 0.6, 0.18});
            // Nine lines, from 90 to 362, since the next at 396 would pass the limit of 377.
            for (double y = 90; y < h - 40; y += 34) {
                cairo_move_to(cr, 40, y);
                cairo_line_to(cr, w - 40, y);
            }
            cairo_stroke(cr);
        },
        false);
}

bool writeBranding(const std::filesystem::path& dir, const FontRegistry& fonts) {
    const auto title = fonts.vectorFile("chelsea");
    const auto script = fonts.vectorFile("Pristina");
    bool ok = writePicture(
        dir / "splash_1.jpg", 1024, 600, 1.0,
        [&](cairo_t* cr) {
            nightSky(cr, 1024, 600, 11);
            castleSilhouette(cr, 1024, 600);
            TextPainter::Style st;
            st.fill = Rgba::hex(0xf4e6c8);
            st.shadow = Rgba{0, 0, 0, 0.6};
            st.shadowOffset = 3;
            TextPainter::centred(cr, script, 46, "Quillfen presents", 512, 150, st);
        },
        true);
    // The call stands before "&& ok", so the second splash is written even when the first failed,
    // and either failure makes the result false.
    ok = writePicture(
             dir / "splash_2.png", 1024, 600, 1.0,
             [&](cairo_t* cr) {
                 nightSky(cr, 1024, 600, 29);
                 castleSilhouette(cr, 1024, 600);
                 art::crown(cr, 512, 120, 130, kGoldLight, kGold);
                 TextPainter::Style st;
                 st.fill = kGoldLight;
                 st.outline = kInk;
                 st.outlineWidth = 4;
                 st.shadow = Rgba{0, 0, 0, 0.6};
                 st.shadowOffset = 5;
                 TextPainter::centred(cr, title, 92, "Brindlewick 2", 512, 235, st);
                 st.fill = Rgba::hex(0xf4e6c8);
                 st.outlineWidth = 2;
                 TextPainter::centred(cr, script, 40, "The Castle Restored", 512, 315, st);
             },
             false) &&
         ok;
    return ok;
}

}  // namespace contentgen
