#include "Characters.h"

#include "ArtKit.h"
#include "Atlas.h"
#include "Canvas.h"
#include "Output.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace contentgen {

using namespace palette;

namespace {

struct Look {
    const char* id;        // atlas and file stem
    const char* armature;  // armature name the speakers ask for
    Rgba skin, hair, coat, coatDark, trim, accent;
    enum class Kind { Steward, Prince, Rival } kind;
};

const Look kLooks[] = {
    {"willy", "animation willy brindlewick", Rgba::hex(0xf4c9a2), Rgba::hex(0x7a4a24), Rgba::hex(0x2f6b3a),
     Rgba::hex(0x173a1e), Rgba::hex(0xf4efe4), Rgba::hex(0xd0283a), Look::Kind::Steward},
    {"edward", "animation edmund", Rgba::hex(0xf7d3b2), Rgba::hex(0xf0c24a), Rgba::hex(0x2d5fb8), Rgba::hex(0x142e66),
     Rgba::hex(0xf2c650), Rgba::hex(0xc2223a), Look::Kind::Prince},
    {"eville", "animation edison ville", Rgba::hex(0xe8d6c8), Rgba::hex(0x1c1622), Rgba::hex(0x5a2a7a),
     Rgba::hex(0x2a1040), Rgba::hex(0xc0c6d0), Rgba::hex(0x38b050), Look::Kind::Rival},
};

constexpr double kBodyW = 250, kBodyH = 170, kHeadW = 170, kHeadH = 180;
constexpr double kEyesW = 90, kEyesH = 34, kMouthW = 56, kMouthH = 34;

void outline(cairo_t* cr, double w = 3) {
    draw::setColor(cr, kInk);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void body(cairo_t* cr, const Look& l) {
    const double w = kBodyW, h = kBodyH, cx = w / 2;
    // Shoulders and torso.
    cairo_move_to(cr, 8, h - 2);
    cairo_curve_to(cr, 10, 60, 40, 34, cx - 40, 26);
    cairo_line_to(cr, cx + 40, 26);
    cairo_curve_to(cr, w - 40, 34, w - 10, 60, w - 8, h - 2);
    cairo_close_path(cr);
    draw::setLinear(cr, 0, 20, 0, h, {{0.0, l.coat.lighter(0.15)}, {1.0, l.coatDark}});
    cairo_fill_preserve(cr);
    outline(cr);
    if (l.kind == Look::Kind::Prince) {
        // Cape edges.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(cr, cx + side * 96, 46);
            cairo_curve_to(cr, cx + side * 118, 90, cx + side * 118, 130, cx + side * 116, h - 2);
            cairo_line_to(cr, cx + side * 104, h - 2);
            cairo_curve_to(cr, cx + side * 104, 120, cx + side * 98, 80, cx + side * 86, 44);
            cairo_close_path(cr);
            draw::setColor(cr, l.accent);
            cairo_fill_preserve(cr);
            outline(cr, 2);
        }
    }
    // Shirt front.
    cairo_move_to(cr, cx - 32, 26);
    cairo_line_to(cr, cx + 32, 26);
    cairo_line_to(cr, cx + 14, h - 2);
    cairo_line_to(cr, cx - 14, h - 2);
    cairo_close_path(cr);
    draw::setColor(cr, l.kind == Look::Kind::Rival ? Rgba::hex(0x2a2a30) : l.trim);
    cairo_fill_preserve(cr);
    outline(cr, 2);
    // Neck.
    draw::roundedRect(cr, cx - 20, 0, 40, 36, 12);
    draw::setColor(cr, l.skin.darker(0.08));
    cairo_fill_preserve(cr);
    outline(cr, 2.5);
    switch (l.kind) {
        case Look::Kind::Steward:
            // Bow tie.
            cairo_move_to(cr, cx, 38);
            cairo_line_to(cr, cx - 24, 26);
            cairo_line_to(cr, cx - 24, 52);
            cairo_close_path(cr);
            cairo_move_to(cr, cx, 38);
            cairo_line_to(cr, cx + 24, 26);
            cairo_line_to(cr, cx + 24, 52);
            cairo_close_path(cr);
            draw::setColor(cr, l.accent);
            cairo_fill_preserve(cr);
            outline(cr, 2);
            cairo_arc(cr, cx, 38, 6, 0, 2 * M_PI);
            draw::setColor(cr, l.accent.darker(0.2));
            cairo_fill_preserve(cr);
            outline(cr, 1.5);
            for (int i = 0; i < 3; ++i) {
                cairo_arc(cr, cx, 80 + i * 28, 4, 0, 2 * M_PI);
                draw::setColor(cr, kGold);
                cairo_fill_preserve(cr);
                outline(cr, 1.2);
            }
            break;
        case Look::Kind::Prince:
            // Gold collar chain and buttons.
            cairo_arc(cr, cx, 20, 54, M_PI * 0.2, M_PI * 0.8);
            draw::setColor(cr, kGold);
            cairo_set_line_width(cr, 7);
            cairo_stroke(cr);
            cairo_arc(cr, cx, 76, 9, 0, 2 * M_PI);
            draw::setColor(cr, l.accent);
            cairo_fill_preserve(cr);
            outline(cr, 2);
            break;
        case Look::Kind::Rival:
            // High pointed collar.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(cr, cx + side * 22, 40);
                cairo_line_to(cr, cx + side * 70, 2);
                cairo_line_to(cr, cx + side * 62, 48);
                cairo_close_path(cr);
                draw::setColor(cr, l.coatDark.lighter(0.1));
                cairo_fill_preserve(cr);
                outline(cr, 2);
            }
            cairo_arc(cr, cx, 62, 8, 0, 2 * M_PI);
            draw::setColor(cr, l.accent);
            cairo_fill_preserve(cr);
            outline(cr, 2);
            break;
    }
}

