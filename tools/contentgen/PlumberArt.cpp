#include "PlumberArt.h"

#include "ArtKit.h"
#include "Atlas.h"
#include "Canvas.h"
#include "Output.h"
#include "ScreenArt.h"

#include <array>
#include <cmath>
#include <string>

namespace contentgen {

namespace {

constexpr double kCell = 64;

struct RopeColour {
    const char* name;
    Rgba light, dark;
};
const std::array<RopeColour, 5> kColours{{
    {"white", Rgba::hex(0xf4ead2), Rgba::hex(0xa99a78)},
    {"yellow", Rgba::hex(0xffe45c), Rgba::hex(0xb88a12)},
    {"red", Rgba::hex(0xff7a5c), Rgba::hex(0xa82614)},
    {"green", Rgba::hex(0x8cf06a), Rgba::hex(0x2a8a1e)},
    {"orange", Rgba::hex(0xffb04a), Rgba::hex(0xc25a08)},
}};

// The open sides of each kind at its first step: up, left, down, right.
struct Kind {
    const char* stem;
    bool up, left, down, right;
};
const std::array<Kind, 5> kKinds{{
    {"two90", true, true, false, false},
    {"two180", false, true, false, true},
    {"three", true, true, false, true},
    {"four", true, true, true, true},
    {"one", false, true, false, false},
}};

// A braided fuse from the centre of the cell to each open side; a dead end ends in a cap.
void rope(cairo_t* cr, const Kind& k, const RopeColour& c) {
    const double m = kCell / 2;
    auto arms = [&] {
        cairo_new_path(cr);
        if (k.up) cairo_move_to(cr, m, m), cairo_line_to(cr, m, 0);
        if (k.left) cairo_move_to(cr, m, m), cairo_line_to(cr, 0, m);
        if (k.down) cairo_move_to(cr, m, m), cairo_line_to(cr, m, kCell);
        if (k.right) cairo_move_to(cr, m, m), cairo_line_to(cr, kCell, m);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    arms();
    draw::setColor(cr, palette::kInk);
    cairo_set_line_width(cr, 20);
    cairo_stroke(cr);
    arms();
    draw::setColor(cr, c.dark);
    cairo_set_line_width(cr, 15);
    cairo_stroke(cr);
    arms();
    draw::setColor(cr, c.light);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    // The braid: short dark ticks along every arm.
    cairo_set_line_width(cr, 2);
    draw::setColor(cr, c.dark.withAlpha(0.8));
    for (double t = 6; t < m; t += 7) {
        if (k.up) cairo_move_to(cr, m - 5, t - 3), cairo_line_to(cr, m + 5, t + 3);
        if (k.down) cairo_move_to(cr, m - 5, kCell - t - 3), cairo_line_to(cr, m + 5, kCell - t + 3);
        if (k.left) cairo_move_to(cr, t - 3, m + 5), cairo_line_to(cr, t + 3, m - 5);
        if (k.right) cairo_move_to(cr, kCell - t - 3, m + 5), cairo_line_to(cr, kCell - t + 3, m - 5);
    }
    cairo_stroke(cr);
    // The knot in the middle.
    cairo_arc(cr, m, m, k.stem == std::string("one") ? 11 : 9, 0, 2 * M_PI);
    draw::setRadial(cr, m - 2, m - 2, 1, 11, {{0, c.light.lighter(0.4)}, {1, c.dark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, palette::kInk);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void tileBg(cairo_t* cr) {
    draw::roundedRect(cr, 2, 2, kCell - 4, kCell - 4, 9);
    draw::setLinear(cr, 0, 0, 0, kCell, {{0, Rgba::hex(0x2c3b66, 0.85)}, {1, Rgba::hex(0x18213f, 0.85)}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, Rgba::hex(0x6f86c2, 0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void spark(cairo_t* cr) {
    draw::setRadial(cr, 8, 8, 0, 8,
                    {{0, Rgba{1, 1, 0.85, 1}}, {0.4, Rgba::hex(0xffb02a)}, {1, Rgba::hex(0xff5a00, 0)}});
    cairo_arc(cr, 8, 8, 8, 0, 2 * M_PI);
    cairo_fill(cr);
}

// A rocket 30 wide and 70 high: body, cone and fins, in the body colour.
void rocket(cairo_t* cr, const Rgba& body) {
    cairo_new_path(cr);
    cairo_move_to(cr, 15, 2);
    cairo_curve_to(cr, 26, 14, 24, 22, 24, 22);
    cairo_line_to(cr, 6, 22);
    cairo_curve_to(cr, 6, 22, 4, 14, 15, 2);
    draw::fillVertical(cr, 2, 20, Rgba::hex(0xf2f2f2), Rgba::hex(0xb8b8c8), palette::kInk, 2);
    cairo_rectangle(cr, 7, 22, 16, 36);
    draw::fillVertical(cr, 22, 36, body.lighter(0.3), body.darker(0.3), palette::kInk, 2);
    cairo_rectangle(cr, 7, 34, 16, 5);
    draw::fillVertical(cr, 34, 5, palette::kGoldLight, palette::kGold, palette::kInk, 1);
    for (int side : {-1, 1}) {
        cairo_new_path(cr);
        cairo_move_to(cr, 15 + side * 8, 46);
        cairo_line_to(cr, 15 + side * 14, 62);
        cairo_line_to(cr, 15 + side * 8, 58);
        cairo_close_path(cr);
        draw::fillVertical(cr, 46, 16, body.darker(0.1), body.darker(0.5), palette::kInk, 1.5);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, 15, 58);
    cairo_line_to(cr, 15, 70);
    draw::setColor(cr, palette::kWoodLight);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void rocketHolder(cairo_t* cr) {
    draw::roundedRect(cr, 2, 6, 32, 12, 4);
    draw::fillVertical(cr, 6, 12, palette::kWoodLight, palette::kWoodDark, palette::kInk, 2);
    cairo_rectangle(cr, 15, 0, 6, 7);
    draw::fillVertical(cr, 0, 7, palette::kGoldLight, palette::kGoldDark, palette::kInk, 1.5);
}

void background(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 1024, 600);
    draw::setLinear(cr, 0, 0, 0, 600, {{0, Rgba::hex(0x0b1230)}, {0.6, palette::kNightTop}, {1, Rgba::hex(0x3a2a4a)}});
    cairo_fill(cr);
    for (unsigned i = 0; i < 140; ++i) {
        const double x = screenart::hashNoise(11, i) * 1024;
        const double y = screenart::hashNoise(23, i) * 330;
        const double r = 0.6 + screenart::hashNoise(37, i) * 1.6;
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        draw::setColor(cr, Rgba{1, 1, 0.9, 0.4 + 0.5 * screenart::hashNoise(41, i)});
        cairo_fill(cr);
    }
    // The castle's battlements against the sky, and the lawn the fires stand on.
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 600);
    cairo_line_to(cr, 0, 470);
    for (double x = 0; x < 1024; x += 48) {
        cairo_line_to(cr, x, 470);
        cairo_line_to(cr, x, 450);
        cairo_line_to(cr, x + 24, 450);
        cairo_line_to(cr, x + 24, 470);
    }
    cairo_line_to(cr, 1024, 470);
    cairo_line_to(cr, 1024, 600);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, 450, 0, 600, {{0, Rgba::hex(0x3b3552)}, {1, Rgba::hex(0x1c1a2a)}});
    cairo_fill(cr);
    cairo_rectangle(cr, 0, 548, 1024, 52);
    draw::setLinear(cr, 0, 548, 0, 600, {{0, Rgba::hex(0x2f5a2a)}, {1, Rgba::hex(0x16301a)}});
    cairo_fill(cr);
}

// The fire under every column: a small flame rising from a point.
constexpr const char* kFire = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- Generated by tools/contentgen; do not edit. The fires under the fireworks board and the rocket trails. -->
<particleEmitter type="gravity" maxParticles="50" duration="-1" blend="add" texture="circle_tex">
  <lifespan value="0.55" variance="0.2"/>
  <source varianceX="6" varianceY="2"/>
  <angle value="270" variance="14"/>
  <speed value="55" variance="20"/>
  <gravity x="0" y="-30"/>
  <size start="26" startVariance="8" end="6" endVariance="3"/>
  <startColor r="1" g="0.62" b="0.16" a="0.9"/>
  <startColorVariance r="0" g="0.15" b="0.1" a="0.1"/>
  <endColor r="0.9" g="0.15" b="0.05" a="0"/>
</particleEmitter>
)";

}  // namespace

bool writePlumberArt(const std::filesystem::path& dir, double scale) {
    Atlas atlas("PlumberScreen");
    for (const Kind& k : kKinds)
        for (const RopeColour& c : kColours)
            atlas.add(std::string(k.stem) + "_" + c.name, kCell, kCell, [k, c](cairo_t* cr) { rope(cr, k, c); });
    atlas.add("tile_BG", kCell, kCell, tileBg);
    atlas.add("rope_fire", 16, 16, spark);
    const std::array<Rgba, 5> bodies{Rgba::hex(0xd8302a), Rgba::hex(0x2a6ad8), Rgba::hex(0x2aa84a), Rgba::hex(0x9a3ad8),
                                     Rgba::hex(0xe0a020)};
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        const Rgba body = bodies[i];
        atlas.add("rocket" + std::to_string(i + 1), 30, 70, [body](cairo_t* cr) { rocket(cr, body); });
    }
    atlas.add("rocket_holder", 36, 18, rocketHolder);
    bool ok = atlas.write(dir, scale, 1024);
    ok = screenart::writePicture(dir / "PlumberScreen_BG.jpg", 1024, 600, scale, background, true) && ok;
    ok = Output::text(dir / "particle" / "plumber_fire.xml", kFire) && ok;
    return ok;
}

}  // namespace contentgen
