#include "HoScreenArt.h"

#include "ArtKit.h"
#include "Atlas.h"
#include "Canvas.h"
#include "Emoji.h"
#include "ItemArt.h"
#include "Output.h"

#include <cmath>
#include <string>

namespace contentgen {

using namespace palette;

namespace {

// Slot frames of the panel: the slots stand at y = 111 + 93 i and show their picture 25
// below that; the bar timer runs down the right edge.
constexpr double kSlotTop = 111, kSlotStep = 93;

// A dark leather inset with a gold rim: the slots' white names read on it at a glance.
void slotFrame(cairo_t* cr, double x, double y, double w, double h) {
    draw::roundedRect(cr, x, y, w, h, 12);
    draw::setLinear(cr, 0, y, 0, y + h,
                    {{0, Rgba::hex(0x553722)}, {0.5, Rgba::hex(0x4a2f1c)}, {1, Rgba::hex(0x352011)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kGold);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    draw::roundedRect(cr, x + 5, y + 5, w - 10, h - 10, 8);
    draw::setColor(cr, kGoldLight.withAlpha(0.35));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A faint sheen along the top, kept dark enough under the text.
    draw::roundedRect(cr, x + 7, y + 6, w - 14, h * 0.3, 6);
    draw::setLinear(cr, 0, y + 6, 0, y + 6 + h * 0.3, {{0, Rgba{1, 0.9, 0.7, 0.08}}, {1, Rgba{1, 0.9, 0.7, 0}}});
    cairo_fill(cr);
}

void panel(cairo_t* cr) {
    const double w = 200, h = 600;
    cairo_rectangle(cr, 0, 0, w, h);
    draw::setLinear(cr, 0, 0, w, 0,
                    {{0, kWoodDark}, {0.4, kWood}, {0.9, kWood.darker(0.1)}, {1, kWoodDark.darker(0.3)}});
    cairo_fill(cr);
    // Grain.
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 26; ++i) {
        const double gx = 4 + i * 7.6;
        cairo_move_to(cr, gx, 0);
        for (double y = 0; y <= h; y += 40) cairo_line_to(cr, gx + std::sin(y / 70.0 + i) * 2.5, y);
        draw::setColor(cr, Rgba{0.1, 0.05, 0.01, 0.12});
        cairo_stroke(cr);
    }
    // Gold trim on the right edge, where the scene begins.
    cairo_rectangle(cr, w - 6, 0, 6, h);
    draw::setLinear(cr, w - 6, 0, w, 0, {{0, kGoldDark}, {0.5, kGoldLight}, {1, kGoldDark}});
    cairo_fill(cr);
    // Money plaque, hung from the top edge: the counter's label sits at the very top of the
    // screen, so the plaque's own top edge lies above the picture rather than through the label.
    art::darkPanel(cr, 10, -16, 150, 74, 10, 0.75);
    for (int i = 0; i < 4; ++i) slotFrame(cr, 10, kSlotTop + i * kSlotStep - 12, 148, 78);
    // Groove of the bar timer.
    draw::roundedRect(cr, 166, 112, 26, 344, 12);
    draw::setColor(cr, Rgba{0, 0, 0, 0.45});
    cairo_fill(cr);
    // Sockets of the hint and the small buttons.
    art::darkPanel(cr, 8, 470, 184, 74, 14, 0.55);
    art::darkPanel(cr, 25, 550, 150, 44, 14, 0.45);
}

void roundButton(cairo_t* cr, double cx, double cy, double r, const Rgba& top, const Rgba& bottom) {
    cairo_arc(cr, cx, cy + 2, r, 0, 2 * M_PI);
    draw::setColor(cr, Rgba{0, 0, 0, 0.4});
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    draw::setColor(cr, kInk);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r - 2.5, 0, 2 * M_PI);
    draw::setLinear(cr, 0, cy - r, 0, cy + r, {{0, top.lighter(0.2)}, {0.5, top}, {1, bottom}});
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy - r * 0.45);
    cairo_scale(cr, r * 0.65, r * 0.35);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    draw::setColor(cr, Rgba{1, 1, 1, 0.3});
    cairo_fill(cr);
}

// A hint button: the tool on a gold disc, and a dark badge lower right where the count shows.
void hintButton(cairo_t* cr, void (*icon)(cairo_t*, double, double, double)) {
    roundButton(cr, 30, 30, 28, kGold, kGoldDark);
    icon(cr, 28, 28, 36);
    cairo_arc(cr, 44, 48, 15, 0, 2 * M_PI);
    draw::setColor(cr, kInk);
    cairo_fill(cr);
    cairo_arc(cr, 44, 48, 13, 0, 2 * M_PI);
    draw::setColor(cr, Rgba::hex(0x7a1a2a));
    cairo_fill(cr);
}

void speaker(cairo_t* cr, double cx, double cy, bool on) {
    cairo_move_to(cr, cx - 10, cy - 5);
    cairo_line_to(cr, cx - 4, cy - 5);
    cairo_line_to(cr, cx + 4, cy - 12);
    cairo_line_to(cr, cx + 4, cy + 12);
    cairo_line_to(cr, cx - 4, cy + 5);
    cairo_line_to(cr, cx - 10, cy + 5);
    cairo_close_path(cr);
    draw::setColor(cr, Rgba{1, 1, 1, 1});
    cairo_fill(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (on) {
        cairo_arc(cr, cx + 4, cy, 8, -0.8, 0.8);
        cairo_stroke(cr);
        cairo_arc(cr, cx + 4, cy, 13, -0.8, 0.8);
        cairo_stroke(cr);
    }
}

void note(cairo_t* cr, double cx, double cy) {
    draw::setColor(cr, Rgba{1, 1, 1, 1});
    cairo_save(cr);
    cairo_translate(cr, cx - 5, cy + 8);
    cairo_scale(cr, 5.5, 4.2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, cx - 0.5, cy - 12, 3, 21);
    cairo_fill(cr);
    cairo_move_to(cr, cx + 2.5, cy - 12);
    cairo_curve_to(cr, cx + 10, cy - 8, cx + 12, cy - 4, cx + 8, cy + 2);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

void crossOut(cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx - 13, cy - 13);
    cairo_line_to(cr, cx + 13, cy + 13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 6);
    draw::setColor(cr, kInk);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 3.5);
    draw::setColor(cr, Rgba::hex(0xe83030));
    cairo_stroke(cr);
}

void lensFrame(cairo_t* cr) {
    // A gilded square frame round the 200-unit lens; the middle stays clear.
    const double s = 224, in = 12;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    draw::roundedRect(cr, 0, 0, s, s, 18);
    cairo_rectangle(cr, in, in, s - 2 * in, s - 2 * in);
    draw::setLinear(cr, 0, 0, s, s, {{0, kGoldLight}, {0.3, kGold}, {0.6, kGoldDark}, {1, kGold}});
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    cairo_rectangle(cr, in, in, s - 2 * in, s - 2 * in);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (double c : {in / 2, s - in / 2})
        for (double d : {in / 2, s - in / 2}) art::gem(cr, c, d, 9, Rgba::hex(0xff8a9a), Rgba::hex(0x8a0a1a));
}

void timerFill(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 14, 328);
    draw::setLinear(cr, 0, 0, 14, 0, {{0, Rgba::hex(0x2a8a2a)}, {0.4, Rgba::hex(0x9af06a)}, {1, Rgba::hex(0x1a6a1a)}});
    cairo_fill(cr);
    for (double y = 12; y < 328; y += 24) {
        cairo_arc(cr, 5 + std::fmod(y, 5), y, 2, 0, 2 * M_PI);
        draw::setColor(cr, Rgba{1, 1, 1, 0.35});
        cairo_fill(cr);
    }
}

