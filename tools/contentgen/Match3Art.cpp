#include "Match3Art.h"

#include "ArtKit.h"
#include "Atlas.h"
#include "Canvas.h"
#include "Output.h"

#include <cmath>
#include <string>

namespace contentgen {

using namespace palette;

namespace {

constexpr double kTile = 68;
constexpr double kMid = kTile / 2;
constexpr int kFrames = 8;

void glossOver(cairo_t* cr, double cx, double cy, double r) {
    cairo_save(cr);
    cairo_translate(cr, cx - r * 0.25, cy - r * 0.45);
    cairo_scale(cr, r * 0.55, r * 0.28);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    draw::setColor(cr, Rgba{1, 1, 1, 0.45});
    cairo_fill(cr);
}

// A polygon of n corners (or a circle for n = 0), facetted toward its centre.
void jewelPath(cairo_t* cr, int n, double cx, double cy, double r, double turn) {
    if (n == 0) {
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const double a = turn + 2 * M_PI * i / n;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void jewel(cairo_t* cr, int corners, double turn, const Rgba& light, const Rgba& dark) {
    const double r = 27;
    art::shadow(cr, kMid, kMid + 26, 20, 5, 0.3);
    jewelPath(cr, corners, kMid, kMid, r, turn);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke_preserve(cr);
    draw::setRadial(cr, kMid - 6, kMid - 8, 2, r + 4, {{0, light.lighter(0.5)}, {0.45, light}, {1, dark}});
    cairo_fill(cr);
    // Facets: an inner table and spokes to the corners.
    jewelPath(cr, corners, kMid, kMid, r * 0.5, turn);
    draw::setColor(cr, light.lighter(0.25).withAlpha(0.75));
    cairo_fill_preserve(cr);
    draw::setColor(cr, dark.withAlpha(0.6));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    if (corners > 0) {
        for (int i = 0; i < corners; ++i) {
            const double a = turn + 2 * M_PI * i / corners;
            cairo_move_to(cr, kMid + r * 0.5 * std::cos(a), kMid + r * 0.5 * std::sin(a));
            cairo_line_to(cr, kMid + r * 0.95 * std::cos(a), kMid + r * 0.95 * std::sin(a));
        }
        draw::setColor(cr, dark.withAlpha(0.5));
        cairo_stroke(cr);
    }
    glossOver(cr, kMid, kMid, r);
}

void flower(cairo_t* cr, const Rgba& petal, const Rgba& heart) {
    art::shadow(cr, kMid, kMid + 26, 20, 5, 0.3);
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_translate(cr, kMid, kMid);
        cairo_rotate(cr, i * M_PI / 3);
        cairo_translate(cr, 0, -14);
        cairo_scale(cr, 9, 14);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        draw::setColor(cr, kInk);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke_preserve(cr);
        draw::setRadial(cr, kMid, kMid, 4, 28, {{0, petal.lighter(0.6)}, {1, petal}});
        cairo_fill(cr);
    }
    cairo_arc(cr, kMid, kMid, 9, 0, 2 * M_PI);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 2);
    cairo_stroke_preserve(cr);
    draw::setRadial(cr, kMid - 2, kMid - 3, 1, 10, {{0, heart.lighter(0.5)}, {1, heart}});
    cairo_fill(cr);
}

void bomb(cairo_t* cr) {
    art::shadow(cr, kMid, kMid + 26, 20, 5, 0.35);
    cairo_arc(cr, kMid - 2, kMid + 4, 22, 0, 2 * M_PI);
    draw::setColor(cr, kInk);
    cairo_fill_preserve(cr);
    draw::setRadial(cr, kMid - 9, kMid - 4, 2, 24,
                    {{0, Rgba::hex(0x8a90a8)}, {0.4, Rgba::hex(0x3a3f55)}, {1, Rgba::hex(0x101018)}});
    cairo_fill(cr);
    cairo_rectangle(cr, kMid + 6, kMid - 22, 11, 10);
    draw::setColor(cr, Rgba::hex(0x6a6a72));
    cairo_fill(cr);
    cairo_move_to(cr, kMid + 12, kMid - 22);
    cairo_curve_to(cr, kMid + 14, kMid - 30, kMid + 22, kMid - 28, kMid + 24, kMid - 31);
    draw::setColor(cr, Rgba::hex(0xc8a060));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    draw::star(cr, kMid + 25, kMid - 31, 7, 3, 8);
    draw::setColor(cr, Rgba::hex(0xffd040));
    cairo_fill(cr);
    glossOver(cr, kMid - 2, kMid + 4, 22);
}

void dynamite(cairo_t* cr) {
    art::shadow(cr, kMid, kMid + 27, 22, 5, 0.35);
    for (int i = -1; i <= 1; ++i) {
        draw::roundedRect(cr, kMid - 7 + i * 13, kMid - 18, 14, 42, 5);
        draw::fillVertical(cr, kMid - 18, 42, Rgba::hex(0xff5a48), Rgba::hex(0x9a1408), kInk, 2.2);
    }
    cairo_rectangle(cr, kMid - 22, kMid - 2, 44, 7);
    draw::fillVertical(cr, kMid - 2, 7, Rgba::hex(0xe8c070), Rgba::hex(0x8a6020), kInk, 1.5);
    cairo_move_to(cr, kMid, kMid - 18);
    cairo_curve_to(cr, kMid, kMid - 26, kMid + 8, kMid - 26, kMid + 10, kMid - 31);
    draw::setColor(cr, Rgba::hex(0xe0d0a0));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    draw::star(cr, kMid + 11, kMid - 31, 7, 3, 8);
    draw::setColor(cr, Rgba::hex(0xffd040));
    cairo_fill(cr);
}

void rocket(cairo_t* cr) {
    art::shadow(cr, kMid, kMid + 27, 18, 5, 0.35);
    cairo_save(cr);
    cairo_translate(cr, kMid, kMid);
    cairo_rotate(cr, -M_PI / 4);
    // Flame, fins, body, window.
    cairo_move_to(cr, -6, 18);
    cairo_curve_to(cr, -4, 30, 4, 30, 6, 18);
    draw::setLinear(cr, 0, 16, 0, 30, {{0, Rgba::hex(0xffe060)}, {1, Rgba::hex(0xff5010, 0.2)}});
    cairo_fill(cr);
    for (int s : {-1, 1}) {
        cairo_move_to(cr, s * 8, 4);
        cairo_line_to(cr, s * 17, 20);
        cairo_line_to(cr, s * 6, 16);
        cairo_close_path(cr);
        draw::fillVertical(cr, 4, 16, Rgba::hex(0x5aa0ff), Rgba::hex(0x1a3a9a), kInk, 2);
    }
    cairo_move_to(cr, 0, -28);
    cairo_curve_to(cr, 14, -16, 11, 8, 8, 18);
    cairo_line_to(cr, -8, 18);
    cairo_curve_to(cr, -11, 8, -14, -16, 0, -28);
    cairo_close_path(cr);
    draw::fillVertical(cr, -28, 46, Rgba::hex(0xffffff), Rgba::hex(0xb0b8c8), kInk, 2.5);
    cairo_arc(cr, 0, -6, 5.5, 0, 2 * M_PI);
    draw::setColor(cr, kInk);
    cairo_fill_preserve(cr);
    cairo_arc(cr, 0, -6, 4, 0, 2 * M_PI);
    draw::setRadial(cr, -1, -7, 0.5, 4, {{0, Rgba::hex(0xc0f0ff)}, {1, Rgba::hex(0x2a7ab0)}});
    cairo_fill(cr);
    cairo_restore(cr);
}

// Threads between spokes; a big web has more rings and thicker silk.
void web(cairo_t* cr, bool big) {
    const int spokes = big ? 10 : 8, rings = big ? 5 : 3;
    const double r = 33;
    cairo_rectangle(cr, 0, 0, kTile, kTile);
    draw::setColor(cr, Rgba{0.85, 0.88, 0.95, big ? 0.35 : 0.18});
    cairo_fill(cr);
    cairo_set_line_width(cr, big ? 2.6 : 1.8);
    draw::setColor(cr, Rgba{1, 1, 1, big ? 0.95 : 0.85});
    for (int i = 0; i < spokes; ++i) {
        const double a = 2 * M_PI * i / spokes + 0.2;
        cairo_move_to(cr, kMid, kMid);
        cairo_line_to(cr, kMid + r * 1.3 * std::cos(a), kMid + r * 1.3 * std::sin(a));
    }
    cairo_stroke(cr);
    for (int k = 1; k <= rings; ++k) {
        const double rr = r * k / rings;
        for (int i = 0; i <= spokes; ++i) {
            const double a = 2 * M_PI * i / spokes + 0.2;
            const double sag = i % 2 ? 0.85 : 1.0;
            const double x = kMid + rr * sag * std::cos(a), y = kMid + rr * sag * std::sin(a);
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
    }
    cairo_stroke(cr);
}

void ice(cairo_t* cr) {
    draw::roundedRect(cr, 3, 3, kTile - 6, kTile - 6, 9);
    draw::setLinear(cr, 0, 0, kTile, kTile,
                    {{0, Rgba{0.85, 0.95, 1, 0.7}}, {0.5, Rgba{0.6, 0.85, 1, 0.35}}, {1, Rgba{0.8, 0.93, 1, 0.65}}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, Rgba{1, 1, 1, 0.85});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 12, 20);
    cairo_line_to(cr, 26, 10);
    cairo_move_to(cr, 14, 32);
    cairo_line_to(cr, 38, 14);
    cairo_stroke(cr);
}

// Frame runs: a blast ring that grows and fades, a fire cross, a sparkle burst.
void blastFrame(cairo_t* cr, int f, double size) {
    const double t = (f + 1.0) / kFrames, m = size / 2;
    draw::setRadial(
        cr, m, m, 0, m * t,
        {{0, Rgba{1, 1, 0.8, 1 - t * 0.7}}, {0.5, Rgba{1, 0.6, 0.1, 0.9 - t * 0.8}}, {1, Rgba{0.6, 0.1, 0, 0}}});
    cairo_arc(cr, m, m, m * t, 0, 2 * M_PI);
    cairo_fill(cr);
    for (int i = 0; i < 10; ++i) {
        const double a = i * 2 * M_PI / 10 + f * 0.1;
        cairo_arc(cr, m + std::cos(a) * m * t * 0.85, m + std::sin(a) * m * t * 0.85, 4 * (1 - t) + 1, 0, 2 * M_PI);
        draw::setColor(cr, Rgba{1, 0.9, 0.5, 1 - t});
        cairo_fill(cr);
    }
}

void fireCross(cairo_t* cr, int f) {
    const double t = (f + 1.0) / kFrames, m = 102;
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, m, m);
        cairo_rotate(cr, i * M_PI / 2);
        cairo_scale(cr, 14 * (1.2 - t * 0.5), m * t);
        cairo_arc(cr, 0, 0.5, 0.5, 0, 2 * M_PI);
        cairo_restore(cr);
        draw::setRadial(cr, m, m, 0, m * t,
                        {{0, Rgba{1, 1, 0.7, 1}}, {0.6, Rgba{1, 0.5, 0.1, 0.9 - t * 0.5}}, {1, Rgba{0.8, 0.1, 0, 0}}});
        cairo_fill(cr);
    }
}

void sparkleBurst(cairo_t* cr, int f) {
    const double t = (f + 1.0) / kFrames, m = kMid;
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        draw::star(cr, m + std::cos(a) * 26 * t, m + std::sin(a) * 26 * t, 7 * (1 - t * 0.6), 2.5, 4, a);
        draw::setColor(cr, Rgba{1, 1, 0.85, 1 - t * 0.8});
        cairo_fill(cr);
    }
    cairo_arc(cr, m, m, 20 * t, 0, 2 * M_PI);
    draw::setColor(cr, Rgba{1, 1, 1, 0.7 * (1 - t)});
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

std::string frameName(const char* run, int f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%s/%04d", run, f);
    return buf;
}

// The hall behind the board: a warm stone wall, pillars, the carved board frame with its
// sixty-four inlaid cells (light and dark), under the board's exact square (340, 20, 560).
void background(cairo_t* cr) {
    cairo_rectangle(cr, 0, 0, 1024, 600);
    draw::setLinear(cr, 0, 0, 0, 600, {{0, Rgba::hex(0x5a3a5e)}, {0.6, Rgba::hex(0x3a2440)}, {1, Rgba::hex(0x22142a)}});
    cairo_fill(cr);
    // Stone courses.
    cairo_set_line_width(cr, 1.5);
    for (int row = 0; row < 20; ++row) {
        const double y = row * 32;
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 1024, y);
        for (int i = 0; i < 18; ++i) {
            const double x = i * 64 + (row % 2) * 32;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x, y + 32);
        }
    }
    draw::setColor(cr, Rgba{0, 0, 0, 0.18});
    cairo_stroke(cr);
    // Torchlight from the upper corners.
    for (double cx : {230.0, 1000.0}) {
        draw::setRadial(cr, cx, 90, 0, 320, {{0, Rgba{1, 0.75, 0.4, 0.35}}, {1, Rgba{1, 0.6, 0.3, 0}}});
        cairo_rectangle(cr, 0, 0, 1024, 600);
        cairo_fill(cr);
    }
    // Pillars beside the board.
    for (double x : {276.0, 906.0}) {
        cairo_rectangle(cr, x, 0, 46, 600);
        draw::setLinear(cr, x, 0, x + 46, 0,
                        {{0, Rgba::hex(0x4a3a40)},
                         {0.35, Rgba::hex(0x9a8a88)},
                         {0.7, Rgba::hex(0x6a5a5e)},
                         {1, Rgba::hex(0x2a2028)}});
        cairo_fill(cr);
    }
    // Banner with a crown on the left wall.
    cairo_move_to(cr, 214, 150);
    cairo_line_to(cr, 262, 150);
    cairo_line_to(cr, 262, 400);
    cairo_line_to(cr, 238, 376);
    cairo_line_to(cr, 214, 400);
    cairo_close_path(cr);
    draw::fillVertical(cr, 150, 250, kPanelTop.lighter(0.1), kPanelBottom, kGoldDark, 2);
    art::crown(cr, 238, 220, 36, kGoldLight, kGoldDark);
    // The board frame: gilded wood round an inlay of cells.
    const double bx = 340, by = 20, bs = 560;
    art::shadow(cr, bx + bs / 2, by + bs + 8, bs / 2, 14, 0.5);
    draw::roundedRect(cr, bx - 10, by - 10, bs + 20, bs + 20, 18);
    draw::setLinear(cr, bx, by, bx + bs, by + bs, {{0, kWoodLight}, {0.5, kWood}, {1, kWoodDark}});
    cairo_fill_preserve(cr);
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    draw::roundedRect(cr, bx - 3, by - 3, bs + 6, bs + 6, 12);
    draw::setLinear(cr, 0, by, 0, by + bs, {{0, kGoldLight}, {0.5, kGold}, {1, kGoldDark}});
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    draw::roundedRect(cr, bx + 4, by + 4, bs - 8, bs - 8, 8);
    draw::setColor(cr, Rgba::hex(0x1c1224));
    cairo_fill(cr);
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const double x = bx + 8 + c * 68, y = by + 8 + r * 68;
            draw::roundedRect(cr, x + 2, y + 2, 64, 64, 7);
            const Rgba base = (r + c) % 2 ? Rgba::hex(0x3e2c4c) : Rgba::hex(0x52406a);
            draw::setLinear(cr, x, y, x, y + 68, {{0, base.lighter(0.12)}, {1, base.darker(0.15)}});
            cairo_fill(cr);
        }
}

