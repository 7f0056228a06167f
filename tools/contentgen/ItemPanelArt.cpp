/*
 * Paints the pictures of the item-collection panel with cairo and registers each one with an atlas
 * under a fixed name and size. addItemPanelArt is the entry point: it hands the atlas one painter
 * per picture, and each painter works in its own units from the picture's top left corner. The
 * board and the glass are painted as lower halves, with the seam of the finished panel at y 0. The
 * painters share only the size constants and inkLine, which outlines whatever path a painter has
 * left on the context.
 */
#include "ItemPanelArt.h"

#include "ArtKit.h"
#include "Atlas.h"
#include "Canvas.h"

#include <cmath>

namespace contentgen {

namespace {

// These sizes serve both the painters and the registration below, so picture and painting change
// together. kBoardH is half of the finished board, 285 of 570.
constexpr double kBoardW = 484, kBoardH = 285;
constexpr double kGlassW = 420, kGlassH = 160;
constexpr double kBoxW = 380, kBoxH = 92;

// Strokes the current path and, as cairo_stroke does, clears it, so a caller that needs the path
// again must lay it anew. The ink colour, width and round join stay set on the context.
void inkLine(cairo_t* cr, double w) {
    draw::setColor(cr, palette::kInk);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// The lower half of the board: the whole panel drawn twice as high, its lower half kept, so
// that the mirrored upper copy closes it.
void boardHalf(cairo_t* cr) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kBoardW, kBoardH);
    cairo_clip(cr);
    // Shifts the panel up by half its height. The clip was set before the shift, so only what lies
    // below 285 of the double-height panel shows.
    cairo_translate(cr, 0, -kBoardH);
    art::castlePanel(cr, 2, 2, kBoardW - 4, 2 * kBoardH - 4, 26, palette::kPanelTop, palette::kPanelBottom);
    // A faint damask of diamonds on the field.
    draw::setColor(cr, Rgba{1, 0.85, 0.5, 0.06});
    for (double y = kBoardH + 20; y < 2 * kBoardH - 30; y += 36)
        for (double x = 40; x < kBoardW - 30; x += 36) {
            // Odd rows move by half a step. The first row, at 305, gives 20 / 36 = 0 and no shift;
            // the next, at 341, gives 56 / 36 = 1 and a shift of 18.
            const double ox = (static_cast<int>((y - kBoardH) / 36) % 2) ? 18 : 0;
            cairo_move_to(cr, x + ox, y - 9);
            cairo_line_to(cr, x + ox + 9, y);
            cairo_line_to(cr, x + ox, y + 9);
            cairo_line_to(cr, x + ox - 9, y);
            cairo_close_path(cr);
        }
    cairo_fill(cr);
    cairo_restore(cr);
}

// The lower glass half: frosted panes in a gilt frame, its outer (lower) rim thick, since
// five units of it stay in view when the glass is open.
void glassHalf(cairo_t* cr) {
    draw::setLinear(
        cr, 0, 0, 0, kGlassH,
        {{0.0, Rgba::hex(0xd8e8f0, 0.96)}, {0.6, Rgba::hex(0xb8d0e0, 0.96)}, {1.0, Rgba::hex(0x98b4c8, 0.97)}});
    cairo_rectangle(cr, 4, 0, kGlassW - 8, kGlassH - 4);
    cairo_fill(cr);
    // Lead lines of the panes and a few gleams.
    for (double x = 4 + (kGlassW - 8) / 4; x < kGlassW - 8; x += (kGlassW - 8) / 4) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, kGlassH - 4);
    }
    // The verticals stand at 107, 210 and 313; the loop stops before 416, the right edge of the
    // glass. This crossbar joins the same path, so one stroke draws all four lines.
    cairo_move_to(cr, 4, kGlassH * 0.5);
    cairo_line_to(cr, kGlassW - 4, kGlassH * 0.5);
    draw::setColor(cr, Rgba::hex(0x5a6a78, 0.8));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    draw::setColor(cr, Rgba{1, 1, 1, 0.35});
    for (int i = 0; i < 4; ++i) {
        const double x0 = 20 + i * 100;
        cairo_move_to(cr, x0, kGlassH * 0.45);
        cairo_line_to(cr, x0 + 40, 6);
        cairo_line_to(cr, x0 + 56, 6);
        cairo_line_to(cr, x0 + 16, kGlassH * 0.45);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    // The seam where the halves meet, and the gilt frame.
    cairo_move_to(cr, 4, 1);
    cairo_line_to(cr, kGlassW - 4, 1);
    draw::setColor(cr, Rgba::hex(0x3a4a58, 0.9));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_rectangle(cr, 0, kGlassH - 14, kGlassW, 14);
    draw::setLinear(cr, 0, kGlassH - 14, 0, kGlassH,
                    {{0.0, palette::kGoldLight}, {0.5, palette::kGold}, {1.0, palette::kGoldDark}});
    // Keeps the rim's path for the ink outline, which then clears it, so the side bars start from
    // an empty path. The rim overlaps the panes, which end at 156.
    cairo_fill_preserve(cr);
    inkLine(cr, 1.5);
    for (double x : {0.0, kGlassW - 6}) {
        cairo_rectangle(cr, x, 0, 6, kGlassH - 14);
        draw::setLinear(cr, x, 0, x + 6, 0,
                        {{0.0, palette::kGoldDark}, {0.5, palette::kGold}, {1.0, palette::kGoldDark}});
        cairo_fill(cr);
    }
}