void timerGlass(cairo_t* cr) {
    draw::roundedRect(cr, 1.5, 1.5, 22, 331, 11);
    draw::setLinear(
        cr, 0, 0, 25, 0,
        {{0, Rgba{1, 1, 1, 0.25}}, {0.3, Rgba{1, 1, 1, 0.05}}, {0.7, Rgba{1, 1, 1, 0}}, {1, Rgba{1, 1, 1, 0.18}}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kGoldDark);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_rectangle(cr, 6, 10, 3, 314);
    draw::setColor(cr, Rgba{1, 1, 1, 0.45});
    cairo_fill(cr);
}

void timerFreeze(cairo_t* cr) {
    draw::roundedRect(cr, 2, 2, 42, 368, 16);
    draw::setLinear(cr, 0, 0, 46, 0,
                    {{0, Rgba{0.7, 0.9, 1, 0.8}}, {0.5, Rgba{0.9, 0.97, 1, 0.5}}, {1, Rgba{0.6, 0.85, 1, 0.8}}});
    cairo_fill(cr);
    for (double y = 30; y < 360; y += 48) {
        draw::star(cr, 23, y, 9, 3, 6);
        draw::setColor(cr, Rgba{1, 1, 1, 0.9});
        cairo_fill(cr);
    }
}

void lionHead(cairo_t* cr) { Emoji::draw(cr, Emoji::glyph("\U0001F981"), 22, 21, 40, 0, Rgba::hex(0xe0a820, 0.9)); }

void penalty(cairo_t* cr) {
    // An hourglass in a red ring: the wait after too many misses.
    cairo_arc(cr, 50, 50, 44, 0, 2 * M_PI);
    draw::setColor(cr, Rgba::hex(0xc81e1e));
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    Emoji::draw(cr, Emoji::glyph("\u231B"), 50, 50, 56);
}

void softDot(cairo_t* cr, double s, const Rgba& c) {
    draw::setRadial(cr, s / 2, s / 2, 0, s / 2, {{0, c}, {0.4, c.withAlpha(c.a * 0.6)}, {1, c.withAlpha(0)}});
    cairo_rectangle(cr, 0, 0, s, s);
    cairo_fill(cr);
}

void sparkle(cairo_t* cr, double s) {
    softDot(cr, s, Rgba{1, 1, 1, 0.8});
    draw::star(cr, s / 2, s / 2, s / 2, s / 10, 4);
    draw::setColor(cr, Rgba{1, 1, 1, 1});
    cairo_fill(cr);
}

// The particle configurations of the plays (format: docs/formats.md); the star trail
// "star_ps" and the confetti, which the level map shares, come with the map's art. Stage units, degrees (0 right, 90
// down), seconds, colours 0..1.
struct Emitter {
    const char* file;
    const char* xml;
};
const Emitter kEmitters[] = {
    // Hint and found-item trail: warm sparkles drifting every way.
    {"hint_ps", R"(<particleEmitter type="gravity" maxParticles="40" blend="add" texture="hint_ps_tex">
  <lifespan value="0.6" variance="0.2"/>
  <source varianceX="4" varianceY="4"/>
  <angle value="270" variance="180"/>
  <speed value="24" variance="12"/>
  <size start="22" startVariance="6" end="4" endVariance="2"/>
  <rotation start="0" startVariance="180" end="90" endVariance="90"/>
  <startColor r="1" g="0.95" b="0.6" a="1"/>
  <endColor r="1" g="0.75" b="0.25" a="0"/>
</particleEmitter>
)"},
    // The magnet: two rings of light drawn in towards it, turning opposite ways.
    {"magnet1", R"(<particleEmitter type="radial" maxParticles="60" blend="add" texture="circle_tex">
  <lifespan value="1" variance="0.2"/>
  <radius max="90" maxVariance="10" min="8" minVariance="4" rotatePerSecond="180" rotatePerSecondVariance="30"/>
  <size start="14" startVariance="4" end="4" endVariance="2"/>
  <startColor r="0.6" g="0.85" b="1" a="1"/>
  <endColor r="0.3" g="0.5" b="1" a="0"/>
</particleEmitter>
)"},
    {"magnet2", R"(<particleEmitter type="radial" maxParticles="50" blend="add" texture="circle_tex">
  <lifespan value="1.2" variance="0.2"/>
  <radius max="120" maxVariance="15" min="16" minVariance="6" rotatePerSecond="-240" rotatePerSecondVariance="40"/>
  <size start="12" startVariance="4" end="3" endVariance="1"/>
  <startColor r="0.85" g="0.6" b="1" a="1"/>
  <endColor r="0.6" g="0.3" b="1" a="0"/>
</particleEmitter>
)"},
    // Fire of the scenes' torches, candles and brazier: flames rising and cooling.
    {"api", R"(<particleEmitter type="gravity" maxParticles="40" blend="add" texture="circle_tex">
  <lifespan value="0.7" variance="0.25"/>
  <source varianceX="3" varianceY="3"/>
  <angle value="270" variance="12"/>
  <speed value="50" variance="15"/>
  <gravity x="0" y="-20"/>
  <size start="30" startVariance="8" end="8" endVariance="3"/>
  <startColor r="1" g="0.6" b="0.15" a="0.9"/>
  <startColorVariance r="0" g="0.1" b="0.05" a="0.1"/>
  <endColor r="1" g="0.2" b="0" a="0"/>
</particleEmitter>
)"},
};

bool singlePicture(const std::filesystem::path& file, double w, double h, double scale,
                   void (*paint)(cairo_t*, double)) {
    Canvas c(scaledPixels(w, scale), scaledPixels(h, scale));
    cairo_scale(c.cr(), scale, scale);
    paint(c.cr(), w);
    return Output::png(c, file);
}

}  // namespace

