/*
 * Builds one large PNG that shows generated content assembled as it might look in use.
 * writePreview loads the atlases and bitmap fonts, paints four mock screens through the stage
 * lambda, then adds font samples, the three speakers, the logo and a corner of the window atlas.
 * The helpers draw on one shared cairo context, and what they draw later covers what came before.
 * The content must exist already: a failed atlas or bitmap font load ends the run before anything
 * is painted, while an absent gate or logo picture only leaves a gap.
 */
#include "Preview.h"

#include "ArtKit.h"
#include "AtlasView.h"
#include "BitmapText.h"
#include "Canvas.h"
#include "FontRegistry.h"
#include "Output.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace contentgen {

using namespace palette;

namespace {

// Sets only the fill, leaving the style's other settings at their defaults.
TextPainter::Style plain(const Rgba& c) {
    TextPainter::Style s;
    s.fill = c;
    return s;
}

// Draws the plate first and the caption over it, 2 units above the plate's centre.
void button(cairo_t* cr, const AtlasView& win, BitmapText& font, const std::string& tex, const std::string& caption,
            double cx, double cy, double size = 30) {
    win.draw(cr, tex, cx, cy);
    font.centred(cr, caption, cx, cy - 2, size, {1, 1, 1, 1});
}

void bigWindow(cairo_t* cr, const AtlasView& win, BitmapText& brady, BitmapText& edit) {
    // Dims the whole stage, so whatever should look as if it lies behind the window has to be
    // painted before this call.
    cairo_rectangle(cr, 0, 0, 1024, 600);
    draw::setColor(cr, Rgba{0, 0, 0, 0.55});
    cairo_fill(cr);
    win.draw(cr, "widget_BG", 512, 270);
    brady.centred(cr, "Settings", 512, 90, 40, Rgba::hex(0xFFFF00));
    brady.centred(cr, "Music:", 400, 220, 40, {1, 1, 1, 1});
    brady.centred(cr, "Sound:", 400, 320, 40, {1, 1, 1, 1});
    win.draw(cr, "green_button_small", 600, 220);
    edit.centred(cr, "ON", 600, 218, 24, {1, 1, 1, 1});
    win.draw(cr, "purple_button_small", 600, 320);
    edit.centred(cr, "OFF", 600, 318, 24, {1, 1, 1, 1});
    brady.centred(cr, "Reward: 250 $ and 5 ~", 512, 410, 30, {1, 1, 1, 1});
    const double w = win.width("blue_button");
    // The spacing is one blue button plus 15, cut to a whole number. A width of 200 would give
    // 215, so the centres fall at 297, 512 and 727, with 15 free between buttons of that width.
    const int d = static_cast<int>(w + 15);
    button(cr, win, edit, "blue_button", "Throne Room", 512 - d, 540, 26);
    button(cr, win, edit, "red_button", "Map", 512 + d, 540);
    button(cr, win, edit, "blue_button", "Main Menu", 512, 540, 26);
    win.draw(cr, "close_button", 760, 45);
}

// The layout is written for a window centred at 512, and ox moves all of it sideways; -200 puts
// the centre at 312.
void smallWindow(cairo_t* cr, const AtlasView& win, BitmapText& brady, BitmapText& edit, double ox) {
    win.draw(cr, "widget_BG", ox + 512, 250, 0.7, 0.7);
    brady.centred(cr, "Not Enough Coins", ox + 512, 140, 35, Rgba::hex(0xFFFF00));
    brady.centred(cr, "You need more coins", ox + 512, 235, 25, {1, 1, 1, 1});
    brady.centred(cr, "to buy this.", ox + 512, 265, 25, {1, 1, 1, 1});
    // Half a button plus 15 on either side of the centre leaves 30 between the two. A width of 200
    // gives 115, so the inner edges lie 15 from the middle.
    const int d = static_cast<int>(win.width("blue_button") / 2 + 15);
    button(cr, win, edit, "red_button", "No", ox + 512 - d, 450);
    button(cr, win, edit, "blue_button", "Yes", ox + 512 + d, 450);
    win.draw(cr, "close_button", ox + 680, 120);
}

void hud(cairo_t* cr, const AtlasView& win, BitmapText& brady, const FontRegistry& fonts) {
    // Energy widget at (512, 5) and experience widget at (306, 5), as the hub places them.
    for (int which = 0; which < 2; ++which) {
        const double ox = which == 0 ? 512 : 276, oy = 5;
        const double gx = ox + 10, gy = oy + 14;
        cairo_save(cr);
        // The clip's width is the fill level; the bar itself is drawn whole. Its centre is 90
        // right of the clip's left edge, so for a bar 180 wide, 140 shows 78 percent and 95 shows
        // about 52, in line with the captions below. The restore has to come before the glass, or
        // that would be cut off too.
        cairo_rectangle(cr, gx + 3, gy + 4, which == 0 ? 140 : 95, 22);
        cairo_clip(cr);
        win.draw(cr, which == 0 ? "energyBar" : "expBar", gx + 3 + 90, gy + 4 + 11);
        cairo_restore(cr);
        win.draw(cr, "glass", gx + 93, gy + 15);
        if (which == 0) {
            win.draw(cr, "energyIndicator", ox + 32, oy + 32);
            brady.centred(cr, "78 / 100", ox + 120, oy + 30, 30, {1, 1, 1, 1});
            brady.centred(cr, "Refill 2m:59s", ox + 120, oy + 55, 22, Rgba::hex(0x00FF00));
        } else {
            win.draw(cr, "playerNameWidget", ox + 120, oy + 8);
            TextPainter::centred(cr, fonts.vectorFile("chelsea"), 20, "Rosalind", ox + 120, oy + 8,
                                 plain(Rgba::hex(0xFFFF00)));
            win.draw(cr, "expIndicator", ox + 21, oy + 21, 0.5, 0.5);
            brady.centred(cr, "12", ox + 25, oy + 25, 30, {1, 1, 1, 1});
            brady.centred(cr, "52%", ox + 125, oy + 30, 30, {1, 1, 1, 1});
        }
    }
}

// Places everything relative to the text box's centre (bx, by). The backing goes under the figure
// and the name plate over its body, so the order of the calls matters.
void tutorialBox(cairo_t* cr, const AtlasView& win, const AtlasView& willy, BitmapText& brady, BitmapText& edit,
                 const FontRegistry& fonts, double bx, double by) {
    win.draw(cr, "char_name_bg", bx - 272, by + 120, 0.7, 0.7);
    // Willy's parts at the skeleton's setup pose.
    const double wx = bx - 310, wy = by - 90;
    // Body first, then head, then eyes and mouth, since each later part lies on the one before.
    // The offsets come to +60, -60, -65 and -20, the same as for the speakers lower on the sheet.
    willy.draw(cr, "body", wx, wy + 60);
    willy.draw(cr, "head", wx, wy + 15 - 75);
    willy.draw(cr, "eyes_open", wx, wy + 15 - 80);
    willy.draw(cr, "mouth_open", wx, wy + 15 - 35);
    win.draw(cr, "char_name", bx - 272, by + 169, 0.7, 0.7);
    brady.centred(cr, "Willy", bx - 272, by + 177, 25, {1, 1, 1, 1});
    win.draw(cr, "textbox", bx, by);
    const auto amble = fonts.vectorFile("amble");
    TextPainter::centred(cr, amble, 18, "Welcome to the castle, Your Highness!", bx, by - 40, plain({1, 1, 1, 1}));
    TextPainter::centred(cr, amble, 18, "Tap the glowing dot to start your first search.", bx, by - 14,
                         plain({1, 1, 1, 1}));
    win.draw(cr, "blue_button", bx, by + 110);
    edit.centred(cr, "Next", bx, by + 108, 25, {1, 1, 1, 1});
    win.draw(cr, "arrow", bx + 330, by - 40);
}

}  // namespace

