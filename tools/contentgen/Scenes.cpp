#include "Scenes.h"

#include "ArtKit.h"
#include "Atlas.h"
#include "Canvas.h"
#include "Emoji.h"
#include "ItemArt.h"
#include "Output.h"
#include "SceneArt.h"

#include "runtime/core/Random.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace contentgen {

const std::vector<std::string>& sceneStems() {
    static const std::vector<std::string> stems = {
        "Road To Castle", "Castle Gate", "Hallway",       "Book Shelves", "Queen Desk",
        "Weapon Room",    "Wizard Desk", "Royal Kitchen", "Wizard Room",  "Reading Room",
        "Gazebo",         "Tower",       "Secret Garden", "Storage Room", "King And Queen Bedroom"};
    return stems;
}

namespace {

using R = rt::Random;
double rnd(R& r, double a, double b) { return a + (b - a) * r.nextDouble(); }

constexpr double kLeft = 200, kRight = 1024, kTop = 0, kBottom = 600, kMiddle = 612;

struct SceneStyle {
    std::string themes;     // object themes (see SceneObject)
    bool outdoor;           // items stay off the sky
    double lightX, lightY;  // stage position of the scene's main soft light
    bool pulsingLight;      // the scene's effects pulse "lighting,shade" here
    std::string huntItem;   // the item-hunt object of pack C
    bool huntCoins;         // pack C scatters the ten coins too
};

const SceneStyle& sceneStyle(int scene) {
    static const SceneStyle styles[15] = {
        {"og", true, 800, 120, false, "butterfly", false}, {"ow", true, 660, 250, false, "old key", false},
        {"hw", false, 470, 170, false, "spider", true},    {"sh", false, 612, 150, false, "feather", false},
        {"bsh", false, 845, 260, false, "ribbon", false},  {"wt", false, 615, 110, false, "dagger", false},
        {"msh", false, 500, 200, false, "gem", false},     {"k", false, 855, 380, false, "cherries", true},
        {"mh", false, 497.5, 362.5, true, "gear", false},  {"sbh", false, 615, 200, false, "bookmark", false},
        {"go", true, 834, 225, true, "ladybug", false},    {"th", false, 610, 200, false, "mouse", false},
        {"go", true, 703, 123.5, true, "bee", true},       {"tk", false, 470, 110, false, "candle", false},
        {"bh", false, 335, 180, false, "rose", false},
    };
    return styles[std::clamp(scene, 0, 14)];
}

// One layer of a layout, with the picture its sub-texture shows.
struct Layer {
    std::string name;  // base name, comma, flags: the sub-texture's name too
    double w = 0, h = 0;
    int x = 0, y = 0;
    Atlas::DrawFn draw;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

struct Circle {
    double x, y, r;
};

// Free-spot search for the scattering: centres keep apart from each other and off the
// keep-out boxes, inside the play area.
class Scatter {
public:
    struct Box {
        double x0, y0, x1, y1;
    };
    explicit Scatter(R& r) : m_r(r) {}
    void keepOut(Box b) { m_boxes.push_back(b); }
    void occupy(Circle c) { m_taken.push_back(c); }
    // A centre for an object of (w, h) on the given half (-1 left, 1 right, 0 either)
    // within the y range; false when none is found.
    bool find(double w, double h, int half, double yMin, double yMax, double& cx, double& cy) {
        const double radius = std::max(w, h) * 0.42;
        double x0 = kLeft + w / 2 + 2, x1 = kRight - w / 2 - 2;
        if (half < 0) x1 = std::min(x1, kMiddle - 8);
        if (half > 0) x0 = std::max(x0, kMiddle + 8);
        const double y0 = std::max(kTop + h / 2 + 2, yMin), y1 = std::min(kBottom - h / 2 - 2, yMax);
        if (x0 > x1 || y0 > y1) return false;
        for (int tries = 0; tries < 600; ++tries) {
            const double slack = tries < 300 ? 1.0 : tries < 450 ? 0.8 : 0.6;
            const double px = rnd(m_r, x0, x1), py = rnd(m_r, y0, y1);
            if (std::abs(px - kMiddle) < 7) continue;
            bool ok = true;
            for (const Box& b : m_boxes)
                if (px > b.x0 && px < b.x1 && py > b.y0 && py < b.y1) ok = false;
            for (const Circle& c : m_taken)
                if (ok && std::hypot(c.x - px, c.y - py) < (c.r + radius) * slack) ok = false;
            if (!ok) continue;
            cx = px;
            cy = py;
            m_taken.push_back({px, py, radius});
            return true;
        }
        return false;
    }

private:
    R& m_r;
    std::vector<Box> m_boxes;
    std::vector<Circle> m_taken;
};

Layer lookLayer(const std::string& name, const ItemLook& look, double size, double degrees) {
    double w = 0, h = 0;
    lookBox(look, size, degrees, w, h);
    Layer l;
    l.name = name;
    l.w = std::ceil(w + 2);
    l.h = std::ceil(h + 2);
    const double lw = l.w, lh = l.h;
    l.draw = [look, size, degrees, lw, lh](cairo_t* cr) { drawLook(cr, look, lw / 2, lh / 2, size, degrees); };
    return l;
}

void placeAt(Layer& l, double cx, double cy) {
    l.x = static_cast<int>(std::lround(cx - l.w / 2));
    l.y = static_cast<int>(std::lround(cy - l.h / 2));
}

// The soft drop shadow of an item layer: its silhouette, blurred by layering, down and right.
Layer shadowOf(const Layer& item, const std::string& base) {
    constexpr double pad = 8;
    Layer s;
    s.name = base + ",sh";
    s.w = item.w + 2 * pad;
    s.h = item.h + 2 * pad;
    s.x = item.x - static_cast<int>(pad) + 4;
    s.y = item.y - static_cast<int>(pad) + 5;
    const Atlas::DrawFn inner = item.draw;
    s.draw = [inner](cairo_t* cr) {
        cairo_push_group(cr);
        cairo_translate(cr, pad, pad);
        inner(cr);
        cairo_pattern_t* silhouette = cairo_pop_group(cr);
        const double offsets[][2] = {{0, 0}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}, {-3, -3}, {3, 3}, {-3, 3}, {3, -3}};
        for (const auto& o : offsets) {
            cairo_save(cr);
            cairo_translate(cr, o[0], o[1]);
            cairo_set_source_rgba(cr, 0.08, 0.04, 0.0, 0.09);
            cairo_mask(cr, silhouette);
            cairo_restore(cr);
        }
        cairo_pattern_destroy(silhouette);
    };
    return s;
}

Layer coinLayer(int k, R& r) {
    const double d = rnd(r, 28, 34);
    Layer l;
    l.name = "coin_" + std::to_string(k) + ",nm,coin";
    l.w = l.h = std::ceil(d);
    l.draw = [d](cairo_t* cr) { art::coin(cr, d / 2, d / 2, d / 2 - 1.5); };
    return l;
}

// The maker's logo collectible: a feather on a gold medallion.
Layer logoLayer(int k) {
    Layer l;
    l.name = "quillfenlogo_" + std::to_string(k) + ",nm,logo";
    l.w = l.h = 42;
    l.draw = [](cairo_t* cr) {
        cairo_arc(cr, 21, 21, 19, 0, 2 * M_PI);
        draw::setRadial(cr, 16, 15, 2, 22, {{0, palette::kGoldLight}, {0.7, palette::kGold}, {1, palette::kGoldDark}});
        cairo_fill_preserve(cr);
        draw::setColor(cr, palette::kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_arc(cr, 21, 21, 14, 0, 2 * M_PI);
        draw::setColor(cr, Rgba::hex(0x2a3a7a));
        cairo_fill(cr);
        Emoji::draw(cr, Emoji::glyph("\U0001FAB6"), 21, 21, 22, -20);
    };
    return l;
}

// A soft light of the scene: a warm glow that fades to nothing.
Layer lightLayer(const std::string& name, double size, const Rgba& c, double alpha) {
    Layer l;
    l.name = name;
    l.w = l.h = size;
    l.draw = [size, c, alpha](cairo_t* cr) {
        draw::setRadial(cr, size / 2, size / 2, 0, size / 2,
                        {{0, c.withAlpha(alpha)}, {0.5, c.withAlpha(alpha * 0.45)}, {1, c.withAlpha(0)}});
        cairo_rectangle(cr, 0, 0, size, size);
        cairo_fill(cr);
    };
    return l;
}

// The iron fence of the gate scene, in front of its brazier.
Layer fenceLayer() {
    Layer l;
    l.name = "pagar,bg";
    l.w = 84;
    l.h = 116;
    l.draw = [](cairo_t* cr) {
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (double x = 8; x <= 76; x += 17) {
            cairo_move_to(cr, x, 16);
            cairo_line_to(cr, x, 112);
            draw::setColor(cr, palette::kInk);
            cairo_set_line_width(cr, 7);
            cairo_stroke_preserve(cr);
            draw::setColor(cr, Rgba::hex(0x4a4a52));
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            draw::star(cr, x, 10, 7, 2.5, 4);
            draw::setColor(cr, Rgba::hex(0x5a5a62));
            cairo_fill(cr);
        }
        for (double y : {40.0, 96.0}) {
            cairo_rectangle(cr, 2, y, 80, 7);
            draw::setColor(cr, Rgba::hex(0x2a2a30));
            cairo_fill(cr);
        }
    };
    return l;
}

Layer cobwebLayer(const std::string& name, double size, bool right) {
    Layer l;
    l.name = name;
    l.w = l.h = size;
    l.draw = [size, right](cairo_t* cr) {
        const Emoji::Glyph& g = Emoji::glyph("\U0001F578\uFE0F");
        cairo_save(cr);
        if (right) {
            cairo_translate(cr, size, 0);
            cairo_scale(cr, -1, 1);
        }
        cairo_push_group(cr);
        Emoji::draw(cr, g, size / 2, size / 2, size * 0.98, 0);
        cairo_pattern_t* web = cairo_pop_group(cr);
        cairo_set_source_rgba(cr, 0.95, 0.95, 0.95, 0.75);  // pale and thin over the scene
        cairo_mask(cr, web);
        cairo_pattern_destroy(web);
        cairo_restore(cr);
    };
    return l;
}

// A spray of leaves or flowers: several glyphs fanned about the centre.
Layer sprayLayer(const std::string& name, const std::string& emoji, double w, double h, int count, std::uint64_t seed) {
    Layer l;
    l.name = name;
    l.w = w;
    l.h = h;
    l.draw = [=](cairo_t* cr) {
        R r(seed);
        const Emoji::Glyph& g = Emoji::glyph(emoji);
        for (int i = 0; i < count; ++i) {
            const double t = count == 1 ? 0.5 : static_cast<double>(i) / (count - 1);
            const double s = std::min(w, h) * rnd(r, 0.45, 0.6);
            const double cx = s / 2 + t * (w - s), cy = h / 2 + rnd(r, -0.18, 0.18) * (h - s);
            Emoji::draw(cr, g, cx, cy, s, rnd(r, -40, 40));
        }
    };
    return l;
}

// Tufts of grass along the bottom edge of an outdoor scene.
Layer grassLayer(const std::string& name, double w, std::uint64_t seed) {
    Layer l;
    l.name = name;
    l.w = w;
    l.h = 70;
    l.draw = [w, seed](cairo_t* cr) {
        R r(seed);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < static_cast<int>(w / 5); ++i) {
            const double x = rnd(r, 4, w - 4), hh = rnd(r, 25, 66), lean = rnd(r, -14, 14);
            cairo_move_to(cr, x, 70);
            cairo_curve_to(cr, x, 70 - hh * 0.5, x + lean * 0.5, 70 - hh * 0.8, x + lean, 70 - hh);
            const double g = rnd(r, 0, 0.25);
            draw::setColor(cr, Rgba::hex(0x3a7a22).lighter(g));
            cairo_set_line_width(cr, rnd(r, 2, 4));
            cairo_stroke(cr);
        }
    };
    return l;
}

Layer emojiScenery(const std::string& name, const std::string& emoji, double size) {
    ItemLook look{emoji, Rgba{0, 0, 0, 0}, ""};
    return lookLayer(name, look, size, 0);
}

Layer crateLayer(const std::string& name) {
    Layer l;
    l.name = name;
    l.w = 130;
    l.h = 128;
    l.draw = [](cairo_t* cr) {
        // Two crates, the smaller one set askew on the larger: their corners leave gaps.
        auto crate = [cr](double x, double y, double w, double h) {
            cairo_rectangle(cr, x, y, w, h);
            draw::setLinear(cr, 0, y, 0, y + h, {{0, Rgba::hex(0xb07a3a)}, {1, Rgba::hex(0x6a4218)}});
            cairo_fill_preserve(cr);
            draw::setColor(cr, palette::kInk);
            cairo_set_line_width(cr, 2.5);
            cairo_stroke(cr);
            cairo_set_line_width(cr, 6);
            draw::setColor(cr, Rgba::hex(0x5a3410));
            cairo_move_to(cr, x + 6, y + 6);
            cairo_line_to(cr, x + w - 6, y + h - 6);
            cairo_stroke(cr);
        };
        crate(4, 62, 122, 62);
        cairo_save(cr);
        cairo_translate(cr, 62, 36);
        cairo_rotate(cr, -0.12);
        crate(-34, -26, 68, 52);
        cairo_restore(cr);
    };
    return l;
}

struct Pack {
    std::vector<Layer> layers;
};

const std::set<std::string>& blockerEmoji() {
    static const std::set<std::string> s = {"\U0001FAB4", "\U0001F3FA", "\U0001FA91",
                                            "\U0001F332", "\U0001F4DA", "\U0001FAB5"};
    return s;
}

// The pool of objects for a scene: every object of its themes that the font draws, in a
// seeded order.
std::vector<const SceneObject*> objectPool(int scene, R& r) {
    std::vector<const SceneObject*> pool, general;
    const std::string& themes = sceneStyle(scene).themes;
    for (const SceneObject& o : sceneObjects()) {
        if (o.name == "barrel" || !lookAvailable(o.look) || blockerEmoji().count(o.look.emoji)) continue;
        const bool fits =
            std::any_of(themes.begin(), themes.end(), [&](char t) { return o.themes.find(t) != std::string::npos; });
        (fits ? pool : general).push_back(&o);
    }
    auto shuffle = [&](std::vector<const SceneObject*>& v) {
        for (std::size_t i = v.size(); i > 1; --i)
            std::swap(v[i - 1], v[static_cast<std::size_t>(r.range(0, static_cast<int>(i) - 1))]);
    };
    shuffle(pool);
    shuffle(general);
    for (const SceneObject* o : general) pool.push_back(o);  // themed first, then anything
    return pool;
}

const SceneObject* objectNamed(const std::string& name) {
    for (const SceneObject& o : sceneObjects())
        if (o.name == name) return &o;
    return nullptr;
}

void addBlockers(Pack& pack, int scene, int count, R& r, Scatter& scatter) {
    struct Piece {
        const char* name;
        const char* emoji;  // "" for the crates
        double size;
    };
    const bool outdoor = sceneStyle(scene).outdoor;
    std::vector<Piece> pieces = outdoor ? std::vector<Piece>{{"fir tree", "\U0001F332", 150},
                                                             {"potted plant", "\U0001FAB4", 130},
                                                             {"woodpile", "\U0001FAB5", 120},
                                                             {"big amphora", "\U0001F3FA", 130}}
                                        : std::vector<Piece>{{"potted plant", "\U0001FAB4", 140},
                                                             {"big amphora", "\U0001F3FA", 130},
                                                             {"crates", "", 0},
                                                             {"stool", "\U0001FA91", 120},
                                                             {"book pile", "\U0001F4DA", 110},
                                                             {"woodpile", "\U0001FAB5", 110}};
    for (int i = 0; i < count; ++i) {
        const Piece& p = pieces[static_cast<std::size_t>((i + r.range(0, 5)) % static_cast<int>(pieces.size()))];
        Layer l = *p.emoji ? emojiScenery(std::string(p.name) + "_" + std::to_string(i + 1) + ",bg", p.emoji, p.size)
                           : crateLayer(std::string(p.name) + "_" + std::to_string(i + 1) + ",bg");
        // Scenery stands on the floor, by the sides and the middle in turn.
        const double bands[][2] = {{kLeft + 10, 420}, {800, kRight - 10}, {480, 760},
                                   {kLeft + 60, 520}, {640, 960},         {300, 900}};
        const double x0 = bands[i % 6][0] + l.w / 2, x1 = std::max(x0, bands[i % 6][1] - l.w / 2);
        const double cx = rnd(r, x0, x1), cy = kBottom - l.h / 2 - rnd(r, 4, 60);
        placeAt(l, cx, cy);
        scatter.occupy({l.cx(), l.cy(), std::max(l.w, l.h) * 0.3});
        pack.layers.push_back(std::move(l));
    }
}

std::vector<Layer> overlays(int scene, int count, R& r, Scatter& scatter, std::uint64_t seed) {
    std::vector<Layer> out;
    const bool outdoor = sceneStyle(scene).outdoor;
    int k = 0;
    auto name = [&] { return std::string(outdoor ? "flowers_" : "cobweb_") + std::to_string(++k) + ",bg2"; };
    for (int i = 0; i < count; ++i) {
        Layer l;
        if (outdoor) {
            // Grass tufts and flowers grow along the bottom edge.
            if (i % 2 == 0) {
                l = grassLayer("grass_" + std::to_string(++k) + ",bg2", rnd(r, 220, 300), seed + i);
                placeAt(l, rnd(r, kLeft + l.w / 2, kRight - l.w / 2), kBottom - l.h / 2 + 6);
            } else {
                const char* e = i % 4 == 1 ? "\U0001F33C" : "\U0001F337";
                l = sprayLayer(name(), e, rnd(r, 110, 150), rnd(r, 50, 64), 4, seed * 31 + i);
                placeAt(l, rnd(r, kLeft + l.w / 2, kRight - l.w / 2), kBottom - l.h / 2 - rnd(r, 0, 16));
            }
        } else if (i < 2) {
            l = cobwebLayer(name(), rnd(r, 110, 140), i == 1);
            placeAt(l, i == 0 ? kLeft + l.w / 2 - 6 : kRight - l.w / 2 + 6, l.h / 2 - 6);
        } else {
            l = sprayLayer("sprig_" + std::to_string(++k) + ",bg2", i % 2 ? "\U0001F33C" : "\U0001F33F",
                           rnd(r, 80, 120), rnd(r, 50, 70), 3, seed * 17 + i);
            // Sprigs lie on the floor, or hang down from the top edge.
            const bool floor = i % 2 == 0;
            placeAt(l, rnd(r, kLeft + l.w / 2, kRight - l.w / 2),
                    floor ? kBottom - l.h / 2 - rnd(r, 0, 30) : l.h / 2 - 4);
        }
        // Items never hide wholly under an overlay's leaves.
        scatter.keepOut({l.x + l.w * 0.3, l.y + l.h * 0.3, l.x + l.w * 0.7, l.y + l.h * 0.7});
        out.push_back(std::move(l));
    }
    return out;
}

std::vector<Layer> shades(int scene) {
    std::vector<Layer> out;
    const SceneStyle& s = sceneStyle(scene);
    if (s.pulsingLight) {
        // Centred exactly on the position where the scene's effects pulse it.
        Layer l = lightLayer("lighting,shade", 261, Rgba::hex(0xfff0c0), 0.55);
        l.x = static_cast<int>(std::floor(s.lightX - l.w / 2));
        l.y = static_cast<int>(std::floor(s.lightY - l.h / 2));
        if (l.cx() != s.lightX) l.w = 2 * (s.lightX - l.x);
        if (l.cy() != s.lightY) l.h = 2 * (s.lightY - l.y);
        out.push_back(std::move(l));
    } else {
        Layer l = lightLayer("lighting_2,shade", 240, Rgba::hex(0xffe8b0), 0.35);
        placeAt(l, s.lightX, s.lightY);
        out.push_back(std::move(l));
    }
    return out;
}

// Findable items (singles and at most one multi-instance item), coins, logos and shadows,
// scattered so that each half of the scene holds its share.
void addFindables(Pack& pack, int scene, char letter, R& r, Scatter& scatter) {
    const SceneStyle& s = sceneStyle(scene);
    std::vector<Layer> found;  // in drawing order, shadows before their items
    const double yMin = s.outdoor ? 250 : 20;
    if (letter == 'C') {
        const SceneObject* o = objectNamed(s.huntItem);
        for (int k = 1; k <= 20; ++k) {
            Layer l =
                lookLayer(s.huntItem + "_" + std::to_string(k) + ",nm,mul", o->look, rnd(r, 32, 54), rnd(r, -50, 50));
            double cx = 0, cy = 0;
            if (!scatter.find(l.w, l.h, k % 2 ? -1 : 1, s.outdoor ? 150 : 10, 590, cx, cy)) continue;
            placeAt(l, cx, cy);
            found.push_back(std::move(l));
        }
    } else {
        std::vector<const SceneObject*> pool = objectPool(scene, r);
        if (scene == 0) pool.insert(pool.begin(), objectNamed("barrel"));  // the first level's tutorial asks for it
        // The multi-instance item: a one-word name, 3 pieces in pack A and 2 in pack B.
        const auto multi = std::find_if(pool.begin() + (scene == 0 ? 1 : 0), pool.end(),
                                        [](const SceneObject* o) { return o->name.find(' ') == std::string::npos; });
        const SceneObject* m = *multi;
        pool.erase(multi);
        const int singles = r.range(37, 40);
        int placed = 0;
        for (std::size_t i = 0; i < pool.size() && placed < singles; ++i) {
            const SceneObject* o = pool[i];
            const double size = r.nextDouble() < 0.12 ? rnd(r, 80, 96) : rnd(r, 40, 76);
            const double turn = r.nextDouble() < 0.2 ? 0 : rnd(r, -35, 35);
            Layer l = lookLayer(o->name + ",nm", o->look, size, turn);
            double cx = 0, cy = 0;
            if (!scatter.find(l.w, l.h, placed % 2 ? 1 : -1, yMin, 590, cx, cy)) continue;
            placeAt(l, cx, cy);
            if (r.nextDouble() < 0.45) found.push_back(shadowOf(l, o->name));
            found.push_back(std::move(l));
            ++placed;
        }
        const int pieces = letter == 'A' ? 3 : 2;
        for (int k = 1; k <= pieces; ++k) {
            Layer l =
                lookLayer(m->name + "_" + std::to_string(k) + ",nm,mul", m->look, rnd(r, 44, 70), rnd(r, -40, 40));
            double cx = 0, cy = 0;
            if (!scatter.find(l.w, l.h, k % 2 ? -1 : 1, yMin, 590, cx, cy)) continue;
            placeAt(l, cx, cy);
            found.push_back(std::move(l));
        }
    }
    if (letter != 'C' || s.huntCoins)
        for (int k = 1; k <= 10; ++k) {
            Layer l = coinLayer(k, r);
            double cx = 0, cy = 0;
            if (!scatter.find(l.w, l.h, k % 2 ? -1 : 1, yMin, 590, cx, cy)) continue;
            placeAt(l, cx, cy);
            found.push_back(std::move(l));
        }
    for (int k = 1; k <= 3; ++k) {
        Layer l = logoLayer(k);
        double cx = 0, cy = 0;
        if (!scatter.find(l.w, l.h, 0, yMin, 590, cx, cy)) continue;
        placeAt(l, cx, cy);
        found.push_back(std::move(l));
    }
    for (Layer& l : found) pack.layers.push_back(std::move(l));
}

Pack buildPack(int scene, char letter, std::uint64_t seed) {
    const std::uint64_t packSeed =
        seed * 1000003 + static_cast<std::uint64_t>(scene) * 101 + static_cast<std::uint64_t>(letter);
    R r(packSeed);
    Pack pack;
    Scatter scatter(r);
    const bool gate = scene == 1;
    if (gate) scatter.keepOut({280, 215, 380, 350});  // behind the fence
    std::vector<Layer> over = overlays(scene, letter == 'C' ? 8 : 3, r, scatter, packSeed);
    addBlockers(pack, scene, letter == 'C' ? 4 : 2, r, scatter);
    addFindables(pack, scene, letter, r, scatter);
    if (gate) {
        Layer f = fenceLayer();
        f.x = 288;
        f.y = 226;
        pack.layers.push_back(std::move(f));
    }
    for (Layer& l : over) pack.layers.push_back(std::move(l));
    for (Layer& l : shades(scene)) pack.layers.push_back(std::move(l));
    return pack;
}

std::string escapeXml(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '"')
            out += "&quot;";
        else if (c == '\'')
            out += "&apos;";
        else
            out += c;
    }
    return out;
}