bool writeHoScreenArt(const std::filesystem::path& graphicDir, double scale, const std::filesystem::path& dataDir) {
    bool ok = true;
    Atlas screen("HiddenObjectScreen");
    screen.add("ui_bg", 200, 600, panel);
    screen.add("hint1", 62, 68, [](cairo_t* cr) { hintButton(cr, art::magnifier); });
    screen.add("hint2", 62, 68, [](cairo_t* cr) { hintButton(cr, art::binoculars); });
    screen.add("hint3", 62, 68, [](cairo_t* cr) { hintButton(cr, art::magnet); });
    screen.add("pause_button", 40, 42, [](cairo_t* cr) {
        roundButton(cr, 20, 20, 18, Rgba::hex(0x3a7ad8), Rgba::hex(0x1a3a8a));
        cairo_rectangle(cr, 13, 11, 5, 18);
        cairo_rectangle(cr, 22, 11, 5, 18);
        draw::setColor(cr, Rgba{1, 1, 1, 1});
        cairo_fill(cr);
    });
    for (bool on : {true, false}) {
        screen.add(on ? "sound_on" : "sound_off", 40, 42, [on](cairo_t* cr) {
            roundButton(cr, 20, 20, 18, Rgba::hex(0x3ab04a), Rgba::hex(0x1a6a2a));
            speaker(cr, 19, 20, on);
            if (!on) crossOut(cr, 20, 20);
        });
        screen.add(on ? "music_on" : "music_off", 40, 42, [on](cairo_t* cr) {
            roundButton(cr, 20, 20, 18, Rgba::hex(0x3ab04a), Rgba::hex(0x1a6a2a));
            note(cr, 20, 19);
            if (!on) crossOut(cr, 20, 20);
        });
    }
    screen.add("timer_fill", 14, 328, timerFill);
    screen.add("timer_glass", 25, 334, timerGlass);
    screen.add("lion_head", 44, 42, lionHead);
    screen.add("timer_freeze", 46, 372, timerFreeze);
    screen.add("slot_BG", 148, 78, [](cairo_t* cr) { slotFrame(cr, 2, 2, 144, 74); });
    screen.add("penalty", 100, 100, penalty);
    screen.add("magnet", 90, 90, [](cairo_t* cr) { art::magnet(cr, 45, 45, 80); });
    screen.add("binoculars", 90, 90, [](cairo_t* cr) { art::binoculars(cr, 45, 45, 80); });
    screen.add("bingkaiSenter", 224, 224, lensFrame);
    ok = screen.write(graphicDir, scale, 1024) && ok;

    Atlas items("items");
    for (const NamedLook& l : collectionLooks()) {
        const ItemLook look = l.look;
        items.add(l.name, 80, 80, [look](cairo_t* cr) { drawLook(cr, look, 40, 40, 74); });
    }
    ok = items.write(graphicDir, scale, 1024) && ok;

    // The hint, found-item, magnet and fire emitters' textures (the map's star and confetti
    // textures come with the map's art).
    const auto particles = graphicDir / "particle";
    ok = singlePicture(particles / "hint_ps_tex.png", 32, 32, scale, sparkle) && ok;
    for (const Emitter& e : kEmitters)
        ok = Output::text(particles / (std::string(e.file) + ".xml"),
                          std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- Generated by tools/contentgen; "
                                      "do not edit. -->\n") +
                              e.xml) &&
             ok;
    ok = singlePicture(particles / "circle_tex.png", 32, 32, scale,
                       [](cairo_t* cr, double s) {
                           softDot(cr, s, Rgba{1, 1, 1, 1});
                       }) &&
         ok;

    // The night search's spot: opaque in the middle, fading to clear at its rim (one file for
    // every texture size, under the graphics folder itself).
    if (scale == 1.0)
        ok = singlePicture(dataDir / "graphic" / "oval.png", 128, 128, 1.0,
                           [](cairo_t* cr, double s) {
                               draw::setRadial(cr, s / 2, s / 2, 0, s / 2,
                                               {{0, Rgba{1, 1, 1, 1}}, {0.6, Rgba{1, 1, 1, 1}}, {1, Rgba{1, 1, 1, 0}}});
                               cairo_arc(cr, s / 2, s / 2, s / 2, 0, 2 * M_PI);
                               cairo_fill(cr);
                           }) &&
             ok;
    return ok;
}

}  // namespace contentgen