void head(cairo_t* cr, const Look& l) {
    const double w = kHeadW, cx = w / 2, cy = 100;
    // Ears.
    for (int side = -1; side <= 1; side += 2) {
        cairo_save(cr);
        cairo_translate(cr, cx + side * 62, cy + 4);
        cairo_scale(cr, 0.7, 1);
        cairo_arc(cr, 0, 0, 16, 0, 2 * M_PI);
        cairo_restore(cr);
        draw::setColor(cr, l.skin.darker(0.06));
        cairo_fill_preserve(cr);
        outline(cr, 2.5);
    }
    // Face.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, l.kind == Look::Kind::Rival ? 1.12 : 1.0);
    cairo_arc(cr, 0, 0, 62, 0, 2 * M_PI);
    cairo_restore(cr);
    draw::setRadial(cr, cx - 15, cy - 20, 10, 80, {{0.0, l.skin.lighter(0.15)}, {1.0, l.skin.darker(0.08)}});
    cairo_fill_preserve(cr);
    outline(cr);
    // Cheeks and nose.
    if (l.kind != Look::Kind::Rival)
        for (int side = -1; side <= 1; side += 2) {
            cairo_arc(cr, cx + side * 36, cy + 22, 11, 0, 2 * M_PI);
            draw::setColor(cr, Rgba::hex(0xff8a8a, 0.35));
            cairo_fill(cr);
        }
    cairo_move_to(cr, cx - 2, cy - 4);
    cairo_curve_to(cr, cx - 10, cy + 14, cx + 4, cy + 18, cx + 8, cy + 12);
    draw::setColor(cr, l.skin.darker(0.35));
    cairo_set_line_width(cr, 2.5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // Hair and headwear.
    switch (l.kind) {
        case Look::Kind::Steward:
            cairo_move_to(cr, cx - 60, cy - 8);
            cairo_curve_to(cr, cx - 70, cy - 70, cx - 10, cy - 86, cx + 20, cy - 74);
            cairo_curve_to(cr, cx + 60, cy - 66, cx + 70, cy - 30, cx + 60, cy - 6);
            cairo_curve_to(cr, cx + 46, cy - 40, cx + 10, cy - 50, cx - 20, cy - 44);
            cairo_curve_to(cr, cx - 40, cy - 40, cx - 52, cy - 26, cx - 60, cy - 8);
            cairo_close_path(cr);
            draw::setLinear(cr, 0, cy - 86, 0, cy, {{0.0, l.hair.lighter(0.2)}, {1.0, l.hair.darker(0.2)}});
            cairo_fill_preserve(cr);
            outline(cr);
            // A curl on top.
            cairo_arc(cr, cx + 4, cy - 84, 10, M_PI * 0.6, M_PI * 2.3);
            draw::setColor(cr, l.hair);
            cairo_set_line_width(cr, 6);
            cairo_stroke(cr);
            break;
        case Look::Kind::Prince:
            cairo_move_to(cr, cx - 64, cy + 10);
            cairo_curve_to(cr, cx - 74, cy - 60, cx - 20, cy - 80, cx, cy - 76);
            cairo_curve_to(cr, cx + 30, cy - 80, cx + 76, cy - 60, cx + 64, cy + 10);
            cairo_curve_to(cr, cx + 52, cy - 30, cx + 30, cy - 40, cx, cy - 38);
            cairo_curve_to(cr, cx - 30, cy - 40, cx - 52, cy - 30, cx - 64, cy + 10);
            cairo_close_path(cr);
            draw::setLinear(cr, 0, cy - 80, 0, cy + 10, {{0.0, l.hair.lighter(0.25)}, {1.0, l.hair.darker(0.15)}});
            cairo_fill_preserve(cr);
            outline(cr);
            art::crown(cr, cx, cy - 74, 66, kGoldLight, kGold);
            break;
        case Look::Kind::Rival:
            cairo_move_to(cr, cx - 62, cy - 6);
            cairo_curve_to(cr, cx - 66, cy - 74, cx + 40, cy - 92, cx + 62, cy - 30);
            cairo_line_to(cr, cx + 62, cy - 6);
            cairo_curve_to(cr, cx + 40, cy - 50, cx - 10, cy - 56, cx - 62, cy - 6);
            cairo_close_path(cr);
            draw::setLinear(cr, 0, cy - 90, 0, cy, {{0.0, l.hair.lighter(0.25)}, {1.0, l.hair}});
            cairo_fill_preserve(cr);
            outline(cr);
            // Moustache and pointed beard.
            cairo_move_to(cr, cx, cy + 22);
            cairo_curve_to(cr, cx - 20, cy + 14, cx - 36, cy + 20, cx - 44, cy + 10);
            cairo_curve_to(cr, cx - 34, cy + 30, cx - 14, cy + 28, cx, cy + 26);
            cairo_curve_to(cr, cx + 14, cy + 28, cx + 34, cy + 30, cx + 44, cy + 10);
            cairo_curve_to(cr, cx + 36, cy + 20, cx + 20, cy + 14, cx, cy + 22);
            cairo_close_path(cr);
            draw::setColor(cr, l.hair);
            cairo_fill(cr);
            cairo_move_to(cr, cx - 13, cy + 60);
            cairo_curve_to(cr, cx - 8, cy + 70, cx - 3, cy + 74, cx, cy + 79);
            cairo_curve_to(cr, cx + 3, cy + 74, cx + 8, cy + 70, cx + 13, cy + 60);
            cairo_close_path(cr);
            cairo_fill_preserve(cr);
            outline(cr, 2);
            break;
    }
}

void eyes(cairo_t* cr, const Look& l, bool open) {
    const double cy = kEyesH / 2;
    for (int side = -1; side <= 1; side += 2) {
        const double ex = kEyesW / 2 + side * 24;
        if (open) {
            cairo_save(cr);
            cairo_translate(cr, ex, cy);
            cairo_scale(cr, 1, l.kind == Look::Kind::Rival ? 0.6 : 1.2);
            cairo_arc(cr, 0, 0, 10, 0, 2 * M_PI);
            cairo_restore(cr);
            draw::setColor(cr, Rgba{1, 1, 1, 1});
            cairo_fill_preserve(cr);
            outline(cr, 2);
            cairo_arc(cr, ex + side * 1.5, cy + 1, 5.5, 0, 2 * M_PI);
            draw::setColor(cr, l.kind == Look::Kind::Rival ? Rgba::hex(0x38b050) : Rgba::hex(0x3a2410));
            cairo_fill(cr);
            cairo_arc(cr, ex + side * 1.5 - 2, cy - 2, 2, 0, 2 * M_PI);
            draw::setColor(cr, Rgba{1, 1, 1, 0.9});
            cairo_fill(cr);
        } else {
            cairo_move_to(cr, ex - 10, cy);
            cairo_curve_to(cr, ex - 5, cy + 6, ex + 5, cy + 6, ex + 10, cy);
            draw::setColor(cr, kInk);
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        // Brow.
        cairo_move_to(cr, ex - 12, l.kind == Look::Kind::Rival ? (side < 0 ? 6 : 2) : 3);
        cairo_line_to(cr, ex + 12, l.kind == Look::Kind::Rival ? (side < 0 ? 2 : 6) : 2);
        draw::setColor(cr, l.hair.darker(0.3));
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

enum class MouthShape { Closed, Open, Laugh };

void mouth(cairo_t* cr, MouthShape shape) {
    const double cx = kMouthW / 2, cy = kMouthH / 2;
    switch (shape) {
        case MouthShape::Closed:
            cairo_move_to(cr, cx - 14, cy - 2);
            cairo_curve_to(cr, cx - 6, cy + 6, cx + 6, cy + 6, cx + 14, cy - 2);
            draw::setColor(cr, kInk);
            cairo_set_line_width(cr, 3);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            break;
        case MouthShape::Open:
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, 1, 0.8);
            cairo_arc(cr, 0, 0, 11, 0, 2 * M_PI);
            cairo_restore(cr);
            draw::setColor(cr, Rgba::hex(0x5a1414));
            cairo_fill_preserve(cr);
            outline(cr, 2.5);
            cairo_arc(cr, cx, cy + 5, 5, 0, M_PI);
            draw::setColor(cr, Rgba::hex(0xe8707a));
            cairo_fill(cr);
            break;
        case MouthShape::Laugh:
            cairo_move_to(cr, cx - 20, cy - 8);
            cairo_line_to(cr, cx + 20, cy - 8);
            cairo_curve_to(cr, cx + 18, cy + 12, cx - 18, cy + 12, cx - 20, cy - 8);
            cairo_close_path(cr);
            draw::setColor(cr, Rgba::hex(0x5a1414));
            cairo_fill_preserve(cr);
            outline(cr, 2.5);
            cairo_rectangle(cr, cx - 16, cy - 7, 32, 5);
            draw::setColor(cr, Rgba{1, 1, 1, 1});
            cairo_fill(cr);
            break;
    }
}

Atlas partsAtlas(const Look& l) {
    Atlas a(l.id);
    a.add("body", kBodyW, kBodyH, [l](cairo_t* cr) { body(cr, l); });
    a.add("head", kHeadW, kHeadH, [l](cairo_t* cr) { head(cr, l); });
    a.add("eyes_open", kEyesW, kEyesH, [l](cairo_t* cr) { eyes(cr, l, true); });
    a.add("eyes_closed", kEyesW, kEyesH, [l](cairo_t* cr) { eyes(cr, l, false); });
    a.add("mouth_closed", kMouthW, kMouthH, [](cairo_t* cr) { mouth(cr, MouthShape::Closed); });
    a.add("mouth_open", kMouthW, kMouthH, [](cairo_t* cr) { mouth(cr, MouthShape::Open); });
    a.add("mouth_laugh", kMouthW, kMouthH, [](cairo_t* cr) { mouth(cr, MouthShape::Laugh); });
    return a;
}

std::string talk(const char* name, double nod) {
    std::ostringstream o;
    o << "    <animation name=\"" << name << "\" frames=\"24\" loop=\"true\">\n"
      << "      <bone name=\"head\">\n"
      << "        <key frame=\"0\"/>\n"
      << "        <key frame=\"6\" y=\"-2\" rotation=\"" << -nod << "\"/>\n"
      << "        <key frame=\"12\" rotation=\"" << nod * 0.75 << "\"/>\n"
      << "        <key frame=\"18\" y=\"-2\" rotation=\"" << -nod * 0.5 << "\"/>\n"
      << "        <key frame=\"24\"/>\n"
      << "      </bone>\n"
      << "      <slot name=\"mouth\">\n";
    const char* seq[] = {"mouth_open", "mouth_closed", "mouth_open",   "mouth_closed",
                         "mouth_open", "mouth_open",   "mouth_closed", "mouth_closed"};
    for (int i = 0; i < 8; ++i) o << "        <key frame=\"" << i * 3 << "\" texture=\"" << seq[i] << "\"/>\n";
    o << "      </slot>\n"
      << "    </animation>\n";
    return o.str();
}

std::string skeleton(const Look& l) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<!-- Generated by tools/contentgen; do not edit.\n"
      << "     Skeleton format 1 (see tools/contentgen/README.md): bones in parent-first order with their\n"
      << "     setup pose relative to the parent (x, y in stage units, y down; rotation in degrees,\n"
      << "     clockwise; scaleX, scaleY); slots in drawing order, each showing one texture of the atlas\n"
      << "     named by `atlas`, centred at (x, y) in its bone's space; animations at `frameRate` frames a\n"
      << "     second whose bone keys offset the setup pose (x, y, rotation added, scale multiplied,\n"
      << "     linear between keys) and whose slot keys switch the texture (held until the next key). -->\n"
      << "<skeleton name=\"" << l.id << "sk\" version=\"1\" frameRate=\"24\" atlas=\"" << l.id << "\">\n"
      << "  <armature name=\"" << l.armature << "\">\n"
      << "    <bone name=\"root\"/>\n"
      << "    <bone name=\"body\" parent=\"root\" x=\"0\" y=\"60\"/>\n"
      << "    <bone name=\"head\" parent=\"body\" x=\"0\" y=\"-45\"/>\n"
      << "    <slot name=\"body\" bone=\"body\" image=\"body\" x=\"0\" y=\"0\"/>\n"
      << "    <slot name=\"head\" bone=\"head\" image=\"head\" x=\"0\" y=\"-75\"/>\n"
      << "    <slot name=\"eyes\" bone=\"head\" image=\"eyes_open\" x=\"0\" y=\"-80\"/>\n"
      << "    <slot name=\"mouth\" bone=\"head\" image=\"mouth_closed\" x=\"0\" y=\"-35\"/>\n"
      << "    <animation name=\"idle\" frames=\"48\" loop=\"true\">\n"
      << "      <bone name=\"body\">\n"
      << "        <key frame=\"0\"/>\n"
      << "        <key frame=\"24\" scaleY=\"1.015\"/>\n"
      << "        <key frame=\"48\"/>\n"
      << "      </bone>\n"
      << "      <bone name=\"head\">\n"
      << "        <key frame=\"0\"/>\n"
      << "        <key frame=\"24\" y=\"-1.5\" rotation=\"1\"/>\n"
      << "        <key frame=\"48\"/>\n"
      << "      </bone>\n"
      << "      <slot name=\"eyes\">\n"
      << "        <key frame=\"0\" texture=\"eyes_open\"/>\n"
      << "        <key frame=\"40\" texture=\"eyes_closed\"/>\n"
      << "        <key frame=\"43\" texture=\"eyes_open\"/>\n"
      << "      </slot>\n"
      << "      <slot name=\"mouth\">\n"
      << "        <key frame=\"0\" texture=\"mouth_closed\"/>\n"
      << "      </slot>\n"
      << "    </animation>\n"
      << talk("bicara", 2.5) << talk("bicara 1", 3.5) << "    <animation name=\"ketawa\" frames=\"24\" loop=\"true\">\n"
      << "      <bone name=\"body\">\n"
      << "        <key frame=\"0\"/>\n"
      << "        <key frame=\"6\" y=\"-3\"/>\n"
      << "        <key frame=\"12\"/>\n"
      << "        <key frame=\"18\" y=\"-3\"/>\n"
      << "        <key frame=\"24\"/>\n"
      << "      </bone>\n"
      << "      <bone name=\"head\">\n"
      << "        <key frame=\"0\" rotation=\"-3\"/>\n"
      << "        <key frame=\"6\" rotation=\"3\"/>\n"
      << "        <key frame=\"12\" rotation=\"-3\"/>\n"
      << "        <key frame=\"18\" rotation=\"3\"/>\n"
      << "        <key frame=\"24\" rotation=\"-3\"/>\n"
      << "      </bone>\n"
      << "      <slot name=\"eyes\">\n"
      << "        <key frame=\"0\" texture=\"eyes_closed\"/>\n"
      << "      </slot>\n"
      << "      <slot name=\"mouth\">\n"
      << "        <key frame=\"0\" texture=\"mouth_laugh\"/>\n"
      << "      </slot>\n"
      << "    </animation>\n"
      << "  </armature>\n"
      << "</skeleton>\n";
    return o.str();
}

}  // namespace

bool writeCharacters(const std::filesystem::path& dir, double scale) {
    bool ok = true;
    for (const Look& l : kLooks) {
        ok = partsAtlas(l).write(dir, scale, 512) && ok;
        ok = Output::text(dir / (std::string(l.id) + "sk.xml"), skeleton(l)) && ok;
    }
    return ok;
}

}  // namespace contentgen