void softDot(cairo_t* cr, double s) {
    draw::setRadial(cr, s / 2, s / 2, 0, s / 2,
                    {{0, Rgba{1, 1, 1, 1}}, {0.5, Rgba{1, 1, 1, 0.6}}, {1, Rgba{1, 1, 1, 0}}});
    cairo_arc(cr, s / 2, s / 2, s / 2, 0, 2 * M_PI);
    cairo_fill(cr);
}

bool picture(const std::filesystem::path& file, double w, double h, double scale, const Atlas::DrawFn& paint,
             bool jpeg) {
    Canvas c(scaledPixels(w, scale), scaledPixels(h, scale));
    cairo_save(c.cr());
    cairo_scale(c.cr(), scale, scale);
    paint(c.cr());
    cairo_restore(c.cr());
    return jpeg ? Output::jpg(c, file, 88) : Output::png(c, file);
}

// The burst of a cleared web: silk flakes thrown out and falling (format: docs/formats.md).
constexpr const char* kIcePs = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- Generated by tools/contentgen; do not edit. -->
<particleEmitter type="gravity" maxParticles="30" blend="normal" texture="web_ps_tex">
  <lifespan value="0.6" variance="0.2"/>
  <source varianceX="14" varianceY="14"/>
  <angle value="270" variance="180"/>
  <speed value="70" variance="30"/>
  <gravity x="0" y="160"/>
  <size start="14" startVariance="5" end="4" endVariance="2"/>
  <rotation start="0" startVariance="180" end="180" endVariance="90"/>
  <startColor r="1" g="1" b="1" a="0.95"/>
  <endColor r="0.85" g="0.9" b="1" a="0"/>