// One row: a dark velvet strip with five sunk slots and the gift's gilt ring.
void rowBox(cairo_t* cr) {
    art::darkPanel(cr, 2, 2, kBoxW - 4, kBoxH - 4, 10, 0.8);
    for (int i = 0; i < 5; ++i) {
        // Centres fall at 33, 83, 133, 183 and 233, on the panel's hit grid, so the two must move
        // together. A radius of 23 leaves 4 units between slots.
        const double cx = 33 + 50 * i;
        draw::setRadial(cr, cx, 38, 4, 23, {{0.0, Rgba::hex(0x6a4a2a, 0.15)}, {1.0, Rgba::hex(0x4a2a12, 0.45)}});
        cairo_arc(cr, cx, 38, 23, 0, 2 * M_PI);
        cairo_fill_preserve(cr);
        draw::setColor(cr, Rgba::hex(0x6a4a2a, 0.8));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // A band under the title and the reward, so white captions read on the parchment.
    draw::roundedRect(cr, 38, 62, 282, 26, 8);
    draw::setColor(cr, Rgba::hex(0x4a2a12, 0.75));
    cairo_fill(cr);
    draw::setRadial(cr, 333, 42, 6, 34, {{0.0, Rgba::hex(0xfff0c0, 0.6)}, {1.0, Rgba::hex(0x8a5a14, 0.35)}});
    cairo_arc(cr, 333, 42, 34, 0, 2 * M_PI);
    cairo_fill(cr);
    // The fill has used up the path, so the circle is laid again. The thin ink line then runs
    // along the middle of the gold one.
    cairo_arc(cr, 333, 42, 34, 0, 2 * M_PI);
    draw::setColor(cr, palette::kGold);
    cairo_set_line_width(cr, 4);
    cairo_stroke_preserve(cr);
    inkLine(cr, 1.2);
}

void tab(cairo_t* cr, bool on) {
    // Repeats the size registered for both tabs in addItemPanelArt; change them together. The foot
    // of the outline lies on the picture's lower edge.
    const double w = 200, h = 46, r = 14;
    cairo_new_path(cr);
    cairo_move_to(cr, 2, h);
    cairo_line_to(cr, 2, r + 2);
    cairo_arc(cr, 2 + r, r + 2, r, M_PI, 1.5 * M_PI);
    cairo_line_to(cr, w - 2 - r, 2);
    cairo_arc(cr, w - 2 - r, r + 2, r, 1.5 * M_PI, 2 * M_PI);
    cairo_line_to(cr, w - 2, h);
    cairo_close_path(cr);
    if (on)
        draw::setLinear(cr, 0, 0, 0, h,
                        {{0.0, Rgba::hex(0xc04a5a)}, {0.5, palette::kPanelTop}, {1.0, palette::kPanelBottom}});
    else
        draw::setLinear(cr, 0, 0, 0, h, {{0.0, Rgba::hex(0x6a5040)}, {1.0, Rgba::hex(0x3a2a20)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, on ? palette::kGold : palette::kGoldDark);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    inkLine(cr, 1.2);
}

void claimButton(cairo_t* cr) {
    art::glossyButton(cr, 2, 2, 40, 32, Rgba::hex(0x7ae05a), Rgba::hex(0x2a8a2a), palette::kInk);
    cairo_move_to(cr, 15, 9);
    cairo_line_to(cr, 31, 18);
    cairo_line_to(cr, 15, 27);
    cairo_close_path(cr);
    draw::setColor(cr, Rgba{1, 1, 1, 0.95});
    cairo_fill_preserve(cr);
    inkLine(cr, 1.5);
}

void arrowButton(cairo_t* cr) {
    art::glossyButton(cr, 2, 2, 60, 32, palette::kGoldLight, palette::kGoldDark, palette::kInk);
    // The tip sits at x 32, the middle of the 64-unit picture, so the arrow points straight up.
    cairo_move_to(cr, 20, 25);
    cairo_line_to(cr, 32, 10);
    cairo_line_to(cr, 44, 25);
    cairo_close_path(cr);
    draw::setColor(cr, palette::kPanelBottom);
    cairo_fill(cr);
}

}  // namespace

void addItemPanelArt(Atlas& a) {
    a.add("item_collection_bg", kBoardW, kBoardH, boardHalf);
    a.add("item_collection_glass", kGlassW, kGlassH, glassHalf);
    a.add("item_collection_box", kBoxW, kBoxH, rowBox);
    // The lambdas only fix the tab's state; they capture nothing, so every painter here depends on
    // its context alone.
    a.add("item_collection_tab", 200, 46, [](cairo_t* cr) { tab(cr, true); });
    a.add("item_collection_tab_off", 200, 46, [](cairo_t* cr) { tab(cr, false); });
    a.add("item_collection_btn_right", 44, 36, claimButton);
    a.add("item_collection_btn_up", 64, 36, arrowButton);
}

}  // namespace contentgen