std::string layoutXml(const Pack& pack, const std::string& stem, char letter) {
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    xml << "<!-- Generated by tools/contentgen; do not edit. The layers of " << escapeXml(stem) << " pack " << letter
        << " in drawing order; locX, locY: top-left corner in stage units. -->\n";
    xml << "<xml>\n";
    for (const Layer& l : pack.layers)
        xml << "  <item name=\"" << escapeXml(l.name) << "\" locX=\"" << l.x << "\" locY=\"" << l.y << "\"/>\n";
    xml << "</xml>\n";
    return xml.str();
}

bool writeScene(const std::filesystem::path& dataDir, int scene, std::uint64_t seed) {
    const std::string& stem = sceneStems()[static_cast<std::size_t>(scene)];
    bool ok = true;
    struct Size {
        const char* folder;
        double scale;
    };
    std::vector<std::pair<char, Pack>> packs;
    for (char letter : {'A', 'B', 'C'}) packs.emplace_back(letter, buildPack(scene, letter, seed));
    for (const Size s : {Size{"hd", 1.0}, Size{"sd", 0.8}}) {
        const auto dir = dataDir / "graphic" / s.folder / "ho";
        Canvas bg(scaledPixels(824, s.scale), scaledPixels(600, s.scale));
        cairo_scale(bg.cr(), s.scale, s.scale);
        paintSceneBackground(bg.cr(), scene, seed);
        ok = Output::jpg(bg, dir / (stem + "_BG.jpg"), 88) && ok;
        for (const auto& [letter, pack] : packs) {
            Atlas atlas(stem + "_" + letter);
            double area = 0;
            for (const Layer& l : pack.layers) {
                atlas.add(l.name, l.w, l.h, l.draw);
                area += (l.w * s.scale + 2) * (l.h * s.scale + 2);
            }
            ok = atlas.write(dir, s.scale, area < 0.8 * 1024 * 1024 ? 1024 : 2048) && ok;
            ok = Output::text(dir / (stem + "_data_" + letter + ".xml"), layoutXml(pack, stem, letter)) && ok;
        }
    }
    return ok;
}

}  // namespace

bool writeScenes(const std::filesystem::path& dataDir, std::uint64_t seed) {
    std::atomic<int> next{0};
    std::atomic<bool> ok{true};
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (int s = next++; s < 15; s = next++)
                if (!writeScene(dataDir, s, seed)) ok = false;
        });
    for (std::thread& t : pool) t.join();
    return ok;
}

}  // namespace contentgen