</particleEmitter>
)";

}  // namespace

bool writeMatch3Art(const std::filesystem::path& graphicDir, double scale) {
    Atlas a("Match3Screen");
    struct Jewel {
        int corners;
        double turn;
        std::uint32_t light, dark;
    };
    const Jewel jewels[6] = {{0, 0, 0xff5060, 0x8a0818},         {4, M_PI / 4, 0x58a8ff, 0x0a2a8a},
                             {4, 0, 0x5ae070, 0x0a6a1a},         {6, M_PI / 6, 0xffd040, 0x9a6a00},
                             {3, -M_PI / 2, 0xc070ff, 0x4a108a}, {5, -M_PI / 2, 0xff9a30, 0x9a3a00}};
    for (int i = 0; i < 6; ++i) {
        const Jewel j = jewels[i];
        a.add("item" + std::to_string(i + 1), kTile, kTile,
              [j](cairo_t* cr) { jewel(cr, j.corners, j.turn, Rgba::hex(j.light), Rgba::hex(j.dark)); });
    }
    struct Flower {
        const char* name;
        std::uint32_t petal, heart;
    };
    for (const Flower& f : {Flower{"blue_flower", 0x5a8aff, 0xffe060}, Flower{"green_flower", 0x6ad060, 0xfff0a0},
                            Flower{"pink_flower", 0xff8ac8, 0xffe060}, Flower{"purple_flower", 0xa86aff, 0xfff0a0},
                            Flower{"red_flower", 0xff4a4a, 0xffe060}, Flower{"yellow_flower", 0xffe040, 0xc86a10}})
        a.add(f.name, kTile, kTile, [f](cairo_t* cr) { flower(cr, Rgba::hex(f.petal), Rgba::hex(f.heart)); });
    a.add("lumber", kTile, kTile, [](cairo_t* cr) {
        art::shadow(cr, kMid, kMid + 25, 24, 5, 0.3);
        art::log(cr, kMid, kMid + 9, 54, 10);
        art::log(cr, kMid, kMid - 9, 48, 10);
    });
    a.add("nails", kTile, kTile, [](cairo_t* cr) {
        art::shadow(cr, kMid, kMid + 25, 22, 5, 0.3);
        art::nail(cr, kMid - 9, kMid, 50, -0.35);
        art::nail(cr, kMid + 3, kMid, 50, 0.1);
        art::nail(cr, kMid + 13, kMid + 2, 46, 0.45);
    });
    a.add("brick", kTile, kTile, [](cairo_t* cr) {
        art::shadow(cr, kMid, kMid + 25, 26, 5, 0.3);
        art::brick(cr, 8, 34, 52, 22);
        art::brick(cr, 16, 12, 40, 22);
    });
    a.add("bomb", kTile, kTile, bomb);
    a.add("dynamite", kTile, kTile, dynamite);
    a.add("rocket", kTile, kTile, rocket);
    a.add("big_web", kTile, kTile, [](cairo_t* cr) { web(cr, true); });
    a.add("small_web", kTile, kTile, [](cairo_t* cr) { web(cr, false); });
    a.add("ice", kTile, kTile, ice);
    for (int f = 0; f < kFrames; ++f) {
        a.add(frameName("bomb", f), 102, 102, [f](cairo_t* cr) { blastFrame(cr, f, 102); });
        a.add(frameName("dynamite", f), 204, 204, [f](cairo_t* cr) { fireCross(cr, f); });
        a.add(frameName("match 3", f), kTile, kTile, [f](cairo_t* cr) { sparkleBurst(cr, f); });
    }
    bool ok = a.write(graphicDir, scale, 1024);
    ok = picture(graphicDir / "Match3Screen_BG.jpg", 1024, 600, scale, background, true) && ok;
    const auto particles = graphicDir / "particle";
    ok = picture(
             particles / "web_ps_tex.png", 16, 16, scale, [](cairo_t* cr) { softDot(cr, 16); }, false) &&
         ok;
    ok = Output::text(particles / "ice_ps.xml", kIcePs) && ok;
    return ok;
}

}  // namespace contentgen