bool writePreview(const std::filesystem::path& dataDir, const FontRegistry& fonts, const std::filesystem::path& out) {
    const auto hd = dataDir / "graphic" / "hd";
    AtlasView win, willy, edward, eville;
    BitmapText brady, edit;
    // The chain stops at the first load that fails. Past this point the atlases and both bitmap
    // fonts can be used without further checks.
    if (!win.load(hd, "window", 1.0) || !willy.load(hd / "conversation", "willy", 1.0) ||
        !edward.load(hd / "conversation", "edward", 1.0) || !eville.load(hd / "conversation", "eville", 1.0) ||
        !brady.load(dataDir / "fonts" / "brady.fnt") || !edit.load(dataDir / "fonts" / "bradyedit.fnt")) {
        Output::fail("preview: the generated content is incomplete; generate it first");
        return false;
    }
    // Two stages of 1024 with margins of 20 put the second column at 1064 and its end at 2088;
    // rows start at 20 and 640. Moving or enlarging a stage means checking these sizes.
    const double W = 2100, H = 2000;
    Canvas sheet(static_cast<int>(W), static_cast<int>(H));
    cairo_t* cr = sheet.cr();
    cairo_rectangle(cr, 0, 0, W, H);
    draw::setLinear(cr, 0, 0, 0, H, {{0.0, Rgba::hex(0x3b2a20)}, {1.0, Rgba::hex(0x1d140f)}});
    cairo_fill(cr);

    // Screen 1: the big window over a room, with the hub's widgets.
    auto stage = [&](double x, double y, auto&& paint) {
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rectangle(cr, 0, 0, 1024, 600);
        cairo_clip(cr);
        cairo_rectangle(cr, 0, 0, 1024, 600);
        draw::setLinear(cr, 0, 0, 0, 600, {{0.0, Rgba::hex(0xc9a36a)}, {1.0, Rgba::hex(0x6e4a2a)}});
        cairo_fill(cr);
        paint();
        cairo_restore(cr);
        // Drawn after the restore, so in sheet coordinates and outside the clip. One unit out with
        // a 2 wide line, the frame touches the stage's edge without covering it.
        cairo_rectangle(cr, x - 1, y - 1, 1026, 602);
        draw::setColor(cr, Rgba::hex(0x000000, 0.6));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    };
    // The widgets come first so that the window's dimming layer falls over them.
    stage(20, 20, [&] {
        hud(cr, win, brady, fonts);
        bigWindow(cr, win, brady, edit);
    });
    stage(1064, 20, [&] {
        smallWindow(cr, win, brady, edit, -200);
        win.draw(cr, "item_info", 780, 200);
        brady.centred(cr, "Gold Bar", 780, 160, 20, Rgba::hex(0xFFFF00));
        brady.centred(cr, "Found in Castle Gate", 780, 190, 18, {1, 1, 1, 1});
        win.draw(cr, "title_widget", 780, 360, 0.85, 0.85);
        brady.centred(cr, "Level Up!", 780, 352, 34, {1, 1, 1, 1});
        win.draw(cr, "scroll", 780, 450, 0.45, 1);
        win.draw(cr, "left_sword", 700, 530);
        win.draw(cr, "trumpet_1", 900, 530);
    });
    stage(20, 640, [&] {
        // The gates half shut over the room, with the tip line above.
        cairo_surface_t* gate = loadPicture(hd / "gate_BG.jpg");
        if (gate) {
            cairo_save(cr);
            // Flipping about x = 300 puts the picture's left edge, the seam, at 300 and runs the
            // rest off to the left. The right gate starts at 724, so 300 units of either gate
            // show, with a gap of 424 between.
            cairo_translate(cr, 300, 0);
            cairo_scale(cr, -1, 1);
            cairo_set_source_surface(cr, gate, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            cairo_set_source_surface(cr, gate, 724, 0);
            cairo_paint(cr);
            // Drops this function's reference only; the context holds its own for as long as the
            // surface is its source.
            cairo_surface_destroy(gate);
        }
        edit.centred(cr, "Tip: Use the # binoculars to see every item!", 512, 40, 30, Rgba::hex(0xFFFF00));
        tutorialBox(cr, win, willy, brady, edit, fonts, 560, 340);
    });
    stage(1064, 640, [&] {
        // Icons and pack cards.
        const char* icons[] = {"coins",        "gems",      "energy", "exp",         "gold_star",
                               "gray_star",    "lumber",    "nails",  "brick",       "materials",
                               "magnifier",    "binocular", "magnet", "help",        "fb_logo",
                               "expIndicator", "stamp",     "arrow",  "close_button"};
        int i = 0;
        for (const char* n : icons) {
            // Ten icons to a row. "help" has index 13, so it lands in column 3 of the second row,
            // at 354, 150.
            win.draw(cr, n, 60 + (i % 10) * 98, 60 + (i / 10) * 90);
            ++i;
        }
        for (int k = 0; k < 3; ++k) {
            win.draw(cr, "shop_blue_button", 110 + k * 170, 330);
            // k * 2 + 1 picks cards 1, 3 and 5, and the same goes for the gems.
            win.draw(cr, "shop_" + std::to_string(k * 2 + 1), 110 + k * 170, 320);
            brady.centred(cr, k == 0 ? "4,000" : (k == 1 ? "20,000" : "100,000"), 110 + k * 170, 260, 26, {1, 1, 1, 1});
            win.draw(cr, "shop_yellow_button", 620 + k * 150, 330, 0.9, 0.9);
            win.draw(cr, "gems_" + std::to_string(k * 2 + 1), 620 + k * 150, 320, 0.9, 0.9);
        }
        win.draw(cr, "inventory_BG", 190, 500, 0.55, 0.55);
        win.draw(cr, "scene_BG", 430, 510, 0.7, 0.7);
        win.draw(cr, "stamp_widget", 700, 505, 0.5, 0.5);
        win.draw(cr, "found_BG", 900, 505, 0.35, 0.6);
    });

    // Fonts: one line per mapped name.
    double y = 1290;
    TextPainter::Style label = plain(Rgba::hex(0xe8d8b8));
    // Lines are 48 apart from 1290, so the twelfth would sit at 1818, right where the atlas corner
    // begins.
    for (const auto& f : fonts.fonts()) {
        TextPainter::left(cr, fonts.vectorFile("default"), 18, f.name + " (" + f.kind + ")", 30, y, label);
        const std::string sample = "The royal castle awaits! 0123456789";
        if (f.kind == "bitmap") {
            // Two bitmap fonts are loaded: brady serves its own name, and edit serves any other
            // bitmap entry. Vector entries are opened from their file instead.
            BitmapText* bt = f.name == "brady" ? &brady : &edit;
            bt->centred(cr, sample + "  $ ~", 720, y, 34, {1, 1, 1, 1});
            // A fixed spot in the right column, independent of y, shows the symbol characters
            // once.
            if (f.name == "bradyedit") bt->centred(cr, "icons: $ ~ @ # > % ^ < &", 1760, 1300, 34, {1, 1, 1, 1});
        } else {
            TextPainter::left(cr, f.file, 30, sample, 250, y, plain({1, 1, 1, 1}));
        }
        y += 48;
    }
    // The speakers at their setup pose, and the logo.
    const AtlasView* people[] = {&willy, &edward, &eville};
    for (int p = 0; p < 3; ++p) {
        const double cx = 1560 + p * 200, cy = 1510;
        people[p]->draw(cr, "body", cx, cy + 60);
        people[p]->draw(cr, "head", cx, cy - 60);
        people[p]->draw(cr, "eyes_open", cx, cy - 65);
        people[p]->draw(cr, "mouth_closed", cx, cy - 20);
    }
    cairo_surface_t* logo = loadPicture(hd / "logo.png");
    if (logo) {
        cairo_save(cr);
        cairo_translate(cr, 1460, 1665);
        // Shift and scale come before the source is set, because cairo ties a source to the
        // coordinates in force at that moment. A logo of 1024 by 600 becomes about 563 by 330 and
        // ends at 1995, just inside the sheet.
        cairo_scale(cr, 0.55, 0.55);
        cairo_set_source_surface(cr, logo, 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
        cairo_surface_destroy(logo);
    }
    // A corner of the atlas page itself.
    if (win.page()) {
        cairo_save(cr);
        cairo_translate(cr, 30, 1820);
        cairo_scale(cr, 0.16, 0.16);
        cairo_set_source_surface(cr, win.page(), 0, 0);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    return Output::png(sheet, out);
}

}  // namespace contentgen
